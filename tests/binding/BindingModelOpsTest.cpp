/*
 * Drives the contact list binding after it has been built, by calling its CM_ operations directly
 * or by changing the model and pumping the GUI tasks. Three views of the result are compared: the
 * captions show the rows as displayed, the records show under which groups each contact is noted,
 * and the counting list operations show how often the view was asked to sort, lay out or redraw.
 * The rule behind most tests is that rows and records stay in step, also during batches and when a
 * host call throws.
 */
#include <gtest/gtest.h>

#include "binding/BindingTestSupport.h"

namespace {

using bindingtest::BindingOf;
using bindingtest::BindingTest;
using bindingtest::CheckInvariants;
using bindingtest::Fields;
using bindingtest::TestGroupType;
using bindingtest::ValidFlag;
using qz::host::ListEvent;
using qz::host::Reply;

// The order values put Recent first, then Four, then Nine. In a caption such as "Nine(1/2) [Ann
// Cid]" the numbers are online and total contacts, and the brackets list the rows. Cid is offline,
// so he counts in the total only.
constexpr char kOps[] =
    "group 4 name=\"Four\" order=1\n"
    "group 9 name=\"Nine\" order=2\n"
    "group -2 name=\"Recent\" order=0\n"
    "contact a name=\"Ann\" status=online groups=4,9,-2\n"
    "contact b name=\"Bea\" status=online groups=4,-2\n"
    "contact c name=\"Cid\" status=offline groups=9\n";

class OpsTest : public BindingTest {
 protected:
  // Passing 0 hides offline contacts, so Cid has no row until he comes online.
  void Start(int showInvisible = 1) {
    Load(kOps);
    Build(L"Other", [&](CCMLVDataBinding& b) {
      b.SetNodeType(CMLNT_User, TestGroupType());
      b.SetShowInvisibleUsers(showInvisible);
    });
  }
  // The caller gets no reference of its own with this pointer.
  ILVItemDataSourse* Source(const wchar_t* uid) { return Model().ContactObjectOf(uid).p; }
  // The group must be shown, as the result of Find is used unchecked. Tests that remove the
  // returned row and look at it afterwards wrap it in a SuperListItemPtr.
  ISuperListItem* Child(const char* group, int index) {
    ISuperListItem* row = nullptr;
    Find(qz::Utf8ToWide(group))->GetChild(index, FALSE, &row);
    return row;
  }
};

using BindingModelOps = OpsTest;
using BindingBatch = OpsTest;
using BindingFaults = OpsTest;

TEST_F(BindingModelOps, AddToASpecialGroupMovesTheRowToTheTop) {
  Start();
  EXPECT_NE(std::string::npos, Captions().find("Recent(2/2) [Ann Bea]"));
  ISuperListItem* recent = Find(L"Recent");
  recent->Collapse();
  CountingListOps counting;
  // Installed after Start, so the calls made while building are not counted.
  SetBindingListOps(&counting);
  // Bea already has a row in Recent, so no second one is made: the existing row moves from second
  // to first place and the caption stays at 2/2.
  binding->CM_AddItem(recent, Source(L"b"), 0);
  EXPECT_NE(std::string::npos, Captions().find("Recent(2/2) [Bea Ann]")) << Captions();
  EXPECT_EQ(1, counting.Count("InvalidateItem")) << "collapsed: only the group row";
  EXPECT_EQ(0, counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)"));
  // Selected: the row is selected and its group opened.
  binding->CM_AddItem(recent, Source(L"a"), 1);
  EXPECT_NE(std::string::npos, Captions().find("Recent(2/2) [Ann Bea]"));
  EXPECT_EQ(L"a", Selected());
  BOOL open = FALSE;
  recent->IsExpanded(&open);
  EXPECT_TRUE(open);
  // An ordinary group that shows the contact already: nothing.
  const std::string before = Captions();
  // The group id is what makes the difference: Recent has a negative id and reorders, Four has a
  // positive one and leaves the row where it is.
  binding->CM_AddItem(Find(L"Four"), Source(L"a"), 0);
  EXPECT_EQ(before, Captions());
  binding->CM_AddItem(nullptr, Source(L"a"), 0);
  EXPECT_EQ(before, Captions());
}

TEST_F(BindingModelOps, RemoveTakesOnlyTheAskedGroupsRow) {
  Start();
  ISuperListItem* inFour = Child("Four", 0);
  ASSERT_STREQ(L"Ann", static_cast<const wchar_t*>(Fields(inFour)->m_displayName));
  // Keeps the row alive past its removal, so that its flag and binding can still be read.
  SuperListItemPtr held(inFour);
  binding->CM_RemoveItem(Source(L"a"), 4);
  EXPECT_EQ(0, ValidFlag(held.get()));
  EXPECT_EQ(nullptr, BindingOf(held.get())) << "a row out for good has no binding";
  // Ann was noted under -2, 4 and 9; only the 4 is gone.
  EXPECT_NE(std::string::npos, Records().find("contact a: -2 9")) << Records();
  // Four still says 2/2 with one row left, because the numbers come from the model's group and the
  // model was not told of this removal.
  EXPECT_NE(std::string::npos, Captions().find("Four(2/2) [Bea] Nine(1/2) [Ann Cid]")) << Captions();
  // Unknown sources and groups: nothing.
  binding->CM_RemoveItem(nullptr, 4);
  binding->CM_RemoveItem(Source(L"a"), 77);
  EXPECT_NE(std::string::npos, Records().find("contact a: -2 9"));
}

TEST_F(BindingModelOps, DestroyForgetsEveryRecordAndKeepsTheRows) {
  Start();
  binding->CM_SourseDestroy(Source(L"a"));
  EXPECT_EQ(std::string::npos, Records().find("contact a:"));
  // Only the records go. The captions are the same as after the build, so a later event for this
  // contact no longer finds these rows through the records.
  EXPECT_NE(std::string::npos, Captions().find("Recent(2/2) [Ann Bea] Four(2/2) [Ann Bea] Nine(1/2) [Ann Cid]"))
      << Captions();
}

TEST_F(BindingModelOps, MoveToAGroupWithoutARowLandsAtTheTopLevel) {
  Start();
  binding->CM_MoveGroupItem(Source(L"c"), 9, 42);
  EXPECT_NE(std::string::npos, Captions().find("Nine(1/2) [Ann]")) << Captions();
  // The record takes the target id 42 even though no group row carries it.
  EXPECT_NE(std::string::npos, Records().find("contact c: 42"));
  int count = view->GetItemCount(nullptr);
  bool atTop = false;
  // Group rows and the moved contact share the top level, so the row is looked for by name and not
  // by position.
  for (int i = 0; i < count; ++i) {
    if (std::wstring(Fields(view->GetItem(nullptr, i, false))->m_displayName) == L"Cid") atTop = true;
  }
  EXPECT_TRUE(atTop);
}

TEST_F(BindingModelOps, GroupStatusAppliesTheVisibilityRuleAgain) {
  Start(0);
  // Cid is hidden but still counted, hence one row under a total of two.
  EXPECT_NE(std::string::npos, Captions().find("Nine(1/2) [Ann]")) << Captions();
  Model().SetStatus(L"c", qz::host::Status_Online);
  PumpGuiTasks();
  EXPECT_NE(std::string::npos, Captions().find("Nine(2/2) [Ann Cid]")) << Captions();
  // Held so that the flag can be checked after the status change has taken the row out.
  SuperListItemPtr cid(Find(L"Cid"));
  Model().SetStatus(L"c", qz::host::Status_Offline);
  PumpGuiTasks();
  EXPECT_NE(std::string::npos, Captions().find("Nine(1/2) [Ann]")) << Captions();
  EXPECT_EQ(0, ValidFlag(cid.get()));
  EXPECT_EQ(std::string::npos, Records().find("contact c:"));
  EXPECT_EQ(E_FAIL, binding->CM_AddGroupItem(nullptr, Source(L"a"), 0)) << "a contact is no group";
  EXPECT_EQ(E_NOTIMPL, binding->CM_SortItems(nullptr, false));
}

TEST_F(BindingBatch, ReSortsAreCollectedAndOneSortPerParentFollows) {
  Start();
  CountingListOps counting;
  SetBindingListOps(&counting);
  // The bits are read together: 0x200 holds back re-placement and 0x400 layout, so 0x600 holds
  // back both until the matching end.
  Model().FireListEvent(ListEvent::BatchBegin, 0x600);
  PumpGuiTasks();
  ISuperListItem* four = Find(L"Four");
  // Three requests for two rows under one parent, one of them repeated; at the end they come down
  // to a single sort of Four.
  binding->CM_AdjustChildItemPosition(Child("Four", 0));
  binding->CM_AdjustChildItemPosition(Child("Four", 1));
  binding->CM_AdjustChildItemPosition(Child("Four", 0));
  binding->CM_AdjustChildItemPosition(four);  // a top-level row
  binding->CM_RecalcLayout();
  EXPECT_EQ(0, counting.Count("SortItems") + counting.Count("AdjustChildItemPosition"));
  EXPECT_EQ(0, counting.Count("RecalcLayout(1)"));
  Model().FireListEvent(ListEvent::BatchEnd, 0x600);
  PumpGuiTasks();
  EXPECT_EQ(1, counting.Count("SortItems")) << "Four once; the top level never";
  // The argument follows the lowest bit of the opening flags: 0x600 has it clear and gives 0,
  // while 0x401 in the next test gives 1.
  EXPECT_EQ(1, counting.Count("RecalcLayout(0)"));
  EXPECT_EQ(0, counting.Count("RecalcLayout(1)"));
}

TEST_F(BindingBatch, TheKindsOpenAndCloseByTheirBits) {
  Start();
  ISuperListItem* four = Find(L"Four");
  CountingListOps counting;
  SetBindingListOps(&counting);
  // Events only reach the binding through its GUI tasks, so each one is pumped before the test
  // goes on.
  auto fire = [&](ListEvent e, long flags) {
    Model().FireListEvent(e, flags);
    PumpGuiTasks();
  };
  // 0x300: the redraw bit alone counts; re-placement acts at once.
  fire(ListEvent::BatchBegin, 0x300);
  // The 0x200 bit is set in 0x300 as well, but with 0x100 present it is ignored and the call goes
  // straight to the view.
  binding->CM_AdjustChildItemPosition(four);
  binding->CM_InvalidateItem(four);
  EXPECT_EQ(1, counting.Count("AdjustChildItemPosition"));
  EXPECT_EQ(0, counting.Count("InvalidateItem"));
  fire(ListEvent::BatchEnd, 0x300);
  // The held-back row redraw comes out as one redraw of the whole view.
  EXPECT_EQ(1, counting.Count("Invalidate"));
  EXPECT_EQ(0, counting.Count("SortItems"));
  // 0x401 ... 0x400: the layout flag of the opening.
  fire(ListEvent::BatchBegin, 0x401);
  binding->CM_RecalcLayout();
  fire(ListEvent::BatchEnd, 0x400);
  // The closing flags lack the low bit, yet the layout gets 1: what counts is what the batch was
  // opened with.
  EXPECT_EQ(1, counting.Count("RecalcLayout(1)"));
  // 0x700: only redraw opens.
  fire(ListEvent::BatchBegin, 0x700);
  binding->CM_RecalcLayout();
  // The counts add up over the whole test: one layout from the batch before and one made here at
  // once, in spite of the 0x400 bit.
  EXPECT_EQ(2, counting.Count("RecalcLayout(1)"));
  binding->CM_InvalidateItem(four);
  EXPECT_EQ(0, counting.Count("InvalidateItem"));
  fire(ListEvent::BatchEnd, 0x700);
  EXPECT_EQ(2, counting.Count("Invalidate"));
}

TEST_F(BindingBatch, NestingAndUnmatchedEnds) {
  Start();
  ISuperListItem* four = Find(L"Four");
  CountingListOps counting;
  SetBindingListOps(&counting);
  auto fire = [&](ListEvent e, long flags) {
    Model().FireListEvent(e, flags);
    PumpGuiTasks();
  };
  fire(ListEvent::BatchEnd, 0x200);  // no batch yet: nothing
  // Had the stray end been counted, the two begins below would open only one level and the first
  // end would already sort.
  binding->CM_AdjustChildItemPosition(four);
  EXPECT_EQ(1, counting.Count("AdjustChildItemPosition"));
  fire(ListEvent::BatchBegin, 0x200);
  fire(ListEvent::BatchBegin, 0x200);
  binding->CM_AdjustChildItemPosition(Child("Four", 0));
  fire(ListEvent::BatchEnd, 0x200);
  EXPECT_EQ(0, counting.Count("SortItems")) << "still open";
  fire(ListEvent::BatchEnd, 0x200);
  EXPECT_EQ(1, counting.Count("SortItems"));
  // An extra end leaves the next open closed.
  fire(ListEvent::BatchEnd, 0x200);
  fire(ListEvent::BatchBegin, 0x200);
  binding->CM_AdjustChildItemPosition(four);
  EXPECT_EQ(2, counting.Count("AdjustChildItemPosition"));
}

TEST_F(BindingFaults, ARemovedRowHeldByTheViewNeverComesBack) {
  Start();
  ISuperListItem* row = Child("Four", 1);  // Bea
  // The hover state makes the view hold on to the row, so it outlives its removal from the group.
  view->SetHoverItem(row, false);
  ASSERT_TRUE(Model().RemoveContactFromGroup(L"b", 4));
  PumpGuiTasks();
  // Taken after the removal, so that a row coming back at the top level would raise it.
  const int top = view->GetItemCount(nullptr);
  Model().SetStatus(L"b", qz::host::Status_Away);
  Model().SetDisplayName(L"b", L"Bo");
  PumpGuiTasks();
  EXPECT_EQ(top, view->GetItemCount(nullptr)) << "no ghost at the top level";
  // The total fell to 1 this time, because the model itself removed the contact.
  EXPECT_NE(std::string::npos, Captions().find("Four(1/1) [Ann]")) << Captions();
  view->SetHoverItem(nullptr, false);
}

TEST_F(BindingFaults, AMoveOntoAShownRowRemovesTheOldOne) {
  Start();
  // Ann has a row in both groups. Moving the one from 4 to 9 would show her twice in Nine, so the
  // old row is dropped and the records keep a single 9.
  binding->CM_MoveGroupItem(Source(L"a"), 4, 9);
  EXPECT_NE(std::string::npos, Captions().find("Four(2/2) [Bea] Nine(1/2) [Ann Cid]")) << Captions();
  EXPECT_NE(std::string::npos, Records().find("contact a: -2 9")) << Records();
}

TEST_F(BindingFaults, RowsUnderARemovedGroupAreRetired) {
  Start();
  SuperListItemPtr cid(Child("Nine", 1));
  ASSERT_TRUE(Model().RemoveGroup(9));
  PumpGuiTasks();
  EXPECT_EQ(0, ValidFlag(cid.get()));
  EXPECT_EQ(nullptr, BindingOf(cid.get()));
  // Cid was in Nine only, so his whole record goes; Ann keeps her other two groups.
  EXPECT_EQ(std::string::npos, Records().find("contact c:"));
  EXPECT_NE(std::string::npos, Records().find("contact a: -2 4")) << Records();
  // A status change for a contact without records must not bring a row back.
  Model().SetStatus(L"c", qz::host::Status_Online);
  PumpGuiTasks();
  EXPECT_EQ(nullptr, Find(L"Cid"));
}

// The host's copy of a value fails (throws) inside a handler: a failed copy
// of the fill is caught for that value and the handler goes on; a failure
// elsewhere stops the handler at its task. Records and rows stay in step.
TEST_F(BindingFaults, AThrowingFillInsideAHandler) {
  Start(0);  // offline contacts hidden: status changes add and remove rows
  CountingListOps counting;
  SetBindingListOps(&counting);

  // The display name's copy fails: the row keeps its name, and is still
  // re-placed (by the host's new name) and laid out (in Four; the special
  // group is never re-placed).
  Model().SetReply(L"Contact.16", Reply::Throw);
  Model().SetDisplayName(L"b", L"Aaron");
  PumpGuiTasks();
  Model().SetReply(L"Contact.16", Reply::Normal);
  // The row still reads Bea but stands before Ann, because the order uses the host's new name,
  // Aaron.
  EXPECT_NE(std::string::npos, Captions().find("Four(2/2) [Bea Ann]")) << Captions();
  EXPECT_EQ(1, counting.Count("AdjustChildItemPosition"));
  // Bea has two rows, in Four and in Recent: both are laid out, but only the one in Four is
  // re-placed.
  EXPECT_EQ(2, counting.Count("RecalcLayout(1)"));

  // The notify icons' copy fails while a row is made for a contact coming
  // online: the row is made, filled otherwise, shown and recorded.
  Model().SetReply(L"IMCM_GetContactNTYInfo", Reply::Throw);
  Model().SetStatus(L"c", qz::host::Status_Online);
  PumpGuiTasks();
  Model().SetReply(L"IMCM_GetContactNTYInfo", Reply::Normal);
  EXPECT_NE(std::string::npos, Captions().find("Nine(2/2) [Ann Cid]")) << Captions();
  // Stops the test here if there is no row, as the next line reads through the pointer.
  ASSERT_NE(nullptr, Find(L"Cid"));
  EXPECT_NE(0, Fields(Find(L"Cid"))->m_statusImagePath.GetLength()) << "the values after the failed one";
  EXPECT_NE(std::string::npos, Records().find("contact c: 9")) << Records();
  // An empty string means that no mismatch between view and binding was found.
  EXPECT_EQ("", CheckInvariants(view, binding));

  // Failures outside the fill stop the handler at its task, before or after
  // an operation but never inside one: a comparison while re-placing, the
  // visibility test before a row is made or removed.
  struct Case {
    const wchar_t* operation;
    int status;
    const char* captions;
  } cases[] = {
      {L"Contact.66", qz::host::Status_Away, "Nine(2/2) [Ann Cid]"},
      {L"Contact.28", qz::host::Status_Offline, "Nine(1/2) [Ann Cid]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qz::WideToUtf8(c.operation));
    Model().SetReply(c.operation, Reply::Throw);
    Model().SetStatus(L"c", c.status);
    PumpGuiTasks();
    Model().SetReply(c.operation, Reply::Normal);
    EXPECT_NE(std::string::npos, Captions().find(c.captions)) << Captions();
    EXPECT_NE(std::string::npos, Records().find("contact c: 9")) << Records();
    EXPECT_EQ("", CheckInvariants(view, binding));
  }
  // With the host well again, the next change applies in full.
  Model().SetStatus(L"c", qz::host::Status_Offline);
  PumpGuiTasks();
  EXPECT_NE(std::string::npos, Captions().find("Nine(1/2) [Ann]")) << Captions();
  EXPECT_EQ(std::string::npos, Records().find("contact c:")) << Records();
  EXPECT_EQ("", CheckInvariants(view, binding));
}

}  // namespace
