// Globally unique identifiers: the 128-bit record, its text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", comparison, hashing and ordering
// (so ids can key maps), random generation, and a compile-time parser for
// interface ids declared in headers.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>

#include "win/WinTypes.h"

struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
typedef _GUID GUID;
typedef GUID IID;
typedef GUID CLSID;
typedef GUID* LPGUID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

// Field by field, in the order the text form shows them.
constexpr bool operator==(const GUID& a, const GUID& b) noexcept {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

// Orders ids as their text forms sort, so maps keyed by ids iterate stably.
constexpr std::strong_ordering operator<=>(const GUID& a, const GUID& b) noexcept {
  if (a.Data1 != b.Data1) return a.Data1 <=> b.Data1;
  if (a.Data2 != b.Data2) return a.Data2 <=> b.Data2;
  if (a.Data3 != b.Data3) return a.Data3 <=> b.Data3;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return a.Data4[i] <=> b.Data4[i];
  return std::strong_ordering::equal;
}

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

// True when both ids hold the same 128 bits.
constexpr bool IsEqualGUID(REFGUID a, REFGUID b) noexcept { return a == b; }
constexpr bool IsEqualIID(REFIID a, REFIID b) noexcept { return a == b; }
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) noexcept { return a == b; }

template <>
struct std::hash<GUID> {
  size_t operator()(const GUID& g) const noexcept {
    uint64_t h = (uint64_t{g.Data1} << 32) | (uint64_t{g.Data2} << 16) | g.Data3;
    uint64_t l = 0;
    for (int i = 0; i < 8; ++i) l = (l << 8) | g.Data4[i];
    // 64-bit mix of both halves; ids are mostly random already.
    h ^= l + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
  }
};

// Writes the braced upper-case text form and its NUL into lpsz. Returns the
// characters written including the NUL (39), or 0 when lpsz is null or cch
// is below 39 (nothing is written then).
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cch);

// Parses the braced text form (hex digits of either case, nothing around it).
// Malformed text gives CO_E_CLASSSTRING and a zeroed *pclsid; a null pointer
// gives E_INVALIDARG.
HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);

// As CLSIDFromString, but malformed text gives E_INVALIDARG.
HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);

// A new random id (RFC 4122 version 4) from the operating system's random
// source. E_INVALIDARG for a null pointer, E_FAIL when the source fails.
HRESULT CoCreateGuid(GUID* pguid);

namespace qz {
namespace detail {

template <typename Char>
constexpr int HexValue(Char c) noexcept {
  if (c >= Char('0') && c <= Char('9')) return static_cast<int>(c - Char('0'));
  if (c >= Char('A') && c <= Char('F')) return static_cast<int>(c - Char('A')) + 10;
  if (c >= Char('a') && c <= Char('f')) return static_cast<int>(c - Char('a')) + 10;
  return -1;
}

// Reads `digits` hex digits at text[pos]; false on any other character.
template <typename Char>
constexpr bool ReadHex(const Char* text, size_t pos, int digits, uint32_t& out) noexcept {
  uint32_t v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = HexValue(text[pos + i]);
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  out = v;
  return true;
}

// Parses exactly the 38-character braced form; `length` is the text's length.
template <typename Char>
constexpr bool ParseGuid(const Char* text, size_t length, GUID& out) noexcept {
  out = GUID{};
  if (text == nullptr || length != 38) return false;
  if (text[0] != Char('{') || text[37] != Char('}')) return false;
  if (text[9] != Char('-') || text[14] != Char('-') || text[19] != Char('-') || text[24] != Char('-'))
    return false;
  GUID g{};
  uint32_t v = 0;
  if (!ReadHex(text, 1, 8, v)) return false;
  g.Data1 = v;
  if (!ReadHex(text, 10, 4, v)) return false;
  g.Data2 = static_cast<WORD>(v);
  if (!ReadHex(text, 15, 4, v)) return false;
  g.Data3 = static_cast<WORD>(v);
  constexpr size_t kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kBytePos[i], 2, v)) return false;
    g.Data4[i] = static_cast<BYTE>(v);
  }
  out = g;
  return true;
}

}  // namespace detail

// The id written as a braced literal, parsed at compile time:
//   constexpr GUID IID_IFoo = qz::MakeGuid("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
// A malformed literal does not compile.
template <typename Char, size_t N>
consteval GUID MakeGuid(const Char (&text)[N]) {
  GUID g{};
  if (N != 39 || text[N - 1] != Char(0) || !detail::ParseGuid(text, N - 1, g))
    throw "malformed GUID literal: expected {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  return g;
}

}  // namespace qz
