/*
 * Serves tick counts, Unix time and the local offset from one switchable source. In manual mode
 * the readings come from stored values that move only through Advance or a new SetManual;
 * otherwise they come from the system. State is process-wide atomics.
 */
#include "win/Clock.h"

#include <atomic>
#include <chrono>

namespace qz::clock {
namespace {

std::atomic<bool> g_manual{false};
std::atomic<uint64_t> g_manualMs{0};
std::atomic<int64_t> g_manualUnixBaseMs{0};
std::atomic<uint64_t> g_manualStartMs{0};
std::atomic<bool> g_offsetSet{false};
std::atomic<int32_t> g_offset{0};

uint64_t RealMs() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  // Start above zero, as a tick count of a running machine would.
  return 1000 + static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

int32_t SystemOffset() {
  time_t now = time(nullptr);
  struct tm local{};
  localtime_r(&now, &local);
  return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace

uint64_t NowMs() { return g_manual.load() ? g_manualMs.load() : RealMs(); }

int64_t UnixTime() {
  if (g_manual.load()) {
    // With start values 1000 and 1798675200, advancing 1500 ms makes NowMs 2500 and this 1500, so
    // the result is 1798675201; the division drops the half second.
    const int64_t elapsed = static_cast<int64_t>(g_manualMs.load() - g_manualStartMs.load());
    return (g_manualUnixBaseMs.load() + elapsed) / 1000;
  }
  return static_cast<int64_t>(time(nullptr));
}

void SetManual(bool manual, uint64_t startMs, int64_t startUnix) {
  if (manual) {
    g_manualMs = startMs;
    g_manualStartMs = startMs;
    g_manualUnixBaseMs = startUnix * 1000;
  }
  // Stored last, so a thread that sees manual mode switched on also sees its start values.
  g_manual = manual;
}

bool IsManual() { return g_manual.load(); }

void Advance(uint64_t ms) {
  if (g_manual.load()) g_manualMs.fetch_add(ms);
}

void SetUtcOffsetSeconds(int32_t seconds) {
  g_offset = seconds;
  g_offsetSet = true;
}

int32_t UtcOffsetSeconds() {
  if (g_offsetSet.load()) return g_offset.load();
  return g_manual.load() ? 0 : SystemOffset();
}

}  // namespace qz::clock
