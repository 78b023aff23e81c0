/*
 * Tests a group id against a fixed list of five ids.
 */
#include "binding/BindingTypes.h"

bool IsSpecialGroupId(__int64 id) { return id == -2 || id == -5 || id == -6 || id == -11 || id == -15; }
