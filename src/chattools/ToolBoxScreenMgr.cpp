#include "chattools/ToolBoxScreenMgr.h"

#include <memory>

#include "frame/LogChannels.h"
#include "ui/UILoadImage.h"
#include "win/Gdi.h"
#include "win/GdiPlusGraphics.h"
#include "win/GdiPlusImage.h"
#include "win/Module.h"
#include "win/User.h"

ToolBoxScreenMgr::~ToolBoxScreenMgr() {
  if (m_images) ImageList_Destroy(m_images);
}

void ToolBoxScreenMgr::Layout(POINT origin, int rows, int columns, int cellW, int cellH, int gapX, int gapY,
                              int insetX, int insetY, int imageW, int imageH) {
  m_rows = rows < 0 ? 0 : rows;
  m_columns = columns < 0 ? 0 : columns;
  m_hits.clear();
  m_cells.clear();
  m_inner.clear();
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      RECT cell{origin.x + c * (cellW + gapX), origin.y + r * (cellH + gapY), 0, 0};
      cell.right = cell.left + cellW;
      cell.bottom = cell.top + cellH;
      RECT inner = cell;
      ::InflateRect(&inner, -insetX, -insetY);
      RECT hit{cell.left - gapX / 2, cell.top - gapY / 2, cell.right + (gapX + 1) / 2, cell.bottom + (gapY + 1) / 2};
      m_hits.push_back(hit);
      m_cells.push_back(cell);
      m_inner.push_back(inner);
    }
  }
  if (m_images) ImageList_Destroy(m_images);
  const int count = m_rows * m_columns;
  m_images = ImageList_Create(imageW, imageH, ILC_COLOR24, count, count * 2);
}

RECT ToolBoxScreenMgr::GetBigRect(int index) const {
  if (index < 0 || index >= GetCount()) {
    WriteLog(g_logToolBoxScreenMgr, 4, L"ToolBoxScreenMgr::GetBigRectGetBigRect Failed!");
    return RECT{0, 0, 0, 0};
  }
  return m_cells[static_cast<size_t>(index)];
}

RECT ToolBoxScreenMgr::GetSmallRect(int index) const {
  if (index < 0 || index >= GetCount()) {
    WriteLog(g_logToolBoxScreenMgr, 4, L"ToolBoxScreenMgr::GetSmallRectGetSmallRect Failed!");
    return RECT{0, 0, 0, 0};
  }
  return m_inner[static_cast<size_t>(index)];
}

RECT ToolBoxScreenMgr::GetHitRect(int index) const {
  if (index < 0 || index >= GetCount()) return RECT{0, 0, 0, 0};
  return m_hits[static_cast<size_t>(index)];
}

ToolBoxHit ToolBoxScreenMgr::HitTest(POINT pt) const {
  const int n = GetCount();
  ToolBoxHit hit;
  if (n == 0) return hit;
  for (int i = 0; i < n; ++i) {
    if (!::PtInRect(&m_hits[static_cast<size_t>(i)], pt)) continue;
    hit.slot = i;
    if (::PtInRect(&m_cells[static_cast<size_t>(i)], pt)) hit.cell = i;
    return hit;
  }
  const RECT& first = m_hits.front();
  const RECT& last = m_hits.back();
  if (pt.y < first.top) {
    hit.slot = 0;
  } else if (pt.y > last.bottom || (pt.y >= last.top && pt.x > last.right)) {
    hit.slot = n;
  } else {
    for (int r = 0; r < m_rows; ++r) {
      const RECT& a = m_hits[static_cast<size_t>(r * m_columns)];
      const RECT& b = m_hits[static_cast<size_t>(r * m_columns + m_columns - 1)];
      if (pt.y < a.top || pt.y > a.bottom) continue;
      if (pt.x < a.left) {
        hit.slot = r * m_columns;
      } else if (pt.x > b.right) {
        hit.slot = r * m_columns + m_columns;
      }
      break;
    }
  }
  return hit;
}

bool ToolBoxScreenMgr::AppendImage(LPCWSTR path) {
  HBITMAP bitmap = static_cast<HBITMAP>(
      UILoadImage(GetModuleHandleW(nullptr), path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (bitmap) {
    ImageList_Add(m_images, bitmap, nullptr);
    DeleteObject(bitmap);
    return true;
  }
  Gdiplus::Bitmap white(24, 24, Gdiplus::PixelFormat24bppRGB);
  {
    Gdiplus::Graphics g(&white);
    g.Clear(Gdiplus::Color(255, 255, 255, 255));
  }
  HBITMAP blank = nullptr;
  if (white.GetHBITMAP(Gdiplus::Color(255, 255, 255, 255), &blank) == Gdiplus::Ok && blank) {
    ImageList_Add(m_images, blank, nullptr);
    DeleteObject(blank);
  }
  return false;
}

void ToolBoxScreenMgr::RemoveAllImages() {
  if (m_images) ImageList_Remove(m_images, -1);
}

int ToolBoxScreenMgr::ImageCount() const { return m_images ? ImageList_GetImageCount(m_images) : 0; }

void ToolBoxScreenMgr::Draw(HDC dc, const std::vector<bool>& enabled, bool enabledOnly) const {
  if (!dc || !m_images) return;
  const int count = ImageList_GetImageCount(m_images);
  size_t next = 0;
  for (int k = 0; k < count && next < m_inner.size(); ++k) {
    if (enabledOnly && (static_cast<size_t>(k) >= enabled.size() || !enabled[static_cast<size_t>(k)])) continue;
    const RECT& r = m_inner[next++];
    ImageList_Draw(m_images, k, dc, r.left, r.top, ILD_TRANSPARENT);
  }
}
