#include "frame/DynamicUIFactory.h"

#include <exception>
#include <new>

#include "frame/ComponentRegistry.h"

namespace {

// The class record registered under `name`, or null (no map, unknown name,
// or an entry without a record). The map is made on demand, so after the
// host released it every class is unknown.
CRuntimeUIComponent* FindClass(LPCWSTR name) {
  CRumtimeUIComponentMap* map = GetRuntimeComponentMap();
  return map ? map->Find(name) : nullptr;
}

// Runs `body`, turning whatever it throws into an HRESULT: nothing leaves
// the plug-in as an exception.
template <typename F>
HRESULT Guarded(F&& body) {
  try {
    return body();
  } catch (const _com_error& e) {
    return e.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace

HRESULT CDynamicUIFactory::CreateComponent(LPCWSTR name, IUIComponent** out) {
  if (!name || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  return Guarded([&]() -> HRESULT {
    CRuntimeUIComponent* record = FindClass(name);
    if (!record) return E_FAIL;
    IUIComponent* component = record->CreateInstance();
    // Never success without a component: the host would be left with null.
    if (!component) return E_OUTOFMEMORY;
    *out = component;
    return S_OK;
  });
}

HRESULT CDynamicUIFactory::GetCount(LONG* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = 0;
  return Guarded([&]() -> HRESULT {
    CRumtimeUIComponentMap* map = GetRuntimeComponentMap();
    if (!map) return E_FAIL;
    *out = map->GetCount();
    return S_OK;
  });
}

HRESULT CDynamicUIFactory::GetClassName(LONG index, BSTR* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = nullptr;
  return Guarded([&]() -> HRESULT {
    CRumtimeUIComponentMap* map = GetRuntimeComponentMap();
    _bstr_t name;
    CRuntimeUIComponent* record = nullptr;
    if (!map || !map->GetAt(index, &name, &record)) return E_FAIL;
    *out = name.copy();
    return *out ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT CDynamicUIFactory::GetPropertyMap(LPCWSTR name, const CUIComponentPropertyMap2** out) {
  if (!name || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  return Guarded([&]() -> HRESULT {
    CRuntimeUIComponent* record = FindClass(name);
    if (!record) return E_FAIL;
    *out = record->GetPropertyMap();
    return S_OK;
  });
}

HRESULT CDynamicUIFactory::LoadClassSkin(LPCWSTR name, LONG skinId) {
  if (!name) return E_QZ_INVALIDARG;
  return Guarded([&]() -> HRESULT {
    CRuntimeUIComponent* record = FindClass(name);
    if (!record) return E_FAIL;
    record->LoadClassSkin(skinId);
    return S_OK;
  });
}
