#include "filetransfer/ReceivedName.h"

#include <cwctype>
#include <string>

namespace {

bool IsReservedDeviceName(const std::wstring& name) {
  std::wstring base = name.substr(0, name.find(L'.'));
  // Trailing blanks before the extension are ignored by the home file system too.
  while (!base.empty() && base.back() == L' ') base.pop_back();
  for (wchar_t& c : base) c = static_cast<wchar_t>(std::towupper(c));
  if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL") return true;
  if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0))
    return base[3] >= L'1' && base[3] <= L'9';
  return false;
}

}  // namespace

CString MakeSafeReceivedName(const CString& offered) {
  std::wstring name = offered.str();
  // The last non-empty component.
  while (!name.empty() && (name.back() == L'\\' || name.back() == L'/')) name.pop_back();
  const size_t cut = name.find_last_of(L"\\/");
  if (cut != std::wstring::npos) name.erase(0, cut + 1);
  std::wstring clean;
  clean.reserve(name.size());
  for (wchar_t c : name) {
    if (c < 0x20 || c == 0x7F) continue;
    if (std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos) continue;
    clean += c;
  }
  while (!clean.empty() && (clean.back() == L'.' || clean.back() == L' ')) clean.pop_back();
  if (clean.empty() || clean == L"." || clean == L"..") return CString();
  if (IsReservedDeviceName(clean)) clean.insert(0, L"_");
  return CString(clean.c_str());
}
