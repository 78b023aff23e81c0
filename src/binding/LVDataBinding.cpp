/*
 * Relays a data source's change events to the GUI thread and carries list operations to the bound
 * list view. An event passes through three methods: FireOn posts it, the matching UIT_ entry
 * receives it, and that entry calls the virtual InternalFireOn handler, which a derived binding
 * may replace. StartDataBind stores the list view and source pointers, and DestroyDataBind or the
 * source's destruction clears them. The list operations test the list view pointer when they run,
 * so an event that arrives after unbinding finds nothing to act on.
 */
#include "binding/LVDataBinding.h"

#include "binding/BindingHop.h"
#include "binding/BindingListOps.h"
#include "win/ComPtr.h"

using qz::binding::PostEvent;
using qz::binding::RunHandler;

CLVDataBinding::CLVDataBinding() = default;

// The qualified call runs this class's unbinding only. A derived part is already destroyed here,
// so a derived class with its own unbinding work must do it earlier.
CLVDataBinding::~CLVDataBinding() { CLVDataBinding::DestroyDataBind(); }

CLVDataBinding* CLVDataBinding::_CreateInstance() {
  auto* p = new CLVDataBinding;
  static_cast<ILVDataSourseChangedReceiver*>(p)->AddRef();
  return p;
}

void CLVDataBinding::_DestroyInstance(CLVDataBinding* p) { delete p; }

HRESULT CLVDataBinding::InternalQueryInterface(LPCWSTR, void** out) {
  if (out) *out = nullptr;
  return E_FAIL;
}

ULONG CLVDataBinding::InternalRelease() {
  // The reference being given up stays counted until the task runs, which keeps the captured
  // pointer valid. The 1 returned is not the real count; it only says that the object has not been
  // released yet. The qualified calls go straight to the base release instead of re-entering this
  // override.
  if (PostReleaseToUIThread([this] { CUIObjectImpl<CLVDataBinding>::InternalRelease(); })) return 1;
  return CUIObjectImpl<CLVDataBinding>::InternalRelease();
}

// A binding serves one list at a time: either pointer still being set refuses the call, so
// rebinding needs DestroyDataBind first. A refused call changes nothing.
LONG CLVDataBinding::StartDataBind(ILVDataSourse* source, void* listView, const CString& viewName) {
  if (m_pListView || m_pDataSourse || !listView || !source) return E_FAIL;
  // The cast from void* adjusts no address, so the caller must have passed a CSuperListView
  // pointer, not a pointer to one of its bases.
  m_pListView = static_cast<CSuperListView*>(listView);
  m_pDataSourse = source;
  source->AddReceiver(static_cast<ILVDataSourseChangedReceiver*>(this), viewName);
  m_strViewName = viewName;
  return S_OK;
}

LONG CLVDataBinding::DestroyDataBind() {
  // Unregisters with the same receiver base pointer that StartDataBind registered, and must come
  // before the source pointer is cleared. A second call finds null and skips it.
  if (m_pDataSourse) m_pDataSourse->RemoveReceiver(static_cast<ILVDataSourseChangedReceiver*>(this));
  m_pListView = nullptr;
  m_pDataSourse = nullptr;
  return S_OK;
}

// ---- receiver operations: the hop -------------------------------------------------

LONG CLVDataBinding::FireOnSourseDestroy() { return PostEvent(this, &CLVDataBinding::UIT_FireOnSourseDestroy); }
LONG CLVDataBinding::FireOnItemSortChanged(LONG sortMode) {
  return PostEvent(this, &CLVDataBinding::UIT_FireOnItemSortChanged, sortMode);
}
LONG CLVDataBinding::FireOnGroupItemSortChanged(LONG sortMode) {
  return PostEvent(this, &CLVDataBinding::UIT_FireOnGroupItemSortChanged, sortMode);
}
LONG CLVDataBinding::FireOnListItemModeChanged(LONG mode) {
  return PostEvent(this, &CLVDataBinding::UIT_FireOnListItemModeChanged, mode);
}
LONG CLVDataBinding::FireOnShowModeChanged(LONG mode) {
  return PostEvent(this, &CLVDataBinding::UIT_FireOnShowModeChanged, mode);
}
LONG CLVDataBinding::FireOnRecalcLayout(int flag) {
  return PostEvent(this, &CLVDataBinding::UIT_FireOnRecalcLayout, flag);
}
LONG CLVDataBinding::FireOnBatchSetDataBegin(LONG flags) {
  return PostEvent(this, &CLVDataBinding::UIT_FireOnBatchSetDataBegin, flags);
}
LONG CLVDataBinding::FireOnBatchSetDataEnd(LONG flags) {
  return PostEvent(this, &CLVDataBinding::UIT_FireOnBatchSetDataEnd, flags);
}

// The handler is called virtually inside the lambda, so a derived class's override runs. The other
// entries work the same way.
void CLVDataBinding::UIT_FireOnSourseDestroy() {
  RunHandler("CLVDataBinding::InternalFireOnSourseDestroy", [&] { InternalFireOnSourseDestroy(); });
}
void CLVDataBinding::UIT_FireOnItemSortChanged(LONG sortMode) {
  RunHandler("CLVDataBinding::InternalFireOnItemSortChanged", [&] { InternalFireOnItemSortChanged(sortMode); });
}
void CLVDataBinding::UIT_FireOnGroupItemSortChanged(LONG sortMode) {
  RunHandler("CLVDataBinding::InternalFireOnGroupItemSortChanged",
             [&] { InternalFireOnGroupItemSortChanged(sortMode); });
}
void CLVDataBinding::UIT_FireOnListItemModeChanged(LONG mode) {
  RunHandler("CLVDataBinding::InternalFireOnListItemModeChanged", [&] { InternalFireOnListItemModeChanged(mode); });
}
void CLVDataBinding::UIT_FireOnShowModeChanged(LONG mode) {
  RunHandler("CLVDataBinding::InternalFireOnShowModeChanged", [&] { InternalFireOnShowModeChanged(mode); });
}
void CLVDataBinding::UIT_FireOnRecalcLayout(int flag) {
  RunHandler("CLVDataBinding::InternalFireOnRecalcLayout", [&] { InternalFireOnRecalcLayout(flag); });
}
void CLVDataBinding::UIT_FireOnBatchSetDataBegin(LONG flags) {
  RunHandler("CLVDataBinding::InternalFireOnBatchSetDataBegin", [&] { InternalFireOnBatchSetDataBegin(flags); });
}
void CLVDataBinding::UIT_FireOnBatchSetDataEnd(LONG flags) {
  RunHandler("CLVDataBinding::InternalFireOnBatchSetDataEnd", [&] { InternalFireOnBatchSetDataEnd(flags); });
}

// ---- base handlers ----------------------------------------------------------------

void CLVDataBinding::InternalFireOnSourseDestroy() {
  // With the source pointer null, a later DestroyDataBind does not call the departed source, and
  // StartDataBind accepts a new one.
  m_pListView = nullptr;
  m_pDataSourse = nullptr;
}
// The empty handlers make an event optional: a derived binding that does not override one ignores
// it.
void CLVDataBinding::InternalFireOnItemSortChanged(LONG) {}
void CLVDataBinding::InternalFireOnGroupItemSortChanged(LONG) {}
void CLVDataBinding::InternalFireOnListItemModeChanged(LONG) {}
void CLVDataBinding::InternalFireOnShowModeChanged(LONG) {}
void CLVDataBinding::InternalFireOnRecalcLayout(int flag) { RecalcLayout(flag); }
void CLVDataBinding::InternalFireOnBatchSetDataBegin(LONG) {}
void CLVDataBinding::InternalFireOnBatchSetDataEnd(LONG) {}

// ---- list operations ----------------------------------------------------------------

LONG CLVDataBinding::AddItem(ISuperListItem* parent, ISuperListItem* item) {
  if (m_pListView) GetBindingListOps().AddItem(m_pListView, parent, item);
  return S_OK;
}

LONG CLVDataBinding::InsertItem(ISuperListItem* parent, ISuperListItem* item, long index) {
  if (m_pListView) GetBindingListOps().InsertItem(m_pListView, parent, item, index);
  return S_OK;
}

LONG CLVDataBinding::RemoveItem(ISuperListItem* item) {
  if (m_pListView) GetBindingListOps().RemoveItem(m_pListView, item);
  return S_OK;
}

LONG CLVDataBinding::RemoveAllItem() {
  if (m_pListView) GetBindingListOps().RemoveAllItem(m_pListView);
  return S_OK;
}

LONG CLVDataBinding::SortItems(ISuperListItemCompare* cmp, ISuperListItem* parent, ULONGLONG param,
                               bool sortOffspring, bool recalcLayout) {
  if (m_pListView) GetBindingListOps().SortItems(m_pListView, cmp, parent, param, sortOffspring, recalcLayout);
  return S_OK;
}

LONG CLVDataBinding::AdjustChildItemPosition(ISuperListItemCompare* cmp, ISuperListItem* item,
                                             ULONGLONG param) {
  if (!m_pListView || !item) return S_OK;
  ISuperListItem* parent = nullptr;
  // FALSE asks for the parent without a reference, so nothing is released here. For a top-level
  // row the parent stays null and is passed on as such.
  item->GetParent(FALSE, &parent);
  // Through the view, which asks the parent row to re-place its child.
  GetBindingListOps().AdjustChildItemPosition(m_pListView, cmp, parent, item, param);
  return S_OK;
}

LONG CLVDataBinding::RecalcLayout(int flag) {
  if (m_pListView) GetBindingListOps().RecalcLayout(m_pListView, flag);
  return S_OK;
}

LONG CLVDataBinding::Invalidate() {
  if (m_pListView) GetBindingListOps().Invalidate(m_pListView);
  return S_OK;
}

LONG CLVDataBinding::EnsureVisible(ISuperListItem* item, int a, int b, int c) {
  if (m_pListView) GetBindingListOps().EnsureVisible(m_pListView, item, a, b, c);
  return S_OK;
}

int CLVDataBinding::GetItemCount(ISuperListItem* parent) {
  return m_pListView ? GetBindingListOps().GetItemCount(m_pListView, parent) : 0;
}

ISuperListItem* CLVDataBinding::GetItem(ISuperListItem* parent, long index, bool addRef) {
  return m_pListView ? GetBindingListOps().GetItem(m_pListView, parent, index, addRef) : nullptr;
}

// Unlike most operations here, this returns the list's own result instead of a fixed S_OK.
LONG CLVDataBinding::InvalidateItem(ISuperListItem* item) {
  return m_pListView ? GetBindingListOps().InvalidateItem(m_pListView, item) : S_OK;
}

LONG CLVDataBinding::SelectItem(ISuperListItem* item) {
  if (!m_pListView || !item) return S_OK;
  // Holds a reference to the row while its ancestors are expanded.
  SuperListItemPtr current(item);
  for (;;) {
    ISuperListItem* parent = nullptr;
    current->GetParent(TRUE, &parent);
    if (!parent) break;
    // GetParent(TRUE) returned a counted pointer; false adopts that reference without adding
    // another. For a row C under B under A, the loop expands B, then A, and stops when A has no
    // parent.
    SuperListItemPtr held(parent, false);
    held->Expand();
    current = held;
  }
  RecalcLayout(1);
  // The list view is tested again because the calls above may have led to an unbind, in which case
  // the selection is skipped.
  if (m_pListView) GetBindingListOps().SelectItem(m_pListView, item);
  return S_OK;
}

ISuperListItem* CLVDataBinding::FindGroupItemByIntegerParam(ISuperListItem* parent, _CMListNodeType_T type,
                                                            __int64 param, bool addRef) {
  ISuperListItemEnum* raw = nullptr;
  // With a parent given, the search walks that row's children and needs no list view.
  if (parent) {
    parent->EnumChildren(&raw);
  } else if (m_pListView) {
    GetBindingListOps().EnumItems(m_pListView, &raw);
  }
  if (!raw) return nullptr;
  CComPtr<ISuperListItemEnum> children;
  // Attach takes over the enumerator's reference, so it is released on return.
  children.Attach(raw);
  return FindIn(children, type, param, addRef);
}

ISuperListItem* CLVDataBinding::FindIn(ISuperListItemEnum* children, _CMListNodeType_T type, __int64 param,
                                       bool addRef) {
  for (;;) {
    // Preset to TRUE, so an enumerator that succeeds without writing the flag ends the loop.
    BOOL atEnd = TRUE;
    if (FAILED(children->MoveNext(&atEnd)) || atEnd) return nullptr;
    ISuperListItem* raw = nullptr;
    children->GetCurrent(TRUE, &raw);
    if (!raw) continue;
    SuperListItemPtr item(raw, false);
    int itemType = 0;
    item->GetItemType(&itemType);
    // A row of another type is skipped along with everything below it, so a match nested under it
    // is not found.
    if (itemType != static_cast<int>(type)) continue;
    ULONGLONG value = static_cast<ULONGLONG>(-1);
    item->GetIntegerParam(&value);
    if (static_cast<__int64>(value) == param) {
      // The local pointer drops its reference on return, so this one belongs to the caller.
      // Without addRef the result is borrowed and lasts only while something else holds the row.
      if (addRef) item->AddRef();
      return item.get();
    }
    // Recurses through FindGroupItemByIntegerParam before moving to the next sibling. With rows 1
    // (child 7) and 2 of the wanted type, a search for 7 tests 1, then 7, and never reaches 2.
    if (ISuperListItem* below = FindGroupItemByIntegerParam(item.get(), type, param, addRef)) return below;
  }
}
