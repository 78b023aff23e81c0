// Ini files: "[section]" lines, "key=value" lines, ";" comment lines. A
// tolerant reader, as on the home platform: a missing file, section or key
// gives the default; section and key names match without regard to case;
// names and values are trimmed of spaces and tabs, and one pair of matching
// quotes ('"' or '\'') around a value is removed; the first of duplicate
// sections or keys wins. Files are read as UTF-8, or as UTF-16 when they
// start with a byte-order mark, and written back in the encoding they had
// (UTF-8 for a new file), with "\r\n" line ends. A file name without a
// folder lives in the Windows folder ("C:\\Windows", through the path
// mapping), as on the home platform.
#pragma once

#include "win/WinTypes.h"

// Copies the value of `key` in `section` (or `defaultValue`, trailing spaces
// removed, or "") into `buffer` of `size` characters and returns its length.
// A longer value is cut to size - 1 characters and size - 1 is returned.
// With a null `section` the buffer gets every section name, with a null `key`
// every key name of `section`, each ending in a NUL and the list in one more;
// a list that does not fit is cut, still ends in two NULs, and size - 2 is
// returned. A null buffer or a size of 0 returns 0.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName);
// The value's leading decimal number (an optional sign, then digits; 0 when
// there are none; clamped to the 32-bit range), or `defaultValue` when the
// key is absent.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
// Sets `key` in `section` to `value`, creating the file and the section when
// needed and replacing the key's first line (keeping its spelling). A null
// `value` deletes the key, a null `key` deletes the section with its keys.
// The file is replaced in one step (written beside it and renamed), so a
// failure never leaves half a file. FALSE with ERROR_INVALID_PARAMETER for a
// null section or a name or value that would break the file's lines (a line
// break, a "=" in a key or one starting with "[" or ";", a "]" in a section
// name).
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
