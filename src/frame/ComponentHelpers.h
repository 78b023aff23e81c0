// Small operations on components: messages up the parent chain, the
// window of a component, control ids of WM_COMMAND events, and counted
// pointer assignment.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/WinTypes.h"

// Sends `msg` to `component` and then to each of its ancestors, each with
// a bag of its own {"uiMsg", "wParam" zero-extended, "lParam"
// sign-extended}, through UISendMessage; results are ignored. Nothing for a
// null component.
void SendUIMessageUpward(UINT msg, IUIComponent* component, WPARAM wParam, LPARAM lParam);

// The component's window; null for a null component.
HWND GetComponentHwnd(IUIComponent* component);

// True when the WM_COMMAND record's id text equals `name`, compared without
// regard to case; false when either is missing.
bool IsComponentID(const UICommandInfo* info, LPCWSTR name);

// Stores `fresh` in `slot` with a reference added, then releases the old
// pointer.
template <class I>
void AssignUnknownPtr(I*& slot, I* fresh) {
  if (fresh) fresh->AddRef();
  I* old = slot;
  slot = fresh;
  if (old) old->Release();
}
