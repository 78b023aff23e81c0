/*
 * Checks that both GUID generators, the normal one and the random fallback, give well-formed text
 * and no repeats over 200 calls, using a set whose final size exposes a duplicate.
 */
#include "frame/GuidString.h"

#include <gtest/gtest.h>

#include <set>

#include "win/Guid.h"
#include "win/Utf.h"

namespace {

// 32 hex digits, 4 hyphens and 2 braces make 38 characters; parsing then checks their places.
bool HasGuidShape(const CString& text) {
  GUID parsed{};
  return text.GetLength() == 38 && CLSIDFromString(text.GetString(), &parsed) == S_OK;
}

TEST(GuidStringTest, NewIdsAreBracedAndDistinct) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 200; ++i) {
    const CString id = NewGuidString();
    EXPECT_TRUE(HasGuidShape(id)) << qz::WideToUtf8(id.GetString());
    seen.insert(id.GetString());
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(GuidStringTest, FallbackIdsAreDistinctWithinOneSecond) {
  // Back to back, well inside one second: a generator re-seeded with the
  // time would repeat itself here.
  std::set<std::wstring> seen;
  for (int i = 0; i < 200; ++i) {
    const CString id = frame_detail::RandomGuidString();
    EXPECT_TRUE(HasGuidShape(id)) << qz::WideToUtf8(id.GetString());
    // MakeUpper works in place, so it runs on a copy.
    EXPECT_EQ(id, CString(id).MakeUpper());
    seen.insert(id.GetString());
  }
  EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
