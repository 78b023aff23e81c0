// The WM_NOTIFY record a window sends its parent when contacts are dropped
// on it: the notify header followed by the dropped data object, on which the
// record holds one reference for its lifetime.
#pragma once

#include "win/Unknown.h"
#include "win/WinTypes.h"

// The code the multi-send windows and the list view send.
inline constexpr UINT DROP_NOTIFY_CONTACTS = 1;

struct DropNotifyInfo {
  NMHDR hdr;
  IUnknown* dataObject;

  // Fills the header and takes a reference on `data` (which may be null).
  DropNotifyInfo(HWND hwndFrom, UINT_PTR idFrom, UINT code, IUnknown* data)
      : hdr{hwndFrom, idFrom, code}, dataObject(data) {
    if (dataObject) dataObject->AddRef();
  }
  ~DropNotifyInfo() {
    if (dataObject) dataObject->Release();
  }
  DropNotifyInfo(const DropNotifyInfo&) = delete;
  DropNotifyInfo& operator=(const DropNotifyInfo&) = delete;
};
