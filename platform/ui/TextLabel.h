// A text label that may be a link: static text whose colour is property 552
// (or "TextColor"), with three link flags: 401 "IsLink" (a click sends
// WM_COMMAND (control id, 0) to the parent window), 280 "HandCursor" (the
// hand over it) and 195 "HoverUnderline" (underlined while the pointer is
// over it). A link is drawn in the link blue unless a colour is set.
#pragma once

#include <memory>

#include "ui/StaticText.h"

class CUITextLabel : public CUIStaticText {
 public:
  CUITextLabel();
  ~CUITextLabel() override;

  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  bool IsLink() const { return m_link; }

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  LONG GetLink(VARIANT* v);
  LONG SetLink(VARIANT v);
  LONG GetHandCursor(VARIANT* v);
  LONG SetHandCursor(VARIANT v);
  LONG GetHoverUnderline(VARIANT* v);
  LONG SetHoverUnderline(VARIANT v);

 protected:
  void OnClick() override;
  HCURSOR GetControlCursor() override;
  ARGB TextArgb() override;

 private:
  bool m_link = false;
  bool m_handCursor = false;
  bool m_hoverUnderline = false;
  std::unique_ptr<xFont> m_underlined;
};
