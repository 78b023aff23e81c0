// Getters and setters of one member behind a component's VARIANT property:
// a null out-pointer is E_QZ_INVALIDARG, a value that does not convert
// leaves the member as it was and returns the conversion's error.
#pragma once

#include <string>

#include "frame/VariantHelpers.h"

namespace promoprop {

inline LONG GetString(const CString& value, VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  _variant_t out(static_cast<LPCWSTR>(value));
  *v = out.Detach();
  return S_OK;
}

inline LONG GetString(const std::wstring& value, VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  _variant_t out(value.c_str());
  *v = out.Detach();
  return S_OK;
}

// VT_INT
inline LONG GetInt(int value, VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_INT;
  v->intVal = value;
  return S_OK;
}

// VT_I4
inline LONG GetLong(LONG value, VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_I4;
  v->lVal = value;
  return S_OK;
}

inline LONG GetBool(bool value, VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_BOOL;
  v->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Runs `convert`, storing its result in `value` unless it throws.
template <class T, class Convert>
LONG Set(T& value, const VARIANT& v, Convert convert) {
  try {
    value = convert(v);
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

inline LONG SetString(CString& value, const VARIANT& v) {
  return Set(value, v, [](const VARIANT& x) { return VariantToCString(x); });
}
inline LONG SetString(std::wstring& value, const VARIANT& v) {
  return Set(value, v, [](const VARIANT& x) { return std::wstring(VariantToCString(x).GetString()); });
}
inline LONG SetInt(int& value, const VARIANT& v) {
  return Set(value, v, [](const VARIANT& x) { return VariantToInt(x); });
}
inline LONG SetLong(LONG& value, const VARIANT& v) {
  return Set(value, v, [](const VARIANT& x) { return VariantToLong(x); });
}
inline LONG SetBool(bool& value, const VARIANT& v) {
  return Set(value, v, [](const VARIANT& x) { return VariantToBool(x); });
}

}  // namespace promoprop
