#include "im/ImConfig.h"

#include <atomic>

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "win/BStr.h"
#include "win/ComPtr.h"

namespace {

CComPtr<ISettings> Settings() {
  CComPtr<ICore> core;
  if (FAILED(GetDiDivo(&core)) || !core) return nullptr;
  CComPtr<INamedInstance> module, access;
  if (FAILED(core->CreateNamedInstance(CLSID_Settings, CComBSTR(L""), __uuidof(INamedInstance),
                                       reinterpret_cast<void**>(&module))) ||
      !module)
    return nullptr;
  if (FAILED(module->HandOut(__uuidof(INamedInstance), reinterpret_cast<void**>(&access))) || !access) return nullptr;
  CComPtr<ISettings> settings;
  if (FAILED(access->HandOut(__uuidof(ISettings), reinterpret_cast<void**>(&settings)))) return nullptr;
  return settings;
}

CComBSTR KeyOf(LPCWSTR key) {
  CComBSTR full(L"IMConfig.");
  full.Append(key ? key : L"");
  return full;
}

}  // namespace

CString IMCU_GetConfig(LPCWSTR key, LPCWSTR defaultValue) {
  const CString fallback(defaultValue ? defaultValue : L"");
  CComPtr<ISettings> settings = Settings();
  if (!settings || !key) return fallback;
  CComBSTR value;
  if (settings->GetString(KeyOf(key), &value) != S_OK || !value) return fallback;
  return CString(value.m_str);
}

BOOL IMCU_SetConfig(LPCWSTR key, LPCWSTR value) {
  CComPtr<ISettings> settings = Settings();
  if (!settings || !key) return FALSE;
  if (FAILED(settings->SetString(KeyOf(key), CComBSTR(value ? value : L"")))) return FALSE;
  return SUCCEEDED(settings->Commit(CComBSTR(L"*")));
}

namespace {
std::atomic<bool> s_transImgToBin{true};
}  // namespace

BOOL IMCU_GetTransImgToBin(int* value) {
  if (value) *value = 0;
  return s_transImgToBin.load() ? TRUE : FALSE;
}

void qz::im::SetTransImgToBinResult(bool succeeds) { s_transImgToBin.store(succeeds); }
