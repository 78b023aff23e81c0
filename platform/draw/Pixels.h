// Pixel conversions shared by the drawing code: cairo keeps premultiplied
// ARGB, callers and colour matrices work on straight ARGB.
#pragma once

#include <algorithm>
#include <cstdint>

#include "draw/Argb.h"

namespace qz::draw {

inline uint32_t Premultiply(ARGB c) {
  const uint32_t a = c >> 24;
  if (a == 0xFF) return c;
  if (a == 0) return 0;
  auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (mul((c >> 16) & 0xFF) << 16) | (mul((c >> 8) & 0xFF) << 8) | mul(c & 0xFF);
}

inline ARGB Unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 0xFF) return p;
  if (a == 0) return 0;
  auto div = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

}  // namespace qz::draw
