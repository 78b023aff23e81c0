/*
 * Checks how simulated mouse and keyboard input turns into window messages: which window gets
 * them, in what order and with which parameters. Tests drive the input calls and then look at two
 * records: `mouse`, filled by hooks with coordinates and flags, and the message log returned by
 * Take. Message types listed in `quiet` stay out of that log, so tests erase or insert types
 * there. Hover and double-click timing runs on a clock that the tests advance themselves, which
 * allows checks to the millisecond.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "win/Input.h"
#include "win/Pump.h"

namespace {

using qztest::WindowTest;
namespace in = qz::win::input;

// A top-level at (100,100) 300x200, child A at (10,10)-(110,110), grandchild
// B inside A at (20,20)-(60,60) (screen (130,130)-(170,170)).
struct InputTest : WindowTest {
  HWND top = nullptr, a = nullptr, b = nullptr;
  std::vector<std::string> mouse;  // "name:MSG x,y flags"
  void SetUp() override {
    WindowTest::SetUp();
    top = Top("top", {100, 100, 400, 300});
    a = Child("a", top, {10, 10, 110, 110});
    b = Child("b", a, {20, 20, 60, 60});
    // Messages caused by creating the windows are delivered and then dropped from the log, so a
    // test sees only what it causes.
    qz::win::PumpMessages();
    Take();
  }
  // Logs button and wheel messages sent to `h` but leaves out moves, which would clutter the exact
  // comparisons. Returning nullopt lets the message go on to its normal handling.
  void Record(HWND h) {
    Hook(h, [this](HWND hwnd, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
      if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && m != WM_MOUSEMOVE)
        mouse.push_back(windows[hwnd].name + ":" + qztest::MessageName(m) + " " + std::to_string(GET_X_LPARAM(l)) +
                        "," + std::to_string(GET_Y_LPARAM(l)) + " " + std::to_string(w));
      return std::nullopt;
    });
  }
};

TEST_F(InputTest, ClicksReachTheDeepestChildWithClientCoordinates) {
  for (HWND h : {top, a, b}) Record(h);
  // B starts at screen (130,130), so the point becomes 5,7. The last number is wParam: MK_LBUTTON
  // (1) while the button is down, 0 once it is released.
  in::Click({135, 137});
  EXPECT_EQ(mouse, (std::vector<std::string>{"b:LBUTTONDOWN 5,7 1", "b:LBUTTONUP 5,7 0"}));
  mouse.clear();
  in::Click({115, 115}, in::Button::Right);  // inside A, outside B
  EXPECT_EQ(mouse, (std::vector<std::string>{"a:RBUTTONDOWN 5,5 2", "a:0x517 5,5 0"}));
  mouse.clear();
  in::Click({105, 105});
  EXPECT_EQ(mouse, (std::vector<std::string>{"top:LBUTTONDOWN 5,5 1", "top:LBUTTONUP 5,5 0"}));
}

TEST_F(InputTest, SetCursorPrecedesMouseMessagesAndPicksTheCursor) {
  quiet.erase(WM_SETCURSOR);
  Take();
  in::MoveTo({135, 135});
  // The cursor question travels from the deepest child up through its parents because none of them
  // answers it; the move is delivered after that.
  EXPECT_EQ(Take({WM_SETCURSOR, WM_MOUSEMOVE}), "b:SETCURSOR a:SETCURSOR top:SETCURSOR b:MOUSEMOVE");
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));  // the class cursor
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, LoadCursorW(nullptr, IDC_SIZENWSE));
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  Hook(b, [hand](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    // lParam carries the hit-test code in its low word and the mouse message that caused the
    // question in its high word. Returning TRUE ends the search, so no parent or class cursor
    // replaces the hand.
    if (m == WM_SETCURSOR && LOWORD(l) == HTCLIENT && HIWORD(l) == WM_LBUTTONDOWN) {
      SetCursor(hand);
      return TRUE;
    }
    return std::nullopt;
  });
  in::ButtonDown(in::Button::Left, {135, 135});
  EXPECT_EQ(GetCursor(), hand);
  EXPECT_EQ(SetCursor(nullptr), hand);
}

TEST_F(InputTest, CaptureTakesEveryMouseMessage) {
  for (HWND h : {top, a, b}) Record(h);
  EXPECT_EQ(SetCapture(b), nullptr);
  in::Click({105, 105});  // over the top-level, outside B
  // Coordinates stay relative to the capturing window and may be negative: 105 - 130 = -25.
  EXPECT_EQ(mouse, (std::vector<std::string>{"b:LBUTTONDOWN -25,-25 1", "b:LBUTTONUP -25,-25 0"}));
  quiet.erase(WM_CAPTURECHANGED);
  Take();
  // Still B: releasing the button did not end a capture set by SetCapture. The window that loses
  // it is the one told.
  EXPECT_EQ(SetCapture(a), b);
  EXPECT_EQ(Take(), "b:CAPTURECHANGED");
  EXPECT_EQ(GetCapture(), a);
  ReleaseCapture();
  EXPECT_EQ(Take(), "a:CAPTURECHANGED");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DisabledWindowsSwallowInput) {
  for (HWND h : {top, a, b}) Record(h);
  EnableWindow(a, FALSE);
  in::Click({135, 135});  // B, under the disabled A
  in::Click({115, 115});  // A itself
  // The clicks do not fall through to the enabled top-level window either.
  EXPECT_TRUE(mouse.empty());
  in::Click({105, 105});
  EXPECT_EQ(mouse.size(), 2u);
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskAndOnlyWhenQuick) {
  // Client (200,10) of the top-level is screen (300,110), so a click at (310,115) arrives as 10,5.
  HWND d = Make("d", top, {200, 10, 260, 60}, WS_CHILD | WS_VISIBLE, 0, L"QzTestDblClk");
  Record(d);
  Record(a);
  in::DoubleClick({310, 115});
  // The second press is replaced by the double-click message, not followed by it.
  EXPECT_EQ(mouse, (std::vector<std::string>{"d:LBUTTONDOWN 10,5 1", "d:LBUTTONUP 10,5 0", "d:LBUTTONDBLCLK 10,5 1",
                                             "d:LBUTTONUP 10,5 0"}));
  mouse.clear();
  in::DoubleClick({115, 115});
  EXPECT_EQ(mouse, (std::vector<std::string>{"a:LBUTTONDOWN 5,5 1", "a:LBUTTONUP 5,5 0", "a:LBUTTONDOWN 5,5 1",
                                             "a:LBUTTONUP 5,5 0"}));
  mouse.clear();
  in::Click({310, 115});
  // One past the limit, so the next click starts a new sequence. The third click comes at once but
  // 3 pixels away, which also rules out a double click.
  qz::clock::Advance(GetDoubleClickTime() + 1);
  in::Click({310, 115});
  in::Click({313, 115});  // quick but too far
  for (auto& e : mouse) EXPECT_EQ(e.find("DBLCLK"), std::string::npos) << e;
}

TEST_F(InputTest, WindowDestroyedDuringItsOwnButtonDownIsSafe) {
  Record(a);
  Hook(b, [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_LBUTTONDOWN) {
      // The handle is dead as soon as DestroyWindow returns, while its own handler is still
      // running. The button-up then has to find a new target: A, at 135 - 110 = 25.
      DestroyWindow(h);
      EXPECT_FALSE(IsWindow(h));
      return 0;
    }
    return std::nullopt;
  });
  in::Click({135, 135});
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(mouse, (std::vector<std::string>{"a:LBUTTONUP 25,25 0"}));  // the release lands on what is there now
}

TEST_F(InputTest, MouseLeaveWhenThePointerLeavesTheTrackedWindow) {
  quiet.insert(WM_MOUSEMOVE);
  in::MoveTo({115, 115});
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a, 0};
  EXPECT_TRUE(TrackMouseEvent(&tme));
  in::MoveTo({120, 118});
  in::MoveTo({135, 135});  // into the child B: A's client area no longer has the pointer
  EXPECT_EQ(Take({WM_MOUSELEAVE}), "a:MOUSELEAVE");
  // The first leave used up the request, so moving further away reports nothing, and the query
  // below finds no tracking left.
  in::MoveTo({300, 250});
  EXPECT_EQ(Take({WM_MOUSELEAVE}), "");  // once only
  TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
  TrackMouseEvent(&query);
  EXPECT_EQ(query.dwFlags, 0u);
  // Asking while the pointer is elsewhere answers at once.
  EXPECT_TRUE(TrackMouseEvent(&tme));
  // The pointer is at (300,250), outside A. The answer is posted, not sent, so it needs a pump to
  // arrive.
  qz::win::PumpMessages();
  EXPECT_EQ(Take({WM_MOUSELEAVE}), "a:MOUSELEAVE");
  // Cancelled tracking posts nothing.
  in::MoveTo({115, 115});
  TrackMouseEvent(&tme);
  // Cancelling names the same window and the kind of tracking to drop.
  TRACKMOUSEEVENT cancel{sizeof(cancel), TME_LEAVE | TME_CANCEL, a, 0};
  TrackMouseEvent(&cancel);
  in::MoveTo({300, 250});
  EXPECT_EQ(Take({WM_MOUSELEAVE}), "");
}

TEST_F(InputTest, MouseHoverAfterRestingForTheHoverTime) {
  std::string hover;
  Hook(a, [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_MOUSEHOVER) hover = std::to_string(GET_X_LPARAM(l)) + "," + std::to_string(GET_Y_LPARAM(l));
    return std::nullopt;
  });
  in::MoveTo({115, 115});
  TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER | TME_LEAVE, a, 1000};
  TrackMouseEvent(&tme);
  qz::win::RunFor(600);
  in::MoveTo({116, 116});  // within the hover rectangle: the rest goes on
  // 600 + 399 = 999 ms, one short of the 1000 asked for. The small move did not restart the count,
  // but the report carries the latest position, 116 - 110 = 6.
  qz::win::RunFor(399);
  EXPECT_EQ(hover, "");
  qz::win::RunFor(1);
  EXPECT_EQ(hover, "6,6");
  hover.clear();
  qz::win::RunFor(5000);
  EXPECT_EQ(hover, "");  // hover is reported once per request

  // The default hover time, restarted by a real move.
  tme = {sizeof(tme), TME_HOVER, a, HOVER_DEFAULT};
  TrackMouseEvent(&tme);
  qz::win::RunFor(300);
  // 300 ms had passed; this move starts the wait again. After 300 more nothing is due, and the
  // last 100 complete 400 ms of rest at 125 - 110 = 15.
  in::MoveTo({125, 115});
  qz::win::RunFor(300);
  EXPECT_EQ(hover, "");
  qz::win::RunFor(100);
  EXPECT_EQ(hover, "15,5");
}

TEST_F(InputTest, KeysGoToTheFocusWindowAndTypeCharacters) {
  quiet.insert({WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE});
  SetFocus(b);
  Take();
  SHORT during = 0;
  Hook(b, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // Read inside the handler, since Shift is up again by the time the test looks. The high bit
    // means the key is down.
    if (m == WM_KEYDOWN && w == 'A') during = GetKeyState(VK_SHIFT);
    return std::nullopt;
  });
  in::KeyDown(VK_SHIFT);
  in::Press('A');
  in::KeyUp(VK_SHIFT);
  in::Press('B');
  EXPECT_TRUE(during & 0x8000);
  std::vector<WCHAR> chars;
  Take();
  Hook(b, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CHAR) chars.push_back(static_cast<WCHAR>(w));
    return std::nullopt;
  });
  in::Press('Q');
  in::Press(VK_RETURN);
  in::Press(VK_LEFT);  // no character
  in::Char(L'\u4e2d');
  EXPECT_EQ(chars, (std::vector<WCHAR>{L'q', L'\r', L'\u4e2d'}));
  // Return yields a character, the left arrow does not, and Char delivers a character message with
  // no key messages around it.
  EXPECT_EQ(Take({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
            "b:KEYDOWN b:CHAR b:KEYUP b:KEYDOWN b:CHAR b:KEYUP b:KEYDOWN b:KEYUP b:CHAR");
  // Caps Lock toggles; buttons and modifiers show in the key state and key flags.
  in::Press(VK_CAPITAL);
  // The low bit is the toggle state and stays set after the key is released; the high bit has gone
  // back to 0.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  EXPECT_FALSE(GetKeyState(VK_CAPITAL) & 0x8000);
  chars.clear();
  in::Press('Q');
  EXPECT_EQ(chars, (std::vector<WCHAR>{L'Q'}));
  Record(b);
  in::SetModifiers(true, true, false);
  in::ButtonDown(in::Button::Left, {135, 135});
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  in::ButtonUp(in::Button::Left, {135, 135});
  in::SetModifiers(false, false, false);
  // 13 is 1 + 4 + 8.
  EXPECT_EQ(mouse.front(), "b:LBUTTONDOWN 5,5 13");  // MK_LBUTTON | MK_SHIFT | MK_CONTROL
  EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000);
}

TEST_F(InputTest, WheelGoesToTheWindowUnderThePointerAndUpToItsParent) {
  std::vector<std::string> wheel;
  Hook(top, [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_MOUSEWHEEL)
      wheel.push_back("top " + std::to_string(GET_WHEEL_DELTA_WPARAM(w)) + " " + std::to_string(GET_X_LPARAM(l)));
    return std::nullopt;
  });
  SetFocus(top);
  in::Wheel(-WHEEL_DELTA, {135, 135});  // B and A pass it on
  // The position is not converted on the way up: in client coordinates of the top-level window it
  // would be 35.
  EXPECT_EQ(wheel, (std::vector<std::string>{"top -120 135"}));  // screen coordinates
}

TEST_F(InputTest, ActivationAndFocusMessagesNameTheOtherWindow) {
  HWND other = Top("other", {500, 100, 600, 200});
  qz::win::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), other);
  std::vector<std::string> seen;
  auto rec = [&](const char* name) {
    // `name` is captured by value because the parameter is gone once rec returns; `seen` is
    // captured by reference and outlives the hooks' use of it here.
    return [&, name](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
      auto nameOf = [&](HWND h) { return h ? windows[h].name : std::string("0"); };
      // The other window is in lParam for WM_ACTIVATE but in wParam for the focus messages.
      if (m == WM_ACTIVATE)
        seen.push_back(std::string(name) + ":ACTIVATE " + std::to_string(LOWORD(w)) + " " +
                       nameOf(reinterpret_cast<HWND>(l)));
      if (m == WM_SETFOCUS || m == WM_KILLFOCUS)
        seen.push_back(std::string(name) + ":" + qztest::MessageName(m) + " " + nameOf(reinterpret_cast<HWND>(w)));
      if (m == WM_MOUSEACTIVATE) seen.push_back(std::string(name) + ":MOUSEACTIVATE");
      return std::nullopt;
    };
  };
  Hook(top, rec("top"));
  Hook(other, rec("other"));
  Hook(b, rec("b"));
  EXPECT_EQ(SetFocus(b), other);
  // Activating the top-level window first gives it the focus, and only then does the focus move on
  // to B, hence two pairs of focus messages.
  EXPECT_EQ(seen, (std::vector<std::string>{"other:ACTIVATE 0 top", "top:ACTIVATE 1 other", "other:KILLFOCUS top",
                                            "top:SETFOCUS other", "top:KILLFOCUS b", "b:SETFOCUS top"}));
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(GetForegroundWindow(), top);
  seen.clear();
  in::Click({550, 150});  // clicking the inactive window activates it
  // 2 is WA_CLICKACTIVE, where SetFocus above gave 1, WA_ACTIVE. WM_MOUSEACTIVATE comes before any
  // change of activation.
  EXPECT_EQ(seen, (std::vector<std::string>{"other:MOUSEACTIVATE", "top:ACTIVATE 0 other", "other:ACTIVATE 2 top",
                                            "b:KILLFOCUS other", "other:SETFOCUS b"}));
  EXPECT_EQ(GetActiveWindow(), other);
  seen.clear();
  EXPECT_TRUE(SetForegroundWindow(b));  // the top-level is what gets activated
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetForegroundWindow(), top);
  SetFocus(nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
