// The user search-list row: what CreateSuperListItem's names give, the
// one interface it answers, its portrait uid, its text area and tips, and
// hovering, releasing and the remove button.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "items/ItemFactory.h"
#include "items/UserSearchListItem.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

class UserSearchRowTest : public rowtest::RowTest {
 protected:
  CUserSearchListItem* Row(LPCWSTR uid = L"cnolvchnbella", LONG width = 200) {
    CUserSearchListItem* row = Keep(CUserSearchListItem::_CreateInstance(), RECT{0, 0, width, 30});
    row->SetItemName(uid);
    return row;
  }
};

// Every accepted name gives a new user search-list row with one reference
// and the default type; the match is exact.
TEST_F(UserSearchRowTest, EveryNameGivesTheRow) {
  for (LPCWSTR name : {L"CUserSearchListItem", L"TreeSuperListItem", L"BigSuperListItem", L"ThumbSuperItem",
                       L"GroupItem", L"GroupSelMgrItem"}) {
    ISuperListItem* out = nullptr;
    ASSERT_EQ(S_OK, CreateSuperListItem(name, &out)) << name;
    CComPtr<ISuperListItem> item;
    item.Attach(out);
    EXPECT_NE(nullptr, dynamic_cast<CUserSearchListItem*>(item.p));
    EXPECT_EQ(1u, itemtest::RefCount(item));
    int type = 0;
    item->GetItemType(&type);
    EXPECT_EQ(38, type);
  }
  ISuperListItem* out = reinterpret_cast<ISuperListItem*>(1);
  EXPECT_EQ(E_FAIL, CreateSuperListItem(L"cuserSearchListItem", &out));
  EXPECT_EQ(nullptr, out);
  CComPtr<ISuperListItem> exported;
  exported.Attach(CreateUserSearchlistItem());
  ASSERT_TRUE(exported);
  EXPECT_EQ(30, lvtest::Rect(exported).bottom);
  void* any = nullptr;
  EXPECT_EQ(E_FAIL, exported->QueryInterface(IID_SuperListItem, &any));
  EXPECT_EQ(E_FAIL, exported->QueryInterface(IID_QzContactItem, &any));
  ASSERT_EQ(S_OK, exported->QueryInterface(IID_ToolTipsSource, &any));
  static_cast<IToolTipsSource*>(any)->Release();
}

TEST_F(UserSearchRowTest, PortraitUidOfSubAccounts) {
  host->Model().AddGroup(qz::host::ContactGroup{1, L"Friends", -1, {}});
  const std::pair<LPCWSTR, LPCWSTR> cases[] = {{L"CNPLIMSA12345", L"12345"},
                                              {L"cnplimsashop@team", L"shop@team"},
                                              {L"cnplimsashop", L"cnplimsashop"},
                                              {L"cnolvchnbella", L"cnolvchnbella"}};
  for (auto [uid, expected] : cases) EXPECT_EQ(CString(expected), CUserSearchListItem::PortraitUid(uid)) << uid;
}

// The text is cut 20 px before the right edge and the text area is as wide
// as the room; it answers its own part; the remove button is drawn.
TEST_F(UserSearchRowTest, TextAreaPartsAndTips) {
  CUserSearchListItem* row = Row(L"cnolvchnbella-with-a-very-long-account-name", 200);
  const auto log = Paint(row);
  EXPECT_NE(nullptr, Image(log, L"ClearBtn.png"));
  const RECT text = row->TextRect();
  EXPECT_EQ(180 - text.left, text.right - text.left);
  bool cut = false;
  for (const DrawLogEntry& e : Of(log, DrawOp::String)) cut = cut || e.text.find(L"...") != std::wstring::npos;
  EXPECT_TRUE(cut);
  TOOLINFOW info{};
  INT_PTR part = 0;
  const POINT onText{text.left + 5, 15};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onText, &info, &part));
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, info.lpszText);
  EXPECT_NE(reinterpret_cast<INT_PTR>(static_cast<ISuperListItem*>(row)), part);
  PointAt(onText.x, onText.y);
  const auto tip = ShowTip(row);
  ASSERT_EQ(1u, tip.size());
  EXPECT_EQ(0u, tip[0].find(L"bella")) << "the account without its site";
}

// Hovering selects the row unless it is selected, and is handled; a
// release goes to the parent's window as WM_COMMAND and is handled.
TEST_F(UserSearchRowTest, HoverSelectsAndReleasesAreHandled) {
  CUserSearchListItem* row = Row();
  Paint(row);
  BOOL handled = FALSE;
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 60, 15, &handled));
  EXPECT_TRUE(handled);
  EXPECT_EQ(std::vector<LONG>{723}, list->commands);
  row->SetState(nullptr, SLIS_SELECTED);
  handled = FALSE;
  row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 60, 15, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(1u, list->commands.size());
  for (UINT msg : {WM_LBUTTONUP, WM_RBUTTONUP}) {
    handled = FALSE;
    EXPECT_EQ(S_OK, row->OnMouseEvent(list, msg, 0, 60, 15, &handled));
    EXPECT_TRUE(handled);
  }
  EXPECT_EQ(E_QZ_INVALIDARG, row->OnMouseEvent(list, WM_MOUSEMOVE, 0, 1, 1, nullptr));
}

}  // namespace
