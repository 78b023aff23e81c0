// List notifications: message 5041 to the list's parent component, a bag of
// {"uiMsg" 5041, "wParam" = &ListNotification, "lParam" = &payload or 0}.
// Every record lives on the sender's stack for the send only; the receiver
// copies what it keeps.
#pragma once

#include "listview/SuperListItem.h"
#include "win/WinTypes.h"

constexpr UINT ListNotificationMessage = 5041;

// The name and the sending list.
struct ListNotification {
  LPCWSTR name;
  IUIComponent* sender;
};

// A click or double click: the mouse message's client point and key flags.
struct ClickPayload {
  ISuperListItem* item;
  LONG x;
  LONG y;
  UINT keys;
};

// A row's expanded state changed.
struct ExpandPayload {
  ISuperListItem* item;
  BOOL expanded;
};

// A press on empty space: the first selected row before it.
struct SpaceClickPayload {
  ISuperListItem* item;
};

// A dragged block over or dropped on the list.
struct DragPayload {
  LONG count;
  HGLOBAL items;
  ISuperListItem* target;
};

// Up or Down on the focus row; the receiver sets `cancel` to stop the move.
struct ArrowKeyPayload {
  BYTE hasTarget;
  UINT key;
  BYTE cancel;
};

// A row's own notification: the row and its rectangle in screen coordinates.
struct ListItemNotifyPayload {
  ISuperListItem* item;
  RECT rect;
};

// Every notification name the library sends.
inline constexpr const wchar_t SLVN_ITEM_CLICK[] = L"SLVN_ITEM_CLICK";
inline constexpr const wchar_t SLVN_ITEM_DBLCLICK[] = L"SLVN_ITEM_DBLCLICK";
inline constexpr const wchar_t SLVN_ITEM_EXPAND[] = L"SLVN_ITEM_EXPAND";
inline constexpr const wchar_t SLVN_SPACE_ITEM_CLICK[] = L"SLVN_SPACE_ITEM_CLICK";
inline constexpr const wchar_t SLVN_ARROW_KEY_DOWN[] = L"SLVN_ARROW_KEY_DOWN";
inline constexpr const wchar_t SLVN_VSCROLL[] = L"SLVN_VSCROLL";
inline constexpr const wchar_t SLVN_ITEM_DRAGOVER[] = L"SLVN_ITEM_DRAGOVER";
inline constexpr const wchar_t SLVN_ITEM_DROP[] = L"SLVN_ITEM_DROP";
inline constexpr const wchar_t SLVN_OPERATION_CLICK[] = L"SLVN_OPERATION_CLICK";
inline constexpr const wchar_t SLVN_OPERATION_HOVER[] = L"SLVN_OPERATION_HOVER";
inline constexpr const wchar_t SLVN_PORTRAIT_HOVER[] = L"SLVN_PORTRAIT_HOVER";
inline constexpr const wchar_t SLVN_NOTIFY_MOUSE_CLICK[] = L"SLVN_NOTIFY_MOUSE_CLICK";
inline constexpr const wchar_t SLVN_NOTIFY_ITEM_CHECK_STATE_CHANGE[] = L"SLVN_NOTIFY_ITEM_CHECK_STATE_CHANGE";
inline constexpr const wchar_t SLVN_DEL_MOUSE_CLICK[] = L"SLVN_DEL_MOUSE_CLICK";
inline constexpr const wchar_t SLVN_ESERVICE_PORTRAIT_HOVER[] = L"SLVN_ESERVICE_PORTRAIT_HOVER";
inline constexpr const wchar_t SLVN_ACCEPT_MOUSE_CLICK[] = L"SLVN_ACCEPT_MOUSE_CLICK";
inline constexpr const wchar_t SLVN_IGNORE_MOUSE_CLICK[] = L"SLVN_IGNORE_MOUSE_CLICK";
inline constexpr const wchar_t SLVN_CONCERN_MOUSE_CLICK[] = L"SLVN_CONCERN_MOUSE_CLICK";
inline constexpr const wchar_t SLVN_ATME_MOUSE_CLICK[] = L"SLVN_ATME_MOUSE_CLICK";
inline constexpr const wchar_t SLVN_FORWARD_MOUSE_CLICK[] = L"SLVN_FORWARD_MOUSE_CLICK";
inline constexpr const wchar_t SLVN_ITEM_CLICK_QUICK[] = L"SLVN_ITEM_CLICK_QUICK";
inline constexpr const wchar_t SLVN_ADD_HOTAPP_ITEM_CLICK[] = L"SLVN_ADD_HOTAPP_ITEM_CLICK";

// Sends notification `name` from `list` with `payload` (may be null) to the
// list's parent component; nothing without a parent. Rows use it with the
// owner list they were given. Throws _com_error when the bag cannot be made.
void SendListNotification(IUIComponent* list, LPCWSTR name, const void* payload);
// The same notification sent to `target` instead of the list's parent;
// nothing for a null target.
void SendListNotificationTo(IUIComponent* target, IUIComponent* list, LPCWSTR name, const void* payload);

// A row's notification with its rectangle in screen coordinates.
void SendListItemNotification(IUIComponent* list, LPCWSTR name, ISuperListItem* item);
