/*
 * Finds string tables by name for one theme folder and language, loading each from its text file
 * at the first request and then handing out the cached object. Names are checked before they enter
 * a path, and a load that fails is not cached, so a later request tries again.
 */
#include "core/StringService.h"

#include <fstream>
#include <sstream>

#include "core/StringTable.h"
#include "win/PathMap.h"
#include "win/Utf.h"

namespace qz::core {
namespace {

// A table name becomes part of a file name: nothing that could leave the
// strings folder is accepted.
bool IsPlainName(const std::wstring& name) {
  // The empty name is valid and selects the table whose file is named by the language alone.
  if (name.empty()) return true;
  // Also rules out "..", which has no separator for the loop below to catch.
  if (name.front() == L'.') return false;
  for (wchar_t c : name)
    if (c == L'/' || c == L'\\' || c == L':' || c < 0x20) return false;
  return true;
}

}  // namespace

StringService::StringService(std::wstring themeFolder, std::wstring language, bool missingEmpty)
    : themeFolder_(std::move(themeFolder)),
      language_(std::move(language)),
      missingEmpty_(std::make_shared<std::atomic<bool>>(missingEmpty)) {}

// With folder "theme" and language "en", the name "menu" gives "theme/strings/menu.en.txt" and the
// empty name gives "theme/strings/en.txt".
std::wstring StringService::TablePath(const std::wstring& name) const {
  std::wstring path = themeFolder_;
  if (!path.empty() && path.back() != L'/' && path.back() != L'\\') path += L'/';
  path += L"strings/";
  if (!name.empty()) path += name + L".";
  return path + language_ + L".txt";
}

HRESULT StringService::GetStringTable(BSTR name, IStringTable** table) {
  if (table == nullptr) return E_POINTER;
  *table = nullptr;
  const std::wstring key = name ? std::wstring(name, SysStringLen(name)) : std::wstring();
  if (!IsPlainName(key) || !IsPlainName(language_)) return E_INVALIDARG;
  // Held while the file is read, so simultaneous requests for one name load it once and get the
  // same object.
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tables_.find(key);
  if (found == tables_.end()) {
    std::string real;
    if (!qz::paths::MapPath(TablePath(key).c_str(), real)) return E_TABLE_NOT_FOUND;
    std::ifstream file(real, std::ios::binary);
    if (!file) return E_TABLE_NOT_FOUND;
    std::ostringstream text;
    text << file.rdbuf();
    std::unordered_map<std::wstring, std::wstring> entries;
    StringTable::Parse(text.str(), entries);
    CComPtr<IStringTable> fresh = MakeComObject<StringTable, IStringTable>(std::move(entries), missingEmpty_);
    if (!fresh) return E_OUTOFMEMORY;
    found = tables_.emplace(key, fresh).first;
  }
  return found->second.CopyTo(table);
}

}  // namespace qz::core
