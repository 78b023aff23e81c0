// Writes the image fuzz targets' seed pictures: small files of every layout
// the decoders read (depths, palettes, alpha, interlacing, animation, header
// kinds), drawn here rather than kept in git.
//
//   fuzz_make_corpus <folder>   writes <folder>/fuzz_<format>/<name>.<ext>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageTestUtil.h"
#include "win/ImageCodec.h"

namespace {

using qz::test::Bytes;
namespace image = qz::image;

// A BMP with a 40-byte (or 12-byte core) header, laid out by hand so that
// the layouts our encoder never writes are seeded too.
Bytes MakeBmp(int w, int h, int bpp, bool core, bool topDown, const std::vector<uint32_t>& masks = {}) {
  const bool fields = !masks.empty();
  const int paletteCount = bpp <= 8 ? (1 << bpp) : 0;
  const int entry = core ? 3 : 4;
  const uint32_t header = core ? 12 : 40;
  const uint32_t stride = ((w * bpp + 31) / 32) * 4;
  const uint32_t offset = 14 + header + 4 * static_cast<uint32_t>(masks.size()) + paletteCount * entry;
  Bytes b(offset + stride * h, 0);
  auto le16 = [&](size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
  };
  auto le32 = [&](size_t at, uint32_t v) {
    le16(at, v & 0xFFFF);
    le16(at + 2, v >> 16);
  };
  b[0] = 'B';
  b[1] = 'M';
  le32(2, static_cast<uint32_t>(b.size()));
  le32(10, offset);
  le32(14, header);
  if (core) {
    le16(18, w);
    le16(20, topDown ? static_cast<uint16_t>(-h) : h);
    le16(22, 1);
    le16(24, bpp);
  } else {
    le32(18, w);
    le32(22, topDown ? static_cast<uint32_t>(-h) : h);
    le16(26, 1);
    le16(28, bpp);
    le32(30, fields ? (masks.size() == 4 ? 6 : 3) : 0);
    le32(34, stride * h);
  }
  size_t at = 14 + header;
  for (uint32_t m : masks) le32(at, m), at += 4;
  for (int i = 0; i < paletteCount; ++i, at += entry) {
    b[at] = static_cast<uint8_t>(i * 37);
    b[at + 1] = static_cast<uint8_t>(255 - i * 17);
    b[at + 2] = static_cast<uint8_t>(i * 91);
  }
  for (size_t i = offset; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 29 + 7);
  return b;
}

std::vector<uint16_t> Samples(size_t count, uint16_t max) {
  std::vector<uint16_t> s(count);
  for (size_t i = 0; i < count; ++i) s[i] = static_cast<uint16_t>((i * 2654435761u >> 7) % (uint32_t{max} + 1));
  return s;
}

std::vector<uint8_t> Bytes8(size_t count) {
  std::vector<uint8_t> s(count);
  for (size_t i = 0; i < count; ++i) s[i] = static_cast<uint8_t>(i * 53 + 11);
  return s;
}

bool Write(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
  if (bytes.empty()) {
    std::fprintf(stderr, "fuzz_make_corpus: %s came out empty\n", name.c_str());
    return false;
  }
  return image::WriteFileBytes((dir / name).string(), bytes) == image::CodecStatus::Ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const char* t : {"fuzz_png", "fuzz_jpeg", "fuzz_gif", "fuzz_bmp"}) std::filesystem::create_directories(root / t);
  const auto png = root / "fuzz_png", jpeg = root / "fuzz_jpeg", gif = root / "fuzz_gif", bmp = root / "fuzz_bmp";

  const auto rgba = qz::test::Pattern(7, 5, true);
  const auto rgb = qz::test::Pattern(16, 9, false);
  const image::PixelView rgbaView{rgba.data(), 7, 5, 7};
  const image::PixelView rgbView{rgb.data(), 16, 9, 16};
  bool ok = true;
  Bytes out;

  // PNG: our encoder's output and libpng's other colour types and depths.
  ok &= image::EncodePng(rgbaView, out) == image::CodecStatus::Ok && Write(png, "rgba8.png", out);
  ok &= Write(png, "grey1.png", qz::test::MakePng(9, 3, 0, 1, Samples(27, 1)));
  ok &= Write(png, "grey16.png", qz::test::MakePng(4, 4, 0, 16, Samples(16, 65535)));
  ok &= Write(png, "rgb16-interlaced.png", qz::test::MakePng(5, 6, 2, 16, Samples(90, 65535), true));
  ok &= Write(png, "palette4-trns.png",
              qz::test::MakePng(6, 2, 3, 4, Samples(12, 3), false, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}, {0, 128}));
  ok &= Write(png, "grey-alpha.png", qz::test::MakePng(3, 3, 4, 8, Samples(18, 255)));

  // JPEG: RGB from our encoder, grey and CMYK (Adobe marker) from libjpeg.
  ok &= image::EncodeJpeg(rgbView, 75, out) == image::CodecStatus::Ok && Write(jpeg, "rgb.jpg", out);
  ok &= Write(jpeg, "grey.jpg", qz::test::MakeJpeg(8, 8, 1, Bytes8(64), 50));
  ok &= Write(jpeg, "cmyk.jpg", qz::test::MakeJpeg(8, 4, 4, Bytes8(128), 80));

  // GIF: a still from our encoder; an animation with disposal, transparency
  // and an interlaced frame.
  ok &= image::EncodeGif(rgbaView, out) == image::CodecStatus::Ok && Write(gif, "still.gif", out);
  ok &= Write(gif, "animated.gif",
              qz::test::MakeGif(6, 4, {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0},
                                {{0, 0, 6, 4, std::vector<uint8_t>(24, 1), 10, 1, -1, false},
                                 {1, 1, 3, 2, {2, 0, 2, 3, 0, 3}, 20, 2, 0, false},
                                 {0, 0, 2, 4, {1, 2, 3, 1, 2, 3, 1, 2}, 5, 3, 3, true}}));

  // BMP: our encoder with and without alpha, then each header kind and depth.
  ok &= image::EncodeBmp(rgbaView, true, out) == image::CodecStatus::Ok && Write(bmp, "argb32.bmp", out);
  ok &= image::EncodeBmp(rgbView, false, out) == image::CodecStatus::Ok && Write(bmp, "rgb24.bmp", out);
  ok &= Write(bmp, "pal1.bmp", MakeBmp(9, 3, 1, false, false));
  ok &= Write(bmp, "pal4-topdown.bmp", MakeBmp(5, 4, 4, false, true));
  ok &= Write(bmp, "pal8-core.bmp", MakeBmp(4, 3, 8, true, false));
  ok &= Write(bmp, "rgb555.bmp", MakeBmp(3, 3, 16, false, false));
  ok &= Write(bmp, "rgb565-fields.bmp", MakeBmp(3, 2, 16, false, false, {0xF800, 0x07E0, 0x001F}));
  ok &= Write(bmp, "argb-fields.bmp", MakeBmp(2, 2, 32, false, true, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}));
  if (!ok) {
    std::fprintf(stderr, "fuzz_make_corpus: could not write every seed under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
