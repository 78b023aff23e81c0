/*
 * Parses language-file text into a map and answers key lookups from it with newly allocated BSTRs.
 * Parse fills a map the caller owns; a table built from it holds it as const, so only the shared
 * missing-key flag can change an answer later.
 */
#include "core/StringTable.h"

#include "win/Utf.h"

namespace qz::core {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::wstring Unescape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // One left-to-right pass, so an escaped backslash followed by n yields a backslash and the
    // letter n, not a line break. Unknown escapes and a lone trailing backslash stay as written.
    if (c == '\\' && i + 1 < value.size()) {
      const char next = value[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : '\\');
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  return Utf8ToWide(out);
}

}  // namespace

StringTable::StringTable(std::unordered_map<std::wstring, std::wstring> entries, std::shared_ptr<const std::atomic<bool>> missingEmpty)
    : entries_(std::move(entries)), missingEmpty_(std::move(missingEmpty)) {}

HRESULT StringTable::GetString(BSTR key, BSTR* text) {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  // A null key looks up the empty string; the BSTR's own length keeps embedded nulls.
  const std::wstring name = key ? std::wstring(key, SysStringLen(key)) : std::wstring();
  auto found = entries_.find(name);
  if (found == entries_.end()) {
    if (missingEmpty_ && missingEmpty_->load()) {
      *text = SysAllocStringLen(L"", 0);
      return *text ? S_FALSE : E_OUTOFMEMORY;
    }
    return E_KEY_NOT_FOUND;
  }
  *text = SysAllocStringLen(found->second.data(), static_cast<UINT>(found->second.size()));
  return *text ? S_OK : E_OUTOFMEMORY;
}

int StringTable::Parse(std::string_view utf8, std::unordered_map<std::wstring, std::wstring>& entries) {
  if (utf8.size() >= 3 && utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  int bad = 0;
  while (!utf8.empty()) {
    const size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 on an unterminated last line and the loop
    // would never finish.
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    line = Trim(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const size_t eq = line.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(line.substr(0, eq));
    if (key.empty()) {
      ++bad;
      continue;
    }
    // Trimming comes before unescaping so that a tab written as an escape at either end of the
    // value survives.
    entries[Utf8ToWide(key)] = Unescape(Trim(line.substr(eq + 1)));
  }
  return bad;
}

}  // namespace qz::core
