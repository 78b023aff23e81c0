/*
 * Builds the contact list's tree of group and contact rows from the contact manager and keeps it
 * in step with the host's changes. The build walks down from a group, makes rows with the item
 * factory and binds them to their host objects. m_mapSourceItems ties a host object to its rows,
 * one record per group, and the change handlers look rows up there. A new sort mode reorders
 * siblings through CompareItems, while a new item or show mode rebuilds the tree. Handlers that
 * take a row out also erase its record and unbind it.
 */
#include "binding/CMLVDataBinding.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "binding/BindingHop.h"
#include "binding/CMLVGroupItemDataBinding.h"
#include "binding/CMLVItemCompare.h"
#include "binding/CMLVItemDataBinding.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/LogChannels.h"
#include "im/ImFunctions.h"
#include "items/ItemFactory.h"
#include "listview/SuperListItemDataExt.h"

void intrusive_ptr_add_ref(CCMLVDataBinding* p) { p->AddRef(); }
void intrusive_ptr_release(CCMLVDataBinding* p) { p->Release(); }

namespace {

constexpr wchar_t kUnknownGroupNameKey[] = L"EService_List_MyGroup_UnknownGroupName";

// A new row of the factory, held by the pointer; null when the factory
// has no such type.
SuperListItemPtr NewRow(int type, int subType) {
  // `false` adopts the factory's reference; taking another one would leak the row.
  return SuperListItemPtr(CreateSuperListItemByType(type, subType), false);
}

// A null row gives 0, which is also CMLNT_Group, so callers rule out null before they trust the
// answer.
int NodeType(ISuperListItem* row) {
  int type = 0;
  if (row) row->GetItemType(&type);
  return type;
}

// A row's extension data (null when it has none); contact rows answer for
// it by name.
ISuperListItemDataExt* ExtDataOf(ISuperListItem* row) {
  return InterfaceOf<ISuperListItemDataExt>(row, IID_QzContactItem);
}

// The host object bound to a row (ext data → binding → source), without a
// reference: the row's binding holds it. The contact list's own bindings
// keep their contact or group at hand, which spares a sort two casts per row.
template <class I>
I* BoundObjectOf(ISuperListItem* row) {
  ISuperListItemDataExt* ext = ExtDataOf(row);
  if (!ext) return nullptr;
  ILVItemDataBinding* raw = nullptr;
  ext->GetDataBinding(&raw);
  if (!raw) return nullptr;
  I* object = nullptr;
  // The exact type picks the cheap static cast. Another binding class, or one whose contact or
  // group is null, takes the dynamic casts below.
  const std::type_info& type = typeid(*raw);
  if constexpr (std::is_same_v<I, IIMContactUser>) {
    if (type == typeid(CCMLVItemDataBinding)) object = static_cast<CCMLVItemDataBinding*>(raw)->Contact();
  } else if constexpr (std::is_same_v<I, IIMGroup>) {
    if (type == typeid(CCMLVGroupItemDataBinding)) object = static_cast<CCMLVGroupItemDataBinding*>(raw)->Group();
  }
  if (!object) {
    if (auto* binding = dynamic_cast<CLVItemDataBinding*>(raw)) object = dynamic_cast<I*>(binding->GetItemDataSourse());
  }
  // GetDataBinding handed out a reference, given back only now. `object` stays valid while the row
  // keeps its binding, so a caller that needs it longer must hold it, as HostObjectOf does.
  raw->Release();
  return object;
}

template <class I>
CComPtr<I> HostObjectOf(ISuperListItem* row) {
  return CComPtr<I>(BoundObjectOf<I>(row));
}

CString ContactId(IIMContactUser* user) {
  CComBSTR id;
  if (user) user->GetId(&id);
  return CString(id.m_str ? id.m_str : L"");
}

}  // namespace

CCMLVDataBinding::CCMLVDataBinding() = default;

CCMLVDataBinding::~CCMLVDataBinding() {
  m_mapGroupExpand.clear();
  m_vecInitCheckedUids.clear();
  m_mapSourceItems.clear();
  m_vecBuildGroupIds.clear();
  m_spContactMgr.Release();
}

// The new object goes out with a reference taken for the caller.
CCMLVDataBinding* CCMLVDataBinding::_CreateInstance() {
  auto* p = new CCMLVDataBinding;
  static_cast<ILVDataSourseChangedReceiver*>(p)->AddRef();
  return p;
}

void CCMLVDataBinding::_DestroyInstance(CCMLVDataBinding* p) { delete p; }

// Sets the type numbers for rows made from now on. Rows already built keep theirs while
// comparisons read the new values, so this belongs before the build.
void CCMLVDataBinding::SetNodeType(_CMListNodeType_T user, _CMListNodeType_T group) {
  m_eUserNodeType = user;
  m_eGroupNodeType = group;
}

void CCMLVDataBinding::SetSortMode(IMGroupSortMode_T groupMode, IMUserSortMode_T userMode) {
  m_eGroupSortMode = groupMode;
  m_eUserSortMode = userMode;
}

// Copies the ids and rebuilds nothing: the mode takes effect at the next build.
void CCMLVDataBinding::SetGroupsBuildMode(GroupBuildMode& mode, std::vector<__int64>& ids) {
  m_eGroupBuildMode = mode;
  m_vecBuildGroupIds = ids;
}

// Walks up from `row` and gives 0 at the first collapsed row. Null gives 1, so the top level
// counts as open. The parents are asked for without a reference, which is why nothing is released
// here.
int CCMLVDataBinding::IsGroupExpand(ISuperListItem* row) {
  for (ISuperListItem* current = row; current;) {
    BOOL expanded = FALSE;
    current->IsExpanded(&expanded);
    if (!expanded) return 0;
    ISuperListItem* parent = nullptr;
    current->GetParent(FALSE, &parent);
    current = parent;
  }
  return 1;
}

// An exception from binding or building is logged and S_OK still returned, so success does not
// mean that the tree is complete.
LONG CCMLVDataBinding::StartDataBind(ILVDataSourse* source, void* listView, const CString& viewName) {
  try {
    if (FAILED(CLVDataBinding::StartDataBind(source, listView, viewName))) return E_FAIL;
    // Set before the build, which asks the manager for its root group.
    m_spContactMgr = dynamic_cast<IIMContactManager*>(source);
    ReBuildContactListView();
    RecalcLayout(1);
  } catch (const _com_error& e) {
    WriteLog(g_logDataBinding, LOG_LEVEL_ERROR, L"CCMLVDataBinding::StartDataBind failed!hr:%x",
             static_cast<unsigned>(e.Error()));
  } catch (const std::bad_alloc&) {
    WriteLog(g_logDataBinding, LOG_LEVEL_ERROR, L"CCMLVDataBinding::StartDataBind out of memory");
  }
  return S_OK;
}

LONG CCMLVDataBinding::DestroyDataBind() {
  m_mapSourceItems.clear();
  // A check that is still queued finds this set empty and returns at once.
  m_outOfStep.clear();
  CLVDataBinding::DestroyDataBind();
  m_spContactMgr.Release();
  return S_OK;
}

void CCMLVDataBinding::InternalFireOnSourseDestroy() {
  CLVDataBinding::InternalFireOnSourseDestroy();
  m_spContactMgr.Release();
}

// ---- the build ------------------------------------------------------------------------

void CCMLVDataBinding::ReleaseRecordedRows() {
  // A row the view still shows in its snapshot, hover or tooltip must not
  // come back through its binding once it is out of the tree.
  SourceItemMap rows;
  // The swap empties the member first, so a call made while the rows are unbound meets an empty
  // map and cannot disturb this loop. The local map holds the rows until the end.
  rows.swap(m_mapSourceItems);
  for (auto& [source, records] : rows) {
    for (SourceItemRecord& record : records) {
      if (!record.item) continue;
      record.item->SetValidFlag(0);
      if (auto* ext = ExtDataOf(record.item.get())) ext->SetDataBinding(nullptr, nullptr);
    }
  }
}

LONG CCMLVDataBinding::ReBuildContactListView() {
  // Keeps the binding alive through the rebuild, while rows bound to it are dropped.
  boost::intrusive_ptr<CCMLVDataBinding> self(this);
  // Rows are unbound first, while the records still name them; the view is emptied after that.
  ReleaseRecordedRows();
  RemoveAllItem();
  m_mapSourceItems.clear();
  if (m_eGroupBuildMode == GBM_Single) {
    // The old rows are gone by now, so a failure here leaves an empty list.
    if (m_vecBuildGroupIds.size() != 1 || !m_spContactMgr) return E_FAIL;
    CComPtr<IIMGroup> group;
    m_spContactMgr->GetGroup(m_vecBuildGroupIds[0], &group);
    if (!group) return E_FAIL;
    BuildContactListView(nullptr, group);
    return S_OK;
  }
  BuildContactListView(nullptr, nullptr);
  return S_OK;
}

// Says whether the build mode admits a group. The root id -1 is tested too: with GBM_OnlyListed it
// must be among the ids, or a build from the root ends there. With the ids -1 and 5, group 5
// passes and group 7 is refused; GBM_ExceptListed turns that round.
bool CCMLVDataBinding::TakesGroup(__int64 id) const {
  const bool listed = std::find(m_vecBuildGroupIds.begin(), m_vecBuildGroupIds.end(), id) != m_vecBuildGroupIds.end();
  if (m_eGroupBuildMode == GBM_OnlyListed) return listed;
  if (m_eGroupBuildMode == GBM_ExceptListed) return !listed;
  return true;
}

// Adds one group and what lies below it: its own row, then the subgroups by recursion, then its
// contacts, and last a sort of the direct children. A null `group` means the manager's group -1.
// The result is 1 for a group the mode refuses, and its subgroups are then skipped as well.
LONG CCMLVDataBinding::BuildContactListView(SuperListItemPtr parent, CComPtr<IIMGroup> group) {
  if (!group) {
    if (!m_spContactMgr) return E_FAIL;
    m_spContactMgr->GetGroup(-1, &group);
    if (!group) return E_FAIL;
  }
  __int64 id = -1;
  const HRESULT hr = group->GetId(&id);
  if (FAILED(hr)) return hr;
  if (!TakesGroup(id)) return 1;

  // For the root of the build the parent comes back unchanged, so with a null parent the subgroups
  // become top-level rows.
  parent = AddSubGroup(parent, group);

  IMSubGroupVectorPtr subGroups;
  if (!(subGroups == nullptr)) {
    group->GetSubGroups(subGroups);
    for (int i = subGroups->size() - 1; i >= 0; --i) {
      IMSubGroupPtr element = (*subGroups)[i];
      // An empty element or a failed query skips that one subgroup; the others are still built.
      if (!element || !element->object) continue;
      CComPtr<IIMGroup> sub;
      element->object->QueryInterface(__uuidof(IIMGroup), reinterpret_cast<void**>(&sub));
      if (sub) BuildContactListView(parent, sub);
    }
  }

  // Without a parent row the contacts would stand at the top level. Just two views fill it: one
  // with the host's special contacts, the other with the group's own users.
  if (parent) {
    BuildUserList(parent, group);
  } else if (m_strViewName.Compare(kCommonContactListView) == 0) {
    if (!VyCU_IsFarcallDomain()) BuildSpecialContactList(nullptr, id);
  } else if (m_strViewName.Compare(kEServiceMyGroupListView) == 0) {
    BuildUserList(nullptr, group);
  }

  // Special groups are left in the order the host lists them. The sort asks for no layout; the
  // callers do that once, after the whole build.
  if (!IsSpecialGroupId(id)) {
    CMLVItemCompare compare(this);
    SortItems(&compare, parent.get(), 0, false, false);
  }
  return S_OK;
}

SuperListItemPtr CCMLVDataBinding::AddSubGroup(SuperListItemPtr parent, CComPtr<IIMGroup> group) {
  WriteLog(g_logDataBinding, LOG_LEVEL_DETAIL, L"CCMLVDataBinding::AddSubGroup");
  if (!group) return parent;
  __int64 id = -1;
  if (FAILED(group->GetId(&id))) return parent;

  // Single mode treats its one group like the root, so no visible row is made for it.
  const bool single = m_eGroupBuildMode == GBM_Single && m_vecBuildGroupIds.size() == 1 && m_vecBuildGroupIds[0] == id;
  if (id == -1 || single) {
    // The root of the build: a hidden row that carries the group's binding.
    SuperListItemPtr row = NewRow(m_eGroupNodeType, 1);
    if (!row) return parent;
    CCMLVGroupItemDataBinding* binding = CCMLVGroupItemDataBinding::_CreateInstance();
    if (!binding) return parent;
    auto* ext = ExtDataOf(row.get());
    auto* source = dynamic_cast<ILVItemDataSourse*>(group.p);
    if (!ext || !source) {
      binding->Release();
      return parent;
    }
    // The hidden row is not added to the view, so its record under kAnchorGroupId is what keeps it
    // alive. A group that has such a record gets no second anchor.
    if (HasRecord(source, kAnchorGroupId)) {
      binding->Release();
      return nullptr;
    }
    AddRecord(source, row, kAnchorGroupId);
    binding->SetLVDataBinding(this);
    binding->SetDynamicDateExchange(m_nDynamicDataExchange);
    ext->SetDataBinding(binding, source);
    binding->Release();
    return parent;
  }

  // A group row's integer parameter carries its group id, and -1 stands for no parent. The same
  // number becomes the group id of the new row's record.
  __int64 parentId = -1;
  if (parent) {
    ULONGLONG value = static_cast<ULONGLONG>(-1);
    parent->GetIntegerParam(&value);
    parentId = static_cast<__int64>(value);
  }
  SuperListItemPtr row = CreateNewGroupItem(group, parentId);
  if (!row) return parent;
  WriteLog(g_logDataBinding, LOG_LEVEL_DETAIL, L" Parent Group %I64d AddSubGroup %I64d", parentId, id);
  AddItem(parent.get(), row.get());
  return row;
}

SuperListItemPtr CCMLVDataBinding::CreateNewGroupItem(CComPtr<IIMGroup> group, __int64 parentGroupId) {
  if (!group) return nullptr;
  __int64 id = -1;
  group->GetId(&id);
  // CMLNT_EServiceGroup goes to group 1 and to the groups directly below it: group 7 gets it under
  // parent 1, but the configured type under parent -1.
  const int type = parentGroupId == 1 || id == 1 ? CMLNT_EServiceGroup : m_eGroupNodeType;
  SuperListItemPtr row = NewRow(type, 1);
  if (!row) return nullptr;

  if (CCMLVGroupItemDataBinding* binding = CCMLVGroupItemDataBinding::_CreateInstance()) {
    auto* ext = ExtDataOf(row.get());
    auto* source = dynamic_cast<ILVItemDataSourse*>(group.p);
    if (ext && source) {
      // A group already recorded under this parent gives null, and AddSubGroup then goes on with
      // the parent row.
      if (HasRecord(source, parentGroupId)) {
        binding->Release();
        return nullptr;
      }
      if (m_bColorTheme) row->RefreshStyleColors();
      AddRecord(source, row, parentGroupId);
      binding->SetLVDataBinding(this);
      binding->SetDynamicDateExchange(m_nDynamicDataExchange);
      ext->SetDataBinding(binding, source);
    }
    binding->Release();
  }

  // During a rebuild the states recorded from the old rows decide, and a group without an entry is
  // not expanded here. Otherwise the stored setting decides, for group 7 under the key
  // "group_expand_7"; without a settings object, or when reading throws, the value is 0.
  if (m_nUseRecordedExpand) {
    auto found = m_mapGroupExpand.find(id);
    if (found != m_mapGroupExpand.end() && found->second) row->Expand();
  } else {
    int expand = 0;
    try {
      CString key;
      key.Format(L"group_expand_%I64d", id);
      if (ISettingsPtr settings = GetSettingsObject()) settings->GetInt(CComBSTR(key.GetString()), &expand);
    } catch (const _com_error&) {
      expand = 0;
    }
    if (expand) row->Expand();
  }
  return row;
}

LONG CCMLVDataBinding::BuildUserList(SuperListItemPtr parent, CComPtr<IIMGroup> group) {
  if (!group) return S_OK;
  VARIANT_BOOL hide = VARIANT_FALSE;
  HRESULT hr = group->GetHideUsers(&hide);
  // A group that hides its users adds no rows, and the caller gets the result of this query.
  if (hide) return hr;
  __int64 id = -1;
  group->GetId(&id);

  IMSubUserVectorPtr users;
  if (users == nullptr) return E_OUTOFMEMORY;
  // The special groups are cut to the limit the host gives for each; other ids ask for their users
  // without a limit.
  switch (id) {
    case -2:
      hr = group->GetUsersLimited(0, static_cast<int>(IMCU_GetRecentLimitCnt()), users);
      if (m_strViewName.Compare(kEServiceHotContactListView) == 0) GetTradeStatus(users);
      break;
    case -15:
      hr = group->GetUsersLimited(0, static_cast<int>(IMCU_GetRecentTopUserLimitCnt()), users);
      break;
    case -5:
      hr = group->GetUsersLimited(0, static_cast<int>(IMCU_GetStrangerLimitCnt()), users);
      break;
    case -6:
      hr = group->GetUsersLimited(0, static_cast<int>(IMCU_GetBlackLimitCnt()), users);
      break;
    case -11:
      hr = group->GetUsersLimited(0, static_cast<int>(IMCU_GetRecentTraderLimitMax()), users);
      break;
    default:
      hr = group->GetUsers(users);
      break;
  }

  // Holds the parent's check state as last read, so the parent is synced only where a row may
  // change it: a checked row while this is 0, or an unchecked one while it is 1. For unchecked,
  // unchecked, checked, the first two rows skip the sync and the third does it.
  int tracker = 0;
  for (int i = 0; i < users->size(); ++i) {
    IMSubUserPtr element = (*users)[i];
    CComPtr<IIMContactUser> contact;
    if (element && element->object) {
      element->object->QueryInterface(__uuidof(IIMContactUser), reinterpret_cast<void**>(&contact));
    }
    // Null for a missing, filtered, invisible or already recorded contact: it is left out and the
    // loop goes on.
    SuperListItemPtr row = CreateUserItem(contact, id, CMLNT_ConfiguredUser);
    if (!row) continue;
    AddItem(parent.get(), row.get());
    bool listed = false;
    if (!m_vecInitCheckedUids.empty()) {
      const CString uid = ContactId(contact);
      listed = uid.GetLength() > 0 && std::any_of(m_vecInitCheckedUids.begin(), m_vecInitCheckedUids.end(),
                                                  [&](const CString& c) { return c.Compare(uid) == 0; });
    }
    row->SetCheckState(nullptr, listed ? 1 : 0, VARIANT_FALSE, VARIANT_FALSE);
    if ((listed && tracker == 0) || (!listed && tracker == 1)) {
      row->SyncParentCheckState(nullptr);
      ISuperListItem* up = nullptr;
      row->GetParent(FALSE, &up);
      if (up) up->GetCheckState(&tracker);
    }
  }
  return hr;
}

// Unlike BuildUserList this sets no check states. The filters and the visibility rule still apply,
// through CreateUserItem.
LONG CCMLVDataBinding::BuildSpecialContactList(SuperListItemPtr parent, __int64 groupId) {
  if (!m_spContactMgr) return E_FAIL;
  IMSubUserVectorPtr users;
  if (users == nullptr) return E_FAIL;
  IMCM_GetSpecialContacts(groupId, users);
  for (int i = 0; i < users->size(); ++i) {
    IMSubUserPtr element = (*users)[i];
    CComPtr<IIMContactUser> contact;
    if (element && element->object) {
      element->object->QueryInterface(__uuidof(IIMContactUser), reinterpret_cast<void**>(&contact));
    }
    if (SuperListItemPtr row = CreateUserItem(contact, groupId, CMLNT_SpecialUser)) AddItem(parent.get(), row.get());
  }
  return S_OK;
}

// Makes a bound and recorded row that the caller still has to place, or gives null when the
// contact is to be left out or is already recorded under this group. A contact in groups 3 and 7
// has two rows, and so two records under one source.
SuperListItemPtr CCMLVDataBinding::CreateUserItem(CComPtr<IIMContactUser> user, __int64 groupId,
                                                  _CMListNodeType_T nodeType) {
  if (!user) return nullptr;
  if (m_nExcludeBlackUser) {
    VARIANT_BOOL black = VARIANT_FALSE;
    user->GetBlack(&black);
    if (black) return nullptr;
  }
  // A nonzero answer from the filter leaves the contact out.
  if (m_pfnUserFilter && m_pfnUserFilter(user)) return nullptr;

  int type = nodeType == CMLNT_ConfiguredUser ? m_eUserNodeType : nodeType;
  int subType = m_eListItemMode;
  int eservice = 0;
  const bool myGroups = m_strViewName.Compare(kEServiceMyGroupListView) == 0;
  const bool common = m_strViewName.Compare(kCommonContactListView) == 0;
  // A contact of user type 1 gets its own row type and skips the visibility test below. In the
  // common view this holds outside the special groups only; there the configured type stays.
  if (myGroups || (common && !IsSpecialGroupId(groupId))) {
    int userType = 0;
    user->GetUserType(&userType);
    if (userType == 1) {
      eservice = 1;
      type = CMLNT_EServiceUser;
      subType = 0;
    }
  }
  if (!eservice && !IsSatifyVisibleUser(user, groupId)) return nullptr;

  SuperListItemPtr row = NewRow(type, subType);
  if (!row) return nullptr;
  row->SetIntegerParam(static_cast<ULONGLONG>(groupId));

  if (CCMLVItemDataBinding* binding = CCMLVItemDataBinding::_CreateInstance()) {
    auto* ext = ExtDataOf(row.get());
    auto* source = dynamic_cast<ILVItemDataSourse*>(user.p);
    if (ext && source) {
      if (HasRecord(source, groupId)) {
        binding->Release();
        return nullptr;
      }
      if (m_bColorTheme) row->RefreshStyleColors();
      AddRecord(source, row, groupId);
      // The row is recorded from here on, so a throw has to undo the record. Left behind, it would
      // make HasRecord refuse a later row for the same contact and group.
      try {
        binding->SetLVDataBinding(this);
        binding->SetEServiceUserItem(eservice);
        binding->SetDynamicDateExchange(m_nDynamicDataExchange);
        ext->SetDataBinding(binding, source);
      } catch (...) {
        // The row never reaches the view, so neither does its record.
        binding->Release();
        EraseRecord(source, row.get());
        DetachRow(row.get(), ext);
        throw;
      }
    }
    binding->Release();
  }
  return row;
}

// The first rule that matches decides. Special groups and group 1 show their contacts whatever the
// status; elsewhere a contact marked present or of a nonzero kind is shown, and the rest need an
// online status.
int CCMLVDataBinding::IsSatifyVisibleUser(CComPtr<IIMContactUser> user, __int64 groupId) {
  if (m_nShowInvisibleUsers) return 1;
  if (IsSpecialGroupId(groupId)) return 1;
  if (groupId == 1) return 1;
  if (!user) return 0;
  VARIANT_BOOL present = VARIANT_FALSE;
  user->GetPresent(&present);
  if (present == VARIANT_TRUE) return 1;
  int kind = 0;
  user->GetKind(&kind);
  if (kind != 0) return 1;
  IMPredefinedStatus_T status = IMPredefinedStatus_Offline;
  user->GetStatus(&status);
  return IMCM_IsOnline(status) ? 1 : 0;
}

// Notes the expanded state of the rows that have children, keyed by the group id in their integer
// parameter, and switches CreateNewGroupItem over to these notes. It must run before a rebuild
// drops the rows.
void CCMLVDataBinding::RecordGroupExpandInfo() {
  m_nUseRecordedExpand = 1;
  m_mapGroupExpand.clear();
  for (const auto& [source, records] : m_mapSourceItems) {
    for (const SourceItemRecord& record : records) {
      if (!record.item) continue;
      BOOL children = FALSE;
      record.item->HasChildren(&children);
      if (!children) continue;
      ULONGLONG param = 0;
      record.item->GetIntegerParam(&param);
      BOOL expanded = FALSE;
      record.item->IsExpanded(&expanded);
      m_mapGroupExpand[static_cast<__int64>(param)] = expanded;
    }
  }
}

// Asks in one request for the trade states of the contacts whose id starts with the prefix. The id
// must be longer than the prefix's 8 characters, so that something is left once it is cut off: the
// prefix with "ann" and the prefix with "bob" give "ann,bob".
void CCMLVDataBinding::GetTradeStatus(IMSubUserVectorPtr& users) {
  if (users == nullptr) return;
  CString list;
  for (int i = 0; i < users->size(); ++i) {
    IMSubUserPtr element = (*users)[i];
    if (!element || !element->object) continue;
    CComPtr<IIMContactUser> contact;
    element->object->QueryInterface(__uuidof(IIMContactUser), reinterpret_cast<void**>(&contact));
    if (!contact) continue;
    const CString id = ContactId(contact);
    if (id.GetLength() <= 8 || id.Left(8).CompareNoCase(L"cnplimsa") != 0) continue;
    if (list.GetLength() > 0) list += L",";
    list += id.Mid(8);
  }
  if (list.GetLength() == 0) return;
  try {
    CorePtr core;
    CComPtr<ITradeStatusService> service;
    CoreCreateNamedInstance(core, CLSID_TradeStatusService, L"", __uuidof(ITradeStatusService),
                            reinterpret_cast<void**>(&service));
    if (service) service->RequestTradeStatus(CComBSTR(list.GetString()));
  } catch (const _com_error&) {
    // No core: the states are not asked for.
  }
}

bool CCMLVDataBinding::HasRecord(ILVItemDataSourse* source, __int64 groupId) const {
  auto found = m_mapSourceItems.find(source);
  if (found == m_mapSourceItems.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [&](const SourceItemRecord& r) { return r.groupId == groupId; });
}

// Adds without looking for a duplicate, so callers ask HasRecord first.
void CCMLVDataBinding::AddRecord(ILVItemDataSourse* source, const SuperListItemPtr& row, __int64 groupId) {
  m_mapSourceItems[source].push_back(SourceItemRecord{row, groupId});
}

// ---- comparisons ------------------------------------------------------------------------

int CCMLVDataBinding::CompareEServiceItems(ISuperListItem* a, ISuperListItem* b, ULONGLONG, int* less) {
  if (!a || !b) return 0;
  return CompareEServiceItems(a, b, NodeType(a), NodeType(b), less);
}

// The return value tells whether these rules settle the pair, and `less` gets the answer. A return
// of 0 leaves `less` unwritten and the pair to CompareItems. A CMLNT_EServiceUser row goes before
// a CMLNT_EServiceGroup row, which goes before the plain types.
int CCMLVDataBinding::CompareEServiceItems(ISuperListItem* a, ISuperListItem* b, int ta, int tb, int* less) {
  auto write = [&](int value) {
    if (less) *less = value;
    return 1;
  };
  auto plain = [](int t) { return t == CMLNT_Group || t == CMLNT_User || t == CMLNT_SpecialUser; };
  if (ta == CMLNT_EServiceGroup && tb == CMLNT_EServiceUser) return write(0);
  if (ta == CMLNT_EServiceGroup && plain(tb)) return write(1);
  if (ta == CMLNT_EServiceUser && tb == CMLNT_EServiceGroup) return write(1);
  if (plain(ta) && tb == CMLNT_EServiceGroup) return write(0);
  if (ta == CMLNT_EServiceGroup && tb == CMLNT_EServiceGroup) {
    CComPtr<IIMGroup> ga = HostObjectOf<IIMGroup>(a);
    CComPtr<IIMGroup> gb = HostObjectOf<IIMGroup>(b);
    if (!ga || !gb) return 0;
    CString unknown;
    bool haveUnknown = false;
    try {
      unknown = GetLocalizedString(GetStringTable(L""), kUnknownGroupNameKey);
      haveUnknown = true;
    } catch (const _com_error&) {
      haveUnknown = false;
    }
    int r = 0;
    // The group with the localized unknown-group name goes last. If `a` has it, r is 1 and `less`
    // 0; if just `b` has it, r is -1 and `less` 1. Two other names give 0 both ways and so count
    // as equal, as does any pair when the string cannot be read.
    if (haveUnknown) {
      CComBSTR na, nb;
      ga->GetName(&na);
      gb->GetName(&nb);
      if (na.m_str && unknown.CompareNoCase(na.m_str) == 0) {
        r = 1;
      } else if (nb.m_str && unknown.CompareNoCase(nb.m_str) == 0) {
        r = -1;
      }
    }
    return write(r < 0 ? 1 : 0);
  }
  if (ta == CMLNT_EServiceUser && tb == CMLNT_EServiceUser) {
    CComPtr<IIMContactUser> ua = HostObjectOf<IIMContactUser>(a);
    CComPtr<IIMContactUser> ub = HostObjectOf<IIMContactUser>(b);
    if (!ua || !ub) return 0;
    int r = 0;
    ua->Compare(ub, m_eUserSortMode, &r);
    return write(r < 0 ? 1 : 0);
  }
  return 0;
}

// Finds or adds the cache entry of a row. A few rows are searched one by one; past kFew an index
// with linear probing takes over, whose slots hold positions in few_. The entries live in few_
// either way, so growing rebuilds the index alone.
CCMLVDataBinding::RowObjects::Entry& CCMLVDataBinding::RowObjects::EntryOf(ISuperListItem* row) {
  if (slots_.empty()) {
    for (Entry& e : few_)
      if (e.row == row) return e;
    if (few_.size() < kFew) return few_.emplace_back(Entry{row});
    // Past a re-placement's handful: a sort, indexed from here on.
    Grow();
  }
  for (size_t i = Slot(row);; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i] == kEmpty) {
      // The index is kept at most half full, so a probe always meets an empty slot and ends. With
      // 64 slots and 32 rows held, one more gives 66 > 64 and doubles the index to 128; the row is
      // then looked up afresh, because its slot depends on the size.
      if (2 * (few_.size() + 1) > slots_.size()) {
        Grow();
        return EntryOf(row);
      }
      slots_[i] = static_cast<uint32_t>(few_.size());
      return few_.emplace_back(Entry{row});
    }
    if (few_[slots_[i]].row == row) return few_[slots_[i]];
  }
}

size_t CCMLVDataBinding::RowObjects::Slot(const ISuperListItem* row) const {
  // Rows are aligned allocations: drop the low bits, then mix.
  auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(row) >> 4);
  key *= 0x9E3779B97F4A7C15ull;
  // The size is 64 or a doubling of it, so size - 1 works as a bit mask: 64 gives 63. The upper
  // half of the product is used because more bits of the key have been mixed into it.
  return static_cast<size_t>(key >> 32) & (slots_.size() - 1);
}

void CCMLVDataBinding::RowObjects::Grow() {
  slots_.assign(std::max<size_t>(64, slots_.size() * 2), kEmpty);
  // The rows in few_ are distinct, so each one just takes the next empty slot, without a
  // comparison.
  for (size_t n = 0; n < few_.size(); ++n) {
    size_t i = Slot(few_[n].row);
    while (slots_[i] != kEmpty) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = static_cast<uint32_t>(n);
  }
}

IIMContactUser* CCMLVDataBinding::RowObjects::User(ISuperListItem* row) {
  Entry& e = EntryOf(row);
  // The flag remembers the look-up itself, so a row without a contact is not asked again at the
  // next comparison. The pointer carries no reference, so the cache must not be used once the row
  // has lost its binding.
  if (!e.userKnown) {
    e.user = BoundObjectOf<IIMContactUser>(row);
    e.userKnown = true;
  }
  return e.user;
}

IIMGroup* CCMLVDataBinding::RowObjects::Group(ISuperListItem* row) {
  Entry& e = EntryOf(row);
  if (!e.groupKnown) {
    e.group = BoundObjectOf<IIMGroup>(row);
    e.groupKnown = true;
  }
  return e.group;
}

// Caches for this one pair; callers with many comparisons pass a cache of their own.
int CCMLVDataBinding::CompareItems(ISuperListItem* a, ISuperListItem* b, ULONGLONG param) {
  RowObjects objects;
  return CompareItems(a, b, param, &objects);
}

// Gives 1 when `a` belongs before `b`. CompareEServiceItems has the first say; after it, groups
// stand before contacts, and two rows of one kind are compared by the host under the current sort
// mode, where a negative r means before. Rows the host calls equal give 0 both ways.
int CCMLVDataBinding::CompareItems(ISuperListItem* a, ISuperListItem* b, ULONGLONG, RowObjects* objects) {
  if (!a || !b) return 0;
  const int ta = NodeType(a);
  const int tb = NodeType(b);
  int less = 1;
  if (CompareEServiceItems(a, b, ta, tb, &less)) return less;
  if (ta == m_eGroupNodeType) {
    if (tb == m_eUserNodeType) return 1;
    IIMGroup* ga = objects->Group(a);
    IIMGroup* gb = objects->Group(b);
    if (!ga || !gb) return 1;
    int r = 0;
    ga->Compare(gb, m_eGroupSortMode, &r);
    return r < 0 ? 1 : 0;
  }
  if (tb == m_eGroupNodeType) return 0;
  IIMContactUser* ua = objects->User(a);
  IIMContactUser* ub = objects->User(b);
  if (!ua || !ub) return 1;
  int r = 0;
  ua->Compare(ub, m_eUserSortMode, &r);
  return r < 0 ? 1 : 0;
}

// ---- list events that rebuild or re-sort ----------------------------------------------

void CCMLVDataBinding::RebuildKeepingExpandStates() {
  // The states are recorded before the old rows go, used while the new ones are made and dropped
  // afterwards, so that later group rows read the settings again.
  RecordGroupExpandInfo();
  ReBuildContactListView();
  m_nUseRecordedExpand = 0;
  m_mapGroupExpand.clear();
  RecalcLayout(1);
}

void CCMLVDataBinding::InternalFireOnListItemModeChanged(LONG mode) {
  if (!m_nDynamicDataExchange || mode == m_eListItemMode) return;
  // Contact rows are created with this mode as their sub-type, so applying it takes new rows.
  m_eListItemMode = static_cast<_SuperListViewType>(mode);
  RebuildKeepingExpandStates();
}

void CCMLVDataBinding::InternalFireOnShowModeChanged(LONG value) {
  if (!m_nDynamicDataExchange) return;
  m_nShowInvisibleUsers = value > 0 ? 1 : 0;
  RebuildKeepingExpandStates();
}

void CCMLVDataBinding::InternalFireOnItemSortChanged(LONG mode) {
  if (!m_nDynamicDataExchange) return;
  // Stored before the sort, since CompareItems reads the mode from this member.
  m_eUserSortMode = static_cast<IMUserSortMode_T>(mode);
  ResortContactListView(nullptr, RT_UserSortChanged);
}

void CCMLVDataBinding::InternalFireOnGroupItemSortChanged(LONG mode) {
  if (!m_nDynamicDataExchange) return;
  m_eGroupSortMode = static_cast<IMGroupSortMode_T>(mode);
  ResortContactListView(nullptr, RT_GroupSortChanged);
}

// Sorts the children of `row`, or the top level for null, and then goes down into each child. The
// recursion ends at rows that are not of the configured group type and at special groups, which
// keep their order.
LONG CCMLVDataBinding::ResortContactListView(SuperListItemPtr row, ResortType type) {
  __int64 groupId = -1;
  if (row) {
    if (NodeType(row.get()) != m_eGroupNodeType) return S_OK;
    ULONGLONG param = static_cast<ULONGLONG>(-1);
    row->GetIntegerParam(&param);
    groupId = static_cast<__int64>(param);
  }
  if (IsSpecialGroupId(groupId)) return S_OK;
  CMLVItemCompare compare(this);
  SortItems(&compare, row.get(), 0, false, true);
  const int count = GetItemCount(row.get());
  for (int i = 0; i < count; ++i) {
    // GetItem is asked for no reference, so the pointer takes its own and keeps the child through
    // the recursion.
    SuperListItemPtr child(GetItem(row.get(), i, false));
    if (child) ResortContactListView(child, type);
  }
  return S_OK;
}

// Moves one row to its sorted place among its siblings. A retired row, whose valid flag is 0, and
// a row in a special group stay where they are.
LONG CCMLVDataBinding::AdjustChildItemPosition(ISuperListItem* row) {
  if (!row) return S_OK;
  int valid = 1;
  row->GetValidFlag(&valid);
  if (valid == 0) return S_OK;
  ISuperListItem* rawParent = nullptr;
  row->GetParent(TRUE, &rawParent);
  // Adopts the reference that GetParent(TRUE) took.
  SuperListItemPtr parent(rawParent, false);
  __int64 groupId = -1;
  if (parent) {
    ULONGLONG param = static_cast<ULONGLONG>(-1);
    parent->GetIntegerParam(&param);
    groupId = static_cast<__int64>(param);
  }
  if (IsSpecialGroupId(groupId)) return S_OK;
  // The row's neighbours before the move. Comparisons read the host's
  // current state while other changes may still be queued, so a row placed
  // earlier may have been put beside one that had changed already; such a
  // pair meets where this row leaves, and one sort of the siblings mends it.
  SuperListItemPtr left, right;
  const int count = ChildCount(parent.get());
  for (int i = 0; i < count; ++i) {
    if (ChildAt(parent.get(), i) == row) {
      // Both neighbours are needed, since a row at either end leaves no new pair behind. In A, B,
      // C it is A and C that meet when B moves away.
      if (i > 0) left = ChildAt(parent.get(), i - 1);
      if (i + 1 < count) right = ChildAt(parent.get(), i + 1);
      break;
    }
  }
  CMLVItemCompare compare(this);
  CLVDataBinding::AdjustChildItemPosition(&compare, row, 0);
  if (left && right && OutOfOrder(left.get(), right.get(), compare.Objects())) {
    SortItems(&compare, parent.get(), 0, false, false);
  }
  // The waiting events may stand for host states that have changed already, so this parent gets a
  // second look once they have run.
  if (qz::binding::OtherEventsInFlight() > 0) NoteOutOfStep(parent.get());
  return S_OK;
}

// The set doubles as the sign that a check is queued: the first parent posts it, later ones just
// join. A null parent stands for the top level.
void CCMLVDataBinding::NoteOutOfStep(ISuperListItem* parent) {
  const bool first = m_outOfStep.empty();
  m_outOfStep.insert(SuperListItemPtr(parent));
  if (first) PostOutOfStepCheck();
}

void CCMLVDataBinding::PostOutOfStepCheck() {
  // The posted task holds this reference, so the binding still exists when the check runs.
  boost::intrusive_ptr<CCMLVDataBinding> self(this);
  // A refusing queue leaves the order as the events left it.
  if (!qz::core::PostToGuiThread([self] { self->CheckOutOfStepParents(); })) m_outOfStep.clear();
}

void CCMLVDataBinding::CheckOutOfStepParents() {
  if (m_outOfStep.empty()) return;
  // Behind the events still queued: they place their rows first.
  if (qz::binding::OtherEventsInFlight() > 0) {
    // The set stays filled, so NoteOutOfStep posts no second check in the meantime.
    PostOutOfStepCheck();
    return;
  }
  std::set<SuperListItemPtr> parents;
  // Taken out before the sorting, so a parent noted from now on finds an empty set and posts a new
  // check.
  parents.swap(m_outOfStep);
  bool sorted = false;
  for (const SuperListItemPtr& parent : parents) {
    if (parent) {
      int valid = 1;
      parent->GetValidFlag(&valid);
      ULONGLONG param = static_cast<ULONGLONG>(-1);
      parent->GetIntegerParam(&param);
      if (valid == 0 || IsSpecialGroupId(static_cast<__int64>(param))) continue;
    }
    // One pass over the neighbours spares a sort where the order is already right. The layout
    // waits until all parents are done and runs once.
    if (ChildrenInOrder(parent.get())) continue;
    CMLVItemCompare compare(this);
    SortItems(&compare, parent.get(), 0, false, false);
    sorted = true;
  }
  if (sorted) CM_RecalcLayout();
}

// Tests neighbouring pairs only: 4 children take 3 tests. The shared cache fetches a row's host
// object once, although an inner row stands in two pairs.
bool CCMLVDataBinding::ChildrenInOrder(ISuperListItem* parent) {
  const int count = ChildCount(parent);
  RowObjects seen;
  ISuperListItem* before = count > 0 ? ChildAt(parent, 0) : nullptr;
  for (int i = 1; i < count; ++i) {
    ISuperListItem* after = ChildAt(parent, i);
    if (before && after && OutOfOrder(before, after, &seen)) return false;
    before = after;
  }
  return true;
}

// Both directions are asked, so two equal rows, which give 0 each way, count as in order and cause
// no sort.
bool CCMLVDataBinding::OutOfOrder(ISuperListItem* before, ISuperListItem* after, RowObjects* seen) {
  // Rows without host objects come first both ways: never out of order.
  return CompareItems(after, before, 0, seen) && !CompareItems(before, after, 0, seen);
}

// The list view answers for the top level, the parent row for what is below it.
int CCMLVDataBinding::ChildCount(ISuperListItem* parent) {
  if (!parent) return GetItemCount(nullptr);
  int count = 0;
  parent->GetChildCount(&count);
  return count;
}

// The child comes without a reference, so a caller that changes the tree must hold it first.
ISuperListItem* CCMLVDataBinding::ChildAt(ISuperListItem* parent, int index) {
  if (!parent) return GetItem(nullptr, index, false);
  ISuperListItem* child = nullptr;
  parent->GetChild(index, FALSE, &child);
  return child;
}

// ---- model changes ------------------------------------------------------------------------

SourceItemRecord* CCMLVDataBinding::FindRecord(ILVItemDataSourse* source, __int64 groupId, bool withRow) {
  // The result points into the source's own records, so it must not be used after one of them is
  // added or erased.
  auto found = m_mapSourceItems.find(source);
  if (found == m_mapSourceItems.end()) return nullptr;
  for (SourceItemRecord& r : found->second) {
    if (r.groupId == groupId && (!withRow || r.item)) return &r;
  }
  return nullptr;
}

// Matches by row and not by group id, so it also works after CM_MoveGroupItem has changed the
// record's group. A source left without records loses its entry.
void CCMLVDataBinding::EraseRecord(ILVItemDataSourse* source, ISuperListItem* row) {
  auto found = m_mapSourceItems.find(source);
  if (found == m_mapSourceItems.end()) return;
  auto& records = found->second;
  records.erase(std::remove_if(records.begin(), records.end(),
                               [&](const SourceItemRecord& r) { return r.item.get() == row; }),
                records.end());
  if (records.empty()) m_mapSourceItems.erase(found);
}

void CCMLVDataBinding::EraseFirstRecord(ILVItemDataSourse* source, __int64 groupId) {
  auto found = m_mapSourceItems.find(source);
  if (found == m_mapSourceItems.end()) return;
  auto& records = found->second;
  auto hit = std::find_if(records.begin(), records.end(), [&](const SourceItemRecord& r) { return r.groupId == groupId; });
  if (hit != records.end()) records.erase(hit);
  if (records.empty()) m_mapSourceItems.erase(found);
}

// Removes the first record of the group and hands its row to the caller. Null can mean no record
// or a record without a row. An entry found empty is erased on the way.
SuperListItemPtr CCMLVDataBinding::TakeRecordRow(ILVItemDataSourse* source, __int64 groupId) {
  auto found = m_mapSourceItems.find(source);
  if (found == m_mapSourceItems.end()) return nullptr;
  SourceItemRecord* record = FindRecord(source, groupId);
  if (!record) {
    if (found->second.empty()) m_mapSourceItems.erase(found);
    return nullptr;
  }
  // Copied before the erase, as the record may hold the last reference.
  SuperListItemPtr row = record->item;
  EraseFirstRecord(source, groupId);
  return row;
}

// Takes a row out of the records and unbinds it; taking it out of the view is the caller's part.
// `hold` keeps the row alive if its record held the last reference.
void CCMLVDataBinding::RetireRow(ISuperListItem* row) {
  if (!row) return;
  SuperListItemPtr hold(row);
  ILVItemDataSourse* source = nullptr;
  auto* ext = ExtDataOf(row);
  if (ext) {
    ILVItemDataBinding* raw = nullptr;
    ext->GetDataBinding(&raw);
    if (raw) {
      if (auto* b = dynamic_cast<CLVItemDataBinding*>(raw)) source = b->GetItemDataSourse();
      raw->Release();
    }
  }
  // `source` is a bare pointer taken from the binding, so it is used before DetachRow clears that
  // binding.
  if (source) EraseRecord(source, row);
  DetachRow(row, ext);
}

// The valid flag is cleared first, so it stands even if the unbinding throws. Some callers come
// here from a catch block, where a new exception would take the place of the one they pass on.
void CCMLVDataBinding::DetachRow(ISuperListItem* row, ISuperListItemDataExt* ext) {
  row->SetValidFlag(0);
  if (!ext) return;
  try {
    ext->SetDataBinding(nullptr, nullptr);
  } catch (const _com_error& e) {
    // The valid flag already keeps the row from being placed again.
    WriteLog(g_logDataBinding, LOG_LEVEL_ERROR, L"CCMLVDataBinding::DetachRow failed!hr:%x",
             static_cast<unsigned>(e.Error()));
  } catch (const std::bad_alloc&) {
    WriteLog(g_logDataBinding, LOG_LEVEL_ERROR, L"CCMLVDataBinding::DetachRow out of memory");
  }
}

void CCMLVDataBinding::RetireRowsBelow(ISuperListItem* row) {
  int count = 0;
  row->GetChildCount(&count);
  // The children are collected with references first, so the retiring does not depend on the row's
  // child list. What lies below a child goes before the child itself.
  std::vector<SuperListItemPtr> children;
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    row->GetChild(i, FALSE, &child);
    if (child) children.emplace_back(child);
  }
  for (const SuperListItemPtr& child : children) {
    RetireRowsBelow(child.get());
    RetireRow(child.get());
  }
}

LONG CCMLVDataBinding::CM_AddItem(ISuperListItem* groupRow, ILVItemDataSourse* source, int select) {
  if (!groupRow) return S_OK;
  SuperListItemPtr group(groupRow);
  const int expanded = IsGroupExpand(groupRow);
  ULONGLONG param = static_cast<ULONGLONG>(-1);
  groupRow->GetIntegerParam(&param);
  const __int64 groupId = static_cast<__int64>(param);
  CComPtr<IIMContactUser> contact(dynamic_cast<IIMContactUser*>(source));
  // A row to be selected is left to SelectItem. Otherwise an open group needs a new layout, while
  // a collapsed one needs just a redraw of its own row.
  auto follow = [&](ISuperListItem* row, int layoutFlag) {
    if (select) {
      SelectItem(row);
    } else if (expanded) {
      RecalcLayout(layoutFlag);
    } else {
      InvalidateItem(groupRow);
    }
  };
  if (IsSpecialGroupId(groupId)) {
    // The newest contact goes to the top.
    if (SourceItemRecord* record = FindRecord(source, groupId, true)) {
      SuperListItemPtr row = record->item;
      // The contact is listed already, so its row moves to the top and no second one is made.
      // `row` keeps it alive between the removal and the insertion.
      RemoveItem(row.get());
      InsertItem(groupRow, row.get(), 0);
      follow(row.get(), 0);
      return S_OK;
    }
    if (SuperListItemPtr row = CreateUserItem(contact, groupId, CMLNT_ConfiguredUser)) {
      InsertItem(groupRow, row.get(), 0);
      follow(row.get(), 1);
    }
    return S_OK;
  }
  if (SuperListItemPtr row = CreateUserItem(contact, groupId, CMLNT_ConfiguredUser)) {
    AddItem(groupRow, row.get());
    // Added first and placed second, because the placing asks the row for its parent.
    AdjustChildItemPosition(row.get());
    follow(row.get(), 1);
  }
  return S_OK;
}

LONG CCMLVDataBinding::CM_AddGroupItem(ISuperListItem* parentRow, ILVItemDataSourse* source, int select) {
  CComPtr<IIMGroup> group(dynamic_cast<IIMGroup*>(source));
  if (!group) return E_FAIL;
  SuperListItemPtr parent(parentRow);
  const LONG result = BuildContactListView(parent, group);
  __int64 parentId = -1;
  if (parentRow) {
    ULONGLONG param = static_cast<ULONGLONG>(-1);
    parentRow->GetIntegerParam(&param);
    parentId = static_cast<__int64>(param);
  }
  // The build returns a status and no row, so the row is looked up through its record. Without one
  // there is nothing to place or select.
  if (SourceItemRecord* record = FindRecord(source, parentId, true)) {
    SuperListItemPtr row = record->item;
    AdjustChildItemPosition(row.get());
    if (select) {
      SelectItem(row.get());
    } else {
      RecalcLayout(1);
    }
  }
  return result;
}

LONG CCMLVDataBinding::CM_RemoveItem(ILVItemDataSourse* source, __int64 groupId) {
  SourceItemRecord* record = FindRecord(source, groupId);
  SuperListItemPtr row = record ? record->item : nullptr;
  if (!row) {
    TakeRecordRow(source, groupId);  // a record without a row, or an empty entry
    return S_OK;
  }
  // Asked for while the row is still in the tree. The held parent tells afterwards whether a
  // layout or a redraw is due.
  ISuperListItem* parent = nullptr;
  row->GetParent(FALSE, &parent);
  SuperListItemPtr heldParent(parent);
  const int expanded = IsGroupExpand(parent);
  // The row and its record go together: nothing that may throw between.
  RemoveItem(row.get());
  TakeRecordRow(source, groupId);
  // The record is gone already; what is left is to mark the row invalid and unbind it.
  RetireRow(row.get());
  if (expanded) {
    RecalcLayout(1);
  } else {
    InvalidateItem(parent);
  }
  return S_OK;
}

LONG CCMLVDataBinding::CM_RemoveGroupItem(ILVItemDataSourse* source, __int64 groupId) {
  SourceItemRecord* record = FindRecord(source, groupId);
  SuperListItemPtr row = record ? record->item : nullptr;
  if (!row) {
    TakeRecordRow(source, groupId);
    return S_OK;
  }
  RemoveItem(row.get());
  TakeRecordRow(source, groupId);
  // The rows beneath go with their group, so none comes back on its own.
  RetireRowsBelow(row.get());
  RetireRow(row.get());
  RecalcLayout(1);
  return S_OK;
}

LONG CCMLVDataBinding::CM_MoveGroupItem(ILVItemDataSourse* source, const __int64& from, const __int64& to) {
  SuperListItemPtr target(FindGroupItemByIntegerParam(nullptr, m_eGroupNodeType, to, true), false);
  SourceItemRecord* record = FindRecord(source, from, true);
  if (!record) return S_OK;
  if (FindRecord(source, to)) {
    // Already shown in `to`: the row in `from` just leaves.
    return CM_RemoveItem(source, from);
  }
  // Changed in place before the row moves, so look-ups under `to` find the record from here on and
  // those under `from` no longer do.
  record->groupId = to;
  SuperListItemPtr row = record->item;
  RemoveItem(row.get());
  try {
    InsertItem(target.get(), row.get(), 0);
  } catch (...) {
    RetireRow(row.get());  // out of the view: its record goes too
    throw;
  }
  AdjustChildItemPosition(row.get());
  RecalcLayout(0);
  return S_OK;
}

// Drops all records of the source at once; the rows themselves are not touched here.
LONG CCMLVDataBinding::CM_SourseDestroy(ILVItemDataSourse* source) {
  if (source) m_mapSourceItems.erase(source);
  return S_OK;
}

LONG CCMLVDataBinding::CM_FireOnGroupStatusChanged(ISuperListItem* groupRow, ILVItemDataSourse* source) {
  // Where invisible users are shown as well, a status change cannot alter who is listed.
  if (m_nShowInvisibleUsers || !groupRow) return S_OK;
  ULONGLONG param = static_cast<ULONGLONG>(-1);
  groupRow->GetIntegerParam(&param);
  const __int64 groupId = static_cast<__int64>(param);
  if (IsSpecialGroupId(groupId)) return S_OK;
  SuperListItemPtr group(groupRow);
  CComPtr<IIMContactUser> contact(dynamic_cast<IIMContactUser*>(source));
  const int visible = IsSatifyVisibleUser(contact, groupId);
  SourceItemRecord* record = FindRecord(source, groupId);
  // Acts where visibility and records disagree: a contact that has become visible gets a row, and
  // one that no longer is loses it.
  if (visible && !record) {
    if (SuperListItemPtr row = CreateUserItem(contact, groupId, CMLNT_ConfiguredUser)) {
      AddItem(groupRow, row.get());
      AdjustChildItemPosition(row.get());
      RecalcLayout(1);
    }
  } else if (!visible && record) {
    SuperListItemPtr row = record->item;
    if (row) {
      RemoveItem(row.get());
      // `row` holds its own reference, so the row outlives its record until RetireRow is done.
      EraseFirstRecord(source, groupId);
      // Out for good: a later event must not bring it back.
      RetireRow(row.get());
      RecalcLayout(1);
    } else {
      EraseFirstRecord(source, groupId);
    }
  }
  return S_OK;
}

LONG CCMLVDataBinding::CM_AdjustChildItemPosition(ISuperListItem* row) {
  // While a resort batch is open the row is just collected. The set keeps it once however often it
  // changes, and the end of the batch sorts its parent.
  if (IsBatchRedrawEnable(kBatchResort)) {
    if (row) m_mapBatchRedraw[kBatchResort].items.insert(SuperListItemPtr(row));
    return S_OK;
  }
  return AdjustChildItemPosition(row);
}

LONG CCMLVDataBinding::CM_RecalcLayout() {
  // An open layout batch swallows the request; its end does one layout for all of them.
  if (!IsBatchRedrawEnable(kBatchLayout)) RecalcLayout(1);
  return S_OK;
}

LONG CCMLVDataBinding::CM_InvalidateItem(ISuperListItem* row) {
  if (IsBatchRedrawEnable(kBatchRedraw)) return S_OK;
  return InvalidateItem(row);
}

LONG CCMLVDataBinding::CM_SortItems(ISuperListItem*, bool) { return E_NOTIMPL; }

// ---- batches --------------------------------------------------------------------------------

bool CCMLVDataBinding::IsBatchRedrawEnable(long kind) const {
  auto found = m_mapBatchRedraw.find(kind);
  return found != m_mapBatchRedraw.end() && found->second.count > 0;
}

// Opens a batch of this kind or nests a further one in it. For a layout batch the lowest bit of
// `flags` is kept, and the latest begin decides it.
long CCMLVDataBinding::IncBatchRedrawCount(long kind, long flags) {
  auto [it, created] = m_mapBatchRedraw.try_emplace(kind);
  BatchRedrawEntry& entry = it->second;
  if (created) entry.kind = kind;
  if (kind == kBatchLayout) entry.layoutFlag = flags & 1;
  return ++entry.count;
}

// Gives the count that is left, so 0 marks the outermost end. Without an entry it gives -1, and an
// end that had no begin does nothing.
long CCMLVDataBinding::DecBatchRedrawCount(long kind) {
  auto found = m_mapBatchRedraw.find(kind);
  if (found == m_mapBatchRedraw.end()) return -1;
  return --found->second.count;
}

void CCMLVDataBinding::InternalFireOnBatchSetDataBegin(LONG flags) {
  const long low = flags & 0xFF;
  // A redraw batch shuts out the other two kinds: with this bit set, the resort and layout bits
  // are ignored. The end tests the bits in the same order, so begin and end must pass the same
  // flags.
  if (flags & kBatchRedraw) {
    IncBatchRedrawCount(kBatchRedraw, low);
    return;
  }
  if (flags & kBatchResort) IncBatchRedrawCount(kBatchResort, low);
  if (flags & kBatchLayout) IncBatchRedrawCount(kBatchLayout, low);
}

void CCMLVDataBinding::InternalFireOnBatchSetDataEnd(LONG flags) {
  if (flags & kBatchRedraw) {
    if (DecBatchRedrawCount(kBatchRedraw) == 0) Invalidate();
    return;
  }
  // The sort comes before the layout, so the layout works with the final order. With two begins
  // and two ends, both wait for the second end.
  if ((flags & kBatchResort) && DecBatchRedrawCount(kBatchResort) == 0) SortCollectedParents();
  if ((flags & kBatchLayout) && DecBatchRedrawCount(kBatchLayout) == 0) {
    RecalcLayout(m_mapBatchRedraw[kBatchLayout].layoutFlag);
  }
}

void CCMLVDataBinding::SortCollectedParents() {
  std::set<SuperListItemPtr> parents;
  std::set<SuperListItemPtr> rows;
  // Swapped out, so the next batch starts without rows from this one.
  rows.swap(m_mapBatchRedraw[kBatchResort].items);
  for (const SuperListItemPtr& row : rows) {
    ISuperListItem* parent = nullptr;
    row->GetParent(TRUE, &parent);
    // The set brings the rows down to their distinct parents: 40 changed contacts of one group
    // cost one sort.
    parents.insert(SuperListItemPtr(parent, false));
  }
  for (const SuperListItemPtr& parent : parents) {
    if (!parent) continue;
    if (NodeType(parent.get()) == m_eGroupNodeType) {
      ULONGLONG param = 0;
      parent->GetIntegerParam(&param);
      if (IsSpecialGroupId(static_cast<__int64>(param))) continue;
    }
    CMLVItemCompare compare(this);
    SortItems(&compare, parent.get(), 0, false, false);
    if (qz::binding::OtherEventsInFlight() > 0) NoteOutOfStep(parent.get());
  }
}
