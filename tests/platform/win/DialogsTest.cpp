// Message boxes and common dialogs through the responder seam, and the
// dialog wrappers built on them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "win/AtlDlgs.h"
#include "win/Clock.h"
#include "win/Dialogs.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace {

namespace fs = std::filesystem;
namespace dlg = qz::win::dialogs;
using dlg::Answer;
using dlg::Kind;
using dlg::Request;

// The buffer starts zeroed, so a failed GetClassNameW gives an empty string, which then fails the
// comparison with a class name. A name longer than 63 characters would be cut.
std::wstring ClassOf(HWND hwnd) {
  WCHAR name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// Gives a test a clean dialog layer (no responder, empty journal, captured log) and a scratch
// folder of its own. The responder, sink and journal are shared by the whole process, so SetUp and
// TearDown both reset them; otherwise one test's answers or records would show up in the next.
class DialogsTest : public qztest::WindowTest {
 protected:
  // Filled by the sink installed in SetUp. It grows over the whole test, so a count checked after
  // several dialogs covers all of them unless the test clears it in between.
  std::vector<std::string> logLines;
  fs::path dir;
  fs::path cwd;

  void SetUp() override {
    WindowTest::SetUp();
    dlg::SetResponder(nullptr);
    dlg::ClearJournal();
    // The sink captures this, so TearDown has to uninstall it before the fixture object goes away.
    dlg::SetLogSink([this](const std::string& line) { logLines.push_back(line); });
    // mkdtemp replaces the six X characters in place. It therefore needs a writable string, and
    // pattern holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "qzdlgXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    cwd = fs::current_path();
  }
  void TearDown() override {
    // Leaving the scratch folder has to come before remove_all below, as the current directory may
    // lie inside the tree being deleted.
    fs::current_path(cwd);  // a confirmed file dialog moves it
    dlg::SetResponder(nullptr);
    dlg::SetLogSink(nullptr);
    dlg::ClearJournal();
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir, ignored);
    WindowTest::TearDown();
  }
  // Joins in the host's own path form and only widens the result, so these tests hand the dialogs
  // slash paths as well as drive paths.
  std::wstring Path(const std::string& name) const { return qz::Utf8ToWide((dir / name).string()); }
  // Writes one byte, enough for the existence and overwrite checks. The folder must already exist,
  // because ofstream creates none.
  void Touch(const std::string& name) const { std::ofstream(dir / name) << "x"; }
};

// Runs one box per table row and checks the state before, during and after it: the owner is
// disabled while the responder runs, then enabled and active again once the call returns.
TEST_F(DialogsTest, MessageBoxAsksResponderInsideModalDialog) {
  HWND owner = Top("owner", {0, 0, 400, 300});
  HWND child = Child("child", owner, {10, 10, 50, 50});
  SetActiveWindow(owner);
  // answer is what the responder gives and expected is what the caller of MessageBoxW receives.
  // They differ when the answer is not a button of that box: MB_YESNO answered with IDOK comes
  // back as IDCANCEL and adds one log line.
  struct Case {
    UINT type;
    int answer;
    int expected;
    bool logged;
  };
  const Case cases[] = {
      {MB_YESNO | MB_ICONQUESTION, IDYES, IDYES, false}, {MB_YESNO, IDNO, IDNO, false},
      {MB_OK | MB_ICONINFORMATION, IDOK, IDOK, false},   {MB_OKCANCEL, IDCANCEL, IDCANCEL, false},
      {MB_YESNOCANCEL, IDCANCEL, IDCANCEL, false},       {MB_YESNO, IDOK, IDCANCEL, true},
      {MB_OK, IDYES, IDCANCEL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " answer " << c.answer);
    // Log and journal are emptied per row because the checks below count entries for this box
    // alone.
    logLines.clear();
    dlg::ClearJournal();
    int asked = 0;
    dlg::SetResponder([&](const Request& r) {
      ++asked;
      EXPECT_EQ(r.kind, Kind::MessageBox);
      // The request reports the handle exactly as passed, here a child window, while the dialog
      // window itself is owned by the child's top-level window. Only that top-level window is
      // disabled.
      EXPECT_EQ(r.owner, child);
      EXPECT_EQ(r.title, L"Caption");
      EXPECT_EQ(r.text, L"Send it?");
      EXPECT_EQ(r.flags, c.type);
      EXPECT_EQ(ClassOf(r.dialog), L"#32770");
      EXPECT_EQ(dlg::CurrentDialog(), r.dialog);
      EXPECT_EQ(GetActiveWindow(), r.dialog);
      EXPECT_EQ(GetParent(r.dialog), owner);  // owned by the top-level window
      EXPECT_FALSE(IsWindowEnabled(owner));
      return Answer::Code(c.answer);
    });
    EXPECT_EQ(MessageBoxW(child, L"Send it?", L"Caption", c.type), c.expected);
    // An answer that fits no button is settled at once; the responder does not get a second round.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(dlg::CurrentDialog(), nullptr);
    ASSERT_EQ(dlg::Journal().size(), 1u);
    // The journal outlives the dialog: its record still holds the handle, but the window behind it
    // has been destroyed.
    EXPECT_FALSE(IsWindow(dlg::Journal()[0].request.dialog));
    // What is recorded is the settled result, not the raw answer, so the two unfitting rows show
    // IDCANCEL here.
    EXPECT_EQ(dlg::Journal()[0].answer.result, c.expected);
    EXPECT_EQ(logLines.size(), c.logged ? 1u : 0u);
  }
  // An owner handle that names no window makes the call fail with 0, which a caller can tell apart
  // from the IDCANCEL of a box nobody answered.
  EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(0x7777), L"t", L"c", MB_OK), 0);
}

// With nobody to answer, the box still behaves like a modal loop first: it disables the owner,
// takes the activation and delivers what is already queued. Only then does it cancel, leaving a
// line in the log.
TEST_F(DialogsTest, WithoutResponderCancelsAfterDeliveringQueuedWork) {
  HWND owner = Top("owner", {0, 0, 400, 300});
  SetActiveWindow(owner);
  std::vector<std::string> seenWhileDisabled;
  std::wstring activatedInstead;
  // Returning nullopt lets normal handling go on, so the hook only observes.
  Hook(owner, [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    // The suffix appears if a message reaches the owner while it is enabled. The plain "USER" and
    // "TIMER" expected below thus prove that both were delivered during the dialog and not after
    // it.
    if (msg == WM_USER || msg == WM_TIMER)
      seenWhileDisabled.push_back(qztest::MessageName(msg) + (IsWindowEnabled(h) ? "+enabled" : ""));
    // Code that watches its activation sees which window took it.
    if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && lParam != 0)
      activatedInstead = ClassOf(reinterpret_cast<HWND>(lParam));
    return std::nullopt;
  });
  PostMessageW(owner, WM_USER, 0, 0);
  SetTimer(owner, 5, 10, nullptr);
  // Time here is moved by hand. Advancing by the full 10 ms period makes the timer due without
  // running a message loop, so the dialog is the first to deliver it.
  qz::clock::Advance(10);  // due, not yet delivered
  // The null caption is deliberate: the box falls back to the title "Error", which the log line
  // must show.
  EXPECT_EQ(MessageBoxW(owner, L"Really?", nullptr, MB_YESNO), IDCANCEL);
  EXPECT_EQ(seenWhileDisabled, (std::vector<std::string>{"USER", "TIMER"}));
  EXPECT_EQ(activatedInstead, L"#32770");
  EXPECT_EQ(GetActiveWindow(), owner);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("message box \"Error\""), std::string::npos) << logLines[0];
  EXPECT_NE(logLines[0].find("no dialog responder"), std::string::npos) << logLines[0];
  EXPECT_TRUE(IsWindowEnabled(owner));
  KillTimer(owner, 5);
}

// Covers the ways a box can end while its responder keeps answering Pending: a later round, a
// command sent to the dialog, giving up, and a quit request.
TEST_F(DialogsTest, PendingAnswersKeepTheNestedLoopRunning) {
  HWND owner = Top("owner", {0, 0, 400, 300});
  int ticks = 0;
  Hook(owner, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_TIMER) ++ticks;
    return std::nullopt;
  });
  // With a 20 ms period and a 50 ms wait, ticks fall due at 20 and 40 and the next one, at 60,
  // comes too late. That is why two are expected.
  SetTimer(owner, 1, 20, nullptr);
  std::vector<int> rounds;
  dlg::SetResponder([&](const Request& r) {
    rounds.push_back(r.round);
    // round counts the times this dialog has asked, starting from 0. The first call asks for 50 ms
    // more and the second settles the box.
    return r.round == 0 ? Answer::Pending(50) : Answer::Code(IDNO);
  });
  EXPECT_EQ(MessageBoxW(owner, L"?", L"c", MB_YESNO), IDNO);
  EXPECT_EQ(rounds, (std::vector<int>{0, 1}));
  EXPECT_EQ(ticks, 2);
  KillTimer(owner, 1);

  // A command sent to the dialog window ends it, as a click would.
  int asked = 0;
  dlg::SetResponder([&](const Request& r) {
    ++asked;
    // The command is posted, so it waits in the queue until the pending answer returns to the
    // dialog's loop. The loop then handles it before asking again, hence a single call.
    PostMessageW(r.dialog, WM_COMMAND, IDYES, 0);
    return Answer::Pending();
  });
  EXPECT_EQ(MessageBoxW(owner, L"?", L"c", MB_YESNO), IDYES);
  EXPECT_EQ(asked, 1);

  // A responder that never settles is given up on.
  dlg::SetResponder([](const Request&) { return Answer::Pending(); });
  EXPECT_EQ(MessageBoxW(owner, L"?", L"c", MB_OK), IDCANCEL);
  // The first line logged in this test: the two boxes above ended properly and wrote nothing.
  EXPECT_EQ(logLines.size(), 1u);

  // A quit request ends the dialog and stays queued for the outer loop.
  dlg::SetResponder([](const Request&) { return Answer::Pending(); });
  PostQuitMessage(3);
  EXPECT_EQ(MessageBoxW(owner, L"?", L"c", MB_OK), IDCANCEL);
  MSG m;
  // The quit message has to be taken out here, or it would still be queued when later code pumps
  // messages. Its wParam is the exit code given to PostQuitMessage.
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
}

// The owner is disabled but still receives posted messages, so it can vanish under its own dialog.
// The box must then return IDCANCEL instead of waiting for an answer that stays pending.
TEST_F(DialogsTest, DestroyingTheOwnerEndsTheDialog) {
  HWND owner = Top("owner", {0, 0, 400, 300});
  dlg::SetResponder([&](const Request&) {
    PostMessageW(owner, WM_CLOSE, 0, 0);  // default handling destroys it
    return Answer::Pending();
  });
  EXPECT_EQ(MessageBoxW(owner, L"?", L"c", MB_OKCANCEL), IDCANCEL);
  EXPECT_FALSE(IsWindow(owner));
}

// A filter may come as text separated by bars or by NUL characters. Both must reach the responder
// as the same list of name and pattern pairs.
TEST_F(DialogsTest, FiltersInBothFormsAndInitialValuesReachTheResponder) {
  struct Case {
    // Held as characters and not as a C string because the NUL form contains embedded terminators.
    // Copying the whole array also keeps the literal's own final NUL, which together with the
    // written one makes the double NUL that ends the list.
    std::vector<wchar_t> filter;
    std::vector<dlg::FileFilter> expected;
  };
  const wchar_t bars[] = L"Text File (*.txt)|*.txt|All Files(*.*)|*.*|";
  const wchar_t nuls[] = L"JPEG File (*.JPG)\0*.JPG\0PNG File (*.PNG)\0*.PNG\0";
  const Case cases[] = {
      {{std::begin(bars), std::end(bars)}, {{L"Text File (*.txt)", L"*.txt"}, {L"All Files(*.*)", L"*.*"}}},
      {{std::begin(nuls), std::end(nuls)}, {{L"JPEG File (*.JPG)", L"*.JPG"}, {L"PNG File (*.PNG)", L"*.PNG"}}},
      {{L'\0'}, {}},
  };
  for (const Case& c : cases) {
    Request seen;
    dlg::SetResponder([&](const Request& r) {
      // The request is copied so that it can be checked after the call has returned.
      seen = r;
      return Answer::Cancel();
    });
    WCHAR file[MAX_PATH] = L"photo";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = c.filter.data();
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"JPG";
    ofn.lpstrInitialDir = L"C:\\Pictures";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    EXPECT_FALSE(GetSaveFileNameW(&ofn));
    // FALSE alone does not tell a cancelled dialog from a failed one. An extended error of 0 means
    // the user cancelled.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(seen.kind, Kind::SaveFile);
    EXPECT_EQ(seen.title, L"Save As");
    EXPECT_EQ(seen.filters, c.expected);
    // Filter numbers count from 1. The record leaves nFilterIndex at 0, which selects the first
    // filter when there is one and stays 0 when the list is empty.
    EXPECT_EQ(seen.filterIndex, c.expected.empty() ? 0u : 1u);
    EXPECT_EQ(seen.fileName, L"photo");
    EXPECT_EQ(seen.defaultExtension, L"JPG");
    EXPECT_EQ(seen.initialFolder, L"C:\\Pictures");
    // The flags arrive unchanged: OFN_HIDEREADONLY is 4 and OFN_OVERWRITEPROMPT is 2.
    EXPECT_EQ(seen.flags, 6u);
    EXPECT_EQ(seen.owner, nullptr);
    // Cancelling leaves the caller's buffer as it was.
    EXPECT_STREQ(file, L"photo");
  }
}

// The save dialog of a received file: overwrite prompt, then the hook, which
// asks its own question owned by its window and may refuse once.
TEST_F(DialogsTest, SaveDialogPromptsForOverwriteAndHonoursTheHook) {
  HWND owner = Top("owner", {0, 0, 600, 400});
  Touch("report.txt");
  // The hook is a plain function pointer and cannot capture, so it shares its state with the test
  // through statics. They outlive the test, which is why they are set again here on each run.
  static int hookRefusals;
  static std::vector<std::string> hookLog;
  static OPENFILENAMEW* initRecord;
  hookRefusals = 1;
  hookLog.clear();
  initRecord = nullptr;
  struct Hook {
    static UINT_PTR Proc(HWND hdlg, UINT msg, WPARAM, LPARAM lParam) {
      if (msg == WM_INITDIALOG) {
        // For WM_INITDIALOG, lParam is the caller's own record. The test later compares the
        // address to prove that the hook gets that record and not a copy.
        initRecord = reinterpret_cast<OPENFILENAMEW*>(lParam);
        hookLog.push_back("init parent-is-dialog=" +
                          std::to_string(GetParent(hdlg) == dlg::CurrentDialog() && ClassOf(hdlg) == L"#32770"));
      }
      if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CDN_FILEOK) {
        // OFNOTIFYW begins with the NMHDR, so the same pointer can first be read for its code and
        // then as the whole notification.
        auto* n = reinterpret_cast<OFNOTIFYW*>(lParam);
        hookLog.push_back("fileok " + qz::WideToUtf8(n->lpOFN->lpstrFile));
        const int answer = MessageBoxW(hdlg, L"Make it the default folder?", L"Question", MB_YESNO | MB_ICONQUESTION);
        hookLog.push_back("asked " + std::to_string(answer));
        // A nonzero return refuses the file and keeps the dialog open. The comma expression uses
        // up the one refusal and then returns 1; the next file falls through to the 0 that accepts
        // it.
        if (hookRefusals > 0) return --hookRefusals, 1;
      }
      return 0;
    }
  };

  const std::wstring existing = Path("report.txt");
  const std::wstring fresh = Path("fresh.txt");
  std::vector<std::wstring> refusals;
  // Three rounds run. Round 0 offers report, completed to report.txt, and the replace question
  // gets no. Round 1 offers it again and gets yes, but the hook refuses. Round 2 offers fresh.txt,
  // which does not exist, so there is no replace question and the hook accepts.
  dlg::SetResponder([&](const Request& r) {
    if (r.kind == Kind::MessageBox) {
      EXPECT_FALSE(IsWindowEnabled(GetParent(r.dialog)));  // the file dialog waits
      if (r.title == L"Question") return Answer::Code(IDNO);
      // The replace question: no the first time, yes after.
      return Answer::Code(refusals.size() == 1 ? IDNO : IDYES);
    }
    EXPECT_FALSE(IsWindowEnabled(owner));
    // Must come before any box of this round is answered: the size of this list tells the branch
    // above whether the replace question is the first one.
    refusals.push_back(r.refusal);
    if (r.round < 2) return Answer::File(Path("report"));  // the default extension completes it
    return Answer::File(fresh);
  });

  WCHAR file[MAX_PATH] = L"offered.txt";
  WCHAR title[MAX_PATH] = L"";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = MAX_PATH;
  ofn.lpstrDefExt = L"txt";
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK | OFN_ENABLESIZING;
  ofn.lpfnHook = &Hook::Proc;
  ASSERT_TRUE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(initRecord, &ofn);
  EXPECT_EQ(refusals, (std::vector<std::wstring>{L"", L"not replaced", L"refused by the hook"}));
  EXPECT_EQ(hookLog, (std::vector<std::string>{"init parent-is-dialog=1", "fileok " + qz::WideToUtf8(existing),
                                               "asked 7", "fileok " + qz::WideToUtf8(fresh), "asked 7"}));
  EXPECT_EQ(std::wstring(file), fresh);
  // Both offsets are character indexes into the buffer, one to the start of the name and the other
  // to the character after the dot.
  EXPECT_EQ(std::wstring(file + ofn.nFileOffset), L"fresh.txt");
  EXPECT_EQ(std::wstring(file + ofn.nFileExtension), L"txt");
  EXPECT_STREQ(title, L"fresh.txt");
  EXPECT_TRUE(IsWindowEnabled(owner));

  // In the order they opened: the save dialog, the two replace questions,
  // the hook's questions.
  std::vector<std::string> journal;
  // The number is the button that settled the dialog: 1 is IDOK, 6 is IDYES and 7 is IDNO. The
  // save dialog is listed first although it settles last, since records keep opening order. The
  // replace boxes carry the title of the dialog that raised them.
  for (const auto& record : dlg::Journal())
    journal.push_back((record.request.kind == Kind::SaveFile ? "save " : "box ") +
                      qz::WideToUtf8(record.request.title) + " " + std::to_string(record.answer.result));
  EXPECT_EQ(journal, (std::vector<std::string>{"save Save As 1", "box Save As 7", "box Save As 6",
                                               "box Question 7", "box Question 7"}));
  ASSERT_FALSE(dlg::Journal()[0].answer.files.empty());
  EXPECT_EQ(dlg::Journal()[0].answer.files[0], fresh);
}

// Failures the caller must be able to tell apart: a buffer too small for the answer, no buffer, a
// record of the wrong size, and no record at all.
TEST_F(DialogsTest, FileDialogBufferLimitsAndRecordErrors) {
  dlg::SetResponder([](const Request&) { return Answer::File(L"C:\\a\\long-name.txt"); });
  WCHAR small[8] = L"keep";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = small;
  ofn.nMaxFile = 8;
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  EXPECT_EQ(small[0], static_cast<WCHAR>(19));  // the characters the path needs

  // No terminator lies within nMaxFile, so the initial name has no end the dialog could find. It
  // is treated as empty and the dialog still opens.
  WCHAR unterminated[4] = {L'a', L'b', L'c', L'd'};
  Request seen;
  dlg::SetResponder([&](const Request& r) {
    seen = r;
    return Answer::Cancel();
  });
  ofn.lpstrFile = unterminated;
  ofn.nMaxFile = 4;
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(seen.fileName, L"");
  EXPECT_EQ(seen.title, L"Open");

  ofn.lpstrFile = nullptr;
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
  ofn.lpstrFile = small;
  // A size that does not match the record is rejected with its own error, although the buffer is
  // valid again by now.
  ofn.lStructSize = 12;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  EXPECT_FALSE(GetSaveFileNameW(nullptr));
}

// A missing file raises a "not found" box and another round instead of ending the dialog. Two
// files then come back in one buffer.
TEST_F(DialogsTest, OpenDialogChecksExistenceAndReturnsSeveralFiles) {
  Touch("a.png");
  Touch("b.png");
  dlg::SetResponder([&](const Request& r) {
    if (r.kind == Kind::MessageBox) return Answer::Ok();
    if (r.round == 0) return Answer::File(Path("missing.png"));
    Answer a = Answer::Ok();
    a.files = {Path("a.png"), Path("b.png")};
    return a;
  });
  WCHAR buffer[1024] = L"";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = 1024;
  ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
  ASSERT_TRUE(GetOpenFileNameW(&ofn));
  const std::wstring folder = qz::Utf8ToWide(dir.string());
  EXPECT_EQ(std::wstring(buffer), folder);
  EXPECT_EQ(ofn.nFileOffset, folder.size() + 1);
  EXPECT_EQ(std::wstring(buffer + ofn.nFileOffset), L"a.png");
  // The buffer holds the folder, then the bare names, each ended by a NUL. "a.png" and its NUL
  // take 6 characters, so "b.png" starts at 6, and the extra NUL that closes the list is at 12.
  EXPECT_EQ(std::wstring(buffer + ofn.nFileOffset + 6), L"b.png");
  EXPECT_EQ(buffer[ofn.nFileOffset + 12], L'\0');
  ASSERT_EQ(dlg::Journal().size(), 2u);  // the dialog and the "not found" box
  EXPECT_EQ(dlg::Journal()[1].request.kind, Kind::MessageBox);
  EXPECT_EQ(dlg::Journal()[1].request.flags, MB_OK | MB_ICONEXCLAMATION);

  // Several files without multi-select cannot be returned.
  dlg::SetResponder([&](const Request&) {
    Answer a = Answer::Ok();
    a.files = {Path("a.png"), Path("b.png")};
    return a;
  });
  ofn.Flags = OFN_EXPLORER;
  buffer[0] = L'\0';
  // With no multi-select flag the caller expects a single path, so the call fails and leaves a log
  // line instead of picking one of the files.
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_FALSE(logLines.empty());
}

// The start folder is never created on disk here, so it reaches the responder and comes back as a
// result without having to exist.
TEST_F(DialogsTest, FolderDialogStartsAtTheInitialFolder) {
  HWND owner = Top("owner", {0, 0, 600, 400});
  SetActiveWindow(owner);
  const std::wstring start = Path("My Zindle");
  struct Case {
    Answer answer;
    INT_PTR result;
    std::wstring path;
    std::wstring name;
  };
  // OK without a folder takes the initial one. A trailing backslash stays in the path but is
  // dropped from the display name, giving "Received". A path of 300 characters does not fit
  // MAX_PATH, which is 260, and ends as a cancel.
  const Case cases[] = {
      {Answer::Ok(), IDOK, start, L"My Zindle"},
      {Answer::Folder(L"D:\\Received\\"), IDOK, L"D:\\Received\\", L"Received"},
      {Answer::Cancel(), IDCANCEL, L"", L""},
      {Answer::Folder(std::wstring(300, L'x')), IDCANCEL, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qz::WideToUtf8(c.path));
    Request seen;
    dlg::SetResponder([&](const Request& r) {
      seen = r;
      EXPECT_FALSE(IsWindowEnabled(owner));
      return c.answer;
    });
    // No owner is passed, so the wrapper falls back to the active window. This is why the owner
    // was activated above.
    CFolderDialog folder(nullptr, L"selecl_folder_to_recv", 0x51);
    folder.SetInitialFolder(start.c_str());
    EXPECT_EQ(folder.DoModal(), c.result);
    EXPECT_EQ(seen.kind, Kind::Folder);
    EXPECT_EQ(seen.owner, owner);  // the active window
    EXPECT_EQ(seen.text, L"selecl_folder_to_recv");
    EXPECT_EQ(seen.flags, 0x51u);
    EXPECT_EQ(seen.initialFolder, start);
    EXPECT_EQ(seen.expandedFolder, start);
    EXPECT_EQ(std::wstring(folder.GetFolderPath()), c.path);
    if (c.result == IDOK) {
      EXPECT_EQ(std::wstring(folder.GetFolderDisplayName()), c.name);
    }
    EXPECT_TRUE(IsWindowEnabled(owner));
  }

  // The raw call without a callback starts nowhere; OK then has no folder.
  dlg::SetResponder([](const Request&) { return Answer::Ok(); });
  WCHAR name[MAX_PATH] = L"";
  BROWSEINFOW bi{};
  bi.pszDisplayName = name;
  EXPECT_EQ(SHBrowseForFolderW(&bi), nullptr);
  EXPECT_EQ(SHBrowseForFolderW(nullptr), nullptr);
}

// The row of 16 custom colours belongs to the process, not to one dialog. An edit made in one
// dialog is therefore offered by the next.
TEST_F(DialogsTest, ColourDialogSharesAndUpdatesTheCustomColours) {
  HWND owner = Top("owner", {0, 0, 600, 400});
  SetActiveWindow(owner);
  COLORREF* shared = CColorDialog::GetCustomColors();
  ASSERT_EQ(shared, dlg::SharedCustomColors());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(shared[i], RGB(255, 255, 255));

  std::vector<Request> seen;
  dlg::SetResponder([&](const Request& r) {
    seen.push_back(r);
    // seen already includes the current request, so its size is 1 in the first call and 2 in the
    // second. The first picks a colour and edits slot 0 to RGB(1, 2, 1); the second cancels and
    // edits slot 1 to RGB(1, 2, 2).
    Answer a = seen.size() == 2 ? Answer::Cancel() : Answer::Color(RGB(10, 20, 30));
    std::array<COLORREF, 16> row = r.customColors;
    row[seen.size() - 1] = RGB(1, 2, static_cast<int>(seen.size()));
    a.customColors = row;
    return a;
  });
  CColorDialog first(RGB(200, 100, 50), CC_RGBINIT | CC_FULLOPEN);
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(first.GetColor(), RGB(10, 20, 30));
  CColorDialog second(RGB(5, 5, 5), CC_RGBINIT | CC_FULLOPEN);
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(second.GetColor(), RGB(5, 5, 5));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, Kind::Color);
  EXPECT_EQ(seen[0].owner, owner);
  EXPECT_EQ(seen[0].color, RGB(200, 100, 50));
  // The wrapper adds CC_ENABLEHOOK to the flags it was given.
  EXPECT_EQ(seen[0].flags, CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK);
  EXPECT_EQ(seen[1].customColors[0], RGB(1, 2, 1));  // the first dialog's edit is shared
  EXPECT_EQ(shared[0], RGB(1, 2, 1));
  EXPECT_EQ(shared[1], RGB(1, 2, 2));  // kept from the cancelled one too

  // OK without a colour keeps the initial one; without CC_RGBINIT that is black.
  dlg::SetResponder([](const Request&) { return Answer::Ok(); });
  CColorDialog plain(RGB(9, 9, 9), CC_FULLOPEN);
  EXPECT_EQ(plain.DoModal(), IDOK);
  EXPECT_EQ(plain.GetColor(), RGB(0, 0, 0));
  // The raw call needs a custom colour row from its caller. lpCustColors is null here, so the
  // dialog fails before it opens.
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  EXPECT_FALSE(ChooseColorW(&cc));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);

  // Puts the shared row back to white, since the check at the start of this test relies on it and
  // the row outlives the test.
  std::fill(shared, shared + 16, RGB(255, 255, 255));
}

// The wrapper keeps the file name in its own buffer and passes the confirmed name to the derived
// class, which may refuse it.
TEST_F(DialogsTest, FileDialogWrapperOwnsItsBufferAndChecksTheChoice) {
  HWND owner = Top("owner", {0, 0, 600, 400});
  SetActiveWindow(owner);
  struct Picky : CFileDialogImpl<Picky> {
    int refusals = 1;
    std::vector<std::wstring> offered;
    Picky() : CFileDialogImpl<Picky>(FALSE, L"txt", L"contacts", 0x806, L"Text File (*.txt)|*.txt|") {}
    // Found through the template argument, not a virtual call. FALSE refuses, the reverse of a raw
    // hook, where nonzero refuses. With refusals at 1 the first call tests 1 > 0 and refuses, and
    // the second tests 0 > 0 and accepts.
    BOOL OnFileOK(LPOFNOTIFYW n) {
      offered.push_back(n->lpOFN->lpstrFile);
      return refusals-- > 0 ? FALSE : TRUE;
    }
  };
  Request seen;
  dlg::SetResponder([&](const Request& r) {
    seen = r;
    // An OK without a file stands for the name already in the box: contacts, which the default
    // extension turns into contacts.txt.
    return Answer::Ok();  // take the offered name
  });
  Picky picky;
  EXPECT_EQ(picky.DoModal(), IDOK);
  EXPECT_EQ(seen.owner, owner);
  EXPECT_EQ(seen.fileName, L"contacts");
  EXPECT_EQ(seen.filters, (std::vector<dlg::FileFilter>{{L"Text File (*.txt)", L"*.txt"}}));
  // seen is overwritten in each round, so this is the round after the refusal.
  EXPECT_EQ(seen.round, 1);
  EXPECT_EQ(picky.offered, (std::vector<std::wstring>{L"contacts.txt", L"contacts.txt"}));
  EXPECT_EQ(std::wstring(picky.GetPathName()), L"contacts.txt");

  // Without a responder the wrapper reports a plain cancel. Its buffer stays empty because no
  // initial name was given, and this is the only dialog in the test that logs.
  dlg::SetResponder(nullptr);
  CFileDialog plain(FALSE, L"JPG", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(plain.DoModal(), IDCANCEL);
  EXPECT_STREQ(plain.m_szFileName, L"");
  EXPECT_EQ(logLines.size(), 1u);
}

}  // namespace

namespace {
// Confirming a file makes its folder the current directory of the process, which changes the
// meaning of later relative paths. OFN_NOCHANGEDIR prevents that.
TEST_F(DialogsTest, ConfirmedFileDialogMovesTheCurrentDirectoryUnlessAskedNotTo) {
  fs::create_directories(dir / "chosen");
  const std::wstring target = Path("chosen/a.txt");
  dlg::SetResponder([&](const Request&) { return Answer::File(target); });
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "OFN_NOCHANGEDIR" : "plain");
    // Both passes start from the same folder, so the result of one cannot pass for the result of
    // the other.
    fs::current_path(cwd);
    WCHAR file[MAX_PATH] = L"";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = keep ? OFN_NOCHANGEDIR : 0;
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(fs::current_path(), keep ? cwd : fs::path(dir / "chosen"));
  }
  // A cancelled dialog leaves it.
  fs::current_path(cwd);
  // With no responder the dialog is cancelled, which must not move the directory even though
  // OFN_NOCHANGEDIR is not set.
  dlg::SetResponder(nullptr);
  WCHAR file[MAX_PATH] = L"";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(fs::current_path(), cwd);
}
}  // namespace
