#include "ui/UIRender.h"

namespace {
ISysComponentLib* g_lib = nullptr;  // one reference; GUI thread
}  // namespace

namespace qz::ui {

void SetSysComponentLib(ISysComponentLib* lib) {
  if (lib) lib->AddRef();
  ISysComponentLib* old = g_lib;
  g_lib = lib;
  if (old) old->Release();
}

ISysComponentLib* GetSysComponentLib() {
  if (g_lib) g_lib->AddRef();
  return g_lib;
}

bool DrawWithRender(IUIComponent* render, xDC* dc, int state, const RECT& rect) {
  if (!render) return false;
  IUIRender* r = nullptr;
  if (FAILED(render->QueryInterface(IID_UIRender, reinterpret_cast<void**>(&r))) || !r) return false;
  r->DrawRender(dc, 0, 0, state, rect, 0);
  r->Release();
  return true;
}

}  // namespace qz::ui

namespace _UI_Utils {

IUIComponent* SysGetUIComponent(IUIComponent* component, LPCWSTR className, LPCWSTR name) {
  if (!component || !className || !name) return nullptr;
  ISysComponentLib* lib = qz::ui::GetSysComponentLib();
  if (!lib) return nullptr;
  IUIComponent* out = nullptr;
  if (FAILED(lib->CreateRenderComponent(component->UIGetSkinID(), className, name, &out))) out = nullptr;
  lib->Release();
  return out;
}

}  // namespace _UI_Utils
