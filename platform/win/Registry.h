// The registry, read-only for the library, over an in-process store that
// tests and the host seed (qz::registry). Key and value names are matched
// without regard to case; subkeys enumerate in case-folded name order. Only
// string values (REG_SZ) are kept.
#pragma once

#include <string_view>

#include "win/WinTypes.h"

typedef LONG LSTATUS;
typedef DWORD REGSAM;
typedef HKEY* PHKEY;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;

constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;

// Opens `subKey` (null or "" : the key itself again) below an open or
// predefined key; ERROR_FILE_NOT_FOUND when it does not exist,
// ERROR_INVALID_HANDLE for an unknown key, ERROR_INVALID_PARAMETER without
// `result` (or with options other than 0). Access rights are accepted and
// not checked: the store is read-only.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// The value `valueName` (null or "": the key's default value). `type` gets
// REG_SZ; `data` (may be null to ask the size) gets the text with its NUL,
// `dataSize` the bytes it needs. ERROR_MORE_DATA when `data` is too small,
// ERROR_FILE_NOT_FOUND for a missing value.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize);
// The name of subkey `index`: `nameSize` holds the buffer's length in
// characters and gets the name's length without its NUL. ERROR_NO_MORE_ITEMS
// past the last, ERROR_MORE_DATA when the buffer is too small. The class and
// time are not kept (class emptied when given, time zeroed).
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved, LPWSTR className,
                      LPDWORD classSize, FILETIME* lastWriteTime);
// Closes an opened key (predefined keys are accepted and left alone).
LSTATUS RegCloseKey(HKEY key);

namespace qz::registry {

// Creates the key `path` ("A\\B\\C") below `root` with its parents.
void CreateKey(HKEY root, std::wstring_view path);
// Sets a string value (`name` empty: the default value), creating the key.
void SetValue(HKEY root, std::wstring_view path, std::wstring_view name, std::wstring_view data);
// Removes the key `path` with everything below it; keys already opened read
// as empty.
void DeleteKey(HKEY root, std::wstring_view path);
// Empties the whole store.
void Clear();

}  // namespace qz::registry
