/*
 * Makes list rows for callers outside the library through C-linkage functions: by type number, by
 * class name, or with one function per row class. Each route ends in a row's _CreateInstance, and
 * a C++ exception on the way becomes a null row or a failed HRESULT, since it must not cross the C
 * boundary. The type-number route goes through the factory's table, which also sets the row's item
 * type; the others bypass that step.
 */
#include <array>
#include <cwchar>

#include "items/ContactGroupItem.h"
#include "items/GroupSelMgrItem.h"
#include "items/HealthAssistItem.h"
#include "items/HisTreeItems.h"
#include "items/ItemFactory.h"
#include "items/SearchContactItem.h"
#include "items/UserSearchListItem.h"
#include "items/MultiSendContactItem.h"

namespace {

// The class every accepted name of CreateSuperListItem yields: the user
// search-list row.
ISuperListItem* CreateByName() { return CUserSearchListItem::_CreateInstance(); }
constexpr SuperListItemCreator kCreateByName = &CreateByName;

// The size is spelled out: a seventh name without raising it does not compile, while removing one
// without lowering it leaves a null entry that wcscmp would then read.
constexpr std::array<LPCWSTR, 6> kCreatableNames = {
    L"CUserSearchListItem", L"TreeSuperListItem", L"BigSuperListItem",
    L"ThumbSuperItem",      L"GroupItem",         L"GroupSelMgrItem",
};

}  // namespace

extern "C" ISuperListItem* CreateContactListViewItem(int type, int subType) {
  // No try block here, because CreateSuperListItemByType catches exceptions itself and answers
  // null.
  return CreateSuperListItemByType(type, subType);
}

extern "C" ISuperListItem* CreateMultiSendContactItem() {
  try {
    return CMultiSendContactItem::_CreateInstance();
  } catch (...) {
    return nullptr;
  }
}

extern "C" ISuperListItem* CreateGroupSelMgrItem() {
  try {
    return CGroupSelMgrItem::_CreateInstance();
  } catch (...) {
    return nullptr;
  }
}

extern "C" ISuperListItem* CreateContactGroupItem() {
  try {
    return CContactGroupItem::_CreateInstance();
  } catch (...) {
    return nullptr;
  }
}

namespace {

// A creator's row, or null when it cannot be made; nothing escapes.
template <class Row>
ISuperListItem* Make() {
  try {
    return Row::_CreateInstance();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

extern "C" ISuperListItem* CreateHisGroupItem() { return Make<CHisGroupItem>(); }
extern "C" ISuperListItem* CreateHisContactItem() { return Make<CHisContactItem>(); }
extern "C" ISuperListItem* CreateHisMobileItem() { return Make<CHisMobileItem>(); }
extern "C" ISuperListItem* CreateHisTribeItem() { return Make<CHisTribeItem>(); }
extern "C" ISuperListItem* CreateHisMultiChatItem() { return Make<CHisMultiChatItem>(); }
extern "C" ISuperListItem* CreateHisSpecialItem() { return Make<CHisSpecialItem>(); }
extern "C" ISuperListItem* CreateHisDateGroupItem() { return Make<CHisDateGroupItem>(); }
extern "C" ISuperListItem* CreateUserSearchlistItem() { return Make<CUserSearchListItem>(); }
extern "C" ISuperListItem* CreateHealthAssistItem() { return Make<CHealthAssistItem>(); }
extern "C" ISuperListItem* CreateSearchContactItem() { return Make<CSearchContactItem>(); }
extern "C" ISuperListItem* CreateSearchResultEmptyItem() { return Make<CSearchResultEmptyItem>(); }

STDAPI CreateSuperListItem(LPCWSTR name, ISuperListItem** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = nullptr;
  if (!name) return E_QZ_INVALIDARG;
  for (LPCWSTR known : kCreatableNames) {
    if (wcscmp(name, known) != 0) continue;
    // CreateByName has no guard of its own, unlike Make. A throw and a null row meet in the test
    // below, and both give E_FAIL, the same code as an unknown name.
    try {
      *out = kCreateByName();
    } catch (...) {
      *out = nullptr;
    }
    return *out ? S_OK : E_FAIL;
  }
  return E_FAIL;
}
