// The customer-service accept row: its icon-part layout, the background
// table, the winking portrait, the untreated mark, open-IM contacts, its
// heights, mouse parts and tips.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "items/EServiceAcceptListItem.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

constexpr LPCWSTR kUid = L"cnplimsalice";

class AcceptRowTest : public rowtest::RowTest {
 protected:
  CEServiceAcceptListItem* Row(LONG width = 200, int depth = 0) {
    CEServiceAcceptListItem* row = Keep(CEServiceAcceptListItem::_CreateInstance(), RECT{0, 0, width, 26}, depth);
    row->SetItemName(kUid);
    row->SetDisplayName(L"Alice");
    row->SetPortrait(L"portrait\\contact_1_small.png", 0);
    row->SetStatusImagePath(L"status\\online_badge.png");
    return row;
  }
  // The background slices of one paint.
  std::vector<std::wstring> Background(CEServiceAcceptListItem* row) {
    std::vector<std::wstring> out;
    for (const std::wstring& leaf : Images(Paint(row))) {
      if (leaf.find(L"contactlist") != std::wstring::npos || leaf.find(L"yellow") == 0) out.push_back(leaf);
    }
    return out;
  }
};

// Close 13 px wide 3 px from the right, the label's 31 px slot, then trade
// and pin at 16 px each; without the close button trade = R - 28 and
// pin = trade - 17.
TEST_F(AcceptRowTest, IconPartLayout) {
  CEServiceAcceptListItem* row = Row(200);
  row->LayoutIconParts();
  EXPECT_EQ(184, row->CloseX());
  EXPECT_EQ(153, row->LabelX());
  EXPECT_EQ(137, row->TradeX());
  EXPECT_EQ(121, row->TopX());
  row->SetShowCloseButton(false);
  row->LayoutIconParts();
  EXPECT_EQ(172, row->TradeX());
  EXPECT_EQ(155, row->TopX());
  // The layout follows the rectangle at every paint.
  RECT wide{0, 0, 300, 26};
  row->SetRect(&wide);
  Paint(row);
  EXPECT_EQ(272, row->TradeX());
}

// 26 px, 36 px while flag 0x40 is set; an unchanged state does nothing; a
// change reports 2028 to the list's parent.
TEST_F(AcceptRowTest, LargeFlagSetsTheHeightAndReportsTheChange) {
  CEServiceAcceptListItem* row = Row();
  auto* recorder = itemtest::NewComponent<itemtest::RecordingParent>();
  list->owner = recorder;
  EXPECT_EQ(S_OK, row->SetState(list, 0x40));
  EXPECT_TRUE(row->IsLarge());
  EXPECT_EQ(36, lvtest::Rect(row).bottom);
  ASSERT_EQ(1u, recorder->sent.size());
  EXPECT_EQ(2028u, recorder->sent[0].msg);
  EXPECT_EQ(S_OK, row->SetState(list, 0x40));
  EXPECT_EQ(1u, recorder->sent.size());
  EXPECT_EQ(S_OK, row->SetState(list, SLIS_HOT));
  EXPECT_EQ(26, lvtest::Rect(row).bottom);
  list->owner = owner;
  recorder->Release();
}

TEST_F(AcceptRowTest, BackgroundTable) {
  struct Case {
    UINT state;
    int top;
    std::initializer_list<std::pair<LPCWSTR, _variant_t>> bag;
    std::vector<std::wstring> slices;
    bool unreadLook;
  } cases[] = {
      {0, 0, {}, {}, false},
      {SLIS_SELECTED, 0, {}, {L"small_contactlist_selected.png", L"small_contactlist_selected.png",
                              L"small_contactlist_selected.png"}, false},
      {SLIS_SELECTED | 0x40, 0, {}, {L"new_contactlist_selected.png", L"new_contactlist_selected.png",
                                     L"new_contactlist_selected.png"}, false},
      {SLIS_HOT | 0x40, 1, {}, {L"new_contactlist_top_focus.png", L"new_contactlist_top_focus.png",
                                L"new_contactlist_top_focus.png"}, false},
      {SLIS_HOT, 1, {}, {L"small_contactlist_focus.png", L"small_contactlist_focus.png",
                         L"small_contactlist_focus.png"}, false},
      {0, 0, {{L"isunread", _variant_t(true)}}, {L"yellow_left.png", L"yellow_right.png", L"yellow_mid.png"}, true},
      // A large row never takes the unread slices, a selected one neither.
      {0x40, 0, {{L"isunread", _variant_t(true)}}, {}, false},
      {SLIS_SELECTED, 0, {{L"isunread", _variant_t(true)}}, {L"small_contactlist_selected.png",
                        L"small_contactlist_selected.png", L"small_contactlist_selected.png"}, false},
      // "winkbg": the unread slices while the wink is on, nothing when selected.
      {0, 0, {{L"winkbg", _variant_t(true)}}, {L"yellow_left.png", L"yellow_right.png", L"yellow_mid.png"}, true},
      {SLIS_SELECTED, 0, {{L"winkbg", _variant_t(true)}}, {}, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    CEServiceAcceptListItem* row = Row();
    row->SetState(nullptr, c.state);
    row->SetTopStatus(c.top);
    GiveBag(row, c.bag);
    EXPECT_EQ(c.slices, Background(row));
    EXPECT_EQ(c.unreadLook, row->UnreadLook());
  }
}

// The blink tick turns the wink off and on; a colour from the host
// changes the unread slices.
TEST_F(AcceptRowTest, BlinkAndHighlightColour) {
  CEServiceAcceptListItem* row = Row();
  GiveBag(row, {{L"winkbg", _variant_t(true)}});
  RECT clip{0, 0, 1, 1};
  EXPECT_EQ(E_QZ_INVALIDARG, row->OnBackgroundFlashTick(list, nullptr, nullptr, FALSE));
  EXPECT_EQ(S_OK, row->OnBackgroundFlashTick(list, nullptr, &clip, FALSE));
  EXPECT_FALSE(row->WinkOn());
  EXPECT_TRUE(Background(row).empty());
  EXPECT_EQ(S_OK, row->OnBackgroundFlashTick(list, nullptr, &clip, FALSE));
  EXPECT_EQ(3u, Background(row).size());
  // Without "winkbg" the wink is switched back on.
  row->OnBackgroundFlashTick(list, nullptr, &clip, FALSE);
  GiveBag(row, {{L"isunread", _variant_t(true)}});
  Paint(row);
  EXPECT_TRUE(row->WinkOn());
  EXPECT_EQ(S_OK, row->SetBackgroundColor(L"nocolour"));
  EXPECT_TRUE(Background(row).empty()) << "a colour with no pictures draws nothing";
}

// "winkhead": phases 1 and 3 move the portrait +1 x and -1 y, phase 2
// +2 x; the phase steps 0 -> 1 -> 2 -> 3 -> 0.
TEST_F(AcceptRowTest, WinkingPortraitMovesWithThePhase) {
  CEServiceAcceptListItem* row = Row();
  GiveBag(row, {{L"winkhead", _variant_t(true)}});
  RECT clip{0, 0, 1, 1};
  const std::pair<LONG, LONG> expect[] = {{5, 3}, {6, 2}, {7, 3}, {6, 2}, {5, 3}};
  for (int phase = 0; phase < 5; ++phase) {
    SCOPED_TRACE(phase);
    EXPECT_EQ(phase % 4, row->FlashPhase());
    const auto log = Paint(row);
    const DrawLogEntry* frame = Image(log, L"common_portrait_frame_20.png");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(expect[phase].first, frame->rect.left);
    EXPECT_EQ(expect[phase].second, frame->rect.top);
    EXPECT_EQ(S_OK, row->OnFlashTick(list, nullptr, &clip, FALSE));
  }
  EXPECT_EQ(E_QZ_INVALIDARG, row->OnFlashTick(list, nullptr, nullptr, FALSE));
}

// The portrait circle sits in the frame shrunk by 1 px, the badge on its
// bottom-right; a team user wears the team badge. A large row uses the
// 30 px frame.
TEST_F(AcceptRowTest, PortraitInItsFrameWithTheBadge) {
  CEServiceAcceptListItem* row = Row();
  auto log = Paint(row);
  const auto ellipses = Of(log, DrawOp::FillEllipse);
  ASSERT_EQ(1u, ellipses.size());
  EXPECT_EQ(xRect(6, 4, 24, 22), ellipses[0].rect);
  EXPECT_EQ(RECT({6, 4, 24, 22}), row->PortraitCircle());
  const DrawLogEntry* badge = Image(log, L"online_badge.png");
  ASSERT_NE(nullptr, badge);
  EXPECT_EQ(14, badge->rect.left);
  EXPECT_EQ(12, badge->rect.top);
  GiveBag(row, {{L"isteamuser", _variant_t(true)}});
  log = Paint(row);
  EXPECT_NE(nullptr, Image(log, L"teamuser.png"));
  EXPECT_EQ(nullptr, Image(log, L"online_badge.png"));
  row->SetState(nullptr, 0x40);
  EXPECT_NE(nullptr, Image(Paint(row), L"common_portrait_frame.png"));
  // No portrait: no frame, no circle, and the name still shows.
  row->SetPortrait(L"", 0);
  log = Paint(row);
  EXPECT_TRUE(Of(log, DrawOp::FillEllipse).empty());
  EXPECT_NE(nullptr, Text(log, L"Alice"));
}

// Name colour 0x5D3B2C, text colour 0 when selected or unread; its box
// ends 90 px before the right edge.
TEST_F(AcceptRowTest, NameBoxAndColours) {
  CEServiceAcceptListItem* row = Row();
  auto log = Paint(row);
  const DrawLogEntry* name = Text(log, L"Alice");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(110, name->rect.right);
  EXPECT_EQ(0xFF2C3B5Du, name->color);
  row->SetState(nullptr, SLIS_SELECTED);
  log = Paint(row);
  name = Text(log, L"Alice");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(0xFF332211u, name->color);
}

// The label ("showtext" with "sorttype" 2, not "0") and the untreated mark
// (only when neither hot nor large).
TEST_F(AcceptRowTest, LabelAndUntreatedMark) {
  CEServiceAcceptListItem* row = Row();
  GiveBag(row, {{L"sorttype", _variant_t(2L)}, {L"showtext", _variant_t(L"3m")}, {L"isuntreated", _variant_t(true)}});
  auto log = Paint(row);
  const DrawLogEntry* label = Text(log, L"3m");
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(153, label->rect.left);
  EXPECT_EQ(0xFFF39831u, label->color);
  const DrawLogEntry* mark = Image(log, L"untreated.png");
  ASSERT_NE(nullptr, mark);
  EXPECT_EQ(190, mark->rect.left);
  row->SetState(nullptr, SLIS_HOT);
  EXPECT_EQ(nullptr, Image(Paint(row), L"untreated.png"));
  row->SetState(nullptr, 0x40);
  EXPECT_EQ(nullptr, Image(Paint(row), L"untreated.png"));
  GiveBag(row, {{L"sorttype", _variant_t(2L)}, {L"showtext", _variant_t(L"0")}});
  EXPECT_EQ(nullptr, Text(Paint(row), L"0"));
  // Type 9 has no label.
  row->SetShowCloseButton(false);
  GiveBag(row, {{L"sorttype", _variant_t(2L)}, {L"showtext", _variant_t(L"3m")}});
  EXPECT_EQ(nullptr, Text(Paint(row), L"3m"));
}

// An open-IM contact shows the host's VIP and trade pictures instead of
// the membership and trade parts (parts draw only while hot).
TEST_F(AcceptRowTest, OpenImContactSwapsTwoParts) {
  qz::host::Contact alice;
  alice.uid = kUid;
  alice.displayName = L"Alice";
  alice.openIm = true;
  host->Model().AddGroup(qz::host::ContactGroup{1, L"Friends", -1, {}});
  alice.groupId = 1;
  ASSERT_TRUE(host->Model().AddContact(alice));
  CEServiceAcceptListItem* row = Row();
  GiveBag(row, {{L"farcallvippic", _variant_t(L"EService\\openim_vip.png")},
                {L"farcalltradepic", _variant_t(L"EService\\openim_trade.png")},
                {L"ecrmstate", _variant_t(2L)}});
  row->SetState(nullptr, SLIS_HOT);
  auto images = Images(Paint(row));
  EXPECT_NE(images.end(), std::find(images.begin(), images.end(), L"openim_vip.png"));
  EXPECT_NE(images.end(), std::find(images.begin(), images.end(), L"openim_trade.png"));
  // A row whose contact is not open-IM keeps the membership part.
  row->SetItemName(L"cnplimsbob");
  images = Images(Paint(row));
  EXPECT_EQ(images.end(), std::find(images.begin(), images.end(), L"openim_vip.png"));
}

TEST_F(AcceptRowTest, EmptyOrNullPaints) {
  CEServiceAcceptListItem* row = Row();
  xDC dc(10, 10);
  RECT clip{0, 0, 10, 10};
  EXPECT_EQ(E_QZ_INVALIDARG, row->Draw(list, &dc, nullptr));
  EXPECT_EQ(S_OK, row->DrawGDI(list, nullptr, &clip));
  RECT empty{0, 0, 0, 0};
  row->SetRect(&empty);
  EXPECT_EQ(S_OK, row->Draw(list, nullptr, nullptr));
  // A 10,000-character name and a deep row paint safely.
  CEServiceAcceptListItem* deep = Row(200, 50);
  deep->SetDisplayName(std::wstring(10000, L'x').c_str());
  Paint(deep);
}

// Only the pin and close parts take the mouse; a close click reports
// "SLVN_DEL_MOUSE_CLICK" at the row's top. A press on a part after a tip
// was shown sends the held tooltip away, even if the list let it go.
TEST_F(AcceptRowTest, PinAndCloseTakeTheMouseAndDismissTheTip) {
  CEServiceAcceptListItem* row = Row();
  RECT at{0, 40, 200, 66};
  row->SetRect(&at);
  row->SetState(nullptr, SLIS_HOT);
  Paint(row, S_OK, 320, 80);
  // Over the close part (184..197).
  PointAt(190, 53);
  EXPECT_EQ(std::vector<std::wstring>{L"删除"}, ShowTip(row));
  EXPECT_EQ(2u, tips->refs) << "the row holds the tooltip";
  tips->DestroyToolTip();
  EXPECT_TRUE(Click(row, list, 190, 13));
  EXPECT_EQ(1, owner->Count(SLVN_DEL_MOUSE_CLICK));
  EXPECT_EQ(40, owner->notes.back().item.rect.top);
  // Elsewhere nothing is handled or sent.
  owner->notes.clear();
  EXPECT_FALSE(Click(row, list, 60, 13));
  EXPECT_TRUE(owner->notes.empty());
}

TEST_F(AcceptRowTest, PressOnAPartDismissesALiveTip) {
  CEServiceAcceptListItem* row = Row();
  row->SetState(nullptr, SLIS_HOT);
  Paint(row);
  PointAt(128, 13);  // the pin part (121..137)
  EXPECT_EQ(std::vector<std::wstring>{L"置顶"}, ShowTip(row));
  const int clears = tips->clears;
  BOOL handled = FALSE;
  row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 128, 13, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(1, tips->dragStarts);
  EXPECT_EQ(clears + 1, tips->clears);
}

// Each part answers its own pointer-sized part with the callback text, the
// team user's portrait too; elsewhere the row.
TEST_F(AcceptRowTest, HitTestPartNamesEachPart) {
  CEServiceAcceptListItem* row = Row();
  GiveBag(row, {{L"isteamuser", _variant_t(true)}});
  row->SetState(nullptr, SLIS_HOT);
  Paint(row);
  TOOLINFOW info{};
  INT_PTR part = 0;
  const POINT onClose{190, 13}, onPin{128, 13}, onPortrait{15, 13}, onName{60, 13};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onClose, &info, &part));
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  const INT_PTR closePart = part;
  EXPECT_EQ(RECT({184, 6, 197, 19}), info.rect);
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onPin, &info, &part));
  EXPECT_NE(closePart, part);
  const INT_PTR pinPart = part;
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onPortrait, &info, &part));
  EXPECT_NE(pinPart, part);
  EXPECT_EQ(RECT({6, 4, 24, 22}), info.rect);
  PointAt(15, 13);
  EXPECT_EQ(std::vector<std::wstring>{L"团队成员"}, ShowTip(row));
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onName, &info, &part));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(static_cast<ISuperListItem*>(row)), part);
  EXPECT_EQ(E_QZ_INVALIDARG, row->HitTestPart(list, nullptr, &info, &part));
  PointAt(60, 13);
  EXPECT_TRUE(ShowTip(row).empty());
}

}  // namespace
