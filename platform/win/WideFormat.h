// The one printf-style wide formatter, with the home platform's meaning of
// the conversions:
//   %s %ls      wide string (null prints "(null)")    %S %hs   narrow (UTF-8) string
//   %c %lc      wide character                         %C %hc   narrow character
//   %d %i %u %x %X %o   32-bit integers (%ld %lu %lx too: LONG is 32-bit)
//   %I64d %I64u %I64x %lld %llu %llx   64-bit integers
//   %Id %Iu %Ix (and %zd %zu)          pointer-sized integers
//   %hd %hu %hx  16-bit integers       %e %E %f %g %G %a   floating point
//   %p pointer (16 upper-case hex digits)  %%  a percent sign
// Flags "-+ 0#", width and precision (also "*"). %n writes nothing. An
// unknown conversion is copied as it stands. Widths and precisions are capped
// at kMaxFormatWidth so that a hostile format cannot ask for gigabytes.
//
// Two kinds of front end:
//  - type-safe variadic templates (FormatW and the C-named functions below):
//    each argument is packed into a tagged value, so a missing argument prints
//    nothing and a mismatched one is converted (an integer for %s prints its
//    digits, a narrow string for %s is decoded) or skipped (a string for %d);
//  - va_list forms for APIs that are C-variadic by contract (the log write):
//    there the format decides what is read, as in C.
// Every bounded form stops at its buffer and always leaves it NUL-terminated.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "win/WinTypes.h"

namespace qz {

constexpr int kMaxFormatWidth = 65535;

// One argument of a type-safe format call.
struct FormatArg {
  enum class Kind : uint8_t { Signed, Unsigned, Double, Wide, Narrow, Pointer };
  Kind kind = Kind::Signed;
  union {
    int64_t i;
    uint64_t u;
    double d;
    const wchar_t* ws;
    const char* ns;
    const void* p;
  };
  // Length of a Wide or Narrow string when known (views), else npos.
  size_t len = std::wstring_view::npos;

  FormatArg() : i(0) {}

  // Packs one value; types that cannot be formatted do not compile.
  template <class T>
  static FormatArg From(const T& v) {
    using U = std::remove_cv_t<T>;
    FormatArg a;
    if constexpr (std::is_same_v<U, bool>) {
      a.kind = Kind::Signed;
      a.i = v ? 1 : 0;
    } else if constexpr (std::is_enum_v<U>) {
      return From(static_cast<std::underlying_type_t<U>>(v));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
      a.kind = Kind::Signed;
      a.i = static_cast<int64_t>(v);
    } else if constexpr (std::is_integral_v<U>) {
      a.kind = Kind::Unsigned;
      a.u = static_cast<uint64_t>(v);
    } else if constexpr (std::is_floating_point_v<U>) {
      a.kind = Kind::Double;
      a.d = static_cast<double>(v);
    } else if constexpr (std::is_same_v<U, std::wstring> || std::is_same_v<U, std::wstring_view>) {
      a.kind = Kind::Wide;
      a.ws = v.data();
      a.len = v.size();
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
      a.kind = Kind::Narrow;
      a.ns = v.data();
      a.len = v.size();
    } else if constexpr (std::is_convertible_v<const U&, const wchar_t*>) {
      // wide C strings, arrays, and string classes that convert to one
      a.kind = Kind::Wide;
      a.ws = static_cast<const wchar_t*>(v);
    } else if constexpr (std::is_convertible_v<const U&, const char*>) {
      a.kind = Kind::Narrow;
      a.ns = static_cast<const char*>(v);
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
      a.kind = Kind::Pointer;
      a.p = nullptr;
    } else if constexpr (std::is_pointer_v<U>) {
      a.kind = Kind::Pointer;
      a.p = reinterpret_cast<const void*>(v);
    } else {
      static_assert(std::is_pointer_v<U>, "this type cannot be passed to a printf-style format");
    }
    return a;
  }
};

// Formats into `out` (appending). `args` may hold fewer values than the
// format asks for. A null format appends nothing.
void FormatWideTo(std::wstring& out, const wchar_t* format, const FormatArg* args, size_t count);

// Formats into buf[0..capacity): at most capacity-1 characters and a NUL
// (nothing when capacity is 0). Returns the full length the result needed.
size_t FormatWideBounded(wchar_t* buf, size_t capacity, const wchar_t* format, const FormatArg* args,
                         size_t count);

// The va_list forms: the format decides the type read for each conversion.
std::wstring VFormatW(const wchar_t* format, va_list args);
void VFormatWTo(std::wstring& out, const wchar_t* format, va_list args);
// Bounded va_list form, as FormatWideBounded.
size_t VFormatWBounded(wchar_t* buf, size_t capacity, const wchar_t* format, va_list args);

// Type-safe formatting into a new string.
template <class... A>
std::wstring FormatW(const wchar_t* format, const A&... args) {
  std::wstring out;
  if constexpr (sizeof...(A) == 0) {
    FormatWideTo(out, format, nullptr, 0);
  } else {
    const FormatArg packed[] = {FormatArg::From(args)...};
    FormatWideTo(out, format, packed, sizeof...(A));
  }
  return out;
}

// Type-safe formatting appended to `out`.
template <class... A>
void AppendFormatW(std::wstring& out, const wchar_t* format, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    FormatWideTo(out, format, nullptr, 0);
  } else {
    const FormatArg packed[] = {FormatArg::From(args)...};
    FormatWideTo(out, format, packed, sizeof...(A));
  }
}

namespace detail {
template <class... A>
size_t FormatBounded(wchar_t* buf, size_t capacity, const wchar_t* format, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return FormatWideBounded(buf, capacity, format, nullptr, 0);
  } else {
    const FormatArg packed[] = {FormatArg::From(args)...};
    return FormatWideBounded(buf, capacity, format, packed, sizeof...(A));
  }
}
}  // namespace detail

}  // namespace qz

// ---- the C-named formatting functions, all routed to the formatter ----------

// The size argument of the _s forms that asks for truncation.
#ifndef _TRUNCATE
#define _TRUNCATE (static_cast<size_t>(-1))
#endif

constexpr HRESULT STRSAFE_E_INSUFFICIENT_BUFFER = static_cast<HRESULT>(0x8007007Au);
constexpr HRESULT STRSAFE_E_INVALID_PARAMETER = static_cast<HRESULT>(0x80070057u);

// The fixed output limit of wsprintfW, in characters with the NUL.
constexpr size_t kWsprintfLimit = 1024;

// Formats into a buffer the caller promises holds 1024 characters; the result
// is cut to 1023 and a NUL. Returns the characters written.
template <class... A>
int wsprintfW(LPWSTR buf, LPCWSTR format, const A&... args) {
  if (!buf) return 0;
  const size_t need = qz::detail::FormatBounded(buf, kWsprintfLimit, format, args...);
  return static_cast<int>(need < kWsprintfLimit ? need : kWsprintfLimit - 1);
}

// Writes at most `count` characters, always NUL-terminated inside them.
// Returns the length, or -1 when the result was cut.
template <class... A>
int _snwprintf(wchar_t* buf, size_t count, const wchar_t* format, const A&... args) {
  if (!buf || count == 0) return -1;
  const size_t need = qz::detail::FormatBounded(buf, count, format, args...);
  return need < count ? static_cast<int>(need) : -1;
}

// Bounded by the buffer size and by `count` (or _TRUNCATE). A result cut by
// `count` or _TRUNCATE returns -1 with the cut text; one that does not fit the
// buffer otherwise leaves it empty and returns -1.
template <class... A>
int _snwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* format, const A&... args) {
  if (!buf || size == 0) return -1;
  const bool byCount = count != _TRUNCATE && count < size;
  const size_t limit = count == _TRUNCATE ? size : (byCount ? count + 1 : size);
  const size_t need = qz::detail::FormatBounded(buf, limit, format, args...);
  if (need < limit) return static_cast<int>(need);
  if (count != _TRUNCATE && !byCount) buf[0] = L'\0';
  return -1;
}

template <size_t N, class... A>
int _snwprintf_s(wchar_t (&buf)[N], size_t count, const wchar_t* format, const A&... args) {
  return _snwprintf_s(buf, N, count, format, args...);
}

// Formats into `size` characters; a result that does not fit leaves the
// buffer empty and returns -1. Returns the length otherwise.
template <class... A>
int swprintf_s(wchar_t* buf, size_t size, const wchar_t* format, const A&... args) {
  if (!buf || size == 0) return -1;
  const size_t need = qz::detail::FormatBounded(buf, size, format, args...);
  if (need < size) return static_cast<int>(need);
  buf[0] = L'\0';
  return -1;
}

template <size_t N, class... A>
int swprintf_s(wchar_t (&buf)[N], const wchar_t* format, const A&... args) {
  return swprintf_s(static_cast<wchar_t*>(buf), N, format, args...);
}

// Formats into `cch` characters; a cut result is NUL-terminated and answers
// STRSAFE_E_INSUFFICIENT_BUFFER.
template <class... A>
HRESULT StringCchPrintfW(LPWSTR buf, size_t cch, LPCWSTR format, const A&... args) {
  if (!buf || cch == 0) return STRSAFE_E_INVALID_PARAMETER;
  if (!format) {
    buf[0] = L'\0';
    return STRSAFE_E_INVALID_PARAMETER;
  }
  const size_t need = qz::detail::FormatBounded(buf, cch, format, args...);
  return need < cch ? S_OK : STRSAFE_E_INSUFFICIENT_BUFFER;
}
