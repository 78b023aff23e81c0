// Helpers shared by the GDI+ sources (not for callers outside them).
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/GdiPlusTypes.h"
#include "win/ImageCodec.h"

namespace Gdiplus::detail {

// The real path for a home-platform path; false when the path is refused.
bool RealPath(const WCHAR* path, std::string& real);

// True when `hdc` is a device context Graphics can draw on.
bool IsLiveHdc(HDC hdc);

// A cairo context drawing into what `hdc` has selected, with the DC's
// origin and clip applied; null when nothing can be drawn (an empty clip,
// or no live DC). The caller destroys it.
cairo_t* CreateHdcContext(HDC hdc);

// The status a codec result stands for.
Status FromCodec(qz::image::CodecStatus st);

// Straight <-> premultiplied ARGB, one pixel.
inline uint32_t Premultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
}
inline uint32_t Unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto div = [a](uint32_t c) {
    const uint32_t v = (c * 255 + a / 2) / a;
    return v > 255 ? 255u : v;
  };
  return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

// Sets the alpha of n pixels to opaque. Whole blocks of eight go first: a
// fixed trip count is what the compiler turns into vector code at -O2, and
// a frame is millions of pixels.
inline void SetOpaque(uint32_t* __restrict px, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8)
    for (size_t k = 0; k < 8; ++k) px[i + k] |= 0xFF000000u;
  for (; i < n; ++i) px[i] |= 0xFF000000u;
}

// True for the pixel formats bitmaps here can take.
inline bool SupportedFormat(PixelFormat f) {
  return f == PixelFormat24bppRGB || f == PixelFormat32bppRGB || f == PixelFormat32bppARGB ||
         f == PixelFormat32bppPARGB;
}

}  // namespace Gdiplus::detail
