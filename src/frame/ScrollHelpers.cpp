#include "frame/ScrollHelpers.h"

#include <algorithm>
#include <cstdint>

void InitScrollInfoAll(SCROLLINFO& info) {
  info = SCROLLINFO{};
  info.cbSize = 28;  // the home platform's record size
  info.fMask = SIF_ALL;
}

SCROLLINFO GetVScrollInfo(HWND hwnd) {
  SCROLLINFO info;
  InitScrollInfoAll(info);
  ::GetScrollInfo(hwnd, SB_VERT, &info);
  return info;
}

UINT DivideRoundUp(UINT count, UINT perPage) {
  if (count == 0 || perPage == 0) return 0;
  return count / perPage + (count % perPage != 0 ? 1 : 0);
}

CVScrollInfo::CVScrollInfo() { InitScrollInfoAll(m_info); }

void CVScrollInfo::SetRange(HWND hwnd, int minPos, int maxPos, UINT rowsPerPage) {
  m_info.fMask = SIF_RANGE | SIF_PAGE;
  m_info.nMin = minPos;
  m_info.nMax = maxPos;
  // In 64 bits: a range of INT_MIN..INT_MAX must not wrap.
  const int64_t span = static_cast<int64_t>(maxPos) - minPos + 1;
  m_info.nPage = static_cast<UINT>(std::clamp<int64_t>(span, 0, rowsPerPage));
  ::SetScrollInfo(hwnd, SB_VERT, &m_info, TRUE);
}

int CVScrollInfo::GetPos(HWND hwnd) {
  m_info.fMask = SIF_ALL;
  ::GetScrollInfo(hwnd, SB_VERT, &m_info);
  return m_info.nPos;
}

void CVScrollInfo::OnVScroll(HWND hwnd, WPARAM wParam, LPARAM) {
  m_info.fMask = SIF_ALL;
  ::GetScrollInfo(hwnd, SB_VERT, &m_info);
  // 64-bit arithmetic, so a page step near the ends cannot overflow.
  int64_t pos = m_info.nPos;
  const int64_t page = m_info.nPage;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      if (pos != 0) --pos;
      break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos = pos < page ? 0 : pos - page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK: pos = HIWORD(wParam); break;
    case SB_TOP: pos = m_info.nMin; break;
    case SB_BOTTOM: pos = m_info.nMax; break;
    default: break;
  }
  // A signed clamp: an unsigned one would send every position of a range
  // with a negative minimum to one end.
  if (m_info.nMin <= m_info.nMax) pos = std::clamp<int64_t>(pos, m_info.nMin, m_info.nMax);
  m_info.nPos = static_cast<int>(pos);
  m_info.fMask = SIF_POS;
  ::SetScrollInfo(hwnd, SB_VERT, &m_info, TRUE);
}
