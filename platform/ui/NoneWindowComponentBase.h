// A component without a window of its own: it lives in its host window (the
// nearest windowed ancestor), paints inside it when the host paints its
// windowless children, and keeps its rectangle relative to its parent.
#pragma once

#include "ui/UIComponent.h"

class CNoneWindowComponentBase : public CUIComponent {
 public:
  CNoneWindowComponentBase();
  ~CNoneWindowComponentBase() override;

  // From a bag: the parent ("ParentComponent") must have a host window
  // (E_FAIL otherwise); the entries through SetProperty, then
  // AddChildComponent on the parent.
  HRESULT InternalCreate(IXParam* bag) override;
  using CUIComponent::InternalCreate;

  // The host's window.
  HWND GetHWND() override { return m_hostWnd; }
  HWND GetHostWindow() const { return m_hostWnd; }
  // The rectangle in the host window's client coordinates.
  HRESULT GetClientRect(RECT* out);
  HRESULT GetHostRect(RECT* out) override { return GetClientRect(out); }
  // Repaints the component's area of the host, without erasing.
  void Invalidate();
  // The 16-bit numeric id of the ID text.
  WORD GetComponentID() const { return m_wID; }
  void InternalSetID(LPCWSTR id) override;

  HRESULT UIGetScreenRect(RECT* out) override;
  HRESULT UIShowComponent(BOOL show) override;
  // `rect` in the component's own coordinates (null: all of it).
  HRESULT InvalidateRect(const RECT* rect, BOOL erase) override;

  bool IsWindowless() const override { return true; }
  // Draws the component (background and client) inside its client
  // rectangle, then its windowless children.
  HRESULT DrawComponent(xDC* dc) override;

  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return GetStaticPropertyMap2(); }

 protected:
  HRESULT CreateFromProperties(IXParam* props, IUIComponent* parent, IBinUIResource* resource) override;
  void OnRectChanged(BOOL redraw) override;
  void OnVisibleChanged() override;
  void DestroyComponentWindow() override;

 private:
  HWND m_hostWnd = nullptr;
  WORD m_wID = 0;
};
