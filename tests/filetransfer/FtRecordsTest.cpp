#include <gtest/gtest.h>

#include "filetransfer/ReceivedName.h"
#include "filetransfer/SaveFolders.h"
#include "filetransfer/TransferHelpers.h"
#include "filetransfer/TransferRecords.h"
#include "filetransfer/FtTestSupport.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "win/Shlwapi.h"
#include "ui/XParamNode.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Launch.h"
#include "win/ShellFolders.h"

namespace fttest {
namespace {

// A path under the private documents folder, as the library writes paths.
CString D(LPCWSTR rest) { return CString(FtHostTest::Docs(rest).c_str()); }

// A bag whose root gets children through `fill`.
template <class F>
IXParamPtr RootBag(F&& fill) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root;
  bag->GetRoot(&root);
  fill(root.get());
  return bag;
}

class FtRecords : public FtHostTest {};

TEST_F(FtRecords, MissingKeysKeepDefaultsAndExtraChildrenAreIgnored) {
  IXParamPtr bag = RootBag([](XParamNode* root) {
    XParamNodeWriter(L"sessionId_", root).SetString(L"s7");
    XParamNodeWriter(L"unknown", root).SetLong(3);
    XParamNodeWriter(L"ret", root).SetLong(-2);
  });
  TransferEventMessage m;
  m.contactId = L"kept";
  ASSERT_EQ(ReadTransferEventMessage(bag, m), S_OK);
  EXPECT_EQ(m.sessionId_, L"s7");
  EXPECT_EQ(m.ret, -2);
  EXPECT_EQ(m.trans_directtion_, 0);
  EXPECT_EQ(m.contactId, L"kept");
  EXPECT_EQ(ReadTransferEventMessage(nullptr, m), E_POINTER);
  CComPtr<IUnknown> notABag = World().SessionObject(L"none");
  World().AddSession(TransferKind::File, L"f");
  EXPECT_TRUE(FAILED(ReadTransferEventMessage(World().SessionObject(L"f"), m)));
}

TEST_F(FtRecords, SizesAboveFourGigabytesStayWhole) {
  TransferSessionData& d = World().AddSession(TransferKind::File, L"big");
  d.name = L"disk.img";
  d.size = 0x1'2345'6789ULL;
  SessionFileInfo info;
  ASSERT_EQ(ReadSessionFileInfo(World().MakeInfoBag(d), info), S_OK);
  EXPECT_EQ(info.file_size, 0x1'2345'6789ULL);
  EXPECT_EQ(info.file_name, L"disk.img");
  EXPECT_EQ(info.transmission_session_id, L"big");
}

TEST_F(FtRecords, OfflineMessageAndCheckStatus) {
  TransferSessionData& d = World().AddSession(TransferKind::OfflineFile, L"o1");
  d.name = L"a.pdf";
  d.expiry = 1'800'000'000LL;
  d.sending = true;
  IOfflineFileSessionPtr s(IUnknownPtr(World().SessionObject(L"o1").p));
  VARIANT_BOOL sending = VARIANT_FALSE;
  IUnknownPtr bag;
  ASSERT_EQ(s->GetMessage(&sending, &bag), S_OK);
  OfflineFileMessage m;
  ASSERT_EQ(ReadOfflineFileMessage(bag, m), S_OK);
  EXPECT_EQ(m.sessionId, L"o1");
  EXPECT_EQ(m.offFileExt, L"pdf");
  EXPECT_EQ(m.offFileExpire, 1'800'000'000LL);
  EXPECT_FALSE(m.servertype);

  IXParamPtr check = RootBag([](XParamNode* root) {
    XParamNodeWriter(L"strSessionID", root).SetString(L"s2");
    XParamNodeWriter(L"nStatusCode", root).SetLong(64);
    XParamNodeWriter(L"lReserved", root).SetLong(9);
  });
  FileCheckStatusMessage f;
  ASSERT_EQ(ReadFileCheckStatusMessage(check, f), S_OK);
  EXPECT_EQ(f.strSessionID, L"s2");
  EXPECT_EQ(f.nStatusCode, 64);
  EXPECT_EQ(f.lReserved, 9);
}

TEST_F(FtRecords, SessionListKeepsNullEntriesInPlace) {
  World().AddSession(TransferKind::File, L"a");
  World().AddSession(TransferKind::File, L"b");
  World().AddListEntry(TransferKind::File, nullptr);
  CComPtr<IFileTransferService> service;
  ASSERT_EQ(CoreCreateNamedInstance(CorePtr(), CLSID_FileTransferService, L"", __uuidof(IFileTransferService),
                                    reinterpret_cast<void**>(&service)),
            S_OK);
  IUnknownPtr bag;
  ASSERT_EQ(service->GetAllSessions(&bag), S_OK);
  std::vector<IUnknownPtr> list;
  ASSERT_EQ(ParseSessionList(bag, list), S_OK);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0] && list[1]);
  EXPECT_FALSE(list[2]);
  EXPECT_EQ(ParseSessionList(nullptr, list), E_POINTER);
}

TEST_F(FtRecords, ContextRecordIsWrittenInTableOrder) {
  TransferContextRecord r;
  r.m_bUpload = true;
  r.m_CheckSessionID = L"s1";
  r.m_PeerUserID = L"peer";
  r.m_FullPath = L"C:\\a.txt";
  r.m_RecvedTime = 5'000'000'000LL;
  IXParamPtr bag = WriteTransferContextRecord(r);
  XParamNodePtr root;
  ASSERT_EQ(bag->GetRoot(&root), S_OK);
  std::wstring names;
  for (int i = 0; i < root->GetChildCount(); ++i) {
    XParamNode* child = nullptr;
    root->GetChild(i, &child);
    names += std::wstring(child->GetName()) + L" ";
    child->Release();
  }
  EXPECT_EQ(names,
            L"m_spFileSession m_spOfflineFileSession m_spFolderSession m_bUpload m_CheckSessionID m_PeerUserID "
            L"m_FullPath m_RecvedTime ");
  LONGLONG t = 0;
  GetChildNode(root, L"m_RecvedTime").node->ReadInt64(&t);
  EXPECT_EQ(t, 5'000'000'000LL);
}

TEST_F(FtRecords, FlatKeysTypesAndAbsentValues) {
  IXParamPtr bag = NewXParamPtr();
  SetBagTyped(bag, L"count", VT_UINT, 3);
  SetBagTyped(bag, L"type", VT_INT, 1);
  SetBagTyped(bag, L"command_id", VT_UI4, 2);
  int local = 0;
  SetBagPointer(bag, L"ui_component_ptr", &local);
  _variant_t v;
  bag->GetValue(L"count", &v);
  EXPECT_EQ(v.vt, VT_UINT);
  v.Clear();
  bag->GetValue(L"type", &v);
  EXPECT_EQ(v.vt, VT_INT);
  EXPECT_EQ(GetBagLong(bag, L"command_id"), 2);
  EXPECT_EQ(GetBagPointer(bag, L"ui_component_ptr"), &local);  // never narrowed
  EXPECT_EQ(GetBagLong(bag, L"absent"), 0);
  EXPECT_EQ(GetBagString(bag, L"absent"), L"");
  EXPECT_EQ(GetBagPointer(bag, L"absent"), nullptr);
  EXPECT_THROW(GetBagLong(nullptr, L"x"), _com_error);
}

TEST(FtHelpers, PathSeparatorFilterStringAndBagRoot) {
  EXPECT_EQ(AppendPathSeparator(L""), L"");
  EXPECT_EQ(AppendPathSeparator(L"C:\\a"), L"C:\\a\\");
  EXPECT_EQ(AppendPathSeparator(L"C:\\a\\"), L"C:\\a\\");
  EXPECT_EQ(AppendPathSeparator(L"/x/"), L"/x/");
  CString filter(L"a|b|");
  std::vector<WCHAR> parts = SplitFilterString(filter);
  EXPECT_EQ(parts, (std::vector<WCHAR>{L'a', 0, L'b', 0, 0}));
  EXPECT_EQ(filter.GetLength(), 1);
  DWORD out = 0;
  EXPECT_EQ(ReadXParamRootValue(nullptr, &out), E_POINTER);
}

class FtHelpersHost : public FtHostTest {};

TEST_F(FtHelpersHost, LongBagExplorerAndDelete) {
  IXParamPtr bag;
  ASSERT_EQ(TryMakeLongXParam(bag, 1234), S_OK);
  DWORD value = 0;
  EXPECT_EQ(ReadXParamRootValue(bag, &value), S_OK);
  EXPECT_EQ(value, 1234u);

  qz::launch::ClearJournal();
  EXPECT_FALSE(ShowFileInExplorer(L"C:\\missing.txt"));
  ASSERT_TRUE(CreateDirectoryW(D(L"got"), nullptr));
  HANDLE h = CreateFileW(D(L"got\\a b.txt"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  ShowFileInExplorer(D(L"got\\a b.txt"));
  ASSERT_EQ(qz::launch::Journal().size(), 1u);
  EXPECT_EQ(qz::launch::Journal()[0].commandLine, L"explorer /n,/select,\"" + D(L"got\\a b.txt").str() + L"\"");
  EXPECT_FALSE(qz::launch::Journal()[0].started);  // nothing runs here

  h = CreateFileW(D(L"got\\sub\\x"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    ASSERT_TRUE(CreateDirectoryW(D(L"got\\sub"), nullptr));
    h = CreateFileW(D(L"got\\sub\\x"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  }
  CloseHandle(h);
  EXPECT_TRUE(DeleteTransferredPath(D(L"got")));  // the whole tree, no question
  EXPECT_FALSE(PathFileExistsW(D(L"got")));
  EXPECT_FALSE(DeleteTransferredPath(D(L"got\\a b.txt")));
}

TEST(FtReceivedName, OneSafeComponent) {
  const struct {
    const wchar_t* offered;
    const wchar_t* safe;
  } cases[] = {
      {L"report.pdf", L"report.pdf"},     {L"..\\evil.exe", L"evil.exe"},    {L"C:\\x.exe", L"x.exe"},
      {L"a/b/../c.txt", L"c.txt"},         {L"photos\\", L"photos"},         {L"..", L""},
      {L".", L""},                         {L"", L""},                       {L"a<b>:\"|?*.txt", L"ab.txt"},
      {L"name. . ", L"name"},              {L"CON", L"_CON"},                {L"con.txt", L"_con.txt"},
      {L"Lpt9.log", L"_Lpt9.log"},         {L"COM0", L"COM0"},               {L"CONSOLE", L"CONSOLE"},
      {L"tab\there", L"tabhere"},          {L"季度报告.docx", L"季度报告.docx"},
  };
  for (const auto& k : cases) EXPECT_EQ(MakeSafeReceivedName(k.offered), k.safe) << qz::WideToUtf8(k.offered);
}

class FtSaveFolder : public FtHostTest {
 protected:
  CString Desktop() {
    WCHAR path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOP, FALSE);
    return CString(path);
  }
};

TEST_F(FtSaveFolder, LastFolderFallsBackToTheDesktopAndEndsInOneBackslash) {
  EXPECT_EQ(GetLastSaveFolder(), CString(Desktop()).TrimRight(L'\\') + L"\\");  // nothing stored
  ASSERT_TRUE(CreateDirectoryW(D(L"keep"), nullptr));
  World().Settings().hasLastSaveFolder = true;
  World().Settings().lastSaveFolder = D(L"keep\\\\").str();
  EXPECT_EQ(GetLastSaveFolder(), D(L"keep\\"));
  World().Settings().lastSaveFolder = L"C:\\gone";
  EXPECT_EQ(GetLastSaveFolder(), CString(Desktop()).TrimRight(L'\\') + L"\\");
  Log().SetFailure(L"Create.RecvSetting", E_FAIL);
  World().Settings().lastSaveFolder = D(L"keep").str();
  EXPECT_EQ(GetLastSaveFolder(), CString(Desktop()).TrimRight(L'\\') + L"\\");
  RememberSaveFolder(L"C:\\new\\a.txt");  // nothing stored without the object
  EXPECT_EQ(World().Settings().lastSaveFolder, D(L"keep").str());
}

TEST_F(FtSaveFolder, RememberStoresTheDirectoryPart) {
  RememberSaveFolder(L"C:\\docs\\a.txt");
  EXPECT_EQ(World().Settings().lastSaveFolder, L"C:\\docs");
  RememberSaveFolder(L"C:\\docs\\sub\\");
  EXPECT_EQ(World().Settings().lastSaveFolder, L"C:\\docs\\sub");
  RememberSaveFolder(L"bare");
  EXPECT_EQ(World().Settings().lastSaveFolder, L"");
  EXPECT_EQ(GetDirectoryPart(L"/a/b/c"), L"/a/b");
  EXPECT_EQ(GetDirectoryPart(L"a\\b/c"), L"a");
  EXPECT_TRUE(IsDotOrDotDot(L"."));
  EXPECT_TRUE(IsDotOrDotDot(L".."));
  EXPECT_FALSE(IsDotOrDotDot(L"..."));
  EXPECT_FALSE(IsDotOrDotDot(L".hidden"));
}

TEST_F(FtSaveFolder, GuardRestoresTheDirectoryADialogMoved) {
  ASSERT_TRUE(CreateDirectoryW(D(L"start"), nullptr));
  ASSERT_TRUE(CreateDirectoryW(D(L"picked"), nullptr));
  ASSERT_TRUE(SetCurrentDirectoryW(D(L"start")));
  WCHAR before[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, before);
  qz::win::dialogs::SetResponder([](const qz::win::dialogs::Request&) { return qz::win::dialogs::Answer::File(D(L"picked\\f.txt").str()); });
  {
    CurrentDirectoryGuard guard;
    WCHAR file[MAX_PATH] = L"";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    WCHAR moved[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, moved);
    EXPECT_STRNE(moved, before);
  }
  qz::win::dialogs::SetResponder({});
  WCHAR after[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_STREQ(after, before);
}

TEST_F(FtSaveFolder, DocumentsAndDefaultReceiveFolder) {
  const CString docs = GetDocumentsFolder();
  ASSERT_FALSE(docs.IsEmpty());
  EXPECT_EQ(docs[docs.GetLength() - 1], L'\\');
  CString folder = L"unchanged";
  EXPECT_FALSE(GetDefaultRecvFolder(folder));
  EXPECT_EQ(folder, L"unchanged");
  EXPECT_TRUE(SetDefaultRecvFolder(L"C:\\in\\"));
  EXPECT_TRUE(GetDefaultRecvFolder(folder));
  EXPECT_EQ(folder, L"C:\\in\\");
}

}  // namespace
}  // namespace fttest
