// Writing drawn images to files in the formats the library asks for.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace qz::theme {

// PNG with alpha. False on any failure.
bool WritePng(cairo_surface_t* surface, const std::string& path);
// Baseline JPEG, composited over white (JPEG has no alpha).
bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality = 90);
// A 24-bit bottom-up BMP of the surface over white (the shortcut pictures).
bool WriteBmp(cairo_surface_t* surface, const std::string& path);
// A looping GIF of the frames (each the same size), `delayCs` hundredths of
// a second apart. Pixels are matched to a palette ramp from white to the
// frames' most opaque colour; see the source for why that is enough here.
bool WriteGif(const std::vector<cairo_surface_t*>& frames, const std::string& path, int delayCs);

}  // namespace qz::theme
