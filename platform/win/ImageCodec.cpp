/*
 * Recognises an image by its leading bytes and either decodes it or reads just its width and
 * height. DecodeImageFile loads the file through ReadFileBytes and hands the bytes to DecodeImage,
 * which picks the codec with SniffFormat; ProbeImageSize makes the same choice but reads the
 * header fields itself. Failures come back as a status or false, and no state is shared between
 * calls.
 */
#include "win/ImageCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include "win/ImageCodecDetail.h"

namespace qz::image {

namespace detail {

bool AnyTranslucent(const uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if ((pixels[i] >> 24) != 0xFF) return true;
  }
  return false;
}

}  // namespace detail

namespace {

using detail::Be32;
using detail::Le16;
using detail::Le32;

bool StartsWith(std::span<const uint8_t> data, const char* magic, size_t n) {
  return data.size() >= n && std::memcmp(data.data(), magic, n) == 0;
}

// Walks the marker segments from just after the two-byte start marker until a frame header gives
// the size. Width and height are meaningful only when the result is true.
bool ProbeJpeg(std::span<const uint8_t> d, uint32_t& width, uint32_t& height) {
  size_t i = 2;
  while (i + 4 <= d.size()) {
    if (d[i] != 0xFF) return false;
    const uint8_t marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone, with no length field to skip by.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
    const size_t len = static_cast<size_t>((d[i + 2] << 8) | d[i + 3]);
    if (len < 2) return false;
    // C4, C8 and CC lie in the frame header range but are not frame headers.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (len < 7 || i + 9 > d.size()) return false;
      height = static_cast<uint32_t>((d[i + 5] << 8) | d[i + 6]);
      width = static_cast<uint32_t>((d[i + 7] << 8) | d[i + 8]);
      return width != 0 && height != 0;
    }
    // len counts its own two bytes but not the marker: a segment at 2 with len 16 ends at 20.
    i += 2 + len;
  }
  return false;
}

}  // namespace

ImageFormat SniffFormat(std::span<const uint8_t> data) {
  if (StartsWith(data, "\x89PNG\r\n\x1a\n", 8)) return ImageFormat::Png;
  if (StartsWith(data, "\xFF\xD8\xFF", 3)) return ImageFormat::Jpeg;
  if (StartsWith(data, "GIF87a", 6) || StartsWith(data, "GIF89a", 6)) return ImageFormat::Gif;
  if (StartsWith(data, "BM", 2)) return ImageFormat::Bmp;
  return ImageFormat::Unknown;
}

CodecStatus DecodeImage(std::span<const uint8_t> data, DecodedImage& out) {
  switch (SniffFormat(data)) {
    case ImageFormat::Png: return DecodePng(data, out);
    case ImageFormat::Jpeg: return DecodeJpeg(data, out);
    case ImageFormat::Gif: return DecodeGif(data, out);
    case ImageFormat::Bmp: return DecodeBmp(data, out);
    case ImageFormat::Unknown: break;
  }
  // No decoder ran, so old contents of out are cleared here.
  out = DecodedImage{};
  return CodecStatus::UnknownFormat;
}

CodecStatus DecodeImageFile(const std::string& path, DecodedImage& out) {
  std::vector<uint8_t> bytes;
  const CodecStatus st = ReadFileBytes(path, bytes);
  if (st != CodecStatus::Ok) {
    out = DecodedImage{};
    return st;
  }
  return DecodeImage(bytes, out);
}

bool ProbeImageSize(std::span<const uint8_t> d, uint32_t& width, uint32_t& height) {
  switch (SniffFormat(d)) {
    case ImageFormat::Png:
      // The chunk type follows 8 signature bytes and a 4-byte length, which puts the width at 16.
      if (d.size() < 24 || std::memcmp(d.data() + 12, "IHDR", 4) != 0) return false;
      width = Be32(d.data() + 16);
      height = Be32(d.data() + 20);
      return width != 0 && height != 0 && width <= 0x7FFFFFFF && height <= 0x7FFFFFFF;
    case ImageFormat::Gif:
      if (d.size() < 10) return false;
      width = Le16(d.data() + 6);
      height = Le16(d.data() + 8);
      return width != 0 && height != 0;
    case ImageFormat::Bmp: {
      if (d.size() < 26) return false;
      const uint32_t headerSize = Le32(d.data() + 14);
      if (headerSize == 12) {
        width = Le16(d.data() + 18);
        height = Le16(d.data() + 20);
      } else {
        const auto w = static_cast<int32_t>(Le32(d.data() + 18));
        const auto h = static_cast<int32_t>(Le32(d.data() + 22));
        // INT32_MIN has no positive counterpart, so it is refused before the negation below. Any
        // other negative height just marks top-down rows.
        if (w <= 0 || h == 0 || h == INT32_MIN) return false;
        width = static_cast<uint32_t>(w);
        height = static_cast<uint32_t>(h < 0 ? -h : h);
      }
      return width != 0 && height != 0;
    }
    case ImageFormat::Jpeg: return ProbeJpeg(d, width, height);
    case ImageFormat::Unknown: break;
  }
  return false;
}

CodecStatus ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return CodecStatus::NotFound;
  struct stat st {};
  // Directories and other non-regular files count as not found.
  if (fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) return CodecStatus::NotFound;
  // The limit is checked before the buffer is sized. An empty file is Ok and leaves out empty.
  if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) return CodecStatus::TooLarge;
  out.resize(static_cast<size_t>(st.st_size));
  if (!out.empty() && std::fread(out.data(), 1, out.size(), f.get()) != out.size()) {
    out.clear();
    return CodecStatus::IoError;
  }
  return CodecStatus::Ok;
}

CodecStatus WriteFileBytes(const std::string& path, std::span<const uint8_t> data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return CodecStatus::IoError;
  const bool wrote = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose flushes buffered data, so a write error may show up only here. It runs after a short
  // write too, to release the file.
  const bool closed = std::fclose(f) == 0;
  return wrote && closed ? CodecStatus::Ok : CodecStatus::IoError;
}

}  // namespace qz::image
