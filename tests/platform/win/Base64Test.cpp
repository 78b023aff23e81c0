// ATL-style Base64 with its line breaks, and the runtime's 64-bit time on
// the layer's clock.
#include <gtest/gtest.h>

#include <string>

#include "win/Base64.h"
#include "win/Clock.h"
#include "win/CrtTime.h"

namespace {

// A 76-character line holds 57 source bytes, because 57 / 3 * 4 = 76. The sizes 56, 57 and 58 test
// both sides of that limit.
TEST(Base64, LinesOf76WithTheLastBreakDropped) {
  using qz::win::Base64EncodeString;
  EXPECT_EQ(Base64EncodeString("", 0), "");
  EXPECT_EQ(Base64EncodeString("f", 1), "Zg==");
  EXPECT_EQ(Base64EncodeString("fo", 2), "Zm8=");
  EXPECT_EQ(Base64EncodeString("foo", 3), "Zm9v");
  EXPECT_EQ(Base64EncodeString("\xff\xfe\x00", 3), "//4A");
  const std::string b56(56, 'a'), b57(57, 'a'), b58(58, 'a'), b114(114, 'a');
  const std::string line(76, '\0');
  auto enc = [](const std::string& s) { return Base64EncodeString(s.data(), s.size()); };
  // 56 bytes also fill 76 characters, as 18 full groups and a padded one, but no break follows. A
  // full 57 bytes do get one, even at the end of the text.
  EXPECT_EQ(enc(b56).size(), 76u);
  EXPECT_EQ(enc(b56).find('\r'), std::string::npos);
  EXPECT_EQ(enc(b57).size(), 78u);
  EXPECT_EQ(enc(b57).substr(76), "\r\n");
  EXPECT_EQ(enc(b58).substr(76), "\r\nYQ==");
  EXPECT_EQ(enc(b114).substr(76, 2), "\r\n");
  // The second line ends at 76 + 2 + 76 = 154, where its own break starts.
  EXPECT_EQ(enc(b114).substr(154), "\r\n");
  EXPECT_EQ(Base64EncodeString(b57.data(), b57.size(), ATL_BASE64_FLAG_NOCRLF).size(), 76u);
  EXPECT_EQ(Base64EncodeString("f", 1, ATL_BASE64_FLAG_NOPAD), "Zg");
}

TEST(Base64, BufferFormReportsTheRoomItNeeds) {
  const BYTE src[58] = {};
  const int need = Base64EncodeGetRequiredLength(58);
  // 57 bytes give 76 characters and a two-character break, and the last byte gives a padded group
  // of four: 82.
  EXPECT_EQ(need, 82);
  char buffer[100];
  int room = 10;
  // The last argument carries the capacity in and a length out. On failure it becomes the needed
  // size, so it must be set again before the next call.
  EXPECT_FALSE(Base64Encode(src, 58, buffer, &room));
  EXPECT_EQ(room, need);
  room = sizeof(buffer);
  ASSERT_TRUE(Base64Encode(src, 58, buffer, &room));
  EXPECT_EQ(std::string(buffer, room), qz::win::Base64EncodeString(src, 58));
  EXPECT_FALSE(Base64Encode(nullptr, 3, buffer, &room));
}

TEST(CrtTime, FollowsTheManualClockAndItsOffset) {
  qz::clock::SetManual(true, 1000, 1798675200);  // 2026-12-31 00:00:00 UTC
  qz::clock::SetUtcOffsetSeconds(8 * 3600);
  __time64_t stored = 0;
  EXPECT_EQ(_time64(&stored), 1798675200);
  EXPECT_EQ(stored, 1798675200);
  qz::clock::Advance(90 * 1000);
  // Advance takes milliseconds, so 90 * 1000 adds 90 seconds.
  EXPECT_EQ(_time64(nullptr), 1798675290);
  struct tm local {};
  const __time64_t t = 1798675200;
  ASSERT_EQ(_localtime64_s(&local, &t), 0);
  // tm_year counts from 1900 and tm_mon from zero. The eight-hour offset turns midnight UTC into 8
  // o'clock on the same day.
  EXPECT_EQ(local.tm_year, 126);
  EXPECT_EQ(local.tm_mon, 11);
  EXPECT_EQ(local.tm_mday, 31);
  EXPECT_EQ(local.tm_hour, 8);
  const __time64_t negative = -1;
  EXPECT_NE(_localtime64_s(&local, &negative), 0);
  EXPECT_NE(_localtime64_s(nullptr, &t), 0);
  EXPECT_NE(_localtime64_s(&local, nullptr), 0);
  // The offset and manual mode outlive the test, so both are put back.
  qz::clock::SetUtcOffsetSeconds(0);
  qz::clock::SetManual(false);
}

}  // namespace

namespace {
TEST(Base64, CodePageTextIsEncodedFromItsBytes) {
  using qz::win::Base64OfCodePageText;
  EXPECT_EQ(Base64OfCodePageText(L"", 936), L"");
  // "中" is D6 D0 in code page 936.
  EXPECT_EQ(Base64OfCodePageText(L"中", 936), L"1tA=");
  // A character code page 936 lacks becomes '?'.
  EXPECT_EQ(Base64OfCodePageText(L"\U0001F600", 936), Base64OfCodePageText(L"?", 936));
  EXPECT_EQ(Base64OfCodePageText(std::wstring(28, L'中'), 936).size(), 76u);  // 56 bytes: one line
  EXPECT_EQ(Base64OfCodePageText(std::wstring(20, L'中') + L"a", 936).size(), 56u);  // 41 bytes: 13 groups and a padded one
  // Lines are measured in converted bytes, not characters: 57 one-byte letters fill a line, as 28
  // two-byte characters nearly do above.
  EXPECT_EQ(Base64OfCodePageText(std::wstring(57, L'a'), 936).substr(76), L"\r\n");
}
}  // namespace
