// Test support for the window layer.
#pragma once

#include <cstddef>

namespace qz::win::testing {

// Destroys every window (with the usual messages), forgets classes, queued
// messages, tasks, timers, filters, focus, capture, input state, monitors,
// screen image and clipboard, makes the caller the GUI thread, and puts the
// clock on manual time at 1000 ms.
void Reset();

// Cross-thread sends queued for the GUI thread and not yet handled: lets a
// test wait until a worker's send is really waiting.
size_t WaitingSends();

}  // namespace qz::win::testing
