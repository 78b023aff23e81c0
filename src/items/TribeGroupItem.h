// The tribe list's group headers: a fixed section (type 2) captioned from
// its group id (mine, joined, recent), and a section of invitations
// (type 5) captioned with the host's contact-group name. Each caption is
// also stored as the item name, so a header can be found by it.
#pragma once

#include "listview/GroupItem.h"

class CTribeGroupItem : public CGroupItem {
 public:
  static CTribeGroupItem* _CreateInstance();

  // The section caption of group id `groupId` (the whole 64-bit value):
  // 0 mine, 1 joined, -14 recent; E_FAIL (out untouched) for any other.
  HRESULT GetTribeGroupCaption(LONGLONG groupId, CString& out);

 protected:
  // The new-list picture under the group background, as the contact groups.
  void DrawBackground(xDC* dc) override;
  void DrawCaption(xDC* dc, RECT* content) override;
  void DrawCaptionGDI(HDC dc, RECT* content) override;

 private:
  // The caption for the current id, stored as the item name; false when
  // the id has none.
  bool TakeCaption(CString* caption);
  COLORREF CaptionColor();
};

class CTribeInviteGroupItem : public CGroupItem {
 public:
  static CTribeInviteGroupItem* _CreateInstance();

 protected:
  void DrawCaption(xDC* dc, RECT* content) override;
  void DrawCaptionGDI(HDC dc, RECT* content) override;

 private:
  // The host's name of the contact group, stored as the item name (even
  // when empty).
  CString TakeCaption();
};
