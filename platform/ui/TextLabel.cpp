#include "ui/TextLabel.h"

#include "draw/XFont.h"
#include "ui/UIVariant.h"
#include "win/Edit.h"

using namespace qz::ui::detail;

CUITextLabel::CUITextLabel() = default;
CUITextLabel::~CUITextLabel() = default;

void CUITextLabel::OnClick() {
  if (m_link) SendCommand(BN_CLICKED);
}

HCURSOR CUITextLabel::GetControlCursor() {
  if (HCURSOR named = CUIStaticText::GetControlCursor()) return named;
  return m_handCursor && IsEnabledControl() ? LoadCursorW(nullptr, IDC_HAND) : nullptr;
}

ARGB CUITextLabel::TextArgb() {
  if (m_link && IsEnabledControl() && GetTextColor() == CLR_INVALID_COLOR) return qz::ui::controls::kLinkColor;
  return CUIStaticText::TextArgb();
}

HRESULT CUITextLabel::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  const xFont* font = ControlFont();
  if (m_hoverUnderline && IsHot() && font && !font->IsUnderline()) {
    m_underlined = std::make_unique<xFont>(*font);
    m_underlined->SetUnderline(true);
    font = m_underlined.get();
  }
  DrawLabelText(dc, *rect, font);
  return S_OK;
}

LONG CUITextLabel::GetLink(VARIANT* v) { return WriteBool(v, m_link); }
LONG CUITextLabel::SetLink(VARIANT v) {
  HRESULT hr = ReadBool(v, &m_link);
  if (SUCCEEDED(hr) && m_hWnd) Invalidate();
  return hr;
}
LONG CUITextLabel::GetHandCursor(VARIANT* v) { return WriteBool(v, m_handCursor); }
LONG CUITextLabel::SetHandCursor(VARIANT v) { return ReadBool(v, &m_handCursor); }
LONG CUITextLabel::GetHoverUnderline(VARIANT* v) { return WriteBool(v, m_hoverUnderline); }
LONG CUITextLabel::SetHoverUnderline(VARIANT v) { return ReadBool(v, &m_hoverUnderline); }

const CUIComponentPropertyMap2* CUITextLabel::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIStaticText::GetStaticPropertyMap2());
    const UIPropertyItem items[] = {
        {552, L"LabelColor", UIPropGetOf(&CUITextLabel::GetTextColorProp), UIPropSetOf(&CUITextLabel::SetTextColorProp),
         0},
        {401, L"IsLink", UIPropGetOf(&CUITextLabel::GetLink), UIPropSetOf(&CUITextLabel::SetLink), 0},
        {280, L"HandCursor", UIPropGetOf(&CUITextLabel::GetHandCursor), UIPropSetOf(&CUITextLabel::SetHandCursor), 0},
        {195, L"HoverUnderline", UIPropGetOf(&CUITextLabel::GetHoverUnderline),
         UIPropSetOf(&CUITextLabel::SetHoverUnderline), 0},
    };
    m->AddArray(items);
    return m;
  }();
  return map;
}
