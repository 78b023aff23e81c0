/*
 * Lays out a grid of cells, finds the cell under a point, and holds and draws the images. Layout
 * fills m_cells and m_inner in step, so one index serves both lists. It also drops the images, so
 * they have to be appended after it.
 */
#include "chattools/EmotionScreenMgr.h"

#include "draw/XGraphics.h"
#include "frame/CoreAccess.h"
#include "frame/LogChannels.h"
#include "win/User.h"

EmotionScreenMgr::EmotionScreenMgr() {
  try {
    CorePtr core;
    if (core)
      CoreCreateNamedInstance(core, CLSID_EmotionConfig, L"", __uuidof(IEmotionConfig),
                              reinterpret_cast<void**>(&m_module));
  } catch (const _com_error&) {
    // No module: image loading fails.
  }
}

EmotionScreenMgr::~EmotionScreenMgr() = default;

void EmotionScreenMgr::Layout(POINT origin, int rows, int columns, int cellW, int cellH, int gapX, int gapY,
                              int insetX, int insetY, int imageW, int imageH) {
  (void)imageW;
  (void)imageH;
  m_cells.clear();
  m_inner.clear();
  m_images.clear();
  if (rows < 1 || columns < 1) return;
  // Widened first, so the product is not computed in int.
  m_cells.reserve(static_cast<size_t>(rows) * columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // With origin.x 10, cellW 40 and gapX 5, column 2 starts at 10 + 2 * 45 = 100 and ends at
      // 140.
      RECT cell{origin.x + c * (cellW + gapX), origin.y + r * (cellH + gapY), 0, 0};
      cell.right = cell.left + cellW;
      cell.bottom = cell.top + cellH;
      // The negated insets make InflateRect shrink the copy on both sides: a 40 wide cell with
      // insetX 8 leaves 24.
      RECT inner = cell;
      ::InflateRect(&inner, -insetX, -insetY);
      m_cells.push_back(cell);
      m_inner.push_back(inner);
    }
  }
}

RECT EmotionScreenMgr::GetBigRect(int index) const {
  if (index < 0 || index >= GetCount()) {
    WriteLog(g_logSysEmotionMgrWindow, 4, L"EmotionScreenMgr::GetBigRectGetBigRect Failed!");
    return RECT{0, 0, 0, 0};
  }
  return m_cells[static_cast<size_t>(index)];
}

RECT EmotionScreenMgr::GetSmallRect(int index) const {
  if (index < 0 || index >= GetCount()) {
    WriteLog(g_logSysEmotionMgrWindow, 4, L"EmotionScreenMgr::GetSmallRectGetSmallRect Failed!");
    return RECT{0, 0, 0, 0};
  }
  return m_inner[static_cast<size_t>(index)];
}

EmotionHit EmotionScreenMgr::HitTest(POINT pt) const {
  for (size_t i = 0; i < m_cells.size(); ++i) {
    // PtInRect leaves out the right and bottom edges, so cells that touch do not both claim a
    // point. A point in a gap matches no cell and gives -1 for both fields.
    if (!::PtInRect(&m_cells[i], pt)) continue;
    EmotionHit hit;
    hit.cell = static_cast<int>(i);
    if (::PtInRect(&m_inner[i], pt)) hit.inner = hit.cell;
    return hit;
  }
  return EmotionHit{};
}

bool EmotionScreenMgr::AppendImage(LPCWSTR path) {
  // Nothing is appended on this path, unlike the false at the end, which comes with a placeholder.
  if (!m_module) return false;
  auto image = std::make_unique<xImage>();
  if (path && image->Load(path) && image->IsVaild()) {
    m_images.push_back(std::move(image));
    return true;
  }
  auto placeholder = std::make_unique<xImage>(24, 24);
  placeholder->Clear(0xFFFFFFFFu);
  m_images.push_back(std::move(placeholder));
  return false;
}

void EmotionScreenMgr::AppendImage(std::unique_ptr<xImage> image) {
  // A null image adds no entry, so the next append takes this index.
  if (image) m_images.push_back(std::move(image));
}

void EmotionScreenMgr::DrawImages(xDC* dc) const {
  if (!dc) return;
  xGraphics g(dc);
  for (size_t k = 0; k < m_images.size() && k < m_inner.size(); ++k)
    g.DrawImage(m_images[k].get(), m_inner[k].left, m_inner[k].top);
}
