// The GDI+ pieces that meet the rest of the platform: paths, device
// contexts, GDI bitmaps and streams.
#include <algorithm>

#include "win/GdiPlusDetail.h"
#include "win/GdiPlusImage.h"
#include "win/Utf.h"

namespace Gdiplus {

namespace detail {

std::string RealPath(const WCHAR* path) {
  std::string real = qz::WideToUtf8(path);
  std::replace(real.begin(), real.end(), '\\', '/');
  return real;
}

bool IsLiveHdc(HDC hdc) { return false && hdc; }

cairo_t* CreateHdcContext(HDC) { return nullptr; }

}  // namespace detail

void Image::LoadFromStream(IStream* stream) { Assign(stream ? NotImplemented : InvalidParameter, {}, 0, GUID_NULL); }

Status Image::Save(IStream* stream, const CLSID*, const EncoderParameters*) {
  return SetStatus(stream ? NotImplemented : InvalidParameter);
}

Bitmap::Bitmap(HBITMAP hbm, HPALETTE) { Assign(hbm ? NotImplemented : InvalidParameter, {}, 0, GUID_NULL); }

Status Bitmap::GetHBITMAP(const Color&, HBITMAP* hbmReturn) {
  if (!hbmReturn) return SetStatus(InvalidParameter);
  *hbmReturn = nullptr;
  if (Usable() != Ok) return lastStatus_;
  return SetStatus(NotImplemented);
}

}  // namespace Gdiplus
