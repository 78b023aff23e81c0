/*
 * Passes messages up a component's parent chain and answers small questions about components and
 * command records.
 */
#include "frame/ComponentHelpers.h"

#include "frame/XParamHelpers.h"
#include "win/ComPtr.h"
#include "win/String.h"

void SendUIMessageUpward(UINT msg, IUIComponent* component, WPARAM wParam, LPARAM lParam) {
  CComPtr<IUIComponent> level(component);
  while (level) {
    // Each level gets a fresh bag, so what one handler writes into it does not reach the next.
    IXParamPtr bag = NewXParamPtr();
    SetXParamUIMsg(bag, msg);
    SetXParamWParam(bag, wParam);
    SetXParamLParam(bag, lParam);
    level->UISendMessage(msg, bag);
    CComPtr<IUIComponent> parent;
    // Asked after the send, so a handler that moves the component changes who comes next. A null
    // parent ends the loop.
    level->GetParentComponent(&parent);
    level = std::move(parent);
  }
}

HWND GetComponentHwnd(IUIComponent* component) { return component ? component->GetHWND() : nullptr; }

bool IsComponentID(const UICommandInfo* info, LPCWSTR name) {
  if (info == nullptr || info->id == nullptr || name == nullptr) return false;
  return CString(info->id).CompareNoCase(name) == 0;
}
