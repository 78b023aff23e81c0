/*
 * Keeps typed settings in a map and carries them to and from an escaped, tab-separated text file.
 * The constructor loads the file, and the outcome decides whether Commit may later write: a file
 * that exists but could not be read or set aside is never overwritten. Setters change memory only,
 * so a change reaches the disk with the next Commit. One mutex guards the values, and the factory
 * at the end gives its clients one shared store, directly or through two intermediate objects.
 */
#include "core/Settings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "win/PathMap.h"
#include "win/Utf.h"

namespace qz::core {
namespace {

constexpr std::string_view kHeader = "qzsettings 1";

std::wstring KeyOf(BSTR key) { return key ? std::wstring(key, SysStringLen(key)) : std::wstring(); }

std::string Escape(const std::wstring& text) {
  std::string out;
  // Works on UTF-8 bytes, which is sound because bytes of multi-byte characters are all 0x80 or
  // above and cannot match these ASCII cases. After escaping, a raw tab or line break in the file
  // can only be a separator.
  for (char c : WideToUtf8(text)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

bool Unescape(std::string_view text, std::wstring& out) {
  std::string raw;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      raw.push_back(text[i]);
      continue;
    }
    // A backslash at the very end has nothing to escape, so the text is malformed.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': raw.push_back('\\'); break;
      case 't': raw.push_back('\t'); break;
      case 'n': raw.push_back('\n'); break;
      case 'r': raw.push_back('\r'); break;
      default: return false;
    }
  }
  out = Utf8ToWide(raw);
  return true;
}

// Parses the whole file; false at the first line out of form.
template <typename Map>
bool ParseSettings(std::string_view text, Map& values) {
  const size_t first = text.find('\n');
  // Without a line break, substr takes the whole text, so a file holding just the header is valid
  // and empty. A file of zero bytes fails here and counts as corrupt.
  if (text.substr(0, first) != kHeader) return false;
  if (first == std::string_view::npos) return true;
  text.remove_prefix(first + 1);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;  // every entry ends its line
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.size() < 2 || line[1] != '\t') return false;
    // For "i", tab, "volume", tab, "-12" the search from index 2 finds the tab at 8: the key is
    // the 6 characters from 2, the value starts at 9.
    const size_t tab = line.find('\t', 2);
    if (tab == std::string_view::npos) return false;
    std::wstring key;
    if (!Unescape(line.substr(2, tab - 2), key) || key.empty()) return false;
    const std::string_view value = line.substr(tab + 1);
    if (line[0] == 'i') {
      int number = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      // The number must fill the whole field: "12x" stops early at the x, and a value beyond the
      // range of int sets ec. Either one rejects the file.
      if (ec != std::errc() || ptr != value.data() + value.size() || value.empty()) return false;
      values[key] = number;
    } else if (line[0] == 's') {
      std::wstring str;
      if (!Unescape(value, str)) return false;
      values[key] = std::move(str);
    } else {
      return false;
    }
  }
  return true;
}

// A settings module and its second object: each hands out the next one.
class SettingsAccess final : public ComObject<INamedInstance> {
 public:
  explicit SettingsAccess(CComPtr<ISettings> store) : store_(std::move(store)) {}
  HRESULT HandOut(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return store_->QueryInterface(riid, out);
  }

 private:
  CComPtr<ISettings> store_;
};

class SettingsModule final : public ComObject<INamedInstance> {
 public:
  explicit SettingsModule(CComPtr<ISettings> store) : store_(std::move(store)) {}
  HRESULT HandOut(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    CComPtr<INamedInstance> access = MakeComObject<SettingsAccess, INamedInstance>(store_);
    if (!access) return E_OUTOFMEMORY;
    return access->QueryInterface(riid, out);
  }

 private:
  CComPtr<ISettings> store_;
};

// The real file of a settings path written either way ("" when refused).
std::string RealPath(const std::wstring& path) {
  std::string real;
  if (path.empty() || !qz::paths::MapPath(path.c_str(), real)) return std::string();
  return real;
}

}  // namespace

Settings::Settings(std::wstring filePath) : path_(std::move(filePath)) { Load(); }

void Settings::Load() {
  if (path_.empty()) return;
  namespace fs = std::filesystem;
  const fs::path file(RealPath(path_));
  // A path that cannot be mapped counts as unreadable, which makes Commit refuse, rather than as a
  // missing file, which Commit would create.
  if (file.empty()) {
    status_ = LoadStatus::Unreadable;
    return;
  }
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    status_ = LoadStatus::Unreadable;
    std::fprintf(stderr, "settings: cannot read %s; not overwriting it\n", file.c_str());
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  // Parsed into a separate map, so entries read before a bad line never reach values_.
  std::map<std::wstring, Value> parsed;
  if (ParseSettings(text.str(), parsed)) {
    values_ = std::move(parsed);
    status_ = LoadStatus::Loaded;
    return;
  }
  // Keep the damaged file for inspection and start afresh.
  fs::path aside = file;
  aside += ".corrupt";
  // Looks for a free name: ".corrupt" first, then ".corrupt.1", ".corrupt.2" and so on, so earlier
  // damaged files are kept.
  for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
    aside = file;
    aside += ".corrupt." + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  // The damaged file is still in its place, so this status stops Commit from replacing it.
  if (ec) {
    status_ = LoadStatus::Unreadable;
    std::fprintf(stderr, "settings: %s is corrupt and could not be set aside; not overwriting it\n", file.c_str());
    return;
  }
  status_ = LoadStatus::SetAside;
  setAside_ = Utf8ToWide(aside.string());
  std::fprintf(stderr, "settings: %s was corrupt; moved to %s, starting empty\n", file.c_str(), aside.c_str());
}

HRESULT Settings::Commit(BSTR) {
  std::string text(kHeader);
  text += '\n';
  // Held until the rename is done: the values cannot change while they are written out, and two
  // commits on this store cannot write the same temporary file at once.
  std::lock_guard<std::mutex> guard(lock_);
  // A memory-only store has nothing to write; S_FALSE still passes SUCCEEDED.
  if (path_.empty()) return S_FALSE;
  if (status_ == LoadStatus::Unreadable) return E_ACCESSDENIED;
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      text += "i\t" + Escape(key) + "\t" + std::to_string(*number) + "\n";
    } else {
      text += "s\t" + Escape(key) + "\t" + Escape(std::get<std::wstring>(value)) + "\n";
    }
  }
  namespace fs = std::filesystem;
  const fs::path file(RealPath(path_));
  if (file.empty()) return E_ACCESSDENIED;
  std::error_code ec;
  // The error is not examined here: if the folder is still missing, opening the temporary file
  // below fails and is reported.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return E_ACCESSDENIED;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return E_FAIL;
    }
  }
  // The stream was closed at the end of the block above; Windows would normally refuse to rename a
  // file that is still open.
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT Settings::GetInt(BSTR key, int* value) {
  if (value == nullptr) return E_POINTER;
  std::lock_guard<std::mutex> guard(lock_);
  auto found = values_.find(KeyOf(key));
  if (found == values_.end()) return E_FAIL;
  const int* number = std::get_if<int>(&found->second);
  // A key holding a string fails just like a missing key, and *value is left untouched in both
  // cases.
  if (number == nullptr) return E_FAIL;
  *value = *number;
  return S_OK;
}

HRESULT Settings::SetInt(BSTR key, int value) {
  const std::wstring name = KeyOf(key);
  // An empty key must not be stored: ParseSettings rejects a file that contains one, so a single
  // such entry would cost all the settings at the next load.
  if (name.empty()) return E_INVALIDARG;
  std::lock_guard<std::mutex> guard(lock_);
  // Replaces whatever the key held, including a string; a key has one value of one type.
  values_[name] = value;
  return S_OK;
}

HRESULT Settings::GetString(BSTR key, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  std::lock_guard<std::mutex> guard(lock_);
  auto found = values_.find(KeyOf(key));
  if (found == values_.end()) return E_FAIL;
  const std::wstring* text = std::get_if<std::wstring>(&found->second);
  if (text == nullptr) return E_FAIL;
  // Allocated by length, so embedded nulls survive. The caller owns the new BSTR and frees it.
  BSTR copy = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
  if (copy == nullptr) return E_OUTOFMEMORY;
  *value = copy;
  return S_OK;
}

HRESULT Settings::SetString(BSTR key, BSTR value) {
  const std::wstring name = KeyOf(key);
  if (name.empty()) return E_INVALIDARG;
  std::lock_guard<std::mutex> guard(lock_);
  // A null value is stored as an empty string; it does not remove the key.
  values_[name] = value ? std::wstring(value, SysStringLen(value)) : std::wstring();
  return S_OK;
}

Settings::LoadStatus Settings::GetLoadStatus() const {
  std::lock_guard<std::mutex> guard(lock_);
  return status_;
}

std::wstring Settings::SetAsidePath() const {
  std::lock_guard<std::mutex> guard(lock_);
  return setAside_;
}

ClassFactory MakeSettingsFactory(std::wstring filePath) {
  struct Shared {
    std::mutex lock;
    std::wstring path;
    CComPtr<ISettings> store;
  };
  auto shared = std::make_shared<Shared>();
  shared->path = std::move(filePath);
  // The lambda shares ownership of this state, so the store and its uncommitted values outlast the
  // clients for as long as a copy of the factory exists.
  return [shared](IUnknown* outer, REFIID riid, void** out) -> HRESULT {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    CComPtr<ISettings> store;
    {
      std::lock_guard<std::mutex> guard(shared->lock);
      // Created, and its file loaded, at the first request; the lock keeps two simultaneous first
      // requests from making two stores.
      if (!shared->store) shared->store = MakeComObject<Settings, ISettings>(shared->path);
      store = shared->store;
    }
    if (!store) return E_OUTOFMEMORY;
    // Any other interface id is asked of a new module object, so a request for IUnknown yields the
    // module and not the store.
    if (riid == __uuidof(ISettings)) return store->QueryInterface(riid, out);
    CComPtr<INamedInstance> module = MakeComObject<SettingsModule, INamedInstance>(store);
    if (!module) return E_OUTOFMEMORY;
    return module->QueryInterface(riid, out);
  };
}

}  // namespace qz::core
