// A running stand-in host with its core, for the host's own tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/DiDivo.h"
#include "host/StandInHost.h"
#include "win/Clock.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace qz::host::testing {

// Starts a StandInHost before each test and holds a reference to its core, so that derived tests
// create objects by class id through Create or CreateNamed. SetUp resets the testing state and
// switches the clock before the host exists. TearDown goes the other way: core reference, host,
// clock. A test may release core_ and reset host_ itself, because both steps are harmless on empty
// pointers.
class HostFixture : public ::testing::Test {
 protected:
  // `manualClock`: the host runs on the manual clock (set before it starts).
  explicit HostFixture(bool manualClock = false) : manualClock_(manualClock) {}

  void SetUp() override {
    qz::win::testing::Reset();
    if (manualClock_) qz::clock::SetManual(true);
    StandInHostOptions options;
    options.themeFolder = qz::Utf8ToWide(QZ_BINARY_DIR "/theme");
    host_ = std::make_unique<StandInHost>(options);
    ASSERT_EQ(host_->Status(), S_OK);
    ASSERT_EQ(GetDiDivo(&core_), S_OK);
  }
  void TearDown() override {
    // Released before the host goes, so that the fixture holds no reference into the core while
    // the host shuts down.
    core_.Release();
    host_.reset();
    if (manualClock_) qz::clock::SetManual(false);
  }

  template <typename I>
  HRESULT Create(REFCLSID clsid, CComPtr<I>& out) {
    // The pointer is written through its address below, which would drop a reference still held in
    // out without releasing it.
    out.Release();
    return core_->CreateInstance(clsid, nullptr, __uuidof(I), reinterpret_cast<void**>(&out));
  }
  template <typename I>
  HRESULT CreateNamed(REFCLSID clsid, CComPtr<I>& out) {
    out.Release();
    return core_->CreateNamedInstance(clsid, CComBSTR(L""), __uuidof(I), reinterpret_cast<void**>(&out));
  }

  std::unique_ptr<StandInHost> host_;
  CComPtr<ICore> core_;

 private:
  bool manualClock_;
};

}  // namespace qz::host::testing
