// The access-user, message-box, multi-send and application-centre rows.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "items/AccessUserListItem.h"
#include "items/AppCenterListItem.h"
#include "items/MsgsBoxListItem.h"
#include "items/MultiSendContactItem.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

class SimpleRowsTest : public rowtest::RowTest {
 protected:
  // The big rows use the big row's table.
  void SetUp() override {
    RowTest::SetUp();
    SuperListItemStyleTable& table = CBigListItem::GetClassStyleTable();
    saved_ = table.Clone();
    table.m_textColors[0] = 0x112233;
    table.m_fonts[0].SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
    table.m_fonts[1].SetFont(L"", -12, 400, FALSE, FALSE, FALSE);
  }
  void TearDown() override {
    CBigListItem::GetClassStyleTable().m_textColors[0] = saved_->m_textColors[0];
    RowTest::TearDown();
  }

 private:
  std::unique_ptr<SuperListItemStyleTable> saved_;
};

// ---- access user --------------------------------------------------------------------------------

// The device picture stands in for a missing portrait ("others" without a
// device type); the uid stands in for an empty name; an empty address
// draws nothing.
TEST_F(SimpleRowsTest, AccessUserPortraitAndTexts) {
  const std::pair<long, LPCWSTR> devices[] = {{0, L"farcallaccessportrait4ios.png"},
                                              {4, L"farcallaccessportrait4windows.png"},
                                              {9, L"farcallaccessportrait4others.png"}};
  for (auto [device, picture] : devices) {
    auto* row = Keep(CAccessUserListItem::_CreateInstance(), RECT{0, 0, 250, 35});
    GiveBag(row, {{L"m_devType", _variant_t(device)},
                  {L"m_strUid", _variant_t(L"u1")},
                  {L"m_strDisplayName", _variant_t(L"Eve")},
                  {L"m_strAddress", _variant_t(L"Hangzhou")}});
    const auto log = Paint(row);
    const auto circles = Of(log, DrawOp::FillEllipse);
    ASSERT_EQ(1u, circles.size());
    EXPECT_EQ(picture, Leaf(circles[0].path)) << device;
    EXPECT_EQ(xRect(6, 3, 34, 31), circles[0].rect);  // the 30 px box shrunk by 1
    const DrawLogEntry* name = Text(log, L"Eve");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(42, name->rect.left);  // 5 + 32 + 5
    const DrawLogEntry* address = Text(log, L"Hangzhou");
    ASSERT_NE(nullptr, address);
    EXPECT_EQ(0xFF9D9D9Du, address->color);
    EXPECT_GT(address->rect.top, name->rect.top);
  }
  auto* row = Keep(CAccessUserListItem::_CreateInstance(), RECT{0, 0, 250, 35});
  GiveBag(row, {{L"m_strUid", _variant_t(L"u1")}});
  EXPECT_EQ(5, row->ReadAccessUserInfo().devType);
  const auto log = Paint(row);
  ASSERT_EQ(1u, Of(log, DrawOp::FillEllipse).size());
  EXPECT_EQ(L"farcallaccessportrait4others.png", Leaf(Of(log, DrawOp::FillEllipse)[0].path));
  EXPECT_EQ(std::vector<std::wstring>{L"u1"}, Texts(log));
  // A host portrait wins over the device picture.
  auto* own = Keep(CAccessUserListItem::_CreateInstance(), RECT{0, 0, 250, 35});
  own->SetPortrait(L"portrait\\contact_1.png", 0);
  const auto ownLog = Paint(own);
  ASSERT_EQ(1u, Of(ownLog, DrawOp::FillEllipse).size());
  EXPECT_EQ(L"contact_1.png", Leaf(Of(ownLog, DrawOp::FillEllipse)[0].path));
  xDC dc(4, 4);
  EXPECT_EQ(E_QZ_INVALIDARG, own->Draw(list, &dc, nullptr));
  EXPECT_EQ(E_QZ_INVALIDARG, own->Draw(list, nullptr, nullptr));
}

// ---- message box --------------------------------------------------------------------------------

// Without a bag the name keeps a 50 px gap at the right and no right text
// is drawn; depth 2 indents 21 px, depth 1 or less 5 px.
TEST_F(SimpleRowsTest, MsgBoxTextsAndIndent) {
  for (int depth : {0, 1, 2}) {
    SCOPED_TRACE(depth);
    auto* row = Keep(CMsgsBoxListItem::_CreateInstance(), RECT{0, 0, 250, 35}, depth);
    row->SetDisplayName(L"Inbox");
    const auto log = Paint(row);
    const DrawLogEntry* name = Text(log, L"Inbox");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(200, name->rect.right);
    EXPECT_EQ(1u, Of(log, DrawOp::String).size());
    SIZE size{};
    xDC dc(4, 4);
    EXPECT_TRUE(row->GetMsgLineText(0, &dc, &size, nullptr).IsEmpty());
    EXPECT_EQ(45, size.cx);
  }
  auto* row = Keep(CMsgsBoxListItem::_CreateInstance(), RECT{0, 0, 250, 35});
  row->SetDisplayName(L"Inbox");
  GiveBag(row, {{L"showcounttext", _variant_t(L"(3)")}, {L"showtimetext", _variant_t(L"12:30")}});
  const auto log = Paint(row);
  const DrawLogEntry* count = Text(log, L"(3)");
  const DrawLogEntry* time = Text(log, L"12:30");
  ASSERT_NE(nullptr, count);
  ASSERT_NE(nullptr, time);
  EXPECT_EQ(245, count->rect.right);
  EXPECT_EQ(245, time->rect.right);
  EXPECT_GT(time->rect.top, count->rect.top);
}

// A press sends nothing; the release sends one notification with an empty
// rect at the row's top-left on screen. No parent: nothing, not handled.
TEST_F(SimpleRowsTest, MsgBoxReleaseNotifies) {
  auto* row = Keep(CMsgsBoxListItem::_CreateInstance(), RECT{0, 40, 250, 75});
  BOOL handled = TRUE;
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5, &handled));
  EXPECT_FALSE(handled);
  EXPECT_TRUE(owner->notes.empty());
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONUP, 0, 5, 5, &handled));
  EXPECT_TRUE(handled);
  ASSERT_EQ(1u, owner->notes.size());
  EXPECT_EQ(SLVN_NOTIFY_MOUSE_CLICK, owner->notes[0].name);
  EXPECT_EQ(RECT({0, 40, 0, 40}), owner->notes[0].item.rect);
  EXPECT_EQ(E_QZ_INVALIDARG, row->OnMouseEvent(list, WM_LBUTTONUP, 0, 5, 5, nullptr));
  list->owner = nullptr;
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONUP, 0, 5, 5, &handled));
  EXPECT_FALSE(handled);
  EXPECT_EQ(S_OK, row->OnMouseEvent(nullptr, WM_LBUTTONUP, 0, 5, 5, &handled));
  list->owner = owner;
}

// ---- multi-send ---------------------------------------------------------------------------------

// The check box at the row's left + 5 at the top level and 16 px further
// per level; without a portrait the name sits 10 px after the box.
TEST_F(SimpleRowsTest, MultiSendCheckBoxAndName) {
  list->checkBoxes = true;
  for (int depth : {0, 1}) {
    SCOPED_TRACE(depth);
    auto* row = Keep(CMultiSendContactItem::_CreateInstance(), RECT{0, 0, 200, 22}, depth);
    row->SetDisplayName(L"Finn");
    RECT box{};
    ASSERT_TRUE(row->GetCheckBoxRect(list, &box));
    EXPECT_EQ(5 + 16 * depth, box.left);
    const auto log = Paint(row);
    const DrawLogEntry* check = Image(log, L"checkbox.png");
    ASSERT_NE(nullptr, check);
    EXPECT_EQ(box.left, check->rect.left);
    const DrawLogEntry* name = Text(log, L"Finn");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(box.right + 10, name->rect.left);
  }
  // A check-box click toggles and reports as on the generic row.
  auto* row = Keep(CMultiSendContactItem::_CreateInstance(), RECT{0, 0, 200, 22});
  RECT box{};
  row->GetCheckBoxRect(list, &box);
  Click(row, list, box.left + 2, 11);
  int state = 0;
  row->GetCheckState(&state);
  EXPECT_EQ(1, state);
  EXPECT_EQ(1, owner->Count(SLVN_NOTIFY_ITEM_CHECK_STATE_CHANGE));
}

// The portrait centred 5 px in, the badge's bottom-right on the portrait's
// (a wider badge keeps its right edge there); the name 18 px on.
TEST_F(SimpleRowsTest, MultiSendPortraitAndBadge) {
  auto* row = Keep(CMultiSendContactItem::_CreateInstance(), RECT{0, 0, 200, 22});
  row->SetDisplayName(L"Gus");
  row->SetPortrait(L"portrait\\contact_1_small.png", 0);
  row->SetStatusImagePath(L"status\\online.png");
  const auto log = Paint(row);
  const DrawLogEntry* portrait = Image(log, L"contact_1_small.png");
  const DrawLogEntry* badge = Image(log, L"online.png");
  ASSERT_NE(nullptr, portrait);
  ASSERT_NE(nullptr, badge);
  EXPECT_EQ(5, portrait->rect.left);
  EXPECT_EQ(3, portrait->rect.top);
  EXPECT_EQ(portrait->rect.right, badge->rect.right);
  EXPECT_EQ(portrait->rect.bottom, badge->rect.bottom);
  const DrawLogEntry* name = Text(log, L"Gus");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(28, name->rect.left);
}

// ---- application centre -------------------------------------------------------------------------

// Only a hot tile shows its picture (and the settings tile its add picture).
TEST_F(SimpleRowsTest, AppTilesShowTheirPicturesWhenHot) {
  auto* app = Keep(CAppCenterListItem::_CreateInstance(), RECT{0, 0, 108, 26});
  app->SetDisplayName(L"Mail");
  app->SetPortrait(L"portrait\\contact_1_small.png", 0);
  auto log = Paint(app);
  EXPECT_EQ(nullptr, Image(log, L"appcenter_item_bkg.png"));
  const DrawLogEntry* icon = Image(log, L"contact_1_small.png");
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(xRect(10, 3, 26, 19), icon->rect);
  const DrawLogEntry* name = Text(log, L"Mail");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(38, name->rect.left);
  EXPECT_EQ(105, name->rect.right);
  EXPECT_EQ(0xFF434949u, name->color);
  app->SetState(nullptr, SLIS_HOT);
  log = Paint(app);
  const DrawLogEntry* hot = Image(log, L"appcenter_item_bkg.png");
  ASSERT_NE(nullptr, hot);
  EXPECT_EQ(xRect(0, 0, 108, 26), hot->rect);

  auto* settings = Keep(CSysSelf_AppCenterListItem::_CreateInstance(), RECT{0, 0, 121, 22});
  settings->SetDisplayName(L"Hot");
  EXPECT_EQ(nullptr, Image(Paint(settings), L"app_add.png"));
  settings->SetState(nullptr, SLIS_HOT);
  log = Paint(settings);
  EXPECT_NE(nullptr, Image(log, L"app_add.png"));
  EXPECT_NE(nullptr, Image(log, L"sysset_appcenter_item_bkg.png"));
}

// Before the first paint a release in the strip is an item click; after
// it the add notification, which names the tile (and leaves no reference).
TEST_F(SimpleRowsTest, AddStripBeforeAndAfterTheFirstPaint) {
  auto* settings = Keep(CSysSelf_AppCenterListItem::_CreateInstance(), RECT{0, 0, 121, 22});
  const ULONG refs = itemtest::RefCount(settings);
  EXPECT_FALSE(Click(settings, list, 5, 10) == FALSE && owner->notes.empty());
  EXPECT_EQ(L"SLVN_ITEM_CLICK", owner->Names());
  owner->notes.clear();
  Paint(settings);
  Click(settings, list, 5, 10);
  ASSERT_EQ(L"SLVN_ADD_HOTAPP_ITEM_CLICK", owner->Names());
  EXPECT_EQ(static_cast<ISuperListItem*>(settings), owner->notes[0].item.item);
  EXPECT_EQ(refs, itemtest::RefCount(settings));
  owner->notes.clear();
  Click(settings, list, 60, 10);
  EXPECT_EQ(L"SLVN_ITEM_CLICK", owner->Names());
  // A press is handled; a list without a parent sends nothing.
  BOOL handled = FALSE;
  settings->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5, &handled);
  EXPECT_TRUE(handled);
  list->owner = nullptr;
  owner->notes.clear();
  Click(settings, list, 5, 10);
  Click(settings, nullptr, 5, 10);
  EXPECT_TRUE(owner->notes.empty());
  list->owner = owner;
}

// The bag's "tip", the add text over the strip; no bag: E_FAIL, no tip.
TEST_F(SimpleRowsTest, AppTileTips) {
  auto* settings = Keep(CSysSelf_AppCenterListItem::_CreateInstance(), RECT{0, 0, 121, 22});
  EXPECT_TRUE(ShowTip(settings, 0, E_FAIL).empty());
  GiveBag(settings, {{L"tip", _variant_t(L"Open settings")}});
  Paint(settings);
  PointAt(5, 10);
  EXPECT_EQ(std::vector<std::wstring>{L"添加常用应用"}, ShowTip(settings));
  PointAt(60, 10);
  EXPECT_EQ(std::vector<std::wstring>{L"Open settings"}, ShowTip(settings));
  auto* app = Keep(CAppCenterListItem::_CreateInstance(), RECT{0, 0, 108, 26});
  GiveBag(app, {{L"tip", _variant_t(L"Mail")}});
  PointAt(5, 10);
  EXPECT_EQ(std::vector<std::wstring>{L"Mail"}, ShowTip(app));
}

}  // namespace
