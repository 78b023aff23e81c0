/*
 * Turns a type and sub-type pair into a new list row through one constant table of creator
 * functions. FindSuperListItemType picks the line; CreateSuperListItemByType runs that line's
 * creator and then writes the requested type number on the row, so one class can serve several
 * numbers. The table does not change at run time, so lookups share no mutable state.
 */
#include "items/ItemFactory.h"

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
#include "listview/BigListItem.h"
#include "listview/ThumbSuperItem.h"
#include "listview/TreeListItem.h"

namespace {

using Entry = SuperListItemTypeEntry;
// The lowest int, which keeps the catch-all mark clear of the real sub-types 0 to 2.
constexpr int kAny = Entry::kAnySubType;

ISuperListItem* CreateTreeRow() { return CSuperListItem::_CreateInstance(); }
ISuperListItem* CreateBigRow() { return CBigListItem::_CreateInstance(); }

// Adapts a class's own _CreateInstance to the creator pointer type. The return statement converts
// a derived row pointer to ISuperListItem*, a conversion that C++ does not make between function
// pointer types. CThumbSuperItem::_CreateInstance stands in the table without this wrapper, so its
// signature has to match SuperListItemCreator exactly.
template <class Row>
ISuperListItem* Create() {
  return Row::_CreateInstance();
}

// The accept row of the lists that close nothing.
ISuperListItem* CreateAcceptRowWithoutClose() {
  // The same class as the plain accept row; the button is switched off before the row is handed
  // out, and a failed creation passes through as null.
  CEServiceAcceptListItem* row = CEServiceAcceptListItem::_CreateInstance();
  if (row) row->SetShowCloseButton(false);
  return row;
}

// Each row family adds the lines of its type numbers here, in type order.
constexpr Entry kTypeTable[] = {
    {SLIT_CONTACT_GROUP, kAny, &Create<CCommGroupItem>},
    {SLIT_CONTACT, SLIST_NORMAL, &CreateTreeRow},
    {SLIT_CONTACT, SLIST_BIG, &CreateBigRow},
    {SLIT_CONTACT, SLIST_THUMBNAIL, &CThumbSuperItem::_CreateInstance},
    {SLIT_TRIBE_GROUP, kAny, &Create<CTribeGroupItem>},
    {SLIT_TRIBE, kAny, &Create<CTribeListItem>},
    {SLIT_TRIBE_MEMBER, SLIST_NORMAL, &Create<CTribeMemberListItem>},
    {SLIT_TRIBE_MEMBER, kAny, &Create<CTribeMemberBigListItem>},
    {SLIT_TRIBE_INVITE_GROUP, kAny, &Create<CTribeInviteGroupItem>},
    {SLIT_MULTICHAT_MEMBER, SLIST_NORMAL, &Create<CMultiChatMemberListItem>},
    {SLIT_MULTICHAT_MEMBER, kAny, &Create<CMultiChatMemberBigListItem>},
    {SLIT_SIMPLE_TRIBE, kAny, &Create<CSimpleTribeListItem>},
    // The customer-service, message-box, application-centre, phrase and
    // multi-send rows.
    {SLIT_ESERVICE_ACCEPT, kAny, &Create<CEServiceAcceptListItem>},
    {SLIT_ESERVICE_ACCEPT_NOCLOSE, kAny, &CreateAcceptRowWithoutClose},
    {SLIT_ESERVICE_MYGROUP, kAny, &Create<CEServiceMyGroupListItem>},
    {SLIT_MSGSBOX, kAny, &Create<CMsgsBoxListItem>},
    {SLIT_ESERVICE_CHATSWITCH, kAny, &Create<CEServiceChatSwitchListItem>},
    {SLIT_APPCENTER, kAny, &Create<CAppCenterListItem>},
    {SLIT_SYSSELF_APPCENTER, kAny, &Create<CSysSelf_AppCenterListItem>},
    {SLIT_ESERVICE_MYGROUP_GROUP, kAny, &Create<CEServiceMyGroupGroupItem>},
    {SLIT_ESERVICE_ACCEPT_TRIBE, kAny, &Create<CEServiceAcceptTribeListItem>},
    {SLIT_ACCESS_USER, kAny, &Create<CAccessUserListItem>},
    {SLIT_SHORTPHRASE_GROUP, kAny, &Create<CShortPhraseGroupListItem>},
    {SLIT_SHORTPHRASE, kAny, &Create<CShortPhraseListItem>},
    {SLIT_FORWARDMSG_GROUP, kAny, &Create<CForwardMsgGroupListItem>},
    {SLIT_FORWARDMSG, kAny, &Create<CForwardMsgListItem>},
    {SLIT_MULTISEND_CONTACT, kAny, &Create<CMultiSendContactItem>},
    {SLIT_GROUP_SELMGR, kAny, &Create<CGroupSelMgrItem>},
    {SLIT_SIMPLE_ACCEPT, kAny, &Create<CSimpleAcceptListItem>},
    {SLIT_CHATFLOAT_ADD, kAny, &Create<CChatFloatAddListItem>},
    {SLIT_CHATFLOAT_TRIBE, kAny, &Create<CChatFloatTribeListItem>},
    {SLIT_CHATFLOAT_COMMON, kAny, &Create<CChatFloatCommonItem>},
    {SLIT_TRIBE_ATDETAIL, kAny, &Create<CTribeAtDetailListItem>},
    {SLIT_TRIBE_ATDETAIL_GROUP, kAny, &Create<CTribeAtDetailGroupListItem>},
    {SLIT_CONTACT_ALT, SLIST_NORMAL, &CreateTreeRow},
    {SLIT_CONTACT_ALT, SLIST_BIG, &CreateBigRow},
    {SLIT_CONTACT_ALT, SLIST_THUMBNAIL, &CThumbSuperItem::_CreateInstance},
};

}  // namespace

// The span points at the static table itself, so it stays valid for the whole run and callers have
// nothing to free.
std::span<const SuperListItemTypeEntry> GetSuperListItemTypeTable() { return kTypeTable; }

const SuperListItemTypeEntry* FindSuperListItemType(int type, int subType) {
  const Entry* any = nullptr;
  // An exact sub-type ends the search at once, while a catch-all is only remembered, so the order
  // of lines within a type does not affect the result. For type 4, sub-type 0 finds the one-line
  // row and sub-type 7 the catch-all. Type 1 with sub-type 5 gives null, as contacts have no
  // catch-all line.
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
    // Set here and not in the creators, because a creator does not know which number it was
    // reached by: types 1 and 37 share CreateTreeRow, and this line is what makes the second row
    // carry 37.
    if (item) item->SetItemType(type);
    return item;
  } catch (...) {
    return nullptr;
  }
}
