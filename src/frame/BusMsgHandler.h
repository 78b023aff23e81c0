// The bus-message receiver base of a class: a weak-reference root whose
// strong count lives in a core-made weak-reference object, IMsgHandler for
// the bus, and a name-to-handler table (exact, case-sensitive names).
// Handlers run outside the table's lock, so they may register or remove
// messages, their own included.
//
//   class CPanel : public CBusMsgHandler<CPanel, 0> {
//     void OnClear(_bstr_t name, IUnknownPtr param, IUnknownPtr extra);
//     void Start() { AddRegisterMessage(L"im.ui.clear", &CPanel::OnClear, HandlerEntry_NameParamExtra, TRUE); }
//   };
#pragma once

#include <type_traits>

#include "core/WeakRef.h"
#include "im/BusMsgRegistration.h"
#include "win/BStr.h"
#include "win/ComPtr.h"
#include "win/String.h"

class CBusMsgHandlerBase : public Nu::CWeakRefMsgHandler<false>, public IBusMsgHandlerOwner {
 public:
  // Looks `lookupName` up, copies its entry under the lock and calls it
  // after leaving the lock. Always S_OK.
  HRESULT OnMsg(BSTR lookupName, BSTR msgName, IUnknown* param, IUnknown* extra, DWORD_PTR word) override;

  IMsgHandler* GetBusReceiver() override { return this; }
  BusMsgHandlerTable& GetHandlerTable() override { return m_table; }

 protected:
  // Throws _com_error(E_POINTER) when no core runs (the weak reference is
  // the core's).
  CBusMsgHandlerBase();
  // Removes every registration.
  ~CBusMsgHandlerBase() override;

 private:
  BusMsgHandlerTable m_table;
};

// Gives the derived class registration by member function (IUnknown and
// IMsgHandler come from the base, which answers nothing else).
// The handler's arity must match the entry type: 0 none, 1 (name), 2 (name,
// parameter), 3 (name, parameter, extra), 4 (name, parameter, extra, word);
// names arrive as _bstr_t, objects as IUnknownPtr with their own reference.
template <class T, int N = 0>
class CBusMsgHandler : public CBusMsgHandlerBase {
 public:
  // Registers `handler` for `name`. E_INVALIDARG when `type` does not match
  // the handler's arity; otherwise as the IM library's AddRegisterMessage.
  template <class R, class... Args>
  HRESULT AddRegisterMessage(const CString& name, R (T::*handler)(Args...), HandlerEntryType type, BOOL flag) {
    if (handler == nullptr || static_cast<int>(type) != static_cast<int>(sizeof...(Args))) return E_INVALIDARG;
    T* self = static_cast<T*>(this);
    BusMsgHandlerFn fn = [self, handler](const CComBSTR& msg, IUnknown* param, IUnknown* extra, DWORD_PTR word) {
      Invoke(self, handler, msg, param, extra, word);
    };
    return ::AddRegisterMessage(this, name, std::move(fn), type, flag);
  }
  HRESULT RemoveRegisteredMessage(const CString& name) { return ::RemoveRegisteredMessage(this, name); }
  HRESULT RemoveAllRegisteredMessage() { return ::RemoveAllRegisteredMessage(this); }

 protected:
  CBusMsgHandler() = default;
  ~CBusMsgHandler() override = default;

 private:
  template <class R, class... Args>
  static void Invoke(T* self, R (T::*handler)(Args...), const CComBSTR& msg, IUnknown* param, IUnknown* extra,
                     DWORD_PTR word) {
    constexpr size_t arity = sizeof...(Args);
    const _bstr_t name(msg.m_str, true);
    if constexpr (arity == 0) {
      (self->*handler)();
    } else if constexpr (arity == 1) {
      (self->*handler)(name);
    } else if constexpr (arity == 2) {
      (self->*handler)(name, IUnknownPtr(param));
    } else if constexpr (arity == 3) {
      (self->*handler)(name, IUnknownPtr(param), IUnknownPtr(extra));
    } else {
      static_assert(arity == 4, "a bus handler takes at most four arguments");
      (self->*handler)(name, IUnknownPtr(param), IUnknownPtr(extra), word);
    }
  }
};
