// Buttons, check boxes, labels and images: their looks under the pointer,
// the WM_COMMAND they send, and a picture of a few controls together.
#include <set>

#include "ControlTestSupport.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/RichEdit.h"
#include "ui/TextLabel.h"
#include "win/Clock.h"
#include "win/Edit.h"

namespace {

using qz::win::input::ButtonDown;
using qz::win::input::ButtonUp;
using qz::win::input::Click;
using qz::win::input::MoveTo;

class Controls : public uitest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Top();
    // The fixture itself is passed as the data pointer, which is how the static handler finds its
    // way back to the command list. Top() has to come first, since it provides the panel used
    // here.
    ASSERT_EQ(S_OK, top->UIEventPoint()->RegisterEvent(WM_COMMAND, &Controls::OnCommand, this, UI_EVENT_BEFORE));
  }
  // What the panel hears: "ID:code".
  static LRESULT OnCommand(IUIComponent*, UINT, WPARAM wParam, LPARAM, void* data, BOOL* handled) {
    // WPARAM carries a pointer to the command record here, not the packed id and code of a plain
    // WM_COMMAND.
    auto* info = reinterpret_cast<UICommandInfo*>(wParam);
    static_cast<Controls*>(data)->commands.push_back(std::wstring(info->id) + L":" + std::to_wstring(info->code));
    *handled = TRUE;
    return 0;
  }
  std::vector<std::wstring> commands;
};

TEST_F(Controls, ButtonLooksFollowThePointerAndAClickSendsItsId) {
  auto* b = Make<CUIButton>(qz::ui::kClassButton, L"ID_OK", {20, 20, 80, 44});
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(S_OK, b->SetProperty(L"Image", _variant_t(L"common\\button.png")));
  b->SetProperty(L"Caption", _variant_t(L"OK"));
  std::set<uint32_t> colours;
  // Reads one fixed pixel inside the button. Equal colours collapse in the set, so four samples
  // leave four entries only if the four looks differ at that point.
  auto sample = [&] { colours.insert(PixelOf(b->GetHWND(), 4, 12)); };

  EXPECT_EQ(b->GetLook(), CUIButton::kNormal);
  sample();
  MoveTo(ScreenPoint(b, 30, 12));
  EXPECT_EQ(b->GetLook(), CUIButton::kHot);
  sample();
  ButtonDown(qz::win::input::Button::Left, ScreenPoint(b, 30, 12));
  EXPECT_EQ(b->GetLook(), CUIButton::kPressed);
  sample();
  // Dragged off while pressed: no longer pressed-looking, and no click on release.
  MoveTo(ScreenPoint(b, 200, 12));
  // The button is 60 wide (20 to 80), so x = 200 in its own coordinates is well outside it
  // although the mouse button is still down.
  EXPECT_EQ(b->GetLook(), CUIButton::kNormal);
  ButtonUp(qz::win::input::Button::Left, ScreenPoint(b, 200, 12));
  EXPECT_TRUE(commands.empty());

  Click(ScreenPoint(b, 30, 12));
  // Exactly one: the press that was dragged off and released outside has added nothing.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], L"ID_OK:0");

  b->SetProperty(L"Enable", _variant_t(false));
  EXPECT_EQ(b->GetLook(), CUIButton::kDisabled);
  // The fourth sample, after normal, hot and pressed.
  sample();
  Click(ScreenPoint(b, 30, 12));
  EXPECT_EQ(commands.size(), 1u) << "a disabled button sends nothing";
  EXPECT_EQ(colours.size(), 4u) << "each look shows its own cell";

  // A plain WM_COMMAND reaches a window that is not a framework component too.
  b->SetProperty(L"Enable", _variant_t(true));
  // Typed characters go to the window with the focus, so the button needs it before Space can
  // press it. It was enabled again just above, as a disabled one would send nothing.
  SetFocus(b->GetHWND());
  qz::win::input::Char(L' ');
  EXPECT_EQ(commands.size(), 2u) << "Space presses the focused button";
}

TEST_F(Controls, CheckBoxTogglesAndShowsItsCell) {
  auto* c = Make<CUICheckBox>(qz::ui::kClassCheckBox, L"ID_AGREE", {20, 60, 180, 80});
  ASSERT_NE(c, nullptr);
  c->SetProperty(L"Caption", _variant_t(L"Remember me"));
  EXPECT_EQ(c->GetCell(), 0);
  // The colour inside the box while it is unchecked, kept for comparison once it is checked.
  const uint32_t clear = PixelOf(c->GetHWND(), 7, 10);

  struct Step {
    UINT before, after;
  };
  // A click on an indeterminate box checks it, so clicking never leads back to the third state; it
  // has to be set by the program.
  const Step steps[] = {{BST_UNCHECKED, BST_CHECKED}, {BST_CHECKED, BST_UNCHECKED}, {BST_INDETERMINATE, BST_CHECKED}};
  for (const Step& s : steps) {
    // Setting the state from code sends no command: three rounds of SetCheck and Click leave three
    // commands in the list below.
    c->SetCheck(s.before);
    Click(ScreenPoint(c, 7, 10));
    EXPECT_EQ(c->GetCheck(), s.after) << s.before;
  }
  EXPECT_EQ(commands, std::vector<std::wstring>(3, L"ID_AGREE:0"));
  MoveTo(ScreenPoint(c, 100, 10));
  // The cell number is the look plus four times the check state. Hot is 1 and checked is 1, so the
  // cell is 1 + 4 = 5.
  EXPECT_EQ(c->GetCell(), 1 + 4 * 1) << "hot and checked";
  EXPECT_NE(PixelOf(c->GetHWND(), 7, 10), clear);

  // "Check" as the skin or the library writes it.
  c->SetProperty(L"Check", _variant_t(false));
  EXPECT_EQ(c->GetCheck(), BST_UNCHECKED);
  // The property takes a boolean as well as a number: false gives unchecked, and 2 gives the
  // indeterminate state.
  c->SetProperty(L"Check", _variant_t(2L));
  EXPECT_EQ(c->GetCheck(), BST_INDETERMINATE);
  EXPECT_EQ(E_QZ_INVALIDARG, c->SetProperty(L"Check", _variant_t(7L)));

  c->SetProperty(L"Enable", _variant_t(false));
  Click(ScreenPoint(c, 7, 10));
  // Neither the refused value 7 nor the click on the disabled box has changed the state set before
  // them.
  EXPECT_EQ(c->GetCheck(), BST_INDETERMINATE);
  // Disabled is look 3 and indeterminate is state 2, so the cell is 3 + 8 = 11.
  EXPECT_EQ(c->GetCell(), 3 + 4 * 2);
  EXPECT_EQ(commands.size(), 3u);

  // The tooltip text shows after the pointer rests on the box.
  c->SetProperty(L"Enable", _variant_t(true));
  ASSERT_EQ(S_OK, c->SetProperty(L"ToolTip", _variant_t(L"Keeps you signed in")));
  MoveTo(ScreenPoint(c, 50, 10));
  MoveTo(ScreenPoint(c, 51, 10));
  // The tooltip comes after a delay, so the clock has to run on with the pointer at rest before
  // its window is inspected.
  qz::win::RunFor(1500);
  qz::win::tooltip::State s;
  ASSERT_TRUE(qz::win::tooltip::Inspect(c->GetToolTipWindow(), s));
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(s.shownText, L"Keeps you signed in");
}

TEST_F(Controls, LabelLinksAndImagesSendCommandsWhenClicked) {
  auto* link = Make<CUITextLabel>(qz::ui::kClassTextLabel, L"MORE_COLOR", {20, 20, 160, 40});
  auto* caption = Make<CUITextLabel>(qz::ui::kClassTextLabel, L"CAPTION", {20, 50, 160, 70});
  // Both labels receive the same set of property ids; what differs is the text, the colour and the
  // three flags, which are true for the link and false for the plain caption.
  for (auto* label : {link, caption}) {
    const bool isLink = label == link;
    label->SetProperty2_GlobalPropID(615, _variant_t(true));
    label->SetProperty2_GlobalPropID(78, _variant_t(isLink ? L"More colours..." : L"Custom"));
    label->SetProperty2_GlobalPropID(592, _variant_t(true));
    _variant_t colour;
    // The type is set by hand so that the colour arrives as an unsigned VT_UI4 value.
    colour.vt = VT_UI4;
    colour.ulVal = isLink ? 0x020A8368u : 0u;
    ASSERT_EQ(S_OK, label->SetProperty2_GlobalPropID(552, colour));
    for (LONG id : {401L, 280L, 195L}) ASSERT_EQ(S_OK, label->SetProperty2_GlobalPropID(id, _variant_t(isLink)));
  }
  Click(ScreenPoint(caption, 10, 10));
  EXPECT_TRUE(commands.empty()) << "not a link";
  MoveTo(ScreenPoint(link, 10, 10));
  // Loading a system cursor returns a shared handle, the same one each time, so comparing handles
  // is enough to identify the hand.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  Click(ScreenPoint(link, 10, 10));
  EXPECT_EQ(commands, std::vector<std::wstring>{L"MORE_COLOR:0"});
  _variant_t text;
  // The text was set through id 78 and is read back by name, which shows that both lead to the
  // same property.
  link->GetProperty(L"Caption", &text);
  EXPECT_STREQ(text.bstrVal, L"More colours...");

  auto* image = Make<CUIImage>(qz::ui::kClassImage, L"ID_IMAGE_RENDER", {20, 80, 100, 120});
  // The image gets its hand cursor from this property, where the label got it by being a link.
  ASSERT_EQ(S_OK, image->SetProperty2_GlobalPropID(114, _variant_t(L"Hand")));
  ASSERT_EQ(S_OK, image->SetProperty2_GlobalPropID(592, _variant_t(true)));
  ASSERT_EQ(S_OK, image->SetProperty2_GlobalPropID(726, _variant_t(false)));
  ASSERT_EQ(S_OK, image->SetProperty2_GlobalPropID(266, _variant_t(L"common\\checkbox.png")));
  EXPECT_TRUE(image->HasImage());
  MoveTo(ScreenPoint(image, 40, 20));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  Click(ScreenPoint(image, 40, 20));
  // The link's command is still in the list, so the newest entry is the one to check.
  EXPECT_EQ(commands.back(), L"ID_IMAGE_RENDER:0");
  // Setting a path that cannot be loaded also drops the picture shown before; the control does not
  // keep the old one.
  image->SetProperty2_GlobalPropID(266, _variant_t(L"no\\such.png"));
  EXPECT_FALSE(image->HasImage()) << "a missing file shows nothing";
}

TEST_F(Controls, APanelOfControlsLooksPlainAndLegible) {
  top->UISetRect(RECT{100, 100, 420, 330}, TRUE);
  auto* label = Make<CUITextLabel>(qz::ui::kClassTextLabel, L"L", {12, 10, 300, 28});
  label->SetProperty(L"Caption", _variant_t(L"Rename the contact:"));
  auto* edit = Make<CUIEdit>(qz::ui::kClassEdit, L"E", {12, 32, 300, 56});
  edit->SetProperty(L"Caption", _variant_t(L"Alice Example"));
  auto* box = Make<CUICheckBox>(qz::ui::kClassCheckBox, L"C", {12, 64, 300, 84});
  box->SetProperty(L"Caption", _variant_t(L"Show in the contact list"));
  box->SetCheck(BST_CHECKED);
  auto* link = Make<CUITextLabel>(qz::ui::kClassTextLabel, L"K", {12, 90, 300, 108});
  link->SetProperty(L"Caption", _variant_t(L"More options"));
  link->SetProperty(L"IsLink", _variant_t(true));
  auto* rich = Make<CUIRichEdit>(qz::ui::kClassRichEdit, L"R", {12, 114, 300, 170});
  SendMessageW(rich->GetHWND(), EM_SETBKGNDCOLOR, 0, 0xE1FFFF);
  rich->SetRichText(L"{\\rtf1 A rich tooltip shows text on a pale yellow background.\\par Second line.}", 936);
  auto* ok = Make<CUIButton>(qz::ui::kClassButton, L"OK", {120, 186, 200, 210});
  ok->SetProperty(L"Caption", _variant_t(L"OK"));
  ok->SetProperty(L"Image", _variant_t(L"common\\button.png"));
  auto* cancel = Make<CUIButton>(qz::ui::kClassButton, L"CANCEL", {210, 186, 290, 210});
  cancel->SetProperty(L"Caption", _variant_t(L"Cancel"));
  // The picture is for looking at; the test itself checks just the two pixels below.
  SavePng(top->GetHWND(), "control_panel.png");

  // The edit's field is white inside a frame; the rich edit shows its colour.
  EXPECT_EQ(PixelOf(top->GetHWND(), 12 + 250, 32 + 12), 0xFFFFFFFFu);
  // The point (292, 164) lies inside the rich edit, which ends at (300, 170). EM_SETBKGNDCOLOR
  // took a COLORREF, blue first: 0xE1FFFF is blue E1, green FF, red FF. PixelOf reports alpha,
  // red, green, blue, hence 0xFFFFFFE1.
  EXPECT_EQ(PixelOf(top->GetHWND(), 12 + 280, 114 + 50), 0xFFFFFFE1u);
}

}  // namespace
