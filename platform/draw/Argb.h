// Colours of the drawing library: 32-bit ARGB, alpha in the top byte.
#pragma once

#include <cstdint>

typedef uint32_t ARGB;

namespace qz::draw {

// The colour actually painted for `argb`. Callers hand in colours built from
// COLORREF values with the alpha byte left at 0; those mean "opaque", so an
// alpha of 0 is drawn as 0xFF. Every brush, pen and frame goes through here.
constexpr ARGB EffectiveArgb(ARGB argb) { return (argb >> 24) == 0 ? (argb | 0xFF000000u) : argb; }

}  // namespace qz::draw
