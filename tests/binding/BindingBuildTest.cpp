/*
 * Builds contact lists from short text descriptions of groups and contacts, then compares the
 * rows, written out as one caption string, with what is expected. Options are set in a callback
 * while a view is being built; afterwards the tests read captions, row states, call counts, or the
 * builder's records of which group each entry stands under. Host replies can be switched to
 * failing or unwritten to see what a build leaves out. In a caption, brackets hold a group's
 * children and the numbers are online members over all members.
 */
#include <gtest/gtest.h>

#include "binding/BindingTestSupport.h"
#include "binding/CMLVGroupItemDataBinding.h"

// Opens the builder's private steps to the tests.
struct CCMLVDataBindingTestAccess {
  static LONG Rebuild(CCMLVDataBinding& b) { return b.ReBuildContactListView(); }
  static void RecordExpandStates(CCMLVDataBinding& b) { b.RecordGroupExpandInfo(); }
  static void StopUsingRecordedStates(CCMLVDataBinding& b) {
    b.m_nUseRecordedExpand = 0;
    b.m_mapGroupExpand.clear();
  }
  static LONG BuildUsers(CCMLVDataBinding& b, ISuperListItem* row, IIMGroup* group) {
    return b.BuildUserList(SuperListItemPtr(row), CComPtr<IIMGroup>(group));
  }
};

namespace {

using Access = CCMLVDataBindingTestAccess;
using bindingtest::BindingTest;
using bindingtest::Fields;
using bindingtest::TestGroupType;
using qz::host::Reply;

// A caption counts direct members only: Five is (1/1) from A, although B sits in its sub-group
// Six. R is an ordinary member of -1 and S a special contact of -1, and the views treat the two
// differently.
constexpr char kTree[] =
    "group 5 name=\"Five\" order=1\n"
    "group 6 parent=5 name=\"Six\" order=1\n"
    "group 7 name=\"Seven\" order=2\n"
    "group 8 parent=7 name=\"Eight\" order=1\n"
    "group 3 parent=7 name=\"Three\" order=2\n"
    "group -6 name=\"Black\" order=9\n"
    "contact a name=\"A\" status=online groups=5\n"
    "contact b name=\"B\" status=offline groups=6\n"
    "contact c name=\"C\" status=online groups=7\n"
    "contact d name=\"D\" status=offline groups=8\n"
    "contact r name=\"R\" status=online groups=-1\n"
    "contact s name=\"S\" status=online special=-1\n";

class BindingBuild : public BindingTest {
 protected:
  // Builds `view` in `mode` with `ids`.
  std::string BuildAs(const wchar_t* viewName, int mode, std::vector<__int64> ids) {
    // One test calls this many times, so the previous view is ended before the next is built. The
    // loaded model stays, and one Load serves all the builds.
    EndView();
    Build(viewName, [&](CCMLVDataBinding& b) {
      auto m = static_cast<CCMLVDataBinding::GroupBuildMode>(mode);
      b.SetGroupsBuildMode(m, ids);
      b.SetNodeType(CMLNT_User, TestGroupType());
    });
    return Captions();
  }
  static int Check(ISuperListItem* row) {
    int state = -1;
    row->GetCheckState(&state);
    return state;
  }
  static bool Expanded(ISuperListItem* row) {
    BOOL e = FALSE;
    row->IsExpanded(&e);
    return e != FALSE;
  }
};

// Mode 1 leaves out the listed groups with their contents: {5} drops Five and also Six and B. Mode
// 2 shows listed groups only, and the root -1 has to be among them: {5, 7} gives nothing, {-1, 5}
// gives Five with A but without Six. Mode 3 shows the contents of a single existing group, so no
// id, two ids or the unknown 42 give an empty list.
TEST_F(BindingBuild, ModesAndViews) {
  Load(kTree);
  // The view name matters too. S is listed in the common view, R in EServiceMyGroupListView when
  // -1 is listed, and neither in `Other`. In mode 3 the name also decides whether C, a direct
  // member of 7, appears.
  struct Case {
    const wchar_t* view;
    int mode;
    std::vector<__int64> ids;
    const char* expected;
  } cases[] = {
      {L"CommonContactListView", 0, {},
       "Five(1/1) [Six(0/1) [B] A] Seven(1/1) [Eight(0/1) [D] Three(0/0) C] Black(0/0) S"},
      {L"CommonContactListView", 1, {}, "Five(1/1) [Six(0/1) [B] A] Seven(1/1) [Eight(0/1) [D] Three(0/0) C] Black(0/0) S"},
      {L"CommonContactListView", 1, {5}, "Seven(1/1) [Eight(0/1) [D] Three(0/0) C] Black(0/0) S"},
      {L"Other", 1, {8, -6}, "Five(1/1) [Six(0/1) [B] A] Seven(1/1) [Three(0/0) C]"},
      {L"Other", 2, {5, 7}, ""},
      {L"Other", 2, {-1, 5}, "Five(1/1) [A]"},
      {L"EServiceMyGroupListView", 2, {-1, 7, 3}, "Seven(1/1) [Three(0/0) C] R"},
      {L"Other", 3, {7}, "Eight(0/1) [D] Three(0/0)"},
      {L"EServiceMyGroupListView", 3, {7}, "Eight(0/1) [D] Three(0/0) C"},
      {L"EServiceMyGroupListView", 3, {}, ""},
      {L"EServiceMyGroupListView", 3, {7, 8}, ""},
      {L"EServiceMyGroupListView", 3, {42}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, BuildAs(c.view, c.mode, c.ids))
        << qz::WideToUtf8(c.view) << " mode " << c.mode << " ids " << c.ids.size();
  }
}

// With mode 3 on 7, group 7 is recorded under -10000 without having a row, and its sub-groups 8
// and 3 are recorded under -1 rather than 7. C has no record, because `Other` does not list the
// chosen group's direct members.
TEST_F(BindingBuild, AnchorRowsAreRecordedButNeverShown) {
  Load(kTree);
  BuildAs(L"Other", 3, {7});
  EXPECT_EQ(
      "records:\n"
      "  contact d: 8\n"
      "  group 3: -1\n"
      "  group 7: -10000\n"
      "  group 8: -1\n",
      Records());
  BuildAs(L"CommonContactListView", 1, {});
  EXPECT_NE(std::string::npos, Records().find("group -1: -10000"));
  EXPECT_NE(std::string::npos, Records().find("contact s: -1"));
}

// Four has seven members, of whom On and Blocked are online. Its caption stays (2/7) in all the
// builds below, so the counts do not follow which rows the options hide. Within Four, online
// contacts come first and names decide after that; Black keeps the order in which its members were
// loaded.
TEST_F(BindingBuild, VisibilityAndCustomerServiceTable) {
  Load("group 4 name=\"Four\" order=1\n"
       "group -6 name=\"Black\" order=2\n"
       "group 1 name=\"Service\" order=3\n"
       "contact off name=\"Off\" status=offline groups=4,-6\n"
       "contact on name=\"On\" status=online groups=4\n"
       "contact inv name=\"Invisible\" status=invisible groups=4\n"
       "contact pre name=\"Present\" status=offline present=1 groups=4\n"
       "contact unk name=\"Unknown\" status=offline kind=1 groups=4\n"
       "contact blk name=\"Blocked\" status=online black=1 groups=4\n"
       "contact col name=\"Colleague\" status=offline type=1 groups=4,-6,1\n");
  auto build = [&](const wchar_t* viewName, int showInvisible, int excludeBlack, CCMLVDataBinding::UserFilterProc f) {
    EndView();
    Build(viewName, [&](CCMLVDataBinding& b) {
      b.SetNodeType(CMLNT_User, TestGroupType());
      b.SetShowInvisibleUsers(showInvisible);
      b.ExcludeBlackUser(excludeBlack);
      b.SetUserFilterProc(f);
    });
    return Captions();
  };
  // Customer-service groups come before contact groups.
  EXPECT_EQ("Service(0/1) [Colleague] Four(2/7) [Blocked On Colleague Invisible Off Present Unknown] "
            "Black(0/2) [Off Colleague]",
            build(L"Other", 1, 0, nullptr));
  // Show invisible off: offline contacts of an ordinary group need to be
  // present or of a kind; special groups and group 1 list everyone.
  EXPECT_EQ("Service(0/1) [Colleague] Four(2/7) [Blocked On Present Unknown] Black(0/2) [Off Colleague]",
            build(L"Other", 0, 0, nullptr));
  // Blocked is online and still goes, since it carries the `black` mark. The members of group -6
  // do not carry that mark, so they stay listed there.
  EXPECT_EQ("Service(0/1) [Colleague] Four(2/7) [On Present Unknown] Black(0/2) [Off Colleague]",
            build(L"Other", 0, 1, nullptr));
  // A colleague in the common list is a customer-service row, even offline,
  // except in a special group.
  EXPECT_EQ("Service(0/1) [Colleague] Four(2/7) [Blocked On Colleague Present Unknown] Black(0/2) [Off Colleague]",
            build(L"CommonContactListView", 0, 0, nullptr));
  // Colleague has a row in three groups, so a search by name alone would not tell which one it
  // found. This looks under one group of the latest build and gives -1 when no child matches.
  auto typeOf = [&](const char* under, const wchar_t* name) {
    ISuperListItem* group = Find(qz::Utf8ToWide(under));
    int count = 0;
    group->GetChildCount(&count);
    for (int i = 0; i < count; ++i) {
      ISuperListItem* child = nullptr;
      group->GetChild(i, FALSE, &child);
      if (std::wstring(Fields(child)->m_displayName) == name) {
        int type = -1;
        child->GetItemType(&type);
        return type;
      }
    }
    return -1;
  };
  EXPECT_EQ(CMLNT_EServiceUser, typeOf("Four", L"Colleague"));
  EXPECT_EQ(CMLNT_User, typeOf("Black", L"Colleague"));
  // Group 1 is a customer-service group.
  int type = -1;
  Find(L"Service")->GetItemType(&type);
  EXPECT_EQ(CMLNT_EServiceGroup, type);
  // A filter that refuses everyone leaves the groups only.
  EXPECT_EQ("Service(0/1) Four(2/7) Black(0/2)",
            build(L"Other", 1, 0, [](CComPtr<IIMContactUser>) { return 1; }));
}

TEST_F(BindingBuild, AContactOfTwoGroupsHasTwoRowsAndNoDuplicates) {
  Load("group 4 name=\"Four\" order=1\n"
       "group 9 name=\"Nine\" order=2\n"
       "contact x name=\"X\" status=online groups=4,9\n"
       "contact y name=\"Y\" status=online groups=4\n");
  BuildAs(L"Other", 1, {});
  EXPECT_EQ("Four(2/2) [X Y] Nine(1/1) [X]", Captions());
  EXPECT_NE(std::string::npos, Records().find("contact x: 9 4")) << "sub-groups are walked last first";
  ISuperListItem* four = Find(L"Four");
  // Runs the step for one group again on the finished tree. X and Y have to be recognised as
  // already standing under 4, or Four would list them twice.
  Access::BuildUsers(*binding, four, Model().GroupObjectOf(4));
  EXPECT_EQ("Four(2/2) [X Y] Nine(1/1) [X]", Captions()) << "a second build of 4 adds nothing";
}

// One of two children ends up checked, so the group's state is neither 0, unchecked, nor 1,
// checked. It has to be worked out again after B: with A as its only child so far, the group would
// count as fully checked.
TEST_F(BindingBuild, InitiallyCheckedIdsAndTheParentsState) {
  Load("group 4 name=\"Four\" order=1\n"
       "contact a name=\"A\" status=online groups=4\n"
       "contact b name=\"B\" status=online groups=4\n");
  EndView();
  Build(L"Other", [](CCMLVDataBinding& b) {
    b.SetNodeType(CMLNT_User, TestGroupType());
    b.SetInitCheckedUids({CString(L"a"), CString(L"B")});  // ids compare exactly
  });
  EXPECT_EQ(1, Check(Find(L"A")));
  EXPECT_EQ(0, Check(Find(L"B")));
  EXPECT_NE(0, Check(Find(L"Four"))) << "synchronised after A";
  EXPECT_NE(1, Check(Find(L"Four"))) << "and again after B";
}

TEST_F(BindingBuild, ExpandStatesFromSettingsOrFromTheRecord) {
  Load(kTree + std::string("setting group_expand_5=1\nsetting group_expand_8=1\n"));
  BuildAs(L"Other", 1, {});
  EXPECT_TRUE(Expanded(Find(L"Five")));
  EXPECT_TRUE(Expanded(Find(L"Eight")));
  EXPECT_FALSE(Expanded(Find(L"Seven")));
  // Eight is expanded itself, but the answer takes the groups above it into account. A null row
  // answers 1.
  EXPECT_EQ(0, CCMLVDataBinding::IsGroupExpand(Find(L"Eight"))) << "its parent is closed";
  EXPECT_EQ(1, CCMLVDataBinding::IsGroupExpand(Find(L"Five")));
  EXPECT_EQ(1, CCMLVDataBinding::IsGroupExpand(nullptr));

  // A recorded rebuild keeps the states the rows had, whatever the settings.
  Find(L"Five")->Collapse();
  Find(L"Seven")->Expand();
  // The order matters. States are read from the old rows, so they are recorded before the rebuild
  // replaces those rows, and the record is dropped only once the rebuild has used it. Five then
  // stays closed against its setting of 1, and Seven stays open without any setting.
  Access::RecordExpandStates(*binding);
  Access::Rebuild(*binding);
  Access::StopUsingRecordedStates(*binding);
  EXPECT_FALSE(Expanded(Find(L"Five")));
  EXPECT_TRUE(Expanded(Find(L"Seven")));
  EXPECT_TRUE(Expanded(Find(L"Eight")));

  // Without a settings service every group starts closed.
  EndView();
  binding->Release();
  binding = nullptr;
  host.reset();
  host = std::make_unique<qz::host::StandInHost>();
  Load(kTree + std::string("setting group_expand_5=1\n"));
  Model().SetReply(L"Settings.Create", Reply::Fail);
  BuildAs(L"Other", 1, {});
  EXPECT_FALSE(Expanded(Find(L"Five")));
}

TEST_F(BindingBuild, ARebuildLetsTheOldRowsGo) {
  Load(kTree);
  BuildAs(L"Other", 1, {});
  // These pointers hold references, so the old rows outlive their removal and can still be asked
  // for their flags. A living row's address cannot be reused either, which gives the last
  // comparison its meaning.
  SuperListItemPtr old(Find(L"A"));
  SuperListItemPtr oldGroup(Find(L"Five"));
  Access::Rebuild(*binding);
  int valid = -1;
  old->GetValidFlag(&valid);
  EXPECT_EQ(0, valid);
  ILVItemDataBinding* held = nullptr;
  dynamic_cast<ISuperListItemDataExt*>(old.get())->GetDataBinding(&held);
  EXPECT_EQ(nullptr, held) << "a row out of the tree carries no binding";
  oldGroup->GetValidFlag(&valid);
  EXPECT_EQ(0, valid);
  int fresh = -1;
  Find(L"A")->GetValidFlag(&fresh);
  EXPECT_EQ(1, fresh);
  EXPECT_NE(old.get(), Find(L"A"));
}

TEST_F(BindingBuild, OneSortPerOrdinaryGroupAndOneLayout) {
  Load(kTree);
  CountingListOps counting;
  SetBindingListOps(&counting);
  BuildAs(L"CommonContactListView", 1, {});
  // The top level, 5, 6, 7, 8 and 3; the blacklist is never sorted.
  EXPECT_EQ(6, counting.Count("SortItems"));
  EXPECT_EQ(1, counting.Count("RecalcLayout(1)"));
  EXPECT_EQ(0, counting.Count("RecalcLayout(0)"));
  EXPECT_EQ(1, counting.Count("RemoveAllItem"));
}

// An id counts when it starts with the prefix, in upper or lower case, and has something after it.
// CNPLIMSAbob gives bob and cnplimsaann gives ann, while the bare prefix and x give nothing, so
// the single request is "bob,ann".
TEST_F(BindingBuild, TradeStatesOfRecentContactsAreAskedInOneList) {
  Load("group -2 name=\"Recent\" order=1\n"
       "contact CNPLIMSAbob name=\"Bob\" status=online groups=-2\n"
       "contact cnplimsaann name=\"Ann\" status=online groups=-2\n"
       "contact cnplimsa name=\"Bare\" status=online groups=-2\n"
       "contact x name=\"X\" status=online groups=-2\n");
  BuildAs(L"Other", 1, {});
  EXPECT_TRUE(Model().TradeRequests().empty()) << "only the hot-contact view asks";
  BuildAs(L"EServiceHotContactListView", 1, {});
  EXPECT_EQ(std::vector<std::wstring>{L"bob,ann"}, Model().TradeRequests());
  EXPECT_EQ("Recent(4/4) [Bob Ann Bare X]", Captions()) << "special groups keep the host's order";
}

TEST_F(BindingBuild, AFailingHostGivesAnEmptyOrPartialList) {
  Load(kTree);
  // No manager group: nothing is built, the start still succeeds.
  Model().SetReply(L"Manager.22", Reply::Fail);
  EXPECT_EQ("", BuildAs(L"Other", 1, {}));
  Model().SetReply(L"Manager.22", Reply::Normal);
  // A source that is no contact manager.
  EndView();
  Make();
  bindingtest::RecordingListSource foreign;
  CCMLVDataBinding* b = CCMLVDataBinding::_CreateInstance();
  // The start succeeds with an empty list and leaves the object bound, which is why the second
  // start on it is refused.
  EXPECT_EQ(S_OK, b->StartDataBind(&foreign, view, L"Other"));
  EXPECT_EQ(0, view->GetItemCount(nullptr));
  EXPECT_EQ(E_FAIL, b->StartDataBind(&foreign, view, L"Other"));
  b->DestroyDataBind();
  b->Release();
  CCMLVDataBinding* unbound = CCMLVDataBinding::_CreateInstance();
  EXPECT_EQ(E_FAIL, unbound->StartDataBind(nullptr, view, L"Other"));
  unbound->Release();
  // Ids that cannot be read leave those groups out.
  Model().SetReply(L"Group.7", Reply::Fail);
  EXPECT_EQ("", BuildAs(L"Other", 1, {})) << "the root's id fails too";
  Model().SetReply(L"Group.7", Reply::Normal);
  // Counts and names left unwritten: the presets.
  Model().SetReply(L"Group.10", Reply::Unwritten);
  // Five(1/1) turns into (0/1): the name is empty and the online count is 0, while the total is
  // still read. The tree and the contact names come out as before.
  Model().SetReply(L"Group.8", Reply::Unwritten);
  EXPECT_EQ("(0/1) [(0/1) [B] A] (0/1) [(0/1) [D] (0/0) C] (0/0) S", BuildAs(L"CommonContactListView", 1, {}));
}

TEST_F(BindingBuild, RowsTheFactoryCannotMakeAreLeftOut) {
  Load(kTree);
  auto build = [&](_CMListNodeType_T user, _CMListNodeType_T group) {
    EndView();
    Build(L"CommonContactListView", [&](CCMLVDataBinding& b) { b.SetNodeType(user, group); });
    return Captions();
  };
  EXPECT_EQ("S", build(CMLNT_User, static_cast<_CMListNodeType_T>(99))) << "no group rows: their users have no place";
  // Counts do not depend on the rows made, so Six keeps (0/1) without a child. S is listed in both
  // builds, so its row does not take its type from the user type given to SetNodeType.
  EXPECT_EQ("Five(1/1) [Six(0/1)] Seven(1/1) [Eight(0/1) Three(0/0)] Black(0/0) S",
            build(static_cast<_CMListNodeType_T>(99), TestGroupType()));
}

TEST_F(BindingBuild, UnbindingKeepsTheRowsAndForgetsTheRecords) {
  Load(kTree);
  BuildAs(L"Other", 1, {});
  const std::string before = Captions();
  binding->DestroyDataBind();
  EXPECT_EQ(before, Captions());
  EXPECT_EQ("records:\n", Records());
}

}  // namespace
