// Built-in controls loaded from a skin by their class names: a popup with a
// rich edit whose resize request reaches the popup's event sink, and a menu
// whose items the skin lists.
#include "SkinTestSupport.h"
#include "ui/PopupMenu.h"
#include "ui/RichEdit.h"
#include "ui/UICore.h"
#include "ui/UIEventBase.h"

using namespace skintest;

namespace {

// Two root components share one file and are loaded separately by ID. The rich edit sits 1 pixel
// inside the panel on each side and is anchored to all four, so its width follows the panel's. The
// separator is listed between the two items, which fixes its index at 1.
const char kSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Skin>
  <Component Class="Panel" ID="ID_RichTooltip" Left="10" Top="10" Width="220" Height="60"
             Style="WS_POPUP|WS_VISIBLE" BackgroundColor="#FFFFE1">
    <Component Class="RichEdit" ID="ID_RichEdit" Left="1" Top="1" Width="218" Height="58" Anchor="Left|Top|Right|Bottom"/>
  </Component>
  <Component Class="coolmenu" ID="ID_COMMON_MENU" Width="10" Height="10">
    <Component Class="coolmainmenuitem" ID="ID_OPEN" Caption="Open"/>
    <Component Class="splitmenuitem" ID="ID_SEP"/>
    <Component Class="coolmainmenuitem" ID="ID_CLOSE" Caption="Close"/>
  </Component>
</Skin>
)";

// The popup's event sink: records what the rich edit asks and the menu sends.
class Sink : public CStaticEvent {
 public:
  using CStaticEvent::CStaticEvent;
  std::vector<int> requestedHeights;
  std::vector<std::wstring> commands;
  // Recording comes first, then the base class dispatches as usual, so handlers registered on the
  // sink still run. `l` is read as a notification header only for WM_NOTIFY, and `w` as a
  // UICommandInfo pointer only for WM_COMMAND; for other messages they hold something else.
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    if (id == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == EN_REQUESTRESIZE) {
      const RECT& rc = reinterpret_cast<REQRESIZE*>(l)->rc;
      requestedHeights.push_back(rc.bottom - rc.top);
    }
    if (id == WM_COMMAND) commands.push_back(reinterpret_cast<UICommandInfo*>(w)->id);
    return CStaticEvent::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
};

class ControlSkin : public SkinTest {
 protected:
  void TearDown() override {
    // The setting is made through a free function and outlives the test, so it is reset here to
    // keep fixed metrics out of later tests.
    qz::text::SetFixedMetrics(false);
    SkinTest::TearDown();
  }
};

TEST_F(ControlSkin, RichEditInAPopupAndAMenuWithItemsLoadByClassName) {
  qz::text::SetFixedMetrics(true);
  WriteSkin("EService/Richtooltip.xml", kSkin);
  // Declared before `popup` and `menu`, the sink is destroyed after them, so it outlasts the
  // components that are given its address.
  Sink sink;
  Held popup;
  ASSERT_EQ(S_OK, CUIHelper::LoadUIComponent2(0, L"EService\\Richtooltip.xml", L"ID_RichTooltip", nullptr, &sink,
                                              &popup));
  // The cast also proves that the class name in the skin produced the real rich edit and not some
  // generic component.
  auto* edit = dynamic_cast<CUIRichEdit*>(popup->UIGetChildComponentByName(L"ID_RichEdit"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetParentWindow(), popup->GetHWND()) << "a child window of the popup";

  uitest::Bag set;
  set.Set(L"CanUndo", _variant_t(true)).Set(L"Text", _variant_t(L"a rich tooltip from the skin with several words"));
  ASSERT_EQ(S_OK, edit->Execute(UI_CMD_RICHEDIT_SETTEXT, set));
  uitest::Bag get;
  get.Set(L"Start", _variant_t(0L)).Set(L"End", _variant_t(-1L));
  ASSERT_EQ(S_OK, edit->Execute(UI_CMD_RICHEDIT_GETTEXTRANGE, get));
  _variant_t text;
  get.get()->GetValue(L"String", &text);
  EXPECT_STREQ(text.bstrVal, L"a rich tooltip from the skin with several words");

  // The popup narrows; the anchored rich edit follows and asks for more height.
  SendMessageW(edit->GetHWND(), EM_REQUESTRESIZE, 0, 0);
  // Narrowing the popup from 220 to 80 takes the anchored edit from 218 to 78, so the same words
  // wrap onto more lines.
  SetWindowPos(popup->GetHWND(), nullptr, 0, 0, 80, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(edit->GetHWND(), EM_REQUESTRESIZE, 0, 0);
  // Exactly two: no event mask was set, so neither SETTEXT nor the resize asks by itself, and only
  // the two explicit messages count.
  ASSERT_EQ(sink.requestedHeights.size(), 2u);
  EXPECT_GT(sink.requestedHeights[1], sink.requestedHeights[0]);

  // The menu's items come from the skin; a modal pick reaches the sink.
  Held menu;
  // The menu is loaded under the popup with no sink of its own; the pick finds its receiver
  // through EventPointPtr below.
  ASSERT_EQ(S_OK, CUIHelper::LoadUIComponent2(0, L"EService\\Richtooltip.xml", L"ID_COMMON_MENU", popup, nullptr,
                                              &menu));
  auto* popupMenu = dynamic_cast<CUIPopupMenu*>(menu.c);
  ASSERT_NE(popupMenu, nullptr);
  ASSERT_EQ(popupMenu->Items().size(), 3u);
  EXPECT_TRUE(popupMenu->Items()[1]->IsSeparator());
  qz::win::dialogs::SetResponder([](const qz::win::dialogs::Request& r) {
    EXPECT_EQ(r.kind, qz::win::dialogs::Kind::Menu);
    // The answer is the command id that the core gives for the name, not the item's position.
    return qz::win::dialogs::Answer::Code(static_cast<int>(GetUICoreInstance()->GetCommandID(L"ID_CLOSE")));
  });
  uitest::Bag track;
  track.Set(L"x", _variant_t(50L)).Set(L"y", _variant_t(50L)).Set(L"DoModal", _variant_t(-1L));
  // The cast to IUIEventPoint comes first because the integer must hold the address of that base,
  // which may differ from the address of the Sink itself.
  track.get()->SetInt64(L"EventPointPtr", reinterpret_cast<LONG_PTR>(static_cast<IUIEventPoint*>(&sink)));
  ASSERT_EQ(S_OK, menu->Execute(UI_CMD_MENU_TRACK, track));
  // The menu is modal, so the command has arrived by the time Execute returns and no messages need
  // to be pumped.
  EXPECT_EQ(sink.commands, std::vector<std::wstring>{L"ID_CLOSE"});
}

}  // namespace
