// CMsgsBoxListItem (type 11): a big row of a message box: the display name
// with the bag's "showcounttext" at the right of line one and
// "showtimetext" at the right of line two. A left-button release anywhere
// reports "SLVN_NOTIFY_MOUSE_CLICK".
#pragma once

#include "listview/BigListItem.h"

class CMsgsBoxListItem : public CBigListItem {
 public:
  static CMsgsBoxListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;

  // The bag text of line 0 ("showcounttext") or 1 ("showtimetext") and
  // its size in `font`; 45 x 22 without a bag or when it cannot be
  // measured (the text is empty without a bag).
  CString GetMsgLineText(int line, xDC* dc, SIZE* size, xFont* font);

 protected:
  void DrawName(xDC* dc, RECT* line) override;
  void DrawNameGDI(HDC dc, RECT* line) override;
  virtual void DrawMsgTexts(xDC* dc, RECT* content);
  virtual void DrawMsgTextsGDI(HDC dc, RECT* content);

 private:
  void DrawRightText(xDC* dc, RECT* line, int index);
  void DrawRightTextGDI(HDC dc, RECT* line, int index);
  CString GetMsgLineTextGDI(int line, HDC dc, SIZE* size, HFONT font);
};
