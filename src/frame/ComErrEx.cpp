#include "frame/ComErrEx.h"

#include <execinfo.h>

namespace Nu {

namespace {

// Frames as the unwinder reports them. backtrace() never faults on a
// broken chain, so no structured handler is needed around it.
class UnwinderFrames final : public StackFrameSource {
 public:
  UnwinderFrames() {
    const int n = ::backtrace(addrs_, static_cast<int>(kCapacity));
    count_ = n > 0 ? static_cast<size_t>(n) : 0;
    next_ = count_ > kSkipped ? kSkipped : count_;
  }
  bool NextFrame(StackFrame& out) override {
    if (next_ >= count_) return false;
    out.frame = &addrs_[next_];  // only tested for null
    out.returnAddress = addrs_[next_];
    ++next_;
    return true;
  }

 private:
  // This constructor and CaptureCurrentCallStack are left out.
  static constexpr size_t kSkipped = 2;
  static constexpr size_t kCapacity = kMaxCallStackDepth + kSkipped + 1;
  void* addrs_[kCapacity] = {};
  size_t count_ = 0;
  size_t next_ = 0;
};

}  // namespace

std::vector<uintptr_t> CaptureCallStack(StackFrameSource& source) {
  std::vector<uintptr_t> stack;
  stack.reserve(32);
  StackFrame frame;
  while (stack.size() < kMaxCallStackDepth && source.NextFrame(frame)) {
    if (frame.frame == nullptr || frame.returnAddress == nullptr) break;
    stack.push_back(reinterpret_cast<uintptr_t>(frame.returnAddress));
  }
  return stack;
}

std::vector<uintptr_t> CaptureCurrentCallStack() {
  UnwinderFrames frames;
  return CaptureCallStack(frames);
}

ComErrEx::ComErrEx(HRESULT hr) : _com_error(hr), CallStack(CaptureCurrentCallStack()) {}

ComErrEx::ComErrEx(HRESULT hr, StackFrameSource& source) : _com_error(hr), CallStack(CaptureCallStack(source)) {}

}  // namespace Nu

void ThrowIfFailed(HRESULT hr) {
  if (FAILED(hr)) throw Nu::ComErrEx(hr);
}

void ThrowIfNuCallFailed(HRESULT hr, bool (*isFailure)(HRESULT)) {
  const bool failed = isFailure ? isFailure(hr) : FAILED(hr);
  if (failed) throw Nu::ComErrEx(hr);
}
