#include "items/ItemFactory.h"

#include "listview/BigListItem.h"
#include "listview/ThumbSuperItem.h"
#include "listview/TreeListItem.h"

namespace {

using Entry = SuperListItemTypeEntry;
constexpr int kAny = Entry::kAnySubType;

ISuperListItem* CreateTreeRow() { return CSuperListItem::_CreateInstance(); }
ISuperListItem* CreateBigRow() { return CBigListItem::_CreateInstance(); }

// Each row family adds the lines of its type numbers here, in type order.
constexpr Entry kTypeTable[] = {
    {SLIT_CONTACT, SLIST_NORMAL, &CreateTreeRow},
    {SLIT_CONTACT, SLIST_BIG, &CreateBigRow},
    {SLIT_CONTACT, SLIST_THUMBNAIL, &CThumbSuperItem::_CreateInstance},
    {SLIT_CONTACT_ALT, SLIST_NORMAL, &CreateTreeRow},
    {SLIT_CONTACT_ALT, SLIST_BIG, &CreateBigRow},
    {SLIT_CONTACT_ALT, SLIST_THUMBNAIL, &CThumbSuperItem::_CreateInstance},
};

}  // namespace

std::span<const SuperListItemTypeEntry> GetSuperListItemTypeTable() { return kTypeTable; }

const SuperListItemTypeEntry* FindSuperListItemType(int type, int subType) {
  const Entry* any = nullptr;
  for (const Entry& e : kTypeTable) {
    if (e.type != type) continue;
    if (e.subType == subType) return &e;
    if (e.subType == kAny) any = &e;
  }
  return any;
}

ISuperListItem* CreateSuperListItemByType(int type, int subType) {
  const Entry* entry = FindSuperListItemType(type, subType);
  if (!entry || !entry->create) return nullptr;
  try {
    ISuperListItem* item = entry->create();
    if (item) item->SetItemType(type);
    return item;
  } catch (...) {
    return nullptr;
  }
}
