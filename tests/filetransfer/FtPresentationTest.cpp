/*
 * Checks what a row looks like in each transfer state: height, image, texts, visible buttons,
 * positions, colours and tooltips. A row is put into the list and started with the command for its
 * kind and direction, which leaves it in a waiting state; the test then applies a status object
 * and compares the row with an expected description. A status changes some children and leaves
 * others as they were, so the path to a state matters as well as the state itself. The end states
 * are class templates chosen by number, which is why helpers here turn run-time numbers into
 * template arguments.
 */
#include <gtest/gtest.h>

#include "filetransfer/FtPageSupport.h"
#include "filetransfer/TransferStatus.h"
#include "win/OsVersion.h"
#include "frame/VariantHelpers.h"

namespace fttest {
namespace {

// The order here is the order of names in the strings Look builds, so moving or adding an entry
// changes the expected texts of the tests.
const wchar_t* const kWatched[] = {L"file_name",  L"type_text",       L"progress_view", L"speed_text",
                                   L"date_text",  L"info_view_image", L"info_view_text", L"file_size_text",
                                   L"cur_file_txt", L"left_btn",      L"middle_btn",     L"right_btn",
                                   L"delay_btn",  L"offlinefile_btn"};

class FtPresentation : public FtPageTest {
 protected:
  void SetUp() override {
    FtPageTest::SetUp();
    LoadPanel(L"peer1");
  }
  void TearDown() override {
    // A test may have replaced the reported Windows version. Without the reset it would leak into
    // the tests that follow.
    qz::os::ResetVersion();
    FtPageTest::TearDown();
  }
  // Builds a started row: it makes the session, adds a list row for it and runs the start command
  // that fits kind and direction. It hides the base class's Row(size_t). Each call needs an unused
  // session id, because adding a known one returns S_FALSE and fails the check below.
  CFileTransferPanelItem* Row(TransferKind kind, const std::wstring& sid, bool sending) {
    TransferSessionData& d = Offer(kind, sid, L"a.txt", 10);
    // Offer names "me" as receiver. For a sending row the peer has to be the receiver instead.
    if (sending) d.receiverId = L"peer1";
    IXParamPtr bag = StringBag(L"session_id", sid);
    SetBagTyped(bag, L"type", VT_INT, sending ? 0 : 1);
    EXPECT_EQ(Exec(List(), FTL_CMD_ADD_ITEM, bag), S_OK);
    CComPtr<IUIComponent> row;
    // Takes over the reference handed out for a new row and drops it on return. The pointer given
    // back to the test is therefore borrowed and valid only while the list keeps the row.
    row.Attach(static_cast<IUIComponent*>(GetBagPointer(bag, L"ui_component_ptr")));
    // Indexed by direction, then by kind. The columns rely on TransferKind numbering file, offline
    // file and folder as 0, 1 and 2; for example a sent folder picks commands[1][2].
    static const LONG commands[2][3] = {{FTR_CMD_RECV_FILE, FTR_CMD_RECV_OFFLINE, FTR_CMD_RECV_FOLDER},
                                        {FTR_CMD_SEND_FILE, FTR_CMD_SEND_OFFLINE, FTR_CMD_SEND_FOLDER}};
    IXParamPtr start = StringBag(L"session_id", sid);
    SetBagString(start, L"file_name", L"a.txt");
    EXPECT_EQ(Exec(row, commands[sending][static_cast<int>(kind)], start), S_OK);
    return dynamic_cast<CFileTransferPanelItem*>(row.p);
  }
  // "h=<height> img=<image> " then the visible children with their
  // caption and, for the status text, its left, width and colour.
  static std::wstring Look(CFileTransferPanelItem* row) {
    std::wstring out = L"h=" + std::to_wstring(CUICallHelper(row).get_Height());
    _variant_t image;
    // The image is read even when its control is hidden, so "img=" shows the last one set. A
    // transferring row still says waiting.gif although info_view_image is missing from its list of
    // visible children.
    row->UIGetChildComponentByName(L"info_view_image")->UIProperty()->GetProperty(L"Image", &image);
    std::wstring path = image.vt == VT_BSTR ? image.bstrVal : L"";
    // Only the part after the last backslash is kept, so the result does not depend on where the
    // theme folder lies.
    const size_t cut = path.rfind(L'\\');
    out += L" img=" + (cut == std::wstring::npos ? path : path.substr(cut + 1));
    for (LPCWSTR name : kWatched) {
      IUIComponent* c = row->UIGetChildComponentByName(name);
      if (!c || !c->UIIsVisible()) continue;
      out += std::wstring(L" ") + name;
      const std::wstring caption = ChildText(row, name);
      // An empty caption leaves the bare name, and the size text is left out on purpose, so that
      // the expected strings need not contain a size.
      if (!caption.empty() && wcscmp(name, L"file_size_text") != 0) out += L"(" + caption + L")";
    }
    return out;
  }
  // Applies a status in the order the row needs: the value is set first, because ChangeStatus uses
  // it to build the text.
  template <class S>
  static void Go(CFileTransferPanelItem* row, LONG value = 0) {
    boost::shared_ptr<S> s(new S);
    s->SetValue(value);
    row->ChangeStatus(s);
  }
};

TEST_F(FtPresentation, LiveStates) {
  CFileTransferPanelItem* send = Row(TransferKind::File, L"f1", true);
  EXPECT_EQ(Look(send),
            L"h=88 img=waiting.gif file_name progress_view info_view_image info_view_text(等待对方接收) file_size_text "
            L"cur_file_txt right_btn(取消) offlinefile_btn(转离线发送)");
  Go<CSendTransferingStatus>(send);  // keeps the Cancel button of the waiting state
  EXPECT_EQ(Look(send), L"h=88 img=waiting.gif file_name progress_view speed_text info_view_text file_size_text cur_file_txt "
                        L"right_btn(取消)");
  RECT r{};
  CUICallHelper(send->UIGetChildComponentByName(L"info_view_text")).UIGetRect(&r);
  // While sending, the status text moves to the right to make room for the speed: it covers 120 to
  // 270, where the waiting state has it at 30.
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.right - r.left, 150);

  CFileTransferPanelItem* off = Row(TransferKind::OfflineFile, L"o1", false);
  EXPECT_EQ(Look(off),
            L"h=88 img= file_name type_text(离线文件) progress_view date_text(有效期至 1970/01/01) info_view_text "
            L"file_size_text cur_file_txt left_btn(接收) middle_btn(另存为) right_btn(拒绝) delay_btn(延迟接收)");
  CUICallHelper(off->UIGetChildComponentByName(L"right_btn")).UIGetRect(&r);
  // A waiting offline file has a fourth button, so the first three close up from the left at 10,
  // 50 and 90. For other kinds this button sits at 246.
  EXPECT_EQ(r.left, 90);
  EXPECT_EQ(r.top, 64);
  // Connecting hides the choices for receiving and leaves Cancel, while the type and the expiry
  // date stay visible.
  Go<CRecvConnectingStatus>(off);
  EXPECT_EQ(Look(off),
            L"h=88 img=waiting.gif file_name type_text(离线文件) progress_view date_text(有效期至 1970/01/01) "
            L"info_view_image info_view_text(正在连接…) file_size_text cur_file_txt right_btn(取消)");
}

TEST_F(FtPresentation, EndStates) {
  // The value goes into the text where a state has a place for it, as with the 3 days of the
  // uploaded offline file. State 12 appears twice because a file gets a retry button and a folder
  // does not. Long texts raise the row from 60 to 77.
  const struct {
    TransferKind kind;
    bool sending;
    int state;  // R number, 0 for CFileCheck-free cases below
    LONG value;
    const wchar_t* look;
  } cases[] = {
      {TransferKind::File, true, 4, 0,
       L"h=60 img=failed.png file_name info_view_image info_view_text(文件发送失败) right_btn(重试)"},
      {TransferKind::Folder, true, 12, 0,
       L"h=60 img=failed.png file_name info_view_image info_view_text(文件夹无效，无法发送)"},
      {TransferKind::File, true, 12, 0,
       L"h=60 img=failed.png file_name info_view_image info_view_text(文件无效，无法发送) right_btn(重试)"},
      {TransferKind::OfflineFile, true, 8, 3,
       // The waiting state's offline button stays: no state between hid it.
       L"h=60 img=success.png file_name info_view_image info_view_text(离线文件已上传，保存3天) offlinefile_btn(转离线发送)"},
      {TransferKind::File, false, 7, 0,
       L"h=77 img=failed.png file_name info_view_image "
       L"info_view_text(文件太大，无法传输，请使用离线文件或压缩后再发送) cur_file_txt"},
      {TransferKind::File, false, 9, 0,
       L"h=60 img=success.png file_name info_view_image info_view_text(文件接收完成) cur_file_txt middle_btn(打开) "
       L"right_btn(打开文件夹)"},
  };
  int n = 0;
  for (const auto& k : cases) {
    CFileTransferPanelItem* row = Row(k.kind, L"s" + std::to_wstring(n++), k.sending);
    // The state number is a template argument and has to be known at compile time, so each number
    // used in the table needs its own case.
    switch (k.state) {
      case 4: Go<CRemainsStatus<4>>(row); break;
      case 7: Go<CRemainsStatus<7>>(row); break;
      case 8: Go<CRemainsStatus<8>>(row, k.value); break;
      case 9: Go<CRemainsStatus<9>>(row); break;
      case 12: Go<CRemainsStatus<12>>(row); break;
    }
    EXPECT_EQ(Look(row), k.look) << k.state;
  }
}

TEST_F(FtPresentation, FoldersReceivedWholeOrInPart) {
  CFileTransferPanelItem* whole = Row(TransferKind::Folder, L"d1", false);
  Go<CRemainsStatus<9>>(whole);
  EXPECT_EQ(Look(whole), L"h=60 img=success.png file_name info_view_image info_view_text(文件夹接收完成) "
                         L"right_btn(打开)");
  CFileTransferPanelItem* part = Row(TransferKind::Folder, L"d2", false);
  // Must be cleared before the status is applied, since the row asks its session at that moment
  // whether everything arrived. The answer selects between the success and warning looks.
  World().FindSession(L"d2")->allFilesReceived = false;
  Go<CRemainsStatus<9>>(part);
  EXPECT_EQ(Look(part), L"h=60 img=warning.png file_name info_view_image info_view_text(文件夹部分接收完成) "
                        L"middle_btn(未完成文件) right_btn(打开)");
  CFileTransferPanelItem* sent = Row(TransferKind::Folder, L"d3", true);
  World().FindSession(L"d3")->allFilesReceived = false;
  // A partly sent folder offers its unfinished files on the right button, where a partly received
  // one uses the middle button and keeps the right one for opening.
  Go<CRemainsStatus<8>>(sent);
  EXPECT_EQ(Look(sent), L"h=60 img=warning.png file_name info_view_image info_view_text(文件夹部分发送完成) "
                        L"right_btn(未完成文件) offlinefile_btn(转离线发送)");
  // A folder session that cannot tell: the complete look, no button that
  // could not work.
  CFileTransferPanelItem* unknown = Row(TransferKind::Folder, L"d4", false);
  World().FindSession(L"d4")->allFilesReceived = false;
  // The flag alone would give the partial look. The failing query hides that answer from the row,
  // so it must fall back to the complete one.
  Log().SetFailure(L"FolderSession.IsAllFilesReceived", E_FAIL);
  Go<CRemainsStatus<9>>(unknown);
  EXPECT_EQ(Look(unknown), L"h=60 img=success.png file_name info_view_image info_view_text(文件夹接收完成) "
                           L"right_btn(打开)");
  // R22 of a file keeps the text it had.
  CFileTransferPanelItem* file = Row(TransferKind::File, L"f9", true);
  Go<CRemainsStatus<22>>(file);
  EXPECT_EQ(ChildText(file, L"info_view_text"), L"等待对方接收");
}

TEST_F(FtPresentation, LineSpacingOnlyBeforeVista) {
  for (DWORD major : {5u, 6u}) {
    // The version has to be set before the status is applied, because the line spacing is decided
    // then.
    qz::os::SetVersion(major, 1, 2600);
    CFileTransferPanelItem* row = Row(TransferKind::File, L"v" + std::to_wstring(major), false);
    Go<CRemainsStatus<13>>(row);
    IUIComponent* text = row->UIGetChildComponentByName(L"info_view_text");
    EXPECT_EQ(CUICallHelper(text).get_Height(), 36);
    _variant_t spacing;
    text->UIProperty()->GetProperty(L"LineSpacing", &spacing);
    // Version 5 gets a spacing of 5 and version 6 gets 0; the boundary is the major number alone,
    // and the text height of 36 is the same for both.
    EXPECT_EQ(VariantToInt(spacing), major < 6 ? 5 : 0) << major;
  }
}

}  // namespace
}  // namespace fttest

namespace fttest {
namespace {

// Does for a state number what Go does for a status type, with the value again set before the
// change.
template <int N>
void GoEnd(CFileTransferPanelItem* row, LONG value) {
  boost::shared_ptr<CRemainsStatus<N>> s(new CRemainsStatus<N>);
  s->SetValue(value);
  row->ChangeStatus(s);
}
// Turns a run-time number into a template argument by trying N = 1, 2, 3 and so on until it equals
// n. For n = 3 the first two steps recurse and the third applies CRemainsStatus<3>.
template <int N>
void GoEndN(int n, CFileTransferPanelItem* row, LONG value) {
  // Ends the recursion at compile time: for N = 23 the body is dropped, so no further template is
  // created. A number outside 1 to 22 matches nothing and leaves the row unchanged, so the table
  // must stay within that range.
  if constexpr (N <= 22) {
    if (n == N) return GoEnd<N>(row, value);
    GoEndN<N + 1>(n, row, value);
  }
}

// Every end state of a file row (and a folder row where the texts branch):
// the height, the image and the status text after a waiting state.
TEST_F(FtPresentation, EveryEndState) {
  // States 9 and 12 are not listed because the EndStates test covers them. The others appear once,
  // with the kind and direction given here; where file and folder texts differ, as in states 6 and
  // 7, the kind selects the wording.
  const struct {
    int n;
    TransferKind kind;
    bool sending;
    int height;
    const wchar_t* image;
    const wchar_t* text;
  } cases[] = {
      {1, TransferKind::File, true, 60, L"failed.png", L"对方拒绝接收文件"},
      {2, TransferKind::File, false, 60, L"failed.png", L"对方取消了文件传输"},
      {3, TransferKind::File, true, 60, L"failed.png", L"对方取消了文件传输"},
      {4, TransferKind::Folder, true, 60, L"failed.png", L"文件夹发送失败"},
      {5, TransferKind::Folder, false, 60, L"failed.png", L"文件夹接收失败"},
      {6, TransferKind::File, true, 77, L"failed.png", L"文件太大，无法传输，请使用离线文件或压缩后再发送"},
      {7, TransferKind::Folder, false, 77, L"failed.png", L"文件夹太大，无法传输，请分批发送"},
      {8, TransferKind::File, true, 60, L"success.png", L"文件发送完成"},
      {10, TransferKind::Folder, true, 60, L"failed.png", L"对方拒绝了全部文件夹"},
      {11, TransferKind::File, true, 60, L"failed.png", L"对方因安全原因拒绝接收"},
      {13, TransferKind::File, false, 77, L"failed.png", L"文件无效，接收失败，请让对方重新发送"},
      {14, TransferKind::File, true, 60, L"failed.png", L"超出个人空间上限（9 MB），发送失败"},
      {15, TransferKind::File, true, 60, L"failed.png", L"超出文件个数上限（9 个），发送失败"},
      {16, TransferKind::Folder, true, 60, L"failed.png", L"对方版本不支持接收文件夹"},
      {17, TransferKind::Folder, true, 60, L"failed.png", L"文件夹为空，无法发送"},
      {18, TransferKind::File, false, 60, L"failed.png", L"磁盘空间不足，接收失败"},
      {19, TransferKind::File, false, 60, L"failed.png", L"超出磁盘限制，接收失败"},
      {20, TransferKind::File, false, 60, L"failed.png", L"对方已转为离线文件接收"},
      {21, TransferKind::File, true, 60, L"failed.png", L"文件已存在（9）"},
      {22, TransferKind::Folder, true, 60, L"failed.png", L"文件夹太大，无法发送"},
  };
  int k = 0;
  for (const auto& c : cases) {
    CFileTransferPanelItem* row = Row(c.kind, L"e" + std::to_wstring(k++), c.sending);
    // The same value 9 goes to each state. It appears in the texts of 14, 15 and 21, the ones with
    // a place for a number, and must leave the others alone; state 8 of a plain file, for example,
    // shows no days.
    GoEndN<1>(c.n, row, 9);
    SCOPED_TRACE("R" + std::to_string(c.n));
    EXPECT_EQ(CUICallHelper(row).get_Height(), c.height);
    const std::wstring look = Look(row);
    EXPECT_NE(look.find(std::wstring(L"img=") + c.image), std::wstring::npos) << qz::WideToUtf8(look);
    EXPECT_EQ(ChildText(row, L"info_view_text"), c.text);
    // The progress bar was visible in the waiting state, so its absence shows that the end state
    // really took effect.
    EXPECT_FALSE(ChildVisible(row, L"progress_view"));
  }
}

}  // namespace
}  // namespace fttest

namespace fttest {
namespace {

// The children a state lays out, and which of them carry a status colour.
const wchar_t* const kPlaced[] = {L"info_view_image", L"info_view_text", L"file_size_text", L"speed_text",
                                  L"left_btn",        L"middle_btn",     L"right_btn",      L"offlinefile_btn"};

LONG IntProperty(IUIComponent* c, LPCWSTR name) {
  _variant_t v;
  c->UIProperty()->GetProperty(name, &v);
  return VariantToInt(v);
}

// "h=<height>" then each visible laid-out child as name(left,top,width) and,
// for texts, the alignment and colour: "a2#4a4a4a".
std::wstring Geometry(CFileTransferPanelItem* row) {
  std::wstring out = L"h=" + std::to_wstring(CUICallHelper(row).get_Height());
  // The order of kPlaced fixes the order of the output, and hidden children are skipped, so a
  // button that appears by mistake changes the string as much as one that moves.
  for (LPCWSTR name : kPlaced) {
    IUIComponent* c = row->UIGetChildComponentByName(name);
    if (!c || !c->UIIsVisible()) continue;
    RECT r{};
    CUICallHelper(c).UIGetRect(&r);
    out += std::wstring(L" ") + name + L"(" + std::to_wstring(IntProperty(c, L"Left")) + L"," +
           std::to_wstring(IntProperty(c, L"Top")) + L"," + std::to_wstring(r.right - r.left) + L")";
    // Only the three text controls have "_text" in their names; the image and the buttons get no
    // alignment or colour.
    if (wcsstr(name, L"_text")) {
      wchar_t colour[16];
      // The mask keeps the low 24 bits, so a negative number or one with a high byte still prints
      // six digits: 0xFF808080 becomes #808080.
      swprintf(colour, 16, L"#%06lx", static_cast<unsigned long>(IntProperty(c, L"TextColor")) & 0xFFFFFFul);
      out += L"a" + std::to_wstring(IntProperty(c, L"TextAlignX")) + colour;
    }
  }
  return out;
}

using Step = void (*)(CFileTransferPanelItem*);

TEST_F(FtPresentation, PositionsAndColoursOfEveryStateAndKind) {
  // Each expected string is complete, so one moved control fails its case. The size text also
  // tells the direction by its colour, #4a4a4a for sending and #6b5a50 for receiving. The steps
  // are lambdas without captures, which is what lets them convert to the plain function pointer in
  // Step.
  const struct {
    const char* name;
    TransferKind kind;
    bool sending;
    Step go;  // from the waiting state; null stays there
    const wchar_t* geometry;
  } cases[] = {
      {"SendW file", TransferKind::File, true, nullptr,
       L"h=88 info_view_image(8,47,16) info_view_text(30,47,110)a0#808080 "
       L"file_size_text(195,47,75)a2#4a4a4a right_btn(246,64,40) offlinefile_btn(164,64,70)"},
      {"SendW offline", TransferKind::OfflineFile, true, nullptr,
       L"h=88 info_view_image(8,47,16) info_view_text(30,47,110)a0#808080 "
       L"file_size_text(195,47,75)a2#4a4a4a right_btn(246,64,40) offlinefile_btn(164,64,70)"},
      {"SendW folder", TransferKind::Folder, true, nullptr,
       L"h=88 info_view_image(8,47,16) info_view_text(30,47,110)a0#808080 "
       L"file_size_text(195,47,75)a2#4a4a4a right_btn(246,64,40) offlinefile_btn(164,64,70)"},
      {"RecvW file", TransferKind::File, false, nullptr,
       L"h=88 info_view_text(30,47,110)a0#808080 file_size_text(195,47,75)a2#6b5a50 left_btn(120,64,40) "
       L"middle_btn(164,64,40) right_btn(246,64,40)"},
      {"RecvW offline", TransferKind::OfflineFile, false, nullptr,
       L"h=88 info_view_text(30,47,110)a0#4a4a4a file_size_text(195,47,75)a2#6b5a50 left_btn(10,64,40) "
       L"middle_btn(50,64,40) right_btn(90,64,40)"},
      {"RecvW folder", TransferKind::Folder, false, nullptr,
       L"h=88 info_view_text(30,47,110)a0#808080 file_size_text(195,47,75)a2#6b5a50 left_btn(120,64,40) "
       L"middle_btn(164,64,40) right_btn(246,64,40)"},
      {"SendC file", TransferKind::File, true, [](CFileTransferPanelItem* r) { Go<CSendConnectingStatus>(r); },
       L"h=88 info_view_image(8,47,16) info_view_text(30,47,110)a0#808080 "
       L"file_size_text(195,47,75)a2#4a4a4a right_btn(246,64,40)"},
      {"RecvC offline", TransferKind::OfflineFile, false,
       [](CFileTransferPanelItem* r) { Go<CRecvConnectingStatus>(r); },
       L"h=88 info_view_image(8,47,16) info_view_text(30,47,110)a0#808080 "
       L"file_size_text(195,47,75)a2#6b5a50 right_btn(246,64,40)"},
      {"SendT folder", TransferKind::Folder, true, [](CFileTransferPanelItem* r) { Go<CSendTransferingStatus>(r); },
       L"h=88 info_view_text(120,47,150)a2#4a4a4a file_size_text(10,64,120)a0#4a4a4a "
       L"speed_text(10,47,110)a0#a6948a right_btn(246,64,40)"},
      {"RecvT offline", TransferKind::OfflineFile, false,
       [](CFileTransferPanelItem* r) { Go<CRecvTransferingStatus>(r); },
       L"h=88 info_view_text(120,47,150)a2#4a4a4a file_size_text(10,64,120)a0#6b5a50 "
       L"speed_text(10,47,110)a0#a6948a right_btn(246,64,40)"},
      {"R1 file", TransferKind::File, true, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<1>>(r); },
       L"h=60 info_view_image(8,33,16) info_view_text(30,33,240)a0#808080"},
      {"R4 file", TransferKind::File, true, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<4>>(r); },
       L"h=60 info_view_image(8,33,16) info_view_text(30,33,150)a0#808080 right_btn(246,33,40)"},
      {"R12 folder", TransferKind::Folder, true, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<12>>(r); },
       L"h=60 info_view_image(8,33,16) info_view_text(30,33,150)a0#808080"},
      {"R6 file", TransferKind::File, true, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<6>>(r); },
       L"h=77 info_view_image(8,33,16) info_view_text(30,33,240)a0#808080"},
      {"R13 file", TransferKind::File, false, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<13>>(r); },
       L"h=77 info_view_image(8,33,16) info_view_text(30,33,240)a0#808080"},
      {"R8 offline", TransferKind::OfflineFile, true, [](CFileTransferPanelItem* r) {
         // Passing through the transferring state hides the button for offline sending. Going
         // straight from waiting to state 8 would leave it visible, as the EndStates case for this
         // state expects.
         Go<CSendTransferingStatus>(r);
         Go<CRemainsStatus<8>>(r);
       },
       L"h=60 info_view_image(8,33,16) info_view_text(30,33,240)a0#808080"},
      {"R8 folder", TransferKind::Folder, true, [](CFileTransferPanelItem* r) {
         // The detour serves the same purpose here. The session's allFilesReceived flag is left
         // alone, so the row gets the complete look without a button for unfinished files.
         Go<CSendTransferingStatus>(r);
         Go<CRemainsStatus<8>>(r);
       },
       L"h=60 info_view_image(8,33,16) info_view_text(30,33,240)a0#808080"},
      {"R9 file", TransferKind::File, false, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<9>>(r); },
       L"h=60 info_view_image(8,33,16) info_view_text(30,33,150)a0#808080 middle_btn(170,33,40) "
       L"right_btn(210,33,60)"},
      {"R9 offline", TransferKind::OfflineFile, false, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<9>>(r); },
       L"h=60 info_view_image(8,33,16) info_view_text(30,33,150)a0#808080 middle_btn(170,33,40) "
       L"right_btn(210,33,60)"},
      {"R9 folder", TransferKind::Folder, false, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<9>>(r); },
       L"h=60 info_view_image(8,33,16) info_view_text(30,33,150)a0#808080 right_btn(246,33,40)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter gives each case a fresh session id, and rows of earlier cases stay in the list,
    // so positions must not depend on how many rows come before.
    CFileTransferPanelItem* row = Row(c.kind, L"g" + std::to_wstring(n++), c.sending);
    if (c.go) c.go(row);
    EXPECT_EQ(qz::WideToUtf8(Geometry(row)), qz::WideToUtf8(c.geometry));
  }
}

// The states that give a button a tooltip, with the text's key.
TEST_F(FtPresentation, ButtonToolTips) {
  // The button differs by state: the partly received folder has its tip on the middle button, the
  // other three on the right one. The key names the localized text rather than the text itself.
  const struct {
    const char* name;
    TransferKind kind;
    bool sending, partly;
    Step go;
    LPCWSTR button, key;
  } cases[] = {
      {"R4 file", TransferKind::File, true, false, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<4>>(r); },
       L"right_btn", L"file_tans_resend"},
      {"R12 file", TransferKind::File, true, false, [](CFileTransferPanelItem* r) { Go<CRemainsStatus<12>>(r); },
       L"right_btn", L"file_tans_resend"},
      {"R8 folder in part", TransferKind::Folder, true, true,
       [](CFileTransferPanelItem* r) { Go<CRemainsStatus<8>>(r); }, L"right_btn",
       L"send_folder_transmission_partly_finished_tips"},
      {"R9 folder in part", TransferKind::Folder, false, true,
       [](CFileTransferPanelItem* r) { Go<CRemainsStatus<9>>(r); }, L"middle_btn",
       L"recv_folder_transmission_partly_finished_tips"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring sid = L"t" + std::to_wstring(n++);
    CFileTransferPanelItem* row = Row(c.kind, sid, c.sending);
    // Has to happen before the step runs, because applying the status is what reads the flag.
    if (c.partly) World().FindSession(sid)->allFilesReceived = false;
    c.go(row);
    _variant_t tip;
    row->UIGetChildComponentByName(c.button)->UIProperty()->GetProperty(L"ToolTip", &tip);
    // Stops the test unless the property holds a string, since bstrVal is read below and means
    // nothing for another variant type.
    ASSERT_EQ(tip.vt, VT_BSTR);
    const std::wstring expected = static_cast<LPCWSTR>(LoadLocalizedString(c.key));
    // Without this check a missing text and a missing tooltip could both be empty and would
    // compare as equal.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(std::wstring(tip.bstrVal), expected);
  }
}

}  // namespace
}  // namespace fttest
