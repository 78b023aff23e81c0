#include <gtest/gtest.h>

#include <memory>

#include "ListViewTestSupport.h"
#include "draw/Draw.h"
#include "host/StandInHost.h"
#include "im/ImFunctions.h"
#include "listview/ListItemIcons.h"
#include "ui/ThemePath.h"

namespace {

using itemtest::AsRow;
using itemtest::ItemPtr;
using itemtest::MakeRow;
using qz::draw::DrawLog;
using qz::draw::DrawOp;

constexpr const wchar_t* kTheme = QZ_BINARY_DIR L"/theme";
// Names both the contact in the host's model and the row, so that a click on a part of the row can
// be checked on the contact.
constexpr const wchar_t* kUid = L"cnolvchnalice";

// A list stand-in that counts repaint requests.
class CountingList : public itemtest::PlainComponent {
 public:
  int invalidations = 0;
  HRESULT InvalidateRect(const RECT*, BOOL) override {
    ++invalidations;
    return S_OK;
  }
};

class IconPartTest : public lvtest::ListViewTest {
 protected:
  void SetUp() override {
    // The theme root outlives a single test, so the old one is kept here and put back in TearDown.
    previousTheme_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(kTheme);
    qz::host::StandInHostOptions options;
    options.themeFolder = kTheme;
    host = std::make_unique<qz::host::StandInHost>(options);
    ASSERT_EQ(S_OK, host->Status());
    qz::host::Contact alice;
    alice.uid = kUid;
    alice.displayName = L"Alice";
    host->Model().AddGroup(qz::host::ContactGroup{1, L"Friends", -1, {}});
    alice.groupId = 1;
    ASSERT_TRUE(host->Model().AddContact(alice));
    // The base sets up no view. `view` stays null until a test calls Make, and most tests here
    // send mouse messages with `list` instead.
    ListViewTest::SetUp();
    row = MakeRow(kUid, RECT{0, 0, 200, 30});
    list = itemtest::NewComponent<CountingList>();
  }
  void TearDown() override {
    // The list, the row and any view go before the host, so none of them outlives the model behind
    // it.
    list->Release();
    row.Release();
    ListViewTest::TearDown();
    host.reset();
    qz::ui::SetThemeRoot(previousTheme_);
  }
  // The cast goes down to the concrete row first, because the data interface comes from a
  // different base than ISuperListItem. No reference is added.
  ISuperListItemDataExt* Ext() { return static_cast<ISuperListItemDataExt*>(AsRow(row)); }
  // How many pictures `part` draws at a 100 px cursor, and where the cursor
  // ends.
  int Pictures(CListItemIconBase& part, BOOL active, LONG* end = nullptr) {
    xDC dc(300, 40);
    RECT cursor{100, 0, 300, 30};
    DrawLog::Start();
    // Besides drawing, this gives the part the rectangle that later mouse messages are tested
    // against, so the click tests call Pictures first.
    part.Draw(&dc, &cursor, active);
    DrawLog::Stop();
    if (end) *end = cursor.left;
    return static_cast<int>(DrawLog::Entries(DrawOp::Image).size());
  }
  std::wstring Tip(CListItemIconBase& part) {
    CString tip;
    part.GetToolTip(tip);
    return tip.GetString();
  }
  // A press and a release at (x, y); whether the message was claimed.
  BOOL ClickAt(CListItemIconBase& part, IUIComponent* on, LONG x, LONG y) {
    // One flag goes through all three messages without being reset, so a claim made by the press
    // still shows after the release unless the part clears it.
    BOOL handled = FALSE;
    part.OnMouseEvent(on, WM_MOUSEMOVE, 0, x, y, &handled);
    part.OnMouseEvent(on, WM_LBUTTONDOWN, MK_LBUTTON, x, y, &handled);
    part.OnMouseEvent(on, WM_LBUTTONUP, 0, x, y, &handled);
    return handled;
  }
  std::vector<std::wstring> Reports() {
    std::vector<std::wstring> out;
    for (const auto& c : host->Log().Calls(L"ActionReporter.Report")) out.push_back(c.args);
    return out;
  }

  std::unique_ptr<qz::host::StandInHost> host;
  ItemPtr row;
  CountingList* list = nullptr;
  CString previousTheme_;
};

TEST_F(IconPartTest, PartsAdvanceTheCursorByTheirWidthDrawnOrNot) {
  CListItemIcon_TopStatus pin(row);                 // 16
  CListItemIcon_Close close(row);                   // 13
  CListItemIcon_SpecialAttention attention(row);    // 15
  xDC dc(300, 40);
  for (BOOL active : {TRUE, FALSE}) {
    RECT cursor{100, 0, 300, 30};
    pin.Draw(&dc, &cursor, active);
    close.Draw(&dc, &cursor, active);
    attention.Draw(&dc, &cursor, active);
    // 100 + 16 + 13 + 15 = 144, also on the inactive pass, where the pin and the close part show
    // no picture but keep their space.
    EXPECT_EQ(144, cursor.left);
    RECT gdi{100, 0, 300, 30};
    pin.DrawGDI(nullptr, &gdi, active);
    close.DrawGDI(nullptr, &gdi, active);
    attention.DrawGDI(nullptr, &gdi, active);
    EXPECT_EQ(144, gdi.left);
  }
  // Active drawing records the centred square, without the vertical shift.
  EXPECT_EQ(RECT({100, 7, 116, 23}), pin.GetRect());
  // The pin ended at 116. A 13 px square in a 30 px row starts at (30 - 13) / 2 = 8, rounded down,
  // and ends at 21.
  EXPECT_EQ(RECT({116, 8, 129, 21}), close.GetRect());
}

// Which pictures show on a row that is hot (active) and one that is not.
TEST_F(IconPartTest, InactiveRowShowsOnlyOnStatesAndNeverClose) {
  CListItemIcon_EcrmStatus level(row);
  CListItemIcon_TopStatus pin(row);
  CListItemIcon_TradeStatus trade(row);
  CListItemIcon_Close close(row);
  CListItemIcon_SpecialAttention attention(row);
  CListItemIcon_FarcallVIP vip(row);

  IXParam* bag = nullptr;
  row->GetXParam(&bag);
  ASSERT_NE(nullptr, bag);  // made by the level part
  // The values are set after the parts were built, so the parts have to read them when they draw
  // or give a tip, not on construction.
  bag->SetValue(L"ecrmstate", _variant_t(2L));
  bag->SetValue(L"farcallvippic", _variant_t(L"tribe\\images\\vip_small.png"));
  bag->SetValue(L"farcallviptext", _variant_t(L"VIP caller"));
  Ext()->SetTradeStatus(2);

  struct Case {
    CListItemIconBase* part;
    int activeOff, inactiveOff;  // pictures with pin / attention off
    int activeOn, inactiveOn;    // ... and on
  } cases[] = {
      {&level, 1, 1, 1, 1}, {&pin, 1, 0, 1, 1},       {&trade, 1, 1, 1, 1},
      {&close, 1, 0, 1, 0}, {&attention, 1, 0, 1, 1}, {&vip, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    // Both flags are reset for each case because the previous case left them on.
    Ext()->SetTopStatus(0);
    Ext()->SetSpecialAttention(0);
    EXPECT_EQ(c.activeOff, Pictures(*c.part, TRUE));
    EXPECT_EQ(c.inactiveOff, Pictures(*c.part, FALSE));
    Ext()->SetTopStatus(1);
    Ext()->SetSpecialAttention(1);
    EXPECT_EQ(c.activeOn, Pictures(*c.part, TRUE));
    EXPECT_EQ(c.inactiveOn, Pictures(*c.part, FALSE));
  }
  EXPECT_EQ(L"VIP caller", Tip(vip));
  EXPECT_EQ(L"已付款", Tip(trade));
  EXPECT_EQ(L"高级会员", Tip(level));
  // The loop ended with the top status at 1, so this is the tip of a pinned row.
  EXPECT_EQ(L"取消置顶", Tip(pin));
  EXPECT_EQ(L"删除", Tip(close));

  // Out-of-range values show nothing and have no tip.
  bag->SetValue(L"ecrmstate", _variant_t(5L));
  Ext()->SetTradeStatus(4);
  LONG end = 0;
  EXPECT_EQ(0, Pictures(level, TRUE, &end));
  // The level draws nothing for 5, yet the cursor still moves by 16, so the parts after it keep
  // their places.
  EXPECT_EQ(116, end);
  EXPECT_EQ(0, Pictures(trade, TRUE));
  EXPECT_EQ(L"", Tip(level));
  EXPECT_EQ(L"", Tip(trade));
  bag->Release();
}

TEST_F(IconPartTest, HoverRepaintsOnChangeAndOnlyAReleaseOverThePartClicks) {
  CListItemIcon_TopStatus pin(row);
  Pictures(pin, TRUE);  // placed at {100, 7, 116, 23}
  BOOL handled = FALSE;
  pin.OnMouseEvent(list, WM_MOUSEMOVE, 0, 105, 10, &handled);
  // Still inside the part: the hot state does not change, so the count below stays at 1.
  pin.OnMouseEvent(list, WM_MOUSEMOVE, 0, 106, 10, &handled);
  EXPECT_EQ(1, list->invalidations);
  EXPECT_TRUE(pin.IsHot());
  EXPECT_FALSE(handled);

  // Pressed on the part, released off it: no click.
  pin.OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 105, 10, &handled);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(pin.IsPressed());
  pin.OnMouseEvent(list, WM_LBUTTONUP, 0, 150, 10, &handled);
  EXPECT_FALSE(pin.IsPressed());
  // Pressed off the part, released on it: no click either.
  handled = FALSE;
  pin.OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 150, 10, &handled);
  EXPECT_FALSE(handled);
  // The release is on the part, but its press at x = 150 was outside 100 to 116.
  pin.OnMouseEvent(list, WM_LBUTTONUP, 0, 105, 10, &handled);
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(IMCM_IsTopUser(kUid));

  // Leaving clears the press.
  pin.OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 105, 10, &handled);
  pin.OnMouseEvent(list, WM_MOUSEMOVE, 0, 150, 10, &handled);
  EXPECT_FALSE(pin.IsPressed());
  EXPECT_FALSE(pin.IsHot());
}

TEST_F(IconPartTest, PinClickReportsAndTogglesTopUser) {
  CListItemIcon_TopStatus pin(row);
  Pictures(pin, TRUE);
  const int before = list->invalidations;
  EXPECT_TRUE(ClickAt(pin, list, 105, 10));
  EXPECT_TRUE(IMCM_IsTopUser(kUid));
  // Only growth is checked, since hovering and pressing may repaint as well as the click.
  EXPECT_GT(list->invalidations, before);
  // Nothing in this fixture copies the host's state to the row, so the test does it before the
  // second click.
  Ext()->SetTopStatus(1);  // the binding reflects the host's state
  ClickAt(pin, list, 105, 10);
  EXPECT_FALSE(IMCM_IsTopUser(kUid));
  EXPECT_EQ((std::vector<std::wstring>{L"18,set_top_user,0", L"18,cal_top_user,0"}), Reports());
}

TEST_F(IconPartTest, SpecialAttentionReadsTheTribeThroughTheMemberObject) {
  ASSERT_TRUE(host->Model().AddTribe(L"t42", {kUid}));
  CListItemIcon_SpecialAttention attention(row);
  Pictures(attention, TRUE);
  // Inside the part, which is 15 px wide from x = 100 and centred from y = 7 to 22.
  const POINT on{102, 10};

  // No member object: the click is claimed and nothing else happens.
  EXPECT_TRUE(ClickAt(attention, list, on.x, on.y));
  EXPECT_TRUE(Reports().empty());

  CComPtr<ITribeMember> member = host->MakeTribeMember(L"t42", kUid);
  // The object names both tribe and user, which the row's id alone cannot do.
  row->SetIUnknownParam(member);
  ClickAt(attention, list, on.x, on.y);
  EXPECT_TRUE(host->Model().IsSpecialAttention(L"t42", kUid));
  Ext()->SetSpecialAttention(1);
  ClickAt(attention, list, on.x, on.y);
  EXPECT_FALSE(host->Model().IsSpecialAttention(L"t42", kUid));
  EXPECT_EQ((std::vector<std::wstring>{L"25,add_specialattention,0", L"25,remove_specialattention,0"}), Reports());
}

TEST_F(IconPartTest, CloseClickSendsItsScreenRectangleForAScrolledList) {
  // The rows add up to 50 + 30 + 50 + 50 = 180 px in a 60 px window, which leaves room to scroll
  // by 20.
  Make(200, 60);
  ItemPtr top = AddRow(L"top", 50);
  ItemPtr owner = MakeRow(L"owner", RECT{0, 0, 200, 30});
  ASSERT_EQ(S_OK, view->AddItem(nullptr, owner));
  AddRows({50, 50});
  view->RecalcLayout(1);
  view->SetScrollPos(20, false);
  ASSERT_EQ(20, view->GetScrollPosition());
  const RECT ownerRect = lvtest::Rect(owner);  // {0, 50, 200, 80}

  CListItemIcon_Close close(owner);
  xDC dc(300, 200);
  RECT cursor{150, ownerRect.top, 200, ownerRect.bottom};
  close.Draw(&dc, &cursor, TRUE);
  const RECT part = close.GetRect();  // owner's coordinates
  // Mouse points are relative to the row, while the part's rectangle is in list coordinates. With
  // the part at {150, 58, 163, 71} and the row's top at 50, the point sent is (151, 9).
  ClickAt(close, view, part.left - ownerRect.left + 1, part.top - ownerRect.top + 1);

  ASSERT_EQ(1, parent->Count(SLVN_DEL_MOUSE_CLICK));
  const lvtest::Note& note = parent->notes.back();
  EXPECT_EQ(static_cast<ISuperListItem*>(owner), note.item.item);
  // At the owner's top, scrolled by 20, on a list window at (100, 50).
  EXPECT_EQ(RECT({100 + 150, 50 + ownerRect.top - 20, 100 + 163, 50 + ownerRect.top - 20 + 13}), note.item.rect);
}

}  // namespace
