// The tooltip, hit-test and file-drop operations that the contact rows (the
// one-line row and the big row) share word for word. `Row` names its status
// icon, portrait and rename-editor rectangles; it befriends this template.
#pragma once

#include "listview/ContactNtyIconRender.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SuperListItemHelpers.h"
#include "win/Ole.h"

namespace qz::rows {

template <class Row>
struct ContactRowCommon {
  // Rows accept dragged contacts as a link.
  static HRESULT OnDragOver(DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    *effect = DROPEFFECT_LINK;
    return S_OK;
  }

  // The notify icon under `point`, else the status icon, else the row's text
  // area (tip text asked back with the row as part).
  static HRESULT HitTestPart(Row& row, IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) {
    if (!point || !info || !part) return E_QZ_INVALIDARG;
    const ContactNtyIconInfo* record = nullptr;
    if (row.CContactNtyIconRender<Row>::HitTestNotifyIcon(list, point->x, point->y, info, &record) == 0) {
      *part = reinterpret_cast<INT_PTR>(record);
      return S_OK;
    }
    RECT abs{};
    row.GetAbsoluteRect(&abs);
    const POINT pt{point->x - abs.left, point->y - abs.top};
    RECT r{};
    if (!row.HitTestStatusIcon(list, &pt)) {
      row.GetRenameEditRect(list, &r);
      qz::items::AbsoluteRect(row.Self(), &r);
      info->rect = r;
      info->lpszText = LPSTR_TEXTCALLBACKW;
      *part = reinterpret_cast<INT_PTR>(row.Self());
    } else {
      row.GetStatusIconRect(list, &r);
      qz::items::AbsoluteRect(row.Self(), &r);
      info->rect = r;
    }
    return S_OK;
  }

  // A notify icon's tip, else the signature.
  static HRESULT GetTipText(Row& row, IUIComponent* list, INT_PTR part, BSTR* out) {
    if (!out) return E_QZ_INVALIDARG;
    *out = nullptr;
    if (row.GetNotifyIconInfo(list, reinterpret_cast<const void*>(part), out) == S_OK) return S_OK;
    *out = SysAllocString(row.m_richSignature.strSignature);
    return S_OK;
  }

  // The pointer rests on the portrait, reported with its rectangle.
  static void FirePortraitHover(Row& row, IUIComponent* list, BOOL* handled) {
    RECT r{};
    row.GetPortraitRect(list, &r);
    if (SendPartNotification(list, SLVN_PORTRAIT_HOVER, row.Self(), r)) *handled = TRUE;
  }

  // The operation icon hovered (`click` false) or clicked, reported with its
  // rectangle.
  static void FireOperation(Row& row, IUIComponent* list, bool click, BOOL* handled) {
    RECT r{0, 0, 0, 0};
    row.GetNotifyIconRect(list, kOperationIconName, &r);
    if (SendPartNotification(list, click ? SLVN_OPERATION_CLICK : SLVN_OPERATION_HOVER, row.Self(), r)) {
      *handled = TRUE;
    }
  }

  // A click on the status icon, reported to the list's owner.
  static void FireStatusIconClick(Row& row, IUIComponent* list, BOOL* handled) {
    RECT r{};
    row.GetStatusIconRect(list, &r);
    if (SendPartNotification(list, SLVN_NOTIFY_MOUSE_CLICK, row.Self(), r)) *handled = TRUE;
  }

  // Repaints when the pointer enters or leaves the status icon.
  static void TrackStatusIconHover(Row& row, IUIComponent* list, const POINT& pt) {
    const int over = row.HitTestStatusIcon(list, &pt) ? 1 : 0;
    if (over == row.m_overNameImage) return;
    row.m_overNameImage = over;
    RequestRepaint(list);
  }

  // The cursor over the portrait, the clickable status icon or the
  // rich-signature icon (which turns hot); false elsewhere.
  static bool SetCursorOverPart(Row& row, IUIComponent* list, const POINT& pt) {
    if (row.HitTestPortrait(list, &pt)) {
      row.SetPortraitCursor();
    } else if (row.m_nameImageClickable && row.HitTestStatusIcon(list, &pt)) {
      row.SetStatusIconCursor();
    } else if (row.m_richSignature.nKind && row.HitTestRichSignatureIcon(list, &pt)) {
      row.m_overRichSignatureIcon = 1;
      RequestRepaint(list);
      row.SetRichSignatureCursor();
    } else {
      return false;
    }
    return true;
  }

  // The pointer left the row: no icon stays hot.
  static void ClearHoverFlags(Row& row, IUIComponent* list) {
    if (row.m_overRichSignatureIcon) {
      row.m_overRichSignatureIcon = 0;
      RequestRepaint(list);
    }
    if (row.m_overNameImage) {
      row.m_overNameImage = 0;
      RequestRepaint(list);
    }
  }

  // The portrait's rectangle in the list's client coordinates.
  static HRESULT GetScreenRect(Row& row, IUIComponent* list, RECT* out) {
    if (!out) return E_QZ_INVALIDARG;
    RECT r{};
    row.GetPortraitRect(list, &r);
    *out = RowRectToClient(list, row.Self(), r);
    return S_OK;
  }
};

}  // namespace qz::rows
