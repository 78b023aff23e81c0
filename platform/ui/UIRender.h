// Render objects: components that draw another component's background or
// state ("IID.UI.Render"), found as a named child of that component or made
// by the system component library ("IID.UI.SysComponentLib") for a class
// and a skin. The framework here ships no library: there is none unless
// the host (or a test) registers one, so components fall back to their own
// images.
#pragma once

#include "ui/UIInterfaces.h"

class xDC;

struct IUIRender : IUIObject {
  // Draws state `state` into `rect` of `dc`, offset by (x, y); `flag` is
  // the caller's (0 here).
  virtual HRESULT DrawRender(xDC* dc, int x, int y, int state, const RECT& rect, LONG flag) = 0;
};

struct ISysComponentLib : IUIObject {
  // The render component `name` of class `className` in skin `skinId`, with
  // one reference; E_FAIL and null when the library has none.
  virtual HRESULT CreateRenderComponent(LONG skinId, LPCWSTR className, LPCWSTR name, IUIComponent** out) = 0;
};

namespace qz::ui {
// Makes `lib` the process's system component library (a reference is
// held; null removes it). GUI thread.
void SetSysComponentLib(ISysComponentLib* lib);
// The library with a reference added; null when none is registered.
ISysComponentLib* GetSysComponentLib();
// Draws with the render object of `render` (a component answering
// "IID.UI.Render"); false when it has none.
bool DrawWithRender(IUIComponent* render, xDC* dc, int state, const RECT& rect);
}  // namespace qz::ui

namespace _UI_Utils {
// The render component `name` of class `className` for the skin of
// `component`, from the system component library, with one reference; null
// when there is no library, no such render or no component.
IUIComponent* SysGetUIComponent(IUIComponent* component, LPCWSTR className, LPCWSTR name);
}  // namespace _UI_Utils
