// Files and folders: handles, copies and moves, attributes, searches, the
// temporary and current folders, and the shell's folder creation and
// deletion. Every path goes through qz::paths::MapPath (win/PathMap.h), so
// home-platform paths, real paths, either separator and any letter case work,
// and a path of MAX_PATH characters or more fails with
// ERROR_FILENAME_EXCED_RANGE. Failures set the last error as the home
// platform does.
#pragma once

#include "win/Handles.h"
#include "win/Kernel.h"
#include "win/WinTypes.h"

// ---- records -------------------------------------------------------------------
#ifndef QZ_LARGE_INTEGER_DEFINED
#define QZ_LARGE_INTEGER_DEFINED
union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};
typedef _LARGE_INTEGER LARGE_INTEGER;
typedef LARGE_INTEGER* PLARGE_INTEGER;
#endif

// Asynchronous I/O is not offered: a non-null OVERLAPPED is refused.
struct _OVERLAPPED;
typedef _OVERLAPPED OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

struct _WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
typedef _WIN32_FIND_DATAW WIN32_FIND_DATAW;
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

// ---- constants -----------------------------------------------------------------
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_ALL 0x10000000u
#define FILE_READ_DATA 0x0001u
#define FILE_WRITE_DATA 0x0002u
#define FILE_APPEND_DATA 0x0004u

#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define FILE_SHARE_DELETE 0x4u

#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

#define FILE_ATTRIBUTE_READONLY 0x1u
#define FILE_ATTRIBUTE_HIDDEN 0x2u
#define FILE_ATTRIBUTE_SYSTEM 0x4u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_ARCHIVE 0x20u
#define FILE_ATTRIBUTE_NORMAL 0x80u
#define FILE_ATTRIBUTE_TEMPORARY 0x100u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x1u
#define MOVEFILE_COPY_ALLOWED 0x2u
#define MOVEFILE_WRITE_THROUGH 0x8u

// ---- file handles -----------------------------------------------------------------
// Opens or creates a file. Access: GENERIC_READ/FILE_READ_DATA,
// GENERIC_WRITE/FILE_WRITE_DATA, and FILE_APPEND_DATA alone for a handle whose
// writes all go to the end. Sharing flags are accepted but not enforced (this
// system has no mandatory locks). CREATE_ALWAYS and OPEN_ALWAYS on an
// existing file succeed with the last error ERROR_ALREADY_EXISTS (else 0);
// CREATE_NEW on one fails with ERROR_FILE_EXISTS. A folder cannot be opened
// (ERROR_ACCESS_DENIED). FILE_ATTRIBUTE_READONLY on creation makes the new
// file read-only; other attributes and flags are ignored. Returns
// INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Reads up to `toRead` bytes (fewer only at the end of the file); `read` gets
// the count. TRUE with 0 bytes at the end of the file.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
// Writes all `toWrite` bytes; `written` gets the count, also on failure.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
// Moves the file position; with `distanceHigh` the distance is 64-bit and the
// high half of the new position is stored back. Returns the low half of the
// new position (last error NO_ERROR), or INVALID_SET_FILE_POINTER with the
// last error set (ERROR_NEGATIVE_SEEK before the start).
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
// The file's size: low half returned, high half stored in `sizeHigh`;
// INVALID_FILE_SIZE with the last error set on failure (NO_ERROR on success).
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
// The file's size as one 64-bit number.
BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
// Writes the file's data through to the disk.
BOOL FlushFileBuffers(HANDLE file);

// ---- files and folders by name ---------------------------------------------------
// Deletes a file (a folder is ERROR_ACCESS_DENIED; a symbolic link is removed,
// not its target).
BOOL DeleteFileW(LPCWSTR fileName);
// Copies a file's contents, permissions and modification time. With
// `failIfExists` an existing target is ERROR_FILE_EXISTS; copying a file onto
// itself is ERROR_SHARING_VIOLATION and leaves it intact. A partly written
// target is removed when the copy fails.
BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
// Renames or moves a file or folder. An existing target is
// ERROR_ALREADY_EXISTS unless MOVEFILE_REPLACE_EXISTING (a folder is never
// replaced: ERROR_ACCESS_DENIED); across file systems a file is copied and
// removed only with MOVEFILE_COPY_ALLOWED (else ERROR_NOT_SAME_DEVICE). A
// rename that changes only the letter case works. A null target (deleting at
// restart) is refused with ERROR_INVALID_PARAMETER.
BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
// MoveFileExW with MOVEFILE_COPY_ALLOWED.
BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName);
// FILE_ATTRIBUTE_DIRECTORY for a folder; for a file FILE_ATTRIBUTE_READONLY
// when its owner may not write it, FILE_ATTRIBUTE_NORMAL when nothing else
// applies. INVALID_FILE_ATTRIBUTES with the last error set when it is missing.
DWORD GetFileAttributesW(LPCWSTR fileName);
// Accepts and ignores the attributes; fails only when the path is missing.
BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes);
// Creates one folder: ERROR_ALREADY_EXISTS when it exists,
// ERROR_PATH_NOT_FOUND when its parent is missing.
BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security);
// Removes an empty folder (ERROR_DIR_NOT_EMPTY otherwise; a file is
// ERROR_DIRECTORY). A symbolic link to a folder is removed, not its target.
BOOL RemoveDirectoryW(LPCWSTR pathName);

// ---- searches ---------------------------------------------------------------------------
// Starts a search for the names in a folder matching the last component of
// `fileName` ("*" any run of characters, "?" one character, "*.*" everything,
// case-insensitive; without wildcards the one entry of that name). "." and
// ".." are listed when they match, as on the home platform. The entries are
// taken when the search starts, sorted by name without regard to case.
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches,
// ERROR_PATH_NOT_FOUND when the folder is missing.
HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData);
// The next entry; FALSE with ERROR_NO_MORE_FILES after the last.
BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findData);
// Ends a search (only search handles: ERROR_INVALID_HANDLE otherwise).
BOOL FindClose(HANDLE findFile);

// ---- temporary, current and system folders ------------------------------------------
// The temporary folder (qz::paths::Folder::Temp, created when missing) with a
// trailing "\\". Returns the length copied without the NUL, or, when
// `bufferLength` is too small, the length needed with the NUL (nothing copied).
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
// Builds "<path>\\<first three characters of prefix><XXXX>.TMP" (XXXX the
// upper-case hex of the number) into `tempFileName` (MAX_PATH characters).
// With `unique` 0 a number is chosen whose file does not exist (letter case
// ignored) and the empty file is created atomically, so two callers never get
// the same name; otherwise `unique` is used as given and nothing is created.
// Returns the number used, or 0: ERROR_DIRECTORY when `path` is not a folder,
// ERROR_BUFFER_OVERFLOW when the name would not fit MAX_PATH.
UINT GetTempFileNameW(LPCWSTR path, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
// The process's current folder (a real path); lengths as GetTempPathW.
DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
// Changes the process's current folder (ERROR_DIRECTORY for a file).
BOOL SetCurrentDirectoryW(LPCWSTR pathName);
// "C:\\Windows": callers only take its drive letter. Returns the length
// without the NUL, or the length needed with the NUL when `size` is too small.
UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);

// ---- shell folder operations ------------------------------------------------------------
// Creates a folder and every missing parent. Returns (and sets as the last
// error) ERROR_SUCCESS, ERROR_ALREADY_EXISTS when the folder was there,
// ERROR_FILE_EXISTS when a file has its name, ERROR_PATH_NOT_FOUND when a
// parent is a file, ERROR_BAD_PATHNAME for a relative path.
int SHCreateDirectoryExW(HWND window, LPCWSTR path, const SECURITY_ATTRIBUTES* security);

typedef WORD FILEOP_FLAGS;
#define FO_MOVE 0x1u
#define FO_COPY 0x2u
#define FO_DELETE 0x3u
#define FO_RENAME 0x4u
#define FOF_MULTIDESTFILES 0x1u
#define FOF_SILENT 0x4u
#define FOF_NOCONFIRMATION 0x10u
#define FOF_ALLOWUNDO 0x40u
#define FOF_FILESONLY 0x80u
#define FOF_NOCONFIRMMKDIR 0x200u
#define FOF_NOERRORUI 0x400u

struct _SHFILEOPSTRUCTW {
  HWND hwnd;
  UINT wFunc;
  LPCWSTR pFrom;  // paths, each NUL-terminated, the list ending in an empty one
  LPCWSTR pTo;
  FILEOP_FLAGS fFlags;
  BOOL fAnyOperationsAborted;
  LPVOID hNameMappings;
  LPCWSTR lpszProgressTitle;
};
typedef _SHFILEOPSTRUCTW SHFILEOPSTRUCTW;
typedef SHFILEOPSTRUCTW* LPSHFILEOPSTRUCTW;

// FO_DELETE only: deletes every file and folder of the double-NUL list, each
// folder with all it holds, silently and for good (there is no recycle bin,
// whatever the flags). Symbolic links are removed, never followed, so nothing
// outside the named trees is touched; the file-system root is refused.
// Returns 0 when everything was deleted, else the first error met
// (ERROR_FILE_NOT_FOUND for a missing entry; the others are still deleted).
// Other operations return ERROR_INVALID_FUNCTION and touch nothing.
int SHFileOperationW(LPSHFILEOPSTRUCTW operation);
