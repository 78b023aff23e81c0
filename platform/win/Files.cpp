/*
 * Implements the Win32 file, folder, search and shell-delete calls on top of POSIX. Names go
 * through MapPath to become real paths, the POSIX call runs, and errno is translated into the
 * thread's last error. Open files and searches are kernel objects in the shared handle table,
 * looked up by type on each use, so a handle of the wrong kind is refused. Searches read the whole
 * folder at the start and then step through that list. The error must be translated before any
 * other system call, since cleanup can overwrite errno.
 */
#include "win/Files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "win/PathMap.h"
#include "win/Utf.h"

namespace {

using qz::paths::ErrorFromErrno;
using qz::paths::IsSeparator;
using qz::paths::MapPath;

// Sets the last error from errno for an operation on `real`; returns FALSE.
BOOL FailErrno(const std::string& real) {
  // Reads errno, so it has to run straight after the failing call; a close or unlink in between
  // could replace the reason.
  SetLastError(ErrorFromErrno(errno, real));
  return FALSE;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Owns the descriptor and closes it when the last shared pointer goes. A call in progress holds
// its own pointer, so closing the handle meanwhile does not pull the descriptor from under it.
class FileObject : public qz::handles::KernelObject {
 public:
  FileObject(int fd, bool canRead, bool canWrite) : fd_(fd), canRead_(canRead), canWrite_(canWrite) {}
  ~FileObject() override { ::close(fd_); }
  int fd() const { return fd_; }
  bool canRead() const { return canRead_; }
  bool canWrite() const { return canWrite_; }

 private:
  int fd_;
  bool canRead_;
  bool canWrite_;
};

std::shared_ptr<FileObject> FileOf(HANDLE handle) {
  auto file = qz::handles::FindAs<FileObject>(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

FILETIME ToFileTime(const struct timespec& ts) {
  // A FILETIME counts 100 ns steps from 1601, and 11644473600 is the number of seconds from there
  // to 1970. The Unix epoch itself gives 116444736000000000 ticks, and 250 ns adds 2 since the
  // remainder is cut off.
  const uint64_t ticks =
      static_cast<uint64_t>(ts.tv_sec + 11644473600LL) * 10000000ull + static_cast<uint64_t>(ts.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// One attribute is chosen, with the folder test first, so a folder without write permission is
// still reported as a folder. For the rest, only the owner's write bit decides read-only.
DWORD AttributesOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  if ((st.st_mode & S_IWUSR) == 0) return FILE_ATTRIBUTE_READONLY;
  return FILE_ATTRIBUTE_NORMAL;
}

// The last component of `path` as written (for a rename that only changes
// the letter case, which the case-insensitive mapping would hide).
std::string LiteralName(LPCWSTR path) {
  std::wstring_view text(path);
  while (!text.empty() && IsSeparator(text.back())) text.remove_suffix(1);
  // Trailing separators are already gone, so "C:\Docs\New.TXT\" gives "New.TXT". The colon also
  // stops the scan, so "C:New.TXT" gives the same name.
  size_t start = text.size();
  while (start > 0 && !IsSeparator(text[start - 1]) && text[start - 1] != L':') --start;
  return qz::WideToUtf8(text.substr(start));
}

bool EndsWithSeparator(LPCWSTR path) {
  const size_t n = std::wcslen(path);
  return n > 0 && IsSeparator(path[n - 1]);
}

// Copies `text` and a NUL into `buffer` when it fits: the home platform's
// "length copied, or length needed with the NUL" answer.
DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD bufferLength) {
  if (buffer == nullptr && bufferLength > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // For a text of 3 characters, a buffer of 3 returns 4 and stays untouched, while a buffer of 4
  // is filled and returns 3. A null buffer of length 0 therefore asks for the size.
  if (bufferLength <= text.size()) return static_cast<DWORD>(text.size() + 1);
  std::wmemcpy(buffer, text.data(), text.size());
  buffer[text.size()] = L'\0';
  return static_cast<DWORD>(text.size());
}

bool WriteAll(int fd, const char* data, size_t size, size_t* done) {
  size_t written = 0;
  // write may accept fewer bytes than asked, so the rest is offered again. On failure errno is
  // left for the caller and `done` tells how much went out.
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done) *done = written;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (done) *done = written;
  return true;
}

// Copies the open file `in` (with status `st`) to `target`, which is created
// (exclusively when `exclusive`) or truncated. The target is removed again
// when the copy fails part-way.
BOOL CopyContents(int in, const struct stat& st, const std::string& target, bool exclusive) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (exclusive ? O_EXCL : 0);
  // The new file takes the source's permission bits, less those the process umask removes.
  const int out = ::open(target.c_str(), flags, st.st_mode & 07777);
  if (out < 0) {
    if (errno == EEXIST) return Fail(ERROR_FILE_EXISTS);
    return FailErrno(target);
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || !WriteAll(out, buffer.data(), static_cast<size_t>(n), nullptr)) {
      // The error is worked out before close and unlink, which could both change errno.
      const DWORD error = n < 0 ? ERROR_READ_FAULT : ErrorFromErrno(errno, target);
      ::close(out);
      ::unlink(target.c_str());
      return Fail(error);
    }
  }
  // Set after the last write, because writing would move the modification time forward again.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out, times);
  // Some file systems report a delayed write error only on close, so a failure here also counts as
  // a failed copy.
  if (::close(out) != 0) {
    const DWORD error = ErrorFromErrno(errno, target);
    ::unlink(target.c_str());
    return Fail(error);
  }
  return TRUE;
}

}  // namespace

// ---- file handles -----------------------------------------------------------------
HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
  std::string real;
  if (!MapPath(fileName, real)) return INVALID_HANDLE_VALUE;
  // A trailing separator names a folder, which this call does not open.
  if (EndsWithSeparator(fileName)) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  const bool canRead = (access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA)) != 0;
  const bool fullWrite = (access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA)) != 0;
  const bool appendOnly = !fullWrite && (access & FILE_APPEND_DATA) != 0;
  const bool canWrite = fullWrite || appendOnly;
  // Access without any read or write bit still opens the descriptor read-only, but canRead stays
  // false, so ReadFile refuses such a handle and only queries like the size work.
  int flags = O_CLOEXEC | (canRead && canWrite ? O_RDWR : canWrite ? O_WRONLY : O_RDONLY);
  // With append access alone, each write lands at the end of the file, wherever SetFilePointer has
  // moved the position.
  if (appendOnly) flags |= O_APPEND;
  switch (creationDisposition) {
    case CREATE_NEW:
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      flags |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      flags |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      // Truncating changes existing data, so append-only access is not enough.
      if (!fullWrite) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
      }
      flags |= O_TRUNC;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  struct stat before{};
  // Taken before the open, since afterwards a file just created could not be told from one that
  // was already there. The answer also decides the ERROR_ALREADY_EXISTS report at the end.
  const bool existed = ::stat(real.c_str(), &before) == 0;
  if (existed && S_ISDIR(before.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  const int fd = ::open(real.c_str(), flags, mode);
  if (fd < 0) {
    // EEXIST comes from the exclusive create of CREATE_NEW.
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno, real));
    return INVALID_HANDLE_VALUE;
  }
  struct stat st{};
  // Checked again on the descriptor, because the path may have come to name something else between
  // the stat and the open.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = qz::handles::Register(std::make_shared<FileObject>(fd, canRead, canWrite));
  const bool reportsExisting = creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS;
  // The call has succeeded in both cases; the last error is how a caller learns whether
  // CREATE_ALWAYS or OPEN_ALWAYS found a file.
  SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
  if (read) *read = 0;
  // Overlapped requests are refused outright, as every transfer here is synchronous.
  if (overlapped != nullptr || (buffer == nullptr && toRead > 0)) return Fail(ERROR_INVALID_PARAMETER);
  auto object = FileOf(file);
  if (!object) return FALSE;
  if (!object->canRead()) return Fail(ERROR_ACCESS_DENIED);
  DWORD done = 0;
  // Reads on until the request is filled or the file ends. At the end of the file the call
  // succeeds with a count of 0, which is how callers detect it.
  while (done < toRead) {
    const ssize_t n = ::read(object->fd(), static_cast<char*>(buffer) + done, toRead - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (read) *read = done;
      return Fail(errno == EISDIR ? ERROR_ACCESS_DENIED : ERROR_READ_FAULT);
    }
    done += static_cast<DWORD>(n);
  }
  if (read) *read = done;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped) {
  if (written) *written = 0;
  if (overlapped != nullptr || (buffer == nullptr && toWrite > 0)) return Fail(ERROR_INVALID_PARAMETER);
  auto object = FileOf(file);
  if (!object) return FALSE;
  if (!object->canWrite()) return Fail(ERROR_ACCESS_DENIED);
  size_t done = 0;
  const bool ok = WriteAll(object->fd(), static_cast<const char*>(buffer), toWrite, &done);
  // The count is stored even when the write failed, so the caller can see a partial write.
  if (written) *written = static_cast<DWORD>(done);
  if (!ok) return Fail(errno == ENOSPC || errno == EDQUOT ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
  auto object = FileOf(file);
  if (!object) return INVALID_SET_FILE_POINTER;
  int whence;
  switch (moveMethod) {
    case FILE_BEGIN:
      whence = SEEK_SET;
      break;
    case FILE_CURRENT:
      whence = SEEK_CUR;
      break;
    case FILE_END:
      whence = SEEK_END;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
  }
  // With a high part, the low part is taken as unsigned: high 1 and low 0 give 4294967296, and
  // high -1 with low -10 gives -10. Without one, the low part is sign-extended, so -10 alone also
  // means ten bytes back.
  const int64_t offset = distanceHigh != nullptr
                             ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                    static_cast<uint32_t>(distance))
                             : static_cast<int64_t>(distance);
  // Work out the target first so that a seek before the start is reported
  // as the home platform does and the position stays where it was.
  off_t base = 0;
  if (whence == SEEK_CUR) {
    base = ::lseek(object->fd(), 0, SEEK_CUR);
  } else if (whence == SEEK_END) {
    struct stat st{};
    base = ::fstat(object->fd(), &st) == 0 ? st.st_size : -1;
  }
  if (base < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  // From base 100 an offset of -100 is accepted and lands on 0, while -101 is refused.
  if (offset < 0 && -offset > base) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  const off_t position = ::lseek(object->fd(), static_cast<off_t>(base + offset), SEEK_SET);
  if (position < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
  // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so callers rely on the
  // cleared last error to tell success from failure.
  SetLastError(NO_ERROR);
  return static_cast<DWORD>(position);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return INVALID_FILE_SIZE;
  if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size.u.HighPart);
  // Cleared for the same reason as in SetFilePointer: a low half of 0xFFFFFFFF may be part of a
  // real size.
  SetLastError(NO_ERROR);
  return size.u.LowPart;
}

BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
  if (size == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  auto object = FileOf(file);
  if (!object) return FALSE;
  struct stat st{};
  if (::fstat(object->fd(), &st) != 0) return Fail(ERROR_INVALID_HANDLE);
  size->QuadPart = st.st_size;
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
  auto object = FileOf(file);
  if (!object) return FALSE;
  // fsync answers EINVAL for objects that cannot be synchronised, such as pipes; there is nothing
  // to flush, so that counts as success.
  if (::fsync(object->fd()) != 0 && errno != EINVAL) return Fail(ERROR_WRITE_FAULT);
  return TRUE;
}

// ---- files and folders by name ---------------------------------------------------
BOOL DeleteFileW(LPCWSTR fileName) {
  std::string real;
  if (!MapPath(fileName, real)) return FALSE;
  struct stat st{};
  // lstat looks at the entry itself, so a symbolic link is deleted as a link, even when it points
  // to a folder.
  if (::lstat(real.c_str(), &st) != 0) return FailErrno(real);
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (::unlink(real.c_str()) != 0) return FailErrno(real);
  return TRUE;
}

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
  std::string from, to;
  if (!MapPath(existingFileName, from) || !MapPath(newFileName, to)) return FALSE;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailErrno(from);
  struct stat st{};
  BOOL result = FALSE;
  struct stat target{};
  if (::fstat(in, &st) != 0) {
    result = FailErrno(from);
  } else if (S_ISDIR(st.st_mode)) {
    result = Fail(ERROR_ACCESS_DENIED);
  } else if (::stat(to.c_str(), &target) == 0) {
    // Device and inode together identify a file, so this finds a copy onto itself through another
    // spelling or a link. It must come before CopyContents, whose O_TRUNC would empty the source
    // before it was read.
    if (target.st_dev == st.st_dev && target.st_ino == st.st_ino)
      result = Fail(ERROR_SHARING_VIOLATION);
    else if (S_ISDIR(target.st_mode))
      result = Fail(ERROR_ACCESS_DENIED);
    else if (failIfExists)
      result = Fail(ERROR_FILE_EXISTS);
    else
      result = CopyContents(in, st, to, false);
  } else {
    // The target was absent a moment ago; the exclusive flag makes the open fail if one has
    // appeared since and the caller wants no overwrite.
    result = CopyContents(in, st, to, failIfExists != FALSE);
  }
  ::close(in);
  return result;
}

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
  if (newFileName == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  std::string from, to;
  if (!MapPath(existingFileName, from) || !MapPath(newFileName, to)) return FALSE;
  struct stat source{};
  if (::lstat(from.c_str(), &source) != 0) return FailErrno(from);
  struct stat target{};
  const bool targetExists = ::lstat(to.c_str(), &target) == 0;
  if (targetExists && target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
    // The same entry under another letter case: rename to the spelling given.
    const std::string spelled = qz::paths::ParentOf(to) + "/" + LiteralName(newFileName);
    // The entry already has the requested spelling, so there is nothing to rename.
    if (spelled == from) return TRUE;
    if (::rename(from.c_str(), spelled.c_str()) != 0) return FailErrno(spelled);
    return TRUE;
  }
  if (targetExists) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
    // Only a non-folder may replace a non-folder.
    if (S_ISDIR(target.st_mode) || S_ISDIR(source.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  }
  int error = 0;
  if (!targetExists) {
    // Refuses to replace a target that appeared meanwhile.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
    error = errno;
    if (error == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    // EINVAL and ENOSYS mean the file system or kernel lacks the no-replace rename, so the plain
    // rename below is tried. EXDEV goes on to the copy, and other errors are final.
    if (error != EINVAL && error != ENOSYS && error != EXDEV) return FailErrno(to);
  }
  if (error != EXDEV) {
    if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
    error = errno;
  }
  if (error != EXDEV) {
    // FailErrno reads errno, so the saved value is put back first.
    errno = error;
    return FailErrno(to);
  }
  // A move between file systems needs a copy, which the caller must allow and which works for
  // regular files only; folders and links are refused.
  if (!(flags & MOVEFILE_COPY_ALLOWED) || !S_ISREG(source.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
  if (!CopyFileW(existingFileName, newFileName, FALSE)) return FALSE;
  // The source goes only after the copy has succeeded. If this unlink fails, both files exist and
  // the call reports failure.
  if (::unlink(from.c_str()) != 0) return FailErrno(from);
  return TRUE;
}

BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName) {
  // The replace flag is not passed, so an existing target is refused unless it is the source
  // itself under another letter case.
  return MoveFileExW(existingFileName, newFileName, MOVEFILE_COPY_ALLOWED);
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
  std::string real;
  if (!MapPath(fileName, real)) return INVALID_FILE_ATTRIBUTES;
  struct stat st{};
  if (::stat(real.c_str(), &st) != 0) {
    SetLastError(ErrorFromErrno(errno, real));
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st);
}

BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes) {
  std::string real;
  if (!MapPath(fileName, real)) return FALSE;
  struct stat st{};
  if (::stat(real.c_str(), &st) != 0) return FailErrno(real);
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security) {
  std::string real;
  if (!MapPath(pathName, real)) return FALSE;
  if (::mkdir(real.c_str(), 0777) != 0) {
    // mkdir reports ENOENT when a parent folder is missing, since the last component is not
    // expected to exist.
    if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
    return FailErrno(real);
  }
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR pathName) {
  std::string real;
  if (!MapPath(pathName, real)) return FALSE;
  struct stat st{};
  if (::lstat(real.c_str(), &st) != 0) return FailErrno(real);
  // A link to a folder is removed as a link and the folder it points to is left alone; a dangling
  // link or one to a file is refused.
  if (S_ISLNK(st.st_mode)) {
    struct stat pointed{};
    if (::stat(real.c_str(), &pointed) != 0 || !S_ISDIR(pointed.st_mode)) return Fail(ERROR_DIRECTORY);
    if (::unlink(real.c_str()) != 0) return FailErrno(real);
    return TRUE;
  }
  if (!S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
  if (::rmdir(real.c_str()) != 0) {
    // POSIX allows either code for a folder that still has entries.
    if (errno == ENOTEMPTY || errno == EEXIST) return Fail(ERROR_DIR_NOT_EMPTY);
    return FailErrno(real);
  }
  return TRUE;
}

// ---- searches -------------------------------------------------------------------------
namespace {

struct FoundEntry {
  std::wstring name;
  std::wstring folded;
  DWORD attributes;
  uint64_t size;
  FILETIME created, accessed, written;
};

// The complete, sorted result of one search. Files created or deleted after FindFirstFileW do not
// change what the handle returns; `next` is the index of the entry FindNextFileW gives out.
class FindObject : public qz::handles::KernelObject {
 public:
  std::vector<FoundEntry> entries;
  size_t next = 0;
};

std::wstring Folded(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = qz::paths::FoldCase(c);
  return out;
}

// Wildcard match of folded texts: "*" any run, "?" one character.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
  // Only the latest star is remembered; on a mismatch it swallows one more character and matching
  // resumes after it. For "a*c" and "abcc" the star first takes "b", then the pattern ends too
  // early, so it grows to "bc" and the last "c" matches.
  size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::wstring_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

void Fill(const FoundEntry& entry, LPWIN32_FIND_DATAW data) {
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = entry.attributes;
  data->ftCreationTime = entry.created;
  data->ftLastAccessTime = entry.accessed;
  data->ftLastWriteTime = entry.written;
  data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(entry.size);
  // Longer names are cut to MAX_PATH - 1 characters, and the memset above has already supplied the
  // closing NUL.
  const size_t n = std::min<size_t>(entry.name.size(), MAX_PATH - 1);
  std::wmemcpy(data->cFileName, entry.name.data(), n);
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData) {
  if (fileName == nullptr || findData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring_view text(fileName);
  if (text.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  size_t cut = text.size();
  while (cut > 0 && !IsSeparator(text[cut - 1])) --cut;
  // Splits the text into folder and pattern: "docs\*.txt" gives "docs\" and "*.txt". "C:*.txt" has
  // no separator, so the cut goes after the colon and the folder becomes "C:\" below.
  if (cut == 0 && text.size() >= 2 && text[1] == L':') cut = 2;
  std::wstring folder(text.substr(0, cut));
  const std::wstring pattern(text.substr(cut));
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (folder.empty()) folder = L".";
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  std::string real;
  if (!MapPath(folder.c_str(), real)) return INVALID_HANDLE_VALUE;
  DIR* dir = ::opendir(real.c_str());
  if (dir == nullptr) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno, real));
    return INVALID_HANDLE_VALUE;
  }
  // By Windows convention "*.*" means every name, including those without a dot, which the literal
  // pattern would miss.
  const std::wstring foldedPattern = pattern == L"*.*" ? std::wstring(L"*") : Folded(pattern);
  auto search = std::make_shared<FindObject>();
  const std::string prefix = real == "/" ? real : real + "/";
  while (struct dirent* entry = ::readdir(dir)) {
    const std::string_view raw(entry->d_name);
    // The root folder is listed without its dot entries; other folders return them when they match
    // the pattern.
    if (real == "/" && (raw == "." || raw == "..")) continue;
    std::wstring name = qz::Utf8ToWide(raw);
    std::wstring folded = Folded(name);
    if (!Matches(foldedPattern, folded)) continue;
    struct stat st{};
    const std::string full = prefix + std::string(raw);
    // stat describes what a link points to; lstat is the fallback that keeps a dangling link in
    // the list. An entry that has vanished since readdir fails both and is skipped.
    if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) continue;
    search->entries.push_back(FoundEntry{std::move(name), std::move(folded), AttributesOf(st),
                                         static_cast<uint64_t>(S_ISDIR(st.st_mode) ? 0 : st.st_size),
                                         ToFileTime(st.st_ctim), ToFileTime(st.st_atim), ToFileTime(st.st_mtim)});
  }
  ::closedir(dir);
  if (search->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // readdir promises no order, so entries are sorted without regard to case. Names that differ
  // only in case are ordered by their exact spelling, which keeps the result repeatable.
  std::sort(search->entries.begin(), search->entries.end(), [](const FoundEntry& a, const FoundEntry& b) {
    return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
  });
  Fill(search->entries[0], findData);
  search->next = 1;
  return qz::handles::Register(search);
}

BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData) {
  auto search = qz::handles::FindAs<FindObject>(findFile);
  if (!search) return Fail(ERROR_INVALID_HANDLE);
  if (findData == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  if (search->next >= search->entries.size()) return Fail(ERROR_NO_MORE_FILES);
  Fill(search->entries[search->next++], findData);
  return TRUE;
}

BOOL FindClose(HANDLE findFile) {
  // The type is checked first so that a file handle passed by mistake is refused, not closed.
  if (!qz::handles::FindAs<FindObject>(findFile)) return Fail(ERROR_INVALID_HANDLE);
  return CloseHandle(findFile);
}

// ---- temporary, current and system folders ------------------------------------------
namespace {

// Creates `real` and its missing parents; false with errno set when a
// component cannot be made (or is not a folder: ENOTDIR).
bool MakeFolders(const std::string& real, bool* existed = nullptr) {
  struct stat st{};
  if (::stat(real.c_str(), &st) == 0) {
    if (existed) *existed = true;
    if (S_ISDIR(st.st_mode)) return true;
    // EEXIST says the full path itself is not a folder, while ENOTDIR below is about a component
    // on the way; SHCreateDirectoryExW reports the two differently.
    errno = EEXIST;
    return false;
  }
  if (existed) *existed = false;
  // The search starts at 1 to pass over the leading slash. For "/a/b/c" the prefixes are "/a",
  // "/a/b" and "/a/b/c", and the round without a further slash is the last.
  for (size_t slash = real.find('/', 1);; slash = real.find('/', slash + 1)) {
    const std::string prefix = slash == std::string::npos ? real : real.substr(0, slash);
    // EEXIST is accepted because parents usually exist and another process may create one at the
    // same time; the stat then checks that it is a folder.
    if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (::stat(prefix.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
      errno = ENOTDIR;
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  const std::string root = qz::paths::Root(qz::paths::Folder::Temp);
  MakeFolders(root);
  return CopyOut(qz::Utf8ToWide(root) + L"\\", buffer, bufferLength);
}

UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
  if (path == nullptr || tempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring base(path);
  if (!base.empty() && !IsSeparator(base.back())) base += L'\\';
  if (prefix != nullptr) base.append(prefix, std::min<size_t>(std::wcslen(prefix), 3));
  constexpr size_t kTail = 8;  // "XXXX.TMP"
  // Leaves room for the tail and the NUL: a base of 251 characters gives 259 and passes, while 252
  // is refused.
  if (base.size() + kTail >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  std::string folder;
  struct stat st{};
  if (!MapPath(*path != L'\0' ? path : L".", folder) || ::stat(folder.c_str(), &st) != 0 ||
      !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  auto compose = [&](UINT number) {
    wchar_t tail[kTail + 1];
    // Only the low 16 bits enter the name, so 0x12AB gives "12AB.TMP".
    std::swprintf(tail, kTail + 1, L"%04X.TMP", number & 0xFFFF);
    return base + tail;
  };
  // With a number from the caller the name is only composed: no file is created and an existing
  // one is not looked for.
  if (unique != 0) {
    const std::wstring name = compose(unique);
    std::wmemcpy(tempFileName, name.c_str(), name.size() + 1);
    return unique;
  }
  static std::atomic<UINT> counter{0};
  // The counter moves on with each call, so calls within the same clock tick start from different
  // numbers.
  UINT number = (GetTickCount() ^ (GetCurrentProcessId() << 4) ^ counter.fetch_add(0x9E37)) & 0xFFFF;
  for (UINT attempt = 0; attempt < 0x10000; ++attempt, number = (number + 1) & 0xFFFF) {
    // Zero is skipped because a return value of 0 means failure.
    if (number == 0) continue;
    const std::wstring name = compose(number);
    std::string real;
    if (!MapPath(name.c_str(), real)) return 0;
    // The exclusive create tests and claims the name in one step, so two processes cannot both get
    // it. The empty file stays behind to hold the name.
    const int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      SetLastError(ErrorFromErrno(errno, real));
      return 0;
    }
    ::close(fd);
    std::wmemcpy(tempFileName, name.c_str(), name.size() + 1);
    return number;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer) {
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) {
    SetLastError(ErrorFromErrno(errno, "."));
    return 0;
  }
  return CopyOut(qz::Utf8ToWide(cwd), buffer, bufferLength);
}

BOOL SetCurrentDirectoryW(LPCWSTR pathName) {
  std::string real;
  if (!MapPath(pathName, real)) return FALSE;
  if (::chdir(real.c_str()) != 0) {
    if (errno == ENOTDIR) return Fail(ERROR_DIRECTORY);
    return FailErrno(real);
  }
  return TRUE;
}

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) {
  return static_cast<UINT>(CopyOut(L"C:\\Windows", buffer, size));
}

// ---- shell folder operations ------------------------------------------------------------
int SHCreateDirectoryExW(HWND window, LPCWSTR path, const SECURITY_ATTRIBUTES* security) {
  auto result = [](int code) {
    SetLastError(static_cast<DWORD>(code));
    return code;
  };
  if (path == nullptr) return result(ERROR_BAD_PATHNAME);
  // Relative paths are refused; the first test before && keeps an empty string from being read
  // past its NUL.
  const bool absolute = IsSeparator(path[0]) || (path[0] != L'\0' && path[1] == L':');
  if (!absolute) return result(ERROR_BAD_PATHNAME);
  std::string real;
  if (!MapPath(path, real)) return result(static_cast<int>(GetLastError()));
  bool existed = false;
  if (MakeFolders(real, &existed)) return result(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  if (errno == EEXIST) return result(ERROR_FILE_EXISTS);
  if (errno == ENOTDIR) return result(ERROR_PATH_NOT_FOUND);
  return result(static_cast<int>(ErrorFromErrno(errno, real)));
}

namespace {

// Deletes everything inside the open folder `fd` (taken over and closed),
// never following a symbolic link. Returns 0 or the first error.
DWORD RemoveContents(int fd, const std::string& where) {
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    // A failed fdopendir does not take over the descriptor, so it is closed here; on success
    // closedir does that.
    const DWORD error = ErrorFromErrno(errno, where);
    ::close(fd);
    return error;
  }
  // The names are gathered before anything is deleted, because removing entries while readdir runs
  // may make it skip some.
  std::vector<std::string> names;
  while (struct dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int dfd = ::dirfd(dir);
  DWORD first = 0;
  for (const std::string& name : names) {
    struct stat st{};
    // Lookups go through the open folder, not its path, so they stay inside it even if it is
    // renamed meanwhile. An entry that is already gone is no error.
    if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    DWORD error = 0;
    if (S_ISDIR(st.st_mode)) {
      // O_NOFOLLOW makes the open fail if the folder was exchanged for a link after the check
      // above.
      const int sub = ::openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      error = sub < 0 ? ErrorFromErrno(errno, where + "/" + name) : RemoveContents(sub, where + "/" + name);
      if (error == 0 && ::unlinkat(dfd, name.c_str(), AT_REMOVEDIR) != 0)
        error = ErrorFromErrno(errno, where + "/" + name);
    } else if (::unlinkat(dfd, name.c_str(), 0) != 0) {
      error = ErrorFromErrno(errno, where + "/" + name);
    }
    // Deletion goes on after a failure, so as much as possible is removed, and the first error is
    // the one reported.
    if (first == 0) first = error;
  }
  ::closedir(dir);
  return first;
}

DWORD DeleteTree(const std::string& real) {
  struct stat st{};
  if (::lstat(real.c_str(), &st) != 0) return ErrorFromErrno(errno, real);
  // Files and symbolic links, including links to folders, are removed directly without looking
  // behind them.
  if (!S_ISDIR(st.st_mode)) return ::unlink(real.c_str()) == 0 ? 0 : ErrorFromErrno(errno, real);
  const int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno, real);
  const DWORD error = RemoveContents(fd, real);
  if (error != 0) return error;
  return ::rmdir(real.c_str()) == 0 ? 0 : ErrorFromErrno(errno, real);
}

}  // namespace

int SHFileOperationW(LPSHFILEOPSTRUCTW operation) {
  if (operation == nullptr || operation->pFrom == nullptr) return ERROR_INVALID_PARAMETER;
  operation->fAnyOperationsAborted = FALSE;
  if (operation->wFunc != FO_DELETE) return ERROR_INVALID_FUNCTION;
  DWORD first = 0;
  // pFrom holds names that each end in a NUL, with an extra NUL after the last. Stepping by length
  // plus one moves from "A" to "B", and the empty entry ends the loop.
  for (LPCWSTR entry = operation->pFrom; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    std::string real;
    DWORD error = 0;
    if (!MapPath(entry, real))
      error = GetLastError();
    else if (real == "/")
      error = ERROR_ACCESS_DENIED;
    else
      error = DeleteTree(real);
    // A failed entry does not stop the rest; the first error becomes the result.
    if (first == 0) first = error;
  }
  return static_cast<int>(first);
}
