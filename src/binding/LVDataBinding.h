// The binding interfaces between the host's data and a list view: a list
// binding bound to one list view and its list-level source, and an item
// binding bound to one row and one host object. The sources and receivers
// are the host's side (im/LVDataSourse.h). Operations are listed in slot
// order.
#pragma once

#include "im/LVDataSourse.h"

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
