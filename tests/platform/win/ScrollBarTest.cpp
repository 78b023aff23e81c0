/*
 * Covers the standard scroll bars of a window: how a position is limited by range and page, when a
 * bar appears or hides, and how scrolling shifts content. Each test creates its own top-level
 * window through the fixture and drives it with the Win32 scroll calls. Bar visibility, the window
 * style and the client size are tied together, so the second test follows them through one
 * continuous sequence whose steps build on each other.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace {

using qztest::WindowTest;

TEST_F(WindowTest, ScrollPositionClampsToTheRangeLessThePage) {
  HWND w = Top("w", {0, 0, 200, 200});
  struct Case {
    int min, max;
    UINT page;
    int pos;
    int wantPos;
    UINT wantPage;
  };
  const Case cases[] = {
      {0, 100, 10, 95, 91, 10},   {0, 100, 0, 150, 100, 0},  {0, 100, 10, -5, 0, 10},
      {10, 20, 5, 100, 16, 5},    {0, 100, 200, 50, 0, 101}, {5, 5, 0, 9, 5, 0},
      {0, 9, 10, 3, 0, 10},       {-50, 50, 11, 60, 40, 11}, {0, 100, 1, 100, 100, 1},
      {20, 10, 0, 15, 20, 0},  // max below min collapses to min
  };
  // The page is limited to max - min + 1 and the position to max - (page - 1), or to max when the
  // page is 0. For 0..100 with page 10 that gives 91; page 200 is cut to 101, which leaves 0 as
  // the only position.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos);
    SCROLLINFO si{sizeof(si), SIF_ALL, c.min, c.max, c.page, c.pos, 0};
    // The call answers the position after clamping, not the one requested, and both read functions
    // must agree with it.
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), c.wantPos);
    SCROLLINFO got{sizeof(got), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &got));
    EXPECT_EQ(got.nPos, c.wantPos);
    EXPECT_EQ(got.nPage, c.wantPage);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), c.wantPos);
  }
  // Position alone clamps the same way and answers the old position.
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 100, 10, 0, 0};
  SetScrollInfo(w, SB_VERT, &si, FALSE);
  // Unlike SetScrollInfo, this returns the previous position, 0, while 500 is stored as 91.
  EXPECT_EQ(SetScrollPos(w, SB_VERT, 500, TRUE), 0);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 91);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(w, SB_VERT, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  EXPECT_EQ(SetScrollInfo(w, SB_CTL, &si, FALSE), 0);  // no control bars here
  si.cbSize = 0;
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, FALSE), 0);
}

TEST_F(WindowTest, ShowingAndHidingABarResizesTheClientAreaAtOnce) {
  HWND w = Top("w", {0, 0, 200, 100});
  SCROLLINFO none{sizeof(none), SIF_ALL, 0, 0, 0, 0, 0};
  EXPECT_FALSE(GetScrollInfo(w, SB_HORZ, &none));  // never set up
  std::vector<int> widths;
  // The hook logs the client width of each WM_SIZE, which shows both how many resizes happened and
  // when.
  Hook(w, [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_SIZE) widths.push_back(LOWORD(l));
    return std::nullopt;
  });
  const int sb = GetSystemMetrics(SM_CXVSCROLL);
  // The range 0..499 holds 500 units and the page covers 100, so there is something to scroll and
  // the bar appears.
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 499, 100, 0, 0};
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_EQ(widths, (std::vector<int>{200 - sb}));  // before SetScrollInfo returned
  EXPECT_TRUE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
  RECT r;
  GetClientRect(w, &r);
  EXPECT_EQ(r.right, 200 - sb);
  // A page that covers the whole range hides the bar again.
  si.nPage = 500;
  // 499 - 0 + 1 is 500, so this page leaves nothing to scroll and the client area gets its full
  // width back.
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(widths.back(), 200);
  // ...unless the caller asks to keep it, disabled.
  si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLongPtrW(w, GWL_STYLE) & WS_VSCROLL);
  // Emptying the log means the next check sees only what hiding both bars sends: a single resize,
  // since the horizontal bar was not showing.
  widths.clear();
  EXPECT_TRUE(ShowScrollBar(w, SB_BOTH, FALSE));
  EXPECT_EQ(widths, (std::vector<int>{200}));
  EXPECT_TRUE(ShowScrollBar(w, SB_HORZ, TRUE));
  GetClientRect(w, &r);
  EXPECT_EQ(r.bottom, 100 - sb);
  // A range of nothing hides the bar.
  SetScrollRange(w, SB_HORZ, 0, 0, TRUE);
  EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & WS_HSCROLL);
  // A minimum above the maximum is refused here, whereas SetScrollInfo collapses such a range to
  // its minimum.
  EXPECT_FALSE(SetScrollRange(w, SB_HORZ, 5, 1, TRUE));
  // The return value tells whether anything changed. The vertical bar was left disabled by
  // SIF_DISABLENOSCROLL, so disabling it again answers false and enabling it answers true.
  EXPECT_FALSE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH));  // already so
  EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_ENABLE_BOTH));
}

TEST_F(WindowTest, ScrollWindowMovesChildrenAndReportsTheUncoveredStrip) {
  HWND w = Top("w", {0, 0, 200, 100});
  HWND c = Child("c", w, {10, 50, 60, 70});
  RECT uncovered{};
  // Moving the content up by 20 in a client area 100 high uncovers rows 80 to 100 across the full
  // width, and the child's top goes from 50 to 30. The result is a Win32 region kind: 2 for one
  // rectangle, 1 for an empty region when nothing moves.
  EXPECT_EQ(ScrollWindowEx(w, 0, -20, nullptr, nullptr, nullptr, &uncovered, SW_SCROLLCHILDREN | SW_INVALIDATE), 2);
  EXPECT_EQ(uncovered.top, 80);
  EXPECT_EQ(uncovered.bottom, 100);
  EXPECT_EQ(uncovered.left, 0);
  EXPECT_EQ(uncovered.right, 200);
  RECT r;
  GetWindowRect(c, &r);
  EXPECT_EQ(r.top, 30);
  RECT update;
  // SW_INVALIDATE leaves the uncovered strip waiting to be repainted, so the window has an update
  // area.
  EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
  EXPECT_EQ(ScrollWindowEx(w, 0, 0, nullptr, nullptr, nullptr, &uncovered, 0), 1);
}

}  // namespace
