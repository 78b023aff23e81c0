// Small window operations shared by components: handing a component's
// window to a host object, mouse hover/leave tracking and resource-database
// paths.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/WinTypes.h"

// A host object that wants a component's window (the parameter of command
// 34 of the search popups and the entry component).
struct IWindowHandleReceiver {
  virtual void SetWindowHandle(HWND hwnd) = 0;

 protected:
  ~IWindowHandleReceiver() = default;
};

// Gives `receiver` the window of `component` (null for a component without
// one). E_POINTER for a null receiver, else S_OK.
HRESULT HandOverWindowHandle(IUIComponent* component, IWindowHandleReceiver* receiver);

// Invalidates the whole window of a window component (nothing for null or
// a component without a window).
void InvalidateWindowComponent(IUIComponent* component, BOOL erase);

// Asks for WM_MOUSEHOVER after `hoverTime` ms and WM_MOUSELEAVE for `hwnd`.
BOOL TrackMouseHoverLeave(HWND hwnd, DWORD hoverTime);

// True when `path` begins with "resdb://", compared without case; false for
// null and for anything shorter.
bool IsResDbPath(LPCWSTR path);
