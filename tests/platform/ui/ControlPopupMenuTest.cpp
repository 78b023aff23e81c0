// The popup menu: items appended by 405, shown by 410, and the pick coming
// back to the event point as WM_COMMAND named by the item id; modal menus
// answered through the dialog responder.
#include "ControlTestSupport.h"
#include "ui/PopupMenu.h"
#include "win/Dialogs.h"

namespace {

using uitest::Bag;
namespace dialogs = qz::win::dialogs;

// An event point that records the commands it is sent.
class RecordingPoint : public IUIEventPoint {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (riid == IID_IUnknown || riid == qz::uuidof<IUIEventPoint>()) {
      *out = static_cast<IUIEventPoint*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT RegisterEvent(UINT, UIEventCallback, void*, LONG) override { return E_NOTIMPL; }
  HRESULT UnRegisterEvent(UINT, UIEventCallback, void*) override { return E_NOTIMPL; }
  HRESULT ClearEvent() override { return S_OK; }
  HRESULT RegisterExternalEventPoint(IUIEventPoint*) override { return E_NOTIMPL; }
  HRESULT UnRegisterExternalEventPoint(IUIEventPoint*) override { return E_NOTIMPL; }
  HRESULT ClearExternnalEventPoint() override { return S_OK; }
  HRESULT DispatchEvent(IUIComponent*, UINT id, HWND, WPARAM wParam, LPARAM, LRESULT* result,
                        BOOL* handled) override {
    if (id == WM_COMMAND) commands.push_back(reinterpret_cast<UICommandInfo*>(wParam)->id);
    *result = 0;
    *handled = TRUE;
    return S_OK;
  }
  LONG GetEventCount() override { return 0; }
  LONG GetEventPointCount() override { return 0; }
  ULONG refs = 1;
  std::vector<std::wstring> commands;
};

constexpr const wchar_t* kCopy = L"ID_RCLICK_MENU_ITEM_3";
constexpr const wchar_t* kFinish = L"ID_RCLICK_MENU_ITEM_0";
constexpr const wchar_t* kExit = L"ID_RCLICK_MENU_ITEM_2";

class PopupMenu : public uitest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Top();
    menu = Make<CUIPopupMenu>(qz::ui::kClassCoolMenu, L"ID_COMMON_MENU", {0, 0, 10, 10});
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(S_OK, menu->SetProperty2_GlobalPropID(178, _variant_t(L"ID_COMMON_MENU")));
  }
  void TearDown() override {
    dialogs::SetResponder({});
    dialogs::ClearJournal();
    ControlTest::TearDown();
  }
  HRESULT Append(LPCWSTR id, LPCWSTR cls, LPCWSTR text, LONG height, bool force = false) {
    Bag bag;
    bag.Set(L"ID", _variant_t(id)).Set(L"strClass", _variant_t(cls)).Set(L"strText", _variant_t(text));
    bag.Set(L"strImage", _variant_t(L"")).Set(L"Height", _variant_t(height)).Set(L"NoPrefix", _variant_t(0L));
    bag.Set(L"Highlight", _variant_t(0L)).Set(L"Flash", _variant_t(-1L));
    if (force) bag.Set(L"ForceAppend", _variant_t(1L));
    return menu->Execute(UI_CMD_MENU_APPEND, bag);
  }
  // The capture's menu: copy, separator, finish (disabled), exit.
  void Fill() {
    ASSERT_EQ(S_OK, Append(kCopy, L"coolmainmenuitem", L"&Copy", -1));
    ASSERT_EQ(S_OK, Append(kCopy, L"splitmenuitem", L"&Copy", 2));
    ASSERT_EQ(S_OK, Append(kFinish, L"coolmainmenuitem", L"Finish", -1));
    ASSERT_EQ(S_OK, Append(kExit, L"coolmainmenuitem", L"Exit", -1));
    for (LPCWSTR id : {kCopy, kFinish, kExit}) {
      IUIComponent* item = nullptr;
      ASSERT_EQ(S_OK, menu->GetChildComponentByName(id, &item));
      EXPECT_EQ(S_OK, item->UIProperty()->SetProperty(L"TextLeft", _variant_t(25L)));
      if (id != kExit) {
        EXPECT_EQ(S_OK, item->UIProperty()->SetProperty2_GlobalPropID(152, _variant_t(id != kFinish)));
      }
      item->Release();
    }
  }
  HRESULT Track(int x, int y, bool modal) {
    Bag bag;
    bag.Set(L"x", _variant_t(static_cast<LONG>(x))).Set(L"y", _variant_t(static_cast<LONG>(y)));
    bag.get()->SetInt64(L"EventPointPtr", reinterpret_cast<LONG_PTR>(static_cast<IUIEventPoint*>(&point)));
    bag.Set(L"DoModal", _variant_t(modal ? -1L : 0L));
    return menu->Execute(UI_CMD_MENU_TRACK, bag);
  }
  // The screen point in the middle of an item.
  POINT ItemPoint(LPCWSTR id) {
    for (CUIMenuItem* item : menu->Items()) {
      if (item->GetIDText() != id || item->IsSeparator()) continue;
      RECT r{};
      item->UIGetRect(&r);
      return ScreenPoint(menu, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    ADD_FAILURE() << "no item";
    return {};
  }
  CUIPopupMenu* menu = nullptr;
  RecordingPoint point;
};

TEST_F(PopupMenu, AppendedItemsShowAtThePointAndThePickReachesTheEventPoint) {
  Fill();
  _variant_t element;
  ASSERT_EQ(S_OK, menu->GetProperty2_GlobalPropID(178, &element));
  EXPECT_STREQ(element.bstrVal, L"ID_COMMON_MENU");
  // The same id and class again is refused unless forced; a separator may share its item's id.
  EXPECT_EQ(static_cast<HRESULT>(0x800700B7u), Append(kExit, L"coolmainmenuitem", L"Exit", -1));
  EXPECT_EQ(menu->Items().size(), 4u);
  EXPECT_EQ(E_QZ_INVALIDARG, menu->Execute(UI_CMD_MENU_APPEND, nullptr));

  EXPECT_FALSE(IsWindowVisible(menu->GetHWND())) << "hidden until tracked";
  ASSERT_EQ(S_OK, Track(300, 250, false));
  ASSERT_TRUE(IsWindowVisible(menu->GetHWND()));
  RECT r{};
  GetWindowRect(menu->GetHWND(), &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 250);
  EXPECT_EQ(r.bottom - r.top, 2 * CUIPopupMenu::kBorder + 3 * CUIMenuItem::kDefaultHeight + 2);

  // The disabled item and the separator cannot be picked; the copy item can.
  qz::win::input::Click(ItemPoint(kFinish));
  EXPECT_TRUE(point.commands.empty());
  EXPECT_TRUE(menu->IsTracking());
  qz::win::input::Click(ItemPoint(kCopy));
  ASSERT_EQ(point.commands.size(), 1u);
  EXPECT_EQ(point.commands[0], kCopy);
  EXPECT_FALSE(IsWindowVisible(menu->GetHWND()));
  EXPECT_EQ(point.refs, 1u) << "the event point is let go";

  // A click outside closes it with nothing chosen.
  ASSERT_EQ(S_OK, Track(300, 250, false));
  qz::win::input::Click({20, 20});
  EXPECT_FALSE(menu->IsTracking());
  EXPECT_EQ(point.commands.size(), 1u);

  // At the screen's bottom-right corner the menu opens up and to the left.
  const RECT screen = MultiMonitor::GetVirtualScreenRect();
  ASSERT_EQ(S_OK, Track(screen.right - 5, screen.bottom - 5, false));
  GetWindowRect(menu->GetHWND(), &r);
  EXPECT_LE(r.right, screen.right);
  EXPECT_LE(r.bottom, screen.bottom);
  EXPECT_EQ(r.right, screen.right - 5);
  SavePng(menu->GetHWND(), "control_menu.png");
  menu->EndTracking(nullptr);

  // An empty menu shows nothing.
  auto* empty = Make<CUIPopupMenu>(qz::ui::kClassPopupMenu, L"ID_EMPTY", {0, 0, 10, 10});
  Bag bag;
  bag.Set(L"x", _variant_t(10L)).Set(L"y", _variant_t(10L));
  EXPECT_EQ(E_FAIL, empty->Execute(UI_CMD_MENU_TRACK, bag));
}

TEST_F(PopupMenu, ModalMenusAskTheResponder) {
  Fill();
  // The responder sees the enabled items and answers with an item's command id.
  std::vector<dialogs::Request> asked;
  dialogs::SetResponder([&](const dialogs::Request& r) {
    asked.push_back(r);
    return dialogs::Answer::Code(static_cast<int>(CommandId(kExit)));
  });
  ASSERT_EQ(S_OK, Track(300, 250, true));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, dialogs::Kind::Menu);
  EXPECT_EQ(asked[0].title, L"ID_COMMON_MENU");
  EXPECT_EQ(asked[0].text, std::wstring(kCopy) + L"\t&Copy\n" + kExit + L"\tExit\n");
  ASSERT_EQ(point.commands.size(), 1u) << "delivered before 410 returns";
  EXPECT_EQ(point.commands[0], kExit);
  EXPECT_FALSE(menu->IsTracking());

  // An answer naming a disabled item, or cancelling, chooses nothing.
  for (int code : {static_cast<int>(CommandId(kFinish)), IDCANCEL}) {
    dialogs::SetResponder([&](const dialogs::Request&) { return dialogs::Answer::Code(code); });
    ASSERT_EQ(S_OK, Track(300, 250, true));
    EXPECT_FALSE(menu->IsTracking());
    EXPECT_EQ(point.commands.size(), 1u) << code;
  }
  ASSERT_FALSE(dialogs::Journal().empty());
  EXPECT_EQ(dialogs::Journal().back().request.dialog, menu->GetHWND()) << "the menu's window runs the loop";

  // The responder may click the menu like a user.
  dialogs::SetResponder([&](const dialogs::Request&) {
    qz::win::input::Click(ItemPoint(kCopy));
    return dialogs::Answer::Pending();
  });
  ASSERT_EQ(S_OK, Track(300, 250, true));
  ASSERT_EQ(point.commands.size(), 2u);
  EXPECT_EQ(point.commands[1], kCopy);

  // Without a responder the menu is cancelled at once.
  dialogs::SetResponder({});
  std::vector<std::string> lines;
  dialogs::SetLogSink([&](const std::string& l) { lines.push_back(l); });
  ASSERT_EQ(S_OK, Track(300, 250, true));
  EXPECT_EQ(point.commands.size(), 2u);
  EXPECT_FALSE(menu->IsTracking());
  EXPECT_EQ(lines.size(), 1u);
  dialogs::SetLogSink({});
}

}  // namespace
