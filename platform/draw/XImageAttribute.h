// Colour adjustment applied to an image as it is drawn: a 5x5 colour matrix
// over straight (not premultiplied) colour components in 0..1. A pixel is the
// row vector [r g b a 1]; the result is that vector times the matrix, so row 4
// holds offsets added to each component.
#pragma once

#include "draw/Argb.h"

class xImageAttribute {
 public:
  // The identity matrix: images draw unchanged.
  xImageAttribute();

  // Sets the whole matrix (m[row][column]).
  void SetColorMatrix(const float m[5][5]);
  // Grey by luminance (0.299 r + 0.587 g + 0.114 b), alpha kept.
  void SetGrayScale();
  // Multiplies every pixel's alpha by `alpha` (0..1), colours kept.
  void SetAlpha(float alpha);
  // Back to the identity.
  void Reset();

  bool IsIdentity() const;
  // The colour `argb` (straight) after the matrix, each component clamped.
  ARGB Apply(ARGB argb) const;

 private:
  float m_m[5][5];
};
