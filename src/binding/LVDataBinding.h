// The binding interfaces between the host's data and a list view: a list
// binding bound to one list view and its list-level source, and an item
// binding bound to one row and one host object. The sources and receivers
// are the host's side (im/LVDataSourse.h). Operations are listed in slot
// order.
//
// CLVDataBinding is the list bindings' base: the bound source, list view
// and view name, the hop of the source's events to the GUI thread and the
// guarded operations on the list view. Exported with default visibility
// (the host casts across the module boundary).
#pragma once

#include "binding/BindingTypes.h"
#include "ui/UIObject.h"
#include "win/String.h"

// The list binding a list view holds ("LVDataBindingPtr").
struct ILVDataBinding : IRefCount2 {
  // Binds to `source` and the list view `listView` under `viewName`;
  // 0x80004005 when already bound or an argument is null.
  virtual LONG StartDataBind(ILVDataSourse* source, void* listView, const CString& viewName) = 0;
  // Unbinds (unregisters from the source); 0. Safe when unbound.
  virtual LONG DestroyDataBind() = 0;
};

// The per-row binding a row's extension data holds.
struct ILVItemDataBinding : IRefCount2 {
  // Binds to `source` and the row's extension data `item`; 0x80004005 when
  // already bound or an argument is null.
  virtual LONG StartDataBind(ILVItemDataSourse* source, void* item) = 0;
  // Unbinds; 0. Safe when unbound.
  virtual LONG DestroyDataBind() = 0;
};

class CSuperListView;

class CLVDataBinding : public CUIObjectImpl<CLVDataBinding>,
                       public ILVDataSourseChangedReceiver,
                       public ILVDataBinding {
 public:
  CLVDataBinding();
  // Unbinds.
  ~CLVDataBinding() override;

  // A new binding with one reference.
  static CLVDataBinding* _CreateInstance();
  // Deletes `p` at once, whatever its count; nothing for null.
  static void _DestroyInstance(CLVDataBinding* p);

  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  // A binding answers no interface by name: null and 0x80004005.
  HRESULT QueryInterface(LPCWSTR name, void** out) { return InternalQueryInterface(name, out); }
  HRESULT InternalQueryInterface(LPCWSTR name, void** out) override;
  // A release off the GUI thread is given back on it, so the binding is
  // destroyed there (in place only when no core takes the task).
  ULONG InternalRelease() override;
  // The release of an event task's reference (see qz::binding::TaskRef).
  ULONG ReleaseFromTask() { return CUIObjectImpl<CLVDataBinding>::InternalRelease(); }

  // ---- ILVDataBinding (GUI thread) -------------------------------------------
  LONG StartDataBind(ILVDataSourse* source, void* listView, const CString& viewName) override;
  LONG DestroyDataBind() override;

  // ---- ILVDataSourseChangedReceiver (any thread): each posts its event to
  // the GUI thread and returns 0 ----------------------------------------------
  LONG FireOnSourseDestroy() override;
  LONG FireOnItemSortChanged(LONG sortMode) override;
  LONG FireOnGroupItemSortChanged(LONG sortMode) override;
  LONG FireOnListItemModeChanged(LONG mode) override;
  LONG FireOnShowModeChanged(LONG mode) override;
  LONG FireOnRecalcLayout(int flag) override;
  LONG FireOnBatchSetDataBegin(LONG flags) override;
  LONG FireOnBatchSetDataEnd(LONG flags) override;

 protected:
  // ---- handlers (GUI thread) ---------------------------------------------------
  // Forgets the list view and the source (no unregistering).
  virtual void InternalFireOnSourseDestroy();
  virtual void InternalFireOnItemSortChanged(LONG sortMode);
  virtual void InternalFireOnGroupItemSortChanged(LONG sortMode);
  virtual void InternalFireOnListItemModeChanged(LONG mode);
  virtual void InternalFireOnShowModeChanged(LONG mode);
  // RecalcLayout(flag).
  virtual void InternalFireOnRecalcLayout(int flag);
  virtual void InternalFireOnBatchSetDataBegin(LONG flags);
  virtual void InternalFireOnBatchSetDataEnd(LONG flags);

  // ---- the tasks' entries on the GUI thread: each calls its handler ------------
  void UIT_FireOnSourseDestroy();
  void UIT_FireOnItemSortChanged(LONG sortMode);
  void UIT_FireOnGroupItemSortChanged(LONG sortMode);
  void UIT_FireOnListItemModeChanged(LONG mode);
  void UIT_FireOnShowModeChanged(LONG mode);
  void UIT_FireOnRecalcLayout(int flag);
  void UIT_FireOnBatchSetDataBegin(LONG flags);
  void UIT_FireOnBatchSetDataEnd(LONG flags);

  // ---- the bound list view's operations: without a list view each does
  // nothing and returns 0 (or null) -----------------------------------------------
  LONG AddItem(ISuperListItem* parent, ISuperListItem* item);
  LONG InsertItem(ISuperListItem* parent, ISuperListItem* item, long index);
  LONG RemoveItem(ISuperListItem* item);
  LONG RemoveAllItem();
  LONG SortItems(ISuperListItemCompare* cmp, ISuperListItem* parent, ULONGLONG param, bool sortOffspring,
                 bool recalcLayout);
  // Re-places `item` among its siblings: through its parent, or through
  // the view for a top-level row.
  LONG AdjustChildItemPosition(ISuperListItemCompare* cmp, ISuperListItem* item, ULONGLONG param);
  LONG RecalcLayout(int flag);
  LONG Invalidate();
  LONG EnsureVisible(ISuperListItem* item, int a, int b, int c);
  int GetItemCount(ISuperListItem* parent);
  ISuperListItem* GetItem(ISuperListItem* parent, long index, bool addRef);
  LONG InvalidateItem(ISuperListItem* item);
  // Expands every ancestor of `item` (nearest first), lays out, selects it.
  LONG SelectItem(ISuperListItem* item);
  // The first row of `type` whose integer parameter is `param`, depth first
  // through rows of that type only, under `parent` (the top level for
  // null, which needs a list view). A reference is added when `addRef`.
  ISuperListItem* FindGroupItemByIntegerParam(ISuperListItem* parent, _CMListNodeType_T type, __int64 param,
                                              bool addRef);

  ILVDataSourse* m_pDataSourse = nullptr;  // no reference; null while unbound
  CSuperListView* m_pListView = nullptr;   // no reference; null while unbound
  CString m_strViewName;                   // kept by DestroyDataBind

 private:
  ISuperListItem* FindIn(ISuperListItemEnum* children, _CMListNodeType_T type, __int64 param, bool addRef);
};

inline void intrusive_ptr_add_ref(CLVDataBinding* p) { p->AddRef(); }
inline void intrusive_ptr_release(CLVDataBinding* p) { p->Release(); }
