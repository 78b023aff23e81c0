// The theme's images as data: every picture the library loads, by the path it
// loads it with, its size and how it is drawn. The generator writes them all;
// the theme tests check them against this same table.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qz::theme {

enum class Format { Png, Jpeg, Gif, Bmp };

// How the cells of a multi-state picture are laid out. For a GIF the cells
// are the frames of the animation instead.
enum class Strip { None, Horizontal, Vertical };

// Draws cell `cell` of an image into the box (0, 0, w, h); the caller has
// moved the origin to the cell and clipped to it.
using DrawCell = std::function<void(cairo_t* cr, int cell, double w, double h)>;

struct ImageSpec {
  std::string path;  // as the library writes it: "contactlist\\x.png"
  int width = 0;     // the whole image
  int height = 0;
  int cells = 1;
  Strip strip = Strip::None;
  DrawCell draw;

  Format format() const;
  int cellWidth() const { return strip == Strip::Horizontal ? width / cells : width; }
  int cellHeight() const { return strip == Strip::Vertical ? height / cells : height; }
  // The file's place under the theme folder: "/" for "\\", no leading
  // separator ("\\common\\a.png" is "common/a.png").
  std::string diskPath() const;
};

// Every image of the theme, in a stable order.
const std::vector<ImageSpec>& ThemeImages();

// Draws one image (every cell, or the first frame of an animation) into a
// new ARGB surface of the image's size. The caller destroys it.
cairo_surface_t* RenderImage(const ImageSpec& spec);
// Draws frame `frame` of an animated image (GIF) into a new surface.
cairo_surface_t* RenderFrame(const ImageSpec& spec, int frame);

}  // namespace qz::theme
