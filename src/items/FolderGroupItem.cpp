/*
 * Paints a group header in both drawing paths, from pictures, a height and a band colour that the
 * derived row fixes at construction. Draw and DrawGDI lay the band first, then the state
 * background, then the mark and the caption, so each layer goes over the one before. The band's
 * place and the caption's colour come from virtual calls, so a derived row can change them without
 * paint code of its own.
 */
#include "items/FolderGroupItem.h"

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "win/Gdi.h"

using namespace qz::rows;

CFolderGroupItem::CFolderGroupItem(LPCWSTR expandedPicture, LPCWSTR collapsedPicture, LONG height, COLORREF band)
    : m_band(band) {
  // A picture that fails to load does not stop construction; it leaves m_loaded false.
  m_imgExpanded.m_loaded = LoadHeldImage(m_imgExpanded, expandedPicture, TRUE, TRUE, 1) != nullptr;
  m_imgCollapsed.m_loaded = LoadHeldImage(m_imgCollapsed, collapsedPicture, TRUE, TRUE, 1) != nullptr;
  m_rect.bottom = m_rect.top + height;
}

HRESULT CFolderGroupItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  xGraphics(dc).FillRectangle(xBrushSolid(ColorRefToArgb(m_band)), xRect(BandRect()));
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  // No minimum depth here: a header at depth 0 starts at the row's own left.
  content.left += kIndent * GetItemDepth(Self());
  DrawExpandMark(dc, &content);
  DrawGroupCaption(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CFolderGroupItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  // A brush that cannot be made costs only the band. One that was made is deleted after use, or
  // each paint would lose a GDI object.
  if (HBRUSH brush = CreateSolidBrush(m_band)) {
    const RECT band = BandRect();
    FillRect(dc, &band, brush);
    DeleteObject(brush);
  }
  const int saved = SaveDC(dc);
  DrawBackgroundGDI(dc);
  RECT content = m_rect;
  content.left += kIndent * GetItemDepth(Self());
  DrawExpandMarkGDI(dc, &content);
  DrawGroupCaptionGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

void CFolderGroupItem::DrawExpandMark(xDC* dc, RECT* content) {
  qz::items::DrawFolderPicture(dc, m_expanded, m_imgExpanded, m_imgCollapsed, content);
}

void CFolderGroupItem::DrawGroupCaption(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  qz::rows::DrawText(dc, m_name.m_str ? m_name.m_str : L"", table->m_fonts[0].GetXFont(), *content, kMeasureLine,
                     CaptionColor(*table));
}

void CFolderGroupItem::DrawGroupCaptionGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !content) return;
  DrawTextGDI(dc, m_name.m_str ? m_name.m_str : L"", table->m_fonts[0].GetFont(), *content, kMeasureLine,
              CaptionColor(*table));
}
