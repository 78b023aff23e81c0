// Internal links between the core's parts; not for callers.
#pragma once

namespace qz::core::detail {

// Creates the GUI task window on the calling thread (made the GUI thread)
// and opens the queue. False when the window cannot be made.
bool StartGuiTasks();
// Closes the queue: new tasks are refused, queued ones will not run (they
// are destroyed on the GUI thread when the pump reaches them), and the
// window is destroyed.
void StopGuiTasks();

}  // namespace qz::core::detail
