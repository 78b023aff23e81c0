// The user search-list row: what CreateSuperListItem's names give, the
// one interface it answers, its portrait uid, its text area and tips, and
// hovering, releasing and the remove button.
#include <gtest/gtest.h>

#include "RowTestSupport.h"
#include "items/ItemFactory.h"
#include "items/UserSearchListItem.h"
#include "frame/CoreServices.h"
#include "platform/core/CoreFixture.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

// A parent with a real window that keeps the WM_COMMANDs it is sent, and an
// owner list inside it with a control id.
std::vector<WPARAM> g_commands;

LRESULT CALLBACK KeepCommands(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COMMAND) g_commands.push_back(w);
  return DefWindowProcW(hwnd, msg, w, l);
}

class WindowedParent : public rowtest::PartParent {
 public:
  HWND window = nullptr;
  HWND GetHWND() override { return window; }
};

class WindowedList : public lvtest::CheckBoxList {
 public:
  HWND window = nullptr;
  HWND GetHWND() override { return window; }
  IUIComponent* UIGetParentComponent() override { return owner; }
};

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

// The remove button is the row's notify icon: whatever the uid, one
// button record of the second list, drawn at the right end; it answers its
// own tool with the remove tip, a press sends "ims.ui.icon.clicked" for the
// row's uid and icon 2, and the release after it still goes to the parent's
// window as WM_COMMAND(list id, WM_LBUTTONUP).
TEST_F(UserSearchRowTest, RemoveButtonThroughTheNotifyIcons) {
  CUserSearchListItem* row = Row(L"cnolvchnbella", 200);
  CContactNtyIcons records;
  EXPECT_TRUE(row->GetContactNtyInfo(L"anyone", &records));
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ(2, records[0].m_name);
  EXPECT_EQ(1, records[0].m_iconType);
  EXPECT_EQ(1, records[0].m_isButton);
  EXPECT_EQ(CString(L"MainWndContactSearch\\ClearBtn.png"), records[0].m_smallIcon);
  EXPECT_EQ(records[0].m_smallIcon, records[0].m_bigIcon);
  EXPECT_TRUE(row->m_notifyIcons1.empty());
  EXPECT_TRUE(row->m_notifyIcons3.empty());
  ASSERT_EQ(1u, row->m_notifyIcons2.size());

  const auto log = Paint(row);
  const DrawLogEntry* drawn = Image(log, L"ClearBtn.png");
  ASSERT_NE(nullptr, drawn);
  const RECT button = row->m_notifyIcons2[0].m_rcDraw;
  EXPECT_EQ(197, button.right) << "3 px in from the right end, no margin";
  EXPECT_EQ(drawn->rect.left, button.left);

  TOOLINFOW info{};
  INT_PTR part = 0;
  const POINT onButton{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  ASSERT_EQ(S_OK, row->HitTestPart(list, &onButton, &info, &part));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(&row->m_notifyIcons2[0]), part);
  PointAt(onButton.x, onButton.y);
  EXPECT_EQ(std::vector<std::wstring>{L"从列表中移除"}, ShowTip(row, part));

  CComPtr<qztest::TestReceiver> receiver = qztest::TestReceiver::Make();
  std::vector<std::pair<std::wstring, _variant_t>> sent;
  receiver->onMsg = [&](const std::wstring& name) {
    IXParamPtr bag = QueryXParamPtr(receiver->got.back().param);
    _variant_t id, icon;
    if (bag) bag->GetValue(L"bszContactID", &id);
    if (bag) bag->GetValue(L"bszIconName", &icon);
    sent.push_back({name + L" " + (id.vt == VT_BSTR ? std::wstring(id.bstrVal) : L"?"), icon});
  };
  IMsgBusPtr bus = GetMsgBus(L"");
  ASSERT_TRUE(bus);
  bus->Subscribe(CComBSTR(L"ims.ui.icon.clicked"), receiver);

  WNDCLASSW wc{};
  wc.lpfnWndProc = KeepCommands;
  wc.lpszClassName = L"UserSearchRowTestParent";
  RegisterClassW(&wc);
  WindowedParent* windowParent = itemtest::NewComponent<WindowedParent>();
  windowParent->window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  WindowedList* windowed = itemtest::NewComponent<WindowedList>();
  windowed->owner = windowParent;
  windowed->window = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD, 0, 0, 200, 100, windowParent->window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(42)), nullptr, nullptr);
  ASSERT_TRUE(windowParent->window && windowed->window);
  g_commands.clear();

  BOOL handled = FALSE;
  EXPECT_EQ(S_OK, row->OnMouseEvent(windowed, WM_LBUTTONDOWN, MK_LBUTTON, onButton.x, onButton.y, &handled));
  EXPECT_TRUE(handled);
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(L"ims.ui.icon.clicked cnolvchnbella", sent[0].first);
  EXPECT_EQ(VT_INT, sent[0].second.vt);
  EXPECT_EQ(2, sent[0].second.intVal);
  EXPECT_TRUE(windowed->commands.empty()) << "a press on the button selects nothing";
  handled = FALSE;
  EXPECT_EQ(S_OK, row->OnMouseEvent(windowed, WM_LBUTTONUP, 0, onButton.x, onButton.y, &handled));
  EXPECT_TRUE(handled);
  EXPECT_EQ(std::vector<WPARAM>{MAKEWPARAM(42, WM_LBUTTONUP)}, g_commands);
  EXPECT_EQ(1u, sent.size()) << "the release sends nothing on the bus";

  bus->Unsubscribe(CComBSTR(L"ims.ui.icon.clicked"), receiver);
  DestroyWindow(windowed->window);
  DestroyWindow(windowParent->window);
  windowed->Release();
  windowParent->Release();
}

// The renderer's fill step: a row class that answers records gets them
// sorted into the three lists by type (other types dropped); the contact
// rows answer none and keep the lists the binding gave them.
TEST_F(UserSearchRowTest, NotifyIconsFromTheRowClass) {
  class FixedIcons : public CSuperListItem {
   public:
    bool GetContactNtyInfo(LPCWSTR, CContactNtyIcons* records) override {
      for (int type : {2, 0, 5, 1, 0}) {
        ContactNtyIconInfo icon;
        icon.m_name = 10 * type + static_cast<int>(records->size());
        icon.m_iconType = type;
        records->push_back(icon);
      }
      return true;
    }
  };
  auto* made = new FixedIcons;
  made->InternalAddRef();
  auto* fixed = Keep(made, RECT{0, 0, 200, 23});
  ContactNtyIconInfo old;
  old.m_name = 99;
  fixed->m_notifyIcons3.push_back(old);
  EXPECT_TRUE(fixed->LoadContactNtyIcons());
  auto names = [](const NotifyIconList& icons) {
    std::vector<int> out;
    for (const ContactNtyIconInfo& icon : icons) out.push_back(icon.m_name);
    return out;
  };
  EXPECT_EQ((std::vector<int>{1, 4}), names(fixed->m_notifyIcons1));
  EXPECT_EQ((std::vector<int>{13}), names(fixed->m_notifyIcons2));
  EXPECT_EQ((std::vector<int>{20}), names(fixed->m_notifyIcons3));

  CSuperListItem* plain = Keep(CSuperListItem::_CreateInstance(), RECT{0, 0, 200, 23});
  plain->m_notifyIcons3.push_back(old);
  CContactNtyIcons none;
  EXPECT_FALSE(plain->GetContactNtyInfo(L"row", &none));
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(plain->LoadContactNtyIcons());
  EXPECT_EQ((std::vector<int>{99}), names(plain->m_notifyIcons3));
}

}  // namespace
