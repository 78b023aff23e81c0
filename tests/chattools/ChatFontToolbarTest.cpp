// The chat font bar from the host's skin: its boxes and faces, commands,
// owner messages, the colour exchange with its popup and its bottom line.
#include "chattools/ChatFontToolbar.h"

#include "FontTestSupport.h"
#include "chattools/ColorSelWindow.h"
#include "win/Input.h"

namespace {

using namespace chattest;
namespace input = qz::win::input;

// Nests the bar in host and host in top, two recording owners, so a test can tell a message sent
// to the parent alone from one sent to every ancestor.
class ChatFontToolbarTest : public ChatToolsTest {
 protected:
  void SetUp() override {
    ChatToolsTest::SetUp();
    // Set before any bar is loaded, so the face box fills from the test's list and not from the
    // machine's fonts. TearDown takes the list away again.
    qz::text::SetFontFamiliesForTesting(&TestFaces());
    top = MakeOwner(nullptr, 100, 100, 500, 200);
    host = MakeOwner(top, 10, 20, 420, 60);
  }
  void TearDown() override {
    // The bar goes first, then host, then top, so children are let go before their parents. A test
    // that never loaded a bar leaves the pointer null.
    if (bar) bar->Release();
    for (OwnerRecorder* o : {host, top}) {
      if (!o) continue;
      o->DestroyComponent();
      o->Release();
    }
    qz::text::SetFontFamiliesForTesting(nullptr);
    ChatToolsTest::TearDown();
  }
  // The member keeps the reference that TearDown releases, and the returned pointer only borrows
  // it. Null means the skin gave no bar, which callers assert on.
  CChatFontToolbar* Load() {
    IUIComponent* c = CUIHelper::LoadUIComponent(0, L"chat\\fonttoolbar.xml", L"ID_CHAT_FONT_TOOLBAR", host, nullptr);
    EXPECT_TRUE(c);
    bar = c;
    return c ? dynamic_cast<CChatFontToolbar*>(CUIComponent::FromInterface(c)) : nullptr;
  }
  OwnerRecorder* top = nullptr;
  OwnerRecorder* host = nullptr;
  IUIComponent* bar = nullptr;
};

// In code units "A" (0x41) sorts before "a" (0x61), a prefix before the longer name, and the
// Chinese face last.
TEST_F(ChatFontToolbarTest, ShowFillsTheFacesInCodeUnitOrderAndTheSizesOnce) {
  CChatFontToolbar* t = Load();
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->FaceBox());
  ASSERT_TRUE(t->SizeBox());
  ASSERT_TRUE(t->ToolBar());
  // Once per face, no "@" faces or raster faces, ordered by code units.
  EXPECT_EQ(Entries(t->FaceBox()), (std::vector<std::wstring>{L"Arial", L"arial", L"arial2", L"\u5B8B\u4F53"}));
  EXPECT_EQ(Entries(t->SizeBox()), (std::vector<std::wstring>{L"8", L"10", L"12", L"14", L"18", L"24", L"36"}));
  EXPECT_EQ(SelectedText(t->SizeBox()), L"12");
  EXPECT_EQ(SelectedText(t->FaceBox()), L"Arial") << "no face yet: the first";

  // A second show adds nothing; a face set afterwards is selected at once.
  ShowWindow(bar->GetHWND(), SW_HIDE);
  ShowWindow(bar->GetHWND(), SW_SHOW);
  EXPECT_EQ(Entries(t->FaceBox()).size(), 4u);
  EXPECT_EQ(Entries(t->SizeBox()).size(), 7u);
  Bag face;
  face.Set(L"Name", _variant_t(L"arial2"));
  EXPECT_EQ(bar->Execute(20, face), S_OK);
  EXPECT_EQ(SelectedText(t->FaceBox()), L"arial2");
}

TEST_F(ChatFontToolbarTest, FaceAndSizeCommandsStoreWhatTheBoxLacks) {
  CChatFontToolbar* t = Load();
  ASSERT_TRUE(t);
  Bag face;
  face.Set(L"Name", _variant_t(L"Missing Face"));
  EXPECT_EQ(bar->Execute(20, face), S_OK);
  // The box can't show the face, so it falls back to its first entry while command 5 still answers
  // the stored name.
  EXPECT_EQ(SelectedText(t->FaceBox()), L"Arial");
  EXPECT_EQ(std::wstring(static_cast<_bstr_t>(Answer(bar, 5))), L"Missing Face");

  Bag size;
  size.Set(L"Size", _variant_t(16L));
  EXPECT_EQ(bar->Execute(21, size), S_OK);
  // 16 is not among the sizes, so the selection drops from "12" to the first entry, "8", and
  // command 6 keeps 16.
  EXPECT_EQ(SelectedText(t->SizeBox()), L"8");
  const _variant_t six = Answer(bar, 6);
  // The size went in as a signed long and comes back unsigned.
  EXPECT_EQ(six.vt, VT_UI4);
  EXPECT_EQ(six.ulVal, 16u);

  // Properties: only their own types.
  EXPECT_EQ(bar->UIProperty()->SetProperty(L"FaceName", _variant_t(5L)), E_INVALIDARG);
  EXPECT_EQ(bar->UIProperty()->SetProperty(L"FontSize", _variant_t(L"9")), E_INVALIDARG);
  EXPECT_EQ(bar->UIProperty()->SetProperty(L"FontSize", _variant_t(9L)), S_OK);
  EXPECT_EQ(Answer(bar, 6).ulVal, 9u);

  // Without a bag the reading and the setting commands alike answer STG_E_INVALIDPARAMETER, which
  // is not the E_INVALIDARG of the properties above.
  for (LONG command : {5L, 20L, 6L, 21L, 3L, 2L, 4L, 8L, 17L, 19L, 23L, 24L})
    EXPECT_EQ(bar->Execute(command, nullptr), static_cast<HRESULT>(0x80030057)) << command;
}

TEST_F(ChatFontToolbarTest, UserChangesReachEveryAncestorAndStylesAnswerTheirState) {
  CChatFontToolbar* t = Load();
  ASSERT_TRUE(t);
  PickEntry(t->SizeBox(), 3);  // "14"
  PickEntry(t->FaceBox(), 2);  // "arial2"
  input::Click(ItemPoint(t->ToolBar(), kFontBoldItem));
  input::Click(ItemPoint(t->ToolBar(), CChatFontToolbar::kCloseItem));
  // In the order of the four actions: the size message carries 14 and the bold one its new state
  // 1. The face message carries no name, so the test asks for it with command 5.
  const std::vector<OwnerMsg> want = {{5033, 0, 14}, {5032, 0, 0}, {5034, 0, 1}, {5039, 0, 0}};
  EXPECT_EQ(host->got, want);
  EXPECT_EQ(top->got, want);
  EXPECT_EQ(std::wstring(static_cast<_bstr_t>(Answer(bar, 5))), L"arial2");
  EXPECT_EQ(Answer(bar, 6).ulVal, 14u);
  const _variant_t bold = Answer(bar, 2);
  EXPECT_EQ(bold.vt, VT_I2);
  // A style that is on answers as VARIANT_TRUE, which is -1 in a VT_I2.
  EXPECT_EQ(bold.iVal, -1);
  EXPECT_EQ(Answer(bar, 4).iVal, 0);

  Bag off;
  off.Set(L"Bold", _variant_t(static_cast<SHORT>(0)));
  bar->Execute(17, off);
  EXPECT_EQ(Answer(bar, 2).iVal, 0);
  Bag on;
  on.Set(L"Underline", _variant_t(static_cast<SHORT>(1)));
  bar->Execute(23, on);
  // Set with 1 but answered as -1: the state is normalised, not echoed.
  EXPECT_EQ(Answer(bar, 8).iVal, -1);
}

TEST_F(ChatFontToolbarTest, OneColourChoiceFromTheButtonToTheReceiver) {
  CChatFontToolbar* t = Load();
  ASSERT_TRUE(t);
  // A known old value, so the handler below can tell whether the new colour has been saved yet.
  SetSetting(L"SavingColor2", 0x00ABCD);
  OwnerRecorder* receiver = MakeOwner(nullptr, 700, 400, 50, 50);
  Bag recv;
  recv.get()->SetInterface(L"RecvComponent", static_cast<IUnknown*>(static_cast<IUIComponent*>(receiver)));
  EXPECT_EQ(bar->Execute(24, recv), S_OK);

  input::Click(ItemPoint(t->ToolBar(), kFontColorItem));
  IUIComponent* popup = t->HeldPopup();
  ASSERT_TRUE(popup);
  auto* colours = dynamic_cast<CColorSelWindow*>(CUIComponent::FromInterface(popup));
  ASSERT_TRUE(colours);
  HWND pw = popup->GetHWND();
  RECT pr{}, br{};
  GetWindowRect(pw, &pr);
  GetWindowRect(bar->GetHWND(), &br);
  // The popup hangs below the bar, its top left corner on the bar's bottom left.
  EXPECT_EQ(pr.left, br.left);
  EXPECT_EQ(pr.top, br.bottom);
  EXPECT_EQ(pr.right - pr.left, 230);
  EXPECT_EQ(pr.bottom - pr.top, 260);
  EXPECT_TRUE(GetWindowLongW(pw, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(colours->Preview().GetColor(), 0xFFFFFFu) << "preselected with the bar's colour";
  // The stock has eight columns, so 47 is row 5, column 7.
  EXPECT_EQ(colours->Stock().GetSelectedIndex(), 47);

  auto bus = BusListener::Make({kColorSelFinishMsg});
  int savedAtDelivery = 0;
  // Reads the setting while the announcement is being delivered. It still holds the old colour
  // then, so a listener can't rely on the setting and must take the colour from the bag.
  bus->onMsg = [&](const Heard&) { GetSetting(L"SavingColor2", &savedAtDelivery); };
  const RECT& cell = colours->Stock().CellRects()[8];  // row 1, column 0
  input::Click(ScreenAt(pw, cell.left + 3, cell.top + 3));
  // The click closes the window, so the test leaves colours and cell alone from here on.
  EXPECT_FALSE(IsWindow(pw));
  ASSERT_EQ(bus->heard.size(), 1u);
  EXPECT_EQ(bus->heard[0].color, 0x0000FF);
  EXPECT_EQ(savedAtDelivery, 0x00ABCD);
  qz::win::PumpMessages();
  EXPECT_EQ(receiver->got, (std::vector<OwnerMsg>{{5038, 0, 0x0000FF}}));
  // With a receiver set the parent hears nothing; the next test, which sets none, shows the
  // message going to the parent.
  EXPECT_TRUE(host->got.empty());
  EXPECT_EQ(Answer(bar, 3).ulVal, 0x0000FFu);
  EXPECT_FALSE(t->HeldPopup());

  // The popup is let go: a second announcement changes nothing.
  SendBusMsg(GetMsgBus(L""), kColorSelFinishMsg, bus->heard[0].bag, nullptr);
  EXPECT_EQ(receiver->got.size(), 1u);
  // TearDown knows only host and top, so this owner is let go here.
  receiver->DestroyComponent();
  receiver->Release();
}

TEST_F(ChatFontToolbarTest, OnlyTheHeldPopupsAnnouncementCounts) {
  CChatFontToolbar* t = Load();
  ASSERT_TRUE(t);
  input::Click(ItemPoint(t->ToolBar(), kFontColorItem));
  ASSERT_TRUE(t->HeldPopup());
  // Another window's popup, a bag without a colour, a parameter that is no bag.
  CComPtr<IUIComponent> other = Make(L"ColorSelWindow", Bag().Rect(0, 0, 230, 260));
  struct Case {
    const char* what;
    IUnknown* sender;
    bool withColor;
  };
  // Each case lacks one thing: the right sender, any sender, or the colour. The popup must stay
  // held and the parent must hear nothing after each.
  for (const Case& c : {Case{"another popup", other.p, true}, Case{"no sender", nullptr, true},
                        Case{"no colour", t->HeldPopup(), false}}) {
    IXParamPtr bag = NewCoreXParamPtr();
    if (c.withColor) SetXParamLong(bag, L"m_color", 0x123456);
    if (c.sender) bag->SetInterface(kColorSenderField, c.sender);
    SendBusMsg(GetMsgBus(L""), kColorSelFinishMsg, bag, nullptr);
    EXPECT_TRUE(t->HeldPopup()) << c.what;
    EXPECT_TRUE(host->got.empty()) << c.what;
  }
  SendBusMsg(GetMsgBus(L""), kColorSelFinishMsg, nullptr, nullptr);  // no bag at all
  EXPECT_TRUE(t->HeldPopup());
  // Still the starting white, so 0x123456 from the refused announcements was not taken.
  EXPECT_EQ(Answer(bar, 3).ulVal, 0xFFFFFFu);
  // The held popup's own announcement: only the parent hears 5038.
  IXParamPtr bag = NewCoreXParamPtr();
  SetXParamLong(bag, L"m_color", 0x00FF00);
  bag->SetInterface(kColorSenderField, t->HeldPopup());
  SendBusMsg(GetMsgBus(L""), kColorSelFinishMsg, bag, nullptr);
  EXPECT_EQ(host->got, (std::vector<OwnerMsg>{{5038, 0, 0x00FF00}}));
  // Unlike the size, face and style messages, the colour does not travel on to the outer owner.
  EXPECT_TRUE(top->got.empty());
}

TEST_F(ChatFontToolbarTest, BottomLineDrawsTheLastRowOpaque) {
  Load();
  ASSERT_TRUE(bar);
  // The property takes a COLORREF with red in the low byte, while the pixel reads as ARGB, so
  // 0x0000FF shows up as 0xFFFF0000. Row 27 is the last of a bar 28 pixels high.
  bar->UIProperty()->SetProperty(L"BottomLineColor", _variant_t(0x0000FFL));
  bar->InvalidateRect(nullptr, FALSE);
  EXPECT_EQ(WindowPixel(bar->GetHWND(), 100, 27), 0xFFFF0000u);
  // Zero switches the line off; the colour stays set, so only the switch can explain the change.
  bar->UIProperty()->SetProperty(L"BottomLine", _variant_t(0L));
  bar->InvalidateRect(nullptr, FALSE);
  EXPECT_NE(WindowPixel(bar->GetHWND(), 100, 27), 0xFFFF0000u);
}

}  // namespace
