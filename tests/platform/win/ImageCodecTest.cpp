/*
 * Tests the image encoders and decoders for PNG, BMP, GIF and JPEG through pixels held as
 * 0xAARRGGBB. Round trips compare decoded frames with the source pixels, exactly where the format
 * is lossless and within bounds where it is not. Other tests assemble files by hand or through the
 * test helpers, to reach layouts, frame sequences and damaged headers that the encoders are not
 * asked to produce here. The refusal tests distinguish the status codes, because a caller sees
 * different answers for an unknown format, a broken file and an image over the size limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "ImageTestUtil.h"
#include "win/ImageCodec.h"

namespace {

using namespace qz::image;
using qz::test::Bytes;

// The view points into the vector, which must stay alive and keep its size while the view is in
// use.
PixelView View(const std::vector<uint32_t>& px, uint32_t w, uint32_t h) { return PixelView{px.data(), w, h, w}; }

// Both at() calls throw when out of range, so a frame of the wrong size fails the test instead of
// reading stray memory. The row offset is computed as size_t to avoid 32-bit overflow.
uint32_t At(const DecodedImage& img, uint32_t x, uint32_t y, size_t frame = 0) {
  return img.frames.at(frame).pixels.at(size_t{y} * img.width + x);
}

// Largest per-channel difference over two pictures of the same size.
int MaxDiff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, bool withAlpha = true) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    // Starting the shift at 16 instead of 24 leaves the alpha byte out. The loop reads b at each
    // index of a, so b must be at least as long.
    for (int s = withAlpha ? 24 : 16; s >= 0; s -= 8) {
      worst = std::max(worst, std::abs(static_cast<int>((a[i] >> s) & 0xFF) - static_cast<int>((b[i] >> s) & 0xFF)));
    }
  }
  return worst;
}

// Averages over red, green and blue and ignores alpha. The first picture must not be empty, as its
// size is the divisor.
double MeanDiff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int s = 16; s >= 0; s -= 8) {
      sum += std::abs(static_cast<int>((a[i] >> s) & 0xFF) - static_cast<int>((b[i] >> s) & 0xFF));
    }
  }
  return sum / (a.size() * 3.0);
}

// ---- round trips through our own encoders ------------------------------------

TEST(ImageCodec, PngAndBmp32RoundTripExactlyWithAlpha) {
  const auto px = qz::test::Pattern(37, 23, true);
  Bytes png, bmp;
  ASSERT_EQ(EncodePng(View(px, 37, 23), png), CodecStatus::Ok);
  ASSERT_EQ(EncodeBmp(View(px, 37, 23), true, bmp), CodecStatus::Ok);
  // DecodeImage is given no format, so this also covers recognising the two files by their bytes.
  for (const Bytes* file : {&png, &bmp}) {
    DecodedImage img;
    ASSERT_EQ(DecodeImage(*file, img), CodecStatus::Ok);
    EXPECT_EQ(img.width, 37u);
    EXPECT_EQ(img.height, 23u);
    ASSERT_EQ(img.frames.size(), 1u);
    EXPECT_TRUE(img.hasAlpha);
    EXPECT_EQ(img.frames[0].pixels, px);
  }
}

TEST(ImageCodec, Bmp24KeepsColoursAndIsOpaque) {
  const auto px = qz::test::Pattern(5, 3, true);  // odd width: rows are padded
  Bytes bmp;
  ASSERT_EQ(EncodeBmp(View(px, 5, 3), false, bmp), CodecStatus::Ok);
  // A 14-byte file header and a 40-byte info header come first. Five pixels take 15 bytes, padded
  // to 16, for three rows: 102 bytes in all.
  EXPECT_EQ(bmp.size(), 14u + 40 + 16 * 3);
  DecodedImage img;
  ASSERT_EQ(DecodeBmp(bmp, img), CodecStatus::Ok);
  EXPECT_FALSE(img.hasAlpha);
  // The source pixels carry alpha, which 24 bits cannot store, so the expected values have it
  // forced to 0xFF.
  for (size_t i = 0; i < px.size(); ++i) EXPECT_EQ(img.frames[0].pixels[i], px[i] | 0xFF000000u) << i;
}

TEST(ImageCodec, GifRoundTripIsExactForFewColoursWithTransparency) {
  std::vector<uint32_t> px(20 * 10);
  // Multiplying by a constant keeps the 200 values distinct, and the largest, 199 * 0x010305,
  // still fits in 24 bits. The palette limit of 256 therefore leaves room for a transparent entry,
  // and exact equality can be demanded.
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<uint32_t>((i % 200) * 0x010305);
  px[3] = 0x00123456;  // fully transparent: its colour does not matter
  px[4] = 0x80FF0000;  // half transparent: kept as an opaque colour
  Bytes gif;
  ASSERT_EQ(EncodeGif(View(px, 20, 10), gif), CodecStatus::Ok);
  DecodedImage img;
  ASSERT_EQ(DecodeGif(gif, img), CodecStatus::Ok);
  ASSERT_EQ(img.frames.size(), 1u);
  EXPECT_TRUE(img.hasAlpha);
  EXPECT_EQ(At(img, 3, 0) >> 24, 0u);
  EXPECT_EQ(At(img, 4, 0), 0xFFFF0000u);
  for (size_t i = 0; i < px.size(); ++i) {
    // The two altered pixels are checked above, since they are not expected to come back
    // unchanged.
    if (i != 3 && i != 4) {
      EXPECT_EQ(img.frames[0].pixels[i], px[i]) << i;
    }
  }
}

TEST(ImageCodec, GifOfManyColoursIsQuantisedClosely) {
  const uint32_t w = 64, h = 64;
  std::vector<uint32_t> px(w * h);
  for (uint32_t y = 0; y < h; ++y) {
    // Red and green alone encode x and y, so all 4096 pixels differ and the encoder has to reduce
    // them to at most 256 colours.
    for (uint32_t x = 0; x < w; ++x) px[y * w + x] = 0xFF000000u | (x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2);
  }
  Bytes gif;
  ASSERT_EQ(EncodeGif(View(px, w, h), gif), CodecStatus::Ok);
  DecodedImage img;
  ASSERT_EQ(DecodeGif(gif, img), CodecStatus::Ok);
  EXPECT_FALSE(img.hasAlpha);
  // The mean bounds the overall error and the maximum catches a single badly matched colour, which
  // an average over 4096 pixels would hide.
  EXPECT_LT(MeanDiff(img.frames[0].pixels, px), 6.0);
  EXPECT_LT(MaxDiff(img.frames[0].pixels, px, false), 40);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndQualityChangesSize) {
  std::vector<uint32_t> px(64 * 48);  // smooth, as photographs are
  for (uint32_t y = 0; y < 48; ++y) {
    for (uint32_t x = 0; x < 64; ++x) px[y * 64 + x] = 0xFF000000u | (x * 4) << 16 | (y * 5) << 8 | (255 - x * 2);
  }
  Bytes low, high;
  ASSERT_EQ(EncodeJpeg(View(px, 64, 48), 10, low), CodecStatus::Ok);
  ASSERT_EQ(EncodeJpeg(View(px, 64, 48), 100, high), CodecStatus::Ok);
  // Asking for less than half the size, not merely a smaller file, makes sure the quality value
  // has a real effect.
  EXPECT_LT(low.size() * 2, high.size());
  DecodedImage img;
  ASSERT_EQ(DecodeJpeg(high, img), CodecStatus::Ok);
  EXPECT_EQ(img.width, 64u);
  EXPECT_FALSE(img.hasAlpha);
  EXPECT_LT(MeanDiff(img.frames[0].pixels, px), 4.0);
  for (uint32_t p : img.frames[0].pixels) ASSERT_EQ(p >> 24, 0xFFu);
}

TEST(ImageCodec, EncodersRefuseEmptyViews) {
  // The output starts with known bytes to show that a refused call leaves it untouched.
  Bytes out = {1, 2, 3};
  const PixelView none{};
  EXPECT_NE(EncodePng(none, out), CodecStatus::Ok);
  EXPECT_NE(EncodeBmp(none, true, out), CodecStatus::Ok);
  EXPECT_NE(EncodeJpeg(none, 90, out), CodecStatus::Ok);
  EXPECT_NE(EncodeGif(none, out), CodecStatus::Ok);
  EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

// ---- variants written by the format libraries ---------------------------------

struct PngCase {
  const char* name;
  Bytes file;
  uint32_t x, y, expected;
  bool alpha;
};

TEST(ImageCodec, PngVariantsDecodeToStraightArgb) {
  // Sixteen pixels of four samples, zero at first. Red and alpha are set below, and the 16-bit
  // alpha 0x8080 must come out as 0x80 in eight bits.
  std::vector<uint16_t> rgba16(4 * 4 * 4, 0);
  for (size_t i = 0; i < 16; ++i) {
    rgba16[i * 4] = 0xFFFF;
    rgba16[i * 4 + 3] = 0x8080;
  }
  std::vector<uint16_t> interlaced(9 * 9 * 3);
  for (size_t i = 0; i < 81; ++i) {
    // The values depend on the position, so a misplaced row or pass gives a wrong colour. The
    // pixel checked at (4, 7) has i = 7 * 9 + 4 = 67, which gives 201, 200 and 188, or 0xFFC9C8BC.
    interlaced[i * 3] = static_cast<uint16_t>(i * 3);
    interlaced[i * 3 + 1] = 200;
    interlaced[i * 3 + 2] = static_cast<uint16_t>(255 - i);
  }
  // After width and height come the PNG colour type (0 grey, 2 RGB, 3 palette, 4 grey with alpha,
  // 6 RGBA) and the bit depth. In the first case tRNS has two entries for four colours: index 1
  // gets alpha 128, and entries without one stay opaque. The 1-bit case is nine pixels wide so
  // that the pixel tested lies in the second byte.
  const PngCase cases[] = {
      {"palette 2-bit with tRNS",
       qz::test::MakePng(4, 1, 3, 2, {0, 1, 2, 3}, false, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}, {255, 128}), 1, 0,
       0x8000FF00u, true},
      {"palette 8-bit opaque", qz::test::MakePng(2, 1, 3, 8, {1, 0}, false, {1, 2, 3, 40, 50, 60}), 0, 0, 0xFF28323Cu,
       false},
      {"grey 8-bit", qz::test::MakePng(3, 1, 0, 8, {0, 0x80, 0xFF}), 1, 0, 0xFF808080u, false},
      {"grey 1-bit", qz::test::MakePng(9, 1, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 1}), 8, 0, 0xFFFFFFFFu, false},
      {"grey and alpha", qz::test::MakePng(1, 1, 4, 8, {0x40, 0x80}), 0, 0, 0x80404040u, true},
      {"RGB 16-bit", qz::test::MakePng(1, 1, 2, 16, {0xFFFF, 0x0000, 0x8080}), 0, 0, 0xFFFF0080u, false},
      {"RGBA 16-bit", qz::test::MakePng(4, 4, 6, 16, rgba16), 2, 3, 0x80FF0000u, true},
      {"RGB interlaced", qz::test::MakePng(9, 9, 2, 8, interlaced, true), 4, 7, 0xFFC9C8BCu, false},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage img;
    ASSERT_EQ(DecodeImage(c.file, img), CodecStatus::Ok);
    EXPECT_EQ(img.format, ImageFormat::Png);
    EXPECT_EQ(At(img, c.x, c.y), c.expected);
    EXPECT_EQ(img.hasAlpha, c.alpha);
  }
}

TEST(ImageCodec, JpegGreyAndCmykBecomeRgb) {
  DecodedImage grey;
  ASSERT_EQ(DecodeJpeg(qz::test::MakeJpeg(16, 16, 1, std::vector<uint8_t>(256, 100)), grey), CodecStatus::Ok);
  EXPECT_NEAR(static_cast<int>(At(grey, 5, 5) & 0xFF), 100, 2);
  // Red and green together must equal the blue byte repeated twice: a grey of 0x64 gives 0x6464.
  // This tests that the channels agree, whatever small error the compression adds.
  EXPECT_EQ(At(grey, 5, 5) >> 8 & 0xFFFF, (At(grey, 5, 5) & 0xFF) * 0x101);
  EXPECT_EQ(At(grey, 5, 5) >> 24, 0xFFu);

  // Inverted inks: no cyan, full magenta and yellow, no black = red.
  std::vector<uint8_t> cmyk;
  for (int i = 0; i < 256; ++i) cmyk.insert(cmyk.end(), {255, 0, 0, 255});
  DecodedImage red;
  ASSERT_EQ(DecodeJpeg(qz::test::MakeJpeg(16, 16, 4, cmyk), red), CodecStatus::Ok);
  const uint32_t p = At(red, 8, 8);
  EXPECT_GE(p >> 16 & 0xFF, 250u);
  EXPECT_LE(p >> 8 & 0xFF, 5u);
  EXPECT_LE(p & 0xFF, 5u);
}

// ---- BMP layouts -------------------------------------------------------------

struct BmpSpec {
  // The defaults describe a one-pixel uncompressed 24-bit file, so a case names only what differs.
  // The cases use designated initialisers, which must follow the order of these members.
  uint32_t header = 40;
  // A negative height means that the rows are stored from the top down.
  int32_t width = 1, height = 1;
  uint16_t bpp = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> masks = {};    // after a 40-byte header, or inside a larger one
  std::vector<uint32_t> palette = {};  // 0x00RRGGBB
  uint32_t coloursUsed = 0;
  std::vector<Bytes> rows = {};  // file order, unpadded
};

// Appends the low n bytes with the least significant first, as BMP stores numbers: 0x1234 with n =
// 2 becomes 34 12.
void Put(Bytes& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes BuildBmp(const BmpSpec& s) {
  Bytes info;
  // The 12-byte core header stores width and height in 16 bits and ends after the bit depth, so
  // compression, masks and the colour count have no place in it.
  if (s.header == 12) {
    Put(info, 12, 4);
    Put(info, static_cast<uint32_t>(s.width), 2);
    Put(info, static_cast<uint32_t>(s.height), 2);
    Put(info, 1, 2);
    Put(info, s.bpp, 2);
  } else {
    Put(info, s.header, 4);
    Put(info, static_cast<uint32_t>(s.width), 4);
    Put(info, static_cast<uint32_t>(s.height), 4);
    Put(info, 1, 2);
    Put(info, s.bpp, 2);
    Put(info, s.compression, 4);
    Put(info, 0, 4);
    Put(info, 2835, 4);
    Put(info, 2835, 4);
    Put(info, s.coloursUsed, 4);
    Put(info, 0, 4);
    if (s.header > 40) {
      for (uint32_t m : s.masks) Put(info, m, 4);
    }
    // For a larger header the masks start at offset 40 inside it and zeros fill the rest up to the
    // declared size. With a 40-byte header this changes nothing, and the masks are appended
    // afterwards; adding them earlier would have them cut off here.
    info.resize(s.header, 0);
    if (s.header == 40) {
      for (uint32_t m : s.masks) Put(info, m, 4);
    }
  }
  // Written low byte first, 0x00RRGGBB becomes blue, green, red and a zero. Core palettes have no
  // fourth byte.
  for (uint32_t c : s.palette) Put(info, s.header == 12 ? c : c, s.header == 12 ? 3 : 4);
  Bytes pixels;
  for (const Bytes& r : s.rows) {
    // Padding the whole buffer is the same as padding the row, because the rows before it already
    // end on a multiple of four.
    pixels.insert(pixels.end(), r.begin(), r.end());
    while (pixels.size() % 4) pixels.push_back(0);
  }
  Bytes file = {'B', 'M'};
  Put(file, static_cast<uint32_t>(14 + info.size() + pixels.size()), 4);
  Put(file, 0, 4);
  // By now info also contains the masks and the palette, so this offset points just past them to
  // the first pixel row.
  Put(file, static_cast<uint32_t>(14 + info.size()), 4);
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

struct BmpCase {
  const char* name;
  BmpSpec spec;
  uint32_t x, y, expected;
  bool alpha;
};

TEST(ImageCodec, BmpLayoutsDecode) {
  std::vector<uint32_t> pal16(16, 0);
  pal16[5] = 0x00FF00;
  // In the 1-bit cases x = 8 is the top bit of the second byte. For 5-5-5 the bytes 00 7C read as
  // 0x7C00, all five red bits. In the V5 case the bytes read as 0x10203040, and the masks pick red
  // 0x30, green 0x20, blue 0x10 and alpha 0x40, giving 0x40302010; the unusual mask order shows
  // that the masks are really applied.
  const BmpCase cases[] = {
      {"1-bit bottom-up: the last file row is the top",
       {.width = 9, .height = 2, .bpp = 1, .palette = {0x000000, 0xFF0000}, .rows = {{0x80, 0x00}, {0x00, 0x80}}},
       8, 0, 0xFFFF0000u, false},
      {"1-bit bottom-up: the first file row is the bottom",
       {.width = 9, .height = 2, .bpp = 1, .palette = {0x000000, 0xFF0000}, .rows = {{0x80, 0x00}, {0x00, 0x80}}},
       0, 1, 0xFFFF0000u, false},
      {"4-bit", {.width = 3, .bpp = 4, .palette = pal16, .rows = {{0x05, 0x50}}}, 2, 0, 0xFF00FF00u, false},
      {"8-bit index past the used colours is black",
       {.width = 2, .bpp = 8, .palette = {0x112233, 0x445566}, .coloursUsed = 2, .rows = {{1, 7}}}, 1, 0, 0xFF000000u,
       false},
      {"8-bit short palette", {.width = 2, .bpp = 8, .palette = {0x112233, 0x445566}, .coloursUsed = 2, .rows = {{1, 7}}},
       0, 0, 0xFF445566u, false},
      {"16-bit 5-5-5", {.width = 1, .bpp = 16, .rows = {{0x00, 0x7C}}}, 0, 0, 0xFFFF0000u, false},
      {"16-bit 5-6-5 bit fields",
       {.width = 1, .bpp = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}, .rows = {{0xE0, 0x07}}}, 0, 0,
       0xFF00FF00u, false},
      {"24-bit top-down", {.width = 1, .height = -2, .rows = {{1, 2, 3}, {4, 5, 6}}}, 0, 0, 0xFF030201u, false},
      {"32-bit with zero alpha bytes is opaque", {.width = 1, .bpp = 32, .rows = {{0x10, 0x20, 0x30, 0}}}, 0, 0,
       0xFF302010u, false},
      {"32-bit with alpha", {.width = 1, .bpp = 32, .rows = {{0x10, 0x20, 0x30, 0x80}}}, 0, 0, 0x80302010u, true},
      {"core header", {.header = 12, .width = 2, .bpp = 8, .palette = {0xABCDEF}, .rows = {{0, 0}}}, 1, 0, 0xFFABCDEFu,
       false},
      {"V5 header with an alpha mask",
       {.header = 124,
        .bpp = 32,
        .compression = 3,
        .masks = {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
        .rows = {{0x40, 0x30, 0x20, 0x10}}},
       0, 0, 0x40302010u, true},
  };
  for (const BmpCase& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage img;
    ASSERT_EQ(DecodeImage(BuildBmp(c.spec), img), CodecStatus::Ok);
    EXPECT_EQ(At(img, c.x, c.y), c.expected);
    EXPECT_EQ(img.hasAlpha, c.alpha);
  }
}

// ---- GIF frames ----------------------------------------------------------------

const std::vector<uint8_t> kGifPalette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};  // black red green blue
// The decoded forms of palette indices 1, 2 and 3.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

TEST(ImageCodec, GifFramesAreComposedWithDisposalAndDelays) {
  using qz::test::GifFrameSpec;
  // Later frames cover just part of the 4 by 4 canvas, so what the other pixels show depends on
  // how earlier frames were disposed of. Disposal takes effect before the next frame is drawn: the
  // square of frame 1 is still visible in frame 1 and gone in frame 2.
  std::vector<GifFrameSpec> frames = {
      {.left = 0, .top = 0, .width = 4, .height = 4, .indices = std::vector<uint8_t>(16, 1), .delay = 10},
      {.left = 1, .top = 1, .width = 2, .height = 2, .indices = {2, 2, 2, 2}, .delay = 20, .disposal = 2},
      {.left = 0, .top = 0, .width = 1, .height = 1, .indices = {3}, .delay = 30},
      {.left = 3, .top = 3, .width = 1, .height = 1, .indices = {2}, .delay = 40, .disposal = 3},
      // Index 0 is transparent here: only the corner changes.
      {.left = 2, .top = 0, .width = 2, .height = 1, .indices = {0, 3}, .delay = 0, .transparent = 0},
  };
  DecodedImage img;
  ASSERT_EQ(DecodeGif(qz::test::MakeGif(4, 4, kGifPalette, frames), img), CodecStatus::Ok);
  ASSERT_EQ(img.frames.size(), 5u);
  EXPECT_EQ(img.width, 4u);
  std::vector<uint32_t> delays;
  for (const auto& f : img.frames) delays.push_back(f.delay);
  // Delays come through in the units of the file, and a delay of 0 is not replaced by a default.
  EXPECT_EQ(delays, (std::vector<uint32_t>{10, 20, 30, 40, 0}));

  EXPECT_EQ(At(img, 1, 1, 0), kRed);
  EXPECT_EQ(At(img, 2, 2, 1), kGreen);
  EXPECT_EQ(At(img, 0, 0, 1), kRed);
  EXPECT_EQ(At(img, 1, 1, 2), 0u);  // the green square was disposed to transparent
  EXPECT_EQ(At(img, 0, 0, 2), kBlue);
  EXPECT_EQ(At(img, 3, 3, 2), kRed);
  EXPECT_EQ(At(img, 3, 3, 3), kGreen);
  EXPECT_EQ(At(img, 3, 3, 4), kRed);  // restored to what was before frame 3
  EXPECT_EQ(At(img, 2, 0, 4), kRed);  // transparent index leaves the canvas
  EXPECT_EQ(At(img, 3, 0, 4), kBlue);
  EXPECT_TRUE(img.hasAlpha);
}

TEST(ImageCodec, GifInterlacedRowsLandInOrderAndOversizedFramesAreClipped) {
  using qz::test::GifFrameSpec;
  std::vector<uint8_t> rows(10);
  // The colour depends on the row number, so a wrong row order shows up. Interlacing stores ten
  // rows in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  for (int y = 0; y < 10; ++y) rows[y] = static_cast<uint8_t>(y % 4);
  std::vector<GifFrameSpec> frames = {
      {.width = 1, .height = 10, .indices = rows, .interlaced = true},
      {.left = 1, .top = 8, .width = 3, .height = 3, .indices = std::vector<uint8_t>(9, 3)},  // past the canvas
  };
  DecodedImage img;
  ASSERT_EQ(DecodeGif(qz::test::MakeGif(2, 10, kGifPalette, frames), img), CodecStatus::Ok);
  const uint32_t expect[] = {0xFF000000u, kRed, kGreen, kBlue};
  for (uint32_t y = 0; y < 10; ++y) EXPECT_EQ(At(img, 0, y, 0), expect[y % 4]) << y;
  // The second frame starts at (1, 8) and is 3 by 3, but the canvas is 2 by 10, so just (1, 8) and
  // (1, 9) can be drawn. The pixel above them was touched by neither frame and stays transparent.
  EXPECT_EQ(At(img, 1, 9, 1), kBlue);
  EXPECT_EQ(At(img, 1, 7, 1), 0u);
}

// ---- refusals --------------------------------------------------------------------

TEST(ImageCodec, TruncatedOrDamagedFilesOfEveryFormatAreRefused) {
  const auto px = qz::test::Pattern(40, 30, true);
  Bytes png, jpeg, gif, bmp;
  ASSERT_EQ(EncodePng(View(px, 40, 30), png), CodecStatus::Ok);
  ASSERT_EQ(EncodeJpeg(View(px, 40, 30), 90, jpeg), CodecStatus::Ok);
  ASSERT_EQ(EncodeGif(View(px, 40, 30), gif), CodecStatus::Ok);
  ASSERT_EQ(EncodeBmp(View(px, 40, 30), false, bmp), CodecStatus::Ok);
  for (const Bytes* file : {&png, &jpeg, &gif, &bmp}) {
    // The cuts fall in the signature, the headers, the middle of the data and the last few bytes.
    // Losing one byte must be enough to refuse the file, even where that byte belongs to an end
    // marker and not to pixels.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{4}, size_t{20}, file->size() / 3, file->size() / 2,
                       file->size() - 3, file->size() - 1}) {
      SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(SniffFormat(*file)) << " cut at " << cut);
      DecodedImage img;
      EXPECT_NE(DecodeImage(std::span(file->data(), cut), img), CodecStatus::Ok);
      // A decoder that fails late must not leave the frames it had already finished.
      EXPECT_TRUE(img.frames.empty());
    }
  }
  // A changed byte inside the compressed data fails a checksum or the
  // decoder; none may crash.
  Bytes damaged = png;
  // XOR with a non-zero value is certain to change the byte.
  damaged[png.size() / 2] ^= 0x5A;
  DecodedImage img;
  EXPECT_EQ(DecodePng(damaged, img), CodecStatus::Invalid);
}

TEST(ImageCodec, MalformedHeadersAreRefused) {
  BmpSpec rle{.width = 2, .bpp = 8, .compression = 1, .palette = {0}, .rows = {{0, 0}}};
  BmpSpec odd{.width = 2, .bpp = 7, .rows = {{0, 0}}};
  BmpSpec zero{.width = 0, .rows = {{0, 0, 0}}};
  Bytes hugeHeader = BuildBmp(BmpSpec{.rows = {{1, 2, 3}}});
  // Byte 14 is the low byte of the info header's size, so 40 becomes 255 in a file of 58 bytes.
  hugeHeader[14] = 0xFF;  // info header larger than the file
  Bytes pastEnd = BuildBmp(BmpSpec{.rows = {{1, 2, 3}}});
  // Byte 10 is the low byte of the pixel offset, so 54 becomes 240.
  pastEnd[10] = 0xF0;  // pixel offset past the end
  // A screen header with a two-colour palette, followed directly by the trailer byte 0x3B.
  Bytes noFrames = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x3B};
  // The flags are 0 in both the screen header and the frame header, so neither a global nor a
  // local palette exists for the frame's indices.
  Bytes noPalette = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,
                     2,   2,   0x4C, 0x01, 0, 0x3B};
  // A start marker followed at once by the end marker.
  Bytes jpegNoFrame = {0xFF, 0xD8, 0xFF, 0xD9};
  const std::pair<const char*, Bytes> cases[] = {
      {"BMP RLE", BuildBmp(rle)},           {"BMP 7-bit", BuildBmp(odd)},          {"BMP zero width", BuildBmp(zero)},
      {"BMP header past end", hugeHeader},  {"BMP pixels past end", pastEnd},      {"GIF without frames", noFrames},
      {"GIF without palette", noPalette},   {"JPEG without frame", jpegNoFrame},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    DecodedImage img;
    EXPECT_EQ(DecodeImage(file, img), CodecStatus::Invalid);
  }
  DecodedImage img;
  const Bytes text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(DecodeImage(text, img), CodecStatus::UnknownFormat);
  // Empty input counts as an unknown format, not as a broken file.
  EXPECT_EQ(DecodeImage({}, img), CodecStatus::UnknownFormat);
}

// Replaces the frame size in a JPEG's first SOF marker.
Bytes WithJpegSize(Bytes jpeg, uint16_t w, uint16_t h) {
  // The scan starts after the two-byte start marker, and its bound keeps the write at i + 8 inside
  // the data. Height comes before width, high byte first, behind the marker, a two-byte length and
  // the precision byte. Without an FF C0 marker the file is returned unchanged.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<uint8_t>(h >> 8);
      jpeg[i + 6] = static_cast<uint8_t>(h);
      jpeg[i + 7] = static_cast<uint8_t>(w >> 8);
      jpeg[i + 8] = static_cast<uint8_t>(w);
      break;
    }
  }
  return jpeg;
}

// Builds a small GIF whose declared screen size is free to choose while its one frame stays 1 by
// 1. GIF stores the low byte first, so 20000 becomes 20 4E.
Bytes GifScreen(uint16_t w, uint16_t h) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a', static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
             static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
  // One 1x1 frame of index 0.
  b.insert(b.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B});
  return b;
}

TEST(ImageCodec, SizeLimitsAreRefusedBeforeDecoding) {
  const auto px = qz::test::Pattern(8, 8, false);
  Bytes jpeg;
  ASSERT_EQ(EncodeJpeg(View(px, 8, 8), 90, jpeg), CodecStatus::Ok);
  // Sides and area are limited separately: kMaxSide by kMaxSide has permitted sides but too many
  // pixels. The last case has a negative height, so the area must be taken from its magnitude.
  const std::pair<const char*, Bytes> tooLarge[] = {
      {"PNG side", qz::test::PngHeaderOnly(kMaxSide + 1, 1)},
      {"PNG area", qz::test::PngHeaderOnly(kMaxSide, kMaxSide)},
      {"JPEG side", WithJpegSize(jpeg, 20000, 1)},
      {"GIF side", GifScreen(20000, 1)},
      {"BMP side", BuildBmp(BmpSpec{.width = 20000, .rows = {{1, 2, 3}}})},
      {"BMP area", BuildBmp(BmpSpec{.width = 10000, .height = -10000, .rows = {{1, 2, 3}}})},
  };
  // Within the limits, but far more pixels than a few bytes can hold.
  const std::pair<const char*, Bytes> implausible[] = {
      {"PNG", qz::test::PngHeaderOnly(8000, 8000)},
      {"JPEG", WithJpegSize(jpeg, 8000, 8000)},
  };
  // Each file is a header alone: the answer comes from the header, before
  // any pixel is decoded.
  for (const auto& [name, file] : tooLarge) {
    SCOPED_TRACE(name);
    DecodedImage img;
    EXPECT_EQ(DecodeImage(file, img), CodecStatus::TooLarge);
  }
  for (const auto& [name, file] : implausible) {
    SCOPED_TRACE(name);
    DecodedImage img;
    // The dimensions are permitted, so the answer is Invalid and not TooLarge: the fault lies in
    // the file, which is too short for the size it claims.
    EXPECT_EQ(DecodeImage(file, img), CodecStatus::Invalid);
  }
}

TEST(ImageCodec, ProbeReadsTheHeaderSizeOfEachFormat) {
  const auto px = qz::test::Pattern(37, 23, false);
  // Width and height differ, so a probe that swapped them would be noticed.
  Bytes files[4];
  ASSERT_EQ(EncodePng(View(px, 37, 23), files[0]), CodecStatus::Ok);
  ASSERT_EQ(EncodeJpeg(View(px, 37, 23), 80, files[1]), CodecStatus::Ok);
  ASSERT_EQ(EncodeGif(View(px, 37, 23), files[2]), CodecStatus::Ok);
  ASSERT_EQ(EncodeBmp(View(px, 37, 23), false, files[3]), CodecStatus::Ok);
  for (const Bytes& f : files) {
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ProbeImageSize(f, w, h));
    EXPECT_EQ(w, 37u);
    EXPECT_EQ(h, 23u);
  }
  uint32_t w = 0, h = 0;
  // Twenty bytes of a PNG are the signature, the chunk's length and type, and the width; the
  // height is missing. In a JPEG the size cannot be complete before byte 11, so ten bytes are too
  // few.
  EXPECT_FALSE(ProbeImageSize(std::span(files[0].data(), 20), w, h));
  EXPECT_FALSE(ProbeImageSize(std::span(files[1].data(), 10), w, h));
}

TEST(ImageCodec, FilesAreReadAndWritten) {
  const std::string dir = qz::test::MakeTempDir();
  const auto px = qz::test::Pattern(6, 4, true);
  Bytes png;
  ASSERT_EQ(EncodePng(View(px, 6, 4), png), CodecStatus::Ok);
  ASSERT_EQ(WriteFileBytes(dir + "/a.png", png), CodecStatus::Ok);
  DecodedImage img;
  ASSERT_EQ(DecodeImageFile(dir + "/a.png", img), CodecStatus::Ok);
  EXPECT_EQ(img.frames[0].pixels, px);
  EXPECT_EQ(DecodeImageFile(dir + "/missing.png", img), CodecStatus::NotFound);
  EXPECT_EQ(DecodeImageFile(dir, img), CodecStatus::NotFound);  // a folder
  // The parent folders do not exist, and writing is expected to fail instead of creating them.
  EXPECT_EQ(WriteFileBytes(dir + "/no/such/folder.png", png), CodecStatus::IoError);
  std::filesystem::remove_all(dir);
}

}  // namespace
