// A small base for the core's and the host's reference-counted objects:
// interlocked counting, destruction at zero and QueryInterface for IUnknown
// and each listed interface (by its declared id).
//
//   class Foo : public qz::core::ComObject<IFoo, IBar> { ... };
//   CComPtr<IFoo> foo = qz::core::MakeComObject<Foo>(args...);
#pragma once

#include <atomic>
#include <new>
#include <utility>

#include "win/ComPtr.h"
#include "win/Unknown.h"

namespace qz::core {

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
  // ones); sets *out with a reference added or returns E_NOINTERFACE.
  virtual HRESULT QueryExtra(REFIID, void**) { return E_NOINTERFACE; }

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

// A new object of T with one reference, held by the returned pointer.
template <typename T, typename I = T, typename... Args>
CComPtr<I> MakeComObject(Args&&... args) {
  CComPtr<I> out;
  T* raw = new (std::nothrow) T(std::forward<Args>(args)...);
  if (raw) out = static_cast<I*>(raw);
  return out;
}

}  // namespace qz::core
