// A clip shape for xDC::SetClipRegion: a rectangle or a rounded rectangle,
// in the logical coordinates of the xDC it is applied to.
#pragma once

#include "draw/XRect.h"

class xRegion {
 public:
  // An empty region: clipping to it hides everything.
  xRegion() = default;
  // A rectangular region.
  explicit xRegion(const xRect& rect) { SetRect(rect); }

  // Makes the region the rectangle `rect`.
  void SetRect(const xRect& rect);
  // Makes the region `rect` with corners rounded by ellipses `cornerWidth` wide
  // and `cornerHeight` high (clamped to the rectangle's size; 0 gives square
  // corners).
  void SetRoundRect(const xRect& rect, int cornerWidth, int cornerHeight);

  // The region's bounding rectangle; empty for an empty region.
  const xRect& GetBounds() const { return m_rect; }
  bool IsEmpty() const { return m_rect.IsEmpty(); }
  // Corner ellipse size; both 0 for a plain rectangle.
  int GetCornerWidth() const { return m_cornerW; }
  int GetCornerHeight() const { return m_cornerH; }

 private:
  xRect m_rect;
  int m_cornerW = 0;
  int m_cornerH = 0;
};
