#include "draw/XBrush.h"

#include "draw/Paint.h"

cairo_pattern_t* xBrushSolid::CreatePattern() const { return qz::draw::CreateSolidPattern(m_color); }

xBrushTexture::xBrushTexture(const xImage* image, XWrapMode wrap) : m_wrap(wrap) {
  if (image) m_image = *image;
  cairo_matrix_init_identity(&m_toUser);
}

void xBrushTexture::Translate(float dx, float dy) {
  cairo_matrix_t t;
  cairo_matrix_init_translate(&t, dx, dy);
  // Applied after what is there: image -> old transform -> translation.
  cairo_matrix_multiply(&m_toUser, &m_toUser, &t);
}

void xBrushTexture::Scale(float sx, float sy) {
  // Applied before what is there: image -> scale -> old transform.
  cairo_matrix_scale(&m_toUser, sx, sy);
}

void xBrushTexture::ResetTransform() { cairo_matrix_init_identity(&m_toUser); }

cairo_pattern_t* xBrushTexture::CreatePattern() const {
  if (!m_image.IsVaild()) return nullptr;
  cairo_matrix_t toImage = m_toUser;
  if (cairo_matrix_invert(&toImage) != CAIRO_STATUS_SUCCESS) return nullptr;  // a zero scale paints nothing
  cairo_pattern_t* p = qz::draw::CreateImagePattern(m_image.GetSurface(), m_wrap);
  cairo_pattern_set_matrix(p, &toImage);
  cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
  return p;
}
