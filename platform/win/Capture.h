// Pictures of windows: the window tree is painted synchronously first.
#pragma once

#include <cairo.h>

#include <string>

#include "win/User.h"

namespace qz::win {

// Delivers the pending paints of the window and its descendants (shown or
// not: the window is pictured as if visible) and returns a new ARGB32 image
// of the window's area (caller destroys), or null for a bad handle.
cairo_surface_t* CaptureWindowImage(HWND hwnd);

// The same, written as a PNG to `path` (UTF-8). E_HANDLE for a bad window,
// E_FAIL when the file cannot be written.
HRESULT CaptureWindowToPng(HWND hwnd, const std::string& path);

}  // namespace qz::win
