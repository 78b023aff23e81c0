// Counted strings (BSTR) and their two owners, `_bstr_t` (shared, reference
// counted) and `CComBSTR` (sole owner).
//
// A BSTR points at wide characters preceded by a 32-bit byte length and
// followed by a NUL character. The length is kept in bytes and may be odd:
// a BSTR also carries raw byte blocks (SysAllocStringByteLen). A null BSTR
// is the empty string everywhere.
//
// Narrow text (`const char*`) taken or given by these classes is UTF-8.
// A `_variant_t` becomes a `_bstr_t` through its text extractor
// (`_bstr_t(var)`, `_bstr_t b = var;`).
#pragma once

#include <atomic>
#include <compare>
#include <cstddef>

#include "win/WinTypes.h"

typedef OLECHAR* BSTR;
typedef BSTR* LPBSTR;

// A new BSTR holding the NUL-terminated psz; null for a null psz or when
// memory runs out (callers report E_OUTOFMEMORY).
BSTR SysAllocString(const OLECHAR* psz);
// A new BSTR of `len` characters copied from str (embedded NULs kept), or
// `len` zero characters when str is null. Null when memory runs out or the
// byte length would not fit 32 bits.
BSTR SysAllocStringLen(const OLECHAR* str, UINT len);
// A new BSTR whose byte length is exactly `len` (odd counts kept), copied
// from psz or zeroed when psz is null; a NUL byte and a NUL character follow.
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
// Replaces *pbstr with a copy of psz (which may point into *pbstr).
// FALSE, *pbstr unchanged, for a null pbstr or when memory runs out.
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
// As SysReAllocString with `len` characters (zeroed when psz is null).
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
// Characters in bstr: its byte length divided by sizeof(WCHAR); 0 for null.
UINT SysStringLen(BSTR bstr);
// The exact byte length of bstr; 0 for null.
UINT SysStringByteLen(BSTR bstr);
// Frees bstr; null is accepted.
void SysFreeString(BSTR bstr);

// A shared counted string: copies share one BSTR and its reference count
// (thread-safe count, as on the home platform). Changing operations (+=,
// assignment, GetAddress) give this object a new string and leave its former
// copies untouched; writing through `operator wchar_t*` changes the shared
// characters for every copy. Allocation failure throws _com_error
// (E_OUTOFMEMORY).
class _bstr_t {
 public:
  _bstr_t() noexcept = default;
  _bstr_t(const _bstr_t& other) noexcept;
  _bstr_t(_bstr_t&& other) noexcept;
  // UTF-8 text; null gives the null string.
  _bstr_t(const char* s);
  _bstr_t(const wchar_t* s);
  // Copies bstr (all its bytes) when fCopy, else takes ownership of it.
  _bstr_t(BSTR bstr, bool fCopy);
  ~_bstr_t();

  _bstr_t& operator=(const _bstr_t& other) noexcept;
  _bstr_t& operator=(_bstr_t&& other) noexcept;
  _bstr_t& operator=(const char* s);
  _bstr_t& operator=(const wchar_t* s);

  // Concatenation into a new string.
  _bstr_t& operator+=(const _bstr_t& s);
  _bstr_t operator+(const _bstr_t& s) const;
  friend _bstr_t operator+(const char* a, const _bstr_t& b);
  friend _bstr_t operator+(const wchar_t* a, const _bstr_t& b);

  // The characters (null when no string is held).
  operator const wchar_t*() const noexcept;
  operator wchar_t*() const noexcept;
  // UTF-8 form, made once per shared string and kept with it.
  operator const char*() const;
  operator char*() const;

  // True when no string is held (an allocated empty string is not null).
  bool operator!() const noexcept;
  // Character-exact comparisons; null equals empty. Ordering is by UTF-16
  // code units, the home platform's string order.
  bool operator==(const _bstr_t& s) const noexcept;
  bool operator==(const wchar_t* s) const noexcept;
  std::strong_ordering operator<=>(const _bstr_t& s) const noexcept;

  // Characters held (0 for null).
  unsigned int length() const noexcept;
  // A new BSTR the caller frees (fCopy), or the held BSTR itself.
  BSTR copy(bool fCopy = true) const;
  // Takes ownership of s, dropping the current string.
  void Attach(BSTR s);
  // Gives up the string; the caller frees it. A string still shared with
  // other copies is copied first, so they keep theirs.
  BSTR Detach();
  // The held BSTR, for in-place reading.
  BSTR& GetBSTR();
  // Drops the current string and gives the address of a null BSTR for an
  // out parameter.
  BSTR* GetAddress();
  // Replaces the string with a copy of s.
  void Assign(BSTR s);

 private:
  struct Data;
  void Adopt(BSTR s);  // takes ownership of s (may be null)
  void Drop() noexcept;
  Data* m_data = nullptr;
};

// The sole owner of one BSTR `m_str`. Allocation failure throws _com_error
// (E_OUTOFMEMORY) from constructors and assignments; methods returning an
// HRESULT report it instead.
class CComBSTR {
 public:
  BSTR m_str = nullptr;

  CComBSTR() noexcept = default;
  // nSize zero characters (null for 0); E_INVALIDARG thrown for a negative size.
  explicit CComBSTR(int nSize);
  // The first nSize characters of sz, or nSize zero characters for null sz.
  CComBSTR(int nSize, LPCOLESTR sz);
  CComBSTR(LPCOLESTR psz);
  // UTF-8 text.
  CComBSTR(LPCSTR psz);
  CComBSTR(const CComBSTR& src);
  CComBSTR(CComBSTR&& src) noexcept;
  ~CComBSTR();

  CComBSTR& operator=(const CComBSTR& src);
  CComBSTR& operator=(CComBSTR&& src) noexcept;
  CComBSTR& operator=(LPCOLESTR psz);
  CComBSTR& operator=(LPCSTR psz);

  operator BSTR() const noexcept { return m_str; }
  // Address of m_str for an out parameter; the current string is not freed.
  BSTR* operator&() noexcept { return &m_str; }
  bool operator!() const noexcept { return m_str == nullptr; }

  // Character count and exact byte length (0 for null).
  unsigned int Length() const noexcept;
  unsigned int ByteLength() const noexcept;
  // Frees the string.
  void Empty() noexcept;
  // Frees the current string and takes ownership of src.
  void Attach(BSTR src) noexcept;
  // Gives up the string; the caller frees it.
  BSTR Detach() noexcept;
  // A byte-exact copy the caller frees (null for null or out of memory).
  BSTR Copy() const;
  // *pbstr = Copy(); E_POINTER for null pbstr, E_OUTOFMEMORY on failure.
  HRESULT CopyTo(BSTR* pbstr) const;

  // Appends text; E_OUTOFMEMORY leaves the string unchanged.
  HRESULT Append(const CComBSTR& src);
  HRESULT Append(LPCOLESTR psz);
  HRESULT Append(LPCOLESTR psz, int nLen);
  HRESULT Append(LPCSTR psz);
  HRESULT Append(wchar_t ch);
  // Appends all characters of a BSTR.
  HRESULT AppendBSTR(BSTR p);
  CComBSTR& operator+=(const CComBSTR& src);
  CComBSTR& operator+=(LPCOLESTR psz);

  // Character-exact comparisons; null equals empty.
  bool operator==(const CComBSTR& s) const noexcept;
  bool operator==(LPCOLESTR psz) const noexcept;
  bool operator==(std::nullptr_t) const noexcept { return m_str == nullptr; }
  bool operator<(const CComBSTR& s) const noexcept;

 private:
  void Replace(BSTR fresh);  // throws E_OUTOFMEMORY when fresh is null but wanted
};
