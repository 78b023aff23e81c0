// The root object interface (reference counting and interface lookup by id)
// and the mechanism that attaches an interface id to an interface type:
//
//   struct IFoo : IUnknown { ... };
//   QZ_DECLARE_IID(IFoo, "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
//   ... __uuidof(IFoo), __uuidof(pFoo), __uuidof(*pFoo), qz::uuidof<IFoo>() ...
//
// The macro goes in the interface's own namespace (or the global one for a
// global interface). Only the exact type carries the id: an interface
// derived from IFoo without its own declaration has no id and does not
// compile in __uuidof.
#pragma once

#include <type_traits>

#include "win/Guid.h"

namespace qz {

// Tag that names one exact type for the id lookup (no derived-to-base match).
template <typename T>
struct IidTag {};

namespace detail {
template <typename T>
struct IidHolder {
  // Found by argument-dependent lookup of the function QZ_DECLARE_IID defines.
  static constexpr GUID value = QzInterfaceIdOf(IidTag<T>{});
};
template <typename T>
using InterfaceOf = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<T>>>;
}  // namespace detail

// The id declared for T; T may be the interface, a pointer to it or a
// reference, with any const.
template <typename T>
constexpr const GUID& uuidof() noexcept {
  return detail::IidHolder<detail::InterfaceOf<T>>::value;
}

}  // namespace qz

// Declares `text` (braced form) as the id of `Interface`; a malformed text
// does not compile.
#define QZ_DECLARE_IID(Interface, text)                                      \
  constexpr GUID QzInterfaceIdOf(::qz::IidTag<Interface>) noexcept {         \
    return ::qz::MakeGuid(text);                                             \
  }                                                                          \
  static_assert(true, "")

// The id of a type or of an expression of (pointer to) that type.
// __typeof__ accepts both forms, which a template alone cannot.
#define __uuidof(x) (::qz::uuidof<__typeof__(x)>())

struct IUnknown {
  // Answers this object's interface `riid` in *ppvObject with one reference
  // added, or E_NOINTERFACE with *ppvObject null.
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  // Adds a reference; returns the new count (informational only).
  virtual ULONG AddRef() = 0;
  // Drops a reference, destroying the object at zero; returns the new count.
  virtual ULONG Release() = 0;

  // Typed lookup: the interface Q with its declared id.
  template <typename Q>
  HRESULT QueryInterface(Q** pp) {
    return QueryInterface(::qz::uuidof<Q>(), reinterpret_cast<void**>(pp));
  }

 protected:
  // Objects are destroyed through Release, never deleted through an
  // interface pointer; virtual so an implementation's `delete this` is sound.
  virtual ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;
QZ_DECLARE_IID(IUnknown, "{00000000-0000-0000-C000-000000000046}");

// Late-bound automation; nothing of its own is called here yet.
struct IDispatch : IUnknown {};
typedef IDispatch* LPDISPATCH;
QZ_DECLARE_IID(IDispatch, "{00020400-0000-0000-C000-000000000046}");

inline constexpr IID IID_IUnknown = ::qz::uuidof<IUnknown>();
inline constexpr IID IID_IDispatch = ::qz::uuidof<IDispatch>();
