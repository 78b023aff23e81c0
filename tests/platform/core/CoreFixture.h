// A running core in a private world (temporary folders for every special
// folder and the theme), with a fresh window layer; and a bus receiver built
// on the core's weak-reference bases, as the library's receivers are.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "core/GuiTasks.h"
#include "core/WeakRef.h"
#include "platform/win/TestRoot.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace qztest {

class CoreTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    qz::win::testing::Reset();
    qz::core::CoreOptions options;
    options.themeFolder = qz::Utf8ToWide(Real("theme").string());
    ASSERT_EQ(qz::core::StartCore(options), S_OK);
    ASSERT_EQ(GetDiDivo(&core_), S_OK);
  }
  void TearDown() override {
    core_.Release();
    qz::core::StopCore();
    qz::core::SetGuiTaskRefusal(false);
    TempRootTest::TearDown();
  }

  CComPtr<IMsgBus> DefaultBus() {
    CComPtr<IMsgBus> bus;
    EXPECT_EQ(core_->GetMsgBus(&bus), S_OK);
    return bus;
  }

  CComPtr<ICore> core_;
};

// One delivery as a receiver saw it.
struct Delivery {
  std::wstring name;
  IUnknown* param;
  IUnknown* extra;
  DWORD_PTR word;
};

class TestReceiver : public Nu::CWeakRefMsgHandler<> {
 public:
  static CComPtr<TestReceiver> Make(bool* destroyed = nullptr) {
    CComPtr<TestReceiver> r(new TestReceiver(destroyed));
    return r;
  }

  HRESULT OnMsg(BSTR, BSTR msgName, IUnknown* param, IUnknown* extra, DWORD_PTR word) override {
    const std::wstring name(msgName, SysStringLen(msgName));
    got.push_back({name, param, extra, word});
    if (onMsg) onMsg(name);
    return S_OK;
  }

  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> out;
    for (const auto& d : got) out.push_back(d.name);
    return out;
  }

  std::vector<Delivery> got;
  std::function<void(const std::wstring&)> onMsg;

 private:
  explicit TestReceiver(bool* destroyed) : destroyed_(destroyed) {}
  ~TestReceiver() override {
    if (destroyed_) *destroyed_ = true;
  }
  bool* destroyed_;
};

}  // namespace qztest
