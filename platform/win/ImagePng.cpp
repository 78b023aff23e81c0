// PNG through libpng's simplified interface: it expands palettes, grey,
// 16-bit samples, tRNS and interlacing into 8-bit BGRA, which in memory is
// our 0xAARRGGBB on a little-endian machine.
#include <png.h>

#include <cstring>

#include "win/ImageCodec.h"
#include "win/ImageCodecDetail.h"

namespace qz::image {

namespace {
// Deflate expands at most about 1032:1, and a pixel takes at least one bit.
constexpr uint64_t kPngPixelsPerByte = 1032 * 8;
// Walks the chunk list: true when it ends in IEND inside the data. libpng
// stops reading after the last pixel row, so without this a file cut after
// its image data would pass.
bool HasEnd(std::span<const uint8_t> data) {
  size_t at = 8;
  while (at + 12 <= data.size()) {
    const uint64_t len = detail::Be32(data.data() + at);
    if (std::memcmp(data.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + len;
  }
  return false;
}

}  // namespace

CodecStatus DecodePng(std::span<const uint8_t> data, DecodedImage& out) {
  out = DecodedImage{};
  // The declared size first, before libpng reads anything.
  if (data.size() >= 24 && std::memcmp(data.data() + 12, "IHDR", 4) == 0) {
    const uint32_t w = detail::Be32(data.data() + 16), h = detail::Be32(data.data() + 20);
    const CodecStatus st = detail::CheckSize(w, h);
    if (st != CodecStatus::Ok) return st;
    if (!detail::Plausible(data.size(), uint64_t{w} * h, kPngPixelsPerByte)) return CodecStatus::Invalid;
  }
  if (!HasEnd(data)) return CodecStatus::Invalid;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data.data(), data.size())) return CodecStatus::Invalid;

  CodecStatus st = detail::CheckSize(img.width, img.height);
  if (st == CodecStatus::Ok &&
      !detail::Plausible(data.size(), uint64_t{img.width} * img.height, kPngPixelsPerByte)) {
    st = CodecStatus::Invalid;
  }
  if (st != CodecStatus::Ok) {
    png_image_free(&img);
    return st;
  }
  const bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_BGRA;
  // 16-bit files without gamma information are sRGB like 8-bit ones (libpng
  // would otherwise take them as linear and brighten every mid tone).
  img.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;

  ImageFrame frame;
  frame.pixels.resize(size_t{img.width} * img.height);
  if (!png_image_finish_read(&img, nullptr, frame.pixels.data(), static_cast<png_int_32>(img.width * 4), nullptr)) {
    return CodecStatus::Invalid;  // finish_read frees the image on failure too
  }
  out.format = ImageFormat::Png;
  out.width = img.width;
  out.height = img.height;
  out.hasAlpha = alpha;
  out.frames.push_back(std::move(frame));
  return CodecStatus::Ok;
}

CodecStatus EncodePng(const PixelView& image, std::vector<uint8_t>& out) {
  if (!image.pixels || detail::CheckSize(image.width, image.height) != CodecStatus::Ok || image.stride < image.width) {
    return CodecStatus::Invalid;
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = image.width;
  img.height = image.height;
  img.format = PNG_FORMAT_BGRA;  // always with alpha: no conversion of the rows
  const auto stride = static_cast<png_int_32>(image.stride * 4);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.pixels, stride, nullptr)) {
    return CodecStatus::Invalid;
  }
  std::vector<uint8_t> buffer(size);
  img.opaque = nullptr;
  if (!png_image_write_to_memory(&img, buffer.data(), &size, 0, image.pixels, stride, nullptr)) {
    return CodecStatus::Invalid;
  }
  buffer.resize(size);
  out = std::move(buffer);
  return CodecStatus::Ok;
}

}  // namespace qz::image
