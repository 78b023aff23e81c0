#include "ui/StaticText.h"

#include "draw/XFont.h"
#include "ui/UIVariant.h"

using namespace qz::ui::detail;

CUIStaticText::CUIStaticText() { m_transparent = true; }

void CUIStaticText::OnCaptionChanged() {
  CUIControlBase::OnCaptionChanged();
  if (m_hWnd) Invalidate();
}

ARGB CUIStaticText::TextArgb() {
  if (!IsEnabledControl()) return qz::ui::controls::kDisabledTextColor;
  COLORREF own = GetTextColor();
  return own != CLR_INVALID_COLOR ? qz::ui::controls::ArgbOf(own) : qz::ui::controls::kTextColor;
}

void CUIStaticText::DrawLabelText(xDC* dc, const RECT& box, const xFont* font) {
  qz::ui::controls::DrawControlText(dc, GetWindowName(), font, box, m_alignX, m_alignY, m_wordBreak, m_endEllipsis,
                                    TextArgb());
}

HRESULT CUIStaticText::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  DrawLabelText(dc, *rect, ControlFont());
  return S_OK;
}

namespace {
HRESULT ReadAlign(const VARIANT& v, LONG* out) {
  LONG a = 0;
  HRESULT hr = ReadLong(v, &a);
  if (FAILED(hr)) return hr;
  if (a < 0 || a > 2) return E_QZ_INVALIDARG;
  *out = a;
  return S_OK;
}
}  // namespace

LONG CUIStaticText::GetAlignX(VARIANT* v) { return WriteLong(v, m_alignX); }
LONG CUIStaticText::SetAlignX(VARIANT v) {
  HRESULT hr = ReadAlign(v, &m_alignX);
  if (SUCCEEDED(hr) && m_hWnd) Invalidate();
  return hr;
}
LONG CUIStaticText::GetAlignY(VARIANT* v) { return WriteLong(v, m_alignY); }
LONG CUIStaticText::SetAlignY(VARIANT v) {
  HRESULT hr = ReadAlign(v, &m_alignY);
  if (SUCCEEDED(hr) && m_hWnd) Invalidate();
  return hr;
}
LONG CUIStaticText::GetLineSpacing(VARIANT* v) { return WriteLong(v, m_lineSpacing); }
LONG CUIStaticText::SetLineSpacing(VARIANT v) { return ReadLong(v, &m_lineSpacing); }
LONG CUIStaticText::GetWordBreak(VARIANT* v) { return WriteBool(v, m_wordBreak); }
LONG CUIStaticText::SetWordBreak(VARIANT v) { return ReadBool(v, &m_wordBreak); }
LONG CUIStaticText::GetEndEllipsis(VARIANT* v) { return WriteBool(v, m_endEllipsis); }
LONG CUIStaticText::SetEndEllipsis(VARIANT v) { return ReadBool(v, &m_endEllipsis); }

const CUIComponentPropertyMap2* CUIStaticText::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    using namespace qz::ui;
    m->Add(UIPROP_TEXT, &CUIStaticText::GetCaption, &CUIStaticText::SetCaption);
    m->Add(UIPROP_TEXTALIGNX, &CUIStaticText::GetAlignX, &CUIStaticText::SetAlignX);
    m->Add(UIPROP_TEXTALIGNY, &CUIStaticText::GetAlignY, &CUIStaticText::SetAlignY);
    m->Add(UIPROP_WORDBREAK, &CUIStaticText::GetWordBreak, &CUIStaticText::SetWordBreak);
    m->Add(UIPROP_ENDELLIPSIS, &CUIStaticText::GetEndEllipsis, &CUIStaticText::SetEndEllipsis);
    m->Add(UIPROP_LINESPACING, &CUIStaticText::GetLineSpacing, &CUIStaticText::SetLineSpacing);
    return m;
  }();
  return map;
}
