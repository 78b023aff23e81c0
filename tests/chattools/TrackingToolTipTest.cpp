// The tracking tooltip's placement, its title and text, and hiding; and
// the held-DC release.
#include "chattools/TrackingToolTip.h"

#include <gtest/gtest.h>

#include <vector>

#include "chattools/DeleteHeldDC.h"
#include "platform/win/WindowTestSupport.h"
#include "win/AtlGdi.h"
#include "win/TextLayout.h"

namespace {

using qz::win::tooltip::Inspect;
using qz::win::tooltip::State;

// The tooltip messages sent to the control, in order.
std::vector<UINT> g_sent;
WNDPROC g_tipProc = nullptr;
LRESULT CALLBACK RecordTip(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_USER) g_sent.push_back(msg);
  return CallWindowProcW(g_tipProc, hwnd, msg, wParam, lParam);
}

class TrackingToolTipTest : public qztest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    qz::text::SetFixedMetrics(true);
    owner = Top("owner", {100, 100, 500, 400});
  }
  void TearDown() override {
    qz::text::SetFixedMetrics(false);
    WindowTest::TearDown();
  }
  // A tooltip with one tracking tool, recorded from here on.
  CTrackingToolTip Make(DWORD style) {
    CTrackingToolTip t;
    t.tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP | style, 0, 0, 10, 10, owner, nullptr, nullptr,
                                nullptr);
    t.owner = owner;
    t.toolId = 5;
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = owner;
    ti.uId = 5;
    ti.lpszText = const_cast<LPWSTR>(L"first text");
    EXPECT_TRUE(SendMessageW(t.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    g_tipProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(t.tooltip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordTip)));
    g_sent.clear();
    return t;
  }
  State Look(const CTrackingToolTip& t) {
    State s;
    EXPECT_TRUE(Inspect(t.tooltip, s));
    return s;
  }
  // The text's size in the tip's font.
  SIZE TextSize(const CTrackingToolTip& t, const wchar_t* text) {
    CDC dc;
    dc.CreateCompatibleDC();
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(t.tooltip, WM_GETFONT, 0, 0));
    dc.SelectFont(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    RECT r{0, 0, 0, 0};
    dc.DrawText(text, -1, &r, DT_CALCRECT | DT_NOPREFIX);
    return {r.right, r.bottom};
  }
  HWND owner = nullptr;
};

TEST_F(TrackingToolTipTest, PlacementKeepsThePlainTipOnTheScreen) {
  CTrackingToolTip tip = Make(TTS_NOPREFIX);
  const wchar_t* text = L"a fairly long tip text";
  const SIZE size = TextSize(tip, text);
  ASSERT_GT(size.cx, 50);
  struct Case {
    const char* what;
    POINT client;
    POINT want;  // screen
  };
  // The owner's client origin is (100, 100) on a 1920x1080 screen.
  const Case cases[] = {
      {"room below: 20 px down", {50, 60}, {150, 180}},
      {"near the bottom: 20 px up", {50, 1080 - 100 - size.cy - 14}, {150, 1080 - size.cy - 14 - 20}},
      {"just enough room below", {50, 1080 - 100 - size.cy - 15}, {150, 1080 - size.cy - 15 + 20}},
      {"near the right: moved left to fit", {1800, 60}, {1920 - size.cx, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tip.ShowAt(c.client, text);
    State s = Look(tip);
    EXPECT_TRUE(tip.active);
    EXPECT_TRUE(s.tracking);
    EXPECT_EQ(s.shownText, text);
    EXPECT_EQ(s.trackPos.x, c.want.x);
    EXPECT_EQ(s.trackPos.y, c.want.y);
  }
}

TEST_F(TrackingToolTipTest, BalloonTipsGoExactlyToThePoint) {
  CTrackingToolTip tip = Make(TTS_BALLOON);
  tip.ShowAt({1800, 1070}, L"a fairly long tip text");
  State s = Look(tip);
  EXPECT_EQ(s.trackPos.x, 1900);
  EXPECT_EQ(s.trackPos.y, 1170);
  EXPECT_TRUE(s.tracking);
}

TEST_F(TrackingToolTipTest, TitleOnlyWithAnIconAndAnEmptyTextKeepsTheTool) {
  CTrackingToolTip tip = Make(0);
  tip.ShowAt({10, 10}, L"", TRACKING_TIP_NO_TITLE, L"ignored");
  EXPECT_EQ(g_sent, (std::vector<UINT>{TTM_GETTOOLINFOW, TTM_TRACKPOSITION, TTM_TRACKACTIVATE}));
  State s = Look(tip);
  EXPECT_EQ(s.title, L"");
  EXPECT_EQ(s.shownText, L"first text");

  g_sent.clear();
  tip.ShowAt({10, 10}, L"second", TTI_WARNING, L"Heads up");
  EXPECT_EQ(g_sent, (std::vector<UINT>{TTM_SETTITLEW, TTM_UPDATETIPTEXTW, TTM_TRACKPOSITION, TTM_TRACKACTIVATE}));
  s = Look(tip);
  EXPECT_EQ(s.title, L"Heads up");
  EXPECT_EQ(s.titleIcon, static_cast<WPARAM>(TTI_WARNING));
  EXPECT_EQ(s.shownText, L"second");
}

TEST_F(TrackingToolTipTest, HideDeactivatesOnlyWhenActive) {
  CTrackingToolTip tip = Make(0);
  tip.Hide();
  EXPECT_TRUE(g_sent.empty());
  tip.ShowAt({10, 10}, L"text");
  ASSERT_TRUE(Look(tip).tracking);
  g_sent.clear();
  tip.Hide();
  EXPECT_EQ(g_sent, (std::vector<UINT>{TTM_TRACKACTIVATE}));
  EXPECT_FALSE(tip.active);
  State s = Look(tip);
  EXPECT_FALSE(s.tracking);
  EXPECT_FALSE(s.shown);
  g_sent.clear();
  tip.Hide();
  EXPECT_TRUE(g_sent.empty());
}

TEST_F(TrackingToolTipTest, CreateMakesOneInactiveTrackingToolAndReplacesTheOldTip) {
  CTrackingToolTip tip;
  ASSERT_TRUE(tip.Create(owner, 7, false));
  HWND first = tip.tooltip;
  ASSERT_TRUE(IsWindow(first));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(first, GWL_STYLE)) & 0x800000FFu, 0x80000033u);
  EXPECT_EQ(GetWindow(first, GW_OWNER), owner);
  WCHAR name[16] = {};
  GetWindowTextW(first, name, 16);
  EXPECT_STREQ(name, L"my tip");
  State s = Look(tip);
  ASSERT_EQ(s.tools.size(), 1u);
  EXPECT_EQ(s.tools[0].id, 7u);
  EXPECT_EQ(s.tools[0].flags, TTF_TRACK | TTF_ABSOLUTE);
  EXPECT_EQ(s.tools[0].text, L"hello");
  RECT client{};
  GetClientRect(owner, &client);
  EXPECT_TRUE(EqualRect(&s.tools[0].rect, &client));
  EXPECT_FALSE(s.tracking);

  ASSERT_TRUE(tip.Create(owner, 8, true));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(tip.tooltip, GWL_STYLE)) & 0x800000FFu, 0x80000073u);

  tip.SetText(L"new text");
  tip.SetPosition(300, 40);
  s = Look(tip);
  EXPECT_EQ(s.tools[0].text, L"new text");
  EXPECT_EQ(s.trackPos.x, 300);
  EXPECT_EQ(s.trackPos.y, 40);

  HWND second = tip.tooltip;
  tip.Destroy();
  EXPECT_EQ(tip.tooltip, nullptr);
  EXPECT_FALSE(IsWindow(second));
}

TEST(DeleteHeldDCTest, DeletesOnceAndEmptiesTheHolder) {
  qz::win::testing::Reset();
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  DeleteHeldDC(dc);
  EXPECT_EQ(dc, nullptr);
  DeleteHeldDC(dc);  // nothing held: nothing happens
  EXPECT_EQ(dc, nullptr);
  // A handle that is no longer a DC stays in the holder: the delete failed.
  HDC stale = CreateCompatibleDC(nullptr);
  HDC copy = stale;
  DeleteDC(copy);
  DeleteHeldDC(stale);
  EXPECT_EQ(stale, copy);
}

}  // namespace
