#include "chattools/TrackingToolTip.h"

#include <algorithm>

#include "win/AtlGdi.h"
#include "win/Module.h"

namespace {

TOOLINFOW ToolOf(const CTrackingToolTip& tip) {
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = tip.owner;
  info.uId = tip.toolId;
  return info;
}

// The size of `text` in the tooltip's font, lines broken at "\n".
SIZE MeasureTipText(HWND tooltip, LPCWSTR text) {
  SIZE size{0, 0};
  if (text == nullptr || *text == L'\0') return size;
  CDC dc;
  dc.CreateCompatibleDC();
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(tooltip, WM_GETFONT, 0, 0));
  if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  HFONT old = dc.SelectFont(font);
  RECT rect{0, 0, 0, 0};
  dc.DrawText(text, -1, &rect, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_CALCRECT);
  dc.SelectFont(old);
  size.cx = rect.right - rect.left;
  size.cy = rect.bottom - rect.top;
  return size;
}

}  // namespace

void CTrackingToolTip::ShowAt(POINT pt, LPCWSTR text, int icon, LPCWSTR title) {
  if (!::IsWindow(tooltip)) return;
  ::ClientToScreen(owner, &pt);
  if (icon != TRACKING_TIP_NO_TITLE)
    ::SendMessageW(tooltip, TTM_SETTITLEW, static_cast<WPARAM>(icon), reinterpret_cast<LPARAM>(title ? title : L""));

  WCHAR current[80] = {};
  LPCWSTR shown = text;
  if (text != nullptr && *text != L'\0') {
    SetText(text);
  } else {
    TOOLINFOW info = ToolOf(*this);
    // Placed for the text the tool already has.
    info.lpszText = current;
    if (::SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)) && info.lpszText == current)
      shown = current;
    else
      shown = nullptr;
  }

  const DWORD style = static_cast<DWORD>(::GetWindowLongW(tooltip, GWL_STYLE));
  if (!(style & TTS_BALLOON)) {
    const SIZE extent = MeasureTipText(tooltip, shown);
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int right = left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int bottom = top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (pt.x + extent.cx > right) pt.x = std::max(left, static_cast<int>(right - extent.cx));
    if (bottom - pt.y < extent.cy + 15)
      pt.y -= 20;
    else
      pt.y += 20;
  }
  SetPosition(pt.x, pt.y);
  TOOLINFOW info = ToolOf(*this);
  ::SendMessageW(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  active = true;
}

bool CTrackingToolTip::Create(HWND ownerWindow, UINT_PTR id, bool balloon) {
  Destroy();
  tooltip = nullptr;
  active = false;
  owner = ownerWindow;
  toolId = id;
  DWORD style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_NOANIMATE | TTS_NOFADE;
  if (balloon) style |= TTS_BALLOON;
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  tooltip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, L"my tip", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, owner, nullptr, instance, nullptr);
  if (tooltip == nullptr) return false;
  TOOLINFOW info = ToolOf(*this);
  info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  info.hinst = instance;
  info.lpszText = const_cast<LPWSTR>(L"hello");
  ::GetClientRect(owner, &info.rect);
  const bool added = ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
  ::SendMessageW(tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
  return added;
}

void CTrackingToolTip::Destroy() {
  if (tooltip != nullptr && ::DestroyWindow(tooltip)) {
    tooltip = nullptr;
    active = false;
  }
}

void CTrackingToolTip::SetText(LPCWSTR text) {
  TOOLINFOW info = ToolOf(*this);
  info.lpszText = const_cast<LPWSTR>(text ? text : L"");
  ::SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CTrackingToolTip::SetPosition(int x, int y) {
  ::SendMessageW(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
}

void CTrackingToolTip::Hide() {
  if (!active) return;
  TOOLINFOW info = ToolOf(*this);
  ::SendMessageW(tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
  active = false;
}
