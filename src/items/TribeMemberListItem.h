// The members of a tribe: the two-line row (type 4, sub-types other than
// 0) with the status image, the portrait with the member's mark, the name
// and the current signature; and the one-line row (type 4, sub-type 0)
// with the special-attention part at its right end. Both show the
// member's role tip (owner, administrator, member, visitor). The member id
// is the item name; the host's member object is the item's object
// parameter.
#pragma once

#include "listview/BigListItem.h"
#include "listview/ListItemIcons.h"
#include "listview/TreeListItem.h"

// What both member rows share, over the row they are built on: the status
// image, the portrait with the member's mark, the name (grey while the
// host greys the member) and the role tip.
template <class Row>
class CTribeMemberRow : public Row {
 public:
  CString GetItemTipText() override;

 protected:
  void DrawStatusIcon(xDC* dc, RECT* content) override;
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* line) override;
  void DrawNameGDI(HDC dc, RECT* line) override;
};

extern template class CTribeMemberRow<CBigListItem>;
extern template class CTribeMemberRow<CSuperListItem>;

class CTribeMemberBigListItem : public CTribeMemberRow<CBigListItem> {
 public:
  static CTribeMemberBigListItem* _CreateInstance();

  // A notify icon's tip, else the role tip.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

 protected:
  void DrawSignature(xDC* dc, RECT* line) override;
  void DrawSignatureGDI(HDC dc, RECT* line) override;
};

class CTribeMemberListItem : public CTribeMemberRow<CSuperListItem> {
 public:
  CTribeMemberListItem();
  static CTribeMemberListItem* _CreateInstance();

  // The generic row, then the special-attention part at the right end.
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // The generic row first; what it leaves goes to the part. A press the
  // part takes sends away the tip it showed.
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The part answers its own pointer-sized part (its tip comes through
  // ShowToolTip); elsewhere the row.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  // The part's tip, a notify icon's, else the role tip.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

  CListItemIcon_SpecialAttention& AttentionPart() { return m_iconAttention; }

 protected:
  // The name keeps the part's room on this path.
  void DrawNameGDI(HDC dc, RECT* line) override;
  void DrawSecondLine(xDC*, RECT*) override {}
  void DrawSecondLineGDI(HDC, RECT*) override {}

 private:
  RECT PartCursor() const;

  CListItemIcon_SpecialAttention m_iconAttention;
  CComPtr<IUIObject> m_pToolTip;  // held: a later press may come after the list dropped it
};

// The role tip of a tribe member row: its level's format with the name
// (cut before a "(") and the id the host shows, then the signature on its
// own line; empty without the host's member object.
CString TribeMemberRoleTip(ISuperListItem* row, LPCWSTR displayName);
