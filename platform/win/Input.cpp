// Simulated pointer and keyboard: key state, cursors, mouse tracking, and
// the synthesis of input messages.
#include "win/Input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "win/Clock.h"
#include "win/Pump.h"
#include "win/UserState.h"

using namespace qz::win::detail;

namespace qz::win::detail {
namespace {

// A cursor handle is this base plus the resource id, so id 32512 gives 0x47F00. Handles are plain
// numbers, not pointers to an object.
constexpr uintptr_t kCursorBase = 0x40000;
constexpr WORD kCursorIds[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                               32644, 32645, 32646, 32648, 32649, 32650, 32651};

// Builds the MK_ bits from the key table, where 0x80 means held down. The table must be updated
// first: ButtonDown sets its button before calling this and ButtonUp clears it, so a down message
// carries its own button and an up message does not.
WPARAM KeyFlags() {
  const BYTE* k = S().keys;
  WPARAM f = 0;
  if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

// Moves the client rectangle to 0,0 and from there to its place on the screen, so that it can be
// compared with cursor positions.
RECT ClientOnScreen(const WindowRec* w) {
  POINT o = ClientOriginOnScreen(w);
  return Offset({0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}, o.x, o.y);
}

// The window mouse input at `pt` goes to, without sending anything.
WindowRec* RawTarget(POINT pt) {
  State& s = S();
  // A live capture window wins over whatever lies under the point.
  if (WindowRec* c = FindWindow(s.capture)) return c;
  return FindWindow(HitWindow(pt));
}

POINT Clamped(POINT pt) {
  State& s = S();
  if (!s.clipCursor) return pt;
  // Right and bottom are exclusive, so a clip from 0 to 100 allows 0 to 99. The inner max keeps
  // the upper bound from falling below the lower one for an empty rectangle, which std::clamp does
  // not allow.
  pt.x = std::clamp<LONG>(pt.x, s.cursorClip.left, std::max(s.cursorClip.left, s.cursorClip.right - 1));
  pt.y = std::clamp<LONG>(pt.y, s.cursorClip.top, std::max(s.cursorClip.top, s.cursorClip.bottom - 1));
  return pt;
}

// Called on cursor moves before the move message is posted, so WM_MOUSELEAVE for the old window is
// queued ahead of WM_MOUSEMOVE for the new one.
void UpdateTracking(POINT pt) {
  State& s = S();
  TrackRec& t = s.track;
  if (!t.hwnd) return;
  WindowRec* tw = FindWindow(t.hwnd);
  if (!tw) {
    t = TrackRec{};
    return;
  }
  RECT client = ClientOnScreen(tw);
  // The tracked window must also be the one that would get the mouse: a window on top of it, or
  // another one holding the capture, counts as leaving.
  const bool inside = RawTarget(pt) == tw && PtInRect(&client, pt);
  if (!inside) {
    HWND h = t.hwnd;
    const bool leave = (t.flags & TME_LEAVE) != 0;
    // Leaving uses up the whole request, hover included, until TrackMouseEvent is called again.
    // The handle and the flag are copied out first because this clears them.
    t = TrackRec{};
    if (leave) PostMessageW(h, WM_MOUSELEAVE, 0, 0);
    return;
  }
  // Small movements do not restart the wait: from a hover point at x = 10, a move to 12 keeps the
  // timer and a move to 13 restarts it there.
  if ((t.flags & TME_HOVER) && (std::abs(pt.x - t.hoverPoint.x) > 2 || std::abs(pt.y - t.hoverPoint.y) > 2)) {
    t.hoverStart = qz::clock::NowMs();
    t.hoverPoint = pt;
  }
}

void PostMouse(WindowRec* w, UINT msg, WPARAM flags, POINT screen) {
  // Coordinates are relative to the client area and can be negative under capture, so receivers
  // must read the two 16-bit halves as signed.
  POINT o = ClientOriginOnScreen(w);
  PostMessageW(w->self, msg, flags, MAKELPARAM(screen.x - o.x, screen.y - o.y));
}

// Finds the target of a mouse message and sends WM_SETCURSOR; null when
// nothing takes it (no window, or a disabled one).
WindowRec* Route(POINT pt, UINT msg, LRESULT* hit) {
  State& s = S();
  *hit = HTCLIENT;
  // Under capture there is no hit test and no WM_SETCURSOR, and `hit` stays HTCLIENT.
  if (WindowRec* c = FindWindow(s.capture)) return c;
  WindowRec* w = FindWindow(HitWindow(pt));
  if (!w || !EnabledChain(w)) return nullptr;
  // The calls below run the window's own procedure, which may destroy the window; hence the pin
  // and the `dead` check after each call.
  Pin pin(w);
  *hit = CallProc(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  if (w->dead) return nullptr;
  CallProc(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w->self), MAKELPARAM(static_cast<WORD>(*hit), msg));
  return w->dead ? nullptr : w;
}

int ButtonVk(qz::win::input::Button b) {
  using qz::win::input::Button;
  return b == Button::Left ? VK_LBUTTON : b == Button::Right ? VK_RBUTTON : VK_MBUTTON;
}

// ButtonUp and ButtonDown count on the message numbering: down + 1 is the up message and down + 2
// the double click.
UINT DownMsg(qz::win::input::Button b) {
  using qz::win::input::Button;
  return b == Button::Left ? WM_LBUTTONDOWN : b == Button::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

bool Extended(int vk) {
  switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RCONTROL: case VK_RMENU:
    case VK_DIVIDE: case VK_NUMLOCK:
      return true;
    default:
      return false;
  }
}

// The focus window comes first, then the active one. With neither, the key message is dropped,
// though KeyDown and KeyUp have already changed the key table.
HWND KeyTarget() {
  State& s = S();
  if (FindWindow(s.focus)) return s.focus;
  if (FindWindow(s.active)) return s.active;
  return nullptr;
}

// Changes only the held-down bit; bit 0, the toggle state, stays as it is.
void SetKey(int vk, bool down) {
  BYTE& k = S().keys[vk & 0xFF];
  k = down ? (k | 0x80) : (k & ~0x80);
}

}  // namespace

// Translates with the modifiers as they stand in the key table at the time of the call, for a US
// keyboard layout. 0 means the key gives no character.
WCHAR CharForKey(UINT vk) {
  const BYTE* k = S().keys;
  const bool shift = (k[VK_SHIFT] & 0x80) != 0;
  const bool caps = (k[VK_CAPITAL] & 0x01) != 0;
  const bool ctrl = (k[VK_CONTROL] & 0x80) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives the control codes 1 to 26, so Ctrl+C is 3.
    if (ctrl) return static_cast<WCHAR>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other out. Adding 32 makes the code lower case: 65 becomes
    // 97.
    return static_cast<WCHAR>(shift != caps ? vk : vk + 32);
  }
  if (ctrl) return 0;
  // The string is indexed by the digit, so Shift+2 gives "@". Caps Lock has no effect here.
  if (vk >= '0' && vk <= '9') return shift ? L")!@#$%^&*("[vk - '0'] : static_cast<WCHAR>(vk);
  if (vk >= static_cast<UINT>(VK_NUMPAD0) && vk <= static_cast<UINT>(VK_NUMPAD9))
    return static_cast<WCHAR>(L'0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return L' ';
    case VK_RETURN: return L'\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return L'*';
    case VK_ADD: return L'+';
    case VK_SUBTRACT: return L'-';
    case VK_DECIMAL: return L'.';
    case VK_DIVIDE: return L'/';
    case VK_OEM_1: return shift ? L':' : L';';
    case VK_OEM_PLUS: return shift ? L'+' : L'=';
    case VK_OEM_COMMA: return shift ? L'<' : L',';
    case VK_OEM_MINUS: return shift ? L'_' : L'-';
    case VK_OEM_PERIOD: return shift ? L'>' : L'.';
    case VK_OEM_2: return shift ? L'?' : L'/';
    case VK_OEM_3: return shift ? L'~' : L'`';
    case VK_OEM_4: return shift ? L'{' : L'[';
    case VK_OEM_5: return shift ? L'|' : L'\\';
    case VK_OEM_6: return shift ? L'}' : L']';
    case VK_OEM_7: return shift ? L'"' : L'\'';
    default: return 0;
  }
}

uint64_t NextHoverDue() {
  const TrackRec& t = S().track;
  // The largest value means that no hover is pending, so it never comes out as the earliest
  // deadline.
  if (!t.hwnd || !(t.flags & TME_HOVER)) return UINT64_MAX;
  return t.hoverStart + t.hoverTime;
}

void CheckHover() {
  State& s = S();
  TrackRec& t = s.track;
  if (!t.hwnd || !(t.flags & TME_HOVER)) return;
  WindowRec* tw = FindWindow(t.hwnd);
  if (!tw) {
    t = TrackRec{};
    return;
  }
  // Uses the same sum as NextHoverDue: a start of 1000 and a hover time of 400 fire from 1400 on.
  if (qz::clock::NowMs() < t.hoverStart + t.hoverTime) return;
  POINT o = ClientOriginOnScreen(tw);
  // One request gives one hover message. A leave request for the same window stays in force, and
  // the window is dropped only when no flag is left.
  t.flags &= ~TME_HOVER;
  HWND h = t.hwnd;
  if (!t.flags) t.hwnd = nullptr;
  PostMessageW(h, WM_MOUSEHOVER, KeyFlags(), MAKELPARAM(s.cursorPos.x - o.x, s.cursorPos.y - o.y));
}

void ForgetInputFor(WindowRec* w) {
  State& s = S();
  if (s.track.hwnd == w->self) s.track = TrackRec{};
  if (s.lastClick.hwnd == w->self) s.lastClick = ClickRec{};
}

void ResetInput() {
  State& s = S();
  s.cursorPos = {0, 0};
  std::memset(s.keys, 0, sizeof s.keys);
  s.cursor = LoadCursorW(nullptr, IDC_ARROW);
  s.cursorShowCount = 0;
  // Clamped and GetClipCursor read the stored rectangle only while this is set, so the rectangle
  // itself need not be cleared.
  s.clipCursor = false;
  s.track = TrackRec{};
  s.lastClick = ClickRec{};
  s.buttonDownPoint = {0, 0};
}

}  // namespace qz::win::detail

// ---- input state ---------------------------------------------------------------

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = S().cursorPos;
  return TRUE;
}

// Unlike MoveTo this posts the move message without a hit test or WM_SETCURSOR and does not pump
// the queue. Setting the position the cursor already has posts nothing.
BOOL SetCursorPos(int x, int y) {
  CheckGuiThread(__func__);
  State& s = S();
  POINT pt = Clamped({x, y});
  if (pt.x == s.cursorPos.x && pt.y == s.cursorPos.y) return TRUE;
  s.cursorPos = pt;
  UpdateTracking(pt);
  if (WindowRec* w = RawTarget(pt))
    if (FindWindow(s.capture) || EnabledChain(w)) PostMouse(w, WM_MOUSEMOVE, KeyFlags(), pt);
  return TRUE;
}

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  BYTE k = S().keys[vk];
  // A held key makes the result negative: 0xFF80 is -128. The toggle state is in bit 0.
  return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  return static_cast<SHORT>((S().keys[vk] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  // `state` must have room for 256 bytes, one for each virtual key.
  std::memcpy(state, S().keys, 256);
  return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
  for (WORD known : kCursorIds)
    if (known == id) return reinterpret_cast<HCURSOR>(kCursorBase + id);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  State& s = S();
  HCURSOR prev = s.cursor;
  s.cursor = cursor;
  return prev;
}

HCURSOR GetCursor() { return S().cursor; }

int ShowCursor(BOOL show) {
  State& s = S();
  // Calls add up, so two hides need two shows. The first hide after ResetInput returns -1.
  s.cursorShowCount += show ? 1 : -1;
  return s.cursorShowCount;
}

BOOL ClipCursor(const RECT* rect) {
  State& s = S();
  s.clipCursor = rect != nullptr;
  if (rect) s.cursorClip = *rect;
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  State& s = S();
  if (s.clipCursor) {
    *rect = s.cursorClip;
  } else {
    POINT o = VirtualScreenOrigin();
    *rect = {o.x, o.y, o.x + GetSystemMetrics(SM_CXVIRTUALSCREEN), o.y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  }
  return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
  CheckGuiThread(__func__);
  State& s = S();
  if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  TrackRec& t = s.track;
  // Answered before the window is looked up, since `hwndTrack` is an output here.
  if (tme->dwFlags & TME_QUERY) {
    tme->dwFlags = t.hwnd ? t.flags : 0;
    tme->hwndTrack = t.hwnd;
    tme->dwHoverTime = t.hoverTime;
    return TRUE;
  }
  WindowRec* w = FindWindow(tme->hwndTrack);
  if (!w) return FALSE;
  const DWORD kinds = tme->dwFlags & (TME_HOVER | TME_LEAVE);
  if (tme->dwFlags & TME_CANCEL) {
    // Cancelling for a window that is not tracked succeeds without effect. If one kind is left, it
    // keeps running.
    if (t.hwnd == w->self) {
      t.flags &= ~kinds;
      if (!t.flags) t = TrackRec{};
    }
    return TRUE;
  }
  RECT client = ClientOnScreen(w);
  const bool inside = RawTarget(s.cursorPos) == w && PtInRect(&client, s.cursorPos);
  if (!inside) {
    // The pointer is already outside, so the leave is reported at once, nothing is tracked and a
    // hover request is ignored.
    if (kinds & TME_LEAVE) PostMessageW(w->self, WM_MOUSELEAVE, 0, 0);
    return TRUE;
  }
  // There is one tracking record, so a request for another window replaces the old one without a
  // message; the same window adds to its flags.
  if (t.hwnd != w->self) t = TrackRec{w->self, 0, s.hoverTime, 0, {}};
  if (kinds & TME_HOVER) {
    t.flags |= TME_HOVER;
    t.hoverTime = tme->dwHoverTime == HOVER_DEFAULT ? s.hoverTime : tme->dwHoverTime;
    t.hoverStart = qz::clock::NowMs();
    t.hoverPoint = s.cursorPos;
  }
  if (kinds & TME_LEAVE) t.flags |= TME_LEAVE;
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }

BOOL DragDetect(HWND hwnd, POINT point) {
  State& s = S();
  if (!FindWindow(hwnd) || !(s.keys[VK_LBUTTON] & 0x80)) return FALSE;
  POINT screen = point;
  ClientToScreen(hwnd, &screen);
  const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
  // With a drag size of 4 this runs from x - 4 to x + 5. The right edge is exclusive, so an offset
  // of 4 either way is not yet a drag.
  RECT r{screen.x - cx, screen.y - cy, screen.x + cx + 1, screen.y + cy + 1};
  return PtInRect(&r, s.cursorPos) ? FALSE : TRUE;
}

// ---- synthesis ----------------------------------------------------------------------

namespace qz::win::input {

void MoveTo(POINT pt) {
  CheckGuiThread(__func__);
  State& s = S();
  pt = Clamped(pt);
  s.cursorPos = pt;
  UpdateTracking(pt);
  LRESULT hit;
  // Outside the client area the window gets only the messages sent by Route, unless there is a
  // capture.
  if (WindowRec* w = Route(pt, WM_MOUSEMOVE, &hit))
    if (hit == HTCLIENT || FindWindow(s.capture)) PostMouse(w, WM_MOUSEMOVE, KeyFlags(), pt);
  PumpMessages();
}

void ButtonDown(Button button, POINT pt) {
  CheckGuiThread(__func__);
  State& s = S();
  if (pt.x != s.cursorPos.x || pt.y != s.cursorPos.y) MoveTo(pt);
  // Clamping, or handlers run by MoveTo, may have put the cursor elsewhere, so the real position
  // is read back.
  pt = s.cursorPos;
  SetKey(ButtonVk(button), true);
  const UINT down = DownMsg(button);
  LRESULT hit;
  WindowRec* w = Route(pt, down, &hit);
  if (!w) {
    PumpMessages();
    return;
  }
  Pin pin(w);
  if (!FindWindow(s.capture)) {
    WindowRec* root = RootOf(w);
    // Only a top-level window that is not active yet and accepts activation is asked.
    if (root->self != s.active && !(root->exStyle & WS_EX_NOACTIVATE) && root->parent == s.desktop) {
      LRESULT r = CallProc(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root->self),
                           MAKELPARAM(static_cast<WORD>(hit), down));
      // The answer settles two things: whether to activate and whether the click is swallowed.
      // MA_NOACTIVATE fails both tests, so the click is delivered without activation.
      if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && !root->dead) ActivateByClick(root);
      if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT || w->dead) {
        PumpMessages();
        return;
      }
    }
  }
  UINT msg = down;
  const uint64_t now = qz::clock::NowMs();
  const ClickRec& last = s.lastClick;
  const int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // The distance limit is half the double-click size: with a size of 4, an offset of 2 still
  // counts and 3 does not.
  if (last.button == down && last.hwnd == w->self && now - last.time <= GetDoubleClickTime() &&
      std::abs(pt.x - last.pt.x) <= cx && std::abs(pt.y - last.pt.y) <= cy) {
    if (w->cls->style & CS_DBLCLKS) msg = down + 2;  // the *BUTTONDBLCLK message
    // Clearing the record makes a third quick press a single click again.
    s.lastClick = ClickRec{};
  } else {
    s.lastClick = ClickRec{down, w->self, now, pt};
  }
  s.buttonDownPoint = pt;
  if (hit == HTCLIENT || FindWindow(s.capture)) PostMouse(w, msg, KeyFlags(), pt);
  PumpMessages();
}

void ButtonUp(Button button, POINT pt) {
  CheckGuiThread(__func__);
  State& s = S();
  if (pt.x != s.cursorPos.x || pt.y != s.cursorPos.y) MoveTo(pt);
  pt = s.cursorPos;
  SetKey(ButtonVk(button), false);
  const UINT up = DownMsg(button) + 1;
  LRESULT hit;
  if (WindowRec* w = Route(pt, up, &hit))
    if (hit == HTCLIENT || FindWindow(s.capture)) PostMouse(w, up, KeyFlags(), pt);
  PumpMessages();
}

void Click(POINT pt, Button button) {
  ButtonDown(button, pt);
  ButtonUp(button, pt);
}

// Works while the clock advances at most 500 ms between the presses. An earlier click at the same
// spot within that time would pair with the first press instead.
void DoubleClick(POINT pt, Button button) {
  Click(pt, button);
  Click(pt, button);
}

void Wheel(int delta, POINT pt) {
  CheckGuiThread(__func__);
  State& s = S();
  if (pt.x != s.cursorPos.x || pt.y != s.cursorPos.y) MoveTo(pt);
  pt = s.cursorPos;
  WindowRec* w = FindWindow(s.capture);
  if (!w) {
    w = FindWindow(HitWindow(pt));
    if (w && !EnabledChain(w)) w = nullptr;
  }
  // Wheel messages carry screen coordinates, unlike those from PostMouse. The delta travels as a
  // signed 16-bit value, so -120 becomes 0xFF88 in the high word.
  if (w)
    PostMessageW(w->self, WM_MOUSEWHEEL, MAKEWPARAM(KeyFlags(), static_cast<WORD>(static_cast<SHORT>(delta))),
                 MAKELPARAM(pt.x, pt.y));
  PumpMessages();
}

void KeyDown(int vk) {
  CheckGuiThread(__func__);
  State& s = S();
  vk &= 0xFF;
  // Read before SetKey: it becomes bit 30 of lParam and keeps a repeated Caps Lock press from
  // toggling again.
  const bool wasDown = (s.keys[vk] & 0x80) != 0;
  SetKey(vk, true);
  if (vk == VK_CAPITAL && !wasDown) s.keys[vk] ^= 0x01;
  // The left and right keys also set the general one, which KeyFlags and CharForKey read.
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetKey(VK_SHIFT, true);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetKey(VK_CONTROL, true);
  if (vk == VK_LMENU || vk == VK_RMENU) SetKey(VK_MENU, true);
  const bool alt = (s.keys[VK_MENU] & 0x80) != 0;
  if (HWND target = KeyTarget()) {
    const bool sys = alt || vk == VK_F10;
    // The low part is a repeat count of 1. Alt+Left on its first press gives 0x21000001.
    LPARAM lp = 1 | (Extended(vk) ? (1 << 24) : 0) | (alt ? (1 << 29) : 0) | (wasDown ? (1 << 30) : 0);
    PostMessageW(target, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(vk), lp);
  }
  PumpMessages();
}

void KeyUp(int vk) {
  CheckGuiThread(__func__);
  State& s = S();
  vk &= 0xFF;
  // Read before the release, so letting go of Alt itself still goes out as WM_SYSKEYUP.
  const bool alt = (s.keys[VK_MENU] & 0x80) != 0;
  SetKey(vk, false);
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetKey(VK_SHIFT, false);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetKey(VK_CONTROL, false);
  if (vk == VK_LMENU || vk == VK_RMENU) SetKey(VK_MENU, false);
  if (HWND target = KeyTarget()) {
    const bool sys = alt || vk == VK_F10;
    // Bits 30 and 31 mark a key that was down and is now released: 0xC0000001 for a plain key. The
    // arithmetic is unsigned because bit 31 does not fit a positive int.
    LPARAM lp = static_cast<LPARAM>(1u | (Extended(vk) ? (1u << 24) : 0u) | (alt ? (1u << 29) : 0u) | (1u << 30) |
                                    (1u << 31));
    PostMessageW(target, sys ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk), lp);
  }
  PumpMessages();
}

void Press(int vk) {
  KeyDown(vk);
  KeyUp(vk);
}

void Char(WCHAR ch) {
  CheckGuiThread(__func__);
  // Posts the character directly, without a key message and without reading or changing the key
  // table.
  if (HWND target = KeyTarget()) PostMessageW(target, WM_CHAR, static_cast<WPARAM>(ch), 1);
  PumpMessages();
}

// Changes only the key table and posts nothing. The state lasts until another call changes it, so
// clear it after use.
void SetModifiers(bool shift, bool control, bool alt) {
  SetKey(VK_SHIFT, shift);
  SetKey(VK_LSHIFT, shift);
  SetKey(VK_CONTROL, control);
  SetKey(VK_LCONTROL, control);
  SetKey(VK_MENU, alt);
  SetKey(VK_LMENU, alt);
}

}  // namespace qz::win::input
