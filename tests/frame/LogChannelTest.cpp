/*
 * Follows a log line from WriteLog through a channel and the loaded log module into a file, and
 * checks that a module that is missing or has no entry points turns logging into a no-op. Further
 * tests cover the global channels opened at program load and the guard that lets one thread build
 * a shared object while others wait. The modules are taken from the test program's own folder, so
 * they must be built next to it.
 */
#include "frame/LogChannel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/InstallPaths.h"
#include "frame/LogChannels.h"
#include "platform/win/TestRoot.h"
#include "win/Utf.h"

namespace qztest {
namespace {

// Found through the running executable, so the tests do not depend on the current directory.
std::wstring BinDir() {
  return qz::Utf8ToWide(fs::read_symlink("/proc/self/exe").parent_path().string()) + L"/";
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LogChannelTest : public TempRootTest {};

TEST_F(LogChannelTest, WithoutTheModuleEveryWriteIsASilentNoOp) {
  LogModule missing;
  missing.Load(Win("nowhere") + L"\\ridazi.dll", Win("logs"), Win("nowhere") + L"\\log.property");
  EXPECT_EQ(missing.module, nullptr);
  EXPECT_EQ(missing.service, nullptr);
  // Opening a channel on a module without a service is allowed and leaves it with a null channel,
  // which WriteLog must tolerate.
  LogChannel channel(L"ImageBoard", 1, &missing);
  EXPECT_EQ(channel.Get(), nullptr);
  WriteLog(channel, LOG_LEVEL_ERROR, L"ImageBoard::Load failed!hr:%x", 0x80004005u);
  // Not even the log folder may appear when there is no service.
  EXPECT_FALSE(fs::exists(Real("logs")));

  // A module file without the entry points is the same.
  LogModule noEntries;
  // This module does exist, so it is the lookup of its entry points that comes up empty and not
  // the loading.
  noEntries.Load(BinDir() + L"QzTestModule.so", Win("logs"), L"");
  EXPECT_EQ(noEntries.service, nullptr);
  LogChannel other(L"ImageBoard", 1, &noEntries);
  WriteLog(other, LOG_LEVEL_ERROR, L"nothing");
  EXPECT_FALSE(fs::exists(Real("logs")));
}

TEST_F(LogChannelTest, ChannelsWriteTheirLevelsUnderTheirOwnNames) {
  // Sets the threshold: level 2 and above is written, so trace (L2) and error (L4) pass and
  // progress is dropped.
  Write("install/log.property", "default = 2\n");
  LogModule module;
  module.Load(BinDir() + QZ_LOG_MODULE_NAME, Win("logs"), Win("install") + L"\\log.property");
  ASSERT_NE(module.service, nullptr);
  const wchar_t* names[] = {L"QzApp.EServiceControPage.AcceptListView.ListItem", L"查找联系人对话框",
                            L"CommonEnteryCommpent"};
  for (const wchar_t* name : names) {
    LogChannel channel(name, 1, &module);
    ASSERT_NE(channel.Get(), nullptr);
    WriteLog(channel, LOG_LEVEL_TRACE, L"SysEmotion::Create {{{");
    // Covers the argument kinds in one line: hex, wide text outside ASCII, a negative number, and
    // a 64-bit value, where 1 << 40 prints as 1099511627776 and would be lost if cut to 32 bits.
    WriteLog(channel, LOG_LEVEL_ERROR, L"ParseXmlUtil::ParseFromFile failed!hr:%x %s %d %I64d", 0x80004005u,
             L"文件", -3, 1LL << 40);
    WriteLog(channel, LOG_LEVEL_PROGRESS, L"below the threshold");
  }
  for (const wchar_t* name : names) {
    // Each channel has its own file, named after the channel in UTF-8.
    const std::string text = ReadAll(Real("logs") / (qz::WideToUtf8(name) + ".log"));
    const std::string who = qz::WideToUtf8(name);
    EXPECT_NE(text.find("L2 " + who + ": SysEmotion::Create {{{"), std::string::npos) << text;
    EXPECT_NE(text.find("L4 " + who + ": ParseXmlUtil::ParseFromFile failed!hr:80004005 文件 -3 1099511627776"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("below the threshold"), std::string::npos);
  }
}

TEST(LoadTimeChannelsTest, NamesAreTheConfigurationsIdentities) {
  struct Entry {
    // A reference, so the check looks at the global channel itself and not at a copy.
    const LogChannel& channel;
    const wchar_t* name;
  };
  const Entry entries[] = {
      {g_logDataBinding, L"cmlvdatebinding"},
      {g_logAdvertisementView, L"CAdvertisementView"},
      {g_logCommercial, L"Commercial"},
      {g_logCommonEntry, L"CommonEnteryCommpent"},
      {g_logCustomSkinCtrl, L"CCustomSkinCtrl"},
      {g_logSysEmotionMgrWindow, L"SysEmotionMgrWindow"},
      {g_logImageBoard, L"ImageBoard"},
      {g_logScreenCaptureColSelect, L"CScreenCaptureColSelectWnd"},
      {g_logSearchPluginWnd, L"SearchPluginWnd"},
      {g_logSearchQuickReplyWnd, L"SearchQuickReplyWnd"},
      {g_logSearchSiteWnd, L"SearchSiteWnd"},
      {g_logSearchTribeMemberWnd, L"SearchTribeMemberWnd"},
      {g_logSearchContactWnd, L"SearchContactWnd"},
      {g_logToolBoxScreenMgr, L"ToolBoxScreenMgr"},
      {g_logCusEmotionWindowEx, L"CusEmotionWindowEx"},
      {g_logUIScreenCapture, L"UIScreenCapture"},
      {g_logShortcutBox, L"ShortcutBox"},
      {g_logAcceptListItem, L"QzApp.EServiceControPage.AcceptListView.ListItem"},
      {g_logSearchContactRows, L"查找联系人对话框"},
  };
  // The test program's folder holds the module, so they opened at load.
  ASSERT_NE(GetLogModule(), nullptr);
  ASSERT_NE(GetLogModule()->service, nullptr);
  for (const Entry& e : entries) {
    EXPECT_EQ(e.channel.Name(), e.name);
    EXPECT_NE(e.channel.Get(), nullptr) << qz::WideToUtf8(e.name);
  }
  // Repeated calls must give the one shared module.
  EXPECT_EQ(GetLogModule(), GetLogModule());
}

// The state starts at 0 and ends at 2 once the build is over. Eight threads race for it; one is
// told to build, and the others stay in the guard's constructor until that build has ended.
TEST(SpinOnceGuardTest, RacingThreadsBuildOnceAndWaitForTheBuild) {
  LONG state = 0;
  std::atomic<int> builds{0};
  std::atomic<int*> built{nullptr};
  int value = 7;
  std::vector<int*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    // The index is captured by value because the loop changes it. Each thread writes only its own
    // slot of seen, so the slots need no lock.
    threads.emplace_back([&, i] {
      {
        SpinOnceGuard guard(&state);
        if (guard.NeedsBuild()) {
          ++builds;
          // Holds the build open long enough for the other threads to arrive while it is running.
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          built.store(&value);
        }
      }
      // Read after the guard is gone. A thread let through too early would see null here.
      seen[i] = built.load();
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(builds.load(), 1);
  EXPECT_EQ(state, 2);
  for (int* p : seen) EXPECT_EQ(p, &value);

  // A build that throws still ends the wait.
  LONG failing = 0;
  try {
    SpinOnceGuard guard(&failing);
    throw 1;
  } catch (int) {
  }
  // The guard's destructor marks the build as done even when it was left by an exception,
  // otherwise waiting threads would spin forever. The price is that a failed build is not tried
  // again, as the next guard shows.
  EXPECT_EQ(failing, 2);
  SpinOnceGuard after(&failing);
  EXPECT_FALSE(after.NeedsBuild());
}

}  // namespace
}  // namespace qztest
