#include <gtest/gtest.h>

#include "HostFixture.h"

#include "core/DiDivo.h"
#include "core/MsgBus.h"
#include "host/StandInHost.h"
#include "ui/XParam.h"
#include "ui/XParamNode.h"
#include "win/Clock.h"
#include "win/User.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace {

using qz::host::TransferKind;

class FtHost : public qz::host::testing::HostFixture {
 protected:
  // The clock is held by hand so that two readings of it within one test can be compared for
  // equality.
  FtHost() : HostFixture(/*manualClock=*/true) {}
  qz::host::TransferWorld& World() { return host_->Transfers(); }
};

TEST_F(FtHost, SessionsByKindWithRecordedAndFailingCalls) {
  // The peer id is set on this call alone, yet the folder session below still answers "p":
  // changing a session's kind must keep its peer id.
  World().AddSession(TransferKind::File, L"a").peerId = L"p";
  World().AddSession(TransferKind::Folder, L"a");  // one id across kinds: now a folder
  CComPtr<IFileTransferService> files;
  CComPtr<IFolderTransferService> folders;
  ASSERT_EQ(CreateNamed(CLSID_FileTransferService, files), S_OK);
  ASSERT_EQ(CreateNamed(CLSID_FolderTransferService, folders), S_OK);
  CComPtr<IUnknown> object;
  EXPECT_EQ(files->GetSession(CComBSTR(L"a"), &object), E_FAIL);
  ASSERT_EQ(folders->GetSession(CComBSTR(L"a"), &object), S_OK);
  CComQIPtr<IFolderTransferSession> folder(object);
  ASSERT_TRUE(folder);
  CComBSTR peer;
  EXPECT_EQ(folder->GetPeerId(&peer), S_OK);
  EXPECT_STREQ(peer, L"p");
  host_->Log().SetFailure(L"FolderSession.GetPeerId", E_ACCESSDENIED);
  CComBSTR again;
  EXPECT_EQ(folder->GetPeerId(&again), E_ACCESSDENIED);
  // A forced failure is logged like any other call, so one success and one failure make 2.
  EXPECT_EQ(host_->Log().Calls(L"FolderSession.GetPeerId").size(), 2u);
  EXPECT_EQ(core_->NamedInstanceExists(CLSID_OfflineFileService, CComBSTR(L"")), S_FALSE);
}

TEST_F(FtHost, SettingsShareOneStoreAndAnswerFalseWhenEmpty) {
  // One object comes from plain creation and one from named creation; writing through one and
  // reading through the other shows the shared store.
  CComPtr<IFileRecvSetting> made, named;
  ASSERT_EQ(Create(CLSID_FileRecvSetting, made), S_OK);
  ASSERT_EQ(CreateNamed(CLSID_FileRecvSetting, named), S_OK);
  CComBSTR folder;
  // S_FALSE is a success code, so a caller must compare with S_OK to know that a folder was really
  // stored.
  EXPECT_EQ(made->GetDefaultRecvDir(&folder), S_FALSE);
  EXPECT_EQ(made->GetLastSaveFolder(&folder), S_FALSE);
  EXPECT_EQ(named->SetLastSaveFolder(CComBSTR(L"C:\\x")), S_OK);
  EXPECT_EQ(made->GetLastSaveFolder(&folder), S_OK);
  EXPECT_STREQ(folder, L"C:\\x");
  VARIANT_BOOL v = VARIANT_TRUE;
  EXPECT_EQ(named->SetDeleteUnfinished(VARIANT_TRUE), S_OK);
  EXPECT_EQ(made->GetDeleteUnfinished(&v), S_OK);
  EXPECT_EQ(v, VARIANT_TRUE);
}

TEST_F(FtHost, ChatWindowsCheckTimeAndVerdicts) {
  CComPtr<IChatWindowService> chats;
  ASSERT_EQ(CreateNamed(CLSID_ChatWindowService, chats), S_OK);
  CComPtr<IUnknown> object;
  ASSERT_EQ(chats->GetChatWindow(CComBSTR(L"p"), &object), S_OK);
  CComQIPtr<IChatWindow> chat(object);
  ASSERT_TRUE(chat);
  CComPtr<IUnknown> answer;
  ASSERT_EQ(chat->Invoke(CComBSTR(L"GetHwnd"), nullptr, &answer), S_OK);
  CComQIPtr<IXParam> bag(answer);
  XParamNode* root = nullptr;
  bag->GetRoot(&root);
  // The bag carries the window handle as a LONG, so it is widened through LONG_PTR before becoming
  // a pointer-sized HWND.
  LONG handle = 0;
  root->ReadLong(&handle);
  // GetRoot fills a raw pointer, so no smart pointer gives the reference back.
  root->Release();
  EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle))));
  EXPECT_EQ(reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle)), World().ChatWindow(L"p"));

  CComPtr<ISecurityCheckService> check;
  World().SetSecurityCheckCreateResult(S_FALSE);
  EXPECT_EQ(Create(CLSID_SecurityCheckService, check), S_FALSE);
  // A failure set in the log wins over the creation result set on the world, which is still
  // S_FALSE here.
  host_->Log().SetFailure(L"Create.SecurityCheck", E_FAIL);
  EXPECT_EQ(Create(CLSID_SecurityCheckService, check), E_FAIL);

  CComPtr<ITimeService> time;
  ASSERT_EQ(CreateNamed(CLSID_TimeService, time), S_OK);
  LONGLONG now = 0;
  EXPECT_EQ(time->GetTime(&now), S_OK);
  EXPECT_EQ(now, qz::clock::UnixTime());

  CComPtr<IMsgBus> bus;
  core_->GetMsgBus(&bus);
  auto* concrete = dynamic_cast<qz::core::MsgBus*>(bus.p);
  // Logging must be on before the verdict is posted, or SendLog has no entry for it.
  concrete->SetSendLogging(true);
  EXPECT_EQ(World().PostVerdict(L"p", L"s1", 8, 3), S_OK);
  const auto log = concrete->SendLog();
  ASSERT_EQ(log.size(), 1u);
  // The literal already ends in a dot, so the first character of MessageName's result is dropped
  // before joining.
  EXPECT_EQ(log[0].name, L"im.biz.file_check.status_change." + qz::host::TransferWorld::MessageName(L"", L"p").substr(1));
}

// Opening a chat makes (or reuses) the peer's window and hands it out; the
// call is logged, and a failure set on it opens nothing.
TEST_F(FtHost, OpenChatDlgOpensThePeersWindow) {
  CComPtr<IChatWindowService> chats;
  ASSERT_EQ(CreateNamed(CLSID_ChatWindowService, chats), S_OK);
  CComPtr<IUnknown> object;
  ASSERT_EQ(chats->OpenChatDlg(CComBSTR(L"cnolvchnamy"), 0, 0, 0, 1, &object, 1, 0), S_OK);
  CComQIPtr<IChatWindow> chat(object);
  ASSERT_TRUE(chat);
  const HWND window = World().ChatWindow(L"cnolvchnamy");
  EXPECT_TRUE(IsWindow(window));
  // The out pointer may be null: the window is still brought up, and the call still counts as the
  // second one logged.
  EXPECT_EQ(chats->OpenChatDlg(CComBSTR(L"cnolvchnamy"), 0, 0, 0, 1, nullptr, 1, 0), S_OK);
  EXPECT_EQ(window, World().ChatWindow(L"cnolvchnamy")) << "the open chat is brought up, not made again";
  const auto calls = host_->Log().Calls(L"ChatWindowService.OpenChatDlg");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, L"cnolvchnamy,0");
  // Emptied here so that the null check at the end proves that neither refused call handed out a
  // window.
  object.Release();
  EXPECT_EQ(chats->OpenChatDlg(nullptr, 0, 0, 0, 1, &object, 1, 0), E_INVALIDARG);
  host_->Log().SetFailure(L"ChatWindowService.OpenChatDlg", E_FAIL);
  EXPECT_EQ(chats->OpenChatDlg(CComBSTR(L"cnolvchnben"), 0, 0, 0, 1, &object, 1, 0), E_FAIL);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
