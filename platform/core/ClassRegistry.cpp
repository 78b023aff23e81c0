/*
 * Keeps class factories by class id and shared instances by class id plus name, all behind one
 * mutex. Create finds a factory and runs it; CreateNamed first reserves a slot marked as being
 * made, runs the factory unlocked, then stores the object and wakes the threads waiting for it.
 * Clear moves the contents of both tables out under the lock and lets go of them afterwards.
 */
#include "core/ClassRegistry.h"

#include "win/ComError.h"

namespace qz::core {
namespace {

// Calls a factory and holds it to its word: a success must come with an
// object, and no exception may leave it.
HRESULT CallFactory(const ClassFactory& factory, IUnknown* outer, REFIID riid, void** out) {
  HRESULT hr = E_FAIL;
  try {
    hr = factory(outer, riid, out);
  } catch (const _com_error& e) {
    hr = e.Error();
  } catch (...) {
    hr = E_FAIL;
  }
  if (FAILED(hr)) {
    // A factory can fail or throw after filling the pointer; its reference is dropped here so that
    // a failure comes back with null.
    if (*out) {
      static_cast<IUnknown*>(*out)->Release();
      *out = nullptr;
    }
    return hr;
  }
  if (*out == nullptr) return E_UNEXPECTED;
  return hr;
}

}  // namespace

ClassRegistry::~ClassRegistry() { Clear(); }

HRESULT ClassRegistry::Register(REFCLSID clsid, ClassFactory factory) {
  if (!factory) return E_INVALIDARG;
  // Declared before the guard, so after the swap it holds the replaced factory and destroys it
  // once the lock is released.
  auto fresh = std::make_shared<const ClassFactory>(std::move(factory));
  std::lock_guard<std::mutex> guard(lock_);
  factories_[clsid].swap(fresh);
  return S_OK;
}

HRESULT ClassRegistry::Unregister(REFCLSID clsid) {
  std::shared_ptr<const ClassFactory> old;
  std::lock_guard<std::mutex> guard(lock_);
  auto found = factories_.find(clsid);
  if (found == factories_.end()) return S_FALSE;
  old = std::move(found->second);
  factories_.erase(found);
  return S_OK;
}

// The shared pointer keeps the factory alive during a call even if it is replaced or unregistered
// meanwhile.
std::shared_ptr<const ClassFactory> ClassRegistry::FindFactory(REFCLSID clsid) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = factories_.find(clsid);
  return found == factories_.end() ? nullptr : found->second;
}

HRESULT ClassRegistry::Create(REFCLSID clsid, IUnknown* outer, REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  auto factory = FindFactory(clsid);
  if (!factory) return REGDB_E_CLASSNOTREG;
  return CallFactory(*factory, outer, riid, out);
}

HRESULT ClassRegistry::CreateNamed(REFCLSID clsid, const std::wstring& name, REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  const Key key(clsid, name);
  CComPtr<IUnknown> object;
  {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      auto found = named_.find(key);
      if (found == named_.end()) break;
      if (!found->second.creating) {
        object = found->second.object;
        break;
      }
      // Its own factory asking for the instance it is making would wait for
      // itself; refuse instead.
      if (found->second.creator == std::this_thread::get_id()) return E_UNEXPECTED;
      // The key is looked up again after waking, since one condition variable serves all keys. A
      // failed creation erases its slot, so a waiter then leaves the loop and tries to make the
      // instance itself.
      created_.wait(guard);
    }
    if (object) {
      guard.unlock();
      return object->QueryInterface(riid, out);
    }
    // Checked before the slot is added, so an unknown class leaves no slot behind.
    if (factories_.find(clsid) == factories_.end()) return REGDB_E_CLASSNOTREG;
    Named& slot = named_[key];
    slot.creating = true;
    slot.creator = std::this_thread::get_id();
  }

  HRESULT made = E_FAIL;
  // Looked up again because the factory may have been removed since the lock was dropped.
  if (auto factory = FindFactory(clsid)) {
    made = CallFactory(*factory, nullptr, IID_IUnknown, reinterpret_cast<void**>(&object.p));
  } else {
    made = REGDB_E_CLASSNOTREG;
  }
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (SUCCEEDED(made)) {
      Named& slot = named_[key];
      slot.object = object;
      slot.creating = false;
      order_.push_back(key);
    } else {
      named_.erase(key);
    }
  }
  created_.notify_all();
  if (FAILED(made)) return made;
  // The instance stays registered even when it lacks this interface.
  const HRESULT hr = object->QueryInterface(riid, out);
  // The factory's S_FALSE reaches the caller that made the instance.
  return FAILED(hr) ? hr : made;
}

bool ClassRegistry::NamedExists(REFCLSID clsid, const std::wstring& name) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = named_.find(Key(clsid, name));
  return found != named_.end() && !found->second.creating;
}

void ClassRegistry::Clear() {
  std::vector<CComPtr<IUnknown>> objects;
  std::map<CLSID, std::shared_ptr<const ClassFactory>> factories;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      auto found = named_.find(*it);
      // Instances made as A, B, C are collected as C, B, A.
      if (found != named_.end() && found->second.object) objects.push_back(std::move(found->second.object));
    }
    named_.clear();
    order_.clear();
    factories.swap(factories_);
  }
  // Released outside the lock, latest first: a destructor may call back in.
  for (auto& object : objects) object.Release();
  factories.clear();
}

}  // namespace qz::core
