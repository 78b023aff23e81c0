/*
 * Turns Windows-style paths into real UTF-8 paths and keeps the table of special folders that
 * drive paths hang from. MapPath works in two stages: MapText builds a path from the text, the
 * current directory and the Drives root, then ResolveSpelling walks it from the top when that
 * spelling is not on disk, swapping in entries that differ only in case. The table is one
 * process-wide object behind a mutex, filled from the environment on first use and replaced
 * through the setters. Refusals are reported through the last error, and ErrorFromErrno translates
 * errno values for that purpose.
 */
#include "win/PathMap.h"

#include <dirent.h>
#include <errno.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <mutex>
#include <vector>

#include "win/Kernel.h"
#include "win/Utf.h"

namespace qz::paths {
namespace {

// Cache must stay the last enumerator: its value 8 plus one sizes every table indexed by Folder.
constexpr size_t kFolderCount = static_cast<size_t>(Folder::Cache) + 1;

// A relative value counts as unset, so callers test one thing, emptiness, before taking their
// default.
std::string EnvDir(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// Tries HOME, then the user database, then "/tmp", so the result is never empty and starts with a
// slash.
std::string HomeDir() {
  std::string home = EnvDir("HOME");
  if (!home.empty()) return home;
  struct passwd pw{};
  struct passwd* found = nullptr;
  char buffer[4096];
  // A user without an entry gives a zero return with `found` null, hence both tests. pw_dir points
  // into `buffer`, so it is copied into the returned string.
  if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_dir != nullptr &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return "/tmp";
}

// The size test keeps the root folder: "/a//" becomes "/a", but "/" stays "/".
std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// With "/w" as the current directory, "a/" becomes "/w/a" and the empty path becomes "/w".
std::string Absolute(std::string_view path) {
  std::string out(path);
  if (out.empty() || out[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) != nullptr) out = std::string(cwd) + (out.empty() ? "" : "/" + out);
  }
  return Trimmed(out);
}

std::array<std::string, kFolderCount> DefaultRoots() {
  const std::string home = HomeDir();
  std::string data = EnvDir("XDG_DATA_HOME");
  if (data.empty()) data = home + "/.local/share";
  std::string config = EnvDir("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::string cache = EnvDir("XDG_CACHE_HOME");
  if (cache.empty()) cache = home + "/.cache";
  std::string temp = EnvDir("TMPDIR");
  if (temp.empty()) temp = "/tmp";
  std::array<std::string, kFolderCount> roots;
  roots[static_cast<size_t>(Folder::Drives)] = data + "/qz/drives";
  roots[static_cast<size_t>(Folder::CommonDocuments)] = data + "/qz/common-documents";
  roots[static_cast<size_t>(Folder::Documents)] = home + "/Documents";
  roots[static_cast<size_t>(Folder::Desktop)] = home + "/Desktop";
  roots[static_cast<size_t>(Folder::AppData)] = config;
  roots[static_cast<size_t>(Folder::LocalAppData)] = data;
  roots[static_cast<size_t>(Folder::CommonAppData)] = data + "/qz/common-appdata";
  roots[static_cast<size_t>(Folder::Temp)] = temp;
  roots[static_cast<size_t>(Folder::Cache)] = cache;
  for (std::string& root : roots) root = Trimmed(root);
  return roots;
}

// `mutex` guards `paths`, which is indexed by the numeric value of Folder.
struct Roots {
  std::mutex mutex;
  std::array<std::string, kFolderCount> paths = DefaultRoots();
};

// The language runs this initialiser once even when threads race here, so the environment is read
// on first use, not at program start.
Roots& TheRoots() {
  static Roots* roots = new Roots();  // outlives static destructors
  return *roots;
}

// A private locale object keeps folding independent of setlocale. It is null when the system lacks
// this locale, which FoldCase checks.
locale_t FoldLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Case-insensitive lookup of `name` in the folder `dir`: the byte-wise
// smallest entry equal to it without regard to case, or empty.
std::string FindNoCase(const std::string& dir, const std::string& name) {
  // ResolveSpelling passes an empty `dir` for the top-level component, so empty has to mean "/".
  DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
  if (d == nullptr) return std::string();
  const std::wstring wanted = Utf8ToWide(name);
  std::string best;
  while (struct dirent* entry = readdir(d)) {
    const std::string_view entryName(entry->d_name);
    if (entryName == "." || entryName == "..") continue;
    // Skips hopeless entries before the costlier conversion. Equal names have equal character
    // counts, and a UTF-8 character takes one to four bytes, so an 8-byte name can only match
    // entries of 2 to 32 bytes.
    if (entryName.size() < name.size() / 4 || entryName.size() > name.size() * 4) continue;
    // readdir promises no order, so keeping the smallest match makes the answer the same on every
    // run.
    if (EqualsNoCase(Utf8ToWide(entryName), wanted) && (best.empty() || entryName < best)) best = entryName;
  }
  closedir(d);
  return best;
}

}  // namespace

void SetRoot(Folder folder, std::string_view realPath) {
  // Resolved before locking, so the mutex is not held during the system call.
  const std::string path = Absolute(realPath);
  Roots& roots = TheRoots();
  std::lock_guard<std::mutex> lock(roots.mutex);
  roots.paths[static_cast<size_t>(folder)] = path;
}

void SetRootsUnder(std::string_view base) {
  const std::string b = Absolute(base);
  // The order must follow the Folder enumerators, because the loop below pairs names with folders
  // by index.
  static const std::array<const char*, kFolderCount> kNames = {
      "drives", "common-documents", "documents", "desktop", "appdata", "local-appdata", "common-appdata",
      "temp",   "cache"};
  Roots& roots = TheRoots();
  std::lock_guard<std::mutex> lock(roots.mutex);
  for (size_t i = 0; i < kFolderCount; ++i) roots.paths[i] = b + "/" + kNames[i];
}

void ResetRoots() {
  // Reads the environment again, so changes made since the first use take effect. Only the move
  // happens under the lock.
  auto defaults = DefaultRoots();
  Roots& roots = TheRoots();
  std::lock_guard<std::mutex> lock(roots.mutex);
  roots.paths = std::move(defaults);
}

// Returns a copy made under the lock, so a later setter cannot change the string a caller holds.
std::string Root(Folder folder) {
  Roots& roots = TheRoots();
  std::lock_guard<std::mutex> lock(roots.mutex);
  return roots.paths[static_cast<size_t>(folder)];
}

std::wstring RootW(Folder folder) { return Utf8ToWide(Root(folder)); }

wchar_t FoldCase(wchar_t c) {
  // ASCII needs no locale: 'a' is 97, and 97 - 32 = 65 is 'A'.
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
  const locale_t locale = FoldLocale();
  // Without the locale, characters beyond ASCII fold to themselves and so match only exactly.
  return locale != static_cast<locale_t>(nullptr) ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), locale))
                                                  : c;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  // Folding maps one character to one character, so names of different lengths cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

std::string ResolveName(const std::string& dir, const std::string& name) {
  struct stat st{};
  // An empty name would make the lookup below succeed on `dir` itself.
  if (name.empty()) return std::string();
  // lstat does not follow links, so a dangling link still counts as an existing entry.
  if (lstat((dir + "/" + name).c_str(), &st) == 0) return name;
  return FindNoCase(dir, name);
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
std::string ParentOf(const std::string& real) {
  const size_t slash = real.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : real.substr(0, slash);
}

DWORD ErrorFromErrno(int error, const std::string& real) {
  switch (error) {
    // With "/t" present and "/t/x" absent, "/t/a" is a missing file but "/t/x/a" is a missing
    // path. The stat may overwrite errno, so the code being translated comes in as a parameter.
    case ENOENT: {
      struct stat st{};
      const std::string parent = ParentOf(real);
      return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ELOOP:
      return ERROR_CANT_RESOLVE_FILENAME;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EBUSY:
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    default:
      return ERROR_GEN_FAILURE;
  }
}

namespace {

// Appends each component of the real path `base` as "/name" (repeated
// separators count as one; nothing else is interpreted).
void AppendReal(std::string& out, std::string_view base) {
  size_t start = 0;
  while (start < base.size()) {
    size_t end = base.find('/', start);
    if (end == std::string_view::npos) end = base.size();
    // An empty run between separators is skipped: "/a//b/" appends "/a/b", and "/" appends
    // nothing.
    if (end > start) {
      out += '/';
      out.append(base, start, end - start);
    }
    start = end + 1;
  }
}

// The mapped path of `text` by the rules, from its text alone, written into
// `out`, which is left alone when the path is refused (false, last error
// set). No allocation beyond `out`'s growth in the usual case.
bool MapText(LPCWSTR path, std::string& out) {
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::wstring_view text(path);
  if (text.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // The limit counts the characters of the text as given. The mapped path may be longer once a
  // root or the current directory is prepended.
  if (text.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
    SetLastError(ERROR_BAD_NETPATH);
    return false;
  }

  // Components are appended as "/name"; the first `floor` characters are
  // the base (a drive's root) that ".." cannot climb out of.
  size_t floor = 0;
  size_t pos = 0;
  const wchar_t first = text[0];
  // The 0x80 test confines drive letters to ASCII, whatever iswalpha accepts in the process
  // locale.
  const bool drive = text.size() >= 2 && text[1] == L':' && first < 0x80 && std::iswalpha(static_cast<wint_t>(first));
  const bool relative = !drive && !IsSeparator(first);
  char cwd[4096];
  // Fetched before `out` is cleared, so a failure here still leaves `out` as it was.
  if (relative && getcwd(cwd, sizeof cwd) == nullptr) {
    SetLastError(ErrorFromErrno(errno, "."));
    return false;
  }
  out.clear();
  if (drive) {
    Roots& roots = TheRoots();
    std::lock_guard<std::mutex> lock(roots.mutex);
    AppendReal(out, roots.paths[static_cast<size_t>(Folder::Drives)]);
    out += '/';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(first)));
    // With the drives in "/d", "C:" gives "/d/c" and a floor of 4, so "C:\\..\\a" stays inside as
    // "/d/c/a".
    floor = out.size();
    // Text after the colon starts at the drive's root, with or without a separator: "C:a" and
    // "C:\\a" map alike.
    pos = 2;
  } else if (relative) {
    AppendReal(out, cwd);
  }

  while (pos < text.size()) {
    if (IsSeparator(text[pos])) {
      ++pos;
      continue;
    }
    size_t end = pos;
    bool ascii = true;
    while (end < text.size() && !IsSeparator(text[end])) {
      ascii = ascii && static_cast<uint32_t>(text[end]) < 0x80;
      ++end;
    }
    const std::wstring_view part = text.substr(pos, end - pos);
    pos = end;
    if (part == L".") continue;
    if (part == L"..") {
      // Cuts the last "/name" from the text, so "link/.." is the folder holding the link, not the
      // parent of its target. At the floor nothing is removed.
      if (out.size() > floor) out.resize(out.rfind('/'));
      continue;
    }
    out += '/';
    if (ascii) {
      for (wchar_t c : part) out += static_cast<char>(c);
    } else {
      out += WideToUtf8(part);
    }
  }
  // The root has no components, so it is the one result that needs its slash added.
  if (out.empty()) out = "/";
  return true;
}

// `out` (a mapped path whose exact spelling is absent) with each component
// spelled as on disk, up to the first that has no match; whether every
// component was found.
bool ResolveSpelling(std::string& out) {
  std::vector<std::string> parts;
  // Starts at 1 to step over the leading slash; "/" alone yields no parts.
  for (size_t start = 1; start < out.size();) {
    size_t end = out.find('/', start);
    if (end == std::string::npos) end = out.size();
    parts.emplace_back(out, start, end - start);
    start = end + 1;
  }
  out.clear();
  bool resolving = true;
  // `out` is rebuilt from corrected parts, so each lookup runs in a folder already spelled as on
  // disk. If only "/t/images" exists, "/T/IMAGES/New.png" becomes "/t/images/New.png" and the
  // result is false.
  for (std::string& part : parts) {
    if (resolving) {
      struct stat st{};
      const std::string exact = out + "/" + part;
      if (lstat(exact.c_str(), &st) != 0) {
        // Only a missing entry starts a search. Other failures, such as denied access, end the
        // resolving and leave the remaining parts as written.
        const int error = errno;
        const std::string found = error == ENOENT ? FindNoCase(out, part) : std::string();
        if (found.empty())
          resolving = false;
        else
          part = found;
      }
    }
    out += '/';
    out += part;
  }
  if (out.empty()) out = "/";
  return resolving;
}

}  // namespace

bool MapPath(LPCWSTR path, std::string& real) {
  if (!MapText(path, real)) return false;
  // Spelled exactly as on disk (the usual case): one look is enough.
  struct stat exactly{};
  // The result is ignored because a path with unmatched parts is still valid, for instance as the
  // name of a new file.
  if (lstat(real.c_str(), &exactly) != 0) ResolveSpelling(real);
  return true;
}

bool MapPath(LPCWSTR path, std::string& real, struct stat& facts, bool& found) {
  // On refusal neither `facts` nor `found` is written, so callers must check the return value
  // first.
  if (!MapText(path, real)) return false;
  // One look tells both that the spelling is exact and what the file is: a
  // path that stat follows to a file exists as written. Only a dangling
  // link needs the second look, which tells the spelling apart.
  found = stat(real.c_str(), &facts) == 0;
  if (found) return true;
  struct stat exactly{};
  if (lstat(real.c_str(), &exactly) == 0) return true;
  // Even with every component matched, the second stat can fail, as when the match is a dangling
  // link.
  if (ResolveSpelling(real)) found = stat(real.c_str(), &facts) == 0;
  return true;
}

}  // namespace qz::paths
