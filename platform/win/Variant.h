// Typed values (VARIANT) with the conversions the library relies on, and
// their owners `_variant_t` (throws _com_error) and `CComVariant` (returns
// HRESULTs).
//
// Conversions (VariantChangeType): numbers to numbers with DISP_E_OVERFLOW
// when the value does not fit; floating to integer rounds half to even;
// VT_EMPTY gives 0, "" or false; numbers to text as decimal text (reals with
// up to 15 significant digits, 7 for VT_R4) and back, spaces around the text
// allowed, anything else DISP_E_TYPEMISMATCH; booleans are VARIANT_TRUE (-1)
// or VARIANT_FALSE, nonzero converts to true, true to text is "True" and text
// to bool takes "True"/"False" (any case) or a number. VARIANT_TRUE read as
// an unsigned type gives that type's all-ones value. An interface converts
// between VT_UNKNOWN and VT_DISPATCH by QueryInterface; other pairs give
// DISP_E_TYPEMISMATCH and unknown types DISP_E_BADVARTYPE.
#pragma once

#include "win/BStr.h"
#include "win/ComError.h"
#include "win/Unknown.h"
#include "win/WinTypes.h"

typedef unsigned short VARTYPE;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

// Flags of VariantChangeType; accepted, the conversions above apply anyway.
constexpr USHORT VARIANT_NOVALUEPROP = 0x1;
constexpr USHORT VARIANT_ALPHABOOL = 0x2;
constexpr USHORT VARIANT_NOUSEROVERRIDE = 0x4;
constexpr USHORT VARIANT_LOCALBOOL = 0x10;

constexpr LCID LOCALE_USER_DEFAULT = 0x400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;

struct tagVARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    // With VT_BYREF: the address of a value of the type in the low bits.
    void* byref;
    tagVARIANT* pvarVal;
  };
};
typedef tagVARIANT VARIANT;
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef VARIANT* LPVARIANTARG;

// Makes an empty value (VT_EMPTY, all bits zero).
void VariantInit(VARIANTARG* pvarg);
// Frees what the value owns (BSTR, interface reference) and makes it empty.
// E_INVALIDARG for null, DISP_E_BADVARTYPE (value untouched) for an unknown
// type. A VT_BYREF value owns nothing.
HRESULT VariantClear(VARIANTARG* pvarg);
// Deep copy: a new BSTR (byte-exact), interfaces with a reference added;
// the destination is cleared first. E_OUTOFMEMORY leaves it untouched.
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// Converts pvarSrc to type vt into pvargDest (which may be pvarSrc). On
// failure the destination is left as it was. A VT_BYREF source is read
// through its pointer.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);
// As VariantChangeType; the locale is ignored (text is always "C" style).
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags,
                            VARTYPE vt);

// A VARIANT that owns its value and throws _com_error on failure.
//
// Integer widths: LONG, DWORD and ULONG are 32-bit `int` / `unsigned int`
// here, where the home platform makes them `long`, so `int` is VT_I4 and
// `unsigned int` VT_UI4 (what a LONG or DWORD is there); VT_INT / VT_UINT
// only when asked for. `short` is VT_I2; `long long` (__int64) VT_I8. `long`
// is 64 bits here, so a `long` (or LONGLONG/INT64, which are `long` here)
// that fits 32 bits is VT_I4 and a larger one VT_I8; `unsigned long`
// likewise VT_UI4 or VT_UI8. Nothing is ever truncated.
class _variant_t : public tagVARIANT {
 public:
  _variant_t() noexcept;
  _variant_t(const VARIANT& src);
  _variant_t(const VARIANT* src);
  _variant_t(const _variant_t& src);
  _variant_t(_variant_t&& src) noexcept;
  // Takes src's value without copying when !fCopy (src becomes empty).
  _variant_t(VARIANT& src, bool fCopy);
  // VT_I2, or VT_BOOL when vtSrc says so.
  _variant_t(short s, VARTYPE vtSrc = VT_I2);
  // VT_I4 / VT_I8 (see above), or VT_ERROR / VT_BOOL when vtSrc says so.
  _variant_t(long l, VARTYPE vtSrc = VT_I4);
  _variant_t(float f) noexcept;
  _variant_t(double d) noexcept;
  _variant_t(const _bstr_t& s);
  _variant_t(const wchar_t* s);
  // UTF-8 text.
  _variant_t(const char* s);
  _variant_t(IDispatch* p, bool fAddRef = true) noexcept;
  _variant_t(IUnknown* p, bool fAddRef = true) noexcept;
  _variant_t(bool b) noexcept;
  _variant_t(BYTE b) noexcept;
  _variant_t(char c) noexcept;
  _variant_t(signed char c) noexcept;
  _variant_t(unsigned short u) noexcept;
  _variant_t(unsigned long u) noexcept;
  // VT_I4, or VT_INT / VT_ERROR / VT_BOOL when vtSrc says so.
  _variant_t(int i, VARTYPE vtSrc = VT_I4);
  // VT_UI4, or VT_UINT when vtSrc says so.
  _variant_t(unsigned int u, VARTYPE vtSrc = VT_UI4);
  _variant_t(long long i) noexcept;
  _variant_t(unsigned long long u) noexcept;
  ~_variant_t();

  // Each assignment replaces the value by that of the matching constructor.
  _variant_t& operator=(const _variant_t& src);
  _variant_t& operator=(_variant_t&& src) noexcept;
  _variant_t& operator=(const VARIANT& src);
  _variant_t& operator=(const VARIANT* src);
  _variant_t& operator=(short s);
  _variant_t& operator=(long l);
  _variant_t& operator=(float f);
  _variant_t& operator=(double d);
  _variant_t& operator=(const _bstr_t& s);
  _variant_t& operator=(const wchar_t* s);
  _variant_t& operator=(const char* s);
  _variant_t& operator=(IDispatch* p);
  _variant_t& operator=(IUnknown* p);
  _variant_t& operator=(bool b);
  _variant_t& operator=(BYTE b);
  _variant_t& operator=(char c);
  _variant_t& operator=(signed char c);
  _variant_t& operator=(unsigned short u);
  _variant_t& operator=(unsigned long u);
  _variant_t& operator=(int i);
  _variant_t& operator=(unsigned int u);
  _variant_t& operator=(long long i);
  _variant_t& operator=(unsigned long long u);

  // Same type and equal value (BSTRs by characters, interfaces by pointer).
  bool operator==(const VARIANT& v) const noexcept;

  // Extractors: the value converted to the type (VariantChangeType rules);
  // a failed conversion throws _com_error with its HRESULT.
  operator short() const;
  operator unsigned short() const;
  operator int() const;
  operator unsigned int() const;
  // 64-bit here, so the whole VT_I8 / VT_UI8 range.
  operator long() const;
  operator unsigned long() const;
  operator long long() const;
  operator unsigned long long() const;
  operator float() const;
  operator double() const;
  operator bool() const;
  operator BYTE() const;
  operator char() const;
  operator _bstr_t() const;
  // The interface with a reference added for the caller, as on the home
  // platform (null for an empty interface value).
  operator IDispatch*() const;
  operator IUnknown*() const;

  // Makes the value empty, freeing what it owned.
  void Clear();
  // Takes src's value (src becomes empty), freeing the current one.
  void Attach(VARIANT& src);
  // Gives the value to the caller; this becomes empty.
  VARIANT Detach() noexcept;
  // Converts in place (or from src into this); throws _com_error on failure.
  void ChangeType(VARTYPE vt, const _variant_t* src = nullptr);
  VARIANT& GetVARIANT() noexcept { return *this; }
  // Clears the value and gives it for an out parameter.
  VARIANT* GetAddress();
  // Replaces the value by UTF-8 text as VT_BSTR.
  void SetString(const char* s);

 private:
  template <typename T>
  _variant_t& Assign(T value);
};

// A VARIANT that owns its value and reports failures by HRESULT (a failed
// constructor leaves VT_ERROR with the code in scode).
//
// Integer widths: `int` is VT_I4 (or VT_INT when asked), `unsigned int`
// VT_UI4 (or VT_UINT); `long` and `unsigned long` as for _variant_t.
class CComVariant : public tagVARIANT {
 public:
  CComVariant() noexcept;
  CComVariant(const VARIANT& src) noexcept;
  CComVariant(const CComVariant& src) noexcept;
  CComVariant(CComVariant&& src) noexcept;
  CComVariant(LPCOLESTR s) noexcept;
  CComVariant(LPCSTR s) noexcept;
  CComVariant(const CComBSTR& s) noexcept;
  CComVariant(bool b) noexcept;
  CComVariant(int i, VARTYPE vtSrc = VT_I4) noexcept;
  CComVariant(BYTE b) noexcept;
  CComVariant(short s) noexcept;
  CComVariant(long l, VARTYPE vtSrc = VT_I4) noexcept;
  CComVariant(float f) noexcept;
  CComVariant(double d) noexcept;
  CComVariant(long long i) noexcept;
  CComVariant(unsigned long long u) noexcept;
  CComVariant(char c) noexcept;
  CComVariant(unsigned short u) noexcept;
  CComVariant(unsigned int u, VARTYPE vtSrc = VT_UI4) noexcept;
  CComVariant(unsigned long u) noexcept;
  CComVariant(IDispatch* p) noexcept;
  CComVariant(IUnknown* p) noexcept;
  ~CComVariant();

  CComVariant& operator=(const CComVariant& src) noexcept;
  CComVariant& operator=(CComVariant&& src) noexcept;
  CComVariant& operator=(const VARIANT& src) noexcept;
  template <typename T>
  CComVariant& operator=(const T& value) noexcept {
    CComVariant fresh(value);
    Swap(fresh);
    return *this;
  }

  // Same type and equal value (BSTRs by characters, interfaces by pointer).
  bool operator==(const VARIANT& v) const noexcept;

  // Frees the value and makes it empty.
  HRESULT Clear() noexcept;
  // Deep copy of src into this.
  HRESULT Copy(const VARIANT* src) noexcept;
  // A copy of the text of a VT_BSTR value; DISP_E_TYPEMISMATCH otherwise.
  HRESULT CopyTo(BSTR* pstrDest) const noexcept;
  // Converts in place (or from src into this).
  HRESULT ChangeType(VARTYPE vtNew, const VARIANT* src = nullptr) noexcept;
  // Takes src's value (src becomes empty), freeing the current one.
  HRESULT Attach(VARIANT* src) noexcept;
  // Moves the value into dest (whose old value is cleared); this becomes empty.
  HRESULT Detach(VARIANT* dest) noexcept;

 private:
  void Swap(CComVariant& other) noexcept;
};
