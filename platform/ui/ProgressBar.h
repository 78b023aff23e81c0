// The progress bar: a track with a bar filled to the position's share of
// 0..100. Command 421 {"Pos" VT_I4} moves it, clamped to that range; the
// bar repaints only when the position changes.
#pragma once

#include "ui/ControlBase.h"

// Framework command: sets the position from "Pos".
constexpr LONG UI_CMD_PROGRESS_SETPOS = 421;

class CUIProgressBar : public CUIControlBase {
 public:
  static constexpr LONG kMax = 100;

  // 421: "Pos" (read as an integer) becomes the position, clamped; a bag
  // without "Pos" or no bag: E_QZ_INVALIDARG, nothing changes.
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  LONG GetPos() const { return m_pos; }
  // The width in pixels the bar fills of a client `width`.
  int FilledWidth(int width) const;

 private:
  LONG m_pos = 0;
};
