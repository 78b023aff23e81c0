// The health-assistant row: title, check and optimisation layouts, the
// links and their press areas, and the bus messages of each link.
#include <gtest/gtest.h>

#include "RowFixtures.h"
#include "frame/NodeHelpers.h"
#include "items/HealthAssistItem.h"
#include "items/ItemFactory.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

constexpr const wchar_t* kNames[] = {L"healthAssistItem.buttton.click", L"healthAssistItem.buttton.hide",
                                     L"vy.ui.vytoolwndmgr.opensystemsettings",
                                     L"vy.ui.vytoolwndmgr.openpluginservice",
                                     L"vy.ui.vytoolwndmgr.openharbohelpcenter"};

class HealthRowTest : public rowtest::BusRowTest {
 protected:
  HealthRowTest() : BusRowTest(std::vector<LPCWSTR>(std::begin(kNames), std::end(kNames))) {}
  CHealthAssistItem* Entry(std::initializer_list<std::pair<LPCWSTR, _variant_t>> values) {
    CHealthAssistItem* row = Keep(CHealthAssistItem::_CreateInstance(), RECT{0, 0, 300, 23});
    GiveBag(row, values);
    return row;
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  static void Release(ISuperListItem* row, IUIComponent* list, POINT p) {
    BOOL handled = FALSE;
    row->OnMouseEvent(list, WM_LBUTTONUP, 0, p.x, p.y, &handled);
    EXPECT_FALSE(handled);
  }
};

// Links at the right end (hide, "|", action); the tip ends before them;
// the action link's area empties with the action, and so does the hide
// link's (it is not drawn).
TEST_F(HealthRowTest, CheckEntryLinksAndTip) {
  auto* row = Entry({{L"type", _variant_t(L"check")}, {L"name", _variant_t(L"Password")},
                     {L"tiptext", _variant_t(L"weak")}, {L"icon", _variant_t(L"status\\away.png")},
                     {L"action", _variant_t(L"feedback")}});
  const auto log = Paint(row);
  EXPECT_NE(nullptr, Image(log, L"away.png"));
  const DrawLogEntry* hide = Text(log, L"隐藏");
  const DrawLogEntry* action = Text(log, L"去处理");
  const DrawLogEntry* tip = Text(log, L"weak");
  ASSERT_NE(nullptr, hide);
  ASSERT_NE(nullptr, action);
  ASSERT_NE(nullptr, tip);
  EXPECT_EQ(0xFF0894ECu, hide->color);
  EXPECT_LE(action->extent.right, hide->extent.left);
  EXPECT_LE(tip->extent.right, action->extent.left);
  EXPECT_EQ(290, row->HideRect().right);
  const RECT actionRect = row->ActionRect();
  EXPECT_FALSE(IsRectEmpty(&actionRect));
  GiveBag(row, {{L"type", _variant_t(L"check")}, {L"name", _variant_t(L"Password")}});
  const auto bare = Paint(row);
  EXPECT_EQ(nullptr, Text(bare, L"隐藏"));
  const RECT noAction = row->ActionRect();
  const RECT noHide = row->HideRect();
  EXPECT_TRUE(IsRectEmpty(&noAction));
  EXPECT_TRUE(IsRectEmpty(&noHide)) << "a hide link that is not drawn gets no press";
  xDC dc(4, 4);
  RECT clip{0, 0, 1, 1};
  EXPECT_EQ(E_FAIL, row->DrawGDI(list, nullptr, &clip));
  EXPECT_EQ(E_QZ_INVALIDARG, row->Draw(list, nullptr, &clip));
}

// The action of a check entry opens the plug-in service ("feedback" tab
// and the application key), or the help centre for the home site; the
// hide link sends the action as the bag's text.
TEST_F(HealthRowTest, CheckEntryClicks) {
  host->Model().SetCurrentUserSite(L"cnalichn");
  host->NamedValues().SetAppKey(L"k-42");
  auto* row = Entry({{L"type", _variant_t(L"other")}, {L"action", _variant_t(L"anything")}});
  Paint(row);
  Release(row, list, Centre(row->ActionRect()));
  ASSERT_EQ(std::vector<std::wstring>{L"vy.ui.vytoolwndmgr.openpluginservice"}, keeper->names);
  XParamNodePtr root;
  ASSERT_TRUE(keeper->bags[0]);
  keeper->bags[0]->GetRoot(&root);
  ASSERT_EQ(2, root->GetChildCount());
  XParamNodePtr second;
  root->GetChild(1, &second);
  EXPECT_EQ(std::wstring(L"item"), second->GetName());
  EXPECT_EQ(CString(L"feedback"), ReadNodeCString(second));
  XParamNodeCursor id = GetChildNode(second, L"id");
  ASSERT_FALSE(id.IsEmpty());
  EXPECT_EQ(CString(L"tab"), ReadNodeCString(id.node));
  XParamNodePtr first;
  root->GetChild(0, &first);
  EXPECT_EQ(CString(L"k-42"), ReadNodeCString(first)) << "the host's application key";
  // A key object that fails gives an empty key; the message still goes.
  host->Log().SetFailure(L"AppKey.GetAppKey", E_FAIL);
  Release(row, list, Centre(row->ActionRect()));
  ASSERT_EQ(2u, keeper->bags.size());
  keeper->bags[1]->GetRoot(&root);
  root->GetChild(0, &first);
  EXPECT_EQ(CString(), ReadNodeCString(first));

  host->Model().SetCurrentUserSite(L"cnolvchn");
  Release(row, list, Centre(row->ActionRect()));
  EXPECT_EQ(L"vy.ui.vytoolwndmgr.openharbohelpcenter", keeper->names.back());
  EXPECT_FALSE(keeper->bags.back());

  Release(row, list, Centre(row->HideRect()));
  EXPECT_EQ(L"healthAssistItem.buttton.hide", keeper->names.back());
  XParamNodePtr text;
  keeper->bags.back()->GetRoot(&text);
  EXPECT_EQ(CString(L"anything"), ReadNodeCString(text));
}

// "diskspace" opens the settings page (tab 8, logged in); another action
// only shows its see link; a title row's icon sends the click message.
TEST_F(HealthRowTest, OptimiseAndTitleRows) {
  auto* disk = Entry({{L"type", _variant_t(L"optimize")}, {L"action", _variant_t(L"diskspace")}});
  auto log = Paint(disk);
  EXPECT_NE(nullptr, Text(log, L"查看"));
  Release(disk, list, Centre(disk->ActionRect()));
  ASSERT_EQ(std::vector<std::wstring>{L"vy.ui.vytoolwndmgr.opensystemsettings"}, keeper->names);
  _variant_t tab, login;
  keeper->bags[0]->GetValue(L"TabIndex", &tab);
  keeper->bags[0]->GetValue(L"IsLogin", &login);
  EXPECT_EQ(8, static_cast<long>(tab));
  EXPECT_TRUE(static_cast<bool>(login));
  auto* other = Entry({{L"type", _variant_t(L"optimize")}, {L"action", _variant_t(L"cache")}});
  Paint(other);
  Release(other, list, Centre(other->ActionRect()));
  EXPECT_EQ(1u, keeper->names.size()) << "nothing for another action";

  auto* title = Entry({{L"type", _variant_t(L"title")}, {L"name", _variant_t(L"Security")},
                       {L"icon", _variant_t(L"status\\online.png")}});
  log = Paint(title);
  const DrawLogEntry* name = Text(log, L"Security");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(0xFF999999u, name->color);
  EXPECT_EQ(294, title->TitleIconRect().right);
  Release(title, list, Centre(title->TitleIconRect()));
  EXPECT_EQ(L"healthAssistItem.buttton.click", keeper->names.back());
  // Moves set the links hot and repaint.
  BOOL handled = FALSE;
  EXPECT_EQ(S_OK, disk->OnMouseEvent(list, WM_MOUSEMOVE, 0, 1, 1, &handled));
  EXPECT_EQ(S_OK, disk->OnMouseEvent(list, WM_MOUSEMOVE, 0, 1, 1, nullptr));
  CComPtr<ISuperListItem> exported;
  exported.Attach(CreateHealthAssistItem());
  EXPECT_NE(nullptr, dynamic_cast<CHealthAssistItem*>(exported.p));
}

}  // namespace
