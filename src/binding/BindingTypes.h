// Types the binding classes share: the node types of rows, the list item
// modes, counted pointers to rows and sources, and the special group ids.
#pragma once

#include <boost/intrusive_ptr.hpp>

#include "im/LVDataSourse.h"
#include "listview/SuperListItem.h"

// The item type number of a row (the item factory's numbering).
enum _CMListNodeType_T : int {
  CMLNT_Group = 0,
  CMLNT_User = 1,
  CMLNT_EServiceUser = 10,
  CMLNT_EServiceGroup = 15,
  CMLNT_SpecialUser = 37,
  // Stands for the configured user node type; never reaches the factory.
  CMLNT_ConfiguredUser = 38,
};

// The list item mode: the sub-type of contact rows.
enum _SuperListViewType : int { SLVT_Normal = 0, SLVT_Big = 1, SLVT_Thumbnail = 2 };

// Counted references for intrusive_ptr: rows and sources.
inline void intrusive_ptr_add_ref(ISuperListItem* p) { p->AddRef(); }
inline void intrusive_ptr_release(ISuperListItem* p) { p->Release(); }
inline void intrusive_ptr_add_ref(ILVItemDataSourse* p) { p->AddRef(); }
inline void intrusive_ptr_release(ILVItemDataSourse* p) { p->Release(); }

using SuperListItemPtr = boost::intrusive_ptr<ISuperListItem>;
using ItemDataSoursePtr = boost::intrusive_ptr<ILVItemDataSourse>;

// `from`'s interface `To` without a reference (the object holds itself):
// asked by the name `iid` first, which costs less than the cross-cast that
// objects answering for no names still need. Null for null or none.
template <class To, class From>
To* InterfaceOf(From* from, LPCWSTR iid) {
  if (!from) return nullptr;
  void* answered = nullptr;
  if (SUCCEEDED(from->QueryInterface(iid, &answered)) && answered) {
    auto* to = static_cast<To*>(answered);
    to->Release();
    return to;
  }
  return dynamic_cast<To*>(from);
}

// True for the special contact groups -2 (recent contacts), -5 (strangers),
// -6 (blacklist), -11 (recent traders) and -15 (recent top users).
bool IsSpecialGroupId(__int64 id);

// The view names the contact list knows (compared exactly).
inline constexpr const wchar_t kCommonContactListView[] = L"CommonContactListView";
inline constexpr const wchar_t kEServiceMyGroupListView[] = L"EServiceMyGroupListView";
inline constexpr const wchar_t kEServiceHotContactListView[] = L"EServiceHotContactListView";
