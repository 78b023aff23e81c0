// VARIANT conversions: a value already of the target type is used as it
// is, any other is converted with VariantChangeType into a temporary. An
// empty value gives 0 or "" ; a conversion that fails throws its HRESULT as
// _com_error.
#pragma once

#include "win/BStr.h"
#include "win/String.h"
#include "win/Variant.h"

int VariantToInt(const VARIANT& v);
UINT VariantToUInt(const VARIANT& v);
LONG VariantToLong(const VARIANT& v);
ULONG VariantToULong(const VARIANT& v);
SHORT VariantToShort(const VARIANT& v);
USHORT VariantToUShort(const VARIANT& v);
// True only for VARIANT_TRUE after conversion to VT_BOOL.
bool VariantToBool(const VARIANT& v);
_bstr_t VariantToBstr(const VARIANT& v);
CString VariantToCString(const VARIANT& v);
CString CStringFromVariant(const VARIANT& v);
