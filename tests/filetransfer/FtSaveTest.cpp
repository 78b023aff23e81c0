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

namespace fttest {
namespace {

using qz::win::dialogs::Answer;
using qz::win::dialogs::Kind;
using qz::win::dialogs::Request;

class FtSave : public FtPageTest {
 protected:
  void SetUp() override {
    FtPageTest::SetUp();
    LoadPanel(L"peer1");
    inbox_ = Docs(L"inbox");
    CreateDirectoryW(inbox_.c_str(), nullptr);
  }
  void TearDown() override {
    qz::win::dialogs::SetResponder({});
    FtPageTest::TearDown();
  }
  CFileTransferPanelItem* Offered(TransferKind kind, const std::wstring& sid, const std::wstring& name) {
    Offer(kind, sid, name, 10);
    const LONG command = kind == TransferKind::Folder    ? FTP_CMD_RECV_FOLDER
                         : kind == TransferKind::File    ? FTP_CMD_RECV_FILE
                                                         : FTP_CMD_RECV_OFFLINE;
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
  void Touch(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
  }
  void DefaultFolder(const std::wstring& folder) {
    World().Settings().hasDefaultRecvDir = true;
    World().Settings().defaultRecvDir = folder;
  }
  std::wstring Accepted(const std::wstring& sid) { return World().FindSession(sid)->acceptedPath; }
  std::wstring inbox_;
};

TEST_F(FtSave, SaveIntoTheDefaultFolderNumbersAndStaysInside) {
  DefaultFolder(inbox_ + L"\\");
  Touch(inbox_ + L"\\report.doc");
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
  row->OnLeftButton(row);
  EXPECT_EQ(Accepted(L"long"), L"");
}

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
  EXPECT_EQ(startedIn, Docs(L"My Zindle"));
  EXPECT_TRUE(PathFileExistsW(Docs(L"My Zindle").c_str()));
  EXPECT_EQ(Accepted(L"s1"), inbox_ + L"\\x(1).doc");  // Save never replaces
  EXPECT_EQ(World().Settings().defaultRecvDir, inbox_ + L"\\");
  // The next Save goes straight there.
  asked.clear();
  CFileTransferPanelItem* next = Offered(TransferKind::File, L"s2", L"y.doc");
  next->OnLeftButton(next);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Accepted(L"s2"), inbox_ + L"\\y.doc");
}

TEST_F(FtSave, SaveAsKeepsAnAgreedReplacementAndEndsChoosingOnCancel) {
  const std::wstring chosen = inbox_ + L"\\x.doc";
  Touch(chosen);
  ASSERT_TRUE(SetCurrentDirectoryW(inbox_.c_str()));
  WCHAR before[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, before);
  bool cancel = false;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    if (r.kind == Kind::SaveFile) return cancel ? Answer::Cancel() : Answer::File(chosen);
    return Answer::Code(IDYES);
  });
  CFileTransferPanelItem* row = Offered(TransferKind::File, L"s1", L"x.doc");
  Log().Clear();
  row->OnMiddleButton(row);
  EXPECT_EQ(Accepted(L"s1"), chosen);
  EXPECT_EQ(Calls(L"FileSession.BeginChoosingTarget").size(), 1u);
  WCHAR after[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_STREQ(after, before);
  EXPECT_EQ(World().Settings().lastSaveFolder, inbox_);
  cancel = true;
  row->OnMiddleButton(row);
  EXPECT_EQ(Calls(L"FileSession.CancelChoosingTarget").size(), 1u);
}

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
  deep.longestRelativePath = std::wstring(250, L'a');
  ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FOLDER, EventBag(L"deep")), S_OK);
  RowOf(L"deep")->OnLeftButton(RowOf(L"deep"));
  EXPECT_EQ(Accepted(L"deep"), L"");
  EXPECT_FALSE(PathFileExistsW((inbox_ + L"\\deepdir").c_str()));
  EXPECT_EQ(boxes, 3);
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
  World().FindSession(L"s1")->localPath = inbox_ + L"\\data.xyz";
  Touch(inbox_ + L"\\data.xyz");
  qz::launch::SetProgramFor(L".xyz", L"");  // nothing opens it
  qz::launch::ClearJournal();
  IXParamPtr bag = NewXParamPtr();
  SetBagTyped(bag, L"event_id", VT_UI4, 2);
  Exec(row, FTR_CMD_EVENT, bag);
  ASSERT_TRUE(dynamic_cast<CFileCheckStatus<2>*>(row->GetCurrentStatus().get()) ||
              dynamic_cast<CRemainsStatus<9>*>(row->GetCurrentStatus().get()));
  OpenReceivedItem(row);
  const auto journal = qz::launch::Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1].kind, qz::launch::Kind::Process);
  EXPECT_EQ(journal[1].commandLine, L"rundll32 shell32, OpenAs_RunDLL  " + inbox_ + L"\\data.xyz");
  qz::launch::ClearPrograms();
}

}  // namespace
}  // namespace fttest
