// What the chat tool scenes share: a pale window to hold a component, and
// a picture of several top-level windows as they lie on the screen (a
// popup over its opener).
#pragma once

#include <string>
#include <vector>

#include "host/SceneRegistry.h"
#include "ui/UIInterfaces.h"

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

}  // namespace demo
