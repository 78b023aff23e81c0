// A component with a window of its own. It creates the window from its core
// fields (or a class's _Create does), turns the window's messages into
// events for DispatchEvent, paints through UIDrawComponent on a memory xDC
// and answers the framework's private messages.
//
// A class that brings its own window procedure calls ProcessWindowMessage
// for every message, OnFirstMessage before the first one is processed and
// OnFinalMessage after WM_NCDESTROY.
#pragma once

#include <utility>
#include <vector>

#include "ui/UIComponent.h"

class CWindowComponentBase : public CUIComponent, public IWindowComponent {
 public:
  // Window traits of a component created with style 0.
  static constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

  CWindowComponentBase();
  // Destroys a window still alive (after detaching it from this object).
  ~CWindowComponentBase() override;

  // ---- IUnknown / IUIObject --------------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override { return CUIComponent::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  // Adds "IID.UI.WindowComponent" to the core's ids.
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override;

  // ---- creation ----------------------------------------------------------------
  // From a bag: the parent ("ParentComponent"), every entry through
  // SetProperty (delayed ones after the window exists), the window from the
  // core fields, then AddChildComponent on the parent.
  HRESULT InternalCreate(IXParam* bag) override;
  using CUIComponent::InternalCreate;
  // Creates the window: `style` 0 gives kDefaultStyle; without a parent
  // WS_CHILD becomes WS_POPUP. The default uses the framework's window class.
  virtual HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                          LPVOID param);
  // The first message this object sees for `hwnd`: the handle is kept and a
  // class that is an IUIWin32MessageFilter starts filtering.
  virtual void OnFirstMessage(HWND hwnd);
  // After WM_NCDESTROY: the handle is forgotten and the component is no
  // longer valid.
  virtual void OnFinalMessage(HWND hwnd);
  // Default processing of the message being processed (0 when none is).
  virtual LRESULT DefWindowProcCurrent();
  // The window's parent window.
  virtual HWND GetParentWindow() { return m_hWnd ? GetParent(m_hWnd) : nullptr; }

  // Runs one window message; returns whether it was handled, with `result`.
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // ---- IUIComponent ----------------------------------------------------------------
  HWND GetHWND() override { return m_hWnd; }
  HRESULT UIGetRect(RECT* out) override;
  HRESULT UIGetScreenRect(RECT* out) override;
  HRESULT UIShowComponent(BOOL show) override;
  BOOL UIIsVisible() override;
  HRESULT InvalidateRect(const RECT* rect, BOOL erase) override;
  // Window messages the class leaves unhandled get the default processing
  // (and are reported handled); framework events are reported handled.
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;

  // ---- IWindowComponent ------------------------------------------------------------
  IUIComponent* UIComponent() override;
  HWND UIGetHWND() override { return m_hWnd; }
  BOOL UISetWindowText(LPCWSTR text) override;
  HRESULT UIGetWindowText(BSTR* out) override;
  BOOL UIMoveWindow(const RECT& rect, BOOL repaint) override;
  BOOL UIGetWindowRect(RECT* out) override;
  BOOL UIGetClientRect(RECT* out) override;
  BOOL UIInvalidate(BOOL erase) override;
  BOOL UIShowWindow(int cmdShow) override;
  BOOL UIIsWindowVisible() override;
  HWND UISetFocus() override;
  BOOL UIIsWindow() override;

  // ---- message handlers a class may call ------------------------------------------------
  // WM_CREATE: 0 to go on, -1 to fail the creation.
  virtual LRESULT OnCreate(CREATESTRUCTW* cs);
  // WM_SIZE: the core rectangle follows the window.
  virtual LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  // WM_MOUSEMOVE: asks for WM_MOUSELEAVE once per stay of the pointer.
  virtual LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  // WM_ERASEBKGND: nothing is erased (painting draws the background); 1.
  virtual LRESULT OnEraseBkgnd(HDC hdc);

  // ---- painting -------------------------------------------------------------------------
  // Repaints the whole window without erasing.
  void Invalidate() { InvalidateRect(nullptr, FALSE); }
  // Repaints `rect` of this window (client coordinates; null: all of it) in
  // the parent window.
  void InvalidateParent(const RECT* rect, BOOL erase);
  // Draws what the parent component shows behind this window into `dc`
  // (this window's client coordinates).
  HRESULT DrawTransparentBackground(xDC* dc, const RECT* rect);
  HRESULT DrawTransparentBackground(HDC hdc, const RECT* rect);

  // The largest position scroll bar `bar` (SB_HORZ, SB_VERT) allows.
  int GetScrollLimit(int bar);

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

  // The framework component behind a window (no reference), or null.
  static CUIComponent* FromWindow(HWND hwnd);

 protected:
  void OnRectChanged(BOOL redraw) override;
  void OnCaptionChanged() override;
  void OnEnableChanged() override;
  void DestroyComponentWindow() override;
  // Creates the window from the core fields under `parentWnd`.
  HRESULT CreateComponentWindow(HWND parentWnd);
  HRESULT CreateFromProperties(IXParam* props, IUIComponent* parent, IBinUIResource* resource) override;
  HWND m_hWnd = nullptr;

 private:
  void PaintWindow(HWND hwnd);
  void StartFiltering();
  void StopFiltering();
  static LRESULT FrameworkWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  struct CurrentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<CurrentMessage> m_current;
  bool m_trackingLeave = false;
  bool m_ownWindowProc = false;
  int m_filterId = 0;
};
