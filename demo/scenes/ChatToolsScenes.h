// What the chat tool scenes share: a pale window to hold a component, and
// a picture of several top-level windows as they lie on the screen (a
// popup over its opener).
#pragma once

#include <string>
#include <vector>

#include "host/SceneRegistry.h"
#include "ui/UIInterfaces.h"
#include "win/ComPtr.h"

namespace demo {

// A visible top-level panel at (x, y), `w` x `h`, in a pale colour; the
// caller releases it (DestroyComponent, Release).
IUIComponent* MakeBackdrop(LONG x, LONG y, LONG w, LONG h, COLORREF color = RGB(244, 246, 250));
void DropBackdrop(IUIComponent*& backdrop);

// Writes one picture of `windows` (first at the bottom) over the screen
// rectangle that holds them all, grown by `margin`, on a white ground.
HRESULT CaptureTogether(SceneContext& context, const std::vector<HWND>& windows, const std::string& fileName,
                        int margin = 8);

// The screen point at client (x, y) of `hwnd`.
POINT ScreenPointOf(HWND hwnd, int x, int y);

// A component of class `cls` at (x, y), `w` x `h`, under `parent` (none
// when null); empty when it cannot be made.
CComPtr<IUIComponent> CreateChild(LPCWSTR cls, IUIComponent* parent, LONG x, LONG y, LONG w, LONG h);

// The host's emoticon preview, as the emoticon windows are handed it: a
// framed panel with the image and its caption, kept while the window shows.
struct EmotionPreview {
  CComPtr<IUIComponent> panel;
  CComPtr<IUIComponent> image;
  CComPtr<IUIComponent> caption;
};
EmotionPreview AttachEmotionPreview(IUIComponent* window);

}  // namespace demo
