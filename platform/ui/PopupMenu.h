// The popup menu ("PopupMenu", also "coolmenu"): a top-most window, hidden
// until tracked, whose items are windowless children.
//
// - Global property 178 keeps the skin element id the menu was loaded from.
// - Command 405 appends an item: {"ID", "strClass" ("splitmenuitem": a
//   separator, anything else an item), "strText", "strImage" (a 16 px icon
//   left of the text), "Height" (-1 or missing: the default), "NoPrefix"
//   ('&' shown as it is), "Highlight" (bold), "Flash" (kept), "ForceAppend"}.
//   An item of the same ID and class as one already there is refused
//   (0x800700B7) unless "ForceAppend" is set.
// - Command 410 shows the menu with its top-left at {"x", "y"} (screen; it
//   opens to the left or upwards where the screen ends) and sends the item
//   the user picks to {"EventPointPtr"} (an IUIEventPoint, as a pointer-sized
//   integer or an interface entry; without one, to the parent component) as
//   WM_COMMAND with a UICommandInfo {0, menu window, item ID} in wParam and
//   the menu window in lParam. {"DoModal"} non-zero: 410 returns after the
//   menu closed, the choice made through the dialog responder (kind Menu:
//   its text lists the enabled items as "ID\tText" lines; it answers with
//   the item's command id, GetUICoreInstance()->GetCommandID(ID), or
//   IDCANCEL, and an id of no enabled item chooses nothing; it may also
//   click the menu and answer Pending). Otherwise 410
//   returns at once and the menu stays until an item is picked, a click
//   lands outside it or it is tracked again.
// Items answer "TextLeft" (the text's x), "Caption" and 152 (enabled: a
// disabled item cannot be picked).
#pragma once

#include <string>
#include <vector>

#include "ui/NoneWindowComponentBase.h"
#include "ui/WindowComponentBase.h"

constexpr LONG UI_CMD_MENU_APPEND = 405;
constexpr LONG UI_CMD_MENU_TRACK = 410;
constexpr LONG UIPROP_MENUITEM_ENABLED = 152;

class CResImageObject;
class CUIPopupMenu;

class CUIMenuItem : public CNoneWindowComponentBase {
 public:
  CUIMenuItem();
  ~CUIMenuItem() override;

  // A separator line (class "splitmenuitem" / "MenuSeparator").
  bool IsSeparator() const;
  // Whether it can be picked: enabled and not a separator.
  bool IsSelectable() const { return m_enabled && !IsSeparator(); }
  // Its height in the menu.
  int GetItemHeight() const;
  // The width its text and icon need.
  int GetNeededWidth();
  void SetHot(bool hot) { m_hot = hot; }
  bool IsHot() const { return m_hot; }

  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  LONG GetIcon(VARIANT* v);
  LONG SetIcon(VARIANT v);
  LONG GetNoPrefix(VARIANT* v);
  LONG SetNoPrefix(VARIANT v);
  LONG GetHighlight(VARIANT* v);
  LONG SetHighlight(VARIANT v);
  LONG GetFlash(VARIANT* v);
  LONG SetFlash(VARIANT v);
  LONG GetItemHeightProp(VARIANT* v);
  LONG SetItemHeightProp(VARIANT v);

  static constexpr int kDefaultHeight = 26;
  static constexpr int kSeparatorHeight = 7;
  static constexpr int kDefaultTextLeft = 28;

 private:
  int TextLeft();
  std::wstring m_iconPath;
  CResImageObject* m_icon = nullptr;
  LONG m_height = -1;
  bool m_noPrefix = false;
  bool m_highlight = false;
  LONG m_flash = 0;
  bool m_hot = false;
};

class CUIPopupMenu : public CWindowComponentBase {
 public:
  CUIPopupMenu();
  ~CUIPopupMenu() override;

  // The items, in menu order (no references).
  std::vector<CUIMenuItem*> Items();
  // The item under a client point, or null.
  CUIMenuItem* ItemAt(POINT client);
  // Appends an item from a 405 bag.
  HRESULT AppendItem(IXParam* bag);
  // Shows the menu (the 410 bag's values).
  HRESULT Track(int x, int y, IUIEventPoint* target, bool modal);
  // Whether the menu is showing.
  bool IsTracking() const { return m_tracking; }
  // Closes the menu: sends `item` (may be null: nothing chosen) to the
  // event point.
  void EndTracking(CUIMenuItem* item);
  const std::wstring& GetElementID() const { return m_elementId; }

  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT UIDrawBkGnd(xDC* dc, const xRect* rect) override;
  using CWindowComponentBase::UIDrawBkGnd;
  // Always a hidden top-level window, owned by the parent's top window.
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }
  LONG GetElementIDProp(VARIANT* v);
  LONG SetElementIDProp(VARIANT v);

  static constexpr int kMinWidth = 120;
  static constexpr int kBorder = 2;

 protected:
  void DestroyComponentWindow() override;

 private:
  void Layout();
  void SetHotItem(CUIMenuItem* item);
  // Ends the modal loop with `code` (an item's command id or IDCANCEL).
  void EndModal(int code);
  CUIMenuItem* ItemByCommand(int code);

  std::wstring m_elementId;
  IUIEventPoint* m_target = nullptr;  // one reference while tracking
  CUIMenuItem* m_hot = nullptr;
  bool m_tracking = false;
  bool m_modal = false;
  bool m_releasingCapture = false;
};
