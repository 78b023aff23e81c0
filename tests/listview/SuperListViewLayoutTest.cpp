// The list view's layout, scrolling, painting and hit testing.
#include "ListViewTestSupport.h"

#include "draw/XDC.h"

namespace {

using namespace lvtest;
using uitest::Bag;

int ClientWidth(CSuperListView* v) {
  RECT r{};
  ::GetClientRect(v->GetHWND(), &r);
  return r.right;
}

TEST_F(ListViewTest, RowsStackAtClientWidthAndType37ShiftsLeft) {
  Make(200, 200);
  auto rows = AddRows({20, 30, 20});
  rows[2]->SetItemType(37);
  // A collapsed group with children: only its own height counts, but its
  // children are laid out too.
  ItemPtr g = AddRow(L"g", 10);
  auto kids = AddRows({5, 5, 5}, g, L"k");
  view->RecalcLayout(1);
  EXPECT_EQ("0 20 50 70", Tops({rows[0], rows[1], rows[2], g}));
  EXPECT_EQ("0," + std::to_string(0) + "," + std::to_string(ClientWidth(view)) + ",20", Str(Rect(rows[0])));
  EXPECT_EQ(-10, Rect(rows[2]).left);
  EXPECT_EQ(80, view->GetContentHeight());
  EXPECT_EQ("0 5 10", Tops(kids));
  g->Expand();
  view->RecalcLayout(1);
  EXPECT_EQ(95, view->GetContentHeight());
  EXPECT_FALSE(view->IsLayoutDirty());
}

TEST_F(ListViewTest, TilesWrapAtTheRightEdgeAndGroupsAreBands) {
  Make(200, 400);
  view->SetProperty(L"LayoutMode", _variant_t(2L));
  const int width = ClientWidth(view);
  ASSERT_EQ(200, width);
  std::vector<ItemPtr> tiles;
  for (LONG h : {60, 80, 60, 60}) {
    tiles.push_back(MakeRow(L"t", RECT{0, 0, 60, h}));
    view->AddItem(nullptr, tiles.back());
  }
  ItemPtr exact = MakeRow(L"x", RECT{0, 0, 140, 10});
  view->AddItem(nullptr, exact);
  ItemPtr group = AddRow(L"g", 99);
  std::vector<ItemPtr> inner;
  for (int i = 0; i < 4; ++i) {
    inner.push_back(MakeRow(L"i", RECT{0, 0, 60, 60}));
    view->AddItem(group, inner.back());
  }
  ItemPtr after = MakeRow(L"a", RECT{0, 0, 60, 60});
  view->AddItem(nullptr, after);
  view->RecalcLayout(1);
  EXPECT_EQ("0,0,60,60", Str(Rect(tiles[0])));
  EXPECT_EQ("120,0,180,60", Str(Rect(tiles[2])));
  EXPECT_EQ("0,80,60,140", Str(Rect(tiles[3])));    // wraps under the tallest
  EXPECT_EQ("60,80,200,90", Str(Rect(exact)));      // ends exactly at 200: stays
  EXPECT_EQ("0,140,200,160", Str(Rect(group)));     // collapsed: a band, children untouched
  EXPECT_EQ("0,0,60,60", Str(Rect(inner[3])));
  EXPECT_EQ("0,160,60,220", Str(Rect(after)));
  group->Expand();
  view->RecalcLayout(1);
  EXPECT_EQ("0,60,60,120", Str(Rect(inner[3])));    // relative to the band's bottom
  EXPECT_EQ("0,280,60,340", Str(Rect(after)));
}

TEST_F(ListViewTest, ScrollBarFollowsContentAndClampsAtTheEnd) {
  Make(200, 300);
  auto rows = AddRows({100, 100, 100, 100, 100});
  view->RecalcLayout(1);
  EXPECT_EQ(500, view->GetContentHeight());
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  ::GetScrollInfo(view->GetHWND(), SB_VERT, &si);
  EXPECT_EQ(0, si.nMin);
  EXPECT_EQ(500, si.nMax);
  view->SetScrollPos(10000, false);
  const int end = view->GetScrollPosition();
  EXPECT_LE(end, 500 - view->GetPageHeight() + 1);
  EXPECT_GE(end, 500 - view->GetPageHeight());
  EXPECT_EQ(end, view->ScrollBy(false, 80, false));
  // Shrinking the content hides the bar and resets the position.
  for (int i = 0; i < 3; ++i) view->RemoveItem(rows[i]);
  const RECT tall{0, 0, 0, 150}, shorter{0, 0, 0, 100};
  rows[3]->SetRect(&tall);
  rows[4]->SetRect(&shorter);
  view->RecalcLayout(1);
  EXPECT_EQ(250, view->GetContentHeight());
  EXPECT_EQ(0, view->GetScrollPosition());
  EXPECT_EQ(0, view->ScrollBy(false, 80, false));  // fits: the wheel does nothing
  Bag info;
  EXPECT_EQ(S_OK, Run(1212, info));
  _variant_t v;
  info.get()->GetValue(L"nAllItemsHeight", &v);
  EXPECT_EQ(VT_INT, v.vt);
  EXPECT_EQ(250, v.intVal);
}

TEST_F(ListViewTest, ScrollingFiresVScrollAndLaysOutADirtyList) {
  Make(200, 100);
  AddRows({60, 60, 60});
  parent->notes.clear();
  ::SendMessageW(view->GetHWND(), WM_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_FALSE(view->IsLayoutDirty());
  EXPECT_LE(1, parent->Count(SLVN_VSCROLL));
  parent->notes.clear();
  view->SetScrollPos(view->GetScrollPosition(), false);
  EXPECT_EQ(1, parent->Count(SLVN_VSCROLL));
  ::SendMessageW(view->GetHWND(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(view->GetPageHeight() / 10, view->GetScrollPosition());
}

TEST_F(ListViewTest, EnsureVisibleRules) {
  Make(200, 100);
  auto rows = AddRows({40, 40, 40, 40, 40, 40});
  struct Case {
    int start;
    int row;
    int skip;
    int withGroup;
    int expected;
  } cases[] = {
      {0, 1, 1, 0, 0},     // inside the view with skip: unchanged
      {0, 1, 0, 0, 40},    // without skip: aligned to the top
      {0, 4, 1, 0, 100},   // below: bottom meets the view's bottom
      {120, 3, 1, 1, 98},  // above with the group allowance: 22 px above
      {120, 4, 1, 0, 120}, // fully inside
  };
  for (const Case& c : cases) {
    view->SetScrollPos(c.start, false);
    view->EnsureVisible(rows[c.row], c.skip, 0, c.withGroup);
    EXPECT_EQ(c.expected, view->GetScrollPosition()) << c.start << " row " << c.row;
  }
  RECT r{};
  EXPECT_EQ(S_OK, view->GetItemClientRect(rows[4], &r));
  EXPECT_EQ("0,40," + std::to_string(ClientWidth(view)) + ",80", Str(r));
}

TEST_F(ListViewTest, OnlyVisibleRowsArePaintedAndHitTested) {
  Make(200, 100);
  std::vector<ItemPtr> rows;
  for (int i = 0; i < 2000; ++i) rows.push_back(AddRow((L"r" + std::to_wstring(i)).c_str(), 20));
  ItemPtr group = rows[3];
  AddRow(L"c", 20, group);
  group->Expand();
  view->RecalcLayout(1);
  view->SetScrollPos(30, false);
  itemtest::DrawLog().clear();
  xDC dc(200, 100);
  itemtest::RectReads() = 0;
  view->DrawItems(&dc);
  EXPECT_EQ((std::vector<std::wstring>{L"r1", L"r2", L"r3", L"c", L"r4", L"r5"}), itemtest::DrawLog());
  EXPECT_LT(itemtest::RectReads(), 100);  // a search, not a walk over 2000 rows

  itemtest::RectReads() = 0;
  CComPtr<ISuperListItem> hit;
  hit.Attach(view->HitTest(POINT{5, 55}, true));  // list y 85: the child of r3
  EXPECT_EQ(L"c", itemtest::TreeString(hit));
  EXPECT_LT(itemtest::RectReads(), 100);
  view->SetScrollPos(100000, false);
  CComPtr<ISuperListItem> last;
  last.Attach(view->HitTest(POINT{5, 97}, true));
  EXPECT_EQ(L"r1999", itemtest::TreeString(last));
  EXPECT_EQ(nullptr, view->HitTest(POINT{5, 200}, false));
}

TEST_F(ListViewTest, PaintingInsideOneLargeGroupReadsOnlyTheRowsOnScreen) {
  Make(200, 100);
  ItemPtr group = AddRow(L"g", 20);
  for (int i = 0; i < 5000; ++i) AddRow((L"m" + std::to_wstring(i)).c_str(), 20, group);
  group->Expand();
  view->RecalcLayout(1);
  view->SetScrollPos(20 * 2500, false);
  itemtest::DrawLog().clear();
  xDC dc(200, 100);
  itemtest::RectReads() = 0;
  view->DrawItems(&dc);
  EXPECT_EQ((std::vector<std::wstring>{L"m2499", L"m2500", L"m2501", L"m2502", L"m2503"}),
            itemtest::DrawLog());
  EXPECT_LT(itemtest::RectReads(), 200);  // not a walk over the group's 5000 rows
}

// What the rows themselves answer for a list point: the first top-level
// row, in order, whose own hit test takes it.
std::wstring RowAt(CSuperListView* view, POINT listPoint) {
  for (int i = 0; i < view->GetItemCount(nullptr); ++i) {
    ISuperListItem* item = view->GetItem(nullptr, i, false);
    ISuperListItem* hit = nullptr;
    if (item && item->HitTest(&listPoint, FALSE, &hit) == S_OK && hit) return itemtest::TreeString(hit);
  }
  return L"-";
}

std::wstring ViewAt(CSuperListView* view, POINT clientPoint) {
  ISuperListItem* hit = view->HitTest(clientPoint, false);
  return hit ? itemtest::TreeString(hit) : L"-";
}

TEST_F(ListViewTest, HitTestsAnswerTheRowsAsTheyStandAfterEveryChange) {
  Make(200, 100);
  std::vector<ItemPtr> rows;
  for (int i = 0; i < 300; ++i) rows.push_back(AddRow((L"r" + std::to_wstring(i)).c_str(), 20));
  for (int i = 0; i < 3; ++i) AddRow((L"c" + std::to_wstring(i)).c_str(), 15, rows[6]);
  rows[6]->Expand();
  view->RecalcLayout(1);
  // Every pixel line of the screen and beyond it, at both edges.
  auto expectAgreement = [&](const char* step) {
    const int scroll = view->GetScrollPosition();
    for (LONG y = -30; y < 140; ++y) {
      for (LONG x : {0L, 199L, 200L}) {
        ASSERT_EQ(RowAt(view, POINT{x, y + scroll}), ViewAt(view, POINT{x, y})) << step << " at " << x << "," << y;
      }
    }
  };
  expectAgreement("laid out");
  EXPECT_EQ(L"c1", ViewAt(view, POINT{5, 6 * 20 + 20 + 20}));

  // Still-standing rows are found again without reading a rectangle.
  itemtest::RectReads() = 0;
  for (int i = 0; i < 10; ++i) ViewAt(view, POINT{5, 37});
  EXPECT_EQ(0, itemtest::RectReads());

  view->SetScrollPos(95, false);
  expectAgreement("scrolled");
  rows[6]->Collapse();
  expectAgreement("collapsed, not laid out");
  view->RecalcLayout(1);
  expectAgreement("collapsed");
  view->RemoveItem(rows[7]);
  rows[7].Release();
  expectAgreement("removed, not laid out");
  view->RecalcLayout(1);
  expectAgreement("removed");
  RECT narrowed = Rect(rows[8]);
  narrowed.right = 100;
  rows[8]->SetRect(&narrowed);  // by hand, no layout
  expectAgreement("narrowed by hand");
  view->RecalcLayout(1);
  view->SetScrollPos(5000, false);
  expectAgreement("far down");
  view->RemoveAllItem();
  expectAgreement("emptied");
}

}  // namespace
