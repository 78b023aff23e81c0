/*
 * Measures the cost of updates by counting host calls and list operations on a group of 1000
 * contacts. The counters are put in place after the list is built, then the model is changed and
 * the queued tasks are pumped, so building is not part of the counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "binding/BindingTestSupport.h"

namespace {

using bindingtest::BindingTest;
using bindingtest::TestGroupType;
using qz::host::Contact;
using qz::host::ContactGroup;
using qz::host::ListEvent;

// Counts, never seconds: what one change and one batch cost.
class BindingCost : public BindingTest {
 protected:
  // Odd contacts start online and even ones offline. The zero-padded names sort in the same order
  // as the numbers.
  void Fill(int contacts) {
    ContactGroup group;
    group.id = 4;
    group.name = L"Four";
    ASSERT_TRUE(Model().AddGroup(group));
    for (int i = 0; i < contacts; ++i) {
      Contact c;
      c.uid.Format(L"u%04d", i);
      c.displayName.Format(L"Contact %04d", i);
      c.status = i % 2 ? qz::host::Status_Online : qz::host::Status_Offline;
      c.groupId = 4;
      ASSERT_TRUE(Model().AddContact(c));
    }
    Build(L"Other", [](CCMLVDataBinding& b) { b.SetNodeType(CMLNT_User, TestGroupType()); }, 260, 400);
    Find(L"Four")->Expand();
  }
};

TEST_F(BindingCost, AStatusChangeIsABinarySearchAndAMove) {
  Fill(1000);
  CountingListOps counting;
  SetBindingListOps(&counting);
  Model().ResetCounts();
  Model().SetStatus(L"u0500", qz::host::Status_Online);
  PumpGuiTasks();
  // For 1000 rows this is 2 * 10 + 2 = 22 calls, far below what a walk through the siblings could
  // need. The check for more than 0 keeps the limit from passing when nothing was counted.
  const long bound = 2 * static_cast<long>(std::ceil(std::log2(1000.0))) + 2;
  EXPECT_LE(Model().Count(L"Contact.66"), bound);
  EXPECT_GT(Model().Count(L"Contact.66"), 0);
  EXPECT_EQ(0, counting.Count("SortItems"));
  EXPECT_EQ(1, counting.Count("RecalcLayout(1)"));
}

TEST_F(BindingCost, ABatchCoalescesRedrawsAndLayouts) {
  Fill(1000);
  CountingListOps counting;
  SetBindingListOps(&counting);
  Model().FireListEvent(ListEvent::BatchBegin, 0x100);
  Model().FireListEvent(ListEvent::BatchBegin, 0x400);
  for (int i = 0; i < 500; ++i) {
    CString uid;
    uid.Format(L"u%04d", i);
    // This is the reverse of the starting pattern, so all 500 contacts really change. With the
    // portraits that makes 1000 changes for one redraw and one layout.
    Model().SetStatus(uid, i % 2 ? qz::host::Status_Offline : qz::host::Status_Online);
    Model().SetPortrait(uid, L"portrait\\contact_2.png");
  }
  Model().FireListEvent(ListEvent::BatchEnd, 0x400);
  Model().FireListEvent(ListEvent::BatchEnd, 0x100);
  PumpGuiTasks();
  EXPECT_EQ(1, counting.Count("Invalidate"));
  EXPECT_EQ(1, counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)"));
  EXPECT_EQ(0, counting.Count("InvalidateItem"));
  // Every change was made before the first was handled, so the rows were
  // placed among siblings the host had already changed; the one sort that
  // mends that leaves the group in the host's order.
  EXPECT_LE(counting.Count("SortItems"), 1);
  ISuperListItem* four = Find(L"Four");
  int count = 0;
  four->GetChildCount(&count);
  ISuperListItem* previous = nullptr;
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    four->GetChild(i, FALSE, &child);
    if (previous) {
      // No row may belong before its left neighbour. Equal rows give 0 as well and pass.
      ASSERT_EQ(0, binding->CompareItems(child, previous, 0)) << i;
    }
    previous = child;
  }
}

}  // namespace
