/*
 * Checks the queue that carries work from any thread to the GUI thread. A poster passes a task and
 * a window to queue_gui_task, and the task runs when the test calls PumpGuiTasks. An accepted task
 * is taken out of the caller's variable, while a refused one stays there and can be offered again.
 * Ownership matters as much as running, because what a task captures must be let go on the GUI
 * thread.
 */
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <boost/bind/bind.hpp>

#include "platform/core/CoreFixture.h"
#include "win/Kernel.h"
#include "win/Pump.h"

namespace qztest {
namespace {

// Records the thread it is destroyed on: what a task holds is let go where
// the task is destroyed.
struct Held {
  explicit Held(std::atomic<bool>* onGui) : onGui_(onGui) {}
  // The flag is reached by pointer and so must outlive the last holder of this object.
  ~Held() { *onGui_ = qz::win::IsGuiThread(); }
  std::atomic<bool>* onGui_;
};

// The counter is captured by address, so it must still exist when the task is pumped.
GuiTask Counting(int* counter) {
  return [counter] { ++*counter; };
}

// Four threads post 200 tasks each, so 800 runs are expected. Tasks of different threads may mix
// freely; only the order within one thread is checked.
TEST_F(CoreTest, TasksFromFourThreadsRunOnceEachInPerThreadOrderOnTheGuiThread) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  struct Run {
    int thread;
    int seq;
    bool onGui;
  };
  std::mutex lock;
  std::vector<Run> runs;
  std::atomic<int> refused{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      HWND window = gui_hwnd(GetCurrentThreadId());
      for (int i = 0; i < kPerThread; ++i) {
        GuiTask task = [&lock, &runs, t, i] {
          std::lock_guard<std::mutex> guard(lock);
          runs.push_back({t, i, qz::win::IsGuiThread()});
        };
        // Refusals are counted here and checked after the joins.
        if (!queue_gui_task(CComBSTR(L""), task, window, 0)) ++refused;
      }
    });
  }
  for (auto& p : posters) p.join();
  {
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_TRUE(runs.empty());  // nothing runs before the pump
  }
  PumpGuiTasks();
  EXPECT_EQ(refused, 0);
  ASSERT_EQ(runs.size(), static_cast<size_t>(kThreads * kPerThread));
  // Holds the sequence number due next from each thread: after runs 0 and 1 of thread 2, next[2]
  // is 2, and a skipped, repeated or early task breaks the match.
  std::vector<int> next(kThreads, 0);
  for (const Run& r : runs) {
    EXPECT_TRUE(r.onGui);
    EXPECT_EQ(r.seq, next[r.thread]) << "thread " << r.thread;
    next[r.thread] = r.seq + 1;
  }
  PumpGuiTasks();
  EXPECT_EQ(runs.size(), static_cast<size_t>(kThreads * kPerThread));  // each ran once
}

TEST_F(CoreTest, QueueTakesTheTaskAndReleasesItsHoldingsOnTheGuiThread) {
  std::atomic<bool> destroyedOnGui{false};
  std::atomic<bool> ran{false};
  std::thread poster([&] {
    auto held = std::make_shared<Held>(&destroyedOnGui);
    // A bound call with a copied argument, as the callers build tasks.
    GuiTask task = boost::bind(+[](std::shared_ptr<Held>, std::atomic<bool>* r) { *r = true; }, held, &ran);
    // Leaves the bound copy inside the task as the only owner, so the destructor runs wherever the
    // task is destroyed.
    held.reset();
    EXPECT_TRUE(queue_gui_task(CComBSTR(L""), task, gui_hwnd(GetCurrentThreadId()), 0));
    EXPECT_TRUE(task.empty());  // the poster keeps nothing
  });
  poster.join();
  EXPECT_FALSE(ran);
  PumpGuiTasks();
  EXPECT_TRUE(ran);
  // The flag starts false and turns true only if the destructor ran on the GUI thread.
  EXPECT_TRUE(destroyedOnGui);
}

// Tries an empty task, an unknown window and the refusal switch in turn. None of these may consume
// the caller's task or run it.
TEST_F(CoreTest, RefusedTasksStayWithTheCaller) {
  int count = 0;
  HWND window = gui_hwnd(0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(gui_hwnd(12345), window);  // the same window for any thread

  GuiTask empty;
  EXPECT_FALSE(queue_gui_task(nullptr, empty, window, 0));

  GuiTask foreign = Counting(&count);
  EXPECT_FALSE(queue_gui_task(nullptr, foreign, reinterpret_cast<HWND>(0x7777), 0));
  EXPECT_FALSE(foreign.empty());

  qz::core::SetGuiTaskRefusal(true);
  GuiTask refused = Counting(&count);
  EXPECT_FALSE(queue_gui_task(nullptr, refused, window, 0));
  EXPECT_FALSE(refused.empty());
  // The switch is global state, so it is turned off again before the last task; the fixture's
  // teardown also clears it if the test ends early.
  qz::core::SetGuiTaskRefusal(false);

  GuiTask viaNull = Counting(&count);
  EXPECT_TRUE(queue_gui_task(nullptr, viaNull, nullptr, 0));  // null means the queue's window
  PumpGuiTasks();
  // Of the three counting tasks only the last was accepted.
  EXPECT_EQ(count, 1);
}

TEST_F(CoreTest, StoppingTheCoreDropsQueuedTasksAndRefusesNewOnes) {
  int count = 0;
  std::atomic<bool> destroyedOnGui{false};
  auto held = std::make_shared<Held>(&destroyedOnGui);
  GuiTask queued = [&count, held] { ++count; };
  // From here on the queued task alone keeps the held object alive.
  held.reset();
  ASSERT_TRUE(queue_gui_task(nullptr, queued, gui_hwnd(0), 0));
  core_.Release();
  qz::core::StopCore();

  EXPECT_EQ(gui_hwnd(0), nullptr);
  GuiTask late = Counting(&count);
  EXPECT_FALSE(queue_gui_task(nullptr, late, nullptr, 0));
  EXPECT_FALSE(late.empty());
  PumpGuiTasks();
  // Neither the dropped task nor the refused one ran, although the queue was pumped after the
  // stop.
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(destroyedOnGui);  // dropped where the pump runs

  // A new core takes tasks again.
  ASSERT_EQ(qz::core::StartCore({}), S_OK);
  // The task refused earlier is still whole, so the same variable can be queued again.
  EXPECT_TRUE(queue_gui_task(nullptr, late, gui_hwnd(0), 0));
  PumpGuiTasks();
  EXPECT_EQ(count, 1);
}

// The second task is queued while the first is running, and a single pump must go on until it has
// run too.
TEST_F(CoreTest, ATaskMayQueueAnotherThatRunsInTheSamePump) {
  std::vector<int> order;
  GuiTask first = [&order] {
    order.push_back(1);
    GuiTask second = [&order] { order.push_back(2); };
    EXPECT_TRUE(queue_gui_task(nullptr, second, gui_hwnd(0), 0));
  };
  ASSERT_TRUE(queue_gui_task(nullptr, first, gui_hwnd(0), 0));
  PumpGuiTasks();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace qztest
