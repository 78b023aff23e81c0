/*
 * Keeps one position between 0 and 100, changed by a command, and paints it as a coloured bar over
 * a track. Painting reads the stored position, so a change needs only a repaint request.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"

namespace {
constexpr ARGB kTrackColor = 0xFFE3E8EE;
constexpr ARGB kBarColor = 0xFF3C8CE6;
}  // namespace

BOOL CUIProgressBar::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (command != UI_CMD_PROGRESS_SETPOS || !result) return CUIControlBase::ProcessExecuteCommand(command, param, result);
  if (!param || !qz::ui::controls::BagHas(param, L"Pos")) {
    *result = E_QZ_INVALIDARG;
    return TRUE;
  }
  const LONG_PTR pos = qz::ui::controls::BagInteger(param, L"Pos");
  // Clamped before narrowing: on a 64-bit build 4294967297 becomes 100, where a cast to LONG first
  // would give 1.
  const LONG clamped = static_cast<LONG>(std::clamp<LONG_PTR>(pos, 0, kMax));
  if (clamped != m_pos) {
    m_pos = clamped;
    if (m_hWnd) Invalidate();
  }
  *result = S_OK;
  return TRUE;
}

int CUIProgressBar::FilledWidth(int width) const {
  if (width <= 0) return 0;
  // Multiplied in 64 bits before dividing, so a wide client cannot overflow: width 250 at position
  // 33 gives 8250 / 100 = 82, rounded down.
  return static_cast<int>(static_cast<long long>(width) * m_pos / kMax);
}

HRESULT CUIProgressBar::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  xGraphics g(dc);
  const xRect track(*rect);
  g.FillRectangle(xBrushSolid(kTrackColor), track);
  const int filled = FilledWidth(rect->right - rect->left);
  if (filled > 0) g.FillRectangle(xBrushSolid(kBarColor), xRect(rect->left, rect->top, rect->left + filled, rect->bottom));
  return S_OK;
}
