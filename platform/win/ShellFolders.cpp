/*
 * Turns CSIDL numbers into folder paths, handed out either as text or as an item list. The three
 * lookup functions go through FolderPath, which maps the number with FolderOf, limits the length
 * and creates the folder on request. MakeItemList and SHGetPathFromIDListW are the two ends of the
 * item list form and must agree on its layout: the record, then the path with its NUL.
 */
#include "win/ShellFolders.h"

#include <cstring>
#include <optional>
#include <string>

#include "win/Files.h"
#include "win/PathMap.h"

namespace {

constexpr DWORD kListMagic = 0x4C444951;  // "QIDL"

std::optional<qz::paths::Folder> FolderOf(int csidl) {
  using qz::paths::Folder;
  // The flag bits are dropped before matching, so 0x801A (CSIDL_APPDATA with CSIDL_FLAG_CREATE) is
  // looked up as 0x001A.
  switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
      return Folder::Desktop;
    case CSIDL_PERSONAL:
      return Folder::Documents;
    case CSIDL_APPDATA:
      return Folder::AppData;
    case CSIDL_LOCAL_APPDATA:
      return Folder::LocalAppData;
    case CSIDL_INTERNET_CACHE:
      return Folder::Cache;
    case CSIDL_COMMON_APPDATA:
      return Folder::CommonAppData;
    case CSIDL_COMMON_DOCUMENTS:
      return Folder::CommonDocuments;
    default:
      return std::nullopt;
  }
}

// The folder's path, created when asked; 0 or the Win32 error.
DWORD FolderPath(int csidl, bool create, std::wstring& out) {
  const auto folder = FolderOf(csidl);
  if (!folder) return ERROR_INVALID_PARAMETER;
  out = qz::paths::RootW(*folder);
  // A length equal to MAX_PATH is refused too, since the callers copy the NUL as well into a
  // buffer of MAX_PATH characters.
  if (out.size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
  if (create) {
    const int result = SHCreateDirectoryExW(nullptr, out.c_str(), nullptr);
    // A folder that is already there counts as success.
    if (result != ERROR_SUCCESS && result != ERROR_ALREADY_EXISTS) return static_cast<DWORD>(result);
  }
  return 0;
}

HRESULT FromWin32(DWORD error) {
  // Puts the code in the low 16 bits under the Win32 facility: 206 (0xCE) becomes 0x800700CE.
  return error == 0 ? S_OK : static_cast<HRESULT>((error & 0xFFFFu) | 0x80070000u);
}

}  // namespace

BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create) {
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::wstring text;
  if (const DWORD error = FolderPath(csidl, create != FALSE, text)) {
    path[0] = L'\0';
    SetLastError(error);
    return FALSE;
  }
  std::wmemcpy(path, text.c_str(), text.size() + 1);
  return TRUE;
}

HRESULT SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path) {
  // An unknown CSIDL is caught here and leaves `path` untouched; later failures empty it.
  if (path == nullptr || !FolderOf(csidl)) return E_INVALIDARG;
  std::wstring text;
  if (const DWORD error = FolderPath(csidl, (csidl & CSIDL_FLAG_CREATE) != 0, text)) {
    path[0] = L'\0';
    return FromWin32(error);
  }
  std::wmemcpy(path, text.c_str(), text.size() + 1);
  return S_OK;
}

HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, LPITEMIDLIST* list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  if (!FolderOf(csidl)) return E_INVALIDARG;
  std::wstring text;
  if (const DWORD error = FolderPath(csidl, false, text)) return FromWin32(error);
  *list = qz::win::MakeItemList(text);
  return *list != nullptr ? S_OK : E_OUTOFMEMORY;
}

BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path) {
  if (path == nullptr) return FALSE;
  path[0] = L'\0';
  // The magic is tested before length is relied on, and the length limit keeps the copy, NUL
  // included, within MAX_PATH characters.
  if (list == nullptr || list->magic != kListMagic || list->length >= MAX_PATH) return FALSE;
  std::memcpy(path, list + 1, (list->length + 1) * sizeof(WCHAR));
  return TRUE;
}

void ILFree(LPITEMIDLIST list) { CoTaskMemFree(list); }

namespace qz::win {

PIDLIST_ABSOLUTE MakeItemList(const std::wstring& path) {
  // One allocation holds record and text, so a single free releases both and the text is found at
  // record + 1.
  const size_t bytes = sizeof(ITEMIDLIST) + (path.size() + 1) * sizeof(WCHAR);
  auto* record = static_cast<ITEMIDLIST*>(CoTaskMemAlloc(bytes));
  if (record == nullptr) return nullptr;
  record->magic = kListMagic;
  record->length = static_cast<DWORD>(path.size());
  std::memcpy(record + 1, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
  return record;
}

}  // namespace qz::win
