// The ad billboard view and its download workers: the shuffle without
// repeats, exposure counting and reports, reloads (also during a download),
// the forced switch, the card messages, clicks and failed downloads.
#include <gtest/gtest.h>

#include <set>

#include "AdTestSupport.h"
#include "frame/CoreServices.h"
#include "promo/AdvertisementView.h"
#include "win/Shlwapi.h"

namespace {

using promotest::Exec;

constexpr LPCWSTR kBillboard = L"PID_VIEW";

// Ties together three parts: the fake service that lists the ads, the table that answers
// downloads, and the view under test. Billboard() has to run before View(), because creating the
// view loads the list. Rotation follows simulated time, moved by RunFor, while downloads run in
// workers that Settle() waits for.
class AdBillboardViewTest : public promotest::AdTest {
 protected:
  void TearDown() override {
    // A test may end with downloads still held; they are let go first so that no worker is left
    // waiting during the base class's teardown.
    table.Open();
    promotest::AdTest::TearDown();
  }
  // `count` ads "a0".. with images served by the table; every ad with a card
  // when `cards`.
  void Billboard(int count, bool cards = false, LONG seconds = 10, bool clickReport = false) {
    qz::host::FakeBillboard b;
    for (int i = 0; i < count; ++i) b.ads.push_back(Ad(i, cards));
    b.rotationSeconds = seconds;
    b.clickReportWanted = clickReport;
    // An arbitrary marker that the hover test finds again as richTraceLog in the card message.
    b.traceLogValue = 77;
    stand.Ads().SetBillboard(kBillboard, b);
  }
  // Builds the ad and also registers its files with the table. `prefix` gives a second set of ids
  // and URLs, so a test can tell a reloaded list from the first one.
  AdvertisementPtr Ad(int i, bool card, const std::wstring& prefix = L"a") {
    auto ad = std::make_shared<Advertisement>();
    const std::wstring n = prefix + std::to_wstring(i);
    ad->id = n.c_str();
    ad->imageUrl = (L"http://127.0.0.1/" + n + L".png").c_str();
    ad->targetUrl = (L"http://shop.example/" + n).c_str();
    // The colour depends on the index, so the pictures differ: 0xFF001000 for ad 0, 0xFF002000 for
    // ad 1.
    table.Serve(std::wstring(ad->imageUrl), Picture(qz::WideToUtf8(n) + ".png", 0xFF000000u + 0x1000u * (i + 1)));
    if (card) {
      ad->cardImageUrl = (L"http://127.0.0.1/card-" + n + L".png").c_str();
      ad->cardBannerWidth = 300;
      ad->cardBannerHeight = 200;
      table.Serve(std::wstring(ad->cardImageUrl), Picture("card-" + qz::WideToUtf8(n) + ".png"));
    }
    return ad;
  }
  // A view on the host parent; `before` sets properties by id first.
  CAdvertisementView* View(const std::function<void(IUIProperty*)>& before = {}, LPCWSTR id = kBillboard) {
    auto* view = promotest::CreateByName<CAdvertisementView>(L"AdvertisementView");
    EXPECT_NE(nullptr, view);
    owned.push_back(static_cast<IUIComponent*>(view));
    // Has to come before CreateComponent, which already starts loading the billboard; a start
    // delay or default image set later would miss the first ad.
    if (before) before(dynamic_cast<IUIProperty*>(static_cast<IUIComponent*>(view)));
    uitest::Bag bag;
    // Position and size: the view covers x 10 to 210 and y 10 to 90, so (110, 50), used in the
    // tests below, is its centre.
    bag.Rect(10, 10, 200, 80).Parent(host).Set(L"BillboardID", _variant_t(id));
    EXPECT_EQ(S_OK, static_cast<IUIComponent*>(view)->CreateComponent(bag.get()));
    Settle();
    return view;
  }
  // A timeout is reported as a failure, but ASSERT_TRUE returns only from this function, so the
  // calling test goes on.
  static void Settle() { ASSERT_TRUE(WaitForAdDownloadWorkers(10000)); }
  static std::wstring Shown(CAdvertisementView* view) {
    // The result "-" means that there is no ad at the current position.
    AdvertisementPtr ad = view->AdAt(view->CurrentIndex());
    return ad ? std::wstring(ad->id) : L"-";
  }
  // The next period's ad.
  static std::wstring Rotate(CAdvertisementView* view, int seconds = 10) {
    // RunFor takes milliseconds. The default of 10 s equals the default period in Billboard(), so
    // one call moves on by one ad. Settle() follows because the next ad may have to be downloaded
    // before it shows.
    qz::win::RunFor(static_cast<uint64_t>(seconds) * 1000);
    Settle();
    return Shown(view);
  }
  static void SetById(IUIProperty* p, LONG id, const _variant_t& v) { EXPECT_EQ(S_OK, p->SetProperty2(id, v)); }

  promotest::DownloadTable table;
};

TEST_F(AdBillboardViewTest, EveryAdShowsOncePerCycle) {
  Billboard(4);
  CAdvertisementView* view = View();
  ASSERT_EQ(4u, view->Ads().size());
  for (int cycle = 0; cycle < 3; ++cycle) {
    std::set<std::wstring> seen;
    // The first ad is on show already after View(), so cycle 0 needs three rotations and later
    // cycles four. Four draws that give four different ids leave no room for a repeat within a
    // cycle; the last ad of one cycle and the first of the next are not compared.
    seen.insert(cycle == 0 ? Shown(view) : Rotate(view));
    for (int i = 1; i < 4; ++i) seen.insert(Rotate(view));
    EXPECT_EQ(4u, seen.size()) << "cycle " << cycle;
  }
  // Each image was fetched once: known files are not fetched again.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(1, table.Asked(L"http://127.0.0.1/a" + std::to_wstring(i) + L".png"));
}

TEST_F(AdBillboardViewTest, OneAdReshowsEachPeriodAndItsExposuresAreReported) {
  Billboard(1);
  CAdvertisementView* view = View();
  EXPECT_EQ(L"a0", Shown(view));
  EXPECT_EQ(1, view->ExposureCount());
  EXPECT_EQ(L"a0", Rotate(view));
  EXPECT_EQ(L"a0", Rotate(view));
  // One exposure for the first showing and one for each of the two periods after it, although the
  // ad stays the same.
  EXPECT_EQ(3, view->ExposureCount());
  ASSERT_NE(nullptr, view->ImageRenderer());
  EXPECT_FALSE(view->NoImage());
  // The picture does not hide the view from the exposure test or the pointer.
  EXPECT_EQ(view->GetHWND(), WindowFromPoint(POINT{110, 50}));
  // Destroying the view sends the collected count: a single report with the total of 3, not one
  // for each exposure.
  static_cast<IUIComponent*>(view)->DestroyComponent();
  const auto reports = Calls(L"AdBillboardService.ReportAdExposures");
  ASSERT_EQ(1u, reports.size());
  EXPECT_EQ(L"PID_VIEW,a0,3", reports[0].args);
}

TEST_F(AdBillboardViewTest, AViewUnderAnotherWindowCountsNoExposure) {
  Billboard(2);
  // Made before the view, so the very first showing is already covered. The ad is still chosen and
  // shown, but not counted.
  promotest::RawParent cover(0, 0, 400, 200);
  CAdvertisementView* view = View();
  EXPECT_NE(L"-", Shown(view));
  EXPECT_EQ(0, view->ExposureCount());
}

TEST_F(AdBillboardViewTest, IdsJoinedAndBillboardPropertyRules) {
  Billboard(3);
  CAdvertisementView* view = View();
  // The ids are joined in the order of the service's list, not in the shuffled order of showing.
  EXPECT_EQ(CString(L"a0_a1_a2"), view->ExposureIds());
  EXPECT_EQ(CString(L"im.biz.billboard.changed.PID_VIEW"), view->BusMessageName());
  auto* props = dynamic_cast<IUIProperty*>(static_cast<IUIComponent*>(view));
  // Both properties take a string here, so a number is refused.
  EXPECT_EQ(E_INVALIDARG, props->SetProperty2(47, _variant_t(5L)));
  EXPECT_EQ(E_INVALIDARG, props->SetProperty2(122, _variant_t(5L)));
  // The same id again reloads without registering again.
  EXPECT_EQ(S_OK, props->SetProperty2(47, _variant_t(kBillboard)));
  Settle();
  // One call from creating the view and one from setting the same id again.
  EXPECT_EQ(2u, Calls(L"AdBillboardService.OpenBillboard").size());
  EXPECT_EQ(L"PID_VIEW,false", Calls(L"AdBillboardService.OpenBillboard")[0].args);
  // A failing service is the setter's result.
  stand.Log().SetFailure(L"AdBillboardService.OpenBillboard", E_ACCESSDENIED);
  EXPECT_EQ(E_ACCESSDENIED, props->SetProperty2(47, _variant_t(L"OTHER")));
  EXPECT_EQ(3u, view->Ads().size());  // what was loaded stays
}

TEST_F(AdBillboardViewTest, NoAdsShowTheDefaultImageOrNothing) {
  Billboard(0);
  CAdvertisementView* bare = View();
  // The point lies inside the view's rectangle, so finding the parent there shows that the view's
  // window is out of the way.
  EXPECT_TRUE(bare->NoImage());
  // Hidden, the view lets the pointer through to its parent.
  EXPECT_EQ(parent->hwnd, WindowFromPoint(POINT{100, 50}));
  const std::wstring fallback = qz::Utf8ToWide(Picture("default.png").string());
  CAdvertisementView* withDefault = View([&](IUIProperty* p) { SetById(p, 122, _variant_t(fallback.c_str())); });
  ASSERT_NE(nullptr, withDefault->ImageRenderer());
  EXPECT_FALSE(withDefault->NoImage());
  // The default image is a local file, so neither view needs a worker.
  EXPECT_EQ(0, LiveAdDownloadWorkers());
}

TEST_F(AdBillboardViewTest, AnAdWithoutImageUrlIsNeverFetchedNorShown) {
  qz::host::FakeBillboard b;
  b.ads = {Ad(0, false), Ad(1, false), Ad(2, false)};
  // A copy of the ad, so only the image URL differs and the id stays "a1", which would appear in
  // `seen` if the ad were shown.
  auto blank = std::make_shared<Advertisement>(*b.ads[1]);
  blank->imageUrl = L"";
  b.ads[1] = blank;
  stand.Ads().SetBillboard(kBillboard, b);
  CAdvertisementView* view = View();
  std::set<std::wstring> seen{Shown(view)};
  // With the first showing this makes nine, several full cycles of the two ads that are left, so
  // "a1" would have had its turn.
  for (int i = 0; i < 8; ++i) seen.insert(Rotate(view));
  EXPECT_EQ((std::set<std::wstring>{L"a0", L"a2"}), seen);
}

TEST_F(AdBillboardViewTest, AReloadDuringADownloadWaitsForIt) {
  Billboard(2);
  // Held before the view is created, so the first download cannot finish. View() is not used here
  // because its Settle() would wait for that download until the timeout.
  table.Hold();
  CAdvertisementView* view = promotest::CreateByName<CAdvertisementView>(L"AdvertisementView");
  owned.push_back(static_cast<IUIComponent*>(view));
  uitest::Bag bag;
  bag.Rect(10, 10, 200, 80).Parent(host).Set(L"BillboardID", _variant_t(kBillboard));
  ASSERT_EQ(S_OK, static_cast<IUIComponent*>(view)->CreateComponent(bag.get()));
  EXPECT_TRUE(view->Downloading());

  qz::host::FakeBillboard next;
  next.ads = {Ad(0, false, L"n")};
  stand.Ads().SetBillboard(kBillboard, next);
  // The new list has to be in the service before the message goes out, since the view answers it
  // by asking for the billboard again.
  SendBusMsg(GetMsgBus(L""), L"im.biz.billboard.changed.PID_VIEW", nullptr, nullptr);
  qz::win::PumpMessages();
  EXPECT_TRUE(view->ReloadPending());
  // The new list is in place already, while the worker still runs for an ad of the old one. A
  // position kept from the old list of two must not be used on this list of one.
  ASSERT_EQ(1u, view->Ads().size());
  // The old positions are gone: a click or a switch meanwhile reads nothing.
  Mouse(view->GetHWND(), WM_LBUTTONDOWN, 5, 5);
  Mouse(view->GetHWND(), WM_LBUTTONUP, 5, 5);
  uitest::Bag now;
  Exec(view, 560, now);
  EXPECT_TRUE(Calls(L"UrlRewriteService.RewriteUrl").empty());

  table.Open();
  Settle();
  // Once the held download ends, the waiting reload goes on and shows the new ad; the late result
  // of the old list does not appear.
  EXPECT_FALSE(view->ReloadPending());
  EXPECT_EQ(L"n0", Shown(view));
}

TEST_F(AdBillboardViewTest, ForcedSwitchHonoursItsInterval) {
  Billboard(3);
  CAdvertisementView* view = View();
  // A switch needs a parameter bag, even an empty one; null fails.
  EXPECT_EQ(E_FAIL, Exec(view, 560, nullptr));
  // 6 s is more than the 5 s interval asked for below and less than the 10 s period, so the ad has
  // not changed by itself and the change after the switch is the command's doing.
  qz::win::RunFor(6000);
  Settle();
  uitest::Bag five;
  five.Set(L"switchInterval", _variant_t(5L));
  const std::wstring before = Shown(view);
  EXPECT_EQ(S_OK, Exec(view, 560, five));
  Settle();
  EXPECT_NE(before, Shown(view));
  // No simulated time has passed since the last switch, so the interval refuses this one. S_FALSE
  // marks a refusal, not an error; after 5 s more the same call works.
  EXPECT_EQ(S_FALSE, Exec(view, 560, five));
  qz::win::RunFor(5000);
  Settle();
  EXPECT_EQ(S_OK, Exec(view, 560, five));
  Settle();
  uitest::Bag none;
  // Without switchInterval there is no waiting time, so two switches directly after each other
  // both succeed.
  EXPECT_EQ(S_OK, Exec(view, 560, none));
  Settle();
  EXPECT_EQ(S_OK, Exec(view, 560, none));
}

TEST_F(AdBillboardViewTest, WithoutABillboardNothingLoadsAndSwitchesFail) {
  qz::host::FakeBillboard b;
  b.ads = {Ad(0, false)};
  // The list does hold an ad, but the service gives no billboard, so the view must stay empty. The
  // empty bag below is a valid one, so E_FAIL comes from the missing billboard.
  b.answersBillboard = false;
  stand.Ads().SetBillboard(kBillboard, b);
  CAdvertisementView* view = View();
  EXPECT_TRUE(view->Ads().empty());
  uitest::Bag bag;
  EXPECT_EQ(E_FAIL, Exec(view, 560, bag));
}

TEST_F(AdBillboardViewTest, BadRotationPeriodsUseThirtySeconds) {
  // A period of 0 s is not usable and 30 s takes its place: the first ad is still there after 29
  // s, and one second more brings the other.
  Billboard(2, false, 0);
  CAdvertisementView* view = View();
  const std::wstring first = Shown(view);
  EXPECT_EQ(first, Rotate(view, 29));
  EXPECT_NE(first, Rotate(view, 1));
}

TEST_F(AdBillboardViewTest, HoverSendsTheCardOnlyWhileTheHostWindowIsActive) {
  Billboard(1, true);
  std::vector<std::wstring> sources;
  host->onMessage = [&](UINT msg, IXParam* bag) {
    if (msg != CAdvertisementView::kMsgShowCard) return;
    _variant_t w;
    bag->GetValue(L"wParam", &w);
    // wParam carries a pointer to a second bag with the card's details, stored as a 64-bit
    // integer. The values are turned into strings within the handler, so nothing from that bag is
    // used after the message.
    auto* detail = reinterpret_cast<IXParam*>(w.llVal);
    _variant_t src, id, trace, width;
    detail->GetValue(L"adSrc", &src);
    detail->GetValue(L"adId", &id);
    detail->GetValue(L"richTraceLog", &trace);
    detail->GetValue(L"CardBannerWidth", &width);
    sources.push_back(std::wstring(id.bstrVal) + L"|" + std::to_wstring(trace.lVal) + L"|" +
                      std::to_wstring(width.lVal) + L"|" + (::PathFileExistsW(src.bstrVal) ? L"file" : L"none"));
  };
  CAdvertisementView* view = View();
  // With no active window the hover is ignored, so `sources` must hold a single entry after the
  // second hover.
  SetActiveWindow(nullptr);
  SendMessageW(view->GetHWND(), WM_MOUSEHOVER, 0, 0);
  EXPECT_FALSE(view->Hovering());
  SetActiveWindow(parent->hwnd);
  SendMessageW(view->GetHWND(), WM_MOUSEHOVER, 0, 0);
  EXPECT_TRUE(view->Hovering());
  // The fields are the ad id, the billboard's trace value, the card width set in Ad(), and "file"
  // because the card image exists on disk by then.
  EXPECT_EQ((std::vector<std::wstring>{L"a0|77|300|file"}), sources);
  SendMessageW(view->GetHWND(), WM_MOUSELEAVE, 0, 0);
  ASSERT_FALSE(host->uiMessages.empty());
  EXPECT_EQ(CAdvertisementView::kMsgPointerLeft, host->uiMessages.back().msg);

  // After 113 the parent hears nothing more.
  EXPECT_EQ(S_OK, Exec(view, 113, nullptr));
  const size_t heard = host->uiMessages.size();
  SendMessageW(view->GetHWND(), WM_MOUSEHOVER, 0, 0);
  SendMessageW(view->GetHWND(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(heard, host->uiMessages.size());
}

TEST_F(AdBillboardViewTest, HoverOnAnAdWithoutCardHidesTheCard) {
  Billboard(1, false);
  CAdvertisementView* view = View();
  SetActiveWindow(parent->hwnd);
  // Drops what creating the view may have sent, so that the count of one belongs to the hover
  // alone.
  host->uiMessages.clear();
  SendMessageW(view->GetHWND(), WM_MOUSEHOVER, 0, 0);
  ASSERT_EQ(1u, host->uiMessages.size());
  EXPECT_EQ(CAdvertisementView::kMsgHideCard, host->uiMessages[0].msg);
}

TEST_F(AdBillboardViewTest, AClickOpensTheTargetAndReportsWhenAsked) {
  Billboard(1, false, 10, true);
  CAdvertisementView* view = View();
  Mouse(view->GetHWND(), WM_LBUTTONDOWN, 5, 5);
  Mouse(view->GetHWND(), WM_LBUTTONUP, 5, 5);
  const auto opened = Calls(L"UrlRewriteService.RewriteUrl");
  ASSERT_EQ(1u, opened.size());
  // A press and a release on the view make one click, which asks for the target URL once. The
  // report below is sent because this billboard was set up with clickReport true.
  EXPECT_EQ(L"http://shop.example/a0,0", opened[0].args);
  const auto clicks = Calls(L"AdBillboardService.ReportAdClick");
  ASSERT_EQ(1u, clicks.size());
  EXPECT_EQ(L"PID_VIEW,a0,click", clicks[0].args);
}

TEST_F(AdBillboardViewTest, AnimatedChangesCollapseThenSlideIn) {
  Billboard(1);
  CAdvertisementView* view = View([](IUIProperty* p) { SetById(p, 729, _variant_t(true)); });
  IUIComponent* image = view->ImageRenderer();
  ASSERT_NE(nullptr, image);
  RECT r{};
  image->UIGetRect(&r);
  // The view is 80 high, so at -80 the image lies wholly above it. Ten steps of 8 then bring it to
  // 0.
  EXPECT_EQ(-80, r.top);  // sliding in from above
  qz::win::RunFor(10 * CAdvertisementView::kStepMs);
  image->UIGetRect(&r);
  EXPECT_EQ(0, r.top);
  // The next change comes 10 s after the first one.
  qz::win::RunFor(10000 - 10 * CAdvertisementView::kStepMs);
  Settle();
  // Two steps into the next change the bottom edge has gone from 80 to 80 - 2 * 8 = 64, while the
  // top stays at 0. A single ad is animated too when it is shown again.
  qz::win::RunFor(2 * CAdvertisementView::kStepMs);
  image->UIGetRect(&r);
  EXPECT_EQ(0, r.top);
  EXPECT_EQ(64, r.bottom);  // shrinking upwards by 8 a step
}

TEST_F(AdBillboardViewTest, AStartDelayHoldsTheFirstAdBack) {
  Billboard(2);
  CAdvertisementView* view = View([](IUIProperty* p) { SetById(p, 730, _variant_t(2000L)); });
  // View() has already waited for the workers, so it is the delay and not a download that keeps
  // the view empty and the exposure uncounted.
  EXPECT_EQ(0, view->ExposureCount());
  EXPECT_EQ(nullptr, view->ImageRenderer());
  qz::win::RunFor(2000);
  EXPECT_NE(nullptr, view->ImageRenderer());
  EXPECT_EQ(1, view->ExposureCount());
}

// ---- the download worker ------------------------------------------------------------------

TEST_F(AdBillboardViewTest, AdDownloadImageOnlyGivesAnEmptyCard) {
  Billboard(1, false);
  CAdvertisementView* view = View();
  // An ad without a card URL has an empty card path, while its image is a real file on disk.
  EXPECT_EQ(L"", view->CardFile(view->CurrentIndex()));
  EXPECT_TRUE(::PathFileExistsW(view->ImageFile(view->CurrentIndex()).c_str()));
}

TEST_F(AdBillboardViewTest, AdDownloadAFailedImageSkipsTheCardAndTriesAnotherAd) {
  Billboard(2, true);
  table.Drop(L"http://127.0.0.1/a0.png");
  CAdvertisementView* view = View();
  EXPECT_EQ(L"a1", Shown(view));
  // The table could have served this card, so zero requests show that the worker stopped after the
  // failed image.
  EXPECT_EQ(0, table.Asked(L"http://127.0.0.1/card-a0.png"));
  EXPECT_GE(table.Asked(L"http://127.0.0.1/a0.png"), 1);
}

TEST_F(AdBillboardViewTest, AdDownloadACachedFileThatIsNoPictureIsSkipped) {
  Billboard(2);
  const auto text = pictures / "note.png";
  std::ofstream(text) << "not a picture";
  // Has to follow Billboard(), which registered a real picture for this URL. The transfer itself
  // works, so only the check of the file's content can rule the ad out.
  table.Serve(L"http://127.0.0.1/a0.png", text);
  CAdvertisementView* view = View();
  std::set<std::wstring> seen{Shown(view)};
  for (int i = 0; i < 5; ++i) seen.insert(Rotate(view));
  EXPECT_EQ(0u, seen.count(L"a0"));
}

TEST_F(AdBillboardViewTest, AdDownloadTheViewMayGoWhileAWorkerRuns) {
  Billboard(1);
  table.Hold();
  // View() is not used: it would keep the view in `owned` and wait for the held download.
  auto* view = promotest::CreateByName<CAdvertisementView>(L"AdvertisementView");
  uitest::Bag bag;
  bag.Rect(10, 10, 200, 80).Parent(host).Set(L"BillboardID", _variant_t(kBillboard));
  ASSERT_EQ(S_OK, static_cast<IUIComponent*>(view)->CreateComponent(bag.get()));
  ASSERT_EQ(1, LiveAdDownloadWorkers());
  static_cast<IUIComponent*>(view)->DestroyComponent();
  host->RemoveAllChildComponent();
  static_cast<IUIComponent*>(view)->Release();  // the worker's reference is the last
  // Opened only after the last release above, so the worker finishes at a time when nothing else
  // holds the view.
  table.Open();
  EXPECT_TRUE(WaitForAdDownloadWorkers(10000));
}

TEST_F(AdBillboardViewTest, AdDownloadFromTheLoopbackServer) {
  table.Open();
  qz::win::download::SetFetchHook({});  // the real transfer
  promotest::LoopbackHttpServer server;
  ASSERT_NE(0, server.Port());
  const auto file = Picture("served.png");
  std::ifstream in(file, std::ios::binary);
  server.Serve("/ad.png", std::string(std::istreambuf_iterator<char>(in), {}));
  // Built by hand because Ad() registers with the table and uses URLs without a port, while this
  // server's port is known only at run time.
  auto ad = std::make_shared<Advertisement>();
  ad->id = L"net";
  ad->imageUrl = (L"http://127.0.0.1:" + std::to_wstring(server.Port()) + L"/ad.png").c_str();
  qz::host::FakeBillboard b;
  b.ads = {ad};
  stand.Ads().SetBillboard(kBillboard, b);
  CAdvertisementView* view = View();
  EXPECT_EQ(L"net", Shown(view));
  EXPECT_FALSE(view->NoImage());
  // At least one request reached the server, so the picture came over a real connection and not
  // from the table.
  EXPECT_GE(server.Served(), 1);
  server.Stop();
}

}  // namespace
