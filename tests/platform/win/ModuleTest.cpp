/*
 * Tests loading modules by DLL name where the files are shared objects: name lookup, counted
 * loads, exports, error codes, and the reported paths. Bare names are looked up in the folder of
 * the executable path, which SetExecutablePath can change for the whole process. The fixture
 * therefore resets that path after each test. The positive cases load QzTestModule.so and call its
 * exports, whose counter reveals whether the module was really unloaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestRoot.h"
#include "win/Kernel.h"
#include "win/Module.h"

namespace {

namespace fs = std::filesystem;

using IntFn = int (*)();

// The test module is built beside this program as "QzTestModule.so".
std::string ExeFolder() { return fs::path(qz::module::ExecutablePath()).parent_path().string(); }

class ModuleTest : public ::testing::Test {
 protected:
  void TearDown() override { qz::module::SetExecutablePath(""); }
};

TEST_F(ModuleTest, DllNamesLoadTheSharedObjectBesideTheExecutable) {
  ASSERT_TRUE(fs::exists(ExeFolder() + "/QzTestModule.so"));
  // The .DLL ending stands for .so, and the name matches QzTestModule.so despite the different
  // case.
  HMODULE module = LoadLibraryW(L"qztestmodule.DLL");  // any letter case
  ASSERT_NE(module, nullptr) << GetLastError();
  auto answer = reinterpret_cast<IntFn>(GetProcAddress(module, "QzTestModuleAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);

  // Loading again is the same module, counted.
  EXPECT_EQ(LoadLibraryExW(L"QzTestModule", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), module);
  std::wstring path = qz::Utf8ToWide(ExeFolder());
  // Builds a path with backslashes, so that the third load also covers a full path in the other
  // platform's style.
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  EXPECT_EQ(LoadLibraryExW((path + L"\\QZTESTMODULE.dll").c_str(), nullptr, 8), module);
  // Looking up a handle does not count as a load: three frees are still enough below.
  EXPECT_EQ(GetModuleHandleW(L"QzTestModule.dll"), module);

  WCHAR name[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
  const std::wstring expected = qz::Utf8ToWide(fs::canonical(ExeFolder() + "/QzTestModule.so").string());
  EXPECT_EQ(std::wstring(name), expected);
  // The returned length leaves out the terminating null.
  EXPECT_EQ(length, expected.size());

  // The module holding an address is found too.
  HMODULE holder = nullptr;
  // With the from-address flag, the second argument is a code address and not a name. The other
  // flag keeps the load count as it is, so no extra free is due.
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(answer), &holder));
  EXPECT_EQ(holder, module);

  auto bump = reinterpret_cast<IntFn>(GetProcAddress(module, "QzTestModuleBump"));
  ASSERT_NE(bump, nullptr);
  EXPECT_EQ(bump(), 1);
  // The counter lives in the module, so it goes on from 1 to 2 for as long as the module stays
  // loaded.
  EXPECT_EQ(bump(), 2);

  // Three loads, three frees; the module is really unloaded after the last.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(FreeLibrary(module));
  // Two of three loads are released, so the exports must still resolve.
  EXPECT_NE(GetProcAddress(module, "QzTestModuleAnswer"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetProcAddress(module, "QzTestModuleAnswer"), nullptr);  // stale handle refused
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetModuleFileNameW(module, name, MAX_PATH), 0u);
  EXPECT_EQ(GetModuleHandleW(L"QzTestModule.dll"), nullptr);

  HMODULE again = LoadLibraryW(L"QzTestModule.dll");
  ASSERT_NE(again, nullptr);
  // The export has to be looked up again: the old pointer led into the unloaded copy.
  bump = reinterpret_cast<IntFn>(GetProcAddress(again, "QzTestModuleBump"));
  ASSERT_NE(bump, nullptr);
  EXPECT_EQ(bump(), 1);  // fresh state: it was unloaded
  EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(ModuleTest, MissingModulesAndExportsGiveNull) {
  struct Case {
    const wchar_t* name;
    DWORD error;
  };
  const Case cases[] = {
      {L"ridazi-missing.dll", ERROR_MOD_NOT_FOUND},
      {L"kernel32", ERROR_MOD_NOT_FOUND},  // no system search
      {L"C:\\nowhere\\x.dll", ERROR_MOD_NOT_FOUND},
      {L"", ERROR_INVALID_PARAMETER},
      {nullptr, ERROR_INVALID_PARAMETER},
  };
  // An empty or null name is an invalid argument, while a well-formed name without a file is a
  // module not found.
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(GetModuleHandleW(L"kernel32"), nullptr);
  EXPECT_EQ(LoadLibraryExW(L"QzTestModule.dll", nullptr, 0x2), nullptr);  // as a data file: not offered
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  HMODULE module = LoadLibraryW(L"QzTestModule.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // An ordinal is a small number in place of the name pointer. It has to be recognised by its
  // value, since reading it as text would crash.
  EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(1)), nullptr);  // ordinals
  // The address of a local is no module handle and must be refused as invalid.
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&module), "QzTestModuleAnswer"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  FreeLibrary(module);
}

TEST_F(ModuleTest, AFileThatIsNotAModuleIsRefused) {
  std::string folder = (fs::temp_directory_path() / "qzmodXXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  { std::ofstream(folder + "/Broken.so") << "not an ELF file"; }
  // The braces above close the stream, so the text is on disk before the load. No host.exe is
  // created: its folder is what counts.
  qz::module::SetExecutablePath(folder + "/host.exe");
  EXPECT_EQ(LoadLibraryW(L"broken.dll"), nullptr);
  // The file is found, ignoring case, but cannot be loaded. That gives a different error from a
  // missing file.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  // Bare names follow the executable's folder: the test module is not there.
  EXPECT_EQ(LoadLibraryW(L"QzTestModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  fs::remove_all(folder);
}

TEST_F(ModuleTest, ExecutablePathIsConfigurableAndCutLikeTheHomePlatform) {
  WCHAR name[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
  // A null module means the executable, and by default its path is that of the running process.
  EXPECT_EQ(qz::WideToUtf8(std::wstring(name, length)), fs::read_symlink("/proc/self/exe").string());

  qz::module::SetExecutablePath("/opt/host/Host.exe");
  // The path has 18 characters, not counting the terminator.
  EXPECT_EQ(GetModuleFileNameW(nullptr, name, MAX_PATH), 18u);
  EXPECT_STREQ(name, L"/opt/host/Host.exe");
  EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), name, MAX_PATH), 18u);

  SetLastError(0);
  WCHAR small[6];
  // Six characters hold the five of "/opt/" and the terminator. The result is the buffer size 6,
  // not the text length 5, which together with the error code tells the caller that the path was
  // cut.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 6), 6u);  // cut: size returned
  EXPECT_STREQ(small, L"/opt/");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 0), 0u);

  // The executable's own exports are reachable through its handle.
  EXPECT_TRUE(FreeLibrary(GetModuleHandleW(nullptr)));  // accepted, nothing unloaded
  EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
}

}  // namespace
