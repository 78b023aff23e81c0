#include <gtest/gtest.h>

#include <climits>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/TransferStatus.h"

namespace fttest {
namespace {

class FtProgress : public FtPageTest {
 protected:
  void SetUp() override {
    FtPageTest::SetUp();
    LoadPanel(L"peer1");
  }
  CFileTransferPanelItem* Receive(TransferKind kind, const std::wstring& sid, ULONGLONG size) {
    TransferSessionData& d = Offer(kind, sid, L"big.iso", size);
    (void)d;
    const LONG command = kind == TransferKind::Folder ? FTP_CMD_RECV_FOLDER : FTP_CMD_RECV_FILE;
    EXPECT_EQ(Exec(panel, command, EventBag(sid)), S_OK);
    return RowOf(sid);
  }
  static void Progress(IUIComponent* row) {
    IXParamPtr bag = NewXParamPtr();
    SetBagTyped(bag, L"event_id", VT_UI4, 0);
    EXPECT_EQ(Exec(row, FTR_CMD_EVENT, bag), S_OK);
  }
};

TEST(FtProgressMath, Percent) {
  const struct {
    ULONGLONG done, total;
    int percent;
  } cases[] = {{1, 1000, 1}, {999, 1000, 100}, {1536, 2048, 75}, {0, 0, 0}, {3000, 1000, 300},
               {~0ULL, 1, INT_MAX}, {0x8000'0000'0000'0000ULL, 0x8000'0000'0000'0000ULL, 100}};
  for (const auto& k : cases) EXPECT_EQ(CFileTransferPanelItem::ComputePercent(k.done, k.total, 100), k.percent);
}

TEST_F(FtProgress, TextsOfAFileAndTheTimeLeft) {
  CFileTransferPanelItem* row = Receive(TransferKind::File, L"f1", 10000);
  TransferSessionData& d = *World().FindSession(L"f1");
  Progress(row);  // no speed yet: unknown, not zero
  EXPECT_EQ(ChildText(row, L"info_view_text"), L"剩余时间：未知");
  const struct {
    ULONGLONG done, total, speed;
    const wchar_t* left;
  } cases[] = {{0, 3725, 1, L"01:02:05"},
               {0, 90000, 1, L"01:00:00"},
               {5000, 4000, 10, L"00:00:00"},  // more done than the total
               {0, 100, 0, L"未知"}};
  for (const auto& k : cases) {
    d.done = k.done;
    d.size = k.total;
    d.speed = k.speed;
    Progress(row);
    EXPECT_EQ(ChildText(row, L"info_view_text"), std::wstring(L"剩余时间：") + k.left);
  }
  d.done = 1536;
  d.size = 2048;
  d.speed = 512;
  Progress(row);
  EXPECT_EQ(GetUIPropertyIntForTest(row->UIGetChildComponentByName(L"progress_view")), 75);
  EXPECT_EQ(ChildText(row, L"file_size_text"), L"1.50KB/9.77KB");  // the size the row started with
  EXPECT_EQ(ChildText(row, L"speed_text"), L"512B/秒");
  EXPECT_EQ(ChildText(row, L"info_view_text"), L"剩余时间：00:00:01");
  // The no-confirm flag: no speed read, the time left from the earlier one.
  d.noConfirm = true;
  d.speed = 1;
  d.done = 0;
  Progress(row);
  EXPECT_EQ(ChildText(row, L"speed_text"), L"");
  EXPECT_EQ(ChildText(row, L"info_view_text"), L"剩余时间：00:00:04");
  EXPECT_EQ(row->GetSpeed(), 512);
}

TEST_F(FtProgress, FoldersShowTheirCurrentFileAndFailuresStopEarly) {
  CFileTransferPanelItem* row = Receive(TransferKind::Folder, L"d1", 1 << 20);
  TransferSessionData& d = *World().FindSession(L"d1");
  d.noConfirm = true;  // folders read the speed whatever the flag says
  d.speed = 2048;
  d.done = 1 << 19;
  d.currentFile = L"IMG_0001.jpg";
  Progress(row);
  EXPECT_EQ(ChildText(row, L"speed_text"), L"2.00KB/秒");
  EXPECT_EQ(ChildText(row, L"cur_file_txt"), L"正在接收：IMG_0001.jpg");
  EXPECT_EQ(ChildText(row, L"file_size_text"), L"512.00KB/1.00MB");
  Log().SetFailure(L"FolderSession.GetTransferredBytes", E_ACCESSDENIED);
  d.currentFile = L"later.jpg";
  EXPECT_EQ(row->UpdateProgress(), E_ACCESSDENIED);
  EXPECT_EQ(ChildText(row, L"cur_file_txt"), L"正在接收：IMG_0001.jpg");  // left as it was
  Progress(row);  // the command still reports success
}

TEST_F(FtProgress, ResendRefreshesTheSizeText) {
  TransferSessionData& d = World().AddSession(TransferKind::File, L"f1");
  d.name = L"up.bin";
  d.size = 100;
  ASSERT_EQ(World().SendSendRequest(L"im.biz.send.file_transfer.request.", L"peer1", L"f1"), S_OK);
  CFileTransferPanelItem* row = RowOf(L"f1");
  ASSERT_NE(row, nullptr);
  d.size = 4096;
  row->Resend();
  EXPECT_EQ(row->GetFileSize(), L"4.00KB");
  EXPECT_EQ(ChildText(row, L"file_size_text"), L"4.00KB");
  EXPECT_EQ(Calls(L"FileSession.Resend").size(), 1u);
}

class FtSummary : public FtPageTest {};

TEST_F(FtSummary, CountsWhatWaitsFromTheHost) {
  LoadPanel(L"peer1");
  EXPECT_EQ(Log().Calls(L"Create.FileService").size(), 0u);  // the summary creates no manager
  EXPECT_EQ(ChildText(panel, L"ID_ItemProgress"), L"");
  TransferSessionData& send = Offer(TransferKind::File, L"f1", L"a", 1);
  send.receiverId = L"Peer1";  // the peer receives: we send
  Offer(TransferKind::Folder, L"d1", L"x", 1);
  Offer(TransferKind::Folder, L"d2", L"y", 1);
  Offer(TransferKind::Folder, L"d3", L"z", 1, L"PEER1");  // another peer (case matters here)
  TransferSessionData& idle = Offer(TransferKind::File, L"f2", L"b", 1);
  idle.waiting = false;
  FindFileSession(L"f1");  // the managers now exist
  FindFolderSession(L"d1");
  Panel()->UpdateSummary();
  EXPECT_EQ(ChildText(panel, L"ID_ItemProgress"), L"1个文件等待发送  2个文件夹等待接收");
  TransferSessionData& off = Offer(TransferKind::OfflineFile, L"o1", L"c", 1);
  off.sending = true;
  Panel()->UpdateSummary();
  EXPECT_EQ(ChildText(panel, L"ID_ItemProgress"), L"2个文件等待发送  2个文件夹等待接收");
  for (const wchar_t* sid : {L"f1", L"d1", L"d2", L"o1"}) World().FindSession(sid)->waiting = false;
  Panel()->UpdateSummary();
  EXPECT_EQ(ChildText(panel, L"ID_ItemProgress"), L"");
}

}  // namespace
}  // namespace fttest
