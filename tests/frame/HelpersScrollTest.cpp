// The vertical scroll record and the small arithmetic and path helpers.
#include "frame/ScrollHelpers.h"

#include <gtest/gtest.h>

#include "frame/WindowHelpers.h"
#include "platform/win/WindowTestSupport.h"

namespace {

using qztest::WindowTest;

class ScrollHelpersTest : public WindowTest {
 protected:
  // A bar with the range and page given, at `pos`.
  void SetBar(HWND w, int min, int max, UINT page, int pos) {
    // Range, page and position are set in one call, so the position is judged against the new
    // range and not the one left by the previous row.
    SCROLLINFO si{sizeof(si), SIF_ALL, min, max, page, pos, 0};
    SetScrollInfo(w, SB_VERT, &si, FALSE);
  }
};

// Page steps add or subtract the page and are then clamped: 5 + 10 is 15, 3 - 10 is -7 and becomes
// 0. For 38 + 10 = 48 the helper's limit of 50 does not bite, but the bar itself stops at 50 - 10
// + 1 = 41. Thumb tracking takes its target from the high word of wParam, so 70 is cut to 50.
TEST_F(ScrollHelpersTest, OnVScrollMovesByTheRequestAndStaysInTheRange) {
  HWND w = Top("w", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  struct Case {
    const char* what;
    int min, max;
    UINT page;
    int pos;
    WPARAM wParam;
    int want;
  };
  // Page 0 leaves the whole range reachable, so the clamp shown is ours.
  const Case cases[] = {
      {"line up", 0, 50, 0, 5, SB_LINEUP, 4},
      {"line up at 0", 0, 50, 0, 0, SB_LINEUP, 0},
      {"line up at a positive min", 3, 50, 0, 3, SB_LINEUP, 3},
      {"line down", 0, 50, 0, 5, SB_LINEDOWN, 6},
      {"line down at max", 0, 50, 0, 50, SB_LINEDOWN, 50},
      {"page up below one page", 0, 50, 10, 3, SB_PAGEUP, 0},
      {"page up", 0, 50, 10, 25, SB_PAGEUP, 15},
      {"page down", 0, 50, 10, 5, SB_PAGEDOWN, 15},
      {"page down past the end", 0, 50, 10, 38, SB_PAGEDOWN, 41},  // the bar keeps max - page + 1
      {"thumb track", 0, 50, 0, 5, MAKEWPARAM(SB_THUMBTRACK, 30), 30},
      {"thumb track past max", 0, 50, 0, 5, MAKEWPARAM(SB_THUMBTRACK, 70), 50},
      {"top", 7, 50, 0, 20, SB_TOP, 7},
      {"bottom", 0, 50, 0, 20, SB_BOTTOM, 50},
      {"thumb position keeps", 0, 50, 0, 20, MAKEWPARAM(SB_THUMBPOSITION, 3), 20},
      {"end scroll keeps", 0, 50, 0, 20, SB_ENDSCROLL, 20},
      {"negative minimum, line down", -20, 20, 0, 3, SB_LINEDOWN, 4},
      {"negative minimum, top", -20, 20, 0, 3, SB_TOP, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBar(w, c.min, c.max, c.page, c.pos);
    // A new record for each row, so nothing carries over from the row before; the position comes
    // from the window's bar.
    CVScrollInfo bar;
    bar.OnVScroll(w, c.wParam);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), c.want);
    // The record's own reading must agree with what the bar really holds.
    EXPECT_EQ(bar.GetPos(w), c.want);
  }
}

TEST_F(ScrollHelpersTest, SetRangeTakesTheSmallerOfSpanAndRowsAndGetVScrollInfoReadsAll) {
  HWND w = Top("w", {0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  CVScrollInfo bar;
  // The range 0 to 4 spans 5 positions, fewer than the 10 rows, so the page becomes 5. With 0 to
  // 99 the span is 100 and the 10 rows win.
  bar.SetRange(w, 0, 4, 10);
  SCROLLINFO si = GetVScrollInfo(w);
  // Seven fields of four bytes each.
  EXPECT_EQ(si.cbSize, 28u);
  EXPECT_EQ(si.fMask, SIF_ALL);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 4);
  EXPECT_EQ(si.nPage, 5u);

  bar.SetRange(w, 0, 99, 10);
  EXPECT_EQ(GetVScrollInfo(w).nPage, 10u);
  // An empty set of rows: range 0..0.
  bar.SetRange(w, 0, 0, 0);
  EXPECT_EQ(GetVScrollInfo(w).nPage, 0u);

  SCROLLINFO init;
  // A leftover value, there to show that the initialiser clears the record as well as setting size
  // and mask.
  init.nPos = 77;
  InitScrollInfoAll(init);
  EXPECT_EQ(init.cbSize, 28u);
  EXPECT_EQ(init.fMask, SIF_ALL);
  EXPECT_EQ(init.nPos, 0);
}

TEST(DivideRoundUpTest, RoundsUpAndKeepsZero) {
  struct Case {
    UINT count, perPage, want;
  };
  // 0xFFFFFFFF by 2 guards against rounding up by adding perPage - 1 first: in 32 bits that sum
  // wraps to 0, while the right answer is 0x80000000. A perPage of 0 gives 0 instead of dividing.
  const Case cases[] = {{10, 3, 4}, {9, 3, 3}, {2, 3, 1}, {0, 3, 0}, {1, 1, 1}, {0xFFFFFFFFu, 2, 0x80000000u}, {5, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(DivideRoundUp(c.count, c.perPage), c.want) << c.count << "/" << c.perPage;
}

TEST(IsResDbPathTest, PrefixComparedWithoutCase) {
  struct Case {
    const wchar_t* path;
    bool want;
  };
  // The prefix needs both forward slashes and must stand at the very start; nothing has to follow
  // it.
  const Case cases[] = {{L"resdb://skin/a.png", true}, {L"RESDB://x", true}, {L"ResDb://", true},
                        {L"resdb:/", false},           {L"resdb:", false},   {L"", false},
                        {L"file://resdb://", false},   {L"resdb:\\\\x", false}};
  for (const Case& c : cases) EXPECT_EQ(IsResDbPath(c.path), c.want) << c.path;
  EXPECT_FALSE(IsResDbPath(nullptr));
}

// Counts calls as well as keeping the handle, since a null handle alone could not be told from no
// call at all.
struct Receiver : IWindowHandleReceiver {
  virtual ~Receiver() = default;
  int calls = 0;
  HWND got = nullptr;
  void SetWindowHandle(HWND hwnd) override {
    ++calls;
    got = hwnd;
  }
};

TEST(HandOverWindowHandleTest, NullReceiverIsRefusedAndANullComponentHandsOverNull) {
  // The receiver is checked even when the component is null too.
  EXPECT_EQ(HandOverWindowHandle(nullptr, nullptr), E_POINTER);
  Receiver r;
  // A non-null marker, so the null found later must have been handed over.
  r.got = reinterpret_cast<HWND>(1);
  EXPECT_EQ(HandOverWindowHandle(nullptr, &r), S_OK);
  EXPECT_EQ(r.calls, 1);
  EXPECT_EQ(r.got, nullptr);
}

}  // namespace
