// Conversions between the wide text used everywhere (wchar_t, UTF-32 here)
// and the encodings found at boundaries: UTF-8 (file names, libraries) and
// UTF-16 (files and peers that need it, orderings by UTF-16 code units).
// Invalid input never fails: a bad sequence becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace qz {

std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);

std::u16string WideToUtf16(std::wstring_view text);
std::wstring Utf16ToWide(std::u16string_view text);

// Three-way comparison by UTF-16 code units, the home platform's string order.
int CompareUtf16(std::wstring_view a, std::wstring_view b);

}  // namespace qz
