// The shell's special folders. Each CSIDL below is one configurable real
// folder of qz::paths (win/PathMap.h), and the path handed out is that real
// folder as it stands ("/home/me/Documents", no trailing separator): paths
// built from it with "\\name" map back through the same rules. A folder is
// reported whether or not it exists yet (on the home platform these folders
// always exist); it is created, with its parents, when the caller asks.
#pragma once

#include <string>

#include "win/Kernel.h"
#include "win/WinTypes.h"

#define CSIDL_DESKTOP 0x0000            // Folder::Desktop
#define CSIDL_PERSONAL 0x0005           // Folder::Documents
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_DESKTOPDIRECTORY 0x0010   // Folder::Desktop
#define CSIDL_APPDATA 0x001A            // Folder::AppData
#define CSIDL_LOCAL_APPDATA 0x001C      // Folder::LocalAppData
#define CSIDL_INTERNET_CACHE 0x0020     // Folder::Cache
#define CSIDL_COMMON_APPDATA 0x0023     // Folder::CommonAppData
#define CSIDL_COMMON_DOCUMENTS 0x002E   // Folder::CommonDocuments
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// An item list of our own: one record holding a folder's path, allocated with
// CoTaskMemAlloc so that CoTaskMemFree or ILFree releases it.
struct _ITEMIDLIST {
  DWORD magic;
  DWORD length;  // characters of the path that follows the record, NUL excluded
};
typedef _ITEMIDLIST ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;

// Copies the folder's path into `path` (MAX_PATH characters), creating the
// folder first when `create` is set. FALSE for an unknown CSIDL, a path that
// does not fit or a folder that cannot be created.
BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);
// As SHGetSpecialFolderPathW, creating with CSIDL_FLAG_CREATE in `csidl`; the
// token and type are ignored. S_OK, E_INVALIDARG for an unknown CSIDL or
// null `path`, or the failure as an HRESULT of its Win32 error.
HRESULT SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path);
// The folder as an item list in `*list` (null on failure); S_OK, or
// E_INVALIDARG for an unknown CSIDL or null `list`.
HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, LPITEMIDLIST* list);
// The path of an item list made by SHGetSpecialFolderLocation, into `path`
// (MAX_PATH characters); FALSE, `path` emptied, for anything else.
BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path);
// Releases an item list (null is ignored).
void ILFree(LPITEMIDLIST list);

namespace qz::win {
// A new item list holding `path` (what the folder picker hands out), for
// SHGetPathFromIDListW and ILFree; null when memory runs out.
PIDLIST_ABSOLUTE MakeItemList(const std::wstring& path);
}  // namespace qz::win
