// Arbitrary text (UTF-8) as a name a peer offers: the safe component must
// never hold a separator, a reserved character, a control character or a
// trailing dot or blank, and never be "." or "..".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "filetransfer/ReceivedName.h"
#include "win/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring offered = qz::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  const CString safe = MakeSafeReceivedName(CString(offered.c_str()));
  const std::wstring s = safe.str();
  if (s == L"." || s == L"..") std::abort();
  for (wchar_t c : s)
    if (c < 0x20 || c == 0x7F || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos) std::abort();
  if (!s.empty() && (s.back() == L'.' || s.back() == L' ')) std::abort();
  return 0;
}
