// The notify-icon rendering a contact row or group header mixes in: it
// draws the row's notify-icon lists, answers their rectangles and tips, and
// turns presses and hovers over them into bus messages. T is the row class;
// it carries the extension data (CSuperListItemExtDataImpl<T>) and is an
// ISuperListItem.
#pragma once

#include "listview/ContactRowParts.h"
#include "listview/SuperListItemExtData.h"

template <class T>
class CContactNtyIconRender {
 public:
  virtual ~CContactNtyIconRender() = default;

  // The icon under (x, y) in list coordinates: 0 with the tool rectangle
  // (list coordinates), the text-callback text and the record; else 1.
  virtual int HitTestNotifyIcon(IUIComponent* list, LONG x, LONG y, TOOLINFOW* info,
                                const ContactNtyIconInfo** record) {
    (void)list;
    return Row()->CSuperListItemExtData::HitTestNotifyIcon(Row(), x, y, info, record);
  }
  // The tip of the notify-icon record `record` (by address, in any list):
  // S_OK and a new BSTR; 1 when it is none of the row's records.
  virtual HRESULT GetNotifyIconInfo(IUIComponent* list, const void* record, BSTR* out) {
    (void)list;
    return qz::rows::GetNotifyIconTip(*Row(), record, out);
  }
  // The drawn rectangle (row space) of the first list's icon `name`: 0, or
  // 1 with `out` untouched.
  virtual HRESULT GetNotifyIconRect(IUIComponent* list, int name, RECT* out) {
    (void)list;
    return FindRect(Row()->m_notifyIcons1, name, out);
  }
  // The same over the third list, the right edge moved 500 px right.
  virtual HRESULT GetGroupNotifyIconRect(IUIComponent* list, int name, RECT* out) {
    (void)list;
    const HRESULT hr = FindRect(Row()->m_notifyIcons3, name, out);
    if (hr == S_OK) out->right += 500;
    return hr;
  }
  // The notify icons of contact `contactId`, appended to `records`: true
  // when there are any to show. Contact rows have none of their own (the
  // binding fills their lists); a row class with fixed icons answers them.
  virtual bool GetContactNtyInfo(LPCWSTR contactId, CContactNtyIcons* records) {
    (void)contactId;
    (void)records;
    return false;
  }
  // Fills the three lists from GetContactNtyInfo for the row's own contact
  // (its item name): when it answers, the lists are emptied and each record
  // goes to the list of its type (0 first, 1 second, 2 third; others are
  // dropped). False, with the lists untouched, when it does not.
  bool LoadContactNtyIcons() {
    CContactNtyIcons records;
    if (!GetContactNtyInfo(Row()->m_name.m_str ? Row()->m_name.m_str : L"", &records)) return false;
    NotifyIconList* lists[] = {&Row()->m_notifyIcons1, &Row()->m_notifyIcons2, &Row()->m_notifyIcons3};
    for (NotifyIconList* icons : lists) icons->clear();
    for (const ContactNtyIconInfo& record : records) {
      if (record.m_iconType >= 0 && record.m_iconType < 3) lists[record.m_iconType]->push_back(record);
    }
    return true;
  }

  // The first list, left to right after the left gap.
  void DrawNotifyIconsLeft(xDC* dc, RECT* rect, bool small) {
    rect->left += m_leftGap;
    if (!IsRectEmpty(rect)) qz::rows::DrawNotifyIconList(dc, Row()->m_notifyIcons1, small, rect, false);
  }
  // The second list, right to left inside the right margin.
  void DrawNotifyIconsRight(xDC* dc, RECT* rect, bool small) {
    if (IsRectEmpty(rect)) return;
    rect->right -= m_rightMargin;
    if (!IsRectEmpty(rect)) qz::rows::DrawNotifyIconList(dc, Row()->m_notifyIcons2, small, rect, true);
  }

  // Every row's mouse handling starts here: the hand cursor over a button
  // icon, a press on a button icon and a move or hover over a plain icon
  // send their bus messages and set *handled. (x, y) in row coordinates.
  void NotifyIconMouseEvent(UINT msg, int x, int y, BOOL* handled) {
    const POINT pt{x, y};
    switch (msg) {
      case WM_SETCURSOR:
        *handled = Row()->SetNotifyButtonCursor(Row(), pt);
        break;
      case WM_LBUTTONDOWN:
        *handled = OnNotifyIconButtonDown(pt);
        break;
      case WM_MOUSEMOVE:
      case WM_MOUSEHOVER:
        *handled = OnNotifyIconHover(pt);
        break;
      default:
        break;
    }
  }
  // A press over a button icon sends "ims.ui.icon.clicked": TRUE; else FALSE.
  BOOL OnNotifyIconButtonDown(POINT pt) { return SendFor(pt, true, qz::rows::kBusIconClicked); }
  // A move over a plain (not button) icon sends "ims.ui.icon.hover": TRUE.
  BOOL OnNotifyIconHover(POINT pt) { return SendFor(pt, false, qz::rows::kBusIconHover); }

 protected:
  int m_rightMargin = 5;
  int m_leftGap = 2;

 private:
  T* Row() { return static_cast<T*>(this); }
  static HRESULT FindRect(const NotifyIconList& icons, int name, RECT* out) {
    if (!out) return E_QZ_INVALIDARG;
    for (const ContactNtyIconInfo& icon : icons) {
      if (icon.m_name == name) {
        *out = icon.m_rcDraw;
        return S_OK;
      }
    }
    return 1;
  }
  BOOL SendFor(POINT pt, bool button, LPCWSTR message) {
    const ContactNtyIconInfo* icon = Row()->FindNotifyIconAt(Row(), pt);
    if (!icon || (icon->m_isButton != 0) != button) return FALSE;
    qz::rows::SendIconBusMessage(message, Row()->m_name.m_str, icon->m_name);
    return TRUE;
  }
};
