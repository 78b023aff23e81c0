#include <gtest/gtest.h>

#include "items/ItemFactory.h"
#include "listview/BigListItem.h"
#include "listview/ThumbSuperItem.h"
#include "listview/TreeListItem.h"
#include "win/ComPtr.h"

namespace {

using ItemPtr = CComPtr<ISuperListItem>;

ItemPtr Create(int type, int subType) {
  ItemPtr item;
  item.Attach(CreateContactListViewItem(type, subType));
  return item;
}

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
    int got = 0;
    item->GetItemType(&got);
    EXPECT_EQ(type, got);
    RECT r{};
    item->GetRect(&r);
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
    const SuperListItemTypeEntry* found =
        FindSuperListItemType(e.type, e.subType == SuperListItemTypeEntry::kAnySubType ? 12345 : e.subType);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(e.type, found->type);
    if (e.subType != SuperListItemTypeEntry::kAnySubType) {
      EXPECT_EQ(&e, found);
    }
  }
}

TEST(ItemFactory, CreateByNameChecksArgumentsAndNames) {
  EXPECT_EQ(E_QZ_INVALIDARG, CreateSuperListItem(L"GroupItem", nullptr));
  ISuperListItem* out = reinterpret_cast<ISuperListItem*>(1);
  EXPECT_EQ(E_QZ_INVALIDARG, CreateSuperListItem(nullptr, &out));
  EXPECT_EQ(nullptr, out);
  for (LPCWSTR name : {L"cUserSearchListItem", L"GroupItem ", L"", L"CSuperListItem"}) {
    out = reinterpret_cast<ISuperListItem*>(1);
    EXPECT_EQ(E_FAIL, CreateSuperListItem(name, &out));
    EXPECT_EQ(nullptr, out);
  }
}

}  // namespace
