// Contact rows and the shared decoded-picture cache: rows hold handles,
// one decode serves every row of a picture, pixels dropped under a small
// budget decode again when painted, and a missing or corrupt portrait
// leaves the row as it draws without one, found once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ListViewTestSupport.h"
#include "draw/DrawLog.h"
#include "draw/ImageCache.h"
#include "listview/BigListItem.h"
#include "listview/TreeListItem.h"
#include "platform/core/CoreFixture.h"
#include "ui/ResImageObject.h"
#include "ui/ThemePath.h"
#include "win/ImageCodec.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;
using qz::draw::DrawLog;
using qz::draw::DrawOp;
using qz::draw::ImageCache;

class RowPictureCacheTest : public qztest::CoreTest {
 protected:
  void SetUp() override {
    qztest::CoreTest::SetUp();
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
    list = itemtest::NewComponent<lvtest::CheckBoxList>();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("qz_row_pictures_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(dir);
    budget = ImageCache::Instance().GetBudget();
    // Pixels earlier tests painted stay cached, older than anything painted
    // here, and would be the first dropped under a small budget: start with
    // none held.
    ImageCache::Instance().SetBudget(0);
    ImageCache::Instance().SetBudget(budget);
    ImageCache::Instance().Trim();
  }
  void TearDown() override {
    DrawLog::Stop();
    rows.clear();
    ImageCache::Instance().SetBudget(budget);
    list->Release();
    std::error_code ec;
    fs::remove_all(dir, ec);
    qztest::CoreTest::TearDown();
  }

  // A portrait file of our own: the theme's first one, copied under `name`
  // (so that no other test has decoded it), or `bytes` when given.
  std::wstring Portrait(const std::string& name, const std::vector<uint8_t>* bytes = nullptr) {
    const fs::path file = dir / name;
    if (bytes) {
      EXPECT_EQ(qz::image::WriteFileBytes(file.string(), *bytes), qz::image::CodecStatus::Ok);
    } else {
      fs::copy_file(fs::path(QZ_BINARY_DIR) / "theme" / "portrait" / "contact_1.png", file);
    }
    return qz::Utf8ToWide(file.string());
  }
  CBigListItem* BigRow(LPCWSTR portrait) {
    CComPtr<ISuperListItem> row;
    row.Attach(CBigListItem::_CreateInstance());
    const RECT r{0, 0, 300, 35};
    row->SetRect(&r);
    rows.push_back(row);
    auto* big = static_cast<CBigListItem*>(row.p);
    big->SetPortrait(portrait, 0);
    big->SetStatusImagePath(L"status\\online_badge.png");
    return big;
  }
  // Paints the row and tells how many portrait fills it drew.
  size_t Paint(ISuperListItem* row) {
    xDC dc(320, 40);
    RECT clip{0, 0, 320, 40};
    DrawLog::Start();
    EXPECT_EQ(S_OK, row->Draw(list, &dc, &clip));
    DrawLog::Stop();
    return DrawLog::Entries(DrawOp::FillEllipse).size();
  }
  static uint64_t Decodes() { return ImageCache::Instance().GetDecodeCount(); }
  LONG PortraitWidth(CBigListItem* row) {
    RECT r{};
    row->GetPortraitRect(list, &r);
    return r.right - r.left;
  }

  lvtest::CheckBoxList* list = nullptr;
  fs::path dir;
  size_t budget = 0;
  std::vector<CComPtr<ISuperListItem>> rows;
};

TEST_F(RowPictureCacheTest, ManyRowsShareOneDecodedPortraitMadeOnFirstPaint) {
  Paint(BigRow(Portrait("warm.png").c_str()));  // the frame and badge, decoded once for all
  const std::wstring file = Portrait("shared.png");
  const uint64_t before = Decodes();
  const size_t bytes = ImageCache::Instance().GetPixelBytes();
  std::vector<CBigListItem*> made;
  for (int i = 0; i < 200; ++i) made.push_back(BigRow(file.c_str()));
  EXPECT_EQ(Decodes(), before) << "setting a portrait reads only the file's header";
  EXPECT_EQ(ImageCache::Instance().GetPixelBytes(), bytes);
  EXPECT_EQ(30, PortraitWidth(made[0])) << "the size is known at once";

  for (CBigListItem* row : made) EXPECT_EQ(1u, Paint(row));
  EXPECT_EQ(Decodes(), before + 1) << "one decode for 200 rows";
  HeldImage(made[0]->m_portrait)->GetSurface();
  EXPECT_EQ(HeldImage(made[0]->m_portrait)->GetSurface(), HeldImage(made[199]->m_portrait)->GetSurface());
}

TEST_F(RowPictureCacheTest, PortraitsDroppedUnderASmallBudgetDecodeAgainOnTheNextPaint) {
  Paint(BigRow(Portrait("warm.png").c_str()));
  std::vector<CBigListItem*> made;
  for (int i = 0; i < 8; ++i) made.push_back(BigRow(Portrait("p" + std::to_string(i) + ".png").c_str()));
  // Room for what is held (the frame and badge, painted with every row)
  // and about two portraits more with their round fills.
  const xImage* first = HeldImage(made[0]->m_portrait);
  const size_t one = first->GetWidth() * first->GetHeight() * 4 + 28 * 28 * 4;
  ImageCache& cache = ImageCache::Instance();
  cache.SetBudget(cache.GetPixelBytes() + 2 * one + one / 2);
  const uint64_t before = Decodes();
  for (CBigListItem* row : made) {
    EXPECT_EQ(1u, Paint(row));
    EXPECT_LE(cache.GetPixelBytes(), cache.GetBudget());
  }
  EXPECT_EQ(Decodes(), before + 8);
  EXPECT_FALSE(first->SharedPicture()->HasPixels()) << "the oldest went";
  EXPECT_EQ(1u, Paint(made[0])) << "and is painted again";
  EXPECT_EQ(Decodes(), before + 9);
  EXPECT_EQ(1u, Paint(made[0]));
  EXPECT_EQ(Decodes(), before + 9) << "kept while it is the newest";
  EXPECT_LE(cache.GetPixelBytes(), cache.GetBudget());
}

TEST_F(RowPictureCacheTest, MissingOrCorruptPortraitDrawsTheRowWithoutOneAndIsFoundOnce) {
  // What a row draws without a portrait: no round picture, no frame.
  CBigListItem* missing = BigRow(Portrait("gone.png").c_str());
  fs::remove(dir / "gone.png");
  missing->SetPortrait(qz::Utf8ToWide((dir / "gone.png").string()).c_str(), 0);
  EXPECT_EQ(0, PortraitWidth(missing));
  EXPECT_EQ(0u, Paint(missing));
  const size_t withoutPortrait = DrawLog::Entries(DrawOp::Image).size();

  // A sound header over a cut body: sized by the header until the first
  // paint finds the fault; from then on it draws as a missing file, and
  // later paints do not decode it again.
  std::vector<uint8_t> png;
  ASSERT_EQ(qz::image::ReadFileBytes(QZ_BINARY_DIR "/theme/portrait/contact_2.png", png), qz::image::CodecStatus::Ok);
  png.resize(png.size() / 2);
  CBigListItem* corrupt = BigRow(Portrait("cut.png", &png).c_str());
  EXPECT_EQ(30, PortraitWidth(corrupt));
  const uint64_t before = Decodes();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(0u, Paint(corrupt));
    EXPECT_EQ(withoutPortrait, DrawLog::Entries(DrawOp::Image).size()) << "no frame, no badge";
  }
  EXPECT_EQ(Decodes(), before + 1);
  EXPECT_EQ(0, PortraitWidth(corrupt));

  // Set again, it is tried again; mended on disk, it shows.
  corrupt->SetPortrait(qz::Utf8ToWide((dir / "cut.png").string()).c_str(), 0);
  EXPECT_EQ(0u, Paint(corrupt));
  EXPECT_EQ(Decodes(), before + 2);
  fs::remove(dir / "cut.png");
  Portrait("cut.png");
  corrupt->SetPortrait(qz::Utf8ToWide((dir / "cut.png").string()).c_str(), 0);
  EXPECT_EQ(1u, Paint(corrupt));
}

// The binding sets portraits again on every change of a contact: the same
// unchanged file keeps its picture (no header read, no new image), while a
// file changed on disk, in size or only in time, shows anew. The file is
// looked at when the picture is next asked for, not when it is set.
TEST_F(RowPictureCacheTest, SettingAnUnchangedPortraitAgainKeepsItsPictureAndAChangedFileShowsAnew) {
  const std::wstring file = Portrait("again.png");
  CBigListItem* row = BigRow(file.c_str());
  EXPECT_EQ(1u, Paint(row));
  const xImage* image = HeldImage(row->m_portrait);
  ASSERT_NE(nullptr, image);
  const qz::draw::CachedImageRef picture(image->SharedPicture());
  const UINT width = image->GetWidth();
  const uint64_t opens = qz::ui::GetImageLoadCount();
  for (int i = 0; i < 3; ++i) row->SetPortrait(file.c_str(), 0);
  EXPECT_EQ(opens, qz::ui::GetImageLoadCount()) << "nothing opened";
  EXPECT_EQ(picture.get(), HeldImage(row->m_portrait)->SharedPicture());
  CComBSTR path;
  row->GetPortrait(&path, 0);
  EXPECT_STREQ(file.c_str(), path.m_str);

  // Another picture of another size under the same name.
  fs::copy_file(fs::path(QZ_BINARY_DIR) / "theme" / "portrait" / "contact_1_small.png", dir / "again.png",
                fs::copy_options::overwrite_existing);
  row->SetPortrait(file.c_str(), 0);
  EXPECT_EQ(opens, qz::ui::GetImageLoadCount()) << "opened on first use";
  ASSERT_NE(nullptr, HeldImage(row->m_portrait));
  EXPECT_EQ(opens + 1, qz::ui::GetImageLoadCount());
  EXPECT_NE(width, HeldImage(row->m_portrait)->GetWidth()) << "the new picture";
  EXPECT_EQ(1u, Paint(row));

  // The same bytes, touched: opened again.
  const qz::draw::CachedImageRef small(HeldImage(row->m_portrait)->SharedPicture());
  fs::last_write_time(dir / "again.png", fs::last_write_time(dir / "again.png") + std::chrono::seconds(5));
  row->SetPortrait(file.c_str(), 0);
  EXPECT_NE(small.get(), HeldImage(row->m_portrait)->SharedPicture());
  EXPECT_EQ(opens + 2, qz::ui::GetImageLoadCount());
}

// Rows that are never drawn never open their portraits; a row set several
// times before it is drawn opens only the last path, which reads back at
// once.
TEST_F(RowPictureCacheTest, APortraitIsOpenedOnFirstUseAndOnlyTheLastSetCounts) {
  Paint(BigRow(Portrait("warm.png").c_str()));  // the frame and badge, opened once for all
  const std::wstring first = Portrait("first.png");
  const std::wstring last = Portrait("last.png");
  const uint64_t opens = qz::ui::GetImageLoadCount();
  std::vector<CBigListItem*> made;
  for (int i = 0; i < 50; ++i) made.push_back(BigRow(first.c_str()));
  EXPECT_EQ(opens, qz::ui::GetImageLoadCount()) << "no row was drawn";

  // What a row set once opens when it is first painted.
  CBigListItem* once = BigRow(last.c_str());
  uint64_t before = qz::ui::GetImageLoadCount();
  EXPECT_EQ(1u, Paint(once));
  const uint64_t oneSet = qz::ui::GetImageLoadCount() - before;

  CBigListItem* row = made.front();
  row->SetPortrait(L"portrait\\no_such_portrait.png", 0);
  row->SetPortrait(last.c_str(), 0);
  CComBSTR path;
  row->GetPortrait(&path, 0);
  EXPECT_STREQ(last.c_str(), path.m_str);
  before = qz::ui::GetImageLoadCount();
  EXPECT_EQ(1u, Paint(row));
  EXPECT_EQ(oneSet, qz::ui::GetImageLoadCount() - before) << "only the last path was opened";

  // An empty path set after a picture leaves none to draw.
  row->SetPortrait(L"", 0);
  EXPECT_EQ(nullptr, HeldImage(row->m_portrait));
}

// A row's portrait path reads back as it was given, whichever spelling of
// the file opened the shared picture first.
TEST_F(RowPictureCacheTest, APortraitPathReadsBackAsGiven) {
  for (LPCWSTR given : {L"portrait\\contact_3.png", L"portrait/contact_3.png", L"portrait\\CONTACT_3.png"}) {
    CBigListItem* row = BigRow(given);
    ASSERT_NE(nullptr, HeldImage(row->m_portrait)) << given;
    CComBSTR path;
    row->GetPortrait(&path, 0);
    EXPECT_STREQ(given, path.m_str);
  }
  CBigListItem* missing = BigRow(L"portrait\\no_such_portrait.png");
  EXPECT_EQ(nullptr, HeldImage(missing->m_portrait));
  CComBSTR path;
  missing->GetPortrait(&path, 0);
  EXPECT_STREQ(L"portrait\\no_such_portrait.png", path.m_str);
}

}  // namespace
