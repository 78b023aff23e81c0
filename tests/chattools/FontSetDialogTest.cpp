// The font panel with its own content: window kind, the boxes it fills on
// creation, commands that only take what the boxes offer, owner messages,
// the emoticon button and the colour exchange.
#include "chattools/FontSetDialog.h"

#include "FontTestSupport.h"
#include "chattools/ColorMessages.h"
#include "chattools/ColorSelWindow.h"
#include "win/Input.h"

namespace {

using namespace chattest;
namespace input = qz::win::input;

class FontSetDialogTest : public ChatToolsTest {
 protected:
  // The face list has to be replaced before a panel is made, because the panel fills its boxes on
  // creation. The setter receives a pointer, which stays valid because TestFaces() returns a
  // static vector.
  void SetUp() override {
    ChatToolsTest::SetUp();
    qz::text::SetFontFamiliesForTesting(&TestFaces());
    top = MakeOwner(nullptr, 100, 100, 500, 200);
  }
  // `top` is a raw pointer with a reference of its own, so it is destroyed and released by hand.
  // The null check covers a SetUp that stopped early. Resetting the face list keeps it from
  // leaking into later tests.
  void TearDown() override {
    if (top) {
      top->DestroyComponent();
      top->Release();
    }
    qz::text::SetFontFamiliesForTesting(nullptr);
    ChatToolsTest::TearDown();
  }
  // The panel as the capture makes it, under `parent` (null: none).
  CFontSetDialog* MakePanel(IUIComponent* parent) {
    Bag bag;
    bag.Rect(10, 20, 316, 27).Set(L"ID", _variant_t(L"ID_COMMON_FONT_SET_DIALOG"));
    if (parent) bag.Parent(parent);
    panel = Make(L"FontSetDialog", bag);
    // The result is a raw pointer that adds no reference; the `panel` member keeps the object
    // alive, so a second call would let go of the first panel. It is null if creation failed or
    // the component has another class.
    return panel ? dynamic_cast<CFontSetDialog*>(CUIComponent::FromInterface(panel)) : nullptr;
  }
  OwnerRecorder* top = nullptr;
  CComPtr<IUIComponent> panel;
};

TEST_F(FontSetDialogTest, LoadsItsContentAndFillsTheBoxesOnCreation) {
  CFontSetDialog* d = MakePanel(top);
  ASSERT_TRUE(d);
  // With a parent the panel is a child window; the next test covers the popup made without one.
  EXPECT_TRUE(GetWindowLongW(panel->GetHWND(), GWL_STYLE) & WS_CHILD);
  ASSERT_TRUE(d->FaceBox());
  ASSERT_TRUE(d->SizeBox());
  ASSERT_TRUE(d->ToolBar());
  // Enumeration order, each face once, no "@" or raster faces.
  EXPECT_EQ(Entries(d->FaceBox()), (std::vector<std::wstring>{L"arial", L"Arial", L"\u5B8B\u4F53", L"arial2"}));
  EXPECT_EQ(Entries(d->SizeBox()), (std::vector<std::wstring>{L"8", L"10", L"12", L"14", L"18", L"24", L"36"}));
  // The panel starts with a size of 16, which is not in the list, so the first entry ends up
  // selected.
  EXPECT_EQ(SelectedText(d->SizeBox()), L"8") << "16 is not offered";
  const _variant_t size = Answer(panel, 6);
  EXPECT_EQ(size.vt, VT_UI4);
  EXPECT_EQ(size.ulVal, 8u) << "the box's selection, not the stored 16";
}

TEST_F(FontSetDialogTest, WithoutAParentItIsATopLevelPopup) {
  MakePanel(nullptr);
  ASSERT_TRUE(panel);
  const LONG style = GetWindowLongW(panel->GetHWND(), GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CHILD);
}

TEST_F(FontSetDialogTest, FaceAndSizeChangeOnlyToWhatTheBoxesOffer) {
  CFontSetDialog* d = MakePanel(top);
  ASSERT_TRUE(d);
  Bag size;
  // Command 21 sets the size and 20 the face; 6 and 5 read them back. A value that its box does
  // not list returns S_FALSE, which still counts as success for SUCCEEDED(), and leaves the
  // selection alone. So 16 is refused and 12 stays.
  size.Set(L"Size", _variant_t(12L));
  EXPECT_EQ(panel->Execute(21, size), S_OK);
  EXPECT_EQ(SelectedText(d->SizeBox()), L"12");
  Bag odd;
  odd.Set(L"Size", _variant_t(16L));
  EXPECT_EQ(panel->Execute(21, odd), S_FALSE);
  EXPECT_EQ(SelectedText(d->SizeBox()), L"12");
  EXPECT_EQ(Answer(panel, 6).ulVal, 12u);

  Bag face;
  face.Set(L"Name", _variant_t(L"arial2"));
  EXPECT_EQ(panel->Execute(20, face), S_OK);
  EXPECT_EQ(SelectedText(d->FaceBox()), L"arial2");
  EXPECT_EQ(std::wstring(static_cast<_bstr_t>(Answer(panel, 5))), L"arial2");
  Bag missing;
  missing.Set(L"Name", _variant_t(L"Missing Face"));
  EXPECT_EQ(panel->Execute(20, missing), S_FALSE);
  EXPECT_EQ(std::wstring(static_cast<_bstr_t>(Answer(panel, 5))), L"arial2");

  // 18 sets the colour silently; 1140 needs no bag, the others do.
  Bag colour;
  colour.Set(L"Result", _variant_t(0x123456L));
  EXPECT_EQ(panel->Execute(18, colour), S_OK);
  EXPECT_EQ(Answer(panel, 3).ulVal, 0x123456u);
  // The recorder has not been cleared in this test, so this also shows that the size and face
  // commands above sent nothing to the owner.
  EXPECT_TRUE(top->got.empty());
  EXPECT_EQ(panel->Execute(1140, nullptr), S_OK);
  // The code expected for a null bag is STG_E_INVALIDPARAMETER, which differs from E_INVALIDARG
  // (0x80070057) in its facility.
  for (LONG command : {5L, 20L, 6L, 21L, 3L, 18L, 2L, 4L, 8L, 17L, 19L, 23L, 24L, 1001L})
    EXPECT_EQ(panel->Execute(command, nullptr), static_cast<HRESULT>(0x80030057)) << command;
}

TEST_F(FontSetDialogTest, UserChangesReachTheReceiverAndStylesAnswerTheirState) {
  CFontSetDialog* d = MakePanel(top);
  ASSERT_TRUE(d);
  // The receiver is a second top-level window, placed away from the panel so that the simulated
  // clicks do not land on it.
  OwnerRecorder* receiver = MakeOwner(nullptr, 700, 400, 50, 50);
  Bag recv;
  recv.get()->SetInterface(L"RecvComponent", static_cast<IUnknown*>(static_cast<IUIComponent*>(receiver)));
  // Command 24 redirects the user's changes: from here on they go to the receiver and no longer to
  // the parent.
  EXPECT_EQ(panel->Execute(24, recv), S_OK);

  PickEntry(d->SizeBox(), 3);  // "14"
  PickEntry(d->FaceBox(), 3);  // "arial2"
  input::Click(ItemPoint(d->ToolBar(), kFontItalicItem));
  // The messages arrive in the order of the clicks. The size travels in lParam as 14 and the
  // italic state as 1, while the face message holds just zeros and no name. The recorder stores -1
  // for a missing wParam, so the 0 here was really sent.
  EXPECT_EQ(receiver->got, (std::vector<OwnerMsg>{{5033, 0, 14}, {5032, 0, 0}, {5035, 0, 1}}));
  EXPECT_TRUE(top->got.empty());
  // The style state is read as a VARIANT_BOOL, where true is -1 and not 1.
  EXPECT_EQ(Answer(panel, 4).iVal, -1);
  Bag bold;
  bold.Set(L"Bold", _variant_t(1L));
  // Bold goes in as the number 1 and is still answered as -1 by command 2.
  panel->Execute(17, bold);
  EXPECT_EQ(Answer(panel, 2).iVal, -1);

  // 1001 hides a toolbar item.
  Bag hide;
  hide.Set(L"ID", _variant_t(CFontSetDialog::kEmotionItem)).Set(L"Show", _variant_t(0L));
  EXPECT_EQ(panel->Execute(1001, hide), S_OK);
  auto* bar = dynamic_cast<CUIToolBar*>(CUIComponent::FromInterface(d->ToolBar()));
  ASSERT_TRUE(bar);
  // The item is hidden, not removed: FindItem still returns it.
  IUIComponent* item = bar->FindItem(CFontSetDialog::kEmotionItem);
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->UIIsVisible());

  // The fixture cleans up `top` but not this second owner, so the test has to do it.
  receiver->DestroyComponent();
  receiver->Release();
}

TEST_F(FontSetDialogTest, TheEmoticonButtonPopsTheHostsPickerUnderIt) {
  CFontSetDialog* d = MakePanel(top);
  ASSERT_TRUE(d);
  // Creating the panel may already have logged calls; clearing the log lets the counts below cover
  // the click alone.
  host_->Log().Clear();
  input::Click(ItemPoint(d->ToolBar(), CFontSetDialog::kEmotionItem));
  IXParamPtr info = NewXParamPtr();
  info->SetValue(L"dwMask", _variant_t(0x2000L));
  info->SetString(L"strItemID", CFontSetDialog::kEmotionItem);
  // Command 748 fills the same bag with the item's rectangle. Its left and bottom edges are the
  // position expected in the picker's arguments, which puts the picker directly under the button.
  d->ToolBar()->Execute(748, info);
  _variant_t left, bottom;
  info->GetValue(L"nItemLeft", &left);
  info->GetValue(L"nItemBottom", &bottom);
  const auto mode = host_->Log().Calls(L"EmotionPicker.SetMode");
  const auto popup = host_->Log().Calls(L"EmotionPicker.Popup");
  ASSERT_EQ(mode.size(), 1u);
  EXPECT_EQ(mode[0].args, L"0");
  ASSERT_EQ(popup.size(), 1u);
  EXPECT_EQ(popup[0].args, L"-1," + std::to_wstring(static_cast<LONG>(left)) + L"," +
                               std::to_wstring(static_cast<LONG>(bottom)) + L",infoeditevent");

  // A picker that cannot be made changes nothing and raises nothing.
  host_->Log().SetFailure(L"Create.EmotionPicker", E_FAIL);
  input::Click(ItemPoint(d->ToolBar(), CFontSetDialog::kEmotionItem));
  // The log was not cleared after the first click, so a count still at 1 means that the second
  // click opened nothing.
  EXPECT_EQ(host_->Log().Calls(L"EmotionPicker.Popup").size(), 1u);
  EXPECT_TRUE(top->got.empty()) << "the panel never sends 5039";
}

TEST_F(FontSetDialogTest, AColourFromItsPopupReachesTheParentOnly) {
  CFontSetDialog* d = MakePanel(top);
  ASSERT_TRUE(d);
  // Another popup (made first: a popup closes when it loses the focus).
  CComPtr<IUIComponent> other = Make(L"ColorSelWindow", Bag().Rect(0, 0, 230, 260));
  input::Click(ItemPoint(d->ToolBar(), kFontColorItem));
  IUIComponent* popup = d->HeldPopup();
  ASSERT_TRUE(popup);
  // Its announcement is not taken.
  IXParamPtr stranger = NewCoreXParamPtr();
  SetXParamLong(stranger, L"m_color", 0x123456);
  // The sender field names the other popup. The panel compares it with the popup it holds, so a
  // colour picked for some other panel on the shared bus is ignored, and its own popup stays open.
  stranger->SetInterface(kColorSenderField, other.p);
  SendBusMsg(GetMsgBus(L""), kColorSelFinishMsg, stranger, nullptr);
  EXPECT_TRUE(top->got.empty());
  EXPECT_TRUE(d->HeldPopup());

  auto* colours = dynamic_cast<CColorSelWindow*>(CUIComponent::FromInterface(popup));
  ASSERT_TRUE(colours);
  HWND pw = popup->GetHWND();
  // Index 8 is the start of row 1, so a row has eight cells.
  const RECT& cell = colours->Stock().CellRects()[8];  // row 1, column 0: red
  input::Click(ScreenAt(pw, cell.left + 3, cell.top + 3));
  // The click's effects are only checked once the waiting messages have been handled. By then the
  // panel has let go of the popup, so `popup` and `colours` are not used again.
  qz::win::PumpMessages();
  // Red is 0x0000FF because a COLORREF keeps red in its lowest byte. This single entry also proves
  // that the stranger's 0x123456 did not arrive late.
  EXPECT_EQ(top->got, (std::vector<OwnerMsg>{{5038, 0, 0x0000FF}}));
  EXPECT_EQ(Answer(panel, 3).ulVal, 0x0000FFu);
  EXPECT_FALSE(d->HeldPopup());
}

}  // namespace

namespace {

using namespace chattest;

// The paint test needs no fixed font list or recording owner, so it has a fixture without them.
class FontSetDialogPaintTest : public ChatToolsTest {};

TEST_F(FontSetDialogPaintTest, TheBackgroundImageIsStretchedOverTheClientArea) {
  CComPtr<IUIComponent> top =
      Make(L"Panel", Bag().Rect(100, 100, 420, 80).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE))));
  Bag bag;
  bag.Rect(0, 0, 400, 60).Parent(top).Set(L"BackgroundImage", _variant_t(L"samples\\emotions\\sys\\big\\000.png"));
  CComPtr<IUIComponent> panel = Make(L"FontSetDialog", bag);
  ASSERT_TRUE(panel);
  panel->InvalidateRect(nullptr, FALSE);
  // The point is halfway across and three quarters down the 400 x 60 panel. The top byte of the
  // pixel is its alpha: 0xFF means that the image covers this point.
  const uint32_t px = WindowPixel(panel->GetHWND(), 200, 45);
  EXPECT_EQ(px >> 24, 0xFFu) << std::hex << px;
  EXPECT_NE(px, 0xFFFFFFFFu);
  // Two pixels from the panel's right edge the alpha is 0. The image's rounded-off corner can
  // appear there only if the image was stretched to the full width.
  EXPECT_EQ(WindowPixel(panel->GetHWND(), 398, 2) >> 24, 0u) << "the image's transparent corner";
}

}  // namespace
