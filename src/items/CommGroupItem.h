// CCommGroupItem (type 0): the contact-group header: the group background
// (over the new-list picture while the header is in no state) and its
// title in the normal, selected or hot caption colour.
#pragma once

#include "listview/GroupItem.h"

class CCommGroupItem : public CGroupItem {
 public:
  static CCommGroupItem* _CreateInstance();

 protected:
  void DrawBackground(xDC* dc) override;
  void DrawCaption(xDC* dc, RECT* content) override;
  void DrawCaptionGDI(HDC dc, RECT* content) override;

 private:
  COLORREF CaptionColor() const;
};
