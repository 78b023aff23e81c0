// Opening links: URL completion, the browser choice (host option, registry,
// Internet Explorer, shell), the process or shell launch, and the rules that
// keep an outside link one openable argument.
#include "promo/BrowserLaunch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/StandInHost.h"
#include "win/Module.h"
#include "win/OsVersion.h"
#include "win/PathMap.h"
#include "win/Registry.h"
#include "win/User.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;
using qz::launch::Kind;

// The mixed case matters: the default browser lookup returns its commands in lower case, while a
// browser taken from the host option keeps the spelling given here.
constexpr wchar_t kIe[] = L"C:\\Program Files\\Internet Explorer\\IExplore.exe";
constexpr wchar_t kIe32[] = L"C:\\Program Files (x86)\\Internet Explorer\\iexplore.exe";
constexpr wchar_t kUserChoice[] =
    L"Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\http\\UserChoice";

// Takes the place of the system's IsWow64Process. The answer goes out through the pointer, while
// the return value only says that the call worked, so both are set.
BOOL Wow64Yes(HANDLE, PBOOL result) {
  *result = TRUE;
  return TRUE;
}

class BrowserLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<qz::host::StandInHost>();
    ASSERT_EQ(S_OK, host_->Status());
    qz::launch::ClearJournal();
  }
  // These settings are reached through free functions, not through the host object, so they are
  // put back one by one. Left set, they could change which browser the next test finds.
  void TearDown() override {
    qz::launch::SetLauncher(nullptr);
    qz::launch::ClearJournal();
    qz::registry::Clear();
    qz::module::ClearSystemExports();
    qz::os::ResetVersion();
    host_.reset();
  }
  // Creates the file a home-platform path names (under the host's drives).
  static std::string MakeFile(const std::wstring& path, const std::string& content = "x") {
    std::string real;
    EXPECT_TRUE(qz::paths::MapPath(path.c_str(), real));
    // An output stream does not create missing folders, so they have to exist first.
    fs::create_directories(fs::path(real).parent_path());
    // The temporary stream is closed at the end of this statement, so the content is written out
    // before the path is returned. The script test relies on that, as it runs the file.
    std::ofstream(real) << content;
    return real;
  }
  // The choice takes two steps: the per-user key names a class, here FoxURL, and the open command
  // of that class holds the program. Both are needed for the lookup to reach the command.
  static void UserChoice(const std::wstring& command) {
    qz::registry::SetValue(HKEY_CURRENT_USER, kUserChoice, L"Progid", L"FoxURL");
    qz::registry::SetValue(HKEY_CLASSES_ROOT, L"FoxURL\\shell\\open\\command", L"", command);
  }
  // The one launch made; fails the test when there is not exactly one.
  static qz::launch::Record Only() {
    const auto journal = qz::launch::Journal();
    // This is an EXPECT because the fatal ASSERT macros need a function returning void. The test
    // therefore goes on after a failure, and the empty record below avoids calling front() on an
    // empty journal.
    EXPECT_EQ(journal.size(), 1u);
    return journal.empty() ? qz::launch::Record{} : journal.front();
  }
  static std::wstring ExeFolder() {
    std::wstring folder = qz::Utf8ToWide(fs::path(qz::module::ExecutablePath()).parent_path().string());
    return folder + L"/";
  }
  std::unique_ptr<qz::host::StandInHost> host_;
};

TEST_F(BrowserLaunchTest, NormalizeCompletesLinksWithoutAScheme) {
  const struct {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {L"//cdn.example.com/a", L"http://cdn.example.com/a"},
      {L"www.example.com/path?q=1", L"http://www.example.com/path?q=1"},
      {L"https://secure/x", L"https://secure/x"},
      {L"http://h/", L"http://h/"},
      {L"file:///C:/a.html", L"file:///C:/a.html"},
      {L"olvres://page", L"olvres://page"},
      {L"HTTP://upper/", L"HTTP://upper/"},  // cracks with its scheme
      {L"mailto:a@b.c", L"mailto:a@b.c"},
      {L"", L"http://"},
  };
  for (const auto& c : cases) {
    CString url(c.in);
    ATL::CUrl cracked = NormalizeAdUrl(url);
    EXPECT_STREQ(url.GetString(), c.out) << c.in;
  }
  CString url(L"//host:81/p");
  EXPECT_EQ(NormalizeAdUrl(url).GetPortNumber(), 81);
}

TEST_F(BrowserLaunchTest, TheHostRewritesTheLinkAndItsFailureOpensNothing) {
  // The service is made once per host: its creation failing comes first.
  host_->Log().SetFailure(L"Create.UrlRewriteService", REGDB_E_CLASSNOTREG);
  EXPECT_EQ(OpenUrlInBrowser(L"http://ad/1"), REGDB_E_CLASSNOTREG);
  EXPECT_TRUE(qz::launch::Journal().empty());
  host_->Log().SetFailure(L"Create.UrlRewriteService", S_OK);

  host_->UrlRewrites().Set(L"http://ad/1", L"http://tracked/?to=ad1");
  EXPECT_EQ(OpenUrlInBrowser(L"http://ad/1"), 0);
  // No browser anywhere: the shell opens it.
  qz::launch::Record launch = Only();
  EXPECT_EQ(launch.kind, Kind::Shell);
  EXPECT_EQ(launch.verb, L"open");
  EXPECT_EQ(launch.file, L"http://tracked/?to=ad1");
  EXPECT_EQ(launch.show, SW_SHOW);

  qz::launch::ClearJournal();
  // The service exists by now, so this failure comes from the call itself. Its code is handed back
  // unchanged, and the link is not opened in its unrewritten form.
  host_->Log().SetFailure(L"UrlRewriteService.RewriteUrl", E_ACCESSDENIED);
  EXPECT_EQ(OpenUrlInBrowser(L"http://ad/1"), E_ACCESSDENIED);
  EXPECT_TRUE(qz::launch::Journal().empty());
}

TEST_F(BrowserLaunchTest, TheUsersChoiceStartsAsAProcessWithoutItsOptions) {
  MakeFile(L"C:\\Browsers\\Fox\\fox.exe");
  host_->Options().Set(L"curbrowser", L"\"C:\\Browsers\\Fox\\fox.exe\" --private -url");
  EXPECT_EQ(OpenUrlInBrowser(L"example.com/x"), 0);
  qz::launch::Record launch = Only();
  EXPECT_EQ(launch.kind, Kind::Process);
  // The program is cut out of the option and quoted again, --private and -url are dropped, and the
  // completed link follows as the last argument.
  EXPECT_EQ(launch.commandLine, L"\"C:\\Browsers\\Fox\\fox.exe\" http://example.com/x");
  EXPECT_EQ(launch.directory, ExeFolder());

  // Internet Explorer chosen by the user is started as a process too.
  qz::launch::ClearJournal();
  MakeFile(kIe);
  host_->Options().Set(L"curbrowser", kIe);
  LaunchBrowser(L"http://h/");
  launch = Only();
  EXPECT_EQ(launch.kind, Kind::Process);
  // The path holds spaces, so finding it as a single argv entry shows that the quoting held.
  EXPECT_EQ(launch.argv, (std::vector<std::wstring>{kIe, L"http://h/"}));
}

TEST_F(BrowserLaunchTest, TheDefaultBrowserComesFromTheUsersHttpChoice) {
  MakeFile(L"C:\\Apps\\Fox\\Fox.EXE");
  UserChoice(L"\"C:\\Apps\\Fox\\Fox.EXE\" -osint -url \"%1\"");
  std::vector<CString> commands;
  // The whole command comes back in lower case, though the file was made as Fox.EXE. The launch
  // below still finds it, so the file lookup must not depend on case.
  EXPECT_STREQ(GetDefaultBrowserCommand(commands).GetString(), L"\"c:\\apps\\fox\\fox.exe\" -osint -url \"%1\"");
  ASSERT_EQ(commands.size(), 2u);
  // Internet Explorer closes the list as a candidate even though its file was not made in this
  // test; whether a program exists is a separate question.
  EXPECT_STREQ(commands[1].GetString(), L"c:\\program files\\internet explorer\\iexplore.exe");

  LaunchBrowser(L"https://h/p");
  const qz::launch::Record launch = Only();
  EXPECT_EQ(launch.kind, Kind::Process);
  EXPECT_EQ(launch.commandLine, L"\"c:\\apps\\fox\\fox.exe\" https://h/p");
}

TEST_F(BrowserLaunchTest, AMissingDefaultFallsBackToInternetExplorerThenTheShell) {
  UserChoice(L"\"C:\\Gone\\gone.exe\" \"%1\"");
  std::vector<CString> commands;
  EXPECT_STREQ(GetDefaultBrowserCommand(commands).GetString(), L"c:\\program files\\internet explorer\\iexplore.exe");
  // Without Internet Explorer either: the shell's "open".
  LaunchBrowser(L"http://h/");
  EXPECT_EQ(Only().kind, Kind::Shell);

  // With it: not chosen by the user, so the shell opens the link, and a
  // shell failure starts it as a process instead.
  qz::launch::ClearJournal();
  MakeFile(kIe);
  LaunchBrowser(L"http://h/");
  EXPECT_EQ(Only().kind, Kind::Shell);
  qz::launch::ClearJournal();
  // With an empty program for http: the shell launch fails. The attempt is still recorded, so the
  // journal holds two entries and the process is the second; Only() would fail here.
  qz::launch::SetProgramFor(L"http:", L"");
  LaunchBrowser(L"http://h/");
  const auto journal = qz::launch::Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1].kind, Kind::Process);
  EXPECT_EQ(journal[1].commandLine, L"\"c:\\program files\\internet explorer\\iexplore.exe\" http://h/");
  // TearDown does not reset the shell's programs, so the test does it here.
  qz::launch::ClearPrograms();
}

TEST_F(BrowserLaunchTest, BeforeVistaTheHttpShellVerbsAreRead) {
  // Version 5.1 lies below Vista's 6.0, which moves the lookup from the UserChoice key to the HTTP
  // class.
  qz::os::SetVersion(5, 1, 2600);
  MakeFile(L"C:\\Old\\old.exe");
  MakeFile(L"C:\\Old\\print.exe");
  // The value on the shell key names the default verb. It says Print while the key below is print,
  // so the match must ignore case.
  qz::registry::SetValue(HKEY_CLASSES_ROOT, L"HTTP\\shell", L"", L"Print");
  qz::registry::SetValue(HKEY_CLASSES_ROOT, L"HTTP\\shell\\open\\command", L"", L"C:\\Old\\Old.exe %1");
  qz::registry::SetValue(HKEY_CLASSES_ROOT, L"HTTP\\shell\\print\\command", L"", L"C:\\Old\\print.exe /p %1");
  UserChoice(L"C:\\Old\\ignored.exe");  // the Vista key is not read
  std::vector<CString> commands;
  EXPECT_STREQ(GetDefaultBrowserCommand(commands).GetString(), L"c:\\old\\print.exe /p %1");
  ASSERT_EQ(commands.size(), 3u);
  // The open verb's command leads the list although the print command was returned, so the result
  // is not simply the first entry.
  EXPECT_STREQ(commands[0].GetString(), L"c:\\old\\old.exe %1");

  // Without the default verb's key the "open" verb's command is taken.
  qz::registry::DeleteKey(HKEY_CLASSES_ROOT, L"HTTP\\shell\\print");
  EXPECT_STREQ(GetDefaultBrowserCommand(commands).GetString(), L"c:\\old\\old.exe %1");
}

TEST_F(BrowserLaunchTest, UnderWow64TheThirtyTwoBitExplorerIsUsed) {
  EXPECT_FALSE(IsWow64());
  // IsWow64 was already called once above, so this also shows that it does not keep its first
  // answer.
  qz::module::SetSystemExport("kernel32", "IsWow64Process", reinterpret_cast<FARPROC>(&Wow64Yes));
  EXPECT_TRUE(IsWow64());
  MakeFile(kIe);
  UserChoice(L"\"C:\\Program Files\\Internet Explorer\\IExplore.exe\" %1");
  std::vector<CString> commands;
  // The registry names the 64-bit path and that file exists, yet the (x86) path is returned, for
  // which no file was made.
  EXPECT_STREQ(GetDefaultBrowserCommand(commands).GetString(),
               L"c:\\program files (x86)\\internet explorer\\iexplore.exe");
  EXPECT_STREQ(commands.back().GetString(), L"c:\\program files (x86)\\internet explorer\\iexplore.exe");
  (void)kIe32;
}

TEST_F(BrowserLaunchTest, TheProgramIsTheFirstExeThatExists) {
  MakeFile(L"C:\\a.exe.d\\b.exe");
  fs::create_directories(host_->Root() + "/drives/c/dir.exe");
  const struct {
    const wchar_t* command;
    const wchar_t* program;
  } cases[] = {
      {L"\"C:\\a.exe.d\\b.exe\" -x", L"C:\\a.exe.d\\b.exe"},  // "C:\\a.exe" is no file
      {L"C:\\a.exe.d\\b.EXE", L"C:\\a.exe.d\\b.EXE"},
      {L"C:\\dir.exe", L""},  // a folder
      {L"C:\\a.ex", L""},
      {L"\"\"C:\\a.exe.d\\b.exe", L""},  // only one quote is taken off
      {L"", L""},
  };
  // Each ".exe" in the command, in either case, ends a possible path. For C:\a.exe.d\b.exe the
  // first try, C:\a.exe, is no file, so the search goes on to the second ".exe" and succeeds.
  for (const auto& c : cases) EXPECT_STREQ(FindBrowserProgram(c.command).GetString(), c.program) << c.command;
  EXPECT_FALSE(IsExistingFile(L"C:\\dir.exe"));
  EXPECT_FALSE(IsExistingFile(nullptr));
}

TEST_F(BrowserLaunchTest, OutsideLinksStayOneArgumentOfAnOpenableScheme) {
  MakeFile(L"C:\\Fox\\fox.exe");
  host_->Options().Set(L"curbrowser", L"C:\\Fox\\fox.exe");
  // A raw space or quote could end the argument and turn --load-extension=x into an option of its
  // own. Space, quote, tab and DEL therefore become %20, %22, %09 and %7F.
  LaunchBrowser(L"http://h/a b\"--load-extension=x\"\t\x7f");
  qz::launch::Record launch = Only();
  EXPECT_EQ(launch.argv,
            (std::vector<std::wstring>{L"C:\\Fox\\fox.exe", L"http://h/a%20b%22--load-extension=x%22%09%7F"}));

  for (const wchar_t* refused : {L"file:///C:/Windows/system32/calc.exe", L"javascript:alert(1)",
                                 L"C:\\Windows\\notepad.exe", L"ms-settings:x"}) {
    qz::launch::ClearJournal();
    // A refused link returns 0 just like an opened one, so only the empty journal tells them
    // apart.
    EXPECT_EQ(OpenUrlInBrowser(refused), 0) << refused;
    EXPECT_TRUE(qz::launch::Journal().empty()) << refused;
  }
  qz::launch::ClearJournal();
  LaunchBrowser(L"olvres://help");
  EXPECT_EQ(Only().kind, Kind::Process);
}

TEST_F(BrowserLaunchTest, AFailingOptionStoreOpensThroughTheShell) {
  MakeFile(L"C:\\Fox\\fox.exe");
  host_->Options().Set(L"curbrowser", L"C:\\Fox\\fox.exe");
  // The option names a browser that exists, but it cannot be read. With no default browser and no
  // Internet Explorer file either, the shell is what remains.
  host_->Log().SetFailure(L"HostOptionStore.GetOption", E_FAIL);
  LaunchBrowser(L"http://h/");
  EXPECT_EQ(Only().kind, Kind::Shell);
}

TEST_F(BrowserLaunchTest, RunProcessClosesItsHandlesAndRefusesAnEmptyLine) {
  EXPECT_FALSE(RunProcess(CString(), nullptr));
  PROCESS_INFORMATION info{};
  EXPECT_TRUE(RunProcess(L"C:\\x.exe a", L"C:\\", &info));
  // The caller gets the handle values back but does not own them: closing one again fails because
  // RunProcess has closed it.
  EXPECT_FALSE(CloseHandle(info.hProcess));  // closed already
  EXPECT_FALSE(CloseHandle(info.hThread));
}

TEST_F(BrowserLaunchTest, AStandInBrowserReceivesTheLinkAsItsOneArgument) {
  const std::string out = host_->Root() + "/drives/c/Fox/argv.txt";
  // The script writes the number of its arguments and then each one on its own line. It fills a
  // .tmp file and renames it, so the wait below cannot see a half-written result.
  const std::string script = MakeFile(L"C:\\Fox\\fox.exe", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + out +
                                                               ".tmp\"\nmv \"" + out + ".tmp\" \"" + out + "\"\n");
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  host_->Options().Set(L"curbrowser", L"\"C:\\Fox\\fox.exe\" -new-tab");
  // From here a launch really runs the script, which is why it was made executable above.
  qz::launch::SetLauncher(qz::launch::SpawnLauncher());
  EXPECT_EQ(OpenUrlInBrowser(L"http://127.0.0.1/search?q=a b;$(id)&x=\"y\""), 0);
  // The script runs on its own, so its output is polled for, at most 1000 times 10 ms, about ten
  // seconds.
  for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  // The leading 1 is the argument count: -new-tab was dropped and the link was not split. The
  // characters ;$(id)& arrive unchanged, so no command shell has interpreted them.
  EXPECT_EQ(text.str(), "1\nhttp://127.0.0.1/search?q=a%20b;$(id)&x=%22y%22\n");
}

}  // namespace
