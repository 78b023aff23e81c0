/*
 * Keeps one error-information object per thread and implements the object that callers usually put
 * there. The object copies its texts when it is built and hands out a fresh BSTR on each request.
 * Setting replaces the thread's reference, and getting moves that reference out, so an error can
 * be fetched once.
 */
#include "win/ErrorInfo.h"

#include <new>
#include <string>

#include "win/ComObject.h"
#include "win/ComPtr.h"

namespace {

class ErrorInfo final : public qz::com::ComObject<IErrorInfo> {
 public:
  ErrorInfo(const GUID& iid, LPCOLESTR source, LPCOLESTR description, LPCOLESTR helpFile, DWORD helpContext)
      : m_iid(iid),
        m_source(source ? source : L""),
        m_description(description ? description : L""),
        m_helpFile(helpFile ? helpFile : L""),
        m_helpContext(helpContext) {}
  HRESULT GetGUID(GUID* guid) override {
    if (!guid) return E_INVALIDARG;
    *guid = m_iid;
    return S_OK;
  }
  HRESULT GetSource(BSTR* out) override { return Copy(m_source, out); }
  HRESULT GetDescription(BSTR* out) override { return Copy(m_description, out); }
  HRESULT GetHelpFile(BSTR* out) override { return Copy(m_helpFile, out); }
  HRESULT GetHelpContext(DWORD* out) override {
    if (!out) return E_INVALIDARG;
    *out = m_helpContext;
    return S_OK;
  }

 private:
  static HRESULT Copy(const std::wstring& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  GUID m_iid;
  std::wstring m_source, m_description, m_helpFile;
  DWORD m_helpContext;
};

thread_local CComPtr<IErrorInfo> t_errorInfo;

}  // namespace

HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info) {
  if (reserved != 0) return E_INVALIDARG;
  t_errorInfo = info;
  return S_OK;
}

HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = nullptr;
  if (reserved != 0) return E_INVALIDARG;
  if (!t_errorInfo) return S_FALSE;
  *info = t_errorInfo.Detach();
  return S_OK;
}

namespace qz::win {
IErrorInfo* NewErrorInfo(const GUID& iid, LPCOLESTR source, LPCOLESTR description, LPCOLESTR helpFile,
                         DWORD helpContext) {
  auto* info = new (std::nothrow) ErrorInfo(iid, source, description, helpFile, helpContext);
  // This is the one reference the caller receives and must release.
  if (info) info->AddRef();
  return info;
}
}  // namespace qz::win
