// The small wide C helpers the library calls, with the home platform's
// meaning. Orderings are by UTF-16 code units; case-insensitive forms fold
// both sides to lower case (full Unicode through the C.UTF-8 locale, or an
// ASCII + Latin-1 table when that locale is missing). Null pointers never
// crash: they read as empty strings and writes through them do nothing.
#pragma once

#include <cstddef>

#include "win/WinTypes.h"

typedef int errno_t;
#ifndef STRUNCATE
#define STRUNCATE 80
#endif
#ifndef _TRUNCATE
#define _TRUNCATE (static_cast<size_t>(-1))
#endif

constexpr size_t _MAX_DRIVE = 3;
constexpr size_t _MAX_DIR = 256;
constexpr size_t _MAX_FNAME = 256;
constexpr size_t _MAX_EXT = 256;

namespace qz {

// Case mapping used by every case-insensitive helper and by CString.
wchar_t ToLowerChar(wchar_t c);
wchar_t ToUpperChar(wchar_t c);

// Three-way comparison after folding both sides to lower case, in UTF-16
// code-unit order; at most `count` characters when count is not npos.
int CompareNoCaseW(const wchar_t* a, const wchar_t* b, size_t count = static_cast<size_t>(-1));

}  // namespace qz

// Length of a string; 0 for null.
int lstrlenW(LPCWSTR s);
// Copies src (null reads as "") into dst; returns dst.
LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src);
// Copies at most max-1 characters and always terminates (max >= 1); returns dst.
LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max);
// Appends src to dst; returns dst.
LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src);
// -1, 0 or 1, by UTF-16 code units (null sorts first).
int lstrcmpW(LPCWSTR a, LPCWSTR b);
// As lstrcmpW, ignoring case.
int lstrcmpiW(LPCWSTR a, LPCWSTR b);

// The next character, or p itself at the terminator.
LPWSTR CharNextW(LPCWSTR p);
// Lower/upper-cases a string in place and returns it; a "pointer" whose high
// bits are zero is a single character, returned converted.
LPWSTR CharLowerW(LPWSTR s);
LPWSTR CharUpperW(LPWSTR s);

// Bounded copies: 0, EINVAL for a null or zero-size buffer, ERANGE when the
// result does not fit (the buffer is left empty), STRUNCATE when _TRUNCATE
// cut it.
errno_t wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src);
errno_t wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count);
errno_t wcscat_s(wchar_t* dst, size_t size, const wchar_t* src);

template <size_t N>
errno_t wcscpy_s(wchar_t (&dst)[N], const wchar_t* src) {
  return wcscpy_s(dst, N, src);
}
template <size_t N>
errno_t wcsncpy_s(wchar_t (&dst)[N], const wchar_t* src, size_t count) {
  return wcsncpy_s(dst, N, src, count);
}
template <size_t N>
errno_t wcscat_s(wchar_t (&dst)[N], const wchar_t* src) {
  return wcscat_s(dst, N, src);
}

// Case-insensitive comparisons (negative, 0, positive).
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);

// Text to numbers: leading blanks and a sign; out-of-range values clamp.
int _wtoi(const wchar_t* s);
LONG _wtol(const wchar_t* s);
__int64 _wtoi64(const wchar_t* s);
__int64 _wcstoi64(const wchar_t* s, wchar_t** end, int base);

// Numbers to text in radix 2..36 (negative only in radix 10); `buf` must hold
// 33 (65 for _i64tow) characters, as on the home platform. Returns buf.
wchar_t* _itow(int value, wchar_t* buf, int radix);
wchar_t* _i64tow(__int64 value, wchar_t* buf, int radix);

// Splits a path into drive ("C:"), folder (up to and including the last "\\"
// or "/"), file name and extension (from the last "."). Any output may be
// null. A part that does not fit its buffer gives ERANGE and empties every
// output.
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize,
                      wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize);
// The unsized form: the buffers are taken to hold _MAX_DRIVE, _MAX_DIR,
// _MAX_FNAME and _MAX_EXT characters.
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);

// a * b / c on 64 bits, rounded half away from zero; -1 when c is 0 or the
// result does not fit 32 bits.
int MulDiv(int a, int b, int c);
