// The colour popup: creation and its labels, hover and click, the colour
// announcement, focus loss, the colour dialog and command 159.
#include "chattools/ColorSelWindow.h"

#include "ChatToolsTestSupport.h"
#include "win/Dialogs.h"
#include "win/Input.h"

namespace {

using chattest::Bag;
using chattest::BusListener;
using chattest::ChatToolsTest;
using chattest::ScreenAt;
namespace dlg = qz::win::dialogs;
namespace input = qz::win::input;

// Drives a real popup window with synthetic mouse and focus input, then checks its grids, its
// preview, the settings and the bus. Open creates the popup from a bag and keeps it in popup, and
// CellPoint turns a cell index into a screen point to hover or click. Settings a test needs must
// be written before Open, since the saved cells are filled while the popup is created. Closing the
// popup is what writes those cells back.
class ColorSelWindowTest : public ChatToolsTest {
 protected:
  // Clears the responder before the base class destroys components and pumps messages, because a
  // responder may capture locals of a test body that has already returned.
  void TearDown() override {
    dlg::SetResponder(nullptr);
    ChatToolsTest::TearDown();
  }
  // Returns a borrowed pointer: popup and the base class's made_ hold the references. It is null
  // when creation fails, which is why callers assert on it.
  CColorSelWindow* Open() {
    Bag bag;
    bag.Rect(300, 200, 230, 260).Set(L"ID", _variant_t(L"FONTTOOLBAR_COLORSELWINDOW"));
    popup = Make(L"ColorSelWindow", bag);
    EXPECT_TRUE(popup);
    return popup ? static_cast<CColorSelWindow*>(CUIComponent::FromInterface(popup)) : nullptr;
  }
  // Centre of cell `i` of a set, in screen coordinates.
  POINT CellPoint(const CColorsRects& set, int i) {
    // Cell rectangles are in client coordinates, so the midpoint goes through ScreenAt, which
    // needs the popup's window to be alive.
    const RECT& r = set.CellRects()[i];
    return ScreenAt(popup->GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  CComPtr<IUIComponent> popup;
};

TEST_F(ColorSelWindowTest, OpensAsAFocusedToolPopupWithItsTwoLabels) {
  CColorSelWindow* w = Open();
  ASSERT_TRUE(w);
  HWND hwnd = popup->GetHWND();
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  // WS_CHILD is in the mask but not in the expected value, so the check also proves that the popup
  // is no child window.
  EXPECT_EQ(style & (WS_POPUP | WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  WCHAR text[32] = {};
  GetWindowTextW(hwnd, text, 32);
  EXPECT_STREQ(text, L"qzColorSelWnd");
  EXPECT_EQ(GetFocus(), hwnd);
  // A bare CColorPreviewRect starts at 0xFFFFFFFF, so this grey is set by the popup.
  EXPECT_EQ(w->Preview().GetColor(), 0xC0C0C0u);

  IUIComponent* more = popup->UIGetChildComponentByName(CColorSelWindow::kMoreColorLabel);
  IUIComponent* caption = popup->UIGetChildComponentByName(CColorSelWindow::kCaptionLabel);
  ASSERT_TRUE(more);
  ASSERT_TRUE(caption);
  RECT r{};
  more->UIGetRect(&r);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 234);
  EXPECT_EQ(r.right, 210);
  caption->UIGetRect(&r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 145);
  _variant_t v;
  more->UIProperty()->GetProperty(L"IsLink", &v);
  EXPECT_TRUE(static_cast<bool>(v));
  caption->UIProperty()->GetProperty(L"IsLink", &v);
  EXPECT_FALSE(static_cast<bool>(v));
  caption->UIProperty()->GetProperty(L"Caption", &v);
  EXPECT_FALSE(std::wstring(static_cast<_bstr_t>(v)).empty());
}

TEST_F(ColorSelWindowTest, HoverPreviewsUsedCellsOnly) {
  SetSetting(L"SavingColor1", 0x00AA00);
  CColorSelWindow* w = Open();
  ASSERT_TRUE(w);
  input::MoveTo(CellPoint(w->Stock(), 10));
  EXPECT_EQ(w->Preview().GetColor(), 0x00FF80u);
  EXPECT_EQ(w->Stock().GetSelectedIndex(), 10);
  // COLORREF keeps red in the low byte while the surface keeps it above green: 0x00FF80 is red 80,
  // green FF, blue 00, which reads back as 0xFF80FF00.
  EXPECT_EQ(chattest::WindowPixel(popup->GetHWND(), 30, 220), 0xFF80FF00u);

  // An empty saved cell: nothing changes.
  input::MoveTo(CellPoint(w->Saved(), 0));
  EXPECT_EQ(w->Preview().GetColor(), 0x00FF80u);
  EXPECT_EQ(w->Stock().GetSelectedIndex(), 10);

  input::MoveTo(CellPoint(w->Saved(), 1));
  EXPECT_EQ(w->Preview().GetColor(), 0x00AA00u);
  // The two grids share one selection: entering a used saved cell clears the stock grid.
  EXPECT_EQ(w->Stock().GetSelectedIndex(), -1);
  EXPECT_EQ(w->Saved().GetSelectedIndex(), 1);
}

TEST_F(ColorSelWindowTest, ClickClosesSavesThenAnnouncesWithTheSender) {
  CColorSelWindow* w = Open();
  ASSERT_TRUE(w);
  // A colour added through the dialog is written when the popup closes.
  dlg::SetResponder([](const dlg::Request& r) {
    EXPECT_EQ(r.kind, dlg::Kind::Color);
    EXPECT_EQ(r.color, 0xC0C0C0u);
    EXPECT_TRUE(r.flags & CC_RGBINIT);
    EXPECT_TRUE(r.flags & CC_FULLOPEN);
    return dlg::Answer::Color(0x336699);
  });
  IUIComponent* more = popup->UIGetChildComponentByName(CColorSelWindow::kMoreColorLabel);
  ASSERT_TRUE(more);
  RECT lr{};
  more->UIGetRect(&lr);
  // The label's rectangle is relative to the popup's client area, so its left 150 and top 234 give
  // a click at client (153, 237).
  input::Click(ScreenAt(popup->GetHWND(), lr.left + 3, lr.top + 3));
  ASSERT_TRUE(IsWindow(popup->GetHWND())) << "the dialog's focus does not close the popup";
  EXPECT_EQ(w->Saved().GetCursor(), 0);

  auto bus = BusListener::Make({kColorSelFinishMsg});
  // Starts at 0 and is filled while the message is being delivered, so it can equal 0x336699 only
  // if the settings were written before the announcement.
  int savedAtDelivery = 0;
  bus->onMsg = [&](const chattest::Heard&) { GetSetting(L"SavingColor0", &savedAtDelivery); };
  // Taken before the click, because the click destroys the window the handle is later tested
  // against.
  HWND hwnd = popup->GetHWND();
  input::Click(CellPoint(w->Stock(), 8));
  EXPECT_FALSE(IsWindow(hwnd));
  ASSERT_EQ(bus->heard.size(), 1u);
  EXPECT_EQ(bus->heard[0].color, 0x0000FF);
  // Heard keeps this pointer without a reference; comparing it is valid because popup still holds
  // the component after its window is gone.
  EXPECT_EQ(bus->heard[0].sender, static_cast<IUnknown*>(popup.p));
  EXPECT_EQ(savedAtDelivery, 0x336699);
}

TEST_F(ColorSelWindowTest, ClickOutsideCellsDoesNothing) {
  Open();
  auto bus = BusListener::Make({kColorSelFinishMsg});
  input::Click(ScreenAt(popup->GetHWND(), 10, 10));
  EXPECT_TRUE(IsWindow(popup->GetHWND()));
  EXPECT_TRUE(bus->heard.empty());
}

TEST_F(ColorSelWindowTest, FocusLossClosesUnlessTheDialogIsOpen) {
  Open();
  HWND other = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  // Cancel in the dialog: nothing is added and the popup stays.
  dlg::SetResponder([](const dlg::Request&) { return dlg::Answer::Cancel(); });
  IUIComponent* more = popup->UIGetChildComponentByName(CColorSelWindow::kMoreColorLabel);
  RECT lr{};
  more->UIGetRect(&lr);
  input::Click(ScreenAt(popup->GetHWND(), lr.left + 3, lr.top + 3));
  HWND hwnd = popup->GetHWND();
  ASSERT_TRUE(IsWindow(hwnd));
  // Moving the focus to an unrelated window closes the popup at once, with no message pumping in
  // between.
  SetFocus(other);
  EXPECT_FALSE(IsWindow(hwnd));
  DestroyWindow(other);
}

TEST_F(ColorSelWindowTest, SeventeenDialogColoursRingOverTheSixteenCells) {
  CColorSelWindow* w = Open();
  ASSERT_TRUE(w);
  int n = 0;
  // The calls yield 0x100 to 0x110. The first sixteen fill cells 0 to 15, and the seventeenth,
  // 0x110, wraps round to cell 0 while cell 1 keeps 0x101.
  dlg::SetResponder([&](const dlg::Request&) { return dlg::Answer::Color(static_cast<COLORREF>(0x100 + n++)); });
  IUIComponent* more = popup->UIGetChildComponentByName(CColorSelWindow::kMoreColorLabel);
  RECT lr{};
  more->UIGetRect(&lr);
  for (int i = 0; i < 17; ++i) input::Click(ScreenAt(popup->GetHWND(), lr.left + 3, lr.top + 3));
  COLORREF c = 0;
  w->Saved().Cells()[0]->GetColor(&c);
  EXPECT_EQ(c, 0x110u);
  w->Saved().Cells()[1]->GetColor(&c);
  EXPECT_EQ(c, 0x101u);
  // Destroying the popup triggers the save. TearDown calls DestroyComponent on it again through
  // made_, so a repeated call must be harmless.
  popup->DestroyComponent();
  int v = 0;
  ASSERT_TRUE(GetSetting(L"SavingColor15", &v));
  EXPECT_EQ(v, 0x10F);
}

TEST_F(ColorSelWindowTest, SelectColorCommandReadsTheUnnamedChildAndPrefersStock) {
  SetSetting(L"SavingColor4", 0xC0C0C0);
  SetSetting(L"SavingColor5", 0x010203);
  CColorSelWindow* w = Open();
  ASSERT_TRUE(w);
  // The stock and saved fields are the expected selected indexes, with -1 for no selection in that
  // grid.
  struct Case {
    COLORREF color;
    int stock;
    int saved;
    COLORREF preview;
  };
  const Case cases[] = {
      {0xC0C0C0, 45, -1, 0xC0C0C0},  // in both grids: the stock cell
      {0x010203, -1, 5, 0x010203},
  };
  for (const Case& c : cases) {
    w->Stock().ClearSelection();
    w->Saved().ClearSelection();
    Bag bag;
    ASSERT_EQ(WritePreselectColor(bag, c.color), S_OK);
    EXPECT_EQ(popup->Execute(CColorSelWindow::kCommandSelectColor, bag), S_OK);
    EXPECT_EQ(w->Stock().GetSelectedIndex(), c.stock);
    EXPECT_EQ(w->Saved().GetSelectedIndex(), c.saved);
    EXPECT_EQ(w->Preview().GetColor(), c.preview);
  }
  // Not in either grid: S_OK, nothing selected, the preview kept.
  w->Saved().ClearSelection();
  Bag none;
  WritePreselectColor(none, 0x777777);
  EXPECT_EQ(popup->Execute(CColorSelWindow::kCommandSelectColor, none), S_OK);
  EXPECT_EQ(w->Stock().GetSelectedIndex(), -1);
  EXPECT_EQ(w->Saved().GetSelectedIndex(), -1);
  // A bag without a colour fails its read.
  Bag empty;
  EXPECT_TRUE(FAILED(popup->Execute(CColorSelWindow::kCommandSelectColor, empty)));
  EXPECT_TRUE(FAILED(popup->Execute(CColorSelWindow::kCommandSelectColor, nullptr)));
}

}  // namespace
