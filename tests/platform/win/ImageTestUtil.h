// Builders of small image files for the decoder tests: files in the
// variants our encoders never write (palettes, grey, 16-bit, interlaced,
// CMYK, animations), produced with the format libraries themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz::test {

using Bytes = std::vector<uint8_t>;

// A deterministic picture of straight ARGB pixels: distinct colours along
// both axes, and alpha falling from the left edge when `withAlpha`.
std::vector<uint32_t> Pattern(uint32_t w, uint32_t h, bool withAlpha);

// PNG with explicit layout. color_type as libpng: 0 grey, 2 RGB, 3 palette,
// 4 grey+alpha, 6 RGBA. `samples` holds width*height*channels values of
// `bitDepth` bits each (16-bit values as they are, others in the low bits);
// `palette` is RGB triples, `trns` the palette alphas.
Bytes MakePng(uint32_t w, uint32_t h, int colorType, int bitDepth, const std::vector<uint16_t>& samples,
              bool interlaced = false, const std::vector<uint8_t>& palette = {}, const std::vector<uint8_t>& trns = {});

// JPEG from raw samples: components 1 (grey), 3 (RGB) or 4 (CMYK, written
// with the Adobe marker, so samples are inverted inks: 255 = no ink).
Bytes MakeJpeg(uint32_t w, uint32_t h, int components, const std::vector<uint8_t>& samples, int quality = 95);

struct GifFrameSpec {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indices = {};  // width * height
  int delay = 0;                 // 1/100 s
  int disposal = 0;
  int transparent = -1;
  bool interlaced = false;
};
// An animated GIF with one global palette (RGB triples, a power of two).
Bytes MakeGif(int w, int h, const std::vector<uint8_t>& palette, const std::vector<GifFrameSpec>& frames);

// A PNG header (signature and IHDR with a correct CRC) declaring w x h,
// and nothing else.
Bytes PngHeaderOnly(uint32_t w, uint32_t h);

// A fresh empty folder under the temporary folder, removed by the caller.
std::string MakeTempDir();

}  // namespace qz::test
