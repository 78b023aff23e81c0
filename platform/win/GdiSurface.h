// The seam between the window layer and GDI: windows own cairo surfaces and
// decide what part of them a paint may touch; GDI turns that into an HDC.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "win/WinTypes.h"

namespace qz::gdi {

// A device context drawing into `surface` (a reference is taken), with the
// logical origin at `origin` (surface coordinates of the window's client
// (0,0)) and every drawing clipped to the union of `clip` (surface
// coordinates; empty means nothing is drawn). `owner` is the window the DC
// belongs to, or null for a screen or memory DC.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const std::vector<RECT>& clip, HWND owner);

// What a DC made by CreateDeferredSurfaceDC shows: painted only when its
// pixels are first needed, and then only the part needed.
class DeferredSurface {
 public:
  virtual ~DeferredSurface() = default;
  // Paints the part `r` of the surface (surface coordinates) on `cr`, whose
  // user space is surface coordinates, giving every pixel of `r` within cr's
  // clip an opaque colour whatever it held before.
  virtual void Paint(cairo_t* cr, const RECT& r) const = 0;
};

// A DC over a width x height surface that `source` paints: a SRCCOPY BitBlt
// from it paints only the rectangle read, straight into the destination;
// anything else that touches its pixels (drawing on it, other reads) paints
// the whole surface once and keeps it, with what is drawn, until release.
// `origin` and `owner` are as for CreateSurfaceDC.
HDC CreateDeferredSurfaceDC(std::unique_ptr<DeferredSurface> source, int width, int height, POINT origin,
                            HWND owner);

// An ARGB32 or RGB24 image surface over pixels left as allocated (freed
// with the surface): only for a caller that overwrites every pixel next.
// Null when the memory cannot be had.
cairo_surface_t* CreateUnclearedSurface(cairo_format_t format, int width, int height);

// Ends a DC made by CreateSurfaceDC (ReleaseDC and EndPaint call this).
// Returns FALSE for a DC it did not make.
BOOL ReleaseSurfaceDC(HDC dc);

// The rectangles making up a region, in its own coordinates. FALSE for a
// handle that is not a live region.
BOOL GetRegionRects(HRGN region, std::vector<RECT>& out);

// A cairo context drawing on `dc`'s surface the way GDI itself draws: clipped
// to the DC's clip, user space in the DC's logical coordinates, anti-aliasing
// off. The caller destroys it (cairo_destroy). Null for a dead DC or when
// nothing can be drawn (empty clip, no surface).
cairo_t* BeginSurfaceDraw(HDC dc);

// CreateCompatibleBitmap without clearing the pixels: only for a caller
// that overwrites every one of them next (a full-size BitBlt).
HBITMAP CreateUnclearedCompatibleBitmap(HDC dc, int width, int height);

// The bitmap's own pixels (ARGB32; a bottom-up DIB section reads top-down
// through a negative stride), flushed for reading; no reference is taken.
// Null for a handle that is not a live bitmap.
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap);

// The rows of a bitmap, lent to a reader that keeps them alive (`block`)
// and never writes them: the bitmap copies its pixels first before it next
// changes (selected into a DC, SetDIBits), so the reader keeps seeing what it
// was lent. Only a compatible bitmap no DC has selected lends its rows (a DIB
// section's bits are the caller's to write at any time); false otherwise.
struct SharedRows {
  std::shared_ptr<uint8_t[]> block;
  uint8_t* top = nullptr;  // row 0
  ptrdiff_t stride = 0;    // bytes
  int width = 0;
  int height = 0;
};
bool ShareBitmapRows(HBITMAP bitmap, SharedRows& out);

// TRUE when `dc` is a live device context.
BOOL IsLiveDC(HDC dc);

}  // namespace qz::gdi
