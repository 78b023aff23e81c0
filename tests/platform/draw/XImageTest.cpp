/*
 * Checks xImage as a store of pixels: its size limits, straight alpha, deep copies, and loading
 * from a file or a memory block. A failed SetPixels, SetImage or Load also drops the picture held
 * before, so callers have to look at the result or at IsVaild before they go on using the object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "DrawTestUtil.h"
#include "win/ImageCodec.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; a failed encode is
// reported and the caller still gets whatever png holds.
std::vector<uint8_t> EncodedQuadrants() {
  const xImage q = drawtest::Quadrants(2);
  std::vector<uint32_t> px;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) px.push_back(q.GetPixel(x, y));
  px[0] = 0x80FF0000u;  // one half-transparent pixel
  std::vector<uint8_t> png;
  EXPECT_EQ(qz::image::EncodePng({px.data(), 4, 4, 4}, png), qz::image::CodecStatus::Ok);
  return png;
}

TEST(XImage, SizedImageIsWhiteAndLimitsHold) {
  xImage img(5, 3);
  ASSERT_TRUE(img.IsVaild());
  EXPECT_EQ(img.GetWidth(), 5u);
  EXPECT_EQ(img.GetHeight(), 3u);
  EXPECT_EQ(img.GetPixel(4, 2), 0xFFFFFFFFu);
  EXPECT_EQ(img.GetPixel(5, 0), 0u);  // outside
  EXPECT_EQ(img.GetPixel(-1, 0), 0u);
  for (auto [w, h] : {std::pair{0, 1}, {1, -3}, {xImage::kMaxSide + 1, 1}, {9000, 9000}}) {
    xImage bad(w, h);
    EXPECT_FALSE(bad.IsVaild()) << w << "x" << h;
    EXPECT_EQ(bad.GetWidth(), 0u);
    // Cloning an invalid image gives null, so the result needs a check before use.
    EXPECT_EQ(bad.Clone(), nullptr);
  }
}

TEST(XImage, PixelsKeepStraightAlphaAndCopiesAreDeep) {
  const std::vector<uint32_t> px = {0x80FF0000u, 0x00000000u, 0xFF00FF00u, 0x4000FF00u};
  xImage img;
  ASSERT_TRUE(img.SetPixels(px.data(), 2, 2, 2));
  EXPECT_EQ(img.GetPixel(0, 0), 0x80FF0000u);
  // Alpha 0 stays transparent in pixel data; it is turned opaque only when given as a drawing
  // colour.
  EXPECT_EQ(img.GetPixel(1, 0), 0u);
  EXPECT_EQ(img.GetPixel(1, 1), 0x4000FF00u);
  // The stride counts pixels: 1 is less than the width of 2.
  EXPECT_FALSE(img.SetPixels(px.data(), 2, 2, 1));  // stride shorter than a row
  EXPECT_FALSE(img.IsVaild());

  ASSERT_TRUE(img.SetPixels(px.data(), 2, 2, 2));
  std::unique_ptr<xImage> clone(img.Clone());
  ASSERT_TRUE(clone && clone->IsVaild());
  xImage copy = img;
  img.Clear(0xFF0000FFu);
  EXPECT_EQ(img.GetPixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(clone->GetPixel(0, 0), 0x80FF0000u);
  EXPECT_EQ(copy.GetPixel(0, 0), 0x80FF0000u);
  xImage moved = std::move(copy);
  EXPECT_TRUE(moved.IsVaild());
  EXPECT_FALSE(copy.IsVaild());  // NOLINT: a moved-from image is empty
}

TEST(XImage, LoadsFilesByEitherSeparatorAndFromMemory) {
  const std::vector<uint8_t> png = EncodedQuadrants();
  // The process id keeps test runs going on at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("qz_draw_image_" + std::to_string(::getpid()));
  fs::create_directories(dir / "sub");
  ASSERT_EQ(qz::image::WriteFileBytes((dir / "sub" / "q.png").string(), png), qz::image::CodecStatus::Ok);

  // The directory part keeps its forward slashes while the tail uses backslashes, so one path
  // mixes both.
  const std::wstring home = qz::Utf8ToWide(dir.string()) + L"\\sub\\q.png";
  xImage fromFile(home.c_str());
  ASSERT_TRUE(fromFile.IsVaild());
  EXPECT_EQ(fromFile.GetWidth(), 4u);
  EXPECT_EQ(fromFile.GetPixel(0, 0), 0x80FF0000u);
  EXPECT_EQ(fromFile.GetPixel(3, 3), 0xFFFFFFFFu);

  xImage fromMemory;
  ASSERT_TRUE(fromMemory.SetImage(png.data(), png.size()));
  EXPECT_EQ(fromMemory.GetPixel(3, 0), 0xFF00FF00u);

  // Failures leave an invalid image behind, whatever was there before.
  std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
  // Half a PNG is refused as a whole, not shown as far as it could be decoded.
  EXPECT_FALSE(fromMemory.SetImage(cut.data(), cut.size()));
  EXPECT_FALSE(fromMemory.IsVaild());
  EXPECT_FALSE(fromMemory.SetImage(nullptr, 10));
  EXPECT_FALSE(fromFile.Load((home + L".missing").c_str()));
  EXPECT_FALSE(fromFile.IsVaild());
  EXPECT_FALSE(fromFile.Load(nullptr));
  EXPECT_FALSE(fromFile.Load(L""));
  fs::remove_all(dir);
}

}  // namespace
