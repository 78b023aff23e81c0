/*
 * Writes GDI+ images to disk through an encoder looked up by MIME type. MakeGreyImage draws the
 * source through a colour matrix, scales the result and hands it to SaveImageWithFormat.
 */
#include "chattools/ImageFiles.h"

#include <memory>

#include "chattools/EncoderClsid.h"
#include "win/GdiPlusGraphics.h"

bool SaveImageWithFormat(Gdiplus::Image* image, LPCWSTR path, int format) {
  // Indexed by the format number, so the order must match SaveImageFormat.
  static const wchar_t* const kMimeTypes[] = {L"image/bmp", L"image/jpeg", L"image/gif", L"image/png"};
  if (!image || !path || format < 0 || format > 3) return false;
  CLSID encoder{};
  if (!GetEncoderClsid(kMimeTypes[format], &encoder)) return false;
  // The encoder parameter holds only a pointer to this value, so it must outlive the Save call.
  ULONG quality = 100;
  Gdiplus::EncoderParameters params{};
  params.Count = 1;
  params.Parameter[0].Guid = Gdiplus::EncoderQuality;
  params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
  params.Parameter[0].NumberOfValues = 1;
  params.Parameter[0].Value = &quality;
  return image->Save(path, &encoder, &params) == Gdiplus::Ok;
}

bool MakeGreyImage(LPCWSTR source, LPCWSTR grey, UINT width, UINT height, int format) {
  if (!source || !grey) return false;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(source));
  // FromFile can return an object for a file it failed to load, hence the status check.
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return false;
  const UINT w = image->GetWidth(), h = image->GetHeight();
  Gdiplus::Bitmap bitmap(static_cast<INT>(w), static_cast<INT>(h), Gdiplus::PixelFormat32bppARGB);
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
  {
    // Each row spreads one source channel over red, green and blue: pure red 255 gives about 76 in
    // all three.
    const Gdiplus::ColorMatrix matrix = {{{0.3f, 0.3f, 0.3f, 0, 0},
                                          {0.59f, 0.59f, 0.59f, 0, 0},
                                          {0.11f, 0.11f, 0.11f, 0, 0},
                                          {0, 0, 0, 1, 0},
                                          {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    Gdiplus::Graphics g(&bitmap);
    const Gdiplus::Rect dst(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    if (g.DrawImage(image.get(), dst, 0, 0, static_cast<INT>(w), static_cast<INT>(h), Gdiplus::UnitPixel,
                    &attributes) != Gdiplus::Ok)
      return false;
  }
  // A zero side takes the source's size by itself, so giving one side alone does not keep the
  // proportions.
  std::unique_ptr<Gdiplus::Image> thumb(bitmap.GetThumbnailImage(width ? width : w, height ? height : h));
  return thumb && thumb->GetLastStatus() == Gdiplus::Ok && SaveImageWithFormat(thumb.get(), grey, format);
}
