// JPEG through libjpeg. Its errors arrive through longjmp: every libjpeg
// call runs on state kept in one heap block created before setjmp, so a
// jump skips no destructor and leaks nothing, and the landing code only
// destroys the codec and reports.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

#include "win/ImageCodec.h"
#include "win/ImageCodecDetail.h"

namespace qz::image {

namespace {

// Without arithmetic coding every 8x8 block of the full-resolution
// component costs at least one bit.
constexpr uint64_t kJpegPixelsPerByte = 64 * 8;
// Progressive files with endless scans take forever to decode; real ones
// have a dozen.
constexpr int kMaxScans = 500;

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr c) { longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); }

void OnMessage(j_common_ptr c, int level) {
  // Running out of data is only a warning to libjpeg (it pads with grey);
  // for us a truncated file is an error.
  if (level < 0 && (c->err->msg_code == JWRN_JPEG_EOF || c->err->msg_code == JWRN_HIT_MARKER)) JumpOut(c);
}

void Silent(j_common_ptr) {}

void OnProgress(j_common_ptr c) {
  if (c->is_decompressor && reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxScans) JumpOut(c);
}

void InstallErrorHandlers(JpegError& err) {
  jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JumpOut;
  err.mgr.emit_message = OnMessage;
  err.mgr.output_message = Silent;
}

struct DecodeState {
  jpeg_decompress_struct cinfo;
  JpegError err;
  jpeg_progress_mgr progress;
  CodecStatus failure = CodecStatus::Invalid;
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> row;
};

uint8_t Mul255(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// CMYK as libjpeg gives it; files with the Adobe marker store it inverted.
void CmykToArgb(const uint8_t* src, uint32_t* dst, uint32_t width, bool inverted) {
  for (uint32_t x = 0; x < width; ++x, src += 4) {
    unsigned c = src[0], m = src[1], y = src[2], k = src[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    dst[x] = 0xFF000000u | (uint32_t{Mul255(c, k)} << 16) | (uint32_t{Mul255(m, k)} << 8) | Mul255(y, k);
  }
}

}  // namespace

CodecStatus DecodeJpeg(std::span<const uint8_t> data, DecodedImage& out) {
  out = DecodedImage{};
  auto s = std::make_unique<DecodeState>();
  j_decompress_ptr cinfo = &s->cinfo;
  cinfo->err = &s->err.mgr;
  InstallErrorHandlers(s->err);
  if (setjmp(s->err.jump)) {
    jpeg_destroy_decompress(cinfo);
    return s->failure;
  }
  jpeg_create_decompress(cinfo);
  s->progress.progress_monitor = OnProgress;
  cinfo->progress = &s->progress;
  jpeg_mem_src(cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(cinfo, TRUE);

  const uint32_t w = cinfo->image_width, h = cinfo->image_height;
  const CodecStatus size = detail::CheckSize(w, h);
  if (size != CodecStatus::Ok) {
    s->failure = size;
    JumpOut(reinterpret_cast<j_common_ptr>(cinfo));
  }
  if (!cinfo->arith_code && !detail::Plausible(data.size(), uint64_t{w} * h, kJpegPixelsPerByte)) {
    JumpOut(reinterpret_cast<j_common_ptr>(cinfo));
  }
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(cinfo);
  if (cinfo->output_width != w || cinfo->output_height != h || cinfo->output_components != 4) {
    JumpOut(reinterpret_cast<j_common_ptr>(cinfo));
  }
  s->pixels.resize(size_t{w} * h);
  if (cmyk) s->row.resize(size_t{w} * 4);
  while (cinfo->output_scanline < h) {
    uint32_t* dst = s->pixels.data() + size_t{cinfo->output_scanline} * w;
    JSAMPROW row = cmyk ? s->row.data() : reinterpret_cast<JSAMPROW>(dst);
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) JumpOut(reinterpret_cast<j_common_ptr>(cinfo));
    if (cmyk) CmykToArgb(s->row.data(), dst, w, cinfo->saw_Adobe_marker);
  }
  jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);

  out.format = ImageFormat::Jpeg;
  out.width = w;
  out.height = h;
  out.frames.push_back(ImageFrame{std::move(s->pixels), 0});
  return CodecStatus::Ok;
}

namespace {

struct EncodeState {
  jpeg_compress_struct cinfo;
  JpegError err;
  unsigned char* buffer = nullptr;  // libjpeg allocates it with malloc
  unsigned long size = 0;
  ~EncodeState() { std::free(buffer); }
};

}  // namespace

CodecStatus EncodeJpeg(const PixelView& image, int quality, std::vector<uint8_t>& out) {
  if (!image.pixels || detail::CheckSize(image.width, image.height) != CodecStatus::Ok || image.stride < image.width) {
    return CodecStatus::Invalid;
  }
  auto s = std::make_unique<EncodeState>();
  j_compress_ptr cinfo = &s->cinfo;
  cinfo->err = &s->err.mgr;
  InstallErrorHandlers(s->err);
  if (setjmp(s->err.jump)) {
    jpeg_destroy_compress(cinfo);
    return CodecStatus::Invalid;
  }
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, &s->buffer, &s->size);
  cinfo->image_width = image.width;
  cinfo->image_height = image.height;
  cinfo->input_components = 4;
  cinfo->in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality < 0 ? 0 : quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < image.height) {
    const uint32_t* src = image.pixels + size_t{cinfo->next_scanline} * image.stride;
    JSAMPROW row = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(src));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  out.assign(s->buffer, s->buffer + s->size);
  return CodecStatus::Ok;
}

}  // namespace qz::image
