/*
 * Turns ARGB colours and images into cairo sources. Both solid-colour functions go through
 * Components, so they treat alpha alike, and CreateImagePattern maps each wrap mode to a cairo
 * extend mode. The two single-axis flips have no such mode and repeat a tile from MirroredTile
 * instead. Patterns returned here belong to the caller.
 */
#include "draw/Paint.h"

namespace qz::draw {

namespace {

void Components(ARGB argb, double& r, double& g, double& b, double& a) {
  const ARGB c = EffectiveArgb(argb);
  // The channels stay straight, not multiplied by alpha, as cairo's rgba calls expect; an alpha of
  // 0x80 becomes 128 / 255, about 0.502.
  a = (c >> 24) / 255.0;
  r = ((c >> 16) & 0xFF) / 255.0;
  g = ((c >> 8) & 0xFF) / 255.0;
  b = (c & 0xFF) / 255.0;
}

// The image next to its mirror image (along x, y or both): repeating this
// tile gives the flipped wrap modes that cairo has no extend mode for.
cairo_surface_t* MirroredTile(cairo_surface_t* image, bool flipX, bool flipY) {
  const int w = cairo_image_surface_get_width(image);
  const int h = cairo_image_surface_get_height(image);
  // Only the flipped axis doubles: a 100 x 50 image flipped along x needs a 200 x 50 tile.
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, flipX ? 2 * w : w, flipY ? 2 * h : h);
  cairo_t* cr = cairo_create(tile);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (int i = 0; i < (flipX ? 2 : 1); ++i) {
    for (int j = 0; j < (flipY ? 2 : 1); ++j) {
      cairo_save(cr);
      cairo_rectangle(cr, i * w, j * h, w, h);
      // The SOURCE operator also clears what lies outside the image, so without this clip each
      // copy would wipe the ones already drawn.
      cairo_clip(cr);
      cairo_matrix_t m;
      // Copy i (or j) = 1 is mirrored about its own centre.
      cairo_matrix_init(&m, i ? -1 : 1, 0, 0, j ? -1 : 1, i ? 2.0 * w : 0, j ? 2.0 * h : 0);
      // For w = 100 the second copy maps x to 200 - x: the image's left edge lands at 200 and its
      // right edge at 100, against the first copy.
      cairo_transform(cr, &m);
      cairo_set_source_surface(cr, image, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  cairo_destroy(cr);
  return tile;
}

}  // namespace

void SetSourceArgb(cairo_t* cr, ARGB argb) {
  double r, g, b, a;
  Components(argb, r, g, b, a);
  cairo_set_source_rgba(cr, r, g, b, a);
}

cairo_pattern_t* CreateSolidPattern(ARGB argb) {
  double r, g, b, a;
  Components(argb, r, g, b, a);
  return cairo_pattern_create_rgba(r, g, b, a);
}

cairo_pattern_t* CreateImagePattern(cairo_surface_t* image, XWrapMode wrap) {
  if (!image) return nullptr;
  cairo_pattern_t* p = nullptr;
  switch (wrap) {
    case XWrapModeTileFlipX:
    case XWrapModeTileFlipY: {
      cairo_surface_t* tile = MirroredTile(image, wrap == XWrapModeTileFlipX, wrap == XWrapModeTileFlipY);
      p = cairo_pattern_create_for_surface(tile);
      // The pattern holds its own reference, so the tile lives until the pattern is destroyed.
      cairo_surface_destroy(tile);
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
      break;
    }
    case XWrapModeTileFlipXY:
      p = cairo_pattern_create_for_surface(image);
      // Reflecting mirrors along both axes, so this mode needs no tile.
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT);
      break;
    case XWrapModeClamp:
      p = cairo_pattern_create_for_surface(image);
      cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
      break;
    case XWrapModeTile:
    default:
      p = cairo_pattern_create_for_surface(image);
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
      break;
  }
  return p;
}

}  // namespace qz::draw
