/*
 * Fetches class-skin properties through CUISkinHelper and accepts a value only when its VARIANT
 * type matches exactly, without conversion.
 */
#include "promo/ClassSkinReader.h"

#include "frame/VariantHelpers.h"
#include "ui/UISkinHelper.h"

std::wstring ReadClassSkinText(LPCWSTR className, LONG skinId, LPCWSTR name) {
  _variant_t v;
  if (FAILED(CUISkinHelper::GetSkinProp(className, skinId, name, &v)) || v.vt != VT_BSTR || !v.bstrVal) return {};
  // The returned string copies the characters before v frees the BSTR.
  return v.bstrVal;
}

LONG ReadClassSkinLong(LPCWSTR className, LONG skinId, LPCWSTR name, LONG fallback) {
  _variant_t v;
  if (FAILED(CUISkinHelper::GetSkinProp(className, skinId, name, &v)) || v.vt != VT_I4) return fallback;
  return v.lVal;
}
