/*
 * Routes object creation to one process-wide handler and turns exceptions it throws into HRESULTs.
 * The handler is swapped and read under a lock but runs outside it. Initialisation is merely a
 * per-thread count.
 */
#include "win/ComPtr.h"

#include <memory>
#include <mutex>

namespace {

std::mutex g_handlerLock;
std::shared_ptr<const qz::com::CreateInstanceHandler> g_handler;

thread_local int t_initCount = 0;

}  // namespace

namespace qz::com {

void SetCreateInstanceHandler(CreateInstanceHandler handler) {
  std::shared_ptr<const CreateInstanceHandler> fresh;
  if (handler) fresh = std::make_shared<const CreateInstanceHandler>(std::move(handler));
  std::lock_guard<std::mutex> lock(g_handlerLock);
  g_handler.swap(fresh);
  // The old handler is destroyed outside the lock (fresh now holds it).
}

}  // namespace qz::com

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  std::shared_ptr<const qz::com::CreateInstanceHandler> handler;
  {
    std::lock_guard<std::mutex> lock(g_handlerLock);
    // This shared copy keeps the handler alive through the call even if another thread replaces it
    // meanwhile.
    handler = g_handler;
  }
  // Called outside the lock: a factory may create further objects.
  if (!handler) return REGDB_E_CLASSNOTREG;
  try {
    return (*handler)(rclsid, pUnkOuter, riid, ppv);
  } catch (const _com_error& e) {
    return e.Error();
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CoInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(LPVOID, DWORD) { return t_initCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  // Stops at zero: at -1, the next CoInitialize would return S_FALSE instead of S_OK.
  if (t_initCount > 0) --t_initCount;
}
