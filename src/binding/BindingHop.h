// The hop of a change event from the host's thread to the GUI thread: each
// receiver operation packs its event into one task (a counted reference to
// the binding, the UIT_ member and copies of the arguments) and posts it
// through the core's GUI task queue. One template serves every event.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <utility>

#include <boost/bind/bind.hpp>
#include <boost/intrusive_ptr.hpp>

#include "core/GuiTasks.h"
#include "win/ComError.h"

// Posts `task` to the GUI thread: an empty name, the queue window of the
// calling thread and 0. The core's answer (true when it took the task); a
// refused task stays with the caller and is lost when the caller drops it.
bool PostToUIThread(GuiTask& task);

// Called off the GUI thread for a binding's Release: posts `release` to the
// GUI thread so that a last reference is given back there. False when
// called on the GUI thread or when no core takes the task; the caller then
// releases in place.
bool PostReleaseToUIThread(std::function<void()> release);

// Logs an exception that escaped a handler on the GUI thread.
void LogBindingHandlerError(const char* handler, HRESULT hr);

namespace qz::binding {

// The task's counted reference to its binding. A receiver operation runs
// while the binding is bound, that is while its holder keeps it (the
// holder unbinds, which waits for calls in flight, before it lets go), so
// the copies made while the task is packed are never the last: they are
// given back at once, on any thread. The task's own copy goes on the GUI
// thread after the task has run.
template <class T>
class TaskRef {
 public:
  explicit TaskRef(T* p) : p_(p) { p_->AddRef(); }
  TaskRef(const TaskRef& other) : p_(other.p_) { p_->AddRef(); }
  TaskRef& operator=(const TaskRef&) = delete;
  ~TaskRef() { p_->ReleaseFromTask(); }
  T* get() const { return p_; }

 private:
  T* p_;
};

template <class T>
T* get_pointer(const TaskRef<T>& ref) {
  return ref.get();
}

// Counts the events that change what rows sort by (a contact's status or
// name) packed for the GUI thread and not run or dropped yet, over all
// bindings: a row placed while one waits may have been compared with a row
// whose host state is ahead of its place. Each such task holds one (its
// transient copies count too, which only errs towards waiting).
class EventInFlight {
 public:
  EventInFlight() noexcept { Count().fetch_add(1, std::memory_order_relaxed); }
  EventInFlight(const EventInFlight&) noexcept : EventInFlight() {}
  EventInFlight& operator=(const EventInFlight&) = delete;
  ~EventInFlight() { Count().fetch_sub(1, std::memory_order_relaxed); }

  static std::atomic<long>& Count();
  // Held while such a task runs on this thread.
  struct Running {
    Running() noexcept { ++Here(); }
    ~Running() { --Here(); }
    static int& Here();
  };
};

// Those events in flight besides one running on this thread.
long OtherEventsInFlight();

// Packs the task `make` returns and posts it; 0 whatever happens, never
// throws: out of memory while packing loses the event, as a refused post
// does.
template <class Make>
LONG PostMade(Make&& make) noexcept {
  try {
    GuiTask task = make();
    PostToUIThread(task);
  } catch (...) {
  }
  return 0;
}

// Posts `member`(args...) on `self` to the GUI thread. The task holds the
// reference to `self` and the copies of `args`.
template <class T, class Member, class... Args>
LONG PostEvent(T* self, Member member, Args&&... args) noexcept {
  return PostMade([&] { return GuiTask(boost::bind(member, TaskRef<T>(self), std::forward<Args>(args)...)); });
}

// The same for an event that changes what rows sort by, counted while in
// flight.
template <class T, class Member, class... Args>
LONG PostOrderingEvent(T* self, Member member, Args&&... args) noexcept {
  return PostMade([&] {
    auto call = boost::bind(member, TaskRef<T>(self), std::forward<Args>(args)...);
    return GuiTask([inFlight = EventInFlight(), call = std::move(call)]() {
      EventInFlight::Running running;
      call();
    });
  });
}

// Runs a handler on the GUI thread; an exception stops that handler only.
template <class F>
void RunHandler(const char* name, F&& handler) noexcept {
  try {
    handler();
  } catch (const _com_error& e) {
    LogBindingHandlerError(name, e.Error());
  } catch (const std::bad_alloc&) {
    LogBindingHandlerError(name, E_OUTOFMEMORY);
  } catch (...) {
    LogBindingHandlerError(name, E_UNEXPECTED);
  }
}

}  // namespace qz::binding
