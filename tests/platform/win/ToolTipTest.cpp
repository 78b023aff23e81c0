// The tooltip control: its tool table, text asked for on demand, tracking,
// relayed hovering on the manual clock, size following the text, and what
// a shown tip looks like.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "WindowTestSupport.h"
#include "win/AtlWin.h"
#include "win/Capture.h"
#include "win/CommCtrl.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/TextLayout.h"

namespace {

using qz::win::tooltip::Inspect;
using qz::win::tooltip::State;
using qztest::WindowTest;

// Sets up an owner window that plays the application's part and a tooltip under test. The owner
// answers text requests, logs notifications in notes and relays its mouse messages to the tip.
// Tests move the pointer or the clock and then compare Look, the control's state, with Notes, what
// the owner was told.
class ToolTipTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    quiet.insert({WM_PAINT, WM_ERASEBKGND, WM_SIZE, WM_CREATE, WM_NCCREATE, WM_MOUSEMOVE, WM_MOUSEACTIVATE,
                  WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_PARENTNOTIFY, WM_CAPTURECHANGED, WM_LBUTTONUP,
                  WM_LBUTTONDOWN, WM_MOUSELEAVE, WM_GETICON});
    // Fixed metrics keep the tip's size independent of the installed fonts. Tests that paint
    // switch them off again.
    qz::text::SetFixedMetrics(true);
    // The client area begins at screen (100, 100) and is 300 x 200, so a tool rectangle of {0, 0,
    // 300, 200} covers all of it.
    owner = Top("owner", {100, 100, 400, 300});
    // The owner answers the tip's questions and reports its notifications.
    Hook(owner, [this](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (msg == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == TTN_GETDISPINFOW) {
          notes.push_back("ask:" + std::to_string(hdr->idFrom));
          auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
          // A test's own handler takes precedence over the default answer, which is copied into
          // the 80-character buffer of the record.
          if (onAsk) onAsk(info);
          else wcsncpy(info->szText, answer.c_str(), 80);
        } else if (hdr->code == TTN_SHOW) {
          notes.push_back("show:" + std::to_string(hdr->idFrom));
        } else if (hdr->code == TTN_POP) {
          notes.push_back("pop:" + std::to_string(hdr->idFrom));
        }
        // Notifications end here and do not reach the normal handling.
        return 0;
      }
      // The tip sees the mouse only through these relayed messages. The check of tip matters while
      // the window is still being created and the handle is null. The message itself carries on
      // normally afterwards.
      if (relay && tip && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
        MSG m{h, msg, wParam, lParam, 0, {}};
        GetCursorPos(&m.pt);
        SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
      }
      return std::nullopt;
    });
    // TTS_ALWAYSTIP shows tips even when the owner is not the active window, so most tests need
    // not care about activation.
    tip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"tip", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 100, 100, owner,
                          nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
  }
  void TearDown() override {
    // Done before the base class tears down, so that the global switch is reset in any case.
    qz::text::SetFixedMetrics(false);
    WindowTest::TearDown();
  }

  // A tool is identified by window and id together. Calls that merely name an existing tool can
  // therefore pass an empty rectangle and no text.
  TOOLINFOW Info(UINT_PTR id, RECT rect, LPWSTR text, UINT flags = 0) {
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uFlags = flags;
    ti.hwnd = owner;
    ti.uId = id;
    ti.rect = rect;
    ti.lpszText = text;
    return ti;
  }
  BOOL Add(TOOLINFOW ti) { return static_cast<BOOL>(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))); }
  // Works on a copy of the state, so a result kept in a variable does not follow later changes;
  // call it again after each step.
  State Look() {
    State s;
    EXPECT_TRUE(Inspect(tip, s));
    return s;
  }
  std::string Notes() {
    std::string out;
    for (auto& n : notes) out += (out.empty() ? "" : " ") + n;
    // Emptied on reading, so each comparison covers just what has happened since the previous one.
    notes.clear();
    return out;
  }
  // A tracking tool showing `text` at a screen point.
  void Track(const wchar_t* text, POINT at, UINT_PTR id = 1) {
    // Goes through the same steps as an application: add the tool, give it its text, set the
    // position, then activate. The position comes before the activation so that the tip first
    // appears in the right place. The first text is replaced before anything is shown.
    TOOLINFOW ti = Info(id, {0, 0, 300, 200}, const_cast<LPWSTR>(L"hello"), TTF_TRACK | TTF_ABSOLUTE);
    Add(ti);
    ti.lpszText = const_cast<LPWSTR>(text);
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  }
  SIZE TipSize() {
    RECT r;
    GetWindowRect(tip, &r);
    return {r.right - r.left, r.bottom - r.top};
  }

  HWND owner = nullptr;
  HWND tip = nullptr;
  // Tracking tests turn this off so that pointer movement cannot reach the tip.
  bool relay = true;
  std::wstring answer = L"asked text";
  std::function<void(NMTTDISPINFOW*)> onAsk;
  std::vector<std::string> notes;
};

TEST_F(ToolTipTest, CallbackTextIsAskedAfterTheInitialDelayAndHiddenOnClickAndLeave) {
  // The rectangle is in client coordinates, so on the screen the tool spans (110, 110) to (210,
  // 160).
  ASSERT_TRUE(Add(Info(7, {10, 10, 110, 60}, LPSTR_TEXTCALLBACKW)));
  qz::win::input::MoveTo({150, 150});  // client (50, 50): inside the tool
  // The default initial delay is 500. Stopping one short of it and then adding 1 pins the exact
  // moment.
  qz::win::RunFor(499);
  EXPECT_FALSE(Look().shown);
  EXPECT_EQ(Notes(), "") << "nothing asked before the delay";
  qz::win::RunFor(1);
  State s = Look();
  ASSERT_TRUE(s.shown);
  EXPECT_EQ(Notes(), "ask:7 show:7");
  EXPECT_EQ(s.shownText, L"asked text");
  // This is the index in the tool table, not the id, which is 7.
  EXPECT_EQ(s.currentTool, 0);
  EXPECT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(s.windowRect.left, 150) << "below the pointer";
  // The tip stands 20 pixels below the pointer, so it does not cover the spot being pointed at.
  EXPECT_EQ(s.windowRect.top, 150 + 20);
  TOOLINFOW shownTool{};
  EXPECT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&shownTool)));
  EXPECT_EQ(shownTool.uId, 7u);

  // Moving within the tool keeps it; a click hides it and it stays hidden.
  qz::win::input::MoveTo({160, 140});
  EXPECT_TRUE(Look().shown);
  // Client (60, 40) still lies inside the tool, so it is the click that hides the tip and not
  // leaving the tool.
  qz::win::input::Click({160, 140});
  EXPECT_FALSE(Look().shown);
  EXPECT_EQ(Notes(), "pop:7");
  // Four times the initial delay passes without the tip returning. The pointer first has to leave
  // the tool and come back.
  qz::win::RunFor(2000);
  EXPECT_FALSE(Look().shown);

  // Out of the tool and back: shown again after the delay; leaving the tool hides it.
  qz::win::input::MoveTo({350, 250});
  qz::win::input::MoveTo({150, 150});
  qz::win::RunFor(500);
  EXPECT_TRUE(Look().shown);
  qz::win::input::MoveTo({350, 250});
  EXPECT_FALSE(Look().shown);
  EXPECT_EQ(Notes(), "ask:7 show:7 pop:7");

  // Leaving the owner altogether (no more relayed messages) hides it too.
  qz::win::input::MoveTo({150, 150});
  qz::win::RunFor(500);
  ASSERT_TRUE(Look().shown);
  // The owner ends at (400, 300), so from here on it gets no mouse messages to relay. The tip has
  // to notice the absence by itself as time passes, which is why the clock runs on before the
  // check.
  qz::win::input::MoveTo({900, 900});
  qz::win::RunFor(100);
  EXPECT_FALSE(Look().shown);

  // And it goes by itself after the autopop delay.
  qz::win::input::MoveTo({150, 150});
  qz::win::RunFor(500);
  ASSERT_TRUE(Look().shown);
  // The default autopop delay is 5000, again tested one short and then exactly.
  qz::win::RunFor(4999);
  EXPECT_TRUE(Look().shown);
  qz::win::RunFor(1);
  EXPECT_FALSE(Look().shown);
}

TEST_F(ToolTipTest, DelaysActivationAndPopup) {
  ASSERT_TRUE(Add(Info(1, {0, 0, 300, 200}, const_cast<LPWSTR>(L"fixed"))));
  // The delay travels in the low word of the parameter.
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(50, 0));
  EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 50);
  qz::win::input::MoveTo({150, 150});
  qz::win::RunFor(50);
  EXPECT_TRUE(Look().shown);
  EXPECT_EQ(Look().shownText, L"fixed");
  EXPECT_EQ(Notes(), "show:1") << "a text tool is not asked";

  // Deactivated: hidden, and relayed moves show nothing.
  SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
  EXPECT_FALSE(Look().shown);
  EXPECT_FALSE(Look().active);
  // One pixel is enough to produce a new mouse message, so the inactive tip is really offered
  // something to react to.
  qz::win::input::MoveTo({151, 150});
  qz::win::RunFor(1000);
  EXPECT_FALSE(Look().shown);
  SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);

  // TTM_POPUP shows at once for the tool under the pointer; TTM_POP hides.
  qz::win::input::MoveTo({350, 250});
  // Out and back in, so that hovering begins afresh. No time passes before TTM_POPUP, which shows
  // that it does not wait for the delay.
  qz::win::input::MoveTo({150, 150});
  SendMessageW(tip, TTM_POPUP, 0, 0);
  EXPECT_TRUE(Look().shown);
  SendMessageW(tip, TTM_POP, 0, 0);
  EXPECT_FALSE(Look().shown);

  // Automatic delays derive from one value; -1 restores the defaults.
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(100, 0));
  // From 100 follow the initial delay itself, ten times that for autopop and a fifth for reshow.
  State s = Look();
  EXPECT_EQ(s.initialDelay, 100u);
  EXPECT_EQ(s.autopopDelay, 1000u);
  EXPECT_EQ(s.reshowDelay, 20u);
  // The low word holds -1 and has to be read as a signed number; taken as 65535 it would be a very
  // long delay instead of a reset.
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(-1, 0));
  EXPECT_EQ(Look().initialDelay, 500u);
}

TEST_F(ToolTipTest, WithoutAlwaysTipOnlyTheActiveWindowGetsTips) {
  HWND plain = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  // The helpers and the owner's relay go through this field, so the new tip takes the first one's
  // place for the rest of the test.
  tip = plain;
  Add(Info(1, {0, 0, 300, 200}, const_cast<LPWSTR>(L"x")));
  HWND other = Top("other", {500, 500, 600, 600});
  SetActiveWindow(other);
  qz::win::input::MoveTo({150, 150});
  // 600 is well past the default delay of 500, so a missing tip is due to the inactive owner and
  // not to timing.
  qz::win::RunFor(600);
  EXPECT_FALSE(Look().shown);
  SetActiveWindow(owner);
  // Activating the owner does not bring the tip up by itself; the pointer leaves the tool and
  // enters it again to start a new hover.
  qz::win::input::MoveTo({350, 250});
  qz::win::input::MoveTo({150, 150});
  qz::win::RunFor(600);
  EXPECT_TRUE(Look().shown);
}

TEST_F(ToolTipTest, TrackingShowsAtThePositionUntilDeactivated) {
  relay = false;
  // A tracked tip appears at once, without the clock moving, and with its corner exactly at the
  // given point.
  Track(L"tracked", {300, 200});
  State s = Look();
  ASSERT_TRUE(s.shown);
  EXPECT_TRUE(s.tracking);
  EXPECT_EQ(s.shownText, L"tracked");
  EXPECT_EQ(s.windowRect.left, 300);
  EXPECT_EQ(s.windowRect.top, 200);
  EXPECT_EQ(Notes(), "show:1");

  // Moves while shown; x and y are signed 16-bit words.
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(-40, 30));
  s = Look();
  EXPECT_EQ(s.trackPos.x, -40);
  EXPECT_EQ(s.windowRect.left, -40) << "absolute: exactly there";
  EXPECT_EQ(s.windowRect.top, 30);

  // New text while shown: re-laid out in place.
  const SIZE before = TipSize();
  // Window and id are enough to find the tool whose text changes; the empty rectangle plays no
  // part.
  TOOLINFOW ti = Info(1, {}, const_cast<LPWSTR>(L"a longer tracked text"));
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(Look().shownText, L"a longer tracked text");
  EXPECT_GT(TipSize().cx, before.cx);

  // Relayed mouse messages and time leave a tracked tip alone.
  qz::win::input::MoveTo({150, 150});
  // Ten seconds are twice the default autopop delay, so a hover tip would be long gone.
  qz::win::RunFor(10000);
  EXPECT_TRUE(Look().shown);

  // Deactivating another tool does nothing; this one hides it.
  TOOLINFOW otherTool = Info(2, {}, nullptr);
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&otherTool));
  EXPECT_TRUE(Look().shown);
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  // Hiding also ends tracking, so both flags are checked together.
  s = Look();
  EXPECT_FALSE(s.shown);
  EXPECT_FALSE(s.tracking);
  EXPECT_EQ(Notes(), "pop:1");

  // Without TTF_ABSOLUTE the tip is kept on the monitor.
  TOOLINFOW loose = Info(3, {}, const_cast<LPWSTR>(L"near the edge"), TTF_TRACK);
  Add(loose);
  // Five pixels from the corner of a 1920 x 1080 screen there is no room for the text, so the
  // window has to be shifted left and up.
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(1915, 1075));
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&loose));
  s = Look();
  ASSERT_TRUE(s.shown);
  EXPECT_LE(s.windowRect.right, 1920);
  EXPECT_LE(s.windowRect.bottom, 1080);
}

TEST_F(ToolTipTest, OnlyTheControlShowsItsWindow) {
  // Neither ShowWindow nor SWP_SHOWWINDOW from outside makes the tip visible; it appears solely
  // when the control has a text to show.
  ShowWindow(tip, SW_SHOW);
  EXPECT_FALSE(IsWindowVisible(tip));
  SetWindowPos(tip, nullptr, 0, 0, 50, 50, SWP_SHOWWINDOW);
  EXPECT_FALSE(IsWindowVisible(tip));
  // The style was not passed at creation, so the control adds it.
  EXPECT_TRUE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Empty text shows nothing, even when asked to track.
  Track(L"", {10, 10});
  EXPECT_FALSE(Look().shown);
  // Tracking stays on although nothing is visible. Because of that the new text below shows the
  // tip without another activation.
  EXPECT_TRUE(Look().tracking);
  TOOLINFOW ti = Info(1, {}, const_cast<LPWSTR>(L"now"));
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_TRUE(Look().shown) << "text arriving for an active tracking tool shows it";
}

TEST_F(ToolTipTest, ToolTable) {
  WCHAR buffer[80] = L"";
  ASSERT_TRUE(Add(Info(1, {0, 0, 10, 10}, const_cast<LPWSTR>(L"one"))));
  ASSERT_TRUE(Add(Info(2, {10, 0, 20, 10}, LPSTR_TEXTCALLBACKW)));
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  // Window and id match an existing entry, so its rectangle and text are replaced and the count
  // stays at 2.
  ASSERT_TRUE(Add(Info(1, {0, 0, 5, 5}, const_cast<LPWSTR>(L"uno"))));
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2) << "the same key replaces";

  // For this query the text pointer is an output buffer supplied by the caller.
  TOOLINFOW ti = Info(1, {}, buffer);
  ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_STREQ(buffer, L"uno");
  EXPECT_EQ(ti.rect.right, 5);
  TOOLINFOW cb = Info(2, {}, buffer);
  ASSERT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&cb)));
  // A tool whose text is asked for on demand has no text to copy; the marker itself comes back in
  // the pointer field, and that must not be read as a string.
  EXPECT_EQ(cb.lpszText, LPSTR_TEXTCALLBACKW);

  // A long text comes back cut to the 80-character buffer.
  std::wstring longText(200, L'x');
  Add(Info(3, {}, longText.data()));
  TOOLINFOW lt = Info(3, {}, buffer);
  SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&lt));
  // 79 characters and the terminator fill the 80 places.
  EXPECT_EQ(wcslen(buffer), 79u);

  // Moves tool 2 alone. The hit test afterwards, in the owner's client coordinates, finds it at
  // the new place.
  TOOLINFOW moved = Info(2, {50, 50, 60, 60}, nullptr);
  SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&moved));
  TTHITTESTINFOW hit{};
  hit.hwnd = owner;
  hit.pt = {55, 55};
  ASSERT_TRUE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(hit.ti.uId, 2u);
  hit.pt = {60, 60};
  EXPECT_FALSE(SendMessageW(tip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) << "right and bottom edges are out";

  // Three tools were added and one goes, so two remain: ids 1 and 3.
  TOOLINFOW gone = Info(2, {}, nullptr);
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&gone));
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  EXPECT_FALSE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&gone)));
  EXPECT_FALSE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, 0)) << "nothing shows";

  // Null records are refused, unknown tools ignored.
  for (UINT msg : {TTM_ADDTOOLW, TTM_GETTOOLINFOW, TTM_HITTESTW, TTM_TRACKACTIVATE, TTM_UPDATETIPTEXTW, TTM_DELTOOLW,
                   TTM_SETTOOLINFOW, TTM_NEWTOOLRECTW, TTM_RELAYEVENT, TTM_SETTITLEW})
    EXPECT_EQ(SendMessageW(tip, msg, TRUE, 0), msg == TTM_SETTITLEW ? TRUE : 0) << msg;
  State s = Look();
  ASSERT_EQ(s.tools.size(), 2u);
  EXPECT_EQ(s.tools[0].text, L"uno");
  // The entries close up after a deletion, so id 3 now sits at index 1. An index kept from before
  // may point at another tool.
  EXPECT_EQ(s.tools[1].id, 3u);
  EXPECT_FALSE(Inspect(owner, s)) << "not a tooltip";
}

TEST_F(ToolTipTest, AnswersByPointerAreKeptWithSetItemAndHandlersMayDestroyTheTip) {
  // Static, because the handler hands out a pointer that is read after it has returned.
  static const wchar_t kLong[] = L"an answer longer than the eighty characters of the buffer, given by pointer........";
  onAsk = [](NMTTDISPINFOW* info) {
    info->lpszText = const_cast<LPWSTR>(kLong);
    // This flag asks the tip to store the answer as the tool's own text, so later showings need no
    // question.
    info->uFlags |= TTF_DI_SETITEM;
  };
  relay = false;
  TOOLINFOW ti = Info(1, {}, LPSTR_TEXTCALLBACKW, TTF_TRACK | TTF_ABSOLUTE);
  Add(ti);
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(Look().shownText, kLong);
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  // Two showings but one question. The tool has turned from a callback tool into one with a fixed
  // text, as the next check confirms.
  EXPECT_EQ(Notes(), "ask:1 show:1 pop:1 show:1") << "kept: asked once";
  EXPECT_FALSE(Look().tools[0].callback);

  // An answer with no terminator in the buffer is read no further than it.
  Add(Info(2, {}, LPSTR_TEXTCALLBACKW, TTF_TRACK));
  // All 80 places are filled and no terminator is left, so the buffer's size is the one thing that
  // ends the text.
  onAsk = [](NMTTDISPINFOW* info) { std::wmemset(info->szText, L'z', 80); };
  TOOLINFOW two = Info(2, {}, nullptr);
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&two));
  EXPECT_EQ(Look().shownText, std::wstring(80, L'z'));

  // The owner destroys the tip while answering.
  Add(Info(3, {}, LPSTR_TEXTCALLBACKW, TTF_TRACK));
  // The lambda keeps its own copy of the handle and uses it inside the notification, while the
  // control is still in the middle of showing itself.
  HWND doomed = tip;
  onAsk = [doomed](NMTTDISPINFOW*) { DestroyWindow(doomed); };
  TOOLINFOW three = Info(3, {}, nullptr);
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&three));
  // The activation has to return normally with its window already gone, and inspecting the dead
  // handle reports failure.
  EXPECT_FALSE(IsWindow(doomed));
  State s;
  EXPECT_FALSE(Inspect(doomed, s));
}

TEST_F(ToolTipTest, SizeFollowsTheText) {
  relay = false;
  // Fixed metrics: 12-pixel default font, 6-pixel advances, 12-pixel lines... as the font says.
  Track(L"abc", {0, 0});
  const SIZE three = TipSize();
  TOOLINFOW ti = Info(1, {}, const_cast<LPWSTR>(L"abcdef"));
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  const SIZE six = TipSize();
  EXPECT_GT(six.cx, three.cx);
  EXPECT_EQ(six.cy, three.cy);
  const int advance = (six.cx - three.cx) / 3;
  // The division drops any remainder, so this holds only if three more letters add a width
  // divisible by three, as equal advances do.
  EXPECT_EQ(six.cx - three.cx, 3 * advance);

  ti.lpszText = const_cast<LPWSTR>(L"abc\nabc");
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  const SIZE twoLines = TipSize();
  // The widest line sets the width, and both lines are "abc", so the height alone grows.
  EXPECT_EQ(twoLines.cx, three.cx);
  EXPECT_GT(twoLines.cy, three.cy);
  // The height that one more line adds, used as the unit in the checks below.
  const int line = twoLines.cy - three.cy;

  // A maximum width wraps at words and is honoured.
  ti.lpszText = const_cast<LPWSTR>(L"one two three four five six seven eight nine ten");
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  const SIZE wide = TipSize();
  EXPECT_EQ(wide.cy, three.cy);
  // The message returns the previous maximum, and -1 stands for no limit. The size changes at
  // once, without the text being set again.
  EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 100), -1);
  EXPECT_EQ(Look().maxWidth, 100);
  const SIZE wrapped = TipSize();
  EXPECT_LE(wrapped.cx, 100);
  // Three more lines than a single-line tip means that the ten words were broken into at least
  // four.
  EXPECT_GE(wrapped.cy, three.cy + 3 * line);
  EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, -1), 100);
  EXPECT_EQ(TipSize().cx, wide.cx);

  // A title adds a line above the text.
  ti.lpszText = const_cast<LPWSTR>(L"abc");
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_TRUE(SendMessageW(tip, TTM_SETTITLEW, TTI_NONE, reinterpret_cast<LPARAM>(L"Title here")));
  const SIZE titled = TipSize();
  // Half a line is a loose lower bound, so the title's exact spacing is left open.
  EXPECT_GT(titled.cy, three.cy + line / 2);
  EXPECT_GT(titled.cx, three.cx);
  EXPECT_EQ(Look().title, L"Title here");
  // An icon was asked for as well, but without a title the size goes back to that of the plain
  // text.
  SendMessageW(tip, TTM_SETTITLEW, TTI_INFO, 0);
  EXPECT_EQ(TipSize().cy, three.cy) << "a null title removes it";
  std::wstring longTitle(300, L't');
  SendMessageW(tip, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(longTitle.c_str()));
  // A title is cut to 99 characters, which with a terminator makes 100.
  EXPECT_EQ(Look().title.size(), 99u);
}

TEST_F(ToolTipTest, ClassComesBackAfterAReset) {
  // The reset takes the registered window classes with it, so the class is unknown until the
  // common controls are initialised again.
  qz::win::testing::Reset();
  WNDCLASSEXW wc{};
  EXPECT_FALSE(GetClassInfoExW(nullptr, L"tooltips_class32", &wc));
  // The first field is the structure's size, and 1 does not match it, so the call is refused.
  INITCOMMONCONTROLSEX bad{1, ICC_WIN95_CLASSES};
  EXPECT_FALSE(InitCommonControlsEx(&bad));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&init));
  EXPECT_TRUE(GetClassInfoExW(nullptr, L"tooltips_class32", &wc));
  HWND t = CreateWindowExW(0, L"tooltips_class32", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(t, nullptr);
  // The base fixture is set up once more because its TearDown still runs after this test.
  WindowTest::SetUp();
}

TEST_F(ToolTipTest, ShownTipPaintsItsColoursTitleAndText) {
  relay = false;
  SendMessageW(tip, TTM_SETTIPTEXTCOLOR, RGB(0, 0, 160), 0);
  SendMessageW(tip, TTM_SETTIPBKCOLOR, RGB(255, 255, 225), 0);
  SendMessageW(tip, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L"Contact"));
  // Has to come before Track, so that the tip is laid out and painted with the same font.
  qz::text::SetFixedMetrics(false);  // a real font for the picture
  Track(L"Alice is online\nSince 10:42", {200, 200});
  ASSERT_TRUE(Look().shown);
  cairo_surface_t* image = qz::win::CaptureWindowImage(tip);
  ASSERT_NE(image, nullptr);
  // The picture goes into the build folder, where it can be looked at; the checks below use the
  // image in memory.
  const std::string path = std::string(QZ_BINARY_DIR) + "/tooltip.png";
  EXPECT_EQ(qz::win::CaptureWindowToPng(tip, path), S_OK);

  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // An ARGB32 pixel is one 32-bit number in the machine's own byte order, so reading it whole
  // gives 0xAARRGGBB. The data pointer is valid only until the surface is destroyed.
  auto at = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); };
  const SIZE size = TipSize();
  EXPECT_EQ(w, size.cx);
  EXPECT_EQ(h, size.cy);
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  // A COLORREF keeps red in its lowest byte and the image keeps blue there, so the channels are
  // put together one by one.
  const uint32_t frameArgb = 0xFF000000u | (GetRValue(frame) << 16) | (GetGValue(frame) << 8) | GetBValue(frame);
  EXPECT_EQ(at(0, 0), frameArgb);
  EXPECT_EQ(at(w - 1, h - 1), frameArgb);
  // The background set above is 255, 255, 225, and 225 is E1. The pixel lies one inside the bottom
  // frame line, clear of title and text.
  EXPECT_EQ(at(2, h - 2), 0xFFFFFFE1u) << "background inside the frame";
  int textPixels = 0, iconPixels = 0;
  // Starts at 1 and ends one early to leave out the frame.
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      const uint32_t p = at(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Smoothed edges blend the text colour 0, 0, 160 with the light background. Requiring red
      // below 60 counts the pixels that are mostly text. The icon test needs green above 80, so no
      // pixel is counted twice.
      if (b > 100 && r < 60 && g < 60) ++textPixels;         // dark blue text
      if (r < 20 && g > 80 && g < 120 && b > 180) ++iconPixels;  // the info icon
    }
  EXPECT_GT(textPixels, 40);
  EXPECT_GT(iconPixels, 40);
  cairo_surface_destroy(image);
}

}  // namespace

namespace {

TEST_F(ToolTipTest, BalloonHasAStemAtThePointAndTransparentCorners) {
  relay = false;
  HWND balloon = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP, 0, 0, 10, 10, owner,
                                 nullptr, nullptr, nullptr);
  // Track, Look and TipSize work on this field, so from here on they address the balloon.
  tip = balloon;
  SendMessageW(tip, TTM_SETTITLEW, TTI_WARNING, reinterpret_cast<LPARAM>(L"Careful"));
  // Switched off before the tip is shown, so that its layout uses the real font like the painting
  // does.
  qz::text::SetFixedMetrics(false);
  Track(L"Balloon text", {300, 300});
  State s = Look();
  ASSERT_TRUE(s.shown);
  // The stem's tip lies 16 pixels in from the window's left edge, so the window starts at 284 for
  // a position of 300.
  EXPECT_EQ(s.windowRect.left, 300 - 16) << "the stem's point is at the position";
  EXPECT_EQ(s.windowRect.top, 300);
  EXPECT_EQ(qz::win::CaptureWindowToPng(tip, std::string(QZ_BINARY_DIR) + "/tooltip_balloon.png"), S_OK);
  cairo_surface_t* image = qz::win::CaptureWindowImage(tip);
  ASSERT_NE(image, nullptr);
  cairo_surface_flush(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int h = cairo_image_surface_get_height(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  auto at = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); };
  // The top byte is alpha. Zero means that the window's rectangle is larger than the balloon drawn
  // in it.
  EXPECT_EQ(at(0, 0) >> 24, 0u) << "outside the balloon stays transparent";
  EXPECT_EQ(at(1, h - 1) >> 24, 0u);
  const COLORREF bk = GetSysColor(COLOR_INFOBK);
  // Column 18 is 2 to the right of the stem's point at 16, and 13 rows down is within the stem. No
  // background colour was set here, so the system's tooltip colour is expected, with red and blue
  // swapped from COLORREF order.
  EXPECT_EQ(at(18, 13) & 0xFFFFFF, static_cast<uint32_t>((GetRValue(bk) << 16) | (GetGValue(bk) << 8) | GetBValue(bk)))
      << "the stem is filled";
  cairo_surface_destroy(image);
}

}  // namespace
