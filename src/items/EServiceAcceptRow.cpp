/*
 * Turns a row's state into its large flag and height, and lets a derived row react through
 * OnLargeSet before the base class takes the new state.
 */
#include "items/EServiceAcceptRow.h"

#include "win/Gdi.h"

CEServiceAcceptRow::~CEServiceAcceptRow() {
  if (m_hNameFont) DeleteObject(m_hNameFont);
}

HRESULT CEServiceAcceptRow::SetState(IUIComponent* list, UINT state) {
  if (state == m_state) return S_OK;
  m_bLarge = (state & kStateLarge) != 0;
  // The top stays fixed: with top 100 the bottom becomes 136 for a large row, else 126.
  m_rect.bottom = m_rect.top + (m_bLarge ? kLargeRowHeight : kRowHeight);
  OnLargeSet();
  return CSuperListItem::SetState(list, state);
}

HRESULT CEServiceAcceptRow::SetBackgroundColor(LPCWSTR color) {
  m_colorName = color ? color : L"";
  return S_OK;
}

void CEServiceAcceptRow::GetStatusIconRect(IUIComponent*, RECT* out) {
  if (out) out->left = m_rect.left + 2;
}

HFONT CEServiceAcceptRow::NameFontGDI(HFONT font) {
  if (!m_bLarge || !font) return font;
  if (!m_hNameFont) {
    LOGFONTW lf{};
    // A failed copy leaves the member null, so the next call tries again.
    if (GetObjectW(font, sizeof(lf), &lf)) m_hNameFont = CreateFontIndirectW(&lf);
  }
  return m_hNameFont ? m_hNameFont : font;
}
