// Internal helpers that turn the library's colours and images into cairo
// sources. Not for callers outside the drawing library.
#pragma once

#include <cairo.h>

#include "draw/Argb.h"
#include "draw/XWrapMode.h"

namespace qz::draw {

// Sets `cr`'s source to `argb` after the alpha-0 rule.
void SetSourceArgb(cairo_t* cr, ARGB argb);
// A solid pattern of `argb` after the alpha-0 rule.
cairo_pattern_t* CreateSolidPattern(ARGB argb);
// A pattern of `image` (pattern space = image pixels) continued outside the
// image as `wrap` says. Null for a null image.
cairo_pattern_t* CreateImagePattern(cairo_surface_t* image, XWrapMode wrap);

}  // namespace qz::draw
