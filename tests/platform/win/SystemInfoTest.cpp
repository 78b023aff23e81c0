// The OS version the layer reports and the system modules' export table.
#include <gtest/gtest.h>

#include "win/Kernel.h"
#include "win/Module.h"
#include "win/OsVersion.h"

namespace {

// Answers true just for the current process handle, so the test also shows that the argument
// reaches the function through the looked-up pointer.
BOOL FakeIsWow64(HANDLE process, PBOOL result) {
  *result = process == GetCurrentProcess();
  return TRUE;
}

class SystemInfoTest : public ::testing::Test {
 protected:
  // The reported version and the export table are global to the process. Without this reset a
  // version or export set in one test would show up in the next.
  void TearDown() override {
    qz::os::ResetVersion();
    qz::module::ClearSystemExports();
  }
};

TEST_F(SystemInfoTest, VersionIsSevenByDefaultAndSettable) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExW(&info));
  // Version 6.1 is Windows 7.
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  qz::os::SetVersion(5, 1, 2600);
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 5u);
  EXPECT_EQ(info.dwBuildNumber, 2600u);
  // A size of 12 is smaller than the structure, so the call is refused.
  info.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionExW(&info));
  EXPECT_FALSE(GetVersionExW(nullptr));
}

TEST_F(SystemInfoTest, SystemModulesAnswerOnlyTheExportsGivenThem) {
  EXPECT_EQ(GetModuleHandleW(L"kernel32"), nullptr);  // none by default
  qz::module::SetSystemExport("kernel32", "IsWow64Process", reinterpret_cast<FARPROC>(&FakeIsWow64));
  // The name is matched without regard to case and with or without the .dll ending.
  HMODULE kernel = GetModuleHandleW(L"KERNEL32.dll");
  ASSERT_NE(kernel, nullptr);
  EXPECT_EQ(LoadLibraryW(L"kernel32"), kernel);
  using Fn = BOOL (*)(HANDLE, PBOOL);
  auto isWow64 = reinterpret_cast<Fn>(GetProcAddress(kernel, "IsWow64Process"));
  ASSERT_NE(isWow64, nullptr);
  BOOL wow = FALSE;
  EXPECT_TRUE(isWow64(GetCurrentProcess(), &wow));
  EXPECT_TRUE(wow);
  EXPECT_EQ(GetProcAddress(kernel, "GetNativeSystemInfo"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(kernel));
  EXPECT_EQ(GetModuleHandleW(L"C:\\Windows\\kernel32.dll"), nullptr);  // a path is a file

  // A null pointer withdraws the export. It was the module's sole one, so the module is gone too.
  qz::module::SetSystemExport("kernel32", "IsWow64Process", nullptr);
  EXPECT_EQ(GetModuleHandleW(L"kernel32"), nullptr);
}

}  // namespace
