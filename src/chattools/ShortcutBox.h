// The shortcut box: five rows of small shortcut pictures from the host's
// shortcut module, on button-like cells with a tooltip each. Disabled items
// show a grey copy the box makes and reports back. It keeps a selection
// (plain, Ctrl, Shift, optionally the right button), tells its parent
// window of presses, and deletes, enables and disables the selected item
// on the host's commands.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "chattools/ColorMessages.h"
#include "chattools/IntProperty.h"
#include "chattools/ToolBoxScreenMgr.h"
#include "chattools/TrackingToolTip.h"
#include "core/HostInterfaces.h"
#include "frame/PropMap.h"
#include "frame/ScrollHelpers.h"
#include "frame/WTLWindowComponentImpl.h"
#include "frame/WindowStyleProp.h"
#include "ui/NuMsgBusReceiver.h"
#include "ui/SmartImage.h"

class CShortcutBox : public CWTLWindowComponentImpl<CShortcutBox>,
                     public IPropMap,
                     public IWindowStyleProp,
                     public IUIWin32MessageFilter,
                     public CNuMsgBusReceiver {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::ShortcutBox)
  DECLARE_COMPONENT_WND_CLASS(nullptr, 0, nullptr)

  static constexpr int kRows = 5;
  static constexpr UINT kSyncMsg = 5041;

  CShortcutBox();
  ~CShortcutBox() override;

  HRESULT QueryInterface(REFIID riid, void** out) override {
    return CWTLWindowComponentImpl<CShortcutBox>::QueryInterface(riid, out);
  }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  static void AddClassProperties(CUIComponentPropertyMap2& map);
  HRESULT OnPostCreate();
  LRESULT OnCreate(CREATESTRUCTW* cs) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) override;

  // The write-only properties (reading answers S_OK and no value).
  LONG GetNothing(VARIANT* v);
  LONG SetXMargin(VARIANT v);
  LONG SetYMargin(VARIANT v);
  LONG SetShowPicInside(VARIANT v);
  LONG SetLBtnDownClose(VARIANT v);
  LONG SetDrawBottomLine(VARIANT v);
  LONG SetBottomLineColor(VARIANT v);
  LONG SetSync(VARIANT v);
  LONG SetEnableDrag(VARIANT v);
  LONG SetShowMode(VARIANT v);
  LONG SetRightClickSel(VARIANT v);

  // What tests look at.
  const ToolBoxScreenMgr& Grid() const { return m_grid; }
  const std::vector<ShortcutItem>& Items() const { return m_items; }
  const std::set<int>& Selection() const { return m_selection; }
  int HotCell() const { return m_hot; }
  int Columns() const { return m_columns; }
  const CTrackingToolTip& ToolTip() const { return m_tip; }
  // The index shown in cell `cell`; -1 for none.
  int IndexOfCell(int cell) const;
  // The cell that shows index `index`; -1 for none.
  int CellOfIndex(int index) const;

 private:
  LONG SetInt(LPCWSTR name, IntProperty& p, const VARIANT& v) { return SetIntProperty(*this, name, p, v); }
  void Layout(int width);
  void LoadItems();
  void LoadImages();
  bool FetchItem(int index, ShortcutItem* item);
  LONG Count();
  void Notify(WORD code, int index);
  void SyncParent();
  void BringIntoView(int index);
  void Select(int index, bool add, bool intoView, WORD code);
  HRESULT ChangeSelected(LONG command);
  int SlotIndex(int slot) const;

  void OnLButtonDown(POINT pt, WPARAM keys);
  void OnRButtonDown(POINT pt);
  void OnMouseMove(POINT pt);
  void OnMouseHover(POINT pt);
  void PaintImages(HDC hdc);

  CVScrollInfo m_scroll;
  CTrackingToolTip m_tip;
  bool m_tipCreated = false;
  int m_rows = 7;
  int m_columns = 10;
  IntProperty m_xMargin{true, 1};
  IntProperty m_yMargin{true, 1};
  IntProperty m_showPicInside{true, 1};
  IntProperty m_lBtnDownClose{true, 0};
  IntProperty m_drawBottomLine{true, 0};
  IntProperty m_bottomLineColor{true, 0xC9B49E};
  IntProperty m_sync{true, 0};
  IntProperty m_enableDrag{true, 0};
  IntProperty m_showMode{true, 0};
  IntProperty m_rightClickSel{true, 1};
  int m_lastHovered = -1;
  int m_lastTip = -1;
  IShortcutConfigPtr m_module;
  std::wstring m_group;
  ToolBoxScreenMgr m_grid;
  std::vector<ShortcutItem> m_items;
  int m_first = -1;
  int m_last = -1;
  std::set<int> m_selection;
  int m_hot = -1;
  int m_pressed = -1;
  CSmartImage m_button;
};
