// Feeds arbitrary text to the site popup's URL making: the first line is a
// host format or URL template, the rest the typed text. The template is
// filled by the popup's own substitution (never a printf formatter) and the
// keyword goes through code page 936 and the percent-encoding, whose
// output must be plain URL characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "search/SearchText.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find('\n');
  const std::wstring format = qz::Utf8ToWide(bytes.substr(0, cut));
  const std::wstring typed = qz::Utf8ToWide(cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1));

  const CString encoded = EncodeUrlKeywordWide(CString(typed.c_str()));
  for (int i = 0; i < encoded.GetLength(); ++i) {
    const wchar_t c = encoded[i];
    if (c >= 0x80 || c == L' ' || c == L'"' || c == L'+' || c == L'&') std::abort();  // not encoded
  }
  // The narrow encoding on the raw bytes: every byte from 0x80 up is escaped.
  const std::string raw = EncodeUrlKeyword(std::string(bytes));
  for (const char ch : raw)
    if (static_cast<unsigned char>(ch) >= 0x80) std::abort();

  const CString filled = FillSearchFormat(CString(format.c_str()), {encoded, CString(typed.c_str())}, {42, -7});
  (void)filled;
  (void)LowerSearchText(CString(typed.c_str()));
  return 0;
}
