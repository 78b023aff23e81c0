// CPoint, CSize and CRect: thin value classes over POINT, SIZE and RECT with
// the home platform's rules. A rectangle's right and bottom edges are
// outside it (PtInRect is half-open); it is empty when right <= left or
// bottom <= top; intersection and union ignore empty inputs as the free
// functions of win/User.h do, and those functions do the work here.
//
// The classes live in namespace WTL (ATL names them too) and are visible
// unqualified, as the library's code uses them.
//
// One difference from the home classes: TopLeft() and BottomRight() return
// copies, not references into the rectangle (a POINT is not a RECT's part in
// C++); use SetRect, MoveToXY or the CWindow rectangle forms to change one.
#pragma once

#include <utility>

#include "win/User.h"
#include "win/WinTypes.h"

namespace WTL {

class CSize;
class CRect;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(POINT pt) : POINT(pt) {}                    // NOLINT: implicit as at home
  explicit CPoint(SIZE size) : POINT{size.cx, size.cy} {}
  // From a message's packed coordinates (signed 16-bit x low, y high).
  explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

  // Moves the point.
  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  void Offset(POINT pt) { Offset(pt.x, pt.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int x0, int y0) {
    x = x0;
    y = y0;
  }

  bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
  bool operator!=(POINT pt) const { return !(*this == pt); }
  CPoint& operator+=(SIZE size) {
    Offset(size);
    return *this;
  }
  CPoint& operator-=(SIZE size) {
    Offset(-size.cx, -size.cy);
    return *this;
  }
  CPoint& operator+=(POINT pt) {
    Offset(pt);
    return *this;
  }
  CPoint& operator-=(POINT pt) {
    Offset(-pt.x, -pt.y);
    return *this;
  }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
  // The distance between two points.
  CSize operator-(POINT pt) const;
  // A rectangle moved by this point.
  CRect operator+(const RECT* rect) const;
  CRect operator-(const RECT* rect) const;
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
  CSize(SIZE size) : SIZE(size) {}  // NOLINT
  explicit CSize(POINT pt) : SIZE{pt.x, pt.y} {}

  void SetSize(int cx0, int cy0) {
    cx = cx0;
    cy = cy0;
  }
  bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const { return !(*this == size); }
  CSize& operator+=(SIZE size) {
    cx += size.cx;
    cy += size.cy;
    return *this;
  }
  CSize& operator-=(SIZE size) {
    cx -= size.cx;
    cy -= size.cy;
    return *this;
  }
  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  CPoint operator+(POINT pt) const { return CPoint(cx + pt.x, cy + pt.y); }
  CPoint operator-(POINT pt) const { return CPoint(cx - pt.x, cy - pt.y); }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}  // NOLINT
  // From a pointer; null gives an all-zero rectangle.
  CRect(LPCRECT rect) : RECT(rect ? *rect : RECT{0, 0, 0, 0}) {}  // NOLINT
  CRect(POINT pt, SIZE size) : RECT{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // The middle, rounded towards the top-left as integer halves are.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Empty when right <= left or bottom <= top.
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // All four coordinates zero.
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // Half-open: the right and bottom edges are outside.
  BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }

  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRect(POINT topLeft, POINT bottomRight) { ::SetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT src) {
    if (src) *static_cast<RECT*>(this) = *src;
  }
  BOOL EqualRect(LPCRECT other) const { return other && ::EqualRect(this, other); }

  // Grows each side outwards (negative values shrink).
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  // Grows each side by the matching member of `by`.
  void InflateRect(LPCRECT by) {
    if (by) InflateRect(by->left, by->top, by->right, by->bottom);
  }
  // Shrinks each side inwards.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void DeflateRect(LPCRECT by) {
    if (by) DeflateRect(by->left, by->top, by->right, by->bottom);
  }

  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  // Moves the rectangle so its top-left is at the point, keeping its size.
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }
  void MoveToX(int x) { OffsetRect(x - left, 0); }
  void MoveToY(int y) { OffsetRect(0, y - top); }
  // Swaps coordinates so that left <= right and top <= bottom.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // This becomes the overlap of a and b; FALSE (and all zeros) when they do not overlap.
  BOOL IntersectRect(LPCRECT a, LPCRECT b) {
    if (!a || !b) {
      SetRectEmpty();
      return FALSE;
    }
    return ::IntersectRect(this, a, b);
  }
  // This becomes the bounding box of a and b, empty inputs ignored; FALSE when both are empty.
  BOOL UnionRect(LPCRECT a, LPCRECT b) {
    if (!a || !b) {
      SetRectEmpty();
      return FALSE;
    }
    return ::UnionRect(this, a, b);
  }
  // This becomes a minus b where the result is a rectangle, else a itself.
  BOOL SubtractRect(LPCRECT a, LPCRECT b) {
    if (!a || !b) {
      SetRectEmpty();
      return FALSE;
    }
    return ::SubtractRect(this, a, b);
  }

  CRect& operator=(const RECT& rect) {
    *static_cast<RECT*>(this) = rect;
    return *this;
  }
  bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect) != FALSE; }
  bool operator!=(const RECT& rect) const { return !(*this == rect); }
  CRect& operator+=(POINT pt) {
    OffsetRect(pt);
    return *this;
  }
  CRect& operator+=(SIZE size) {
    OffsetRect(size);
    return *this;
  }
  // Grows by each side of `by`.
  CRect& operator+=(LPCRECT by) {
    InflateRect(by);
    return *this;
  }
  CRect& operator-=(POINT pt) {
    OffsetRect(-pt.x, -pt.y);
    return *this;
  }
  CRect& operator-=(SIZE size) {
    OffsetRect(-size.cx, -size.cy);
    return *this;
  }
  CRect& operator-=(LPCRECT by) {
    DeflateRect(by);
    return *this;
  }
  CRect& operator&=(const RECT& rect) {
    const RECT self = *this;
    IntersectRect(&self, &rect);
    return *this;
  }
  CRect& operator|=(const RECT& rect) {
    const RECT self = *this;
    UnionRect(&self, &rect);
    return *this;
  }
  CRect operator+(POINT pt) const {
    CRect r(*this);
    r.OffsetRect(pt);
    return r;
  }
  CRect operator-(POINT pt) const {
    CRect r(*this);
    r.OffsetRect(-pt.x, -pt.y);
    return r;
  }
  CRect operator+(SIZE size) const {
    CRect r(*this);
    r.OffsetRect(size);
    return r;
  }
  CRect operator-(SIZE size) const {
    CRect r(*this);
    r.OffsetRect(-size.cx, -size.cy);
    return r;
  }
  CRect operator+(LPCRECT by) const {
    CRect r(*this);
    r.InflateRect(by);
    return r;
  }
  CRect operator-(LPCRECT by) const {
    CRect r(*this);
    r.DeflateRect(by);
    return r;
  }
  CRect operator&(const RECT& rect) const {
    CRect r;
    r.IntersectRect(this, &rect);
    return r;
  }
  CRect operator|(const RECT& rect) const {
    CRect r;
    r.UnionRect(this, &rect);
    return r;
  }
};

inline CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
inline CRect CPoint::operator+(const RECT* rect) const {
  CRect r(rect);
  r.OffsetRect(x, y);
  return r;
}
inline CRect CPoint::operator-(const RECT* rect) const {
  CRect r(rect);
  r.OffsetRect(-x, -y);
  return r;
}

}  // namespace WTL

namespace ATL {
using WTL::CPoint;
using WTL::CRect;
using WTL::CSize;
}  // namespace ATL

using WTL::CPoint;
using WTL::CRect;
using WTL::CSize;
