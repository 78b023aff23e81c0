// Pump helpers for tests and the host: deliver what is queued, run the
// manual clock forward, wait for a condition, filter messages before they
// are dispatched, and run tasks on the GUI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "win/User.h"

namespace qz::win {

// Delivers until idle: cross-thread sends, posted messages and GUI tasks in
// posting order, then paints, then the timers due now (each at most once).
void PumpMessages();

// Runs `ms` milliseconds. On the manual clock the clock moves from event to
// event (timers, hover), delivering everything due at each step in order; on
// the real clock it pumps and sleeps until the time has passed.
void RunFor(uint64_t ms);

// Pumps (moving the manual clock in small steps) until `done` returns true
// or `limitMs` have passed; returns the last answer of `done`. On the manual
// clock it gives up only when both the clock and real time have moved by
// `limitMs`, so a worker thread gets the same time under either clock.
bool RunUntil(const std::function<bool()>& done, uint64_t limitMs);

// Registers a filter offered every message before dispatch by the pump (and
// by ApplyMessageFilters); returning true swallows the message. Returns an id.
int AddMessageFilter(std::function<bool(MSG&)> filter);
// Removes a filter; false for an unknown id.
bool RemoveMessageFilter(int id);
// Offers `msg` to the filters, as a nested message loop must before dispatch.
bool ApplyMessageFilters(MSG& msg);

// Queues `task` to run once on the GUI thread, in posting order among posted
// messages. Thread-safe; false after ShutdownGuiThread.
bool PostGuiTask(std::function<void()> task);

// Makes the calling thread the GUI thread (by default the thread that
// creates the first window).
void SetGuiThread();
bool IsGuiThread();
// Stops the queue: later posts fail, waiting cross-thread sends return 0 and
// queued tasks are dropped.
void ShutdownGuiThread();

// Calls made off the GUI thread where only posting is allowed (counted in
// every build, logged in debug builds).
uint64_t GuiThreadViolations();

}  // namespace qz::win

// Asserts, in debug builds, that the caller is on the GUI thread.
#define QZ_ASSERT_GUI_THREAD() ::qz::win::detail_AssertGuiThread(__func__)
namespace qz::win {
void detail_AssertGuiThread(const char* function);
}
