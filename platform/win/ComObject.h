// A small base for reference-counted objects of every layer: interlocked
// counting, destruction at zero and QueryInterface for IUnknown and each
// listed interface (by its declared id).
//
//   class Foo : public qz::com::ComObject<IFoo, IBar> { ... };
//   CComPtr<IFoo> foo = qz::com::MakeComObject<Foo, IFoo>(args...);
//   *out = qz::com::NewComObject<Foo, IFoo>(args...);  // one reference, or null
#pragma once

#include <atomic>
#include <new>
#include <utility>

#include "win/ComPtr.h"
#include "win/Unknown.h"

namespace qz::com {

template <typename First, typename... Rest>
class ComObject : public First, public Rest... {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (riid == IID_IUnknown) {
      *out = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (!Find<First, Rest...>(riid, out)) {
      return QueryExtra(riid, out);
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(refs_.fetch_add(1, std::memory_order_relaxed) + 1); }
  ULONG Release() override {
    const LONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  using First::QueryInterface;

 protected:
  ComObject() = default;
  ~ComObject() override = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  // Further interfaces a derived class answers (called after the listed
  // ones, with *out null); sets *out with a reference added or returns
  // E_NOINTERFACE.
  virtual HRESULT QueryExtra(REFIID, void**) { return E_NOINTERFACE; }

  // For QueryExtra: answers this object as I, with a reference added.
  template <typename I>
  HRESULT Answer(void** out) {
    *out = static_cast<I*>(this);
    AddRef();
    return S_OK;
  }

 private:
  template <typename I, typename... More>
  bool Find(REFIID riid, void** out) {
    if (riid == ::qz::uuidof<I>()) {
      *out = static_cast<I*>(this);
      return true;
    }
    if constexpr (sizeof...(More) > 0) return Find<More...>(riid, out);
    return false;
  }

  std::atomic<LONG> refs_{0};
};

// A new object of T as I with one reference the caller owns, or null when
// memory runs out.
template <typename T, typename I = T, typename... Args>
I* NewComObject(Args&&... args) {
  T* raw = new (std::nothrow) T(std::forward<Args>(args)...);
  if (raw == nullptr) return nullptr;
  raw->AddRef();
  return static_cast<I*>(raw);
}

// A new object of T with one reference, held by the returned pointer.
template <typename T, typename I = T, typename... Args>
CComPtr<I> MakeComObject(Args&&... args) {
  CComPtr<I> out;
  out.Attach(NewComObject<T, I>(std::forward<Args>(args)...));
  return out;
}

}  // namespace qz::com
