// The message queue: sending (also across threads), posting, retrieval,
// dispatch, and the pump helpers built on them.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "win/Clock.h"
#include "win/Pump.h"
#include "win/UserState.h"
#include "win/UserTesting.h"

using namespace qz::win::detail;

namespace qz::win::detail {
namespace {

// With both bounds 0 there is no range filter; otherwise both ends count, so a range of 5 to 9
// accepts 5 and 9.
bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

// A filter of -1 accepts only messages without a window, and null accepts any window. Any other
// handle must be equal to the message's own, so messages for its child windows do not match.
bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
  if (filter == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (filter && m.hwnd != filter) {
    return false;
  }
  return InRange(m.message, min, max);
}

DWORD PackedCursor() {
  const POINT& p = S().cursorPos;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

// Exceptions stop here, so a throwing task does not unwind through the pump and the entries queued
// behind it still get their turn.
void RunTask(std::function<void()>& task) {
  try {
    task();
  } catch (...) {
    std::fprintf(stderr, "qz: exception escaped a GUI task\n");
  }
}

// Handles the sends other threads are waiting on.
void ProcessSent() {
  State& s = S();
  for (;;) {
    // The item lives on the stack of the thread blocked in SendMessageW; the queue holds only its
    // address.
    SentItem* item;
    {
      std::lock_guard<std::mutex> lock(s.mu);
      if (s.sent.empty()) return;
      item = s.sent.front();
      s.sent.pop_front();
    }
    // A counter and not a flag, because the window procedure may pump and so handle another send
    // inside this one. InSendMessage reads it. The lock is free during the call, so the procedure
    // can post.
    ++s.inCrossThreadSend;
    LRESULT r = CallProc(FindWindow(item->hwnd), item->msg, item->wParam, item->lParam);
    --s.inCrossThreadSend;
    {
      std::lock_guard<std::mutex> lock(s.mu);
      // The result goes in before `done`, both under the lock the sender waits with. Once that
      // lock is released the sender may return and its item is gone, so nothing below may touch
      // `item`.
      item->result = r;
      item->done = true;
    }
    // Senders and the idle pump wait on the same condition variable, so waking just one could wake
    // the wrong one.
    s.cv.notify_all();
  }
}

// Looks for work in a fixed order: sends from other threads, posted entries from the oldest on,
// the quit flag, paints, then timers. Paints and timers therefore wait until no posted entry
// matches. Sends are handled here even when the call ends up returning false.
bool PeekImpl(MSG* out, HWND filter, UINT min, UINT max, UINT flags) {
  State& s = S();
  // Tasks run only in an unfiltered peek; a filtered one steps over them and leaves them in their
  // place.
  const bool unfiltered = !filter && min == 0 && max == 0;
  const bool remove = (flags & PM_REMOVE) != 0;
  for (;;) {
    ProcessSent();
    std::unique_lock<std::mutex> lock(s.mu);
    bool ranTask = false;
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
      if (it->isTask) {
        if (!unfiltered) continue;
        // The task is moved out and its entry erased before the lock is released, because the task
        // may post or pump itself, which would invalidate `it`. For the same reason the scan
        // starts again from the front afterwards. This happens with or without PM_REMOVE.
        std::function<void()> task = std::move(it->task);
        s.posted.erase(it);
        lock.unlock();
        RunTask(task);
        ranTask = true;
        break;
      }
      if (Matches(it->msg, filter, min, max)) {
        *out = it->msg;
        if (remove) s.posted.erase(it);
        lock.unlock();
        s.messageTime = out->time;
        s.messagePos = static_cast<DWORD>(MAKELONG(out->pt.x, out->pt.y));
        return true;
      }
    }
    if (ranTask) continue;
    // WM_QUIT is a flag, not a queue entry: it shows up only when no posted entry matches, so
    // messages posted earlier come out first. The window filter does not hold it back, only the
    // message range does.
    if (s.quit && InRange(WM_QUIT, min, max)) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, static_cast<DWORD>(qz::clock::NowMs()), {}};
      if (remove) s.quit = false;
      return true;
    }
    // CheckHover runs without the lock, since posting takes the same mutex. If the queue's size
    // has changed afterwards, the search restarts so that new entries are seen before paints and
    // timers.
    const size_t before = s.posted.size();
    lock.unlock();
    CheckHover();
    {
      std::lock_guard<std::mutex> again(s.mu);
      if (s.posted.size() != before) continue;
    }
    // WM_PAINT is made up here from the window's state and has no queue entry, so `remove` plays
    // no part: it is reported again as long as NextPaintWindow finds a window.
    if (s.pendingPaints > 0 && InRange(WM_PAINT, min, max)) {
      if (WindowRec* p = NextPaintWindow(filter == reinterpret_cast<HWND>(-1) ? nullptr : filter)) {
        *out = MSG{p->self, WM_PAINT, 0, 0, static_cast<DWORD>(qz::clock::NowMs()), S().cursorPos};
        s.messageTime = out->time;
        return true;
      }
    }
    if (TakeDueTimer(filter, min, max, remove, out)) {
      s.messageTime = out->time;
      return true;
    }
    return false;
  }
}

// Waits (real time) until something is posted or sent, or `ms` pass.
void WaitForWork(uint64_t ms) {
  State& s = S();
  std::unique_lock<std::mutex> lock(s.mu);
  // The condition is tested before sleeping, so work that arrived between the last peek and this
  // call ends the wait at once.
  s.cv.wait_for(lock, std::chrono::milliseconds(ms),
                [&] { return !s.posted.empty() || !s.sent.empty() || s.quit || s.shutdown; });
}

// The clock time of the next timer or hover, whichever is earlier. GetMessageW takes UINT64_MAX to
// mean that nothing is scheduled.
uint64_t NextEvent() { return std::min(NextTimerDue(), NextHoverDue()); }

}  // namespace
}  // namespace qz::win::detail

// ---- sending and posting ----------------------------------------------------

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  if (hwnd == HWND_BROADCAST) {
    CheckGuiThread(__func__);
    // The handles are copied first and each is looked up again before its call, because a window
    // procedure may create or destroy top-level windows during the loop.
    std::vector<HWND> tops;
    for (WindowRec* t : s.desktop->children) tops.push_back(t->self);
    for (HWND h : tops) CallProc(FindWindow(h), msg, wParam, lParam);
    return 0;
  }
  // On the GUI thread the procedure is called directly, ahead of anything queued.
  if (OnGuiThread()) return CallProc(FindWindow(hwnd), msg, wParam, lParam);

  uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
  // The queue stores the address of this local, which holds good because the function does not
  // return before `done` is set, either by ProcessSent or by ShutdownGuiThread.
  SentItem item{hwnd, msg, wParam, lParam};
  std::unique_lock<std::mutex> lock(s.mu);
  // Other threads check the window through liveIds under the lock. The width test comes first
  // because the cast keeps only 32 bits: 0x100000005 would otherwise pass as id 5.
  if (s.shutdown || v > 0xFFFFFFFFu || !s.liveIds.count(static_cast<uint32_t>(v))) return 0;
  s.sent.push_back(&item);
  s.cv.notify_all();
  s.cv.wait(lock, [&] { return item.done; });
  return item.result;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  const bool gui = OnGuiThread();
  if (hwnd == HWND_BROADCAST) {
    // The desktop's child list is read without the lock, so only the GUI thread may broadcast.
    if (!gui) return FALSE;
    for (WindowRec* t : s.desktop->children) PostMessageW(t->self, msg, wParam, lParam);
    return TRUE;
  }
  // A message without a window can be posted only from the GUI thread; other threads have
  // PostThreadMessageW for that.
  if (!hwnd && !gui) return FALSE;
  MSG m{hwnd, msg, wParam, lParam, static_cast<DWORD>(qz::clock::NowMs()), {}};
  // The cursor position is read only on the GUI thread; a message posted from another thread keeps
  // the point (0, 0).
  if (gui) m.pt = s.cursorPos;
  uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (s.shutdown) return FALSE;
    if (hwnd && (v > 0xFFFFFFFFu || !s.liveIds.count(static_cast<uint32_t>(v)))) return FALSE;
    QueueItem item;
    item.msg = m;
    s.posted.push_back(std::move(item));
  }
  s.cv.notify_all();
  return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mu);
    // Zero is refused on its own, because guiThread equal to zero means that no GUI thread is set,
    // and the two would compare equal.
    if (s.shutdown || threadId == 0 || threadId != s.guiThread) return FALSE;
    QueueItem item;
    item.msg = MSG{nullptr, msg, wParam, lParam, static_cast<DWORD>(qz::clock::NowMs()), {}};
    s.posted.push_back(std::move(item));
  }
  s.cv.notify_all();
  return TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  CheckGuiThread(__func__);
  if (!msg) return FALSE;
  return PeekImpl(msg, hwnd, filterMin, filterMax, removeFlags) ? TRUE : FALSE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  CheckGuiThread(__func__);
  if (!msg) return -1;
  // The error answer is -1, which a loop testing only for nonzero would take for a message.
  if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !FindWindow(hwnd)) return -1;
  for (;;) {
    if (PeekImpl(msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
    // No single wait is longer than 50 ms. Under a manual clock due times say nothing about real
    // time, so the queue is simply looked at again at that interval.
    uint64_t wait = 50;
    if (!qz::clock::IsManual()) {
      uint64_t next = NextEvent(), now = qz::clock::NowMs();
      // With now at 1000, an event due at 1030 gives a wait of 30, one at 1200 gives 50, and one
      // already due gives 0, which peeks again without sleeping.
      if (next != UINT64_MAX) wait = next > now ? std::min<uint64_t>(next - now, 50) : 0;
    }
    if (wait) WaitForWork(wait);
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  WCHAR ch = CharForKey(static_cast<UINT>(msg->wParam));
  if (!ch) return FALSE;
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mu);
    QueueItem item;
    // The copy keeps the key's window, lParam, time and point; only the message and wParam change.
    item.msg = *msg;
    item.msg.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    item.msg.wParam = ch;
    // Ahead of everything else, so the character follows its key.
    s.posted.push_front(std::move(item));
  }
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  CheckGuiThread(__func__);
  if (!msg) return 0;
  State& s = S();
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    // The procedure's address comes out of the message, so it is called only if a live timer has
    // the same window, id and procedure. A timer killed after its message was retrieved is dropped
    // here.
    bool known = std::any_of(s.timers.begin(), s.timers.end(), [&](const TimerRec& t) {
      return t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc;
    });
    if (!known) return 0;
    WindowRec* w = FindWindow(msg->hwnd);
    if (msg->hwnd && !w) return 0;
    if (w) {
      Pin pin(w);
      proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(qz::clock::NowMs()));
    } else {
      proc(nullptr, WM_TIMER, msg->wParam, static_cast<DWORD>(qz::clock::NowMs()));
    }
    return 0;
  }
  WindowRec* w = FindWindow(msg->hwnd);
  if (!w) return 0;
  s.messageTime = msg->time;
  if (msg->message == WM_PAINT) {
    // The record is still read after the handler returns, even if the handler destroyed the
    // window; the pin covers that span.
    Pin pin(w);
    unsigned serial = w->paintSerial;
    LRESULT r = CallProc(w, WM_PAINT, msg->wParam, msg->lParam);
    // A handler that never validates would be asked again forever.
    if (!w->dead && w->paintSerial == serial && NeedsPaint(w)) ClearUpdate(w);
    return r;
  }
  return CallProc(w, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  // A second call before WM_QUIT is taken replaces the exit code, as there is one flag and one
  // code.
  s.quit = true;
  s.quitCode = exitCode;
}

LONG GetMessageTime() { return static_cast<LONG>(S().messageTime); }
DWORD GetMessagePos() {
  State& s = S();
  // A packed position of 0, as left by a message posted from another thread, counts as none, and
  // the current cursor is used.
  return s.messagePos ? s.messagePos : PackedCursor();
}
BOOL InSendMessage() { return S().inCrossThreadSend > 0; }

BOOL GetInputState() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  // Any posted entry counts, tasks included; waiting sends, paints and due timers do not.
  return s.posted.empty() ? FALSE : TRUE;
}

// ---- pump helpers -------------------------------------------------------------

namespace qz::win {

void PumpMessages() {
  CheckGuiThread(__func__);
  State& s = S();
  const uint64_t saved = s.timerHorizon;
  // The horizon is held at the time the pump began. Taking the smaller value keeps a nested pump
  // from raising the limit of the one around it.
  s.timerHorizon = std::min(saved, qz::clock::NowMs());
  MSG m;
  while (PeekImpl(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));  // leave it for the loop that owns it
      break;
    }
    if (ApplyMessageFilters(m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  s.timerHorizon = saved;
}

void RunFor(uint64_t ms) {
  const uint64_t end = qz::clock::NowMs() + ms;
  if (qz::clock::IsManual()) {
    for (;;) {
      PumpMessages();
      const uint64_t now = qz::clock::NowMs();
      const uint64_t next = NextEvent();
      if (next > end) break;
      // The clock jumps straight to the next event, or by 1 ms if one is already due, so the loop
      // moves on. From 100 with an end of 150 and events at 130 and 170, it advances 30, pumps,
      // leaves the loop, then advances the last 20 and pumps once more.
      qz::clock::Advance(next > now ? next - now : 1);
    }
    const uint64_t now = qz::clock::NowMs();
    if (now < end) qz::clock::Advance(end - now);
    PumpMessages();
    return;
  }
  for (;;) {
    PumpMessages();
    const uint64_t now = qz::clock::NowMs();
    if (now >= end) break;
    uint64_t until = std::min(end, NextEvent());
    WaitForWork(until > now ? std::min<uint64_t>(until - now, 20) : 0);
  }
}

bool RunUntil(const std::function<bool()>& done, uint64_t limitMs) {
  const uint64_t start = qz::clock::NowMs();
  const auto realStart = std::chrono::steady_clock::now();
  for (;;) {
    PumpMessages();
    // The condition is tested after pumping and before the limit, so a limit of 0 still gives one
    // pump and one test.
    if (done()) return true;
    const uint64_t now = qz::clock::NowMs();
    if (qz::clock::IsManual()) {
      // The manual clock runs ahead in steps so timers come due at once, but
      // a worker thread still gets the whole limit in real time: once the
      // clock is at the limit, keep pumping until as much real time passed.
      if (now - start >= limitMs) {
        const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - realStart);
        const uint64_t realMs = static_cast<uint64_t>(real.count());
        if (realMs >= limitMs) return false;
        WaitForWork(std::min<uint64_t>(10, limitMs - realMs));
        continue;
      }
      const uint64_t next = NextEvent();
      // With a start of 0, a limit of 25 and now at 20, the step is 5; an event due at 22 shortens
      // it to 2.
      uint64_t step = std::min<uint64_t>(10, start + limitMs - now);
      if (next > now) step = std::min(step, next - now);
      WaitForWork(1);  // let other threads post
      qz::clock::Advance(std::max<uint64_t>(step, 1));
    } else {
      if (now - start >= limitMs) return false;
      const uint64_t next = NextEvent();
      uint64_t step = std::min<uint64_t>(10, start + limitMs - now);
      if (next > now) step = std::min(step, next - now);
      WaitForWork(step);
    }
  }
}

namespace testing {

size_t WaitingSends() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  // A send already being handled has left the queue and is not counted.
  return s.sent.size();
}

}  // namespace testing

int AddMessageFilter(std::function<bool(MSG&)> filter) {
  if (!filter) return 0;
  State& s = S();
  int id = s.nextFilterId++;
  s.filters.emplace_back(id, std::move(filter));
  return id;
}

bool RemoveMessageFilter(int id) {
  auto& f = S().filters;
  auto it = std::find_if(f.begin(), f.end(), [&](auto& e) { return e.first == id; });
  if (it == f.end()) return false;
  f.erase(it);
  return true;
}

bool ApplyMessageFilters(MSG& msg) {
  auto copy = S().filters;  // filters may add or remove filters
  for (auto& entry : copy) {
    const auto id = entry.first;
    auto& filter = entry.second;
    auto& live = S().filters;
    // A filter removed by an earlier one during this pass is skipped although it is in the copy;
    // one added during the pass first sees the next message.
    if (std::none_of(live.begin(), live.end(), [&](auto& e) { return e.first == id; })) continue;
    try {
      // The first filter that answers true ends the pass. Filters get the message by reference, so
      // changes made by one are seen by the next and by the caller.
      if (filter(msg)) return true;
    } catch (...) {
      std::fprintf(stderr, "qz: exception escaped a message filter\n");
    }
  }
  return false;
}

bool PostGuiTask(std::function<void()> task) {
  if (!task) return false;
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (s.shutdown) return false;
    QueueItem item;
    item.isTask = true;
    item.task = std::move(task);
    s.posted.push_back(std::move(item));
  }
  s.cv.notify_all();
  return true;
}

void SetGuiThread() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  s.guiThread = ThisThreadId();
}

bool IsGuiThread() {
  // Asked on every release of a counted object from any thread: the queue's
  // lock, which every post takes, stays out of it.
  const DWORD gui = S().guiThread.load();
  return gui != 0 && gui == ThisThreadId();
}

void ShutdownGuiThread() {
  State& s = S();
  std::deque<QueueItem> dropped;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    // The flag is set and the waiting senders released under one lock, so no sender can slip into
    // the list after it is cleared and wait for an answer that never comes.
    s.shutdown = true;
    dropped.swap(s.posted);
    for (SentItem* item : s.sent) item->done = true;
    s.sent.clear();
  }
  s.cv.notify_all();
  // Tasks are destroyed outside the lock: their captures may post.
}

}  // namespace qz::win
