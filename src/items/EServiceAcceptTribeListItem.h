// CEServiceAcceptTribeListItem (type 16): a tribe in the customer-service
// accept list: a tiled tribe background with hover and selection pictures,
// the round tribe portrait with its large-tribe or VIP badge, the name, the
// unread pill at the right end and, while hot, the row's own close button
// in the pill's place (a click sends "SLVN_DEL_MOUSE_CLICK").
#pragma once

#include "items/EServiceAcceptRow.h"

class CEServiceAcceptTribeListItem : public CEServiceAcceptRow {
 public:
  static CEServiceAcceptTribeListItem* _CreateInstance();

  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  // Texts only: the name and the count.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The close button answers its own part (its tip comes through
  // ShowToolTip); elsewhere the row.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  HRESULT OnFlashTick(IUIComponent* list, HDC dc, const RECT* clip, BOOL phase) override;
  HRESULT OnBackgroundFlashTick(IUIComponent* list, HDC dc, const RECT* clip, BOOL flag) override;
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

  void GetPortraitRect(IUIComponent* list, RECT* out) override;

  // The pill's text: "@" with at-me, else the capped count; a negative
  // count is stored back as 0 and shows nothing.
  CString UnreadCountText();
  int CloseState() const { return m_nCloseState; }
  RECT CloseRect() const { return m_rcClose; }

 protected:
  // Asks the host for the portrait again when the size changed.
  void OnLargeSet() override;
  void DrawBackground(xDC* dc) override;
  void DrawPortrait(xDC* dc, RECT* content) override;
  void DrawName(xDC* dc, RECT* line) override;
  void DrawNameGDI(HDC dc, RECT* line) override;
  virtual void DrawUnreadCount(xDC* dc, RECT* content);
  virtual void DrawUnreadCountGDI(HDC dc, RECT* content);

 private:
  void DrawCloseButton(xDC* dc, RECT* content);
  bool HitTestClose(POINT rowPoint) const;
  void FireDeleteClick(IUIComponent* list, BOOL* handled);

  int m_nCloseState = 0;
  int m_reserved = 0;
  RECT m_rcClose{0, 0, 0, 0};
  bool m_bLastLarge = false;
};
