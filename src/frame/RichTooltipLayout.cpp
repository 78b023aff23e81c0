#include "frame/RichTooltipLayout.h"

#include <algorithm>

SIZE SearchRichTooltipSize(int maxWidth, const std::vector<SIZE>& objectSizes, const RichTooltipRequestFn& request) {
  SIZE best{0, 0};
  LONG widest = 0;
  for (const SIZE& s : objectSizes) widest = std::max(widest, s.cx);
  if (maxWidth > 0 && widest >= maxWidth) {
    best.cx = maxWidth;
    best.cy = request(maxWidth).cy;
  } else if (maxWidth > 0) {
    // The first round, at the maximum, only sets the height to keep; later
    // rounds narrow [lo, hi] around the narrowest width that keeps it.
    int lo = 0, hi = maxWidth, w = maxWidth;
    bool first = true;
    do {
      const SIZE asked = request(w);
      if (first) {
        best = asked;
      } else if (asked.cy <= best.cy) {
        best = asked;
        hi = w - 1;
      } else {
        lo = w + 1;
      }
      first = false;
      w = (lo + hi) / 2;
    } while (lo < hi);
    // Never narrower than an embedded object: pictures do not wrap, so a
    // narrower window would only cut them off.
    best.cx = std::max<LONG>({best.cx, widest, RICH_TOOLTIP_MIN_WIDTH});
  } else {
    // Without a usable maximum the height is still the content's, not 0.
    best.cx = RICH_TOOLTIP_MIN_WIDTH;
    best.cy = request(RICH_TOOLTIP_MIN_WIDTH).cy;
  }
  return {best.cx + 2, best.cy + 2};
}

RECT KeepRichTooltipOnScreen(const RECT& window, const RECT& screen) {
  const LONG width = window.right - window.left, height = window.bottom - window.top;
  LONG left = window.left, top = window.top;
  if (left <= screen.left) left = screen.left + 1;
  if (top <= screen.top) top = screen.top + 1;
  if (left + width > screen.right) left = screen.right - width - 1;
  if (top + height > screen.bottom) top = std::max(top - 30 - height, screen.top + 1);
  return {left, top, left + width, top + height};
}
