// The library's COM error exception: a _com_error that also carries the
// return addresses of the stack it was raised on, for the host's
// diagnostics. Callers catch _com_error& (never ComErrEx by its own type).
#pragma once

#include <cstdint>
#include <vector>

#include "win/ComError.h"
#include "win/WinTypes.h"

namespace Nu {

// One frame of a stack walk: the frame's address and the return address
// saved in it.
struct StackFrame {
  const void* frame = nullptr;
  const void* returnAddress = nullptr;
};

// Where a walk reads its frames from, innermost first.
class StackFrameSource {
 public:
  // The next frame; false when no frame can be read (the walk ends there).
  virtual bool NextFrame(StackFrame& out) = 0;

 protected:
  ~StackFrameSource() = default;
};

// At most this many addresses are kept.
inline constexpr size_t kMaxCallStackDepth = 256;

// Walks `source`: stops at a null frame, a null return address, a frame
// that cannot be read, or kMaxCallStackDepth addresses.
std::vector<uintptr_t> CaptureCallStack(StackFrameSource& source);

// The calling thread's stack, read with the unwinder (no raw memory walk).
std::vector<uintptr_t> CaptureCurrentCallStack();

class ComErrEx : public _com_error {
 public:
  // Captures the current stack.
  explicit ComErrEx(HRESULT hr);
  // Captures the stack that `source` gives.
  ComErrEx(HRESULT hr, StackFrameSource& source);
  ComErrEx(const ComErrEx&) = default;
  ComErrEx& operator=(const ComErrEx&) = default;
  ~ComErrEx() override = default;

  // Return addresses, innermost first.
  std::vector<uintptr_t> CallStack;
};

}  // namespace Nu

// Throws Nu::ComErrEx for a negative HRESULT; S_FALSE and other successes
// pass.
void ThrowIfFailed(HRESULT hr);

// Throws Nu::ComErrEx when `isFailure` says `hr` failed, or, without a test
// function, when `hr` is negative.
void ThrowIfNuCallFailed(HRESULT hr, bool (*isFailure)(HRESULT) = nullptr);
