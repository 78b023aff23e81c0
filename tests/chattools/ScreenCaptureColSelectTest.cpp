// The capture's colour and pen strip: its three layouts, clicks and their
// announcements, command 159, the colour dialog and its looks.
#include "chattools/ScreenCaptureColSelectWnd.h"

#include "ChatToolsTestSupport.h"
#include "win/Dialogs.h"
#include "win/Input.h"

namespace {

using namespace chattest;
namespace dlg = qz::win::dialogs;
namespace input = qz::win::input;

// Opens the strip in its different layouts, clicks its parts and checks the colour and thickness
// announced on the bus. Open passes the layout through ExStyle and the drawing shape through
// Style, and Centre turns a part's rectangle into a screen point to click. Colours are COLORREF
// values with red in the low byte, while pixels read from the window are ARGB. The colour dialog
// is answered by a responder that a test installs beforehand.
class ScreenCaptureColSelectTest : public ChatToolsTest {
 protected:
  // The responder is shared by the whole process, so it is taken out here; otherwise it would
  // answer dialogs of later tests.
  void TearDown() override {
    dlg::SetResponder(nullptr);
    ChatToolsTest::TearDown();
  }
  // The returned pointer is borrowed from strip and is good only until the next Open replaces it.
  CScreenCaptureColSelectWnd* Open(LONG kind, LONG shape = 1) {
    Bag bag;
    bag.Rect(100, 100, 320, 38).Set(L"ExStyle", _variant_t(kind)).Set(L"Style", _variant_t(shape));
    strip = Make(L"ScreenCaptureColSelectWnd", bag);
    return strip ? dynamic_cast<CScreenCaptureColSelectWnd*>(CUIComponent::FromInterface(strip)) : nullptr;
  }
  POINT Centre(const RECT& r) { return ScreenAt(strip->GetHWND(), (r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  CComPtr<IUIComponent> strip;
};

TEST_F(ScreenCaptureColSelectTest, EachLayoutPlacesItsGroups) {
  struct Case {
    LONG kind;
    LONG firstCell;
    LONG firstChoice;  // -1: no choices
    LONG more;
  };
  // The groups keep their distances in each layout: the cells start 86 right of the first choice
  // (140 - 54, 94 - 8), and the button for more colours 130 right of the first cell. Kind 7 is
  // laid out like kind 2.
  for (const Case& c : {Case{0, 140, 54, 270}, Case{1, 56, -1, 186}, Case{2, 94, 8, 224}, Case{7, 94, 8, 224}}) {
    SCOPED_TRACE(c.kind);
    CScreenCaptureColSelectWnd* w = Open(c.kind);
    ASSERT_TRUE(w);
    HWND hwnd = strip->GetHWND();
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & (WS_POPUP | WS_CHILD | WS_VISIBLE),
              static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
    EXPECT_EQ(GetWindowLongW(hwnd, GWL_EXSTYLE), 0) << "ExStyle is the layout";
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(w->Colors().CellRects()[0].left, c.firstCell);
    EXPECT_EQ(w->Colors().CellRects()[0].top, 6);
    // Cells run eight to a row at a pitch of 16, so index 9 is the second cell of the second row.
    EXPECT_EQ(w->Colors().CellRects()[9].left, c.firstCell + 16);
    EXPECT_EQ(w->Colors().CellRects()[9].top, 22);
    EXPECT_EQ(w->MoreColorsRect().left, c.more);
    EXPECT_EQ(w->MoreColorsRect().bottom, 32);
    if (c.firstChoice < 0) {
      EXPECT_TRUE(IsRectEmpty(&w->ChoiceRect(1)));
    } else {
      EXPECT_EQ(w->ChoiceRect(1).left, c.firstChoice);
      // Choices have a pitch of 25 and a width of 22: the third starts 50 after the first and ends
      // at 72.
      EXPECT_EQ(w->ChoiceRect(3).left, c.firstChoice + 50);
      EXPECT_EQ(w->ChoiceRect(3).right, c.firstChoice + 72);
    }
    strip->DestroyComponent();
  }
}

TEST_F(ScreenCaptureColSelectTest, ClicksAnnounceColourAndThickness) {
  CScreenCaptureColSelectWnd* w = Open(0);
  ASSERT_TRUE(w);
  auto bus = BusListener::Make({kCaptureColorFinishMsg});
  // 159 moves only the preview: a thickness click still announces red.
  Bag pre;
  WritePreselectColor(pre, 0x000000);
  EXPECT_EQ(strip->Execute(CScreenCaptureColSelectWnd::kCommandSelectColor, pre), S_OK);
  EXPECT_EQ(w->Preview().GetColor(), 0x000000u);
  // Thickness 3 goes out with the colour in force, still red (0x0000FF), although the preview
  // shows black.
  input::Click(Centre(w->ChoiceRect(3)));
  input::Click(Centre(w->Colors().CellRects()[4]));
  input::Click(Centre(w->ChoiceRect(2)));
  ASSERT_EQ(bus->heard.size(), 3u);
  EXPECT_EQ(bus->heard[0].color, 0x0000FF);
  EXPECT_EQ(bus->heard[0].thick, 3);
  // A colour click keeps the thickness chosen before it, and a thickness click keeps the colour.
  EXPECT_EQ(bus->heard[1].color, 0x4CB122);
  EXPECT_EQ(bus->heard[1].thick, 3);
  EXPECT_EQ(bus->heard[2].color, 0x4CB122);
  EXPECT_EQ(bus->heard[2].thick, 2);
  EXPECT_EQ(w->Colors().GetSelectedIndex(), 4);
  // Focus loss does not close it.
  HWND other = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  SetFocus(other);
  EXPECT_TRUE(IsWindow(strip->GetHWND()));
  DestroyWindow(other);
}

TEST_F(ScreenCaptureColSelectTest, KindOneHasNoChoicesAndAnnouncesThicknessOne) {
  CScreenCaptureColSelectWnd* w = Open(1);
  ASSERT_TRUE(w);
  auto bus = BusListener::Make({kCaptureColorFinishMsg});
  // The strip's first cell starts at x = 56, but y = 19 falls between the cell rows that start at
  // 6 and 22, so nothing is hit.
  input::Click(ScreenAt(strip->GetHWND(), 60, 19));  // where kind 0 would have a choice
  EXPECT_TRUE(bus->heard.empty());
  input::Click(Centre(w->Colors().CellRects()[1]));
  ASSERT_EQ(bus->heard.size(), 1u);
  EXPECT_EQ(bus->heard[0].color, 0x000000);
  EXPECT_EQ(bus->heard[0].thick, 1);
}

TEST_F(ScreenCaptureColSelectTest, MoreColoursAnnouncesAfterOkAndAfterCancel) {
  CScreenCaptureColSelectWnd* w = Open(2);
  ASSERT_TRUE(w);
  auto bus = BusListener::Make({kCaptureColorFinishMsg});
  // Cancel leaves the colour as it was, yet it is announced again; the second dialog then opens
  // with red.
  dlg::SetResponder([](const dlg::Request&) { return dlg::Answer::Cancel(); });
  input::Click(Centre(w->MoreColorsRect()));
  dlg::SetResponder([](const dlg::Request& r) {
    EXPECT_EQ(r.color, 0x0000FFu);
    return dlg::Answer::Color(0x224466);
  });
  input::Click(Centre(w->MoreColorsRect()));
  ASSERT_EQ(bus->heard.size(), 2u);
  EXPECT_EQ(bus->heard[0].color, 0x0000FF);
  EXPECT_EQ(bus->heard[1].color, 0x224466);
  EXPECT_EQ(bus->heard[1].thick, 1);
  EXPECT_EQ(w->Preview().GetColor(), 0x224466u);
}

TEST_F(ScreenCaptureColSelectTest, HoverAndSelectionFrameBothChoices) {
  CScreenCaptureColSelectWnd* w = Open(0, 2);
  ASSERT_TRUE(w);
  HWND hwnd = strip->GetHWND();
  input::MoveTo(Centre(w->ChoiceRect(2)));
  EXPECT_EQ(w->HoveredThickness(), 2);
  EXPECT_EQ(WindowPixel(hwnd, 2, 2), 0xFFECFFFFu);
  EXPECT_EQ(WindowPixel(hwnd, 0, 10), 0xFFFF8000u);
  // Thickness 1 is selected from the start and 2 is under the mouse; both get the same frame, and
  // 3 gets none.
  for (int k : {1, 2}) EXPECT_EQ(WindowPixel(hwnd, w->ChoiceRect(k).left, 20), 0xFF9BCDFFu) << k;
  EXPECT_NE(WindowPixel(hwnd, w->ChoiceRect(3).left, 20), 0xFF9BCDFFu);
  // The ellipse preview in red.
  EXPECT_EQ(WindowPixel(hwnd, 23, 7) & 0x00FFFFFFu, 0x00FF0000u);
  input::MoveTo(ScreenAt(hwnd, 300, 30));
  EXPECT_EQ(w->HoveredThickness(), 0);
}

}  // namespace
