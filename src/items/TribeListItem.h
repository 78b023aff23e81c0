// The tribe rows of the host's tribe lists, on the big contact row: the
// full row (type 3) with a rounded portrait, its large-tribe or VIP badge
// and the host's two corner marks, the name after the notify icons and a
// second line, with the tribe's tip; and the compact row (type 7) with a
// plain portrait, the name on one line and a separator along its top. The
// tribe id is the item name; the host's tribe object is the item's object
// parameter.
#pragma once

#include "listview/BigListItem.h"

class CTribeListItem : public CBigListItem {
 public:
  CTribeListItem();
  static CTribeListItem* _CreateInstance();

  // From the status icon's right + 2, as wide as the tribe's portrait
  // (loaded anew for the measurement).
  void GetPortraitRect(IUIComponent* list, RECT* out) override;
  // The notify icons, the status icon (only while it is clickable), else
  // the text area.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  // A notify icon's tip, the activity tip over the status icon, else the
  // tribe's tip.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;
  // "tribelist.tip" with the tribe id, or for a tribe that is not active
  // "tribelist.notactivetribe.tip" with the host's number; empty without a
  // tribe object.
  CString GetItemTipText() override;

  CString GetTribeName();
  CString GetTribeSecondLine();

 protected:
  void FirePortraitHover(IUIComponent*, WPARAM, int, int, BOOL*) override {}
  void SetPortraitCursor() override {}
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawTexts(xDC* dc, RECT* content) override;
  void DrawTextsGDI(HDC dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* line) override;
  void DrawNameGDI(HDC dc, RECT* line) override;
  void DrawSignature(xDC* dc, RECT* line) override;
  void DrawSignatureGDI(HDC dc, RECT* line) override;

 private:
  COLORREF NameColorByState();
  COLORREF SecondLineColor();

  CString m_activityTip;
};

class CSimpleTribeListItem : public CBigListItem {
 public:
  static CSimpleTribeListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  void GetPortraitRect(IUIComponent* list, RECT* out) override;
  // A notify icon's tip, else the row's (empty) tip text.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

  CString GetTribeName();

 protected:
  void FirePortraitHover(IUIComponent*, WPARAM, int, int, BOOL*) override {}
  void SetPortraitCursor() override {}
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawTexts(xDC* dc, RECT* content) override;
  void DrawTextsGDI(HDC dc, RECT* content) override;
};
