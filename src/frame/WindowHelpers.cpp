#include "frame/WindowHelpers.h"

#include <cwctype>

#include "frame/ComponentHelpers.h"

HRESULT HandOverWindowHandle(IUIComponent* component, IWindowHandleReceiver* receiver) {
  if (receiver == nullptr) return E_POINTER;
  receiver->SetWindowHandle(GetComponentHwnd(component));
  return S_OK;
}

void InvalidateWindowComponent(IUIComponent* component, BOOL erase) {
  if (HWND hwnd = GetComponentHwnd(component)) ::InvalidateRect(hwnd, nullptr, erase);
}

BOOL TrackMouseHoverLeave(HWND hwnd, DWORD hoverTime) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_HOVER | TME_LEAVE;
  track.hwndTrack = hwnd;
  track.dwHoverTime = hoverTime;
  return ::TrackMouseEvent(&track);
}

bool IsResDbPath(LPCWSTR path) {
  if (path == nullptr) return false;
  static const wchar_t kPrefix[] = L"resdb://";
  // Stops at the path's end: a shorter path never reads past its NUL.
  for (int i = 0; kPrefix[i] != L'\0'; ++i) {
    if (path[i] == L'\0' || std::towlower(static_cast<wint_t>(path[i])) != static_cast<wint_t>(kPrefix[i])) return false;
  }
  return true;
}
