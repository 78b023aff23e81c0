// The C runtime's 64-bit calendar time, on the layer's one clock (so the
// manual clock of tests moves it) and its local-time offset.
#pragma once

#include <cstdint>
#include <ctime>

typedef int64_t __time64_t;
typedef int errno_t;

// Seconds since 1970 (UTC), also stored through `out` when it is given.
__time64_t _time64(__time64_t* out);
// The local time of `t` (the clock's UTC offset applied) into *out: 0, or
// EINVAL (out zero-filled where given) for a null pointer or a negative time.
errno_t _localtime64_s(struct tm* out, const __time64_t* t);
