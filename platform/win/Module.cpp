/*
 * Provides the Win32 module calls on top of dlopen, dlsym and dlclose, using the address of a
 * table record as the module handle. A name is first tried as a system module, whose exports the
 * host sets, and is otherwise turned into the canonical path of a .so file, by which its record is
 * found. One mutex guards the records and the executable's path. It is released around loading and
 * unloading in LoadRecord and FreeLibrary, because code run by the loader may call back in here.
 * Since it is not recursive, ModuleFile and ExecutablePath must be called without it.
 */
#include "win/Module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "win/Kernel.h"
#include "win/PathMap.h"
#include "win/Utf.h"

namespace {

// File modules are loaded while `dl` is set and counted through `uses`. System modules have no
// `dl` and live from their `exports` alone. Pinned records are never counted or unloaded.
struct ModuleRecord {
  std::string path;     // canonical real path; empty for the executable
  void* dl = nullptr;   // null once unloaded
  LONG uses = 0;        // LoadLibrary* calls not yet freed
  bool pinned = false;  // the executable, or a module we did not load
  std::string system;   // a system module's folded name; its exports below
  std::map<std::string, FARPROC> exports;
};

// Records are never destroyed, so a stale handle can always be told apart.
struct ModuleTable {
  std::mutex mutex;
  // Held by pointer so that a record's address, which is the handle, stays the same when the
  // vector grows.
  std::vector<std::unique_ptr<ModuleRecord>> records;
  std::string exePath;
};

ModuleTable& Table() {
  static ModuleTable* table = new ModuleTable();  // outlives static destructors
  return *table;
}

// The handle is only compared with the records' addresses and not dereferenced, so an arbitrary
// value just gives null. The caller holds the table's lock, as for the other lookups taking a
// table.
ModuleRecord* Known(ModuleTable& table, HMODULE module) {
  for (auto& record : table.records)
    if (reinterpret_cast<HMODULE>(record.get()) == module) return record.get();
  return nullptr;
}

// May answer a record whose module has been unloaded, so callers must check `dl` before using it.
ModuleRecord* ByPath(ModuleTable& table, const std::string& path) {
  for (auto& record : table.records)
    if (record->path == path) return record.get();
  return nullptr;
}

// "Kernel32.DLL" -> "kernel32"; empty for a name with a path.
std::string SystemName(std::string_view name) {
  // A colon counts as a path too, so "C:kernel32" is not a system name. Only ASCII letters are
  // folded, and a name that is just ".dll" keeps its text.
  if (name.find_first_of("\\/:") != std::string_view::npos) return std::string();
  std::string folded;
  for (char c : name) folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (folded.size() > 4 && folded.compare(folded.size() - 4, 4, ".dll") == 0) folded.resize(folded.size() - 4);
  return folded;
}

ModuleRecord* BySystemName(ModuleTable& table, const std::string& name, bool create) {
  // Records of files have an empty `system`, so an empty name would match one of them.
  if (name.empty()) return nullptr;
  for (auto& record : table.records)
    if (record->system == name) return record.get();
  if (!create) return nullptr;
  table.records.push_back(std::make_unique<ModuleRecord>());
  ModuleRecord* record = table.records.back().get();
  record->system = name;
  record->pinned = true;
  return record;
}

// The system module a bare name stands for, while it has exports.
ModuleRecord* SystemModule(ModuleTable& table, LPCWSTR name) {
  if (name == nullptr) return nullptr;
  ModuleRecord* record = BySystemName(table, SystemName(qz::WideToUtf8(name)), false);
  // A system module whose exports were all removed counts as absent, and the name then goes
  // through the search for a file.
  return record != nullptr && !record->exports.empty() ? record : nullptr;
}

ModuleRecord* ByDl(ModuleTable& table, void* dl) {
  // `dl` must not be null, or the first record without a loaded module would match.
  for (auto& record : table.records)
    if (record->dl == dl) return record.get();
  return nullptr;
}

// A new record for `path`, kept in the table.
ModuleRecord* NewRecord(ModuleTable& table, const std::string& path) {
  auto record = std::make_unique<ModuleRecord>();
  record->path = path;
  table.records.push_back(std::move(record));
  return table.records.back().get();
}

std::string SelfExe() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink writes no terminator, so the length it returns sets the end of the string. A failure
  // gives an empty string.
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string Canonical(const std::string& path) {
  char buffer[PATH_MAX];
  // Links to the same file lead to one path and so to one record. A path that cannot be resolved
  // is kept as it was given.
  return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

// Only `text` is folded, so `suffix` must be in lower case.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// The real file a module name stands for, by the rule in the header; nullopt
// with the last error set when there is none.
std::optional<std::string> ModuleFile(LPCWSTR name) {
  if (name == nullptr || name[0] == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  std::wstring_view text(name);
  // A slash, a backslash or a drive letter makes it a path: "C:tools" is one, "tools" is not.
  const bool isPath = text.find_first_of(L"\\/") != std::wstring_view::npos || (text.size() >= 2 && text[1] == L':');
  std::string folder, file;
  if (isPath) {
    std::string real;
    if (!qz::paths::MapPath(name, real)) return std::nullopt;
    folder = qz::paths::ParentOf(real);
    file = real.substr(real.find_last_of('/') + 1);
  } else {
    // A bare name is looked for only in the executable's folder.
    folder = qz::paths::ParentOf(qz::module::ExecutablePath());
    file = qz::WideToUtf8(text);
  }
  // "Tools" becomes "Tools.dll" and then "Tools.so". A name that has a dot gets no extension, so
  // "tools.v2" stays as it is, and so does "tools.so".
  if (file.find('.') == std::string::npos) file += ".dll";
  if (EndsWithNoCase(file, ".dll")) file = file.substr(0, file.size() - 4) + ".so";
  // The path is built from the name ResolveName answers, not from the one asked for.
  const std::string found = qz::paths::ResolveName(folder, file);
  if (found.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return std::nullopt;
  }
  return Canonical(folder + "/" + found);
}

ModuleRecord* ExeRecord(ModuleTable& table) {
  for (auto& record : table.records)
    if (record->pinned && record->path.empty()) return record.get();
  auto record = std::make_unique<ModuleRecord>();
  record->dl = ::dlopen(nullptr, RTLD_NOW);
  record->pinned = true;
  table.records.push_back(std::move(record));
  return table.records.back().get();
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR fileName) { return LoadLibraryExW(fileName, nullptr, 0); }

namespace {

// The record of the module at `path` (a real, canonical file), loading it or
// counting one more use; null with the last error set when it cannot load.
ModuleRecord* LoadRecord(const std::string& path) {
  ModuleTable& table = Table();
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    ModuleRecord* record = ByPath(table, path);
    if (record != nullptr && record->dl != nullptr) {
      if (!record->pinned) ++record->uses;
      return record;
    }
  }
  // Outside the lock: the module's initialisers may load modules themselves.
  void* dl = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (dl == nullptr) {
    // dlerror gives its message once and then null until the next error, so it is read a single
    // time and kept.
    const char* message = ::dlerror();
    OutputDebugStringW(qz::Utf8ToWide("LoadLibrary: " + (message ? std::string(message) : path) + "\n").c_str());
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(table.mutex);
  // The lock was free during dlopen, so the table is searched again. The loader answers the same
  // handle for a library it already has, so searching by `dl` finds a module known under another
  // path. The search by path also finds a record left over from an earlier unload.
  ModuleRecord* record = ByDl(table, dl);
  if (record == nullptr) record = ByPath(table, path);
  if (record != nullptr && record->dl != nullptr) {
    // Loaded meanwhile (or under another name): one loader reference is enough.
    ::dlclose(dl);
    if (!record->pinned) ++record->uses;
    return record;
  }
  // An unloaded record is used again, so a module loaded a second time gets its old handle back
  // and starts at one use.
  if (record == nullptr) record = NewRecord(table, path);
  record->dl = dl;
  record->uses = 1;
  record->pinned = false;
  return record;
}

}  // namespace

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags) {
  // LOAD_WITH_ALTERED_SEARCH_PATH is accepted but does not change the search; any other flag or a
  // file handle is refused.
  if (file != nullptr || (flags & ~LOAD_WITH_ALTERED_SEARCH_PATH) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ModuleTable& table = Table();
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    // System modules are handed out without counting, which fits FreeLibrary answering TRUE for
    // them and changing nothing.
    if (ModuleRecord* system = SystemModule(table, fileName)) return reinterpret_cast<HMODULE>(system);
  }
  const std::optional<std::string> path = ModuleFile(fileName);
  ModuleRecord* record = path ? LoadRecord(*path) : nullptr;
  return reinterpret_cast<HMODULE>(record);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  // Win32 callers may pass an ordinal below 0x10000 in place of the name. Such a value is no
  // address, so it is refused before anything reads it as a string.
  if (procName == nullptr || reinterpret_cast<uintptr_t>(procName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* dl;
  {
    ModuleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    ModuleRecord* record = Known(table, module);
    // This comes before the check of `dl`, which is null for system modules and would make their
    // handles look invalid.
    if (record != nullptr && !record->system.empty()) {
      auto found = record->exports.find(procName);
      if (found != record->exports.end()) return found->second;
      SetLastError(ERROR_PROC_NOT_FOUND);
      return nullptr;
    }
    if (record == nullptr || record->dl == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    dl = record->dl;
  }
  void* symbol = ::dlsym(dl, procName);
  // A symbol whose value is null is answered as not found as well.
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  void* unload = nullptr;
  {
    ModuleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    ModuleRecord* record = Known(table, module);
    if (record != nullptr && !record->system.empty()) return TRUE;
    if (record == nullptr || record->dl == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (record->pinned) return TRUE;
    // After two loads the first call leaves one use and answers TRUE with the module still loaded;
    // the second reaches zero and unloads it.
    if (--record->uses > 0) return TRUE;
    unload = record->dl;
    // Cleared under the lock before the unload, so from here on other threads see the handle as
    // invalid and a new load goes through dlopen again.
    record->dl = nullptr;
  }
  // Outside the lock: the module's finalisers may free modules themselves.
  ::dlclose(unload);
  return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  ModuleTable& table = Table();
  if (moduleName == nullptr) {
    std::lock_guard<std::mutex> lock(table.mutex);
    return reinterpret_cast<HMODULE>(ExeRecord(table));
  }
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    if (ModuleRecord* system = SystemModule(table, moduleName)) return reinterpret_cast<HMODULE>(system);
  }
  const std::optional<std::string> path = ModuleFile(moduleName);
  // Nothing is loaded here: a file that exists but has no loaded record is answered as not found.
  if (path) {
    std::lock_guard<std::mutex> lock(table.mutex);
    ModuleRecord* record = ByPath(table, *path);
    if (record != nullptr && record->dl != nullptr) return reinterpret_cast<HMODULE>(record);
  }
  // Replaces whatever error ModuleFile has set, so an empty name also ends in ERROR_MOD_NOT_FOUND.
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module) {
  if (module == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = nullptr;
  // Either flag leaves the use count alone, so the caller owes no FreeLibrary for this handle.
  const bool counted = (flags & (GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT | GET_MODULE_HANDLE_EX_FLAG_PIN)) == 0;
  ModuleTable& table = Table();
  if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
    HMODULE found = GetModuleHandleW(moduleName);
    if (found == nullptr) return FALSE;
    std::lock_guard<std::mutex> lock(table.mutex);
    // The lock was free after GetModuleHandleW returned and another thread may have unloaded the
    // module, so the record is checked again before it is counted.
    ModuleRecord* record = Known(table, found);
    if (record == nullptr || record->dl == nullptr) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return FALSE;
    }
    if (counted && !record->pinned) ++record->uses;
    *module = found;
    return TRUE;
  }
  Dl_info info{};
  // With the from-address flag `moduleName` is not text but an address inside a module, and dladdr
  // finds the file mapped there.
  if (::dladdr(moduleName, &info) == 0 || info.dli_fname == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  const std::string path = Canonical(info.dli_fname);
  std::lock_guard<std::mutex> lock(table.mutex);
  if (info.dli_fname[0] == '\0' || path == Canonical(SelfExe())) {
    *module = reinterpret_cast<HMODULE>(ExeRecord(table));
    return TRUE;
  }
  ModuleRecord* record = ByPath(table, path);
  if (record != nullptr && record->dl != nullptr) {
    if (counted && !record->pinned) ++record->uses;
    *module = reinterpret_cast<HMODULE>(record);
    return TRUE;
  }
  // A module this layer did not load (a library linked in, for one): keep a
  // loader reference for good so that the handle stays valid.
  void* dl = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (dl == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (record == nullptr) record = NewRecord(table, path);
  record->dl = dl;
  // Pinned, so FreeLibrary does not give up the reference just taken.
  record->pinned = true;
  *module = reinterpret_cast<HMODULE>(record);
  return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  if (fileName == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::string path;
  {
    ModuleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    ModuleRecord* record = module == nullptr ? nullptr : Known(table, module);
    if (module != nullptr && (record == nullptr || record->dl == nullptr)) {
      fileName[0] = L'\0';
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    if (record != nullptr && !record->path.empty()) path = record->path;
  }
  // Reached with an empty path for a null handle and for a record without a path. It stands after
  // the locked block because ExecutablePath takes the same mutex.
  if (path.empty()) path = qz::module::ExecutablePath();
  const std::wstring wide = qz::Utf8ToWide(path);
  // Equal sizes do not fit either, as the terminator needs a place. A path of 10 characters needs
  // a size of 11; with 10, the buffer gets 9 characters and the terminator, and the answer is 10.
  if (wide.size() >= size) {
    std::wmemcpy(fileName, wide.data(), size - 1);
    fileName[size - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::wmemcpy(fileName, wide.c_str(), wide.size() + 1);
  return static_cast<DWORD>(wide.size());
}

namespace qz::module {

void SetExecutablePath(std::string_view path) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.exePath = std::string(path);
}

std::string ExecutablePath() {
  {
    ModuleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    // A path set by the host wins; setting an empty one goes back to the real executable.
    if (!table.exePath.empty()) return table.exePath;
  }
  // The link is read on first use and the answer kept for the life of the process.
  static const std::string self = SelfExe();
  return self;
}

void SetSystemExport(std::string_view module, std::string_view name, FARPROC proc) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  // A null `proc` removes an export, so in that case no record is created for an unknown module. A
  // name with a path folds to an empty one, finds no record and is ignored.
  ModuleRecord* record = BySystemName(table, SystemName(module), proc != nullptr);
  if (record == nullptr) return;
  if (proc == nullptr)
    record->exports.erase(std::string(name));
  else
    record->exports[std::string(name)] = proc;
}

void ClearSystemExports() {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  // The records themselves stay, so handles given out earlier are still recognised, but
  // GetProcAddress finds nothing in them until exports are set again.
  for (auto& record : table.records) record->exports.clear();
}

}  // namespace qz::module
