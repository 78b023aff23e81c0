/*
 * Holds the process's one core and routes the public entry points to it. StartCore publishes the
 * core in g_core after its task queue is open, StopCore withdraws it before tearing anything down,
 * and the other functions work on a counted reference taken through Running.
 */
#include "core/DiDivo.h"

#include <mutex>

#include "core/CoreInternal.h"
#include "core/CoreObject.h"
#include "core/StringService.h"
#include "win/ComPtr.h"

namespace qz::core {
namespace {

std::mutex g_lock;
CoreObject* g_core = nullptr;  // one reference held while the core runs

// The reference is taken under the lock, so a concurrent StopCore cannot destroy the core while a
// caller uses it.
CComPtr<CoreObject> Running() {
  std::lock_guard<std::mutex> guard(g_lock);
  return CComPtr<CoreObject>(g_core);
}

}  // namespace

HRESULT StartCore(const CoreOptions& options) {
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_core) return E_UNEXPECTED;
  }
  CComPtr<CoreObject> core = MakeComObject<CoreObject, CoreObject>(options);
  if (!core) return E_OUTOFMEMORY;
  if (!detail::StartGuiTasks()) return E_FAIL;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_core) {
      detail::StopGuiTasks();
      return E_UNEXPECTED;
    }
    g_core = core.Detach();
  }
  // CoCreateInstance and _com_ptr_t::CreateInstance reach the same factories.
  qz::com::SetCreateInstanceHandler([](REFCLSID clsid, IUnknown* outer, REFIID riid, void** out) -> HRESULT {
    // Looked up on each call rather than captured, so the handler keeps no core alive.
    CComPtr<CoreObject> running = Running();
    if (!running) return REGDB_E_CLASSNOTREG;
    return running->CreateInstance(clsid, outer, riid, out);
  });
  return S_OK;
}

void StopCore() {
  CoreObject* core = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    core = g_core;
    // Cleared first, so new callers find no core during teardown and a second StopCore returns
    // early.
    g_core = nullptr;
  }
  if (core == nullptr) return;
  qz::com::SetCreateInstanceHandler(nullptr);
  // The queue closes before the services are released, so queued tasks do not run against an
  // emptied core.
  detail::StopGuiTasks();
  core->Shutdown();
  core->Release();
}

HRESULT RegisterClassFactory(REFCLSID clsid, ClassFactory factory) {
  CComPtr<CoreObject> core = Running();
  if (!core) return E_FAIL;
  return core->Registry().Register(clsid, std::move(factory));
}

HRESULT UnregisterClassFactory(REFCLSID clsid) {
  CComPtr<CoreObject> core = Running();
  if (!core) return E_FAIL;
  return core->Registry().Unregister(clsid);
}

void SetMissingStringsEmpty(bool empty) {
  CComPtr<CoreObject> core = Running();
  if (core) core->Strings().SetMissingEmpty(empty);
}

}  // namespace qz::core

extern "C" HRESULT GetDiDivo(ICore** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // Detach below passes the reference taken here on to the caller.
  CComPtr<qz::core::CoreObject> core = qz::core::Running();
  if (!core) return E_FAIL;
  *out = static_cast<ICore*>(core.Detach());
  return S_OK;
}
