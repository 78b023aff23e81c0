// The vertical scroll bar of a window as a record, and the arithmetic the
// paged and scrolled windows share.
#pragma once

#include "win/User.h"
#include "win/WinTypes.h"

// Zeroes `info` and asks for every field (cbSize set, SIF_ALL).
void InitScrollInfoAll(SCROLLINFO& info);

// The window's vertical scroll information, all fields.
SCROLLINFO GetVScrollInfo(HWND hwnd);

// `count` divided by `perPage`, rounded up: 0 for 0, 1 for anything below
// one page. A `perPage` of 0 gives 0 rather than dividing by zero.
UINT DivideRoundUp(UINT count, UINT perPage);

// The vertical bar of one window.
class CVScrollInfo {
 public:
  CVScrollInfo();

  // Sets the range [minPos, maxPos] with a page of min(maxPos - minPos + 1,
  // rowsPerPage), redrawing the bar.
  void SetRange(HWND hwnd, int minPos, int maxPos, UINT rowsPerPage);
  // Reads every field of the bar into the record; the position.
  int GetPos(HWND hwnd);
  // Moves the position for a WM_VSCROLL request (code in LOWORD(wParam),
  // thumb position in HIWORD) within [nMin, nMax] and sets it on the bar.
  // Ends, thumb position and other codes keep the position.
  void OnVScroll(HWND hwnd, WPARAM wParam, LPARAM lParam = 0);

  // The record as last read or written.
  const SCROLLINFO& Info() const { return m_info; }

 private:
  SCROLLINFO m_info;
};
