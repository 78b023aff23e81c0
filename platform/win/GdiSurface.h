// The seam between the window layer and GDI: windows own cairo surfaces and
// decide what part of them a paint may touch; GDI turns that into an HDC.
#pragma once

#include <cairo.h>

#include <vector>

#include "win/WinTypes.h"

namespace qz::gdi {

// A device context drawing into `surface` (a reference is taken), with the
// logical origin at `origin` (surface coordinates of the window's client
// (0,0)) and every drawing clipped to the union of `clip` (surface
// coordinates; empty means nothing is drawn). `owner` is the window the DC
// belongs to, or null for a screen or memory DC.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const std::vector<RECT>& clip, HWND owner);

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

// TRUE when `dc` is a live device context.
BOOL IsLiveDC(HDC dc);

}  // namespace qz::gdi
