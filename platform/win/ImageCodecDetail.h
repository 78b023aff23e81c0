// Checks shared by the image decoders (not for callers outside them).
#pragma once

#include <cstdint>

#include "win/ImageCodec.h"

namespace qz::image::detail {

// Ok when a canvas of width x height fits the limits (both sides non-zero).
inline CodecStatus CheckSize(uint64_t width, uint64_t height) {
  if (width == 0 || height == 0) return CodecStatus::Invalid;
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) return CodecStatus::TooLarge;
  return CodecStatus::Ok;
}

// False when `inputBytes` of compressed data cannot possibly expand into
// `pixels` pixels at `pixelsPerByte` at best: such a file is damaged, and
// refusing it keeps a few bytes from asking for a huge buffer.
inline bool Plausible(uint64_t inputBytes, uint64_t pixels, uint64_t pixelsPerByte) {
  return pixels <= (inputBytes + 64) * pixelsPerByte;
}

inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) |
         static_cast<uint32_t>(p[3]);
}

// True when any pixel is not fully opaque.
bool AnyTranslucent(const uint32_t* pixels, size_t count);

}  // namespace qz::image::detail
