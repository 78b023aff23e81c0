// CAccessUserListItem (type 17): a big row of a user reaching the account
// from outside: a round portrait chosen by the device (unless the host set
// one), the display name (or the uid) and the address below it, read from
// the row's bag at every paint. Only the xDC drawing differs from the big
// row.
#pragma once

#include "listview/BigListItem.h"

// The bag record the host writes for the row.
struct AccessUserInfo {
  int devType = 5;
  CString uid;
  CString displayName;
  CString address;
};

class CAccessUserListItem : public CBigListItem {
 public:
  static CAccessUserListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;

  // The record in the row's bag; a missing bag or key keeps the defaults.
  AccessUserInfo ReadAccessUserInfo();
  // The picture shown for a device type without a portrait of its own.
  static LPCWSTR DevicePortraitPath(int devType);

 private:
  void DrawUserPortrait(xDC* dc, RECT* content);
  void DrawUserTexts(xDC* dc, const AccessUserInfo& info, const RECT& content);
};
