/*
 * Normalises a face, a float size and style bits on construction and turns them into the text
 * engine's spec on request.
 */
#include "draw/XFont.h"

#include <algorithm>
#include <cmath>

#include "win/TextLayout.h"

xFont::xFont(LPCWSTR face, float size, int style)
    : m_face(face && *face ? face : L"Sans"), m_size(size >= 1.0f ? size : 1.0f), m_style(style & 0xF) {}

qz::text::FontSpec xFont::ToFontSpec() const {
  qz::text::FontSpec spec;
  spec.face = m_face;
  // Halves round up: 12.5 becomes 13.
  spec.pixelSize = std::max(1, static_cast<int>(std::lround(m_size)));
  spec.weight = IsBold() ? 700 : 400;
  spec.italic = IsItalic();
  spec.underline = IsUnderline();
  spec.strikeOut = IsStrikeout();
  return spec;
}
