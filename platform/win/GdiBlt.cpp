// Block transfers: BitBlt, StretchBlt, PatBlt, AlphaBlend, TransparentBlt.
// Source-combining raster ops work on the pixels directly; SRCCOPY copies
// the bytes as they are (alpha included), the other ops write alpha 255.
#include <algorithm>
#include <cstring>

#include "win/GdiInternal.h"

using namespace qz::gdi::detail;

namespace {

// Moves and combines rectangles of 32-bit pixels between device contexts, or fills them from the
// selected brush. The entry points resolve their handles, and the raster ones clear the flag bits
// with kRopMask, so SRCCOPY | CAPTUREBLT (0x40CC0020) compares equal to SRCCOPY. Ops without a
// source end in PatternOp; the rest describe their source as a SourceImage, borrowed from a
// surface or copied by Snapshot or Scaled, and hand it to Blit. Blit copies whole spans for
// SRCCOPY and otherwise visits pixels through ForEachDest. AlphaBlend and deferred sources draw
// through cairo instead. Surface() has to be called on a DC before its surface field is used.
constexpr DWORD kRopMask = ~(CAPTUREBLT | NOMIRRORBITMAP);

// Unknown codes count as needing a source, so BitBlt and StretchBlt pass them on to
// KnownSourceRop, which rejects them.
bool NeedsSource(DWORD rop) {
  switch (rop) {
    case BLACKNESS:
    case WHITENESS:
    case PATCOPY:
    case PATINVERT:
    case DSTINVERT:
      return false;
    default:
      return true;
  }
}

// Must list the same ops as CombineSource: a code accepted here without a case there would fall to
// its default and keep the destination's colour.
bool KnownSourceRop(DWORD rop) {
  switch (rop) {
    case SRCCOPY:
    case SRCPAINT:
    case SRCAND:
    case SRCINVERT:
    case SRCERASE:
    case NOTSRCCOPY:
    case NOTSRCERASE:
    case MERGEPAINT:
      return true;
    default:
      return false;
  }
}

// Works on all 32 bits at once, then forces alpha to 255 except for SRCCOPY, which returns early
// with the source alpha intact. For SRCERASE, s = 0x00FF00FF and d = 0x000F0F0F give s & ~d =
// 0x00F000F0, stored as 0xFFF000F0.
uint32_t CombineSource(DWORD rop, uint32_t s, uint32_t d) {
  uint32_t r;
  switch (rop) {
    case SRCCOPY:
      return s;
    case SRCPAINT:
      r = s | d;
      break;
    case SRCAND:
      r = s & d;
      break;
    case SRCINVERT:
      r = s ^ d;
      break;
    case SRCERASE:
      r = s & ~d;
      break;
    case NOTSRCCOPY:
      r = ~s;
      break;
    case NOTSRCERASE:
      r = ~(s | d);
      break;
    case MERGEPAINT:
      r = ~s | d;
      break;
    default:
      r = d;
      break;
  }
  return 0xFF000000u | (r & 0xFFFFFF);
}

// A rectangle of source pixels, owned or borrowed.
struct SourceImage {
  // Filled only by Snapshot and Scaled, which then point data at it. A copy of the struct would
  // still point into the original's buffer, so it is passed by reference.
  std::vector<uint32_t> own;
  // When borrowed, the pixels belong to a surface that must outlive this image.
  const uint8_t* data = nullptr;
  // Bytes per row, not pixels; a cairo surface's rows may be longer than width * 4.
  int stride = 0;
  int width = 0, height = 0;
  // Does no range check: callers test y against height first. The product is taken as ptrdiff_t so
  // a large image cannot overflow int.
  const uint32_t* Row(int y) const {
    return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
  }
};

// Calls fn(destPixel, x, y) for every pixel of the destination rectangle
// (surface coordinates) that the clip lets through; x, y are relative to
// the rectangle.
template <class F>
bool ForEachDest(DcObj* dc, RECT r, F&& fn) {
  // Surface(dc) comes first because dc->surface is used directly at the end.
  auto px = AccessPixels(Surface(dc));
  if (!px) return false;
  // fn usually reads the pixel it writes, so this relies on the clip rectangles not overlapping: a
  // pixel visited twice by an inverting op would return to its old value.
  for (const RECT& c : EffectiveClip(dc)) {
    int x0 = std::max<LONG>({r.left, c.left, 0}), x1 = std::min<LONG>({r.right, c.right, px->width});
    int y0 = std::max<LONG>({r.top, c.top, 0}), y1 = std::min<LONG>({r.bottom, c.bottom, px->height});
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = px->Row(y);
      // Offsets count from the unclipped rectangle, so clipping the left edge skips source pixels
      // instead of shifting the picture.
      for (int x = x0; x < x1; ++x) fn(row[x], x - r.left, y - r.top);
    }
  }
  // The pixels were changed behind cairo's back; without this call it could go on using stale
  // cached contents.
  cairo_surface_mark_dirty(dc->surface);
  return true;
}

// Copies a source rectangle (surface coordinates) into an owned image:
// needed when source and destination are one surface, and for scaling.
bool Snapshot(cairo_surface_t* surface, RECT r, SourceImage& out) {
  // r must not be negative in size, since the dimensions are cast to size_t for the allocation.
  // Parts of r outside the surface stay 0, transparent black.
  auto px = AccessPixels(surface);
  if (!px) return false;
  out.width = r.right - r.left;
  out.height = r.bottom - r.top;
  out.own.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    int sy = r.top + y;
    if (sy < 0 || sy >= px->height) continue;
    const uint32_t* row = px->Row(sy);
    for (int x = 0; x < out.width; ++x) {
      int sx = r.left + x;
      if (sx >= 0 && sx < px->width) out.own[static_cast<size_t>(y) * out.width + x] = row[sx];
    }
  }
  out.data = reinterpret_cast<const uint8_t*>(out.own.data());
  out.stride = out.width * 4;
  return true;
}

// Scales a source rectangle (surface coordinates) to w x h (may be
// negative: mirrored) with cairo.
bool Scaled(cairo_surface_t* surface, RECT src, int w, int h, bool smooth, SourceImage& out) {
  // Renders into a temporary surface and copies that out, so the result stays valid even when the
  // caller then writes to the source surface.
  int aw = std::abs(w), ah = std::abs(h);
  int sw = src.right - src.left, sh = src.bottom - src.top;
  if (aw == 0 || ah == 0 || sw <= 0 || sh <= 0) return false;
  cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aw, ah);
  cairo_t* cr = cairo_create(tmp);
  cairo_surface_t* sub = cairo_surface_create_for_rectangle(surface, src.left, src.top, sw, sh);
  if (w < 0) {
    // cairo applies the latest transform first, so the size scaling below happens before this
    // flip. With aw = 100, a scaled x becomes 100 - x: the source's left edge lands on the right.
    cairo_translate(cr, aw, 0);
    cairo_scale(cr, -1, 1);
  }
  if (h < 0) {
    cairo_translate(cr, 0, ah);
    cairo_scale(cr, 1, -1);
  }
  cairo_scale(cr, aw / double(sw), ah / double(sh));
  cairo_set_source_surface(cr, sub, 0, 0);
  cairo_pattern_t* pat = cairo_get_source(cr);
  // Repeats the edge pixels, so a smooth filter does not blend transparent black into the border.
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pat, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Replaces pixels, alpha included, instead of compositing them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(sub);
  // Pending drawing must reach memory before the data pointer is read.
  cairo_surface_flush(tmp);
  out.width = aw;
  out.height = ah;
  out.own.resize(static_cast<size_t>(aw) * static_cast<size_t>(ah));
  const uint8_t* data = cairo_image_surface_get_data(tmp);
  int stride = cairo_image_surface_get_stride(tmp);
  // Copied row by row because cairo's stride may include padding, while own is tightly packed.
  for (int y = 0; y < ah; ++y)
    std::memcpy(&out.own[static_cast<size_t>(y) * aw], data + static_cast<ptrdiff_t>(y) * stride,
                static_cast<size_t>(aw) * 4);
  cairo_surface_destroy(tmp);
  out.data = reinterpret_cast<const uint8_t*>(out.own.data());
  out.stride = aw * 4;
  return true;
}

// Sizes are passed through unnormalised, so callers make them non-negative first. With an offset
// of (10, 20), x = 5, y = 5, w = 30, h = 40 gives {15, 25, 45, 65}.
RECT SurfaceRect(DcObj* dc, int x, int y, int w, int h) {
  POINT o = LogicalToSurface(dc);
  return RECT{x + o.x, y + o.y, x + o.x + w, y + o.y + h};
}

bool PatternOp(DcObj* dc, int x, int y, int w, int h, DWORD rop) {
  // A negative size extends left or up from the point: x = 50, w = -20 becomes x = 30, w = 20,
  // covering columns 30 to 49.
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  // Stays in logical coordinates for FillLogicalRect; the two inverting ops work on pixels and
  // convert with SurfaceRect.
  RECT r{x, y, x + w, y + h};
  switch (rop) {
    case BLACKNESS: {
      BrushObj* b = Brush(GetStockObject(BLACK_BRUSH));
      return FillLogicalRect(dc, r, b);
    }
    case WHITENESS: {
      BrushObj* b = Brush(GetStockObject(WHITE_BRUSH));
      return FillLogicalRect(dc, r, b);
    }
    case PATCOPY: {
      BrushObj* b = Brush(dc->st.brush);
      return b ? FillLogicalRect(dc, r, b) : false;
    }
    case DSTINVERT:
      return ForEachDest(dc, SurfaceRect(dc, x, y, w, h),
                         [](uint32_t& d, int, int) { d = 0xFF000000u | (~d & 0xFFFFFF); });
    case PATINVERT: {
      BrushObj* b = Brush(dc->st.brush);
      if (!b) return false;
      // A null brush draws nothing, which still counts as success.
      if (b->style == BS_NULL) return true;
      uint32_t p = ToPixel(b->color) & 0xFFFFFF;
      // XOR with the same colour twice restores the original: 0x102030 with 0xFFFFFF gives
      // 0xEFDFCF, and back again.
      return ForEachDest(dc, SurfaceRect(dc, x, y, w, h),
                         [p](uint32_t& d, int, int) { d = 0xFF000000u | ((d ^ p) & 0xFFFFFF); });
    }
    default:
      return false;
  }
}

// SRCCOPY moves whole row spans (a screen copy is millions of pixels).
bool CopyRows(DcObj* dc, RECT r, const SourceImage& src, int sx, int sy) {
  // Uses memcpy, so source and destination memory must not overlap; BitBlt takes a snapshot when
  // both DCs share a surface.
  auto px = AccessPixels(Surface(dc));
  if (!px) return false;
  for (const RECT& c : EffectiveClip(dc)) {
    int x0 = std::max<LONG>({r.left, c.left, 0}), x1 = std::min<LONG>({r.right, c.right, px->width});
    const int y0 = std::max<LONG>({r.top, c.top, 0}), y1 = std::min<LONG>({r.bottom, c.bottom, px->height});
    // Keep the span inside the source's columns.
    const int first = sx + (x0 - r.left);
    // With sx = -3 and r.left = x0 = 10, first is -3 and x0 moves to 13, where source column 0
    // belongs.
    if (first < 0) x0 -= first;
    const int last = sx + (x1 - r.left);
    // With sx = 95, a source 100 wide and a span from r.left = 0 to x1 = 10, last is 105 and x1
    // drops to 5.
    if (last > src.width) x1 -= last - src.width;
    if (x1 <= x0) continue;
    // Computed again because x0 may have moved.
    const int from = sx + (x0 - r.left);
    for (int y = y0; y < y1; ++y) {
      const int py = sy + (y - r.top);
      // Destination rows with no source row are left as they were.
      if (py < 0 || py >= src.height) continue;
      std::memcpy(px->Row(y) + x0, src.Row(py) + from, static_cast<size_t>(x1 - x0) * 4);
    }
  }
  cairo_surface_mark_dirty(dc->surface);
  return true;
}

// A SRCCOPY from a deferred DC that has not made its surface: its painter
// paints just the part read (source rectangle `sr` in its surface
// coordinates, within the surface) straight into the destination at logical
// (x, y). What the painter gives is opaque, as a copy of its surface is.
bool PaintDeferred(DcObj* dst, int x, int y, const DcObj* src, RECT sr) {
  // Trims the request to the painter's area; the translation below still uses the untrimmed sr, so
  // the visible part keeps its place.
  const RECT inside{std::max<LONG>(sr.left, 0), std::max<LONG>(sr.top, 0),
                    std::min<LONG>(sr.right, src->deferredSize.cx), std::min<LONG>(sr.bottom, src->deferredSize.cy)};
  if (!Surface(dst)) return false;
  // Nothing to read is success, but only after the destination has proved usable.
  if (inside.right <= inside.left || inside.bottom <= inside.top) return true;
  cairo_t* cr = BeginDraw(dst);
  if (!cr) return true;  // nothing of the destination may be drawn
  // User space = the source's surface coordinates.
  cairo_translate(cr, x - sr.left, y - sr.top);
  // Keeps the painter from drawing outside the requested part, whatever it does with the rectangle
  // it is given.
  cairo_rectangle(cr, inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top);
  cairo_clip(cr);
  src->deferred->Paint(cr, inside);
  cairo_destroy(cr);
  return true;
}

// sx and sy are the position in src that matches the destination's top-left corner: 0, 0 for a
// snapshot or scaled copy, surface coordinates for borrowed pixels.
bool Blit(DcObj* dst, int x, int y, int w, int h, const SourceImage& src, int sx, int sy, DWORD rop) {
  if (rop == SRCCOPY) return CopyRows(dst, SurfaceRect(dst, x, y, w, h), src, sx, sy);
  return ForEachDest(dst, SurfaceRect(dst, x, y, w, h), [&](uint32_t& d, int rx, int ry) {
    int px = sx + rx, py = sy + ry;
    if (px < 0 || py < 0 || px >= src.width || py >= src.height) return;
    d = CombineSource(rop, src.Row(py)[px], d);
  });
}

}  // namespace

BOOL PatBlt(HDC h, int x, int y, int w, int hgt, DWORD rop) {
  DcObj* dc = Dc(h);
  if (!dc) return FALSE;
  return PatternOp(dc, x, y, w, hgt, rop & kRopMask) ? TRUE : FALSE;
}

BOOL BitBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, DWORD rop) {
  DcObj* dst = Dc(hdst);
  if (!dst) return FALSE;
  rop &= kRopMask;
  // Decided before hsrc is looked at, so a pattern op works with a null source.
  if (!NeedsSource(rop)) return PatBlt(hdst, x, y, w, h, rop);
  DcObj* src = Dc(hsrc);
  if (!src || !KnownSourceRop(rop) || w < 0 || h < 0) return FALSE;
  if (w == 0 || h == 0) return TRUE;
  RECT sr = SurfaceRect(src, sx, sy, w, h);
  if (rop == SRCCOPY && src->deferred && !src->surface) return PaintDeferred(dst, x, y, src, sr) ? TRUE : FALSE;
  SourceImage img;
  if (Surface(src) == Surface(dst)) {
    // One surface: read everything before writing anything.
    if (!Snapshot(src->surface, sr, img)) return FALSE;
    return Blit(dst, x, y, w, h, img, 0, 0, rop) ? TRUE : FALSE;
  }
  // px stays in scope until Blit returns, since img only borrows its pixels.
  auto px = AccessPixels(src->surface);
  if (!px) return FALSE;
  img.data = px->data;
  img.stride = px->stride;
  img.width = px->width;
  img.height = px->height;
  return Blit(dst, x, y, w, h, img, sr.left, sr.top, rop) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh, DWORD rop) {
  DcObj* dst = Dc(hdst);
  if (!dst) return FALSE;
  rop &= kRopMask;
  if (!NeedsSource(rop)) return PatBlt(hdst, x, y, w, h, rop);
  // Equal sizes need no resampling, and BitBlt also covers the deferred source.
  if (w == sw && h == sh && w >= 0 && h >= 0) return BitBlt(hdst, x, y, w, h, hsrc, sx, sy, rop);
  DcObj* src = Dc(hsrc);
  if (!src || !KnownSourceRop(rop)) return FALSE;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return TRUE;
  // A negative source size mirrors as a negative destination size does.
  if (sw < 0) {
    sx += sw;
    sw = -sw;
    w = -w;
  }
  if (sh < 0) {
    sy += sh;
    sh = -sh;
    h = -h;
  }
  RECT sr = SurfaceRect(src, sx, sy, sw, sh);
  SourceImage img;
  // The filter follows the destination DC's stretch mode, not the source's.
  if (!Scaled(Surface(src), sr, w, h, dst->st.stretchMode == HALFTONE, img)) return FALSE;
  int dx = w < 0 ? x + w : x, dy = h < 0 ? y + h : y;
  return Blit(dst, dx, dy, std::abs(w), std::abs(h), img, 0, 0, rop) ? TRUE : FALSE;
}

BOOL AlphaBlend(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend) {
  DcObj* dst = Dc(hdst);
  DcObj* src = Dc(hsrc);
  if (!dst || !src || blend.BlendOp != AC_SRC_OVER || w < 0 || h < 0 || sw < 0 || sh < 0) return FALSE;
  auto spx = AccessPixels(Surface(src));
  if (!spx || !Surface(dst)) return FALSE;
  RECT sr = SurfaceRect(src, sx, sy, sw, sh);
  // The source rectangle must lie within the source surface.
  if (sr.left < 0 || sr.top < 0 || sr.right > spx->width || sr.bottom > spx->height) return FALSE;
  // Tested after the bounds check, so an empty blend with a source rectangle outside the surface
  // still fails.
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return TRUE;
  cairo_surface_t* base = src->surface;
  cairo_surface_t* opaqueView = nullptr;
  if (!(blend.AlphaFormat & AC_SRC_ALPHA)) {
    // The same bytes read as RGB24: cairo ignores the alpha byte then.
    opaqueView =
        cairo_image_surface_create_for_data(spx->data, CAIRO_FORMAT_RGB24, spx->width, spx->height, spx->stride);
    base = opaqueView;
  }
  SourceImage snap;
  cairo_surface_t* snapSurface = nullptr;
  if (src->surface == dst->surface) {
    if (!Snapshot(base, sr, snap)) return FALSE;
    snapSurface = cairo_image_surface_create_for_data(const_cast<uint8_t*>(snap.data), CAIRO_FORMAT_ARGB32,
                                                      snap.width, snap.height, snap.stride);
  }
  // Either branch yields one reference owned here, so a single destroy below fits both.
  cairo_surface_t* sub =
      snapSurface ? cairo_surface_reference(snapSurface)
                  : cairo_surface_create_for_rectangle(base, sr.left, sr.top, sw, sh);
  cairo_t* cr = BeginDraw(dst);
  if (cr) {
    // Padding extends the source without limit, so this clip is what confines the paint to the
    // destination rectangle.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / double(sw), h / double(sh));
    cairo_set_source_surface(cr, sub, 0, 0);
    cairo_pattern_t* pat = cairo_get_source(cr);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pat, (w == sw && h == sh) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The constant multiplies the source's own alpha: 255 leaves it unchanged, 128 gives about
    // half, and 0 leaves the destination as it is.
    cairo_paint_with_alpha(cr, blend.SourceConstantAlpha / 255.0);
    cairo_destroy(cr);
  }
  // Runs even when BeginDraw gave no context. The views made over existing memory do not own it,
  // so they are released while spx and snap are still in scope.
  cairo_surface_destroy(sub);
  if (snapSurface) cairo_surface_destroy(snapSurface);
  if (opaqueView) cairo_surface_destroy(opaqueView);
  return TRUE;
}

BOOL TransparentBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh, UINT key) {
  DcObj* dst = Dc(hdst);
  DcObj* src = Dc(hsrc);
  if (!dst || !src || w < 0 || h < 0 || sw <= 0 || sh <= 0) return FALSE;
  if (w == 0 || h == 0) return TRUE;
  SourceImage img;
  // Reading from a copy lets source and destination be the same surface.
  if (!Snapshot(Surface(src), SurfaceRect(src, sx, sy, sw, sh), img)) return FALSE;
  // Converts the key to the surface's channel order and drops alpha, so the comparison is on
  // colour alone.
  uint32_t k = ToPixel(key) & 0xFFFFFF;
  // Nearest source pixel for each destination pixel; key pixels are skipped.
  return ForEachDest(dst, SurfaceRect(dst, x, y, w, h),
                     [&](uint32_t& d, int rx, int ry) {
                       // Widened because rx * sw can exceed int, as 50000 * 50000 does. Since rx <
                       // w, the result is at most sw - 1 and needs no range check: with sw = 3 and
                       // w = 6, rx = 5 gives 2.
                       int px = static_cast<int>(static_cast<long long>(rx) * sw / w);
                       int py = static_cast<int>(static_cast<long long>(ry) * sh / h);
                       uint32_t s = img.Row(py)[px];
                       if ((s & 0xFFFFFF) != k) d = s;
                     })
             ? TRUE
             : FALSE;
}
