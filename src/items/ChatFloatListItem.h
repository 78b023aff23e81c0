// The floating chat list's rows, on the big row: a request (type 32) with
// accept and ignore buttons, a tribe (type 33) with the unread badge, the
// concern and at-me marks and extra text, and a plain row (type 34). The
// request and tribe rows draw a compact line with a round portrait and
// report presses on their two parts to the list's parent.
#pragma once

#include "listview/BigListItem.h"

// The two clickable parts of the request and tribe rows: hover and press
// states, their repaints, notifications, tools and tips.
class CChatFloatPartsRow : public CBigListItem {
 public:
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // Each part answers its own pointer-sized part (its tip comes through
  // ShowToolTip); elsewhere the row.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;

  // 0 normal, 1 under the mouse, 2 pressed.
  int StateA() const { return m_stateA; }
  int StateB() const { return m_stateB; }
  RECT RectA() const { return m_rcA; }
  RECT RectB() const { return m_rcB; }

 protected:
  // The steps after the background, from content left + 16.
  virtual void DrawContent(xDC* dc, RECT* content) = 0;
  virtual bool HitTestA(POINT rowPoint);
  virtual bool HitTestB(POINT rowPoint);
  virtual LPCWSTR NotificationA() const = 0;
  virtual LPCWSTR NotificationB() const = 0;
  virtual LPCWSTR TipKeyA() const = 0;
  virtual LPCWSTR TipKeyB() const = 0;

  // The 28 px round portrait; the edge moves 33.
  void DrawFloatPortrait(xDC* dc, RECT* content);
  // The frame a part shows: its state while the row is hot, else 0.
  int FrameOf(int partState) const { return (m_state & SLIS_HOT) ? partState : 0; }

  int m_stateA = 0;
  int m_stateB = 0;
  RECT m_rcA{0, 0, 0, 0};
  RECT m_rcB{0, 0, 0, 0};

 private:
  // Command 256 over a part (client coordinates, 2 px wider, 1 px higher).
  void RepaintPart(IUIComponent* list, const RECT& part);
  // A part in a hot or pressed state back at rest, repainted.
  void ClearPart(IUIComponent* list, int& state, const RECT& part);
  void FirePart(IUIComponent* list, LPCWSTR name, BOOL* handled);
  bool InPart(const RECT& part, POINT rowPoint) const;

  CComPtr<IUIObject> m_pToolTip;  // held: a later press may come after the list dropped it
  char m_partA = 0;               // their addresses name the parts' tools
  char m_partB = 0;
};

class CChatFloatAddListItem : public CChatFloatPartsRow {
 public:
  static CChatFloatAddListItem* _CreateInstance();

 protected:
  void DrawContent(xDC* dc, RECT* content) override;
  virtual void DrawFloatName(xDC* dc, RECT* content);
  virtual void DrawAcceptButton(xDC* dc, RECT* content);
  virtual void DrawIgnoreButton(xDC* dc, RECT* content);
  LPCWSTR NotificationA() const override;
  LPCWSTR NotificationB() const override;
  LPCWSTR TipKeyA() const override { return L"chatfloat.accept.tip"; }
  LPCWSTR TipKeyB() const override { return L"chatfloat.ignore.tip"; }

 private:
  void DrawButton(xDC* dc, RECT* content, LPCWSTR captionKey, int partState, RECT* partRect);
};

class CChatFloatTribeListItem : public CChatFloatPartsRow {
 public:
  static CChatFloatTribeListItem* _CreateInstance();

  // The badge's text, total width and middle slice for `count`.
  static void BadgeLayout(int count, CString* text, LONG* width, LONG* middle);

 protected:
  void DrawContent(xDC* dc, RECT* content) override;
  virtual void DrawExtraText(xDC* dc, RECT* content);
  virtual void DrawUnreadBadge(xDC* dc, RECT* content);
  virtual void DrawConcernMark(xDC* dc, RECT* content);
  virtual void DrawAtMeMark(xDC* dc, RECT* content);
  bool HitTestA(POINT rowPoint) override;
  bool HitTestB(POINT rowPoint) override;
  LPCWSTR NotificationA() const override;
  LPCWSTR NotificationB() const override;
  LPCWSTR TipKeyA() const override { return L"chatfloat.concern.tip"; }
  LPCWSTR TipKeyB() const override { return L"chatfloat.atme.tip"; }

 private:
  void DrawMark(xDC* dc, RECT* content, LPCWSTR path, int partState, RECT* partRect);
};

class CChatFloatCommonItem : public CBigListItem {
 public:
  static CChatFloatCommonItem* _CreateInstance();

  // Texts only: the name and the extra text.
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // No mouse handling.
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The whole row, the callback text, the row as part.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  // Clears the tooltip and shows nothing.
  HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                      LONG delay) override;
};
