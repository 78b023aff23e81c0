#include <gtest/gtest.h>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/TransferStatus.h"
#include "frame/CoreServices.h"
#include "frame/PropertyHelpers.h"
#include "ui/DialogHelper.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Kernel.h"
#include "filetransfer/SaveFolders.h"

namespace fttest {
namespace {

using qz::win::dialogs::Answer;
using qz::win::dialogs::Request;

class FtRowBase : public FtPageTest {
 protected:
  void SetUp() override {
    FtPageTest::SetUp();
    LoadPanel(L"peer1");
  }
  void TearDown() override {
    qz::win::dialogs::SetResponder({});
    FtPageTest::TearDown();
  }
  // A row started with `command` for a session of `kind`.
  CFileTransferPanelItem* Start(TransferKind kind, const std::wstring& sid, LONG command,
                                const std::wstring& name = L"a.txt", ULONGLONG size = 2048) {
    Offer(kind, sid, name, size);
    IXParamPtr bag = StringBag(L"session_id", sid);
    SetBagTyped(bag, L"type", VT_INT, 1);
    EXPECT_EQ(Exec(List(), FTL_CMD_ADD_ITEM, bag), S_OK);
    CComPtr<IUIComponent> row;
    row.Attach(static_cast<IUIComponent*>(GetBagPointer(bag, L"ui_component_ptr")));
    IXParamPtr start = StringBag(L"session_id", sid);
    SetBagString(start, L"file_name", name.c_str());
    SetBagString(start, L"file_size", CFileTransferPanel::FormatFileSize(size));
    EXPECT_EQ(Exec(row, command, start), S_OK);
    return dynamic_cast<CFileTransferPanelItem*>(row.p);
  }
  static HRESULT Event(IUIComponent* row, LONG id, LONG param = 0) {
    IXParamPtr bag = NewXParamPtr();
    SetBagTyped(bag, L"event_id", VT_UI4, id);
    SetBagTyped(bag, L"event_param", VT_INT, param);
    return Exec(row, FTR_CMD_EVENT, bag);
  }
  static HRESULT Status(IUIComponent* row, LONG code) {
    IXParamPtr bag = NewXParamPtr();
    SetBagTyped(bag, L"command_id", VT_UI4, code);
    return Exec(row, FTR_CMD_STATUS, bag);
  }
  // Presses a row's button as its child would.
  static void Press(CFileTransferPanelItem* row, LPCWSTR id) {
    UICommandInfo info{0, nullptr, id};
    LRESULT result = 0;
    BOOL handled = FALSE;
    row->DispatchEvent(row, WM_COMMAND, row->GetHWND(), reinterpret_cast<WPARAM>(&info), 0, &result, &handled);
  }
  template <class S>
  static bool Is(CFileTransferPanelItem* row) {
    return dynamic_cast<S*>(row->GetCurrentStatus().get()) != nullptr;
  }
};

class FtRow : public FtRowBase {};

TEST_F(FtRow, StartCommandsFillTheRow) {
  CFileTransferPanelItem* recv = Start(TransferKind::Folder, L"d1", FTR_CMD_RECV_FOLDER, L"photos", 5 << 20);
  EXPECT_EQ(recv->GetTransferKind(), TransferKind_Folder);
  EXPECT_EQ(recv->GetSending(), 0);
  EXPECT_EQ(recv->GetPeerId(), L"peer1");
  EXPECT_TRUE(Is<CRecvAndWaitingStatus>(recv));
  EXPECT_EQ(ChildText(recv, L"file_size_text"), L"5.00MB");
  _variant_t tip;
  recv->UIGetChildComponentByName(L"file_name")->UIProperty()->GetProperty(L"ToolTip", &tip);
  EXPECT_STREQ(tip.bstrVal, L"photos");
  TransferSessionData& offline = Offer(TransferKind::OfflineFile, L"o1", L"b.pdf", 100);
  offline.expiry = 1'800'000'000LL;
  World().RemoveSession(L"o1");
  CFileTransferPanelItem* off = Start(TransferKind::OfflineFile, L"o1", FTR_CMD_RECV_OFFLINE, L"b.pdf", 100);
  EXPECT_EQ(ChildText(off, L"type_text"), L"离线文件");
  EXPECT_EQ(GetUIPropertyInt(off->UIGetChildComponentByName(L"right_btn"), L"ButtonValue", 0), 195);
  // An unknown session leaves the row unstarted and the command failed.
  IXParamPtr bag = StringBag(L"session_id", L"nobody");
  SetBagTyped(bag, L"type", VT_INT, 1);
  ASSERT_EQ(Exec(List(), FTL_CMD_ADD_ITEM, bag), S_OK);
  CComPtr<IUIComponent> row;
  row.Attach(static_cast<IUIComponent*>(GetBagPointer(bag, L"ui_component_ptr")));
  EXPECT_EQ(Exec(row, FTR_CMD_RECV_FILE, StringBag(L"session_id", L"nobody")), E_FAIL);
  EXPECT_EQ(dynamic_cast<CFileTransferPanelItem*>(row.p)->GetTransferKind(), -1);
  EXPECT_EQ(Exec(row, FTR_CMD_STATUS, nullptr), E_POINTER);
  EXPECT_EQ(Event(row, 16), S_OK);
}

TEST_F(FtRow, StatusAndEventsDriveTheState) {
  CFileTransferPanelItem* off = Start(TransferKind::OfflineFile, L"o1", FTR_CMD_RECV_OFFLINE);
  EXPECT_EQ(Status(off, 1), S_OK);  // accepted: the host's later events move it
  EXPECT_TRUE(Is<CRecvAndWaitingStatus>(off));
  EXPECT_EQ(Event(off, 9, 0), S_OK);  // offline rows ignore saving notices
  EXPECT_EQ(ChildText(off, L"info_view_text"), L"");
  CFileTransferPanelItem* send = Start(TransferKind::File, L"f1", FTR_CMD_SEND_FILE);
  EXPECT_TRUE(Is<CSendAndWaitingStatus>(send));
  Event(send, 5);
  EXPECT_TRUE(Is<CRemainsStatus<4>>(send));
  Event(send, 8);  // retry
  EXPECT_TRUE(Is<CSendAndWaitingStatus>(send));
  Event(send, 6, 42);
  EXPECT_TRUE(Is<CRemainsStatus<14>>(send));
  EXPECT_EQ(send->GetCurrentStatus()->GetValue(), 42);
  CFileTransferPanelItem* recv = Start(TransferKind::File, L"f2", FTR_CMD_RECV_FILE);
  World().FindSession(L"f2")->stateWord = 0x10;
  Log().Clear();
  Event(recv, 2, 0);  // finished with a check result in the word: no new check
  EXPECT_TRUE(Is<CFileCheckStatus<4>>(recv));
  EXPECT_TRUE(Calls(L"SecurityCheck.").empty());
}

TEST_F(FtRow, CheckStatusCodesAndTheStateWord) {
  CFileTransferPanelItem* row = Start(TransferKind::File, L"f1", FTR_CMD_RECV_FILE);
  TransferSessionData& d = *World().FindSession(L"f1");
  d.stateWord = 0x1 | 0x100 | 0x8;
  const CBaseStatusPtr before = row->GetCurrentStatus();
  row->OnFileCheckStatus(32);
  EXPECT_EQ(row->GetCurrentStatus(), before);  // no state for 32
  EXPECT_EQ(d.stateWord, 0x1u | 0x100u | 0x20u);
  row->OnFileCheckStatus(0x1 | 0x100 | 0x4);  // foreign bits never reach 0x1 or 0x100
  EXPECT_EQ(d.stateWord, 0x1u | 0x100u | 0x4u);
  EXPECT_TRUE(Is<CFileCheckStatus<2>>(row) == false);  // the code is not 4
  Bus().SetSendLogging(true);
  row->OnFileCheckStatus(128);
  EXPECT_TRUE(Is<CFileCheckStatus<6>>(row));
  EXPECT_EQ(Sent(L"im.biz.security.file_check_cancled."),
            (std::vector<std::wstring>{L"im.biz.security.file_check_cancled.f1"}));
  d.stateWord = 0x8 | 0x4;
  EXPECT_TRUE(row->RestoreFileCheckState());
  EXPECT_TRUE(Is<CFileCheckStatus<5>>(row));
  d.stateWord = 0x80 | 0x20;
  EXPECT_FALSE(row->RestoreFileCheckState());
  // The bottom line sits on the last pixel row after a state change.
  RECT client{};
  GetClientRect(row->GetHWND(), &client);
  RECT line{};
  CUICallHelper(row->UIGetChildComponentByName(L"bottom_line")).UIGetRect(&line);
  EXPECT_EQ(line.top, client.bottom - 1);
}

TEST_F(FtRow, VerdictNames) {
  CFileTransferPanelItem* row = Start(TransferKind::File, L"f1", FTR_CMD_RECV_FILE);
  const struct {
    std::vector<std::wstring> names;
    const wchar_t* text;
  } cases[] = {{{}, L""},
               {{L"a", L"b"}, L"a b"},
               {{L"a", L"b", L"c"}, L"a b c..."},
               {{L"a", L"b", L"c", L"d", L"e"}, L"a b c..."}};
  for (const auto& k : cases) {
    World().SetFoundNames(L"f1", k.names);
    EXPECT_EQ(row->GetFileCheckVerdict(0), k.text);
  }
  Log().SetFailure(L"Create.SecurityCheck", E_FAIL);
  EXPECT_EQ(row->GetFileCheckVerdict(0), L"");
}

TEST_F(FtRow, ButtonsOfTheRow) {
  CFileTransferPanelItem* send = Start(TransferKind::File, L"f1", FTR_CMD_SEND_FILE);
  Log().Clear();
  Press(send, L"delay_btn");  // a send: handled, nothing
  EXPECT_TRUE(Calls(L"FileSession.D").empty());
  int asked = 0;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    ++asked;
    EXPECT_EQ(r.text, L"对方还没有接收完，确定要取消发送吗？");
    return Answer::Code(IDNO);
  });
  Press(send, L"RIGHT_BTN");  // ids compare without case
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Calls(L"FileSession.Cancel").empty());
  EXPECT_NE(RowOf(L"f1"), nullptr);
  World().FindSession(L"f1")->noConfirm = true;
  Press(send, L"right_btn");  // no question; cancelled and cleared
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Calls(L"FileSession.Cancel"), (std::vector<std::wstring>{L"FileSession.Cancel(f1,0)"}));
  EXPECT_EQ(RowOf(L"f1"), nullptr);

  CFileTransferPanelItem* off = Start(TransferKind::OfflineFile, L"o1", FTR_CMD_RECV_OFFLINE);
  Log().Clear();
  Press(off, L"delay_btn");
  EXPECT_EQ(Calls(L"OfflineSession.Delay"), (std::vector<std::wstring>{L"OfflineSession.Delay(o1)"}));
  EXPECT_EQ(RowOf(L"o1"), nullptr);
}

TEST_F(FtRow, OfflineButtonFinishesAfterTheRowIsGone) {
  CFileTransferPanelItem* row = Start(TransferKind::File, L"f1", FTR_CMD_SEND_FILE);
  TransferSessionData& d = *World().FindSession(L"f1");
  d.noConfirm = true;
  d.localPath = L"C:\\out\\a.txt";
  d.receiverId = L"peer1";
  Bus().SetSendLogging(true);
  Log().Clear();
  Press(row, L"offlinefile_btn");  // the cancel clears the row; the steps after it still run
  EXPECT_EQ(RowOf(L"f1"), nullptr);
  EXPECT_EQ(Calls(L"FileSession.HandOverAsOfflineFile").size(), 1u);
  EXPECT_EQ(Calls(L"FileService.DropSession").size(), 2u);  // by the clear, then by the button
  EXPECT_EQ(Sent(L"im.ui.file_transfer.delete_item").size(), 1u);
  const auto log = Bus().SendLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().name, L"im.ui.file_transfer.offlinefile");
}

TEST_F(FtRow, CancellingAReceiveAsksWithTheRememberedBox) {
  CFileTransferPanelItem* row = Start(TransferKind::File, L"f1", FTR_CMD_RECV_FILE);
  Status(row, 1);
  Event(row, 1);
  ASSERT_TRUE(Is<CRecvTransferingStatus>(row));
  World().Settings().deleteUnfinished = VARIANT_TRUE;
  LONG seen = -1;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    IUIComponent* page = qz::ui::GetDialogPage(r.dialog);
    IUIComponent* box = page ? page->UIGetChildComponentByName(L"ID_DeleteUnfinishedFile") : nullptr;
    seen = GetUIPropertyInt(box, L"Check", -1);
    SetUIPropertyLong(box, L"Check", 0);  // keep what arrived
    EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, L"IDYES"), S_OK);
    return Answer::Pending();
  });
  Log().Clear();
  Press(row, L"right_btn");
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(World().Settings().deleteUnfinished, VARIANT_FALSE);
  EXPECT_EQ(Calls(L"FileSession.Cancel"), (std::vector<std::wstring>{L"FileSession.Cancel(f1,1)"}));
  EXPECT_EQ(RowOf(L"f1"), nullptr);
}

TEST_F(FtRow, NothingIsCancelledWhenTheTransferEndsDuringTheQuestion) {
  CFileTransferPanelItem* row = Start(TransferKind::File, L"f1", FTR_CMD_RECV_FILE);
  Status(row, 1);
  Event(row, 1);
  qz::win::dialogs::SetResponder([&](const Request& r) {
    Event(row, 2, 0);  // the transfer finishes meanwhile
    EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, L"IDYES"), S_OK);
    return Answer::Pending();
  });
  Log().Clear();
  Press(row, L"right_btn");
  EXPECT_TRUE(Calls(L"FileSession.Cancel").empty());
  EXPECT_NE(RowOf(L"f1"), nullptr);
}

TEST_F(FtRow, SaveIntoAFolderNumbersTakenNamesAndStaysInside) {
  const std::wstring folder = Docs(L"in");
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  auto touch = [&](const std::wstring& name) {
    HANDLE h = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
  };
  touch(L"report.pdf");
  touch(L"report(1).pdf" + std::wstring(SuspiciousFileSuffix));
  touch(L"README");
  touch(L"a.tar.gz");
  ASSERT_TRUE(CreateDirectoryW((folder + L"\\photos").c_str(), nullptr));
  const struct {
    TransferKind kind;
    std::wstring offered;
    std::wstring accepted;  // "" : no accept
  } cases[] = {
      {TransferKind::File, L"report.pdf", folder + L"\\report(2).pdf"},
      {TransferKind::File, L"README", folder + L"\\README(1)"},
      {TransferKind::File, L"a.tar.gz", folder + L"\\a.tar(1).gz"},
      {TransferKind::Folder, L"photos", folder + L"\\photos(1)"},
      {TransferKind::File, L"..\\..\\evil.exe", folder + L"\\evil.exe"},
      {TransferKind::File, L"C:\\x.exe", folder + L"\\x.exe"},
      {TransferKind::File, L"CON", folder + L"\\_CON"},
      {TransferKind::File, L"..", L""},
      {TransferKind::File, std::wstring(300, L'n'), L""},
  };
  int n = 0;
  for (const auto& k : cases) {
    const std::wstring sid = L"s" + std::to_wstring(n++);
    CFileTransferPanelItem* row =
        Start(k.kind, sid, k.kind == TransferKind::Folder ? FTR_CMD_RECV_FOLDER : FTR_CMD_RECV_FILE, k.offered);
    // Without the trailing separator too: it is added.
    EXPECT_EQ(Exec(row, FTR_CMD_SAVE_INTO, StringBag(L"strpath", folder)), S_OK);
    EXPECT_EQ(World().FindSession(sid)->acceptedPath, k.accepted) << qz::WideToUtf8(k.offered);
    EXPECT_TRUE(Is<CRecvAndWaitingStatus>(row));
  }
}

}  // namespace
}  // namespace fttest
