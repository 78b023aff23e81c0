/*
 * Checks where a received file or folder lands on disk, and which name it gets when the wanted one
 * is taken. The panel tests register an offer, send the panel the matching receive command, press
 * a button on the resulting row, and read back the path the session accepted. Dialogs are answered
 * by a responder that a test installs and the fixture removes. The naming tests leave the panel
 * out: they prepare real folders and call the unique-name functions directly. In both groups an
 * empty path means that nothing was accepted or found.
 */
#include <gtest/gtest.h>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/SaveFolders.h"
#include "filetransfer/SaveReceived.h"
#include "filetransfer/TransferStatus.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Kernel.h"
#include "win/Launch.h"
#include "win/Shlwapi.h"
#include "win/PathMap.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace fttest {
namespace {

using qz::win::dialogs::Answer;
using qz::win::dialogs::Kind;
using qz::win::dialogs::Request;

// Fixture for the button tests: a panel loaded for one peer, plus an inbox folder that exists on
// disk before the test body runs.
class FtSave : public FtPageTest {
 protected:
  void SetUp() override {
    FtPageTest::SetUp();
    LoadPanel(L"peer1");
    inbox_ = Docs(L"inbox");
    CreateDirectoryW(inbox_.c_str(), nullptr);
  }
  void TearDown() override {
    // The responders capture test locals by reference, so they must be removed here. A dialog
    // opened by a later test would otherwise call into a stack frame that is gone.
    qz::win::dialogs::SetResponder({});
    FtPageTest::TearDown();
  }
  // Registers an offer, tells the panel to receive it with the command for its kind, and returns
  // the row that the session ID now leads to.
  CFileTransferPanelItem* Offered(TransferKind kind, const std::wstring& sid, const std::wstring& name) {
    Offer(kind, sid, name, 10);
    const LONG command = kind == TransferKind::Folder    ? FTP_CMD_RECV_FOLDER
                         : kind == TransferKind::File    ? FTP_CMD_RECV_FILE
                                                         : FTP_CMD_RECV_OFFLINE;
    // The offline command gets its session ID from a bag built by hand, as strSessionID on the
    // root node; the other two kinds use EventBag.
    if (kind == TransferKind::OfflineFile) {
      IXParamPtr bag = NewCoreXParamPtr();
      XParamNodePtr root;
      bag->GetRoot(&root);
      XParamNodeWriter(L"strSessionID", root.get()).SetString(sid.c_str());
      EXPECT_EQ(Exec(panel, command, bag), S_OK);
    } else {
      EXPECT_EQ(Exec(panel, command, EventBag(sid)), S_OK);
    }
    return RowOf(sid);
  }
  // CREATE_ALWAYS empties a file that is already there. The handle is opened without sharing, so
  // it has to be closed before the code under test looks at the file.
  void Touch(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
  }
  // Sets the flag and the path together. Callers pass the folder with a trailing backslash, and
  // the expected paths still contain a single separator.
  void DefaultFolder(const std::wstring& folder) {
    World().Settings().hasDefaultRecvDir = true;
    World().Settings().defaultRecvDir = folder;
  }
  // Reads what the session was told to save to; empty means no accept took place. The session must
  // exist, because the lookup result is dereferenced directly.
  std::wstring Accepted(const std::wstring& sid) { return World().FindSession(sid)->acceptedPath; }
  std::wstring inbox_;
};

TEST_F(FtSave, SaveIntoTheDefaultFolderNumbersAndStaysInside) {
  DefaultFolder(inbox_ + L"\\");
  Touch(inbox_ + L"\\report.doc");
  // report.doc is already on disk, so it becomes report(1).doc. Parent steps and drive prefixes
  // are dropped, leaving the last part inside the inbox. CON is a reserved Windows device name and
  // gets an underscore in front. The name \"..\" leaves nothing usable, so no path is accepted.
  const struct {
    const wchar_t* offered;
    std::wstring accepted;
  } cases[] = {{L"report.doc", inbox_ + L"\\report(1).doc"},
               {L"..\\evil.exe", inbox_ + L"\\evil.exe"},
               {L"C:\\x.exe", inbox_ + L"\\x.exe"},
               {L"CON", inbox_ + L"\\_CON"},
               {L"..", L""}};
  int n = 0;
  for (const auto& k : cases) {
    const std::wstring sid = L"s" + std::to_wstring(n++);
    CFileTransferPanelItem* row = Offered(TransferKind::File, sid, k.offered);
    row->OnLeftButton(row);
    EXPECT_EQ(Accepted(sid), k.accepted) << qz::WideToUtf8(k.offered);
    EXPECT_TRUE(dynamic_cast<CRecvAndWaitingStatus*>(row->GetCurrentStatus().get()));  // until the host accepts
  }
  // A name too long for the path limit is refused.
  CFileTransferPanelItem* row = Offered(TransferKind::File, L"long", std::wstring(300, L'n'));
  // The 300 characters of the name alone exceed MAX_PATH (260), whatever the folder is.
  row->OnLeftButton(row);
  EXPECT_EQ(Accepted(L"long"), L"");
}

// With no default folder set, the left button opens a file dialog. The responder picks a file that
// already exists and says yes to every other box, so one press covers the choice, the numbering
// and the offer to make the folder the default.
TEST_F(FtSave, SaveWithoutADefaultAsksAndOffersTheFolder) {
  const std::wstring chosen = inbox_ + L"\\x.doc";
  Touch(chosen);
  std::vector<Kind> asked;
  std::wstring startedIn;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    asked.push_back(r.kind);
    if (r.kind == Kind::SaveFile) {
      startedIn = r.initialFolder;
      return Answer::File(chosen);
    }
    return Answer::Code(IDYES);  // replace it; make the folder the default
  });
  CFileTransferPanelItem* row = Offered(TransferKind::File, L"s1", L"x.doc");
  row->OnLeftButton(row);
  // The dialog has to start in this folder under the documents path, and the folder must exist
  // after the press although the test never creates it.
  EXPECT_EQ(startedIn, Docs(L"My Zindle"));
  EXPECT_TRUE(PathFileExistsW(Docs(L"My Zindle").c_str()));
  EXPECT_EQ(Accepted(L"s1"), inbox_ + L"\\x(1).doc");  // Save never replaces
  // The default is stored with a trailing backslash, the form DefaultFolder also uses.
  EXPECT_EQ(World().Settings().defaultRecvDir, inbox_ + L"\\");
  // The next Save goes straight there.
  asked.clear();
  CFileTransferPanelItem* next = Offered(TransferKind::File, L"s2", L"y.doc");
  next->OnLeftButton(next);
  // The list was cleared before this press, so an empty list proves that the second save opened no
  // dialog at all.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Accepted(L"s2"), inbox_ + L"\\y.doc");
}

TEST_F(FtSave, SaveAsKeepsAnAgreedReplacementAndEndsChoosingOnCancel) {
  const std::wstring chosen = inbox_ + L"\\x.doc";
  Touch(chosen);
  // A Windows file dialog can change the current directory of the process. The test sets a known
  // one first and compares it after the save.
  ASSERT_TRUE(SetCurrentDirectoryW(inbox_.c_str()));
  WCHAR before[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, before);
  bool cancel = false;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    // cancel is captured by reference, so flipping it later changes the answer without installing
    // a new responder.
    if (r.kind == Kind::SaveFile) return cancel ? Answer::Cancel() : Answer::File(chosen);
    return Answer::Code(IDYES);
  });
  CFileTransferPanelItem* row = Offered(TransferKind::File, L"s1", L"x.doc");
  // Clearing the log here makes the counts below start at the button press, without the calls from
  // the offer.
  Log().Clear();
  row->OnMiddleButton(row);
  // The chosen file exists and the responder agreed to replace it, so the path stays x.doc. The
  // left button would have given x(1).doc.
  EXPECT_EQ(Accepted(L"s1"), chosen);
  EXPECT_EQ(Calls(L"FileSession.BeginChoosingTarget").size(), 1u);
  WCHAR after[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_STREQ(after, before);
  // Stored without a trailing backslash, unlike the default receive folder.
  EXPECT_EQ(World().Settings().lastSaveFolder, inbox_);
  cancel = true;
  row->OnMiddleButton(row);
  // Cancelling the dialog must also end the choosing phase that the press began on the session.
  EXPECT_EQ(Calls(L"FileSession.CancelChoosingTarget").size(), 1u);
}

// A missing folder is made without a question, an empty one is used as it is, and one holding a
// file leads to full(1). Unlike a file, the accepted folder must already exist on disk after the
// press.
TEST_F(FtSave, FoldersIntoTheDefaultFolder) {
  DefaultFolder(inbox_ + L"\\");
  CreateDirectoryW((inbox_ + L"\\empty").c_str(), nullptr);
  CreateDirectoryW((inbox_ + L"\\full").c_str(), nullptr);
  Touch(inbox_ + L"\\full\\a.txt");
  int boxes = 0;
  qz::win::dialogs::SetResponder([&](const Request&) {
    ++boxes;
    return Answer::Code(IDYES);
  });
  const struct {
    const wchar_t* offered;
    std::wstring accepted;
  } cases[] = {{L"new", inbox_ + L"\\new"}, {L"empty", inbox_ + L"\\empty"}, {L"full", inbox_ + L"\\full(1)"}};
  int n = 0;
  for (const auto& k : cases) {
    const std::wstring sid = L"d" + std::to_wstring(n++);
    CFileTransferPanelItem* row = Offered(TransferKind::Folder, sid, k.offered);
    row->OnLeftButton(row);
    EXPECT_EQ(Accepted(sid), k.accepted) << qz::WideToUtf8(k.offered);
    EXPECT_TRUE(PathFileExistsW(k.accepted.c_str()));
  }
  EXPECT_EQ(boxes, 2);  // the two existing folders were asked about
  // The deepest file would reach the path limit: the box, nothing made, no accept.
  TransferSessionData& deep = Offer(TransferKind::Folder, L"deep", L"deepdir", 10);
  // The field is set between the offer and the receive command, so Offered cannot be used here.
  // The 250 characters plus \"\\deepdir\\\" (9) already make 259 before the inbox path is added.
  deep.longestRelativePath = std::wstring(250, L'a');
  ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FOLDER, EventBag(L"deep")), S_OK);
  RowOf(L"deep")->OnLeftButton(RowOf(L"deep"));
  EXPECT_EQ(Accepted(L"deep"), L"");
  EXPECT_FALSE(PathFileExistsW((inbox_ + L"\\deepdir").c_str()));
  EXPECT_EQ(boxes, 3);
}

// A real folder whose path (without a trailing separator) is `length` long.
std::wstring FolderOfLength(const std::wstring& root, size_t length) {
  std::wstring path = root;
  CreateDirectoryW(path.c_str(), nullptr);
  while (path.size() < length) {
    // One character goes to the separator and parts stay at 100 or less. From a root of 60 to 250:
    // a part of 100 gives 161, then a part of 88 gives 250. If just one character is missing, the
    // minimum part of 1 overshoots and the length check below fails.
    const size_t part = std::min<size_t>(100, length - path.size() - 1);
    path += L"\\" + std::wstring(std::max<size_t>(part, 1), L'd');
    CreateDirectoryW(path.c_str(), nullptr);
  }
  EXPECT_EQ(path.size(), length);
  return path;
}

// Creates an empty file.
void MakeRealFile(const std::wstring& path) {
  std::string real;
  // ASSERT macros return from the enclosing function, which must therefore be void. A failure here
  // ends the helper, not the calling test.
  ASSERT_TRUE(qz::paths::MapPath(path.c_str(), real));
  const int fd = ::open(real.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0) << real;
  ::close(fd);
}

// These tests need no panel, so they build on the host fixture alone.
class FtSaveUniqueNames : public FtHostTest {};

TEST_F(FtSaveUniqueNames, NumbersTakenNamesAndTheirSuspiciousTwins) {
  const std::wstring suffix = SuspiciousFileSuffix;
  // A name counts as taken if it or its suffixed twin exists, ignoring case. Gaps are filled: with
  // x.doc and x(2).doc present the answer is x(1).doc. Overwrite lets the plain name be reused,
  // but not when its twin exists. The number goes before the last extension, as in a.tar(1).gz.
  const struct {
    std::vector<std::wstring> existing;
    const wchar_t* name;
    bool overwrite;
    const wchar_t* expected;
  } cases[] = {
      {{}, L"x.doc", false, L"x.doc"},
      {{L"x.doc"}, L"x.doc", false, L"x(1).doc"},
      {{L"x.doc", L"x(1).doc"}, L"x.doc", false, L"x(2).doc"},
      {{L"x.doc", L"x(2).doc"}, L"x.doc", false, L"x(1).doc"},
      {{L"x.doc" + suffix}, L"x.doc", false, L"x(1).doc"},
      {{L"x.doc", L"x(1).doc" + suffix}, L"x.doc", false, L"x(2).doc"},
      {{L"x.doc"}, L"x.doc", true, L"x.doc"},
      {{L"x.doc" + suffix}, L"x.doc", true, L"x(1).doc"},
      {{L"X.DOC"}, L"x.doc", false, L"x(1).doc"},
      {{L"README"}, L"README", false, L"README(1)"},
      {{L"a.tar.gz"}, L"a.tar.gz", false, L"a.tar(1).gz"},
      {{L"x(1).doc"}, L"x.doc", false, L"x.doc"},
      {{}, L"", false, L""},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A fresh folder per case (u0, u1, ...) keeps files of one case from taking names in the next.
    const std::wstring folder = Docs(L"u" + std::to_wstring(n++));
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const auto& e : c.existing) MakeRealFile(folder + L"\\" + e);
    // An empty name must give an empty result, not the bare folder path.
    const std::wstring expected = *c.expected ? folder + L"\\" + c.expected : L"";
    SCOPED_TRACE(qz::WideToUtf8(c.name) + (c.overwrite ? " overwrite" : ""));
    EXPECT_EQ(std::wstring(MakeUniqueFilePath(folder.c_str(), c.name, c.overwrite)), expected);
    // The same from the full path, and with a trailing separator on the folder.
    EXPECT_EQ(std::wstring(MakeUniqueFilePathFromFull((folder + L"\\" + c.name).c_str(), c.overwrite)),
              *c.name ? expected : L"");
    EXPECT_EQ(std::wstring(MakeUniqueFilePath((folder + L"\\").c_str(), c.name, c.overwrite)), expected);
  }
}

TEST_F(FtSaveUniqueNames, StopAtThePathLimit) {
  // 259 characters fit, 260 do not.
  const std::wstring f250 = FolderOfLength(Docs(L"lim"), 250);
  // 250 plus the separator plus 8 characters is 259 and fits; abcde.txt makes it 260.
  EXPECT_EQ(std::wstring(MakeUniqueFilePath(f250.c_str(), L"abcd.txt", false)), f250 + L"\\abcd.txt");
  EXPECT_EQ(std::wstring(MakeUniqueFilePath(f250.c_str(), L"abcde.txt", false)), L"");
  // A taken name whose number would pass the limit: nothing, not the folder.
  MakeRealFile(f250 + L"\\abcd.txt");
  // abcd(1).txt has 11 characters, which gives 262.
  EXPECT_EQ(std::wstring(MakeUniqueFilePath(f250.c_str(), L"abcd.txt", false)), L"");
  MakeRealFile(f250 + L"\\a.txt");
  // a(1).txt has 8 characters, so the numbered name ends exactly at 259.
  EXPECT_EQ(std::wstring(MakeUniqueFilePath(f250.c_str(), L"a.txt", false)), f250 + L"\\a(1).txt");
  // Folders: a numbered folder past the limit is not made.
  const std::wstring f257 = FolderOfLength(Docs(L"flim"), 257);
  // The file makes the folder non-empty, so a number is needed, and 257 plus the three characters
  // of \"(1)\" reaches 260.
  MakeRealFile(f257 + L"\\x");
  EXPECT_EQ(std::wstring(MakeUniqueFolderPath(f257.c_str())), L"");
}

TEST_F(FtSaveUniqueNames, FoldersAreNumberedUntilOneIsFreeOrEmpty) {
  const std::wstring root = Docs(L"f");
  CreateDirectoryW(root.c_str(), nullptr);
  // Missing: itself, not made yet.
  EXPECT_EQ(std::wstring(MakeUniqueFolderPath((root + L"\\new").c_str())), root + L"\\new");
  EXPECT_FALSE(PathFileExistsW((root + L"\\new").c_str()));
  // Existing but empty: itself.
  CreateDirectoryW((root + L"\\empty").c_str(), nullptr);
  EXPECT_EQ(std::wstring(MakeUniqueFolderPath((root + L"\\empty").c_str())), root + L"\\empty");
  // Holding something (an empty subfolder counts): the first free number, made.
  CreateDirectoryW((root + L"\\full").c_str(), nullptr);
  CreateDirectoryW((root + L"\\full\\sub").c_str(), nullptr);
  // full(1) is empty, yet the answer is full(2): an empty folder is reused under the requested
  // name, while a numbered candidate must not exist yet.
  CreateDirectoryW((root + L"\\full(1)").c_str(), nullptr);
  EXPECT_EQ(std::wstring(MakeUniqueFolderPath((root + L"\\full").c_str())), root + L"\\full(2)");
  EXPECT_TRUE(PathIsDirectoryW((root + L"\\full(2)").c_str()));
  EXPECT_EQ(std::wstring(MakeUniqueFolderPath(L"")), L"");
}

// Every number taken: no name at all rather than one that is taken. The
// suspicious twins make each test an exact hit, so this stays quick.
TEST_F(FtSaveUniqueNames, ExhaustedNumberingGivesNothing) {
  const std::wstring folder = Docs(L"full");
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring suffix = SuspiciousFileSuffix;
  // Made under the folder's real path: mapping each new name would scan the
  // growing folder.
  std::string real;
  ASSERT_TRUE(qz::paths::MapPath(folder.c_str(), real));
  const std::string twin = qz::WideToUtf8(suffix);
  // Creates just the suffixed twin, never the plain name. That is enough to make the name count as
  // taken.
  auto make = [&](const std::string& name) {
    const int fd = ::open((real + "/" + name + twin).c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  };
  make("x.doc");
  // Together with x.doc this takes every number up to 65534, so 65535 is the one left and also the
  // last one tried.
  for (int n = 1; n <= 65534; ++n) make("x(" + std::to_string(n) + ").doc");
  EXPECT_EQ(std::wstring(MakeUniqueFilePath(folder.c_str(), L"x.doc", false)), folder + L"\\x(65535).doc");
  // With the last number taken too, the result is empty instead of going on to 65536.
  MakeRealFile(folder + L"\\x(65535).doc" + suffix);
  EXPECT_EQ(std::wstring(MakeUniqueFilePath(folder.c_str(), L"x.doc", false)), L"");
}

TEST(FtSaveNames, UniqueNamesAndParts) {
  EXPECT_EQ(GetFolderOfPath(L"C:\\a\\b.txt"), L"C:\\a\\");
  const PathParts p = SplitPathParts(L"C:\\a\\b.tar.gz");
  EXPECT_EQ(p.title, L"b.tar");
  EXPECT_EQ(p.extension, L".gz");
  EXPECT_EQ(p.name, L"b.tar.gz");
}

TEST_F(FtSave, OpeningAFileWithoutAProgramAsksWithWhat) {
  CFileTransferPanelItem* row = Offered(TransferKind::File, L"s1", L"data.xyz");
  // The local path is set by hand and the file created there, which replaces pressing Save and
  // running a transfer.
  World().FindSession(L"s1")->localPath = inbox_ + L"\\data.xyz";
  Touch(inbox_ + L"\\data.xyz");
  qz::launch::SetProgramFor(L".xyz", L"");  // nothing opens it
  qz::launch::ClearJournal();
  IXParamPtr bag = NewXParamPtr();
  SetBagTyped(bag, L"event_id", VT_UI4, 2);
  Exec(row, FTR_CMD_EVENT, bag);
  // Opening needs a row past its transfer, and either a file check state or the finished receive
  // state will do here.
  ASSERT_TRUE(dynamic_cast<CFileCheckStatus<2>*>(row->GetCurrentStatus().get()) ||
              dynamic_cast<CRemainsStatus<9>*>(row->GetCurrentStatus().get()));
  OpenReceivedItem(row);
  const auto journal = qz::launch::Journal();
  // Two launches are expected: the second is the Windows \"Open with\" dialog, run through
  // rundll32. Its command line is compared exactly, including the two spaces before the path.
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1].kind, qz::launch::Kind::Process);
  EXPECT_EQ(journal[1].commandLine, L"rundll32 shell32, OpenAs_RunDLL  " + inbox_ + L"\\data.xyz");
  // The program table is set through free functions and is not part of the fixture, so the entry
  // for .xyz is taken out again here.
  qz::launch::ClearPrograms();
}

}  // namespace
}  // namespace fttest
