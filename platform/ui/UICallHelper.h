// A wrapper over one component for the calls the library makes on it:
// window, geometry, visibility, captions and properties, commands, repaint
// and a message box over its window. It holds a reference to the component.
// Every call on an empty wrapper fails (E_POINTER, null, 0 or empty).
#pragma once

#include "ui/UIInterfaces.h"
#include "win/BStr.h"

class CUICallHelper {
 public:
  explicit CUICallHelper(IUIComponent* component = nullptr);
  ~CUICallHelper();
  CUICallHelper(const CUICallHelper& other);
  CUICallHelper& operator=(const CUICallHelper& other);

  // The wrapped component (no reference added), or null.
  IUIComponent* GetComponent() const { return m_c; }

  // The component's window (a windowless one's host window).
  HWND get_Hwnd() const;
  // The caption; empty when there is none.
  _bstr_t get_Caption() const;
  LONG get_Width() const;
  LONG get_Height() const;
  // The parent component (no reference added), or null.
  IUIComponent* GetParent() const;
  // The component's event point (no reference added), or null.
  IUIEventPoint* UIEventPointInterface() const;

  // Geometry in the parent's client coordinates; each keeps the rest.
  HRESULT put_Left(LONG left);
  HRESULT put_Top(LONG top);
  HRESULT put_Width(LONG width);
  HRESULT put_Height(LONG height);
  HRESULT UISetRect(const RECT& rect, BOOL redraw = TRUE);
  HRESULT UIGetRect(RECT* out) const;
  // The framework properties by name ("Visible", "Enable", "Caption", ...).
  HRESULT put_Visible(bool visible);
  HRESULT put_Enable(bool enable);
  HRESULT put_Caption(LPCWSTR caption);
  HRESULT put_ID(LPCWSTR id);
  HRESULT put_TextAlignX(LONG align);
  HRESULT put_TextAlignY(LONG align);
  HRESULT put_TextColor(COLORREF color);
  // A property by the framework's id (574, 615, 78, ...) or by name.
  HRESULT SetProperty(LONG id, const VARIANT& value);
  HRESULT SetProperty(LPCWSTR name, const VARIANT& value);

  // Runs a command (the component's Execute).
  HRESULT Execute(LONG command, IXParam* bag = nullptr);
  // Asks for a repaint of the whole component (erasing when `erase`).
  HRESULT Update(BOOL erase = FALSE);
  // Delivers the pending paint of the component's window now.
  HRESULT UpdateWindow();
  // Lays the component's anchored children out for its current size, and
  // repaints it.
  HRESULT ResetSizeRect();
  // A message box over the component's top-level window (the dialogs'
  // responder answers it); 0 when the component's window is gone.
  int UIMessageBox(LPCWSTR text, LPCWSTR caption, UINT type);

 private:
  HRESULT Put(LPCWSTR name, const VARIANT& value);
  IUIComponent* m_c = nullptr;
};
