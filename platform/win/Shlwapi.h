// The shell's path helpers, working on path text in MAX_PATH buffers. "\\"
// and "/" are both separators; texts the helpers build (PathCombineW,
// PathAppendW, PathCanonicalizeW, PathAddBackslashW) use "\\". A result that
// would need MAX_PATH characters or more is refused, never truncated. Only
// PathFileExistsW and PathIsDirectoryW touch the disk (through
// qz::paths::MapPath, so letter case does not matter).
#pragma once

#include "win/WinTypes.h"

// TRUE when the file or folder exists.
BOOL PathFileExistsW(LPCWSTR path);
// FILE_ATTRIBUTE_DIRECTORY (16) when `path` is an existing folder, else FALSE.
BOOL PathIsDirectoryW(LPCWSTR path);

// Appends `more` to `path` with one "\\" between (leading separators of `more`
// are skipped) and canonicalises the result. FALSE, `path` unchanged, when
// the result would not fit MAX_PATH or an argument is null.
BOOL PathAppendW(LPWSTR path, LPCWSTR more);
// Joins `directory` and `file` into `dest` (which may be either of them) and
// canonicalises: a `file` with a drive stands alone, a `file` starting with a
// separator keeps only the drive of `directory`. Returns `dest`, or null with
// `dest` emptied when the result would not fit MAX_PATH.
LPWSTR PathCombineW(LPWSTR dest, LPCWSTR directory, LPCWSTR file);
// Resolves "." and ".." by text ("C:\\a\\..\\b" is "C:\\b"; ".." never climbs
// above a root, and leading ".." of a relative path are kept), folds repeated
// separators and writes "\\" between components; a trailing separator stays.
// FALSE with `dest` emptied when the result would not fit MAX_PATH.
BOOL PathCanonicalizeW(LPWSTR dest, LPCWSTR path);

// Cuts the last component and its separator ("C:\\a\\b" -> "C:\\a",
// "C:\\a" -> "C:\\", "/tmp" -> "/", "a" -> ""); FALSE when nothing was cut.
BOOL PathRemoveFileSpecW(LPWSTR path);
// The file name part: after the last separator (or drive colon) that is
// followed by something ("C:\\a\\b.txt" -> "b.txt", "C:\\a\\" -> "a\\").
LPWSTR PathFindFileNameW(LPCWSTR path);
// The extension, from its "." (the last one after the last separator or
// space), or the terminating NUL when there is none.
LPWSTR PathFindExtensionW(LPCWSTR path);
// Cuts the extension.
void PathRemoveExtensionW(LPWSTR path);
// Replaces (or adds) the extension; `extension` includes its ".". FALSE,
// `path` unchanged, when the result would not fit MAX_PATH.
BOOL PathRenameExtensionW(LPWSTR path, LPCWSTR extension);
// Adds a trailing "\\" to a non-empty path that has no trailing separator;
// returns a pointer to the terminating NUL, or null when it would not fit.
LPWSTR PathAddBackslashW(LPWSTR path);
// Removes one trailing separator unless it is a root's ("C:\\", "\\");
// returns a pointer to where it was, or to the last character otherwise.
LPWSTR PathRemoveBackslashW(LPWSTR path);
// Keeps only the file name part (PathFindFileNameW) of `path`.
void PathStripPathW(LPWSTR path);
// FALSE for a path starting with a separator or a drive ("X:"), TRUE
// otherwise (also for null or empty).
BOOL PathIsRelativeW(LPCWSTR path);
