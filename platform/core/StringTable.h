// One localized string table, loaded from a language file.
//
// Language files are UTF-8 text (a leading BOM is skipped), one entry a
// line:
//   # comment (also ';')
//   chatfloat.accept.tip = 接受
// The key is the text before the first '=', the value the text after it,
// both with surrounding blanks removed. In values "\n", "\t" and "\\" stand
// for a line break, a tab and a backslash. Blank lines are ignored; a line
// without '=' or with an empty key is skipped and counted as bad; a key
// given twice keeps its last value.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ComObject.h"
#include "core/CoreInterfaces.h"

namespace qz::core {

class StringTable final : public ComObject<IStringTable> {
 public:
  // `missingEmpty` is consulted at each lookup (the service's switch).
  StringTable(std::unordered_map<std::wstring, std::wstring> entries, std::shared_ptr<const std::atomic<bool>> missingEmpty);

  HRESULT GetString(BSTR key, BSTR* text) override;

  // Parses a language file's text into `entries`; returns the number of
  // bad lines.
  static int Parse(std::string_view utf8, std::unordered_map<std::wstring, std::wstring>& entries);

  size_t size() const { return entries_.size(); }

 private:
  ~StringTable() override = default;

  const std::unordered_map<std::wstring, std::wstring> entries_;
  const std::shared_ptr<const std::atomic<bool>> missingEmpty_;
};

}  // namespace qz::core
