// CEServiceAcceptListItem (types 8 and 9): one customer in the agent's
// accept list. It paints itself whole: hover, selection, unread and
// blinking backgrounds, a round portrait in its frame with a status or
// team badge (winking while the list flashes it), the name, six icon parts
// (membership or open-IM VIP, pin to top, trade or open-IM trade, close), a
// short label and the untreated mark. Only the pin and close parts take the
// mouse. Type 9 has no close button and no label.
#pragma once

#include "items/EServiceAcceptRow.h"
#include "listview/ListItemIcons.h"

class CEServiceAcceptListItem : public CEServiceAcceptRow {
 public:
  CEServiceAcceptListItem();
  static CEServiceAcceptListItem* _CreateInstance();

  void SetShowCloseButton(bool show) { m_bShowClose = show; }
  // The x positions of the pin, trade, label and close slots for the
  // current rectangle (run at the start of every paint).
  void LayoutIconParts();

  // ---- ISuperListItem -----------------------------------------------------------
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only: the name and the label.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // Each icon part and the team user's portrait answer their own part
  // (their tips come through ShowToolTip); elsewhere the row.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  HRESULT OnFlashTick(IUIComponent* list, HDC dc, const RECT* clip, BOOL phase) override;
  HRESULT OnBackgroundFlashTick(IUIComponent* list, HDC dc, const RECT* clip, BOOL flag) override;
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

  // An empty rectangle 5 px in; asks the host for the portrait and logs.
  void GetPortraitRect(IUIComponent* list, RECT* out) override;

  // Read by tests and the demo.
  int FlashPhase() const { return m_flashPhase; }
  bool WinkOn() const { return m_bWinkOn; }
  bool UnreadLook() const { return m_bUnreadLook; }
  bool IsLarge() const { return m_bLarge; }
  RECT PortraitCircle() const { return m_rcPortrait; }
  LONG TopX() const { return m_xTop; }
  LONG TradeX() const { return m_xTrade; }
  LONG LabelX() const { return m_xLabel; }
  LONG CloseX() const { return m_xClose; }

 protected:
  void DrawBackground(xDC* dc) override;
  void DrawStatusIcon(xDC*, RECT*) override {}
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* line) override;
  void DrawNameGDI(HDC dc, RECT* line) override;
  void DrawSecondLine(xDC*, RECT*) override {}
  void DrawSecondLineGDI(HDC, RECT*) override {}

 private:
  struct Slices {
    CString left, middle, right;
    BOOL flag = TRUE;  // the skin cache's load flag
  };
  // The background's slices for the bag and state; updates the blink and
  // the unread look as the Part's both paths do.
  Slices ChooseBackground();
  bool IsOpenImContact();
  // The parts in the order tips and hit tests try them.
  std::vector<CListItemIconBase*> PartsInTipOrder();
  CString LabelText();
  void DrawLabel(xDC* dc, RECT* content);
  void DrawUntreatedMark(xDC* dc, const RECT& content);
  bool IsTeamUserPortrait(POINT rowPoint);

  bool m_bWinkOn = true;
  bool m_bUnreadLook = false;
  CListItemIcon_EcrmStatus m_iconEcrm;
  CListItemIcon_TopStatus m_iconTop;
  CListItemIcon_TradeStatus m_iconTrade;
  CListItemIcon_Close m_iconClose;
  CListItemIcon_FarcallTrade m_iconFarcallTrade;
  CListItemIcon_FarcallVIP m_iconFarcallVip;
  bool m_bShowClose = true;
  RECT m_rcPortrait{0, 0, 0, 0};
  LONG m_xTop = 0;
  LONG m_xTrade = 0;
  LONG m_xLabel = 0;
  LONG m_xClose = 0;
  int m_flashPhase = 0;
};
