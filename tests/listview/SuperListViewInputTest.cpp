// The list view's mouse, keyboard, hover and notification rules, and the
// flashing rows.
#include "ListViewTestSupport.h"

#include "win/Pump.h"

namespace {

using namespace lvtest;
using uitest::Bag;

// Rows of 20 px: r0 at y 0..20, r1 at 20..40, r2 at 40..60.
class ListViewInputTest : public ListViewTest {
 protected:
  void SetUp() override {
    ListViewTest::SetUp();
    Make(200, 100);
    rows = AddRows({20, 20, 20});
    view->RecalcLayout(1);
    parent->notes.clear();
  }
  std::vector<ItemPtr> rows;
};

TEST_F(ListViewInputTest, PlainClickOnAMultiSelectionKeepsItUntilRelease) {
  view->SetProperty(L"CtrlMultiSelect", _variant_t(true));
  Click(5, 5);
  Click(5, 25, MK_CONTROL);
  Click(5, 45, MK_CONTROL);
  EXPECT_EQ(L"r0 r1 r2", Selected());
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 25);
  EXPECT_EQ(L"r0 r1 r2", Selected());
  Send(WM_LBUTTONUP, 0, 5, 25);
  EXPECT_EQ(L"r1", Selected());
  // With Ctrl held on the release nothing is reduced.
  Click(5, 45, MK_CONTROL);
  Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 5, 5);
  Send(WM_LBUTTONUP, MK_CONTROL, 5, 5);
  EXPECT_EQ(L"r1 r2 r0", Selected());
}

TEST_F(ListViewInputTest, CtrlMultiSelectAndUniqueSelectRules) {
  view->SetProperty(L"CtrlMultiSelect", _variant_t(true));
  rows[2]->SetUniqueSelect(1);
  struct Step {
    LONG y;
    WPARAM keys;
    LPCWSTR selected;
  } steps[] = {
      {5, 0, L"r0"},
      {25, MK_CONTROL, L"r0 r1"},     // toggles on
      {5, MK_CONTROL, L"r1"},         // toggles off
      {45, MK_CONTROL, L"r1"},        // a unique-select row is immune
      {45, 0, L"r2"},                 // a plain click on it
      {5, MK_CONTROL, L"r0"},         // right after it, Ctrl starts anew
      {25, MK_CONTROL, L"r0 r1"},
  };
  for (const Step& s : steps) {
    Click(5, s.y, s.keys);
    EXPECT_EQ(s.selected, Selected()) << s.y << " keys " << s.keys;
  }
  // Ctrl clicks send no click notification; plain ones do.
  EXPECT_EQ(2, parent->Count(SLVN_ITEM_CLICK));
}

TEST_F(ListViewInputTest, NoClickSelectClearsAndStillNotifies) {
  view->SelectItem(rows[0]);
  view->SetProperty(L"NoClickSelect", _variant_t(true));
  parent->notes.clear();
  Click(7, 26);
  EXPECT_EQ(L"", Selected());
  ASSERT_EQ(L"SLVN_ITEM_CLICK", parent->Names());
  const Note& n = parent->notes.back();
  EXPECT_EQ(static_cast<IUIComponent*>(view), n.sender);
  EXPECT_EQ(rows[1].p, n.click.item);
  EXPECT_EQ(7, n.click.x);
  EXPECT_EQ(26, n.click.y);
  EXPECT_EQ(static_cast<UINT>(MK_LBUTTON), n.click.keys);
}

TEST_F(ListViewInputTest, SpaceClickSendsThePreviousFocusHeldForTheSend) {
  Click(5, 80);  // nothing selected: nothing sent
  EXPECT_EQ(L"", parent->Names());
  view->SelectItem(rows[0]);
  Click(5, 90);
  ASSERT_EQ(L"SLVN_SPACE_ITEM_CLICK", parent->Names());
  EXPECT_EQ(rows[0].p, parent->notes.back().space.item);
  EXPECT_EQ(L"", Selected());
}

TEST_F(ListViewInputTest, RightButtonSelectsOnReleaseOnly) {
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 5, 25);
  EXPECT_EQ(L"", Selected());
  Send(WM_RBUTTONUP, 0, 5, 25);
  EXPECT_EQ(L"r1", Selected());
  Send(WM_RBUTTONUP, 0, 5, 90);
  EXPECT_EQ(L"", Selected());
}

TEST_F(ListViewInputTest, HoverFollowsTheMouse) {
  Send(WM_MOUSEMOVE, 0, 5, 25);
  EXPECT_EQ(rows[1].p, view->GetHoverItem());
  UINT state = 0;
  rows[1]->GetState(&state);
  EXPECT_EQ(SLIS_HOT, state);
  Send(WM_MOUSEMOVE, 0, 5, 45);
  rows[1]->GetState(&state);
  EXPECT_EQ(0u, state);
  EXPECT_EQ(rows[2].p, view->GetHoverItem());
  Send(WM_MOUSEMOVE, 0, 5, 90);
  EXPECT_EQ(nullptr, view->GetHoverItem());
}

TEST_F(ListViewInputTest, ClickNotificationCarriesNameSenderAndItem) {
  Click(3, 44);
  ASSERT_EQ(L"SLVN_ITEM_CLICK", parent->Names());
  EXPECT_EQ(rows[2].p, parent->notes[0].click.item);
  // A row's own notification carries its rectangle in screen coordinates,
  // scrolled list included.
  for (int i = 0; i < 10; ++i) AddRow(L"more");
  view->RecalcLayout(1);
  view->SetScrollPos(15, false);
  parent->notes.clear();
  SendListItemNotification(view, SLVN_DEL_MOUSE_CLICK, rows[2]);
  ASSERT_EQ(1, parent->Count(SLVN_DEL_MOUSE_CLICK));
  const RECT r = parent->notes.back().item.rect;
  POINT origin{0, 0};
  ::ClientToScreen(view->GetHWND(), &origin);
  EXPECT_EQ(origin.y + 40 - 15, r.top);
  EXPECT_EQ(origin.y + 60 - 15, r.bottom);
  EXPECT_EQ(origin.x, r.left);
}

TEST_F(ListViewInputTest, NoParentSendsNothingAndStillWorks) {
  rows.clear();
  Make(200, 100, false);
  rows = AddRows({20, 20});
  view->RecalcLayout(1);
  Click(5, 25);
  Key(VK_DOWN);
  EXPECT_EQ(L"r1", Selected());  // nothing after r1
}

TEST_F(ListViewInputTest, KeyboardWalksTheTreeInDocumentOrder) {
  // r0, g [g0 g1], r2 with g expanded; r1 is replaced by the group.
  view->RemoveItem(rows[1]);
  ItemPtr g = MakeRow(L"g", RECT{0, 0, 50, 20});
  view->InsertItem(nullptr, g, 1);
  ItemPtr g0 = AddRow(L"g0", 20, g), g1 = AddRow(L"g1", 20, g);
  g->Expand();
  view->RecalcLayout(1);
  view->SelectItem(rows[0]);
  struct Step {
    WPARAM key;
    LPCWSTR selected;
  } steps[] = {
      {VK_DOWN, L"g"},   {VK_DOWN, L"g0"}, {VK_DOWN, L"g1"}, {VK_DOWN, L"r2"}, {VK_DOWN, L"r2"},
      {VK_UP, L"g1"},    {VK_UP, L"g0"},   {VK_UP, L"g"},    {VK_LEFT, L"g"},  {VK_DOWN, L"r2"},
      {VK_UP, L"g"},     {VK_RIGHT, L"g"}, {VK_RIGHT, L"g0"}, {VK_LEFT, L"g"}, {VK_HOME, L"r0"},
      {VK_UP, L"r0"},    {VK_END, L"r2"},
  };
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(s.selected, Selected()) << "key " << s.key;
  }
  // Left collapsed g and Right opened it again, each with a notification.
  EXPECT_EQ(2, parent->Count(SLVN_ITEM_EXPAND));
  // Up on the first row: the arrow note says there is no target.
  parent->notes.clear();
  Key(VK_HOME);
  Key(VK_UP);
  ASSERT_EQ(1, parent->Count(SLVN_ARROW_KEY_DOWN));
  // A receiver that cancels stops the move.
  parent->cancelArrows = true;
  Key(VK_DOWN);
  EXPECT_EQ(L"r0", Selected());
  // Enter sends a double click for the focus row.
  parent->notes.clear();
  Key(VK_RETURN);
  ASSERT_EQ(L"SLVN_ITEM_DBLCLICK", parent->Names());
  EXPECT_EQ(rows[0].p, parent->notes[0].click.item);
}

TEST_F(ListViewInputTest, FlashingRowsOnTheTimer) {
  Bag bag;
  bag.Set(L"ItemPtr", _variant_t(PtrValue(rows[1].p)));
  ASSERT_EQ(S_OK, Run(777, bag));
  ASSERT_EQ(S_OK, Run(777, bag));
  EXPECT_EQ(1u, view->FlashingItems().GetCount());
  const BOOL phase = view->GetFlashPhase();
  qz::clock::Advance(260);
  qz::win::PumpMessages();
  EXPECT_NE(phase, view->GetFlashPhase());
  bag.Set(L"bAdd", _variant_t(false));
  ASSERT_EQ(S_OK, Run(777, bag));
  EXPECT_EQ(0u, view->FlashingItems().GetCount());
  const BOOL stopped = view->GetFlashPhase();
  qz::clock::Advance(1000);
  qz::win::PumpMessages();
  EXPECT_EQ(stopped, view->GetFlashPhase());
}

TEST_F(ListViewInputTest, BackgroundBlinkRestartsAtSixAndStopsByItself) {
  CComPtr<IXParam> itemBag;
  CreateXParam(&itemBag);
  rows[1]->SetXParam(itemBag);
  Bag bag;
  bag.Set(L"ItemPtr", _variant_t(PtrValue(rows[1].p)));
  ASSERT_EQ(S_OK, Run(1005, bag));
  auto winkbg = [&] {
    _variant_t v;
    itemBag->GetValue(L"winkbg", &v);
    return v.vt == VT_BOOL && v.boolVal == VARIANT_TRUE;
  };
  EXPECT_TRUE(winkbg());
  for (int i = 0; i < 3; ++i) {
    qz::clock::Advance(400);
    qz::win::PumpMessages();
  }
  EXPECT_EQ(3, view->GetBlinkCount(rows[1]));
  ASSERT_EQ(S_OK, Run(1005, bag));
  EXPECT_EQ(6, view->GetBlinkCount(rows[1]));
  EXPECT_EQ(1u, view->BlinkingItems().GetCount());
  for (int i = 0; i < 6; ++i) {
    qz::clock::Advance(400);
    qz::win::PumpMessages();
  }
  EXPECT_FALSE(winkbg());
  EXPECT_EQ(0u, view->BlinkingItems().GetCount());
}

TEST_F(ListViewInputTest, StopAllKeepsParentLinksOfFlashedRows) {
  ItemPtr g = AddRow(L"g");
  ItemPtr child = AddRow(L"c", 20, g);
  CComPtr<IXParam> itemBag;
  CreateXParam(&itemBag);
  child->SetXParam(itemBag);
  view->FlashItem(child, true);
  view->FlashItemBackground(child, true);
  Bag none;
  EXPECT_EQ(S_OK, Run(778, none));
  ISuperListItem* parentLink = nullptr;
  child->GetParent(FALSE, &parentLink);
  EXPECT_EQ(g.p, parentLink);
  _variant_t v;
  itemBag->GetValue(L"winkbg", &v);
  EXPECT_EQ(VARIANT_FALSE, v.boolVal);
  EXPECT_EQ(0u, view->FlashingItems().GetCount());
  EXPECT_EQ(0u, view->BlinkingItems().GetCount());
}

}  // namespace
