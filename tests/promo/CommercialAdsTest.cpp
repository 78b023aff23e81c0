// The commercial banner and text link: preparing a billboard, fetching ads
// from the manager when seen on the screen, the slide, the switch request,
// clicks and the site's billboard choice.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "promo/CommercialBanner.h"
#include "promo/CommercialTextLink.h"
#include "ui/TextLabelEx.h"

namespace {

using promotest::Exec;

// The tests build a component, run command 1167 to prepare it and then let time pass with RunFor,
// so that its timers fetch and slide. What happened is read from the host's call log and from the
// component itself.
class CommercialAdsTest : public promotest::AdTest {
 protected:
  CCommercialBanner* Banner(LPCWSTR id = L"PID_BANNER", int autoSwitch = 0) {
    return Make<CCommercialBanner>(L"CommercialBanner", 10, 10, 200, 60, [&](uitest::Bag& b) {
      b.Set(L"BillboardID", _variant_t(id)).Set(L"AutoSwitch", _variant_t(static_cast<LONG>(autoSwitch)));
    });
  }
  CCommercialTextLink* TextLink(int autoSwitch = 0) {
    return Make<CCommercialTextLink>(L"CommercialTextLink", 10, 100, 300, 20, [&](uitest::Bag& b) {
      b.Set(L"BillboardID4Pm", _variant_t(L"PID_PM"))
          .Set(L"BillboardID4Chn", _variant_t(L"PID_CHN"))
          .Set(L"AutoSwitch", _variant_t(static_cast<LONG>(autoSwitch)));
    });
  }
  void ServeImages(const std::wstring& id, int count, LONG switchSeconds = 5) {
    std::vector<qz::host::CommercialAdEntries> ads;
    for (int i = 0; i < count; ++i) {
      const auto file = Picture("banner" + std::to_string(i) + ".png");
      ads.push_back(qz::host::AdWorld::MakeCommercialAd(qz::Utf8ToWide(file.string()),
                                                        L"http://shop.example/" + std::to_wstring(i), switchSeconds));
    }
    stand.Ads().SetCommercialAds(id, ads);
  }
  // The rectangle is relative to the surrounding component: a banner placed at (10, 10) has its
  // picture at top 0 once the slide is over.
  static RECT RectOf(IUIComponent* c) {
    RECT r{};
    c->UIGetRect(&r);
    return r;
  }
  uitest::Bag bag;
};

TEST_F(CommercialAdsTest, PrepareNeedsABagAndAnIdAndAsksTheManager) {
  // Without a manager the banner answers S_FALSE, the text link fails.
  stand.Log().SetFailure(L"Create.CommercialManager", E_FAIL);
  EXPECT_EQ(S_FALSE, Exec(Banner(), 1167, bag));
  EXPECT_EQ(E_FAIL, Exec(TextLink(), 1167, bag));
  stand.Log().SetFailure(L"Create.CommercialManager", S_OK);

  CCommercialBanner* unnamed = Banner(L"");
  EXPECT_EQ(E_FAIL, Exec(unnamed, 1167, bag));
  CCommercialBanner* banner = Banner();
  EXPECT_EQ(E_FAIL, Exec(banner, 1167, nullptr));
  EXPECT_EQ(S_OK, Exec(banner, 1167, bag));
  // The log covers the whole test, so a count of one also shows that none of the failed attempts
  // above reached the manager.
  ASSERT_EQ(1u, Calls(L"CommercialManager.RequestAds").size());
  // The number after the id differs by component: the banner sends 1, the text link 2.
  EXPECT_EQ(L"PID_BANNER,1", Calls(L"CommercialManager.RequestAds")[0].args);
}

TEST_F(CommercialAdsTest, BannerSlidesTheFirstAdInFromAboveAndStays) {
  ServeImages(L"PID_BANNER", 2);
  CCommercialBanner* banner = Banner();
  ASSERT_EQ(S_OK, Exec(banner, 1167, bag));
  qz::win::RunFor(CCommercialBanner::kPrepareMs);
  IUIComponent* image = banner->ImageComponent();
  ASSERT_NE(nullptr, image);
  // The picture starts one full banner height, 60 pixels, above the visible area; the ten slide
  // steps below bring it to 0.
  EXPECT_EQ(-60, RectOf(image).top);
  EXPECT_EQ(L"http://shop.example/0", std::wstring(banner->Ad().strLinkUrl));
  // The ad gives its switch time in seconds, the banner keeps milliseconds: 5 becomes 5000.
  EXPECT_EQ(5000, banner->SwitchInterval());
  for (int i = 0; i < 10; ++i) qz::win::RunFor(CCommercialBanner::kSlideMs);
  EXPECT_EQ(0, RectOf(image).top);
  EXPECT_EQ(60, RectOf(image).bottom);
  // Without AutoSwitch it stays.
  qz::win::RunFor(60000);
  EXPECT_EQ(1u, Calls(L"CommercialManager.GetAdItemData").size());
}

TEST_F(CommercialAdsTest, BannerAutoSwitchSlidesTheOldAdOutAndTheNextIn) {
  ServeImages(L"PID_BANNER", 2, 3);
  CCommercialBanner* banner = Banner(L"PID_BANNER", 1);
  Exec(banner, 1167, bag);
  // Twenty steps are twice what the slide took in the test before, so it is over before the ad's
  // own 3 seconds are run.
  qz::win::RunFor(CCommercialBanner::kPrepareMs + 20 * CCommercialBanner::kSlideMs);
  qz::win::RunFor(3000);
  EXPECT_EQ(2u, Calls(L"CommercialManager.GetAdItemData").size());
  // The second fetch passes 1 and brings the ad whose link ends in /1.
  EXPECT_EQ(L"PID_BANNER,1", Calls(L"CommercialManager.GetAdItemData")[1].args);
  EXPECT_EQ(L"http://shop.example/1", std::wstring(banner->Ad().strLinkUrl));
}

TEST_F(CommercialAdsTest, AMissingPictureOrKeyFailsTheFetchAndRetries) {
  stand.Ads().SetCommercialAds(L"PID_BANNER", {qz::host::AdWorld::MakeCommercialAd(L"/no/such.png", L"x", 5)});
  CCommercialBanner* banner = Banner();
  Exec(banner, 1167, bag);
  qz::win::RunFor(CCommercialBanner::kPrepareMs);
  EXPECT_EQ(nullptr, banner->ImageComponent());
  // The retry does not depend on AutoSwitch, which is off here: a failed fetch is tried again
  // after kRetryMs.
  qz::win::RunFor(CCommercialBanner::kRetryMs);
  EXPECT_EQ(2u, Calls(L"CommercialManager.GetAdItemData").size());

  // A text ad without its "strLinkUrl" is no ad either.
  stand.Ads().SetCommercialAds(L"PID_PM", {{{L"strContent", _variant_t(L"Sale")}, {L"nSwitchTime", _variant_t(5L)}}});
  CCommercialTextLink* link = TextLink();
  Exec(link, 1167, bag);
  qz::win::RunFor(CCommercialTextLink::kPrepareMs);
  EXPECT_EQ(nullptr, link->TextComponent());
}

TEST_F(CommercialAdsTest, SwitchRequestForcedTooSoonOrUnreadable) {
  ServeImages(L"PID_BANNER", 3, 0);  // nSwitchTime 0 keeps the interval
  CCommercialBanner* banner = Banner();
  Exec(banner, 1167, bag);
  qz::win::RunFor(CCommercialBanner::kPrepareMs);
  // This is the interval the banner has when no ad changes it.
  EXPECT_EQ(10000, banner->SwitchInterval());
  ShowWindow(banner->GetHWND(), SW_HIDE);

  uitest::Bag soon;
  soon.Set(L"SwitchInterval", _variant_t(5L));
  // The request carries its interval in seconds. No time has passed since the first fetch, which
  // is less than 5 seconds, so the answer is S_FALSE.
  EXPECT_EQ(S_FALSE, Exec(banner, 560, soon));
  uitest::Bag unreadable;
  // An empty bag has neither ForceSwitch nor SwitchInterval, which is an error and not a request
  // that came too soon.
  EXPECT_EQ(E_FAIL, Exec(banner, 560, unreadable));
  uitest::Bag forced;
  forced.Set(L"ForceSwitch", _variant_t(true));
  EXPECT_EQ(S_OK, Exec(banner, 560, forced));
  EXPECT_EQ(2u, Calls(L"CommercialManager.GetAdItemData").size());  // even while hidden

  // Hidden, a due request fetches nothing.
  qz::win::RunFor(6000);
  // After 6 seconds the 5 are over, so the answer is S_OK. That result does not promise a new ad:
  // the fetch count stays at 2 while the window is hidden.
  EXPECT_EQ(S_OK, Exec(banner, 560, soon));
  EXPECT_EQ(2u, Calls(L"CommercialManager.GetAdItemData").size());
  ShowWindow(banner->GetHWND(), SW_SHOW);
  // The same request is still due, so the one made while hidden did not restart the wait.
  EXPECT_EQ(S_OK, Exec(banner, 560, soon));
  EXPECT_EQ(3u, Calls(L"CommercialManager.GetAdItemData").size());
}

TEST_F(CommercialAdsTest, BannerClickOpensTheLinkThenSwitches) {
  ServeImages(L"PID_BANNER", 2);
  CCommercialBanner* banner = Banner();
  Exec(banner, 1167, bag);
  qz::win::RunFor(CCommercialBanner::kPrepareMs + 20 * CCommercialBanner::kSlideMs);
  Mouse(banner->GetHWND(), WM_LBUTTONDOWN, 20, 20);
  Mouse(banner->GetHWND(), WM_LBUTTONUP, 20, 20);
  EXPECT_EQ((std::vector<CString>{L"http://shop.example/0"}), qz::im::OpenedBrowserUrls());
  // The opened link is that of the ad shown at the click; the fetch of the next ad, the second in
  // the log, is caused by the click as AutoSwitch is off.
  EXPECT_EQ(2u, Calls(L"CommercialManager.GetAdItemData").size());
  // The pointer over the picture reaches the banner.
  EXPECT_EQ(banner->GetHWND(), WindowFromPoint(POINT{110, 40}));
}

TEST_F(CommercialAdsTest, TextLinkChoosesItsBillboardByTheSite) {
  // The choice needs no prepare command; it follows from the current user's site and the two ids
  // set when the component was made.
  stand.Model().SetCurrentUserSite(L"CnOlvChn");
  EXPECT_EQ(CString(L"PID_CHN"), TextLink()->ChosenBillboardId());
  stand.Model().SetCurrentUserSite(L"cnplimsa");
  EXPECT_EQ(CString(L"PID_PM"), TextLink()->ChosenBillboardId());
}

TEST_F(CommercialAdsTest, TextLinkShowsTheTextAndOpensItsLinkOnAClick) {
  stand.Model().SetCurrentUserSite(L"cnplimsa");
  stand.Ads().SetCommercialAds(L"PID_PM", {qz::host::AdWorld::MakeCommercialAd(L"Spring sale", L"http://a/1", 4),
                                            qz::host::AdWorld::MakeCommercialAd(L"New arrivals", L"http://a/2", 4)});
  CCommercialTextLink* link = TextLink(1);
  ASSERT_EQ(S_OK, Exec(link, 1167, bag));
  EXPECT_EQ(L"PID_PM,2", Calls(L"CommercialManager.RequestAds")[0].args);
  qz::win::RunFor(CCommercialTextLink::kPrepareMs);
  auto* label = dynamic_cast<CUITextLabelEx*>(link->TextComponent());
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(L"Spring sale", label->Text());
  // The label fills the link's whole 300 x 20 area.
  EXPECT_EQ(300, RectOf(label).right);
  EXPECT_EQ(20, RectOf(label).bottom);
  qz::win::RunFor(4000);  // AutoSwitch
  // The switch changes the text of the existing label, so the pointer taken before it stays in
  // use.
  EXPECT_EQ(L"New arrivals", label->Text());
  Mouse(link->GetHWND(), WM_LBUTTONDOWN, 5, 5);
  Mouse(link->GetHWND(), WM_LBUTTONUP, 5, 5);
  EXPECT_EQ((std::vector<CString>{L"http://a/2"}), qz::im::OpenedBrowserUrls());
  // The click opened the second ad's link and then moved on. With two ads in the list, the next
  // one is the first again.
  EXPECT_EQ(L"Spring sale", label->Text());
}

TEST_F(CommercialAdsTest, ATextLinkCoveredOnItsLeftIsNotSeen) {
  stand.Model().SetCurrentUserSite(L"cnplimsa");
  CCommercialTextLink* link = TextLink();
  EXPECT_TRUE(link->IsTextLinkExposed());
  // A window over the left edge of its left 100 pixels (on screen (10, 100)
  // to (110, 120)).
  promotest::RawParent cover(0, 95, 40, 30);
  EXPECT_FALSE(link->IsTextLinkExposed());
  // The cover now spans x 200 to 240, still on top of the 300 pixel wide link but past x 110. Only
  // the left 100 pixels decide whether the link counts as seen.
  MoveWindow(cover.hwnd, 200, 95, 40, 30, TRUE);
  EXPECT_TRUE(link->IsTextLinkExposed());
}

TEST_F(CommercialAdsTest, PropertiesCarryTheirDescriptions) {
  const auto* map = CCommercialBanner::GetStaticPropertyMap2();
  // Properties are found by number in the static map of their class. The ASSERT stops the test
  // before the entry is used if the number is unknown.
  ASSERT_NE(nullptr, map->Find(731));
  EXPECT_EQ(L"BOOL, 广告是否自动切换(自动轮播). 默认值FALSE", map->Find(731)->description);
  EXPECT_EQ(L"BillboardID4Chn", CCommercialTextLink::GetStaticPropertyMap2()->Find(49)->name);
}

}  // namespace

namespace {

TEST_F(CommercialAdsTest, InnerComponentsFollowTheSize) {
  ServeImages(L"PID_BANNER", 1);
  stand.Model().SetCurrentUserSite(L"cnplimsa");
  stand.Ads().SetCommercialAds(L"PID_PM", {qz::host::AdWorld::MakeCommercialAd(L"Sale", L"http://a/1", 4)});
  CCommercialBanner* banner = Banner();
  CCommercialTextLink* link = TextLink();
  Exec(banner, 1167, bag);
  Exec(link, 1167, bag);
  // One wait serves both components: it covers the prepare delay and leaves the banner's slide
  // time to finish, so the picture is at rest before the resize.
  qz::win::RunFor(CCommercialTextLink::kPrepareMs + 20 * CCommercialBanner::kSlideMs);
  ASSERT_NE(nullptr, banner->ImageComponent());
  ASSERT_NE(nullptr, link->TextComponent());
  // The position stays the same and only the size changes, so the new right and bottom edges come
  // from the resize: 150 x 50 here, 180 x 24 for the text link below.
  MoveWindow(banner->GetHWND(), 10, 10, 150, 50, TRUE);
  EXPECT_EQ(150, RectOf(banner->ImageComponent()).right);
  EXPECT_EQ(50, RectOf(banner->ImageComponent()).bottom);
  MoveWindow(link->GetHWND(), 10, 100, 180, 24, TRUE);
  EXPECT_EQ(180, RectOf(link->TextComponent()).right);
  EXPECT_EQ(24, RectOf(link->TextComponent()).bottom);
}

}  // namespace
