// Regions as banded rectangle lists: rows of equal top and bottom, each row
// sorted by left, no two rectangles overlapping, touching rows with equal
// spans merged. That form makes equality a plain comparison.
#include <algorithm>
#include <cmath>

#include "win/GdiInternal.h"

namespace qz::gdi::detail {
namespace {

// Holds a region as disjoint rectangles and computes on it by sweeping down the plane. Normalize
// accepts rectangles in any arrangement, while Combine needs two lists that are already banded;
// both cut the plane at every top and bottom edge, find the spans of each strip, join equal strips
// through PushBand and turn the bands back into rectangles with Flatten. The HRGN functions look
// up the RegionObj behind a handle and read or replace its list. Whatever is stored there must be
// banded, because ToBands, EqualRgn and Complexity depend on it. Left and top edges are inside a
// rectangle, right and bottom edges are not.
struct Span {
  LONG l, r;
  bool operator==(const Span&) const = default;
};

struct Band {
  LONG top, bottom;
  std::vector<Span> spans;
};

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Appends a band, merging it into the previous one when they touch and
// have the same spans.
void PushBand(std::vector<Band>& out, LONG top, LONG bottom, std::vector<Span>&& spans) {
  // A strip without spans is dropped and leaves a gap, so the bands above and below it no longer
  // touch and stay separate.
  if (spans.empty() || bottom <= top) return;
  if (!out.empty() && out.back().bottom == top && out.back().spans == spans) {
    out.back().bottom = bottom;
    return;
  }
  out.push_back(Band{top, bottom, std::move(spans)});
}

// Goes band by band and left to right, the order ToBands relies on to read the list back.
std::vector<RECT> Flatten(const std::vector<Band>& bands) {
  std::vector<RECT> out;
  for (const Band& b : bands)
    for (const Span& s : b.spans) out.push_back(RECT{s.l, b.top, s.r, b.bottom});
  return out;
}

// Sorted, merged union of spans.
std::vector<Span> UnionSpans(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.l < b.l; });
  std::vector<Span> out;
  for (const Span& s : spans) {
    // Spans that merely touch are joined too: 0-5 and 5-8 become 0-8. Taking the larger end
    // matters when one span lies inside another: 0-10 followed by 2-4 stays 0-10.
    if (!out.empty() && s.l <= out.back().r)
      out.back().r = std::max(out.back().r, s.r);
    else
      out.push_back(s);
  }
  return out;
}

bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND:
      return a && b;
    case RGN_OR:
      return a || b;
    case RGN_XOR:
      return a != b;
    case RGN_DIFF:
      return a && !b;
    default:
      return a;
  }
}

// Cuts the line at every span end of both inputs, so each piece between two cuts is wholly inside
// or wholly outside each input. For XOR of 0-10 and 5-15 the cuts are 0, 5, 10 and 15, and the
// pieces 0-5 and 10-15 remain. Both inputs must be sorted and free of overlaps.
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode) {
  std::vector<LONG> xs;
  xs.reserve((a.size() + b.size()) * 2);
  for (const Span& s : a) xs.insert(xs.end(), {s.l, s.r});
  for (const Span& s : b) xs.insert(xs.end(), {s.l, s.r});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<Span> out;
  // The pieces run left to right, so these indices only move forward and no span is looked at
  // again once it has been passed.
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    LONG x0 = xs[i], x1 = xs[i + 1];
    while (ia < a.size() && a[ia].r <= x0) ++ia;
    while (ib < b.size() && b[ib].r <= x0) ++ib;
    bool inA = ia < a.size() && a[ia].l <= x0;
    bool inB = ib < b.size() && b[ib].l <= x0;
    if (!Apply(mode, inA, inB)) continue;
    // Joins neighbouring pieces, so that OR of 0-10 and 5-15 gives one span 0-15 and not three.
    // Without this, equal regions could have different lists.
    if (!out.empty() && out.back().r == x0)
      out.back().r = x1;
    else
      out.push_back(Span{x0, x1});
  }
  return out;
}

// Bands of a banded rectangle list.
std::vector<Band> ToBands(const std::vector<RECT>& rects) {
  std::vector<Band> out;
  for (const RECT& r : rects) {
    // A change of top or bottom starts a new band, so the rectangles of one row must stand next to
    // each other in the list.
    if (out.empty() || out.back().top != r.top || out.back().bottom != r.bottom)
      out.push_back(Band{r.top, r.bottom, {}});
    out.back().spans.push_back(Span{r.left, r.right});
  }
  return out;
}

// No rectangle begins or ends between two neighbouring values of the result, so one set of spans
// describes each whole strip.
std::vector<LONG> Edges(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  std::vector<LONG> ys;
  ys.reserve((a.size() + b.size()) * 2);
  for (const RECT& r : a) ys.insert(ys.end(), {r.top, r.bottom});
  for (const RECT& r : b) ys.insert(ys.end(), {r.top, r.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  return ys;
}

}  // namespace

// Overlaps, duplicates and any order are accepted. The boxes (0,0,10,10) and (5,5,15,15) give
// three strips: 0-10 for rows 0 to 5, 0-15 for rows 5 to 10, and 5-15 for rows 10 to 15.
std::vector<RECT> Normalize(const std::vector<RECT>& in) {
  std::vector<RECT> rects;
  rects.reserve(in.size());
  for (const RECT& r : in)
    if (!Empty(r)) rects.push_back(r);
  if (rects.size() <= 1) return rects;
  // Sorting by top lets the sweep admit each rectangle once, by moving next forward.
  std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
  std::vector<LONG> ys = Edges(rects, {});
  std::vector<Band> bands;
  // Points into rects, which must not grow or be reordered during the sweep.
  std::vector<const RECT*> active;
  size_t next = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    LONG y0 = ys[i], y1 = ys[i + 1];
    while (next < rects.size() && rects[next].top <= y0) active.push_back(&rects[next++]);
    // What is left reaches down to y1 at least, because every bottom edge is itself a strip
    // boundary.
    active.erase(std::remove_if(active.begin(), active.end(), [&](const RECT* r) { return r->bottom <= y0; }),
                 active.end());
    std::vector<Span> spans;
    spans.reserve(active.size());
    for (const RECT* r : active) spans.push_back(Span{r->left, r->right});
    PushBand(bands, y0, y1, UnionSpans(std::move(spans)));
  }
  return Flatten(bands);
}

// The early returns hand back an input unchanged, which is valid only because inputs are already
// banded. An empty a with RGN_DIFF takes the full sweep and comes out empty.
std::vector<RECT> Combine(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode) {
  if (mode == RGN_COPY) return a;
  if (mode == RGN_AND && (a.empty() || b.empty())) return {};
  if (b.empty() && mode != RGN_AND) return a;
  if (a.empty() && (mode == RGN_OR || mode == RGN_XOR)) return b;
  std::vector<Band> ba = ToBands(a), bb = ToBands(b);
  std::vector<LONG> ys = Edges(a, b);
  std::vector<Band> out;
  // Serves for strips where one side has no band, so that sa and sb can be references and no span
  // list is copied.
  static const std::vector<Span> kNone;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    LONG y0 = ys[i], y1 = ys[i + 1];
    while (ia < ba.size() && ba[ia].bottom <= y0) ++ia;
    while (ib < bb.size() && bb[ib].bottom <= y0) ++ib;
    const std::vector<Span>& sa = ia < ba.size() && ba[ia].top <= y0 ? ba[ia].spans : kNone;
    const std::vector<Span>& sb = ib < bb.size() && bb[ib].top <= y0 ? bb[ib].spans : kNone;
    PushBand(out, y0, y1, CombineSpans(sa, sb, mode));
  }
  return Flatten(out);
}

// Moving all rectangles by the same amount keeps their order and their gaps, so the list needs no
// new Normalize.
std::vector<RECT> Offset(std::vector<RECT> rects, int dx, int dy) {
  for (RECT& r : rects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  return rects;
}

RECT Bounds(const std::vector<RECT>& rects) {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects.front();
  for (const RECT& r : rects) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

// Counting is enough because merging leaves any region that is a plain rectangle with exactly one
// entry.
int Complexity(const std::vector<RECT>& rects) {
  return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

namespace {

HRGN NewRegion(std::vector<RECT> rects) {
  auto r = std::make_unique<RegionObj>();
  r->rects = std::move(rects);
  return static_cast<HRGN>(Insert(std::move(r)));
}

RECT Ordered(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

}  // namespace

// Per-row spans of a rectangle with elliptic corners of w x h.
std::vector<RECT> RoundRectRows(RECT box, int w, int h) {
  std::vector<RECT> rows;
  int width = box.right - box.left, height = box.bottom - box.top;
  if (width <= 0 || height <= 0) return rows;
  // The radii are half the corner size, limited to the box so that opposite corners cannot
  // overlap: a corner width of 30 on a box 20 wide gives rx 10. The signs of w and h are ignored.
  double rx = std::min(std::abs(w), width) / 2.0, ry = std::min(std::abs(h), height) / 2.0;
  rows.reserve(static_cast<size_t>(height));
  for (int y = box.top; y < box.bottom; ++y) {
    // Each row is judged at its middle. dy is how far that lies beyond the centre line of the
    // nearer corner ellipse, and stays 0 between the corners, where the side is straight.
    double cy = y + 0.5;
    double dy = 0;
    if (cy < box.top + ry)
      dy = box.top + ry - cy;
    else if (cy > box.bottom - ry)
      dy = cy - (box.bottom - ry);
    int inset = 0;
    if (dy > 0 && ry > 0) {
      double f = dy / ry;
      // The ellipse is rx * sqrt(1 - f * f) wide on each side of its centre, and the inset is what
      // that lacks of rx. In a 10 by 10 circle the top row has dy 4.5 and f 0.9, so the inset is 5
      // - 2.18, rounded to 3, and the row covers 3 to 7.
      inset = static_cast<int>(std::lround(rx - rx * std::sqrt(std::max(0.0, 1 - f * f))));
    }
    if (box.left + inset < box.right - inset) rows.push_back(RECT{box.left + inset, y, box.right - inset, y + 1});
  }
  // Joins rows with the same inset, so the straight middle part becomes a single rectangle.
  return Normalize(rows);
}

}  // namespace qz::gdi::detail

using namespace qz::gdi::detail;

// Corners may come in either order. A rectangle without area still gives a region, one with an
// empty list.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  RECT r = Ordered(left, top, right, bottom);
  return NewRegion(Empty(r) ? std::vector<RECT>{} : std::vector<RECT>{r});
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
  return NewRegion(RoundRectRows(Ordered(left, top, right, bottom), w, h));
}

// An ellipse is a rounded rectangle whose corners are as large as the box itself.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  RECT r = Ordered(left, top, right, bottom);
  return NewRegion(RoundRectRows(r, r.right - r.left, r.bottom - r.top));
}

// dest must already be a region, and may be the same as a or b because Combine builds its result
// before dest is overwritten. b is not looked at for RGN_COPY.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  RegionObj* d = Region(dest);
  RegionObj* ra = Region(a);
  if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  RegionObj* rb = nullptr;
  if (mode != RGN_COPY && !(rb = Region(b))) return ERROR;
  d->rects = Combine(ra->rects, rb ? rb->rects : std::vector<RECT>{}, mode);
  return Complexity(d->rects);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObj* r = Region(region);
  if (!r) return ERROR;
  r->rects = Offset(std::move(r->rects), dx, dy);
  return Complexity(r->rects);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  RegionObj* r = Region(region);
  if (!r) return FALSE;
  for (const RECT& rc : r->rects)
    if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return TRUE;
  return FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  RegionObj* r = Region(region);
  if (!r || !rect) return FALSE;
  RECT q = Ordered(rect->left, rect->top, rect->right, rect->bottom);
  // Two boxes overlap when each starts before the other ends on both axes. The comparisons are
  // strict, so boxes that only share an edge do not count.
  for (const RECT& rc : r->rects)
    if (q.left < rc.right && rc.left < q.right && q.top < rc.bottom && rc.top < q.bottom) return TRUE;
  return FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
  RegionObj* r = Region(region);
  if (!r || !box) return ERROR;
  *box = Bounds(r->rects);
  return Complexity(r->rects);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObj* ra = Region(a);
  RegionObj* rb = Region(b);
  if (!ra || !rb) return FALSE;
  if (ra->rects.size() != rb->rects.size()) return FALSE;
  for (size_t i = 0; i < ra->rects.size(); ++i) {
    const RECT &x = ra->rects[i], &y = rb->rects[i];
    if (x.left != y.left || x.top != y.top || x.right != y.right || x.bottom != y.bottom) return FALSE;
  }
  return TRUE;
}

// Keeps the handle and replaces the contents; a rectangle without area leaves the region empty.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  RegionObj* r = Region(region);
  if (!r) return FALSE;
  RECT rc = Ordered(left, top, right, bottom);
  r->rects.clear();
  if (!Empty(rc)) r->rects.push_back(rc);
  return TRUE;
}

namespace qz::gdi {

// Hands out a copy, so later changes to the region do not reach the caller. out is untouched on
// failure.
BOOL GetRegionRects(HRGN region, std::vector<RECT>& out) {
  RegionObj* r = Region(region);
  if (!r) return FALSE;
  out = r->rects;
  return TRUE;
}

}  // namespace qz::gdi
