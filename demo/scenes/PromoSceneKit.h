// What the promotional components' scenes share: a popup panel that holds
// the components (and may show a card the ad view asks for), components made
// by class name through the plug-in, commands, and sample pictures drawn
// into the host's temporary folder.
#pragma once

#include <functional>
#include <string>

#include "host/SceneRegistry.h"
#include "draw/Argb.h"
#include "ui/WindowComponentBase.h"
#include "ui/XParam.h"
#include "win/ComPtr.h"

namespace demo {

// A popup window component with a plain background. A card message from a
// child ad view (5051) shows the card's picture at `cardRect`; 5053 hides it.
class ScenePanel : public CWindowComponentBase {
 public:
  ARGB background = 0xFFF4F6F9u;
  RECT cardRect{0, 0, 0, 0};

  HRESULT UIDrawBkGnd(xDC* dc, const xRect* rect) override;
  LRESULT UISendMessage(UINT msg, IXParam* bag) override;
  ~ScenePanel() override;

 private:
  IUIComponent* m_card = nullptr;  // one reference
};

class PromoScene {
 public:
  explicit PromoScene(SceneContext& context) : m_context(context) {}
  ~PromoScene();
  PromoScene(const PromoScene&) = delete;
  PromoScene& operator=(const PromoScene&) = delete;

  // The panel at (x, y) of w x h on the screen.
  HRESULT Create(LONG x, LONG y, LONG w, LONG h);
  ScenePanel* Panel() const { return m_panel; }
  // A component of `className` under the panel at (x, y, w, h); `extra`
  // adds entries to its creation bag, `before` runs before its creation.
  HRESULT Add(LPCWSTR className, LONG x, LONG y, LONG w, LONG h, IUIComponent** out,
              const std::function<void(IXParam*)>& extra = {},
              const std::function<void(IUIComponent*)>& before = {});
  // A command; the stored result.
  static HRESULT Command(IUIComponent* component, LONG command, IXParam* bag);
  HRESULT Capture(const std::string& fileName);
  // Capture of another window.
  HRESULT Capture(HWND hwnd, const std::string& fileName) { return m_context.Capture(hwnd, fileName); }
  SceneContext& Context() { return m_context; }

  // The host's folder for the scene's pictures (a real path, created).
  std::string PictureFolder();

 private:
  SceneContext& m_context;
  ScenePanel* m_panel = nullptr;
  std::vector<IUIComponent*> m_children;
};

// A new bag (one reference).
CComPtr<IXParam> NewBag();

// Draws a picture of w x h: a vertical gradient from `top` to `bottom`
// (0xRRGGBB), a soft band, and `title` / `subtitle` in white; written as a
// PNG at `path`. S_OK when written.
HRESULT DrawAdPicture(const std::string& path, int w, int h, unsigned top, unsigned bottom, const char* title,
                      const char* subtitle);

}  // namespace demo
