/*
 * Saves cairo image surfaces as PNG, BMP, JPEG or GIF files and returns false on the failures it
 * detects. PNG goes straight through cairo, which keeps the alpha. BMP and JPEG have none here, so
 * their pixels are laid over white row by row. GIF first reduces all frames to indexes into one
 * shared palette and only then opens the file. The pixel code assumes 32-bit premultiplied ARGB
 * surfaces, and the surfaces stay the caller's to destroy.
 */
#include "Writers.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace qz::theme {

namespace {

struct Pixel {
  double a, r, g, b;  // premultiplied, 0..1
};

Pixel At(cairo_surface_t* s, int x, int y) {
  // Rows are `stride` bytes apart, which may exceed 4 * width. The pixel is one native-endian word
  // with alpha in the top byte, so shifts work on either byte order.
  const auto* row = cairo_image_surface_get_data(s) + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  uint32_t v;
  std::memcpy(&v, row + 4 * x, 4);
  return {((v >> 24) & 0xFF) / 255.0, ((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// Lets unique_ptr close the file on every return path; it is not called for a null pointer, so a
// failed fopen needs no special case.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WritePng(cairo_surface_t* surface, const std::string& path) {
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteBmp(cairo_surface_t* surface, const std::string& path) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels need 15 bytes, and (15 + 3) & ~3 gives
  // 16.
  const int rowBytes = (w * 3 + 3) & ~3;
  const uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * static_cast<uint32_t>(h);
  unsigned char header[54] = {'B', 'M'};
  // Stores a value low byte first, as BMP requires, whatever the host's byte order. Header fields
  // not set below stay zero, which includes the compression field: uncompressed.
  auto put32 = [&header](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put32(2, 54 + imageBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  // A positive height means the rows are stored bottom up, which is why the loop below runs from h
  // - 1 to 0.
  put32(22, static_cast<uint32_t>(h));
  header[26] = 1;
  header[28] = 24;
  put32(34, imageBytes);
  if (std::fwrite(header, 1, sizeof header, file.get()) != sizeof header) return false;
  // Zeroed once; the pixel loop never touches the padding at the end, so it stays zero.
  std::vector<unsigned char> row(static_cast<size_t>(rowBytes), 0);
  for (int y = h - 1; y >= 0; --y) {
    const auto* px = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // Premultiplied ARGB over white.
      const uint32_t p = px[x], a = p >> 24;
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = (p >> (8 * c)) & 0xFF;
        // White shows through by 255 - a. A premultiplied channel is at most a, so the sum fits a
        // byte: a 128 with v 64 gives 64 + 127 = 191. Byte 0 of the pixel is blue, matching BMP's
        // blue, green, red order.
        row[static_cast<size_t>(x) * 3 + c] = static_cast<unsigned char>(v + (255 - a));
      }
    }
    if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size()) return false;
  }
  return true;
}

bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);  // errors end the process: fine for a build tool
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file.get());
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; they also reset the
  // quality, so jpeg_set_quality has to follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Pixel p = At(surface, x, y);
      const double white = 1.0 - p.a;  // premultiplied over white
      row[3 * x] = static_cast<JSAMPLE>(std::lround((p.r + white) * 255));
      row[3 * x + 1] = static_cast<JSAMPLE>(std::lround((p.g + white) * 255));
      row[3 * x + 2] = static_cast<JSAMPLE>(std::lround((p.b + white) * 255));
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Checked after jpeg_finish_compress, which flushes the last buffered bytes to the file.
  return std::ferror(file.get()) == 0;
}

// The theme's animations are one ink colour at varying coverage (a spinner).
// Such pixels lie on the line from white to the ink once laid over white, so
// a 255-step ramp on that line is exact; index 0 is transparent. A frame
// with a second colour is refused rather than written wrong.
bool WriteGif(const std::vector<cairo_surface_t*>& frames, const std::string& path, int delayCs) {
  if (frames.empty()) return false;
  // The first frame's size governs the reads of all the others, so every frame must have the same
  // size.
  const int w = cairo_image_surface_get_width(frames[0]), h = cairo_image_surface_get_height(frames[0]);
  // The ink: the most opaque pixel's own colour.
  Pixel ink{0, 0, 0, 0};
  for (cairo_surface_t* f : frames)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (const Pixel p = At(f, x, y); p.a > ink.a) ink = p;
  // Frames with no visible pixel have no ink to build a palette from, and are refused.
  if (ink.a <= 0) return false;
  // Dividing by alpha undoes the premultiplication and gives the ink at full strength.
  const double ir = ink.r / ink.a, ig = ink.g / ink.a, ib = ink.b / ink.a;

  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  if (!map) return false;
  map->Colors[0] = {255, 255, 255};
  for (int i = 1; i < 256; ++i) {
    // Index 1 is white and 255 the pure ink; 128 gives t = 127 / 254, an even mix of the two.
    const double t = (i - 1) / 254.0;
    auto mix = [t](double c) { return static_cast<GifByteType>(std::lround((t * c + (1 - t)) * 255)); };
    map->Colors[i] = {mix(ir), mix(ig), mix(ib)};
  }

  // Indexing finishes before the file is opened, so a refused frame leaves an existing file as it
  // was.
  std::vector<std::vector<GifByteType>> indexed;
  for (cairo_surface_t* f : frames) {
    std::vector<GifByteType> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Pixel p = At(f, x, y);
        // A pixel of pure ink equals alpha times the ink colour in each channel. The 0.05
        // allowance, about 13 steps of 255 summed over three channels, absorbs rounding in faint
        // pixels.
        if (std::fabs(p.r - p.a * ir) + std::fabs(p.g - p.a * ig) + std::fabs(p.b - p.a * ib) > 0.05) {
          GifFreeMapObject(map);
          return false;
        }
        // GIF has no partial transparency: coverage under a quarter vanishes, and the rest becomes
        // an opaque blend with white. Coverage 0.5 gives 1 + 127 = 128, full coverage 255.
        px[static_cast<size_t>(y) * w + x] = p.a < 0.25 ? 0 : static_cast<GifByteType>(1 + std::lround(p.a * 254));
      }
    }
    indexed.push_back(std::move(px));
  }

  int err = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
  if (!gif) {
    GifFreeMapObject(map);
    return false;
  }
  // Extensions belong to GIF89a, and the version has to be chosen before the screen descriptor
  // writes the header.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
  // Loop for ever.
  GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block id 1, then a 16-bit repeat count, low byte first; zero means no limit.
  GifByteType loop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK && EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
       EGifPutExtensionTrailer(gif) == GIF_OK;
  // The control block must come before the image it applies to. The delay is stored low byte
  // first, so 10 becomes 10, 0.
  for (auto& px : indexed) {
    // Graphic control: restore to background, transparent index 0.
    GifByteType gce[] = {static_cast<GifByteType>((2 << 2) | 1), static_cast<GifByteType>(delayCs & 0xFF),
                         static_cast<GifByteType>(delayCs >> 8), 0};
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof gce, gce) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(gif, px.data() + static_cast<size_t>(y) * w, w) == GIF_OK;
  }
  // The close comes first in the expression so that it runs even after an earlier failure.
  ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
  GifFreeMapObject(map);
  return ok;
}

}  // namespace qz::theme
