// The what's-new carousel: its configuration, paging by command 1213, the
// slide on the host window's timer and the last-page notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PromoTestSupport.h"
#include "draw/DrawLog.h"
#include "host/StandInHost.h"
#include "promo/NewIntroduceCtrl.h"
#include "win/Utf.h"

namespace {

using promotest::Exec;
namespace fs = std::filesystem;

class NewIntroduceTest : public uitest::UITest {
 protected:
  void SetUp() override {
    uitest::UITest::SetUp();
    qz::clock::SetManual(true);
    ASSERT_EQ(S_OK, stand.Status());
    hostWindow = uitest::New<uitest::RecordingComponent>(L"Host");
    uitest::Bag bag;
    bag.Rect(0, 0, 500, 320).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    ASSERT_EQ(S_OK, hostWindow->CreateComponent(bag));
  }
  void TearDown() override {
    if (carousel) {
      carousel->DestroyComponent();
      carousel->Release();
    }
    hostWindow->DestroyComponent();
    hostWindow->Release();
    uitest::UITest::TearDown();
  }
  CNewIntroduceCtrl* Make(LONG width = 500) {
    carousel = promotest::CreateByName<CNewIntroduceCtrl>(L"NewIntroduceCtrl");
    EXPECT_NE(nullptr, carousel);
    uitest::Bag bag;
    bag.Rect(0, 0, width, 300).Parent(hostWindow).Set(L"ID", _variant_t(L"ID_INTRO"));
    EXPECT_EQ(S_OK, carousel->CreateComponent(bag));
    return carousel;
  }
  static std::wstring Name(LPCWSTR path) {
    const std::wstring p = path;
    return p.substr(p.find_last_of(L"\\/") + 1);
  }

  qz::host::StandInHost stand;
  uitest::RecordingComponent* hostWindow = nullptr;
  CNewIntroduceCtrl* carousel = nullptr;
};

TEST_F(NewIntroduceTest, PagesThroughTheShippedPagesAndTellsTheHostAtTheLast) {
  Make();
  EXPECT_EQ(3, carousel->Count());
  EXPECT_EQ(L"intro1.jpg", Name(carousel->CurrentPage()));
  EXPECT_EQ(S_OK, Exec(carousel, 1213, nullptr));
  EXPECT_EQ(L"intro1.jpg", Name(carousel->PreviousPage()));
  EXPECT_EQ(L"intro2.jpg", Name(carousel->CurrentPage()));
  EXPECT_EQ(0, hostWindow->Count(WM_COMMAND));
  EXPECT_EQ(S_OK, Exec(carousel, 1213, nullptr));
  EXPECT_EQ(L"intro2.jpg", Name(carousel->PreviousPage()));
  EXPECT_EQ(L"intro3.jpg", Name(carousel->CurrentPage()));
  EXPECT_EQ(1, hostWindow->Count(WM_COMMAND));
  EXPECT_EQ(S_OK, Exec(carousel, 1213, nullptr));
  EXPECT_EQ(3, carousel->Index());
  EXPECT_EQ(1, hostWindow->Count(WM_COMMAND));
}

TEST_F(NewIntroduceTest, SlidesFromTheWidthToZeroInTenTicks) {
  Make(500);
  Exec(carousel, 1213, nullptr);
  std::vector<int> offsets;
  for (int i = 0; i < 11; ++i) {
    qz::win::RunFor(CNewIntroduceCtrl::kSlideMs);
    offsets.push_back(carousel->Offset());
  }
  EXPECT_EQ((std::vector<int>{450, 400, 350, 300, 250, 200, 150, 100, 50, 0, 0}), offsets);
  EXPECT_EQ(10, hostWindow->Count(WM_TIMER));

  // Mid-slide both pages are drawn, the new one from the right.
  Exec(carousel, 1213, nullptr);
  qz::win::RunFor(CNewIntroduceCtrl::kSlideMs * 3);
  xDC dc(500, 320);
  qz::draw::DrawLog::Start();
  const RECT area{0, 0, 500, 300};
  carousel->UIDrawClient(nullptr, &area, &dc);
  qz::draw::DrawLog::Stop();
  const auto images = qz::draw::DrawLog::Entries(qz::draw::DrawOp::Image);
  ASSERT_GE(images.size(), 2u);
  EXPECT_EQ(-150, images[0].rect.left);
  EXPECT_EQ(350, images[1].rect.left);
}

struct ConfigCase {
  const char* text;  // null: no file
  int count;
  const wchar_t* stem;
};

TEST_F(NewIntroduceTest, ConfigurationsThatGiveNoPages) {
  const fs::path dir = fs::path(stand.Root()) / "intro-configs";
  fs::create_directories(dir);
  const ConfigCase cases[] = {
      {"<c><count>4</count><imgName>page</imgName></c>", 4, L"page"},
      {nullptr, 0, L""},
      {"<c><count>4</count>", 0, L""},
      {"<c><count>-2</count><imgName>page</imgName></c>", 0, L"page"},
      {"<c><imgName>page</imgName></c>", 0, L"page"},
  };
  int n = 0;
  for (const ConfigCase& c : cases) {
    const fs::path file = dir / ("config" + std::to_string(n++) + ".xml");
    if (c.text) std::ofstream(file) << c.text;
    CString stem;
    EXPECT_EQ(c.count, ReadNewIntroduceConfig(qz::Utf8ToWide(file.string()).c_str(), stem)) << n;
    EXPECT_STREQ(c.stem, stem.GetString()) << n;
  }
  CString stem;
  EXPECT_EQ(0, ReadNewIntroduceConfig(nullptr, stem));
}

}  // namespace
