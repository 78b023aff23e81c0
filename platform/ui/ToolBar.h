// The toolbar: a row of items from the skin, each a "ToolBarItem" child
// with an "ID", an "Image" (an icon drawn centred), a "Type" ("Button" or
// "Check"), a "Width" (22 by default) and "Checked". Items are laid out left
// to right, hidden ones left out, and look hot under the pointer, pressed
// while held and checked when on. A click on a check item flips it first;
// every click then reaches the toolbar's parent component as WM_COMMAND
// (BN_CLICKED) named by the item's id. Commands:
//   741 {"dwMask" 0x200, "strItemID", "bVisible"}: shows or hides the item
//   746 {"strItemID", "bChecked"}: sets the item's check state
//   747 {"strItemID"} -> "bChecked": 1 or 0
//   748 {"dwMask" 0x2000, "strItemID"} -> "nItemLeft", "nItemBottom": the
//       item's left and bottom edges in screen coordinates
// An unknown item id answers E_FAIL.
#pragma once

#include <string>
#include <vector>

#include "ui/ControlBase.h"
#include "ui/NoneWindowComponentBase.h"

class CResImageObject;

inline constexpr DWORD TBIF_VISIBILITY = 0x200;
inline constexpr DWORD TBIF_POSITION = 0x2000;

class CUIToolBarItem final : public CNoneWindowComponentBase {
 public:
  CUIToolBarItem();
  ~CUIToolBarItem() override;

  bool IsCheckItem() const { return m_check; }
  bool IsChecked() const { return m_checked; }
  void SetChecked(bool on) { m_checked = on; }
  // "Width" of the skin, 22 when it gives none.
  int ItemWidth() const;
  const xImage* Icon() const;

  // The toolbar draws its items.
  HRESULT DrawComponent(xDC* dc) override {
    (void)dc;
    return S_FALSE;
  }

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  LONG GetType(VARIANT* v);
  LONG SetType(VARIANT v);
  LONG GetCheckedProp(VARIANT* v);
  LONG SetCheckedProp(VARIANT v);
  LONG GetImagePath(VARIANT* v);
  LONG SetImagePath(VARIANT v);

 private:
  bool m_check = false;
  bool m_checked = false;
  std::wstring m_imagePath;
  CResImageObject* m_image = nullptr;
};

class CUIToolBar final : public CUIControlBase {
 public:
  static constexpr LONG kCmdSetItemInfo = 741;
  static constexpr LONG kCmdSetCheck = 746;
  static constexpr LONG kCmdGetCheck = 747;
  static constexpr LONG kCmdGetItemInfo = 748;
  static constexpr int kFirstItemLeft = 2;
  static constexpr int kItemGap = 2;

  // The item of `id` (case-insensitive), or null.
  CUIToolBarItem* FindItem(LPCWSTR id) const;
  // The visible items with their rectangles (client coordinates), in order.
  struct Placed {
    CUIToolBarItem* item;
    RECT rect;
  };
  std::vector<Placed> Layout() const;
  // The item under a client point; null for none.
  CUIToolBarItem* ItemAt(POINT pt) const;

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

 private:
  void Click(CUIToolBarItem* item);
  CUIToolBarItem* m_hot = nullptr;      // no reference: a child
  CUIToolBarItem* m_pressed = nullptr;  // no reference: a child
};
