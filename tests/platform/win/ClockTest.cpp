/*
 * Checks that the manual clock moves only through Advance, with milliseconds and Unix seconds in
 * step, and that the real clock ignores Advance. The fixture switches manual mode on before its
 * test and off afterwards, which leaves the real clock for the plain test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "win/Clock.h"

namespace {

struct ManualClock : ::testing::Test {
  void SetUp() override { qz::clock::SetManual(true, 5000, 1798675200); }
  void TearDown() override { qz::clock::SetManual(false); }
};

TEST_F(ManualClock, AdvancesOnlyByHandAndKeepsUnixTimeInStep) {
  EXPECT_EQ(qz::clock::NowMs(), 5000u);
  EXPECT_EQ(qz::clock::UnixTime(), 1798675200);
  qz::clock::Advance(1500);
  EXPECT_EQ(qz::clock::NowMs(), 6500u);
  // 1500 ms adds one whole second; the remaining half is not rounded up.
  EXPECT_EQ(qz::clock::UnixTime(), 1798675201);
}

TEST(RealClock, IsMonotonicAndIgnoresAdvance) {
  const auto realStart = std::chrono::steady_clock::now();
  const uint64_t a = qz::clock::NowMs();
  qz::clock::Advance(1000000);
  const uint64_t b = qz::clock::NowMs();
  const auto real = std::chrono::steady_clock::now() - realStart;
  EXPECT_LE(a, b);
  // No further than real time went (a millisecond for rounding).
  EXPECT_LE(b - a, static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(real).count()) + 1);
}

}  // namespace
