// Window-message arguments taken apart.
#pragma once

#include "win/WinTypes.h"

// x and y are the signed low and high words of lParam.
struct MouseMsgArgs {
  MouseMsgArgs(WPARAM w, LPARAM l)
      : wParam(w), lParam(l), keys(w), x(static_cast<SHORT>(LOWORD(l))), y(static_cast<SHORT>(HIWORD(l))) {}
  WPARAM wParam;
  LPARAM lParam;
  WPARAM keys;  // the key flags (MK_*)
  int x;
  int y;
};

struct MsgArgs {
  MsgArgs(WPARAM w, LPARAM l)
      : wParam(w), lParam(l), wLow(LOWORD(w)), wHigh(HIWORD(w)), x(static_cast<SHORT>(LOWORD(l))),
        y(static_cast<SHORT>(HIWORD(l))) {}
  WPARAM wParam;
  LPARAM lParam;
  WORD wLow;
  WORD wHigh;
  int x;
  int y;
};
