// The localized-string service: tables by name, each loaded once from the
// theme's "strings" folder. The default table ("") is
// "<theme>/strings/<language>.txt"; a table named "x" is
// "<theme>/strings/x.<language>.txt" (format: StringTable.h).
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/ComObject.h"
#include "core/CoreInterfaces.h"

namespace qz::core {

class StringService final : public ComObject<IStringService> {
 public:
  StringService(std::wstring themeFolder, std::wstring language, bool missingEmpty);

  HRESULT GetStringTable(BSTR name, IStringTable** table) override;

  // What a missing key gives from now on, in every table of this service.
  void SetMissingEmpty(bool empty) { *missingEmpty_ = empty; }

  // The file a table is read from.
  std::wstring TablePath(const std::wstring& name) const;

 private:
  ~StringService() override = default;

  const std::wstring themeFolder_;
  const std::wstring language_;
  const std::shared_ptr<std::atomic<bool>> missingEmpty_;
  std::mutex lock_;
  std::map<std::wstring, CComPtr<IStringTable>> tables_;
};

}  // namespace qz::core
