// qz_theme_gen: draws every image of the default theme.
//
//   qz_theme_gen --out DIR     write the images under DIR (folders made)
//   qz_theme_gen --list        print the image table
//   qz_theme_gen --sheet DIR [TEXT]
//                              write DIR/contact-sheet.png, every image (or
//                              those whose path holds TEXT) on a grid with
//                              its name, for a person to look at
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ImageTable.h"
#include "Shapes.h"
#include "Writers.h"

namespace fs = std::filesystem;
using namespace qz::theme;

namespace {

// In hundredths of a second, the GIF unit: 10 holds each frame for 100 ms.
constexpr int kGifFrameDelayCs = 10;

// Picks the writer from the format of the spec and reports failure as false, leaving the message
// to main. The surfaces it renders are its own to destroy, whether or not the write succeeded.
bool WriteOne(const ImageSpec& spec, const fs::path& root) {
  // The disk path has to stay relative: joining an absolute path with `/` would discard `root`.
  const fs::path file = root / spec.diskPath();
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // The error code is tested, not the return value, because create_directories also returns false
  // when the folder already exists.
  if (ec) return false;
  const std::string name = file.string();
  if (spec.format() == Format::Gif) {
    std::vector<cairo_surface_t*> frames;
    // For a GIF, `cells` counts frames, so each one is rendered to a surface of its own.
    for (int i = 0; i < spec.cells; ++i) frames.push_back(RenderFrame(spec, i));
    const bool ok = WriteGif(frames, name, kGifFrameDelayCs);
    for (cairo_surface_t* f : frames) cairo_surface_destroy(f);
    return ok;
  }
  cairo_surface_t* s = RenderImage(spec);
  const bool ok = spec.format() == Format::Jpeg  ? WriteJpeg(s, name)
                  : spec.format() == Format::Bmp ? WriteBmp(s, name)
                                                 : WritePng(s, name);
  cairo_surface_destroy(s);
  return ok;
}

// The word List puts between the cell count and the cell size. The format is tested first because
// the cells of a GIF are frames, whatever its strip says.
const char* StripName(const ImageSpec& s) {
  if (s.format() == Format::Gif) return "frames";
  switch (s.strip) {
    case Strip::Horizontal: return "across";
    case Strip::Vertical: return "down";
    case Strip::None: break;
  }
  return "";
}

void List() {
  for (const ImageSpec& s : ThemeImages()) {
    std::printf("%s\t%dx%d", s.path.c_str(), s.width, s.height);
    if (s.cells > 1) std::printf("\t%d %s of %dx%d", s.cells, StripName(s), s.cellWidth(), s.cellHeight());
    std::printf("\n");
  }
}

// One cell of the sheet per image: the image on a light checkerboard, shown
// twice its size when it fits (scaled down when it does not), and its name.
bool WriteSheet(const fs::path& dir, std::string_view filter) {
  constexpr int kCols = 6, kCellW = 200, kCellH = 132, kPicH = 92, kPad = 8;
  std::vector<const ImageSpec*> images;
  for (const ImageSpec& spec : ThemeImages())
    if (spec.path.find(filter) != std::string::npos) images.push_back(&spec);
  // Rounds up, so 13 images take (13 + 5) / 6 = 3 rows. The minimum of one keeps the sheet from
  // having no height when the filter matches nothing.
  const int rows = std::max(1, static_cast<int>((images.size() + kCols - 1) / kCols));
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCols * kCellW, rows * kCellH);
  cairo_t* cr = cairo_create(sheet);
  Rgb(cr, 0xFFFFFF);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans 7");
  pango_layout_set_font_description(layout, font);
  // Pango measures in 1/PANGO_SCALE units, hence the factor. Wrapping by character lets a long
  // path break where it has no spaces.
  pango_layout_set_width(layout, (kCellW - 2 * kPad) * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);

  for (size_t i = 0; i < images.size(); ++i) {
    const ImageSpec& spec = *images[i];
    // Images fill the grid row by row: image 8 goes to column 2 of row 1, at (400, 132).
    const double x0 = static_cast<double>(i % kCols) * kCellW, y0 = static_cast<double>(i / kCols) * kCellH;
    // Checkerboard behind the picture shows what is transparent.
    cairo_save(cr);
    cairo_rectangle(cr, x0 + kPad, y0 + kPad, kCellW - 2 * kPad, kPicH);
    cairo_clip(cr);
    for (int cy = 0; cy < kPicH; cy += 8)
      for (int cx = 0; cx < kCellW; cx += 8) {
        // The squares run past the right edge of the picture area; the clip trims them.
        cairo_rectangle(cr, x0 + kPad + cx, y0 + kPad + cy, 8, 8);
        Rgb(cr, ((cx + cy) / 8) % 2 ? 0xEDEFF2 : 0xF8F9FA);
        cairo_fill(cr);
      }
    cairo_surface_t* img = RenderImage(spec);
    const double room = kCellW - 2.0 * kPad;
    // The smallest limit wins: 4 or 2 times by image count, then the room across and down. On a
    // full sheet a 16 by 16 icon gets min(2, 11.5, 5.75) = 2, and a 368 wide image gets at most
    // 0.5.
    const double zoom = std::min({images.size() <= 12 ? 4.0 : 2.0, room / spec.width, kPicH / double(spec.height)});
    const double w = spec.width * zoom, h = spec.height * zoom;
    cairo_translate(cr, x0 + kPad + (room - w) / 2, y0 + kPad + (kPicH - h) / 2);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, img, 0, 0);
    // The filter belongs to the source pattern, so it must be set after the source. Nearest keeps
    // enlarged pixels sharp; reduced images are smoothed.
    cairo_pattern_set_filter(cairo_get_source(cr), zoom >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    // Drops the clip, offset and zoom together, so the label below is placed in sheet coordinates
    // and at normal size.
    cairo_restore(cr);
    cairo_surface_destroy(img);

    char size[64];
    std::snprintf(size, sizeof size, "  %dx%d", spec.width, spec.height);
    const std::string label = spec.diskPath() + size;
    pango_layout_set_text(layout, label.c_str(), -1);
    Rgb(cr, 0x4A5361);
    cairo_move_to(cr, x0 + kPad, y0 + kPad + kPicH + 3);
    pango_cairo_show_layout(cr, layout);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The folder is made first, and a failure there skips the write.
  const bool ok = !ec && WritePng(sheet, (dir / "contact-sheet.png").string());
  cairo_surface_destroy(sheet);
  return ok;
}

int Usage() {
  std::fprintf(stderr, "usage: qz_theme_gen --out DIR | --list | --sheet DIR [TEXT]\n");
  return 2;
}

}  // namespace

// Exits with 0 on success, 1 when an image or the sheet could not be written, and 2 on wrong
// arguments.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view cmd = argv[1];
  if (cmd == "--list" && argc == 2) {
    List();
    return 0;
  }
  // A --list with extra arguments gets past this test but ends in the usage text further down, as
  // its command is not --out.
  if (argc < 3) return Usage();
  const fs::path dir = argv[2];
  if (cmd == "--sheet" && argc <= 4) {
    if (!WriteSheet(dir, argc == 4 ? argv[3] : "")) {
      std::fprintf(stderr, "qz_theme_gen: cannot write %s/contact-sheet.png\n", dir.string().c_str());
      return 1;
    }
    return 0;
  }
  if (cmd != "--out" || argc != 3) return Usage();
  // One failed image does not stop the run: each failure is reported and the rest are still
  // written.
  int failed = 0;
  for (const ImageSpec& spec : ThemeImages()) {
    if (!WriteOne(spec, dir)) {
      std::fprintf(stderr, "qz_theme_gen: cannot write %s\n", (dir / spec.diskPath()).string().c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
