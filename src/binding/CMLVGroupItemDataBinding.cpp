/*
 * Keeps one group row in step with its host group. Starting the bind writes the row's name, id and
 * caption; after that the change handlers read the caption again from the group and pass the event
 * to the owning list binding, which changes the rows. The owner has to be set before the start,
 * because the id written to the row depends on the owner's build mode. Unbinding, or the
 * destruction of the source, releases both the group and the owner.
 */
#include "binding/CMLVGroupItemDataBinding.h"

#include "binding/CMLVDataBinding.h"

CCMLVGroupItemDataBinding::CCMLVGroupItemDataBinding() = default;

CCMLVGroupItemDataBinding::~CCMLVGroupItemDataBinding() = default;

CCMLVGroupItemDataBinding* CCMLVGroupItemDataBinding::_CreateInstance() {
  auto* p = new CCMLVGroupItemDataBinding;
  static_cast<ILVItemDataSourseChangedReceiver*>(p)->AddRef();
  return p;
}

void CCMLVGroupItemDataBinding::_DestroyInstance(CCMLVGroupItemDataBinding* p) { delete p; }

void CCMLVGroupItemDataBinding::SetLVDataBinding(CCMLVDataBinding* owner) { m_spOwner = owner; }

LONG CCMLVGroupItemDataBinding::StartDataBind(ILVItemDataSourse* source, void* item) {
  if (FAILED(CLVItemDataBinding::StartDataBind(source, item))) return E_FAIL;
  IIMGroup* group = dynamic_cast<IIMGroup*>(source);
  // A source that is no group leaves m_spGroup null. The start still succeeds, with an empty name
  // and caption and the id 0, or -1 in a single-group build.
  if (group != m_spGroup.p) m_spGroup = group;
  try {
    // The three writes share one try, so a failure in the first also skips the id and the caption,
    // and the bind still reports S_OK.
    SetItemName(GetItemName());
    SetIntegerParam(static_cast<ULONGLONG>(GetGID()));
    SetDisplayName(GetDisplayName());
  } catch (const _com_error&) {
    // A caption that cannot be copied: the row keeps what it had.
  } catch (const std::bad_alloc&) {
  }
  return S_OK;
}

LONG CCMLVGroupItemDataBinding::DestroyDataBind() {
  CLVItemDataBinding::DestroyDataBind();
  m_spGroup.Release();
  m_spOwner.reset();
  return S_OK;
}

__int64 CCMLVGroupItemDataBinding::GetGID() {
  __int64 id = 0;
  if (m_spGroup) m_spGroup->GetId(&id);
  if (m_spOwner) {
    CCMLVDataBinding::GroupBuildMode mode = CCMLVDataBinding::GBM_All;
    m_spOwner->GetGroupsBuildMode(mode);
    // In a single-group build id 1 becomes -1, the id under which top-level rows are recorded,
    // while id 2 stays 2.
    if (mode == CCMLVDataBinding::GBM_Single && id < 2) id = -1;
  }
  return id;
}

CString CCMLVGroupItemDataBinding::GetItemName() {
  if (!m_spGroup) return CString();
  CComBSTR name;
  m_spGroup->GetName(&name);
  return CString(name.m_str ? name.m_str : L"");
}

CString CCMLVGroupItemDataBinding::GetDisplayName() {
  if (!m_spGroup) return CString();
  CComBSTR name;
  m_spGroup->GetName(&name);
  // Both counts start at 0, so a count the group does not write shows as 0. A group "Team" with 3
  // of 12 online gives "Team(3/12)".
  int online = 0;
  int total = 0;
  m_spGroup->GetOnlineCount(&online);
  m_spGroup->GetMemberCount(&total);
  CString caption;
  caption.Format(L"%s(%d/%d)", name.m_str ? name.m_str : L"", online, total);
  return caption;
}

__int64 CCMLVGroupItemDataBinding::GetRawGID() {
  __int64 id = 0;
  if (m_spGroup) m_spGroup->GetId(&id);
  return id;
}

// Failures end here so that a handler still reaches its call to the owner when the caption cannot
// be made.
void CCMLVGroupItemDataBinding::RefreshCaption() {
  try {
    SetDisplayName(GetDisplayName());
  } catch (const _com_error&) {
    // The row keeps its caption.
  } catch (const std::bad_alloc&) {
  }
}

// The choice rests on the added group's own parent id, which stays -1 for a source that is no
// group or has no parent. Parent id 1 gives the top level in a single-group build but this row in
// the other modes; parent id 5 gives this row in all of them.
ISuperListItem* CCMLVGroupItemDataBinding::ParentRowFor(ILVItemDataSourse* added) {
  __int64 parentId = -1;
  if (auto* group = dynamic_cast<IIMGroup*>(added)) {
    CComPtr<IIMGroup> parent;
    group->GetParentGroup(&parent);
    if (parent) parent->GetId(&parentId);
  }
  CCMLVDataBinding::GroupBuildMode mode = CCMLVDataBinding::GBM_ExceptListed;
  if (m_spOwner) m_spOwner->GetGroupsBuildMode(mode);
  if (mode == CCMLVDataBinding::GBM_Single) return parentId >= 2 ? m_pItem : nullptr;
  return parentId != -1 ? m_pItem : nullptr;
}

void CCMLVGroupItemDataBinding::InternalFireOnSourseDestroy(const CString& name) {
  // The owner is told first because its records are keyed by the source pointer, read here before
  // the base handler runs. The local pointer keeps the owner alive through the call.
  if (boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner) owner->CM_SourseDestroy(m_pDataSourse);
  m_spOwner.reset();
  CLVItemDataBinding::InternalFireOnSourseDestroy(name);
  m_spGroup.Release();
}

void CCMLVGroupItemDataBinding::InternalFireOnDisplayNameChanged(const CString&) {
  if (!m_nDynamicDataExchange) return;
  try {
    SetItemName(GetItemName());
  } catch (const _com_error&) {
  } catch (const std::bad_alloc&) {
  }
  RefreshCaption();
  if (boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner) {
    // A new name can change the row's place among its siblings, so the row is re-placed before the
    // layout.
    owner->CM_AdjustChildItemPosition(m_pItem);
    owner->CM_RecalcLayout();
  }
}

void CCMLVGroupItemDataBinding::InternalFireOnGroupStatusChanged(ItemDataSoursePtr source) {
  if (!m_nDynamicDataExchange) return;
  RefreshCaption();
  boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner;
  // The caption needs no source, but the visibility check is for one contact and is skipped
  // without it.
  if (owner && source) owner->CM_FireOnGroupStatusChanged(m_pItem, source.get());
}

void CCMLVGroupItemDataBinding::InternalFireOnItemAdded(const CString&, const __int64& select,
                                                        ItemDataSoursePtr source) {
  if (!m_nDynamicDataExchange) return;
  RefreshCaption();
  if (boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner) owner->CM_AddItem(m_pItem, source.get(), select != 0);
}

void CCMLVGroupItemDataBinding::InternalFireOnItemDeleted(const CString&, const __int64&, ItemDataSoursePtr source) {
  if (!m_nDynamicDataExchange) return;
  RefreshCaption();
  boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner;
  if (!owner) return;
  // The build records a group's contacts under the group's own id, which
  // differs from GetGID for the low ids of a single-group build.
  const __int64 raw = GetRawGID();
  const __int64 gid = GetGID();
  owner->CM_RemoveItem(source.get(), raw);
  // With raw id 1 in a single-group build both 1 and -1 are tried; with id 7 the two agree and one
  // call is enough.
  if (gid != raw) owner->CM_RemoveItem(source.get(), gid);
}

void CCMLVGroupItemDataBinding::InternalFireOnGroupItemAdded(const CString&, const __int64& select,
                                                             ItemDataSoursePtr source) {
  if (!m_nDynamicDataExchange) return;
  RefreshCaption();
  boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner;
  if (!owner) return;
  owner->CM_AddGroupItem(ParentRowFor(source.get()), source.get(), select != 0);
}

void CCMLVGroupItemDataBinding::InternalFireOnGroupItemDeleted(const CString&, const __int64&,
                                                               ItemDataSoursePtr source) {
  if (!m_nDynamicDataExchange) return;
  RefreshCaption();
  boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner;
  if (!owner) return;
  const __int64 gid = GetGID();
  // A group with id 7 tries 7 and then -1. For the root of a single-group build gid is already -1,
  // so the second call is skipped.
  owner->CM_RemoveGroupItem(source.get(), gid);
  // The sub-groups of a single-group build's root lie at the top level.
  if (gid != -1) owner->CM_RemoveGroupItem(source.get(), -1);
}

void CCMLVGroupItemDataBinding::InternalFireOnGroupItemMoved(const CString&, const __int64& fromGroup,
                                                             const __int64& toGroup, ItemDataSoursePtr source) {
  if (!m_nDynamicDataExchange) return;
  RefreshCaption();
  // Both ids come from the event, not from this binding's group.
  if (boost::intrusive_ptr<CCMLVDataBinding> owner = m_spOwner) owner->CM_MoveGroupItem(source.get(), fromGroup, toGroup);
}
