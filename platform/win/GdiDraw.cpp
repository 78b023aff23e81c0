// Fills, frames, lines, shapes and pixels.
#include <algorithm>
#include <cmath>

#include "win/GdiInternal.h"

using namespace qz::gdi::detail;

namespace {

// Runs build(cr) (which makes a path and fills or strokes it) with the DC's
// binary raster op: straight into the surface for the copying ops, through
// a coverage mask for the ops that read the destination.
template <class F>
void Render(DcObj* dc, int rop2, COLORREF color, BrushObj* brush, F&& build) {
  // R2_NOP leaves the destination as it is, so even a deferred surface need not be created.
  if (rop2 == R2_NOP) return;
  // The result of these four ops does not depend on the destination, so cairo can write it
  // directly. The others need the old pixel values.
  bool copy = rop2 == R2_COPYPEN || rop2 == R2_BLACK || rop2 == R2_WHITE || rop2 == R2_NOTCOPYPEN;
  if (copy) {
    cairo_t* cr = BeginDraw(dc);
    if (!cr) return;
    if (rop2 == R2_BLACK)
      SetSource(cr, 0);
    else if (rop2 == R2_WHITE)
      SetSource(cr, 0xFFFFFF);
    else if (rop2 == R2_NOTCOPYPEN)
      SetSource(cr, ~(brush ? brush->color : color) & 0xFFFFFF);
    else if (brush)
      SetBrushSource(cr, dc, brush);
    else
      SetSource(cr, color);
    // The source and operator are set before build runs, so build should only add geometry and
    // fill or stroke it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    build(cr);
    cairo_destroy(cr);
    return;
  }
  // The mask covers just the bounds of the clip. The exact clip rectangles are applied later by
  // ApplyRop2Mask, so the mask context needs no clip of its own.
  const std::vector<RECT>& clip = EffectiveClip(dc);
  if (clip.empty() || !Surface(dc)) return;
  RECT b = Bounds(clip);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, b.right - b.left, b.bottom - b.top);
  cairo_t* cr = cairo_create(mask);
  POINT o = LogicalToSurface(dc);
  // Moves logical coordinates into the mask. With an offset of (100, 50) and bounds starting at
  // (120, 60) the shift is (-20, -10), so logical (25, 15), which is surface pixel (125, 65),
  // lands on mask pixel (5, 5).
  cairo_translate(cr, o.x - b.left, o.y - b.top);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Only coverage is recorded here; the colour joins in ApplyRop2Mask. Shapes that overlap within
  // one build therefore still change each pixel once.
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  build(cr);
  cairo_destroy(cr);
  ApplyRop2Mask(dc, mask, b.left, b.top, rop2, brush ? brush->color : color);
  cairo_surface_destroy(mask);
}

// Skips empty and reversed rectangles. Callers depend on this when a frame is thinner than its
// borders and the inner part gets a negative size, which cairo would otherwise draw backwards.
void AddRect(cairo_t* cr, int l, int t, int r, int b) {
  if (r > l && b > t) cairo_rectangle(cr, l, t, r - l, b - t);
}

RECT Ordered(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// Dash patterns of one-pixel pens, in pixels on and off.
std::vector<int> DashPattern(int style) {
  switch (style) {
    case PS_DASH:
      return {18, 6};
    case PS_DOT:
      return {3, 3};
    case PS_DASHDOT:
      return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

// Adds to cr the pixels a pen covers along a polyline (each segment's end
// point excluded, as the home platform draws lines), then fills them.
// Wide pens are stroked with round joins.
void PenPath(cairo_t* cr, const PenObj* pen, const POINT* pts, int n) {
  if (n < 2) return;
  // A pen width of zero or less draws one pixel wide.
  int w = std::max(1, pen->width);
  if (w > 1) {
    // An odd width is centred on the pixel centre, an even one on the pixel edge, so the sides
    // fall on whole pixels. Width 3 at x = 10 covers 9 to 12 around 10.5; width 2 covers 9 to 11
    // around 10.
    double off = (w % 2) ? 0.5 : 0.0;
    cairo_move_to(cr, pts[0].x + off, pts[0].y + off);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i].x + off, pts[i].y + off);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return;
  }
  std::vector<int> dash = DashPattern(pen->style);
  int period = 0;
  for (int d : dash) period += d;
  long phase = 0;  // pixels drawn so far, for the dash pattern to carry on
  // Tells whether the k-th pixel of the line is drawn. For PS_DASHDOT the period is 24: k = 16
  // passes the 9 on and the 6 off, leaving 1, which falls in the second on-run of 3, so the pixel
  // is drawn.
  auto on = [&](long k) {
    if (period == 0) return true;
    long p = k % period;
    for (size_t i = 0; i < dash.size(); ++i) {
      if (p < dash[i]) return i % 2 == 0;
      p -= dash[i];
    }
    return false;
  };
  bool diagonal = false;
  for (int i = 1; i < n; ++i) {
    POINT a = pts[i - 1], b = pts[i];
    // Horizontal and vertical segments are built from single-pixel squares, which makes the
    // covered pixels exact. From (2, 5) to (5, 5) these are x = 2, 3 and 4; the end point is left
    // to the next segment.
    if (a.y == b.y && a.x != b.x) {
      int step = b.x > a.x ? 1 : -1;
      // The phase advances over gaps as well as drawn pixels, so the dash pattern continues around
      // a corner.
      for (int x = a.x; x != b.x; x += step, ++phase)
        if (on(phase)) cairo_rectangle(cr, x, a.y, 1, 1);
    } else if (a.x == b.x && a.y != b.y) {
      int step = b.y > a.y ? 1 : -1;
      for (int y = a.y; y != b.y; y += step, ++phase)
        if (on(phase)) cairo_rectangle(cr, a.x, y, 1, 1);
    } else if (a.x != b.x || a.y != b.y) {
      diagonal = true;
    }
  }
  // Filling also clears the path. The slanted segments below are stroked, so they must start from
  // an empty one.
  cairo_fill(cr);
  if (!diagonal) return;
  // Slanted segments: a one-pixel aliased stroke through pixel centres.
  for (int i = 1; i < n; ++i) {
    POINT a = pts[i - 1], b = pts[i];
    // Skips the segments already filled above, and those of zero length.
    if (a.x == b.x || a.y == b.y) continue;
    cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
    cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
  }
  if (period) {
    std::vector<double> d(dash.begin(), dash.end());
    cairo_set_dash(cr, d.data(), static_cast<int>(d.size()), 0);
  }
  cairo_set_line_width(cr, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
}

// A handle that did not resolve to a pen is treated like PS_NULL, so callers need one test before
// reading the pen's fields.
bool NullPen(const PenObj* pen) { return !pen || pen->style == PS_NULL; }
bool NullBrush(const BrushObj* b) { return !b || b->style == BS_NULL; }

// Fills a path made by addPath with the selected brush, then outlines the
// path made by addOutline with the selected pen.
template <class FillPath, class OutlinePath>
void Shape(DcObj* dc, FillPath&& addFill, OutlinePath&& addOutline) {
  // The fill comes first and the outline is drawn over it. Each is a separate Render call, so with
  // a raster op that reads the destination, the outline works on pixels the fill has already
  // changed wherever the two overlap.
  PenObj* pen = Pen(dc->st.pen);
  BrushObj* brush = Brush(dc->st.brush);
  if (!NullBrush(brush))
    Render(dc, dc->st.rop2, 0, brush, [&](cairo_t* cr) {
      // The fill callback is given the outline's width, or 0 without a pen, so that a shape can
      // keep its fill off the border. Rectangle uses this; the other shapes ignore it.
      addFill(cr, NullPen(pen) ? 0 : std::max(1, pen->width));
      cairo_fill(cr);
    });
  if (!NullPen(pen)) Render(dc, dc->st.rop2, pen->color, nullptr, [&](cairo_t* cr) { addOutline(cr, pen); });
}

// An elliptic-cornered rectangle path inside [l, r) x [t, b).
void RoundedPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
  // A radius is limited to half the side so that opposite corners meet without crossing: a side of
  // 20 with rx = 15 uses 10.
  rx = std::min(rx, (r - l) / 2);
  ry = std::min(ry, (b - t) / 2);
  // Without a usable radius the corners are square. This also avoids scaling by zero below, which
  // would put the context into an error state.
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  // Draws a quarter of a unit circle under a scaled matrix. Restoring the matrix before the caller
  // strokes keeps the line width even; otherwise it would be stretched by rx and ry.
  auto corner = [&](double cx, double cy, double a0, double a1) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
  };
  // Starts a fresh subpath so the first arc is not joined to an earlier point. Cairo then links
  // the four arcs by straight lines, which form the sides. The y axis points down, so growing
  // angles run clockwise from the top right corner.
  cairo_new_sub_path(cr);
  corner(r - rx, t + ry, -M_PI / 2, 0);
  corner(r - rx, b - ry, 0, M_PI / 2);
  corner(l + rx, b - ry, M_PI / 2, M_PI);
  corner(l + rx, t + ry, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double l, double t, double r, double b) {
  // An empty box would give a scale of zero, which cairo treats as an invalid matrix.
  if (r <= l || b <= t) return;
  cairo_save(cr);
  cairo_translate(cr, (l + r) / 2, (t + b) / 2);
  cairo_scale(cr, (r - l) / 2, (b - t) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// A closed outline stroked inside [l, r) x [t, b) with the pen's width.
template <class P>
void StrokeInside(cairo_t* cr, const PenObj* pen, RECT r, P&& path) {
  // The path runs half a pen width inside the box, because a stroke spreads equally to both sides.
  // With a width of 4 and a box from 0 to 100 it runs from 2 to 98 and covers exactly 0 to 100.
  double w = std::max(1, pen->width);
  path(cr, r.left + w / 2, r.top + w / 2, r.right - w / 2, r.bottom - w / 2);
  // Dash styles apply to pens of one pixel; wider pens are drawn solid.
  if (pen->width <= 1) {
    std::vector<int> dash = DashPattern(pen->style);
    if (!dash.empty()) {
      std::vector<double> d(dash.begin(), dash.end());
      cairo_set_dash(cr, d.data(), static_cast<int>(d.size()), 0);
    }
  }
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

}  // namespace

int FillRect(HDC h, const RECT* rect, HBRUSH brush) {
  DcObj* dc = Dc(h);
  BrushObj* b = Brush(brush);
  if (!dc || !rect || !b) return FALSE;
  // A null-style brush still returns TRUE, as FillLogicalRect treats it as drawn.
  return FillLogicalRect(dc, *rect, b) ? TRUE : FALSE;
}

// Draws a border one pixel wide inside the rectangle with the brush, ignoring the DC's pen and
// raster op. An empty rectangle or a fully clipped DC succeeds without drawing.
int FrameRect(HDC h, const RECT* rect, HBRUSH brush) {
  DcObj* dc = Dc(h);
  BrushObj* b = Brush(brush);
  if (!dc || !rect || !b) return FALSE;
  RECT r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  cairo_t* cr = BeginDraw(dc);
  if (!cr) return TRUE;
  if (SetBrushSource(cr, dc, b)) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    AddRect(cr, r.left, r.top, r.right, r.top + 1);
    AddRect(cr, r.left, r.bottom - 1, r.right, r.bottom);
    // The side strips leave out the top and bottom rows, which already include the corners. For a
    // rectangle two pixels high they are empty and AddRect drops them.
    AddRect(cr, r.left, r.top + 1, r.left + 1, r.bottom - 1);
    AddRect(cr, r.right - 1, r.top + 1, r.right, r.bottom - 1);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  return TRUE;
}

BOOL InvertRect(HDC h, const RECT* rect) {
  DcObj* dc = Dc(h);
  if (!dc || !rect) return FALSE;
  RECT r = *rect;
  // R2_NOT reads the destination, so this goes through the mask. The colour argument plays no
  // part, and a second call restores the original colours.
  Render(dc, R2_NOT, 0, nullptr, [&](cairo_t* cr) {
    AddRect(cr, r.left, r.top, r.right, r.bottom);
    cairo_fill(cr);
  });
  return TRUE;
}

BOOL DrawFocusRect(HDC h, const RECT* rect) {
  DcObj* dc = Dc(h);
  if (!dc || !rect) return FALSE;
  RECT r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // The dots are inverted rather than painted, so drawing the same rectangle again removes it.
  Render(dc, R2_NOT, 0, nullptr, [&](cairo_t* cr) {
    // Every other pixel around the frame; the parity follows the frame so
    // the dots alternate at the corners too.
    for (int x = r.left; x < r.right; ++x) {
      // A frame pixel is dotted when its distance from the left plus its distance from the top is
      // even. In a frame 5 wide and 4 high, the top row has dots at columns 0, 2 and 4, and the
      // bottom row, 3 lower, at columns 1 and 3.
      if ((x - r.left) % 2 == 0) cairo_rectangle(cr, x, r.top, 1, 1);
      if (r.bottom - 1 > r.top && (x - r.left + r.bottom - 1 - r.top) % 2 == 0)
        cairo_rectangle(cr, x, r.bottom - 1, 1, 1);
    }
    // The corner rows are done by the loop above, so the sides start one row in and stop one row
    // early.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
      if ((y - r.top) % 2 == 0) cairo_rectangle(cr, r.left, y, 1, 1);
      if (r.right - 1 > r.left && (r.right - 1 - r.left + y - r.top) % 2 == 0)
        cairo_rectangle(cr, r.right - 1, y, 1, 1);
    }
    cairo_fill(cr);
  });
  return TRUE;
}

BOOL Rectangle(HDC h, int left, int top, int right, int bottom) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  RECT r = Ordered(left, top, right, bottom);
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return TRUE;
  Shape(
      dc,
      [&](cairo_t* cr, int w) {
        // With a pen, the fill is inset by the pen width, so border pixels are changed by the pen
        // alone. This matters for raster ops that read the destination.
        if (w == 0)
          AddRect(cr, r.left, r.top, r.right - 1, r.bottom - 1);  // no pen: one pixel smaller
        else
          AddRect(cr, r.left + w, r.top + w, r.right - w, r.bottom - w);
      },
      [&](cairo_t* cr, const PenObj* pen) {
        int w = std::max(1, pen->width);
        if (w == 1) {
          // Right and bottom are exclusive, so the outline runs along right - 1 and bottom - 1.
          // Each segment omits its end point and the next one starts there, so corners are drawn
          // once: a 4 x 3 rectangle gives 3 + 2 + 3 + 2 = 10 pixels.
          POINT pts[5] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1},
                          {r.left, r.top}};
          PenPath(cr, pen, pts, 5);
          return;
        }
        // A wide border is four filled strips inside the rectangle. PenPath would round the
        // corners and centre the line on the edge, spilling outside.
        AddRect(cr, r.left, r.top, r.right, r.top + w);
        AddRect(cr, r.left, r.bottom - w, r.right, r.bottom);
        AddRect(cr, r.left, r.top + w, r.left + w, r.bottom - w);
        AddRect(cr, r.right - w, r.top + w, r.right, r.bottom - w);
        cairo_fill(cr);
      });
  return TRUE;
}

BOOL RoundRect(HDC h, int left, int top, int right, int bottom, int w, int hgt) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  RECT r = Ordered(left, top, right, bottom);
  // The given sizes are the full width and height of the corner ellipse, so they are halved into
  // radii. Their sign is ignored.
  double rx = std::abs(w) / 2.0, ry = std::abs(hgt) / 2.0;
  Shape(
      dc, [&](cairo_t* cr, int pw) { RoundedPath(cr, r.left, r.top, r.right, r.bottom, rx, ry); },
      [&](cairo_t* cr, const PenObj* pen) {
        StrokeInside(cr, pen, r, [&](cairo_t* c, double l, double t, double rr, double b) {
          // The stroke's centre line lies half a pen width inside the box, so its radius shrinks
          // by the same amount. A corner width of 20 with a pen of 4 gives a centre radius of 8
          // and an outer edge of radius 10.
          double inset = std::max(1, pen->width) / 2.0;
          RoundedPath(c, l, t, rr, b, std::max(0.0, rx - inset), std::max(0.0, ry - inset));
        });
      });
  return TRUE;
}

BOOL Ellipse(HDC h, int left, int top, int right, int bottom) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  RECT r = Ordered(left, top, right, bottom);
  // The fill covers the whole ellipse and the outline is then stroked inside the same box, so a
  // wide pen does not make the shape larger.
  Shape(
      dc, [&](cairo_t* cr, int) { EllipsePath(cr, r.left, r.top, r.right, r.bottom); },
      [&](cairo_t* cr, const PenObj* pen) { StrokeInside(cr, pen, r, EllipsePath); });
  return TRUE;
}

BOOL Polygon(HDC h, const POINT* pts, int count) {
  DcObj* dc = Dc(h);
  if (!dc || !pts || count < 2) return FALSE;
  Shape(
      dc,
      [&](cairo_t* cr, int) {
        // With the even-odd rule, areas that a self-crossing outline encloses twice stay unfilled,
        // such as the middle of a five-pointed star.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (int i = 1; i < count; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
      },
      [&](cairo_t* cr, const PenObj* pen) {
        std::vector<POINT> closed(pts, pts + count);
        // PenPath draws open lines, so the first point is repeated to get the closing edge. That
        // edge also starts at the last vertex, which the segment before it left out.
        closed.push_back(pts[0]);
        PenPath(cr, pen, closed.data(), static_cast<int>(closed.size()));
      });
  return TRUE;
}

BOOL Polyline(HDC h, const POINT* pts, int count) {
  DcObj* dc = Dc(h);
  if (!dc || !pts || count < 2) return FALSE;
  PenObj* pen = Pen(dc->st.pen);
  // A null pen counts as success. The current position is neither read nor changed by this call.
  if (NullPen(pen)) return TRUE;
  Render(dc, dc->st.rop2, pen->color, nullptr, [&](cairo_t* cr) { PenPath(cr, pen, pts, count); });
  return TRUE;
}

BOOL MoveToEx(HDC h, int x, int y, POINT* old) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  if (old) *old = dc->st.pos;
  // The position is stored in logical coordinates as part of the DC state, so SaveDC and RestoreDC
  // cover it too.
  dc->st.pos = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC h, int x, int y) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  POINT pts[2] = {dc->st.pos, POINT{x, y}};
  // The position moves before the pen is checked, so a line with a null pen still advances it and
  // the next LineTo starts from the right point.
  dc->st.pos = pts[1];
  PenObj* pen = Pen(dc->st.pen);
  if (NullPen(pen)) return TRUE;
  Render(dc, dc->st.rop2, pen->color, nullptr, [&](cairo_t* cr) { PenPath(cr, pen, pts, 2); });
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC h, POINT* out) {
  DcObj* dc = Dc(h);
  if (!dc || !out) return FALSE;
  *out = dc->st.pos;
  return TRUE;
}

namespace {

// The surface pixel of a logical point, when it is inside the clip.
uint32_t* PixelAt(DcObj* dc, int x, int y, std::optional<Pixels>& px) {
  px = AccessPixels(Surface(dc));
  if (!px) return nullptr;
  POINT o = LogicalToSurface(dc);
  int sx = x + o.x, sy = y + o.y;
  // The surface bounds are tested apart from the clip, because the clip of a surface DC may extend
  // beyond the surface.
  if (sx < 0 || sy < 0 || sx >= px->width || sy >= px->height) return nullptr;
  bool inside = false;
  for (const RECT& r : EffectiveClip(dc))
    if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) inside = true;
  return inside ? px->Row(sy) + sx : nullptr;
}

}  // namespace

COLORREF SetPixel(HDC h, int x, int y, COLORREF color) {
  DcObj* dc = Dc(h);
  if (!dc) return CLR_INVALID;
  std::optional<Pixels> px;
  uint32_t* p = PixelAt(dc, x, y, px);
  if (!p) return CLR_INVALID;
  *p = ToPixel(color);
  // The pixel was written behind cairo's back, so cairo has to be told before it next uses the
  // surface.
  cairo_surface_mark_dirty(dc->surface);
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC h, int x, int y) {
  DcObj* dc = Dc(h);
  if (!dc) return CLR_INVALID;
  std::optional<Pixels> px;
  uint32_t* p = PixelAt(dc, x, y, px);
  // A point outside the clip cannot be read either and gives CLR_INVALID. The stored alpha is
  // ignored.
  return p ? FromPixel(*p) : CLR_INVALID;
}

namespace {

// The context already carries the logical offset, so region rectangles are taken as logical
// coordinates here, unlike in ExtSelectClipRgn, which takes them as device coordinates.
void AddRegion(cairo_t* cr, const std::vector<RECT>& rects) {
  for (const RECT& r : rects) AddRect(cr, r.left, r.top, r.right, r.bottom);
}

}  // namespace

BOOL FillRgn(HDC h, HRGN region, HBRUSH brush) {
  DcObj* dc = Dc(h);
  RegionObj* rgn = Region(region);
  BrushObj* b = Brush(brush);
  if (!dc || !rgn || !b) return FALSE;
  if (NullBrush(b)) return TRUE;
  // Always copies the brush, whatever raster op the DC has selected.
  Render(dc, R2_COPYPEN, 0, b, [&](cairo_t* cr) {
    AddRegion(cr, rgn->rects);
    cairo_fill(cr);
  });
  return TRUE;
}

BOOL PaintRgn(HDC h, HRGN region) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  // FillRgn checks the region and the brush, so a bad region handle fails there.
  return FillRgn(h, region, static_cast<HBRUSH>(dc->st.brush));
}

BOOL InvertRgn(HDC h, HRGN region) {
  DcObj* dc = Dc(h);
  RegionObj* rgn = Region(region);
  if (!dc || !rgn) return FALSE;
  // The whole region is inverted through one mask, so a pixel changes once even where rectangles
  // overlap in the path.
  Render(dc, R2_NOT, 0, nullptr, [&](cairo_t* cr) {
    AddRegion(cr, rgn->rects);
    cairo_fill(cr);
  });
  return TRUE;
}

BOOL FrameRgn(HDC h, HRGN region, HBRUSH brush, int w, int hgt) {
  DcObj* dc = Dc(h);
  RegionObj* rgn = Region(region);
  BrushObj* b = Brush(brush);
  if (!dc || !rgn || !b) return FALSE;
  // The frame is what is left of the region once it is eroded by w x h.
  std::vector<RECT> inner = rgn->rects;
  // Intersecting the region with copies shifted by w and hgt in both directions leaves the points
  // at least that far from the edge. For a region from 0 to 10 with w = 2, the copies 2 to 12 and
  // -2 to 8 leave 2 to 8, so the frame is 0 to 2 and 8 to 10.
  for (auto [dx, dy] : {std::pair{w, 0}, std::pair{-w, 0}, std::pair{0, hgt}, std::pair{0, -hgt}})
    inner = Combine(inner, Offset(rgn->rects, dx, dy), RGN_AND);
  std::vector<RECT> frame = Combine(rgn->rects, inner, RGN_DIFF);
  if (NullBrush(b)) return TRUE;
  Render(dc, R2_COPYPEN, 0, b, [&](cairo_t* cr) {
    AddRegion(cr, frame);
    cairo_fill(cr);
  });
  return TRUE;
}

BOOL GradientFill(HDC h, const TRIVERTEX* v, ULONG nv, const void* mesh, ULONG nm, ULONG mode) {
  DcObj* dc = Dc(h);
  // Only the two rectangle modes are handled; a triangle mesh is refused.
  if (!dc || !v || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return FALSE;
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  // Checks the vertex indices of the whole mesh before drawing, so a bad entry fails the call
  // without leaving part of the gradient on the surface.
  for (ULONG i = 0; i < nm; ++i)
    if (rects[i].UpperLeft >= nv || rects[i].LowerRight >= nv) return FALSE;
  cairo_t* cr = BeginDraw(dc);
  if (!cr) return TRUE;
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (ULONG i = 0; i < nm; ++i) {
    const TRIVERTEX& a = v[rects[i].UpperLeft];
    const TRIVERTEX& b = v[rects[i].LowerRight];
    // The vertices may be given in either corner order. The area is sorted for filling, while the
    // colours stay tied to their own vertices.
    RECT r = Ordered(a.x, a.y, b.x, b.y);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    // Colours at the first and last pixel centres; written opaque, like
    // every other fill here.
    cairo_pattern_t* pat =
        mode == GRADIENT_FILL_RECT_H
            ? cairo_pattern_create_linear(a.x + 0.5, 0, b.x - 0.5, 0)
            : cairo_pattern_create_linear(0, a.y + 0.5, 0, b.y - 0.5);
    // Channels are 16 bits wide with the significant part in the high byte: 0xFF00 >> 8 is 255,
    // which becomes 1.0.
    cairo_pattern_add_color_stop_rgb(pat, 0, (a.Red >> 8) / 255.0, (a.Green >> 8) / 255.0, (a.Blue >> 8) / 255.0);
    cairo_pattern_add_color_stop_rgb(pat, 1, (b.Red >> 8) / 255.0, (b.Green >> 8) / 255.0, (b.Blue >> 8) / 255.0);
    cairo_set_source(cr, pat);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
  }
  cairo_destroy(cr);
  return TRUE;
}
