/*
 * Loads the log module as a shared library, drives it through its service interface and judges it
 * by the files it leaves on disk. SetUp looks up the two exported functions, obtains the service
 * and builds a temporary tree with one folder for logs and one for the configuration. A test then
 * usually sets the log folder, loads a configuration, opens channels and writes. The clock is held
 * by hand so that time stamps are predictable.
 */
#include "log/LogModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "win/Clock.h"
#include "win/Module.h"
#include "win/PathMap.h"
#include "win/Utf.h"

namespace fs = std::filesystem;

namespace {

// The module beside the test program, loaded by its home-platform name as
// the library loads it from the install folder.
std::wstring ModulePathFor(const std::wstring& dllName) {
  // The link /proc/self/exe names the running program, so the module is found whatever the current
  // directory is.
  return qz::Utf8ToWide(fs::read_symlink("/proc/self/exe").parent_path().string()) + L"\\" + dllName;
}

// The channel takes a va_list, which carries no type information, so the arguments must match the
// format exactly.
void Write(ILogChannel* channel, int level, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  channel->write(level, format, ap);
  va_end(ap);
}

// A file that does not exist gives an empty list. An entry with a line break left inside it would
// count as two lines, which is how broken entries show up.
std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Counts regular files at any depth but not folders, so the empty tree made by SetUp counts as 0.
size_t CountFiles(const fs::path& root) {
  size_t n = 0;
  for (auto& e : fs::recursive_directory_iterator(root)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

class LogModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = LoadLibraryExW(ModulePathFor(QZ_LOG_MODULE_NAME).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(handle_, nullptr);
    auto get = reinterpret_cast<GetCppModuleInterfaceFn>(GetProcAddress(handle_, "GetCppModuleInterface"));
    free_ = reinterpret_cast<FreeCppModuleInterfaceFn>(GetProcAddress(handle_, "FreeCppModuleInterface"));
    ASSERT_NE(get, nullptr);
    ASSERT_NE(free_, nullptr);
    ASSERT_EQ(get(&service_), S_OK);
    ASSERT_NE(service_, nullptr);

    std::string tmpl = (fs::temp_directory_path() / "qzlog-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so root_ can only be taken from tmpl after this
    // call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    data_ = root_ / "data" / "System";
    install_ = root_ / "install";
    fs::create_directories(data_);
    fs::create_directories(install_);
    qz::clock::SetManual(true);
  }

  void TearDown() override {
    // The service goes before the library, because the code that frees it lives in the module. The
    // checks cover a SetUp that stopped early.
    if (service_) free_(service_);
    if (handle_) FreeLibrary(handle_);
    qz::clock::SetManual(false);
    std::error_code ec;
    // The error_code form keeps a failed clean-up from throwing out of the teardown.
    fs::remove_all(root_, ec);
  }

  std::wstring Wide(const fs::path& p) { return qz::Utf8ToWide(p.string()); }

  HRESULT LoadConfig(const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // service reads it.
    std::ofstream(install_ / "log.property") << text;
    return service_->LoadConfiguration(Wide(install_ / "log.property").c_str());
  }

  HMODULE handle_ = nullptr;
  FreeCppModuleInterfaceFn free_ = nullptr;
  ILogService* service_ = nullptr;
  fs::path root_, data_, install_;
};

TEST_F(LogModuleTest, WritesLinesAtEnabledLevelsOnly) {
  ASSERT_EQ(service_->SetLogFolder(Wide(data_).c_str()), S_OK);
  // The text mixes both line endings, a comment and a UTF-8 channel name with two bad lines: one
  // without an equals sign and one whose level is not a number. The bad lines are passed over and
  // the load still answers S_OK.
  ASSERT_EQ(LoadConfig("# levels\n"
                       "default = 4\r\n"
                       "channel.Verbose = 1\n"
                       "channel.Quiet = off\n"
                       "channel.\xe6\x9f\xa5\xe6\x89\xbe = 2\n"
                       "nonsense line\n"
                       "channel.Bad = high\n"),
            S_OK);
  ILogChannel* verbose = service_->OpenChannel(L"Verbose", 1);
  ILogChannel* quiet = service_->OpenChannel(L"Quiet", 1);
  ILogChannel* other = service_->OpenChannel(L"Other", 1);
  // The wide form of the UTF-8 name in the configuration; its level 2 line is written only if the
  // two are matched, since the default of 4 would drop it.
  ILogChannel* chinese = service_->OpenChannel(L"\x67e5\x627e", 1);
  ILogChannel* bad = service_->OpenChannel(L"Bad", 1);
  ASSERT_TRUE(verbose && quiet && other && chinese && bad);

  // The number does not fit in 32 bits, so a formatter that mishandled %I64d would show a wrong
  // value here or in the argument after it.
  Write(verbose, 1, L"progress %s %I64d %ld", L"wide", -9000000000LL, -5);
  // The threshold itself is included: at level 1 a line of level 1 is written and one of level 0
  // is not.
  Write(verbose, 0, L"below the threshold");
  Write(quiet, 7, L"never");
  Write(other, 3, L"below the default");
  Write(other, 4, L"Cls::Fn failed!hr:%x", 0x80004005u);
  Write(other, 7, L"Cls::Cls Creating Module Failed!");
  Write(chinese, 2, L"SysEmotion::Create {{{");
  Write(bad, 4, L"an invalid level keeps the default");
  // 7 is the highest level written here; 8 is dropped although it lies above the threshold, which
  // leaves two lines in Other.log.
  Write(other, 8, L"no such level");

  const auto v = Lines(data_ / "Verbose.log");
  ASSERT_EQ(v.size(), 1u);
  const std::regex shape(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[\d+\] L1 Verbose: progress wide -9000000000 -5)");
  EXPECT_TRUE(std::regex_match(v[0], shape)) << v[0];
  // A channel that has written nothing leaves no file, not even an empty one.
  EXPECT_FALSE(fs::exists(data_ / "Quiet.log"));
  const auto o = Lines(data_ / "Other.log");
  ASSERT_EQ(o.size(), 2u);
  EXPECT_NE(o[0].find("L4 Other: Cls::Fn failed!hr:80004005"), std::string::npos);
  EXPECT_NE(o[1].find("L7 Other: Cls::Cls Creating Module Failed!"), std::string::npos);
  const auto c = Lines(data_ / "\xe6\x9f\xa5\xe6\x89\xbe.log");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NE(c[0].find("SysEmotion::Create {{{"), std::string::npos);
  EXPECT_EQ(Lines(data_ / "Bad.log").size(), 1u);

  // the time stamp is the layer clock's local time
  EXPECT_EQ(v[0].substr(0, 19), "2026-12-31 00:00:00");

  // a later configuration re-levels the open channels
  ASSERT_EQ(LoadConfig("channel.Quiet = 0\n"), S_OK);
  Write(quiet, 0, L"now written");
  EXPECT_EQ(Lines(data_ / "Quiet.log").size(), 1u);

  service_->CloseChannel(verbose);
  service_->CloseChannel(reinterpret_cast<ILogChannel*>(&handle_));  // not ours: ignored
}

TEST_F(LogModuleTest, WithoutConfigurationFailuresAreWrittenAndLinesStayWhole) {
  ASSERT_EQ(service_->SetLogFolder(Wide(data_).c_str()), S_OK);
  // A missing configuration answers S_FALSE and leaves the defaults in force: below, level 1 is
  // dropped and level 4 is written.
  EXPECT_EQ(service_->LoadConfiguration(Wide(install_ / "log.property").c_str()), S_FALSE);
  ILogChannel* ch = service_->OpenChannel(L"a/b\\..:c", 1);  // unsafe as a file name
  Write(ch, 1, L"progress is off by default");
  // Each line break character becomes one space, so the trailing "\r\n" turns into the two spaces
  // looked for below.
  Write(ch, 4, L"line one\nline two%s", L"\r\n");
  ASSERT_EQ(CountFiles(root_), 1u);
  // The slash, backslash and colon each become an underscore while the dots stay, so the name can
  // no longer lead to another folder.
  const auto lines = Lines(data_ / "a_b_.._c.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("line one line two  "), std::string::npos);
  EXPECT_EQ(service_->OpenChannel(nullptr, 1), nullptr);
}

TEST_F(LogModuleTest, FoldersLeadingOutsideAreRefusedAndNothingIsWritten) {
  ILogChannel* ch = service_->OpenChannel(L"Esc", 1);
  // no folder yet: nothing is written anywhere
  Write(ch, 7, L"before any folder");

  // Both paths with ".." still end inside root_, so a file written there by mistake would be
  // counted below.
  const fs::path dotdot = data_ / ".." / ".." / "elsewhere";
  const std::wstring backslashed = L"\\" + Wide(data_.relative_path()) + L"\\..\\x";
  for (const std::wstring& bad : {std::wstring(L"relative\\logs"), std::wstring(L"C:\\logs\\..\\..\\x"), Wide(dotdot),
                                  backslashed, std::wstring()}) {
    EXPECT_EQ(service_->SetLogFolder(bad.c_str()), E_ACCESSDENIED) << qz::WideToUtf8(bad);
    Write(ch, 7, L"refused folder");
  }
  EXPECT_EQ(service_->SetLogFolder(nullptr), E_ACCESSDENIED);
  EXPECT_EQ(CountFiles(root_), 0u);

  // a configuration folder value must be one plain name below the log folder
  ASSERT_EQ(service_->SetLogFolder(Wide(data_).c_str()), S_OK);
  for (const char* bad : {"folder = ..\n", "folder = a/b\n", "folder = a\\b\n", "folder = /abs\n",
                          "folder = C:logs\n", "folder = .\n"}) {
    EXPECT_EQ(LoadConfig(bad), E_ACCESSDENIED) << bad;
    // A refused configuration also stops logging, although the log folder is still set; the file
    // count below depends on it.
    Write(ch, 7, L"refused configuration");
  }
  // The ".." in the path is what gets refused: a file that is merely absent would answer S_FALSE.
  EXPECT_EQ(service_->LoadConfiguration(Wide(install_ / ".." / "log.property").c_str()), E_ACCESSDENIED);
  Write(ch, 7, L"refused configuration path");
  EXPECT_EQ(CountFiles(root_), 1u);  // only the log.property the test wrote

  // a valid configuration restores logging, into its sub-folder
  ASSERT_EQ(LoadConfig("folder = logs\n"), S_OK);
  Write(ch, 4, L"written");
  const auto lines = Lines(data_ / "logs" / "Esc.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Esc: written"), std::string::npos);
}

TEST_F(LogModuleTest, HomeFormFoldersMapToTheirRealFolders) {
  qz::paths::SetRoot(qz::paths::Folder::Drives, (root_ / "drives").string());
  ASSERT_EQ(service_->SetLogFolder(L"C:\\Users\\Public\\Documents\\System\\"), S_OK);
  ILogChannel* ch = service_->OpenChannel(L"Home", 1);
  Write(ch, 4, L"mapped");
  service_->CloseChannel(ch);
  // Reset ahead of the ASSERT below, which leaves the test when it fails and would keep the
  // redirected root for later tests.
  qz::paths::ResetRoots();
  const auto lines = Lines(root_ / "drives" / "c" / "Users" / "Public" / "Documents" / "System" / "Home.log");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Home: mapped"), std::string::npos);
}

TEST_F(LogModuleTest, ConcurrentWritesStayIntact) {
  ASSERT_EQ(service_->SetLogFolder(Wide(data_).c_str()), S_OK);
  // The lines are written at level 1, which the usual default would drop.
  ASSERT_EQ(LoadConfig("default = 0\n"), S_OK);
  ILogChannel* shared = service_->OpenChannel(L"Shared", 1);
  constexpr int kThreads = 8;
  constexpr int kLines = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([shared, t] {
      for (int i = 0; i < kLines; ++i) Write(shared, 1, L"thread %d line %d %s", t, i, L"payload-payload-payload");
    });
  }
  // All writers must finish before the file is read, or the count of 8 * 300 = 2400 lines could
  // fall short.
  for (auto& th : threads) th.join();

  const auto lines = Lines(data_ / "Shared.log");
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  const std::regex shape(R"(.* L1 Shared: thread (\d) line (\d+) payload-payload-payload)");
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
    const int t = std::stoi(m[1]);
    EXPECT_EQ(std::stoi(m[2]), next[static_cast<size_t>(t)]++);  // each thread's lines in its order
  }
}

}  // namespace
