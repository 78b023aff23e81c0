// The chat-switch row of the customer-service windows (type 12), and the
// compact one-line base it shares with the simple accept row: a small
// background for new messages, selection and hover, the status icon, a
// square portrait with its mark and the name; no tooltip. A left press
// reports "SLVN_ITEM_CLICK".
#pragma once

#include "listview/TreeListItem.h"

// The steps the two rows share.
class CEServiceCompactRow : public CSuperListItem {
 public:
  // No tooltip.
  HRESULT ShowToolTip(IUIComponent*, LONG_PTR, IUIObject*, HWND, TOOLINFOW*, LONG) override { return S_OK; }
  // Texts only: the name, where the xDC path puts it without images.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;

 protected:
  // New message ("winkbg" or "isunread") first, then selected, then hot;
  // three slices.
  void DrawBackground(xDC* dc) override;
  // Left + 2, then the status icon at its own size, vertically centred;
  // the left edge moves past it.
  void DrawStatusIcon(xDC* dc, RECT* content) override;
  // The portrait at its own size at the content's left with its mark on
  // the bottom-right corner; the left edge moves past it.
  void DrawPortraitAt(xDC* dc, RECT* content);
  // 5 px in and 20 px short of the right; the left edge then moves by the
  // measured width (not capped at the box).
  void DrawName(xDC* dc, RECT* content) override;
  void DrawNameGDI(HDC dc, RECT* content) override;
};

class CEServiceChatSwitchListItem : public CEServiceCompactRow {
 public:
  static CEServiceChatSwitchListItem* _CreateInstance();
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Only a left press acts: "SLVN_ITEM_CLICK".
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;

 protected:
  // The portrait starts 10 px from the row's own left, whatever came
  // before it.
  void DrawPortrait(xDC* dc, RECT* content) override;
};
