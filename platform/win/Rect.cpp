// Rectangle functions and the rectangle-list arithmetic behind clipping.
#include <algorithm>

#include "win/UserState.h"

namespace qz::win::detail {

// Right and bottom are exclusive, so equal edges already mean empty, as do inverted ones.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that are apart or merely touch give all zeros instead of inverted edges.
  if (Empty(r)) return {0, 0, 0, 0};
  return r;
}

RECT Offset(RECT r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Replaces each rectangle by what is left outside `cut`: full-width bands above and below, then
// side pieces between them, so the pieces of one rectangle never overlap. {0,0,10,10} minus
// {2,3,6,7} leaves {0,0,10,3}, {0,7,10,10}, {0,3,2,7} and {6,3,10,7}; a covered rectangle leaves
// nothing.
void SubtractRect(std::vector<RECT>& rects, const RECT& cut) {
  if (Empty(cut)) return;
  std::vector<RECT> out;
  out.reserve(rects.size() + 4);
  for (const RECT& r : rects) {
    RECT i = Intersect(r, cut);
    if (Empty(i)) {
      out.push_back(r);
      continue;
    }
    if (r.top < i.top) out.push_back({r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom) out.push_back({r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left) out.push_back({r.left, i.top, i.left, i.bottom});
    if (i.right < r.right) out.push_back({i.right, i.top, r.right, i.bottom});
  }
  rects.swap(out);
}

void IntersectRects(std::vector<RECT>& rects, const RECT& with) {
  std::vector<RECT> out;
  out.reserve(rects.size());
  for (const RECT& r : rects) {
    RECT i = Intersect(r, with);
    if (!Empty(i)) out.push_back(i);
  }
  rects.swap(out);
}

RECT Bounds(const std::vector<RECT>& rects) {
  RECT b{0, 0, 0, 0};
  bool any = false;
  for (const RECT& r : rects) {
    // Empty rectangles are skipped, otherwise a zero one would stretch the bounds to the origin.
    if (Empty(r)) continue;
    if (!any) {
      b = r;
      any = true;
    } else {
      b = {std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right), std::max(b.bottom, r.bottom)};
    }
  }
  return b;
}

}  // namespace qz::win::detail

using namespace qz::win::detail;

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
  if (!rect) return FALSE;
  *rect = {0, 0, 0, 0};
  return TRUE;
}

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// In {0,0,10,10} the point (9,9) is inside and (10,10) is not, so adjacent rectangles never share
// a point.
BOOL PtInRect(const RECT* rect, POINT p) {
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || Empty(*rect); }

// Compares edges only, so two empty rectangles with different coordinates are unequal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = Offset(*rect, dx, dy);
  return TRUE;
}

// Each edge moves, so the width changes by twice `dx`. Negative values shrink: {0,0,10,10} by -2,
// -3 becomes {2,3,8,7}.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst) return FALSE;
  if (!a || !b) {
    *dst = {0, 0, 0, 0};
    return FALSE;
  }
  *dst = Intersect(*a, *b);
  return Empty(*dst) ? FALSE : TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst) return FALSE;
  // Working on copies lets `dst` be the same object as `a` or `b`. Null or empty inputs do not
  // contribute.
  std::vector<RECT> v;
  if (a) v.push_back(*a);
  if (b) v.push_back(*b);
  *dst = Bounds(v);
  return Empty(*dst) ? FALSE : TRUE;
}

// The result must be one rectangle, so `a` is trimmed only where the overlap spans its full height
// or width and reaches an edge. {0,0,10,10} minus {6,0,12,10} gives {0,0,6,10}; minus the middle
// strip {3,0,6,10} it stays whole.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  RECT i = Intersect(*a, *b);
  if (!Empty(i)) {
    if (i.top == r.top && i.bottom == r.bottom) {
      // Full cover lands here too: left moves to the right edge, and the empty result is zeroed
      // below.
      if (i.left == r.left) r.left = std::min(i.right, r.right);
      else if (i.right == r.right) r.right = i.left;
    } else if (i.left == r.left && i.right == r.right) {
      if (i.top == r.top) r.top = std::min(i.bottom, r.bottom);
      else if (i.bottom == r.bottom) r.bottom = i.top;
    }
  }
  *dst = r;
  if (Empty(r)) {
    *dst = {0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}
