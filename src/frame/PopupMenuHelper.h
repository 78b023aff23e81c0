// Holds one popup menu component loaded from a skin file and shows it at a
// point; the menu sends the picked item to an event point as a WM_COMMAND
// event named by the item's id.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/ComPtr.h"
#include "win/String.h"

// The framework's command that shows a menu, and its global property that
// carries the element id.
inline constexpr LONG UI_CMD_TRACK_POPUP_MENU = 410;
inline constexpr LONG UI_GLOBAL_PROP_MENU_ELEMENT = 178;

class CPopupMenuHelper {
 public:
  CPopupMenuHelper() = default;
  // Destroys and releases the menu.
  ~CPopupMenuHelper();
  CPopupMenuHelper(const CPopupMenuHelper&) = delete;
  CPopupMenuHelper& operator=(const CPopupMenuHelper&) = delete;

  // Loads `elementId` of `skinFile` (skin `skinId`) under `owner`, dropping
  // a menu loaded before; true when a menu is held.
  bool LoadMenu(LONG skinId, LPCWSTR skinFile, LPCWSTR elementId, IUIComponent* owner);
  // Shows the menu at screen (x, y) with `receiver` getting its commands;
  // modal when `modal` is positive. False without a menu or when the menu
  // refuses.
  bool TrackPopup(int x, int y, IUIEventPoint* receiver, int modal);

  IUIComponent* Menu() const { return m_menu; }

  // Appends an item through the menu's command 405 and returns its result;
  // 0x80030057 when no menu is loaded. "ForceAppend" is passed only when
  // non-zero.
  HRESULT AppendItem(LPCWSTR id, LPCWSTR text, LPCWSTR image, LONG height, LPCWSTR itemClass, LONG forceAppend,
                     LONG noPrefix, LONG highlight, LONG flash);

 private:
  void Drop();

  CComPtr<IUIComponent> m_menu;
  CString m_skinFile;
  CString m_elementId;
};
