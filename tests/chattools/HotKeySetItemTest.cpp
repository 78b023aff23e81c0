// One hot-key row from the theme's skin: the record it shows, the conflict
// marks, what it reports back, and the user's changes on the bus.
#include "chattools/HotKeySetItem.h"

#include "ChatToolsTestSupport.h"
#include "ui/CheckBox.h"
#include "ui/HotKeyEdit.h"
#include "win/Input.h"

namespace {

using namespace chattest;
namespace input = qz::win::input;

class HotKeySetItemTest : public ChatToolsTest {
 protected:
  // `row` owns the component, while `item`, `box` and `edit` are raw pointers into it or its
  // children and are valid only as long as it lives. A failed ASSERT leaves this function at once.
  void SetUp() override {
    ChatToolsTest::SetUp();
    host = Make(L"Panel", Bag().Rect(100, 100, 400, 60).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE))));
    IUIComponent* c = CUIHelper::LoadUIComponent(0, L"IM\\hotkey_item.xml", L"ID_HotkeyItem", host, nullptr);
    ASSERT_TRUE(c);
    // Attach takes over the reference that LoadUIComponent returned without adding another, so
    // releasing `row` later gives it back exactly once.
    row.Attach(c);
    item = dynamic_cast<CHotKeySetItem*>(CUIComponent::FromInterface(row));
    ASSERT_TRUE(item);
    box = dynamic_cast<CUICheckBox*>(CUIComponent::FromInterface(row->UIGetChildComponentByName(CHotKeySetItem::kCheckBoxId)));
    edit = dynamic_cast<CUIHotKeyEdit*>(CUIComponent::FromInterface(row->UIGetChildComponentByName(CHotKeySetItem::kEditId)));
    ASSERT_TRUE(box && edit);
    // The listener is made last and listens for the change message alone, so a test starts with an
    // empty record.
    bus = BusListener::Make({CHotKeySetItem::kChangeMsg});
  }
  // The listener and the row are let go before the base class tears down the host they were made
  // under.
  void TearDown() override {
    bus = nullptr;
    row.Release();
    ChatToolsTest::TearDown();
  }
  // Sends a full record through command 1060. The type and the three names are fixed, so a test
  // varies just the two flags and the key.
  void Show(LONG buse, LONG benable, DWORD mods, DWORD vk) {
    HotKeyInfo info;
    info.type = 3;
    info.apiId = L"capture";
    info.action = L"screencap";
    info.name = L"截屏";
    info.buse = buse;
    info.benable = benable;
    info.fsModifiers = mods;
    info.vk = vk;
    EXPECT_EQ(row->Execute(1060, HotKeyInfoToXParam(info)), S_OK);
  }
  HotKeyInfo Announced(size_t k) {
    HotKeyInfo info;
    info.benable = -5;
    // at() throws for a message that was not heard, so the tests assert the count before they call
    // this.
    XParamToHotKeyInfo(bus->heard.at(k).bag, info);
    return info;
  }
  CComPtr<IUIComponent> host;
  CComPtr<IUIComponent> row;
  CHotKeySetItem* item = nullptr;
  CUICheckBox* box = nullptr;
  CUIHotKeyEdit* edit = nullptr;
  CComPtr<BusListener> bus;
};

TEST_F(HotKeySetItemTest, ARecordShowsInTheControlsAndRoundTripsItsBagForm) {
  Show(1, 1, HOTKEYF_CONTROL | HOTKEYF_ALT, 'Z');
  EXPECT_EQ(box->GetCheck(), 1u);
  _variant_t caption;
  box->UIProperty()->GetProperty(L"Caption", &caption);
  EXPECT_EQ(std::wstring(static_cast<_bstr_t>(caption)), L"截屏");
  EXPECT_EQ(CUIHotKeyEdit::FormatHotKey(edit->GetModifiers(), edit->GetVirtualKey()), L"Ctrl + Alt + Z");
  EXPECT_TRUE(edit->IsEnabledControl());
  EXPECT_EQ(edit->AccName(), L"截屏");
  EXPECT_EQ(item->Info().type, 3);

  // Values over 16 bits keep their low 16 bits; missing fields stay.
  IXParamPtr partial = NewCoreXParamPtr();
  XParamNodePtr root;
  partial->GetRoot(&root);
  XParamNodeWriter vk(L"vk", root);
  // The bag holds nothing but this one field. 0x10041 cut to 16 bits is 0x41, the key 'A', and the
  // name set by Show stays in place.
  vk.SetLong(0x10041);
  EXPECT_EQ(row->Execute(1060, partial), S_OK);
  EXPECT_EQ(item->Info().vk, 0x41u);
  EXPECT_EQ(item->Info().apiId, CString(L"capture"));

  // A row that may not change: both controls disabled, the edit keeps what it showed.
  Show(1, 0, HOTKEYF_SHIFT, 'Q');
  EXPECT_FALSE(box->IsEnabledControl());
  EXPECT_FALSE(edit->IsEnabledControl());
  // The 'A' comes from the partial record above. The new record's 'Q' is not shown, because the
  // edit is not updated while changes are disallowed.
  EXPECT_EQ(edit->GetVirtualKey(), 'A');

  Bag out;
  EXPECT_EQ(row->Execute(1067, out), S_OK);
  _variant_t use, action, mods;
  out.get()->GetValue(L"bUse", &use);
  out.get()->GetValue(L"bstrAction", &action);
  out.get()->GetValue(L"fsModifiers", &mods);
  // The flag was given as 1 and comes back as a 16-bit integer of -1, so a caller should test it
  // for non-zero and not for 1.
  EXPECT_EQ(use.vt, VT_I2);
  EXPECT_EQ(use.iVal, -1);
  EXPECT_EQ(std::wstring(static_cast<_bstr_t>(action)), L"screencap");
  EXPECT_EQ(mods.vt, VT_UI2);
  // Command 1067 writes its answer into the bag and therefore needs one, unlike 1061, which
  // accepts null.
  EXPECT_EQ(row->Execute(1067, nullptr), E_POINTER);
  EXPECT_TRUE(bus->heard.empty()) << "the host's own changes are not announced";
}

TEST_F(HotKeySetItemTest, ConflictMarksFollowTheFlagOnlyWhenItChanges) {
  IUIComponent* image = row->UIGetChildComponentByName(CHotKeySetItem::kConflictImageId);
  IUIComponent* text = row->UIGetChildComponentByName(CHotKeySetItem::kConflictTextId);
  ASSERT_TRUE(image && text);
  EXPECT_FALSE(image->UIIsVisible());
  IXParamPtr on = NewCoreXParamPtr();
  XParamNodePtr root;
  on->GetRoot(&root);
  // The flag is the value of the root node itself, not of a named child as in the record's bag.
  root->SetBool(true);
  EXPECT_EQ(row->Execute(1061, on), S_OK);
  EXPECT_TRUE(item->Conflict());
  EXPECT_TRUE(image->UIIsVisible());
  EXPECT_TRUE(text->UIIsVisible());
  // Sending null is thus a short way to clear the marks: both the image and the stored flag go
  // back to off.
  EXPECT_EQ(row->Execute(1061, nullptr), S_OK) << "a null bag counts as false";
  EXPECT_FALSE(image->UIIsVisible());
  EXPECT_FALSE(item->Conflict());
}

TEST_F(HotKeySetItemTest, TheUsersChangesAreStoredAndAnnounced) {
  Show(0, 1, 0, 0);
  // The edit needs both flags. Here changes are allowed but the key is not in use, so it starts
  // disabled, and ticking the box enables it.
  EXPECT_FALSE(edit->IsEnabledControl());
  input::Click(ScreenAt(box->GetHWND(), 5, 8));
  ASSERT_EQ(bus->heard.size(), 1u);
  EXPECT_EQ(Announced(0).buse, 1);
  EXPECT_TRUE(edit->IsEnabledControl());

  input::Click(ScreenAt(edit->GetHWND(), 5, 5));
  // Ctrl alone is not a complete key, so the count stays at 1. Pressing K completes it, and the
  // two releases add nothing: the count is exactly 2 after all of them.
  input::KeyDown(VK_CONTROL);  // only a modifier: nothing yet
  EXPECT_EQ(bus->heard.size(), 1u);
  input::KeyDown('K');
  input::KeyUp('K');
  input::KeyUp(VK_CONTROL);
  ASSERT_EQ(bus->heard.size(), 2u);
  EXPECT_EQ(Announced(1).fsModifiers, static_cast<DWORD>(HOTKEYF_CONTROL));
  EXPECT_EQ(Announced(1).vk, static_cast<DWORD>('K'));
  // The row's own record has changed too, so the host can read the new key from the row as well as
  // from the bus.
  EXPECT_EQ(item->Info().vk, static_cast<DWORD>('K'));

  // Backspace is treated as a command to clear and not as a key to record: both the key and its
  // modifiers go to 0.
  input::Press(VK_BACK);  // cleared: stored and announced
  ASSERT_EQ(bus->heard.size(), 3u);
  EXPECT_EQ(Announced(2).vk, 0u);
  EXPECT_EQ(Announced(2).fsModifiers, 0u);
}

}  // namespace
