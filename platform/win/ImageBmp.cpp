// BMP read and written by hand: 1/4/8-bit palettes, 16/24/32-bit direct
// colour, BI_RGB and BI_BITFIELDS, bottom-up or top-down. Compressed (RLE)
// files are refused. The whole pixel array must be in the file before
// anything is allocated.
#include <algorithm>
#include <bit>
#include <cstring>

#include "win/ImageCodec.h"
#include "win/ImageCodecDetail.h"

namespace qz::image {

namespace {

using detail::Le16;
using detail::Le32;

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiAlphaBitfields = 6;
constexpr size_t kFileHeader = 14;

// One channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // The shift drops the mask's trailing zeros and the popcount gives the width of a contiguous
  // mask. The ten-bit mask 0x3FF00000 starts at shift 20 and ends up as shift 22 with 8 bits. A
  // zero mask leaves bits at 0, which Get answers with 0.
  static Channel From(uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (mask) {
      c.shift = std::countr_zero(mask);
      c.bits = std::popcount(mask >> c.shift);
      if (c.bits > 8) {  // keep the top 8 bits only
        c.shift += c.bits - 8;
        c.bits = 8;
      }
    }
    return c;
  }
  uint32_t Get(uint32_t v) const {
    if (!bits) return 0;
    const uint32_t max = (1u << bits) - 1;
    const uint32_t x = (v >> shift) & max;
    // Adding max / 2 rounds to the nearest value, and full scale maps to exactly 255: a five-bit
    // 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
    return (x * 255 + max / 2) / max;
  }
};

}  // namespace

// Clears out first and fills it only after the last check, so a failed decode leaves it empty.
// Pixels come out as 0xAARRGGBB, top row first, whatever the file's row order.
CodecStatus DecodeBmp(std::span<const uint8_t> data, DecodedImage& out) {
  out = DecodedImage{};
  const uint8_t* d = data.data();
  const size_t size = data.size();
  if (size < kFileHeader + 12 || d[0] != 'B' || d[1] != 'M') return CodecStatus::Invalid;
  const uint32_t pixelOffset = Le32(d + 10);
  const uint32_t headerSize = Le32(d + 14);
  // The 64-bit sum keeps a huge headerSize from wrapping. Past this check, headerSize bytes can be
  // read through h.
  if (headerSize < 12 || kFileHeader + uint64_t{headerSize} > size) return CodecStatus::Invalid;
  const uint8_t* h = d + kFileHeader;

  int64_t width = 0, height = 0;
  uint32_t bpp = 0, compression = kBiRgb, coloursUsed = 0;
  size_t paletteEntrySize = 4;
  if (headerSize == 12) {  // the old core header
    width = Le16(h + 4);
    height = static_cast<int16_t>(Le16(h + 6));
    bpp = Le16(h + 10);
    paletteEntrySize = 3;
  } else {
    // The reads below reach up to h + 36, so anything shorter than the 40-byte header is refused
    // first.
    if (headerSize < 40) return CodecStatus::Invalid;
    width = static_cast<int32_t>(Le32(h + 4));
    height = static_cast<int32_t>(Le32(h + 8));
    bpp = Le16(h + 14);
    compression = Le32(h + 16);
    coloursUsed = Le32(h + 32);
  }
  const bool topDown = height < 0;
  // Height is held in 64 bits, so even the most negative 32-bit value can be negated.
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return CodecStatus::Invalid;
  const CodecStatus st = detail::CheckSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height));
  if (st != CodecStatus::Ok) return st;
  const auto w = static_cast<uint32_t>(width), ht = static_cast<uint32_t>(height);

  const bool fields = compression == kBiBitfields || compression == kBiAlphaBitfields;
  if (compression != kBiRgb && !fields) return CodecStatus::Invalid;  // RLE, JPEG or PNG inside: not supported
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return CodecStatus::Invalid;
  if (fields && bpp != 16 && bpp != 32) return CodecStatus::Invalid;

  // Bit fields: inside a header of 52 bytes or more, else right after it.
  Channel red, green, blue, alpha;
  size_t afterHeader = kFileHeader + headerSize;
  if (fields) {
    const size_t masks = compression == kBiAlphaBitfields ? 4 : 3;
    const uint8_t* m = nullptr;
    // Three masks fit inside a header of 52 bytes, four need 56. With a 40-byte header and three
    // masks, they are read from file offsets 54 to 66, once the file is known to reach that far.
    if (headerSize >= 40 + 4 * masks) {
      m = h + 40;
    } else {
      if (afterHeader + 4 * masks > size) return CodecStatus::Invalid;
      m = d + afterHeader;
      afterHeader += 4 * masks;
    }
    red = Channel::From(Le32(m));
    green = Channel::From(Le32(m + 4));
    blue = Channel::From(Le32(m + 8));
    // A header of 56 bytes or more has room for a fourth mask even when the compression value
    // calls for three; otherwise alpha stays absent.
    if (masks == 4 || headerSize >= 56) alpha = Channel::From(Le32(m + 12));
  } else if (bpp == 16) {
    red = Channel::From(0x7C00);
    green = Channel::From(0x03E0);
    blue = Channel::From(0x001F);
  }

  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    const size_t max = size_t{1} << bpp;
    // Zero, or a count not below the maximum, means a full palette: 16 entries at 4 bits. The loop
    // also stops at the end of the file, so the palette may end up shorter than count.
    const size_t count = coloursUsed && coloursUsed < max ? coloursUsed : max;
    for (size_t i = 0; i < count && afterHeader + (i + 1) * paletteEntrySize <= size; ++i) {
      const uint8_t* p = d + afterHeader + i * paletteEntrySize;
      palette.push_back(0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]);
    }
    if (palette.empty()) return CodecStatus::Invalid;
  }

  // Rows are padded to whole 32-bit words: 5 pixels at 24 bits take 15 bytes and are stored as 16.
  const uint64_t stride = ((uint64_t{w} * bpp + 31) / 32) * 4;
  if (pixelOffset < kFileHeader + 12 || uint64_t{pixelOffset} + stride * ht > size) return CodecStatus::Invalid;

  ImageFrame frame;
  frame.pixels.resize(size_t{w} * ht);
  bool anyAlpha = false;
  for (uint32_t y = 0; y < ht; ++y) {
    const uint8_t* row = d + pixelOffset + stride * (topDown ? y : ht - 1 - y);
    uint32_t* dst = frame.pixels.data() + size_t{y} * w;
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t argb = 0;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          const uint32_t bit = x * bpp;
          // The leftmost pixel sits in the high bits. At 4 bits, x = 3 gives bit 12, so byte 1 is
          // shifted by 0 and its low half is the index.
          const uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
          // An index past the end of a short palette becomes opaque black instead of reading
          // beyond it.
          argb = index < palette.size() ? palette[index] : 0xFF000000u;
          break;
        }
        case 24: {
          const uint8_t* p = row + x * 3;
          argb = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
          break;
        }
        case 16:
        case 32: {
          const uint32_t v = bpp == 16 ? Le16(row + x * 2) : Le32(row + x * 4);
          if (bpp == 32 && !fields) {
            argb = v;  // the fourth byte is alpha or unused: decided below
          } else {
            const uint32_t a = alpha.mask ? alpha.Get(v) : 0;
            argb = (a << 24) | (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
          }
          anyAlpha = anyAlpha || (argb >> 24) != 0;
          break;
        }
        default: break;
      }
      dst[x] = argb;
    }
  }
  // 32-bit and bit-field files often leave the alpha byte at zero: such a
  // file is opaque. Any non-zero alpha means it carries real alpha.
  const bool direct = bpp == 16 || bpp == 32;
  if (direct && !anyAlpha) {
    for (uint32_t& p : frame.pixels) p |= 0xFF000000u;
  }
  out.format = ImageFormat::Bmp;
  out.width = w;
  out.height = ht;
  out.hasAlpha = direct && anyAlpha;
  out.frames.push_back(std::move(frame));
  return CodecStatus::Ok;
}

namespace {

void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  Put16(v, at, x & 0xFFFF);
  Put16(v, at + 2, x >> 16);
}

}  // namespace

// Replaces out only on success. image.stride counts pixels, while the local stride counts bytes.
// Without withAlpha the alpha is dropped; with it, an image whose alpha is zero everywhere is read
// back by DecodeBmp as opaque.
CodecStatus EncodeBmp(const PixelView& image, bool withAlpha, std::vector<uint8_t>& out) {
  if (!image.pixels || detail::CheckSize(image.width, image.height) != CodecStatus::Ok || image.stride < image.width) {
    return CodecStatus::Invalid;
  }
  const uint32_t bpp = withAlpha ? 32 : 24;
  const size_t stride = ((size_t{image.width} * bpp + 31) / 32) * 4;
  const size_t offset = kFileHeader + 40;
  const size_t total = offset + stride * image.height;
  // The zero fill also supplies the reserved header fields and the row padding, which the code
  // below does not write.
  std::vector<uint8_t> buf(total, 0);
  buf[0] = 'B';
  buf[1] = 'M';
  Put32(buf, 2, static_cast<uint32_t>(total));
  Put32(buf, 10, static_cast<uint32_t>(offset));
  Put32(buf, 14, 40);
  Put32(buf, 18, image.width);
  Put32(buf, 22, image.height);  // positive: bottom-up, as most readers expect
  Put16(buf, 26, 1);
  Put16(buf, 28, bpp);
  Put32(buf, 30, kBiRgb);
  Put32(buf, 34, static_cast<uint32_t>(stride * image.height));
  Put32(buf, 38, 2835);  // 72 dpi
  Put32(buf, 42, 2835);
  for (uint32_t y = 0; y < image.height; ++y) {
    // File row 0 is the image's last row, to match the positive height.
    const uint32_t* src = image.pixels + size_t{image.height - 1 - y} * image.stride;
    uint8_t* dst = buf.data() + offset + stride * y;
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint32_t p = src[x];
      *dst++ = static_cast<uint8_t>(p);
      *dst++ = static_cast<uint8_t>(p >> 8);
      *dst++ = static_cast<uint8_t>(p >> 16);
      if (withAlpha) *dst++ = static_cast<uint8_t>(p >> 24);
    }
  }
  out = std::move(buf);
  return CodecStatus::Ok;
}

}  // namespace qz::image
