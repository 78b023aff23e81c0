// The item bindings' base: one row (its extension data and ISuperListItem)
// and one host object, the hop of the object's events to the GUI thread,
// and the guarded setters that push values into the row.
#pragma once

#include "binding/LVDataBinding.h"
#include "frame/StringRecords.h"
#include "listview/SuperListItemDataExt.h"

class CLVItemDataBinding : public CUIObjectImpl<CLVItemDataBinding>,
                           public ILVItemDataSourseChangedReceiver,
                           public ILVItemDataBinding {
 public:
  CLVItemDataBinding();
  // Does not unbind: the row does when it lets the binding go.
  ~CLVItemDataBinding() override;

  // A new binding with one reference.
  static CLVItemDataBinding* _CreateInstance();
  // Deletes `p` at once, whatever its count; nothing for null.
  static void _DestroyInstance(CLVItemDataBinding* p);

  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  // A binding answers no interface by name: null and 0x80004005.
  HRESULT QueryInterface(LPCWSTR name, void** out) { return InternalQueryInterface(name, out); }
  HRESULT InternalQueryInterface(LPCWSTR name, void** out) override;
  // A release off the GUI thread is given back on it.
  ULONG InternalRelease() override;
  // The release of an event task's reference (see qz::binding::TaskRef).
  ULONG ReleaseFromTask() { return CUIObjectImpl<CLVItemDataBinding>::InternalRelease(); }

  // ---- ILVItemDataBinding (GUI thread) -----------------------------------------
  LONG StartDataBind(ILVItemDataSourse* source, void* item) override;
  LONG DestroyDataBind() override;

  // ---- ILVItemDataSourseChangedReceiver (any thread): each posts its event
  // to the GUI thread and returns 0 --------------------------------------------------
  LONG FireOnSourseDestroy(const CString& name) override;
  LONG FireOnNTYInfoChanged(const CString& name) override;
  LONG FireOnStatusChanged(const CString& name) override;
  LONG FireOnPortraitChanged(const CString& name) override;
  LONG FireOnDisplayNameChanged(const CString& name) override;
  LONG FireOnSuperSignatureChanged(const CString& name) override;
  LONG FireOnTopStatusChanged(const CString& name) override;
  LONG FireOnTradeStatusChanged(const CString& name) override;
  LONG FireOnEServiceInfoChanged(const CString& name) override;
  LONG FireOnEServiceServiceStatusChanged(const CString& name) override;
  LONG FireOnGroupStatusChanged(ILVItemDataSourse* source) override;
  LONG FireOnItemAdded(const CString& name, const __int64& flag, ILVItemDataSourse* source) override;
  LONG FireOnItemDeleted(const CString& name, const __int64& flag, ILVItemDataSourse* source) override;
  LONG FireOnGroupItemAdded(const CString& name, const __int64& flag, ILVItemDataSourse* source) override;
  LONG FireOnGroupItemDeleted(const CString& name, const __int64& flag, ILVItemDataSourse* source) override;
  LONG FireOnGroupItemMoved(const CString& name, const __int64& fromGroup, const __int64& toGroup,
                            ILVItemDataSourse* source) override;

  // The bound row and host object (no reference; null while unbound).
  ISuperListItem* GetSuperListItem() const { return m_pItem; }
  ILVItemDataSourse* GetItemDataSourse() const { return m_pDataSourse; }

 protected:
  // ---- handlers (GUI thread) -----------------------------------------------------
  // Forgets the source and the row (no unregistering).
  virtual void InternalFireOnSourseDestroy(const CString& name);
  virtual void InternalFireOnPortraitChanged(const CString& name);
  virtual void InternalFireOnDisplayNameChanged(const CString& name);
  virtual void InternalFireOnStatusChanged(const CString& name);
  virtual void InternalFireOnNTYInfoChanged(const CString& name);
  virtual void InternalFireOnSuperSignatureChanged(const CString& name);
  virtual void InternalFireOnTopStatusChanged(const CString& name);
  virtual void InternalFireOnTradeStatusChanged(const CString& name);
  virtual void InternalFireOnEServiceInfoChanged(const CString& name);
  virtual void InternalFireOnEServiceServiceStatusChanged(const CString& name);
  virtual void InternalFireOnGroupStatusChanged(ItemDataSoursePtr source);
  virtual void InternalFireOnItemAdded(const CString& name, const __int64& flag, ItemDataSoursePtr source);
  virtual void InternalFireOnItemDeleted(const CString& name, const __int64& flag, ItemDataSoursePtr source);
  virtual void InternalFireOnGroupItemAdded(const CString& name, const __int64& flag, ItemDataSoursePtr source);
  virtual void InternalFireOnGroupItemDeleted(const CString& name, const __int64& flag, ItemDataSoursePtr source);
  virtual void InternalFireOnGroupItemMoved(const CString& name, const __int64& fromGroup, const __int64& toGroup,
                                            ItemDataSoursePtr source);

  // ---- the tasks' entries on the GUI thread: each calls its handler ------------
  void UIT_FireOnSourseDestroy(const CString& name);
  void UIT_FireOnNTYInfoChanged(const CString& name);
  void UIT_FireOnStatusChanged(const CString& name);
  void UIT_FireOnPortraitChanged(const CString& name);
  void UIT_FireOnDisplayNameChanged(const CString& name);
  void UIT_FireOnSuperSignatureChanged(const CString& name);
  void UIT_FireOnTopStatusChanged(const CString& name);
  void UIT_FireOnTradeStatusChanged(const CString& name);
  void UIT_FireOnEServiceInfoChanged(const CString& name);
  void UIT_FireOnEServiceServiceStatusChanged(const CString& name);
  void UIT_FireOnGroupStatusChanged(ItemDataSoursePtr source);
  void UIT_FireOnItemAdded(const CString& name, const __int64& flag, ItemDataSoursePtr source);
  void UIT_FireOnItemDeleted(const CString& name, const __int64& flag, ItemDataSoursePtr source);
  void UIT_FireOnGroupItemAdded(const CString& name, const __int64& flag, ItemDataSoursePtr source);
  void UIT_FireOnGroupItemDeleted(const CString& name, const __int64& flag, ItemDataSoursePtr source);
  void UIT_FireOnGroupItemMoved(const CString& name, const __int64& fromGroup, const __int64& toGroup,
                                ItemDataSoursePtr source);

  // ---- row setters: each does nothing without the row (or its extension
  // data) and returns 0; texts go to the row as copies ----------------------------
  LONG SetIntegerParam(const ULONGLONG& value);
  LONG SetIUnknownParam(IUnknown* object);
  LONG SetItemName(const CString& name);
  LONG SetUniqueSelect(int value);
  LONG SetPortrait(const CString& path);
  LONG SetGrayTextColor(const int& grey);
  LONG SetDisplayName(const CString& text);
  LONG SetRichSignatureInfo(const RichSigntureInfo& info);
  LONG SetStatusImagePath(const CString& path);
  LONG SetContactNTYInfo(IUnknown* iconBag);
  LONG SetTopStatus(int status);
  LONG SetTradeStatus(int status);
  LONG SetEServiceInfo(const CString& realName, int serviceCount, int basicStatus, int serviceStatus);
  LONG SetServiceStatus(int status);
  // "farcalltradetext" and "farcalltradepic" in the row's bag (a new one
  // when the row has none).
  LONG SetFarcallTrade(const CString& text, const CString& picture);
  // Not implemented here: 0x80004001.
  LONG InvalidateItem(ISuperListItem* item);

  ILVItemDataSourse* m_pDataSourse = nullptr;    // no reference; null while unbound
  ISuperListItemDataExt* m_pItemData = nullptr;  // no reference
  ISuperListItem* m_pItem = nullptr;             // the same row; null when it is none
};

inline void intrusive_ptr_add_ref(CLVItemDataBinding* p) { p->AddRef(); }
inline void intrusive_ptr_release(CLVItemDataBinding* p) { p->Release(); }
