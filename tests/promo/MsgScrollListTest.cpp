// The message scroll list: rows by command, layout and scrolling, keys,
// hot parts of marked two-part rows, clicks as commands to the owner, the
// pop-up that never activates, and painting only what shows.
#include <gtest/gtest.h>

#include "PromoTestSupport.h"
#include "draw/DrawLog.h"
#include "promo/MsgScrollListComponent.h"
#include "ui/UICore.h"
#include "win/Input.h"

namespace {

using promotest::Exec;
using qz::draw::DrawLog;
using qz::draw::DrawOp;

constexpr int kRowHeight = 24;  // the theme's class skin

class MsgScrollListTest : public promotest::PromoTest {
 protected:
  void TearDown() override {
    // The system library is global, so it is taken out before the base fixture goes down; the
    // painting test leaves its own one set.
    qz::ui::SetSysComponentLib(nullptr);
    promotest::PromoTest::TearDown();
  }
  // The height comes first because most tests vary only that. The window sits at (100, 100), which
  // matters where screen points are used.
  CMsgScrollListComponent* MakeList(LONG height = 100, LONG width = 200) {
    list = Make<CMsgScrollListComponent>(L"QzUIMsgScrollList", 100, 100, width, height);
    return list;
  }
  void Add(const std::wstring& id, const std::wstring& text, bool layout = false) {
    uitest::Bag bag;
    bag.Set(L"ID", _variant_t(id.c_str())).Set(L"strText", _variant_t(text.c_str()));
    // Without the flag a row is only added, not laid out. Many rows can then be added cheaply and
    // laid out once by command 758.
    if (layout) bag.Set(L"bLayout", _variant_t(true));
    EXPECT_EQ(S_OK, Exec(list, 753, bag));
  }
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) Add(L"row" + std::to_wstring(i), L"Row " + std::to_wstring(i));
    EXPECT_EQ(S_OK, Exec(list, 758, nullptr));
  }
  HRESULT Remove(const std::wstring& id) {
    uitest::Bag bag;
    bag.Set(L"ID", _variant_t(id.c_str()));
    return Exec(list, 755, bag);
  }
  // Marks an ID as the first part of a two-part row. Mouse hits on the separate parts and removal
  // by the first part are both tested with a marked row.
  void Mark(const std::wstring& id) {
    uitest::Bag bag;
    bag.Set(L"ID", _variant_t(id.c_str()));
    Exec(list, 762, bag);
  }
  SCROLLINFO Scroll() const {
    SCROLLINFO si{};
    // GetScrollInfo fails unless cbSize is set first.
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(list->GetHWND(), SB_VERT, &si);
    return si;
  }
  // The scroll bar takes its width from the client area, so a client narrower than the window
  // means the bar is there.
  bool BarShown() const {
    RECT wr, cr;
    GetWindowRect(list->GetHWND(), &wr);
    GetClientRect(list->GetHWND(), &cr);
    return cr.right < wr.right - wr.left;
  }
  std::vector<WPARAM> CommandsToOwner() const {
    std::vector<WPARAM> out;
    // The clicks are looked up among the host's recorded UI messages, not in the parent's list.
    for (const auto& m : host->uiMessages)
      if (m.msg == WM_COMMAND) out.push_back(m.wParam);
    return out;
  }
  // WM_COMMAND has room for the ID only in the low word of wParam, so the command ID is cut to 16
  // bits before comparing.
  static WPARAM CommandOf(LPCWSTR id) { return GetUICoreInstance()->GetCommandID(id) & 0xFFFF; }

  CMsgScrollListComponent* list = nullptr;
};

TEST_F(MsgScrollListTest, IsAHiddenOwnedTopMostToolWindowThatNeverActivates) {
  MakeList();
  const HWND hwnd = list->GetHWND();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(parent->hwnd, GetWindow(hwnd, GW_OWNER));
  EXPECT_EQ(static_cast<LRESULT>(MA_NOACTIVATE), SendMessageW(hwnd, WM_MOUSEACTIVATE, 0, 0));

  AddRows(3);
  // Something else must be active first, or there would be no activation for the click to steal.
  SetActiveWindow(parent->hwnd);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  // A screen point: with the window at (100, 100) it is (50, 10) inside the list, on the first
  // row.
  qz::win::input::Click(POINT{150, 110});
  EXPECT_EQ(parent->hwnd, GetActiveWindow());
  // The flags start at zero, so SWP_NOACTIVATE can only come from the list's own handler.
  WINDOWPOS pos{};
  SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  EXPECT_TRUE(pos.flags & SWP_NOACTIVATE);
}

TEST_F(MsgScrollListTest, LayoutShowsTheBarOnlyWhenRowsOverflow) {
  MakeList(100);
  AddRows(10);
  SCROLLINFO si = Scroll();
  EXPECT_EQ(0, si.nMin);
  // Ten rows of 24 give 240, more than the page of 100, so the bar shows. The four rows added
  // later need only 96 and it goes away.
  EXPECT_EQ(10 * kRowHeight, si.nMax);
  EXPECT_EQ(100u, si.nPage);
  EXPECT_TRUE(BarShown());

  Exec(list, 764, nullptr);
  EXPECT_TRUE(list->Rows().empty());
  AddRows(4);
  EXPECT_FALSE(BarShown());
  // 758 needs the window.
  auto* bare = promotest::CreateByName<CMsgScrollListComponent>(L"QzUIMsgScrollList");
  ASSERT_NE(nullptr, bare);
  // This component was never given a window, so the layout command has nothing to measure and must
  // fail.
  EXPECT_EQ(E_FAIL, Exec(bare, 758, nullptr));
  bare->Release();
}

TEST_F(MsgScrollListTest, WheelScrollsEightyPixelsAndScrollBarCodesMove) {
  MakeList(100);
  AddRows(20);
  const HWND hwnd = list->GetHWND();
  // Three notches scroll 80 pixels, and so does the value -1 after it: only the sign of the wheel
  // delta counts, not its size.
  SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA * 3)), MAKELPARAM(150, 150));
  EXPECT_EQ(80, GetScrollPos(hwnd, SB_VERT));
  SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1)), MAKELPARAM(150, 150));
  EXPECT_EQ(160, GetScrollPos(hwnd, SB_VERT));
  SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(150, 150));
  EXPECT_EQ(80, GetScrollPos(hwnd, SB_VERT));

  // The range 0 to 480 is inclusive, so Windows lets the position reach nMax - (nPage - 1) = 480 -
  // 99 = 381.
  const int limit = 20 * kRowHeight - 100 + 1;
  struct Case {
    UINT code;
    // The cases build on each other, starting from 80: a line is 10 and a page 100. The repeated
    // page down and the final line up check that the position stops at both ends.
    int expected;
  } cases[] = {{SB_LINEDOWN, 90}, {SB_LINEUP, 80}, {SB_PAGEDOWN, 180}, {SB_BOTTOM, limit},
               {SB_PAGEDOWN, limit}, {SB_TOP, 0}, {SB_LINEUP, 0}};
  for (const Case& c : cases) {
    SendMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(c.code, 0), 0);
    EXPECT_EQ(c.expected, GetScrollPos(hwnd, SB_VERT)) << c.code;
  }
}

TEST_F(MsgScrollListTest, ArrowKeysWrapAndAnOversizedCountStaysInsideTheRows) {
  MakeList(100);
  AddRows(5);
  const HWND hwnd = list->GetHWND();
  // No row is hot yet, so moving up has to go straight to the last row.
  SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(4, list->HotRow());
  SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(0, list->HotRow());
  SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(4, list->HotRow());
  // The last row is made visible.
  EXPECT_EQ(5 * kRowHeight - 100, GetScrollPos(hwnd, SB_VERT));

  // Property 296 now claims 50 rows where five exist. Moving down from row 4 must still wrap to 0
  // and not step to a fifth index without a row.
  list->SetProperty2(296, _variant_t(50L));
  SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(0, list->HotRow());
  list->SetProperty2(719, _variant_t(4L));
  SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(0, list->HotRow());
}

TEST_F(MsgScrollListTest, MarkedTwoPartRowsClickEachPartAndPlainRowsTheirId) {
  MakeList(100, 200);
  Add(L"plain", L"Plain row");
  // The separator is added as a character of its own because in L"\x0001b" the b would be read as
  // another hex digit. This last row also asks for the layout, which covers both rows.
  Add(std::wstring(L"a") + L'\x0001' + L"b", std::wstring(L"Open") + L'\x0001' + L"Close", true);
  Mark(L"a");
  const HWND hwnd = list->GetHWND();
  // Five pixels into the second row, which spans 24 to 47.
  const int rowY = kRowHeight + 5;

  // The first part at the text offset, the second in the last 52 pixels.
  Mouse(hwnd, WM_MOUSEMOVE, 4, rowY);
  EXPECT_EQ(1, list->HotRow());
  EXPECT_EQ(L"a", list->HotPart());
  Mouse(hwnd, WM_LBUTTONUP, 4, rowY);
  // Two rows need 48 of the 100 pixels, so no bar narrows the client and the second zone starts at
  // 200 - 52 = 148.
  Mouse(hwnd, WM_MOUSEMOVE, 200 - 52 + 3, rowY);
  EXPECT_EQ(L"b", list->HotPart());
  Mouse(hwnd, WM_LBUTTONUP, 200 - 52 + 3, rowY);
  // Between the zones: nothing.
  Mouse(hwnd, WM_LBUTTONUP, 120, rowY);
  Mouse(hwnd, WM_LBUTTONUP, 10, 5);
  // Three commands from four releases: the one at x = 120 sent nothing. The plain row answers to a
  // release with no mouse move before it.
  EXPECT_EQ((std::vector<WPARAM>{CommandOf(L"a"), CommandOf(L"b"), CommandOf(L"plain")}), CommandsToOwner());
}

TEST_F(MsgScrollListTest, FindUpdateRemoveAndClearByCommand) {
  MakeList();
  Add(std::wstring(L"a") + L'\x0001' + L"b", std::wstring(L"Open") + L'\x0001' + L"Close");
  Add(L"c", L"Third");
  Mark(L"a");

  uitest::Bag find;
  find.Set(L"ID", _variant_t(L"b"));
  Exec(list, 761, find);
  _variant_t item;
  find.get()->GetValue(L"Item", &item);
  // Searching for the second part finds the row as well. The command writes its answer into the
  // bag it was given.
  EXPECT_EQ(0, item.lVal);

  uitest::Bag update;
  update.Set(L"ID", _variant_t(L"b")).Set(L"strText", _variant_t(L"Shut"));
  Exec(list, 757, update);
  // Updating by the second part's ID replaces that part's text and leaves the first as it was.
  EXPECT_EQ(std::wstring(L"Open") + L'\x0001' + L"Shut", list->Rows()[0].text);

  uitest::Bag byIndex;
  byIndex.Set(L"Item", _variant_t(7L));
  // Index 7 is past the two rows. The call reports S_FALSE and still writes an ID, an empty one,
  // so the caller never reads an unset value.
  EXPECT_EQ(S_FALSE, Exec(list, 765, byIndex));
  _variant_t id;
  byIndex.get()->GetValue(L"ID", &id);
  EXPECT_STREQ(L"", id.bstrVal);

  // "b" is not marked: no row has it as its whole ID.
  EXPECT_EQ(S_OK, Remove(L"b"));
  EXPECT_EQ(2u, list->Rows().size());
  // "a" is marked, so it removes the whole two-part row, although the row's full ID is longer. An
  // ID that matches nothing is no error, but an empty one is.
  EXPECT_EQ(S_OK, Remove(L"a"));
  ASSERT_EQ(1u, list->Rows().size());
  EXPECT_EQ(L"c", list->Rows()[0].id);
  EXPECT_EQ(E_FAIL, Remove(L""));
  _variant_t count;
  list->GetProperty2(296, &count);
  EXPECT_EQ(1, count.intVal);

  // 764 keeps the marks.
  Mark(L"c");
  Exec(list, 764, nullptr);
  Add(L"c", L"Again");
  EXPECT_EQ(S_OK, Remove(L"c"));
  EXPECT_TRUE(list->Rows().empty());
}

TEST_F(MsgScrollListTest, PaintsOnlyVisibleRowsAndFramesTheHotRow) {
  MakeList(100);
  for (int i = 0; i < 1000; ++i) Add(L"r" + std::to_wstring(i), L"Row " + std::to_wstring(i));
  Exec(list, 758, nullptr);
  Mouse(list->GetHWND(), WM_MOUSEMOVE, 10, kRowHeight + 3);
  ASSERT_EQ(1, list->HotRow());
  RECT client;
  GetClientRect(list->GetHWND(), &client);
  xDC dc(client.right, client.bottom);
  DrawLog::Start();
  list->UIDrawClient(nullptr, &client, &dc);
  DrawLog::Stop();
  const auto strings = DrawLog::Entries(DrawOp::String);
  // A view of 100 pixels touches five rows of 24 at the top position, so 6 leaves one to spare.
  // Drawing all 1000 would break the bound.
  EXPECT_LE(strings.size(), 6u);
  ASSERT_FALSE(strings.empty());
  EXPECT_EQ(L"Row 0", strings.front().text);
  const auto frames = DrawLog::Entries(DrawOp::Rectangle);
  ASSERT_EQ(2u, frames.size());  // the border, then the hot row's frame
  EXPECT_EQ(kRowHeight, frames[1].rect.top);

  // With a render name set and a library that has the hot render, it draws.
  auto* lib = new promotest::FakeSysLib;
  // Takes the test's own reference, which the Release at the end gives back.
  lib->AddRef();
  lib->className = L"CoolMenuItem";
  lib->name = L"ID_HOT_BACKGROUND_IMAGE_RENDER";
  qz::ui::SetSysComponentLib(lib);
  // Property 23 holds the class name under which the library is asked; it has to match the one set
  // above.
  list->SetProperty2(23, _variant_t(L"CoolMenuItem"));
  DrawLog::Start();
  list->UIDrawClient(nullptr, &client, &dc);
  DrawLog::Stop();
  // Only the border is left: the render replaces the hot row's frame and gets that row's
  // rectangle, with its top at 24.
  EXPECT_EQ(1u, DrawLog::Entries(DrawOp::Rectangle).size());
  ASSERT_NE(nullptr, lib->render);
  EXPECT_EQ(kRowHeight, lib->render->calls.back().rect.top);
  lib->Release();
}

}  // namespace
