// The receivers registered with one host source, and the firing of events
// to them from any thread. Receivers are held without a reference. Events
// go to a snapshot, outside the caller's locks; Remove returns only when no
// call to that receiver is in flight on another thread, and a removed
// receiver is never called again. After the last event (the source's
// destruction) nothing more is delivered.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

namespace qz::host {

template <typename R>
class ReceiverSet {
 public:
  // Registers `receiver` once; ignored when null or after the last event.
  void Add(R* receiver) {
    std::lock_guard<std::mutex> guard(lock_);
    if (receiver == nullptr || closed_) return;
    if (std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end()) receivers_.push_back(receiver);
  }

  // Unregisters `receiver` (a no-op when unknown) and waits for its calls
  // on other threads; a call from inside the receiver itself is not waited
  // for.
  void Remove(R* receiver) {
    std::unique_lock<std::mutex> guard(lock_);
    receivers_.erase(std::remove(receivers_.begin(), receivers_.end(), receiver), receivers_.end());
    const std::thread::id self = std::this_thread::get_id();
    idle_.wait(guard, [&] {
      return std::none_of(inFlight_.begin(), inFlight_.end(),
                          [&](const Call& c) { return c.receiver == receiver && c.thread != self; });
    });
  }

  // Calls `deliver(receiver)` for each registered receiver.
  template <typename F>
  void Fire(F&& deliver) {
    Deliver(std::forward<F>(deliver), false);
  }
  // The source's last event: delivered once, then the set is closed.
  template <typename F>
  void FireLast(F&& deliver) {
    Deliver(std::forward<F>(deliver), true);
  }

  size_t Count() const {
    std::lock_guard<std::mutex> guard(lock_);
    return receivers_.size();
  }
  bool Closed() const {
    std::lock_guard<std::mutex> guard(lock_);
    return closed_;
  }

 private:
  struct Call {
    R* receiver;
    std::thread::id thread;
  };

  template <typename F>
  void Deliver(F&& deliver, bool last) {
    boost::container::small_vector<R*, 4> snapshot;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (closed_) return;
      if (last) closed_ = true;
      snapshot.assign(receivers_.begin(), receivers_.end());
    }
    const std::thread::id self = std::this_thread::get_id();
    for (R* receiver : snapshot) {
      {
        std::lock_guard<std::mutex> guard(lock_);
        if ((closed_ && !last) ||
            std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end())
          continue;
        inFlight_.push_back(Call{receiver, self});
      }
      deliver(receiver);
      {
        std::lock_guard<std::mutex> guard(lock_);
        auto done = std::find_if(inFlight_.begin(), inFlight_.end(),
                                 [&](const Call& c) { return c.receiver == receiver && c.thread == self; });
        if (done != inFlight_.end()) inFlight_.erase(done);
      }
      idle_.notify_all();
    }
  }

  mutable std::mutex lock_;
  std::condition_variable idle_;
  // Most sources have one or two receivers: kept inline, so registering
  // and firing allocate nothing.
  boost::container::small_vector<R*, 2> receivers_;
  boost::container::small_vector<Call, 2> inFlight_;
  bool closed_ = false;
};

}  // namespace qz::host
