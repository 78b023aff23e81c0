/*
 * Checks window timers, callback timers and thread timers on a clock that moves only when a test
 * moves it. RunFor lets time pass and delivers what falls due on the way, while Advance jumps
 * ahead and leaves delivery to PumpMessages. The fixture hooks its window and notes the id and
 * time of each WM_TIMER, so order and timing can be compared exactly. Times count from the start
 * taken in SetUp, because the clock need not begin at zero.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "win/Pump.h"

namespace {

using qztest::WindowTest;

struct TimerTest : WindowTest {
  HWND w = nullptr;
  std::vector<std::string> fired;  // "id@ms since start"
  uint64_t start = 0;
  void SetUp() override {
    WindowTest::SetUp();
    w = Top("w", {0, 0, 10, 10});
    start = qz::clock::NowMs();
    Hook(w, [this](HWND, UINT m, WPARAM id, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_TIMER) fired.push_back(std::to_string(id) + "@" + std::to_string(qz::clock::NowMs() - start));
      // Returning no value lets the message go on to its normal handling; the hook merely listens.
      return std::nullopt;
    });
  }
};

TEST_F(TimerTest, TimersFireInOrderOnTheManualClock) {
  EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 1u);
  EXPECT_EQ(SetTimer(w, 2, 150, nullptr), 2u);
  qz::win::PumpMessages();
  EXPECT_TRUE(fired.empty());  // the manual clock has not moved
  qz::win::RunFor(450);
  // Both timers fall due at 300. Timer 2 comes first there: it last fired at 150, timer 1 at 200.
  EXPECT_EQ(fired, (std::vector<std::string>{"1@100", "2@150", "1@200", "2@300", "1@300", "1@400", "2@450"}));
  EXPECT_EQ(qz::clock::NowMs() - start, 450u);
}

TEST_F(TimerTest, RestartedTimerFiresOnceAndKilledTimerNever) {
  SetTimer(w, 7, 100, nullptr);
  qz::win::RunFor(60);
  SetTimer(w, 7, 100, nullptr);  // restarts: due at 160, not 100
  // 60 + 140 brings the clock to 200, past 160 but short of the next turn at 260.
  qz::win::RunFor(140);
  EXPECT_EQ(fired, (std::vector<std::string>{"7@160"}));
  fired.clear();
  // A long jump of the clock gives one WM_TIMER, not a backlog.
  qz::clock::Advance(1000);
  qz::win::PumpMessages();
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_TRUE(KillTimer(w, 7));
  EXPECT_FALSE(KillTimer(w, 7));
  fired.clear();
  qz::win::RunFor(1000);
  EXPECT_TRUE(fired.empty());

  // Killed by another timer's handler while both are due: never delivered.
  SetTimer(w, 1, 50, nullptr);
  SetTimer(w, 2, 50, nullptr);
  // This hook takes the place of the fixture's, as the bare "1" without a time shows.
  Hook(w, [this](HWND h, UINT m, WPARAM id, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER) {
      fired.push_back(std::to_string(id));
      KillTimer(h, 1);
      KillTimer(h, 2);
    }
    return std::nullopt;
  });
  qz::win::RunFor(200);
  EXPECT_EQ(fired, (std::vector<std::string>{"1"}));
}

namespace cb {
// A timer callback is a plain function and can capture nothing, so its calls are collected here.
// Tests clear the list before they use it.
std::vector<std::pair<HWND, UINT_PTR>> calls;
void Proc(HWND h, UINT m, UINT_PTR id, DWORD) {
  EXPECT_EQ(m, WM_TIMER);
  calls.emplace_back(h, id);
}
}  // namespace cb

TEST_F(TimerTest, CallbackTimersAndThreadTimers) {
  cb::calls.clear();
  int anchor = 0;
  const UINT_PTR addressId = reinterpret_cast<UINT_PTR>(&anchor);  // ids may be addresses
  EXPECT_EQ(SetTimer(w, addressId, 30, cb::Proc), addressId);
  // Without a window the id passed in is not used, and a new one is returned for each call.
  UINT_PTR t1 = SetTimer(nullptr, 0, 40, cb::Proc);
  UINT_PTR t2 = SetTimer(nullptr, 0, 40, cb::Proc);
  EXPECT_NE(t1, 0u);
  EXPECT_NE(t1, t2);
  EXPECT_EQ(SetTimer(nullptr, t2, 100, cb::Proc), t2);  // replaces the thread timer
  // At 45 the window timer of 30 and the thread timer of 40 have fired once each. t2 now waits for
  // 100 and must be absent.
  qz::win::RunFor(45);
  EXPECT_TRUE(fired.empty());  // the callback, not the window procedure
  EXPECT_EQ(cb::calls, (std::vector<std::pair<HWND, UINT_PTR>>{{w, addressId}, {nullptr, t1}}));
  EXPECT_TRUE(KillTimer(nullptr, t1));
  EXPECT_TRUE(KillTimer(nullptr, t2));
  EXPECT_TRUE(KillTimer(w, addressId));
}

TEST_F(TimerTest, TimersDieWithTheirWindow) {
  HWND c = Child("c", w, {0, 0, 5, 5});
  SetTimer(c, 3, 20, nullptr);
  SetTimer(w, 4, 20, nullptr);
  DestroyWindow(c);
  qz::win::RunFor(30);
  EXPECT_EQ(fired, (std::vector<std::string>{"4@20"}));
  EXPECT_FALSE(KillTimer(c, 3));
  // A WM_TIMER carrying an unknown callback is not called.
  MSG forged{w, WM_TIMER, 99, reinterpret_cast<LPARAM>(cb::Proc), 0, {}};
  cb::calls.clear();
  DispatchMessageW(&forged);
  EXPECT_TRUE(cb::calls.empty());
}

}  // namespace
