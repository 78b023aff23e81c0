// The accept-tribe, chat-switch, simple accept, my-group, forward-message
// and short-phrase rows: layout and pictures as drawn, their counts and
// names, mouse notifications and tips.
#include <gtest/gtest.h>

#include <climits>

#include "RowTestSupport.h"
#include "items/EServiceAcceptTribeListItem.h"
#include "items/EServiceChatSwitchListItem.h"
#include "items/EServiceMyGroupListItem.h"
#include "items/ForwardMsgListItem.h"
#include "items/ShortPhraseListItem.h"
#include "items/SimpleAcceptListItem.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

class EServiceRowsTest : public rowtest::RowTest {
 protected:
  bool Has(const std::vector<DrawLogEntry>& log, const std::wstring& leaf) { return Image(log, leaf) != nullptr; }
};

// ---- accept tribe -------------------------------------------------------------------------------

TEST_F(EServiceRowsTest, TribeCountTable) {
  struct Case {
    int count;
    int atMe;
    LPCWSTR pill;  // null: no pill
    int stored;
  } cases[] = {{-5, 0, nullptr, 0}, {0, 0, nullptr, 0}, {3, 0, L"3", 3}, {150, 0, L"99", 150},
               {0, 1, nullptr, 0},  {3, 1, L"@", 3},   {INT_MAX, 0, L"99", INT_MAX}, {INT_MIN, 0, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << "/" << c.atMe);
    auto* row = Keep(CEServiceAcceptTribeListItem::_CreateInstance(), RECT{0, 0, 200, 26});
    row->SetDisplayName(L"Tribe");
    row->SetUnreadCount(c.count);
    row->SetAtMe(c.atMe);
    const auto log = Paint(row);
    const bool pill = Has(log, L"common_accept_list_extend_text_bkg.png");
    EXPECT_EQ(c.pill != nullptr, pill);
    if (c.pill) {
      const DrawLogEntry* text = Text(log, c.pill);
      ASSERT_NE(nullptr, text);
      EXPECT_EQ(0xFFFFFFFFu, text->color);
    }
    EXPECT_EQ(c.stored, static_cast<_SuperListItemExtData&>(*row).m_unreadCount);
  }
}

// Hot: the close button and no pill; selected and not hot: neither; the
// large-tribe badge wins over VIP; a new row is 23 px high.
TEST_F(EServiceRowsTest, TribeCloseButtonPillAndBadges) {
  auto* row = Keep(CEServiceAcceptTribeListItem::_CreateInstance(), RECT{0, 0, 200, 26});
  row->SetPortrait(L"portrait\\contact_1_small.png", 0);
  row->SetUnreadCount(4);
  row->SetTribeVipFlag(1);
  row->SetLargeTribeFlag(1);
  auto log = Paint(row);
  EXPECT_TRUE(Has(log, L"thousand.png"));
  EXPECT_FALSE(Has(log, L"vip_small.png"));
  EXPECT_TRUE(Has(log, L"common_accept_list_extend_text_bkg.png"));
  EXPECT_FALSE(Has(log, L"close.png"));
  row->SetState(nullptr, SLIS_HOT);
  log = Paint(row);
  EXPECT_TRUE(Has(log, L"close.png"));
  EXPECT_FALSE(Has(log, L"common_accept_list_extend_text_bkg.png"));
  EXPECT_EQ(RECT({184, 6, 197, 19}), row->CloseRect());
  row->SetState(nullptr, SLIS_SELECTED);
  log = Paint(row);
  EXPECT_FALSE(Has(log, L"close.png"));
  EXPECT_FALSE(Has(log, L"common_accept_list_extend_text_bkg.png"));
  EXPECT_TRUE(Has(log, L"contactlist_tribe_bkgnd.png"));
  EXPECT_TRUE(Has(log, L"small_contactlist_selected.png"));
  CComPtr<ISuperListItem> fresh;
  fresh.Attach(CEServiceAcceptTribeListItem::_CreateInstance());
  EXPECT_EQ(23, lvtest::Rect(fresh).bottom);
}

// Move: hot and back; press: pressed, tip dismissed; release while
// pressed: "SLVN_DEL_MOUSE_CLICK" at the row's top, the state stays.
TEST_F(EServiceRowsTest, TribeCloseButtonStates) {
  auto* row = Keep(CEServiceAcceptTribeListItem::_CreateInstance(), RECT{0, 30, 200, 56});
  row->SetState(nullptr, SLIS_HOT);
  Paint(row, S_OK, 320, 80);
  BOOL handled = FALSE;
  row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 190, 13, &handled);
  EXPECT_EQ(1, row->CloseState());
  row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 60, 13, &handled);
  EXPECT_EQ(0, row->CloseState());
  PointAt(190, 43);
  EXPECT_EQ(std::vector<std::wstring>{L"删除"}, ShowTip(row));
  row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 190, 13, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(2, row->CloseState());
  EXPECT_EQ(1, tips->dragStarts);
  handled = FALSE;
  row->OnMouseEvent(list, WM_LBUTTONUP, 0, 190, 13, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(2, row->CloseState());
  ASSERT_EQ(1, owner->Count(SLVN_DEL_MOUSE_CLICK));
  EXPECT_EQ(30, owner->notes.back().item.rect.top);
  EXPECT_EQ(2, owner->notes.back().item.rect.left);
  row->OnMouseEvent(list, WM_LBUTTONUP, 0, 60, 13, &handled);
  EXPECT_EQ(0, row->CloseState());
  // The close button answers its own part; elsewhere no tip.
  TOOLINFOW info{};
  INT_PTR part = 0;
  const POINT onClose{190, 43};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onClose, &info, &part));
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  EXPECT_NE(reinterpret_cast<INT_PTR>(static_cast<ISuperListItem*>(row)), part);
  PointAt(60, 43);
  EXPECT_TRUE(ShowTip(row).empty());
}

// ---- chat switch and simple accept ----------------------------------------------------------------

// The new-message background comes before selection; at depth 2 the
// chat-switch portrait still starts at row left + 10.
TEST_F(EServiceRowsTest, CompactRowsBackgroundsAndPortrait) {
  auto* chat = Keep(CEServiceChatSwitchListItem::_CreateInstance(), RECT{0, 0, 200, 23}, 2);
  chat->SetPortrait(L"portrait\\contact_1_small.png", 0);
  chat->SetDisplayName(L"Bob");
  chat->SetState(nullptr, SLIS_SELECTED);
  GiveBag(chat, {{L"winkbg", _variant_t(true)}});
  auto log = Paint(chat);
  EXPECT_TRUE(Has(log, L"contactlist_newmsg_small_bkgnd.png"));
  EXPECT_FALSE(Has(log, L"chatswitch_contactlist_selected_bkgnd.png"));
  const DrawLogEntry* portrait = Image(log, L"contact_1_small.png");
  ASSERT_NE(nullptr, portrait);
  EXPECT_EQ(10, portrait->rect.left);
  const DrawLogEntry* name = Text(log, L"Bob");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(31, name->rect.left);
  GiveBag(chat, {});
  EXPECT_TRUE(Has(Paint(chat), L"chatswitch_contactlist_selected_bkgnd.png"));

  // Simple accept: 2 + 10 + w + 5 after the indented edge, without a status icon.
  auto* simple = Keep(CSimpleAcceptListItem::_CreateInstance(), RECT{0, 0, 200, 23});
  simple->SetPortrait(L"portrait\\contact_1_small.png", 0);
  simple->SetDisplayName(L"Carol");
  simple->SetState(nullptr, SLIS_SELECTED);
  GiveBag(simple, {{L"isunread", _variant_t(true)}});
  log = Paint(simple);
  EXPECT_TRUE(Has(log, L"contactlist_newmsg_small_bkgnd_left.png"));
  name = Text(log, L"Carol");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(33, name->rect.left);
  EXPECT_TRUE(ShowTip(simple).empty());
  EXPECT_TRUE(static_cast<CSuperListItem*>(simple)->GetItemTipText().IsEmpty());
}

// The simple accept row draws the check box the list shows; its name
// moves the edge past its box when it does not fit.
TEST_F(EServiceRowsTest, SimpleAcceptCheckBox) {
  list->checkBoxes = true;
  auto* simple = Keep(CSimpleAcceptListItem::_CreateInstance(), RECT{0, 0, 200, 23});
  simple->SetDisplayName(L"Carol");
  EXPECT_TRUE(Has(Paint(simple), L"checkbox.png"));
}

// Only a left press sends "SLVN_ITEM_CLICK"; a list without a parent sends
// nothing and nothing is handled.
TEST_F(EServiceRowsTest, ChatSwitchClicks) {
  auto* chat = Keep(CEServiceChatSwitchListItem::_CreateInstance(), RECT{0, 0, 200, 23});
  for (UINT msg : {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    BOOL handled = TRUE;
    EXPECT_EQ(S_OK, chat->OnMouseEvent(list, msg, 0, 20, 10, &handled));
    EXPECT_FALSE(handled);
  }
  EXPECT_TRUE(owner->notes.empty());
  BOOL handled = FALSE;
  chat->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 20, 10, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(1, owner->Count(SLVN_ITEM_CLICK));
  list->owner = nullptr;
  handled = FALSE;
  EXPECT_EQ(S_OK, chat->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 20, 10, &handled));
  EXPECT_FALSE(handled);
  list->owner = owner;
}

// ---- my group -------------------------------------------------------------------------------------

class MyGroupTest : public EServiceRowsTest {
 protected:
  CEServiceMyGroupListItem* Colleague(int count, int basic, LPCWSTR display = L"abc:def") {
    auto* row = Keep(CEServiceMyGroupListItem::_CreateInstance(), RECT{0, 0, 200, 26});
    row->SetDisplayName(display);
    row->SetPortrait(L"portrait\\contact_1_small.png", 0);
    row->SetEServiceInfo(L"xyz", count, basic, 1);
    return row;
  }
};

TEST_F(MyGroupTest, CountAndNameTable) {
  struct Case {
    int count, basic;
    LPCWSTR shown;  // null: no count
  } cases[] = {{150, 1, L"99"}, {0, 1, L"0"}, {-2, 1, L"-2"}, {5, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto* row = Colleague(c.count, c.basic);
    const auto log = Paint(row);
    EXPECT_EQ(c.shown != nullptr, Has(log, L"count_back.png"));
    EXPECT_EQ(c.shown != nullptr, Has(log, L"hangup.png"));
    if (c.shown) {
      const DrawLogEntry* count = Text(log, c.shown);
      ASSERT_NE(nullptr, count);
      EXPECT_EQ(0xFFFFFFFFu, count->color);
    }
    const DrawLogEntry* name = Text(log, L"xyz (def)");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(0xFF332211u, name->color);
  }
}

// The bag overwrites the fields; a header's caption is its item name.
TEST_F(MyGroupTest, BagOverwritesAndHeaderCaption) {
  auto* row = Colleague(1, 1);
  GiveBag(row, {{L"curservicecount", _variant_t(7L)}, {L"name", _variant_t(L"Zed")}});
  EXPECT_NE(nullptr, Text(Paint(row), L"7"));
  EXPECT_EQ(CString(L"Zed (def)"), row->ShownName());
  auto* header = Keep(CEServiceMyGroupGroupItem::_CreateInstance(), RECT{0, 0, 200, 23});
  header->SetItemName(L"Team");
  const auto log = Paint(header);
  const DrawLogEntry* caption = Text(log, L"Team");
  ASSERT_NE(nullptr, caption);
}

// Without the bubble picture the count stays at the right end and the
// name keeps its room, on both paths.
TEST_F(MyGroupTest, NameKeepsItsRoomWithoutTheBubble) {
  auto* row = Colleague(3, 1, L"Dora");
  // A count picture that is not there.
  row->SetEServiceInfo(L"", 3, 1, 0);
  static_cast<_EServiceListItemExtData&>(*row).m_countBackPath = L"EService\\missing.png";
  const auto log = Paint(row);
  const DrawLogEntry* name = Text(log, L"Dora");
  const DrawLogEntry* count = Text(log, L"3");
  ASSERT_NE(nullptr, name);
  ASSERT_NE(nullptr, count);
  EXPECT_LT(name->extent.right, count->extent.left);
  EXPECT_GT(count->rect.left, 150);
  HDC dc = CreateCompatibleDC(nullptr);
  RECT clip{0, 0, 200, 26};
  EXPECT_EQ(S_OK, row->DrawGDI(list, dc, &clip));
  DeleteDC(dc);
}

// The hand cursor and the hover report on the portrait (the generic
// portrait rectangle); the cursor only for a name with ':'.
TEST_F(MyGroupTest, PortraitHoverAndCursor) {
  auto* row = Colleague(1, 1, L"plain");
  RECT portrait{};
  row->GetPortraitRect(list, &portrait);
  const int x = portrait.left + 2, y = 13;
  BOOL handled = FALSE;
  row->OnMouseEvent(list, WM_SETCURSOR, 0, x, y, &handled);
  EXPECT_FALSE(handled);
  row->SetDisplayName(L"a:b");
  row->OnMouseEvent(list, WM_SETCURSOR, 0, x, y, &handled);
  EXPECT_TRUE(handled);
  handled = FALSE;
  row->OnMouseEvent(list, WM_MOUSEHOVER, 0, x, y, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(1, owner->Count(SLVN_ESERVICE_PORTRAIT_HOVER));
  EXPECT_EQ(E_QZ_INVALIDARG, row->OnMouseEvent(nullptr, WM_MOUSEHOVER, 0, x, y, &handled));
}

// The count area answers its own part, so its tip shows however the
// pointer came; on a scrolled-down row too; basic status 0: no tip.
TEST_F(MyGroupTest, CountTip) {
  auto* row = Colleague(12, 1);
  RECT at{0, 100, 200, 126};
  row->SetRect(&at);
  TOOLINFOW info{};
  INT_PTR part = 0;
  const POINT onCount{190, 110}, onName{60, 110};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onCount, &info, &part));
  EXPECT_EQ(RECT({175, 100, 200, 126}), info.rect);
  const INT_PTR countPart = part;
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onName, &info, &part));
  EXPECT_NE(countPart, part);
  PointAt(190, 110);
  EXPECT_EQ(std::vector<std::wstring>{L"正在接待 12 位客户"}, ShowTip(row));
  PointAt(60, 110);
  EXPECT_TRUE(ShowTip(row).empty());
  row->SetEServiceBasicStatus(0);
  PointAt(190, 110);
  EXPECT_TRUE(ShowTip(row, 0, E_FAIL).empty());
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onCount, &info, &part));
  EXPECT_NE(countPart, part);
}

// ---- forward message ------------------------------------------------------------------------------

class ForwardTest : public EServiceRowsTest {
 protected:
  CForwardMsgListItem* Colleague(std::initializer_list<std::pair<LPCWSTR, _variant_t>> bag, int depth = 0) {
    auto* row = Keep(CForwardMsgListItem::_CreateInstance(), RECT{0, 0, 200, 23}, depth);
    row->SetDisplayName(L"abc:def");
    GiveBag(row, bag);
    return row;
  }
};

TEST_F(ForwardTest, CountNameAndMarks) {
  struct Case {
    int count;
    LPCWSTR shown;
  } cases[] = {{150, L"99"}, {-3, L"-3"}, {7, L"7"}};
  for (const Case& c : cases) {
    auto* row = Colleague({{L"curservicecount", _variant_t(static_cast<long>(c.count))},
                           {L"basicstatus", _variant_t(1L)},
                           {L"name", _variant_t(L"xyz")}});
    const auto log = Paint(row);
    EXPECT_NE(nullptr, Text(log, c.shown)) << c.count;
    EXPECT_NE(nullptr, Text(log, L"xyz (def)"));
    EXPECT_TRUE(Has(log, L"count_back.png"));
  }
  // Basic status 0: no bubble and no tip at all.
  auto* quiet = Colleague({{L"curservicecount", _variant_t(4L)}});
  EXPECT_FALSE(Has(Paint(quiet), L"count_back.png"));
  EXPECT_TRUE(ShowTip(quiet, 0, E_FAIL).empty());
}

// Hot with "showbtn": the forward button and no hang-up mark; not hot:
// the hang-up mark with "bhangup" 1; the mobile mark for 30 and 33.
TEST_F(ForwardTest, ForwardButtonHangupAndMobileMarks) {
  auto* row = Colleague({{L"showbtn", _variant_t(static_cast<short>(1))},
                         {L"bhangup", _variant_t(1L)},
                         {L"predefstatus", _variant_t(33L)}});
  auto log = Paint(row);
  EXPECT_FALSE(Has(log, L"forwardbtn.png"));
  const DrawLogEntry* hangup = Image(log, L"Forwardmsghangup.png");
  ASSERT_NE(nullptr, hangup);
  EXPECT_EQ(149, hangup->rect.left);  // R - 50, R = 199 while painting
  EXPECT_TRUE(Has(log, L"mobile_login_mid.png"));
  row->SetState(nullptr, SLIS_HOT);
  log = Paint(row);
  const DrawLogEntry* button = Image(log, L"forwardbtn.png");
  ASSERT_NE(nullptr, button);
  EXPECT_EQ(139, button->rect.left);
  EXPECT_EQ(xRect(0, 0, 40, 20), button->extent);
  EXPECT_FALSE(Has(log, L"Forwardmsghangup.png"));
  EXPECT_TRUE(Has(log, L"new_main_contactlist_focus.png"));
  EXPECT_EQ(RECT({0, 0, 200, 23}), lvtest::Rect(row)) << "the rect is widened back";
}

// The press area is the drawn button (139..179), not the Part's 149..189;
// a release there forwards without the drag test.
TEST_F(ForwardTest, ForwardHitBoxIsTheDrawnButton) {
  auto* row = Colleague({{L"showbtn", _variant_t(static_cast<short>(1))}});
  EXPECT_FALSE(row->HitTestForwardButton(150, 10)) << "not while the row is not hot";
  row->SetState(nullptr, SLIS_HOT);
  Paint(row);
  const std::pair<int, bool> xs[] = {{138, false}, {139, true}, {178, true}, {179, false}, {185, false}};
  for (auto [x, in] : xs) EXPECT_EQ(in, row->HitTestForwardButton(x, 10)) << x;
  EXPECT_TRUE(Click(row, list, 100, 2, 150, 20));
  EXPECT_EQ(L"SLVN_FORWARD_MOUSE_CLICK", owner->Names());
  owner->notes.clear();
  EXPECT_TRUE(Click(row, list, 60, 10));
  EXPECT_EQ(L"SLVN_ITEM_CLICK_QUICK", owner->Names());
  owner->notes.clear();
  EXPECT_FALSE(Click(row, list, 60, 2, 70, 20)) << "dragged on both axes";
  EXPECT_TRUE(owner->notes.empty());
}

// A missing key gives the field's start value; a row without a bag keeps
// its rectangle over paints and answers 0x80004003.
TEST_F(ForwardTest, MissingKeysAndMissingBag) {
  auto* row = Colleague({{L"curservicecount", _variant_t(9L)},
                         {L"basicstatus", _variant_t(1L)},
                         {L"predefstatus", _variant_t(30L)},
                         {L"name", _variant_t(L"n")}});
  Paint(row);
  EXPECT_EQ(9, row->ServiceCount());
  GiveBag(row, {});
  Paint(row);
  EXPECT_EQ(0, row->ServiceCount());
  EXPECT_EQ(0, row->BasicStatus());
  EXPECT_EQ(1, row->PredefStatus());
  EXPECT_EQ(CString(L""), row->StaffName());
  row->SetXParam(nullptr);
  for (int i = 0; i < 2; ++i) {
    Paint(row, E_POINTER);
    EXPECT_EQ(RECT({0, 0, 200, 23}), lvtest::Rect(row));
  }
  HDC dc = CreateCompatibleDC(nullptr);
  RECT clip{0, 0, 200, 23};
  EXPECT_EQ(E_POINTER, row->DrawGDI(list, dc, &clip));
  EXPECT_EQ(RECT({0, 0, 200, 23}), lvtest::Rect(row));
  DeleteDC(dc);
}

// The count tip's area answers its own part and shows with CursorInRow.
TEST_F(ForwardTest, CountTip) {
  auto* row = Colleague({{L"curservicecount", _variant_t(5L)}, {L"basicstatus", _variant_t(1L)}});
  Paint(row);
  TOOLINFOW info{};
  INT_PTR part = 0;
  const POINT onCount{190, 10};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onCount, &info, &part));
  EXPECT_EQ(RECT({175, 0, 200, 23}), info.rect);
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  PointAt(190, 10);
  EXPECT_EQ(std::vector<std::wstring>{L"正在接待 5 位客户"}, ShowTip(row));
}

TEST_F(ForwardTest, HeaderFolderAndCaption) {
  auto* header = Keep(CForwardMsgGroupListItem::_CreateInstance(), RECT{0, 0, 200, 23});
  header->SetItemName(L"Colleagues");
  auto log = Paint(header);
  EXPECT_TRUE(Has(log, L"folder_expand_forwardmsg.png")) << "collapsed";
  const DrawLogEntry* caption = Text(log, L"Colleagues");
  ASSERT_NE(nullptr, caption);
  EXPECT_EQ(0xFFA59DBEu, caption->color);
  EXPECT_EQ(21, caption->rect.left);
  header->Expand();
  log = Paint(header);
  EXPECT_TRUE(Has(log, L"folder_forwardmsg.png"));
  const auto fills = Of(log, DrawOp::FillRect);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(0xFFF1F1F1u, fills[0].color);
}

// ---- short phrase -----------------------------------------------------------------------------------

TEST_F(EServiceRowsTest, ShortPhraseColumnsShadingAndClick) {
  auto* row = Keep(CShortPhraseListItem::_CreateInstance(), RECT{0, 0, 300, 24});
  GiveBag(row, {{L"name", _variant_t(L"Thanks for waiting")},
                {L"code", _variant_t(L"a-very-long-code-that-cannot-fit")},
                {L"isodd", _variant_t(1L)}});
  auto log = Paint(row);
  const auto fills = Of(log, DrawOp::FillRect);
  ASSERT_EQ(1u, fills.size());
  EXPECT_EQ(0xFFF0F8F9u, fills[0].color);
  EXPECT_EQ(xRect(1, 0, 299, 24), fills[0].rect);
  const auto texts = Of(log, DrawOp::String);
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ(6, texts[0].rect.left);
  EXPECT_EQ(65, texts[0].rect.right);
  EXPECT_NE(std::wstring::npos, texts[0].text.find(L"...")) << "the code is ellipsed";
  EXPECT_LE(texts[0].extent.right, 65);
  EXPECT_EQ(0xFF665544u, texts[0].color);
  EXPECT_EQ(69, texts[1].rect.left);
  EXPECT_EQ(L"Thanks for waiting", texts[1].text);
  const auto lines = Of(log, DrawOp::Line);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(66, lines[0].rect.left);
  EXPECT_EQ(CString(L"Thanks for waiting"), static_cast<CSuperListItem*>(row)->GetItemTipText());
  EXPECT_TRUE(Click(row, list, 30, 10));
  EXPECT_EQ(1, owner->Count(SLVN_ITEM_CLICK_QUICK));
  // No bag: 0x80004003, the rectangle kept.
  row->SetXParam(nullptr);
  Paint(row, E_POINTER);
  Paint(row, E_POINTER);
  EXPECT_EQ(RECT({0, 0, 300, 24}), lvtest::Rect(row));
  // A list without a parent: nothing sent, S_OK.
  list->owner = nullptr;
  BOOL handled = FALSE;
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONUP, 0, 30, 10, &handled));
  EXPECT_FALSE(handled);
  list->owner = owner;
}

// The header's band leaves a 1 px gap above while its integer parameter
// is 0; its folder follows the expanded state.
TEST_F(EServiceRowsTest, ShortPhraseHeader) {
  auto* header = Keep(CShortPhraseGroupListItem::_CreateInstance(), RECT{0, 0, 200, 25});
  header->SetItemName(L"Greetings");
  auto log = Paint(header);
  auto fills = Of(log, DrawOp::FillRect);
  ASSERT_EQ(1u, fills.size());
  EXPECT_EQ(xRect(0, 1, 199, 24), fills[0].rect);
  EXPECT_TRUE(Has(log, L"folder_01.png"));
  header->SetIntegerParam(1);
  header->Expand();
  log = Paint(header);
  fills = Of(log, DrawOp::FillRect);
  ASSERT_EQ(1u, fills.size());
  EXPECT_EQ(xRect(0, 0, 199, 24), fills[0].rect);
  EXPECT_TRUE(Has(log, L"folder_expand_01.png"));
  EXPECT_NE(nullptr, Text(log, L"Greetings"));
}

}  // namespace
