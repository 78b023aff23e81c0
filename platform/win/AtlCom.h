// ATL's class-object helpers for a COM class: its class id, its description
// and the Error helpers that leave rich error information for the caller.
#pragma once

#include <string>

#include "win/CodePage.h"
#include "win/ErrorInfo.h"
#include "win/Guid.h"
#include "win/WinTypes.h"

namespace ATL {

// The code an Error helper returns when it is given 0.
inline constexpr HRESULT kAtlDefaultErrorCode = static_cast<HRESULT>(0x80040200u);  // FACILITY_ITF, 0x200

// Leaves {iid, description, help file and context} as this thread's error
// information and returns `hr` (kAtlDefaultErrorCode for 0). A null
// description leaves an empty one.
inline HRESULT AtlSetErrorInfo(const CLSID&, LPCOLESTR description, DWORD helpContext, LPCOLESTR helpFile,
                               const IID& iid, HRESULT hr) {
  if (hr == 0) hr = kAtlDefaultErrorCode;
  if (IErrorInfo* info = qz::win::NewErrorInfo(iid, L"", description, helpFile, helpContext)) {
    ::SetErrorInfo(0, info);
    info->Release();
  }
  return hr;
}

template <class T, const CLSID* pclsid = &CLSID_NULL>
class CComCoClass {
 public:
  static HRESULT Error(LPCOLESTR description, const IID& iid = GUID_NULL, HRESULT hr = 0) {
    return AtlSetErrorInfo(GetObjectCLSID(), description, 0, nullptr, iid, hr);
  }
  static HRESULT Error(LPCOLESTR description, DWORD helpContext, LPCOLESTR helpFile, const IID& iid = GUID_NULL,
                       HRESULT hr = 0) {
    return AtlSetErrorInfo(GetObjectCLSID(), description, helpContext, helpFile, iid, hr);
  }
  // A narrow description is taken in the process's ANSI code page.
  static HRESULT Error(LPCSTR description, const IID& iid = GUID_NULL, HRESULT hr = 0) {
    return Error(Widen(description).c_str(), iid, hr);
  }
  static HRESULT Error(LPCSTR description, DWORD helpContext, LPCSTR helpFile, const IID& iid = GUID_NULL,
                       HRESULT hr = 0) {
    return Error(Widen(description).c_str(), helpContext, Widen(helpFile).c_str(), iid, hr);
  }
  static const CLSID& GetObjectCLSID() { return *pclsid; }
  // Classes made from this template carry no description.
  static LPCWSTR GetObjectDescription() { return nullptr; }

 private:
  static std::wstring Widen(LPCSTR text) {
    if (!text || !*text) return L"";
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 0) return L"";
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    out.resize(static_cast<size_t>(n - 1));
    return out;
  }
};

}  // namespace ATL

using namespace ATL;
