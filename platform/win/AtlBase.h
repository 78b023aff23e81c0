// The module object of the library's code: a lock count and a critical
// section for the module's static data, built once when the module loads.
// Where the home platform refuses to load a module whose module object
// failed to set itself up, here the failure is a flag the entry points read
// (CAtlBaseModule::m_bInitFailed).
#pragma once

#include "win/Kernel.h"
#include "win/Module.h"
#include "win/WinTypes.h"

namespace ATL {

// A critical section that is set up and torn down with its owner.
class CComAutoCriticalSection {
 public:
  CComAutoCriticalSection() { ::InitializeCriticalSection(&m_sec); }
  ~CComAutoCriticalSection() { ::DeleteCriticalSection(&m_sec); }
  CComAutoCriticalSection(const CComAutoCriticalSection&) = delete;
  CComAutoCriticalSection& operator=(const CComAutoCriticalSection&) = delete;
  HRESULT Lock() {
    ::EnterCriticalSection(&m_sec);
    return S_OK;
  }
  HRESULT Unlock() {
    ::LeaveCriticalSection(&m_sec);
    return S_OK;
  }
  CRITICAL_SECTION m_sec;
};

// The module's instance handles and the set-up flag.
class CAtlBaseModule {
 public:
  // Set when a module object could not set itself up.
  static inline bool m_bInitFailed = false;
  HINSTANCE GetModuleInstance() const { return ::GetModuleHandleW(nullptr); }
  HINSTANCE GetResourceInstance() const { return ::GetModuleHandleW(nullptr); }
};
inline CAtlBaseModule _AtlBaseModule;

// The module object: one per module, reachable through _pAtlModule.
class CAtlModule;
inline CAtlModule* _pAtlModule = nullptr;

class CAtlModule {
 public:
  CAtlModule() {
    if (!_pAtlModule) _pAtlModule = this;
  }
  virtual ~CAtlModule() {
    if (_pAtlModule == this) _pAtlModule = nullptr;
  }
  CAtlModule(const CAtlModule&) = delete;
  CAtlModule& operator=(const CAtlModule&) = delete;

  // Counts a use of the module (objects alive, servers locked); returns the new count.
  virtual LONG Lock() { return ::InterlockedIncrement(&m_nLockCnt); }
  virtual LONG Unlock() { return ::InterlockedDecrement(&m_nLockCnt); }
  virtual LONG GetLockCount() { return m_nLockCnt; }

  LONG volatile m_nLockCnt = 0;
  // Guards the module's static data where it is built on first use.
  CComAutoCriticalSection m_csStaticDataInitAndTypeInfo;
};

// The module object of a module T.
template <class T>
class CAtlModuleT : public CAtlModule {};

// The module object of a library: it may be unloaded when nothing holds it.
template <class T>
class CAtlDllModuleT : public CAtlModuleT<T> {
 public:
  // S_OK when nothing holds the module, S_FALSE otherwise.
  HRESULT DllCanUnloadNow() { return this->GetLockCount() == 0 ? S_OK : S_FALSE; }
  // The entry point's answer: FALSE when the module object failed to set itself up.
  BOOL DllMain(DWORD, LPVOID) { return CAtlBaseModule::m_bInitFailed ? FALSE : TRUE; }
};

// The older module object, as some code still derives from it.
class CComModule : public CAtlModule {
 public:
  HRESULT Init(void* objectMap, HINSTANCE instance, const void* libId = nullptr) {
    m_hInst = instance;
    return S_OK;
  }
  void Term() {}
  HINSTANCE GetModuleInstance() const { return m_hInst ? m_hInst : _AtlBaseModule.GetModuleInstance(); }
  HINSTANCE GetResourceInstance() const { return GetModuleInstance(); }

 private:
  HINSTANCE m_hInst = nullptr;
};

}  // namespace ATL

using namespace ATL;
