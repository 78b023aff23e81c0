/*
 * Edits and inspects path text, mostly without touching the disk. The combining calls share one
 * route: the pieces are joined in a local string, Canonical rebuilds that text, and Store copies
 * it out only if it fits with its terminator. The functions that cut or find parts work in place
 * on the caller's buffer and lean on RootLength and the two Find functions for where to cut. The
 * two disk queries first translate the path with MapPath and then ask stat.
 */
#include "win/Shlwapi.h"

#include <sys/stat.h>

#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "win/Kernel.h"
#include "win/PathMap.h"

namespace {

using qz::paths::IsSeparator;

// The order of the tests matters: path[1] is read only once path[0] is known not to be the
// terminator. The 0x80 limit keeps letters outside ASCII from passing as drives, whatever the
// locale says.
bool HasDrive(LPCWSTR path) {
  return path[0] != L'\0' && path[0] < 0x80 && std::iswalpha(static_cast<wint_t>(path[0])) && path[1] == L':';
}

// Characters of `path` that make up its root: "X:\\" 3, "X:" 2, "\\" 1.
size_t RootLength(LPCWSTR path) {
  // Reading path[2] stays inside the string because path[1] is a colon; for a bare "X:" it is the
  // terminator.
  if (HasDrive(path)) return IsSeparator(path[2]) ? 3 : 2;
  return IsSeparator(path[0]) ? 1 : 0;
}

// The longest text accepted has MAX_PATH - 1 characters, since the NUL takes the last slot. On
// refusal dest becomes empty, so a caller that must keep its old text has to pass another buffer.
bool Store(LPWSTR dest, const std::wstring& text) {
  if (text.size() >= MAX_PATH) {
    dest[0] = L'\0';
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  std::wmemcpy(dest, text.c_str(), text.size() + 1);
  return true;
}

// Splits the path into components and writes them anew, so the input is never modified.
// "C:/a/./b//../c" gives the prefix "C:", then a and b; ".." removes b, c follows, and the result
// is "C:\a\c".
std::wstring Canonical(std::wstring_view path) {
  std::wstring prefix;
  size_t pos = 0;
  bool rooted = false;
  if (path.size() >= 2 && path[1] == L':' && path[0] < 0x80 && std::iswalpha(static_cast<wint_t>(path[0]))) {
    prefix.assign(path.substr(0, 2));
    pos = 2;
  }
  if (pos < path.size() && IsSeparator(path[pos])) rooted = true;
  std::vector<std::wstring_view> parts;
  while (pos < path.size()) {
    if (IsSeparator(path[pos])) {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::wstring_view part = path.substr(pos, end - pos);
    pos = end;
    if (part == L".") continue;
    if (part == L"..") {
      // A ".." that has nothing to remove is kept only for a path with neither root nor drive:
      // "a\..\..\b" becomes "..\b", while "\..\b" becomes "\b".
      if (!parts.empty() && parts.back() != L"..")
        parts.pop_back();
      else if (!rooted && prefix.empty())
        parts.push_back(part);
      continue;
    }
    parts.push_back(part);
  }
  std::wstring out = prefix;
  if (rooted) out += L'\\';
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += L'\\';
    out += parts[i];
  }
  // Without any component the root separator is already written, so "C:\" must not gain a second
  // one here.
  const bool trailing = !path.empty() && IsSeparator(path.back()) && !parts.empty();
  if (trailing) out += L'\\';
  return out;
}

}  // namespace

BOOL PathFileExistsW(LPCWSTR path) {
  std::string real;
  if (!qz::paths::MapPath(path, real)) return FALSE;
  struct stat st{};
  return ::stat(real.c_str(), &st) == 0 ? TRUE : FALSE;
}

BOOL PathIsDirectoryW(LPCWSTR path) {
  std::string real;
  if (!qz::paths::MapPath(path, real)) return FALSE;
  struct stat st{};
  return ::stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0x10 : FALSE;
}

BOOL PathCanonicalizeW(LPWSTR dest, LPCWSTR path) {
  if (dest == nullptr || path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    if (dest) dest[0] = L'\0';
    return FALSE;
  }
  return Store(dest, Canonical(path)) ? TRUE : FALSE;
}

// One null argument is treated like an empty one; only two nulls are an error. The result is built
// apart from dest, which lets dest be the same buffer as directory or file.
LPWSTR PathCombineW(LPWSTR dest, LPCWSTR directory, LPCWSTR file) {
  if (dest == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool noDir = directory == nullptr || directory[0] == L'\0';
  const bool noFile = file == nullptr || file[0] == L'\0';
  if (directory == nullptr && file == nullptr) {
    dest[0] = L'\0';
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::wstring joined;
  if (noFile) {
    joined = noDir ? L"" : directory;
  } else if (noDir || HasDrive(file)) {
    joined = file;
  } else if (IsSeparator(file[0])) {
    // Joining "C:\x" with "\y" keeps only "C:" and gives "C:\y".
    if (HasDrive(directory)) joined.assign(directory, 2);
    joined += file;
  } else {
    joined = directory;
    // The directory is known to be non-empty in this branch, so back() has a character to return.
    if (!IsSeparator(joined.back())) joined += L'\\';
    joined += file;
  }
  return Store(dest, Canonical(joined)) ? dest : nullptr;
}

BOOL PathAppendW(LPWSTR path, LPCWSTR more) {
  if (path == nullptr || more == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // PathCombineW would take a leading separator as a fresh root and drop the existing path, so the
  // separators are skipped first.
  if (!HasDrive(more))
    while (IsSeparator(*more)) ++more;
  // PathCombineW empties its destination on failure; a local buffer keeps the caller's path
  // intact.
  WCHAR result[MAX_PATH];
  if (PathCombineW(result, path, more) == nullptr) return FALSE;
  std::wmemcpy(path, result, std::wcslen(result) + 1);
  return TRUE;
}

BOOL PathRemoveFileSpecW(LPWSTR path) {
  if (path == nullptr) return FALSE;
  const size_t length = std::wcslen(path);
  const size_t root = RootLength(path);
  // Searches backwards but never into the root. "C:\a\b" is cut at index 4; "C:\a" has no
  // separator beyond its root of 3, so the code below cuts it at 3.
  for (size_t i = length; i > root; --i) {
    if (IsSeparator(path[i - 1])) {
      path[i - 1] = L'\0';
      return TRUE;
    }
  }
  if (length > root) {
    path[root] = L'\0';
    return TRUE;
  }
  return FALSE;
}

LPWSTR PathFindFileNameW(LPCWSTR path) {
  if (path == nullptr) return nullptr;
  LPCWSTR last = path;
  // A separator at the very end starts no name, which is why the character after it is checked
  // too.
  for (LPCWSTR p = path; *p != L'\0'; ++p)
    if ((IsSeparator(*p) || *p == L':') && p[1] != L'\0' && !IsSeparator(p[1])) last = p + 1;
  return const_cast<LPWSTR>(last);
}

LPWSTR PathFindExtensionW(LPCWSTR path) {
  if (path == nullptr) return nullptr;
  LPCWSTR dot = nullptr;
  LPCWSTR p = path;
  for (; *p != L'\0'; ++p) {
    if (IsSeparator(*p) || *p == L' ')
      dot = nullptr;
    else if (*p == L'.')
      dot = p;
  }
  // Without an extension p already stands on the terminator, so callers can write at the returned
  // position in either case.
  return const_cast<LPWSTR>(dot != nullptr ? dot : p);
}

void PathRemoveExtensionW(LPWSTR path) {
  if (path != nullptr) *PathFindExtensionW(path) = L'\0';
}

BOOL PathRenameExtensionW(LPWSTR path, LPCWSTR extension) {
  if (path == nullptr || extension == nullptr) return FALSE;
  LPWSTR at = PathFindExtensionW(path);
  const size_t extLength = std::wcslen(extension);
  // The old extension is not counted: "a.txt" with ".jpeg" needs 1 + 5 characters plus the NUL.
  if (static_cast<size_t>(at - path) + extLength >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  // The new extension may lie inside path itself, hence a move that allows overlap.
  std::wmemmove(at, extension, extLength + 1);
  return TRUE;
}

LPWSTR PathAddBackslashW(LPWSTR path) {
  if (path == nullptr) return nullptr;
  size_t length = std::wcslen(path);
  if (length > 0 && !IsSeparator(path[length - 1])) {
    if (length + 1 >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return nullptr;
    }
    path[length++] = L'\\';
    path[length] = L'\0';
  }
  return path + length;
}

LPWSTR PathRemoveBackslashW(LPWSTR path) {
  if (path == nullptr) return nullptr;
  const size_t length = std::wcslen(path);
  if (length == 0) return path;
  // "C:\" has length 3 and a root of 3, so its separator stays.
  if (IsSeparator(path[length - 1]) && length != RootLength(path)) {
    path[length - 1] = L'\0';
    return path + length - 1;
  }
  return path + length - 1;
}

void PathStripPathW(LPWSTR path) {
  if (path == nullptr) return;
  LPWSTR name = PathFindFileNameW(path);
  if (name != path) std::wmemmove(path, name, std::wcslen(name) + 1);
}

BOOL PathIsRelativeW(LPCWSTR path) {
  if (path == nullptr || path[0] == L'\0') return TRUE;
  return IsSeparator(path[0]) || HasDrive(path) ? FALSE : TRUE;
}
