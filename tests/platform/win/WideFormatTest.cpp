/*
 * Checks printf-style wide formatting along its routes: FormatW takes typed arguments and returns
 * a string, VFormatW reads a va_list, and the bounded functions write into a caller's buffer.
 * Missing and mismatched arguments are tested through FormatW alone, because a va_list carries no
 * types and must match its format. The bounded tests look at the return value and at the
 * characters beyond the limit, since the functions report a cut in different ways.
 */
#include "win/WideFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Wraps the variadic arguments in a va_list so that VFormatW can be called directly. The string is
// complete before va_end, as ap must not be read afterwards.
std::wstring VForm(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::wstring out = qz::VFormatW(format, ap);
  va_end(ap);
  return out;
}

// Returns the length of the whole text, not of what was stored: 123456 with a cap of 4 stores
// "123" and returns 6.
size_t VBounded(wchar_t* buf, size_t cap, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  const size_t n = qz::VFormatWBounded(buf, cap, format, ap);
  va_end(ap);
  return n;
}

TEST(WideFormat, HomePlatformConversions) {
  // The l modifier means 32 bits here, whatever the host's long is: -5 under %lu prints 2^32 - 5 =
  // 4294967291.
  const LONG negative = -5;
  const __int64 big = -1234567890123LL;
  const unsigned long long ubig = 18446744073709551615ULL;
  // Some rows need arithmetic. %hd keeps 16 bits, so 70000 - 65536 = 4464; 2.25 under %.1f is an
  // exact tie and goes to the even digit, 2.2; a width of -4 passed through * means left-justified
  // in 4; and %.0d prints nothing for 0.
  struct Case {
    std::wstring got;
    const wchar_t* want;
  } cases[] = {
      {qz::FormatW(L"[%s]", L"wide"), L"[wide]"},
      {qz::FormatW(L"[%S]", "narrow"), L"[narrow]"},
      {qz::FormatW(L"[%hs]", "\xe4\xb8\xad"), L"[\x4e2d]"},
      {qz::FormatW(L"[%ls]", L"l"), L"[l]"},
      {qz::FormatW(L"%c%C", L'\x4e2d', 'a'), L"\x4e2d" L"a"},
      {qz::FormatW(L"%I64d", big), L"-1234567890123"},
      {qz::FormatW(L"%lld|%llu", big, ubig), L"-1234567890123|18446744073709551615"},
      {qz::FormatW(L"%I64x", 0x1234567890ABCDEFULL), L"1234567890abcdef"},
      {qz::FormatW(L"%I64u", ubig), L"18446744073709551615"},
      {qz::FormatW(L"%ld", negative), L"-5"},
      {qz::FormatW(L"%lu", negative), L"4294967291"},
      {qz::FormatW(L"%lx", negative), L"fffffffb"},
      {qz::FormatW(L"%d", INT_MIN), L"-2147483648"},
      {qz::FormatW(L"%u", -1), L"4294967295"},
      // %d reads 32 bits, as the home platform does
      {qz::FormatW(L"%d", 0x100000005LL), L"5"},
      {qz::FormatW(L"%Id", static_cast<intptr_t>(-7)), L"-7"},
      {qz::FormatW(L"%02d:%02d", 5, 42), L"05:42"},
      {qz::FormatW(L"%-0.2f|", 3.14159), L"3.14|"},
      {qz::FormatW(L"%8.3f|%-8.1f|", -2.5, 2.25), L"  -2.500|2.2     |"},
      {qz::FormatW(L"%x %X %#x %o %#o", 255, 255, 255, 8, 8), L"ff FF 0xff 10 010"},
      {qz::FormatW(L"%5d|%-5d|%05d|%+d|% d", 42, 42, -42, 42, 42), L"   42|42   |-0042|+42| 42"},
      {qz::FormatW(L"%.3d|%.0d|%8.3d", 7, 0, -7), L"007||    -007"},
      {qz::FormatW(L"%*d|%-*d|%.*s", 4, 1, 3, 2, 2, L"abcdef"), L"   1|2  |ab"},
      {qz::FormatW(L"%*d", -4, 1), L"1   "},
      {qz::FormatW(L"%6s|%-6s|%.2s", L"ab", L"ab", L"abc"), L"    ab|ab    |ab"},
      {qz::FormatW(L"%e", 12345.678), L"1.234568e+04"},
      {qz::FormatW(L"%g %g", 0.0001, 1e20), L"0.0001 1e+20"},
      {qz::FormatW(L"%hd %hu", 70000, 70000), L"4464 4464"},
      {qz::FormatW(L"100%% done"), L"100% done"},
      {qz::FormatW(L"%p", reinterpret_cast<void*>(0xABC)), L"0000000000000ABC"},
      {qz::FormatW(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
      {qz::FormatW(L"%S", static_cast<const char*>(nullptr)), L"(null)"},
      {qz::FormatW(L"%s|%s", std::wstring(L"str"), std::wstring_view(L"view")), L"str|view"},
      {qz::FormatW(L"%y%"), L"%y%"},
      {qz::FormatW(nullptr, 1), L""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(WideFormat, VaListFormsReadWhatTheFormatSays) {
  const LONG negative = -5;
  EXPECT_EQ(VForm(L"%s=%d %S %I64d %ld %c %.1f %%", L"k", 3, "n", -9000000000LL, negative, L'z', 2.25),
            L"k=3 n -9000000000 -5 z 2.2 %");
  EXPECT_EQ(VForm(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)");
  EXPECT_EQ(VForm(L"%x", 0xDEADu), L"dead");
}

TEST(WideFormat, MissingAndMismatchedArgumentsDoNotCrash) {
  // missing: the conversion prints nothing
  EXPECT_EQ(qz::FormatW(L"a%sb%dc"), L"abc");
  EXPECT_EQ(qz::FormatW(L"%d-%d", 1), L"1-");
  EXPECT_EQ(qz::FormatW(L"%*d"), L"");
  // mismatched: converted where a value exists, skipped where not
  EXPECT_EQ(qz::FormatW(L"[%s]", 42), L"[42]");
  EXPECT_EQ(qz::FormatW(L"[%s]", "utf8 \xe4\xb8\xad"), L"[utf8 \x4e2d]");
  EXPECT_EQ(qz::FormatW(L"[%S]", L"wide"), L"[wide]");
  EXPECT_EQ(qz::FormatW(L"[%d]", L"text"), L"[]");
  EXPECT_EQ(qz::FormatW(L"[%d]", 2.9), L"[2]");
  EXPECT_EQ(qz::FormatW(L"[%f]", 2), L"[2.000000]");
  EXPECT_EQ(qz::FormatW(L"[%c]", L"text"), L"[]");
  int x = 0;
  EXPECT_EQ(qz::FormatW(L"[%s]", &x), L"[]");
  // In C, %n stores a count through its pointer; here it prints and writes nothing, so x stays 0.
  EXPECT_EQ(qz::FormatW(L"[%n]", &x), L"[]");
  EXPECT_EQ(x, 0);
  // a huge width is capped instead of allocating gigabytes
  EXPECT_EQ(qz::FormatW(L"%999999999999d", 1).size(), static_cast<size_t>(qz::kMaxFormatWidth));
  // an unterminated conversion at the end is copied
  EXPECT_EQ(qz::FormatW(L"50%-", 1), L"50%-");
}

TEST(WideFormat, BoundedFormsCutSafely) {
  wchar_t buf[8];
  wmemset(buf, L'#', 8);
  // The 8 is the length of "abcdefgh", not the size of buf; a result not below the bound of 5
  // tells the caller that the text was cut.
  EXPECT_EQ(qz::detail::FormatBounded(buf, 5, L"%s", L"abcdefgh"), 8u);
  EXPECT_EQ(std::wstring(buf), L"abcd");
  EXPECT_EQ(buf[5], L'#');  // nothing past the bound

  wmemset(buf, L'#', 8);
  EXPECT_EQ(VBounded(buf, 4, L"%d", 123456), 6u);
  EXPECT_EQ(std::wstring(buf), L"123");
  EXPECT_EQ(buf[4], L'#');

  // _snwprintf: always terminated inside the count; -1 when cut
  wmemset(buf, L'#', 8);
  // Four characters fill the count and leave no room for the terminator, so the last is dropped
  // and the call counts as cut.
  EXPECT_EQ(_snwprintf(buf, 4, L"%s", L"abcd"), -1);
  EXPECT_EQ(std::wstring(buf), L"abc");
  EXPECT_EQ(_snwprintf(buf, 8, L"%d", 42), 2);
  EXPECT_EQ(std::wstring(buf), L"42");

  // swprintf_s: a result that does not fit empties the buffer
  EXPECT_EQ(swprintf_s(buf, L"%s", L"too long for it"), -1);
  EXPECT_EQ(buf[0], L'\0');
  EXPECT_EQ(swprintf_s(buf, 8, L"%02d", 7), 2);
  EXPECT_EQ(std::wstring(buf), L"07");

  // _snwprintf_s: _TRUNCATE cuts to the buffer, a count cuts to the count
  EXPECT_EQ(_snwprintf_s(buf, _TRUNCATE, L"%s", L"0123456789"), -1);
  EXPECT_EQ(std::wstring(buf), L"0123456");
  EXPECT_EQ(_snwprintf_s(buf, 8, 3, L"%s", L"0123456789"), -1);
  EXPECT_EQ(std::wstring(buf), L"012");
  // A count beyond the buffer does not cut anything: the ten characters don't fit in 8 elements,
  // so the call fails and empties the buffer.
  EXPECT_EQ(_snwprintf_s(buf, 8, 20, L"%s", L"0123456789"), -1);
  EXPECT_EQ(buf[0], L'\0');

  // StringCchPrintfW: cut and terminated, reported as too small
  EXPECT_EQ(StringCchPrintfW(buf, 4, L"%s", L"abcdef"), STRSAFE_E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::wstring(buf), L"abc");
  EXPECT_EQ(StringCchPrintfW(buf, 8, L"%I64d", -1LL), S_OK);
  EXPECT_EQ(std::wstring(buf), L"-1");
  EXPECT_EQ(StringCchPrintfW(buf, 0, L"x"), STRSAFE_E_INVALID_PARAMETER);

  // wsprintfW: cut at its fixed 1024-character limit
  std::wstring longText(3000, L'x');
  // The array is longer than the limit so that a write past it would land on a '#' and show.
  wchar_t big[1100];
  wmemset(big, L'#', 1100);
  EXPECT_EQ(wsprintfW(big, L"%s", longText.c_str()), 1023);
  EXPECT_EQ(big[1023], L'\0');
  EXPECT_EQ(big[1024], L'#');
}

TEST(WideFormat, PrecisionNeverReadsPastUnterminatedText) {
  // The cast below hides the array length, so %.3s itself must stop after three characters;
  // looking for a terminator would read past raw.
  const wchar_t raw[3] = {L'a', L'b', L'c'};  // no terminator
  EXPECT_EQ(qz::FormatW(L"%.3s", static_cast<const wchar_t*>(raw)), L"abc");
}

}  // namespace
