// The user's settings: integers and strings by key, kept in memory and
// written to a file on commit.
//
// The file is UTF-8 text: a first line "qzsettings 1", then one entry a
// line, fields separated by tabs:
//   i<TAB>key<TAB>-12
//   s<TAB>key<TAB>text
// In keys and texts "\\", "\t", "\n" and "\r" stand for a backslash, a tab,
// a line break and a carriage return. Commit writes a new file beside the
// old one and renames it over, so a failed write never loses the old file.
// A file that does not read back in this form is renamed to
// "<file>.corrupt" (or "<file>.corrupt.N" when that exists), the settings
// start empty, and the store reports what happened (LoadStatus).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "core/ComObject.h"
#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"

namespace qz::core {

class Settings final : public ComObject<ISettings> {
 public:
  enum class LoadStatus { NoFile, Loaded, SetAside, Unreadable };

  // A store for `filePath` (empty: memory only), loaded at once.
  explicit Settings(std::wstring filePath);

  HRESULT Commit(BSTR which) override;
  HRESULT GetInt(BSTR key, int* value) override;
  HRESULT SetInt(BSTR key, int value) override;
  HRESULT GetString(BSTR key, BSTR* value) override;
  HRESULT SetString(BSTR key, BSTR value) override;

  // How loading went, and where a corrupt file was moved to.
  LoadStatus GetLoadStatus() const;
  std::wstring SetAsidePath() const;

 private:
  ~Settings() override = default;

  using Value = std::variant<int, std::wstring>;
  void Load();

  const std::wstring path_;
  mutable std::mutex lock_;
  std::map<std::wstring, Value> values_;
  LoadStatus status_ = LoadStatus::NoFile;
  std::wstring setAside_;
};

// The factory of the settings class (CLSID_Settings) for the host to
// register: every object it makes reaches one store for `filePath`. Asked
// for INamedInstance it gives an object whose HandOut gives a second one,
// whose HandOut gives the ISettings; asked for ISettings, the store itself.
ClassFactory MakeSettingsFactory(std::wstring filePath);

}  // namespace qz::core
