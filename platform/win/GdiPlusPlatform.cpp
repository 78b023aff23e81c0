// The GDI+ pieces that meet the rest of the platform: paths, device
// contexts, GDI bitmaps and streams.
#include <cstring>

#include "win/Gdi.h"
#include "win/GdiSurface.h"
#include "win/GdiPlusDetail.h"
#include "win/GdiPlusImage.h"
#include "win/PathMap.h"
#include "win/Stream.h"

namespace Gdiplus {

namespace detail {

// Carries pixels, encoded bytes and paths between GDI+ objects and the platform. The Bitmap
// constructor and LoadFromStream bring data in and leave the outcome in the object through Assign
// or LoadFromBytes, while GetHBITMAP and Save take data out and report through SetStatus. Pixels
// from GDI either stay in rows lent by the source bitmap or are copied into a frame; pixels going
// to GDI are blended over a background into a new DIB section. Loading and saving keep to the same
// limit, qz::win::kMaxStreamSize.
bool RealPath(const WCHAR* path, std::string& real) { return qz::paths::MapPath(path, real); }

bool IsLiveHdc(HDC hdc) { return qz::gdi::IsLiveDC(hdc) != FALSE; }

// Draws through GDI's own context for the DC (its clip and origin).
cairo_t* CreateHdcContext(HDC hdc) { return qz::gdi::BeginSurfaceDraw(hdc); }

}  // namespace detail

namespace {

// The negative height marks the DIB as top-down, so the first row in memory is the top row of the
// picture. A 3 by 2 image gets biHeight -2.
BITMAPINFO TopDown32(LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

Bitmap::Bitmap(HBITMAP hbm, HPALETTE) {
  BITMAP bm{};
  // Width and height must be positive before they are cast to unsigned below.
  if (!hbm || GetObjectW(hbm, sizeof bm, &bm) != sizeof bm || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
    Assign(InvalidParameter, {}, 0, GUID_NULL);
    return;
  }
  qz::image::DecodedImage copy;
  copy.width = static_cast<uint32_t>(bm.bmWidth);
  copy.height = static_cast<uint32_t>(bm.bmHeight);
  // A screen copy is millions of pixels: where the bitmap lends its rows,
  // no pixel is copied (the alpha byte is padding in 32bppRGB either way).
  qz::gdi::SharedRows shared;
  if (qz::gdi::ShareBitmapRows(hbm, shared) && shared.width == bm.bmWidth && shared.height == bm.bmHeight) {
    // This frame carries no pixels of its own. UseRows supplies the lent rows and takes over the
    // block that keeps them alive.
    copy.frames.emplace_back();
    Assign(Ok, std::move(copy), PixelFormat32bppRGB, ImageFormatMemoryBMP);
    UseRows(shared.top, shared.stride, std::move(shared.block));
    return;
  }
  cairo_surface_t* surface = qz::gdi::GetBitmapSurface(hbm);
  const uint8_t* top = surface ? cairo_image_surface_get_data(surface) : nullptr;
  if (!top) {
    Assign(Win32Error, {}, 0, GUID_NULL);
    return;
  }
  // Straight from the bitmap's rows into the frame: no cleared buffer.
  std::vector<uint32_t> px;
  px.reserve(size_t{copy.width} * copy.height);
  const ptrdiff_t stride = cairo_image_surface_get_stride(surface);
  for (uint32_t y = 0; y < copy.height; ++y) {
    // The offset is signed because a bottom-up DIB section has a negative stride: with stride
    // -400, row 2 starts 800 bytes before top.
    const auto* row = reinterpret_cast<const uint32_t*>(top + stride * static_cast<ptrdiff_t>(y));
    px.insert(px.end(), row, row + copy.width);
  }
  copy.frames.push_back(qz::image::ImageFrame{std::move(px), 0});
  Assign(Ok, std::move(copy), PixelFormat32bppRGB, ImageFormatMemoryBMP);
}

// On success the caller owns the new bitmap. On a failure after the null check, *hbmReturn is left
// null.
Status Bitmap::GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn) {
  if (!hbmReturn) return SetStatus(InvalidParameter);
  *hbmReturn = nullptr;
  if (Usable() != Ok) return lastStatus_;
  const BITMAPINFO info = TopDown32(static_cast<LONG>(width_), static_cast<LONG>(height_));
  void* bits = nullptr;
  HBITMAP hbm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!hbm) return SetStatus(Win32Error);
  // Each pixel over the background, kept premultiplied as GDI bitmaps are.
  std::vector<uint32_t> px(size_t{width_} * height_);
  const uint32_t bg = detail::Premultiply(colorBackground.GetValue());
  const uint32_t pad = Padding();
  for (uint32_t y = 0; y < height_; ++y) {
    const uint32_t* src = Row(y);
    uint32_t* dst = px.data() + size_t{y} * width_;
    for (uint32_t x = 0; x < width_; ++x) {
      const uint32_t p = detail::Premultiply(src[x] | pad);
      const uint32_t keep = 255 - (p >> 24);
      uint32_t out = 0;
      for (int s = 0; s <= 24; s += 8) {
        // Source over background, with 127 added to round to nearest. Premultiplied
        // half-transparent red 0x80800000 over opaque white has keep 127, so red becomes 128 + 127
        // = 255, green and blue become 127, and alpha becomes 255.
        const uint32_t c = ((p >> s) & 0xFF) + (((bg >> s) & 0xFF) * keep + 127) / 255;
        out |= std::min<uint32_t>(c, 255) << s;
      }
      dst[x] = out;
    }
  }
  // Fewer rows than asked for counts as failure. The section is deleted here because the caller
  // gets no handle to it.
  if (SetDIBits(nullptr, hbm, 0, height_, px.data(), &info, DIB_RGB_COLORS) != static_cast<int>(height_)) {
    DeleteObject(hbm);
    return SetStatus(Win32Error);
  }
  *hbmReturn = hbm;
  return SetStatus(Ok);
}

void Image::LoadFromStream(IStream* stream) {
  if (!stream) {
    Assign(InvalidParameter, {}, 0, GUID_NULL);
    return;
  }
  // The rest of the stream, from its position.
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  for (;;) {
    ULONG got = 0;
    if (FAILED(stream->Read(chunk, sizeof chunk, &got))) {
      Assign(Win32Error, {}, 0, GUID_NULL);
      return;
    }
    // A short read just goes round again; a successful read of zero bytes ends the stream.
    if (got == 0) break;
    // Tested before the insert, so the buffer never grows past the limit.
    if (bytes.size() + got > qz::win::kMaxStreamSize) {
      Assign(OutOfMemory, {}, 0, GUID_NULL);
      return;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  LoadFromBytes(std::move(bytes));
}

Status Image::Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* encoderParams) {
  if (!stream) return SetStatus(InvalidParameter);
  std::vector<uint8_t> bytes;
  // Encoding goes to memory first, so a failed encode leaves the stream untouched.
  if (EncodeActive(clsidEncoder, encoderParams, bytes) != Ok) return lastStatus_;
  if (bytes.size() > qz::win::kMaxStreamSize) return SetStatus(OutOfMemory);
  ULONG written = 0;
  if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) || written != bytes.size())
    return SetStatus(Win32Error);
  return SetStatus(Ok);
}

}  // namespace Gdiplus
