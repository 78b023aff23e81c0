// The shortcut box's twin of EmotionScreenMgr: its images live in an image
// list, and its hit rectangles tile the grid without holes, so that a
// point between cells still finds a cell or an insertion slot.
#pragma once

#include <vector>

#include "win/CommCtrl.h"
#include "win/WinTypes.h"

struct ToolBoxHit {
  int slot = -1;  // a cell number or an insertion position
  int cell = -1;  // the cell whose cell rectangle holds the point
};

class ToolBoxScreenMgr {
 public:
  ToolBoxScreenMgr() = default;
  ~ToolBoxScreenMgr();
  ToolBoxScreenMgr(const ToolBoxScreenMgr&) = delete;
  ToolBoxScreenMgr& operator=(const ToolBoxScreenMgr&) = delete;

  // As EmotionScreenMgr::Layout, plus the hit rectangles (grown by half the
  // gaps) and a new image list of `imageW` x `imageH`. Negative counts are
  // kept as 0.
  void Layout(POINT origin, int rows, int columns, int cellW, int cellH, int gapX, int gapY, int insetX, int insetY,
              int imageW, int imageH);
  RECT GetBigRect(int index) const;
  RECT GetSmallRect(int index) const;
  RECT GetHitRect(int index) const;
  int GetCount() const { return static_cast<int>(m_cells.size()); }
  int Rows() const { return m_rows; }
  int Columns() const { return m_columns; }
  ToolBoxHit HitTest(POINT pt) const;

  // Loads a bitmap file of the theme into the list: true; false (and a
  // white 24 x 24 image added) when it cannot be loaded.
  bool AppendImage(LPCWSTR path);
  void RemoveAllImages();
  int ImageCount() const;
  HIMAGELIST ImageList() const { return m_images; }
  // Image k at the next inner rectangle; with `enabledOnly` the items whose
  // entry in `enabled` is false are skipped (and take no cell).
  void Draw(HDC dc, const std::vector<bool>& enabled, bool enabledOnly) const;

 private:
  std::vector<RECT> m_hits;
  std::vector<RECT> m_cells;
  std::vector<RECT> m_inner;
  HIMAGELIST m_images = nullptr;
  int m_rows = 0;
  int m_columns = 0;
};
