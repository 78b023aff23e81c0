/*
 * Checks the page as a whole: how it binds to a peer, turns bus messages and commands into rows,
 * lays out its toolbar and receives all waiting files. Most tests place a session in the fake
 * world first, then send a message or command that names it by id, and read the result from the
 * rows, the call log or the session's state word. The session has to exist before the message,
 * because the page looks up its details by that id. Names that end in a peer id reach the page of
 * that chat, while the finish message has no peer in its name and arrives for other chats too.
 */
#include <gtest/gtest.h>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/TransferStatus.h"
#include "ui/DialogHelper.h"
#include "win/Dialogs.h"
#include "frame/CoreServices.h"

namespace fttest {
namespace {

using qz::host::TransferEventFields;
using qz::win::dialogs::Answer;
using qz::win::dialogs::Request;

class FtPanel : public FtPageTest {
 protected:
  void TearDown() override {
    // The responder's lambda captures locals of the test by reference, so it must not outlive the
    // test body.
    qz::win::dialogs::SetResponder({});
    FtPageTest::TearDown();
  }
  TransferEventFields Fields(const std::wstring& sid, const std::wstring& contact = L"peer1") {
    TransferEventFields f;
    f.sessionId = sid;
    f.contactId = contact;
    return f;
  }
  // Receives a file offer of the peer into a row.
  CFileTransferPanelItem* Receive(const std::wstring& sid, const std::wstring& name = L"a.txt") {
    // The command's bag holds nothing but the session id. Name, size and peer come from this
    // offer, so it has to be made first.
    Offer(TransferKind::File, sid, name, 2048);
    EXPECT_EQ(Exec(panel, FTP_CMD_RECV_FILE, EventBag(sid)), S_OK);
    return RowOf(sid);
  }
};

TEST(FtPanelNames, EncodedIdsAndSizes) {
  EXPECT_EQ(EncodeBusMessageId(L""), L"");
  EXPECT_EQ(EncodeBusMessageId(L"abc"), L"YWJj");
  // The text becomes GBK bytes and then base64. Both ids encode to 76 characters, but a line break
  // follows only when a full group of 57 bytes has been written, so 56 bytes give none and 57 give
  // one at position 76.
  const CString id56(L'x', 56), id57(L'x', 57);
  EXPECT_EQ(EncodeBusMessageId(id56).Find(L"\r\n"), -1);
  EXPECT_EQ(EncodeBusMessageId(id57).Find(L"\r\n"), 76);
  EXPECT_EQ(EncodeBusMessageId(L"\U0001F600"), L"Pw==");  // outside GBK: '?'
  // In GBK this character is the two bytes D6 D0, which base64 writes as 1tA=.
  EXPECT_EQ(EncodeBusMessageId(L"中"), L"1tA=");
  const struct {
    ULONGLONG bytes;
    const wchar_t* text;
  } sizes[] = {{0, L"0B"},           {1023, L"1023B"},         {1024, L"1.00KB"},       {1536, L"1.50KB"},
               {1048575, L"1024.00KB"}, {1048576, L"1.00MB"}, {1073741823, L"1024.00MB"}, {1073741824, L"1.00GB"},
               {1ULL << 40, L"1024.00GB"}};
  // The unit is chosen from the exact byte count before rounding: 1048575 is still below 1 MB, so
  // 1023.999 KB prints as 1024.00KB. GB is the largest unit, so 2^40 bytes stay 1024.00GB.
  for (const auto& k : sizes) EXPECT_EQ(CFileTransferPanel::FormatFileSize(k.bytes), k.text);
}

TEST_F(FtPanel, BindingRegistersOnceAndMovesEveryName) {
  LoadPanel();
  IXParamPtr bag = StringBag(L"peer_contact_id", L"p1");
  EXPECT_EQ(Exec(panel, FTP_CMD_SET_PEER, nullptr), E_QZ_INVALIDARG);
  EXPECT_EQ(Exec(panel, FTP_CMD_SET_PEER, bag), S_OK);
  // Binding the same peer twice must not subscribe twice, or each message would be handled two
  // times. The counts below stay at 1.
  EXPECT_EQ(Exec(panel, FTP_CMD_SET_PEER, bag), S_OK);
  const std::wstring accept = L"im.biz.file_transfer.accept.";
  EXPECT_EQ(Bus().SubscriberCount(qz::host::TransferWorld::MessageName(accept, L"p1")), 1u);
  EXPECT_EQ(Bus().SubscriberCount(L"im.biz.file_transfer.transfer_message.finish."), 1u);
  EXPECT_EQ(Exec(panel, FTP_CMD_SET_PEER, StringBag(L"peer_contact_id", L"p2")), S_OK);
  EXPECT_EQ(Bus().SubscriberCount(qz::host::TransferWorld::MessageName(accept, L"p1")), 0u);
  EXPECT_EQ(Bus().SubscriberCount(qz::host::TransferWorld::MessageName(accept, L"p2")), 1u);
  // Names without a peer suffix must survive the change of peer with exactly one subscription,
  // while the suffixed ones move from p1 to p2.
  EXPECT_EQ(Bus().SubscriberCount(L"im.biz.file_transfer.transfer_message.finish."), 1u);
  EXPECT_EQ(Bus().SubscriberCount(L"im.ui.file_transfer.clear_item"), 1u);
}

TEST_F(FtPanel, ToolbarShowsForTwoWaitingOffers) {
  LoadPanel(L"peer1");
  IUIComponent* toolbar = panel->UIGetChildComponentByName(L"ID_FILE_TRANSFER_PANEL_TOOLBAR");
  ASSERT_NE(toolbar, nullptr);
  auto waiting = [&](CFileTransferPanelItem* row) { row->UIGetChildComponentByName(L"left_btn")->UIShowComponent(TRUE); };
  waiting(Receive(L"s1"));
  Panel()->UpdateLayout();
  RECT list{};
  CUICallHelper(List()).UIGetRect(&list);
  EXPECT_FALSE(toolbar->UIIsVisible());
  EXPECT_EQ(list.top, 0);
  // With one waiting row the list fills the whole 420 pixel height of the host window. A second
  // waiting row brings in the toolbar, which takes the top 48 pixels and leaves the bottom edge
  // where it was.
  EXPECT_EQ(list.bottom, 420);
  waiting(Receive(L"s2"));
  Panel()->UpdateLayout();
  CUICallHelper(List()).UIGetRect(&list);
  EXPECT_TRUE(toolbar->UIIsVisible());
  EXPECT_EQ(list.top, 48);
  EXPECT_EQ(list.bottom, 420);
  RowOf(L"s2")->UIGetChildComponentByName(L"left_btn")->UIShowComponent(FALSE);
  Panel()->UpdateLayout();
  EXPECT_FALSE(toolbar->UIIsVisible());
}

TEST_F(FtPanel, NewEventOnceAndPageClosedAndClear) {
  LoadPanel(L"peer1");
  Receive(L"s1");
  // Logging starts after the row was received, so that what the receiving itself sends is not
  // counted.
  Bus().SetSendLogging(true);
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.decline_all.", L"peer1", Fields(L"s1")), S_OK);
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.cancel.", L"peer1", Fields(L"s1")), S_OK);
  // Two messages about the same session announce one new event. Bit 0x1 of the session's state
  // word, checked next, marks that it was announced.
  EXPECT_EQ(Sent(L"im.ui.filetransferpage.newevent.").size(), 1u);
  EXPECT_EQ(World().FindSession(L"s1")->stateWord & 0x1, 0x1u);
  Receive(L"s2");
  EXPECT_EQ(Exec(panel, FTP_CMD_CLEAR, nullptr), S_OK);
  EXPECT_EQ(List()->GetRowCount(), 0u);
  EXPECT_EQ(ChildText(panel, L"ID_ItemProgress"), L"");
  IXParamPtr count = NewXParamPtr();
  EXPECT_EQ(Exec(panel, FTP_CMD_COUNT, count), S_OK);
  EXPECT_EQ(GetBagLong(count, L"count"), 0);
  IXParamPtr height = NewXParamPtr();
  EXPECT_EQ(Exec(panel, FTP_CMD_HEIGHT, height), S_OK);
  // With no rows left the page still reports 420, the height of its window, rather than zero.
  EXPECT_EQ(GetBagLong(height, L"height"), 420);
}

TEST_F(FtPanel, FinishOfAnotherChatChecksOnce) {
  LoadPanel(L"peer1");
  World().AddSession(TransferKind::File, L"x1").peerId = L"other";
  TransferEventFields f = Fields(L"x1", L"other");
  // Direction 2 with a full path starts the security check; the same message with direction 1
  // further down starts none.
  f.direction = 2;
  f.fullPath = L"C:\\in\\x.doc";
  Log().Clear();
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.finish.", L"", f), S_OK);
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.finish.", L"", f), S_OK);
  EXPECT_EQ(Calls(L"SecurityCheck.Begin").size(), 1u);
  // The repeated finish starts no second check. The state word is exactly 0x4, so this mark is
  // separate from the new event bit 0x1, which stays clear for a chat that is not shown here.
  EXPECT_EQ(World().FindSession(L"x1")->stateWord, 0x4u);
  f.sessionId = L"x2";
  f.direction = 1;
  World().AddSession(TransferKind::File, L"x2");
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.file_transfer.transfer_message.finish.", L"", f), S_OK);
  EXPECT_EQ(Calls(L"SecurityCheck.Begin").size(), 1u);
}

TEST_F(FtPanel, SavingMessagesCarryTheirOwnValue) {
  LoadPanel(L"peer1");
  CFileTransferPanelItem* row = Receive(L"s1");
  TransferEventFields f = Fields(L"s1");
  // Both messages carry the same value, yet the row shows a different text for each: the message
  // name decides the state.
  f.ret = 7;
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.recv.file_transfer.savingfile.", L"peer1", f), S_OK);
  EXPECT_EQ(ChildText(row, L"info_view_text"), L"对方正在保存文件");
  EXPECT_FALSE(ChildVisible(row, L"offlinefile_btn"));
  ASSERT_EQ(World().SendTransferMessage(L"im.biz.recv.file_transfer.cancelsaving.", L"peer1", f), S_OK);
  EXPECT_EQ(ChildText(row, L"info_view_text"), L"等待对方接收");
  EXPECT_TRUE(ChildVisible(row, L"offlinefile_btn"));
}

TEST_F(FtPanel, LoadingAChatAddsOfflineThenFileThenFolderRows) {
  // The sessions are made in the reverse of the expected row order, so the result shows that the
  // order comes from the kind and not from when a session was added.
  TransferSessionData& folder = Offer(TransferKind::Folder, L"d1", L"photos", 10);
  TransferSessionData& file = Offer(TransferKind::File, L"f1", L"a.txt", 10);
  // The id differs in case from the bound peer1, so the comparison must ignore case for this to
  // become a send row.
  file.receiverId = L"PEER1";  // the peer receives: a send row
  TransferSessionData& offline = Offer(TransferKind::OfflineFile, L"o1", L"b.pdf", 10);
  (void)folder;
  (void)offline;
  World().AddListEntry(TransferKind::File, nullptr);
  World().AddListEntry(TransferKind::File, World().SessionObject(L"d1"));  // another kind: skipped
  // Make the file and folder services exist, as the host would have.
  FindFileSession(L"f1");
  FindFolderSession(L"d1");
  LoadPanel(L"peer1");
  ASSERT_EQ(List()->GetRowCount(), 3u);
  EXPECT_EQ(List()->GetRow(0), RowOf(L"o1"));
  EXPECT_EQ(List()->GetRow(1), RowOf(L"f1"));
  EXPECT_EQ(List()->GetRow(2), RowOf(L"d1"));
  EXPECT_EQ(RowOf(L"f1")->GetSending(), 1);
  EXPECT_EQ(RowOf(L"o1")->GetSending(), 0);
  EXPECT_EQ(RowOf(L"d1")->GetSending(), 0);
  EXPECT_EQ(Calls(L"OfflineSession.AfterLoad").size(), 1u);
  EXPECT_EQ(Calls(L"FileSession.AfterLoad").size(), 1u);
  EXPECT_EQ(Calls(L"FolderSession.AfterLoad").size(), 1u);
}

TEST_F(FtPanel, SendRequestsAndBadParameters) {
  LoadPanel(L"peer1");
  World().AddSession(TransferKind::File, L"s9").name = L"up.zip";
  ASSERT_EQ(World().SendSendRequest(L"im.biz.send.file_transfer.request.", L"peer1", L"s9"), S_OK);
  ASSERT_NE(RowOf(L"s9"), nullptr);
  EXPECT_EQ(RowOf(L"s9")->GetSending(), 1);
  ASSERT_EQ(World().SendSendRequest(L"im.biz.send.file_transfer.request.", L"peer1", L"s9"), S_OK);
  EXPECT_EQ(List()->GetRowCount(), 1u);
  // Sending succeeds even though no such session exists; the page just adds no row.
  ASSERT_EQ(World().SendSendRequest(L"im.biz.send.file_transfer.request.", L"peer1", L"unknown"), S_OK);
  EXPECT_EQ(List()->GetRowCount(), 1u);
  // A null parameter, and one that is no bag, change nothing.
  SendBusMsgEx(GetMsgBus(L""), qz::host::TransferWorld::MessageName(L"im.biz.file_transfer.cancel.", L"peer1").c_str(),
               nullptr, nullptr, TRUE);
  // A session object is a valid COM pointer but not a property bag, so the query for a bag fails
  // and the row stays.
  SendBusMsgEx(GetMsgBus(L""), L"im.ui.file_transfer.clear_item", World().SessionObject(L"s9"), nullptr, TRUE);
  EXPECT_EQ(List()->GetRowCount(), 1u);
  EXPECT_EQ(Exec(panel, FTP_CMD_RECV_FILE, nullptr), E_POINTER);
  EXPECT_EQ(Exec(panel, FTP_CMD_RECV_OFFLINE, nullptr), E_POINTER);
}

TEST_F(FtPanel, ReceiveAllAsksForAMissingDefaultFolder) {
  LoadPanel(L"peer1");
  CFileTransferPanelItem* row = Receive(L"s1", L"report.pdf");
  row->UIGetChildComponentByName(L"left_btn")->UIShowComponent(TRUE);
  World().Settings().hasDefaultRecvDir = true;
  World().Settings().defaultRecvDir = L"C:\\deleted\\";
  const std::wstring chosen = Docs(L"inbox");
  int asked = 0;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    ++asked;
    EXPECT_EQ(r.kind, qz::win::dialogs::Kind::Folder);
    // The first question is cancelled and the second answered. A cancel is not remembered, so the
    // next ReceiveAll asks again.
    return asked == 1 ? Answer::Cancel() : Answer::Folder(chosen);
  });
  Panel()->ReceiveAll();  // cancelled: nothing saved
  EXPECT_EQ(World().FindSession(L"s1")->acceptedPath, L"");
  Panel()->ReceiveAll();
  EXPECT_EQ(asked, 2);
  // The chosen folder is stored with a trailing backslash, and joining it with the file name must
  // not add another one.
  EXPECT_EQ(World().Settings().defaultRecvDir, chosen + L"\\");
  EXPECT_EQ(World().FindSession(L"s1")->acceptedPath, chosen + L"\\report.pdf");
}

}  // namespace
}  // namespace fttest
