/*
 * Exercises a GDI+ implementation through its public classes and flat calls: encoders, file
 * loading, pixel access, drawing, and start-up. Encoder turns a MIME type into the CLSID that Save
 * needs, and Quality supplies the parameter block passed with it. Tests that touch disk use the
 * TempDir fixture, write a file, then load it again and compare pixels through PixelAt and
 * Channel. Wrong arguments are checked beside the working calls, by the exact status they must
 * return. ASSERT guards steps that later lines depend on, while EXPECT lets a test carry on and
 * report more.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "ImageTestUtil.h"
#include "win/GdiPlus.h"
#include "win/ImageCodec.h"
#include "win/Utf.h"

namespace {

using namespace Gdiplus;

// The lookup the library does: the first encoder whose MIME type matches.
bool GetEncoderClsid(const WCHAR* mime, CLSID* clsid) {
  // GDI+ enumerates in two calls: the first gives the count and the total bytes, the second fills
  // a buffer of that size. The byte size also covers the strings the entries point to, so it must
  // not be computed as num times the struct size.
  UINT num = 0, size = 0;
  if (GetImageEncodersSize(&num, &size) != Ok || size == 0) return false;
  std::vector<uint8_t> buf(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.data());
  if (GetImageEncoders(num, size, codecs) != Ok) return false;
  for (UINT i = 0; i < num; ++i) {
    // The comparison is case-sensitive. MimeType points into buf, so the CLSID is copied out
    // before buf is freed on return.
    if (std::wcscmp(codecs[i].MimeType, mime) == 0) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  // With no match, *clsid is left as the caller set it.
  return false;
}

// A failed lookup is reported with EXPECT because ASSERT cannot be used in a function that returns
// a value. The caller then gets a zeroed CLSID and the test goes on, already marked as failed.
CLSID Encoder(const WCHAR* mime) {
  CLSID clsid{};
  EXPECT_TRUE(GetEncoderClsid(mime, &clsid)) << qz::WideToUtf8(mime);
  return clsid;
}

// One LONG quality parameter, as the library builds it.
struct Quality {
  EncoderParameters params{};
  ULONG value;
  explicit Quality(ULONG q) : value(q) {
    params.Count = 1;
    params.Parameter[0].Guid = EncoderQuality;
    params.Parameter[0].Type = EncoderParameterValueTypeLong;
    params.Parameter[0].NumberOfValues = 1;
    // The block points at this object's own value member. A copied Quality would still point into
    // the one it was copied from, so keep the object in place and alive until Save returns.
    params.Parameter[0].Value = &value;
  }
};

// A failed read marks the test as failed but still returns a colour, so a comparison after it may
// report a second, secondary failure.
ARGB PixelAt(Bitmap& bmp, INT x, INT y) {
  Color c;
  EXPECT_EQ(bmp.GetPixel(x, y, &c), Ok);
  return c.GetValue();
}

// ARGB is laid out as 0xAARRGGBB, so shift 0 picks blue, 8 green, 16 red and 24 alpha. The result
// is an int so that EXPECT_NEAR can subtract without unsigned wrap-around.
int Channel(ARGB v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

// GoogleTest builds a new fixture object for each test, so no two tests share a directory. Bitmaps
// local to a test body are destroyed before this destructor removes the files they were loaded
// from.
struct TempDir : ::testing::Test {
  std::string dir = qz::test::MakeTempDir();
  ~TempDir() override { std::filesystem::remove_all(dir); }
  // Two spellings of the same file: this one is wide with a backslash for the GDI+ calls, and Real
  // uses a forward slash for std::filesystem and the codec helpers.
  std::wstring Path(const std::string& name) const { return qz::Utf8ToWide(dir + "\\" + name); }
  std::string Real(const std::string& name) const { return dir + "/" + name; }
};

// A bitmap of a few colours, one fully transparent pixel and one translucent.
std::unique_ptr<Bitmap> Sample() {
  auto bmp = std::make_unique<Bitmap>(20, 10, PixelFormat32bppARGB);
  for (INT y = 0; y < 10; ++y) {
    // The largest values are 19 * 12 = 228 and 9 * 25 = 225, so the casts lose nothing and each
    // opaque pixel has its own colour. Tests rely on this to tell which source pixel landed where.
    for (INT x = 0; x < 20; ++x) bmp->SetPixel(x, y, Color(255, static_cast<BYTE>(x * 12), static_cast<BYTE>(y * 25), 90));
  }
  bmp->SetPixel(0, 0, Color(0, 0, 0, 0));
  bmp->SetPixel(1, 0, Color(128, 250, 10, 10));
  return bmp;
}

// ---- encoders -----------------------------------------------------------------------

TEST(GdiPlusEncoders, FoundByMimeTypeEachWithItsOwnClsid) {
  const WCHAR* mimes[] = {L"image/bmp", L"image/jpeg", L"image/gif", L"image/png"};
  std::vector<CLSID> ids;
  for (const WCHAR* m : mimes) ids.push_back(Encoder(m));
  // Each pair is compared once, so two formats sharing one CLSID would be caught.
  for (size_t i = 0; i < ids.size(); ++i) {
    for (size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]);
  }
  CLSID unused{};
  EXPECT_FALSE(GetEncoderClsid(L"image/tiff", &unused));
  EXPECT_FALSE(GetEncoderClsid(L"image/BMP", &unused));  // exact match only

  UINT num = 0, size = 0;
  ASSERT_EQ(GetImageEncodersSize(&num, &size), Ok);
  // One byte less than the reported size must be refused rather than partly filled.
  std::vector<uint8_t> small(size - 1);
  EXPECT_EQ(GetImageEncoders(num, size - 1, reinterpret_cast<ImageCodecInfo*>(small.data())), InvalidParameter);
  EXPECT_EQ(GetImageEncodersSize(nullptr, &size), InvalidParameter);
}

TEST_F(TempDir, SaveReallyEncodesAllFourFormats) {
  auto bmp = Sample();
  // The quality parameter goes to all four encoders, so those without a quality setting must
  // accept it and still return Ok.
  Quality q100(100);
  const struct {
    const WCHAR* mime;
    const char* name;
    qz::image::ImageFormat format;
  } cases[] = {
      {L"image/bmp", "a.bmp", qz::image::ImageFormat::Bmp},
      {L"image/jpeg", "a.jpg", qz::image::ImageFormat::Jpeg},
      {L"image/gif", "a.gif", qz::image::ImageFormat::Gif},
      {L"image/png", "a.png", qz::image::ImageFormat::Png},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CLSID clsid = Encoder(c.mime);
    ASSERT_EQ(bmp->Save(Path(c.name).c_str(), &clsid, &q100.params), Ok);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(qz::image::ReadFileBytes(Real(c.name), bytes), qz::image::CodecStatus::Ok);
    // The format is read from the file's bytes, so an encoder that wrote some other format under
    // this name would fail here.
    EXPECT_EQ(qz::image::SniffFormat(bytes), c.format);

    Bitmap back(Path(c.name).c_str());
    ASSERT_EQ(back.GetLastStatus(), Ok);
    EXPECT_EQ(back.GetWidth(), 20u);
    EXPECT_EQ(back.GetHeight(), 10u);
    // Pixel (7, 6) is opaque (84, 150, 90). The sample has at most 200 distinct colours, which fit
    // in a 256-entry GIF palette, so GIF can be held to an exact match like BMP and PNG. JPEG is
    // lossy and gets a tolerance of 12 per channel.
    const ARGB want = PixelAt(*bmp, 7, 6), got = PixelAt(back, 7, 6);
    if (c.format == qz::image::ImageFormat::Jpeg) {
      for (int s : {0, 8, 16}) EXPECT_NEAR(Channel(got, s), Channel(want, s), 12);
    } else {
      EXPECT_EQ(got, want);
    }
    if (c.format != qz::image::ImageFormat::Jpeg) {
      // Pixel (0, 0) was set fully transparent, and that must survive in BMP and GIF as well as
      // PNG. JPEG stores no alpha and is left out.
      EXPECT_EQ(PixelAt(back, 0, 0) >> 24, 0u);
    }
  }
  // Translucency survives where the format has it.
  Bitmap png(Path("a.png").c_str());
  EXPECT_EQ(PixelAt(png, 1, 0), 0x80FA0A0Au);
  EXPECT_EQ(png.GetPixelFormat(), PixelFormat32bppARGB);
  GUID raw{};
  ASSERT_EQ(png.GetRawFormat(&raw), Ok);
  EXPECT_EQ(raw, ImageFormatPNG);
  Bitmap jpeg(Path("a.jpg").c_str());
  EXPECT_EQ(jpeg.GetPixelFormat(), PixelFormat24bppRGB);
}

TEST_F(TempDir, JpegQualityChangesTheFileAndBadParametersAreRefused) {
  Bitmap bmp(64, 64, PixelFormat24bppRGB);
  for (INT y = 0; y < 64; ++y) {
    for (INT x = 0; x < 64; ++x) {
      // The products wrap in the byte casts, for example 7 * 37 = 259 becomes 3. Neighbouring
      // pixels therefore differ sharply, which gives JPEG detail to discard and makes the quality
      // setting show in the file size.
      bmp.SetPixel(x, y, Color(static_cast<BYTE>(x * 37), static_cast<BYTE>(y * 53), static_cast<BYTE>((x + y) * 19)));
    }
  }
  const CLSID jpeg = Encoder(L"image/jpeg");
  Quality q10(10), q90(90), bad(101);
  ASSERT_EQ(bmp.Save(Path("low.jpg").c_str(), &jpeg, &q10.params), Ok);
  ASSERT_EQ(bmp.Save(Path("high.jpg").c_str(), &jpeg, &q90.params), Ok);
  // The quality 90 file must be more than twice as large as the quality 10 one, a margin that an
  // ignored parameter could not produce.
  EXPECT_LT(std::filesystem::file_size(Real("low.jpg")) * 2, std::filesystem::file_size(Real("high.jpg")));
  EXPECT_EQ(bmp.Save(Path("bad.jpg").c_str(), &jpeg, &bad.params), InvalidParameter);
  Quality wrongType(90);
  wrongType.params.Parameter[0].Type = EncoderParameterValueTypeShort;
  EXPECT_EQ(bmp.Save(Path("bad.jpg").c_str(), &jpeg, &wrongType.params), InvalidParameter);
  // Both refused saves used this name, so a file here would mean that one of them left output
  // behind despite failing.
  EXPECT_FALSE(std::filesystem::exists(Real("bad.jpg")));

  const CLSID unknown{};
  EXPECT_EQ(bmp.Save(Path("x.bin").c_str(), &unknown, nullptr), UnknownImageFormat);
  EXPECT_EQ(bmp.Save(Path("x.bin").c_str(), nullptr, nullptr), InvalidParameter);
  // The parent directories do not exist, so the failure comes from the file system and is reported
  // as Win32Error, not as a bad argument.
  EXPECT_EQ(bmp.Save(Path("no\\such\\dir.png").c_str(), &jpeg, nullptr), Win32Error);
}

// ---- loading ---------------------------------------------------------------------------

TEST_F(TempDir, BadFilesFailWithAStatusNotACrash) {
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  ASSERT_EQ(qz::image::WriteFileBytes(Real("text.png"), text), qz::image::CodecStatus::Ok);
  // A 4 x 4 image with three samples a pixel takes 48 values. Half of the encoded file is still
  // recognised as PNG but cannot be decoded, hence InvalidParameter where plain text gives
  // UnknownImageFormat.
  auto png = qz::test::MakePng(4, 4, 2, 8, std::vector<uint16_t>(48, 9));
  png.resize(png.size() / 2);
  ASSERT_EQ(qz::image::WriteFileBytes(Real("cut.png"), png), qz::image::CodecStatus::Ok);

  const struct {
    const char* name;
    Status expected;
  } cases[] = {{"missing.png", FileNotFound}, {"text.png", UnknownImageFormat}, {"cut.png", InvalidParameter}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // FromFile returns an object even when loading fails. The failure is carried in its status, so
    // a null check alone does not tell whether an image was loaded, and the object must still be
    // deleted.
    std::unique_ptr<Bitmap> bmp(Bitmap::FromFile(Path(c.name).c_str()));
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->GetLastStatus(), c.expected);
    EXPECT_EQ(bmp->GetLastStatus(), Ok);  // read once, then reset
    EXPECT_EQ(bmp->GetWidth(), 0u);
    EXPECT_EQ(bmp->GetLastStatus(), c.expected);  // every later call repeats it
    Color color;
    EXPECT_EQ(bmp->GetPixel(0, 0, &color), c.expected);
    EXPECT_EQ(bmp->Clone(), nullptr);
    Graphics g(bmp.get());
    EXPECT_NE(g.GetLastStatus(), Ok);
  }
  // The cast picks the file name constructor; a bare nullptr would also match the one that takes a
  // stream.
  Image nullPath(static_cast<const WCHAR*>(nullptr));
  EXPECT_EQ(nullPath.GetLastStatus(), InvalidParameter);
}

TEST_F(TempDir, GifFramesDelaysAndTheActiveFrame) {
  using qz::test::GifFrameSpec;
  // Four RGB entries: index 0 is black, 1 red, 2 green and 3 blue. The frames below are flat fills
  // of 1, 2 and 3, so a pixel's colour tells which frame drew it.
  const std::vector<uint8_t> palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  const std::vector<GifFrameSpec> frames = {
      {.width = 2, .height = 2, .indices = {1, 1, 1, 1}, .delay = 10},
      {.width = 2, .height = 2, .indices = {2, 2, 2, 2}, .delay = 25},
      {.width = 1, .height = 1, .indices = {3}, .delay = 7},
  };
  ASSERT_EQ(qz::image::WriteFileBytes(Real("anim.gif"), qz::test::MakeGif(2, 2, palette, frames)),
            qz::image::CodecStatus::Ok);
  std::unique_ptr<Bitmap> gif(Bitmap::FromFile(Path("anim.gif").c_str()));
  ASSERT_EQ(gif->GetLastStatus(), Ok);

  ASSERT_EQ(gif->GetFrameDimensionsCount(), 1u);
  GUID dim{};
  ASSERT_EQ(gif->GetFrameDimensionsList(&dim, 1), Ok);
  EXPECT_EQ(dim, FrameDimensionTime);
  EXPECT_EQ(gif->GetFrameCount(&FrameDimensionTime), 3u);
  EXPECT_EQ(gif->GetFrameCount(&FrameDimensionPage), 0u);

  const UINT size = gif->GetPropertyItemSize(PropertyTagFrameDelay);
  // The item is a header followed by its data in one block: three frame delays of four bytes each
  // make the 12.
  ASSERT_EQ(size, sizeof(PropertyItem) + 12);
  std::vector<uint8_t> buf(size);
  auto* item = reinterpret_cast<PropertyItem*>(buf.data());
  ASSERT_EQ(gif->GetPropertyItem(PropertyTagFrameDelay, size, item), Ok);
  EXPECT_EQ(item->type, PropertyTagTypeLong);
  EXPECT_EQ(item->length, 12u);
  uint32_t delays[3];
  // The delays are copied out with memcpy because value is an untyped pointer into a byte buffer.
  std::memcpy(delays, item->value, sizeof delays);
  EXPECT_EQ(delays[0], 10u);
  EXPECT_EQ(delays[1], 25u);
  EXPECT_EQ(delays[2], 7u);
  EXPECT_EQ(gif->GetPropertyItem(PropertyTagFrameDelay, size - 1, item), InvalidParameter);

  // The first frame is active right after loading, without a call to SelectActiveFrame.
  EXPECT_EQ(PixelAt(*gif, 1, 1), 0xFFFF0000u);
  ASSERT_EQ(gif->SelectActiveFrame(&FrameDimensionTime, 1), Ok);
  EXPECT_EQ(PixelAt(*gif, 1, 1), 0xFF00FF00u);
  ASSERT_EQ(gif->SelectActiveFrame(&FrameDimensionTime, 2), Ok);
  // The third frame is 1 x 1, so it paints only the top left pixel blue. Pixel (1, 1) keeps the
  // green of the frame before, which shows that frames are composed over each other rather than
  // decoded alone.
  EXPECT_EQ(PixelAt(*gif, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(*gif, 1, 1), 0xFF00FF00u);
  // Three frames give the indices 0 to 2, so 3 is the first one out of range.
  EXPECT_EQ(gif->SelectActiveFrame(&FrameDimensionTime, 3), InvalidParameter);
  EXPECT_EQ(gif->SelectActiveFrame(&FrameDimensionPage, 0), InvalidParameter);

  // A still image has one page and no delays.
  Bitmap still(4, 4);
  EXPECT_EQ(still.GetFrameCount(&FrameDimensionPage), 1u);
  // A missing property is reported as size 0, so the reason has to be read from the status, and
  // before another call replaces it.
  EXPECT_EQ(still.GetPropertyItemSize(PropertyTagFrameDelay), 0u);
  EXPECT_EQ(still.GetLastStatus(), PropertyNotFound);
}

// ---- pixels ------------------------------------------------------------------------------

TEST(GdiPlusBitmap, BlankBitmapsAndPixelFormats) {
  Bitmap argb(3, 2, PixelFormat32bppARGB), rgb(3, 2, PixelFormat24bppRGB);
  // A new ARGB bitmap starts fully transparent, while one without alpha starts black and reads as
  // opaque.
  EXPECT_EQ(PixelAt(argb, 2, 1), 0u);
  EXPECT_EQ(PixelAt(rgb, 2, 1), 0xFF000000u);
  ASSERT_EQ(rgb.SetPixel(0, 0, Color(10, 1, 2, 3)), Ok);
  EXPECT_EQ(PixelAt(rgb, 0, 0), 0xFF010203u);  // no alpha in an RGB bitmap
  EXPECT_EQ(rgb.GetPixelFormat(), PixelFormat24bppRGB);
  Color c;
  EXPECT_EQ(argb.GetPixel(3, 0, &c), InvalidParameter);
  EXPECT_EQ(argb.SetPixel(0, -1, c), InvalidParameter);

  const std::pair<Size, PixelFormat> refused[] = {
      {Size(0, 5), PixelFormat32bppARGB}, {Size(5, -1), PixelFormat32bppARGB}, {Size(5, 5), 0x30803 /* indexed */}};
  for (const auto& [size, format] : refused) {
    Bitmap bad(size.Width, size.Height, format);
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
  }
  // At four bytes a pixel this would need 1,600,000,000 bytes. The constructor must report that as
  // a status instead of throwing.
  Bitmap huge(20000, 20000);
  EXPECT_EQ(huge.GetLastStatus(), OutOfMemory);
}

// A bitmap over the caller's memory reads and writes it where it lies,
// rows `stride` apart either way; in 32bppRGB the fourth byte is padding,
// so whatever it holds the bitmap reads, draws and encodes opaque.
TEST_F(TempDir, BitmapOverCallerMemoryUsesItInPlace) {
  // 3 x 2 pixels in rows of 5, alpha bytes 0, the gap between rows marked.
  std::vector<uint32_t> mem(10, 0xDEADBEEFu);
  // Words 0 to 2 hold row 0 and words 5 to 7 hold row 1. Words 3, 4, 8 and 9 are the gaps, which
  // keep their marker unless something writes past the width.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) mem[y * 5 + x] = 0x00102030u + static_cast<uint32_t>(y * 3 + x);
  auto* scan0 = reinterpret_cast<BYTE*>(mem.data());
  Bitmap rgb(3, 2, 20, PixelFormat32bppRGB, scan0);
  ASSERT_EQ(rgb.GetLastStatus(), Ok);
  EXPECT_EQ(rgb.GetWidth(), 3u);
  EXPECT_EQ(rgb.GetPixelFormat(), PixelFormat32bppRGB);
  // Pixel (2, 1) was stored as 0x00102030 + 1 * 3 + 2 = 0x00102035, and the zero padding byte is
  // read as alpha 255.
  EXPECT_EQ(PixelAt(rgb, 2, 1), 0xFF102035u);
  BitmapData data;
  ASSERT_EQ(rgb.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
  EXPECT_EQ(static_cast<const uint32_t*>(data.Scan0)[0], 0xFF102030u);
  ASSERT_EQ(rgb.UnlockBits(&data), Ok);
  ASSERT_EQ(rgb.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppRGB, &data), Ok);
  // Locking in the bitmap's own format hands out the caller's memory directly. The ARGB lock
  // before it had to show alpha 255 where the memory holds 0.
  EXPECT_EQ(data.Scan0, scan0);  // its rows as they lie
  EXPECT_EQ(data.Stride, 20);
  ASSERT_EQ(rgb.UnlockBits(&data), Ok);
  // Cloned before the writes below, so that the check on the clone can show they did not reach it.
  std::unique_ptr<Bitmap> copy(static_cast<Bitmap*>(rgb.Clone()));
  ASSERT_TRUE(copy);

  // Writes land in the memory, inside the rows only.
  ASSERT_EQ(rgb.SetPixel(0, 1, Color(255, 9, 8, 7)), Ok);
  {
    Graphics g(&rgb);
    SolidBrush red{Color(255, 255, 0, 0)};
    ASSERT_EQ(g.FillRectangle(&red, 2, 0, 1, 2), Ok);
  }
  // The top byte is masked off because in this format it is padding, and the test does not fix
  // what a write leaves there. The fill covers column 2 of both rows, which are words 2 and 7.
  EXPECT_EQ(mem[5] & 0xFFFFFF, 0x090807u);
  EXPECT_EQ(mem[2] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(mem[7] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(mem[3], 0xDEADBEEFu);
  EXPECT_EQ(mem[4], 0xDEADBEEFu);
  EXPECT_EQ(PixelAt(*copy, 0, 1), 0xFF102033u);  // the clone has its own

  // Saved opaque in every format.
  for (const WCHAR* mime : {L"image/png", L"image/bmp", L"image/gif", L"image/jpeg"}) {
    const CLSID clsid = Encoder(mime);
    ASSERT_EQ(rgb.Save(Path("m.img").c_str(), &clsid, nullptr), Ok);
    Bitmap back(Path("m.img").c_str());
    ASSERT_EQ(back.GetLastStatus(), Ok);
    EXPECT_EQ(back.GetWidth(), 3u);
    EXPECT_EQ(back.GetHeight(), 2u);
    // Only alpha is compared, since JPEG may shift the colours. Each pass reuses the same file
    // name, and back is destroyed before the next Save overwrites it.
    EXPECT_EQ(PixelAt(back, 1, 0) >> 24, 0xFFu) << qz::WideToUtf8(mime);
  }

  // A negative stride: row 0 at scan0, row 1 above it in memory.
  Bitmap up(3, 2, -20, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(mem.data() + 5));
  // Row 1 starts 20 bytes before scan0, at word 0, so the whole bitmap stays inside mem. Passing
  // mem.data() itself as scan0 would put row 1 in front of the buffer.
  ASSERT_EQ(up.GetLastStatus(), Ok);
  EXPECT_EQ(PixelAt(up, 0, 0), mem[5]);
  EXPECT_EQ(PixelAt(up, 0, 1), mem[0]);  // alpha as it is: 0
  const CLSID png = Encoder(L"image/png");
  ASSERT_EQ(up.Save(Path("up.png").c_str(), &png, nullptr), Ok);
  Bitmap upBack(Path("up.png").c_str());
  EXPECT_EQ(PixelAt(upBack, 0, 0), mem[5] | 0xFF000000u);

  // Strides too short or not whole pixels, and formats not laid out as
  // straight 32-bit pixels, are refused; no memory gives a bitmap's own.
  const std::pair<INT, PixelFormat> refused[] = {
      {8, PixelFormat32bppRGB}, {14, PixelFormat32bppRGB}, {-8, PixelFormat32bppARGB},
      {20, PixelFormat24bppRGB}, {20, PixelFormat32bppPARGB}};
  // Three pixels need 12 bytes a row: 8 and -8 are too short in either direction, and 14 is long
  // enough but not a multiple of four. The last two entries have a valid stride and are refused
  // for their format alone.
  for (const auto& [stride, format] : refused) {
    Bitmap bad(3, 2, stride, format, scan0);
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter) << stride;
  }
  Bitmap own(3, 2, 0, PixelFormat32bppARGB, nullptr);
  ASSERT_EQ(own.GetLastStatus(), Ok);
  EXPECT_EQ(PixelAt(own, 1, 1), 0u);
}

TEST(GdiPlusBitmap, LockBitsWritesAreVisibleAfterUnlock) {
  Bitmap bmp(8, 6, PixelFormat32bppARGB);
  Rect rect(2, 1, 3, 2);
  BitmapData data;
  ASSERT_EQ(bmp.LockBits(&rect, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
  EXPECT_EQ(data.Width, 3u);
  EXPECT_EQ(data.Height, 2u);
  ASSERT_GE(data.Stride, 12);
  // The locked part starts at (2, 1), so its second row, third pixel is bitmap pixel (2 + 2, 1 +
  // 1) = (4, 2). Rows must be stepped by Stride, which may be larger than the 12 bytes of pixels.
  auto* row1 = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data.Scan0) + data.Stride);
  row1[2] = 0x80123456;

  // One lock at a time; other pixel access waits for the unlock.
  BitmapData other;
  EXPECT_EQ(bmp.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &other), WrongState);
  Color c;
  EXPECT_EQ(bmp.GetPixel(0, 0, &c), WrongState);
  ASSERT_EQ(bmp.UnlockBits(&data), Ok);
  // The first unlock ended the lock, so a second one with the same data is out of order.
  EXPECT_EQ(bmp.UnlockBits(&data), WrongState);
  EXPECT_EQ(PixelAt(bmp, 4, 2), 0x80123456u);

  // Premultiplied reads; read-only locks change nothing.
  ASSERT_EQ(bmp.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
  uint32_t p = 0;
  // Row 2, column 4 at four bytes a pixel: the same (4, 2) that was written above.
  std::memcpy(&p, static_cast<uint8_t*>(data.Scan0) + data.Stride * 2 + 16, 4);
  EXPECT_EQ(p >> 24, 0x80u);
  // Red is scaled by alpha and rounded: (18 * 128 + 127) / 255 = 2431 / 255 = 9.
  EXPECT_EQ((p >> 16) & 0xFF, (0x12u * 0x80 + 127) / 255);
  ASSERT_EQ(bmp.UnlockBits(&data), Ok);
  EXPECT_EQ(PixelAt(bmp, 4, 2), 0x80123456u);

  // 24-bit rows are padded to four bytes; writing them back makes the
  // whole locked part opaque.
  ASSERT_EQ(bmp.LockBits(nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat24bppRGB, &data), Ok);
  EXPECT_EQ(data.Stride, 24);
  auto* bytes = static_cast<uint8_t*>(data.Scan0);
  // 24-bit pixels are stored blue, green, red, so offset 2 within a pixel is red. Eight pixels of
  // three bytes make 24, already a multiple of four, so this row has no padding.
  EXPECT_EQ(bytes[data.Stride * 2 + 4 * 3 + 2], 0x12);  // red of (4, 2)
  bytes[0] = 0xCC;                                       // blue of (0, 0)
  ASSERT_EQ(bmp.UnlockBits(&data), Ok);
  EXPECT_EQ(PixelAt(bmp, 0, 0), 0xFF0000CCu);
  EXPECT_EQ(PixelAt(bmp, 4, 2), 0xFF123456u);

  const Rect outside(6, 0, 3, 1);
  // Columns 6 to 8 are asked for, but the last one is 7. A part that sticks out is refused, not
  // cut down to fit.
  EXPECT_EQ(bmp.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter);
  EXPECT_EQ(bmp.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, nullptr), InvalidParameter);
}

TEST(GdiPlusBitmap, CloneWholeOrPartAndThumbnails) {
  auto bmp = Sample();
  std::unique_ptr<Bitmap> part(bmp->Clone(Rect(5, 2, 4, 3), PixelFormat32bppARGB));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetWidth(), 4u);
  EXPECT_EQ(PixelAt(*part, 1, 1), PixelAt(*bmp, 6, 3));
  // Columns 18 to 21 run past the width of 20, and the failure shows as a null pointer. Clone
  // returns a new object that the caller owns, hence the unique_ptr around the successful ones.
  EXPECT_EQ(bmp->Clone(Rect(18, 0, 4, 1), PixelFormat32bppARGB), nullptr);

  std::unique_ptr<Image> whole(bmp->Clone());
  ASSERT_NE(dynamic_cast<Bitmap*>(whole.get()), nullptr);
  bmp->SetPixel(3, 3, Color(1, 2, 3));
  EXPECT_NE(PixelAt(*static_cast<Bitmap*>(whole.get()), 3, 3), 0xFF010203u);  // a deep copy

  // A flat colour stays that colour at any size.
  Bitmap flat(40, 30, PixelFormat32bppARGB);
  // The temporary Graphics is gone at the end of this statement, before the bitmap is read for the
  // thumbnail.
  Graphics(&flat).Clear(Color(255, 10, 200, 30));
  std::unique_ptr<Image> thumb(flat.GetThumbnailImage(16, 16));
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->GetWidth(), 16u);
  EXPECT_EQ(thumb->GetHeight(), 16u);
  auto* t = static_cast<Bitmap*>(thumb.get());
  // Opposite corners are checked because resampling at the border could mix in transparency; both
  // must stay exactly (255, 10, 200, 30).
  EXPECT_EQ(PixelAt(*t, 0, 0), 0xFF0AC81Eu);
  EXPECT_EQ(PixelAt(*t, 15, 15), 0xFF0AC81Eu);
  // Zero for both sizes is expected to give the bitmap's own size.
  std::unique_ptr<Image> same(flat.GetThumbnailImage(0, 0));
  EXPECT_EQ(same->GetWidth(), 40u);
  EXPECT_EQ(same->GetHeight(), 30u);
}

// ---- drawing ----------------------------------------------------------------------------------

// Rows of a bitmap as text, '#' where the pixel equals `ink`, '.' elsewhere.
std::string Shape(Bitmap& bmp, ARGB ink) {
  // Rows run top to bottom and each ends in a newline, the last one too. The comparison is exact,
  // so a pixel blended at an edge shows as '.'.
  std::string s;
  for (UINT y = 0; y < bmp.GetHeight(); ++y) {
    for (UINT x = 0; x < bmp.GetWidth(); ++x) s += PixelAt(bmp, static_cast<INT>(x), static_cast<INT>(y)) == ink ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(GdiPlusGraphics, ShapesCoverThePixelsTheHomePlatformCovers) {
  const ARGB ink = 0xFF2040C0u;
  Bitmap bmp(7, 5, PixelFormat32bppARGB);
  Graphics g(&bmp);
  SolidBrush brush{Color(ink)};
  Pen pen{Color(ink)};

  ASSERT_EQ(g.FillRectangle(&brush, 1, 1, 3, 2), Ok);
  EXPECT_EQ(Shape(bmp, ink), ".......\n.###...\n.###...\n.......\n.......\n");

  // Color(0) is fully transparent, and Clear replaces pixels instead of blending, so each shape
  // starts from an empty bitmap.
  g.Clear(Color(0));
  // An outline covers one pixel more each way than a fill of the same size: width 4 from x = 1
  // reaches column 5, and height 2 from y = 1 reaches row 3.
  ASSERT_EQ(g.DrawRectangle(&pen, 1, 1, 4, 2), Ok);
  EXPECT_EQ(Shape(bmp, ink), ".......\n.#####.\n.#...#.\n.#####.\n.......\n");

  g.Clear(Color(0));
  // Lines include both end points: 0 to 6 covers seven pixels, and 0 to 2 covers three.
  ASSERT_EQ(g.DrawLine(&pen, 0, 4, 6, 4), Ok);
  ASSERT_EQ(g.DrawLine(&pen, 3, 0, 3, 2), Ok);
  EXPECT_EQ(Shape(bmp, ink), "...#...\n...#...\n...#...\n.......\n#######\n");

  EXPECT_EQ(g.FillRectangle(nullptr, 0, 0, 1, 1), InvalidParameter);
  EXPECT_EQ(g.DrawLine(nullptr, 0, 0, 1, 1), InvalidParameter);
}

TEST(GdiPlusGraphics, DrawImageCopiesScalesAndTakesParts) {
  auto src = Sample();
  Bitmap dst(30, 30, PixelFormat32bppARGB);
  Graphics g(&dst);
  ASSERT_EQ(g.DrawImage(src.get(), 3, 4), Ok);
  EXPECT_EQ(PixelAt(dst, 3 + 9, 4 + 7), PixelAt(*src, 9, 7));
  // The translucent pixel keeps its alpha; its colour may move by one step
  // in the premultiplied blend.
  const ARGB translucent = PixelAt(dst, 3 + 1, 4);
  EXPECT_EQ(translucent >> 24, 0x80u);
  EXPECT_NEAR(Channel(translucent, 16), 250, 1);
  // Column 2 lies just left of the image, which was drawn from x = 3, and must be untouched.
  EXPECT_EQ(PixelAt(dst, 2, 4), 0u);

  g.Clear(Color(0));
  // Nearest neighbour makes each source pixel an exact 2 x 2 block at this scale, so (9, 7) must
  // fill (18, 14) to (19, 15) without blending. The target is 40 wide on a 30-wide bitmap; the
  // excess is clipped and the call still succeeds.
  g.SetInterpolationMode(InterpolationModeNearestNeighbor);
  ASSERT_EQ(g.DrawImage(src.get(), Rect(0, 0, 40, 20)), Ok);
  EXPECT_EQ(PixelAt(dst, 2 * 9, 2 * 7), PixelAt(*src, 9, 7));
  EXPECT_EQ(PixelAt(dst, 2 * 9 + 1, 2 * 7 + 1), PixelAt(*src, 9, 7));

  g.Clear(Color(0));
  // Source and target are both 4 x 2, so nothing is scaled: source (8, 6) is three right and one
  // down from (5, 5) and lands on (13, 11). Column 14 is the first outside the target.
  ASSERT_EQ(g.DrawImage(src.get(), Rect(10, 10, 4, 2), 5, 5, 4, 2, UnitPixel, nullptr), Ok);
  EXPECT_EQ(PixelAt(dst, 10, 10), PixelAt(*src, 5, 5));
  EXPECT_EQ(PixelAt(dst, 13, 11), PixelAt(*src, 8, 6));
  EXPECT_EQ(PixelAt(dst, 14, 11), 0u);

  EXPECT_EQ(g.DrawImage(src.get(), Rect(0, 0, 4, 2), 0, 0, 4, 2, UnitInch, nullptr), NotImplemented);
  EXPECT_EQ(g.DrawImage(nullptr, 0, 0), InvalidParameter);
  EXPECT_EQ(g.DrawImage(src.get(), Rect(0, 0, 4, 2), 0, 0, 0, 2, UnitPixel, nullptr), InvalidParameter);
}

TEST(GdiPlusGraphics, ColorMatricesMakeGreyAndHalveAlpha) {
  Bitmap src(2, 1, PixelFormat32bppARGB);
  src.SetPixel(0, 0, Color(255, 200, 100, 50));
  src.SetPixel(1, 0, Color(255, 0, 0, 255));
  // Rows are the input channels and columns the outputs. The first three columns are equal, so
  // red, green and blue all receive the same weighted sum, while alpha passes through.
  const ColorMatrix grey = {{{0.3f, 0.3f, 0.3f, 0, 0},
                             {0.59f, 0.59f, 0.59f, 0, 0},
                             {0.11f, 0.11f, 0.11f, 0, 0},
                             {0, 0, 0, 1, 0},
                             {0, 0, 0, 0, 1}}};
  ImageAttributes attrs;
  ASSERT_EQ(attrs.SetColorMatrix(&grey, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap), Ok);
  Bitmap dst(2, 1, PixelFormat32bppARGB);
  Graphics g(&dst);
  ASSERT_EQ(g.DrawImage(&src, Rect(0, 0, 2, 1), 0, 0, 2, 1, UnitPixel, &attrs), Ok);
  const ARGB p = PixelAt(dst, 0, 0);
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_EQ(Channel(p, 16), Channel(p, 8));
  EXPECT_EQ(Channel(p, 8), Channel(p, 0));
  // 60 + 59 + 5.5 = 124.5, so either way of rounding falls within the tolerance. The pure blue
  // pixel gives 0.11 * 255, about 28.
  EXPECT_NEAR(Channel(p, 0), 0.3 * 200 + 0.59 * 100 + 0.11 * 50, 1.0);
  EXPECT_NEAR(Channel(PixelAt(dst, 1, 0), 0), 0.11 * 255, 1.0);

  ColorMatrix half = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 1}}};
  // Setting a matrix replaces the one before, so the colours are no longer grey. Only alpha is
  // halved, 255 to about 128; red must still read as 200, not as a value scaled by alpha.
  ASSERT_EQ(attrs.SetColorMatrix(&half, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap), Ok);
  g.Clear(Color(0));
  ASSERT_EQ(g.DrawImage(&src, Rect(0, 0, 2, 1), 0, 0, 2, 1, UnitPixel, &attrs), Ok);
  EXPECT_NEAR(static_cast<int>(PixelAt(dst, 0, 0) >> 24), 128, 1);
  EXPECT_NEAR(Channel(PixelAt(dst, 0, 0), 16), 200, 1);
  EXPECT_NEAR(Channel(PixelAt(dst, 1, 0), 0), 255, 1);

  // Cleared first, or the matrix would still halve alpha and the exact comparison below would
  // fail.
  ASSERT_EQ(attrs.ClearColorMatrix(ColorAdjustTypeBitmap), Ok);
  // A pixel is keyed out when every channel lies within its range: red and green 0, blue 200 to
  // 255. Pure blue qualifies, while (200, 100, 50) does not and is drawn unchanged.
  ASSERT_EQ(attrs.SetColorKey(Color(0, 0, 0, 200), Color(255, 0, 0, 255), ColorAdjustTypeBitmap), Ok);
  g.Clear(Color(0));
  ASSERT_EQ(g.DrawImage(&src, Rect(0, 0, 2, 1), 0, 0, 2, 1, UnitPixel, &attrs), Ok);
  EXPECT_EQ(PixelAt(dst, 0, 0), 0xFFC86432u);
  EXPECT_EQ(PixelAt(dst, 1, 0), 0u);  // keyed out

  EXPECT_EQ(attrs.SetColorMatrix(nullptr), InvalidParameter);
  EXPECT_EQ(attrs.SetColorMatrix(&grey, ColorMatrixFlagsDefault, static_cast<ColorAdjustType>(42)), InvalidParameter);
}

TEST(GdiPlusGraphics, ScaledEdgesFollowTheWrapMode) {
  Bitmap src(2, 1, PixelFormat32bppARGB);
  src.SetPixel(0, 0, Color(255, 255, 0, 0));
  src.SetPixel(1, 0, Color(255, 0, 0, 255));
  Bitmap dst(8, 1, PixelFormat32bppARGB);
  Graphics g(&dst);
  g.SetInterpolationMode(InterpolationModeBilinear);
  // Without attributes the border pixels are extended: the ends stay opaque.
  ASSERT_EQ(g.DrawImage(&src, Rect(0, 0, 8, 1)), Ok);
  EXPECT_EQ(PixelAt(dst, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(dst, 7, 0), 0xFF0000FFu);
  // Clamp samples transparency beyond the edges.
  ImageAttributes clamp;
  clamp.SetWrapMode(WrapModeClamp);
  g.Clear(Color(0));
  ASSERT_EQ(g.DrawImage(&src, Rect(0, 0, 8, 1), 0, 0, 2, 1, UnitPixel, &clamp), Ok);
  EXPECT_LT(PixelAt(dst, 0, 0) >> 24, 0xFFu);
  // Target pixel 3 falls between the two source pixels, both opaque, so clamping must not affect
  // it. Only the pixels near the ends mix with what lies beyond the image.
  EXPECT_EQ(PixelAt(dst, 3, 0) >> 24, 0xFFu);
}

TEST_F(TempDir, GreyThumbnailSavedAsBmpReadsBackGrey) {
  // Load, draw through the grey matrix into an ARGB bitmap of the same
  // size, shrink to 16x16 and save as BMP.
  auto px = qz::test::Pattern(32, 32, true);
  std::vector<uint8_t> png;
  ASSERT_EQ(qz::image::EncodePng({px.data(), 32, 32, 32}, png), qz::image::CodecStatus::Ok);
  ASSERT_EQ(qz::image::WriteFileBytes(Real("icon.png"), png), qz::image::CodecStatus::Ok);
  std::unique_ptr<Image> image(Image::FromFile(Path("icon.png").c_str()));
  ASSERT_EQ(image->GetLastStatus(), Ok);
  Bitmap canvas(static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()), PixelFormat32bppARGB);
  const ColorMatrix grey = {{{0.3f, 0.3f, 0.3f, 0, 0},
                             {0.59f, 0.59f, 0.59f, 0, 0},
                             {0.11f, 0.11f, 0.11f, 0, 0},
                             {0, 0, 0, 1, 0},
                             {0, 0, 0, 0, 1}}};
  ImageAttributes attrs;
  attrs.SetColorMatrix(&grey);
  {
    // The inner scope ends the Graphics before the canvas is read for the thumbnail.
    Graphics g(&canvas);
    ASSERT_EQ(g.DrawImage(image.get(), Rect(0, 0, 32, 32), 0, 0, 32, 32, UnitPixel, &attrs), Ok);
  }
  std::unique_ptr<Image> thumb(canvas.GetThumbnailImage(16, 16));
  ASSERT_NE(thumb, nullptr);
  const CLSID bmpClsid = Encoder(L"image/bmp");
  Quality q100(100);
  ASSERT_EQ(thumb->Save(Path("icongray.bmp").c_str(), &bmpClsid, &q100.params), Ok);

  Bitmap back(Path("icongray.bmp").c_str());
  ASSERT_EQ(back.GetLastStatus(), Ok);
  EXPECT_EQ(back.GetWidth(), 16u);
  // A sparse grid is sampled: rows 0, 5, 10 and 15, columns 1, 6 and 11. The channels may differ
  // by 2 because drawing and shrinking each round.
  for (INT y = 0; y < 16; y += 5) {
    for (INT x = 1; x < 16; x += 5) {
      const ARGB p = PixelAt(back, x, y);
      if ((p >> 24) < 8) continue;  // too transparent to keep its colour exactly
      EXPECT_NEAR(Channel(p, 16), Channel(p, 0), 2) << x << "," << y;
      EXPECT_NEAR(Channel(p, 8), Channel(p, 0), 2) << x << "," << y;
    }
  }
}

TEST(GdiPlusGraphics, SettingsAreStoredAndCheckedAndCopyModeReplaces) {
  Bitmap bmp(2, 2, PixelFormat32bppARGB);
  Graphics g(&bmp);
  EXPECT_EQ(g.SetSmoothingMode(SmoothingModeAntiAlias), Ok);
  EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias);
  EXPECT_EQ(g.SetInterpolationMode(InterpolationModeHighQualityBicubic), Ok);
  EXPECT_EQ(g.SetPixelOffsetMode(PixelOffsetModeHalf), Ok);
  EXPECT_EQ(g.GetPixelOffsetMode(), PixelOffsetModeHalf);
  EXPECT_EQ(g.SetCompositingQuality(CompositingQualityHighQuality), Ok);
  // These refused values follow accepted ones, so the check is on the value itself and not on a
  // Graphics that failed earlier.
  EXPECT_EQ(g.SetSmoothingMode(SmoothingModeInvalid), InvalidParameter);
  EXPECT_EQ(g.SetInterpolationMode(static_cast<InterpolationMode>(99)), InvalidParameter);

  g.Clear(Color(255, 255, 0, 0));
  SolidBrush clear{Color(0x40, 0, 0, 255)};
  g.FillRectangle(&clear, 0, 0, 1, 1);  // blended over red
  // A quarter-opaque blue over opaque red leaves the result opaque. In copy mode the same brush
  // stores its own alpha of 0x40 instead, and the red below is lost.
  EXPECT_EQ(PixelAt(bmp, 0, 0) >> 24, 0xFFu);
  ASSERT_EQ(g.SetCompositingMode(CompositingModeSourceCopy), Ok);
  g.FillRectangle(&clear, 1, 1, 1, 1);  // replaces
  EXPECT_EQ(PixelAt(bmp, 1, 1), 0x400000FFu);
}

// ---- start-up and flat calls ---------------------------------------------------------------

TEST(GdiPlusFlat, StartupAndNullSafeFlatCalls) {
  GdiplusStartupInput input;
  ULONG_PTR token = 0;
  ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
  EXPECT_NE(token, 0u);
  // Each successful start-up is paired with a shutdown of the token it returned.
  GdiplusShutdown(token);
  GdiplusShutdown(12345);  // unknown: ignored
  GdiplusStartupInput v2;
  v2.GdiplusVersion = 2;
  EXPECT_EQ(GdiplusStartup(&token, &v2, nullptr), UnsupportedGdiplusVersion);
  EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);

  // A non-null starting value lets the test see that a failed call resets the output to null,
  // rather than leaving it as it was.
  GpGraphics* graphics = reinterpret_cast<GpGraphics*>(1);
  EXPECT_EQ(DllExports::GdipCreateFromHDC(nullptr, &graphics), InvalidParameter);
  EXPECT_EQ(graphics, nullptr);
  EXPECT_EQ(DllExports::GdipCreateFromHDC(nullptr, nullptr), InvalidParameter);
  EXPECT_EQ(DllExports::GdipDeleteGraphics(nullptr), InvalidParameter);
  GpImageAttributes* attrs = nullptr;
  // Attributes made by the flat call are released by its flat counterpart, and null is refused at
  // both ends.
  ASSERT_EQ(DllExports::GdipCreateImageAttributes(&attrs), Ok);
  ASSERT_NE(attrs, nullptr);
  EXPECT_EQ(DllExports::GdipDisposeImageAttributes(attrs), Ok);
  EXPECT_EQ(DllExports::GdipDisposeImageAttributes(nullptr), InvalidParameter);
  EXPECT_EQ(DllExports::GdipCreateImageAttributes(nullptr), InvalidParameter);
}

}  // namespace
