// The core's GUI task queue: tasks posted from any thread run once each on
// the GUI thread, in posting order, when the pump delivers them. The queue
// owns a task from the post on, so whatever the task holds is released on
// the GUI thread after it has run.
#pragma once

#include <functional>

#include <boost/function.hpp>

#include "win/BStr.h"
#include "win/WinTypes.h"

// A task as the callers build it (a bound member with its copied arguments).
typedef boost::function<void()> GuiTask;

// The window of the core's GUI task queue: the GUI thread's hidden window,
// whatever thread id is asked for. Null before the core has started or
// after it has stopped.
HWND gui_hwnd(DWORD threadId);

// Queues `task` for the thread that owns `wnd` (the window from gui_hwnd;
// null means that window too). On success the queue takes the task: `task`
// is left empty and true is returned. On refusal (no core, a foreign window,
// an empty task, shut down, or refusal switched on) false is returned and
// `task` is left as it was. `name` and `reserved` are not used.
bool queue_gui_task(BSTR name, GuiTask& task, HWND wnd, int reserved);

// Runs the GUI thread's pump until nothing more is due. GUI thread only.
void PumpGuiTasks();

namespace qz::core {

// Switches refusal of every new task on or off (for tests).
void SetGuiTaskRefusal(bool refuse);

// True on the GUI thread.
bool IsOnGuiThread();

// Posts a task to the GUI thread (the bus uses this for sends from other
// threads). False when the queue refuses it; the task is dropped then.
bool PostToGuiThread(std::function<void()> task);

}  // namespace qz::core
