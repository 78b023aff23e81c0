// The forward-message rows of the customer-service client: the group
// header (type 20) with a folder picture and a muted caption, and a
// colleague (type 21) to hand a conversation over to: the shown name, the
// mobile log-in mark, the hang-up mark, the bubble with the number of
// customers served and, while hot, the forward button. A release on the
// button reports "SLVN_FORWARD_MOUSE_CLICK", elsewhere
// "SLVN_ITEM_CLICK_QUICK". The host describes each colleague in the row's
// bag, read at every paint.
#pragma once

#include "items/FolderGroupItem.h"
#include "listview/TreeListItem.h"

class CForwardMsgGroupListItem : public CFolderGroupItem {
 public:
  CForwardMsgGroupListItem();
  static CForwardMsgGroupListItem* _CreateInstance();

 protected:
  // The header's muted colour.
  COLORREF CaptionColor(const SuperListItemStyleTable&) const override;
};

class CForwardMsgListItem : public CSuperListItem {
 public:
  // The count tip's area: the row's rightmost pixels.
  static constexpr LONG kCountTipWidth = 25;

  CForwardMsgListItem();
  static CForwardMsgListItem* _CreateInstance();

  // 0x80004003 for a row without a bag (its rectangle and the xDC left as
  // they were).
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only: the name and the count.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The count area answers its own part, so its tip shows however the
  // pointer came onto it; elsewhere the generic row's parts.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;
  // "ESERVICE_MYGROUP_ITEM_TIP" formatted with the service count.
  CString GetItemTipText() override;

  // The count as shown: "%d", capped at 99.
  CString GetServiceCountText() const;
  // Whether (x, y) (row coordinates) is on the forward button as drawn.
  bool HitTestForwardButton(int x, int y);
  // The bag's values into the fields; a missing key gives the field's
  // initial value. False without a bag (nothing changed).
  bool ReadBag();

  int ServiceCount() const { return m_nServiceCount; }
  int BasicStatus() const { return m_nBasicStatus; }
  int Hangup() const { return m_nHangup; }
  int PredefStatus() const { return m_nPredefStatus; }
  bool ShowButton() const { return m_bShowBtn != 0; }
  const CString& StaffName() const { return m_strName; }

 protected:
  void DrawBackground(xDC* dc) override;
  void DrawName(xDC* dc, RECT* content) override;
  void DrawNameGDI(HDC dc, RECT* content) override;

 private:
  void DrawMobileMark(xDC* dc, const RECT& content);
  // `picture` `offset` px left of the row's right, in the button's rows,
  // vertically centred; the content's left then stands after it.
  void DrawRightMark(xDC* dc, LPCWSTR picture, LONG offset, RECT* content);
  void DrawForwardButton(xDC* dc, RECT* content);
  void DrawHangupMark(xDC* dc, RECT* content);
  void DrawServiceCount(xDC* dc, RECT* content);
  void DrawServiceCountGDI(HDC dc, RECT* content);
  void FireForwardClick(IUIComponent* list, BOOL* handled);
  // The shown name (the ':' rule with the staff name).
  CString ShownName() const;
  LONG MeasureCount(xDC* dc, LONG* height) const;
  LONG MeasureCountGDI(HDC dc) const;

  int m_nServiceCount = 0;
  int m_nBasicStatus = 0;
  int m_nHangup = 0;
  CString m_strName;
  _bstr_t m_bstrCountBack;
  POINT m_ptPress{0, 0};
  POINT m_ptRelease{0, 0};
  SHORT m_bShowBtn = 0;
  int m_nPredefStatus = 1;
  char m_countPart = 0;  // its address names the count tip's part
};
