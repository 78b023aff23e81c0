/*
 * Reads and writes text settings through the core's settings store, which is fetched anew for each
 * call. Reading and writing build the key the same way, so a value set under "font" is kept as
 * "IMConfig.font" and found there again.
 */
#include "im/ImConfig.h"

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "win/BStr.h"
#include "win/ComPtr.h"

namespace {

// The settings store as the core hands it out (module, then its access
// object, then the store).
CComPtr<ISettings> Store() {
  CComPtr<ICore> core;
  if (FAILED(GetDiDivo(&core)) || !core) return nullptr;
  CComPtr<INamedInstance> module;
  if (FAILED(core->CreateNamedInstance(CLSID_Settings, CComBSTR(L""), __uuidof(INamedInstance),
                                       reinterpret_cast<void**>(&module))) ||
      !module)
    return nullptr;
  CComPtr<INamedInstance> access;
  if (FAILED(module->HandOut(__uuidof(INamedInstance), reinterpret_cast<void**>(&access))) || !access) return nullptr;
  CComPtr<ISettings> store;
  if (FAILED(access->HandOut(__uuidof(ISettings), reinterpret_cast<void**>(&store)))) return nullptr;
  return store;
}

CComBSTR FullKey(LPCWSTR key) {
  CComBSTR full(L"IMConfig.");
  full.Append(key);
  return full;
}

}  // namespace

CString IMCU_GetConfig(LPCWSTR key, LPCWSTR defaultValue) {
  const CString fallback(defaultValue ? defaultValue : L"");
  if (!key) return fallback;
  CComPtr<ISettings> store = Store();
  if (!store) return fallback;
  CComBSTR value;
  // Only S_OK counts as found: another success code such as S_FALSE gives the fallback too, and so
  // does a null string.
  if (store->GetString(FullKey(key), &value) != S_OK || !value) return fallback;
  return CString(value.m_str);
}

BOOL IMCU_SetConfig(LPCWSTR key, LPCWSTR value) {
  if (!key) return FALSE;
  CComPtr<ISettings> store = Store();
  if (!store) return FALSE;
  if (FAILED(store->SetString(FullKey(key), CComBSTR(value ? value : L"")))) return FALSE;
  // TRUE needs both steps: a failed commit gives FALSE although the store had already accepted the
  // value.
  return SUCCEEDED(store->Commit(CComBSTR(L"*")));
}
