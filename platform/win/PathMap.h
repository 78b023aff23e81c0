// The one mapping from a path as the library's code writes it to a real path
// on this machine. Every file function of the layer calls MapPath at its
// boundary; other layers that open files must call it too.
//
// The rules:
// - "\\" and "/" are both separators; repeated separators count as one.
// - "X:\\rest" (any drive letter, any case) is `Root(Folder::Drives)`/x/rest.
// - A path starting with a separator is a real absolute path ("/tmp/a" and
//   "\\tmp\\a" are the same file). Two leading separators (a network path)
//   are refused with ERROR_BAD_NETPATH.
// - Any other path is relative to the process's current directory.
// - "." and ".." are resolved by text, as on the home platform; ".." never
//   climbs above a drive's root or "/".
// - A path of MAX_PATH (260) characters or more is refused with
//   ERROR_FILENAME_EXCED_RANGE, never truncated; null is ERROR_INVALID_PARAMETER
//   and the empty path ERROR_PATH_NOT_FOUND.
// - Names are matched without regard to case, as on the home platform: each
//   component that does not exist with its exact spelling is looked up in its
//   folder by a case-insensitive comparison (the byte-wise smallest of several
//   matches wins), so "Theme\\IMAGES\\a.PNG" finds "theme/images/a.png". A
//   component with no match is kept as written, which is the name a create
//   call then uses.
//
// The special folders (documents, desktop, application data, temp, ...) are
// real folders, configurable here. The functions that report them
// (SHGetSpecialFolderPathW, GetTempPathW, ...) hand out these real paths, and
// paths built on them by appending "\\name" map back through the rules above.
// The executable's path (GetModuleFileNameW(NULL)) is set in win/Module.h;
// the install folder is derived from it by the library.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "win/WinTypes.h"

namespace qz::paths {

enum class Folder {
  Drives,           // holds one folder per drive letter ("c", "d", ...)
  CommonDocuments,  // documents shared by all users
  Documents,        // the user's documents (the home platform's "personal")
  Desktop,
  AppData,          // roaming application data
  LocalAppData,
  CommonAppData,
  Temp,
  Cache,
};

// Points `folder` at the real folder `realPath` (UTF-8; a relative path is
// taken from the current directory now). Nothing is created.
void SetRoot(Folder folder, std::string_view realPath);

// Points every folder at its own subfolder of `base` ("drives", "documents",
// "desktop", "common-documents", "appdata", "local-appdata",
// "common-appdata", "temp", "cache"): one call gives a test a private world.
void SetRootsUnder(std::string_view base);

// Back to the defaults: $HOME/Desktop, $HOME/Documents, $XDG_CONFIG_HOME
// (roaming data), $XDG_DATA_HOME (local data; the drives, common documents
// and common data below it in "qz/"), $XDG_CACHE_HOME, and $TMPDIR or /tmp,
// with the XDG defaults under $HOME when those variables are unset.
void ResetRoots();

// The real folder of `folder`, absolute, without a trailing separator.
std::string Root(Folder folder);
std::wstring RootW(Folder folder);

// Maps `path` to a real UTF-8 path by the rules above. false with the last
// error set when the path is refused.
bool MapPath(LPCWSTR path, std::string& real);
// The same, telling too what stat(2) says of the mapped file (links
// followed): `found` is false, `facts` unspecified, when nothing is there.
// In the usual case (spelled as on disk) this is the one look at the disk,
// so a caller that would stat the file next need not.
bool MapPath(LPCWSTR path, std::string& real, struct stat& facts, bool& found);

// The helpers the file functions share.
inline bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
// Case folding used by every case-insensitive name comparison (full Unicode
// simple upper-casing, independent of the process locale).
wchar_t FoldCase(wchar_t c);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
// The home platform's error for a failed system call on `real`
// (ENOENT is ERROR_FILE_NOT_FOUND when the parent folder exists, else
// ERROR_PATH_NOT_FOUND).
DWORD ErrorFromErrno(int error, const std::string& real);
// The entry of the real folder `dir` named `name` with its exact spelling,
// else the case-insensitive match (byte-wise smallest of several), else
// empty.
std::string ResolveName(const std::string& dir, const std::string& name);
// `real` without its last component ("/" for a top-level name).
std::string ParentOf(const std::string& real);

}  // namespace qz::paths
