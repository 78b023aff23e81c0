/*
 * Implements the VARIANT functions and the two owning wrappers, _variant_t and CComVariant, on top
 * of them. A conversion follows the source through a by-reference pointer, reads it as a number or
 * as trimmed ASCII text, and builds a separate result before the destination is cleared, so a
 * failed conversion leaves the destination as it was. Both wrappers are VARIANTs that own their
 * content: they must be initialised before a copy goes into them, and moving or attaching empties
 * the source so that one owner remains. They differ in how they report failure: _variant_t raises
 * a COM error, while CComVariant returns an HRESULT or stores the error as its value.
 */
#include "win/Variant.h"

#include <locale.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "win/Utf.h"

namespace {

// ---- types ------------------------------------------------------------------

bool IsValueType(VARTYPE vt) {
  // The list bounds the whole file: a type outside it, such as VT_DATE or anything flagged
  // VT_ARRAY, makes the public functions answer DISP_E_BADVARTYPE. A type added here also needs
  // its case in Deref and SameValue, and in NumOf if it is numeric.
  switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR:
    case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN: case VT_I1: case VT_UI1:
    case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
      return true;
    default:
      return false;
  }
}

// Types a VARIANT may hold: the value types, and a pointer to one of them
// (or to a VARIANT) with VT_BYREF.
bool IsValidType(VARTYPE vt) {
  if ((vt & VT_BYREF) == 0) return IsValueType(vt);
  const VARTYPE base = static_cast<VARTYPE>(vt & ~VT_BYREF);
  // VT_EMPTY and VT_NULL have no data to point at, so they are refused with VT_BYREF although they
  // are valid alone.
  return base == VT_VARIANT || (base != VT_EMPTY && base != VT_NULL && IsValueType(base));
}

// VT_BOOL is left out on purpose of the conversions: ToNumber treats it as a target of its own,
// and Convert names it separately.
bool IsInteger(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4:
    case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
      return true;
    default:
      return false;
  }
}

bool IsNumeric(VARTYPE vt) { return IsInteger(vt) || vt == VT_R4 || vt == VT_R8; }

// Inclusive limits of an integer type. The low end is signed and the high end unsigned so that one
// pair can describe both VT_I8 and VT_UI8. A low end of 0 also serves as the mark of an unsigned
// type.
struct Range {
  int64_t lo;
  uint64_t hi;
};

// Meant for integer types only, since anything not listed gets the VT_UI8 limits.
Range RangeOf(VARTYPE vt) {
  switch (vt) {
    case VT_I1: return {INT8_MIN, INT8_MAX};
    case VT_UI1: return {0, UINT8_MAX};
    case VT_I2: return {INT16_MIN, INT16_MAX};
    case VT_UI2: return {0, UINT16_MAX};
    case VT_I4: case VT_INT: return {INT32_MIN, INT32_MAX};
    case VT_UI4: case VT_UINT: return {0, UINT32_MAX};
    case VT_I8: return {INT64_MIN, INT64_MAX};
    default: return {0, UINT64_MAX};  // VT_UI8
  }
}

// ---- numbers --------------------------------------------------------------------

// A number read from a source value, in the widest form of its kind. `huge`
// marks integer text beyond 64 bits (kept as a real for real targets).
struct Num {
  // Tells which one of s, u and d is meaningful; the others stay 0.
  enum Kind { kSigned, kUnsigned, kReal } kind = kSigned;
  int64_t s = 0;
  uint64_t u = 0;
  double d = 0;
  bool huge = false;
  bool fromTrue = false;  // VARIANT_TRUE, read as all ones by unsigned targets
};

Num Signed(int64_t v) {
  Num n;
  n.kind = Num::kSigned;
  n.s = v;
  return n;
}
Num Unsigned(uint64_t v) {
  Num n;
  n.kind = Num::kUnsigned;
  n.u = v;
  return n;
}
Num Real(double v) {
  Num n;
  n.kind = Num::kReal;
  n.d = v;
  return n;
}

// The number a numeric, bool or empty value holds.
Num NumOf(const VARIANT& v) {
  // The caller has to rule out text, interfaces, VT_NULL and VT_ERROR first, because the default
  // case would quietly read them as 0.
  switch (v.vt) {
    case VT_I1: return Signed(v.cVal);
    case VT_UI1: return Unsigned(v.bVal);
    case VT_I2: return Signed(v.iVal);
    case VT_UI2: return Unsigned(v.uiVal);
    case VT_I4: return Signed(v.lVal);
    case VT_UI4: return Unsigned(v.ulVal);
    case VT_INT: return Signed(v.intVal);
    case VT_UINT: return Unsigned(v.uintVal);
    case VT_I8: return Signed(v.llVal);
    case VT_UI8: return Unsigned(v.ullVal);
    case VT_R4: return Real(v.fltVal);
    case VT_R8: return Real(v.dblVal);
    case VT_BOOL: {
      // Any nonzero stored value counts as true and reads as -1, so VT_BOOL to VT_I4 gives -1 and
      // not 1.
      Num n = Signed(v.boolVal != 0 ? -1 : 0);
      n.fromTrue = v.boolVal != 0;
      return n;
    }
    default: return Signed(0);  // VT_EMPTY
  }
}

double RoundHalfEven(double d) {
  double f = std::floor(d);
  const double diff = d - f;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
  return f;
}

// Keeps just the low bits that fit the target, with no range check, so ToInteger must have checked
// the value. Negative numbers arrive as their 64-bit two's complement pattern, and narrowing that
// pattern restores them.
void StoreInteger(VARIANT& out, VARTYPE vt, uint64_t bits) {
  out.vt = vt;
  switch (vt) {
    case VT_I1: out.cVal = static_cast<CHAR>(bits); break;
    case VT_UI1: out.bVal = static_cast<BYTE>(bits); break;
    case VT_I2: out.iVal = static_cast<SHORT>(bits); break;
    case VT_UI2: out.uiVal = static_cast<USHORT>(bits); break;
    case VT_I4: out.lVal = static_cast<LONG>(bits); break;
    case VT_UI4: out.ulVal = static_cast<ULONG>(bits); break;
    case VT_INT: out.intVal = static_cast<INT>(bits); break;
    case VT_UINT: out.uintVal = static_cast<UINT>(bits); break;
    case VT_I8: out.llVal = static_cast<LONGLONG>(bits); break;
    default: out.ullVal = bits; break;
  }
}

// Stores the number in an integer type or reports DISP_E_OVERFLOW; out is written only on success.
HRESULT ToInteger(const Num& n, VARTYPE vt, VARIANT& out) {
  const Range r = RangeOf(vt);
  // True is -1, which the range check below would refuse for an unsigned type. Instead it becomes
  // all ones: 255 for VT_UI1, 65535 for VT_UI2.
  if (n.fromTrue && r.lo == 0) {
    StoreInteger(out, vt, r.hi);
    return S_OK;
  }
  // The real value in d is already rounded, so it must not be used to fill an integer.
  if (n.huge) return DISP_E_OVERFLOW;
  switch (n.kind) {
    case Num::kSigned:
      // The sign is tested before the cast, because a negative value turned unsigned would look
      // larger than any limit.
      if (n.s < r.lo || (n.s > 0 && static_cast<uint64_t>(n.s) > r.hi)) return DISP_E_OVERFLOW;
      StoreInteger(out, vt, static_cast<uint64_t>(n.s));
      return S_OK;
    case Num::kUnsigned:
      if (n.u > r.hi) return DISP_E_OVERFLOW;
      StoreInteger(out, vt, n.u);
      return S_OK;
    case Num::kReal: {
      // NaN fails every comparison, so it would slip through the range test below.
      if (std::isnan(n.d)) return DISP_E_OVERFLOW;
      const double rounded = RoundHalfEven(n.d);
      // hi is 2^k - 1: as a double plus one it is the exact exclusive bound.
      const double above = static_cast<double>(r.hi) + 1.0;
      // The test looks at the rounded value: for VT_UI1, 254.5 becomes 254 and fits, while 255.5
      // becomes 256 and overflows. Infinities are refused here too.
      if (rounded < static_cast<double>(r.lo) || rounded >= above) return DISP_E_OVERFLOW;
      // Converting a negative double straight to an unsigned type is undefined, so it goes through
      // int64_t first.
      const uint64_t bits = rounded < 0 ? static_cast<uint64_t>(static_cast<int64_t>(rounded))
                                        : static_cast<uint64_t>(rounded);
      StoreInteger(out, vt, bits);
      return S_OK;
    }
  }
  return DISP_E_TYPEMISMATCH;
}

// Integers beyond 53 bits may lose their low digits here. A true value gives -1.0.
double AsDouble(const Num& n) {
  switch (n.kind) {
    case Num::kSigned: return static_cast<double>(n.s);
    case Num::kUnsigned: return static_cast<double>(n.u);
    default: return n.d;
  }
}

// Target must be an integer type, VT_R4, VT_R8 or VT_BOOL; whatever is not one of the first three
// is handled as VT_BOOL.
HRESULT ToNumber(const Num& n, VARTYPE vt, VARIANT& out) {
  if (IsInteger(vt)) return ToInteger(n, vt, out);
  const double d = AsDouble(n);
  if (vt == VT_R8) {
    out.vt = VT_R8;
    out.dblVal = d;
    return S_OK;
  }
  if (vt == VT_R4) {
    // A finite value too large for float is an overflow, but an infinity or NaN already in the
    // source is carried over.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return DISP_E_OVERFLOW;
    out.vt = VT_R4;
    out.fltVal = static_cast<float>(d);
    return S_OK;
  }
  // VT_BOOL
  bool truth = false;
  // Truth is judged on the unrounded number, so 0.2 is true although it would round to 0 as an
  // integer. NaN differs from 0.0 and is true as well.
  switch (n.kind) {
    case Num::kSigned: truth = n.s != 0; break;
    case Num::kUnsigned: truth = n.u != 0; break;
    case Num::kReal: truth = n.d != 0.0; break;
  }
  out.vt = VT_BOOL;
  out.boolVal = (truth || n.huge) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// ---- text -------------------------------------------------------------------------

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f'; }

// The text of a BSTR without surrounding spaces, as ASCII; false when it
// holds anything outside ASCII.
bool TrimmedAscii(BSTR s, std::string& out) {
  // A null BSTR reads as empty text. The end comes from the stored length and not from a
  // terminator, so a zero inside the text is seen and refused below.
  const wchar_t* b = s ? s : L"";
  const wchar_t* e = b + SysStringLen(s);
  while (b < e && IsSpace(*b)) ++b;
  while (e > b && IsSpace(e[-1])) --e;
  out.clear();
  out.reserve(static_cast<size_t>(e - b));
  for (; b < e; ++b) {
    // The lower test also catches negative values where wchar_t is signed.
    if (*b <= 0 || *b > 0x7F) return false;
    out.push_back(static_cast<char>(*b));
  }
  return true;
}

// b must already be lower case, since only a is folded. Folding by hand keeps the result
// independent of the current locale.
bool EqualsNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// Created on first use and kept for the life of the process. The parser needs it because a locale
// with a decimal comma would make strtod stop at the point.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Decimal text: [sign] digits [. digits] [e [sign] digits], at least one
// mantissa digit.
HRESULT ParseNumber(const std::string& t, Num& out) {
  // The whole grammar is checked by hand before any library call, since strtod alone would also
  // take forms such as "inf", "nan" and hexadecimal, and would ignore trailing characters.
  size_t i = 0;
  const size_t n = t.size();
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const size_t digitsBegin = i;
  while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
  const size_t digitsEnd = i;
  size_t mantissaDigits = digitsEnd - digitsBegin;
  // Stays true only for plain digits. A point or an exponent makes the number real even if its
  // value is whole, as in "1e3".
  bool integral = true;
  if (i < n && t[i] == '.') {
    integral = false;
    ++i;
    const size_t fracBegin = i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
    mantissaDigits += i - fracBegin;
  }
  // Digits on either side of the point are enough, so "5." and ".5" pass, while ".", "-" and text
  // of spaces only are a type mismatch.
  if (mantissaDigits == 0) return DISP_E_TYPEMISMATCH;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    integral = false;
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    const size_t expBegin = i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == expBegin) return DISP_E_TYPEMISMATCH;
  }
  if (i != n) return DISP_E_TYPEMISMATCH;

  // Whole numbers are parsed as integers so that all 64 bits survive; a double would round those
  // above 2^53.
  if (integral) {
    uint64_t magnitude = 0;
    const auto res = std::from_chars(t.data() + digitsBegin, t.data() + digitsEnd, magnitude);
    // A negative magnitude may reach 2^63, one more than the positive signed limit, so that the
    // smallest int64_t can still be read.
    const bool fits = res.ec == std::errc() &&
                      (!negative || magnitude <= static_cast<uint64_t>(INT64_MAX) + 1);
    if (fits) {
      // The subtraction is done unsigned, where wrapping is defined: for a magnitude of 2^63 it
      // yields 2^63 again, which casts to INT64_MIN.
      out = negative ? Signed(static_cast<int64_t>(0 - magnitude)) : Unsigned(magnitude);
      return S_OK;
    }
  }
  errno = 0;
  const double d = strtod_l(t.c_str(), nullptr, CLocale());
  // Text such as "1e400" is too large for a double. Text too small for one is not an error and
  // becomes a tiny value or zero.
  if (std::isinf(d)) return DISP_E_OVERFLOW;
  out = Real(d);
  // "18446744073709551616" is one past UINT64_MAX: it converts to VT_R8, but ToInteger reports an
  // overflow for it.
  out.huge = integral;  // integer text beyond 64 bits
  return S_OK;
}

// The text goes in character by character, because SysAllocStringLen with a null source only
// reserves the space and the terminator. The caller owns the result; null means out of memory.
BSTR AllocAscii(const char* text, size_t n) {
  BSTR s = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (s == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  return s;
}

// Takes VT_EMPTY, VT_BOOL and the numeric types only. The result does not depend on the user's
// locale: the decimal mark is a point and booleans are English words.
HRESULT ToText(const VARIANT& v, VARIANT& out) {
  char buf[64];
  char* end = buf;
  if (v.vt == VT_EMPTY) {
    end = buf;
  } else if (v.vt == VT_BOOL) {
    const char* word = v.boolVal != 0 ? "True" : "False";
    end = buf + std::strlen(word);
    std::memcpy(buf, word, static_cast<size_t>(end - buf));
  } else {
    const Num n = NumOf(v);
    switch (n.kind) {
      // The buffer needs no overflow check: a 64-bit integer takes at most 20 characters, and the
      // reals are limited to 15 significant digits.
      case Num::kSigned: end = std::to_chars(buf, buf + sizeof buf, n.s).ptr; break;
      case Num::kUnsigned: end = std::to_chars(buf, buf + sizeof buf, n.u).ptr; break;
      case Num::kReal: {
        const double d = n.d == 0.0 ? 0.0 : n.d;  // no "-0"
        // Seven digits for float and fifteen for double hide binary rounding noise: 0.1 + 0.2
        // prints as 0.3. The general format switches to an exponent for large values, so 1e20
        // becomes "1E+20" after the loop below.
        end = v.vt == VT_R4 ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(d),
                                            std::chars_format::general, 7).ptr
                            : std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15).ptr;
        for (char* p = buf; p < end; ++p)
          if (*p == 'e') *p = 'E';
        break;
      }
    }
  }
  BSTR s = AllocAscii(buf, static_cast<size_t>(end - buf));
  if (s == nullptr) return E_OUTOFMEMORY;
  out.vt = VT_BSTR;
  out.bstrVal = s;
  return S_OK;
}

// Text outside ASCII is a type mismatch, as is text that is blank after trimming.
HRESULT FromText(BSTR text, VARTYPE vt, VARIANT& out) {
  std::string t;
  if (!TrimmedAscii(text, t)) return DISP_E_TYPEMISMATCH;
  // The words count for VT_BOOL only; "true" converted to an integer type is a mismatch. Numeric
  // text falls through, so "0" is false and "2" is true.
  if (vt == VT_BOOL) {
    if (EqualsNoCase(t, "true") || EqualsNoCase(t, "false")) {
      out.vt = VT_BOOL;
      out.boolVal = EqualsNoCase(t, "true") ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
  }
  Num n;
  const HRESULT hr = ParseNumber(t, n);
  if (FAILED(hr)) return hr;
  return ToNumber(n, vt, out);
}

// ---- values --------------------------------------------------------------------------

// A deep copy of a value of a valid type into out (which owns nothing yet).
HRESULT CopyValue(const VARIANT& src, VARIANT& out) {
  // The bitwise copy is complete for scalars and for VT_BYREF values, which share the pointer and
  // never own its target. Only strings and interfaces need the work below.
  out = src;
  if (src.vt == VT_BSTR && src.bstrVal != nullptr) {
    // Copying by byte length keeps embedded zeros and any odd trailing byte.
    out.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(src.bstrVal), SysStringByteLen(src.bstrVal));
    if (out.bstrVal == nullptr) {
      // Without this reset, out would still point at the source's string and a later clear would
      // free it twice.
      VariantInit(&out);
      return E_OUTOFMEMORY;
    }
  } else if ((src.vt == VT_UNKNOWN || src.vt == VT_DISPATCH) && src.punkVal != nullptr) {
    src.punkVal->AddRef();
  }
  return S_OK;
}

// A non-owning view of what a VT_BYREF value points at.
HRESULT Deref(const VARIANT& src, VARIANT& view) {
  // The view borrows strings and interfaces without taking a reference, so it must never be
  // cleared and is valid only while the source is.
  VariantInit(&view);
  if ((src.vt & VT_BYREF) == 0) {
    view = src;
    return S_OK;
  }
  if (src.byref == nullptr) return E_INVALIDARG;
  const VARTYPE base = static_cast<VARTYPE>(src.vt & ~VT_BYREF);
  view.vt = base;
  switch (base) {
    case VT_VARIANT: {
      const VARIANT& inner = *src.pvarVal;
      // Only one level is followed: a VARIANT reached through a pointer may not be by-reference
      // itself.
      if ((inner.vt & VT_BYREF) != 0 || !IsValidType(inner.vt)) return DISP_E_BADVARTYPE;
      view = inner;
      return S_OK;
    }
    case VT_I1: view.cVal = *static_cast<const CHAR*>(src.byref); break;
    case VT_UI1: view.bVal = *static_cast<const BYTE*>(src.byref); break;
    case VT_I2: view.iVal = *static_cast<const SHORT*>(src.byref); break;
    case VT_UI2: view.uiVal = *static_cast<const USHORT*>(src.byref); break;
    case VT_BOOL: view.boolVal = *static_cast<const VARIANT_BOOL*>(src.byref); break;
    case VT_I4: view.lVal = *static_cast<const LONG*>(src.byref); break;
    case VT_UI4: view.ulVal = *static_cast<const ULONG*>(src.byref); break;
    case VT_INT: view.intVal = *static_cast<const INT*>(src.byref); break;
    case VT_UINT: view.uintVal = *static_cast<const UINT*>(src.byref); break;
    case VT_ERROR: view.scode = *static_cast<const SCODE*>(src.byref); break;
    case VT_I8: view.llVal = *static_cast<const LONGLONG*>(src.byref); break;
    case VT_UI8: view.ullVal = *static_cast<const ULONGLONG*>(src.byref); break;
    case VT_R4: view.fltVal = *static_cast<const FLOAT*>(src.byref); break;
    case VT_R8: view.dblVal = *static_cast<const DOUBLE*>(src.byref); break;
    case VT_BSTR: view.bstrVal = *static_cast<const BSTR*>(src.byref); break;
    case VT_UNKNOWN: view.punkVal = *static_cast<IUnknown* const*>(src.byref); break;
    case VT_DISPATCH: view.pdispVal = *static_cast<IDispatch* const*>(src.byref); break;
    default: return DISP_E_BADVARTYPE;
  }
  return S_OK;
}

// Converts a plain (not VT_BYREF) value into out, which owns nothing yet.
HRESULT Convert(const VARIANT& src, VARTYPE vt, VARIANT& out) {
  // Comes first so that out is a clean empty value on every failing path.
  VariantInit(&out);
  // The same type means a plain copy, which also covers VT_NULL to VT_NULL and text to text. No
  // parsing happens, so the text may hold anything.
  if (src.vt == vt) return CopyValue(src, out);
  // Any source may be turned into VT_EMPTY; its value is simply dropped.
  if (vt == VT_EMPTY) return S_OK;
  if (vt == VT_NULL) {
    if (src.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    out.vt = VT_NULL;
    return S_OK;
  }
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (src.vt != VT_UNKNOWN && src.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
    void* p = nullptr;
    if (src.punkVal != nullptr) {
      // QueryInterface hands back a reference of its own, and out takes that one over, so no
      // AddRef follows. A null interface skips the call and stays null in the new type.
      const HRESULT hr = src.punkVal->QueryInterface(vt == VT_UNKNOWN ? IID_IUnknown : IID_IDispatch, &p);
      if (FAILED(hr)) return hr;
    }
    out.vt = vt;
    out.punkVal = static_cast<IUnknown*>(p);
    return S_OK;
  }
  // VT_NULL, VT_ERROR and interfaces are not scalars, so they reach the final mismatch when text,
  // a number or a boolean is asked for.
  const bool scalarSource = src.vt == VT_EMPTY || src.vt == VT_BOOL || IsNumeric(src.vt);
  if (vt == VT_BSTR) return scalarSource ? ToText(src, out) : DISP_E_TYPEMISMATCH;
  if (vt == VT_BOOL || IsNumeric(vt)) {
    if (src.vt == VT_BSTR) return FromText(src.bstrVal, vt, out);
    if (scalarSource) return ToNumber(NumOf(src), vt, out);
  }
  return DISP_E_TYPEMISMATCH;
}

}  // namespace

// ---- functions ----------------------------------------------------------------------------

void VariantInit(VARIANTARG* pvarg) {
  // Zeroing gives VT_EMPTY and releases nothing, so it is for memory that holds no value yet or
  // whose content has moved elsewhere.
  if (pvarg != nullptr) std::memset(static_cast<void*>(pvarg), 0, sizeof *pvarg);
}

// Releases what the value owns and leaves VT_EMPTY. An unknown type is refused and left untouched,
// which is why the argument must be initialised beforehand. A VT_BYREF value is only forgotten;
// the data it points at stays.
HRESULT VariantClear(VARIANTARG* pvarg) {
  if (pvarg == nullptr) return E_INVALIDARG;
  if (!IsValidType(pvarg->vt)) return DISP_E_BADVARTYPE;
  if (pvarg->vt == VT_BSTR) {
    SysFreeString(pvarg->bstrVal);
  } else if ((pvarg->vt == VT_UNKNOWN || pvarg->vt == VT_DISPATCH) && pvarg->punkVal != nullptr) {
    // Emptied before the release: the object may reach this value again.
    IUnknown* p = pvarg->punkVal;
    VariantInit(pvarg);
    p->Release();
    return S_OK;
  }
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (pvargDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  if (!IsValidType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  VARIANT copy;
  // The copy is made before the destination is cleared. A failed allocation then leaves the
  // destination intact, and a source kept alive only by the destination is still readable.
  HRESULT hr = CopyValue(*pvargSrc, copy);
  if (FAILED(hr)) return hr;
  hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    // The copy already holds its own string or reference, which would leak here.
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  // The locale is only passed along for form, because the extended version ignores both it and the
  // flags.
  return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}

HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID, USHORT, VARTYPE vt) {
  if (pvargDest == nullptr || pvarSrc == nullptr) return E_INVALIDARG;
  // The source may be by-reference, but the target may not: VT_BYREF and VT_VARIANT are refused as
  // result types.
  if (!IsValidType(pvarSrc->vt) || !IsValueType(vt)) return DISP_E_BADVARTYPE;
  VARIANT view;
  HRESULT hr = Deref(*pvarSrc, view);
  if (FAILED(hr)) return hr;
  VARIANT result;
  hr = Convert(view, vt, result);
  if (FAILED(hr)) return hr;
  // The result owns its own copy, so clearing the destination is safe even
  // when it is the source.
  hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    // The destination held an unknown type, so it stays as it was and the finished result has to
    // be released.
    VariantClear(&result);
    return hr;
  }
  *pvargDest = result;
  return S_OK;
}

// ---- shared helpers of the owners ---------------------------------------------------------

namespace {

// Strict comparison with no conversion: VT_I2 1 and VT_I4 1 differ. NaN is not equal to itself, as
// usual for reals.
bool SameValue(const VARIANT& a, const VARIANT& b) {
  if (a.vt != b.vt) return false;
  switch (a.vt) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_BSTR: {
      const UINT n = SysStringByteLen(a.bstrVal);
      // Strings compare by bytes, without regard to language. A null BSTR equals an empty one, and
      // the zero-length test keeps memcmp away from null pointers.
      return n == SysStringByteLen(b.bstrVal) && (n == 0 || std::memcmp(a.bstrVal, b.bstrVal, n) == 0);
    }
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_R8: return a.dblVal == b.dblVal;
    case VT_I1: return a.cVal == b.cVal;
    case VT_UI1: return a.bVal == b.bVal;
    case VT_I2: return a.iVal == b.iVal;
    case VT_UI2: return a.uiVal == b.uiVal;
    case VT_BOOL: return a.boolVal == b.boolVal;
    // These types share the same 32 bits of the union, and the types were already found equal, so
    // one field serves them all.
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: return a.ulVal == b.ulVal;
    case VT_I8: case VT_UI8: return a.ullVal == b.ullVal;
    default: return a.byref == b.byref;  // interfaces and references by address
  }
}

// VT_I4 holds 32 bits, while a long may have 64. A value that does not fit is widened and not cut:
// 3000000000 becomes VT_I8. Old content is overwritten without release, so v must be empty.
void SetLong(VARIANT& v, long long value) {
  if (value >= INT32_MIN && value <= INT32_MAX) {
    v.vt = VT_I4;
    v.lVal = static_cast<LONG>(value);
  } else {
    v.vt = VT_I8;
    v.llVal = value;
  }
}

// The unsigned counterpart: 4294967295 is still VT_UI4, and 4294967296 becomes VT_UI8.
void SetUnsignedLong(VARIANT& v, unsigned long long value) {
  if (value <= UINT32_MAX) {
    v.vt = VT_UI4;
    v.ulVal = static_cast<ULONG>(value);
  } else {
    v.vt = VT_UI8;
    v.ullVal = value;
  }
}

// Makes `v` a fresh value of `type` held in `member`.
template <typename T>
void InitScalar(VARIANT& v, VARTYPE type, T VARIANT::*member, std::type_identity_t<T> value) noexcept {
  // Earlier content is dropped without release, so this suits constructors and not values in use.
  VariantInit(&v);
  v.vt = type;
  v.*member = value;
}

// Exchanges bits and with them ownership; no string is copied and no reference count changes, so
// it cannot fail.
void RawSwap(VARIANT& a, VARIANT& b) noexcept {
  VARIANT t = a;
  a = b;
  b = t;
}

// Runs read on the value converted to vt (the value itself when it has that
// type already); a failed conversion throws.
template <typename Read>
auto ReadAs(const VARIANT& v, VARTYPE vt, Read read) {
  // The exact type needs no temporary. A VT_BYREF type never equals vt here, so it goes through
  // the conversion, which follows the pointer.
  if (v.vt == vt) return read(v);
  _variant_t tmp;
  const HRESULT hr = VariantChangeType(&tmp, &v, 0, vt);
  if (FAILED(hr)) _com_issue_error(hr);
  // The temporary dies on return, so read must copy a string or add a reference to an interface
  // before handing it out.
  return read(static_cast<const VARIANT&>(tmp));
}

}  // namespace

// ---- _variant_t ----------------------------------------------------------------------------

_variant_t::_variant_t() noexcept { VariantInit(this); }

_variant_t::_variant_t(const VARIANT& src) {
  // VariantCopy clears its destination, so the raw memory has to be a valid empty value first. If
  // the copy fails, the object is still empty and nothing leaks, although no destructor runs.
  VariantInit(this);
  const HRESULT hr = VariantCopy(this, &src);
  if (FAILED(hr)) _com_issue_error(hr);
}

_variant_t::_variant_t(const VARIANT* src) {
  VariantInit(this);
  if (src == nullptr) _com_issue_error(E_POINTER);
  const HRESULT hr = VariantCopy(this, src);
  if (FAILED(hr)) _com_issue_error(hr);
}

_variant_t::_variant_t(const _variant_t& src) : _variant_t(static_cast<const VARIANT&>(src)) {}

// Takes over the source's string or reference without counting, then empties the source so that
// only one of them releases it.
_variant_t::_variant_t(_variant_t&& src) noexcept : tagVARIANT(src) { VariantInit(&src); }

_variant_t::_variant_t(VARIANT& src, bool fCopy) {
  VariantInit(this);
  if (fCopy) {
    const HRESULT hr = VariantCopy(this, &src);
    if (FAILED(hr)) _com_issue_error(hr);
  } else {
    // Without fCopy the caller gives its value away: src ends up empty and must not be relied on
    // afterwards.
    static_cast<VARIANT&>(*this) = src;
    VariantInit(&src);
  }
}

_variant_t::_variant_t(short s, VARTYPE vtSrc) {
  VariantInit(this);
  // Any nonzero short is normalised to VARIANT_TRUE. Only VT_BOOL and VT_I2 are accepted as types.
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = s != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (vtSrc == VT_I2) {
    vt = VT_I2;
    iVal = s;
  } else {
    _com_issue_error(E_INVALIDARG);
  }
}

_variant_t::_variant_t(long l, VARTYPE vtSrc) {
  VariantInit(this);
  if (vtSrc == VT_I4) {
    // The result can be VT_I8 even though VT_I4 was asked for, when the long needs more than 32
    // bits.
    SetLong(*this, l);
  } else if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = l != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (vtSrc == VT_ERROR) {
    vt = VT_ERROR;
    scode = static_cast<SCODE>(l);
  } else {
    _com_issue_error(E_INVALIDARG);
  }
}

_variant_t::_variant_t(float f) noexcept { InitScalar(*this, VT_R4, &VARIANT::fltVal, f); }

_variant_t::_variant_t(double d) noexcept { InitScalar(*this, VT_R8, &VARIANT::dblVal, d); }

_variant_t::_variant_t(const _bstr_t& s) {
  VariantInit(this);
  // Done before the type is set, so that an exception leaves an empty value and not a VT_BSTR with
  // no string.
  BSTR copy = s.copy(true);  // throws when out of memory
  vt = VT_BSTR;
  bstrVal = copy;
}

_variant_t::_variant_t(const wchar_t* s) {
  VariantInit(this);
  BSTR copy = SysAllocString(s);
  // SysAllocString returns null both for a null source and when memory runs out; only the second
  // is an error. A null source gives a VT_BSTR with a null string.
  if (s != nullptr && copy == nullptr) _com_issue_error(E_OUTOFMEMORY);
  vt = VT_BSTR;
  bstrVal = copy;
}

_variant_t::_variant_t(const char* s) {
  VariantInit(this);
  SetString(s);
}

// With fAddRef false the object takes over a reference the caller already holds, and the caller
// must not release it.
_variant_t::_variant_t(IDispatch* p, bool fAddRef) noexcept {
  VariantInit(this);
  vt = VT_DISPATCH;
  pdispVal = p;
  if (p != nullptr && fAddRef) p->AddRef();
}

_variant_t::_variant_t(IUnknown* p, bool fAddRef) noexcept {
  VariantInit(this);
  vt = VT_UNKNOWN;
  punkVal = p;
  if (p != nullptr && fAddRef) p->AddRef();
}

_variant_t::_variant_t(bool b) noexcept {
  InitScalar(*this, VT_BOOL, &VARIANT::boolVal, b ? VARIANT_TRUE : VARIANT_FALSE);
}

_variant_t::_variant_t(BYTE b) noexcept { InitScalar(*this, VT_UI1, &VARIANT::bVal, b); }

_variant_t::_variant_t(char c) noexcept { InitScalar(*this, VT_I1, &VARIANT::cVal, c); }

_variant_t::_variant_t(signed char c) noexcept : _variant_t(static_cast<char>(c)) {}

_variant_t::_variant_t(unsigned short u) noexcept { InitScalar(*this, VT_UI2, &VARIANT::uiVal, u); }

_variant_t::_variant_t(unsigned long u) noexcept {
  VariantInit(this);
  SetUnsignedLong(*this, u);
}

// Unlike the long version, the type asked for is the type stored, since an int fits 32 bits.
_variant_t::_variant_t(int i, VARTYPE vtSrc) {
  VariantInit(this);
  switch (vtSrc) {
    case VT_I4: InitScalar(*this, VT_I4, &VARIANT::lVal, i); break;
    case VT_INT: InitScalar(*this, VT_INT, &VARIANT::intVal, i); break;
    case VT_ERROR: InitScalar(*this, VT_ERROR, &VARIANT::scode, i); break;
    case VT_BOOL: InitScalar(*this, VT_BOOL, &VARIANT::boolVal, i != 0 ? VARIANT_TRUE : VARIANT_FALSE); break;
    default: _com_issue_error(E_INVALIDARG);
  }
}

_variant_t::_variant_t(unsigned int u, VARTYPE vtSrc) {
  VariantInit(this);
  switch (vtSrc) {
    case VT_UI4: InitScalar(*this, VT_UI4, &VARIANT::ulVal, u); break;
    case VT_UINT: InitScalar(*this, VT_UINT, &VARIANT::uintVal, u); break;
    default: _com_issue_error(E_INVALIDARG);
  }
}

// Keeps VT_I8 even for small values, where a long of the same value becomes VT_I4.
_variant_t::_variant_t(long long i) noexcept { InitScalar(*this, VT_I8, &VARIANT::llVal, i); }

_variant_t::_variant_t(unsigned long long u) noexcept { InitScalar(*this, VT_UI8, &VARIANT::ullVal, u); }

// The result is ignored, since a destructor has no way to report it.
_variant_t::~_variant_t() { VariantClear(this); }

// Builds the new value first and then swaps it in. If construction throws, this object keeps its
// old value; otherwise the old value is released when the temporary goes, by which time the new
// one is in place.
template <typename T>
_variant_t& _variant_t::Assign(T value) {
  _variant_t fresh(value);
  RawSwap(*this, fresh);
  return *this;
}

_variant_t& _variant_t::operator=(const _variant_t& src) {
  // T is spelled out so that the source travels by reference; deduction would pass it by value.
  if (this != &src) Assign<const VARIANT&>(src);
  return *this;
}

_variant_t& _variant_t::operator=(_variant_t&& src) noexcept {
  // Moving onto itself would clear the value and then take the emptied remains.
  if (this != &src) {
    VariantClear(this);
    static_cast<VARIANT&>(*this) = src;
    VariantInit(&src);
  }
  return *this;
}

_variant_t& _variant_t::operator=(const VARIANT& src) {
  // The address is compared as a VARIANT pointer, because the source may be the base part of this
  // very object.
  if (static_cast<const VARIANT*>(this) != &src) Assign<const VARIANT&>(src);
  return *this;
}
_variant_t& _variant_t::operator=(const VARIANT* src) {
  if (src == nullptr) _com_issue_error(E_POINTER);
  return *this = *src;
}
// For this and the assignments below, the new type comes from the matching constructor and not
// from the type held before.
_variant_t& _variant_t::operator=(short s) { return Assign(s); }
_variant_t& _variant_t::operator=(long l) { return Assign(l); }
_variant_t& _variant_t::operator=(float f) { return Assign(f); }
_variant_t& _variant_t::operator=(double d) { return Assign(d); }
_variant_t& _variant_t::operator=(const _bstr_t& s) { return Assign<const _bstr_t&>(s); }
_variant_t& _variant_t::operator=(const wchar_t* s) { return Assign(s); }
_variant_t& _variant_t::operator=(const char* s) { return Assign(s); }
_variant_t& _variant_t::operator=(IDispatch* p) { return Assign(p); }
_variant_t& _variant_t::operator=(IUnknown* p) { return Assign(p); }
_variant_t& _variant_t::operator=(bool b) { return Assign(b); }
_variant_t& _variant_t::operator=(BYTE b) { return Assign(b); }
_variant_t& _variant_t::operator=(char c) { return Assign(c); }
_variant_t& _variant_t::operator=(signed char c) { return Assign(c); }
_variant_t& _variant_t::operator=(unsigned short u) { return Assign(u); }
_variant_t& _variant_t::operator=(unsigned long u) { return Assign(u); }
_variant_t& _variant_t::operator=(int i) { return Assign(i); }
_variant_t& _variant_t::operator=(unsigned int u) { return Assign(u); }
_variant_t& _variant_t::operator=(long long i) { return Assign(i); }
_variant_t& _variant_t::operator=(unsigned long long u) { return Assign(u); }

bool _variant_t::operator==(const VARIANT& v) const noexcept { return SameValue(*this, v); }

// The read operators leave the stored value alone and convert a temporary if needed. A double of
// 2.5 reads as 2 through half-even rounding, while 40000 does not fit VT_I2 and raises
// DISP_E_OVERFLOW.
_variant_t::operator short() const { return ReadAs(*this, VT_I2, [](const VARIANT& v) { return v.iVal; }); }
_variant_t::operator unsigned short() const {
  return ReadAs(*this, VT_UI2, [](const VARIANT& v) { return v.uiVal; });
}
_variant_t::operator int() const { return ReadAs(*this, VT_INT, [](const VARIANT& v) { return v.intVal; }); }
_variant_t::operator unsigned int() const {
  return ReadAs(*this, VT_UINT, [](const VARIANT& v) { return v.uintVal; });
}
_variant_t::operator long() const {
  // Read as VT_I8, so that a value SetLong had to widen comes back whole.
  return ReadAs(*this, VT_I8, [](const VARIANT& v) { return static_cast<long>(v.llVal); });
}
_variant_t::operator unsigned long() const {
  return ReadAs(*this, VT_UI8, [](const VARIANT& v) { return static_cast<unsigned long>(v.ullVal); });
}
_variant_t::operator long long() const {
  return ReadAs(*this, VT_I8, [](const VARIANT& v) { return static_cast<long long>(v.llVal); });
}
_variant_t::operator unsigned long long() const {
  return ReadAs(*this, VT_UI8, [](const VARIANT& v) { return static_cast<unsigned long long>(v.ullVal); });
}
_variant_t::operator float() const { return ReadAs(*this, VT_R4, [](const VARIANT& v) { return v.fltVal; }); }
_variant_t::operator double() const { return ReadAs(*this, VT_R8, [](const VARIANT& v) { return v.dblVal; }); }
_variant_t::operator bool() const {
  // An empty value reads as false; VT_NULL or text that is neither a number nor true/false raises
  // an error.
  return ReadAs(*this, VT_BOOL, [](const VARIANT& v) { return v.boolVal != 0; });
}
_variant_t::operator BYTE() const { return ReadAs(*this, VT_UI1, [](const VARIANT& v) { return v.bVal; }); }
_variant_t::operator char() const { return ReadAs(*this, VT_I1, [](const VARIANT& v) { return v.cVal; }); }
_variant_t::operator _bstr_t() const {
  // The string is copied, because the one in v may belong to a temporary about to be freed.
  return ReadAs(*this, VT_BSTR, [](const VARIANT& v) { return _bstr_t(v.bstrVal, true); });
}
_variant_t::operator IDispatch*() const {
  return ReadAs(*this, VT_DISPATCH, [](const VARIANT& v) {
    // The caller receives its own reference and must release it. It is taken while v still holds
    // the object, since a temporary would drop its reference right after.
    if (v.pdispVal != nullptr) v.pdispVal->AddRef();
    return v.pdispVal;
  });
}
_variant_t::operator IUnknown*() const {
  return ReadAs(*this, VT_UNKNOWN, [](const VARIANT& v) {
    if (v.punkVal != nullptr) v.punkVal->AddRef();
    return v.punkVal;
  });
}

void _variant_t::Clear() {
  const HRESULT hr = VariantClear(this);
  if (FAILED(hr)) _com_issue_error(hr);
}

void _variant_t::Attach(VARIANT& src) {
  // The old value goes first; if its type is unknown this throws and src keeps its content.
  Clear();
  static_cast<VARIANT&>(*this) = src;
  VariantInit(&src);
}

// Ownership passes to the caller, who has to clear the returned value.
VARIANT _variant_t::Detach() noexcept {
  VARIANT out = *this;
  VariantInit(this);
  return out;
}

void _variant_t::ChangeType(VARTYPE vtNew, const _variant_t* src) {
  // With no source given, the value converts in place. If the conversion fails, the old value is
  // still there when the error is raised.
  const HRESULT hr = VariantChangeType(this, src != nullptr ? src : this, 0, vtNew);
  if (FAILED(hr)) _com_issue_error(hr);
}

VARIANT* _variant_t::GetAddress() {
  // Meant for filling through a pointer: whoever writes through it would otherwise overwrite a
  // string or reference that still needs release.
  Clear();
  return this;
}

void _variant_t::SetString(const char* s) {
  BSTR fresh = nullptr;
  if (s != nullptr) {
    // The text is taken as UTF-8 up to its terminator, and malformed bytes arrive as U+FFFD.
    const std::wstring wide = qz::Utf8ToWide(s);
    fresh = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (fresh == nullptr) _com_issue_error(E_OUTOFMEMORY);
  }
  // Cleared only after the new string exists, so running out of memory leaves the old value in
  // place. A null s still gives VT_BSTR, with a null string.
  VariantClear(this);
  vt = VT_BSTR;
  bstrVal = fresh;
}

// ---- CComVariant ----------------------------------------------------------------------------

namespace {

// Lets the non-throwing constructors report failure: the object becomes VT_ERROR carrying the
// HRESULT, and callers have to look at the type to notice. Earlier content is not released.
void SetError(VARIANT& v, HRESULT hr) {
  VariantInit(&v);
  v.vt = VT_ERROR;
  v.scode = hr;
}

// Takes ownership of s. The flag says whether the source had text, which separates a failed
// allocation from a source that was null to begin with.
void SetText(VARIANT& v, BSTR s, bool wanted) {
  VariantInit(&v);
  if (wanted && s == nullptr) {
    SetError(v, E_OUTOFMEMORY);
    return;
  }
  v.vt = VT_BSTR;
  v.bstrVal = s;
}

}  // namespace

CComVariant::CComVariant() noexcept { VariantInit(this); }

CComVariant::CComVariant(const VARIANT& src) noexcept {
  VariantInit(this);
  const HRESULT hr = VariantCopy(this, &src);
  // VariantCopy left the value empty, so nothing is lost by overwriting it.
  if (FAILED(hr)) SetError(*this, hr);
}

CComVariant::CComVariant(const CComVariant& src) noexcept : CComVariant(static_cast<const VARIANT&>(src)) {}

CComVariant::CComVariant(CComVariant&& src) noexcept : tagVARIANT(src) { VariantInit(&src); }

CComVariant::CComVariant(LPCOLESTR s) noexcept { SetText(*this, SysAllocString(s), s != nullptr); }

CComVariant::CComVariant(LPCSTR s) noexcept {
  if (s == nullptr) {
    SetText(*this, nullptr, false);
    return;
  }
  const std::wstring wide = qz::Utf8ToWide(s);
  // A text was given, so a null result can only mean a failed allocation and becomes VT_ERROR.
  SetText(*this, SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())), true);
}

CComVariant::CComVariant(const CComBSTR& s) noexcept { SetText(*this, s.Copy(), s.m_str != nullptr); }

CComVariant::CComVariant(bool b) noexcept {
  InitScalar(*this, VT_BOOL, &VARIANT::boolVal, b ? VARIANT_TRUE : VARIANT_FALSE);
}

CComVariant::CComVariant(int i, VARTYPE vtSrc) noexcept {
  VariantInit(this);
  // Any other type turns the object into VT_ERROR with E_INVALIDARG, where _variant_t would throw.
  if (vtSrc != VT_I4 && vtSrc != VT_INT) {
    SetError(*this, E_INVALIDARG);
    return;
  }
  vt = vtSrc;
  // VT_I4 and VT_INT occupy the same 32 bits of the union, so one store serves both.
  lVal = i;
}

CComVariant::CComVariant(BYTE b) noexcept { InitScalar(*this, VT_UI1, &VARIANT::bVal, b); }

CComVariant::CComVariant(short s) noexcept { InitScalar(*this, VT_I2, &VARIANT::iVal, s); }

CComVariant::CComVariant(long l, VARTYPE vtSrc) noexcept {
  VariantInit(this);
  if (vtSrc == VT_I4) {
    // As in _variant_t, a long beyond 32 bits is stored as VT_I8.
    SetLong(*this, l);
  } else if (vtSrc == VT_ERROR) {
    vt = VT_ERROR;
    scode = static_cast<SCODE>(l);
  } else {
    SetError(*this, E_INVALIDARG);
  }
}

CComVariant::CComVariant(float f) noexcept { InitScalar(*this, VT_R4, &VARIANT::fltVal, f); }

CComVariant::CComVariant(double d) noexcept { InitScalar(*this, VT_R8, &VARIANT::dblVal, d); }

CComVariant::CComVariant(long long i) noexcept { InitScalar(*this, VT_I8, &VARIANT::llVal, i); }

CComVariant::CComVariant(unsigned long long u) noexcept { InitScalar(*this, VT_UI8, &VARIANT::ullVal, u); }

CComVariant::CComVariant(char c) noexcept { InitScalar(*this, VT_I1, &VARIANT::cVal, c); }

CComVariant::CComVariant(unsigned short u) noexcept { InitScalar(*this, VT_UI2, &VARIANT::uiVal, u); }

CComVariant::CComVariant(unsigned int u, VARTYPE vtSrc) noexcept {
  VariantInit(this);
  if (vtSrc != VT_UI4 && vtSrc != VT_UINT) {
    SetError(*this, E_INVALIDARG);
    return;
  }
  vt = vtSrc;
  // Shared by VT_UI4 and VT_UINT, which overlap in the union.
  ulVal = u;
}

CComVariant::CComVariant(unsigned long u) noexcept {
  VariantInit(this);
  SetUnsignedLong(*this, u);
}

CComVariant::CComVariant(IDispatch* p) noexcept {
  VariantInit(this);
  vt = VT_DISPATCH;
  pdispVal = p;
  // The object always takes a reference of its own; the caller keeps the one it had.
  if (p != nullptr) p->AddRef();
}

CComVariant::CComVariant(IUnknown* p) noexcept {
  VariantInit(this);
  vt = VT_UNKNOWN;
  punkVal = p;
  if (p != nullptr) p->AddRef();
}

CComVariant::~CComVariant() { VariantClear(this); }

void CComVariant::Swap(CComVariant& other) noexcept { RawSwap(*this, other); }

CComVariant& CComVariant::operator=(const CComVariant& src) noexcept {
  // The cast selects the VARIANT overload, which holds the self-assignment check.
  return *this = static_cast<const VARIANT&>(src);
}

CComVariant& CComVariant::operator=(CComVariant&& src) noexcept {
  if (this != &src) {
    // The old content must be released before it is overwritten, and the self check above keeps
    // this from destroying the value being moved.
    VariantClear(this);
    static_cast<VARIANT&>(*this) = src;
    VariantInit(&src);
  }
  return *this;
}

CComVariant& CComVariant::operator=(const VARIANT& src) noexcept {
  if (static_cast<const VARIANT*>(this) != &src) {
    // If this copy fails, fresh holds VT_ERROR and the swap puts that error in place of the old
    // value. Copy is the way to keep the old value on failure.
    CComVariant fresh(src);
    Swap(fresh);
  }
  return *this;
}

bool CComVariant::operator==(const VARIANT& v) const noexcept { return SameValue(*this, v); }

HRESULT CComVariant::Clear() noexcept { return VariantClear(this); }

HRESULT CComVariant::Copy(const VARIANT* src) noexcept {
  if (src == nullptr) return E_POINTER;
  // On failure the current value stays as it is and the HRESULT tells why.
  return VariantCopy(this, src);
}

HRESULT CComVariant::CopyTo(BSTR* pstrDest) const noexcept {
  if (pstrDest == nullptr) return E_POINTER;
  // Only an exact VT_BSTR is accepted, with no conversion from other types; on a mismatch the
  // caller's pointer is left untouched.
  if (vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
  *pstrDest = nullptr;
  // A null string is a valid empty text, so success with a null result is possible. Otherwise the
  // caller owns the copy and frees it.
  if (bstrVal == nullptr) return S_OK;
  *pstrDest = SysAllocStringByteLen(reinterpret_cast<const char*>(bstrVal), SysStringByteLen(bstrVal));
  return *pstrDest != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CComVariant::ChangeType(VARTYPE vtNew, const VARIANT* src) noexcept {
  return VariantChangeType(this, src != nullptr ? src : this, 0, vtNew);
}

HRESULT CComVariant::Attach(VARIANT* src) noexcept {
  if (src == nullptr) return E_INVALIDARG;
  // If the old value cannot be cleared, neither side changes and src keeps its ownership.
  const HRESULT hr = VariantClear(this);
  if (FAILED(hr)) return hr;
  static_cast<VARIANT&>(*this) = *src;
  VariantInit(src);
  return S_OK;
}

HRESULT CComVariant::Detach(VARIANT* dest) noexcept {
  if (dest == nullptr) return E_POINTER;
  // The destination is cleared first, so it has to be an initialised VARIANT. Emptying this object
  // afterwards leaves dest as the sole owner.
  const HRESULT hr = VariantClear(dest);
  if (FAILED(hr)) return hr;
  *dest = *this;
  VariantInit(this);
  return S_OK;
}
