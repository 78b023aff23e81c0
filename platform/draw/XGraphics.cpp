/*
 * Paints images, fills, outlines and lines on an xDC through cairo. An operation checks its
 * arguments first, adds an entry to DrawLog when that is on, and only then opens a PaintScope, so
 * a refused call leaves neither a log entry nor an open paint. Rectangle and ellipse fills and
 * outlines meet in StrokeOrFill, and the DrawImage overloads end in the one taking two rectangles.
 * FillEllipseImage keeps finished renders with a shared picture and falls back to an ordinary
 * texture fill when it can't.
 */
#include "draw/XGraphics.h"

#include <cmath>
#include <cstring>

#include "draw/DrawLog.h"
#include "draw/Paint.h"
#include "draw/Pixels.h"

using qz::draw::DrawLog;
using qz::draw::DrawLogEntry;
using qz::draw::DrawOp;

namespace {

// StrokeOrFill indexes its table of DrawOp values with these, so the order here and the order
// there must change together.
enum ShapeKind { kFillRect, kFillEllipse, kOutlineRect, kOutlineEllipse };

// Opens a paint on the xDC and closes it on every way out.
class PaintScope {
 public:
  explicit PaintScope(xDC* dc) : m_dc(dc), m_cr(dc->BeginPaint()) {}
  ~PaintScope() {
    // EndPaint pairs with a BeginPaint that gave a context; after a null one there is no paint to
    // close.
    if (m_cr) m_dc->EndPaint();
  }
  cairo_t* cr() const { return m_cr; }

 private:
  xDC* m_dc;
  cairo_t* m_cr;
};

DrawLogEntry MakeEntry(const xDC* dc, DrawOp op, const xRect& logical) {
  // The values go in by position. The box is mapped to device coordinates and the clip is taken as
  // it stands now; colour, texture and path start out blank for the caller to fill in.
  DrawLogEntry e{op, dc->ToDevice(logical), xRect(), L"", 0, false, 0, 0, dc->GetClipBox(), dc->HasClipRegion()};
  return e;
}

void NoteBrush(DrawLogEntry& e, const xBrush& brush) {
  // The colour is recorded for textured brushes too; the texture fields are added to it, not put
  // in its place.
  e.color = brush.GetPaintColor();
  if (const xImage* tex = brush.GetTexture()) {
    e.textured = true;
    e.imageWidth = static_cast<int>(tex->GetWidth());
    e.imageHeight = static_cast<int>(tex->GetHeight());
    e.path = DrawLog::LoadPathOf(tex);
  }
}

void EllipsePath(cairo_t* cr, double x, double y, double w, double h) {
  // Builds a unit circle under a moved and scaled matrix: x = 10 and w = 20 put the centre at 20
  // with a radius of 10. Cairo keeps path points already transformed, and restoring the matrix
  // does not drop the path. The restore has to come before the caller strokes, or the pen would be
  // scaled along with the circle.
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  // Without a new sub-path, cairo would join the current point to the start of the arc with a
  // straight line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  cairo_restore(cr);
}

// A copy of `surface` with every pixel passed through the colour matrix.
cairo_surface_t* ApplyAttribute(cairo_surface_t* surface, const xImageAttribute& attr) {
  // The source is only read. The result is a new surface that the caller must destroy.
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Direct access to the pixels needs pending drawing finished first; after the loop, cairo is
  // told that the memory of the copy changed.
  cairo_surface_flush(surface);
  const unsigned char* s = cairo_image_surface_get_data(surface);
  unsigned char* d = cairo_image_surface_get_data(out);
  const int ss = cairo_image_surface_get_stride(surface);
  const int ds = cairo_image_surface_get_stride(out);
  for (int y = 0; y < h; ++y) {
    // Strides count bytes, so the row address is worked out before the cast to 32-bit pixels.
    const auto* srow = reinterpret_cast<const uint32_t*>(s + y * ss);
    auto* drow = reinterpret_cast<uint32_t*>(d + y * ds);
    for (int x = 0; x < w; ++x)
      drow[x] = qz::draw::Premultiply(attr.Apply(qz::draw::Unpremultiply(srow[x])));
  }
  cairo_surface_mark_dirty(out);
  return out;
}

}  // namespace

xGraphics::xGraphics(xDC* dc) : m_dc(dc) {}

void xGraphics::SetSmoothLevel(int level) {
  // Without an xDC the level is dropped, and the getter then answers 0.
  if (m_dc) m_dc->SetSmoothLevel(level);
}

int xGraphics::GetSmoothLevel() const { return m_dc ? m_dc->GetSmoothLevel() : 0; }

// ---- images --------------------------------------------------------------------

BOOL xGraphics::DrawImage(const xImage* image, int x, int y, const xImageAttribute* attr) {
  if (!image || !image->IsVaild()) return FALSE;
  const int w = static_cast<int>(image->GetWidth());
  const int h = static_cast<int>(image->GetHeight());
  // Source and destination have the same size, so the scale is exactly 1 and pixels are copied
  // without blending.
  return DrawImage(image, xRect::FromXYWH(x, y, w, h), xRect(0, 0, w, h), XWrapModeClamp, attr);
}

BOOL xGraphics::DrawImage(const xImage* image, const xRect& dst, const xImageAttribute* attr) {
  if (!image || !image->IsVaild()) return FALSE;
  return DrawImage(image, dst, xRect(0, 0, image->GetWidth(), image->GetHeight()), XWrapModeClamp, attr);
}

BOOL xGraphics::DrawImage(const xImage* image, int x, int y, int srcX, int srcY, int srcW, int srcH,
                          const xImageAttribute* attr) {
  // Both rectangles take srcW by srcH, which keeps the scale at 1; a part reaching past the image
  // is tiled.
  return DrawImage(image, xRect::FromXYWH(x, y, srcW, srcH), xRect::FromXYWH(srcX, srcY, srcW, srcH), XWrapModeTile,
                   attr);
}

BOOL xGraphics::DrawImage(const xImage* image, const xRect& dst, int srcX, int srcY, int srcW, int srcH,
                          XWrapMode wrap, const xImageAttribute* attr) {
  return DrawImage(image, dst, xRect::FromXYWH(srcX, srcY, srcW, srcH), wrap, attr);
}

BOOL xGraphics::DrawImage(const xImage* image, const xRect& dst, const xRect& src, XWrapMode wrap,
                          const xImageAttribute* attr) {
  // The emptiness checks also protect the scale computed below, which divides by the destination's
  // width and height.
  if (!Usable() || !image || !image->IsVaild() || dst.IsEmpty() || src.IsEmpty()) return FALSE;
  const int iw = static_cast<int>(image->GetWidth());
  const int ih = static_cast<int>(image->GetHeight());
  cairo_surface_t* pixels = image->GetSurface();
  if (!pixels) return FALSE;  // a cached picture that failed to decode
  if (DrawLog::IsOn()) {
    DrawLogEntry e = MakeEntry(m_dc, DrawOp::Image, dst);
    // For an image entry the extent is the source rectangle in image pixels, not a device box.
    e.extent = src;
    e.imageWidth = iw;
    e.imageHeight = ih;
    e.path = DrawLog::LoadPathOf(image);
    DrawLog::Add(std::move(e));
  }

  // Set only when a recoloured copy is made, so the end of the method knows whether there is a
  // surface to destroy. The surface from GetSurface is not released here.
  cairo_surface_t* adjusted = nullptr;
  if (attr && !attr->IsIdentity()) pixels = adjusted = ApplyAttribute(pixels, *attr);

  // A source inside the image is cut out and its own edges continue, so
  // scaling never blends in the neighbouring pixels (strips of frames stay
  // apart). A source reaching outside continues the image by the wrap mode.
  const bool inside = xRect(0, 0, iw, ih).Contains(src);
  cairo_pattern_t* pattern;
  double originX = src.left, originY = src.top;
  if (inside) {
    cairo_surface_t* part = cairo_surface_create_for_rectangle(pixels, src.left, src.top, src.Width(), src.Height());
    pattern = cairo_pattern_create_for_surface(part);
    // The pattern holds its own reference to the cut-out, and the cut-out one to the pixels, so
    // the local reference can go at once.
    cairo_surface_destroy(part);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // The cut-out has its own origin, so the source offset must not be applied a second time in
    // the matrix.
    originX = originY = 0;
  } else {
    pattern = qz::draw::CreateImagePattern(pixels, wrap);
  }
  const double sx = static_cast<double>(src.Width()) / dst.Width();
  const double sy = static_cast<double>(src.Height()) / dst.Height();
  cairo_matrix_t m;  // user -> pattern
  // Maps destination positions back to source positions. With a source 32 wide starting at 0 and a
  // destination 64 wide at 100, sx is 0.5 and the offset is -50: x = 100 reads 0 and x = 164 reads
  // 32.
  cairo_matrix_init(&m, sx, 0, 0, sy, originX - dst.left * sx, originY - dst.top * sy);
  cairo_pattern_set_matrix(pattern, &m);
  // At 1:1 nearest sampling copies pixels exactly; any other scale gets the smoothing filter.
  cairo_pattern_set_filter(pattern, (sx == 1.0 && sy == 1.0) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);

  {
    // The inner block closes the paint before the pattern and the recoloured copy are released.
    PaintScope paint(m_dc);
    cairo_t* cr = paint.cr();
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, dst.left, dst.top, dst.Width(), dst.Height());
    cairo_fill(cr);
  }
  cairo_pattern_destroy(pattern);
  if (adjusted) cairo_surface_destroy(adjusted);
  return TRUE;
}

// ---- fills and outlines ------------------------------------------------------------

BOOL xGraphics::FillRectangle(const xBrush& brush, const xRect& rect) {
  return StrokeOrFill(kFillRect, rect, &brush, nullptr);
}

BOOL xGraphics::FillEllipse(const xBrush& brush, const xRect& rect) {
  return StrokeOrFill(kFillEllipse, rect, &brush, nullptr);
}

namespace {

// The texture brush of FillEllipseImage: the image's (0, 0) at `at`, its
// size stretched to `size`.
void StretchOver(xBrushTexture& brush, const xImage& image, xPoint at, SIZE size) {
  brush.Translate(static_cast<float>(at.x), static_cast<float>(at.y));
  // The factors are target size over image size: an image 50 wide over a rectangle 200 wide gives
  // 4.
  brush.Scale(static_cast<float>(size.cx) / static_cast<float>(image.GetWidth()),
              static_cast<float>(size.cy) / static_cast<float>(image.GetHeight()));
}

}  // namespace

BOOL xGraphics::FillEllipseImage(const xImage* image, const xRect& rect) {
  if (!Usable() || !image || !image->IsVaild() || rect.IsEmpty()) return FALSE;
  const SIZE size{rect.Width(), rect.Height()};
  qz::draw::CachedImage* cached = image->SharedPicture();
  // Fills in place through a texture brush. It serves images without a shared picture, and also
  // the cases where the offscreen surface fails or the cache keeps no render.
  auto direct = [&] {
    xBrushTexture brush(image);
    StretchOver(brush, *image, xPoint(rect.left, rect.top), size);
    return FillEllipse(brush, rect);
  };
  if (!cached) return direct();
  // Smoothing changes the edge pixels, so it is part of the key: bit 0, with the height from bit 1
  // and the width from bit 32. A smoothed 40 by 30 ellipse gets 40 in the upper half and 61 in the
  // lower. The position is left out, so one render serves every place it is drawn.
  const bool smooth = GetSmoothLevel() > 0;
  // The offscreen fill samples the picture at the same offsets as one in
  // place would: the device origin moves by whole pixels only.
  const uint64_t key = (static_cast<uint64_t>(size.cx) << 32) | (static_cast<uint64_t>(size.cy) << 1) | (smooth ? 1 : 0);
  cairo_surface_t* filled = cached->FindRender(key);
  if (!filled) {
    xBrushTexture brush(image);
    // The render has its own origin, so the picture starts at (0, 0) here and the rectangle's
    // corner comes in only at the final copy.
    StretchOver(brush, *image, xPoint(0, 0), size);
    cairo_pattern_t* pattern = brush.CreatePattern();
    if (!pattern) return FALSE;  // the picture did not decode
    cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    cairo_t* cr = cairo_create(made);
    cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    EllipsePath(cr, 0, 0, size.cx, size.cy);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(made);
    // Cairo reports a failed creation through the status of the surface, not through null, so this
    // one check covers creating it as well as drawing on it.
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(made);
      return direct();
    }
    filled = cached->AddRender(key, made);
    if (!filled) return direct();
  }
  // Logged only on this route: direct() goes through FillEllipse, which adds its own entry, so a
  // fill is not logged twice.
  if (DrawLog::IsOn()) {
    DrawLogEntry e = MakeEntry(m_dc, DrawOp::FillEllipse, rect);
    e.textured = true;
    e.imageWidth = static_cast<int>(image->GetWidth());
    e.imageHeight = static_cast<int>(image->GetHeight());
    e.path = DrawLog::LoadPathOf(image);
    DrawLog::Add(std::move(e));
  }
  PaintScope paint(m_dc);
  cairo_t* cr = paint.cr();
  cairo_set_source_surface(cr, filled, rect.left, rect.top);
  // The filter belongs to the pattern that the call above has just created, so it must be set
  // after it. The render already holds the ellipse's edge in its alpha, and a plain rectangle copy
  // keeps it unchanged.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(cr, rect.left, rect.top, size.cx, size.cy);
  cairo_fill(cr);
  return TRUE;
}

BOOL xGraphics::DrawRectangle(const xPen& pen, const xRect& rect) {
  return StrokeOrFill(kOutlineRect, rect, nullptr, &pen);
}

BOOL xGraphics::DrawEllipse(const xPen& pen, const xRect& rect) {
  return StrokeOrFill(kOutlineEllipse, rect, nullptr, &pen);
}

BOOL xGraphics::StrokeOrFill(int kind, const xRect& rect, const xBrush* brush, const xPen* pen) {
  // Takes either a brush, with a fill kind, or a pen, with an outline kind. The brush decides
  // between filling and stroking, and the kind then picks the shape.
  if (!Usable() || rect.IsEmpty()) return FALSE;
  // Written as a negation so that a width that is not a number is refused along with zero and
  // negative ones.
  if (pen && !(pen->GetWidth() > 0)) return FALSE;
  cairo_pattern_t* pattern = brush ? brush->CreatePattern() : qz::draw::CreateSolidPattern(pen->GetColor());
  if (!pattern) return FALSE;
  if (DrawLog::IsOn()) {
    static const DrawOp ops[] = {DrawOp::FillRect, DrawOp::FillEllipse, DrawOp::Rectangle, DrawOp::Ellipse};
    DrawLogEntry e = MakeEntry(m_dc, ops[kind], rect);
    if (brush) NoteBrush(e, *brush);
    if (pen) e.color = qz::draw::EffectiveArgb(pen->GetColor());
    DrawLog::Add(std::move(e));
  }
  PaintScope paint(m_dc);
  cairo_t* cr = paint.cr();
  cairo_set_source(cr, pattern);
  // The context holds its own reference from here on, so the local one can be dropped before
  // painting.
  cairo_pattern_destroy(pattern);
  const double x = rect.left, y = rect.top, w = rect.Width(), h = rect.Height();
  if (brush) {
    if (kind == kFillRect)
      cairo_rectangle(cr, x, y, w, h);
    else
      EllipsePath(cr, x, y, w, h);
    cairo_fill(cr);
    return TRUE;
  }
  // The stroke runs half a pen inside the edges, so the outline stays in the
  // rectangle.
  const double pw = pen->GetWidth();
  // A pen of 3 on a 100 by 20 rectangle gives an inset of 1.5 and a path of 97 by 17. The limit of
  // half the shorter side keeps the path's size from turning negative.
  const double inset = std::min(pw / 2, std::min(w, h) / 2);
  cairo_set_line_width(cr, pw);
  if (kind == kOutlineRect)
    cairo_rectangle(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
  else
    EllipsePath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
  cairo_stroke(cr);
  return TRUE;
}

BOOL xGraphics::FillPolygon(const xBrush& brush, const xPoint* points, int count) {
  if (!Usable() || !points || count < 3) return FALSE;
  cairo_pattern_t* pattern = brush.CreatePattern();
  if (!pattern) return FALSE;
  if (DrawLog::IsOn()) {
    // The bounding box is for the log entry alone; the fill works from the points.
    xRect box(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
      box.left = std::min(box.left, points[i].x);
      box.top = std::min(box.top, points[i].y);
      box.right = std::max(box.right, points[i].x);
      box.bottom = std::max(box.bottom, points[i].y);
    }
    DrawLogEntry e = MakeEntry(m_dc, DrawOp::FillPolygon, box);
    NoteBrush(e, brush);
    DrawLog::Add(std::move(e));
  }
  PaintScope paint(m_dc);
  cairo_t* cr = paint.cr();
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
  cairo_fill(cr);
  return TRUE;
}

BOOL xGraphics::DrawLine(const xPen& pen, const xPoint& from, const xPoint& to) {
  return DrawLine(pen, from.x, from.y, to.x, to.y);
}

BOOL xGraphics::DrawLine(const xPen& pen, int x1, int y1, int x2, int y2) {
  if (!Usable() || !(pen.GetWidth() > 0)) return FALSE;
  if (DrawLog::IsOn()) {
    // Sorting the ends gives an ordered box for lines drawn right to left or upwards too.
    DrawLogEntry e = MakeEntry(m_dc, DrawOp::Line,
                               xRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)));
    e.color = qz::draw::EffectiveArgb(pen.GetColor());
    DrawLog::Add(std::move(e));
  }
  PaintScope paint(m_dc);
  cairo_t* cr = paint.cr();
  qz::draw::SetSourceArgb(cr, pen.GetColor());
  const double w = pen.GetWidth();
  cairo_set_line_width(cr, w);
  // An odd-width line is centred on the pixel row (or column) it names, so a
  // 1-pixel line covers whole pixels; ends are flat at the given positions.
  const double half = std::fmod(std::round(w), 2.0) == 1.0 ? 0.5 : 0.0;
  // Widths 1 and 3 shift by half a pixel, width 2 does not. A 1-pixel line at y = 5 runs along 5.5
  // and so covers 5.0 to 6.0, exactly one row.
  double ox = half, oy = half;
  // A straight line is shifted only across its direction. Shifting it along its length as well
  // would leave both ends halfway through a pixel. Slanted lines keep both shifts.
  if (y1 == y2) ox = 0;
  if (x1 == x2) oy = 0;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, x1 + ox, y1 + oy);
  cairo_line_to(cr, x2 + ox, y2 + oy);
  cairo_stroke(cr);
  return TRUE;
}

BOOL xGraphics::Draw3dRect(const xRect& rect, ARGB topLeft, ARGB bottomRight) {
  if (!Usable() || rect.IsEmpty()) return FALSE;
  if (DrawLog::IsOn()) {
    DrawLogEntry e = MakeEntry(m_dc, DrawOp::Rect3d, rect);
    // The entry has room for one colour, and the top-left one stands for the frame.
    e.color = qz::draw::EffectiveArgb(topLeft);
    DrawLog::Add(std::move(e));
  }
  PaintScope paint(m_dc);
  cairo_t* cr = paint.cr();
  const double x = rect.left, y = rect.top, w = rect.Width(), h = rect.Height();
  qz::draw::SetSourceArgb(cr, topLeft);
  // These two bars stop one pixel short, leaving the top-right and bottom-left corners to the
  // second colour. In a 10 by 10 frame they reach pixel 8, and column 9 and row 9 are painted in
  // full below. Both bars go into one fill, so a translucent colour is not blended twice where
  // they meet.
  cairo_rectangle(cr, x, y, w - 1, 1);
  cairo_rectangle(cr, x, y, 1, h - 1);
  cairo_fill(cr);
  qz::draw::SetSourceArgb(cr, bottomRight);
  cairo_rectangle(cr, x + w - 1, y, 1, h);
  cairo_rectangle(cr, x, y + h - 1, w, 1);
  cairo_fill(cr);
  return TRUE;
}
