/*
 * Carries an HRESULT as an exception and builds its text on demand. ErrorMessage looks the code up
 * in a fixed table, falls back to a hexadecimal form, and caches the result in the object. Only
 * the code travels between objects; the error-info argument is dropped, so description and source
 * are empty.
 */
#include "win/ComError.h"

#include <cwchar>

namespace {

const wchar_t* KnownMessage(HRESULT hr) {
  switch (hr) {
    case S_OK: return L"No error";
    case S_FALSE: return L"Success (false)";
    case E_NOTIMPL: return L"Not implemented";
    case E_NOINTERFACE: return L"No such interface supported";
    case E_POINTER: return L"Invalid pointer";
    case E_ABORT: return L"Operation aborted";
    case E_FAIL: return L"Unspecified error";
    case E_UNEXPECTED: return L"Catastrophic failure";
    case E_ACCESSDENIED: return L"Access is denied";
    case E_HANDLE: return L"The handle is invalid";
    case E_OUTOFMEMORY: return L"Not enough memory";
    case E_INVALIDARG: return L"The parameter is incorrect";
    case E_QZ_INVALIDARG: return L"Invalid parameter";
    case CLASS_E_NOAGGREGATION: return L"Class does not support aggregation";
    case CLASS_E_CLASSNOTAVAILABLE: return L"Class not available";
    case REGDB_E_CLASSNOTREG: return L"Class not registered";
    case DISP_E_TYPEMISMATCH: return L"Type mismatch";
    case DISP_E_OVERFLOW: return L"Out of present range";
    case DISP_E_BADVARTYPE: return L"Bad variable type";
    case INET_E_DOWNLOAD_FAILURE: return L"Download failed";
    case CO_E_CLASSSTRING: return L"Invalid class string";
    case STG_E_FILENOTFOUND: return L"File not found";
    default: return nullptr;
  }
}

}  // namespace

_com_error::_com_error(HRESULT hr, IErrorInfo*, bool) noexcept : m_hr(hr) {}

// The cached text is left behind; the copy builds its own when asked.
_com_error::_com_error(const _com_error& other) : m_hr(other.m_hr) {}

_com_error& _com_error::operator=(const _com_error& other) {
  if (this != &other) {
    m_hr = other.m_hr;
    // The cached text belongs to the old code, and ErrorMessage would keep returning it if it
    // stayed.
    m_message.clear();
  }
  return *this;
}

_com_error::~_com_error() = default;

const wchar_t* _com_error::ErrorMessage() const {
  // Empty can stand for "not made yet" because no table entry or fallback text is empty.
  if (m_message.empty()) {
    if (const wchar_t* known = KnownMessage(m_hr)) {
      m_message = known;
    } else {
      wchar_t buf[32];
      // The size is counted in wide characters, not bytes. Eight digits make the text 24
      // characters, which fits with its NUL.
      std::swprintf(buf, sizeof buf / sizeof buf[0], L"Unknown error 0x%08X", static_cast<unsigned>(m_hr));
      m_message = buf;
    }
  }
  return m_message.c_str();
}

_bstr_t _com_error::Description() const { return _bstr_t(); }

_bstr_t _com_error::Source() const { return _bstr_t(); }

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }
