// The recipients of a multi-send message as flat chips in a framed window
// of fixed size, with a scroll bar and a right-click menu to remove one.
#pragma once

#include "frame/PopupMenuHelper.h"
#include "frame/ScrollHelpers.h"
#include "search/MultiSendWindowBase.h"

class CMultiSendContactsWindow : public CMultiSendWindowBase<CMultiSendContactsWindow> {
  using Base = CMultiSendWindowBase<CMultiSendContactsWindow>;

 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::MultiSendContactsWindow)
  static void AddClassProperties(CUIComponentPropertyMap2& map) { AddSharedProperties(map); }

  static constexpr DWORD kDefaultChildStyle = 0x50200000;  // WS_CHILD | WS_VISIBLE | WS_VSCROLL
  static constexpr DWORD kDefaultTopStyle = 0x10EF0000;    // WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_VSCROLL
  static constexpr bool kWithVScroll = true;
  static constexpr COLORREF kWindowColor = 0xFFFFFF;

  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  // The hooks of the shared base.
  void SetUpBox();
  void PreTranslateKey(UINT key);
  void RemoveSelectedAndNotify();

  // The scroll step, PortraitHeight + 5, in 64 bits.
  uint64_t ScrollPitch() const { return static_cast<uint64_t>(m_portraitHeight.value) + 5; }
  // Rows that fit `height` by the scroll bar's count.
  int RowsThatFit(int height) const;
  int ScrollPosition() { return m_hWnd ? m_scroll.GetPos(m_hWnd) : 0; }
  bool MenuShown() const { return m_menuShown; }

 private:
  void UpdateScrollRange();
  void Relayout();
  void OnSizeMessage(int height);
  void OnVScrollMessage(WPARAM wParam, LPARAM lParam);
  // Selects the chip under `point` (`leftButton`: a left press) and
  // repaints; its uid, empty between chips.
  CString SelectChip(POINT point, bool leftButton);
  void OnClick(POINT point);
  void ShowContextMenu(POINT point);
  void ScrollOriginToPosition();

  CVScrollInfo m_scroll;
  CPopupMenuHelper m_menu;
  bool m_menuShown = false;
};
