#include <gtest/gtest.h>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/TransferStatus.h"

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

}  // namespace
}  // namespace fttest
