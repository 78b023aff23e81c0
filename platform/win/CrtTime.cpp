#include "win/CrtTime.h"

#include <cerrno>
#include <cstring>

#include "win/Clock.h"

__time64_t _time64(__time64_t* out) {
  const __time64_t now = qz::clock::UnixTime();
  if (out) *out = now;
  return now;
}

errno_t _localtime64_s(struct tm* out, const __time64_t* t) {
  if (!out) return EINVAL;
  std::memset(out, 0, sizeof(*out));
  if (!t || *t < 0) return EINVAL;
  const time_t local = static_cast<time_t>(*t + qz::clock::UtcOffsetSeconds());
  if (!gmtime_r(&local, out)) return EINVAL;
  return 0;
}
