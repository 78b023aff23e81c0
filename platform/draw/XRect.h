// Rectangles and points of the drawing library. They share the home
// platform's RECT and POINT layouts, so a RECT converts in either direction.
#pragma once

#include <algorithm>

#include "win/WinTypes.h"

// A rectangle by its edges; right and bottom are exclusive.
struct xRect : RECT {
  xRect() : RECT{0, 0, 0, 0} {}
  xRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  xRect(const RECT& rc) : RECT(rc) {}  // NOLINT: converts like the record it extends
  // A rectangle from its top-left corner and size.
  static xRect FromXYWH(LONG x, LONG y, LONG w, LONG h) { return xRect(x, y, x + w, y + h); }

  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  // True when the rectangle covers no pixel.
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(LONG x, LONG y) const { return x >= left && x < right && y >= top && y < bottom; }
  // True when `r` lies wholly inside this rectangle (an empty `r` always does).
  bool Contains(const xRect& r) const {
    return r.IsEmpty() || (r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom);
  }
  // Moves the rectangle by (dx, dy).
  void Offset(LONG dx, LONG dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  // The common part of two rectangles; empty rectangles come back as 0,0,0,0.
  xRect Intersect(const xRect& o) const {
    xRect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom));
    return r.IsEmpty() ? xRect() : r;
  }
  bool operator==(const xRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const xRect& o) const { return !(*this == o); }
};

// A point.
struct xPoint : POINT {
  xPoint() : POINT{0, 0} {}
  xPoint(LONG px, LONG py) : POINT{px, py} {}
  xPoint(const POINT& pt) : POINT(pt) {}  // NOLINT: converts like the record it extends
  bool operator==(const xPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const xPoint& o) const { return !(*this == o); }
};
