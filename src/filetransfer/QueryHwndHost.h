// Finds the host object that owns chat windows (and so the windows that
// own file-transfer dialogs).
#pragma once

#include "frame/CoreAccess.h"

// The interface asked for, and the class of the host's chat-window manager
// (its instance "").
inline constexpr IID IID_IHwndHost = __uuidof(IChatWindowService);
inline constexpr CLSID CLSID_ChatDlgMgr = CLSID_ChatWindowService;

// The named instance `name` of `clsid` for IID_IHwndHost into *out, whose
// old object is released first (so a failure leaves it empty); the core's
// HRESULT unchanged. An empty core throws _com_error(E_POINTER).
HRESULT QueryHwndHost(ICore* core, IUnknown** out, REFCLSID clsid, LPCWSTR name);

// The same into a smart pointer of the caller's interface for that id.
template <class Interface>
HRESULT QueryHwndHost(ICore* core, CComPtr<Interface>& out, REFCLSID clsid, LPCWSTR name) {
  out.Release();
  return QueryHwndHost(core, reinterpret_cast<IUnknown**>(&out.p), clsid, name);
}
