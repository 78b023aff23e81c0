/*
 * Draws a contact group's header background and title on both the xDC and the GDI path. The two
 * caption methods share the text cached in m_displayName, filled from m_name when found empty, and
 * the colour CaptionColor picks from m_state.
 */
#include "items/CommGroupItem.h"

#include <new>

#include "draw/XGraphics.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"

CCommGroupItem* CCommGroupItem::_CreateInstance() {
  auto* row = new (std::nothrow) CCommGroupItem;
  if (row) row->InternalAddRef();
  return row;
}

void CCommGroupItem::DrawBackground(xDC* dc) {
  qz::items::DrawNewListPicture(dc, m_state, m_newList, m_rect);
  CGroupItem::DrawBackground(dc);
}

COLORREF CCommGroupItem::CaptionColor() const {
  // Selected is tested before hot, so a header in both states gets the selected colour.
  if (m_state & SLIS_SELECTED) return m_captionColorSelected;
  if (m_state & SLIS_HOT) return m_captionColorHot;
  return m_captionColor;
}

void CCommGroupItem::DrawCaption(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  // Text already cached is kept, so a later change of m_name does not show until m_displayName is
  // emptied.
  if (m_displayName.length() == 0) m_displayName = m_name.m_str ? m_name.m_str : L"";
  qz::rows::DrawText(dc, m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"",
                     table->m_fonts[0].GetXFont(), *content, qz::rows::kMeasureLine, CaptionColor());
}

void CCommGroupItem::DrawCaptionGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  if (m_displayName.length() == 0) m_displayName = m_name.m_str ? m_name.m_str : L"";
  qz::rows::DrawTextGDI(dc, m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"",
                        table->m_fonts[0].GetFont(), *content, qz::rows::kMeasureLine, CaptionColor());
}
