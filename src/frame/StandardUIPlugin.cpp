#include "frame/StandardUIPlugin.h"

#include "frame/ComponentRegistry.h"

namespace {

// A new copy of `s` in *out (when out is given); E_OUTOFMEMORY when it
// cannot be made.
HRESULT CopyOut(const _bstr_t& s, BSTR* out) {
  if (!out) return S_OK;
  *out = s.copy();
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT RunHook(IUIPluginHook* hook, const LONG* arg) {
  if (!hook) return E_FAIL;
  try {
    return hook->Run(arg);
  } catch (const _com_error& e) {
    return e.Error();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace

CStandardUIPlugin::CStandardUIPlugin() : m_name("QzUIUnits"), m_description("This is a olvim ui plugin") {}

HRESULT CStandardUIPlugin::GetInfo(BSTR* name, BSTR* description) {
  HRESULT hr = CopyOut(m_name, name);
  if (FAILED(hr)) {
    if (description) *description = nullptr;
    return hr;
  }
  hr = CopyOut(m_description, description);
  if (FAILED(hr) && name) {
    SysFreeString(*name);
    *name = nullptr;
  }
  return hr;
}

HRESULT CStandardUIPlugin::GetFactory(IUIFactory** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = &m_factory;
  return S_OK;
}

HRESULT CStandardUIPlugin::CallHook1(LONG arg) { return RunHook(m_hook1, &arg); }
HRESULT CStandardUIPlugin::CallHook2(LONG arg) { return RunHook(m_hook2, &arg); }
HRESULT CStandardUIPlugin::CallHook3() { return RunHook(m_hook3, nullptr); }

HRESULT CStandardUIPlugin::SetHostValues(DWORD a, DWORD b) {
  m_hostValueA = a;
  m_hostValueB = b;
  return S_OK;
}

HRESULT CStandardUIPlugin::ReleaseComponentMap() {
  ReleaseRuntimeComponentMap();
  return S_OK;
}

HRESULT CStandardUIPlugin::GetHostValue(DWORD* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = m_hostValueA;
  return S_OK;
}

CStandardUIPlugin& GetStandardUIPlugin() {
  // Built when the library loads (the export's unit asks for it), before
  // the host can call in.
  static CStandardUIPlugin plugin;
  return plugin;
}
