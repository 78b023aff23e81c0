/*
 * Hands work to the GUI thread's queue and keeps the counts that tell a sort whether other
 * ordering events are still waiting.
 */
#include "binding/BindingHop.h"

#include "frame/LogChannels.h"
#include "win/BStr.h"
#include "win/Kernel.h"

bool PostToUIThread(GuiTask& task) {
  CComBSTR name(L"");
  HWND window = gui_hwnd(GetCurrentThreadId());
  return queue_gui_task(name, task, window, 0);
}

bool PostReleaseToUIThread(std::function<void()> release) {
  if (qz::core::IsOnGuiThread()) return false;
  return qz::core::PostToGuiThread(std::move(release));
}

namespace qz::binding {

std::atomic<long>& EventInFlight::Count() {
  static std::atomic<long> count{0};
  return count;
}

int& EventInFlight::Running::Here() {
  thread_local int running = 0;
  return running;
}

// An event asking from inside its own task would count itself: with 3 in flight and 1 running
// here, the answer is 2.
long OtherEventsInFlight() {
  return EventInFlight::Count().load(std::memory_order_relaxed) - EventInFlight::Running::Here();
}

}  // namespace qz::binding

void LogBindingHandlerError(const char* handler, HRESULT hr) {
  CString name(handler);
  WriteLog(g_logDataBinding, LOG_LEVEL_ERROR, L"%s failed!hr:%x", name.GetString(), static_cast<unsigned>(hr));
}
