/*
 * Builds PNG, JPEG and GIF files in memory from raw samples. The PNG and GIF builders give their
 * library a byte vector and a callback that appends each piece to it, while libjpeg fills a buffer
 * of its own that is then copied out. Errors raised by libpng or libjpeg end the process, so they
 * never lead to a partial file. The header-only PNG uses no library: its bytes and CRC are put
 * together by hand.
 */
#include "ImageTestUtil.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace qz::test {

std::vector<uint32_t> Pattern(uint32_t w, uint32_t h, bool withAlpha) {
  std::vector<uint32_t> px(size_t{w} * h);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      // Alpha runs from 255 in the first column to 0 in the last: with w = 5, x = 1 gives 255 - 63
      // = 192. A width of 1 divides by 1 instead of 0 and stays opaque.
      const uint32_t a = withAlpha ? 255 - (x * 255 / (w > 1 ? w - 1 : 1)) : 255;
      const uint32_t r = (x * 37 + 11) & 0xFF, g = (y * 53 + 7) & 0xFF, b = ((x + y) * 19) & 0xFF;
      px[size_t{y} * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return px;
}

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
// Nothing to flush in a vector, but libpng must get a function: given null it falls back to its
// own, which treats the io pointer as a FILE*.
void PngFlush(png_structp) {}

}  // namespace

Bytes MakePng(uint32_t w, uint32_t h, int colorType, int bitDepth, const std::vector<uint16_t>& samples,
              bool interlaced, const std::vector<uint8_t>& palette, const std::vector<uint8_t>& trns) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a nonzero value, so this has to come before
  // the calls that write.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::abort();
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, w, h, bitDepth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> pal;
  for (size_t i = 0; i + 2 < palette.size(); i += 3) pal.push_back(png_color{palette[i], palette[i + 1], palette[i + 2]});
  if (!pal.empty()) png_set_PLTE(png, info, pal.data(), static_cast<int>(pal.size()));
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  const int channels = colorType == 0 || colorType == 3 ? 1 : colorType == 4 ? 2 : colorType == 2 ? 3 : 4;
  // Pack each row as the file stores it.
  const size_t rowBits = size_t{w} * channels * bitDepth;
  // Rounded up to whole bytes: 3 samples of 2 bits take 1 byte. The zero fill matters because
  // small samples are ORed in below.
  std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>((rowBits + 7) / 8, 0));
  for (uint32_t y = 0; y < h; ++y) {
    for (size_t i = 0; i < size_t{w} * channels; ++i) {
      const uint16_t v = samples[y * size_t{w} * channels + i];
      if (bitDepth == 16) {
        rows[y][i * 2] = static_cast<png_byte>(v >> 8);
        rows[y][i * 2 + 1] = static_cast<png_byte>(v);
      } else if (bitDepth == 8) {
        rows[y][i] = static_cast<png_byte>(v);
      } else {
        const size_t bit = i * bitDepth;
        // The first sample takes the highest bits: at depth 2, sample 1 has bit = 2 and shifts by
        // 4, so the value 3 becomes 0x30. Values are not masked and must fit the depth.
        rows[y][bit / 8] |= static_cast<png_byte>(v << (8 - bitDepth - bit % 8));
      }
    }
  }
  std::vector<png_bytep> ptrs;
  for (auto& r : rows) ptrs.push_back(r.data());
  // libpng keeps these pointers without copying the rows, so `rows` and `ptrs` must live until the
  // write is done.
  png_set_rows(png, info, ptrs.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

namespace {

struct JpegAbort {
  static void Exit(j_common_ptr) { std::abort(); }
};

}  // namespace

Bytes MakeJpeg(uint32_t w, uint32_t h, int components, const std::vector<uint8_t>& samples, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // Set before jpeg_create_compress, which can already report an error.
  cinfo.err = jpeg_std_error(&err);
  err.error_exit = JpegAbort::Exit;
  jpeg_create_compress(&cinfo);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buf, &size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  // The defaults depend on in_color_space, so that comes first; quality and the marker flag come
  // after, or the defaults would overwrite them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (components == 4) cinfo.write_Adobe_marker = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < h) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t{cinfo.next_scanline} * w * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buf, buf + size);
  // libjpeg allocated the buffer with malloc because `buf` started as null; freeing it is left to
  // the caller.
  std::free(buf);
  return out;
}

namespace {

int GifWrite(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

}  // namespace

Bytes MakeGif(int w, int h, const std::vector<uint8_t>& palette, const std::vector<GifFrameSpec>& frames) {
  Bytes out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, GifWrite, &err);
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> colours;
  for (size_t i = 0; i + 2 < palette.size(); i += 3) colours.push_back(GifColorType{palette[i], palette[i + 1], palette[i + 2]});
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  int bits = 1;
  while ((1 << bits) < static_cast<int>(colours.size())) ++bits;
  if (EGifPutScreenDesc(gif, w, h, bits, 0, map) == GIF_ERROR) std::abort();
  // The screen descriptor holds its own copy of the map.
  GifFreeMapObject(map);
  for (const GifFrameSpec& f : frames) {
    GraphicsControlBlock gcb{f.disposal, false, f.delay, f.transparent};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // A graphics control block applies to the image that follows it, so it is written before the
    // descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
    // Interlaced frames are written in pass order.
    std::vector<int> order;
    if (f.interlaced) {
      // With a height of 10 the passes give rows 0 8, 4, 2 6, 1 3 5 7 9.
      const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int p = 0; p < 4; ++p) {
        for (int y = start[p]; y < f.height; y += step[p]) order.push_back(y);
      }
    } else {
      for (int y = 0; y < f.height; ++y) order.push_back(y);
    }
    for (int y : order) {
      std::vector<GifPixelType> line(f.indices.begin() + y * f.width, f.indices.begin() + (y + 1) * f.width);
      if (EGifPutLine(gif, line.data(), f.width) == GIF_ERROR) std::abort();
    }
  }
  EGifCloseFile(gif, &err);
  return out;
}

namespace {

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void PutBe32(Bytes& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

}  // namespace

Bytes PngHeaderOnly(uint32_t w, uint32_t h) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  PutBe32(b, 13);
  // The CRC covers the type and the 13 data bytes but not the length field, hence 17 bytes from
  // here.
  const size_t typeAt = b.size();
  b.insert(b.end(), {'I', 'H', 'D', 'R'});
  PutBe32(b, w);
  PutBe32(b, h);
  b.insert(b.end(), {8, 6, 0, 0, 0});
  PutBe32(b, Crc32(b.data() + typeAt, b.size() - typeAt));
  return b;
}

std::string MakeTempDir() {
  // A writable array, since mkdtemp replaces the X characters in place.
  char tmpl[] = "/tmp/qz_images_XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) throw std::runtime_error("mkdtemp");
  return dir;
}

}  // namespace qz::test
