/*
 * Tests the GUI thread's message queue: order and filters, paint and quit, posted tasks, sends
 * from other threads, and timed pumping. The test body runs on the GUI thread, so work queued by
 * other threads proceeds when the body pumps. Windows made with Top write what they receive to a
 * shared log, which Take returns and empties. Most tests therefore pump and Take once at the
 * start, to drop the messages of window creation.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "WindowTestSupport.h"
#include "win/Pump.h"
#include "win/UserTesting.h"

namespace {

using qztest::WindowTest;

// Waits, without pumping, until `condition` holds (true) or a generous real
// time has passed (false): for events another thread brings about.
bool Eventually(const std::function<bool()>& condition) {
  // Uses the steady clock and not the test clock, which stands still unless moved, so the wait is
  // certain to end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST_F(WindowTest, PostedMessagesKeepOrderAndPeekHonoursFilters) {
  HWND a = Top("a", {0, 0, 10, 10});
  HWND b = Top("b", {20, 0, 30, 10});
  qz::win::PumpMessages();
  Take();
  PostMessageW(a, WM_USER, 1, 0);
  PostMessageW(b, WM_USER + 1, 2, 0);
  PostMessageW(a, WM_USER + 2, 3, 0);
  MSG m;
  // PM_NOREMOVE leaves the message queued, which is why b still receives it in the later pump.
  ASSERT_TRUE(PeekMessageW(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1u);
  // The message range picks the third message ahead of the two older ones. The same peek then
  // fails, which proves that it was removed.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  qz::win::PumpMessages();
  EXPECT_EQ(Take(), "a:USER b:0x1025");
  // Thread messages have no window.
  EXPECT_TRUE(PostThreadMessageW(GetWindowThreadProcessId(a, nullptr), WM_USER + 9, 0, 0));
  EXPECT_FALSE(PostThreadMessageW(12345678, WM_USER, 0, 0));
  // A window filter of -1 matches only messages posted to the thread, which carry no window.
  ASSERT_TRUE(PeekMessageW(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_EQ(m.message, WM_USER + 9u);
}

TEST_F(WindowTest, PaintsComeAfterPostedMessagesAndQuitEndsTheLoop) {
  HWND a = Top("a", {0, 0, 10, 10});
  qz::win::PumpMessages();
  Take();
  // Invalidated first but delivered last: a paint is produced when nothing posted is left. Here
  // even the quit comes before it.
  InvalidateRect(a, nullptr, FALSE);
  PostMessageW(a, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG m;
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
  EXPECT_EQ(m.message, WM_USER);
  DispatchMessageW(&m);
  // GetMessageW returns 0 for the quit message, with the exit code in wParam. The quit is used up
  // by this, so the next call returns 1 with the paint.
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
  EXPECT_EQ(m.wParam, 3u);
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
  EXPECT_EQ(m.message, WM_PAINT);
  DispatchMessageW(&m);
  EXPECT_EQ(Take({WM_USER, WM_PAINT}), "a:USER a:PAINT");
  EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));  // painted, nothing left
}

TEST_F(WindowTest, MessageFiltersSeeMessagesFirstAndMaySwallowThem) {
  HWND a = Top("a", {0, 0, 10, 10});
  qz::win::PumpMessages();
  Take();
  std::vector<UINT> seen;
  int id = qz::win::AddMessageFilter([&](MSG& m) {
    seen.push_back(m.message);
    // Returning true swallows the message: the filter sees both, but the window gets only WM_USER.
    return m.message == WM_USER + 1;
  });
  PostMessageW(a, WM_USER, 0, 0);
  PostMessageW(a, WM_USER + 1, 0, 0);
  qz::win::PumpMessages();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_USER + 1}));
  EXPECT_EQ(Take(), "a:USER");
  EXPECT_TRUE(qz::win::RemoveMessageFilter(id));
  // An id can be removed once; the second attempt reports that it is unknown.
  EXPECT_FALSE(qz::win::RemoveMessageFilter(id));
  PostMessageW(a, WM_USER + 1, 0, 0);
  qz::win::PumpMessages();
  EXPECT_EQ(Take(), "a:0x1025");
}

TEST_F(WindowTest, GuiTasksRunOnceEachInPostingOrderAmongMessages) {
  HWND a = Top("a", {0, 0, 10, 10});
  qz::win::PumpMessages();
  Take();
  PostMessageW(a, WM_USER, 0, 0);
  EXPECT_TRUE(qz::win::PostGuiTask([&] { log.push_back("task"); }));
  PostMessageW(a, WM_USER + 1, 0, 0);
  qz::win::PumpMessages();
  EXPECT_EQ(Take(), "a:USER task a:0x1025");

  // From several threads: each task once, each thread's tasks in order.
  constexpr int kThreads = 4, kTasks = 200;
  std::mutex mu;
  std::vector<std::vector<int>> ran(kThreads);
  std::atomic<int> count{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Both t and i are copied into the task, since it runs later on the GUI thread, when the
      // loop has moved on.
      for (int i = 0; i < kTasks; ++i)
        ASSERT_TRUE(qz::win::PostGuiTask([&, t, i] {
          EXPECT_TRUE(qz::win::IsGuiThread());
          std::lock_guard<std::mutex> lock(mu);
          ran[t].push_back(i);
          ++count;
        }));
    });
  // RunUntil pumps while it waits, which lets the queued tasks run. It stops at 4 * 200 = 800.
  EXPECT_TRUE(qz::win::RunUntil([&] { return count == kThreads * kTasks; }, 10000));
  for (auto& th : threads) th.join();
  // Runs anything still queued while the locals that the tasks refer to are alive. A task run
  // twice would show up in the size checks below.
  qz::win::PumpMessages();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(ran[t].size(), static_cast<size_t>(kTasks));
    for (int i = 0; i < kTasks; ++i) EXPECT_EQ(ran[t][i], i);
  }
}

TEST_F(WindowTest, CrossThreadSendBlocksUntilTheGuiThreadHandlesIt) {
  HWND a = Top("a", {0, 0, 10, 10});
  std::atomic<bool> handled{false};
  // Plain bools are enough: the hook sets them on the GUI thread, which is also where they are
  // read.
  bool onGui = false, inSend = false;
  Hook(a, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_USER) return std::nullopt;
    onGui = qz::win::IsGuiThread();
    inSend = InSendMessage();
    handled = true;
    return static_cast<LRESULT>(w * 2);
  });
  std::atomic<bool> returned{false};
  LRESULT result = 0;
  std::thread worker([&] {
    result = SendMessageW(a, WM_USER, 21, 0);
    returned = true;
  });
  // Waits without pumping until the worker is blocked in its send. Pumping here would handle the
  // message and spoil the two checks that follow.
  ASSERT_TRUE(Eventually([] { return qz::win::testing::WaitingSends() == 1; }));
  EXPECT_FALSE(returned);  // nobody has pumped yet
  EXPECT_FALSE(handled);
  // Now the pump delivers the message, the hook answers 21 * 2, and the worker wakes up with 42.
  EXPECT_TRUE(qz::win::RunUntil([&] { return returned.load(); }, 5000));
  worker.join();
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(onGui);
  EXPECT_TRUE(inSend);
  EXPECT_FALSE(InSendMessage());

  // Posting from a worker is fine; after shutdown every cross-thread entry fails.
  std::thread poster([&] { EXPECT_TRUE(PostMessageW(a, WM_USER + 1, 0, 0)); });
  poster.join();
  qz::win::ShutdownGuiThread();
  EXPECT_FALSE(qz::win::PostGuiTask([] {}));
  EXPECT_FALSE(PostMessageW(a, WM_USER, 0, 0));
  // After shutdown nobody will pump again, so a send must fail at once with 0. If it waited, the
  // join would hang.
  std::thread late([&] { EXPECT_EQ(SendMessageW(a, WM_USER, 1, 0), 0); });
  late.join();
}

TEST_F(WindowTest, CrossThreadSendToAWindowDestroyedMeanwhileReturnsZero) {
  HWND a = Top("a", {0, 0, 10, 10});
  Hook(a, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) return 7;
    return std::nullopt;
  });
  std::atomic<bool> done{false};
  // Neither 99 nor the hook's 7 may come back: the first would mean no result, the second that the
  // destroyed window still answered.
  LRESULT result = 99;
  std::thread worker([&] {
    result = SendMessageW(a, WM_USER, 0, 0);
    done = true;
  });
  ASSERT_TRUE(Eventually([] { return qz::win::testing::WaitingSends() == 1; }));
  // The send is already waiting at this point, so destroying the window has to release the worker
  // rather than leave it blocked.
  DestroyWindow(a);
  EXPECT_TRUE(qz::win::RunUntil([&] { return done.load(); }, 5000));
  worker.join();
  EXPECT_EQ(result, 0);
}

// On the manual clock the limit is both clock time and real time: a worker
// that takes a while in real time is still waited for.
TEST_F(WindowTest, RunUntilOnTheManualClockWaitsTheLimitInRealTimeToo) {
  const uint64_t start = qz::clock::NowMs();
  const auto realStart = std::chrono::steady_clock::now();
  EXPECT_FALSE(qz::win::RunUntil([] { return false; }, 200));
  // RunUntil moves the manual clock by exactly its limit, and the next check shows that at least
  // as much real time passed.
  EXPECT_EQ(qz::clock::NowMs() - start, 200u);
  EXPECT_GE(std::chrono::steady_clock::now() - realStart, std::chrono::milliseconds(200));

  std::atomic<bool> finished{false};
  std::thread slow([&] {
    // Half a second of real work against a limit of 3000 ms. If RunUntil only stepped the manual
    // clock, it could use up the limit before this thread finished.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    finished = true;
  });
  EXPECT_TRUE(qz::win::RunUntil([&] { return finished.load(); }, 3000));
  slow.join();
}

}  // namespace
