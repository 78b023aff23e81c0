#include <gtest/gtest.h>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/SaveReceived.h"
#include "filetransfer/TransFailedFileListDlg.h"
#include "filetransfer/TransferStatus.h"
#include "ui/DialogHelper.h"
#include "ui/ReportList.h"
#include "ui/XParamXml.h"
#include "win/Dialogs.h"
#include "win/Files.h"
#include "win/Kernel.h"

namespace fttest {
namespace {

using qz::win::dialogs::Answer;
using qz::win::dialogs::Request;

const wchar_t kList[] =
    L"<list><item>"
    L"<f id=\"C:\\in\\b.txt\">超时</f>"
    L"<f id=\"C:\\in\\a.txt\">拒绝访问</f>"
    L"<f id=\"C:\\in\\a.txt\">again</f>"
    L"<f>no id</f>"
    L"<f id=\"nobackslash\">x</f>"
    L"</item></list>";

TEST(FtFailedFilesData, ReadOrderAndExportBytes) {
  IXParamPtr bag = NewXParamPtr();
  ASSERT_EQ(FromXmlTextEx(bag, kList), S_OK);
  FailedFileMap files;
  ASSERT_EQ(ReadFailedFileList(bag, files), S_OK);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files.begin()->first, L"C:\\in\\a.txt");  // by path, the first of a path kept
  EXPECT_EQ(files.begin()->second, L"拒绝访问");
  const std::string bytes = FailedFileExportBytes(files);
  std::u16string expected = u"a.txt\t拒绝访问\tC:\\in\\a.txt\r\nb.txt\t超时\tC:\\in\\b.txt\r\n";
  std::string want = "\xFF\xFE";
  for (char16_t c : expected) {
    want += static_cast<char>(c & 0xFF);
    want += static_cast<char>(c >> 8);
  }
  EXPECT_EQ(bytes, want);
  EXPECT_EQ(FailedFileExportBytes({}), std::string("\xFF\xFE"));
  EXPECT_EQ(FailedFileExportName(3, 5, 9), L"TransFailedFiles03-05-09h.txt");
  IXParamPtr empty = NewXParamPtr();
  ASSERT_EQ(FromXmlTextEx(empty, L"<list><other/></list>"), S_OK);
  EXPECT_TRUE(FAILED(ReadFailedFileList(empty, files)));
  EXPECT_EQ(ReadFailedFileList(nullptr, files), E_POINTER);
}

// Keys order by UTF-16 code units (a character outside the BMP sorts before
// U+FF21), and such a character is written as its surrogate pair.
TEST(FtFailedFilesData, OrderAndExportOutsideTheBasicPlane) {
  FailedFileMap files;
  files.emplace(L"C:\\\uFF21", L"r");
  files.emplace(L"C:\\\U0001F600", L"r");
  ASSERT_EQ(files.begin()->first, L"C:\\\U0001F600");
  const std::string bytes = FailedFileExportBytes(files);
  const std::string pair("\x3D\xD8\x00\xDE", 4);
  const size_t first = bytes.find(pair);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(first, 2u);  // the name field of the first line
  EXPECT_LT(first, bytes.find("\x21\xFF"));
  EXPECT_EQ(bytes.size() % 2, 0u);
}

class FtFailedFiles : public FtPageTest {
 protected:
  void TearDown() override {
    qz::win::dialogs::SetResponder({});
    FtPageTest::TearDown();
  }
};

TEST_F(FtFailedFiles, AFolderReceivedInPartListsAndExportsItsFailedFiles) {
  LoadPanel(L"peer1");
  TransferSessionData& d = Offer(TransferKind::Folder, L"d1", L"photos", 10);
  d.allFilesReceived = false;
  d.failedFileList = kList;
  ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FOLDER, EventBag(L"d1")), S_OK);
  CFileTransferPanelItem* row = RowOf(L"d1");
  boost::shared_ptr<CRemainsStatus<9>> done(new CRemainsStatus<9>);
  row->ChangeStatus(done);
  const std::wstring exported = Docs(L"failed.txt");
  std::vector<std::vector<std::wstring>> rows;
  std::vector<std::wstring> headings;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    if (r.kind == qz::win::dialogs::Kind::SaveFile) {
      EXPECT_EQ(r.defaultExtension, L"txt");
      return Answer::File(exported);
    }
    IUIComponent* page = qz::ui::GetDialogPage(r.dialog);
    auto* list = dynamic_cast<CUIReportList*>(page->UIGetChildComponentByName(L"ID_FAILED_FILES_LISTVIEW"));
    if (list && rows.empty()) {
      rows = list->Rows();
      for (const auto& c : list->Columns()) headings.push_back(c.heading);
      EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, L"ID_EXPORT_BUTTON"), S_OK);
      EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, L"ID_CANCEL_BUTTON"), S_OK);
    }
    return Answer::Pending();
  });
  row->OnMiddleButton(row);  // the unfinished-files button
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::wstring>{L"a.txt", L"拒绝访问", L"C:\\in\\a.txt"}));
  EXPECT_EQ(headings, (std::vector<std::wstring>{L"文件名", L"原因", L"路径"}));
  HANDLE h = CreateFileW(exported.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buffer[256];
  DWORD read = 0;
  ReadFile(h, buffer, sizeof(buffer), &read, nullptr);
  CloseHandle(h);
  FailedFileMap files;
  IXParamPtr bag = NewXParamPtr();
  FromXmlTextEx(bag, kList);
  ReadFailedFileList(bag, files);
  EXPECT_EQ(std::string(buffer, read), FailedFileExportBytes(files));
}

// Records what the dialog makes of each notice it is sent.
class NoticeSpy : public CTransFailedFileListDlg {
 public:
  struct Seen {
    UINT newState, oldState;
    BOOL handled;
  };
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override {
    const HRESULT hr = CTransFailedFileListDlg::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
    if (id == WM_NOTIFY && lParam) {
      const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (nm->hdr.code == LVN_ITEMCHANGED_CODE) seen.push_back({nm->uNewState, nm->uOldState, *handled});
    }
    return hr;
  }
  std::vector<Seen> seen;
};

// The list's change notices: only one that changes no state is swallowed;
// a real selection, another control's notice or another code goes on to the
// event base.
TEST_F(FtFailedFiles, OnlyAnEmptySelectionNoticeOfTheListIsSwallowed) {
  CComPtr<NoticeSpy> dialog(new NoticeSpy);
  IXParamPtr bag = NewXParamPtr();
  ASSERT_EQ(FromXmlTextEx(bag, kList), S_OK);
  FailedFileMap files;
  ASSERT_EQ(ReadFailedFileList(bag, files), S_OK);
  dialog->SetFailedFiles(files);
  struct Probe {
    HWND from;
    UINT code, newState, oldState;
    BOOL handled;
  };
  std::vector<Probe> probes;
  int selected = -2;
  std::vector<NoticeSpy::Seen> fromList;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    IUIComponent* page = qz::ui::GetDialogPage(r.dialog);
    auto* list = page ? dynamic_cast<CUIReportList*>(page->UIGetChildComponentByName(L"ID_FAILED_FILES_LISTVIEW"))
                      : nullptr;
    if (!list || !probes.empty()) return Answer::Pending();
    // A click on the second row of the real list: its notice (nothing was
    // selected before) reaches the dialog and goes on.
    ::SendMessageW(list->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(5, CUIReportList::kHeaderHeight + CUIReportList::kRowHeight + 5));
    selected = list->Selected();
    fromList = dialog->seen;
    const HWND listHwnd = list->GetHWND();
    probes = {{listHwnd, LVN_ITEMCHANGED_CODE, 0, 0, FALSE},
              {listHwnd, LVN_ITEMCHANGED_CODE, LVIS_SELECTED_STATE, 0, FALSE},
              {listHwnd, LVN_ITEMCHANGED_CODE, 0, LVIS_SELECTED_STATE, FALSE},
              {r.dialog, LVN_ITEMCHANGED_CODE, 0, 0, FALSE},
              {listHwnd, static_cast<UINT>(-100), 0, 0, FALSE}};
    for (Probe& p : probes) {
      NMLISTVIEW nm{};
      nm.hdr.hwndFrom = p.from;
      nm.hdr.code = p.code;
      nm.uNewState = p.newState;
      nm.uOldState = p.oldState;
      LRESULT result = 7;
      dialog->DispatchEvent(page, WM_NOTIFY, r.dialog, 0, reinterpret_cast<LPARAM>(&nm), &result, &p.handled);
      if (p.handled) {
        EXPECT_EQ(result, 0);
      }
    }
    EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, L"ID_CANCEL_BUTTON"), S_OK);
    return Answer::Pending();
  });
  EXPECT_EQ(CDialogHelper(HWND(nullptr), FT_FAILED_LIST_SKIN, FT_FAILED_LIST_PAGE).DoModal(dialog, 0), IDCANCEL);
  EXPECT_EQ(selected, 1);
  ASSERT_EQ(fromList.size(), 1u);
  EXPECT_EQ(fromList[0].newState, LVIS_SELECTED_STATE);
  EXPECT_FALSE(fromList[0].handled);
  ASSERT_EQ(probes.size(), 5u);
  EXPECT_TRUE(probes[0].handled);
  for (size_t i = 1; i < probes.size(); ++i) EXPECT_FALSE(probes[i].handled) << i;
}

// Lists that name nothing show no dialog at all.
TEST_F(FtFailedFiles, UnreadableListsShowNothing) {
  LoadPanel(L"peer1");
  int dialogs = 0;
  qz::win::dialogs::SetResponder([&](const Request& r) {
    ++dialogs;
    EXPECT_EQ(qz::ui::PressDialogControl(r.dialog, L"ID_CANCEL_BUTTON"), S_OK);
    return Answer::Pending();
  });
  const struct {
    const wchar_t* text;
    bool failCall;
  } cases[] = {{L"<list><item><f id=\"C:\\a\"", false},  // not readable
               {L"not xml at all", false},
               {L"<list><other/></list>", false},  // no "item"
               {kList, true}};                        // the session cannot give it
  int n = 0;
  for (const auto& c : cases) {
    const std::wstring sid = L"d" + std::to_wstring(n++);
    TransferSessionData& d = Offer(TransferKind::Folder, sid, L"photos", 10);
    d.allFilesReceived = false;
    d.failedFileList = c.text;
    ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FOLDER, EventBag(sid)), S_OK);
    CFileTransferPanelItem* row = RowOf(sid);
    boost::shared_ptr<CRemainsStatus<9>> done(new CRemainsStatus<9>);
    row->ChangeStatus(done);
    if (c.failCall) Log().SetFailure(L"FolderSession.GetFailedFileList", E_FAIL);
    row->OnMiddleButton(row);
    EXPECT_EQ(dialogs, 0) << qz::WideToUtf8(c.text);
  }
}

}  // namespace
}  // namespace fttest
