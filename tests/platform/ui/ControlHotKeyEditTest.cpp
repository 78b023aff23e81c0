// The hot-key edit control: keys pressed while focused, what it shows,
// the change notifications and its two commands.
#include "ControlTestSupport.h"
#include "ui/HotKeyEdit.h"

namespace {

using uitest::Bag;
namespace input = qz::win::input;

class HotKeyEditTest : public uitest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Top(300, 100);
    // Registered on the parent panel, because that is where the control sends its change
    // notifications.
    ASSERT_EQ(S_OK, top->UIEventPoint()->RegisterEvent(WM_COMMAND, &HotKeyEditTest::OnCommand, this, UI_EVENT_BEFORE));
    edit = Make<CUIHotKeyEdit>(qz::ui::kClassHotKeyEdit, L"ID_Hotkey_EDIT", {10, 10, 200, 32});
    ASSERT_TRUE(edit);
  }
  static LRESULT OnCommand(IUIComponent*, UINT, WPARAM wParam, LPARAM, void* data, BOOL* handled) {
    auto* info = reinterpret_cast<UICommandInfo*>(wParam);
    auto* self = static_cast<HotKeyEditTest*>(data);
    // The combination is read back from the control while the notification runs, so each entry
    // also shows that the new value was stored before the parent was told.
    self->changes.push_back(std::wstring(info->id) + L":" + std::to_wstring(info->code) + L":" +
                            CUIHotKeyEdit::FormatHotKey(self->edit->GetModifiers(), self->edit->GetVirtualKey()));
    *handled = TRUE;
    return 0;
  }
  std::pair<int, int> Read() {
    Bag bag;
    EXPECT_EQ(edit->Execute(171, bag), S_OK);
    _variant_t m, k;
    bag.get()->GetValue(L"wResultModifiers", &m);
    bag.get()->GetValue(L"wResultVirtualKeyCode", &k);
    // Both numbers come back as 16-bit values, so uiVal is the field to read.
    EXPECT_EQ(m.vt, VT_UI2);
    return {m.uiVal, k.uiVal};
  }
  CUIHotKeyEdit* edit = nullptr;
  std::vector<std::wstring> changes;
};

TEST_F(HotKeyEditTest, FocusedItTakesTheCombinationAndReportsEachChange) {
  // The click gives the control the focus, which the key presses below depend on.
  input::Click(ScreenPoint(edit, 5, 5));
  ASSERT_EQ(GetFocus(), edit->GetHWND());
  input::KeyDown(VK_CONTROL);
  input::KeyDown(VK_MENU);
  input::KeyDown('Z');
  input::KeyUp('Z');
  input::KeyUp(VK_MENU);
  input::KeyUp(VK_CONTROL);
  // Three keys go down and three changes are heard. The releases add none: once Z has completed
  // the combination, letting go of the keys leaves it in place.
  EXPECT_EQ(changes, (std::vector<std::wstring>{L"ID_Hotkey_EDIT:768:Ctrl", L"ID_Hotkey_EDIT:768:Ctrl + Alt",
                                                L"ID_Hotkey_EDIT:768:Ctrl + Alt + Z"}));
  EXPECT_EQ(Read(), std::make_pair(static_cast<int>(HOTKEYF_CONTROL | HOTKEYF_ALT), static_cast<int>('Z')));

  // Backspace alone clears; a modifier released before any key follows.
  input::Press(VK_BACK);
  EXPECT_EQ(Read(), std::make_pair(0, 0));
  input::KeyDown(VK_SHIFT);
  input::KeyUp(VK_SHIFT);
  // Shift was released before a key joined it, so the control fell back to empty. The last entry
  // holds the text FormatHotKey gives for no combination.
  EXPECT_EQ(changes.back(), L"ID_Hotkey_EDIT:768:\u65E0");
  EXPECT_EQ(Read(), std::make_pair(0, 0));
}

TEST_F(HotKeyEditTest, CommandsSetAndReadAndADisabledControlIgnoresKeys) {
  Bag set;
  _variant_t m, k;
  m.vt = VT_UI2;
  m.uiVal = HOTKEYF_SHIFT;
  k.vt = VT_UI2;
  // The function keys have consecutive codes, so VK_F1 + 4 is F5, as the formatted text below
  // confirms.
  k.uiVal = VK_F1 + 4;
  set.Set(L"wModifiers", m).Set(L"wVirtualKeyCode", k);
  EXPECT_EQ(edit->Execute(172, set), S_OK);
  EXPECT_EQ(Read(), std::make_pair(static_cast<int>(HOTKEYF_SHIFT), VK_F1 + 4));
  EXPECT_EQ(CUIHotKeyEdit::FormatHotKey(edit->GetModifiers(), edit->GetVirtualKey()), L"Shift + F5");
  EXPECT_TRUE(changes.empty()) << "set by the owner: no notification";
  EXPECT_EQ(edit->Execute(171, nullptr), static_cast<HRESULT>(0x80030057));

  EXPECT_EQ(edit->UIProperty()->SetProperty(L"AccName", _variant_t(L"Screen capture")), S_OK);
  EXPECT_EQ(edit->AccName(), L"Screen capture");
  edit->UIProperty()->SetProperty(L"Enable", _variant_t(false));
  input::Click(ScreenPoint(edit, 5, 5));
  input::Press('Q');
  // Still the combination set by command 172: neither the click nor Q has replaced it.
  EXPECT_EQ(Read(), std::make_pair(static_cast<int>(HOTKEYF_SHIFT), VK_F1 + 4));
}

}  // namespace
