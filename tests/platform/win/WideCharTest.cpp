/*
 * Checks the wide-character helpers against fixed expected results: bounded copies, comparison and
 * case mapping, number conversion, path splitting and scaled division. The tests share no state
 * with each other. Inside a test the buffers are often reused, so the order of checks matters: one
 * may start from the text, or the emptied buffer, that the one before it left.
 */
#include "win/WideChar.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <string>

namespace {

TEST(WideChar, LstrcpynTruncatesAndAlwaysTerminates) {
  wchar_t buf[8];
  // The marker shows where writing stops: a bound of 5 means four characters and the terminator at
  // index 4, so index 5 must keep its '#'.
  wmemset(buf, L'#', 8);
  EXPECT_EQ(lstrcpynW(buf, L"abcdefghij", 5), buf);
  EXPECT_EQ(std::wstring(buf), L"abcd");
  EXPECT_EQ(buf[5], L'#');
  lstrcpynW(buf, L"ab", 8);
  EXPECT_EQ(std::wstring(buf), L"ab");
  lstrcpynW(buf, nullptr, 8);
  EXPECT_EQ(buf[0], L'\0');
  // the common 80-character limit of a caller's buffer
  wchar_t name[80];
  const std::wstring longName(200, L'n');
  lstrcpynW(name, longName.c_str(), 80);
  EXPECT_EQ(wcslen(name), 79u);
  buf[0] = L'x';
  lstrcpynW(buf, L"abc", 0);  // nothing written
  EXPECT_EQ(buf[0], L'x');
}

TEST(WideChar, BoundedCopiesReportAndNeverOverrun) {
  wchar_t buf[4];
  EXPECT_EQ(wcscpy_s(buf, L"abc"), 0);
  EXPECT_EQ(std::wstring(buf), L"abc");
  // The four elements hold three characters and a terminator. A fourth character is an error that
  // empties the buffer, not a silent cut.
  EXPECT_EQ(wcscpy_s(buf, L"abcd"), ERANGE);
  EXPECT_EQ(buf[0], L'\0');
  EXPECT_EQ(wcsncpy_s(buf, L"abcdef", 2), 0);
  EXPECT_EQ(std::wstring(buf), L"ab");
  EXPECT_EQ(wcsncpy_s(buf, L"abcdef", _TRUNCATE), STRUNCATE);
  EXPECT_EQ(std::wstring(buf), L"abc");
  // An explicit count asks for that many characters in full, so five fail and empty the buffer,
  // where _TRUNCATE above kept the three that fit.
  EXPECT_EQ(wcsncpy_s(buf, L"abcdef", 5), ERANGE);
  EXPECT_EQ(buf[0], L'\0');
  wcscpy_s(buf, L"ab");
  EXPECT_EQ(wcscat_s(buf, L"c"), 0);
  EXPECT_EQ(std::wstring(buf), L"abc");
  EXPECT_EQ(wcscat_s(buf, L"d"), ERANGE);
  EXPECT_EQ(buf[0], L'\0');
  EXPECT_EQ(wcscpy_s(nullptr, 4, L"a"), EINVAL);
}

// The order is by UTF-16 unit even where wchar_t holds a whole code point: U+1F600 starts with the
// surrogate 0xD83D, which is below 0xFF01.
TEST(WideChar, ComparisonsAndCase) {
  EXPECT_LT(lstrcmpW(L"abc", L"abd"), 0);
  EXPECT_EQ(lstrcmpW(L"abc", L"abc"), 0);
  EXPECT_LT(lstrcmpW(nullptr, L"a"), 0);
  // UTF-16 order: a supplementary character sorts before U+FF01
  EXPECT_LT(lstrcmpW(L"\x1F600", L"\xFF01"), 0);
  EXPECT_EQ(lstrcmpiW(L"HeLLo", L"hello"), 0);
  EXPECT_EQ(_wcsicmp(L"\x00C9t\x00C9", L"\x00E9t\x00E9"), 0);  // Latin-1 letters fold too
  EXPECT_EQ(_wcsnicmp(L"ABCdef", L"abcXYZ", 3), 0);
  EXPECT_NE(_wcsnicmp(L"ABCdef", L"abcXYZ", 4), 0);
  // lower-case folding, as the home platform: '_' sorts before letters
  EXPECT_LT(_wcsicmp(L"_", L"A"), 0);

  wchar_t text[] = L"Mixed \x00C0 Case";
  EXPECT_EQ(CharLowerW(text), text);
  EXPECT_EQ(std::wstring(text), L"mixed \x00E0 case");
  CharUpperW(text);
  EXPECT_EQ(std::wstring(text), L"MIXED \x00C0 CASE");
  // a single character carried in the pointer
  EXPECT_EQ(reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(L'q')))),
            static_cast<uintptr_t>(L'Q'));

  const wchar_t* s = L"ab";
  EXPECT_EQ(CharNextW(s), s + 1);
  EXPECT_EQ(CharNextW(s + 2), s + 2);
}

TEST(WideChar, NumbersFromAndToText) {
  EXPECT_EQ(_wtoi(L"  -42xyz"), -42);
  EXPECT_EQ(_wtoi(L"99999999999"), INT_MAX);
  EXPECT_EQ(_wtoi(L"-99999999999"), INT_MIN);
  EXPECT_EQ(_wtoi(L"abc"), 0);
  EXPECT_EQ(_wtoi(nullptr), 0);
  EXPECT_EQ(_wtol(L"123"), 123);
  EXPECT_EQ(_wtoi64(L"-9000000000"), -9000000000LL);
  EXPECT_EQ(_wtoi64(L"99999999999999999999"), LLONG_MAX);
  wchar_t* end = nullptr;
  const wchar_t* hex = L"1fZ";
  EXPECT_EQ(_wcstoi64(hex, &end, 16), 31);
  EXPECT_EQ(end, hex + 2);
  // wcstol is the C library's: it clamps to the long range
  EXPECT_EQ(wcstol(L"99999999999999999999", nullptr, 10), LONG_MAX);
  EXPECT_EQ(wcstol(L"-99999999999999999999", nullptr, 10), LONG_MIN);

  wchar_t buf[66];
  EXPECT_EQ(std::wstring(_itow(-123, buf, 10)), L"-123");
  // In base 16 a negative number is written as its bit pattern, without a sign: eight f's for the
  // 32-bit -1, sixteen for the 64-bit one.
  EXPECT_EQ(std::wstring(_itow(-1, buf, 16)), L"ffffffff");
  EXPECT_EQ(std::wstring(_itow(INT_MIN, buf, 10)), L"-2147483648");
  EXPECT_EQ(std::wstring(_itow(5, buf, 2)), L"101");
  EXPECT_EQ(std::wstring(_i64tow(LLONG_MIN, buf, 10)), L"-9223372036854775808");
  EXPECT_EQ(std::wstring(_i64tow(-1, buf, 16)), L"ffffffffffffffff");
}

TEST(WideChar, SplitPath) {
  wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  // Joined in order, the four parts give back the path. Either slash ends the directory, and the
  // extension starts at the last dot after the last separator, so the dot in a.dir stays in the
  // directory.
  struct Case {
    const wchar_t* path;
    const wchar_t* drive;
    const wchar_t* dir;
    const wchar_t* fname;
    const wchar_t* ext;
  } cases[] = {
      {L"C:\\dir\\sub/file.tar.gz", L"C:", L"\\dir\\sub/", L"file.tar", L".gz"},
      {L"file", L"", L"", L"file", L""},
      {L"a.dir\\noext", L"", L"a.dir\\", L"noext", L""},
      {L"\\\\server\\share\\x.png", L"", L"\\\\server\\share\\", L"x", L".png"},
      {L"D:", L"D:", L"", L"", L""},
      {L".hidden", L"", L"", L"", L".hidden"},
  };
  for (const Case& c : cases) {
    _wsplitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(fname, c.fname) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
  // outputs may be null; a part too long for its buffer empties everything
  wchar_t shortName[4];
  // Three characters fit shortName, so "longname" fails the whole call; drive is emptied too,
  // although "C:" would have fitted.
  EXPECT_EQ(_wsplitpath_s(L"C:\\x\\longname.txt", drive, 3, nullptr, 0, shortName, 4, ext, 8), ERANGE);
  EXPECT_STREQ(shortName, L"");
  EXPECT_STREQ(drive, L"");
  EXPECT_EQ(_wsplitpath_s(L"C:\\x\\abc.txt", nullptr, 0, nullptr, 0, shortName, 4, ext, 8), 0);
  EXPECT_STREQ(shortName, L"abc");
  EXPECT_EQ(_wsplitpath_s(nullptr, drive, 3, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
}

// Ties move away from zero: 10 * 3 / 4 = 7.5 gives 8, and 1 * 1 / -2 = -0.5 gives -1. A zero
// divisor or a result outside int also gives -1, so a caller can't tell that failure from a true
// -1.
TEST(WideChar, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int a, b, c, want;
  } cases[] = {
      {1, 1, 2, 1},     {-1, 1, 2, -1},  {1, -1, 2, -1},  {-1, -1, 2, 1},  {3, 1, 2, 2},
      {5, 1, 3, 2},     {4, 1, 3, 1},    {-5, 1, 3, -2},  {1, 1, -2, -1},  {10, 3, 4, 8},
      {7, 1, 0, -1},    {0, 5, 0, -1},   {100, 96, 72, 133},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
      {INT_MAX, 2, 1, -1},                   // the result does not fit 32 bits
      {INT_MIN, 1, 1, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

}  // namespace
