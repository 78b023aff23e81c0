// The popup-menu holder: load from a skin, show at a point, the pick
// reaching the event point.
#include "frame/PopupMenuHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/ComponentHelpers.h"
#include "platform/ui/UITestSupport.h"
#include "platform/win/TestRoot.h"
#include "ui/SkinManager.h"
#include "ui/ThemePath.h"
#include "ui/UIHelper.h"

namespace {

// A menu that, shown with command 410, picks "ID_Item2" at once.
class FakeMenu : public CWindowComponentBase {
 public:
  // Static, so the count can still be read after the menus are gone.
  static inline int destroyed = 0;
  // The newest menu. The destructor does not clear it, so it may be followed only while that menu
  // is alive.
  static inline FakeMenu* last = nullptr;
  static inline int made = 0;
  const int serial = ++made;  // identity that outlives the object
  LONG x = -1, y = -1;
  // Starts at 1, which is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a value never read
  // from the bag is noticeable.
  SHORT modal = 1;
  std::wstring element;
  FakeMenu() { last = this; }
  ~FakeMenu() override { ++destroyed; }

  // Records which skin element the menu was loaded for, then passes the property on so the base
  // class still sees it.
  HRESULT SetProperty2_GlobalPropID(LONG id, const VARIANT& value) override {
    if (id == UI_GLOBAL_PROP_MENU_ELEMENT && value.vt == VT_BSTR) element = value.bstrVal;
    return CWindowComponentBase::SetProperty2_GlobalPropID(id, value);
  }
  // Stands in for the modal menu loop: it notes the arguments from the bag and sends the pick
  // before returning. TRUE means the command was handled; success or refusal travels separately in
  // *result.
  BOOL ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) override {
    if (command != UI_CMD_TRACK_POPUP_MENU) return CWindowComponentBase::ProcessExecuteCommand(command, bag, result);
    _variant_t v;
    bag->GetValue(L"x", &v);
    x = v.lVal;
    bag->GetValue(L"y", &v);
    y = v.lVal;
    bag->GetValue(L"DoModal", &v);
    modal = v.iVal;
    _variant_t ptr;
    bag->GetValue(L"EventPointPtr", &ptr);
    // The event point crosses the bag as a 64-bit integer, so it is narrowed to pointer size
    // before the cast.
    auto* receiver = reinterpret_cast<IUIEventPoint*>(static_cast<intptr_t>(ptr.llVal));
    *result = receiver ? S_OK : E_POINTER;
    if (receiver) {
      // Lives on this stack frame and is passed by address, so a receiver must copy what it wants
      // before DispatchEvent returns.
      UICommandInfo info{0, m_hWnd, L"ID_Item2"};
      LRESULT r = 0;
      BOOL handled = FALSE;
      receiver->DispatchEvent(this, WM_COMMAND, m_hWnd, reinterpret_cast<WPARAM>(&info),
                              reinterpret_cast<LPARAM>(m_hWnd), &r, &handled);
    }
    return TRUE;
  }
};

// Keeps the ids of the WM_COMMAND events it receives.
class Receiver : public CNoneWindowComponentBase {
 public:
  std::wstring picked;
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    if (id == WM_COMMAND) {
      const auto* info = reinterpret_cast<const UICommandInfo*>(w);
      // Written in another case than the "ID_Item2" that is sent, so the match also shows that ids
      // are compared without case. The stored text is the id as sent.
      if (IsComponentID(info, L"id_item2")) picked = info->id;
    }
    return CNoneWindowComponentBase::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
};

class PopupMenuHelperTest : public qztest::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    qz::win::testing::Reset();
    Write("theme/menus/main.xml",
          "<Skin><Component Class=\"TestMenu\" ID=\"ID_MainMenu\" Width=\"120\" Height=\"80\"/></Skin>");
    qz::ui::SetThemeRoot(Win("theme").c_str());
    CUIHelper::GetSkinManager()->Flush();
    // Turns the Class "TestMenu" of the skin file into a FakeMenu. Null for other names leaves
    // them to be created elsewhere. The returned number is kept because TearDown needs it to
    // remove the factory.
    factory = qz::ui::AddComponentFactory([](LPCWSTR name) -> IUIComponent* {
      if (std::wstring(name) != L"TestMenu") return nullptr;
      return uitest::New<FakeMenu>(L"TestMenu");
    });
  }
  void TearDown() override {
    qz::ui::RemoveComponentFactory(factory);
    // The theme root lies under the base fixture's root, so it is put back before the base tears
    // down.
    qz::ui::SetThemeRoot(L"");
    qz::win::testing::Reset();
    TempRootTest::TearDown();
  }
  int factory = 0;
};

TEST_F(PopupMenuHelperTest, ShowsTheLoadedMenuAndThePickReachesTheEventPoint) {
  FakeMenu::destroyed = 0;
  // Created outside the inner scope because it must outlive the holder; its reference is released
  // by hand at the end.
  Receiver* receiver = uitest::New<Receiver>();
  {
    CPopupMenuHelper menu;
    EXPECT_FALSE(menu.TrackPopup(10, 20, receiver->UIEventPoint(), 1)) << "no menu yet";
    ASSERT_TRUE(menu.LoadMenu(0, L"menus\\main.xml", L"ID_MainMenu", nullptr));
    FakeMenu* shown = FakeMenu::last;
    // Compared by serial rather than by address, since a new menu may be allocated where the old
    // one was freed.
    const int shownSerial = shown->serial;
    EXPECT_EQ(shown->element, L"ID_MainMenu");

    EXPECT_TRUE(menu.TrackPopup(300, 400, receiver->UIEventPoint(), 1));
    EXPECT_EQ(shown->x, 300);
    EXPECT_EQ(shown->y, 400);
    // The modal argument 1 arrives as VARIANT_TRUE, which is -1.
    EXPECT_EQ(shown->modal, -1);
    EXPECT_EQ(receiver->picked, L"ID_Item2");
    EXPECT_TRUE(menu.TrackPopup(1, 2, receiver->UIEventPoint(), 0));
    EXPECT_EQ(shown->modal, 0);
    EXPECT_FALSE(menu.TrackPopup(1, 2, nullptr, 0)) << "the menu's refusal is reported";

    // Loading again replaces the menu; a failed load leaves none.
    ASSERT_TRUE(menu.LoadMenu(0, L"menus\\main.xml", L"ID_MainMenu", nullptr));
    EXPECT_NE(FakeMenu::last->serial, shownSerial);
    // The file is found but the element is not. The menu loaded just before is dropped all the
    // same, so the holder is empty afterwards.
    EXPECT_FALSE(menu.LoadMenu(0, L"menus\\main.xml", L"ID_NoSuchMenu", nullptr));
    EXPECT_EQ(menu.Menu(), nullptr);
    EXPECT_FALSE(menu.TrackPopup(1, 2, receiver->UIEventPoint(), 0));
    ASSERT_TRUE(menu.LoadMenu(0, L"menus\\main.xml", L"ID_MainMenu", nullptr));
  }
  // Three loads succeeded: the first menu went when the second replaced it, the second at the
  // failed load, and the third when the holder left its scope.
  EXPECT_EQ(FakeMenu::destroyed, 3) << "every menu released, the last by the holder";
  receiver->Release();
}

}  // namespace
