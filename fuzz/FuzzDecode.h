// The body shared by the decoder fuzz targets: decode, and when that works
// check the record and push small results through the encoders.
#pragma once

#include <cstdlib>

#include "win/ImageCodec.h"

namespace qz::fuzz {

// Unlike assert, this still stops the run in builds with NDEBUG, and the fuzzer records the input.
inline void Check(bool ok) {
  if (!ok) std::abort();
}

inline int Run(const uint8_t* data, size_t size, image::CodecStatus (*decode)(std::span<const uint8_t>,
                                                                             image::DecodedImage&)) {
  using namespace qz::image;
  const std::span<const uint8_t> bytes(data, size);
  uint32_t w = 0, h = 0;
  (void)ProbeImageSize(bytes, w, h);
  DecodedImage img;
  if (decode(bytes, img) != CodecStatus::Ok) {
    // A failed decode must leave no frames behind.
    Check(img.frames.empty());
    return 0;
  }
  Check(img.width > 0 && img.height > 0 && img.width <= kMaxSide && img.height <= kMaxSide);
  Check(!img.frames.empty() && img.frames.size() <= kMaxFrames);
  // Widening to size_t before multiplying keeps the product from wrapping at 32 bits.
  for (const ImageFrame& f : img.frames) Check(f.pixels.size() == size_t{img.width} * img.height);
  // Bounds the encoding work per input: 64 by 64 is exactly 4096 and goes through, 65 by 64 does
  // not.
  if (uint64_t{img.width} * img.height <= 4096) {
    const PixelView view{img.frames[0].pixels.data(), img.width, img.height, img.width};
    std::vector<uint8_t> out;
    Check(EncodePng(view, out) == CodecStatus::Ok);
    Check(EncodeGif(view, out) == CodecStatus::Ok);
    DecodedImage again;
    // `out` now holds the GIF, since EncodeGif came last.
    Check(DecodeGif(out, again) == CodecStatus::Ok && again.width == img.width);
  }
  return 0;
}

}  // namespace qz::fuzz
