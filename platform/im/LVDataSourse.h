// The host's data sources and the receivers of their change events, as the
// binding layer and the host share them: the host implements the sources,
// the library's bindings the receivers. Operations are listed in slot order.
#pragma once

#include "win/String.h"
#include "win/Unknown.h"
#include "win/WinTypes.h"

// Reference counting without interface lookup: the first two slots of every
// binding interface.
struct IRefCount2 {
  // Adds a reference; returns the new count.
  virtual ULONG AddRef() = 0;
  // Drops a reference; the object goes at zero. Returns the new count.
  virtual ULONG Release() = 0;

 protected:
  virtual ~IRefCount2() = default;
};

struct ILVDataSourse;
struct ILVItemDataSourse;

// Receives the list-level change events of an ILVDataSourse (any thread).
// Every operation returns 0.
struct ILVDataSourseChangedReceiver : IRefCount2 {
  virtual LONG FireOnSourseDestroy() = 0;
  virtual LONG FireOnItemSortChanged(LONG sortMode) = 0;
  virtual LONG FireOnGroupItemSortChanged(LONG sortMode) = 0;
  virtual LONG FireOnListItemModeChanged(LONG mode) = 0;
  virtual LONG FireOnShowModeChanged(LONG mode) = 0;
  virtual LONG FireOnRecalcLayout(int flag) = 0;
  virtual LONG FireOnBatchSetDataBegin(LONG flags) = 0;
  virtual LONG FireOnBatchSetDataEnd(LONG flags) = 0;
};

// Receives the change events of one host object (any thread). Every
// operation returns 0.
struct ILVItemDataSourseChangedReceiver : IRefCount2 {
  virtual LONG FireOnSourseDestroy(const CString& name) = 0;
  virtual LONG FireOnNTYInfoChanged(const CString& name) = 0;
  virtual LONG FireOnStatusChanged(const CString& name) = 0;
  virtual LONG FireOnPortraitChanged(const CString& name) = 0;
  virtual LONG FireOnDisplayNameChanged(const CString& name) = 0;
  virtual LONG FireOnSuperSignatureChanged(const CString& name) = 0;
  virtual LONG FireOnTopStatusChanged(const CString& name) = 0;
  virtual LONG FireOnTradeStatusChanged(const CString& name) = 0;
  virtual LONG FireOnEServiceInfoChanged(const CString& name) = 0;
  virtual LONG FireOnEServiceServiceStatusChanged(const CString& name) = 0;
  virtual LONG FireOnGroupStatusChanged(ILVItemDataSourse* source) = 0;
  virtual LONG FireOnItemAdded(const CString& name, const __int64& flag, ILVItemDataSourse* source) = 0;
  virtual LONG FireOnItemDeleted(const CString& name, const __int64& flag, ILVItemDataSourse* source) = 0;
  virtual LONG FireOnGroupItemAdded(const CString& name, const __int64& flag, ILVItemDataSourse* source) = 0;
  virtual LONG FireOnGroupItemDeleted(const CString& name, const __int64& flag, ILVItemDataSourse* source) = 0;
  virtual LONG FireOnGroupItemMoved(const CString& name, const __int64& fromGroup, const __int64& toGroup,
                                    ILVItemDataSourse* source) = 0;
};

// The host's list-level data source ("LVDataSoursePtr"). The list view only
// hands it to ILVDataBinding::StartDataBind.
struct ILVDataSourse : IRefCount2 {
  // Slot 2: registers `receiver` for the view named `viewName`.
  virtual LONG AddReceiver(ILVDataSourseChangedReceiver* receiver, const CString& viewName) = 0;
  // Slot 3: unregisters `receiver`.
  virtual LONG RemoveReceiver(ILVDataSourseChangedReceiver* receiver) = 0;
};
QZ_DECLARE_IID(ILVDataSourse, "{6F2D0E51-9B47-4C2E-8A13-5E7B0C4D9A21}");

// One host object a row shows (a contact or a contact group).
struct ILVItemDataSourse : IRefCount2 {
  // Slot 2: registers `receiver` for this object's changes.
  virtual LONG AddReceiver(ILVItemDataSourseChangedReceiver* receiver) = 0;
  // Slot 3: unregisters `receiver`.
  virtual LONG RemoveReceiver(ILVItemDataSourseChangedReceiver* receiver) = 0;
};
QZ_DECLARE_IID(ILVItemDataSourse, "{6F2D0E51-9B47-4C2E-8A13-5E7B0C4D9A22}");
