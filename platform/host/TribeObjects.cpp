#include "host/TribeObjects.h"

#include "core/DiDivo.h"

namespace qz::host {
namespace {

HRESULT Give(const std::wstring& text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// A factory of T(log, values); creation fails as the log says.
template <typename T, typename I>
qz::core::ClassFactory Factory(std::shared_ptr<HostLog> log, std::shared_ptr<const HostNamedValues> values,
                               std::wstring name) {
  return [log, values, name](IUnknown* outer, REFIID riid, void** out) -> HRESULT {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    const HRESULT failure = log->Record(L"Create." + name);
    if (FAILED(failure)) return failure;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    CComPtr<I> object = qz::core::MakeComObject<T, I>(log, values);
    if (!object) return E_OUTOFMEMORY;
    return object->QueryInterface(riid, out);
  };
}

}  // namespace

HRESULT TribeObject::GetName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  const HRESULT failure = log_->Record(L"Tribe.GetName", tribeId_);
  if (FAILED(failure)) return failure;
  return Give(name_, name);
}

HRESULT TribeObject::GetSecondLine(BSTR* text) {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  const HRESULT failure = log_->Record(L"Tribe.GetSecondLine", tribeId_);
  if (FAILED(failure)) return failure;
  return Give(secondLine_, text);
}

HRESULT TribeObject::GetState(LONG* state) {
  if (state == nullptr) return E_POINTER;
  *state = 0;
  const HRESULT failure = log_->Record(L"Tribe.GetState", tribeId_);
  if (FAILED(failure)) return failure;
  *state = state_;
  return S_OK;
}

void HostNamedValues::SetInactiveValue(LONG value) {
  std::lock_guard<std::mutex> guard(lock_);
  inactiveValue_ = value;
}

LONG HostNamedValues::InactiveValue() const {
  std::lock_guard<std::mutex> guard(lock_);
  return inactiveValue_;
}

void HostNamedValues::SetAppKey(std::wstring key) {
  std::lock_guard<std::mutex> guard(lock_);
  appKey_ = std::move(key);
}

std::wstring HostNamedValues::AppKey() const {
  std::lock_guard<std::mutex> guard(lock_);
  return appKey_;
}

HRESULT TribeActivityObject::GetInactiveValue(LONG reserved, LONG* value) {
  if (value == nullptr) return E_POINTER;
  *value = 0;
  const HRESULT failure = log_->Record(L"TribeActivity.GetInactiveValue", std::to_wstring(reserved));
  if (FAILED(failure)) return failure;
  *value = values_->InactiveValue();
  return S_OK;
}

HRESULT AppKeyObject::GetAppKey(BSTR* key) {
  if (key == nullptr) return E_POINTER;
  *key = nullptr;
  const HRESULT failure = log_->Record(L"AppKey.GetAppKey");
  if (FAILED(failure)) return failure;
  return Give(values_->AppKey(), key);
}

void RegisterNamedHostObjects(std::shared_ptr<HostLog> log, std::shared_ptr<const HostNamedValues> values) {
  qz::core::RegisterClassFactory(CLSID_TribeActivityInfo,
                                 Factory<TribeActivityObject, ITribeActivityInfo>(log, values, L"TribeActivity"));
  qz::core::RegisterClassFactory(CLSID_AppKeyProvider, Factory<AppKeyObject, IAppKeyProvider>(log, values, L"AppKey"));
}

}  // namespace qz::host
