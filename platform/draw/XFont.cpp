#include "draw/XFont.h"

xFont::xFont(LPCWSTR face, float size, int style)
    : m_face(face && *face ? face : L"Sans"), m_size(size >= 1.0f ? size : 1.0f), m_style(style & 0xF) {}
