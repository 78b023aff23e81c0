/*
 * Tests conversion between wide text and code page bytes, mainly 936 and UTF-8. Two helpers wrap
 * the usual pair of calls, one to measure and one to convert, while the buffer tests call the
 * functions directly to check counts, error codes and refused arguments. The default ANSI code
 * page is shared state, which one test changes and restores.
 */
#include "win/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "win/LastError.h"

namespace {

// The first call only measures, and the second fills a buffer of exactly that size. The explicit
// length keeps the terminator out of the result. A count of zero, from empty text or a failure,
// returns an empty string.
std::string ToBytes(UINT cp, const std::wstring& text, BOOL* used = nullptr) {
  const int need = WideCharToMultiByte(cp, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, used);
  std::string out(static_cast<size_t>(need), '\0');
  if (need > 0) WideCharToMultiByte(cp, 0, text.c_str(), static_cast<int>(text.size()), out.data(), need, nullptr, used);
  return out;
}

std::wstring ToWide(UINT cp, const std::string& bytes) {
  const int need = MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(need), L'\0');
  if (need > 0) MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), need);
  return out;
}

TEST(CodePage, Gbk936RoundTripOfChineseText) {
  const std::wstring text = L"\x67e5\x627e\x8054\x7cfb\x4eba abc 123";  // 查找联系人
  // Starts as TRUE so that the check below proves the conversion cleared it.
  BOOL used = TRUE;
  const std::string bytes = ToBytes(936, text, &used);
  EXPECT_FALSE(used);
  EXPECT_EQ(bytes, std::string("\xb2\xe9\xd5\xd2\xc1\xaa\xcf\xb5\xc8\xcb abc 123"));
  EXPECT_EQ(ToWide(936, bytes), text);
  // CP_ACP is 936 by default
  EXPECT_EQ(GetACP(), 936u);
  EXPECT_EQ(ToBytes(CP_ACP, text), bytes);
}

TEST(CodePage, UnmappableCharacterBecomesQuestionMarkOneAtATime) {
  // a Hangul syllable and an emoji are not in GBK
  const std::wstring text = L"\x4e2d\xac00x\x1F600\x6587";
  BOOL used = FALSE;
  // One '?' stands for each missing character, and its neighbours still convert.
  EXPECT_EQ(ToBytes(936, text, &used), std::string("\xd6\xd0?x?\xce\xc4"));
  EXPECT_TRUE(used);

  // a caller-given default character
  char out[16] = {};
  const int n = WideCharToMultiByte(936, 0, L"a\xac00", 2, out, sizeof out, "*", &used);
  EXPECT_EQ(std::string(out, static_cast<size_t>(n)), "a*");

  // invalid GBK bytes become '?' without losing the rest
  EXPECT_EQ(ToWide(936, std::string("a\xff" "b\xd6\xd0")), L"a?b\x4e2d");
  // a lead byte cut off at the end
  EXPECT_EQ(ToWide(936, std::string("a\xd6")), L"a?");
}

TEST(CodePage, HomePlatformBufferConventions) {
  // -1 includes the NUL in the count and the output
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, nullptr, 0), 3);
  wchar_t wbuf[4];
  // Three UTF-8 bytes make one character, and the terminator brings the count to 2.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xe4\xb8\xad", -1, wbuf, 4), 2);
  EXPECT_EQ(std::wstring(wbuf), L"\x4e2d");
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\x4e2d", -1, nullptr, 0, nullptr, nullptr), 4);

  // too small: 0 and ERROR_INSUFFICIENT_BUFFER
  char small[2];
  // Cleared first so that the code read afterwards must come from this call.
  SetLastError(0);
  // Two characters of two bytes each and a terminator need 5 bytes, but only 2 are offered.
  EXPECT_EQ(WideCharToMultiByte(936, 0, L"\x4e2d\x6587", -1, small, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, wbuf, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  // bad arguments
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A source length of zero is an error here, not empty text.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, nullptr, 0), 0);
  EXPECT_EQ(MultiByteToWideChar(123456, 0, "a", 1, nullptr, 0), 0);

  // strict UTF-8 refuses a bad sequence; lenient gives U+FFFD
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xff", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(ToWide(CP_UTF8, "a\xff"), L"a\xfffd");
}

TEST(CodePage, AnsiCodePageIsConfigurable) {
  qz::SetAnsiCodePage(CP_UTF8);
  EXPECT_EQ(ToBytes(CP_ACP, L"\x4e2d"), "\xe4\xb8\xad");
  // Puts back 936, which other tests expect CP_ACP to mean.
  qz::SetAnsiCodePage(936);
  EXPECT_EQ(ToBytes(CP_ACP, L"\x4e2d"), "\xd6\xd0");
}

TEST(CodePage, ConvertsFromSeveralThreads) {
  std::vector<std::thread> threads;
  // Each thread writes only its own element and the vector never grows, so no lock is needed; the
  // counts are read after the joins.
  std::vector<int> ok(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&ok, t] {
      for (int i = 0; i < 200; ++i) {
        if (ToWide(936, ToBytes(936, L"\x4e2d\x6587")) == L"\x4e2d\x6587") ++ok[static_cast<size_t>(t)];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int v : ok) EXPECT_EQ(v, 200);
}

}  // namespace
