/*
 * Checks the conversions between UTF-8, UTF-16 and wide text by round trip, exact bytes and
 * malformed input, and then the UTF-16 ordering of wide strings.
 */
#include <gtest/gtest.h>

#include "win/Utf.h"

namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const std::wstring text = L"a\u00e9\u4e2d\U0001F600z";
  EXPECT_EQ(qz::Utf8ToWide(qz::WideToUtf8(text)), text);
  EXPECT_EQ(qz::Utf16ToWide(qz::WideToUtf16(text)), text);
  EXPECT_EQ(qz::WideToUtf16(L"\U0001F600").size(), 2u);
  EXPECT_EQ(qz::WideToUtf8(L"\u4e2d"), "\xE4\xB8\xAD");
}

TEST(Utf, BadInputBecomesReplacementCharacters) {
  struct Case {
    std::string in;
    std::wstring out;
  };
  // A broken sequence yields one replacement as a whole: the three bytes ED A0 80 give a single
  // U+FFFD. The literal before b is split because b would otherwise extend the hex escape.
  const Case cases[] = {
      {"\xFF", L"\uFFFD"},
      {"a\xC3", L"a\uFFFD"},                 // truncated sequence
      {"\xC0\x80", L"\uFFFD"},               // overlong NUL
      {"\xED\xA0\x80", L"\uFFFD"},           // encoded surrogate
      {"\xE4\xB8" "b", L"\uFFFD" L"b"},      // broken middle
  };
  for (const Case& c : cases) EXPECT_EQ(qz::Utf8ToWide(c.in), c.out) << c.in;
  EXPECT_EQ(qz::Utf16ToWide(u"\xD800x"), L"\uFFFDx");
}

TEST(Utf, CompareFollowsUtf16CodeUnits) {
  // U+FF21 sorts after U+1F600 in UTF-16 (0xFF21 > 0xD83D), before it in UTF-32.
  EXPECT_GT(qz::CompareUtf16(L"\uFF21", L"\U0001F600"), 0);
  EXPECT_LT(qz::CompareUtf16(L"abc", L"abd"), 0);
  EXPECT_LT(qz::CompareUtf16(L"ab", L"abc"), 0);
  EXPECT_EQ(qz::CompareUtf16(L"same", L"same"), 0);
}

}  // namespace
