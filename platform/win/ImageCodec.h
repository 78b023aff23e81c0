// Image files in and out: PNG, JPEG, GIF (every frame) and BMP decoded from
// memory or a file into one simple record, and encoded back.
//
// Pixels are always 32-bit *straight* (not premultiplied) ARGB, 0xAARRGGBB
// in a uint32_t, rows top-down without padding. Drawing code that needs
// premultiplied pixels (cairo) converts at its edge.
//
// Every decoder checks the header against hard limits before it allocates
// pixels, and refuses a file whose declared size cannot come from its few
// bytes, so a tiny malformed file never causes a huge allocation. A malformed
// or truncated file is an error, never a crash or a partial image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qz::image {

// Limits every decoded image obeys.
constexpr uint32_t kMaxSide = 16384;                 // pixels per side
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024; // over all frames together
constexpr size_t kMaxFrames = 1024;                  // GIF frames
constexpr size_t kMaxFileBytes = 256u * 1024 * 1024; // files read for decoding

enum class ImageFormat { Unknown, Bmp, Png, Jpeg, Gif };

enum class CodecStatus {
  Ok,
  NotFound,       // the file does not exist or cannot be opened
  UnknownFormat,  // not one of the four formats
  Invalid,        // malformed or truncated
  TooLarge,       // over the limits above
  IoError,        // a write failed
};

struct ImageFrame {
  std::vector<uint32_t> pixels;  // width * height straight ARGB
  uint32_t delay = 0;            // display time in 1/100 s (GIF); 0 otherwise
};

struct DecodedImage {
  ImageFormat format = ImageFormat::Unknown;
  uint32_t width = 0;
  uint32_t height = 0;
  bool hasAlpha = false;  // the source carries transparency
  std::vector<ImageFrame> frames;
};

// A read-only view of straight ARGB pixels; `stride` is in pixels.
struct PixelView {
  const uint32_t* pixels = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  size_t stride = 0;
};

// The format named by the first bytes, Unknown when none matches.
ImageFormat SniffFormat(std::span<const uint8_t> data);

// Decodes any of the four formats, chosen by its first bytes. `out` is reset
// first and holds the image only on Ok.
CodecStatus DecodeImage(std::span<const uint8_t> data, DecodedImage& out);
CodecStatus DecodePng(std::span<const uint8_t> data, DecodedImage& out);
CodecStatus DecodeJpeg(std::span<const uint8_t> data, DecodedImage& out);
CodecStatus DecodeGif(std::span<const uint8_t> data, DecodedImage& out);
CodecStatus DecodeBmp(std::span<const uint8_t> data, DecodedImage& out);

// Reads a file (a real path, UTF-8) and decodes it.
CodecStatus DecodeImageFile(const std::string& path, DecodedImage& out);

// The width and height a header declares, without decoding pixels. False
// when the bytes are no known image header.
bool ProbeImageSize(std::span<const uint8_t> data, uint32_t& width, uint32_t& height);

// Encoders: each appends nothing to `out` on failure and replaces it on success.
// BMP is 32-bit with the alpha byte when `withAlpha`, else 24-bit.
CodecStatus EncodeBmp(const PixelView& image, bool withAlpha, std::vector<uint8_t>& out);
CodecStatus EncodePng(const PixelView& image, std::vector<uint8_t>& out);
// Quality 0..100 (clamped); alpha is dropped.
CodecStatus EncodeJpeg(const PixelView& image, int quality, std::vector<uint8_t>& out);
// Up to 256 colours: exact when the image has that few, otherwise a
// median-cut palette; fully transparent pixels get a transparent index.
CodecStatus EncodeGif(const PixelView& image, std::vector<uint8_t>& out);

// Whole-file helpers (real paths, UTF-8). ReadFileBytes refuses files over
// kMaxFileBytes with TooLarge.
CodecStatus ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
CodecStatus WriteFileBytes(const std::string& path, std::span<const uint8_t> data);

}  // namespace qz::image
