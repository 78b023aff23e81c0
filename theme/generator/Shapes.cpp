/*
 * Turns plain geometry and 0xRRGGBB colours into cairo drawing. RoundRect and Circle only append a
 * closed outline to the current path; the painting functions build an outline, set the source and
 * then fill or stroke, which uses the path up. State lives solely in the caller's cairo context,
 * where source, line width, cap and join stay as the last shape left them, except that Silhouette
 * and Handset restore what they change. A fill or stroke takes in the whole current path, so a
 * shape should start with that path empty, while FillVertical expects the caller to have built
 * one.
 */
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace qz::theme {

namespace {
constexpr double kPi = std::numbers::pi;
// Shifts of 16, 8 and 0 pick red, green and blue: for 0x2F7CF6 a shift of 8 leaves 0x7C, or 124,
// and 124 / 255 is about 0.486.
double Ch(uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }
}  // namespace

void Rgb(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, Ch(rgb, 16), Ch(rgb, 8), Ch(rgb, 0), alpha);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap, so it is cut down: a
  // 20 by 6 box asked for 5 gets 3, and its ends become half circles.
  r = std::fmin(r, std::fmin(w, h) / 2);
  // cairo_arc draws a line from any current point to the arc's start. The new sub-path keeps
  // earlier geometry from being tied to the first corner, and the same behaviour draws the
  // straight sides between the four arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void FillRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t rgb, double alpha) {
  RoundRect(cr, x, y, w, h, r);
  Rgb(cr, rgb, alpha);
  cairo_fill(cr);
}

void StrokeRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, double lw, uint32_t rgb,
                     double alpha) {
  // A stroke straddles its path, so the path moves in by half the line width to keep the ink
  // inside the box. With lw 2 and r 4, a 20 by 10 box gets an 18 by 8 path, inset by 1, with
  // radius 3.
  const double in = lw / 2;
  RoundRect(cr, x + in, y + in, w - lw, h - lw, std::fmax(r - in, 0.0));
  Rgb(cr, rgb, alpha);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
}

void Disc(cairo_t* cr, double cx, double cy, double r, uint32_t rgb, double alpha) {
  Circle(cr, cx, cy, r);
  Rgb(cr, rgb, alpha);
  cairo_fill(cr);
}

void Ring(cairo_t* cr, double cx, double cy, double r, double lw, uint32_t rgb, double alpha) {
  Circle(cr, cx, cy, r);
  Rgb(cr, rgb, alpha);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double lw, uint32_t rgb, double alpha) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Rgb(cr, rgb, alpha);
  cairo_set_line_width(cr, lw);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

namespace {
// The three points of a "v" pointing right, rotated to `dir`.
void DirPoints(double cx, double cy, double s, Dir dir, double p[6], double depth) {
  // `s` spans the two open ends and `depth` runs from them to the tip. With s 8 and depth 4 the
  // points are (-2, -4), (2, 0) and (-2, 4).
  const double a = s / 2, d = depth;
  double pts[6] = {-d / 2, -a, d / 2, 0, -d / 2, a};  // pointing right
  for (int i = 0; i < 3; ++i) {
    double x = pts[2 * i], y = pts[2 * i + 1];
    switch (dir) {
      case Dir::Right: break;
      case Dir::Left: x = -x; break;
      // Cairo's y grows downwards, so swapping the axes turns right into down: the tip (2, 0)
      // becomes (0, 2). Up then flips that to (0, -2).
      case Dir::Down: std::swap(x, y); break;
      case Dir::Up: std::swap(x, y); y = -y; break;
    }
    p[2 * i] = cx + x;
    p[2 * i + 1] = cy + y;
  }
}
}  // namespace

void Chevron(cairo_t* cr, double cx, double cy, double s, Dir dir, double lw, uint32_t rgb) {
  double p[6];
  DirPoints(cx, cy, s, dir, p, s / 2);
  cairo_move_to(cr, p[0], p[1]);
  cairo_line_to(cr, p[2], p[3]);
  cairo_line_to(cr, p[4], p[5]);
  Rgb(cr, rgb);
  cairo_set_line_width(cr, lw);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Triangle(cairo_t* cr, double cx, double cy, double s, Dir dir, uint32_t rgb) {
  double p[6];
  DirPoints(cx, cy, s, dir, p, s * 0.6);
  cairo_move_to(cr, p[0], p[1]);
  cairo_line_to(cr, p[2], p[3]);
  cairo_line_to(cr, p[4], p[5]);
  cairo_close_path(cr);
  Rgb(cr, rgb);
  cairo_fill(cr);
}

void Tick(cairo_t* cr, double x, double y, double w, double h, double lw, uint32_t rgb) {
  cairo_move_to(cr, x + w * 0.15, y + h * 0.52);
  cairo_line_to(cr, x + w * 0.42, y + h * 0.78);
  cairo_line_to(cr, x + w * 0.86, y + h * 0.24);
  Rgb(cr, rgb);
  cairo_set_line_width(cr, lw);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Cross(cairo_t* cr, double x, double y, double w, double h, double lw, uint32_t rgb) {
  Line(cr, x, y, x + w, y + h, lw, rgb);
  Line(cr, x + w, y, x, y + h, lw, rgb);
}

void Plus(cairo_t* cr, double x, double y, double w, double h, double lw, uint32_t rgb) {
  Line(cr, x + w / 2, y, x + w / 2, y + h, lw, rgb);
  Line(cr, x, y + h / 2, x + w, y + h / 2, lw, rgb);
}

void Star(cairo_t* cr, double cx, double cy, double r, bool filled, double lw, uint32_t rgb) {
  const double inner = r * 0.45;
  for (int i = 0; i < 10; ++i) {
    // Ten vertices 36 degrees apart, starting straight up; even ones lie on the outer radius, odd
    // ones on the inner.
    const double a = -kPi / 2 + i * kPi / 5;
    const double rr = (i % 2) ? inner : r;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  Rgb(cr, rgb);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (filled) {
    cairo_fill(cr);
  } else {
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
  }
}

void Silhouette(cairo_t* cr, double x, double y, double w, double h, uint32_t rgb, double alpha) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  Rgb(cr, rgb, alpha);
  Circle(cr, x + w * 0.5, y + h * 0.40, w * 0.19);
  cairo_fill(cr);
  cairo_save(cr);
  // The shoulders are a unit circle stretched into an ellipse centred on the bottom edge, so the
  // clip leaves just its upper half, 0.30 of the height.
  cairo_translate(cr, x + w * 0.5, y + h * 1.0);
  cairo_scale(cr, w * 0.36, h * 0.30);
  Circle(cr, 0, 0, 1);
  // The path was transformed as it was added, so the ellipse keeps its shape when the scale is
  // undone before the fill.
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Folder(cairo_t* cr, double x, double y, double w, double h, bool open, uint32_t rgb) {
  const double tabW = w * 0.42, top = y + h * 0.18;
  // The tab and the back.
  RoundRect(cr, x, top, tabW, h * 0.3, 1.2);
  // The back overlaps the tab. Both outlines run the same way round, so the default winding rule
  // fills them as one shape with no hole.
  RoundRect(cr, x, top + h * 0.12, w, h * 0.70, 1.5);
  Rgb(cr, rgb);
  cairo_fill(cr);
  if (open) {
    // The front flap, tilted open.
    cairo_move_to(cr, x + w * 0.16, top + h * 0.32);
    cairo_line_to(cr, x + w, top + h * 0.32);
    cairo_line_to(cr, x + w * 0.84, top + h * 0.82);
    cairo_line_to(cr, x, top + h * 0.82);
    cairo_close_path(cr);
    // Translucent white lightens the folder colour beneath, so the flap follows whatever `rgb` is
    // given.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
  } else {
    RoundRect(cr, x, top + h * 0.30, w, h * 0.52, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
  }
}

void Handset(cairo_t* cr, double x, double y, double w, double h, bool down, uint32_t rgb) {
  const double s = std::fmin(w, h);
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  // Lying flat (hung up), or lifted and tilted.
  if (!down) cairo_rotate(cr, -kPi / 4);
  Rgb(cr, rgb);
  // The grip: a thick arch between the two cups.
  cairo_set_line_width(cr, s * 0.2);
  // Set explicitly because Line, Chevron and Tick leave round caps behind in the context.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // The centre lies below the middle and the angles pass over the top, so the arch peaks 0.08 s
  // above the middle and its ends, about 0.39 s to either side, are covered by the cups.
  cairo_arc(cr, 0, s * 0.42, s * 0.5, kPi * 1.22, kPi * 1.78);
  cairo_stroke(cr);
  // The ear and mouth cups.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, side * s * 0.33, s * 0.08);
    cairo_rotate(cr, side * kPi * 0.12);
    RoundRect(cr, -s * 0.15, -s * 0.12, s * 0.3, s * 0.26, s * 0.1);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, Ch(top, 16), Ch(top, 8), Ch(top, 0));
  cairo_pattern_add_color_stop_rgb(p, 1, Ch(bottom, 16), Ch(bottom, 8), Ch(bottom, 0));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the gradient, so only the local one is dropped here.
  cairo_pattern_destroy(p);
}

}  // namespace qz::theme
