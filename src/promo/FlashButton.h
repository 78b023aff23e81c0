// An image button that can blink: on command it alternates between its
// flash image and its normal image on a timer, a given number of times or
// until stopped. Pressing shows the pushed image; a release after a press
// sends WM_COMMAND to the parent window. A missing image is drawn by a
// render object when one is found, else taken from the class skin.
#pragma once

#include <string>

#include "frame/WTLWindowComponentImpl.h"
#include "promo/ClassSkinReader.h"
#include "ui/ResImageObject.h"

class CFlashButton : public CWTLWindowComponentImpl<CFlashButton> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::FlashButton)

  // The class skin's images, per skin.
  struct SkinImages {
    std::wstring normal;
    std::wstring pushed;
    std::wstring flash;
  };
  static SkinImages ReadSkinImages(LONG skinId);
  using ClassSkin = ClassSkinValues<SkinImages, &CFlashButton::ReadSkinImages>;
  static void LoadClassSkinValues(LONG skinId) { ClassSkin::Load(skinId); }

  static constexpr UINT_PTR kFlashTimer = 1;
  static constexpr int kDefaultInterval = 500;
  enum State { kNormal = 0, kPushed = 1, kFlash = 2 };

  CFlashButton();
  ~CFlashButton() override;

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  // 725 starts flashing, 726 stops it.
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  int FlashCounter() const { return m_counter; }
  bool FlashDue() const { return m_phase == 0; }
  bool Pressed() const { return m_pressed; }

  LONG GetInterval(VARIANT* v);
  LONG SetInterval(VARIANT v);
  LONG GetFlashCount(VARIANT* v);
  LONG SetFlashCount(VARIANT v);
  LONG GetNormalImage(VARIANT* v) { return GetImage(kNormal, v); }
  LONG SetNormalImage(VARIANT v) { return SetImage(kNormal, v); }
  LONG GetPushedImage(VARIANT* v) { return GetImage(kPushed, v); }
  LONG SetPushedImage(VARIANT v) { return SetImage(kPushed, v); }
  LONG GetFlashImage(VARIANT* v) { return GetImage(kFlash, v); }
  LONG SetFlashImage(VARIANT v) { return SetImage(kFlash, v); }

 private:
  LONG GetImage(int state, VARIANT* v);
  LONG SetImage(int state, const VARIANT& v);
  // Draws the current look into `dc`; `count` says whether a normal
  // image drawn now counts as one flash.
  void Draw(xDC* dc, bool count);
  void DrawStateImage(xDC* dc, const RECT& client, int state, bool count);
  void DrawFlashImage(xDC* dc, const RECT& client);
  // Draws state `state` with a render object; false when none was found.
  bool DrawWithRender(xDC* dc, const RECT& client, int state);
  xImage* SkinImage(int state);
  LRESULT OnPaint(HDC target);

  int m_interval = kDefaultInterval;
  int m_count = -1;
  int m_counter = 0;
  CResImageObject* m_images[3] = {nullptr, nullptr, nullptr};
  int m_phase = 1;
  bool m_pressed = false;
  bool m_clientDrawn = false;  // UIDrawClient ran in the paint under way
};
