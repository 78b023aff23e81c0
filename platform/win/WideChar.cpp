/*
 * Provides the Win32 and CRT wide-string calls on top of the C library, plus number-to-text
 * conversion, path splitting and MulDiv. Case mapping goes through one cached locale, and both the
 * case-blind comparisons and CharLowerW/CharUpperW build on it. Comparisons order text by UTF-16
 * code units although a wchar_t here can hold a whole code point. The lstr functions read a null
 * source as empty text, while the _s functions report errors by code and leave a usable
 * destination as an empty string.
 */
#include "win/WideChar.h"

#include <locale.h>
#include <wctype.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cwchar>

namespace qz {
namespace {

// The C.UTF-8 locale for case mapping, whatever locale the process runs in.
locale_t CaseLocale() {
  // Created once on first use and kept for the life of the process. The result can be null when
  // neither spelling of the locale name is known, so callers must test it before using the _l
  // functions.
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
    return l;
  }();
  return loc;
}

// ASCII and Latin-1 only, for machines without C.UTF-8.
wchar_t TableLower(wchar_t c) {
  // Upper and lower case lie 32 apart in both ranges, e.g. 0xC0 maps to 0xE0. 0xD7 is the
  // multiplication sign, sitting among the letters, and must stay as it is; 0xF7, the division
  // sign, is its counterpart in TableUpper.
  if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<wchar_t>(c + 32);
  return c;
}
wchar_t TableUpper(wchar_t c) {
  if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<wchar_t>(c - 32);
  return c;
}

// Sort key that orders characters as their UTF-16 code units do: the BMP
// characters above the surrogate range come after every supplementary one.
uint32_t Utf16Key(wchar_t c) {
  const uint32_t u = static_cast<uint32_t>(c);
  // The offset lifts these characters above 0x10FFFF, the last code point. U+FF5E becomes 0x20FF5E
  // and so sorts after U+1F600, whose UTF-16 form starts with the smaller unit 0xD83D.
  return (u >= 0xE000 && u <= 0xFFFF) ? u + 0x200000u : u;
}

int CompareOrdinal(const wchar_t* a, const wchar_t* b) {
  if (!a) a = L"";
  if (!b) b = L"";
  for (;; ++a, ++b) {
    if (*a != *b) return Utf16Key(*a) < Utf16Key(*b) ? -1 : 1;
    if (!*a) return 0;
  }
}

}  // namespace

wchar_t ToLowerChar(wchar_t c) {
  // ASCII is mapped without touching the locale, so it gives the same result whether or not one
  // could be created.
  if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
  const locale_t loc = CaseLocale();
  return loc ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), loc)) : TableLower(c);
}

wchar_t ToUpperChar(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
  const locale_t loc = CaseLocale();
  return loc ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), loc)) : TableUpper(c);
}

// Compares at most count characters and returns -1, 0 or 1; a count of 0 gives 0. Folding to lower
// case affects the order, not just equality: '_' (0x5F) sorts before 'A', which is compared as
// 0x61.
int CompareNoCaseW(const wchar_t* a, const wchar_t* b, size_t count) {
  if (!a) a = L"";
  if (!b) b = L"";
  for (size_t i = 0; i < count; ++i) {
    const wchar_t x = ToLowerChar(a[i]);
    const wchar_t y = ToLowerChar(b[i]);
    // When one string ends first, its terminator differs from the other's character, so the loop
    // returns here before reading past the end.
    if (x != y) return Utf16Key(x) < Utf16Key(y) ? -1 : 1;
    if (!x) return 0;
  }
  return 0;
}

}  // namespace qz

int lstrlenW(LPCWSTR s) { return s ? static_cast<int>(wcslen(s)) : 0; }

LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src) {
  if (!dst) return nullptr;
  if (!src) src = L"";
  wmemmove(dst, src, wcslen(src) + 1);
  return dst;
}

// max counts the terminator: with max 4, "abcdef" is cut to "abc", and max 1 gives an empty
// string. With max 0 or less dst is not written at all.
LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max) {
  if (!dst || max <= 0) return dst;
  if (!src) src = L"";
  const size_t n = wcsnlen(src, static_cast<size_t>(max) - 1);
  wmemmove(dst, src, n);
  dst[n] = L'\0';
  return dst;
}

LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src) {
  if (!dst) return nullptr;
  if (src) wcscat(dst, src);
  return dst;
}

int lstrcmpW(LPCWSTR a, LPCWSTR b) { return qz::CompareOrdinal(a, b); }

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  const int r = qz::CompareNoCaseW(a, b);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

LPWSTR CharNextW(LPCWSTR p) {
  if (!p) return nullptr;
  return const_cast<LPWSTR>(*p ? p + 1 : p);
}

namespace {
template <wchar_t (*Map)(wchar_t)>
LPWSTR MapInPlace(LPWSTR s) {
  // Win32 lets the caller pass one character in place of a pointer, recognised by all bits above
  // the low 16 being zero. 0x41 passed to CharLowerW comes back as 0x61, and a null pointer comes
  // back as null instead of being dereferenced.
  const uintptr_t bits = reinterpret_cast<uintptr_t>(s);
  if ((bits >> 16) == 0) {
    // a single character passed in the pointer
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(Map(static_cast<wchar_t>(bits))));
  }
  for (wchar_t* p = s; *p; ++p) *p = Map(*p);
  return s;
}
}  // namespace

LPWSTR CharLowerW(LPWSTR s) { return MapInPlace<qz::ToLowerChar>(s); }
LPWSTR CharUpperW(LPWSTR s) { return MapInPlace<qz::ToUpperChar>(s); }

errno_t wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src) {
  if (!dst || size == 0) return EINVAL;
  if (!src) {
    dst[0] = L'\0';
    return EINVAL;
  }
  const size_t n = wcsnlen(src, size);
  if (n >= size) {
    dst[0] = L'\0';
    return ERANGE;
  }
  wmemmove(dst, src, n + 1);
  return 0;
}

errno_t wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count) {
  if (!dst || size == 0) return EINVAL;
  if (!src) {
    dst[0] = L'\0';
    return count == 0 ? 0 : EINVAL;
  }
  const bool truncate = count == _TRUNCATE;
  // The scan stops at size, so want == size means there is no room left for the terminator. With
  // size 4 and "abcdef", count 3 stores "abc", count 4 empties dst and gives ERANGE, and _TRUNCATE
  // stores "abc" and gives STRUNCATE.
  const size_t want = wcsnlen(src, truncate ? size : (count < size ? count : size));
  if (want >= size) {
    if (truncate) {
      wmemmove(dst, src, size - 1);
      dst[size - 1] = L'\0';
      return STRUNCATE;
    }
    dst[0] = L'\0';
    return ERANGE;
  }
  wmemmove(dst, src, want);
  dst[want] = L'\0';
  return 0;
}

errno_t wcscat_s(wchar_t* dst, size_t size, const wchar_t* src) {
  if (!dst || size == 0) return EINVAL;
  const size_t have = wcsnlen(dst, size);
  if (have == size) {
    dst[0] = L'\0';  // not terminated inside its buffer
    return EINVAL;
  }
  if (!src) {
    dst[0] = L'\0';
    return EINVAL;
  }
  // Scanning no further than the space left is enough to detect overflow. With size 6 and "abc" in
  // dst, "de" fits (5 characters plus terminator), while "def" reaches 6 and gives ERANGE.
  const size_t add = wcsnlen(src, size - have);
  if (have + add >= size) {
    dst[0] = L'\0';
    return ERANGE;
  }
  wmemmove(dst + have, src, add);
  dst[have + add] = L'\0';
  return 0;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) { return qz::CompareNoCaseW(a, b); }

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) { return qz::CompareNoCaseW(a, b, count); }

int _wtoi(const wchar_t* s) {
  const __int64 v = _wtoi64(s);
  // Values outside int are clamped, not wrapped: "3000000000" gives 2147483647.
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

LONG _wtol(const wchar_t* s) { return static_cast<LONG>(_wtoi(s)); }

__int64 _wtoi64(const wchar_t* s) { return _wcstoi64(s, nullptr, 10); }

__int64 _wcstoi64(const wchar_t* s, wchar_t** end, int base) {
  if (!s) {
    if (end) *end = nullptr;
    return 0;
  }
  // wcstoll sets errno on overflow; restoring it keeps the caller's value, so a clamped result is
  // not signalled that way.
  const int saved = errno;
  const long long v = wcstoll(s, end, base);  // clamps to the 64-bit range
  errno = saved;
  return v;
}

namespace {
wchar_t* ToText(uint64_t mag, bool negative, wchar_t* buf, int radix) {
  if (!buf) return nullptr;
  if (radix < 2 || radix > 36) {
    buf[0] = L'\0';
    return buf;
  }
  // Radix 2 needs up to 64 digits for a 64-bit value. Digits are produced lowest first and then
  // copied out in reverse; the do loop makes zero come out as "0".
  wchar_t tmp[66];
  size_t n = 0;
  do {
    tmp[n++] = L"0123456789abcdefghijklmnopqrstuvwxyz"[mag % static_cast<unsigned>(radix)];
    mag /= static_cast<unsigned>(radix);
  } while (mag);
  wchar_t* p = buf;
  if (negative) *p++ = L'-';
  while (n) *p++ = tmp[--n];
  *p = L'\0';
  return buf;
}
}  // namespace

wchar_t* _itow(int value, wchar_t* buf, int radix) {
  // Negating in unsigned arithmetic also works for INT_MIN, which has no positive int. Other
  // radixes show the 32-bit pattern without a sign, so -1 in radix 16 is "ffffffff".
  if (radix == 10 && value < 0) return ToText(0 - static_cast<uint64_t>(static_cast<int64_t>(value)), true, buf, 10);
  return ToText(static_cast<uint32_t>(value), false, buf, radix);
}

wchar_t* _i64tow(__int64 value, wchar_t* buf, int radix) {
  if (radix == 10 && value < 0) return ToText(0 - static_cast<uint64_t>(value), true, buf, 10);
  return ToText(static_cast<uint64_t>(value), false, buf, radix);
}

namespace {
// A null out means the caller does not want this part, which counts as success. Otherwise n
// characters and a terminator must fit.
bool CopyPart(wchar_t* out, size_t size, const wchar_t* from, size_t n) {
  if (!out) return true;
  if (n >= size) return false;
  wmemcpy(out, from, n);
  out[n] = L'\0';
  return true;
}
void Clear(wchar_t* out, size_t size) {
  if (out && size) out[0] = L'\0';
}
}  // namespace

// Splits without changing any character, so the four parts joined give the path again:
// "C:\dir\a.tar.gz" yields "C:", "\dir\", "a.tar" and ".gz". If one part does not fit, all are
// emptied, so no partial result is left behind.
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize,
                      wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize) {
  const bool badPair = (drive && !driveSize) || (dir && !dirSize) || (fname && !fnameSize) || (ext && !extSize);
  if (!path || badPair) {
    Clear(drive, driveSize);
    Clear(dir, dirSize);
    Clear(fname, fnameSize);
    Clear(ext, extSize);
    return EINVAL;
  }
  const wchar_t* p = path;
  size_t driveLen = 0;
  if (p[0] && p[1] == L':') driveLen = 2;
  const wchar_t* rest = p + driveLen;
  const wchar_t* lastSep = nullptr;
  const wchar_t* lastDot = nullptr;
  const wchar_t* q = rest;
  for (; *q; ++q) {
    if (*q == L'\\' || *q == L'/') {
      lastSep = q;
      // A dot before a separator belongs to a directory name, so "a.b\c" has no extension.
      lastDot = nullptr;
    } else if (*q == L'.') {
      lastDot = q;
    }
  }
  const wchar_t* nameStart = lastSep ? lastSep + 1 : rest;
  // Without a dot the extension starts at the end of the path and is empty. A name such as ".cfg"
  // is all extension, with an empty fname.
  const wchar_t* extStart = lastDot ? lastDot : q;
  const bool ok = CopyPart(drive, driveSize, p, driveLen) &&
                  CopyPart(dir, dirSize, rest, static_cast<size_t>(nameStart - rest)) &&
                  CopyPart(fname, fnameSize, nameStart, static_cast<size_t>(extStart - nameStart)) &&
                  CopyPart(ext, extSize, extStart, static_cast<size_t>(q - extStart));
  if (!ok) {
    Clear(drive, driveSize);
    Clear(dir, dirSize);
    Clear(fname, fnameSize);
    Clear(ext, extSize);
    return ERANGE;
  }
  return 0;
}

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext) {
  _wsplitpath_s(path, drive, _MAX_DRIVE, dir, _MAX_DIR, fname, _MAX_FNAME, ext, _MAX_EXT);
}

// Computes a * b / c with a 64-bit product, which two ints cannot overflow. A zero divisor or a
// result outside int gives -1, which is also a possible ordinary result.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const uint64_t num = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
  const uint64_t den = c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : static_cast<uint64_t>(c);
  // Works on magnitudes so both signs round alike: 7 * 1 / 2 is (7 + 1) / 2 = 4, and -7 * 1 / 2 is
  // -4.
  const uint64_t q = (num + den / 2) / den;  // half away from zero
  if (negative) {
    // The negative side allows one more, since a magnitude of 2147483648 is INT_MIN.
    if (q > static_cast<uint64_t>(INT_MAX) + 1) return -1;
    return static_cast<int>(0 - static_cast<int64_t>(q));
  }
  if (q > static_cast<uint64_t>(INT_MAX)) return -1;
  return static_cast<int>(q);
}
