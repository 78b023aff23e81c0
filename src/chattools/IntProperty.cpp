/*
 * Enters the raw variant in the map before converting it, so a failed conversion still leaves the
 * entry there.
 */
#include "chattools/IntProperty.h"

#include "frame/VariantHelpers.h"

LONG SetIntProperty(IPropMap& map, LPCWSTR name, IntProperty& p, const VARIANT& v) {
  map.EnterPropValue(name, v);
  try {
    p.value = VariantToInt(v);
  } catch (const _com_error& e) {
    return e.Error();
  }
  p.set = true;
  return S_OK;
}
