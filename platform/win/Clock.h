// The one clock behind tick counts, timers, hover delays and local time.
// Real by default; tests switch it to manual and advance it by hand, so that
// everything driven by time happens in a known order.
#pragma once

#include <cstdint>
#include <ctime>

namespace qz::clock {

// Milliseconds since an arbitrary start, monotonic.
uint64_t NowMs();

// Seconds since 1970 (UTC) on the same clock: the manual clock starts at a
// fixed date so that tests see stable times.
int64_t UnixTime();

// Switches to the manual clock (starting at `startMs`, unix time `startUnix`),
// or back to the real one.
void SetManual(bool manual, uint64_t startMs = 1000, int64_t startUnix = 1798675200);
bool IsManual();

// Moves the manual clock forward; ignored on the real clock.
void Advance(uint64_t ms);

// Local-time offset from UTC in seconds used by local-time conversions; tests
// may set it (0 by default on the manual clock, the system's otherwise).
void SetUtcOffsetSeconds(int32_t seconds);
int32_t UtcOffsetSeconds();

}  // namespace qz::clock
