// The framework's image holder for state images: one skin image holding a
// strip of equal frames side by side, one frame per state, drawn stretched
// into any rectangle. The drawing settings choose how a frame stretches:
// mode 0 scales the whole frame; mode 1 keeps `left` and `right` pixels at
// the frame's ends unscaled and stretches the middle across (the ends shrink
// in proportion when the rectangle is narrower than both).
#pragma once

#include "draw/XGraphics.h"
#include "ui/ResImageObject.h"

class CSmartImage {
 public:
  CSmartImage();
  ~CSmartImage();
  CSmartImage(const CSmartImage&) = delete;
  CSmartImage& operator=(const CSmartImage&) = delete;

  // Loads the image through the image object (see CResImageObject::SetXImage)
  // and takes `frames` as the frame count. Null when the file is missing.
  xImage* SetXImage(LPCWSTR path, BOOL colorize, BOOL shared, int frames);
  // The image object (never null).
  CResImageObject* GetImageObject() const { return m_image; }
  CResImageObject* operator->() const { return m_image; }

  // Frames in the strip (at least 1).
  void SetFrameCount(int frames);
  int GetFrameCount() const { return m_frames; }
  // The stretch mode and the two end widths (see above).
  void SetDrawSettings(int mode, int left, int right);

  // Whether an image is loaded.
  BOOL IsValid() const;
  // Size of one frame; 0 without an image.
  int GetFrameWidth() const;
  int GetFrameHeight() const;

  // Draws frame `frame` into `rect` at `opacity` (0..1). FALSE, drawing
  // nothing, without an image, for an empty rectangle or a frame outside
  // 0 .. frame count - 1.
  BOOL DrawImage(xGraphics& graphics, const xRect& rect, int frame, float opacity = 1.0f) const;
  BOOL DrawImage(xDC* dc, const xRect& rect, int frame, float opacity = 1.0f) const;

 private:
  CResImageObject* m_image;
  int m_frames = 1;
  int m_mode = 0;
  int m_left = 0;
  int m_right = 0;
};
