#include "core/GuiTasks.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "core/CoreInternal.h"
#include "win/Pump.h"
#include "win/User.h"

namespace qz::core {
namespace {

constexpr wchar_t kWindowClass[] = L"QzCoreGuiTaskWindow";

// One per start of the core: tasks posted under it run only while it is
// open, so nothing posted before a stop runs after it.
struct Session {
  std::atomic<bool> open{true};
};

std::mutex g_lock;
std::shared_ptr<Session> g_session;
HWND g_window = nullptr;
std::atomic<bool> g_refuse{false};

LRESULT TaskWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::shared_ptr<Session> OpenSession() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_session;
}

// Posts one callable under the current session; the callable is destroyed
// wherever the pump destroys the posted task (the GUI thread).
template <typename Fn>
bool Post(Fn fn) {
  if (g_refuse.load()) return false;
  std::shared_ptr<Session> session = OpenSession();
  if (!session || !session->open.load()) return false;
  auto held = std::make_shared<Fn>(std::move(fn));
  return qz::win::PostGuiTask([session, held]() {
    if (!session->open.load()) return;
    try {
      (*held)();
    } catch (...) {
      // A task's failure stays with the task; the pump goes on.
    }
  });
}

}  // namespace

void SetGuiTaskRefusal(bool refuse) { g_refuse = refuse; }

bool IsOnGuiThread() { return qz::win::IsGuiThread(); }

bool PostToGuiThread(std::function<void()> task) {
  if (!task) return false;
  return Post(std::move(task));
}

namespace detail {

bool StartGuiTasks() {
  qz::win::SetGuiThread();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = TaskWindowProc;
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);  // already registered by an earlier start is fine
  HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (window == nullptr) return false;
  std::lock_guard<std::mutex> guard(g_lock);
  g_window = window;
  g_session = std::make_shared<Session>();
  return true;
}

void StopGuiTasks() {
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_session) g_session->open = false;
    g_session.reset();
    window = g_window;
    g_window = nullptr;
  }
  if (window && IsWindow(window)) DestroyWindow(window);
}

}  // namespace detail
}  // namespace qz::core

HWND gui_hwnd(DWORD) {
  std::lock_guard<std::mutex> guard(qz::core::g_lock);
  return qz::core::g_window;
}

bool queue_gui_task(BSTR, GuiTask& task, HWND wnd, int) {
  if (task.empty()) return false;
  if (wnd != nullptr && wnd != gui_hwnd(0)) return false;
  // The queue takes the task itself: the poster keeps no copy, so what the
  // task holds is let go on the GUI thread after the run.
  auto held = std::make_shared<GuiTask>();
  held->swap(task);
  const bool queued = qz::core::PostToGuiThread([held]() {
    GuiTask run;
    run.swap(*held);
    run();
  });
  if (!queued) held->swap(task);  // refused: the caller still has it
  return queued;
}

void PumpGuiTasks() { qz::win::PumpMessages(); }
