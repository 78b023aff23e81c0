#include "chattools/WindowStyleTextProps.h"

namespace {

// The text a style property was given; anything but text is refused.
bool StyleText(const VARIANT& v, CString* text) {
  _variant_t copy(v);
  if (copy.vt != VT_BSTR) return false;
  *text = CString(copy.bstrVal ? copy.bstrVal : L"");
  return true;
}

LONG PutStyle(DWORD style, VARIANT* v) {
  if (!v) return E_POINTER;
  _variant_t out(static_cast<LONG>(style));
  *v = out.Detach();
  return S_OK;
}

}  // namespace

LONG GetWindowStyleValue(const IWindowStyleProp& styles, VARIANT* v) { return PutStyle(styles.GetStyle(), v); }

LONG SetWindowStyleFromText(IWindowStyleProp& styles, const VARIANT& v) {
  CString text;
  if (!StyleText(v, &text)) return E_INVALIDARG;
  styles.SetWindowStyleText(text);
  return S_OK;
}

LONG GetWindowExStyleValue(const IWindowStyleProp& styles, VARIANT* v) { return PutStyle(styles.GetExStyle(), v); }

LONG SetWindowExStyleFromText(IWindowStyleProp& styles, const VARIANT& v) {
  CString text;
  if (!StyleText(v, &text)) return E_INVALIDARG;
  styles.SetWindowExStyleText(text);
  return S_OK;
}
