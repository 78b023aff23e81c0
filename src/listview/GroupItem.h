// The header row of a group: state background, expand mark, optional check
// box, caption and the visible icons of the third notify-icon list at its
// right end. Never made by itself: the group header classes derive from it.
// It reports children always and answers no interface lookup.
#pragma once

#include "listview/SuperListItemBaseImpl.h"
#include "listview/SuperListItemExtData.h"
#include "listview/SuperListItemStyleTable.h"

class CGroupItem : public CSuperListItemBaseImpl<CGroupItem>, public CSuperListItemExtDataImpl<CGroupItem> {
 private:
  using Base = CSuperListItemBaseImpl<CGroupItem>;

 public:
  // Row height of a header.
  static constexpr LONG kRowHeight = 23;
  // Indent per tree level (headers indent at every level).
  static constexpr LONG kIndent = 16;
  // Icon name of the operation icon in the third list.
  static constexpr int kOperationIconName = 7;
  // How far right of its drawn edge the operation icon still answers.
  static constexpr LONG kOperationSlack = 500;

  CGroupItem();
  ~CGroupItem() override = default;

  // The table shared by every header built on this class.
  static SuperListItemStyleTable& GetClassStyleTable();
  // The configured collapsed and expanded marks.
  static GroupMarkImages& GetClassMarks();

  // ---- object root ------------------------------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return Base::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return Base::QueryInterface(iid, out); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }
  // Headers are reached only through the code that made them: every id
  // fails (E_FAIL), a null id or out is invalid.
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override;

  // ---- ISuperListItem ----------------------------------------------------------------
  using Base::Reserved;
  HRESULT HasChildren(BOOL* out) override;
  HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) override;
  HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) override;
  // Mark, check box and operation icon on a left press; notify-icon hover
  // and the hand cursor on a move.
  HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) override;
  // The tool rectangle is the caption area in list coordinates; the text
  // and part are left as they came.
  HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) override;
  // Caption colours from text colours 10, 11 and 12; E_FAIL without a table.
  HRESULT RefreshStyleColors() override;

  // ---- render ------------------------------------------------------------------------
  // The drawn rectangle of the third list's icon `iconName`, its right edge
  // 500 px further; S_OK whether or not there is such an icon (`out` left
  // alone then).
  virtual HRESULT GetGroupNotifyIconRect(IUIComponent* list, int iconName, RECT* out);
  // The host's notify icons of contact `contactId` into `icons`: whether
  // the host answered.
  virtual bool GetContactNtyInfo(LPCWSTR contactId, CContactNtyIcons* icons);

  // ---- geometry (row coordinates: relative to the row's top-left) ------------------------
  // The check box where Draw puts it; false when the list shows none.
  bool GetCheckBoxRect(IUIComponent* list, RECT* out);
  // The mark where Draw puts it; false without a mark image.
  bool GetExpandMarkRect(RECT* out);
  bool HitTestExpandMark(POINT point);
  bool HitTestCheckBox(IUIComponent* list, POINT point);
  bool HitTestOperationIcon(IUIComponent* list, POINT point);

  // The header of a newly made list: a picture under the background while
  // the header is in no state (no host path sets it yet).
  void SetNewListFlag(bool on) { m_newList = on; }
  bool GetNewListFlag() const { return m_newList; }

  BYTE m_colorTheme = 0;
  COLORREF m_captionColor = 0;
  COLORREF m_captionColorSelected = 0;
  COLORREF m_captionColorHot = 0;
  // Render margins: right margin and left gap of the icon lists.
  int m_notifyRightMargin = 5;
  int m_notifyLeftGap = 2;
  bool m_newList = false;

 protected:
  HRESULT GetRenameEditRect(IUIComponent* list, RECT* out) override;

  virtual void DrawCheckBoxGDI(HDC, IUIComponent*, RECT*) {}
  // The list's check-box strip frame for this row at the content's left
  // edge; the edge then moves frame width + 2.
  virtual void DrawCheckBox(xDC* dc, IUIComponent* list, RECT* content);
  virtual void DrawTreeMarkGDI(HDC, RECT*) {}
  // The tree mark for the current state, after 6 px; the edge moves its
  // width + 5 (drawn only when there are children).
  virtual void DrawTreeMark(xDC* dc, RECT* content);
  virtual void DrawExpandMarkGDI(HDC, RECT*) {}
  // The configured mark for the current state; the edge moves its width + 5.
  virtual void DrawExpandMark(xDC* dc, RECT* content);
  virtual void DrawCaptionGDI(HDC dc, RECT* content);
  // The display name (filled from the item name when empty) in text
  // colour 0 and font 0; the rectangle does not move.
  virtual void DrawCaption(xDC* dc, RECT* content);
  virtual void DrawBackgroundGDI(HDC) {}
  // The three-slice background of the row's state.
  virtual void DrawBackground(xDC* dc);

  // The visible icons of the third list, right to left from the content's
  // right edge.
  void DrawNotifyIcons(xDC* dc, RECT* content);
  void DrawNotifyIconsGDI(HDC dc, RECT* content);
  // The notify-icon mouse routine: button icons report a press, the others
  // report hover; the hand cursor over a button icon.
  void OnNotifyIconMouse(UINT msg, POINT point, BOOL* handled);

  // The mark Draw would show now (null when none).
  xImage* CurrentExpandMark();
  // The tree mark for the current state (null when none).
  xImage* CurrentTreeMark();
  // The check-box strip the list names when it shows check boxes.
  static xImage* CheckBoxStrip(IUIComponent* list);
  // The check box placed at the content's left edge (content's space).
  static RECT PlaceCheckBox(const xImage* strip, const RECT& content);

 private:
  void ToggleExpand();
  void ToggleCheckState(IUIComponent* list);
  void SendIconBusMessage(LPCWSTR message, const ContactNtyIconInfo& icon);
};
