#include <array>
#include <cwchar>

#include "items/ItemFactory.h"
#include "items/MultiSendContactItem.h"

namespace {

// The class every accepted name of CreateSuperListItem yields: the user
// search-list row, which its family sets here. Until then the names are
// accepted and the creation fails.
constexpr SuperListItemCreator kCreateByName = nullptr;

constexpr std::array<LPCWSTR, 6> kCreatableNames = {
    L"CUserSearchListItem", L"TreeSuperListItem", L"BigSuperListItem",
    L"ThumbSuperItem",      L"GroupItem",         L"GroupSelMgrItem",
};

}  // namespace

extern "C" ISuperListItem* CreateContactListViewItem(int type, int subType) {
  return CreateSuperListItemByType(type, subType);
}

extern "C" ISuperListItem* CreateMultiSendContactItem() {
  try {
    return CMultiSendContactItem::_CreateInstance();
  } catch (...) {
    return nullptr;
  }
}

STDAPI CreateSuperListItem(LPCWSTR name, ISuperListItem** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = nullptr;
  if (!name) return E_QZ_INVALIDARG;
  for (LPCWSTR known : kCreatableNames) {
    if (wcscmp(name, known) != 0) continue;
    if (!kCreateByName) return E_FAIL;
    try {
      *out = kCreateByName();
    } catch (...) {
      *out = nullptr;
    }
    return *out ? S_OK : E_FAIL;
  }
  return E_FAIL;
}
