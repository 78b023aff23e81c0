// Support for the file-transfer tests: a stand-in host with its transfer
// world on a fresh window layer and the manual clock, and small helpers to
// read what the host recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DiDivo.h"
#include "host/StandInHost.h"
#include "win/Clock.h"
#include "win/ShellFolders.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace fttest {

using qz::host::TransferKind;
using qz::host::TransferSessionData;

class FtHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qz::win::testing::Reset();
    qz::clock::SetManual(true);
    qz::host::StandInHostOptions options;
    options.themeFolder = qz::Utf8ToWide(QZ_BINARY_DIR "/theme");
    host_ = std::make_unique<qz::host::StandInHost>(options);
    ASSERT_EQ(host_->Status(), S_OK);
  }
  void TearDown() override {
    host_.reset();
    qz::win::testing::Reset();
    qz::clock::SetManual(false);
  }

 public:
  // A path in the user's documents folder (a real, private folder).
  static std::wstring Docs(const std::wstring& rest = L"") {
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, TRUE);
    std::wstring p = path;
    if (!p.empty() && p.back() != L'\\' && p.back() != L'/') p += L'\\';
    return p + rest;
  }

  qz::host::TransferWorld& World() { return host_->Transfers(); }
  qz::host::HostLog& Log() { return host_->Log(); }
  // The methods recorded so far whose name starts with `prefix`, in order,
  // each as "Method(args)".
  std::vector<std::wstring> Calls(const std::wstring& prefix) const {
    std::vector<std::wstring> out;
    for (const auto& c : host_->Log().Calls())
      if (c.method.compare(0, prefix.size(), prefix) == 0) out.push_back(c.method + L"(" + c.args + L")");
    return out;
  }

  std::unique_ptr<qz::host::StandInHost> host_;
};

}  // namespace fttest
