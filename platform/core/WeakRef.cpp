#include "core/WeakRef.h"

#include "core/DiDivo.h"
#include "win/ComError.h"

namespace qz::core {

HRESULT WeakRefObject::AttachOwner(IUnknown* owner) {
  if (owner == nullptr) return E_POINTER;
  IUnknown* expected = nullptr;
  return owner_.compare_exchange_strong(expected, owner) ? S_OK : E_UNEXPECTED;
}

HRESULT WeakRefObject::Resolve(REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  IUnknown* owner = owner_.load();
  if (owner == nullptr) return E_FAIL;
  // Take a strong reference only while the count is above zero: once it has
  // reached zero the owner is being destroyed and must not be touched.
  std::atomic_ref<LONG> count(strong_);
  LONG seen = count.load();
  do {
    if (seen <= 0) return E_FAIL;
  } while (!count.compare_exchange_weak(seen, seen + 1));
  const HRESULT hr = owner->QueryInterface(riid, out);
  owner->Release();  // the temporary reference; may be the last one
  return SUCCEEDED(hr) && *out == nullptr ? E_FAIL : hr;
}

}  // namespace qz::core

namespace Nu {

CComPtr<IWeakRef> CreateAttachedWeakRef(IUnknown* owner) {
  CComPtr<ICore> core;
  GetDiDivo(&core);
  if (!core) _com_issue_error(E_POINTER);
  CComPtr<IWeakRef> ref;
  const HRESULT hr = core->CreateWeakRef(&ref);
  if (FAILED(hr)) _com_issue_error(hr);
  if (!ref) _com_issue_error(E_UNEXPECTED);
  const HRESULT attached = ref->AttachOwner(owner);
  if (FAILED(attached)) _com_issue_error(attached);
  return ref;
}

}  // namespace Nu
