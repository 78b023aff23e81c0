// The write-only integer properties of the chat tool windows: each keeps
// its value and whether the markup set it, and every value set is also
// entered, as text, in the window's creation values.
#pragma once

#include "frame/PropMap.h"
#include "win/Variant.h"

struct IntProperty {
  bool set;
  int value;
};

// Enters `v` under `name` in `map` and stores it in `p`. A value that
// does not convert answers its error and leaves `p` as it was.
LONG SetIntProperty(IPropMap& map, LPCWSTR name, IntProperty& p, const VARIANT& v);
