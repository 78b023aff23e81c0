#include "im/BusMsgRegistration.h"

#include "core/DiDivo.h"

namespace {

std::wstring Key(const CString& name) { return std::wstring(name.GetString(), static_cast<size_t>(name.GetLength())); }

CComPtr<IMsgBus> DefaultBus() {
  CComPtr<IMsgBus> bus;
  CComPtr<ICore> core;
  if (SUCCEEDED(GetDiDivo(&core)) && core) core->GetMsgBus(&bus);
  return bus;
}

CComBSTR Bstr(const CString& name) { return CComBSTR(name.GetLength(), name.GetString()); }

}  // namespace

bool BusMsgHandlerTable::Set(BusMsgHandlerEntry entry) {
  std::wstring key = Key(entry.name);
  BusMsgHandlerEntry old;  // destroyed outside the lock
  std::lock_guard<std::mutex> guard(lock_);
  auto [it, fresh] = entries_.try_emplace(std::move(key));
  old = std::move(it->second);
  it->second = std::move(entry);
  return fresh;
}

bool BusMsgHandlerTable::Erase(const CString& name) {
  BusMsgHandlerEntry old;  // destroyed outside the lock
  std::lock_guard<std::mutex> guard(lock_);
  auto found = entries_.find(Key(name));
  if (found == entries_.end()) return false;
  old = std::move(found->second);
  entries_.erase(found);
  return true;
}

std::vector<CString> BusMsgHandlerTable::EraseAll() {
  std::map<std::wstring, BusMsgHandlerEntry> old;
  std::vector<CString> names;
  std::lock_guard<std::mutex> guard(lock_);
  old.swap(entries_);
  names.reserve(old.size());
  for (const auto& [key, entry] : old) names.push_back(entry.name);
  return names;
}

bool BusMsgHandlerTable::Lookup(const CString& name, BusMsgHandlerEntry& out) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = entries_.find(Key(name));
  if (found == entries_.end()) return false;
  out = found->second;
  return true;
}

HRESULT BusMsgHandlerTable::Dispatch(BSTR lookupName, BSTR msgName, IUnknown* param, IUnknown* extra, DWORD_PTR word) {
  BusMsgHandlerEntry entry;
  const CString lookup(lookupName ? lookupName : L"", lookupName ? static_cast<int>(SysStringLen(lookupName)) : 0);
  if (!Lookup(lookup, entry)) return S_OK;
  if (entry.type < HandlerEntry_None || entry.type > HandlerEntry_NameParamExtraWord || !entry.handler) return S_OK;
  // The handler gets its own references, and only what its type names.
  const int type = entry.type;
  CComBSTR name;
  if (type >= HandlerEntry_Name && msgName) name = CComBSTR(static_cast<int>(SysStringLen(msgName)), msgName);
  CComPtr<IUnknown> heldParam(type >= HandlerEntry_NameParam ? param : nullptr);
  CComPtr<IUnknown> heldExtra(type >= HandlerEntry_NameParamExtra ? extra : nullptr);
  const DWORD_PTR heldWord = type >= HandlerEntry_NameParamExtraWord ? word : 0;
  try {
    entry.handler(name, heldParam, heldExtra, heldWord);
  } catch (...) {
    // A handler's failure stays inside the dispatch, as bus handlers must.
  }
  return S_OK;
}

HRESULT AddRegisterMessage(IBusMsgHandlerOwner* owner, const CString& name, BusMsgHandlerFn handler,
                           HandlerEntryType type, BOOL) {
  if (owner == nullptr) return E_POINTER;
  if (name.GetLength() == 0 || !handler || type < HandlerEntry_None || type > HandlerEntry_NameParamExtraWord)
    return E_INVALIDARG;
  IMsgHandler* receiver = owner->GetBusReceiver();
  if (receiver == nullptr) return E_POINTER;
  CComPtr<IMsgBus> bus = DefaultBus();
  if (!bus) return E_POINTER;
  BusMsgHandlerTable& table = owner->GetHandlerTable();
  BusMsgHandlerEntry previous;
  const bool hadPrevious = table.Lookup(name, previous);
  BusMsgHandlerEntry entry;
  entry.name = name;
  entry.type = type;
  entry.handler = std::move(handler);
  table.Set(std::move(entry));
  const HRESULT hr = bus->Subscribe(Bstr(name), receiver);
  if (FAILED(hr)) {
    if (hadPrevious)
      table.Set(std::move(previous));
    else
      table.Erase(name);
    return hr;
  }
  return S_OK;
}

HRESULT RemoveRegisteredMessage(IBusMsgHandlerOwner* owner, const CString& name) {
  if (owner == nullptr) return E_POINTER;
  if (!owner->GetHandlerTable().Erase(name)) return S_FALSE;
  IMsgHandler* receiver = owner->GetBusReceiver();
  CComPtr<IMsgBus> bus = DefaultBus();
  if (bus && receiver) bus->Unsubscribe(Bstr(name), receiver);
  return S_OK;
}

HRESULT RemoveAllRegisteredMessage(IBusMsgHandlerOwner* owner) {
  if (owner == nullptr) return E_POINTER;
  const std::vector<CString> names = owner->GetHandlerTable().EraseAll();
  IMsgHandler* receiver = owner->GetBusReceiver();
  CComPtr<IMsgBus> bus = DefaultBus();
  if (bus && receiver)
    for (const CString& name : names) bus->Unsubscribe(Bstr(name), receiver);
  return S_OK;
}
