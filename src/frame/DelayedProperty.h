// A creation property held back until the component's window exists.
#pragma once

#include "win/BStr.h"
#include "win/Variant.h"

struct DelayedProperty {
  _bstr_t name;
  _variant_t value;
};
