// The push button: a caption over a face that shows four looks (normal,
// hot, pressed, disabled), either cells of an image strip ("Image": four
// cells left to right) or a plain flat face. A click, or Space or Enter
// while it has the focus, sends WM_COMMAND (control id, BN_CLICKED) to the
// parent window.
#pragma once

#include "ui/ControlBase.h"

class CResImageObject;

class CUIButton : public CUIControlBase {
 public:
  // The looks, in the order of the strip's cells.
  enum Look { kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3 };

  CUIButton();
  ~CUIButton() override;

  // The look the button shows now.
  Look GetLook() const;

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  LONG GetImagePath(VARIANT* v);
  LONG SetImagePath(VARIANT v);
  LONG GetButtonValue(VARIANT* v);
  LONG SetButtonValue(VARIANT v);
  LONG ButtonValue() const { return m_value; }

 protected:
  void OnClick() override;
  void OnCaptionChanged() override;

 private:
  std::wstring m_imagePath;
  CResImageObject* m_image = nullptr;
  LONG m_value = 0;
};
