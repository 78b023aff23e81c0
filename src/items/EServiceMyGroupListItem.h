// The customer-service my-group rows: the group header (type 15) and a
// colleague (type 10): portrait in its small frame with the status mark,
// the shown name (staff name and sub-account), the bubble with the number
// of customers served and the hang-up mark while service is suspended.
// Hovering the portrait reports "SLVN_ESERVICE_PORTRAIT_HOVER"; the bubble
// shows the service-count tip.
#pragma once

#include "listview/GroupItem.h"
#include "listview/TreeListItem.h"

class CEServiceMyGroupGroupItem : public CGroupItem {
 public:
  static CEServiceMyGroupGroupItem* _CreateInstance();

 protected:
  // The item name in text colour 0 and font 0.
  void DrawCaption(xDC* dc, RECT* content) override;
  void DrawCaptionGDI(HDC dc, RECT* content) override;
};

class CEServiceMyGroupListItem : public CSuperListItem {
 public:
  static constexpr LONG kRowHeight = 26;
  // The bubble's tip area: the row's rightmost pixels.
  static constexpr LONG kCountTipWidth = 25;

  CEServiceMyGroupListItem();
  static CEServiceMyGroupListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only: the count and the name.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The bubble answers its own part, so its tip shows however the pointer
  // came onto it; elsewhere the generic row's parts.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;
  // "ESERVICE_MYGROUP_ITEM_TIP" formatted with the service count.
  CString GetItemTipText() override;

  // The name as shown (the ':' rule with the staff name).
  CString ShownName() const;

 protected:
  void FirePortraitHover(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled) override;
  void DrawBackground(xDC* dc) override;
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* content) override;
  void DrawNameGDI(HDC dc, RECT* content) override;

 private:
  void ReadBag();
  void DrawServiceCount(xDC* dc, RECT* content);
  void DrawServiceCountGDI(HDC dc, RECT* content);
  void DrawHangupMark(xDC* dc, RECT* content);
  COLORREF NameColor() const;

  COLORREF m_nameColor = 0;
  COLORREF m_nameColorSelected = 0;
  COLORREF m_nameColorHot = 0;
  char m_countPart = 0;  // its address names the bubble's tip part
};
