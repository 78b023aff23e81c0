/*
 * Checks how two list rows are ordered, first by asking the builder directly and then through the
 * comparison object that a sort of the view uses. Rows are made by hand with a type and, where
 * wanted, a binding to a group or contact of the loaded model, so pairs can be compared without
 * building a list. An answer of 1 means that the first row goes before the second. A table for
 * customer-service rows is asked apart from the general rules, and reports whether it decided.
 */
#include <gtest/gtest.h>

#include "binding/BindingTestSupport.h"
#include "binding/CMLVGroupItemDataBinding.h"
#include "binding/CMLVItemCompare.h"
#include "binding/CMLVItemDataBinding.h"

namespace {

using bindingtest::BindingTest;
using itemtest::ItemPtr;

class BindingCompare : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    Load("group 5 name=\"Friends\" order=1\n"
         "group 11 parent=1 name=\"G1\" order=1\n"
         "group 12 parent=1 name=\"G2\" order=2\n"
         "group 13 parent=1 name=\"未分组\" order=0\n"
         "group 1 name=\"Service\" order=2\n"
         "contact ann name=\"Ann\" status=online groups=5\n"
         "contact bob name=\"Bob\" status=online groups=5\n"
         "contact cat name=\"Cat\" status=online groups=5\n"
         "contact dan name=\"Ann\" status=online groups=5\n");
    owner = CCMLVDataBinding::_CreateInstance();
  }
  // The rows go first, as their bindings refer to objects of the host that the base class takes
  // down last.
  void TearDown() override {
    rows.clear();
    if (owner) owner->Release();
    BindingTest::TearDown();
  }
  // A row of `type` bound to `source` (none when null).
  ISuperListItem* Row(int type, ILVItemDataSourse* source, bool group) {
    // The fixture keeps the row in `rows`, so the bare pointer returned stays good until that list
    // is cleared. With a null source the row gets no binding at all, whatever `group` says. The
    // binding's first reference is given up once the row has been handed the binding.
    ItemPtr row = itemtest::MakeRow(L"r");
    row->SetItemType(type);
    if (source) {
      auto* ext = static_cast<ISuperListItemDataExt*>(itemtest::AsRow(row));
      ILVItemDataBinding* b = group ? static_cast<ILVItemDataBinding*>(CCMLVGroupItemDataBinding::_CreateInstance())
                                    : static_cast<ILVItemDataBinding*>(CCMLVItemDataBinding::_CreateInstance());
      ext->SetDataBinding(b, source);
      b->Release();
    }
    rows.push_back(row);
    return row;
  }
  ILVItemDataSourse* Group(__int64 id) { return Model().GroupObjectOf(id).p; }
  ILVItemDataSourse* Contact(const wchar_t* uid) { return Model().ContactObjectOf(uid).p; }

  CCMLVDataBinding* owner = nullptr;
  std::vector<ItemPtr> rows;
};

TEST_F(BindingCompare, PairTableBothWays) {
  ISuperListItem* g0 = Row(CMLNT_Group, Group(5), true);
  ISuperListItem* u1 = Row(CMLNT_User, Contact(L"ann"), false);
  ISuperListItem* u10 = Row(CMLNT_EServiceUser, Contact(L"bob"), false);
  ISuperListItem* g15 = Row(CMLNT_EServiceGroup, Group(11), true);
  ISuperListItem* u37 = Row(CMLNT_SpecialUser, Contact(L"cat"), false);
  ISuperListItem* order[] = {g0, u1, u10, g15, u37};
  const char* names[] = {"0", "1", "10", "15", "37"};
  // less[a][b]: CompareItems(a, b).
  const int less[5][5] = {
      //        0  1  10 15 37
      /* 0 */ {-1, 1, 1, 0, 1},
      /* 1 */ {0, -1, 1, 0, 1},
      /* 10 */ {0, 0, -1, 1, 1},
      /* 15 */ {1, 1, 0, -1, 1},
      /* 37 */ {0, 0, 0, 0, -1},
  };
  for (int a = 0; a < 5; ++a) {
    EXPECT_EQ(0, owner->CompareItems(order[a], nullptr, 0)) << names[a];
    EXPECT_EQ(0, owner->CompareItems(nullptr, order[a], 0)) << names[a];
    for (int b = 0; b < 5; ++b) {
      if (a == b) continue;
      EXPECT_EQ(less[a][b], owner->CompareItems(order[a], order[b], 0)) << names[a] << " vs " << names[b];
    }
  }
  // Decided by the customer-service table, or left to the general rules.
  int answer = 7;
  // The return value tells whether the table decided, and `answer` then holds the order: 7 is
  // replaced by 0, matching the cell for 15 against 10. A null `answer` is accepted.
  EXPECT_EQ(1, owner->CompareEServiceItems(g15, u10, 0, &answer));
  EXPECT_EQ(0, answer);
  EXPECT_EQ(1, owner->CompareEServiceItems(u37, g15, 0, nullptr));
  EXPECT_EQ(0, owner->CompareEServiceItems(g0, u1, 0, &answer));
}

TEST_F(BindingCompare, HostComparisonsAndMissingHostObjects) {
  ISuperListItem* ann = Row(CMLNT_User, Contact(L"ann"), false);
  ISuperListItem* dan = Row(CMLNT_User, Contact(L"dan"), false);  // also named Ann
  ISuperListItem* bare15 = Row(CMLNT_EServiceGroup, nullptr, true);
  ISuperListItem* g15 = Row(CMLNT_EServiceGroup, Group(11), true);
  EXPECT_EQ(1, owner->CompareItems(ann, dan, 0)) << "mode 1 ends on the uid";
  EXPECT_EQ(0, owner->CompareItems(dan, ann, 0));
  // Ann and Dan share a display name and a status, so with user sorting set to none nothing is
  // left to separate them, and both directions give 0.
  owner->SetSortMode(IMGroupSortMode_Default, IMUserSortMode_None);
  EXPECT_EQ(0, owner->CompareItems(ann, dan, 0)) << "equal to the host: not less either way";
  EXPECT_EQ(0, owner->CompareItems(dan, ann, 0));
  // A customer-service group row without a binding: the general rule's 1.
  EXPECT_EQ(1, owner->CompareItems(bare15, g15, 0));
  EXPECT_EQ(1, owner->CompareItems(g15, bare15, 0));

  // The comparison object: its owner's answer, or nothing without one.
  CMLVItemCompare withOwner(owner);
  BOOL first = 5;
  EXPECT_EQ(S_OK, withOwner.Compare(dan, ann, 0, &first));
  EXPECT_EQ(0, first);
  CMLVItemCompare orphan(nullptr);
  // The 5 marks an unwritten result: without an owner, Compare still returns S_OK but leaves the
  // caller's value as it was.
  first = 5;
  EXPECT_EQ(S_OK, orphan.Compare(ann, dan, 0, &first));
  EXPECT_EQ(5, first);
}

TEST_F(BindingCompare, TheUnknownCustomerServiceGroupGoesLast) {
  Make();
  ISuperListItem* unknown = Row(CMLNT_EServiceGroup, Group(13), true);
  ISuperListItem* g2 = Row(CMLNT_EServiceGroup, Group(12), true);
  ISuperListItem* g1 = Row(CMLNT_EServiceGroup, Group(11), true);
  ISuperListItem* colleague = Row(CMLNT_EServiceUser, Contact(L"bob"), false);
  // G2 is added before G1 and stays before it, although the model gives G1 the lower order. Only
  // the colleague and the unknown group change places.
  for (ISuperListItem* r : {unknown, g2, g1, colleague}) view->AddItem(nullptr, r);
  CMLVItemCompare compare(owner);
  view->SortItems(&compare, nullptr, 0, false, false);
  std::vector<ISuperListItem*> sorted;
  for (int i = 0; i < view->GetItemCount(nullptr); ++i) sorted.push_back(view->GetItem(nullptr, i, false));
  EXPECT_EQ((std::vector<ISuperListItem*>{colleague, g2, g1, unknown}), sorted)
      << "colleagues first; the other groups keep their order";
}

}  // namespace

namespace {

TEST_F(BindingCompare, WithoutTheStringNoGroupIsTheUnknownOne) {
  rows.clear();
  EndView();
  host.reset();
  qz::host::StandInHostOptions options;
  options.themeFolder = QZ_BINARY_DIR L"/theme";
  // Group 13 has the same name as in the test above, but without the string table there is nothing
  // to match it with. The two groups then count as equal: the table decides both ways, with 0 each
  // time.
  options.language = L"en-US";  // no such table
  host = std::make_unique<qz::host::StandInHost>(options);
  ASSERT_EQ(S_OK, host->Status());
  Load("group 1 name=\"Service\"\n"
       "group 11 parent=1 name=\"G1\"\n"
       "group 13 parent=1 name=\"未分组\"\n");
  ISuperListItem* unknown = Row(CMLNT_EServiceGroup, Group(13), true);
  ISuperListItem* g1 = Row(CMLNT_EServiceGroup, Group(11), true);
  int answer = 7;
  EXPECT_EQ(1, owner->CompareEServiceItems(unknown, g1, 0, &answer));
  EXPECT_EQ(0, answer);
  EXPECT_EQ(1, owner->CompareEServiceItems(g1, unknown, 0, &answer));
  EXPECT_EQ(0, answer);
}

}  // namespace
