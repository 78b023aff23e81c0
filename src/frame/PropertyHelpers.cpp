/*
 * Wraps plain values in variants and passes them to a component's property interface. The setters
 * build the variant with the type the property is to receive, then go through SetByName or
 * SetByGlobalId, which look up the interface and return its result. GetUIPropertyInt goes the
 * other way and replaces every failure it meets with the caller's default.
 */
#include "frame/PropertyHelpers.h"

#include "frame/VariantHelpers.h"

namespace {

// Returns a borrowed pointer: no reference is added, so it must not be released and is good only
// while the component lives. A null component gives null.
IUIProperty* PropertiesOf(IUIComponent* component) {
  return component ? dynamic_cast<IUIProperty*>(component) : nullptr;
}

HRESULT SetByName(IUIComponent* component, LPCWSTR name, const VARIANT& value) {
  IUIProperty* properties = PropertiesOf(component);
  return properties ? properties->SetProperty(name, value) : E_QZ_INVALIDARG;
}

HRESULT SetByGlobalId(IUIComponent* component, LONG id, const VARIANT& value) {
  IUIProperty* properties = PropertiesOf(component);
  return properties ? properties->SetProperty2_GlobalPropID(id, value) : E_QZ_INVALIDARG;
}

// Fills the variant by hand so that true is stored as VARIANT_TRUE, which is -1 and not 1.
CComVariant Bool(bool value) {
  CComVariant v;
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// A null text becomes an empty string, so the property still receives a string value.
CComVariant Text(LPCWSTR value) { return CComVariant(value ? value : L""); }

}  // namespace

HRESULT SetUIPropertyLong(IUIComponent* component, LPCWSTR name, LONG value) {
  // The cast to int selects the VT_I4 form; int and LONG are both 32 bits on Windows, so no value
  // is lost.
  return SetByName(component, name, CComVariant(static_cast<int>(value)));
}
HRESULT SetUIPropertyBool(IUIComponent* component, LPCWSTR name, bool value) {
  return SetByName(component, name, Bool(value));
}
HRESULT SetUIPropertyString(IUIComponent* component, LPCWSTR name, LPCWSTR value) {
  return SetByName(component, name, Text(value));
}

HRESULT SetUIGlobalPropShort(IUIComponent* component, LONG id, SHORT value) {
  return SetByGlobalId(component, id, CComVariant(value));
}
HRESULT SetUIGlobalPropLong(IUIComponent* component, LONG id, LONG value) {
  return SetByGlobalId(component, id, CComVariant(static_cast<int>(value)));
}
HRESULT SetUIGlobalPropBool(IUIComponent* component, LONG id, bool value) {
  return SetByGlobalId(component, id, Bool(value));
}
HRESULT SetUIGlobalPropString(IUIComponent* component, LONG id, LPCWSTR value) {
  return SetByGlobalId(component, id, Text(value));
}
HRESULT SetComponentPropertyById(IUIComponent* component, LONG id, LPCWSTR value) {
  return SetUIGlobalPropString(component, id, value);
}

int GetUIPropertyInt(IUIComponent* component, LPCWSTR name, int defaultValue) {
  IUIProperty* properties = PropertiesOf(component);
  if (properties == nullptr || name == nullptr) return defaultValue;
  CComVariant value;
  if (FAILED(properties->GetProperty(name, &value))) return defaultValue;
  try {
    // VariantToInt reports a value it cannot convert by throwing, which is turned into the default
    // here.
    return VariantToInt(value);
  } catch (const _com_error&) {
    return defaultValue;
  }
}
