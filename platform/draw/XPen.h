// A pen for lines and outlines: an ARGB colour (alpha 0 draws opaque) and a
// width in pixels.
#pragma once

#include "draw/Argb.h"

class xPen {
 public:
  explicit xPen(ARGB color = 0xFF000000u, float width = 1.0f) : m_color(color), m_width(width) {}
  void SetColor(ARGB color) { m_color = color; }
  void SetWidth(float width) { m_width = width; }
  ARGB GetColor() const { return m_color; }
  float GetWidth() const { return m_width; }

 private:
  ARGB m_color;
  float m_width;
};
