// Weak references: the core's weak-reference object, and the two bases an
// object uses to keep its strong count in that object and hand it out
// (`Nu::CComWeakRefObjectRootEx`, `Nu::ISupportWeakRefImplBase`).
//
// A bus message handler takes its reference counting and IUnknown from
// `Nu::CWeakRefMsgHandler` and writes only OnMsg:
//
//   class Receiver : public Nu::CWeakRefMsgHandler<> {
//     HRESULT OnMsg(BSTR, BSTR name, IUnknown* param, IUnknown* extra, DWORD_PTR) override;
//   };
#pragma once

#include <atomic>
#include <cassert>

#include "core/ComObject.h"
#include "core/CoreInterfaces.h"

namespace qz::core {

// The weak-reference object the core hands out (ICore slot 6).
class WeakRefObject final : public ComObject<IWeakRef> {
 public:
  HRESULT AttachOwner(IUnknown* owner) override;
  LONG* GetStrongCount() override { return &strong_; }
  HRESULT Resolve(REFIID riid, void** out) override;

 private:
  LONG strong_ = 0;  // changed only through std::atomic_ref
  std::atomic<IUnknown*> owner_{nullptr};
};

}  // namespace qz::core

namespace Nu {

// Creates a weak-reference object through the running core and attaches
// `owner` to it. Throws _com_error(E_POINTER) when there is no core, and the
// core's error when it cannot make one.
CComPtr<IWeakRef> CreateAttachedWeakRef(IUnknown* owner);

// Object root whose strong count lives in a weak-reference object. The
// thread model is accepted for the callers' spelling; counting is always
// interlocked and there is no critical section.
template <class ThreadModel = void>
class CComWeakRefObjectRootEx {
 public:
  CComWeakRefObjectRootEx() = default;
  CComWeakRefObjectRootEx(const CComWeakRefObjectRootEx&) = delete;
  CComWeakRefObjectRootEx& operator=(const CComWeakRefObjectRootEx&) = delete;

  // Adds a strong reference; returns the new count.
  ULONG InternalAddRef() {
    assert(m_pCount != nullptr);
    return static_cast<ULONG>(std::atomic_ref<LONG>(*m_pCount).fetch_add(1) + 1);
  }
  // Drops a strong reference; returns the new count (the caller destroys
  // the object at 0).
  ULONG InternalRelease() {
    assert(m_pCount != nullptr);
    return static_cast<ULONG>(std::atomic_ref<LONG>(*m_pCount).fetch_sub(1) - 1);
  }

 protected:
  // The shared strong count (inside the weak-reference object).
  LONG* m_pCount = nullptr;
};

// Implements GetWeakRef of an interface built on ISupportWeakRef, keeping
// the weak-reference object for the object's lifetime.
template <class Interface>
class ISupportWeakRefImplBase : public Interface {
 public:
  HRESULT GetWeakRef(IWeakRef** out) override {
    if (out == nullptr) return E_POINTER;
    *out = m_spWeakRef.p;
    if (*out == nullptr) return E_FAIL;
    (*out)->AddRef();
    return S_OK;
  }

 protected:
  ISupportWeakRefImplBase() = default;
  ~ISupportWeakRefImplBase() override = default;

  // Creates the weak reference for `owner` (this object's interface as the
  // weak reference resolves it) and returns its strong count for the root.
  // Throws as CreateAttachedWeakRef does.
  LONG* InitWeakRef(IUnknown* owner) {
    m_spWeakRef = CreateAttachedWeakRef(owner);
    return m_spWeakRef->GetStrongCount();
  }

  CComPtr<IWeakRef> m_spWeakRef;
};

// The IUnknown of a bus message handler whose strong count lives in its
// weak reference: answers IUnknown and IMsgHandler (and ISupportWeakRef
// when `AnswersWeakRef`), refuses every interface once the count has reached
// 0, and deletes the object (its most derived destructor) at the last
// Release. Construction throws as CreateAttachedWeakRef does.
template <bool AnswersWeakRef = true>
class CWeakRefMsgHandler : public CComWeakRefObjectRootEx<>, public ISupportWeakRefImplBase<IMsgHandler> {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    const bool known = riid == IID_IUnknown || riid == __uuidof(IMsgHandler) ||
                       (AnswersWeakRef && riid == __uuidof(ISupportWeakRef));
    if (!known || AddRef() == 0) return E_NOINTERFACE;
    *out = static_cast<IMsgHandler*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override {
    const ULONG left = InternalRelease();
    if (left == 0) delete this;
    return left;
  }

 protected:
  CWeakRefMsgHandler() { m_pCount = InitWeakRef(static_cast<IMsgHandler*>(this)); }
  ~CWeakRefMsgHandler() override = default;
};

}  // namespace Nu
