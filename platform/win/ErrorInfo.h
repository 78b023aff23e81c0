// Rich error information: the description, source and interface of the last
// failure, kept per thread, as COM objects leave it for their callers.
#pragma once

#include "win/BStr.h"
#include "win/Unknown.h"
#include "win/WinTypes.h"

struct IErrorInfo : IUnknown {
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
  virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};
QZ_DECLARE_IID(IErrorInfo, "{1CF2B120-547D-101B-8E65-08002B2BF1C7}");

// Makes `info` (null: none) this thread's error information; the thread
// holds a reference until it is replaced or taken. `reserved` must be 0.
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Hands this thread's error information to the caller (who releases it) and
// clears it: S_OK, or S_FALSE with *info null when there is none.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info);

namespace qz::win {
// A new error-information object with one reference; null when memory runs out.
IErrorInfo* NewErrorInfo(const GUID& iid, LPCOLESTR source, LPCOLESTR description, LPCOLESTR helpFile,
                         DWORD helpContext);
}  // namespace qz::win
