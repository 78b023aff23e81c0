// The host core object: objects by class id, named instances, the default
// bus, weak references, new bags and the string service.
#pragma once

#include "core/ClassRegistry.h"
#include "core/ComObject.h"
#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"

namespace qz::core {

class StringService;

class CoreObject final : public ComObject<ICore> {
 public:
  explicit CoreObject(const CoreOptions& options);

  HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer, REFIID riid, void** out) override;
  HRESULT CreateNamedInstance(REFCLSID clsid, BSTR name, REFIID riid, void** out) override;
  HRESULT GetMsgBus(IMsgBus** out) override;
  HRESULT CreateWeakRef(IWeakRef** out) override;
  HRESULT CreateXParam(IXParam** out) override;
  HRESULT GetStringService(IStringService** out) override;
  HRESULT NamedInstanceExists(REFCLSID clsid, BSTR name) override;

  ClassRegistry& Registry() { return registry_; }
  StringService& Strings();
  // Releases the named instances, the factories and the services.
  void Shutdown();

 private:
  ~CoreObject() override;

  ClassRegistry registry_;
  CComPtr<IMsgBus> bus_;
  CComPtr<IStringService> strings_;
};

}  // namespace qz::core
