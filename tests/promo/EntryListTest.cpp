// The entry list: layout of groups and links, the height sent to the
// parent, hot tracking, click notifications and painting.
#include <gtest/gtest.h>

#include "PromoTestSupport.h"
#include "draw/DrawLog.h"
#include "promo/CommonEntryComponent.h"

namespace {

using promotest::Exec;
using qz::draw::DrawLog;
using qz::draw::DrawOp;

// Gives "left,top-right,bottom", so a failed comparison shows all four edges at once.
std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class EntryListTest : public promotest::PromoTest {
 protected:
  // The tests that need links to wrap pass a narrower width; the rest take 300.
  CCommonEntryComponent* MakeList(LONG width = 300) {
    list = Make<CCommonEntryComponent>(L"CommonEntryComponent", 10, 10, width, 200);
    return list;
  }
  HRESULT SetTable(EntryGroupMap* map) {
    // Command 1206 gets the address of the `table` member, a pointer to a pointer. A local here
    // would be gone when the list reads it again after this call; the map itself stays with the
    // test.
    table = map;
    uitest::Bag bag;
    bag.Set(L"ResultPtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&table))));
    return Exec(list, 1206, bag);
  }
  // The heights the parent was told, in order.
  std::vector<LPARAM> Heights() const {
    // Each WM_COMMAND carries one height in its lParam, so the length of the result also tells how
    // often the list reported.
    std::vector<LPARAM> h;
    for (const auto& r : parent->Of(WM_COMMAND)) h.push_back(r.lParam);
    return h;
  }
  static EntryGroup Group(const std::wstring& title, std::vector<EntryLink> links, bool flagged = false) {
    EntryGroup g;
    g.title = title;
    g.flagged = flagged;
    g.links = std::move(links);
    return g;
  }
  // The first number goes to valueA and the last to valueB. The click test collects them the other
  // way round, so Link(7, ..., 70) comes back as {70, 7}.
  static EntryLink Link(int a, const std::wstring& text, int b) {
    EntryLink l;
    l.valueA = a;
    l.text = text;
    l.valueB = b;
    return l;
  }
  // Calls the drawing method directly with a memory DC of the client's size, so its HRESULT can be
  // checked, which a WM_PAINT would not give.
  HRESULT Paint() {
    RECT client{0, 0, 0, 0};
    GetClientRect(list->GetHWND(), &client);
    xDC dc(client.right, client.bottom);
    return list->UIDrawClient(nullptr, &client, &dc);
  }

  CCommonEntryComponent* list = nullptr;
  EntryGroupMap* table = nullptr;
};

TEST_F(EntryListTest, LaysOutTitlesLinksAndSeparatorsAndTellsTheParentTheHeight) {
  MakeList();
  EntryGroupMap map;
  map[2] = Group(L"Second", {});
  map[1] = Group(L"First", {Link(7, L"Mail", 70)});
  ASSERT_EQ(S_OK, SetTable(&map));

  const auto& e = list->Entries();
  ASSERT_EQ(3u, e.size());
  // Key order, not insertion order.
  EXPECT_EQ(L"First", e[0].text);
  EXPECT_EQ("15,20-95,34", RectText(e[0].rect));
  EXPECT_EQ(EntryItem::kLink, e[1].kind);
  EXPECT_EQ(15, e[1].rect.left);
  EXPECT_EQ(46, e[1].rect.top);
  EXPECT_EQ(60, e[1].rect.bottom);
  // The right edge depends on the measured text, so only a lower bound is checked.
  EXPECT_GT(e[1].rect.right, 15);
  // The separator 20 below the link row, the next title 20 below it.
  ASSERT_EQ(1u, list->Separators().size());
  EXPECT_EQ(80, list->Separators()[0].from.y);
  EXPECT_EQ(0, list->Separators()[0].from.x);
  EXPECT_EQ(300, list->Separators()[0].to.x);
  EXPECT_EQ("15,100-95,114", RectText(e[2].rect));
  // The height is the last title's bottom plus 32: 114 + 32 = 146. A single entry also proves that
  // the parent is told once per table.
  EXPECT_EQ(std::vector<LPARAM>{146}, Heights());
}

TEST_F(EntryListTest, HeightsOfEdgeTables) {
  MakeList();
  EntryGroupMap empty;
  ASSERT_EQ(S_OK, SetTable(&empty));
  EntryGroupMap one;
  one[0] = Group(L"Only", {});
  ASSERT_EQ(S_OK, SetTable(&one));
  // An empty table still reports 20. A lone title ends at 34 and gives 34 + 32 = 66.
  EXPECT_EQ((std::vector<LPARAM>{20, 66}), Heights());
  EXPECT_TRUE(list->Separators().empty());
}

TEST_F(EntryListTest, LinksWrapAndOneWiderThanTheRowStartsOneRowLower) {
  // With margins of 15 on both sides, 120 leaves 90 pixels for a row, too few for the first text.
  MakeList(120);
  EntryGroupMap map;
  map[0] = Group(L"G", {Link(1, L"A very long link text that cannot fit", 2), Link(3, L"ab", 4), Link(5, L"cd", 6)});
  ASSERT_EQ(S_OK, SetTable(&map));
  const auto& e = list->Entries();
  ASSERT_EQ(4u, e.size());
  // Rows are 26 apart: 46, 72, 98. The wide link moves on although nothing stands before it on its
  // row.
  EXPECT_EQ(72, e[1].rect.top);  // the first row (46) stays empty
  // The short links follow on further rows as the width allows.
  EXPECT_GE(e[2].rect.top, 98);
  // Starts at 2 because the wide link may pass the right margin; the short ones may not.
  for (size_t i = 2; i < e.size(); ++i) EXPECT_LE(e[i].rect.right, 120 - 15) << i;
  EXPECT_EQ(15, e[2].rect.left);
}

TEST_F(EntryListTest, ASecondTableIsLaidOutFromEmpty) {
  MakeList();
  EntryGroupMap map;
  map[0] = Group(L"A", {Link(1, L"x", 2)});
  map[1] = Group(L"B", {Link(3, L"y", 4)});
  ASSERT_EQ(S_OK, SetTable(&map));
  // The same map again. Had the first layout been kept, there would be 8 entries and 2 separators,
  // and the second height would be larger.
  ASSERT_EQ(S_OK, SetTable(&map));
  EXPECT_EQ(4u, list->Entries().size());
  EXPECT_EQ(1u, list->Separators().size());
  EXPECT_EQ(-1, list->HotIndex());
  const auto h = Heights();
  ASSERT_EQ(2u, h.size());
  EXPECT_EQ(h[0], h[1]);
}

TEST_F(EntryListTest, MissingTableIsRefusedAndPaintsAndClicksNothing) {
  MakeList();
  uitest::Bag noPtr;
  EXPECT_EQ(E_POINTER, Exec(list, 1206, noPtr));
  // A missing argument bag must fail in the same way as a bag without the pointer.
  EXPECT_EQ(E_POINTER, Exec(list, 1206, nullptr));
  EXPECT_EQ(E_POINTER, Paint());
  // This point would hit the first title if a table were set.
  Mouse(list->GetHWND(), WM_LBUTTONDOWN, 20, 25);
  EXPECT_TRUE(parent->received.empty());
  EXPECT_EQ(E_POINTER, Exec(list, 34, nullptr));
}

TEST_F(EntryListTest, HotTrackingAndClicks) {
  MakeList();
  EntryGroupMap map;
  map[0] = Group(L"Title", {Link(7, L"Mail", 70)});
  ASSERT_EQ(S_OK, SetTable(&map));
  const HWND hwnd = list->GetHWND();
  const RECT link = list->Entries()[1].rect;

  Mouse(hwnd, WM_MOUSEMOVE, link.left + 1, link.top + 1);
  EXPECT_EQ(1, list->HotIndex());
  EXPECT_EQ(EntryItem::kHot, list->Entries()[1].state);
  EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), GetCursor());

  // Off every entry: back to normal.
  Mouse(hwnd, WM_MOUSEMOVE, 250, 150);
  EXPECT_EQ(-1, list->HotIndex());
  EXPECT_EQ(EntryItem::kNormal, list->Entries()[1].state);
  EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());

  // A title is an entry too, but never hot-drawn.
  Mouse(hwnd, WM_MOUSEMOVE, 20, 25);
  // The hot index and the hot state are separate: over a title the index follows the mouse but the
  // state stays normal.
  EXPECT_EQ(0, list->HotIndex());
  EXPECT_EQ(EntryItem::kNormal, list->Entries()[0].state);

  parent->received.clear();
  Mouse(hwnd, WM_LBUTTONDOWN, link.left + 1, link.top + 1);
  Mouse(hwnd, WM_LBUTTONDOWN, 20, 25);
  Mouse(hwnd, WM_LBUTTONDOWN, 250, 150);
  std::vector<std::pair<int, int>> values;
  // The values are read while the message is being handled, as lParam points to the sender's
  // structure.
  parent->hook = [&](UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
    if (msg != WM_NOTIFY) return 0;
    const auto* n = reinterpret_cast<const EntryClickNotify*>(lParam);
    EXPECT_EQ(hwnd, n->hdr.hwndFrom);
    EXPECT_EQ(1u, n->hdr.code);
    values.emplace_back(n->valueB, n->valueA);
    return 0;
  };
  Mouse(hwnd, WM_LBUTTONDOWN, link.left + 1, link.top + 1);
  Mouse(hwnd, WM_LBUTTONDOWN, 20, 25);
  // Two notifications came before the hook and two after it, so the click at (250, 150) sent none.
  // The title's click does notify, with both values 0.
  EXPECT_EQ(4u, parent->Of(WM_NOTIFY).size());
  EXPECT_EQ((std::vector<std::pair<int, int>>{{70, 7}, {0, 0}}), values);
}

TEST_F(EntryListTest, PaintsTitlesAndLinksInTheirColours) {
  MakeList();
  EntryGroupMap map;
  map[0] = Group(L"Plain", {Link(1, L"grey", 2), Link(3, L"hot", 4)});
  map[1] = Group(L"Flagged", {Link(5, L"blue", 6)}, true);
  ASSERT_EQ(S_OK, SetTable(&map));
  // Entries count titles too: Plain is 0, grey 1, hot 2, Flagged 3 and blue 4.
  const RECT hot = list->Entries()[2].rect;
  Mouse(list->GetHWND(), WM_MOUSEMOVE, hot.left + 1, hot.top + 1);

  DrawLog::Start();
  ASSERT_EQ(S_OK, Paint());
  DrawLog::Stop();
  std::map<std::wstring, ARGB> colours;
  for (const auto& s : DrawLog::Entries(DrawOp::String)) colours[s.text] = s.color;
  // A text that was never drawn reads as colour 0 here, so it fails the comparison as well.
  EXPECT_EQ(0xFF333333u, colours[L"Plain"]);
  EXPECT_EQ(0xFF333333u, colours[L"Flagged"]);
  EXPECT_EQ(0xFF666666u, colours[L"grey"]);
  EXPECT_EQ(0xFF0066CCu, colours[L"hot"]);
  // This link is not under the mouse; its group's flag alone gives it the colour of a hot link.
  EXPECT_EQ(0xFF0066CCu, colours[L"blue"]);
  const auto lines = DrawLog::Entries(DrawOp::Line);
  // Two groups have one separator between them.
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(0xFFD3D1D1u, lines[0].color);
  const auto fills = DrawLog::Entries(DrawOp::FillRect);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(0xFFFFFFFFu, fills[0].color);
}

}  // namespace
