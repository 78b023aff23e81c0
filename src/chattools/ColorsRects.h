// The colour grids of the colour pickers: the base grid (layout, hit test,
// selection, drawing) and its three sets: the 48 stock colours of the font
// colour popup, the user's 16 saved colours (kept in the settings as
// "SavingColor0".."SavingColor15") and the 16 colours of the capture
// selector; and the preview square both pickers show.
#pragma once

#include <vector>

#include "chattools/ColorElem.h"
#include "win/ComPtr.h"
#include "win/User.h"

struct ColorHitResult {
  bool found = false;
  int index = -1;
  CComPtr<IColorElem> cell;
};

class CColorsRects {
 public:
  CColorsRects() = default;
  virtual ~CColorsRects() = default;
  CColorsRects(const CColorsRects&) = delete;
  CColorsRects& operator=(const CColorsRects&) = delete;

  // Makes the cells (called by Layout).
  virtual void Fill() = 0;
  virtual int GetRows() = 0;
  virtual int GetColumns() = 0;
  // The first used cell of `color` becomes selected (state 2) and the
  // selected index; false and nothing changed when none holds it.
  virtual bool SelectColor(COLORREF color);

  // Stores the geometry, makes the row-major cell rectangles, then Fill.
  void Layout(const POINT* origin, int gapX, int gapY, int cellWidth, int cellHeight);
  // The selected cell back to normal; no selection.
  void ClearSelection();
  // Cell `index` selected and made the selected index (a hover or a click).
  void Select(int index);
  void DrawCells(xDC* dc);
  // The first used cell whose rectangle holds `pt`; empty cells are never hit.
  ColorHitResult HitTest(POINT pt) const;

  int GetSelectedIndex() const { return m_selected; }
  const std::vector<CComPtr<IColorElem>>& Cells() const { return m_cells; }
  const std::vector<RECT>& CellRects() const { return m_rects; }

 protected:
  // Appends a used, normal cell of `color` made by `make`.
  void AppendCell(IColorElem* (*make)(), COLORREF color, bool used = true);

  std::vector<CComPtr<IColorElem>> m_cells;
  int m_gapX = 0;
  int m_gapY = 0;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  POINT m_origin{0, 0};
  int m_rows = 0;
  int m_columns = 0;
  std::vector<RECT> m_rects;
  int m_selected = -1;
};

class StockColorRects final : public CColorsRects {
 public:
  void Fill() override;
  int GetRows() override { return 6; }
  int GetColumns() override { return 8; }
};

class SavingColorRects final : public CColorsRects {
 public:
  struct SavedColorRecord {
    bool used = false;
    COLORREF color = 0xC0C0C0;
  };

  // Load, then one cell per record.
  void Fill() override;
  int GetRows() override { return 2; }
  int GetColumns() override { return 8; }

  // Sixteen records from the settings; the cursor names the last one stored.
  void Load();
  // Every used cell to the settings, then a commit; errors end it quietly.
  void Save();
  // The next cell of the ring (after the cursor) takes `color`.
  void AddColor(COLORREF color);

  int GetCursor() const { return m_cursor; }
  const std::vector<SavedColorRecord>& Records() const { return m_records; }

 private:
  std::vector<SavedColorRecord> m_records;
  int m_cursor = -1;
};

class ScreenCaptureStockColorRects final : public CColorsRects {
 public:
  void Fill() override;
  int GetRows() override { return 2; }
  int GetColumns() override { return 8; }
};

// The preview square: filled with its colour in a 3-D frame.
class CColorPreviewRect {
 public:
  void SetColor(COLORREF color) { m_color = color; }
  COLORREF GetColor() const { return m_color; }
  void SetRect(const RECT& rect) { m_rect = rect; }
  const RECT& GetRect() const { return m_rect; }
  void Draw(xDC* dc) const;

 private:
  RECT m_rect{0, 0, 0, 0};
  COLORREF m_color = 0xFFFFFFFF;
};
