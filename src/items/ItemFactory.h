// Items by type number: the table of row families and their creators, and
// the library's own entry that the exports and the data binding use.
#pragma once

#include <cstddef>
#include <span>

#include "listview/SuperListItem.h"

// Type numbers of the rows the factory makes (the host's numbering).
enum SuperListItemType : int {
  SLIT_CONTACT_GROUP = 0,
  SLIT_CONTACT = 1,
  SLIT_TRIBE_GROUP = 2,
  SLIT_TRIBE = 3,
  SLIT_TRIBE_MEMBER = 4,  // sub-type 0 one line, any other two lines
  SLIT_TRIBE_INVITE_GROUP = 5,
  SLIT_MULTICHAT_MEMBER = 6,  // sub-type 0 one line, any other two lines
  SLIT_SIMPLE_TRIBE = 7,
  SLIT_ESERVICE_ACCEPT = 8,
  SLIT_ESERVICE_ACCEPT_NOCLOSE = 9,  // the accept row without its close button
  SLIT_ESERVICE_MYGROUP = 10,
  SLIT_MSGSBOX = 11,
  SLIT_ESERVICE_CHATSWITCH = 12,
  SLIT_APPCENTER = 13,
  SLIT_SYSSELF_APPCENTER = 14,
  SLIT_ESERVICE_MYGROUP_GROUP = 15,
  SLIT_ESERVICE_ACCEPT_TRIBE = 16,
  SLIT_ACCESS_USER = 17,
  SLIT_SHORTPHRASE_GROUP = 18,
  SLIT_SHORTPHRASE = 19,
  SLIT_FORWARDMSG_GROUP = 20,
  SLIT_FORWARDMSG = 21,
  SLIT_MULTISEND_CONTACT = 29,
  SLIT_GROUP_SELMGR = 30,
  SLIT_SIMPLE_ACCEPT = 31,
  SLIT_CHATFLOAT_ADD = 32,
  SLIT_CHATFLOAT_TRIBE = 33,
  SLIT_CHATFLOAT_COMMON = 34,
  SLIT_TRIBE_ATDETAIL = 35,
  SLIT_TRIBE_ATDETAIL_GROUP = 36,
  SLIT_CONTACT_ALT = 37,  // made like 1, keeps its own number
};

// Sub-types of the contact rows.
enum SuperListItemSubType : int {
  SLIST_NORMAL = 0,
  SLIST_BIG = 1,
  SLIST_THUMBNAIL = 2,
};

// A row's creator: the new item with one reference, or null.
using SuperListItemCreator = ISuperListItem* (*)();

// One line of the type table. `subType` kAnySubType matches every sub-type
// that has no line of its own.
struct SuperListItemTypeEntry {
  static constexpr int kAnySubType = -0x7FFFFFFF - 1;
  int type;
  int subType;
  SuperListItemCreator create;
};

// The whole table, in type order.
std::span<const SuperListItemTypeEntry> GetSuperListItemTypeTable();

// The table line for (type, subType): an exact sub-type first, then the
// type's catch-all; null when the type or sub-type has none.
const SuperListItemTypeEntry* FindSuperListItemType(int type, int subType);

// A new item for (type, subType) with its item type set to `type`, holding
// one reference; null for unlisted types and sub-types or when it cannot be
// made. Never throws.
ISuperListItem* CreateSuperListItemByType(int type, int subType);

// The plug-in's item exports.
// CreateSuperListItemByType(type, subType).
extern "C" ISuperListItem* CreateContactListViewItem(int type, int subType);
// A new multi-send contact row (its item type left at the default).
extern "C" ISuperListItem* CreateMultiSendContactItem();
// A new group-selection header, and a new contact-picker group row (their
// item types left at the default).
extern "C" ISuperListItem* CreateGroupSelMgrItem();
extern "C" ISuperListItem* CreateContactGroupItem();
// The history tree's rows (their item types left at the default).
extern "C" ISuperListItem* CreateHisGroupItem();
extern "C" ISuperListItem* CreateHisContactItem();
extern "C" ISuperListItem* CreateHisMobileItem();
extern "C" ISuperListItem* CreateHisTribeItem();
extern "C" ISuperListItem* CreateHisMultiChatItem();
extern "C" ISuperListItem* CreateHisSpecialItem();
extern "C" ISuperListItem* CreateHisDateGroupItem();
// A new user search-list row.
extern "C" ISuperListItem* CreateUserSearchlistItem();
// A new health-assistant row.
extern "C" ISuperListItem* CreateHealthAssistItem();
// A new contact-search result row, and the row shown when nothing was found.
extern "C" ISuperListItem* CreateSearchContactItem();
extern "C" ISuperListItem* CreateSearchResultEmptyItem();
// A new item by class name (exact, case-sensitive): "CUserSearchListItem",
// "TreeSuperListItem", "BigSuperListItem", "ThumbSuperItem", "GroupItem",
// "GroupSelMgrItem". A null out or name: 0x80030057 (out is emptied first
// when given); an unknown name or a failed creation: E_FAIL.
STDAPI CreateSuperListItem(LPCWSTR name, ISuperListItem** out);
