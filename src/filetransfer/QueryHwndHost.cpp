#include "filetransfer/QueryHwndHost.h"

HRESULT QueryHwndHost(ICore* core, IUnknown** out, REFCLSID clsid, LPCWSTR name) {
  if (out == nullptr) return E_POINTER;
  if (IUnknown* old = *out) {
    *out = nullptr;
    old->Release();
  }
  return CoreCreateNamedInstance(core, clsid, name, IID_IHwndHost, reinterpret_cast<void**>(out));
}
