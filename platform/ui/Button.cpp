/*
 * Push button that turns its enabled, pressed and hot state into one look, which picks both the
 * image cell and the fallback colours. A click, Space or Enter ends in OnClick, which sends
 * BN_CLICKED. Image, text and value are also reachable through the property map, whose setters
 * take variants.
 */
#include "ui/Button.h"

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "ui/ResImageObject.h"
#include "ui/UIVariant.h"
#include "win/Edit.h"

using qz::ui::controls::DrawControlText;
using qz::ui::controls::DrawStripCell;

CUIButton::CUIButton() = default;

CUIButton::~CUIButton() {
  // Drops the reference obtained when SetImagePath first created the image object.
  if (m_image) m_image->Release();
}

CUIButton::Look CUIButton::GetLook() const {
  // The order is the priority: a disabled button never looks pressed or hot, and pressed wins over
  // hot.
  if (!IsEnabledControl()) return kDisabled;
  if (IsPressed()) return kPressed;
  if (IsHot()) return kHot;
  return kNormal;
}

void CUIButton::OnClick() { SendCommand(BN_CLICKED); }

void CUIButton::OnCaptionChanged() {
  CUIControlBase::OnCaptionChanged();
  if (m_hWnd) Invalidate();
}

HRESULT CUIButton::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                 LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  // A disabled button still consumes the key; it just sends no command.
  if (id == WM_CHAR && (wParam == L' ' || wParam == L'\r')) {
    if (IsEnabledControl()) OnClick();
    *result = 0;
    *handled = TRUE;
    return S_OK;
  }
  return CUIControlBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

HRESULT CUIButton::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  const Look look = GetLook();
  xRect face(*rect);
  // The image is a strip of four cells, one per look. Without an image, or when the cell cannot be
  // drawn, the plain face below is painted.
  bool drawn = m_image && DrawStripCell(dc, m_image->GetXImage(), 4, look, face);
  if (!drawn) {
    static const ARGB kFill[] = {0xFFF3F6FA, 0xFFE5F3FF, 0xFFCCE4F7, 0xFFF2F2F2};
    static const ARGB kEdge[] = {0xFFA9B4C2, 0xFF7DB3E8, 0xFF3C8CE6, 0xFFD3D3D3};
    xGraphics g(dc);
    g.FillRectangle(xBrushSolid(kFill[look]), face);
    // The outline is drawn on its right and bottom coordinates, so both are reduced by one to stay
    // inside the face: for 0 to 100 the last column is 99.
    g.DrawRectangle(xPen(kEdge[look], 1), xRect(face.left, face.top, face.right - 1, face.bottom - 1));
  }
  COLORREF own = GetTextColor();
  // The disabled colour overrides the control's own text colour, which in turn overrides the
  // default.
  ARGB color = look == kDisabled ? qz::ui::controls::kDisabledTextColor
               : own != CLR_INVALID_COLOR ? qz::ui::controls::ArgbOf(own)
                                          : qz::ui::controls::kTextColor;
  RECT text = *rect;
  if (look == kPressed) OffsetRect(&text, 1, 1);
  DrawControlText(dc, GetWindowName(), ControlFont(), text, 1, 1, false, true, color);
  return S_OK;
}

LONG CUIButton::GetImagePath(VARIANT* v) { return qz::ui::detail::WriteString(v, m_imagePath); }
LONG CUIButton::SetImagePath(VARIANT v) {
  std::wstring path;
  HRESULT hr = qz::ui::detail::ReadString(v, &path);
  // An unreadable value leaves the current path and image unchanged.
  if (FAILED(hr)) return hr;
  m_imagePath = path;
  // Created on first use and then kept; an empty path only releases the loaded picture.
  if (!m_image) m_image = CResImageObject::_CreateInstance();
  if (path.empty())
    m_image->ReleaseResource();
  else
    m_image->SetXImage(path.c_str(), FALSE, TRUE, 4);
  if (m_hWnd) Invalidate();
  return S_OK;
}

LONG CUIButton::GetButtonValue(VARIANT* v) { return qz::ui::detail::WriteLong(v, m_value); }
LONG CUIButton::SetButtonValue(VARIANT v) { return qz::ui::detail::ReadLong(v, &m_value); }

const CUIComponentPropertyMap2* CUIButton::GetStaticPropertyMap2() {
  // Built once, on the first call, and shared by all buttons.
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_IMAGE, &CUIButton::GetImagePath, &CUIButton::SetImagePath);
    m->Add(qz::ui::UIPROP_TEXT, &CUIButton::GetCaption, &CUIButton::SetCaption);
    m->Add(qz::ui::UIPROP_BUTTONVALUE, &CUIButton::GetButtonValue, &CUIButton::SetButtonValue);
    return m;
  }();
  return map;
}
