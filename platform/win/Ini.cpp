/*
 * Reads and writes ini files as lists of text lines, without a cache. Load reads the whole file,
 * splits it into lines and remembers the encoding. SectionOf, KeyOf and ValueOf parse single lines
 * on demand, so comments, blank lines and unknown text simply stay in the list. The read calls
 * search that list and copy the result out, falling back to the default when nothing matches. The
 * write call holds one mutex from Load to Save, edits the lines, encodes them as they were found
 * and swaps the file by rename.
 */
#include "win/Ini.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "win/Kernel.h"
#include "win/PathMap.h"
#include "win/Utf.h"

namespace {

using qz::paths::EqualsNoCase;

enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

struct IniText {
  std::vector<std::wstring> lines;
  Encoding encoding = Encoding::Utf8;
  // False when the file could not be read, which includes a file that is not there. An empty file
  // gives true with no lines.
  bool exists = false;
};

// A carriage return counts as blank because Load strips only one from a line's end; Trim removes
// the others.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; }

// The result is a view into `text` and must not outlive the caller's characters.
std::wstring_view Trim(std::wstring_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The real path of an ini file name (a bare name lives in the Windows folder).
bool IniPath(LPCWSTR fileName, std::string& real) {
  if (fileName == nullptr) fileName = L"win.ini";
  std::wstring_view name(fileName);
  // A colon in second place marks a drive, so "C:my.ini" goes to MapPath unchanged, while "my.ini"
  // becomes "C:\Windows\my.ini".
  if (name.find_first_of(L"\\/") == std::wstring_view::npos && !(name.size() >= 2 && name[1] == L':'))
    return qz::paths::MapPath((L"C:\\Windows\\" + std::wstring(name)).c_str(), real);
  return qz::paths::MapPath(fileName, real);
}

bool ReadBytes(const std::string& real, std::string& bytes) {
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal can interrupt the read before data arrives; that is no failure, so read again.
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

IniText Load(const std::string& real) {
  IniText ini;
  std::string bytes;
  if (!ReadBytes(real, bytes)) return ini;
  ini.exists = true;
  std::wstring text;
  // Joins the bytes by hand, so the result does not depend on the machine's byte order: 41 00 in a
  // little-endian file and 00 41 in a big-endian one both give 0x0041.
  auto utf16 = [&](size_t start, bool little) {
    std::u16string units;
    units.reserve((bytes.size() - start) / 2);
    // Testing i + 1 drops an odd last byte instead of reading past the end.
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
      units.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return qz::Utf16ToWide(units);
  };
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    ini.encoding = Encoding::Utf16Le;
    text = utf16(2, true);
  } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    ini.encoding = Encoding::Utf16Be;
    text = utf16(2, false);
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    ini.encoding = Encoding::Utf8Bom;
    text = qz::Utf8ToWide(std::string_view(bytes).substr(3));
  } else {
    text = qz::Utf8ToWide(bytes);
  }
  size_t start = 0;
  // A break at the very end opens no extra line: "a\nb\n" gives two lines, "a\n\nb" three. Encode
  // can therefore end each line with a break without the file growing at each write.
  while (start < text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    ini.lines.push_back(std::move(line));
    start = end + 1;
  }
  return ini;
}

// The section a line opens, if it is a "[name]" line.
std::optional<std::wstring_view> SectionOf(std::wstring_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != L'[') return std::nullopt;
  line.remove_prefix(1);
  const size_t close = line.find(L']');
  // A missing "]" is tolerated and the rest of the line becomes the name. Text after the first "]"
  // is ignored, so "[ a ] x" gives "a".
  return Trim(close == std::wstring_view::npos ? line : line.substr(0, close));
}

// The key of a "key=value" line (not a comment, not a section).
std::optional<std::wstring_view> KeyOf(std::wstring_view line) {
  const std::wstring_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == L';' || trimmed.front() == L'[') return std::nullopt;
  const size_t equals = line.find(L'=');
  if (equals == std::wstring_view::npos) return std::nullopt;
  return Trim(line.substr(0, equals));
}

// Needs a line in which KeyOf found a key. Only the first "=" splits, so "a = b=c" gives "b=c".
std::wstring ValueOf(std::wstring_view line) {
  std::wstring_view value = Trim(line.substr(line.find(L'=') + 1));
  // The size test keeps a lone quote from being its own partner. Trimming came first, so blanks
  // inside the quotes survive.
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::wstring(value);
}

// Calls `visit(index, key)` for every key line of every section named
// `section`; stops when it returns true.
template <class Visit>
void ForEachKey(const IniText& ini, std::wstring_view section, Visit visit) {
  bool inside = false;
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    if (auto name = SectionOf(ini.lines[i])) {
      // Set anew at each header, so later sections of the same name are visited too, and lines
      // above the first header never are.
      inside = EqualsNoCase(*name, section);
      continue;
    }
    if (!inside) continue;
    if (auto key = KeyOf(ini.lines[i]))
      if (visit(i, *key)) return;
  }
}

std::optional<std::wstring> Lookup(const IniText& ini, std::wstring_view section, std::wstring_view key) {
  std::optional<std::wstring> found;
  ForEachKey(ini, section, [&](size_t i, std::wstring_view name) {
    if (!EqualsNoCase(name, key)) return false;
    found = ValueOf(ini.lines[i]);
    // Ends the walk at the first match, so later duplicates are not looked at.
    return true;
  });
  return found;
}

void AddUnique(std::vector<std::wstring>& names, std::wstring_view name) {
  for (const std::wstring& known : names)
    if (EqualsNoCase(known, name)) return;
  names.emplace_back(name);
}

DWORD CopyValue(std::wstring_view value, LPWSTR buffer, DWORD size) {
  // `size` must be at least 1, which GetPrivateProfileStringW checks; with 0, size - 1 would wrap
  // to a huge count.
  const size_t n = std::min<size_t>(value.size(), size - 1);
  std::wmemcpy(buffer, value.data(), n);
  buffer[n] = L'\0';
  return static_cast<DWORD>(n);
}

DWORD CopyList(const std::vector<std::wstring>& names, LPWSTR buffer, DWORD size) {
  if (size < 2) {
    buffer[0] = L'\0';
    return 0;
  }
  size_t at = 0;
  for (const std::wstring& name : names) {
    if (at + name.size() + 1 > size - 1) {
      // Cut: keep what fits and end the list with two NULs.
      const size_t room = size - 2 - at;
      std::wmemcpy(buffer + at, name.data(), std::min(room, name.size()));
      buffer[size - 2] = L'\0';
      buffer[size - 1] = L'\0';
      return size - 2;
    }
    std::wmemcpy(buffer + at, name.data(), name.size());
    at += name.size();
    buffer[at++] = L'\0';
  }
  // The closing NUL is not counted: "ab" and "cd" with their NULs fill places 0 to 5, this one
  // goes to 6, and 6 is returned. An empty list gives one NUL and 0.
  buffer[at] = L'\0';
  return static_cast<DWORD>(at);
}

std::string Encode(const IniText& ini) {
  std::wstring text;
  // The last line gets a break even if it had none in the file, and plain "\n" ends become "\r\n".
  for (const std::wstring& line : ini.lines) {
    text += line;
    text += L"\r\n";
  }
  switch (ini.encoding) {
    case Encoding::Utf8:
      return qz::WideToUtf8(text);
    case Encoding::Utf8Bom:
      return "\xEF\xBB\xBF" + qz::WideToUtf8(text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      const bool little = ini.encoding == Encoding::Utf16Le;
      const std::u16string units = qz::WideToUtf16(text);
      std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
      bytes.reserve(2 + units.size() * 2);
      for (char16_t u : units) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        bytes.push_back(little ? lo : hi);
        bytes.push_back(little ? hi : lo);
      }
      return bytes;
    }
  }
  return std::string();
}

// Replaces the file at `real` with `bytes` in one rename.
bool Save(const std::string& real, const std::string& bytes) {
  // Together with the process id this keeps the temporary names of concurrent saves apart.
  static std::atomic<unsigned> counter{0};
  // Write through a symbolic link, not over it.
  char resolved[4096];
  // realpath gives null for a file that does not exist yet; the mapped name is then used as it is.
  const std::string target = ::realpath(real.c_str(), resolved) != nullptr ? std::string(resolved) : real;
  // The temporary file sits in the target's folder because rename cannot move a file between file
  // systems.
  const std::string temp = target + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
  struct stat st{};
  const bool existed = ::stat(target.c_str(), &st) == 0;
  // O_EXCL turns an existing temporary name into an error instead of writing into it. A replaced
  // file hands on its permission bits, less those the umask removes.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? (st.st_mode & 07777) : 0666);
  if (fd < 0) {
    // With O_CREAT, ENOENT points to a missing folder, not a missing file.
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : qz::paths::ErrorFromErrno(errno, temp));
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    done += static_cast<size_t>(n);
  }
  // Keeps the error of the failed write before close can overwrite errno.
  const int writeError = done == bytes.size() ? 0 : errno;
  // rename comes last, so the target is replaced only after all bytes were written and close
  // reported no error. A failure in an earlier step skips it and the old file stays.
  if (::close(fd) != 0 || writeError != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    SetLastError(qz::paths::ErrorFromErrno(writeError ? writeError : errno, target));
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool HasLineBreak(std::wstring_view text) { return text.find_first_of(L"\r\n") != std::wstring_view::npos; }

// Allocated and never freed, so the mutex stays usable for code that still runs during process
// exit.
std::mutex& WriteMutex() {
  static std::mutex* mutex = new std::mutex();
  return *mutex;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName) {
  if (buffer == nullptr || size == 0) return 0;
  std::string real;
  IniText ini;
  // When the name cannot be mapped, `ini` stays empty and the call goes on to the default or an
  // empty list.
  if (IniPath(fileName, real)) ini = Load(real);
  if (section == nullptr) {
    std::vector<std::wstring> names;
    for (const std::wstring& line : ini.lines)
      if (auto name = SectionOf(line)) AddUnique(names, *name);
    return CopyList(names, buffer, size);
  }
  if (key == nullptr) {
    std::vector<std::wstring> names;
    ForEachKey(ini, section, [&](size_t, std::wstring_view name) {
      AddUnique(names, name);
      return false;
    });
    return CopyList(names, buffer, size);
  }
  if (auto value = Lookup(ini, section, key)) return CopyValue(*value, buffer, size);
  std::wstring_view fallback = defaultValue != nullptr ? std::wstring_view(defaultValue) : std::wstring_view();
  while (!fallback.empty() && IsBlank(fallback.back())) fallback.remove_suffix(1);
  return CopyValue(fallback, buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
  std::string real;
  if (section == nullptr || key == nullptr || !IniPath(fileName, real)) return static_cast<UINT>(defaultValue);
  const std::optional<std::wstring> value = Lookup(Load(real), section, key);
  if (!value) return static_cast<UINT>(defaultValue);
  size_t i = 0;
  bool negative = false;
  if (i < value->size() && ((*value)[i] == L'-' || (*value)[i] == L'+')) negative = (*value)[i++] == L'-';
  int64_t number = 0;
  for (; i < value->size() && (*value)[i] >= L'0' && (*value)[i] <= L'9'; ++i) {
    number = number * 10 + ((*value)[i] - L'0');
    // Clamping in each round keeps long digit strings from overflowing. The limit is 2^31, one
    // above the largest INT, so "-2147483648" comes out exactly; a positive 2147483648 is lowered
    // to 2147483647 after the loop.
    if (number > 0x80000000LL) number = 0x80000000LL;
  }
  if (negative) number = -number;
  if (number > 0x7FFFFFFFLL) number = 0x7FFFFFFFLL;
  // Negative numbers come back in two's complement: "-1" gives 0xFFFFFFFF.
  return static_cast<UINT>(static_cast<INT>(number));
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  if (section == nullptr) {
    // The home platform's "flush the cache" call; there is no cache.
    if (key == nullptr && value == nullptr) return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::wstring_view sectionName = Trim(section);
  std::wstring_view keyName;
  if (key != nullptr) keyName = Trim(key);
  // Refuses names that the parsers above would read back differently: "]" would end the section
  // name early, "=" the key, and a leading "[" or ";" would make the line a header or a comment.
  if (sectionName.empty() || HasLineBreak(section) || std::wcschr(section, L']') != nullptr ||
      (key != nullptr && (keyName.empty() || HasLineBreak(key) || std::wcschr(key, L'=') != nullptr ||
                          keyName.front() == L'[' || keyName.front() == L';')) ||
      (value != nullptr && HasLineBreak(value))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string real;
  if (!IniPath(fileName, real)) return FALSE;

  // Covers load, edit and save together; otherwise two threads could load the same text and the
  // later save would drop the earlier change.
  std::lock_guard<std::mutex> lock(WriteMutex());
  IniText ini = Load(real);
  std::vector<std::wstring>& lines = ini.lines;
  bool changed = false;

  if (key == nullptr || value == nullptr) {
    // Delete the section(s) or the key wherever the name appears.
    std::vector<std::wstring> kept;
    kept.reserve(lines.size());
    bool inside = false;
    for (std::wstring& line : lines) {
      // Updated before the drop test, so deleting a section takes its header along with everything
      // up to the next header, comments included.
      if (auto name = SectionOf(line)) inside = EqualsNoCase(*name, sectionName);
      bool drop = false;
      if (inside) {
        if (key == nullptr) {
          drop = true;
        } else if (auto name = KeyOf(line)) {
          drop = EqualsNoCase(*name, keyName);
        }
      }
      if (drop)
        changed = true;
      else
        kept.push_back(std::move(line));
    }
    lines = std::move(kept);
    // Deleting something that is not there succeeds and neither creates nor rewrites the file.
    if (!changed) return TRUE;
  } else {
    // Replace the first occurrence of the key, else add it at the end of the
    // first section of that name, else add the section.
    std::optional<size_t> header, found, lastEntry;
    bool inside = false;
    for (size_t i = 0; i < lines.size() && !found; ++i) {
      if (auto name = SectionOf(lines[i])) {
        // Only the first section of that name is searched. A key in a later one stays, but the
        // line added to the first is found before it on reading.
        if (inside) break;
        inside = EqualsNoCase(*name, sectionName);
        if (inside) header = lastEntry = i;
        continue;
      }
      if (!inside) continue;
      // Blank lines do not move `lastEntry`, so the gap before the next section stays below a new
      // key. With "[a]", "x=1", "", "[b]" it is 1 and the new line goes in at index 2.
      if (!Trim(lines[i]).empty()) lastEntry = i;
      if (auto name = KeyOf(lines[i]))
        if (EqualsNoCase(*name, keyName)) found = i;
    }
    if (found) {
      const std::wstring& old = lines[*found];
      // Keeps everything up to the "=", so "Key = old" set to "new" becomes "Key =new".
      std::wstring line = old.substr(0, old.find(L'=') + 1) + value;
      changed = line != old;
      lines[*found] = std::move(line);
    } else if (header) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastEntry + 1), std::wstring(keyName) + L"=" + value);
      changed = true;
    } else {
      lines.push_back(L"[" + std::wstring(sectionName) + L"]");
      lines.push_back(std::wstring(keyName) + L"=" + value);
      changed = true;
    }
    if (!changed && ini.exists) return TRUE;
  }
  return Save(real, Encode(ini)) ? TRUE : FALSE;
}
