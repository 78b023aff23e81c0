// Conversions of property values, shared by the framework's accessors: a
// value of another type is converted (VariantChangeType); what cannot be
// converted gives the conversion's HRESULT and leaves the target unchanged.
#pragma once

#include <string>

#include "win/Variant.h"

namespace qz::ui::detail {

HRESULT ReadLong(const VARIANT& v, LONG* out);
// 32-bit masks and colours: signed values keep their bits.
HRESULT ReadDword(const VARIANT& v, DWORD* out);
HRESULT ReadBool(const VARIANT& v, bool* out);
HRESULT ReadString(const VARIANT& v, std::wstring* out);

// Writers for getters: E_QZ_INVALIDARG for a null out pointer.
HRESULT WriteLong(VARIANT* v, LONG value);
HRESULT WriteBool(VARIANT* v, bool value);
HRESULT WriteString(VARIANT* v, const std::wstring& value);

}  // namespace qz::ui::detail
