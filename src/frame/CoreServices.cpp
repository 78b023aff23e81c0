#include "frame/CoreServices.h"

#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"

ISettingsPtr GetSettingsObject() noexcept {
  try {
    CorePtr core;
    if (!core) return ISettingsPtr();
    INamedInstancePtr module;
    if (FAILED(CoreCreateNamedInstanceOf(core, module, CLSID_Settings, L"")) || !module) return ISettingsPtr();
    INamedInstancePtr access;
    if (FAILED(module->HandOut(IID_INamedInstance, reinterpret_cast<void**>(&access))) || !access)
      return ISettingsPtr();
    ISettingsPtr settings;
    if (FAILED(access->HandOut(__uuidof(ISettings), reinterpret_cast<void**>(&settings)))) return ISettingsPtr();
    return settings;
  } catch (...) {
    return ISettingsPtr();
  }
}

IStringTablePtr GetStringTable(LPCWSTR name) {
  CorePtr core;
  IStringServicePtr service;
  ThrowIfFailed(CoreGetStringService(core, &service));
  if (!service) _com_issue_error(E_POINTER);
  IStringTablePtr table;
  CComBSTR tableName(name ? name : L"");
  ThrowIfFailed(service->GetStringTable(tableName, &table));
  if (!table) _com_issue_error(E_POINTER);
  return table;
}

_bstr_t GetLocalizedBstr(IStringTable* table, LPCWSTR key) {
  if (table == nullptr) _com_issue_error(E_POINTER);
  BSTR text = nullptr;
  CComBSTR bstrKey(key ? key : L"");
  const HRESULT hr = table->GetString(bstrKey, &text);
  _bstr_t result(text, false);
  ThrowIfFailed(hr);
  return result;
}

CString GetLocalizedString(IStringTable* table, LPCWSTR key) {
  const _bstr_t text = GetLocalizedBstr(table, key);
  return CString(static_cast<const wchar_t*>(text), static_cast<int>(text.length()));
}

IMsgBusPtr GetMsgBus(LPCWSTR name) {
  CorePtr core;
  IMsgBusPtr bus;
  if (name == nullptr || *name == L'\0') {
    ThrowIfFailed(CoreGetMsgBus(core, &bus));
  } else {
    ThrowIfFailed(CoreCreateMsgBus(core, bus, CLSID_NamedMsgBus, name));
  }
  if (!bus) _com_issue_error(E_POINTER);
  return bus;
}

void SendBusMsg(IMsgBus* bus, LPCWSTR name, IUnknown* param, IUnknown* extra) {
  if (bus == nullptr) _com_issue_error(E_POINTER);
  CComBSTR msgName(name ? name : L"");
  ThrowIfFailed(bus->SendMsg(msgName, param, extra));
}

void SendBusMsgEx(IMsgBus* bus, LPCWSTR name, IUnknown* param, IUnknown* extra, BYTE flag) {
  if (bus == nullptr) _com_issue_error(E_POINTER);
  CComBSTR msgName(name ? name : L"");
  ThrowIfFailed(bus->SendMsgEx(msgName, param, extra, flag));
}
