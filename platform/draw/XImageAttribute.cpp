/*
 * Builds a 5x5 colour matrix and passes single colours through it. The setters write m_m in place;
 * SetGrayScale starts from the identity and so drops an earlier alpha, which means SetAlpha has to
 * come after it.
 */
#include "draw/XImageAttribute.h"

#include <algorithm>
#include <cmath>

xImageAttribute::xImageAttribute() { Reset(); }

void xImageAttribute::Reset() {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) m_m[r][c] = r == c ? 1.0f : 0.0f;
}

void xImageAttribute::SetColorMatrix(const float m[5][5]) {
  if (!m) return;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) m_m[r][c] = m[r][c];
}

void xImageAttribute::SetGrayScale() {
  Reset();
  const float w[3] = {0.299f, 0.587f, 0.114f};
  // The three colour columns get the same weights: 0xFFFF0000 gives 0.299 * 255 = 76.2, so 76 in
  // r, g and b.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m_m[r][c] = w[r];
}

// Overwrites one factor, so 0.5 set twice stays 0.5.
void xImageAttribute::SetAlpha(float alpha) { m_m[3][3] = std::clamp(alpha, 0.0f, 1.0f); }

bool xImageAttribute::IsIdentity() const {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (m_m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
  return true;
}

ARGB xImageAttribute::Apply(ARGB argb) const {
  const float in[5] = {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                       (argb >> 24) / 255.0f, 1.0f};
  unsigned out[4];
  for (int c = 0; c < 4; ++c) {
    float v = 0;
    for (int r = 0; r < 5; ++r) v += in[r] * m_m[r][c];
    out[c] = static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  }
  return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}
