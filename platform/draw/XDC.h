// The device context components paint on: a cairo surface with a viewport
// origin, a clip and a smoothing level, saved and restored in pairs.
//
// Coordinates given to an xDC and to xGraphics on it are logical: the device
// (surface) position is the logical one plus the viewport origin.
#pragma once

#include <cairo.h>

#include <vector>

#include "draw/XImage.h"
#include "draw/XRect.h"
#include "draw/XRegion.h"
#include "win/WinTypes.h"

class xDC {
 public:
  // A memory surface of width x height, cleared to transparent. A size that
  // is not positive or over the image limits gives an invalid xDC.
  xDC(int width, int height);
  // Draws on `surface` (an image surface; a reference is taken), for the
  // framework's paint step. A null surface gives an invalid xDC.
  explicit xDC(cairo_surface_t* surface);
  // Draws into the pixels of `image` (which must outlive the xDC).
  explicit xDC(xImage* image);
  ~xDC();
  xDC(const xDC&) = delete;
  xDC& operator=(const xDC&) = delete;

  // Whether there is a surface to draw on; every operation of an invalid xDC
  // fails without effect.
  bool IsValid() const { return m_cr != nullptr; }
  int GetWidth() const;
  int GetHeight() const;
  // The surface, for the framework (flush before reading its pixels).
  cairo_surface_t* GetSurface() const { return m_surface; }

  // Saves origin, clip and smoothing; returns the state's number (1 for the
  // first save, then 2, ...), or 0 on an invalid xDC.
  int SaveXDC();
  // Goes back to the state saved as `n`, discarding it and every later save.
  // FALSE, with nothing changed, for a number that is not saved.
  BOOL RestoreXDC(int n);
  // Narrows the clip to `region` (logical coordinates, placed by the current
  // origin): the new clip is the old one intersected with the region, so a
  // nested paint can never draw outside what its caller allowed. Widening
  // again is done with RestoreXDC. FALSE on an invalid xDC.
  BOOL SetClipRegion(const xRegion& region);
  BOOL SetClipRegion(const xRegion* region);  // FALSE for null
  // Moves the viewport origin by (dx, dy): logical (0, 0) lands dx, dy
  // further right and down.
  void OffsetViewportOrg(int dx, int dy);
  xPoint GetViewportOrg() const { return m_state.origin; }

  // Copies the pixels of `src` (this xDC's logical coordinates) to `dst` in
  // `hdc`'s logical coordinates, scaled when the sizes differ, alpha
  // included; the HDC's clip applies. FALSE for a null or stale HDC or an
  // empty rectangle.
  BOOL MapToHDC(HDC hdc, const xRect& dst, const xRect& src);
  // The other way: copies `src` of `hdc` (its logical coordinates) into
  // `dst` of this xDC (logical coordinates), inside this xDC's clip box.
  BOOL MapFromHDC(HDC hdc, const xRect& dst, const xRect& src);

  // Device bounds of the clip: the surface when no clip region is set.
  xRect GetClipBox() const;
  bool HasClipRegion() const { return !m_state.clips.empty(); }
  // `r` in device coordinates.
  xRect ToDevice(const xRect& r) const;

  // Smoothing level of lines, fills and image edges: 0 off, above 0 on
  // (kept with the saved state). xGraphics::SetSmoothLevel sets it.
  void SetSmoothLevel(int level) { m_state.smooth = level; }
  int GetSmoothLevel() const { return m_state.smooth; }

  // For the drawing code: a cairo context with the clip applied in device
  // space and the origin as its translation; EndPaint undoes both. Null on an
  // invalid xDC.
  cairo_t* BeginPaint();
  void EndPaint();

 private:
  struct ClipShape {
    xRect rect;  // device
    int cornerW;
    int cornerH;
  };
  struct State {
    xPoint origin;
    std::vector<ClipShape> clips;  // intersected; empty = no clip
    xRect clipBox;                 // device bounds of the intersection
    int smooth = 0;
  };
  void Attach(cairo_surface_t* surface);

  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cr = nullptr;
  State m_state;
  std::vector<State> m_saved;
};
