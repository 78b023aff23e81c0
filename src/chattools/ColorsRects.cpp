/*
 * Builds the colour grids, finds and selects their cells, and keeps the user's colours in the
 * settings. Layout makes the rectangles and then calls the set's Fill for the cells; the two
 * vectors are matched by index, so a set must supply rows times columns cells in row order. Saved
 * colours travel from the settings to records to cells when the grid is filled, and from the cells
 * straight back to the settings in Save.
 */
#include "chattools/ColorsRects.h"

#include "draw/XBrush.h"
#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "win/BStr.h"
#include "win/ComError.h"
#include "frame/ComErrEx.h"

namespace {

// Six rows of eight, in COLORREF order with red in the low byte. 0x400040 stands at indexes 38 and
// 46, so SelectColor picks 38.
constexpr COLORREF kStockColors[48] = {
    0x8080FF, 0x80FFFF, 0x80FF80, 0x80FF00, 0xFFFF80, 0xFF8000, 0xC080FF, 0xFF80FF,  //
    0x0000FF, 0x00FFFF, 0x00FF80, 0x40FF00, 0xFFFF00, 0xC08000, 0xC08080, 0xFF00FF,  //
    0x404080, 0x4080FF, 0x00FF00, 0x808000, 0x804000, 0xFF8080, 0x400080, 0x8000FF,  //
    0x000080, 0x0080FF, 0x008000, 0x408000, 0xFF0000, 0xA00000, 0x800080, 0xFF0080,  //
    0x000040, 0x004080, 0x004000, 0x404000, 0x800000, 0x400000, 0x400040, 0x404040,  //
    0x000000, 0x008080, 0x408080, 0x808080, 0x808040, 0xC0C0C0, 0x400040, 0xFFFFFF,
};

constexpr COLORREF kCaptureColors[16] = {
    0x0000FF, 0x000000, 0x7F7F7F, 0x277FFF, 0x4CB122, 0xE8A200, 0xCC483F, 0xA449A3,  //
    0xC9AEFF, 0xFFFFFF, 0x577AB9, 0x0EC9FC, 0x1DE6B5, 0xEAD999, 0xBE9270, 0xE7BFC8,
};

// Must equal the rows times columns of SavingColorRects, 2 * 8.
constexpr int kSavedColorCount = 16;

// Index 3 gives "SavingColor3". Load and Save share this key, so a changed format would no longer
// find colours stored earlier.
_bstr_t SavedColorKey(int index) { return _bstr_t((L"SavingColor" + std::to_wstring(index)).c_str()); }

bool IsUsed(IColorElem* cell) {
  VARIANT_BOOL used = VARIANT_FALSE;
  return cell && SUCCEEDED(cell->GetUsed(&used)) && used == VARIANT_TRUE;
}

}  // namespace

// ---- the grid ------------------------------------------------------------------

bool CColorsRects::SelectColor(COLORREF color) {
  for (size_t i = 0; i < m_cells.size(); ++i) {
    COLORREF c = 0;
    if (!IsUsed(m_cells[i]) || FAILED(m_cells[i]->GetColor(&c)) || c != color) continue;
    m_cells[i]->SetState(COLOR_ELEM_SELECTED);
    m_selected = static_cast<int>(i);
    return true;
  }
  return false;
}

void CColorsRects::Layout(const POINT* origin, int gapX, int gapY, int cellWidth, int cellHeight) {
  m_origin = origin ? *origin : POINT{0, 0};
  m_gapX = gapX;
  m_gapY = gapY;
  m_cellWidth = cellWidth;
  m_cellHeight = cellHeight;
  m_rows = GetRows();
  m_columns = GetColumns();
  m_rects.clear();
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      // With origin {20, 20}, gaps of 5 and cells of 19 by 16, row 1, column 2 starts at x = 20 +
      // 2 * 24 = 68 and y = 20 + 1 * 21 = 41.
      const LONG left = m_origin.x + c * (cellWidth + gapX);
      const LONG top = m_origin.y + r * (cellHeight + gapY);
      m_rects.push_back(RECT{left, top, left + cellWidth, top + cellHeight});
    }
  }
  // Fill adds to m_cells, which is not emptied here, so a grid is meant to be laid out once.
  Fill();
}

void CColorsRects::ClearSelection() {
  if (m_selected == -1) return;
  if (m_selected >= 0 && static_cast<size_t>(m_selected) < m_cells.size())
    m_cells[m_selected]->SetState(COLOR_ELEM_NORMAL);
  m_selected = -1;
}

void CColorsRects::Select(int index) {
  // An index outside the cells is ignored, and the current selection stays.
  if (index < 0 || static_cast<size_t>(index) >= m_cells.size()) return;
  m_cells[index]->SetState(COLOR_ELEM_SELECTED);
  m_selected = index;
}

void CColorsRects::DrawCells(xDC* dc) {
  // Unused cells are drawn too, in the colour they hold; only hit tests and colour searches skip
  // them.
  for (size_t i = 0; i < m_rects.size() && i < m_cells.size(); ++i) m_cells[i]->Draw(dc, m_rects[i]);
}

ColorHitResult CColorsRects::HitTest(POINT pt) const {
  ColorHitResult hit;
  for (size_t i = 0; i < m_rects.size() && i < m_cells.size(); ++i) {
    // PtInRect leaves out the right and bottom edges: a cell from x = 20 to 39 is hit at 20
    // through 38, and the gap after it belongs to no cell.
    if (!IsUsed(m_cells[i]) || !::PtInRect(&m_rects[i], pt)) continue;
    hit.found = true;
    hit.index = static_cast<int>(i);
    hit.cell = m_cells[i];
    return hit;
  }
  return hit;
}

void CColorsRects::AppendCell(IColorElem* (*make)(), COLORREF color, bool used) {
  CComPtr<IColorElem> cell;
  // `make` returns a cell that already has one reference. Attach takes it over without adding
  // another, and the vector's copy holds its own.
  cell.Attach(make());
  cell->SetUsed(used ? VARIANT_TRUE : VARIANT_FALSE);
  cell->SetState(COLOR_ELEM_NORMAL);
  cell->SetColor(color);
  m_cells.push_back(cell);
}

// ---- the sets ------------------------------------------------------------------

void StockColorRects::Fill() {
  for (COLORREF c : kStockColors) AppendCell(&CColorElemImpl::New, c);
}

void ScreenCaptureStockColorRects::Fill() {
  for (COLORREF c : kCaptureColors) AppendCell(&CColorElemImpll::New, c);
}

void SavingColorRects::Load() {
  // Every record starts unused, so a missing settings object or key leaves an empty cell.
  m_records.assign(kSavedColorCount, SavedColorRecord{});
  ISettingsPtr settings = GetSettingsObject();
  if (!settings) return;
  for (int i = 0; i < static_cast<int>(m_records.size()); ++i) {
    int value = 0;
    if (settings->GetInt(SavedColorKey(i), &value) != S_OK) continue;
    m_records[i] = SavedColorRecord{true, static_cast<COLORREF>(value)};
    // Ends at the highest index found, not at the most recently added colour: with keys 0 to 4
    // stored, AddColor goes on at 5.
    m_cursor = i;
  }
}

void SavingColorRects::Fill() {
  Load();
  for (int i = 0; i < kSavedColorCount; ++i)
    AppendCell(&CColorElemImpl::New, m_records[i].color, m_records[i].used);
}

void SavingColorRects::AddColor(COLORREF color) {
  if (m_cells.empty()) return;
  // From -1, with nothing stored, the first colour goes to cell 0; after cell 15 the ring returns
  // to 0 and replaces the colour there. Only the cell changes, not its record or the settings.
  m_cursor = (m_cursor + 1) % static_cast<int>(m_cells.size());
  m_cells[m_cursor]->SetUsed(VARIANT_TRUE);
  m_cells[m_cursor]->SetColor(color);
}

void SavingColorRects::Save() {
  try {
    ISettingsPtr settings = GetSettingsObject();
    if (!settings) return;
    for (size_t i = 0; i < m_cells.size(); ++i) {
      COLORREF color = 0;
      if (!IsUsed(m_cells[i]) || FAILED(m_cells[i]->GetColor(&color))) continue;
      // The first failed write throws and so skips the remaining cells and the commit.
      ThrowIfFailed(settings->SetInt(SavedColorKey(static_cast<int>(i)), static_cast<int>(color)));
    }
    settings->Commit(_bstr_t(L"*"));
  } catch (const _com_error&) {
  }
}

// ---- the preview ----------------------------------------------------------------

void CColorPreviewRect::Draw(xDC* dc) const {
  if (!dc) return;
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(ColorRefToArgb(m_color)), xRect(m_rect));
  // Drawn after the fill, which covers the same rectangle.
  g.Draw3dRect(xRect(m_rect), 0xFF000000, 0xFFFFFFFF);
}
