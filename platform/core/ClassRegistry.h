// The core's registry of class factories and the named instances made from
// them. Factories are called outside the registry's lock, so a factory may
// itself create objects; a named instance is made once even when several
// threads ask for it at the same time.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/DiDivo.h"

namespace qz::core {

class ClassRegistry {
 public:
  ClassRegistry() = default;
  ClassRegistry(const ClassRegistry&) = delete;
  ClassRegistry& operator=(const ClassRegistry&) = delete;
  ~ClassRegistry();

  // Adds or replaces a factory. E_INVALIDARG for an empty one.
  HRESULT Register(REFCLSID clsid, ClassFactory factory);
  // Removes a factory; S_FALSE when there was none.
  HRESULT Unregister(REFCLSID clsid);

  // A new object (ICore slot 3).
  HRESULT Create(REFCLSID clsid, IUnknown* outer, REFIID riid, void** out);
  // The named instance, made on first use (ICore slot 4).
  HRESULT CreateNamed(REFCLSID clsid, const std::wstring& name, REFIID riid, void** out);
  // Whether the named instance exists (ICore slot 12); never creates.
  bool NamedExists(REFCLSID clsid, const std::wstring& name) const;

  // Releases every named instance (latest first) and forgets the factories.
  void Clear();

 private:
  using Key = std::pair<CLSID, std::wstring>;
  struct Named {
    CComPtr<IUnknown> object;
    bool creating = false;
    std::thread::id creator;
  };

  std::shared_ptr<const ClassFactory> FindFactory(REFCLSID clsid) const;

  mutable std::mutex lock_;
  std::condition_variable created_;
  std::map<CLSID, std::shared_ptr<const ClassFactory>> factories_;
  std::map<Key, Named> named_;
  std::vector<Key> order_;  // creation order of the named instances
};

}  // namespace qz::core
