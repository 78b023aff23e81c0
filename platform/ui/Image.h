// An image: the picture named by "Image" (266; theme-relative or absolute),
// at its own size centred in the control, or scaled to fill it with 726
// "Stretch". Property 114 "Cursor" names the pointer over it ("Hand"), 592
// "Transparent" shows the parent around the picture. A click sends
// WM_COMMAND (control id, 0) to the parent window.
#pragma once

#include "ui/ControlBase.h"

class CResImageObject;

class CUIImage : public CUIControlBase {
 public:
  CUIImage();
  ~CUIImage() override;

  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  // Whether a picture is loaded.
  bool HasImage() const;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  LONG GetImagePath(VARIANT* v);
  LONG SetImagePath(VARIANT v);
  LONG GetStretch(VARIANT* v);
  LONG SetStretch(VARIANT v);

 protected:
  void OnClick() override;

 private:
  std::wstring m_path;
  bool m_stretch = false;
  CResImageObject* m_image = nullptr;
};
