// The creation values a popup window was given by name, kept as text.
#pragma once

#include <map>
#include <string>

#include "win/String.h"
#include "win/Variant.h"

class IPropMap {
 public:
  IPropMap() = default;
  virtual ~IPropMap() = default;

  // Enters `value`, as text, under `name`. The first value entered for a
  // name stays: later ones are ignored (false). A value with no text form
  // (an interface, an array) enters as empty text.
  bool EnterPropValue(LPCWSTR name, const VARIANT& value);
  // The text entered under `name`; false when there is none.
  bool GetPropValue(LPCWSTR name, CString& out) const;

 private:
  std::map<std::wstring, CString> m_props;
};
