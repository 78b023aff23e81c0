#include <gtest/gtest.h>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/TransferStatus.h"
#include "ui/DialogHelper.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Launch.h"
#include "win/Shlwapi.h"

namespace fttest {
namespace {

class FtEndToEnd : public FtPageTest {};

const wchar_t* const kPrefixes[] = {
    L"im.biz.send.file_transfer.request.",
    L"im.biz.file_transfer.cancel.",
    L"im.biz.file_transfer.Offlinefile.",
    L"im.biz.file_transfer.decline.",
    L"im.biz.file_transfer.decline_unsafe.",
    L"im.biz.file_transfer.decline_all.",
    L"im.biz.file_transfer.accept.",
    L"im.biz.file_transfer.transfer_message.connected.",
    L"im.biz.file_transfer.transfer_message.progress_update.",
    L"im.biz.file_transfer.transfer_message.error.",
    L"im.biz.file_transfer.transfer_message.errortoolarge.",
    L"im.biz.file_transfer.transfer_message.errorinvalidate.",
    L"im.biz.file_transfer.transfer_message.errorsizezero.",
    L"im.biz.file_transfer.transfer_message.errorfoldertoolarge.",
    L"im.biz.file_transfer.transfer_message.errorspacesmall.",
    L"im.biz.file_transfer.transfer_message.errordisklimit.",
    L"im.biz.file_transfer.transfer_message.beyonduserspace.",
    L"im.biz.file_transfer.transfer_message.alreadyexist.",
    L"im.biz.file_transfer.transfer_message.beyondfiletotal.",
    L"im.biz.file_transfer.transfer_message.retry.",
    L"im.biz.recv.file_transfer.savingfile.",
    L"im.biz.recv.file_transfer.cancelsaving.",
    L"im.biz.send.folder_transfer.request.",
    L"im.biz.folder_transmission.error.unsupport.",
    L"im.ui.file_transfer.item_waitingrecvstatuschanged.",
    L"im.biz.file_check.status_change.",
};

TEST_F(FtEndToEnd, ReceiveFile) {
  const std::wstring peer = L"peer1";
  LoadPanel();
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(Bus().SubscriberCount(L"im.ui.file_transfer.clear_item"), 1u);  // on 2026
  IXParamPtr bind = StringBag(L"peer_contact_id", peer);
  ASSERT_EQ(Exec(panel, FTP_CMD_SET_PEER, bind), S_OK);
  for (LPCWSTR prefix : kPrefixes)
    EXPECT_EQ(Bus().SubscriberCount(qz::host::TransferWorld::MessageName(prefix, peer)), 1u)
        << qz::WideToUtf8(prefix);
  EXPECT_EQ(Bus().SubscriberCount(L"im.biz.file_transfer.transfer_message.finish."), 1u);

  TransferSessionData& d = Offer(TransferKind::File, L"s1", L"report.pdf", 2048, peer);
  d.localPath = Docs(L"report.pdf");
  Bus().SetSendLogging(true);
  ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FILE, EventBag(L"s1")), S_OK);
  CFileTransferPanelItem* row = RowOf(L"s1");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(dynamic_cast<CRecvAndWaitingStatus*>(row->GetCurrentStatus().get()));
  EXPECT_EQ(ChildText(row, L"file_size_text"), L"2.00KB");

  using qz::host::TransferEventFields;
  TransferEventFields f;
  f.sessionId = L"s1";
  f.contactId = peer;
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.accept.", peer, f), S_OK);
  EXPECT_TRUE(dynamic_cast<CRecvConnectingStatus*>(row->GetCurrentStatus().get()));
  EXPECT_EQ(row->GetFullPath(), Docs(L"report.pdf").c_str());
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.connected.", peer, f), S_OK);
  EXPECT_TRUE(dynamic_cast<CRecvTransferingStatus*>(row->GetCurrentStatus().get()));

  d.done = 1536;
  d.speed = 512;
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.progress_update.", peer, f), S_OK);
  auto* progress = row->UIGetChildComponentByName(L"progress_view");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(GetUIPropertyIntForTest(progress), 75);
  EXPECT_EQ(ChildText(row, L"file_size_text"), L"1.50KB/2.00KB");

  Log().Clear();
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.finish.", L"", f), S_OK);
  EXPECT_TRUE(dynamic_cast<CFileCheckStatus<2>*>(row->GetCurrentStatus().get()));
  EXPECT_EQ(Calls(L"SecurityCheck."),
            (std::vector<std::wstring>{L"SecurityCheck.Begin()",
                                       L"SecurityCheck.Submit(m_spFileSession=;m_spOfflineFileSession=;"
                                       L"m_spFolderSession=;m_bUpload=1;m_CheckSessionID=s1;m_PeerUserID=peer1;"
                                       L"m_FullPath=" + Docs(L"report.pdf") + L";m_RecvedTime=" +
                                           std::to_wstring(qz::clock::UnixTime()) + L";)"}));
  EXPECT_EQ(d.stateWord & 0x2FC, 0x4u);
  EXPECT_EQ(Sent(L"im.ui.filetransferpage.newevent."),
            (std::vector<std::wstring>{L"im.ui.filetransferpage.newevent." + peer}));

  ASSERT_EQ(World().PostVerdict(peer, L"s1", 8, 0), S_OK);
  EXPECT_TRUE(dynamic_cast<CFileCheckStatus<5>*>(row->GetCurrentStatus().get()));

  Log().Clear();
  row->ClearItem();
  EXPECT_EQ(RowOf(L"s1"), nullptr);
  EXPECT_EQ(Calls(L"FileService.DropSession"), (std::vector<std::wstring>{L"FileService.DropSession(s1)"}));
  const auto log = Bus().SendLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().name, L"im.ui.closefiletranpage." + peer);
  EXPECT_EQ(RootText(log.back().param), L"2");
}

template <class T>
void Command(T* target, LPCWSTR id) {
  UICommandInfo info{0, nullptr, id};
  LRESULT result = 0;
  BOOL handled = FALSE;
  target->DispatchEvent(target, WM_COMMAND, target->GetHWND(), reinterpret_cast<WPARAM>(&info), 0, &result,
                        &handled);
}

void Touch(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

// Two offers through the panel, the user's choices, the host's transfer and
// check, and the danger look's buttons, as a chat would drive them.
TEST_F(FtEndToEnd, SaveAndCheck) {
  using qz::win::dialogs::Answer;
  using qz::win::dialogs::Request;
  const std::wstring peer = L"peer1";
  LoadPanel(peer);
  const std::wstring inbox = Docs(L"inbox");
  CreateDirectoryW(inbox.c_str(), nullptr);
  Touch(inbox + L"\\report.pdf");
  World().Settings().hasDefaultRecvDir = true;
  World().Settings().defaultRecvDir = inbox;
  qz::launch::ClearJournal();

  Offer(TransferKind::File, L"s1", L"report.pdf", 2048, peer);
  Offer(TransferKind::File, L"s2", L"notes.txt", 10, peer);
  ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FILE, EventBag(L"s1")), S_OK);
  ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FILE, EventBag(L"s2")), S_OK);
  IUIComponent* toolbar = panel->UIGetChildComponentByName(L"ID_FILE_TRANSFER_PANEL_TOOLBAR");
  ASSERT_NE(toolbar, nullptr);
  Panel()->UpdateLayout();
  EXPECT_TRUE(toolbar->UIIsVisible());
  // The second is declined from its row; one waiting offer hides the toolbar.
  RowOf(L"s2")->OnRightButton(RowOf(L"s2"));
  EXPECT_EQ(RowOf(L"s2"), nullptr);
  Panel()->UpdateLayout();
  EXPECT_FALSE(toolbar->UIIsVisible());

  // Receive all: the taken name is numbered, nothing asked.
  qz::win::dialogs::SetResponder([](const Request& r) {
    ADD_FAILURE() << "unexpected dialog " << qz::WideToUtf8(r.title);
    return Answer::Cancel();
  });
  Command(Panel(), L"ID_FileTranRECVALL");
  TransferSessionData& d = *World().FindSession(L"s1");
  ASSERT_EQ(d.acceptedPath, inbox + L"\\report(1).pdf");
  d.localPath = d.acceptedPath;
  Touch(d.localPath);

  using qz::host::TransferEventFields;
  TransferEventFields f;
  f.sessionId = L"s1";
  f.contactId = peer;
  CFileTransferPanelItem* row = RowOf(L"s1");
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.accept.", peer, f), S_OK);
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.connected.", peer, f), S_OK);
  d.done = 1024;
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.progress_update.", peer, f), S_OK);
  EXPECT_TRUE(dynamic_cast<CRecvTransferingStatus*>(row->GetCurrentStatus().get()));
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.finish.", L"", f), S_OK);
  EXPECT_TRUE(dynamic_cast<CFileCheckStatus<2>*>(row->GetCurrentStatus().get()));
  EXPECT_EQ(ChildText(row, L"info_view_text"), L"正在进行安全检查…");

  // The check finds danger: the warning look.
  ASSERT_EQ(World().PostVerdict(peer, L"s1", 64, 0), S_OK);
  ASSERT_TRUE(dynamic_cast<CFileCheckStatus<3>*>(row->GetCurrentStatus().get()));
  EXPECT_EQ(CUICallHelper(row).get_Height(), 150);
  for (LPCWSTR shown : {L"ID_WARNING_IMAGE", L"warn_text1", L"warn_text2", L"ID_BTN_OPEN_FILE", L"ID_BTN_OPEN_FOLDER",
                        L"ID_BTN_DEL"})
    EXPECT_TRUE(ChildVisible(row, shown)) << qz::WideToUtf8(shown);

  // A guarded open: the host's warning, agreed, then the file opens.
  int warnings = 0;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    EXPECT_EQ(r.title, L"ID_UNSAFEFILE_WARNING_DLG");
    return Answer::Code(++warnings == 1 ? IDOK : IDYES);  // the open, then the delete
  });
  Bus().SetSendLogging(true);
  Command(row, L"ID_BTN_OPEN_FILE");
  EXPECT_EQ(warnings, 1);
  ASSERT_EQ(qz::launch::Journal().size(), 1u);
  EXPECT_NE(qz::launch::Journal()[0].file.find(L"report(1).pdf"), std::wstring::npos);

  // Delete, answered yes: the row goes (the file stays) and the page is told
  // it has nothing left.
  Command(row, L"ID_BTN_DEL");
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(RowOf(L"s1"), nullptr);
  EXPECT_TRUE(PathFileExistsW(d.localPath.c_str()));
  EXPECT_EQ(Sent(L"im.ui.closefiletranpage."), (std::vector<std::wstring>{L"im.ui.closefiletranpage." + peer}));

  // A risky offer asks in mode 1 with the name to be written; "no" accepts nothing.
  World().SetFileTypeRisk(L"exe", S_OK, 0);
  Offer(TransferKind::File, L"s3", L"setup.exe", 10, peer);
  ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FILE, EventBag(L"s3")), S_OK);
  std::wstring tip;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    IUIComponent* page = qz::ui::GetDialogPage(r.dialog);
    if (page) tip = ChildText(page, L"ID_FILE_CHECK_EXIT_TIP");
    EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, L"IDCANCEL"), S_OK);
    return Answer::Pending();
  });
  RowOf(L"s3")->OnLeftButton(RowOf(L"s3"));
  EXPECT_EQ(tip, L"文件“setup.exe”可能不安全，确定要接收吗？");
  EXPECT_EQ(World().FindSession(L"s3")->acceptedPath, L"");
  EXPECT_TRUE(dynamic_cast<CRecvAndWaitingStatus*>(RowOf(L"s3")->GetCurrentStatus().get()));
}

}  // namespace
}  // namespace fttest
