// The cell geometry, hit test and images of an emoticon grid (both
// emoticon windows). Image k belongs to the k-th loaded record, not to a
// cell number; images that fail to load become white placeholders, so the
// two never drift apart.
#pragma once

#include <memory>
#include <vector>

#include "core/HostInterfaces.h"
#include "draw/XDC.h"
#include "draw/XImage.h"
#include "win/WinTypes.h"

struct EmotionHit {
  int cell = -1;   // the cell whose rectangle holds the point
  int inner = -1;  // the same cell when its inner rectangle holds it too
};

class EmotionScreenMgr {
 public:
  // Makes the module reference the image loading needs (the core's named
  // instance ""); without it AppendImage fails.
  EmotionScreenMgr();
  ~EmotionScreenMgr();
  EmotionScreenMgr(const EmotionScreenMgr&) = delete;
  EmotionScreenMgr& operator=(const EmotionScreenMgr&) = delete;

  // Rebuilds the grid: row-major cells of `cellW` x `cellH` from `origin`,
  // `gapX`/`gapY` apart, inner rectangles inset by `insetX`/`insetY`.
  // Rows or columns below 1 give no cells. Images are dropped. The image
  // size is accepted and not used.
  void Layout(POINT origin, int rows, int columns, int cellW, int cellH, int gapX, int gapY, int insetX, int insetY,
              int imageW, int imageH);
  // Cell and inner rectangles; (0, 0, 0, 0) and a log line out of range.
  RECT GetBigRect(int index) const;
  RECT GetSmallRect(int index) const;
  int GetCount() const { return static_cast<int>(m_cells.size()); }
  EmotionHit HitTest(POINT pt) const;

  // Loads the next record's image: true when it loaded, false (and a
  // white 24 x 24 placeholder appended) when not; false without a module.
  bool AppendImage(LPCWSTR path);
  // Appends an image already made (owned from now on).
  void AppendImage(std::unique_ptr<xImage> image);
  void ClearImages() { m_images.clear(); }
  size_t ImageCount() const { return m_images.size(); }
  const xImage* Image(size_t k) const { return k < m_images.size() ? m_images[k].get() : nullptr; }
  // Image k at the top-left of inner rectangle k, at its own size, while
  // both exist.
  void DrawImages(xDC* dc) const;

  bool HasModule() const { return m_module != nullptr; }

 private:
  std::vector<RECT> m_cells;
  std::vector<RECT> m_inner;
  std::vector<std::unique_ptr<xImage>> m_images;
  IEmotionConfigPtr m_module;
};
