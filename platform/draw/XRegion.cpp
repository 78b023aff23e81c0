/*
 * Keeps a clip shape in normal form: an empty rectangle becomes 0,0,0,0.
 */
#include "draw/XRegion.h"

#include <algorithm>

void xRegion::SetRect(const xRect& rect) {
  m_rect = rect.IsEmpty() ? xRect() : rect;
  m_cornerW = m_cornerH = 0;
}

void xRegion::SetRoundRect(const xRect& rect, int cornerWidth, int cornerHeight) {
  SetRect(rect);
  if (m_rect.IsEmpty()) return;
  m_cornerW = std::clamp(cornerWidth, 0, static_cast<int>(m_rect.Width()));
  m_cornerH = std::clamp(cornerHeight, 0, static_cast<int>(m_rect.Height()));
  // A corner needs both sizes, so 8 by 0 becomes square.
  if (m_cornerW == 0 || m_cornerH == 0) m_cornerW = m_cornerH = 0;
}
