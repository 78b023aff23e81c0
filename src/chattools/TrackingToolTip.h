// A tracking tool of a tooltip control, shown at a point of its owner
// window and hidden again, as the search rows and emoticon windows use it.
#pragma once

#include "win/CommCtrl.h"
#include "win/String.h"
#include "win/WinTypes.h"

// The icon value that leaves the title as it is.
inline constexpr int TRACKING_TIP_NO_TITLE = -1000;

struct CTrackingToolTip {
  HWND tooltip = nullptr;  // the tooltip control
  HWND owner = nullptr;    // the window the tool belongs to
  UINT_PTR toolId = 0;     // the tool's id within the owner
  bool active = false;     // between ShowAt and Hide

  // Shows the tool at `pt` (the owner's client coordinates). A `text` that
  // is not empty becomes the tool's text; an `icon` other than
  // TRACKING_TIP_NO_TITLE sets the title with that icon. Without the balloon
  // style the tip is kept on the virtual screen: moved left so its text
  // fits, and 20 px above the point when the text would not fit below it,
  // else 20 px below.
  void ShowAt(POINT pt, LPCWSTR text, int icon = TRACKING_TIP_NO_TITLE, LPCWSTR title = nullptr);
  // Deactivates the tool when it is active.
  void Hide();

  // Makes a new tip window for `owner` (dropping the one held): a tracking
  // tool `id` over the owner's client area, text "hello", inactive. False
  // when the window or its tool cannot be made.
  bool Create(HWND ownerWindow, UINT_PTR id, bool balloon = false);
  // Destroys the tip window; the handle is kept when that fails.
  void Destroy();
  // The tool's text.
  void SetText(LPCWSTR text);
  // Where the tracking tool shows (screen coordinates).
  void SetPosition(int x, int y);
};
