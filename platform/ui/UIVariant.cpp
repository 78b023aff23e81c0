#include "ui/UIVariant.h"

namespace qz::ui::detail {

namespace {
HRESULT Change(const VARIANT& v, VARTYPE vt, VARIANT* out) {
  VariantInit(out);
  return VariantChangeType(out, &v, 0, vt);
}
}  // namespace

HRESULT ReadLong(const VARIANT& v, LONG* out) {
  VARIANT t;
  HRESULT hr = Change(v, VT_I4, &t);
  if (FAILED(hr)) return hr;
  *out = t.lVal;
  return S_OK;
}

HRESULT ReadDword(const VARIANT& v, DWORD* out) {
  VARIANT t;
  HRESULT hr = Change(v, VT_UI4, &t);
  if (hr == DISP_E_OVERFLOW) {
    // A negative 32-bit value is the same mask written signed.
    hr = Change(v, VT_I4, &t);
    if (FAILED(hr)) return hr;
    *out = static_cast<DWORD>(t.lVal);
    return S_OK;
  }
  if (FAILED(hr)) return hr;
  *out = t.ulVal;
  return S_OK;
}

HRESULT ReadBool(const VARIANT& v, bool* out) {
  VARIANT t;
  HRESULT hr = Change(v, VT_BOOL, &t);
  if (FAILED(hr)) return hr;
  *out = t.boolVal != VARIANT_FALSE;
  return S_OK;
}

HRESULT ReadString(const VARIANT& v, std::wstring* out) {
  VARIANT t;
  HRESULT hr = Change(v, VT_BSTR, &t);
  if (FAILED(hr)) return hr;
  out->assign(t.bstrVal ? t.bstrVal : L"", t.bstrVal ? SysStringLen(t.bstrVal) : 0);
  VariantClear(&t);
  return S_OK;
}

HRESULT WriteLong(VARIANT* v, LONG value) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_I4;
  v->lVal = value;
  return S_OK;
}

HRESULT WriteBool(VARIANT* v, bool value) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_BOOL;
  v->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT WriteString(VARIANT* v, const std::wstring& value) {
  if (!v) return E_QZ_INVALIDARG;
  BSTR b = SysAllocStringLen(value.c_str(), static_cast<UINT>(value.size()));
  if (!b) return E_OUTOFMEMORY;
  v->vt = VT_BSTR;
  v->bstrVal = b;
  return S_OK;
}

}  // namespace qz::ui::detail
