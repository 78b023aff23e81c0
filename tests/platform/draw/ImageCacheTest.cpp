// The shared decoded-image cache: one decode per file shared by every image
// that opens it, pixels only on first paint, a byte budget kept with the
// least recently painted pixels dropped first, and bad files found once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DrawTestUtil.h"
#include "draw/ImageCache.h"
#include "win/ImageCodec.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;
using qz::draw::ImageCache;

// A folder of its own per test (ctest runs tests in parallel processes).
class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("qz_image_cache_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(dir_);
    budget_ = ImageCache::Instance().GetBudget();
  }
  void TearDown() override {
    ImageCache::Instance().SetBudget(budget_);
    ImageCache::Instance().Trim();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Writes a `side` x `side` PNG of one opaque colour; its path as a caller
  // would give it (home separators).
  std::wstring WritePng(const std::string& name, int side, ARGB color) {
    std::vector<uint32_t> px(static_cast<size_t>(side) * side, color);
    std::vector<uint8_t> png;
    EXPECT_EQ(qz::image::EncodePng({px.data(), static_cast<uint32_t>(side), static_cast<uint32_t>(side),
                                    static_cast<size_t>(side)},
                                   png),
              qz::image::CodecStatus::Ok);
    return WriteBytes(name, png);
  }
  // The same as a BMP: its size depends on the side alone, not the colour.
  std::wstring WriteBmp(const std::string& name, int side, ARGB color) {
    std::vector<uint32_t> px(static_cast<size_t>(side) * side, color);
    std::vector<uint8_t> bmp;
    EXPECT_EQ(qz::image::EncodeBmp({px.data(), static_cast<uint32_t>(side), static_cast<uint32_t>(side),
                                    static_cast<size_t>(side)},
                                   false, bmp),
              qz::image::CodecStatus::Ok);
    return WriteBytes(name, bmp);
  }
  std::wstring WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path file = dir_ / name;
    EXPECT_EQ(qz::image::WriteFileBytes(file.string(), bytes), qz::image::CodecStatus::Ok);
    std::wstring path = qz::Utf8ToWide(file.string());
    for (wchar_t& c : path)
      if (c == L'/') c = L'\\';
    return path;
  }
  fs::path dir_;
  size_t budget_ = 0;
};

uint64_t Decodes() { return ImageCache::Instance().GetDecodeCount(); }

TEST_F(ImageCacheTest, ManyImagesShareOneDecodeMadeOnFirstPaint) {
  const std::wstring path = WritePng("one.png", 6, 0xFF336699u);
  const uint64_t before = Decodes();
  std::vector<xImage> images(50);
  for (xImage& image : images) {
    ASSERT_TRUE(image.LoadShared(path.c_str()));
    // Size and success come from the header, before any pixels.
    EXPECT_TRUE(image.IsVaild());
    EXPECT_EQ(image.GetWidth(), 6u);
    EXPECT_EQ(image.GetHeight(), 6u);
  }
  EXPECT_EQ(Decodes(), before) << "opening decodes nothing";

  cairo_surface_t* shared = images[0].GetSurface();
  ASSERT_NE(shared, nullptr);
  for (xImage& image : images) EXPECT_EQ(image.GetSurface(), shared);
  EXPECT_EQ(Decodes(), before + 1);
  EXPECT_EQ(images[7].GetPixel(5, 5), 0xFF336699u);

  // A copy shares too; drawing into one gives it pixels of its own.
  xImage copy = images[3];
  EXPECT_EQ(copy.GetSurface(), shared);
  {
    xDC dc(&copy);
    xGraphics(&dc).FillRectangle(xBrushSolid(0xFFFF0000u), xRect(0, 0, 6, 6));
  }
  EXPECT_EQ(copy.GetPixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(images[3].GetPixel(2, 2), 0xFF336699u);
  EXPECT_EQ(Decodes(), before + 1);
}

TEST_F(ImageCacheTest, ChangedFileAndColouriseFlagAreOtherPictures) {
  const std::wstring path = WritePng("p.png", 4, 0xFF00FF00u);
  xImage old;
  ASSERT_TRUE(old.LoadShared(path.c_str()));
  EXPECT_EQ(old.GetPixel(0, 0), 0xFF00FF00u);
  xImage tinted;
  ASSERT_TRUE(tinted.LoadShared(path.c_str(), true));
  EXPECT_NE(tinted.GetSurface(), old.GetSurface());

  // The same name written again, larger and later: set again, it shows the
  // new picture; the image opened before keeps the old one.
  WritePng("p.png", 5, 0xFF0000FFu);
  const fs::path file = dir_ / "p.png";
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
  xImage fresh;
  ASSERT_TRUE(fresh.LoadShared(path.c_str()));
  EXPECT_EQ(fresh.GetWidth(), 5u);
  EXPECT_EQ(fresh.GetPixel(4, 4), 0xFF0000FFu);
  EXPECT_EQ(old.GetWidth(), 4u);
  EXPECT_EQ(old.GetPixel(0, 0), 0xFF00FF00u);
}

// Every open looks at the file once, whatever changed under the name: its
// time alone, its size alone, the file renamed over it, or the target of a
// link it is.
TEST_F(ImageCacheTest, EveryWayAFileChangesUnderItsNameShowsTheNewPicture) {
  enum class Change { OnlyTheTime, OnlyTheSize, RenamedOver, LinkRetargeted };
  const fs::path pic = dir_ / "pic.bmp";
  for (Change change : {Change::OnlyTheTime, Change::OnlyTheSize, Change::RenamedOver, Change::LinkRetargeted}) {
    SCOPED_TRACE(static_cast<int>(change));
    fs::remove(pic);
    if (change == Change::LinkRetargeted) {
      WriteBmp("a.bmp", 4, 0xFF00FF00u);
      fs::create_symlink(dir_ / "a.bmp", pic);
    } else {
      WriteBmp("pic.bmp", 4, 0xFF00FF00u);
    }
    const std::wstring path = qz::Utf8ToWide(pic.string());
    xImage old;
    ASSERT_TRUE(old.LoadShared(path.c_str()));
    ASSERT_EQ(old.GetPixel(1, 1), 0xFF00FF00u);

    // The new picture, blue; the same size as the old unless the size is
    // what changes, at the same time only when the size does.
    const auto was = fs::last_write_time(pic);
    const auto later = was + std::chrono::seconds(5);
    switch (change) {
      case Change::OnlyTheTime:
        WriteBmp("pic.bmp", 4, 0xFF0000FFu);
        fs::last_write_time(pic, later);
        break;
      case Change::OnlyTheSize:
        WriteBmp("pic.bmp", 5, 0xFF0000FFu);
        fs::last_write_time(pic, was);
        break;
      case Change::RenamedOver:
        WriteBmp("new.bmp", 4, 0xFF0000FFu);
        fs::last_write_time(dir_ / "new.bmp", later);
        fs::rename(dir_ / "new.bmp", pic);
        break;
      case Change::LinkRetargeted:
        WriteBmp("b.bmp", 4, 0xFF0000FFu);
        fs::last_write_time(dir_ / "b.bmp", later);
        fs::remove(pic);
        fs::create_symlink(dir_ / "b.bmp", pic);
        break;
    }
    xImage fresh;
    ASSERT_TRUE(fresh.LoadShared(path.c_str()));
    EXPECT_EQ(fresh.GetPixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(old.GetPixel(1, 1), 0xFF00FF00u) << "what was opened before stays";
    xImage same;
    ASSERT_TRUE(same.LoadShared(path.c_str()));
    EXPECT_EQ(same.SharedPicture(), fresh.SharedPicture()) << "an unchanged file is the open entry";
  }

  // A link with nothing behind it opens nothing.
  fs::create_symlink(dir_ / "nowhere.bmp", dir_ / "dangling.bmp");
  xImage dangling;
  EXPECT_FALSE(dangling.LoadShared(qz::Utf8ToWide((dir_ / "dangling.bmp").string()).c_str()));
}

// Threads opening the same files at once share one entry per file.
TEST_F(ImageCacheTest, ThreadsOpeningAtOnceShareOneEntryPerFile) {
  ImageCache& cache = ImageCache::Instance();
  cache.Trim();
  const size_t before = cache.GetEntryCount();
  std::vector<std::wstring> paths;
  for (int i = 0; i < 3; ++i) paths.push_back(WritePng("t" + std::to_string(i) + ".png", 3 + i, 0xFF112233u));
  std::vector<std::vector<xImage>> held(4);
  std::vector<std::thread> threads;
  for (auto& mine : held) {
    threads.emplace_back([&paths, &mine] {
      for (int k = 0; k < 60; ++k) {
        xImage image;
        if (image.LoadShared(paths[k % paths.size()].c_str(), k % 2 == 1)) mine.push_back(std::move(image));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (size_t t = 0; t < held.size(); ++t) {
    ASSERT_EQ(held[t].size(), 60u);
    for (size_t k = 0; k < held[t].size(); ++k) {
      EXPECT_EQ(held[t][k].GetWidth(), 3u + k % paths.size());
      EXPECT_EQ(held[t][k].SharedPicture(), held[0][k].SharedPicture()) << "thread " << t << ", open " << k;
    }
  }
  EXPECT_EQ(cache.GetEntryCount(), before + 2 * paths.size()) << "one per file and colourise flag";
}

TEST_F(ImageCacheTest, BudgetHoldsWhateverTheNumberOfPicturesAndDropsTheLeastRecentlyPainted) {
  // Each picture is 8 x 8 x 4 bytes; the budget holds three.
  constexpr size_t kPicture = 8 * 8 * 4;
  ImageCache& cache = ImageCache::Instance();
  cache.SetBudget(0);  // drop what earlier tests left
  cache.SetBudget(3 * kPicture);
  std::vector<xImage> images(12);
  for (size_t i = 0; i < images.size(); ++i) {
    const ARGB color = 0xFF000000u | static_cast<ARGB>(i * 20 + 10);
    ASSERT_TRUE(images[i].LoadShared(WritePng("c" + std::to_string(i) + ".png", 8, color).c_str()));
  }
  for (size_t i = 0; i < images.size(); ++i) {
    ASSERT_NE(images[i].GetSurface(), nullptr) << i;
    EXPECT_LE(cache.GetPixelBytes(), cache.GetBudget()) << "after painting picture " << i;
  }
  EXPECT_EQ(cache.GetPixelBytes(), 3 * kPicture);

  // 9, 10 and 11 are held; painting 9 again makes 10 the oldest.
  const uint64_t before = Decodes();
  images[9].GetSurface();
  EXPECT_EQ(Decodes(), before);
  EXPECT_EQ(images[0].GetPixel(3, 3), 0xFF00000Au) << "dropped pixels decode again when painted";
  EXPECT_EQ(Decodes(), before + 1);
  EXPECT_LE(cache.GetPixelBytes(), cache.GetBudget());
  images[9].GetSurface();
  images[11].GetSurface();
  EXPECT_EQ(Decodes(), before + 1) << "9 and 11 stayed";
  images[10].GetSurface();
  EXPECT_EQ(Decodes(), before + 2) << "10, the least recently painted, made room for 0";

  // A smaller budget drops pixels at once; the images stay valid.
  cache.SetBudget(kPicture);
  EXPECT_LE(cache.GetPixelBytes(), kPicture);
  for (const xImage& image : images) EXPECT_TRUE(image.IsVaild());
}

TEST_F(ImageCacheTest, MissingAndCorruptFilesAreFoundOnceAndTriedAgainWhenOpenedAgain) {
  xImage image;
  EXPECT_FALSE(image.LoadShared((qz::Utf8ToWide((dir_ / "none.png").string())).c_str()));
  EXPECT_FALSE(image.IsVaild());
  EXPECT_FALSE(image.LoadShared(qz::Utf8ToWide(dir_.string()).c_str())) << "a folder";
  EXPECT_FALSE(image.LoadShared(WriteBytes("text.png", {'h', 'e', 'l', 'l', 'o'}).c_str())) << "no header";
  EXPECT_FALSE(image.LoadShared(nullptr));
  EXPECT_FALSE(image.LoadShared(L""));

  // A sound header over a cut body: the size is known at once; the first
  // paint finds the fault, paints nothing, and later paints do not decode.
  std::vector<uint32_t> px(64 * 64);
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
  std::vector<uint8_t> png;
  ASSERT_EQ(qz::image::EncodePng({px.data(), 64, 64, 64}, png), qz::image::CodecStatus::Ok);
  png.resize(png.size() / 2);
  const std::wstring cut = WriteBytes("cut.png", png);
  ASSERT_TRUE(image.LoadShared(cut.c_str()));
  EXPECT_EQ(image.GetWidth(), 64u);
  const uint64_t before = Decodes();
  EXPECT_EQ(image.GetSurface(), nullptr);
  EXPECT_FALSE(image.IsVaild());
  EXPECT_EQ(image.GetWidth(), 0u);
  xDC dc(64, 64);
  EXPECT_FALSE(xGraphics(&dc).DrawImage(&image, 0, 0));
  EXPECT_EQ(image.GetSurface(), nullptr);
  EXPECT_EQ(Decodes(), before + 1) << "not tried on every paint";

  xImage again;
  ASSERT_TRUE(again.LoadShared(cut.c_str()));
  EXPECT_EQ(again.GetSurface(), nullptr);
  EXPECT_EQ(Decodes(), before + 2) << "tried again when opened again";
}

TEST_F(ImageCacheTest, RoundFillIsMadeOncePerSizeAndCopiedPixelForPixel) {
  // A picture with detail everywhere, so any sampling difference shows.
  constexpr int kSide = 40;
  std::vector<uint32_t> px(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      px[y * kSide + x] = 0xFF000000u | static_cast<uint32_t>((x * 6) << 16 | (y * 6) << 8 | ((x * y) & 0xFF));
  std::vector<uint8_t> png;
  ASSERT_EQ(qz::image::EncodePng({px.data(), kSide, kSide, kSide}, png), qz::image::CodecStatus::Ok);
  const std::wstring path = WriteBytes("face.png", png);
  xImage own(path.c_str());  // pixels of its own: filled in place every time
  xImage shared;
  ASSERT_TRUE(shared.LoadShared(path.c_str()));

  ImageCache& cache = ImageCache::Instance();
  cache.SetBudget(0);
  cache.SetBudget(ImageCache::kDefaultBudget);
  struct Case {
    xRect box;
    int smooth;
    xPoint origin;
  };
  const Case cases[] = {{xRect(3, 4, 31, 32), 3, xPoint(0, 0)},
                        {xRect(50, 9, 78, 37), 3, xPoint(-7, 5)},  // the same size elsewhere: copied
                        {xRect(10, 60, 41, 80), 0, xPoint(2, -3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.left);
    xDC inPlace(100, 100), copied(100, 100);
    for (xDC* dc : {&inPlace, &copied}) {
      xGraphics(dc).FillRectangle(xBrushSolid(0xFF204060u), xRect(0, 0, 100, 100));
      dc->OffsetViewportOrg(c.origin.x, c.origin.y);
      dc->SetClipRegion(xRegion(xRect(0, 0, c.box.left + 20, 100)));
      xGraphics g(dc);
      g.SetSmoothLevel(c.smooth);
      ASSERT_TRUE(g.FillEllipseImage(dc == &inPlace ? &own : &shared, c.box));
    }
    // Filled in place, the picture's sampling depends on where it lands by
    // the last bit of the fixed-point transform; the copy may differ by that.
    int worst = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const ARGB a = drawtest::Pixel(inPlace, x, y), b = drawtest::Pixel(copied, x, y);
        for (int shift = 0; shift < 32; shift += 8)
          worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
      }
    EXPECT_LE(worst, 1);
  }
  // The picture and two fills (28 x 28 smoothed, 31 x 20 sharp) are held.
  EXPECT_EQ(cache.GetPixelBytes(), size_t{kSide * kSide * 4 + 28 * 28 * 4 + 31 * 20 * 4});
  cache.SetBudget(0);
  EXPECT_EQ(cache.GetPixelBytes(), 0u) << "fills go with their pixels";
}

TEST_F(ImageCacheTest, EntriesNobodyHoldsAreReclaimed) {
  ImageCache& cache = ImageCache::Instance();
  cache.Trim();
  const size_t before = cache.GetEntryCount();
  {
    xImage a, b;
    ASSERT_TRUE(a.LoadShared(WritePng("a.png", 2, 0xFFFFFFFFu).c_str()));
    ASSERT_TRUE(b.LoadShared(WritePng("b.png", 2, 0xFF000000u).c_str()));
    a.GetSurface();
    EXPECT_EQ(cache.GetEntryCount(), before + 2);
    cache.Trim();
    EXPECT_EQ(cache.GetEntryCount(), before + 2) << "held entries stay";
  }
  cache.Trim();
  EXPECT_EQ(cache.GetEntryCount(), before);
}

}  // namespace
