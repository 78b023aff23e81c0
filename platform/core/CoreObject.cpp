/*
 * Implements the host core as a thin layer over a class registry, a default message bus and a
 * string service. The constructor creates the services and registers the built-in classes; object
 * requests then go to the registry, while the bus and string getters hand out references to the
 * shared services. After Shutdown those two getters return E_FAIL.
 */
#include "core/CoreObject.h"

#include "core/MsgBus.h"
#include "core/StringService.h"
#include "core/WeakRef.h"
#include "ui/XParam.h"
#include "xml/DomDocument.h"

namespace qz::core {
namespace {

// A null name and an empty one give the same key, so both reach the same shared instance.
std::wstring NameOf(BSTR name) { return name ? std::wstring(name, SysStringLen(name)) : std::wstring(); }

// Each named bus is a bus of its own.
HRESULT CreateNamedBus(IUnknown* outer, REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  CComPtr<IMsgBus> bus = MakeComObject<MsgBus, IMsgBus>();
  if (!bus) return E_OUTOFMEMORY;
  // The local pointer drops its own reference on return, so a refused interface leaves no bus
  // behind.
  return bus->QueryInterface(riid, out);
}

}  // namespace

CoreObject::CoreObject(const CoreOptions& options)
    : bus_(MakeComObject<MsgBus, IMsgBus>()),
      strings_(MakeComObject<StringService, IStringService>(options.themeFolder, options.language,
                                                             options.missingStringsEmpty)) {
  registry_.Register(CLSID_NamedMsgBus, CreateNamedBus);
  registry_.Register(CLSID_XParam, CreateXParamInstance);
  registry_.Register(CLSID_DOMFreeThreadedDocument, CreateDOMDocumentInstance);
}

CoreObject::~CoreObject() = default;

HRESULT CoreObject::CreateInstance(REFCLSID clsid, IUnknown* outer, REFIID riid, void** out) {
  return registry_.Create(clsid, outer, riid, out);
}

HRESULT CoreObject::CreateNamedInstance(REFCLSID clsid, BSTR name, REFIID riid, void** out) {
  return registry_.CreateNamed(clsid, NameOf(name), riid, out);
}

HRESULT CoreObject::GetMsgBus(IMsgBus** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!bus_) return E_FAIL;
  return bus_.CopyTo(out);
}

HRESULT CoreObject::CreateWeakRef(IWeakRef** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  CComPtr<IWeakRef> ref = MakeComObject<WeakRefObject, IWeakRef>();
  if (!ref) return E_OUTOFMEMORY;
  *out = ref.Detach();
  return S_OK;
}

HRESULT CoreObject::CreateXParam(IXParam** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // The leading :: is needed: unqualified, the name would find this method and call itself.
  return ::CreateXParam(out);
}

HRESULT CoreObject::GetStringService(IStringService** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!strings_) return E_FAIL;
  return strings_.CopyTo(out);
}

HRESULT CoreObject::NamedInstanceExists(REFCLSID clsid, BSTR name) {
  return registry_.NamedExists(clsid, NameOf(name)) ? S_OK : S_FALSE;
}

// The cast holds because the constructor fills strings_ with a StringService.
StringService& CoreObject::Strings() { return *static_cast<StringService*>(strings_.p); }

void CoreObject::Shutdown() {
  // Named instances go first, while the bus and strings are still set for destructors that reach
  // this core.
  registry_.Clear();
  bus_.Release();
  strings_.Release();
}

}  // namespace qz::core
