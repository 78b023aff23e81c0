// The platform layer's smoke program: writes a picture to the folder given.
#include <cairo.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : ".";
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 200);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
  cairo_rectangle(cr, 20, 20, 120, 80);
  cairo_fill(cr);
  cairo_destroy(cr);
  const std::string path = out + "/smoke.png";
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::printf("%s %s\n", ok ? "wrote" : "failed to write", path.c_str());
  return ok ? 0 : 1;
}
