// Hands a text to a component command through its bag.
#pragma once

#include "ui/XParam.h"
#include "win/BStr.h"

// Writes "Text" as VT_BSTR; returns the bag's result. A null bag throws
// _com_error(E_POINTER).
HRESULT SetComponentText(IXParam* bag, _bstr_t text);
