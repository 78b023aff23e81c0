#include <gtest/gtest.h>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/TransferStatus.h"
#include "ui/DialogHelper.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Kernel.h"
#include "win/Launch.h"
#include "win/Shlwapi.h"

namespace fttest {
namespace {

using qz::win::dialogs::Answer;
using qz::win::dialogs::Request;

class FtFileCheck : public FtPageTest {
 protected:
  void SetUp() override {
    FtPageTest::SetUp();
    LoadPanel(L"peer1");
    qz::launch::ClearJournal();
  }
  void TearDown() override {
    qz::win::dialogs::SetResponder({});
    FtPageTest::TearDown();
  }
  // A received file row `sid` at `path` (created) in check state for `code`.
  CFileTransferPanelItem* Checked(const std::wstring& sid, LONG code) {
    TransferSessionData& d = Offer(TransferKind::File, sid, L"setup.exe", 10);
    d.localPath = Docs(sid + L".exe");
    HANDLE h = CreateFileW(d.localPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    EXPECT_EQ(Exec(panel, FTP_CMD_RECV_FILE, EventBag(sid)), S_OK);
    CFileTransferPanelItem* row = RowOf(sid);
    IXParamPtr bag = NewXParamPtr();
    SetBagTyped(bag, L"event_id", VT_UI4, 2);
    Exec(row, FTR_CMD_EVENT, bag);  // finished: the check starts (code 4)
    if (code != 4) row->OnFileCheckStatus(code);
    return row;
  }
  // The codes reported for `sid`, in order.
  std::vector<std::wstring> Reports(const std::wstring& sid) {
    std::vector<std::wstring> out;
    for (const auto& m : Bus().SendLog())
      if (m.name == L"im.biz.security.file_check_BtnClicked." + sid) out.push_back(RootText(m.param));
    return out;
  }
  static void Press(CFileTransferPanelItem* row, LPCWSTR id) {
    UICommandInfo info{0, nullptr, id};
    LRESULT result = 0;
    BOOL handled = FALSE;
    row->DispatchEvent(row, WM_COMMAND, row->GetHWND(), reinterpret_cast<WPARAM>(&info), 0, &result, &handled);
  }
};

TEST_F(FtFileCheck, DangerOpenedTwiceWarnsOnce) {
  CFileTransferPanelItem* row = Checked(L"s1", 64);
  ASSERT_TRUE(dynamic_cast<CFileCheckStatus<3>*>(row->GetCurrentStatus().get()));
  EXPECT_EQ(CUICallHelper(row).get_Height(), 150);
  EXPECT_TRUE(ChildVisible(row, L"warn_text1"));
  int warnings = 0;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    EXPECT_EQ(r.title, L"ID_UNSAFEFILE_WARNING_DLG");
    ++warnings;
    return Answer::Code(IDOK);
  });
  Bus().SetSendLogging(true);
  Press(row, L"ID_BTN_OPEN_FILE");
  Press(row, L"ID_BTN_OPEN_FILE");
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(Reports(L"s1"), (std::vector<std::wstring>{L"2", L"8", L"2"}));
  EXPECT_EQ(World().FindSession(L"s1")->stateWord & 0x100, 0x100u);
  EXPECT_EQ(Log().Calls(L"SecurityCheck.ReportOpened").size(), 2u);
}

TEST_F(FtFileCheck, DeletesAndTheConfirmation) {
  CFileTransferPanelItem* row = Checked(L"s1", 64);
  qz::win::dialogs::SetResponder([](const Request&) { return Answer::Code(IDNO); });
  Bus().SetSendLogging(true);
  Press(row, L"ID_BTN_DEL");  // answered no: reported, the row stays
  EXPECT_EQ(Reports(L"s1"), (std::vector<std::wstring>{L"1"}));
  EXPECT_NE(RowOf(L"s1"), nullptr);
  const std::wstring path = World().FindSession(L"s1")->localPath;
  qz::win::dialogs::SetResponder([](const Request& r) {
    EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, L"ID_DELETE"), S_OK);
    return Answer::Pending();
  });
  Press(row, L"right_btn");  // the confirmation's delete: off the disk, the row gone
  EXPECT_FALSE(PathFileExistsW(path.c_str()));
  EXPECT_EQ(RowOf(L"s1"), nullptr);

  CFileTransferPanelItem* other = Checked(L"s2", 64);
  World().Settings().checkDangerAlert = VARIANT_FALSE;  // not asked: the folder opens
  World().Settings().fileRecvAlert = VARIANT_FALSE;
  qz::win::dialogs::SetResponder({});
  qz::launch::ClearJournal();
  Press(other, L"right_btn");
  ASSERT_EQ(qz::launch::Journal().size(), 1u);
  EXPECT_EQ(qz::launch::Journal()[0].commandLine.find(L"explorer /n,/select,"), 0u);
}

TEST_F(FtFileCheck, CancellingTheCheck) {
  CFileTransferPanelItem* row = Checked(L"s1", 4);
  ASSERT_TRUE(dynamic_cast<CFileCheckStatus<2>*>(row->GetCurrentStatus().get()));
  EXPECT_EQ(ChildText(row, L"info_view_text"), L"正在进行安全检查…");
  EXPECT_FALSE(ChildVisible(row, L"right_btn"));
  qz::win::dialogs::SetResponder([](const Request&) { return Answer::Code(IDOK); });
  Bus().SetSendLogging(true);
  row->OnRightButton(row);
  EXPECT_TRUE(dynamic_cast<CFileCheckStatus<6>*>(row->GetCurrentStatus().get()));
  EXPECT_EQ(Sent(L"im.biz.security.file_check_cancled."),
            (std::vector<std::wstring>{L"im.biz.security.file_check_cancled.s1"}));
  EXPECT_EQ(ChildText(row, L"info_view_text"), L"文件接收完成");
}

TEST_F(FtFileCheck, PasswordStateDeleteOpensTheFolder) {
  CFileTransferPanelItem* row = Checked(L"s1", 16);
  ASSERT_TRUE(dynamic_cast<CFileCheckStatus<4>*>(row->GetCurrentStatus().get()));
  qz::win::dialogs::SetResponder([](const Request&) { return Answer::Code(IDOK); });
  Bus().SetSendLogging(true);
  qz::launch::ClearJournal();
  Press(row, L"ID_BTN_DEL");
  EXPECT_TRUE(Reports(L"s1").empty());
  ASSERT_EQ(qz::launch::Journal().size(), 1u);
  EXPECT_TRUE(PathFileExistsW(World().FindSession(L"s1")->localPath.c_str()));  // nothing deleted
}

}  // namespace
}  // namespace fttest

namespace fttest {
namespace {

TEST_F(FtFileCheck, APageThatCannotLoadConfirmsNothing) {
  CFileTransferPanelItem* row = Checked(L"s1", 64);
  qz::ui::SetThemeRoot(qz::Utf8ToWide(QZ_BINARY_DIR "/no-theme").c_str());  // no page to load
  qz::win::dialogs::SetLogSink([](const std::string&) {});
  qz::launch::ClearJournal();
  row->OnRightButton(row);
  qz::win::dialogs::SetLogSink({});
  EXPECT_TRUE(qz::launch::Journal().empty());  // nothing opened
  EXPECT_NE(RowOf(L"s1"), nullptr);
}

}  // namespace
}  // namespace fttest
