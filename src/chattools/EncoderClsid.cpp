/*
 * Searches the GDI+ encoder list for an exact, case-sensitive MIME type; GDI+ must already be
 * started.
 */
#include "chattools/EncoderClsid.h"

#include <cwchar>
#include <memory>
#include <new>

#include "win/GdiPlusImage.h"

bool GetEncoderClsid(LPCWSTR mimeType, CLSID* clsid) {
  if (!mimeType || !clsid) return false;
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  // The byte size also covers the strings that MimeType points to, so count alone would be too
  // small; + 1 makes up for the division rounding down.
  const size_t records = size / sizeof(Gdiplus::ImageCodecInfo) + 1;
  std::unique_ptr<Gdiplus::ImageCodecInfo[]> list(new (std::nothrow) Gdiplus::ImageCodecInfo[records]);
  if (!list) return false;
  if (Gdiplus::GetImageEncoders(count, size, list.get()) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (list[i].MimeType && std::wcscmp(list[i].MimeType, mimeType) == 0) {
      *clsid = list[i].Clsid;
      return true;
    }
  }
  return false;
}
