// CMultiSendContactItem (type 29, export CreateMultiSendContactItem): the
// row of the multi-send contact picker on a 22 px line: check box, a small
// portrait with its badge, the name and the second notify-icon list. It
// indents at every level; mouse, tips and check notifications are the
// generic row's.
#pragma once

#include "listview/TreeListItem.h"

class CMultiSendContactItem : public CSuperListItem {
 public:
  static constexpr LONG kRowHeight = 22;

  CMultiSendContactItem();
  static CMultiSendContactItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only: the name.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // Where Draw puts the check box (16 px per level, no level skipped).
  bool GetCheckBoxRect(IUIComponent* list, RECT* out) override;

 protected:
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawTexts(xDC* dc, RECT* content) override;
  void DrawTextsGDI(HDC dc, RECT* content) override;

 private:
  LONG Indent();
};
