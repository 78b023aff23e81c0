// The history tree: its records (bag layout, readers, writers) and its
// rows (drawing, tree marks and their press areas, the bus messages each
// press sends, renames).
#include <gtest/gtest.h>

#include "RowFixtures.h"
#include "frame/NodeHelpers.h"
#include "items/HisRecords.h"
#include "items/HisTreeItems.h"
#include "items/ItemFactory.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;

using rowtest::WithEditor;

class HisRowsTest : public rowtest::BusRowTest {
 protected:
  HisRowsTest() : BusRowTest({L"lbtndown", L"rbtndown", L"hislbtndown", L"hisrbtndown"}) {}
  // The names of the children of the bag's root, in order.
  static std::vector<std::wstring> Keys(IXParam* bag) {
    std::vector<std::wstring> out;
    XParamNodePtr root;
    if (!bag || FAILED(bag->GetRoot(&root)) || !root) return out;
    for (int i = 0; i < root->GetChildCount(); ++i) {
      XParamNodePtr child;
      root->GetChild(i, &child);
      out.emplace_back(child->GetName());
    }
    return out;
  }
  // A bag laid out as the host writes one.
  static CComPtr<IXParam> HostBag(std::initializer_list<std::pair<LPCWSTR, LPCWSTR>> texts) {
    CComPtr<IXParam> bag;
    bag.Attach(NewXParamPtr().Detach());
    XParamNodePtr root;
    bag->GetRoot(&root);
    for (const auto& [key, text] : texts) {
      XParamNodePtr child;
      root->CreateNode(&child);
      child->SetName(key, -1);
      child->SetText(text, -1);
      root->AppendChild(child);
    }
    return bag;
  }
  template <class Row>
  Row* Make(int depth = 0) {
    return Keep(Row::_CreateInstance(), RECT{0, 0, 200, 22}, depth);
  }

  // The date group and the special row put the editor exactly over the row
  // with the caption and leave the text unselected; the plain group selects
  // all of it (command 155). A failed editor is answered as it failed.
  template <class Row>
  void CheckRename(bool selectsAll) {
    auto* row = new WithEditor<Row>;
    row->InternalAddRef();
    Keep(row, RECT{0, 0, 200, 22});
    row->SetItemName(L"Yesterday");
    rowtest::CheckRenameEditor(row, 4, 66, 180, 22, selectsAll ? std::vector<LONG>{155} : std::vector<LONG>{},
                               [&](IUIComponent* edit, IUIComponent* opened) {
                                 EXPECT_EQ(edit, opened);
                                 EXPECT_EQ(E_QZ_INVALIDARG, row->BeginRename(0, nullptr, &opened));
                               });
  }
};

// ---- records ------------------------------------------------------------------------------------

TEST_F(HisRowsTest, RecordsRoundTripWithEveryKey) {
  HisContactInfo contact;
  contact.str2 = L"cnolvchnamy";  // only the uid
  IXParam* raw = nullptr;
  ASSERT_EQ(S_OK, WriteHisContactInfo(&raw, contact));
  CComPtr<IXParam> bag;
  bag.Attach(raw);
  EXPECT_EQ((std::vector<std::wstring>{L"msg", L"uid", L"dispName", L"portrait"}), Keys(bag));
  HisContactInfo back;
  back.str1 = L"kept?";
  ASSERT_EQ(S_OK, ReadHisContactInfo(bag, &back));
  EXPECT_EQ(CString(L""), back.str1) << "the empty msg was written";
  EXPECT_EQ(CString(L"cnolvchnamy"), back.str2);

  HisDateGroupInfo range;
  range.msg = L"his";
  range.startTime = static_cast<LONGLONG>(0x8000000000000001ull);
  range.stopTime = -1;
  ASSERT_EQ(S_OK, WriteHisDateGroupInfo(&raw, range));
  bag.Attach(raw);
  EXPECT_EQ((std::vector<std::wstring>{L"msg", L"type", L"startTime", L"stopTime"}), Keys(bag));
  HisDateGroupInfo read;
  ASSERT_EQ(S_OK, ReadHisDateGroupInfo(bag, &read));
  EXPECT_EQ(L"his", std::wstring(read.msg.GetString()));
  EXPECT_EQ(0, read.type);
  EXPECT_EQ(range.startTime, read.startTime);
  EXPECT_EQ(-1, read.stopTime);

  // A host bag without "type" keeps 0; the special record's type is text.
  HisDateGroupInfo partial;
  partial.type = 9;
  ASSERT_EQ(S_OK, ReadHisDateGroupInfo(HostBag({{L"msg", L"m"}, {L"startTime", L"12"}}), &partial));
  EXPECT_EQ(9, partial.type);
  EXPECT_EQ(12, partial.startTime);
  HisSpecialInfo special;
  ASSERT_EQ(S_OK, ReadHisSpecialInfo(HostBag({{L"type", L"42"}, {L"name", L"Starred"}}), &special));
  EXPECT_EQ(CString(L"42"), special.str2);
  EXPECT_EQ(CString(L"Starred"), special.str3);

  EXPECT_EQ(E_POINTER, ReadHisContactInfo(nullptr, &back));
  EXPECT_EQ(E_POINTER, ReadHisDateGroupInfo(nullptr, &read));
  EXPECT_EQ(CString(L"xrbtndown"), HisMessageName(L"x", false));
}

// ---- leaves -------------------------------------------------------------------------------------

// A left press sends "msg" + "lbtndown" with the four keys and leaves
// handled 0; a right press with an empty msg sends "rbtndown"; no bag:
// nothing sent, the read's failure answered.
TEST_F(HisRowsTest, LeafPressesGoOnTheBus) {
  auto* leaf = Make<CHisContactItem>();
  leaf->SetXParam(HostBag({{L"msg", L"his"}, {L"uid", L"cnolvchnamy"}, {L"dispName", L"Amy"}}));
  BOOL handled = TRUE;
  EXPECT_EQ(S_OK, leaf->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 50, 10, &handled));
  EXPECT_FALSE(handled);
  ASSERT_EQ(std::vector<std::wstring>{L"hislbtndown"}, keeper->names);
  EXPECT_EQ((std::vector<std::wstring>{L"msg", L"uid", L"dispName", L"portrait"}), Keys(keeper->bags[0]));
  HisContactInfo sent;
  ReadHisContactInfo(keeper->bags[0], &sent);
  EXPECT_EQ(CString(L"Amy"), sent.str3);

  auto* tribe = Make<CHisTribeItem>();
  tribe->SetXParam(HostBag({{L"uid", L"t1"}}));
  tribe->OnMouseEvent(list, WM_RBUTTONDOWN, 0, 50, 10, &handled);
  tribe->OnMouseEvent(list, WM_MOUSEMOVE, 0, 50, 10, &handled);
  EXPECT_EQ((std::vector<std::wstring>{L"hislbtndown", L"rbtndown"}), keeper->names);

  auto* lost = Make<CHisMobileItem>();
  EXPECT_EQ(E_POINTER, lost->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5, &handled));
  EXPECT_EQ(2u, keeper->names.size());
  // Only the contact leaf has parts.
  TOOLINFOW info{};
  INT_PTR part = 77;
  const POINT pt{50, 10};
  EXPECT_EQ(S_OK, tribe->HitTestPart(list, &pt, &info, &part));
  EXPECT_EQ(77, part);
  EXPECT_EQ(S_OK, leaf->HitTestPart(list, &pt, &info, &part));
  EXPECT_NE(77, part);
}

// The name 5 px after the portrait, not ellipsed; 22 px and expanded.
TEST_F(HisRowsTest, LeafDrawing) {
  auto* leaf = Make<CHisMultiChatItem>();
  EXPECT_EQ(22, lvtest::Rect(leaf).bottom);
  BOOL expanded = FALSE;
  leaf->IsExpanded(&expanded);
  EXPECT_TRUE(expanded);
  leaf->SetDisplayName(L"Weekend plans");
  leaf->SetPortrait(L"portrait\\contact_6_small.png", 0);
  const auto log = Paint(leaf);
  const DrawLogEntry* portrait = Image(log, L"contact_6_small.png");
  const DrawLogEntry* name = Text(log, L"Weekend plans");
  ASSERT_NE(nullptr, portrait);
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(portrait->rect.right + 5, name->rect.left);
  EXPECT_EQ(nullptr, Image(log, L"common_portrait_frame.png"));
}

// ---- branch rows --------------------------------------------------------------------------------

// A press on the drawn tree mark toggles without a message (also for a
// nested row, whose mark is drawn after its indent); elsewhere and on the
// right button the record is sent. No children: the mark is not drawn but
// keeps its space.
TEST_F(HisRowsTest, DateGroupMarkAndPresses) {
  auto* group = Make<CHisDateGroupItem>(1);
  group->SetItemName(L"This week");
  group->SetXParam(HostBag({{L"msg", L"his"}}));
  RECT box{};
  ASSERT_TRUE(group->GetTreeMarkBox(list, &box));
  EXPECT_EQ(8 + 6, box.left);
  EXPECT_EQ(22, box.bottom);
  auto log = Paint(group);
  EXPECT_EQ(nullptr, Image(log, L"TreeCollapse.png")) << "no children, no mark";
  const DrawLogEntry* name = Text(log, L"This week");
  ASSERT_NE(nullptr, name);
  const LONG nameLeft = name->rect.left;
  CComPtr<ISuperListItem> child;
  child.Attach(CHisContactItem::_CreateInstance());
  group->AddChild(child);
  log = Paint(group);
  const DrawLogEntry* mark = Image(log, L"TreeCollapse.png");
  ASSERT_NE(nullptr, mark);
  EXPECT_EQ(box.left, mark->rect.left);
  ASSERT_NE(nullptr, Text(log, L"This week"));
  EXPECT_EQ(nameLeft, Text(log, L"This week")->rect.left);

  BOOL handled = FALSE;
  EXPECT_EQ(S_OK, group->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, box.left + 1, 21, &handled));
  EXPECT_TRUE(handled);
  BOOL expanded = TRUE;
  group->IsExpanded(&expanded);
  EXPECT_FALSE(expanded);
  EXPECT_TRUE(keeper->names.empty());
  group->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 150, 10, &handled);
  EXPECT_FALSE(handled);
  group->OnMouseEvent(list, WM_RBUTTONDOWN, 0, box.left + 1, 10, &handled);
  EXPECT_EQ((std::vector<std::wstring>{L"hislbtndown", L"hisrbtndown"}), keeper->names);
  EXPECT_EQ((std::vector<std::wstring>{L"msg", L"type", L"startTime", L"stopTime"}), Keys(keeper->bags[0]));
  group->SetXParam(nullptr);
  EXPECT_EQ(E_POINTER, group->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 150, 10, &handled));
}

// The plain group toggles on a double click anywhere and on its mark
// (after the check box when shown); it sends nothing.
TEST_F(HisRowsTest, PlainGroup) {
  auto* group = Make<CHisGroupItem>();
  group->SetItemName(L"Colleagues");
  BOOL handled = FALSE;
  EXPECT_EQ(S_OK, group->OnMouseEvent(list, WM_LBUTTONDBLCLK, 0, 150, 10, &handled));
  EXPECT_TRUE(handled);
  BOOL expanded = TRUE;
  group->IsExpanded(&expanded);
  EXPECT_FALSE(expanded);
  RECT box{};
  ASSERT_TRUE(group->GetTreeMarkBox(list, &box));
  EXPECT_EQ(2, box.left);
  list->checkBoxes = true;
  ASSERT_TRUE(group->GetTreeMarkBox(list, &box));
  EXPECT_EQ(2 + 24, box.left);
  EXPECT_NE(nullptr, Image(Paint(group), L"checkbox.png"));
  for (UINT msg : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) group->OnMouseEvent(list, msg, 0, 150, 10, &handled);
  EXPECT_TRUE(keeper->names.empty());
}

// A press on the special row's mark both sends and toggles; without
// children no space is kept for the mark; its picture follows.
TEST_F(HisRowsTest, SpecialRow) {
  auto* special = Make<CHisSpecialItem>();
  special->SetItemName(L"Starred");
  special->SetPortrait(L"status\\busy.png", 0);
  special->SetXParam(HostBag({{L"msg", L"his"}, {L"type", L"3"}}));
  auto log = Paint(special);
  const DrawLogEntry* picture = Image(log, L"busy.png");
  ASSERT_NE(nullptr, picture);
  EXPECT_EQ(2, picture->rect.left);
  CComPtr<ISuperListItem> child;
  child.Attach(CHisContactItem::_CreateInstance());
  special->AddChild(child);
  log = Paint(special);
  ASSERT_NE(nullptr, Image(log, L"TreeCollapse.png"));
  RECT box{};
  ASSERT_TRUE(special->GetTreeMarkBox(list, &box));
  BOOL handled = FALSE;
  special->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, box.left + 1, 10, &handled);
  EXPECT_TRUE(handled);
  BOOL expanded = TRUE;
  special->IsExpanded(&expanded);
  EXPECT_FALSE(expanded);
  ASSERT_EQ(std::vector<std::wstring>{L"hislbtndown"}, keeper->names);
  HisSpecialInfo sent;
  ReadHisSpecialInfo(keeper->bags[0], &sent);
  EXPECT_EQ(CString(L"3"), sent.str2);
  special->OnMouseEvent(list, WM_MOUSEMOVE, 0, box.left + 1, 10, &handled);
  EXPECT_EQ(1u, keeper->names.size());
}

TEST_F(HisRowsTest, BranchRenames) {
  {
    SCOPED_TRACE("date group");
    CheckRename<CHisDateGroupItem>(false);
  }
  {
    SCOPED_TRACE("special row");
    CheckRename<CHisSpecialItem>(false);
  }
  {
    SCOPED_TRACE("plain group");
    CheckRename<CHisGroupItem>(true);
  }
}

TEST_F(HisRowsTest, ExportsMakeEachRow) {
  for (auto create : {&CreateHisGroupItem, &CreateHisContactItem, &CreateHisMobileItem, &CreateHisTribeItem,
                      &CreateHisMultiChatItem, &CreateHisSpecialItem, &CreateHisDateGroupItem}) {
    CComPtr<ISuperListItem> item;
    item.Attach(create());
    ASSERT_TRUE(item);
    EXPECT_EQ(1u, itemtest::RefCount(item));
    EXPECT_EQ(22, lvtest::Rect(item).bottom);
    int type = 0;
    item->GetItemType(&type);
    EXPECT_EQ(38, type);
  }
}

}  // namespace
