// Object creation by class id and the smart pointers over interfaces:
// `CComPtr` / `CComQIPtr` (asserting, never throwing) and `_com_ptr_t`
// (`IFooPtr` from _COM_SMARTPTR_TYPEDEF, throwing _com_error).
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>

#include "win/ComError.h"
#include "win/Unknown.h"

// Class contexts; accepted and ignored (every object is in-process here).
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;  // 23

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

namespace qz::com {

// Creates an object of a class for one interface: (class id, outer object,
// interface id, out pointer) -> HRESULT.
using CreateInstanceHandler = std::function<HRESULT(REFCLSID, IUnknown*, REFIID, void**)>;

// Installs the factory CoCreateInstance asks (the host's object registry);
// an empty handler removes it. Thread-safe.
void SetCreateInstanceHandler(CreateInstanceHandler handler);

}  // namespace qz::com

// Creates an object through the installed handler. *ppv is null first;
// E_POINTER for null ppv; REGDB_E_CLASSNOTREG without a handler. The class
// context is ignored.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);

// Per-thread initialisation count: S_OK for the first call on a thread,
// S_FALSE for nested calls. Nothing else is set up.
HRESULT CoInitialize(LPVOID pvReserved);
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
// Undoes one CoInitialize on this thread.
void CoUninitialize();

// ---- CComPtr ----------------------------------------------------------------

template <typename T>
class CComPtr {
 public:
  T* p = nullptr;

  CComPtr() noexcept = default;
  CComPtr(std::nullptr_t) noexcept {}
  // Adds a reference to lp.
  CComPtr(T* lp) noexcept : p(lp) {
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
  ~CComPtr() {
    if (p) p->Release();
  }

  T* operator=(T* lp) noexcept {
    if (lp != p) {
      if (lp) lp->AddRef();
      T* old = p;
      p = lp;
      if (old) old->Release();
    }
    return p;
  }
  T* operator=(const CComPtr& other) noexcept { return *this = other.p; }
  T* operator=(CComPtr&& other) noexcept {
    if (this != std::addressof(other)) {
      T* old = p;
      p = other.p;
      other.p = nullptr;
      if (old) old->Release();
    }
    return p;
  }

  operator T*() const noexcept { return p; }
  T& operator*() const noexcept {
    assert(p != nullptr);
    return *p;
  }
  T* operator->() const noexcept {
    assert(p != nullptr);
    return p;
  }
  // Address of the pointer for an out parameter; must be empty.
  T** operator&() noexcept {
    assert(p == nullptr);
    return &p;
  }
  bool operator!() const noexcept { return p == nullptr; }

  // Drops the reference and empties the pointer.
  void Release() noexcept {
    T* old = p;
    if (old) {
      p = nullptr;
      old->Release();
    }
  }
  // Takes lp without adding a reference, releasing the current one.
  void Attach(T* lp) noexcept {
    if (p != lp) {
      T* old = p;
      p = lp;
      if (old) old->Release();
    }
  }
  // Gives up the reference to the caller.
  T* Detach() noexcept {
    T* out = p;
    p = nullptr;
    return out;
  }
  // *ppT = p with a reference added; E_POINTER for null ppT.
  HRESULT CopyTo(T** ppT) const noexcept {
    if (ppT == nullptr) return E_POINTER;
    *ppT = p;
    if (p) p->AddRef();
    return S_OK;
  }
  // Asks the object for Q; *pp receives it with one reference.
  template <typename Q>
  HRESULT QueryInterface(Q** pp) const noexcept {
    if (pp == nullptr) return E_POINTER;
    *pp = nullptr;
    if (p == nullptr) return E_POINTER;
    return p->QueryInterface(::qz::uuidof<Q>(), reinterpret_cast<void**>(pp));
  }
  // True when both pointers reach the same object (compared by IUnknown).
  bool IsEqualObject(IUnknown* pOther) const noexcept {
    if (p == nullptr && pOther == nullptr) return true;
    if (p == nullptr || pOther == nullptr) return false;
    CComPtr<IUnknown> a;
    CComPtr<IUnknown> b;
    p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a.p));
    pOther->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b.p));
    return a.p != nullptr && a.p == b.p;
  }
  // Creates an object of class rclsid for T, replacing nothing: must be empty.
  HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter = nullptr, DWORD ctx = CLSCTX_ALL) noexcept {
    assert(p == nullptr);
    return ::CoCreateInstance(rclsid, pUnkOuter, ctx, ::qz::uuidof<T>(), reinterpret_cast<void**>(&p));
  }
};

// A CComPtr that fills itself by QueryInterface(*piid) from other interfaces.
template <typename T, const IID* piid = &__uuidof(T)>
class CComQIPtr : public CComPtr<T> {
 public:
  CComQIPtr() noexcept = default;
  CComQIPtr(std::nullptr_t) noexcept {}
  CComQIPtr(T* lp) noexcept : CComPtr<T>(lp) {}
  CComQIPtr(const CComQIPtr& other) noexcept : CComPtr<T>(other.p) {}
  CComQIPtr(CComQIPtr&& other) noexcept : CComPtr<T>(std::move(other)) {}
  // The object's interface *piid, or empty when it has none.
  template <typename U = T, typename = std::enable_if_t<!std::is_same_v<U, IUnknown>>>
  CComQIPtr(IUnknown* lp) noexcept {
    if (lp) lp->QueryInterface(*piid, reinterpret_cast<void**>(&this->p));
  }

  T* operator=(T* lp) noexcept { return CComPtr<T>::operator=(lp); }
  T* operator=(const CComQIPtr& other) noexcept { return CComPtr<T>::operator=(other.p); }
  T* operator=(CComQIPtr&& other) noexcept { return CComPtr<T>::operator=(std::move(other)); }
  template <typename U = T, typename = std::enable_if_t<!std::is_same_v<U, IUnknown>>>
  T* operator=(IUnknown* lp) noexcept {
    T* fresh = nullptr;
    if (lp) lp->QueryInterface(*piid, reinterpret_cast<void**>(&fresh));
    this->Attach(fresh);
    return this->p;
  }
};

// ---- _com_ptr_t ----------------------------------------------------------------

// Binds an interface type to its id for _com_ptr_t.
template <typename I, const IID* piid>
class _com_IIID {
 public:
  typedef I Interface;
  static const IID& GetIID() noexcept { return *piid; }
};

// A throwing smart pointer: dereferencing an empty pointer, and AddRef or
// Release on one, throw _com_error(E_POINTER), as on the home platform.
template <typename IIID>
class _com_ptr_t {
 public:
  typedef typename IIID::Interface Interface;

  static const IID& GetIID() noexcept { return IIID::GetIID(); }

  _com_ptr_t() noexcept = default;
  _com_ptr_t(std::nullptr_t) noexcept {}
  // Adds a reference to p.
  _com_ptr_t(Interface* p) noexcept : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  // Takes p, adding a reference only when fAddRef.
  _com_ptr_t(Interface* p, bool fAddRef) noexcept : m_p(p) {
    if (m_p && fAddRef) m_p->AddRef();
  }
  _com_ptr_t(const _com_ptr_t& other) noexcept : _com_ptr_t(other.m_p) {}
  _com_ptr_t(_com_ptr_t&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  // Another interface of the same object, by QueryInterface; empty when the
  // object has none.
  template <typename OtherIIID>
  _com_ptr_t(const _com_ptr_t<OtherIIID>& other) noexcept {
    QueryFrom(other.GetInterfacePtr());
  }
  // Creates an object of class clsid (throws _com_error on failure).
  explicit _com_ptr_t(REFCLSID clsid, IUnknown* pOuter = nullptr, DWORD ctx = CLSCTX_ALL) {
    const HRESULT hr = CreateInstance(clsid, pOuter, ctx);
    if (FAILED(hr)) _com_issue_error(hr);
  }
  ~_com_ptr_t() {
    if (m_p) m_p->Release();
  }

  _com_ptr_t& operator=(Interface* p) noexcept {
    if (p != m_p) {
      if (p) p->AddRef();
      Interface* old = m_p;
      m_p = p;
      if (old) old->Release();
    }
    return *this;
  }
  _com_ptr_t& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  _com_ptr_t& operator=(const _com_ptr_t& other) noexcept { return *this = other.m_p; }
  _com_ptr_t& operator=(_com_ptr_t&& other) noexcept {
    if (this != std::addressof(other)) {
      Interface* old = m_p;
      m_p = other.m_p;
      other.m_p = nullptr;
      if (old) old->Release();
    }
    return *this;
  }
  template <typename OtherIIID>
  _com_ptr_t& operator=(const _com_ptr_t<OtherIIID>& other) noexcept {
    _com_ptr_t fresh(other);
    return *this = std::move(fresh);
  }

  // Releases what is held and creates an object of class rclsid for this
  // interface; the class context is ignored.
  HRESULT CreateInstance(REFCLSID rclsid, IUnknown* pOuter = nullptr, DWORD ctx = CLSCTX_ALL) noexcept {
    Reset();
    return ::CoCreateInstance(rclsid, pOuter, ctx, GetIID(), reinterpret_cast<void**>(&m_p));
  }

  // Takes p without adding a reference, releasing the current one.
  void Attach(Interface* p) noexcept {
    Interface* old = m_p;
    m_p = p;
    if (old && old != p) old->Release();
  }
  void Attach(Interface* p, bool fAddRef) noexcept {
    if (p && fAddRef) p->AddRef();
    Attach(p);
  }
  // Gives up the reference to the caller.
  Interface* Detach() noexcept {
    Interface* out = m_p;
    m_p = nullptr;
    return out;
  }
  // Throws _com_error(E_POINTER) when empty.
  void AddRef() {
    if (m_p == nullptr) _com_issue_error(E_POINTER);
    m_p->AddRef();
  }
  // Releases and empties; throws _com_error(E_POINTER) when already empty.
  void Release() {
    if (m_p == nullptr) _com_issue_error(E_POINTER);
    Reset();
  }

  Interface* GetInterfacePtr() const noexcept { return m_p; }
  Interface*& GetInterfacePtr() noexcept { return m_p; }
  operator Interface*() const noexcept { return m_p; }
  // Throws _com_error(E_POINTER) when empty.
  Interface* operator->() const {
    if (m_p == nullptr) _com_issue_error(E_POINTER);
    return m_p;
  }
  Interface& operator*() const {
    if (m_p == nullptr) _com_issue_error(E_POINTER);
    return *m_p;
  }
  // Releases what is held and gives the address for an out parameter.
  Interface** operator&() noexcept {
    Reset();
    return &m_p;
  }
  bool operator!() const noexcept { return m_p == nullptr; }

  // Asks the object for another interface; *p receives one reference.
  template <typename Q>
  HRESULT QueryInterface(REFIID iid, Q** p) const noexcept {
    if (p == nullptr) return E_POINTER;
    *p = nullptr;
    if (m_p == nullptr) return E_POINTER;
    return m_p->QueryInterface(iid, reinterpret_cast<void**>(p));
  }
  template <typename Q>
  HRESULT QueryInterface(REFIID iid, Q*& p) const noexcept {
    return QueryInterface(iid, &p);
  }

 private:
  void Reset() noexcept {
    Interface* old = m_p;
    m_p = nullptr;
    if (old) old->Release();
  }
  void QueryFrom(IUnknown* source) noexcept {
    if (source) source->QueryInterface(GetIID(), reinterpret_cast<void**>(&m_p));
  }
  Interface* m_p = nullptr;
};

// Declares `InterfacePtr` as the throwing smart pointer of Interface.
#define _COM_SMARTPTR_TYPEDEF(Interface, iid) typedef _com_ptr_t<_com_IIID<Interface, &iid>> Interface##Ptr

_COM_SMARTPTR_TYPEDEF(IUnknown, __uuidof(IUnknown));
_COM_SMARTPTR_TYPEDEF(IDispatch, __uuidof(IDispatch));
