/*
 * Checks which row object comes out for each pair of type and sub-type number, for a class name
 * and for a direct export. Create holds the one reference handed over with a new row; the tests
 * then look at the row's class by dynamic_cast, its reported type, its reference count and its
 * starting size. Types 1, 4, 6 and 37 choose their class by sub-type, while the other listed types
 * ignore it. The last test writes the whole mapping out again as a switch and compares it pair by
 * pair with what is made.
 */
#include <gtest/gtest.h>

#include "items/AccessUserListItem.h"
#include "items/AppCenterListItem.h"
#include "items/ChatFloatListItem.h"
#include "items/CommGroupItem.h"
#include "items/EServiceAcceptListItem.h"
#include "items/EServiceAcceptTribeListItem.h"
#include "items/EServiceChatSwitchListItem.h"
#include "items/EServiceMyGroupListItem.h"
#include "items/ForwardMsgListItem.h"
#include "items/GroupSelMgrItem.h"
#include "items/MsgsBoxListItem.h"
#include "items/MultiChatMemberListItem.h"
#include "items/MultiSendContactItem.h"
#include "items/ShortPhraseListItem.h"
#include "items/SimpleAcceptListItem.h"
#include "items/TribeAtDetailListItem.h"
#include "items/TribeGroupItem.h"
#include "items/TribeListItem.h"
#include "items/TribeMemberListItem.h"
#include "items/ItemFactory.h"
#include "listview/BigListItem.h"
#include "listview/ThumbSuperItem.h"
#include "listview/TreeListItem.h"
#include "win/ComPtr.h"

namespace {

using ItemPtr = CComPtr<ISuperListItem>;

ItemPtr Create(int type, int subType) {
  ItemPtr item;
  // Attach takes over the reference that comes with the new row. An assignment would add a second
  // one, and the later checks for a count of 1 would fail. A null result simply leaves the pointer
  // empty, which the tests for unlisted types rely on.
  item.Attach(CreateContactListViewItem(type, subType));
  return item;
}

// Reads the count without changing it: Release returns what is left after the extra AddRef is
// given back. A row held by one ItemPtr gives 1 (1, 2, back to 1). The item must not be null, so
// callers assert it first.
ULONG RefCount(ISuperListItem* item) {
  item->AddRef();
  return item->Release();
}

TEST(ItemFactory, ThumbnailForTypes1And37KeepsItsTypeNumber) {
  for (int type : {1, 37}) {
    SCOPED_TRACE(type);
    ItemPtr item = Create(type, 2);
    ASSERT_TRUE(item);
    EXPECT_EQ(1u, RefCount(item));
    // Starts at 0, which is neither of the tested types, so a call that writes nothing fails as
    // well.
    int got = 0;
    item->GetItemType(&got);
    EXPECT_EQ(type, got);
    RECT r{};
    item->GetRect(&r);
    // No SetRect comes before this, so the width is the one the tile was created with.
    EXPECT_EQ(CThumbSuperItem::kTileSize, r.right - r.left);
  }
}

TEST(ItemFactory, NormalRowForTypes1And37KeepsItsTypeNumber) {
  for (int type : {1, 37}) {
    SCOPED_TRACE(type);
    ItemPtr item = Create(type, 0);
    ASSERT_TRUE(item);
    EXPECT_EQ(1u, RefCount(item));
    int got = 0;
    item->GetItemType(&got);
    EXPECT_EQ(type, got);
    EXPECT_NE(nullptr, dynamic_cast<CSuperListItem*>(item.p));
  }
}

TEST(ItemFactory, BigRowForTypes1And37KeepsItsTypeNumber) {
  for (int type : {1, 37}) {
    SCOPED_TRACE(type);
    ItemPtr item = Create(type, 1);
    ASSERT_TRUE(item);
    EXPECT_EQ(1u, RefCount(item));
    int got = 0;
    item->GetItemType(&got);
    EXPECT_EQ(type, got);
    EXPECT_NE(nullptr, dynamic_cast<CBigListItem*>(item.p));
  }
}

// Unlisted types and sub-types make nothing.
TEST(ItemFactory, UnlistedTypesAndSubTypesGiveNull) {
  // Three kinds of miss: sub-types that the listed types 1 and 37 do not have, type numbers
  // without a line (22, 28, 38), and numbers outside the range (-1, 1000). 38 is also what a row
  // reports when no type was set on it, yet asking for it makes nothing.
  const std::pair<int, int> cases[] = {{1, 3}, {37, 5}, {1, -1}, {22, 0}, {28, 0}, {38, 0}, {-1, 0}, {1000, 2}};
  for (auto [type, subType] : cases) {
    SCOPED_TRACE(testing::Message() << type << "/" << subType);
    EXPECT_EQ(nullptr, CreateContactListViewItem(type, subType));
    EXPECT_EQ(nullptr, CreateSuperListItemByType(type, subType));
  }
}

// An exact sub-type wins over the type's catch-all line.
TEST(ItemFactory, TableLookupPrefersExactSubType) {
  for (const SuperListItemTypeEntry& e : GetSuperListItemTypeTable()) {
    // A catch-all line is looked up with 12345, a sub-type meant to match no exact line, so the
    // search has to fall back on the catch-all. An exact line is looked up with its own sub-type.
    const SuperListItemTypeEntry* found =
        FindSuperListItemType(e.type, e.subType == SuperListItemTypeEntry::kAnySubType ? 12345 : e.subType);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(e.type, found->type);
    if (e.subType != SuperListItemTypeEntry::kAnySubType) {
      // Compares addresses, not contents: the lookup must return this very table entry. That is
      // why the loop variable is a reference; a copy would have another address.
      EXPECT_EQ(&e, found);
    }
  }
}

TEST(ItemFactory, CreateByNameChecksArgumentsAndNames) {
  EXPECT_EQ(E_QZ_INVALIDARG, CreateSuperListItem(L"GroupItem", nullptr));
  // A non-null marker that is never dereferenced. It shows that a failing call clears the output
  // instead of leaving the caller's old value in it.
  ISuperListItem* out = reinterpret_cast<ISuperListItem*>(1);
  EXPECT_EQ(E_QZ_INVALIDARG, CreateSuperListItem(nullptr, &out));
  EXPECT_EQ(nullptr, out);
  // The names match exactly.
  for (LPCWSTR name : {L"cUserSearchListItem", L"GroupItem ", L"", L"CSuperListItem"}) {
    // Set again in each round, because the round before left null here and the check below would
    // then prove nothing.
    out = reinterpret_cast<ISuperListItem*>(1);
    // A name that is not known gives E_FAIL, an empty one included; only a null name or a null
    // output pointer counts as an invalid argument.
    EXPECT_EQ(E_FAIL, CreateSuperListItem(name, &out));
    EXPECT_EQ(nullptr, out);
  }
}

}  // namespace

// ---- the row families' lines ------------------------------------------------------------

namespace {

template <class Row>
bool Is(ISuperListItem* item) {
  // Also true for classes derived from Row, and false for a null item. Where a derived row must be
  // told apart, a second, negated test is needed.
  return dynamic_cast<Row*>(item) != nullptr;
}

struct FamilyLine {
  int type;
  // Holds the address of an Is<Row> instance, so that one loop can test for a different class on
  // each line.
  bool (*isClass)(ISuperListItem*);
  LONG width;   // 0: the default
  LONG height;
};

// Every family line: its class, its type number kept, one reference, and
// the row's own size; any sub-type, negative ones included.
TEST(ItemFactory, FamilyTypesMakeTheirRowsWithOneReference) {
  const FamilyLine lines[] = {
      {0, &Is<CCommGroupItem>, 0, 23},            {2, &Is<CTribeGroupItem>, 0, 23},
      {5, &Is<CTribeInviteGroupItem>, 0, 23},     {30, &Is<CGroupSelMgrItem>, 0, 23},
      {3, &Is<CTribeListItem>, 0, 35},            {7, &Is<CSimpleTribeListItem>, 0, 35},
      {32, &Is<CChatFloatAddListItem>, 0, 35},    {33, &Is<CChatFloatTribeListItem>, 0, 35},
      {34, &Is<CChatFloatCommonItem>, 0, 35},
      {35, &Is<CTribeAtDetailListItem>, 0, 38},   {36, &Is<CTribeAtDetailGroupListItem>, 0, 29},
      {8, &Is<CEServiceAcceptListItem>, 0, 26},   {9, &Is<CEServiceAcceptListItem>, 0, 26},
      {10, &Is<CEServiceMyGroupListItem>, 0, 26}, {11, &Is<CMsgsBoxListItem>, 0, 35},
      {12, &Is<CEServiceChatSwitchListItem>, 0, 23}, {13, &Is<CAppCenterListItem>, 108, 26},
      {14, &Is<CSysSelf_AppCenterListItem>, 121, 22}, {15, &Is<CEServiceMyGroupGroupItem>, 0, 23},
      {16, &Is<CEServiceAcceptTribeListItem>, 0, 23}, {17, &Is<CAccessUserListItem>, 0, 35},
      {18, &Is<CShortPhraseGroupListItem>, 0, 25}, {19, &Is<CShortPhraseListItem>, 0, 24},
      {20, &Is<CForwardMsgGroupListItem>, 0, 23}, {21, &Is<CForwardMsgListItem>, 0, 23},
      {29, &Is<CMultiSendContactItem>, 0, 22},   {31, &Is<CSimpleAcceptListItem>, 0, 23},
  };
  for (const FamilyLine& line : lines) {
    // The same class is expected for all four sub-types. Types 1, 4, 6 and 37 are left out of the
    // table because their class depends on the sub-type.
    for (int subType : {0, 1, 7, -1}) {
      SCOPED_TRACE(testing::Message() << line.type << "/" << subType);
      ItemPtr item = Create(line.type, subType);
      ASSERT_TRUE(item);
      EXPECT_TRUE(line.isClass(item));
      EXPECT_EQ(1u, RefCount(item));
      int got = 0;
      item->GetItemType(&got);
      EXPECT_EQ(line.type, got);
      RECT r{};
      item->GetRect(&r);
      EXPECT_EQ(line.height, r.bottom - r.top);
      // Only types 13 (108) and 14 (121) state a width; the height is checked for every line.
      if (line.width) {
        EXPECT_EQ(line.width, r.right - r.left);
      }
    }
  }
  // The application tile is not the settings tile.
  EXPECT_FALSE(Is<CSysSelf_AppCenterListItem>(Create(13, 0)));
}

// Type 9 is the accept row without its close button: its trade and pin
// slots move to the right end.
TEST(ItemFactory, Type9HasNoCloseButton) {
  ItemPtr with = Create(8, 0);
  ItemPtr without = Create(9, 0);
  // Both rows get the same 200 px width before the layout runs; the x values below hold for that
  // width.
  RECT r{0, 0, 200, 26};
  with->SetRect(&r);
  without->SetRect(&r);
  auto* a = static_cast<CEServiceAcceptListItem*>(with.p);
  auto* b = static_cast<CEServiceAcceptListItem*>(without.p);
  a->LayoutIconParts();
  b->LayoutIconParts();
  // Losing the close button moves TradeX by 35 px, from 137 to 172. TopX then lies 17 px left of
  // it, at 155.
  EXPECT_EQ(137, a->TradeX());
  EXPECT_EQ(172, b->TradeX());
  EXPECT_EQ(155, b->TopX());
}

// The export makes the row and leaves the base's type.
TEST(ItemFactory, MultiSendExportSetsNoType) {
  ItemPtr item;
  item.Attach(CreateMultiSendContactItem());
  ASSERT_TRUE(item);
  EXPECT_TRUE(Is<CMultiSendContactItem>(item));
  EXPECT_EQ(1u, RefCount(item));
  int type = 0;
  item->GetItemType(&type);
  // The same class made through type 29 reports 29, so the number is set by the lookup by type and
  // not by the row itself.
  EXPECT_EQ(38, type);
}

}  // namespace

namespace {

// Type 4: sub-type 0 is the one-line member row, any other (negative ones
// too) the two-line one.
TEST(ItemFactory, TribeMemberRowBySubType) {
  for (int subType : {0, 1, 2, -1, 99}) {
    ItemPtr item = Create(4, subType);
    ASSERT_TRUE(item) << subType;
    if (subType == 0) {
      EXPECT_TRUE(Is<CTribeMemberListItem>(item));
    } else {
      EXPECT_TRUE(Is<CTribeMemberBigListItem>(item)) << subType;
    }
  }
}

}  // namespace

namespace {

// Every type from -1 to 39 under sub-types -1 to 3 gives the class the
// type table names, or nothing.
TEST(ItemFactory, CompletenessTable) {
  using Check = bool (*)(ISuperListItem*);
  // Written out by hand rather than read from the type table, so a wrong line there shows up as a
  // difference. Null means that no row may be made.
  auto expected = [](int type, int subType) -> Check {
    switch (type) {
      case 0: return &Is<CCommGroupItem>;
      case 1:
      case 37:
        // The negated test keeps a big row from passing as the normal one, should its class derive
        // from CSuperListItem.
        if (subType == 0) return [](ISuperListItem* i) { return Is<CSuperListItem>(i) && !Is<CBigListItem>(i); };
        if (subType == 1) return &Is<CBigListItem>;
        if (subType == 2) return &Is<CThumbSuperItem>;
        return nullptr;
      case 2: return &Is<CTribeGroupItem>;
      case 3: return &Is<CTribeListItem>;
      // Only 0 gives the one-line row, so -1 expects the big one here and for type 6.
      case 4: return subType == 0 ? &Is<CTribeMemberListItem> : &Is<CTribeMemberBigListItem>;
      case 5: return &Is<CTribeInviteGroupItem>;
      case 6: return subType == 0 ? &Is<CMultiChatMemberListItem> : &Is<CMultiChatMemberBigListItem>;
      case 7: return &Is<CSimpleTribeListItem>;
      case 8:
      case 9: return &Is<CEServiceAcceptListItem>;
      case 10: return &Is<CEServiceMyGroupListItem>;
      case 11: return &Is<CMsgsBoxListItem>;
      case 12: return &Is<CEServiceChatSwitchListItem>;
      case 13: return [](ISuperListItem* i) { return Is<CAppCenterListItem>(i) && !Is<CSysSelf_AppCenterListItem>(i); };
      case 14: return &Is<CSysSelf_AppCenterListItem>;
      case 15: return &Is<CEServiceMyGroupGroupItem>;
      case 16: return &Is<CEServiceAcceptTribeListItem>;
      case 17: return &Is<CAccessUserListItem>;
      case 18: return &Is<CShortPhraseGroupListItem>;
      case 19: return &Is<CShortPhraseListItem>;
      case 20: return &Is<CForwardMsgGroupListItem>;
      case 21: return &Is<CForwardMsgListItem>;
      case 29: return &Is<CMultiSendContactItem>;
      case 30: return &Is<CGroupSelMgrItem>;
      case 31: return &Is<CSimpleAcceptListItem>;
      case 32: return &Is<CChatFloatAddListItem>;
      case 33: return &Is<CChatFloatTribeListItem>;
      case 34: return &Is<CChatFloatCommonItem>;
      case 35: return &Is<CTribeAtDetailListItem>;
      case 36: return &Is<CTribeAtDetailGroupListItem>;
      // Covers -1, 22 to 28, 38 and 39 within the range walked below.
      default: return nullptr;
    }
  };
  // 41 types by 5 sub-types, 205 pairs. A new type above 39 needs a wider range as well as a case
  // in the switch.
  for (int type = -1; type <= 39; ++type) {
    for (int subType = -1; subType <= 3; ++subType) {
      SCOPED_TRACE(testing::Message() << type << "/" << subType);
      ItemPtr item = Create(type, subType);
      const Check check = expected(type, subType);
      if (!check) {
        EXPECT_FALSE(item);
        // Leaves before check is called, since it is a null function pointer here.
        continue;
      }
      ASSERT_TRUE(item);
      EXPECT_TRUE(check(item));
      EXPECT_EQ(1u, RefCount(item));
    }
  }
}

}  // namespace
