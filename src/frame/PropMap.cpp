/*
 * Keeps named creation values as text, with the first value for a name winning.
 */
#include "frame/PropMap.h"

bool IPropMap::EnterPropValue(LPCWSTR name, const VARIANT& value) {
  if (name == nullptr) return false;
  // The name is claimed before the conversion, so a failed conversion leaves empty text that still
  // blocks later values.
  auto [it, fresh] = m_props.try_emplace(name);
  if (!fresh) return false;
  _variant_t text;
  if (SUCCEEDED(::VariantChangeType(&text, &value, 0, VT_BSTR)) && text.vt == VT_BSTR && text.bstrVal)
    it->second = text.bstrVal;
  return true;
}

bool IPropMap::GetPropValue(LPCWSTR name, CString& out) const {
  if (name == nullptr) return false;
  auto it = m_props.find(name);
  if (it == m_props.end()) return false;
  out = it->second;
  return true;
}
