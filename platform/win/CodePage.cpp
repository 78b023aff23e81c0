/*
 * Converts between narrow code pages and wide text. Both public functions check their arguments,
 * resolve the alias code pages, convert into a temporary string, and only then measure it or copy
 * it out. UTF-8 goes through the qz helpers; other pages go through iconv descriptors cached per
 * thread. The ANSI code page is the one setting shared by all threads. Failures return 0 with the
 * last error set.
 */
#include "win/CodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>

#include "win/LastError.h"
#include "win/Utf.h"

namespace {

std::atomic<UINT> g_ansiCodePage{936};

// Turns the three aliases into the configured page. The result is never an alias itself, because
// SetAnsiCodePage ignores those values.
UINT Resolve(UINT codePage) {
  if (codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP) return g_ansiCodePage.load();
  return codePage;
}

// iconv descriptors are not shareable between threads, so each thread keeps
// its own, opened on first use per code page and direction.
class Converters {
 public:
  ~Converters() {
    for (auto& [key, cd] : map_) {
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
  }
  // A reset descriptor, or (iconv_t)-1 when the code page is unknown here.
  iconv_t Get(UINT codePage, bool toWide) {
    // The lowest bit holds the direction, so both directions of a page get separate entries: 936
    // is 1873 to wide and 1872 from wide.
    const uint64_t key = (static_cast<uint64_t>(codePage) << 1) | (toWide ? 1u : 0u);
    auto it = map_.find(key);
    // A failed open is stored too, as -1, so an unknown page is not tried again on this thread.
    // That is why the reset below and the destructor both test for -1.
    if (it == map_.end()) it = map_.emplace(key, Open(codePage, toWide)).first;
    // An earlier conversion may have stopped midway, for instance on a strict failure, and its
    // shift state must not leak into this one.
    if (it->second != reinterpret_cast<iconv_t>(-1)) iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
  }

 private:
  static iconv_t Open(UINT codePage, bool toWide) {
    // 936 is known by several names; use the first this iconv has.
    const std::string numbered = "CP" + std::to_string(codePage);
    const char* names936[] = {"CP936", "GBK", "WINDOWS-936"};
    const char* single[] = {numbered.c_str()};
    const char* const* names = codePage == 936 ? names936 : single;
    const size_t count = codePage == 936 ? 3 : 1;
    for (size_t i = 0; i < count; ++i) {
      // The byte order is spelled out so that wide output carries no byte order mark and matches
      // the in-memory layout.
      iconv_t cd = toWide ? iconv_open("UTF-32LE", names[i]) : iconv_open(names[i], "UTF-32LE");
      if (cd != reinterpret_cast<iconv_t>(-1)) return cd;
    }
    return reinterpret_cast<iconv_t>(-1);
  }
  std::unordered_map<uint64_t, iconv_t> map_;
};

thread_local Converters t_converters;

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// Bytes of a code page to wide text; '?' for every byte that does not start a
// valid character. False when `strict` and the input is invalid.
bool DecodeIconv(iconv_t cd, const char* src, size_t n, bool strict, std::wstring& out) {
  out.reserve(n);
  char* in = const_cast<char*>(src);
  size_t inLeft = n;
  char32_t chunk[256];
  while (inLeft > 0) {
    char* o = reinterpret_cast<char*>(chunk);
    size_t oLeft = sizeof chunk;
    const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    // Output is collected before the result is examined, because iconv can convert part of the
    // input and then stop with an error.
    const size_t produced = (sizeof chunk - oLeft) / sizeof(char32_t);
    for (size_t i = 0; i < produced; ++i) out.push_back(static_cast<wchar_t>(chunk[i]));
    if (r != static_cast<size_t>(-1)) break;
    // The chunk was full; iconv has already moved the input past what it converted, so the loop
    // resumes with an emptied chunk.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a truncated sequence at the end): one byte becomes '?'
    if (strict) return false;
    // Only one byte is skipped, so decoding can pick up again at the very next one. In page 936,
    // "A" followed by a lone lead byte 0x81 ends with EINVAL and gives "A?".
    out.push_back(L'?');
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

// Wide text to a code page; each character it cannot hold becomes `fallback`.
bool EncodeIconv(iconv_t cd, const wchar_t* src, size_t n, const std::string& fallback, bool strict,
                 std::string& out, bool& usedDefault) {
  out.reserve(n * 2);
  // iconv reads UTF-32LE, which is what wchar_t holds on this platform.
  static_assert(sizeof(wchar_t) == 4, "wide characters are UTF-32");
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(src));
  size_t inLeft = n * sizeof(wchar_t);
  char chunk[512];
  while (inLeft > 0) {
    char* o = chunk;
    size_t oLeft = sizeof chunk;
    const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(chunk, sizeof chunk - oLeft);
    if (r != static_cast<size_t>(-1)) {
      // some iconv versions count irreversible conversions here
      break;
    }
    if (errno == E2BIG) continue;
    if (strict) return false;
    // The fallback bytes are appended as they are, without conversion, so they must already be in
    // the target code page.
    out.append(fallback);
    usedDefault = true;
    // Steps over one whole character. If the second of three fails, inLeft goes from 8 to 4; the
    // minimum keeps it from wrapping below zero.
    const size_t skip = inLeft < sizeof(wchar_t) ? inLeft : sizeof(wchar_t);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // flush any shift state
  char* o = chunk;
  size_t oLeft = sizeof chunk;
  // With null input, iconv writes whatever bytes return the output to its initial state; a
  // stateless encoding adds nothing.
  iconv(cd, nullptr, nullptr, &o, &oLeft);
  out.append(chunk, sizeof chunk - oLeft);
  return true;
}

// Relies on the round trip: malformed bytes are replaced on the way to wide text, so they do not
// come back equal to the input.
bool IsValidUtf8(const char* s, size_t n) {
  const std::string_view in(s, n);
  return qz::WideToUtf8(qz::Utf8ToWide(in)) == in;
}

}  // namespace

UINT GetACP() { return g_ansiCodePage.load(); }

namespace qz {
void SetAnsiCodePage(UINT codePage) {
  if (codePage != CP_ACP && codePage != CP_OEMCP && codePage != CP_THREAD_ACP) g_ansiCodePage.store(codePage);
}
}  // namespace qz

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcBytes, LPWSTR dst, int dstChars) {
  // An explicit length of 0 is an error, whereas an empty string passed with -1 succeeds and
  // yields 1, for its NUL.
  if (!src || srcBytes == 0 || srcBytes < -1 || dstChars < 0 || (dstChars > 0 && !dst)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const bool withNul = srcBytes == -1;
  const size_t n = withNul ? strlen(src) : static_cast<size_t>(srcBytes);
  const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  const UINT cp = Resolve(codePage);

  std::wstring wide;
  if (cp == CP_UTF8) {
    if (strict && !IsValidUtf8(src, n)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    wide = qz::Utf8ToWide(std::string_view(src, n));
  } else {
    iconv_t cd = t_converters.Get(cp, true);
    if (cd == reinterpret_cast<iconv_t>(-1)) return Fail(ERROR_INVALID_PARAMETER);
    if (!DecodeIconv(cd, src, n, strict, wide)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  }
  if (withNul) wide.push_back(L'\0');

  const size_t need = wide.size();
  if (need > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_INVALID_PARAMETER);
  if (dstChars == 0) return static_cast<int>(need);
  // Checked before copying, so a short buffer is left untouched. "AB" with length -1 needs 3 units
  // and fails for a buffer of 2; with length 2 it fits, but no NUL is written.
  if (need > static_cast<size_t>(dstChars)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  wmemcpy(dst, wide.data(), need);
  return static_cast<int>(need);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcChars, LPSTR dst, int dstBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  // Cleared before any check, so the caller reads FALSE after a failure and for UTF-8, which never
  // sets it.
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (!src || srcChars == 0 || srcChars < -1 || dstBytes < 0 || (dstBytes > 0 && !dst)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const bool withNul = srcChars == -1;
  const size_t n = withNul ? wcslen(src) : static_cast<size_t>(srcChars);
  const bool strict = (flags & WC_ERR_INVALID_CHARS) != 0;
  const UINT cp = Resolve(codePage);

  std::string bytes;
  if (cp == CP_UTF8) {
    if (strict) {
      for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<uint32_t>(src[i]);
        // The unsigned cast makes a negative wchar_t a huge value, so the upper bound rejects it
        // as well; surrogates are not characters in UTF-32.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
      }
    }
    bytes = qz::WideToUtf8(std::wstring_view(src, n));
  } else {
    iconv_t cd = t_converters.Get(cp, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return Fail(ERROR_INVALID_PARAMETER);
    std::string fallback = "?";
    // At most two bytes are taken, room for one double-byte character: "abc" becomes "ab". A null
    // or empty default keeps "?".
    if (defaultChar && *defaultChar) fallback.assign(defaultChar, strnlen(defaultChar, 2));
    bool used = false;
    if (!EncodeIconv(cd, src, n, fallback, strict, bytes, used)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    if (usedDefaultChar) *usedDefaultChar = used ? TRUE : FALSE;
  }
  if (withNul) bytes.push_back('\0');

  const size_t need = bytes.size();
  if (need > static_cast<size_t>(INT32_MAX)) return Fail(ERROR_INVALID_PARAMETER);
  if (dstBytes == 0) return static_cast<int>(need);
  if (need > static_cast<size_t>(dstBytes)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  memcpy(dst, bytes.data(), need);
  return static_cast<int>(need);
}
