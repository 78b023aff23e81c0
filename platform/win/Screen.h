// The virtual screen: its monitors and its contents, which tests may set.
#pragma once

#include <cairo.h>

#include <vector>

#include "win/User.h"

namespace qz::win {

struct Monitor {
  RECT rect;  // screen coordinates; the primary monitor starts at (0,0)
  RECT work;  // the work area; empty means the whole monitor
  bool primary = false;
};

// Replaces the monitors (the first primary one, or the first one, is
// primary). An empty list restores the default single 1920x1080 monitor.
void SetMonitors(const std::vector<Monitor>& monitors);
std::vector<Monitor> GetMonitors();

// Makes the screen DC (GetDC(NULL)) show `image` (a reference is taken)
// instead of the composite of the top-level windows; null restores it. The
// image's (0,0) is the virtual screen's top-left.
void SetScreenImage(cairo_surface_t* image);
// Makes GetDC(NULL) fail, as when the screen cannot be read.
void SetScreenCaptureFails(bool fails);

// A new image of the virtual screen as GetDC(NULL) shows it (caller destroys).
cairo_surface_t* ComposeScreen();

// Paints the part `r` of the virtual screen (coordinates from its top-left)
// on `cr`, whose user space has the virtual screen's top-left at (0,0): the
// screen image, or the desktop and the top-level windows as they are now.
// Every pixel of `r` is painted opaque.
void PaintScreen(cairo_t* cr, const RECT& r);

}  // namespace qz::win
