/*
 * Checks how programs are started through ShellExecuteW and CreateProcessW without normally
 * starting one. A command line is split into arguments, a document or URL is matched to a
 * registered program, drive paths are mapped into the temporary root, and the result goes to the
 * installed launcher while a journal records the launch. Most tests install no launcher or one
 * that records its calls; the last one spawns a real script. Launcher, program table and journal
 * outlive a test, so the fixture clears them.
 */
#include "win/Launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "TestRoot.h"
#include "win/Kernel.h"

namespace {

using qz::launch::Journal;
using qz::launch::Kind;

// What one call to the recording launcher received: the program followed by its arguments, and the
// working directory, which is empty when the caller gave none.
struct Spawned {
  std::vector<std::string> argv;
  std::string directory;
};

class LaunchTest : public qztest::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    qz::launch::ClearJournal();
  }
  void TearDown() override {
    // The recording launcher captures this fixture by pointer, so it must be gone before the
    // fixture is destroyed.
    qz::launch::SetLauncher(nullptr);
    qz::launch::ClearPrograms();
    qz::launch::ClearJournal();
    TempRootTest::TearDown();
  }
  // A launcher that only records what it is given; `ok` is its answer.
  void RecordingLauncher(bool ok = true) {
    qz::launch::SetLauncher([this, ok](const std::vector<std::string>& argv, const std::string& directory) {
      // Recorded before answering, so a test can inspect the arguments even when the launcher
      // reports failure.
      spawned_.push_back({argv, directory});
      return ok;
    });
  }
  std::vector<Spawned> spawned_;
};

TEST_F(LaunchTest, SplitsCommandLinesByTheHomeRules) {
  struct Case {
    const wchar_t* line;
    std::vector<std::wstring> argv;
  } cases[] = {
      {L"", {}},
      {L"prog", {L"prog"}},
      {L"\"C:\\Program Files\\b.exe\" http://x/?a=1", {L"C:\\Program Files\\b.exe", L"http://x/?a=1"}},
      // The program ends at its closing quote; backslashes there are literal.
      {L"\"C:\\dir\\\" rest", {L"C:\\dir\\", L"rest"}},
      {L"p  a\tb   ", {L"p", L"a", L"b"}},
      {L"p \"a b\" c", {L"p", L"a b", L"c"}},
      {L"p a\\\\\"b c\"", {L"p", L"a\\b c"}},      // 2n backslashes: n, the quote opens
      {L"p a\\\"b", {L"p", L"a\"b"}},             // 2n+1: n and a literal quote
      {L"p a\\b\\\\c", {L"p", L"a\\b\\\\c"}},     // no quote after them: literal
      {L"p \"a\"\"b\"", {L"p", L"a\"b"}},         // "" inside quotes
      {L"p \"\"", {L"p", L""}},                   // an empty argument
      {L"p x\"y z\"w", {L"p", L"xy zw"}},
  };
  // An empty line gives no arguments at all, while a quoted empty string gives one empty argument.
  // Quotes inside a word do not end it: x"y z"w stays one piece, xy zw. Blanks at the end add
  // nothing.
  for (const Case& c : cases) EXPECT_EQ(qz::launch::SplitCommandLine(c.line), c.argv) << c.line;
}

TEST_F(LaunchTest, WithoutALauncherNothingStartsAndEveryLaunchIsRecorded) {
  // ShellExecuteW returns a status number typed as a handle, hence the cast back to an integer
  // before comparing.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"http://example.com/", nullptr, nullptr, 5)),
            kShellExecuteStarted);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // A writable array, because CreateProcessW takes a non-const command line; a literal could not
  // be passed.
  WCHAR line[260] = L"\"C:\\b\\b.exe\" http://x/";
  ASSERT_TRUE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, L"C:\\b", &si, &pi));
  // The caller receives process and thread handles even though nothing was started, and must close
  // both.
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  EXPECT_TRUE(CloseHandle(pi.hThread));
  EXPECT_FALSE(CloseHandle(pi.hThread));  // each handle closes once

  const auto journal = Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].kind, Kind::Shell);
  EXPECT_EQ(journal[0].verb, L"open");
  EXPECT_EQ(journal[0].file, L"http://example.com/");
  EXPECT_EQ(journal[0].show, 5);
  EXPECT_FALSE(journal[0].handedToLauncher);
  EXPECT_EQ(journal[1].kind, Kind::Process);
  EXPECT_EQ(journal[1].commandLine, L"\"C:\\b\\b.exe\" http://x/");
  EXPECT_EQ(journal[1].argv, (std::vector<std::wstring>{L"C:\\b\\b.exe", L"http://x/"}));
  EXPECT_EQ(journal[1].directory, L"C:\\b");
  // The call returned TRUE, yet nothing ran. Whether a program really started has to be read from
  // the journal.
  EXPECT_FALSE(journal[1].started);
}

TEST_F(LaunchTest, ShellOpenFindsTheHostsProgramForTheType) {
  RecordingLauncher();
  qz::launch::SetProgramFor(L"HTTP:", L"C:\\Browser\\b.exe");
  qz::launch::SetProgramFor(L".txt", L"/usr/bin/viewer");
  qz::launch::SetProgramFor(L".xyz", L"");  // the host has no program for it

  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"Http://h/p", nullptr, nullptr, 5)),
            kShellExecuteStarted);
  // A null verb acts like open. The parameter string is split by the same quoting idea, so -n "x
  // y" adds two arguments after the document.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, L"C:\\d\\A.TXT", L"-n \"x y\"", L"C:\\d", 1)),
            kShellExecuteStarted);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"C:\\d\\f.xyz", nullptr, nullptr, 5)),
            SE_ERR_NOASSOC);
  // With a launcher installed, a type that was never registered is refused just like one
  // registered without a program.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"C:\\d\\f.unknown", nullptr, nullptr, 5)),
            SE_ERR_NOASSOC);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"", nullptr, nullptr, 5)), SE_ERR_FNF);

  ASSERT_EQ(spawned_.size(), 2u);
  // The program's drive path becomes a host path, but the URL keeps its spelling.
  EXPECT_EQ(spawned_[0].argv, (std::vector<std::string>{Real("drives/c/Browser/b.exe").string(), "Http://h/p"}));
  // A program given as a host path is left as it is. The document stays in its drive-letter form,
  // while the working directory is mapped.
  EXPECT_EQ(spawned_[1].argv, (std::vector<std::string>{"/usr/bin/viewer", "C:\\d\\A.TXT", "-n", "x y"}));
  EXPECT_EQ(spawned_[1].directory, Real("drives/c/d").string());
  // Five calls were made and two reached the launcher: the three refused ones are in the journal
  // too.
  EXPECT_EQ(Journal().size(), 5u);
}

TEST_F(LaunchTest, NoAssociationIsAnsweredEvenWithoutALauncher) {
  qz::launch::SetProgramFor(L".xyz", L"");
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"a.XYZ", nullptr, nullptr, 5)),
            SE_ERR_NOASSOC);
  // Nothing is registered for .txt here. Without a launcher that counts as started, unlike .xyz,
  // which was registered as having no program.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", L"a.txt", nullptr, nullptr, 5)),
            kShellExecuteStarted);
}

TEST_F(LaunchTest, CreateProcessHandsTheSplitArgvToTheLauncherAndReportsItsFailure) {
  // The launcher answers false, which CreateProcessW must turn into FALSE and
  // ERROR_FILE_NOT_FOUND.
  RecordingLauncher(false);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  WCHAR line[260] = L"\"C:\\b\\b.exe\" \"a; rm -rf x\" $HOME";
  SetLastError(0);
  EXPECT_FALSE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(spawned_.size(), 1u);
  // Text a shell would read is just argument text.
  EXPECT_EQ(spawned_[0].argv, (std::vector<std::string>{Real("drives/c/b/b.exe").string(), "a; rm -rf x", "$HOME"}));
  EXPECT_TRUE(spawned_[0].directory.empty());

  // With neither an application name nor a command line there is nothing to run. The call after it
  // leaves out the startup information and is refused as well.
  EXPECT_FALSE(CreateProcessW(nullptr, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
}

TEST_F(LaunchTest, TheSpawningLauncherRunsTheProgramWithOneArgumentPerPiece) {
  const std::string out = Real("drives/c/Browser/argv.txt").string();
  // The script writes to a .tmp file and renames it at the end. The wait below looks for the final
  // name, so it cannot see half-written output.
  Write("drives/c/Browser/browser.exe",
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out + ".tmp\"\nmv \"" + out +
            ".tmp\" \"" + out + "\"\n");
  // A script can be executed only with its execute bits set.
  ASSERT_EQ(::chmod(Real("drives/c/Browser/browser.exe").c_str(), 0755), 0);
  qz::launch::SetLauncher(qz::launch::SpawnLauncher());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  WCHAR line[260] = L"\"C:\\Browser\\browser.exe\" http://h/?q=a%20b;echo";
  ASSERT_TRUE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, L"C:\\Browser", &si, &pi));
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  // The program runs on its own: wait (bounded) for its output to appear.
  for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The script prints one line per argument, so a single line proves that the URL arrived whole,
  // with its semicolon not read as a command separator. The wait before this allows 1000 naps of
  // 10 ms, about 10 seconds.
  EXPECT_EQ(Read("drives/c/Browser/argv.txt"), "http://h/?q=a%20b;echo\n");
  EXPECT_TRUE(Journal().back().started);

  WCHAR missing[260] = L"C:\\Browser\\none.exe x";
  // No such file exists under the root, so the failed spawn must come back as FALSE.
  EXPECT_FALSE(CreateProcessW(nullptr, missing, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
}

}  // namespace
