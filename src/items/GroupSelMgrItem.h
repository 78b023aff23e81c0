// CGroupSelMgrItem (type 30, export CreateGroupSelMgrItem): the group header
// of the group-selection manager: a double click opens or closes it (and
// re-lays the list out), and it renames in place over its caption.
#pragma once

#include "listview/GroupItem.h"

class CGroupSelMgrItem : public CGroupItem {
 public:
  static CGroupSelMgrItem* _CreateInstance();

  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // No style table: E_FAIL; no editor: 1; otherwise the editor over the
  // caption with the name selected, and what making it answered.
  HRESULT BeginRename(int mode, IUIComponent* list, IUIComponent** edit) override;

  // Where the caption started when the device-context path last drew it.
  int CaptionLeft() const { return m_captionLeft; }

 protected:
  // The item name in text colour 0.
  void DrawCaption(xDC* dc, RECT* content) override;
  void DrawCaptionGDI(HDC dc, RECT* content) override;

 private:
  int m_captionLeft = 0;
};
