// The window part the five search popups share: the style-text properties,
// the scroll bar, notifications to the parent window and the window's width.
// T supplies UpdateScrollRange(), reachable from this base, which sets the
// range from its rows; it runs once the window is created.
#pragma once

#include "frame/WTLWindowComponentImpl.h"
#include "frame/ScrollHelpers.h"
#include "frame/WindowHelpers.h"
#include "search/SearchPopupCommon.h"
#include "ui/UIComponentPropertyMap2.h"
#include "win/User.h"

#include <algorithm>

template <class T>
class CSearchPopupBase : public CWTLWindowComponentImpl<T> {
  using Base = CWTLWindowComponentImpl<T>;

 public:
  // "WindowStyle" (623) and "WindowExStyle" (622), before the chain.
  static void AddClassProperties(CUIComponentPropertyMap2& map) {
    static const UIPropertyItem items[] = {
        {qz::ui::UIPROP_WINDOWSTYLE, L"WindowStyle", UIPropGetOf(&CSearchPopupBase::GetStyleProp),
         UIPropSetOf(&CSearchPopupBase::SetWindowStyleProp), 0},
        {qz::ui::UIPROP_WINDOWEXSTYLE, L"WindowExStyle", UIPropGetOf(&CSearchPopupBase::GetStyleProp),
         UIPropSetOf(&CSearchPopupBase::SetWindowExStyleProp), 0},
    };
    map.AddArray(items);
  }
  HRESULT InternalCreate(IXParam* bag) override {
    const HRESULT hr = Base::InternalCreate(bag);
    if (SUCCEEDED(hr)) static_cast<T*>(this)->UpdateScrollRange();
    return hr;
  }
  HRESULT InternalCreate(IBinUIResource* resource) override {
    const HRESULT hr = Base::InternalCreate(resource);
    if (SUCCEEDED(hr)) static_cast<T*>(this)->UpdateScrollRange();
    return hr;
  }

  LONG SetWindowStyleProp(VARIANT v) { return m_styleProps.SetStyle(*this, v, false); }
  LONG SetWindowExStyleProp(VARIANT v) { return m_styleProps.SetStyle(*this, v, true); }
  LONG GetStyleProp(VARIANT* v) { return SearchStyleProps::GetNothing(v); }
  const SearchStyleProps& StyleProps() const { return m_styleProps; }

 protected:
  // WM_COMMAND to the parent window: low word our control id, high word
  // `code`. Nothing without a parent window.
  void NotifyParent(WORD code, LPARAM lParam) {
    HWND parent = this->GetParentWindow();
    if (!parent || !this->m_hWnd) return;
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(this->m_hWnd), code), lParam);
  }
  int WindowWidth() const {
    RECT r{};
    if (!this->m_hWnd || !::GetWindowRect(this->m_hWnd, &r)) return 0;
    return r.right - r.left;
  }
  // The rows' width: the window's width less the room kept for the scroll
  // bar, but never reaching under the window's own bar, which may be wider
  // than that room (the rows would hide their right-hand parts under it).
  int RowWidth(int kept) const {
    RECT client{};
    if (!this->m_hWnd || !::GetClientRect(this->m_hWnd, &client)) return WindowWidth() - kept;
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    const bool shown = (::GetWindowLongW(this->m_hWnd, GWL_STYLE) & WS_VSCROLL) != 0;
    const int inside = client.right - client.left + (shown ? bar : 0) - (kept > 0 ? bar : 0);
    return std::min(WindowWidth() - kept, inside);
  }
  int ClientHeight() const {
    RECT r{};
    if (!this->m_hWnd || !::GetClientRect(this->m_hWnd, &r)) return 0;
    return r.bottom - r.top;
  }
  int ScrollPos() { return this->m_hWnd ? m_scroll.GetPos(this->m_hWnd) : 0; }
  void SetScrollPos(int pos, BOOL redraw) {
    if (this->m_hWnd) ::SetScrollPos(this->m_hWnd, SB_VERT, pos, redraw);
  }
  void SetScrollRange(int minPos, int maxPos, UINT page) {
    if (this->m_hWnd) m_scroll.SetRange(this->m_hWnd, minPos, maxPos, page);
  }
  // WM_VSCROLL; true when the position moved.
  bool OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
    const int before = ScrollPos();
    m_scroll.OnVScroll(this->m_hWnd, wParam, lParam);
    return ScrollPos() != before;
  }
  void Repaint(BOOL erase) {
    if (this->m_hWnd) ::InvalidateRect(this->m_hWnd, nullptr, erase);
  }
  HRESULT HandOver(IXParam* param) {
    return HandOverWindowHandle(this, reinterpret_cast<IWindowHandleReceiver*>(param));
  }
  // Command 426: the wheel amount, passed by address, handed to `wheel`.
  template <class Wheel>
  static HRESULT WheelCommand(IXParam* param, Wheel wheel) {
    if (!param) return E_POINTER;
    wheel(*reinterpret_cast<const int32_t*>(param));
    return S_OK;
  }
  // The client point of a mouse message.
  static POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  }
  static void SetArrowCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); }

  CVScrollInfo m_scroll;

 private:
  SearchStyleProps m_styleProps;
};
