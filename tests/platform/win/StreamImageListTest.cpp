// Memory streams with GDI+ images through them, image lists and bitmaps
// loaded from files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestRoot.h"
#include "win/CommCtrl.h"
#include "win/Gdi.h"
#include "win/GdiPlus.h"
#include "win/ImageCodec.h"
#include "win/Stream.h"

namespace {

using namespace Gdiplus;

// Looks the encoder up by MIME type, so no CLSID is hard-coded. The first call yields both the
// codec count and the byte size that the second call asks for. ADD_FAILURE records the failure
// without leaving the function, so a value still has to be returned after it.
CLSID BmpEncoder() {
  UINT num = 0, size = 0;
  GetImageEncodersSize(&num, &size);
  std::vector<ImageCodecInfo> codecs(num);
  GetImageEncoders(num, size, codecs.data());
  for (const ImageCodecInfo& c : codecs)
    if (std::wcscmp(c.MimeType, L"image/bmp") == 0) return c.Clsid;
  ADD_FAILURE() << "no BMP encoder";
  return CLSID{};
}

// Rewinds first, so the result does not depend on where the caller left the position, and leaves
// the stream at its end. A caller that wants to read or decode afterwards has to seek back. The
// loop stops on a failed read or on a successful read of zero bytes, which is how the end shows.
std::vector<unsigned char> ReadAll(IStream* s) {
  LARGE_INTEGER zero{};
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  std::vector<unsigned char> out;
  unsigned char chunk[100];
  ULONG got = 0;
  while (SUCCEEDED(s->Read(chunk, sizeof chunk, &got)) && got) out.insert(out.end(), chunk, chunk + got);
  return out;
}

TEST(MemoryStream, ReadsTheBlockGrowsOnWriteAndRefusesBadSeeks) {
  // The stream is built over a block that already holds data, so its starting size is the block's
  // 4 bytes and not zero.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "abcd", 4);
  GlobalUnlock(block);
  IStream* s = nullptr;
  // TRUE hands the block to the stream. The test must not free it itself, and the GlobalSize check
  // after Release shows that it went with the stream.
  ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &s), S_OK);
  char buf[8] = {};
  ULONG got = 0;
  EXPECT_EQ(s->Read(buf, 8, &got), S_OK);
  EXPECT_EQ(got, 4u) << "a short read at the end is no error";
  EXPECT_EQ(std::string(buf, got), "abcd");
  LARGE_INTEGER move{};
  // Two past the end of 4 bytes is position 6. The seek alone changes no size; the write of "xy"
  // then grows the stream to 8 and bytes 4 and 5 come out as zeros.
  move.QuadPart = 2;
  ULARGE_INTEGER pos{};
  EXPECT_EQ(s->Seek(move, STREAM_SEEK_END, &pos), S_OK);
  EXPECT_EQ(pos.QuadPart, 6u);
  EXPECT_EQ(s->Write("xy", 2, &got), S_OK);
  EXPECT_EQ(ReadAll(s), (std::vector<unsigned char>{'a', 'b', 'c', 'd', 0, 0, 'x', 'y'}));
  // Nine back from the end of 8 bytes would be position -1, so the seek is refused. The next call
  // fails for another reason: 7 is not one of the three seek origins.
  move.QuadPart = -9;
  EXPECT_EQ(s->Seek(move, STREAM_SEEK_END, &pos), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(s->Seek(move, 7, &pos), STG_E_INVALIDFUNCTION);
  // Seeking to the limit itself is allowed, but one more byte would pass it. The refused write
  // must leave the size at 8, not at the far position.
  move.QuadPart = static_cast<LONGLONG>(qz::win::kMaxStreamSize);
  EXPECT_EQ(s->Seek(move, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(s->Write("z", 1, &got), STG_E_MEDIUMFULL);
  STATSTG st{};
  EXPECT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.cbSize.QuadPart, 8u);
  s->Release();
  EXPECT_EQ(GlobalSize(block), 0u) << "freed with the stream";

  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_POINTER);
  // At this point s still holds the pointer released above, so the null check below proves that a
  // failing call clears its out parameter.
  EXPECT_EQ(CreateStreamOnHGlobal(reinterpret_cast<HGLOBAL>(0x1234), FALSE, &s), E_INVALIDARG);
  EXPECT_EQ(s, nullptr);
}

TEST(MemoryStream, ABmpRoundTripsThroughAStream) {
  Bitmap bmp(3, 2, PixelFormat24bppRGB);
  bmp.SetPixel(1, 1, Color(255, 10, 200, 30));
  IStream* s = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  const CLSID bmpClsid = BmpEncoder();
  ASSERT_EQ(bmp.Save(s, &bmpClsid), Ok);
  const std::vector<unsigned char> bytes = ReadAll(s);
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  LARGE_INTEGER zero{};
  // ReadAll left the position at the end, and decoding starts at the current position.
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  std::unique_ptr<Bitmap> back(Bitmap::FromStream(s));
  ASSERT_EQ(back->GetLastStatus(), Ok);
  EXPECT_EQ(back->GetWidth(), 3u);
  Color c;
  back->GetPixel(1, 1, &c);
  // The value is laid out as ARGB: 255, 10, 200, 30 become FF, 0A, C8, 1E. The source bitmap has
  // 24 bits and no alpha, so the pixel comes back opaque.
  EXPECT_EQ(c.GetValue(), 0xFF0AC81Eu);
  s->Release();

  // Not an image; no stream.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  s->Write("nope", 4, nullptr);
  s->Seek(zero, STREAM_SEEK_SET, nullptr);
  // FromStream hands back an object even when decoding fails, and the error is found in its
  // status. That is why the pointer is used here without a null check.
  std::unique_ptr<Image> bad(Image::FromStream(s));
  EXPECT_NE(bad->GetLastStatus(), Ok);
  s->Release();
  std::unique_ptr<Image> none(Image::FromStream(nullptr));
  EXPECT_EQ(none->GetLastStatus(), InvalidParameter);
  EXPECT_EQ(bmp.Save(static_cast<IStream*>(nullptr), &bmpClsid), InvalidParameter);
}

// Takes the temporary root from the base: Real gives the path for the codec's file writer, Win
// gives the same file with backslashes for LoadImageW.
class ImageListTest : public qztest::TempRootTest {};

TEST_F(ImageListTest, BitmapsFromFilesCutIntoImagesAndDrawn) {
  // A 48 x 24 file: red left half, blue right half.
  std::vector<uint32_t> px(48 * 24);
  // Pixels are stored row by row, so (x, y) sits at y * 48 + x. The colour changes at x = 24,
  // exactly where the image list will later cut.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 48; ++x) px[y * 48 + x] = x < 24 ? 0xFFFF0000u : 0xFF0000FFu;
  const std::string file = Real("strip.bmp").string();
  std::vector<uint8_t> encoded;
  ASSERT_EQ(qz::image::EncodeBmp(qz::image::PixelView{px.data(), 48, 24, 48}, false, encoded),
            qz::image::CodecStatus::Ok);
  ASSERT_EQ(qz::image::WriteFileBytes(file, encoded), qz::image::CodecStatus::Ok);

  // Zero width and height ask for the file's own size. The call further down that asks for 16 x 16
  // fails, so no scaling takes place.
  HBITMAP strip = static_cast<HBITMAP>(LoadImageW(nullptr, Win("strip.bmp").c_str(), IMAGE_BITMAP, 0, 0,
                                                  LR_LOADFROMFILE));
  ASSERT_TRUE(strip);
  BITMAP bm{};
  GetObjectW(strip, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 48);
  EXPECT_FALSE(LoadImageW(nullptr, Win("missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  EXPECT_FALSE(LoadImageW(nullptr, Win("strip.bmp").c_str(), IMAGE_BITMAP, 0, 0, 0)) << "files only";
  EXPECT_FALSE(LoadImageW(nullptr, Win("strip.bmp").c_str(), IMAGE_BITMAP, 16, 16, LR_LOADFROMFILE));

  HIMAGELIST list = ImageList_Create(24, 24, ILC_COLOR24, 4, 8);
  ASSERT_TRUE(list);
  // A 48-pixel strip holds two 24-pixel images, and Add returns the index of the first one added:
  // 0 for the first strip, 2 for the second, four images in all.
  EXPECT_EQ(ImageList_Add(list, strip, nullptr), 0);
  EXPECT_EQ(ImageList_Add(list, strip, nullptr), 2);
  EXPECT_EQ(ImageList_GetImageCount(list), 4);
  DeleteObject(strip);  // the list holds copies

  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 60;
  // A negative height makes the bitmap top-down, with row 0 at the top.
  info.bmiHeader.biHeight = -30;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, target);
  // Image 1 is the blue half. Drawn at (5, 3) with 24 x 24 pixels it covers x 5 to 28 and y 3 to
  // 26, so (28, 26) is its last pixel and x = 29 is outside.
  EXPECT_TRUE(ImageList_Draw(list, 1, dc, 5, 3, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(dc, 5, 3), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 28, 26), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 29, 3) & 0xFFFFFF, 0u) << "nothing past the image";
  // Four images have the indices 0 to 3, so 4 is the first one refused.
  EXPECT_FALSE(ImageList_Draw(list, 4, dc, 0, 0, ILD_TRANSPARENT));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back in first.
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);

  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  // Index -1 removes all the images; the list itself stays valid until Destroy.
  EXPECT_TRUE(ImageList_Remove(list, -1));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_FALSE(ImageList_Destroy(list)) << "a stale handle";
  EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
  EXPECT_FALSE(ImageList_Create(0, 24, ILC_COLOR24, 1, 1));
}

}  // namespace
