#include "frame/VariantHelpers.h"

#include "win/ComError.h"

namespace {

// Runs `read` on `v` itself when it has type `vt`, else on a converted
// temporary.
template <class Read>
auto WithType(const VARIANT& v, VARTYPE vt, Read read) {
  if (v.vt == vt) return read(v);
  CComVariant converted;
  const HRESULT hr = VariantChangeType(&converted, &v, 0, vt);
  if (FAILED(hr)) _com_issue_error(hr);
  return read(static_cast<const VARIANT&>(converted));
}

}  // namespace

int VariantToInt(const VARIANT& v) {
  return WithType(v, VT_INT, [](const VARIANT& x) { return static_cast<int>(x.intVal); });
}
UINT VariantToUInt(const VARIANT& v) {
  return WithType(v, VT_UINT, [](const VARIANT& x) { return static_cast<UINT>(x.uintVal); });
}
LONG VariantToLong(const VARIANT& v) {
  return WithType(v, VT_I4, [](const VARIANT& x) { return static_cast<LONG>(x.lVal); });
}
ULONG VariantToULong(const VARIANT& v) {
  return WithType(v, VT_UI4, [](const VARIANT& x) { return static_cast<ULONG>(x.ulVal); });
}
SHORT VariantToShort(const VARIANT& v) {
  return WithType(v, VT_I2, [](const VARIANT& x) { return static_cast<SHORT>(x.iVal); });
}
USHORT VariantToUShort(const VARIANT& v) {
  return WithType(v, VT_UI2, [](const VARIANT& x) { return static_cast<USHORT>(x.uiVal); });
}
bool VariantToBool(const VARIANT& v) {
  return WithType(v, VT_BOOL, [](const VARIANT& x) { return x.boolVal == VARIANT_TRUE; });
}
_bstr_t VariantToBstr(const VARIANT& v) {
  return WithType(v, VT_BSTR, [](const VARIANT& x) { return _bstr_t(x.bstrVal, true); });
}
CString VariantToCString(const VARIANT& v) {
  return WithType(v, VT_BSTR, [](const VARIANT& x) {
    return CString(x.bstrVal, static_cast<int>(SysStringLen(x.bstrVal)));
  });
}
CString CStringFromVariant(const VARIANT& v) { return VariantToCString(v); }
