/*
 * Changes the host model under a built list and checks that rows, captions, selection and records
 * follow. Each test starts from the same list or loads its own, makes a change, and pumps the GUI
 * tasks, because notifications are queued and the rows do not show a change before that. Counted
 * list operations tell a plain redraw from a new layout, a sort or a rebuild. The three test
 * suites share one fixture, and its `dynamic` switch decides whether changes are followed at all.
 */
#include <gtest/gtest.h>

#include "binding/BindingTestSupport.h"
#include "host/ContactFixture.h"

namespace {

using bindingtest::BindingOf;
using bindingtest::BindingTest;
using bindingtest::Fields;
using bindingtest::TestGroupType;
using bindingtest::ValidFlag;
using qz::host::Contact;
using qz::host::ContactGroup;
using qz::host::ListEvent;

// Ann and Eve are also members of the special group -2, so each has two rows and a single change
// has to reach both. Cid is the one offline contact, which makes him the probe for hiding
// invisible contacts.
constexpr char kList[] =
    "group 5 name=\"Five\" order=1\n"
    "group 7 name=\"Seven\" order=2\n"
    "group 8 parent=7 name=\"Eight\" order=1\n"
    "group 4 name=\"Four\" order=3\n"
    "group -2 name=\"Recent\" order=0\n"
    "contact a name=\"Ann\" status=online groups=5,-2\n"
    "contact b name=\"Bea\" status=online groups=5\n"
    "contact c name=\"Cid\" status=offline groups=5\n"
    "contact d name=\"Dot\" status=online groups=8 farcall=1 farcalltext=\"Shop\" trade=1\n"
    "contact e name=\"Eve\" status=online groups=4,-2\n"
    "setting group_expand_5=1\n"
    "setting group_expand_7=1\n";

class EventsTest : public BindingTest {
 protected:
  void Start(const wchar_t* viewName = L"Other", int showInvisible = 1, int dynamic = 1) {
    Load(kList);
    Build(viewName, [&](CCMLVDataBinding& b) {
      b.SetNodeType(CMLNT_User, TestGroupType());
      b.SetShowInvisibleUsers(showInvisible);
      b.SetDynamicDataExchange(dynamic);
    });
  }
  void Pump() { PumpGuiTasks(); }
  static bool Expanded(ISuperListItem* row) {
    BOOL e = FALSE;
    row->IsExpanded(&e);
    return e != FALSE;
  }
};

using BindingContactEvents = EventsTest;
using BindingGroupEvents = EventsTest;
using BindingListEvents = EventsTest;

TEST_F(BindingContactEvents, StatusAndNameChangesRePlaceTheRow) {
  Start();
  const std::string before = Captions();
  EXPECT_NE(std::string::npos, before.find("Five(2/3) [Ann Bea Cid]")) << before;
  // Five goes from (2/3) to (1/3), and Ann drops behind Bea but stays before Cid by name. Status
  // outweighs the name: renamed to Zed, Bea still leads as the only one online. Busy counts as
  // online, so Cid, renamed Abe, later moves to the front.
  Model().SetStatus(L"a", qz::host::Status_Offline);
  Pump();
  EXPECT_NE(std::string::npos, Captions().find("Five(1/3) [Bea Ann Cid]")) << Captions();
  EXPECT_EQ(1, Fields(Find(L"Ann"))->m_grayText);
  EXPECT_NE(std::string::npos, Captions().find("Recent(1/2) [Ann Eve]")) << "special groups keep their order";
  Model().SetDisplayName(L"b", L"Zed");
  Pump();
  EXPECT_NE(std::string::npos, Captions().find("Five(1/3) [Zed Ann Cid]")) << Captions();
  Model().SetStatus(L"c", qz::host::Status_Busy);
  Model().SetDisplayName(L"c", L"Abe");
  Pump();
  EXPECT_NE(std::string::npos, Captions().find("Five(2/3) [Abe Zed Ann]")) << Captions();
}

// Ann's status, name and portrait changes leave her row as it was, with no redraw or layout.
// Removing her is still handled, since the record and the binding would otherwise go on referring
// to a contact that no longer exists.
TEST_F(BindingContactEvents, WithDynamicExchangeOffOnlyTheDestructionIsHandled) {
  Start(L"Other", 1, 0);
  CountingListOps counting;
  SetBindingListOps(&counting);
  Model().SetStatus(L"a", qz::host::Status_Offline);
  Model().SetDisplayName(L"a", L"Zed");
  Model().SetPortrait(L"a", L"portrait\\contact_2.png");
  Pump();
  EXPECT_EQ(0, Fields(Find(L"Ann"))->m_grayText);
  EXPECT_EQ(0, counting.Count("RecalcLayout(1)") + counting.Count("InvalidateItem"));
  const std::string records = Records();
  EXPECT_NE(std::string::npos, records.find("contact a:"));
  Model().RemoveContact(L"a");
  Pump();
  EXPECT_EQ(std::string::npos, Records().find("contact a:")) << "the destruction reached the owner";
  EXPECT_TRUE(Find(L"Ann")) << "the row stays until a rebuild";
  EXPECT_EQ(nullptr, BindingOf(Find(L"Ann"))->GetItemDataSourse()) << "and its binding let go of the source";
}

TEST_F(BindingContactEvents, NotifyIconsKeepUniqueSelectStatusRecomputesIt) {
  Start();
  ISuperListItem* ann = Find(L"Ann");
  // The 5 is a marker value. It survives the icon change and is replaced by 0 when the status
  // changes.
  ann->SetUniqueSelect(5);
  CContactNtyIcons icons;
  ContactNtyIconInfo icon;
  ASSERT_TRUE(qz::host::NamedNotifyIcon(L"video", icon));
  icons.push_back(icon);
  Model().SetNotifyIcons(L"a", icons);
  Pump();
  int unique = -1;
  ann->GetUniqueSelect(&unique);
  EXPECT_EQ(5, unique);
  EXPECT_EQ(1u, Fields(ann)->m_notifyIcons2.size());
  Model().SetStatus(L"a", qz::host::Status_Away);
  Pump();
  ann->GetUniqueSelect(&unique);
  EXPECT_EQ(0, unique);
}

TEST_F(BindingContactEvents, RedrawOnlyEventsInvalidateTheRow) {
  Start();
  CountingListOps counting;
  SetBindingListOps(&counting);
  Model().SetSignature(L"a", L"new words");
  Model().SetTradeStatus(L"d", 3);
  Model().SetPortrait(L"b", L"portrait\\contact_4.png");
  Pump();
  EXPECT_EQ(CString(L"new words"), Fields(Find(L"Ann"))->m_richSignature.strSignature);
  EXPECT_EQ(3, Fields(Find(L"Dot"))->m_tradeStatus);
  // The signature redraws Ann's two rows, the trade status Dot's one and the portrait Bea's one: 2
  // + 1 + 1 = 4.
  EXPECT_EQ(4, counting.Count("InvalidateItem")) << "Ann has two rows";
  EXPECT_EQ(0, counting.Count("RecalcLayout(1)"));
}

TEST_F(BindingGroupEvents, AddedContactsAreSelectedOnlyWhenAsked) {
  Start();
  Contact f;
  f.uid = L"f";
  f.displayName = L"Fay";
  f.status = qz::host::Status_Online;
  f.groupId = 8;
  ASSERT_TRUE(Model().AddContact(f, false));
  Pump();
  ASSERT_TRUE(Find(L"Fay"));
  EXPECT_EQ(L"", Selected());
  // Seven is closed first, so that selecting Gus two levels down has to open it again. Gus is
  // copied from Fay and therefore is online and in group 8 as well.
  Find(L"Seven")->Collapse();
  Contact g = f;
  g.uid = L"g";
  g.displayName = L"Gus";
  ASSERT_TRUE(Model().AddContact(g, true));
  Pump();
  EXPECT_EQ(L"g", Selected());
  EXPECT_TRUE(Expanded(Find(L"Seven"))) << "its ancestors are opened";
  EXPECT_NE(std::string::npos, Captions().find("Eight(3/3) [Dot Fay Gus]")) << Captions();
}

TEST_F(BindingGroupEvents, GroupsAddedRemovedAndMembersMoved) {
  Start();
  ContactGroup top;
  top.id = 6;
  top.name = L"Six";
  top.order = 2;  // between Five and Seven by the host's order... and ids
  ASSERT_TRUE(Model().AddGroup(top));
  ContactGroup sub;
  sub.id = 9;
  sub.parentId = 5;
  sub.name = L"Nine";
  ASSERT_TRUE(Model().AddGroup(sub));
  Pump();
  const std::string tree = Captions();
  EXPECT_NE(std::string::npos, tree.find("Five(2/3) [Nine(0/0) Ann Bea Cid] Six(0/0) Seven")) << tree;
  // Bea's row moves under Nine and Five drops to (1/2), but Nine's caption keeps (0/0), because no
  // notification arrives for the group she joined.
  ASSERT_TRUE(Model().MoveContact(L"b", 5, 9));
  Pump();
  // The host tells only the group the member left.
  EXPECT_NE(std::string::npos, Captions().find("Five(1/2) [Nine(0/0) [Bea] Ann Cid]")) << Captions();
  ISuperListItem* bea = Find(L"Bea");
  ASSERT_TRUE(Model().RemoveContactFromGroup(L"b", 9));
  Pump();
  EXPECT_EQ(nullptr, Find(L"Bea"));
  EXPECT_EQ(std::string::npos, Records().find("contact b:"));
  (void)bea;
  ASSERT_TRUE(Model().RemoveGroup(6));
  Pump();
  EXPECT_EQ(nullptr, Find(L"Six"));
}

TEST_F(BindingGroupEvents, ANullGroupStatusSourceRefreshesTheCaptionOnly) {
  Start();
  ISuperListItem* five = Find(L"Five");
  Fields(five)->SetDisplayName(L"stale");
  CountingListOps counting;
  SetBindingListOps(&counting);
  // Fired on the binding itself, not through the model, as a null source cannot come from a model
  // change here. The stale name is replaced by the name and counts from the host, and no rows are
  // added, removed or laid out.
  BindingOf(five)->FireOnGroupStatusChanged(nullptr);
  Pump();
  EXPECT_STREQ(L"Five(2/3)", static_cast<const wchar_t*>(Fields(five)->m_displayName));
  EXPECT_EQ(0, counting.Count("RecalcLayout(1)") + counting.Count("AddItem") + counting.Count("RemoveItem"));
}

// In single mode group 1 is the chosen group and has no row of its own, so its members stand at
// the top level. Both removals must still find their rows there, and they are handled in one pump.
TEST_F(BindingGroupEvents, SingleGroupDeletesFindTheRecordedId) {
  Load("group 1 name=\"Service\"\n"
       "group 11 parent=1 name=\"Sales\"\n"
       "contact l name=\"Lily\" status=online type=1 groups=1\n"
       "contact m name=\"Mike\" status=online type=1 groups=1\n");
  Build(L"EServiceMyGroupListView", [](CCMLVDataBinding& b) {
    auto mode = CCMLVDataBinding::GBM_Single;
    std::vector<__int64> ids{1};
    b.SetGroupsBuildMode(mode, ids);
    b.SetNodeType(CMLNT_User, CMLNT_EServiceGroup);
  });
  EXPECT_EQ("Lily Mike Sales(0/0)", Captions());
  ASSERT_TRUE(Model().RemoveContactFromGroup(L"l", 1));
  ASSERT_TRUE(Model().RemoveGroup(11));
  Pump();
  EXPECT_EQ("Mike", Captions());
}

TEST_F(BindingListEvents, ListItemModeRebuildsKeepingExpandStates) {
  Start();
  Find(L"Five")->Collapse();
  Find(L"Four")->Expand();
  // Holding the old row keeps its flag readable after the rebuild and its address from being used
  // again. Five is closed although its setting is 1, and Four is open without a setting, so the
  // result cannot come from the settings.
  SuperListItemPtr oldAnn(Find(L"Ann"));
  Model().FireListEvent(ListEvent::ListItemModeChanged, 0);  // the same mode
  Pump();
  EXPECT_EQ(oldAnn.get(), Find(L"Ann"));
  Model().FireListEvent(ListEvent::ListItemModeChanged, 1);
  Pump();
  EXPECT_FALSE(Expanded(Find(L"Five"))) << "kept, whatever the setting says";
  EXPECT_TRUE(Expanded(Find(L"Four")));
  EXPECT_TRUE(Expanded(Find(L"Seven")));
  EXPECT_NE(oldAnn.get(), Find(L"Ann"));
  EXPECT_EQ(0, ValidFlag(oldAnn.get())) << "the old rows are retired";
  EXPECT_EQ(1, ValidFlag(Find(L"Ann")));
}

TEST_F(BindingListEvents, ShowModeTurnsInvisibleContactsOnAndOff) {
  Start();
  EXPECT_TRUE(Find(L"Cid"));
  // Each round first turns the contacts back on with 3, so that 0 and -1 are both tried from a
  // list that shows Cid.
  for (long value : {0L, -1L}) {
    Model().FireListEvent(ListEvent::ShowModeChanged, 3);
    Pump();
    EXPECT_TRUE(Find(L"Cid"));
    Model().FireListEvent(ListEvent::ShowModeChanged, value);
    Pump();
    EXPECT_FALSE(Find(L"Cid")) << value;
  }
}

TEST_F(BindingListEvents, SortModesReSortTheTreeButNotSpecialGroups) {
  Start();
  CountingListOps counting;
  SetBindingListOps(&counting);
  Model().FireListEvent(ListEvent::ItemSortChanged, IMUserSortMode_Name);
  Pump();
  // The top level, Five, Seven, Eight and Four; never Recent.
  EXPECT_EQ(5, counting.Count("SortItems"));
  EXPECT_NE(std::string::npos, Captions().find("Five(2/3) [Ann Bea Cid]"));
  Model().FireListEvent(ListEvent::GroupItemSortChanged, IMGroupSortMode_None);
  Pump();
  // The counter runs on from the first event: five sorts for each of the two.
  EXPECT_EQ(10, counting.Count("SortItems"));
}

TEST_F(BindingListEvents, WithDynamicExchangeOffNoListEventActs) {
  Start(L"Other", 1, 0);
  ISuperListItem* cid = Find(L"Cid");
  CountingListOps counting;
  SetBindingListOps(&counting);
  Model().FireListEvent(ListEvent::ShowModeChanged, 0);
  Model().FireListEvent(ListEvent::ListItemModeChanged, 1);
  Model().FireListEvent(ListEvent::ItemSortChanged, 2);
  Pump();
  // The same row object is still there, which rules out a rebuild that merely ended with the same
  // captions.
  EXPECT_EQ(cid, Find(L"Cid"));
  EXPECT_EQ(0, counting.Count("SortItems") + counting.Count("RemoveAllItem"));
}

}  // namespace
