// Timers on the one clock. WM_TIMER is made when the queue is asked for it,
// so a killed timer never fires and a restarted one fires once.
#include <algorithm>

#include "win/Clock.h"
#include "win/UserState.h"

using namespace qz::win::detail;

namespace qz::win::detail {
namespace {

constexpr UINT kMinimumElapse = 10;  // as the home platform clamps

// A min and max of 0 together mean no filter; otherwise both ends count as inside.
bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

}  // namespace

void KillTimersFor(HWND hwnd) {
  auto& t = S().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const TimerRec& r) { return r.hwnd == hwnd; }), t.end());
}

// UINT64_MAX means no timer is set. An overdue timer gives a time already past.
uint64_t NextTimerDue() {
  uint64_t next = UINT64_MAX;
  for (const TimerRec& t : S().timers) next = std::min(next, t.due);
  return next;
}

bool TakeDueTimer(HWND filter, UINT min, UINT max, bool remove, MSG* out) {
  State& s = S();
  if (!InRange(WM_TIMER, min, max)) return false;
  const uint64_t now = qz::clock::NowMs();
  // A timer due after the horizon has to wait, even when the clock has already passed its due
  // time.
  const uint64_t horizon = std::min(now, s.timerHorizon);
  TimerRec* best = nullptr;
  for (TimerRec& t : s.timers) {
    if (t.due > horizon) continue;
    // A filter of -1 takes thread timers, null takes any timer, and a window takes its own timers
    // but not those of its children.
    if (filter == reinterpret_cast<HWND>(-1) ? t.hwnd != nullptr : (filter && t.hwnd != filter)) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) best = &t;
  }
  if (!best) return false;
  *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now),
             s.cursorPos};
  // A peek leaves the timer due, so it is found again. Taking it counts the next due time from
  // now: with an elapse of 50, a tick due at 100 but taken at 230 comes next at 280, and the
  // missed ticks merge into one.
  if (remove) {
    best->due = now + best->elapse;
    best->seq = ++s.timerSeq;
  }
  return true;
}

}  // namespace qz::win::detail

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  CheckGuiThread(__func__);
  State& s = S();
  if (hwnd && !FindWindow(hwnd)) return 0;
  elapse = std::max(elapse, kMinimumElapse);
  const uint64_t due = qz::clock::NowMs() + elapse;
  if (!hwnd) {
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const TimerRec& t) { return !t.hwnd && id && t.id == id; });
    if (it == s.timers.end()) {
      // An id that matches no thread timer is not kept: the counter supplies a new one, skipping
      // ids in use.
      do {
        id = s.nextThreadTimerId++;
      } while (std::any_of(s.timers.begin(), s.timers.end(), [&](const TimerRec& t) { return !t.hwnd && t.id == id; }));
      s.timers.push_back({nullptr, id, elapse, proc, due, ++s.timerSeq});
    } else {
      *it = {nullptr, id, elapse, proc, due, ++s.timerSeq};
    }
    return id;
  }
  for (TimerRec& t : s.timers)
    if (t.hwnd == hwnd && t.id == id) {
      // The new due time replaces the old one, so a tick that was due but not yet taken is
      // dropped.
      t = {hwnd, id, elapse, proc, due, ++s.timerSeq};
      return id ? id : 1;
    }
  s.timers.push_back({hwnd, id, elapse, proc, due, ++s.timerSeq});
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& t = S().timers;
  auto it = std::find_if(t.begin(), t.end(), [&](const TimerRec& r) { return r.hwnd == hwnd && r.id == id; });
  if (it == t.end()) return FALSE;
  t.erase(it);
  return TRUE;
}
