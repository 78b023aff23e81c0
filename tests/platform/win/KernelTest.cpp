/*
 * Exercises the Win32-style kernel calls from win/Kernel.h and checks their exact results:
 * interlocked arithmetic, critical sections, last error and thread ids, clock and calendar, file
 * times, global memory, and a seeded random sequence. The tests keep their working data in locals.
 * Where another thread writes a plain local, the test joins that thread before reading it. The
 * time tests share the ManualTime fixture, which takes over the clock before each test and gives
 * it back afterwards. Where an exact error code matters, the last error is often set to 0 first,
 * so a value left by an earlier call cannot pass the check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "win/Clock.h"
#include "win/Kernel.h"

namespace {

TEST(Interlocked, ReturnNewOrPreviousValuesAsDocumented) {
  LONG value = 5;
  // Increment and decrement return the new value, while exchange and exchange-add return the old
  // one. The variable runs 5, 6, 5, 9, 12 and the results are 6, 5, 5, 9.
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedDecrement(&value), 5);
  EXPECT_EQ(InterlockedExchange(&value, 9), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
  EXPECT_EQ(value, 12);
  // Compare-exchange returns what it found, and swaps only on a match.
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 0), 12);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
  EXPECT_EQ(value, 1);

  int a = 0, b = 0;
  void* p = &a;
  // The comparand is null but p holds &a, so nothing is stored. The next call matches &a and
  // stores &b, which the exchange after it then returns.
  EXPECT_EQ(InterlockedCompareExchangePointer(&p, &b, nullptr), &a);
  EXPECT_EQ(InterlockedCompareExchangePointer(&p, &b, &a), &a);
  EXPECT_EQ(InterlockedExchangePointer(&p, nullptr), &b);
  EXPECT_EQ(p, nullptr);
}

TEST(Interlocked, CountsExactlyUnderContention) {
  LONG counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // Four threads add 10000 each. A single lost update would leave the total below 40000.
      for (int i = 0; i < 10000; ++i) InterlockedIncrement(&counter);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
}

TEST(CriticalSection, IsRecursiveForItsOwnerAndExcludesOthers) {
  CRITICAL_SECTION section;
  ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&section, 4000));
  EnterCriticalSection(&section);
  EnterCriticalSection(&section);  // re-entry from the owner must not deadlock
  // The owner's try succeeds and counts as a third entry, so three leaves are needed before
  // another thread can get in.
  EXPECT_TRUE(TryEnterCriticalSection(&section));

  // Starts at -1, which is neither TRUE nor FALSE, so a thread that never stored its answer would
  // fail the check.
  std::atomic<int> otherGot{-1};
  std::thread([&] { otherGot = TryEnterCriticalSection(&section); }).join();
  EXPECT_EQ(otherGot, FALSE);

  // Still owned after two of three leaves.
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  std::thread([&] { otherGot = TryEnterCriticalSection(&section); }).join();
  EXPECT_EQ(otherGot, FALSE);

  LeaveCriticalSection(&section);
  std::thread([&] {
    otherGot = TryEnterCriticalSection(&section);
    // Ownership belongs to the thread, so the one that got in has to leave before it ends.
    // Otherwise the section would still be owned when it is deleted below.
    if (otherGot) LeaveCriticalSection(&section);
  }).join();
  EXPECT_EQ(otherGot, TRUE);
  DeleteCriticalSection(&section);
}

TEST(CriticalSection, GuardsAPlainCounterAcrossThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  long plain = 0;  // not atomic: only the section protects it
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        // Entering twice makes the first leave an inner one: the other thread must stay out until
        // the second. If recursion were miscounted, increments could overlap and the sum would
        // miss 2 * 20000.
        EnterCriticalSection(&section);
        EnterCriticalSection(&section);
        ++plain;
        LeaveCriticalSection(&section);
        LeaveCriticalSection(&section);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(plain, 40000);
  DeleteCriticalSection(&section);
}

TEST(CriticalSection, MisuseIsHarmless) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  // A leave from a thread that does not own it must not release the owner.
  std::thread([&] { LeaveCriticalSection(&section); }).join();
  std::atomic<int> otherGot{-1};
  std::thread([&] { otherGot = TryEnterCriticalSection(&section); }).join();
  // Had the foreign leave released the section, this try from a third thread would have returned
  // TRUE.
  EXPECT_EQ(otherGot, FALSE);
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);  // one leave too many: ignored
  DeleteCriticalSection(&section);
  EXPECT_FALSE(TryEnterCriticalSection(&section));  // deleted: refused
  EnterCriticalSection(&section);                   // and no crash
}

TEST(LastError, BelongsToTheThread) {
  SetLastError(1234);
  // The 99 shows that the thread really wrote here: a new thread starts with a last error of 0.
  // Its own 5 must not replace the 1234 of this thread.
  DWORD seen = 99;
  std::thread([&] {
    seen = GetLastError();
    SetLastError(5);
  }).join();
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(GetLastError(), 1234u);
}

TEST(Threads, IdsAreStablePerThreadAndDistinct) {
  const DWORD mine = GetCurrentThreadId();
  EXPECT_EQ(GetCurrentThreadId(), mine);
  DWORD other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, mine);
  EXPECT_NE(other, 0u);
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
}

// Switches the clock to manual, with the tick count 256 ms short of the 32-bit wrap. The mode and
// the UTC offset outlive a test, so TearDown resets both; otherwise later tests would run on a
// stopped or shifted clock.
struct ManualTime : ::testing::Test {
  // 2026-12-31 00:00:00 UTC, a Thursday.
  void SetUp() override { qz::clock::SetManual(true, 0xFFFFFF00ull, 1798675200); }
  void TearDown() override {
    qz::clock::SetManual(false);
    qz::clock::SetUtcOffsetSeconds(0);
  }
};

TEST_F(ManualTime, TickCountsComeFromTheClockAndWrapAt32Bits) {
  EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
  qz::clock::Advance(0x200);
  // 0xFFFFFF00 + 0x200 = 0x100000100. The 64-bit count keeps the carry, and the 32-bit count keeps
  // the low half, 0x100.
  EXPECT_EQ(GetTickCount64(), 0x100000100ull);
  EXPECT_EQ(GetTickCount(), 0x100u);
}

TEST_F(ManualTime, SleepReturnsAtOnceAndMovesNothing) {
  const auto start = std::chrono::steady_clock::now();
  const DWORD before = GetTickCount();
  Sleep(60000);
  // On the manual clock Sleep does not advance time; that is left to Advance.
  EXPECT_EQ(GetTickCount(), before);
  // A real sleep could not come back sooner than asked.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60000));
}

TEST_F(ManualTime, CalendarTimesFollowTheClockAndTheOffset) {
  SYSTEMTIME utc{};
  GetSystemTime(&utc);
  EXPECT_EQ(utc.wYear, 2026);
  EXPECT_EQ(utc.wMonth, 12);
  EXPECT_EQ(utc.wDay, 31);
  // Days of the week count from Sunday as 0, so Thursday is 4.
  EXPECT_EQ(utc.wDayOfWeek, 4);
  EXPECT_EQ(utc.wHour, 0);

  qz::clock::SetUtcOffsetSeconds(8 * 3600 + 1800);
  // Advance takes milliseconds and moves the calendar along with the ticks. 15:59:07 plus the 8:30
  // offset is 24:29:07, hence 00:29:07 on Friday, January 1.
  qz::clock::Advance((15 * 3600 + 59 * 60 + 7) * 1000ull);
  SYSTEMTIME local{};
  GetLocalTime(&local);
  // 15:59:07 UTC plus 8:30 crosses into the next year.
  EXPECT_EQ(local.wYear, 2027);
  EXPECT_EQ(local.wMonth, 1);
  EXPECT_EQ(local.wDay, 1);
  EXPECT_EQ(local.wDayOfWeek, 5);
  EXPECT_EQ(local.wHour, 0);
  EXPECT_EQ(local.wMinute, 29);
  EXPECT_EQ(local.wSecond, 7);

  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  SYSTEMTIME back{};
  ASSERT_TRUE(FileTimeToSystemTime(&now, &back));
  // File times stay in UTC: the hour is still 15, although the offset is set.
  EXPECT_EQ(back.wHour, 15);
  EXPECT_EQ(back.wMinute, 59);
}

TEST(FileTimes, ConvertBothWaysAndRejectBadDates) {
  // The Unix epoch as a file time.
  const SYSTEMTIME epoch{1970, 1, 0, 1, 0, 0, 0, 0};
  FILETIME ft{};
  ASSERT_TRUE(SystemTimeToFileTime(&epoch, &ft));
  // File times count 100 ns steps from 1601-01-01. The Unix epoch lies 11644473600 seconds later,
  // times 10,000,000 steps per second.
  EXPECT_EQ((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, 116444736000000000ull);

  // The third field is the day of the week. It is passed as 0 here, and the way back yields 2, so
  // the conversion works it out from the date and does not rely on the input.
  const SYSTEMTIME leap{2000, 2, 0, 29, 23, 59, 59, 999};
  ASSERT_TRUE(SystemTimeToFileTime(&leap, &ft));
  SYSTEMTIME back{};
  ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
  EXPECT_EQ(back.wYear, 2000);
  EXPECT_EQ(back.wMonth, 2);
  EXPECT_EQ(back.wDay, 29);
  EXPECT_EQ(back.wDayOfWeek, 2);  // a Tuesday
  EXPECT_EQ(back.wMilliseconds, 999);

  // Each entry breaks one rule: day against month length, month, hour, a year before the 1601
  // start of file times, or milliseconds above 999.
  const SYSTEMTIME bad[] = {
      {1900, 2, 0, 29, 0, 0, 0, 0},  // not a leap year
      {2100, 2, 0, 29, 0, 0, 0, 0},  // not a leap year
      {2024, 13, 0, 1, 0, 0, 0, 0},  {2024, 4, 0, 31, 0, 0, 0, 0}, {2024, 1, 0, 1, 24, 0, 0, 0},
      {1600, 12, 0, 31, 0, 0, 0, 0}, {2024, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const SYSTEMTIME& st : bad) {
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // The low half comes first in FILETIME, so this is 2^63, the first value with the top bit set.
  // Such values are refused.
  const FILETIME tooLate{0, 0x80000000u};
  EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &back));
}

TEST(GlobalMemory, SizeIsExactlyWhatWasAskedFor) {
  // Odd sizes such as 13 and 100001 would expose a size rounded up to the allocator's granularity.
  // A size of 0 must still give a real handle.
  for (SIZE_T size : {SIZE_T{0}, SIZE_T{1}, SIZE_T{13}, SIZE_T{4096}, SIZE_T{100001}}) {
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, size);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(GlobalSize(fixed), size);
    // A fixed block's handle is its address.
    EXPECT_EQ(GlobalLock(fixed), fixed);
    GlobalUnlock(fixed);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
  }
}

TEST(GlobalMemory, MoveableBlocksCountLocksAndZeroInitWorks) {
  HGLOBAL block = GlobalAlloc(GHND, 64);
  ASSERT_NE(block, nullptr);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  // GHND asks for a moveable, zeroed block, whose handle is not its address. Callers must lock it
  // to get a pointer.
  EXPECT_NE(static_cast<void*>(bytes), block);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(GlobalLock(block), bytes);
  // Two locks are held. The first unlock leaves one and returns TRUE; the second reaches zero and
  // returns FALSE, and NO_ERROR tells this apart from a failure.
  EXPECT_TRUE(GlobalUnlock(block));  // still locked once
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(GlobalSize(block), 64u);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, StaleAndForeignHandlesAreRefused) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
  ASSERT_EQ(GlobalFree(block), nullptr);
  int local = 0;
  // A handle already freed, an address GlobalAlloc never returned, and null must all be refused in
  // the same way.
  for (HGLOBAL bad : {block, static_cast<HGLOBAL>(&local), static_cast<HGLOBAL>(nullptr)}) {
    SetLastError(0);
    EXPECT_EQ(GlobalSize(bad), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GlobalFree(bad), bad);  // a failed free hands the handle back
  }
  EXPECT_EQ(GlobalAlloc(0x1000, 8), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Random, FollowsTheSeedInTheHomeRange) {
  qz::SeedRandom(1);
  // Braced initializers are evaluated left to right, so first[0] is certain to be the first draw.
  const int first[] = {qz::Random(), qz::Random(), qz::Random()};
  EXPECT_EQ(first[0], 41);
  EXPECT_EQ(first[1], 18467);
  EXPECT_EQ(first[2], 6334);
  // Seeding again with the same value restarts the sequence, so 41 comes back.
  qz::SeedRandom(1);
  EXPECT_EQ(qz::Random(), 41);
  qz::SeedRandom(77);
  for (int i = 0; i < 1000; ++i) {
    const int r = qz::Random();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, qz::kRandomMax);
  }
}

}  // namespace
