// The COM error exception: an HRESULT with its message text. Components
// catch it by reference at their outer edges and return its code.
#pragma once

#include <string>

#include "win/BStr.h"
#include "win/WinTypes.h"

struct IErrorInfo;

class _com_error {
 public:
  // The error-info object is not kept here (no rich error information).
  explicit _com_error(HRESULT hr, IErrorInfo* perrinfo = nullptr, bool fAddRef = false) noexcept;
  _com_error(const _com_error& other);
  _com_error& operator=(const _com_error& other);
  virtual ~_com_error();

  // The failing code.
  HRESULT Error() const noexcept { return m_hr; }
  // The code's low word, as for a Win32 error carried in an HRESULT.
  WORD WCode() const noexcept { return static_cast<WORD>(m_hr & 0xFFFF); }
  // Always null: no error-info object is kept.
  IErrorInfo* ErrorInfo() const noexcept { return nullptr; }
  // A text for the code; "Unknown error 0x%08X" for codes without one. Valid
  // as long as this object lives.
  const wchar_t* ErrorMessage() const;
  // Empty: no error-info object is kept.
  _bstr_t Description() const;
  _bstr_t Source() const;

 private:
  HRESULT m_hr;
  mutable std::wstring m_message;  // made on first ErrorMessage()
};

// Throws _com_error(hr).
[[noreturn]] void _com_issue_error(HRESULT hr);
