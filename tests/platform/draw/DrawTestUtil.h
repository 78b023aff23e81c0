// Helpers shared by the drawing-library tests.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "draw/Draw.h"
#include "draw/Pixels.h"

namespace drawtest {

// Straight ARGB of the surface pixel at device (x, y).
inline ARGB Pixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  return qz::draw::Unpremultiply(reinterpret_cast<const uint32_t*>(d + y * stride)[x]);
}

inline ARGB Pixel(const xDC& dc, int x, int y) { return Pixel(dc.GetSurface(), x, y); }

// An image whose four quadrants are red, green, blue and white (top-left,
// top-right, bottom-left, bottom-right), each `cell` pixels square.
inline xImage Quadrants(int cell) {
  std::vector<uint32_t> px(static_cast<size_t>(4 * cell * cell), 0);
  for (int y = 0; y < 2 * cell; ++y)
    for (int x = 0; x < 2 * cell; ++x)
      px[y * 2 * cell + x] = y < cell ? (x < cell ? 0xFFFF0000u : 0xFF00FF00u) : (x < cell ? 0xFF0000FFu : 0xFFFFFFFFu);
  xImage img;
  img.SetPixels(px.data(), 2 * cell, 2 * cell, 2 * cell);
  return img;
}

// Pixels of `color` inside the device rectangle `r`.
inline int CountColor(const xDC& dc, const xRect& r, ARGB color) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += Pixel(dc, x, y) == color;
  return n;
}

// Pixels that are not fully transparent inside `r`.
inline int CountPainted(const xDC& dc, const xRect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += (Pixel(dc, x, y) >> 24) != 0;
  return n;
}

}  // namespace drawtest
