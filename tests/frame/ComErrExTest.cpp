/*
 * Checks how failing HRESULTs become exceptions and how the exception records its call stack.
 * Chain builds made-up frames and FakeFrames hands them out one by one, so the depth cap and the
 * stop conditions can be tested with exact numbers. The last test walks the real stack, where only
 * general limits can be checked.
 */
#include "frame/ComErrEx.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A synthetic chain of frames, as a frame-pointer walk would see them.
class FakeFrames final : public Nu::StackFrameSource {
 public:
  explicit FakeFrames(std::vector<Nu::StackFrame> frames) : frames_(std::move(frames)) {}
  bool NextFrame(Nu::StackFrame& out) override {
    // Counts requests, including one that finds no frame left, so a test can tell how far the walk
    // tried to go.
    ++reads_;
    if (next_ >= frames_.size()) return false;  // unreadable: the walk ends
    out = frames_[next_++];
    return true;
  }
  size_t reads_ = 0;

 private:
  std::vector<Nu::StackFrame> frames_;
  size_t next_ = 0;
};

// Return addresses rise by one from 0x1000, so an address tells its position: entry 255 is 0x10FF.
// The frame pointers merely need to be non-null; the modulo keeps them inside the buffer for large
// n.
std::vector<Nu::StackFrame> Chain(size_t n) {
  static char stack[1024];
  std::vector<Nu::StackFrame> frames;
  for (size_t i = 0; i < n; ++i)
    frames.push_back({&stack[i % sizeof stack], reinterpret_cast<const void*>(0x1000 + i)});
  return frames;
}

TEST(ComErrExTest, ThrowIfFailedThrowsOnlyNegativeResults) {
  struct Case {
    HRESULT hr;
    bool throws;
  };
  // S_FALSE is the telling case: it is not S_OK, yet it is not negative and must not throw.
  for (const Case& c : {Case{S_OK, false}, Case{S_FALSE, false}, Case{static_cast<HRESULT>(0x80004005u), true},
                        Case{static_cast<HRESULT>(0x80030057u), true}}) {
    bool thrown = false;
    try {
      ThrowIfFailed(c.hr);
    } catch (const _com_error& e) {  // the convention: caught as _com_error
      thrown = true;
      EXPECT_EQ(e.Error(), c.hr);
      // Catching by reference keeps the dynamic type, so a plain _com_error would be caught above
      // but fail here.
      EXPECT_NE(dynamic_cast<const Nu::ComErrEx*>(&e), nullptr);
    }
    EXPECT_EQ(thrown, c.throws) << std::hex << c.hr;
  }
}

TEST(ComErrExTest, NuCallCheckerUsesItsTestFunctionWhenGiven) {
  EXPECT_THROW(ThrowIfNuCallFailed(E_FAIL), _com_error);
  EXPECT_NO_THROW(ThrowIfNuCallFailed(S_FALSE));
  // Returns true for failure and takes the place of the default test, so S_FALSE now throws.
  auto falseIsFailure = [](HRESULT hr) { return hr != S_OK; };
  EXPECT_THROW(ThrowIfNuCallFailed(S_FALSE, falseIsFailure), _com_error);
  EXPECT_NO_THROW(ThrowIfNuCallFailed(S_OK, falseIsFailure));
}

TEST(ComErrExTest, StackCaptureKeepsAtMost256Addresses) {
  FakeFrames deep(Chain(300));
  Nu::ComErrEx error(E_FAIL, deep);
  // Of 300 frames the first 256 are kept and the rest dropped. This is an ASSERT because front and
  // back need a non-empty stack.
  ASSERT_EQ(error.CallStack.size(), 256u);
  EXPECT_EQ(error.CallStack.front(), 0x1000u);
  EXPECT_EQ(error.CallStack.back(), 0x1000u + 255);
  EXPECT_EQ(deep.reads_, 256u);  // no frame is read past the cap

  // Copies carry the stack.
  Nu::ComErrEx copy(error);
  EXPECT_EQ(copy.CallStack, error.CallStack);
  EXPECT_EQ(copy.Error(), E_FAIL);
}

TEST(ComErrExTest, StackCaptureStopsAtANullFrameNullReturnOrUnreadableFrame) {
  auto withNullFrame = Chain(10);
  withNullFrame[4].frame = nullptr;
  auto withNullReturn = Chain(10);
  withNullReturn[6].returnAddress = nullptr;
  struct Case {
    std::vector<Nu::StackFrame> frames;
    size_t kept;
  };
  // The frame holding the null is not kept: a null at index 4 leaves frames 0 to 3, so 4
  // addresses, and one at index 6 leaves 6. Chain(3) ends when the source runs out.
  for (const Case& c : {Case{withNullFrame, 4}, Case{withNullReturn, 6}, Case{Chain(3), 3}, Case{{}, 0}}) {
    FakeFrames frames(c.frames);
    EXPECT_EQ(Nu::CaptureCallStack(frames).size(), c.kept);
  }
}

TEST(ComErrExTest, RealStackIsCapturedWithinTheCap) {
  Nu::ComErrEx error(E_FAIL);
  EXPECT_FALSE(error.CallStack.empty());
  EXPECT_LE(error.CallStack.size(), Nu::kMaxCallStackDepth);
  for (uintptr_t address : error.CallStack) EXPECT_NE(address, 0u);
}

}  // namespace
