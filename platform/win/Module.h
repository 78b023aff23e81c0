// Modules loaded at run time, over dlopen. The rule for module names, the
// only one there is:
// - A name with a separator or a drive ("\\", "/", "X:") is a path, mapped by
//   qz::paths::MapPath (win/PathMap.h).
// - A bare name ("ridazi.dll") is looked for in the executable's folder
//   (the folder of qz::module::ExecutablePath()); nowhere else, so the
//   home platform's system modules ("kernel32") are never found.
// - A file name without any "." gets ".dll", as on the home platform; then a
//   name ending in ".dll" stands for the ".so" of the same base name in the
//   same folder ("Scribla.dll" loads "Scribla.so"); other names are used as
//   they are. The file name is matched without regard to case.
// A missing file gives ERROR_MOD_NOT_FOUND, a file that will not load
// ERROR_BAD_EXE_FORMAT (the loader's message goes to OutputDebugStringW), a
// missing export ERROR_PROC_NOT_FOUND; all return null and never crash.
// Module handles are records of our own: a handle stays recognisable after
// its module is freed, so a stale handle is refused instead of reaching the
// loader.
#pragma once

#include <string>
#include <string_view>

#include "win/WinTypes.h"

// An export's address; callers cast it to the export's real type (a
// pointer to `void()` converts to any function type without a warning).
typedef void (*FARPROC)();

#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008u
#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001u
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002u
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004u

// Loads (or counts one more use of) a module by the rule above.
HMODULE LoadLibraryW(LPCWSTR fileName);
// As LoadLibraryW. `file` must be null; `flags` 0 or
// LOAD_WITH_ALTERED_SEARCH_PATH (the same search here), anything else is
// ERROR_INVALID_PARAMETER.
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
// The export `procName` (an 8-bit name; ordinals are not offered) of a module,
// or of the executable's global scope for GetModuleHandleW(NULL).
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// Counts one use less; the module is unloaded after its last. The
// executable's handle and handles of modules this layer did not load are
// accepted and left alone. FALSE (ERROR_INVALID_HANDLE) for a stale or
// unknown handle.
BOOL FreeLibrary(HMODULE module);
// Null: the executable. Otherwise a module already loaded by LoadLibrary*
// whose file matches `moduleName` by the rule above; null
// (ERROR_MOD_NOT_FOUND) when there is none. No use is counted.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, the module holding the address
// given in `moduleName` (any loaded object, also one this layer did not
// load); otherwise as GetModuleHandleW. A module loaded by LoadLibrary* counts
// one more use unless UNCHANGED_REFCOUNT or PIN is given.
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);
// The path of a module (null: the executable's path). Returns the length
// copied without the NUL; when `size` is too small the path is cut to
// size - 1 characters and NUL-terminated, `size` is returned and the last
// error is ERROR_INSUFFICIENT_BUFFER. 0 for an unknown handle
// (ERROR_MOD_NOT_FOUND).
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

namespace qz::module {

// The path GetModuleFileNameW(NULL) reports and whose folder bare module
// names are looked for in (UTF-8, a real path); empty goes back to the
// running executable's own path.
void SetExecutablePath(std::string_view path);
std::string ExecutablePath();

// The home system's own modules ("kernel32") are no files here. A test or
// the host may give one exports by name: while it has any, a bare name of it
// (".dll" optional, any case) is found by LoadLibraryW and GetModuleHandleW,
// and GetProcAddress answers its exports. None by default. A null `proc`
// removes the export.
void SetSystemExport(std::string_view module, std::string_view name, FARPROC proc);
void ClearSystemExports();

}  // namespace qz::module
