/*
 * Gives components a cairo surface to paint on, with the origin, clip and smoothing kept in a
 * State of its own rather than in cairo. Saving and restoring therefore copy plain values, and
 * BeginPaint applies them to the cairo context for one drawing step, which EndPaint undoes. Clips
 * are stored in device coordinates, so moving the origin later doesn't shift them. MapToHDC and
 * MapFromHDC bypass cairo and copy pixels through a GDI context wrapped round the same surface.
 */
#include "draw/XDC.h"

#include "draw/DrawLog.h"
#include "win/Gdi.h"

namespace {

// `cw` and `ch` are the full width and height of the corner ellipse; if either is not positive the
// corners are square.
void AddRoundRect(cairo_t* cr, const xRect& r, int cw, int ch) {
  if (cw <= 0 || ch <= 0) {
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    return;
  }
  const double rx = cw / 2.0;
  const double ry = ch / 2.0;
  // Quarter ellipses at the corners, drawn as scaled unit arcs.
  auto corner = [&](double cx, double cy, double from, double to) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, from, to);
    // Points already added to the path keep their place, so restoring undoes only the scaling for
    // the next corner.
    cairo_restore(cr);
  };
  const double pi = 3.14159265358979323846;
  cairo_new_sub_path(cr);
  // Runs clockwise from the top right, and cairo joins the arcs with straight edges. For a 100 x
  // 50 rectangle at (0, 0) with cw = 20 and ch = 10, this arc is centred on (90, 5) and goes from
  // (90, 0) to (100, 5).
  corner(r.right - rx, r.top + ry, -pi / 2, 0);
  corner(r.right - rx, r.bottom - ry, 0, pi / 2);
  corner(r.left + rx, r.bottom - ry, pi / 2, pi);
  corner(r.left + rx, r.top + ry, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

}  // namespace

xDC::xDC(int width, int height) {
  if (width <= 0 || height <= 0 || width > xImage::kMaxSide || height > xImage::kMaxSide ||
      static_cast<int64_t>(width) * height > xImage::kMaxPixels)
    return;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);  // starts transparent
  Attach(s);
  // Attach took its own reference, so the one from creation is given up here; if Attach refused
  // the surface, this frees it.
  cairo_surface_destroy(s);
}

xDC::xDC(cairo_surface_t* surface) { Attach(surface); }

xDC::xDC(xImage* image) { Attach(image ? image->GetWritableSurface() : nullptr); }

xDC::~xDC() {
  if (m_cr) cairo_destroy(m_cr);
  if (m_surface) {
    cairo_surface_flush(m_surface);
    cairo_surface_destroy(m_surface);
  }
}

// On refusal both members stay null, which is what makes the xDC invalid. Only image surfaces
// pass, since the size queries and pixel copies depend on them.
void xDC::Attach(cairo_surface_t* surface) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
    return;
  m_surface = cairo_surface_reference(surface);
  m_cr = cairo_create(m_surface);
  m_state.clipBox = xRect(0, 0, GetWidth(), GetHeight());
}

int xDC::GetWidth() const { return m_surface ? cairo_image_surface_get_width(m_surface) : 0; }

int xDC::GetHeight() const { return m_surface ? cairo_image_surface_get_height(m_surface) : 0; }

int xDC::SaveXDC() {
  if (!IsValid()) return 0;
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

BOOL xDC::RestoreXDC(int n) {
  if (!IsValid() || n < 1 || n > static_cast<int>(m_saved.size())) return FALSE;
  m_state = std::move(m_saved[n - 1]);
  // After three saves, restoring 2 leaves only the first, so the next save is number 2 again.
  m_saved.resize(n - 1);
  return TRUE;
}

BOOL xDC::SetClipRegion(const xRegion& region) {
  if (!IsValid()) return FALSE;
  // The current origin is applied now: with the origin at (10, 20), a region from (0, 0) to (50,
  // 50) is stored as (10, 20) to (60, 70).
  ClipShape shape{ToDevice(region.GetBounds()), region.GetCornerWidth(), region.GetCornerHeight()};
  if (region.IsEmpty()) shape.rect = xRect();
  m_state.clipBox = m_state.clipBox.Intersect(shape.rect);
  m_state.clips.push_back(shape);
  return TRUE;
}

BOOL xDC::SetClipRegion(const xRegion* region) { return region ? SetClipRegion(*region) : FALSE; }

void xDC::OffsetViewportOrg(int dx, int dy) {
  m_state.origin.x += dx;
  m_state.origin.y += dy;
}

xRect xDC::GetClipBox() const { return m_state.clipBox; }

xRect xDC::ToDevice(const xRect& r) const {
  xRect d = r;
  d.Offset(m_state.origin.x, m_state.origin.y);
  return d;
}

cairo_t* xDC::BeginPaint() {
  if (!IsValid()) return nullptr;
  // Pairs with the restore in EndPaint; without that call the clips of this step would carry over
  // into the next.
  cairo_save(m_cr);
  // The stored clips are in device space, so they must be applied before the origin's translation.
  cairo_identity_matrix(m_cr);
  for (const ClipShape& c : m_state.clips) {
    // Rounded corners get smooth edges; rectangles sit on whole pixels.
    cairo_set_antialias(m_cr, c.cornerW > 0 ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
    AddRoundRect(m_cr, c.rect, c.cornerW, c.cornerH);
    cairo_clip(m_cr);
  }
  cairo_translate(m_cr, m_state.origin.x, m_state.origin.y);
  cairo_set_antialias(m_cr, m_state.smooth > 0 ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
  return m_cr;
}

void xDC::EndPaint() {
  if (!IsValid()) return;
  cairo_restore(m_cr);
  // The current path is not part of cairo's saved state, so a leftover one has to be cleared
  // separately.
  cairo_new_path(m_cr);
}

namespace {

// Wraps the xDC's surface in a GDI device context for the copies; its
// logical origin is the xDC's viewport origin.
class SurfaceHdc {
 public:
  SurfaceHdc(cairo_surface_t* surface, xPoint origin, const xRect& clip)
      : m_dc(qz::gdi::CreateSurfaceDC(surface, origin, {clip}, nullptr)) {}
  ~SurfaceHdc() {
    if (m_dc) qz::gdi::ReleaseSurfaceDC(m_dc);
  }
  HDC get() const { return m_dc; }

 private:
  HDC m_dc;
};

BOOL Copy(HDC to, const xRect& dst, HDC from, const xRect& src) {
  if (dst.Width() == src.Width() && dst.Height() == src.Height())
    return BitBlt(to, dst.left, dst.top, dst.Width(), dst.Height(), from, src.left, src.top, SRCCOPY);
  return StretchBlt(to, dst.left, dst.top, dst.Width(), dst.Height(), from, src.left, src.top, src.Width(),
                    src.Height(), SRCCOPY);
}

void LogMap(const xDC& dc, qz::draw::DrawOp op, const xRect& mine, const xRect& theirs) {
  // Leaves before the entry is built, so copies cost little extra while the log is off.
  if (!qz::draw::DrawLog::IsOn()) return;
  qz::draw::DrawLogEntry e{op, dc.ToDevice(mine), theirs, L"", 0, false, 0, 0, dc.GetClipBox(), dc.HasClipRegion()};
  qz::draw::DrawLog::Add(std::move(e));
}

}  // namespace

BOOL xDC::MapToHDC(HDC hdc, const xRect& dst, const xRect& src) {
  if (!IsValid() || !hdc || dst.IsEmpty() || src.IsEmpty()) return FALSE;
  // This side is only read, so the whole surface is open to the copy and the xDC's own clip
  // doesn't limit it.
  SurfaceHdc mine(m_surface, m_state.origin, xRect(0, 0, GetWidth(), GetHeight()));
  if (!mine.get()) return FALSE;
  LogMap(*this, qz::draw::DrawOp::MapToHDC, src, dst);
  // Finishes pending cairo drawing, so that GDI reads up-to-date pixels.
  cairo_surface_flush(m_surface);
  return Copy(hdc, dst, mine.get(), src);
}

BOOL xDC::MapFromHDC(HDC hdc, const xRect& dst, const xRect& src) {
  if (!IsValid() || !hdc || dst.IsEmpty() || src.IsEmpty()) return FALSE;
  // Here the surface is written, so the copy is held to the clip box, a plain rectangle that
  // ignores rounded corners.
  SurfaceHdc mine(m_surface, m_state.origin, m_state.clipBox);
  if (!mine.get()) return FALSE;
  LogMap(*this, qz::draw::DrawOp::MapFromHDC, dst, src);
  const BOOL ok = Copy(mine.get(), dst, hdc, src);
  // GDI changed the pixels directly, so cairo must drop anything it had cached about them.
  cairo_surface_mark_dirty(m_surface);
  return ok;
}
