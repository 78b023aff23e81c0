// Simulated pointer and keyboard. Each call turns into the messages the home
// platform would deliver, routed to the window under the point (or to the
// capture window), and is delivered before the call returns.
//
// Routing: mouse messages go to the capture window if there is one, else to
// the deepest visible window under the point; a disabled window (or a window
// under a disabled parent) swallows them. The wheel goes the same way (the
// window under the pointer, not the focus window), and DefWindowProc passes
// it on to the parent. Keys and characters go to the focus window, else to
// the active window.
#pragma once

#include "win/User.h"

namespace qz::win::input {

enum class Button { Left, Right, Middle };

// Moves the pointer to a screen point: WM_SETCURSOR, WM_MOUSEMOVE, and the
// WM_MOUSELEAVE of a tracked window left behind.
void MoveTo(POINT pt);
// Presses a button at a screen point (moving there first if needed):
// WM_SETCURSOR, WM_MOUSEACTIVATE for an inactive top-level, then the
// button-down (or double-click) message.
void ButtonDown(Button button, POINT pt);
void ButtonUp(Button button, POINT pt);
// Down and up at one point.
void Click(POINT pt, Button button = Button::Left);
// Two clicks at one point with no time between them.
void DoubleClick(POINT pt, Button button = Button::Left);
// Turns the wheel by `delta` (WHEEL_DELTA per notch, positive away from the user).
void Wheel(int delta, POINT pt);
// Key down/up of a virtual key: WM_KEYDOWN/WM_KEYUP (the SYS forms while Alt
// is down); the pump's TranslateMessage adds WM_CHAR for typing keys.
void KeyDown(int vk);
void KeyUp(int vk);
// Down then up.
void Press(int vk);
// A WM_CHAR without a key.
void Char(WCHAR ch);
// Sets the state of Shift, Ctrl and Alt without sending messages.
void SetModifiers(bool shift, bool control, bool alt);

}  // namespace qz::win::input
