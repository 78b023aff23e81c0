// Brushes for fills and text: a solid colour or a texture image.
#pragma once

#include <cairo.h>

#include "draw/Argb.h"
#include "draw/XImage.h"
#include "draw/XWrapMode.h"

// What every brush can do: make the cairo source it paints with.
class xBrush {
 public:
  virtual ~xBrush() = default;
  // A new cairo pattern in user space (the caller destroys it); null when the
  // brush has nothing to paint (a texture brush without a valid image).
  virtual cairo_pattern_t* CreatePattern() const = 0;
  // The colour a solid brush paints (alpha 0 made opaque); 0 for textures.
  virtual ARGB GetPaintColor() const { return 0; }
  // The texture image, or null for a solid brush.
  virtual const xImage* GetTexture() const { return nullptr; }
};

// A brush of one ARGB colour; an alpha of 0 paints opaque.
class xBrushSolid : public xBrush {
 public:
  explicit xBrushSolid(ARGB color = 0xFF000000u) : m_color(color) {}
  void SetColor(ARGB color) { m_color = color; }
  ARGB GetColor() const { return m_color; }
  cairo_pattern_t* CreatePattern() const override;
  ARGB GetPaintColor() const override { return qz::draw::EffectiveArgb(m_color); }

 private:
  ARGB m_color;
};

// A brush that paints an image, repeated beyond its edges by the wrap mode.
// Without a transform the image's top-left sits at the user origin (0, 0).
// Scale sizes the image about its own top-left and Translate moves it, in
// whichever order they are called: Translate(x, y) with Scale(s, t) puts the
// image, s x t times its size, with its top-left at (x, y).
class xBrushTexture : public xBrush {
 public:
  // `image` is copied, so the brush does not depend on it staying alive.
  xBrushTexture(const xImage* image, XWrapMode wrap = XWrapModeTile);
  // Moves the image by (dx, dy) (adds to earlier moves).
  void Translate(float dx, float dy);
  // Scales the image by (sx, sy) about its top-left (multiplies earlier scales).
  void Scale(float sx, float sy);
  // Forgets Translate and Scale.
  void ResetTransform();
  cairo_pattern_t* CreatePattern() const override;
  const xImage* GetTexture() const override { return m_image.IsVaild() ? &m_image : nullptr; }

 private:
  xImage m_image;
  XWrapMode m_wrap;
  cairo_matrix_t m_toUser;  // image space -> user space
};
