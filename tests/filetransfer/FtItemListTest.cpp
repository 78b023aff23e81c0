/*
 * Drives the transfer list through its commands and window messages, then checks the file name
 * label by itself. Rows are keyed by session id: a command takes the id in a property bag and
 * answers with a result code and, for add and find, a row pointer in that same bag. A row counts
 * as waiting while its left button is visible, so the tests show that button by hand to set up
 * counting and declining. The label tests create their component inside a page that has no chat
 * bound.
 */
#include <gtest/gtest.h>

#include "filetransfer/FileNameLabel.h"
#include "filetransfer/FtPageSupport.h"
#include "filetransfer/TransferRecords.h"
#include "win/ShellIcons.h"

namespace fttest {
namespace {

class FtItemList : public FtPageTest {
 protected:
  void SetUp() override {
    FtPageTest::SetUp();
    LoadPanel(L"peer1");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use List() without
    // checking it again.
    ASSERT_NE(List(), nullptr);
  }
  // Command 37 for `sid`; the row handed back (adopting the reference of a
  // new row).
  HRESULT Add(const std::wstring& sid, IUIComponent** row = nullptr) {
    IXParamPtr bag = StringBag(L"session_id", sid);
    SetBagTyped(bag, L"type", VT_INT, 1);
    const HRESULT hr = Exec(List(), FTL_CMD_ADD_ITEM, bag);
    auto* got = static_cast<IUIComponent*>(GetBagPointer(bag, L"ui_component_ptr"));
    if (row) *row = got;
    // S_OK means a new row, whose reference belongs to the caller. An existing row comes back with
    // S_FALSE and must not be released here.
    if (hr == S_OK && got) got->Release();
    return hr;
  }
  int ScrollPos() { return GetScrollPos(List()->GetHWND(), SB_VERT); }
  // One letter per row, T when its separator shows. The separator belongs under every row but the
  // last, so three rows give "TTF".
  std::string Showable() {
    std::string out;
    for (size_t i = 0; i < List()->GetRowCount(); ++i) out += ChildVisible(Row(i), L"bottom_line") ? "T" : "F";
    return out;
  }
};

TEST_F(FtItemList, AddFindsExistingRowsAndKeepsCase) {
  IUIComponent* first = nullptr;
  EXPECT_EQ(Add(L"a", &first), S_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(List()->UIIsVisible());
  IUIComponent* again = nullptr;
  EXPECT_EQ(Add(L"a", &again), S_FALSE);
  EXPECT_EQ(again, first);
  EXPECT_EQ(List()->GetRowCount(), 1u);
  EXPECT_EQ(Add(L"A"), S_OK);  // case matters
  EXPECT_EQ(List()->GetRowCount(), 2u);

  IXParamPtr find = StringBag(L"session_id", L"A");
  EXPECT_EQ(Exec(List(), FTL_CMD_FIND_ITEM, find), S_OK);
  auto* found = static_cast<IUIComponent*>(GetBagPointer(find, L"ui_component_ptr"));
  EXPECT_EQ(found, List()->GetRow(1));
  // A successful find also hands out a reference, which has to be given back.
  found->Release();
  IXParamPtr missing = StringBag(L"session_id", L"zz");
  EXPECT_EQ(Exec(List(), FTL_CMD_FIND_ITEM, missing), E_FAIL);
  EXPECT_EQ(GetBagPointer(missing, L"ui_component_ptr"), nullptr);
}

TEST_F(FtItemList, BadBagsAndCounts) {
  EXPECT_EQ(Exec(List(), FTL_CMD_ADD_ITEM, nullptr), E_QZ_INVALIDARG);
  EXPECT_EQ(Exec(List(), FTL_CMD_REMOVE_ITEM, nullptr), E_QZ_INVALIDARG);
  EXPECT_EQ(Exec(List(), FTL_CMD_FIND_ITEM, nullptr), E_POINTER);
  EXPECT_EQ(Exec(List(), FTL_CMD_COUNT_ITEMS, nullptr), E_POINTER);
  EXPECT_EQ(Exec(List(), FTL_CMD_SET_REPORT, nullptr), E_POINTER);
  EXPECT_EQ(Exec(List(), FTL_CMD_REMOVE_ITEM, StringBag(L"session_id", L"none")), S_FALSE);
  Add(L"a");
  Add(L"b");
  Add(L"c");
  Row(1)->UIGetChildComponentByName(L"left_btn")->UIShowComponent(TRUE);  // waits to be received
  // Type 0 counts all three rows and type 1 just the one with a visible left button. Type 2 is not
  // a known filter: the command still succeeds but writes no count, which -1 stands for here.
  const struct {
    LONG type;
    LONG count;
  } cases[] = {{0, 3}, {1, 1}, {2, -1}};
  for (const auto& k : cases) {
    IXParamPtr bag = NewXParamPtr();
    SetBagTyped(bag, L"type", VT_UINT, k.type);
    EXPECT_EQ(Exec(List(), FTL_CMD_COUNT_ITEMS, bag), S_OK);
    _variant_t v;
    bag->GetValue(L"count", &v);
    if (k.count < 0) {
      EXPECT_EQ(v.vt, VT_EMPTY);
    } else {
      EXPECT_EQ(v.vt, VT_UINT);
      EXPECT_EQ(static_cast<LONG>(v.uintVal), k.count);
    }
  }
}

TEST_F(FtItemList, BottomLinesAndScrolling) {
  Add(L"a");
  EXPECT_EQ(Showable(), "F");
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(List()->GetHWND(), SB_VERT, &info);
  RECT client{};
  GetClientRect(List()->GetHWND(), &client);
  // The largest position Windows allows is nMax - nPage + 1, here (bottom - 1) - bottom + 1 = 0,
  // so the wheel message below cannot move the list.
  EXPECT_EQ(info.nMax, client.bottom - 1);  // shorter content: the page less one
  EXPECT_EQ(static_cast<LONG>(info.nPage), client.bottom);
  SendMessageW(List()->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(ScrollPos(), 0);
  Add(L"b");
  Add(L"c");
  EXPECT_EQ(Showable(), "TTF");
  EXPECT_EQ(Exec(List(), FTL_CMD_REMOVE_ITEM, StringBag(L"session_id", L"c")), S_OK);
  EXPECT_EQ(Showable(), "TF");
  for (int i = 0; i < 10; ++i) Add(L"r" + std::to_wstring(i));
  const int bottom = ScrollPos();
  EXPECT_GT(bottom, 0);  // scrolled to the newest row
  RECT last{};
  CUICallHelper(List()->GetRow(List()->GetRowCount() - 1)).UIGetRect(&last);
  // The row's rectangle already includes the scroll offset, so the newest row ends flush with the
  // client area.
  EXPECT_EQ(last.bottom, client.bottom);
  SendMessageW(List()->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(ScrollPos(), bottom - FT_LIST_LINE_STEP);
  SendMessageW(List()->GetHWND(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(ScrollPos(), 0);
  SendMessageW(List()->GetHWND(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(ScrollPos(), FT_LIST_LINE_STEP);
  SendMessageW(List()->GetHWND(), WM_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_EQ(ScrollPos(), FT_LIST_LINE_STEP);
  EXPECT_EQ(Add(L"r3"), S_FALSE);  // an existing row does not scroll
  EXPECT_EQ(ScrollPos(), FT_LIST_LINE_STEP);
}

TEST_F(FtItemList, DeclineAllSurvivesRowsLeavingDuringTheWalk) {
  for (const wchar_t* sid : {L"s1", L"s2", L"s3"}) {
    Offer(TransferKind::File, sid, L"a.txt", 10);
    ASSERT_EQ(Exec(panel, FTP_CMD_RECV_FILE, EventBag(sid)), S_OK);
  }
  for (size_t i = 0; i < 3; ++i) Row(i)->UIGetChildComponentByName(L"left_btn")->UIShowComponent(TRUE);
  Log().Clear();
  // Each row declines and clears itself through the bus while the list walks.
  EXPECT_EQ(Exec(List(), FTL_CMD_DECLINE_WAITING, NewXParamPtr()), S_OK);
  // The list shrinks from three rows to none during the walk. Stepping by index over the live list
  // would miss s2, which moves to index 0 once s1 has gone.
  EXPECT_EQ(List()->GetRowCount(), 0u);
  EXPECT_EQ(Calls(L"FileSession.Decline").size(), 3u);
}

class FtFileNameLabel : public FtPageTest {
 protected:
  CFileNameLabel* Make(int height) {
    IXParamPtr bag = NewXParamPtr();
    SetXParamLeft(bag, 0);
    SetXParamTop(bag, 0);
    SetXParamWidth(bag, 200);
    SetXParamHeight(bag, height);
    IUIComponent* c = nullptr;
    LoadPanel();
    EXPECT_EQ(CUIHelper::CreateComponent(L"FileNameLabel", bag, panel, &c), S_OK);
    label_.Attach(c);
    return dynamic_cast<CFileNameLabel*>(c);
  }
  CComPtr<IUIComponent> label_;
  void TearDown() override {
    // The label goes first, while the panel that is its parent still exists; the base TearDown
    // destroys that panel.
    if (label_) label_->DestroyComponent();
    label_.Release();
    FtPageTest::TearDown();
  }
};

TEST_F(FtFileNameLabel, NamesIconsAndSizes) {
  CFileNameLabel* label = Make(20);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->SetFileName(_variant_t(L"photos\\")), S_OK);
  EXPECT_EQ(label->Name(), L"photos");
  ASSERT_NE(label->Icon(), nullptr);
  EXPECT_EQ(label->SetIconSize(_variant_t(32L)), E_FAIL);  // VT_I4 is refused
  // A _variant_t built from a long carries VT_I4, so this variant is filled by hand to carry
  // VT_INT.
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_INT;
  // Size 0 reports no icon area, 32 is taken as it is, and 24 falls back to 16.
  for (const auto& [size, side] : {std::pair{0, 0}, {32, 32}, {24, 16}}) {
    v.intVal = size;
    EXPECT_EQ(label->SetIconSize(v), S_OK);
    EXPECT_EQ(label->IconWidth(), side);
    EXPECT_EQ(label->IconHeight(), side);
  }
  IXParamPtr bag = StringBag(L"full_file_name", L"季度报告.docx");
  EXPECT_EQ(Exec(label, CFileNameLabel::kCmdSetFullFileName, bag), S_OK);
  EXPECT_EQ(label->Name(), L"photos");  // the icon changes, the name stays
}

}  // namespace
}  // namespace fttest
