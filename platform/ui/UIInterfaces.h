// The framework's component interfaces: the component itself, its
// properties, its event point, its layout and commands, its window, message
// filters and the compiled skin resource a component can be created from.
// Each interface is also answered by its wide-string id (UIObject.h) and,
// for bags that carry it as an interface entry, by GUID.
#pragma once

#include "ui/UIObject.h"
#include "ui/XParam.h"
#include "win/User.h"
#include "win/Variant.h"

class xDC;
struct IUIComponent;
struct IUIEventPoint;
struct IUIProperty;

// Framework event numbers and private window messages.
constexpr UINT UI_EVENT_COMPONENT_CREATED = 2026;  // wParam: the created IUIComponent
constexpr UINT UI_MSG_GET_COMPONENT = 2039;        // answer: the window's IUIComponent (no reference)
// Framework commands (ProcessExecuteCommand).
constexpr LONG UI_CMD_REPAINT = 255;       // {"Erase" VT_I2: -1 erase, 0 not}
constexpr LONG UI_CMD_REPAINT_RECT = 256;  // {"Left", "Top", "Width", "Height"}

// What a WM_COMMAND event from a framework control carries in wParam: the
// notification code, the control's window and its id text.
struct UICommandInfo {
  UINT code;
  HWND hwnd;
  LPCWSTR id;
};

// A compiled skin element a component is created from: its class, the
// component it is created under and its creation properties. Whoever walks
// a skin creates each element's component under its parent.
struct IBinUIResource : IUIObject {
  // The element's component class name.
  virtual HRESULT GetClass(BSTR* out) = 0;
  // The component the element is created under (null for a top element).
  virtual HRESULT GetParentComponent(IUIComponent** out) = 0;
  // The creation properties, as a bag (one reference).
  virtual HRESULT GetProperties(IXParam** out) = 0;
};
QZ_DECLARE_IID(IBinUIResource, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E02}");

// Per-message callback registered on an event point; `userData` is what was
// registered. Setting *handled stops further delivery (flag 0 callbacks).
typedef LRESULT (*UIEventCallback)(IUIComponent* sender, UINT msg, WPARAM wParam, LPARAM lParam, void* userData,
                                   BOOL* handled);
// Flags of RegisterEvent: called before the component's own handling and
// may consume the event, or called after it to observe.
constexpr LONG UI_EVENT_BEFORE = 0;
constexpr LONG UI_EVENT_AFTER = 1;

// Receives events: window messages under their numbers and framework events.
struct IUIEventPoint : IUIObject {
  // Adds a callback for `msg`; the same (msg, callback, data) twice is refused.
  virtual HRESULT RegisterEvent(UINT msg, UIEventCallback callback, void* userData, LONG flag) = 0;
  // Removes the callback registered with exactly these values.
  virtual HRESULT UnRegisterEvent(UINT msg, UIEventCallback callback, void* userData) = 0;
  virtual HRESULT ClearEvent() = 0;
  // Adds an event point that sees this component's events first (a reference
  // is held until it is removed).
  virtual HRESULT RegisterExternalEventPoint(IUIEventPoint* point) = 0;
  virtual HRESULT UnRegisterExternalEventPoint(IUIEventPoint* point) = 0;
  virtual HRESULT ClearExternnalEventPoint() = 0;
  // One event: source component, event number, window, wParam, lParam.
  // E_FAIL for null out pointers; both outs are zeroed first.
  virtual HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                LRESULT* result, BOOL* handled) = 0;
  virtual LONG GetEventCount() = 0;
  virtual LONG GetEventPointCount() = 0;
};
QZ_DECLARE_IID(IUIEventPoint, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E03}");

// Properties by name, by the class's ids and by the framework's global ids.
// A value of another type is converted to the property's type; what cannot
// be converted is refused with the conversion's HRESULT. An unknown property
// gives DISP_E_MEMBERNOTFOUND, a read-only or write-only one E_NOTIMPL.
struct IUIProperty : IUIObject {
  virtual HRESULT GetProperty(LPCWSTR name, VARIANT* value) = 0;
  virtual HRESULT SetProperty(LPCWSTR name, const VARIANT& value) = 0;
  virtual HRESULT GetProperty2(LONG id, VARIANT* value) = 0;
  virtual HRESULT SetProperty2(LONG id, const VARIANT& value) = 0;
  // Global ids only (below the class ranges); a class id gives 0x80030057.
  virtual HRESULT GetProperty2_GlobalPropID(LONG id, VARIANT* value) = 0;
  virtual HRESULT SetProperty2_GlobalPropID(LONG id, const VARIANT& value) = 0;
};
QZ_DECLARE_IID(IUIProperty, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E04}");

// Numbered host commands.
struct IUIComponentLayout : IUIObject {
  // Runs `command` with `param` (usually a bag); *result starts as E_FAIL
  // and stays so for a command nobody handles. Returns whether it was handled.
  virtual BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) = 0;
};
QZ_DECLARE_IID(IUIComponentLayout, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E05}");

// A component of the framework.
struct IUIComponent : IUIObject {
  virtual HRESULT GetClass(BSTR* out) = 0;
  virtual HRESULT GetID(BSTR* out) = 0;
  // The numeric id of the ID text (stable per text, see UICore.h).
  virtual HRESULT GetIntegerID(LONG* out) = 0;
  // Creation from a compiled skin element or from a bag; both end in the
  // class's InternalCreate. A component is created once.
  virtual HRESULT CreateComponent(IBinUIResource* resource) = 0;
  virtual HRESULT CreateComponent(IXParam* bag) = 0;
  // Destroys the window (or detaches from the host), the children and the
  // link to the parent; the object lives on while referenced.
  virtual HRESULT DestroyComponent() = 0;
  // True between a successful creation and DestroyComponent (or the end of
  // the window).
  virtual BOOL IsValidComponent() = 0;
  // The parent with a reference added (S_FALSE and null without one).
  virtual HRESULT GetParentComponent(IUIComponent** out) = 0;
  // Adds `child` (a reference is held) and makes this its parent.
  virtual HRESULT AddChildComponent(IUIComponent* child) = 0;
  virtual HRESULT RemoveChildComponent(IUIComponent* child) = 0;
  virtual HRESULT RemoveAllChildComponent() = 0;
  virtual HRESULT GetChildComponentCount(LONG* out) = 0;
  virtual HRESULT GetChildComponent(LONG index, IUIComponent** out) = 0;
  // The descendant whose ID is `name` (case-insensitive; nearest first), with
  // a reference; E_FAIL and null when there is none.
  virtual HRESULT GetChildComponentByName(LPCWSTR name, IUIComponent** out) = 0;
  // Runs a command; its result (E_FAIL when nobody handles it).
  virtual HRESULT Execute(LONG command, IXParam* bag) = 0;
  // Delivers the framework message `msg` now with the bag's "wParam" and
  // "lParam"; from another thread it runs on the GUI thread while the
  // caller waits. Returns the event's result.
  virtual LRESULT UISendMessage(UINT msg, IXParam* bag) = 0;
  // The same, queued for the GUI thread; any thread. The bag may be null.
  virtual HRESULT UIPostMessage(UINT msg, IXParam* bag) = 0;
  // Draws the component: the background first when `drawBackground`, then
  // the client; `rect` is where, in the xDC's coordinates (may be null).
  virtual HRESULT UIDrawComponent(xDC* dc, HDC hdc, const RECT* rect, BOOL drawBackground) = 0;
  // The rectangle in the parent's client coordinates.
  virtual HRESULT UIGetRect(RECT* out) = 0;
  virtual HRESULT UISetRect(const RECT& rect, BOOL redraw) = 0;
  // The rectangle in screen coordinates.
  virtual HRESULT UIGetScreenRect(RECT* out) = 0;
  virtual HRESULT UIShowComponent(BOOL show) = 0;
  virtual BOOL UIIsVisible() = 0;
  // The component's window (a windowless one answers its host's).
  virtual HWND GetHWND() = 0;
  // Borrowed pointers (no reference added).
  virtual IUIEventPoint* UIEventPoint() = 0;
  virtual IUIProperty* UIProperty() = 0;
  virtual IUIComponent* UIGetParentComponent() = 0;
  virtual IUIComponent* UIGetChildComponentByName(LPCWSTR name) = 0;
  virtual LPCWSTR UIGetClass() = 0;
  virtual LPCWSTR UIGetID() = 0;
  virtual LONG UIGetSkinID() = 0;
  // Asks for a repaint of `rect` (client coordinates; null: all).
  virtual HRESULT InvalidateRect(const RECT* rect, BOOL erase) = 0;
};
QZ_DECLARE_IID(IUIComponent, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E06}");

// The window operations of a windowed component.
struct IWindowComponent : IUIObject {
  // The component, with a reference added.
  virtual IUIComponent* UIComponent() = 0;
  virtual HWND UIGetHWND() = 0;
  virtual BOOL UISetWindowText(LPCWSTR text) = 0;
  virtual HRESULT UIGetWindowText(BSTR* out) = 0;
  virtual BOOL UIMoveWindow(const RECT& rect, BOOL repaint) = 0;
  virtual BOOL UIGetWindowRect(RECT* out) = 0;
  virtual BOOL UIGetClientRect(RECT* out) = 0;
  virtual BOOL UIInvalidate(BOOL erase) = 0;
  virtual BOOL UIShowWindow(int cmdShow) = 0;
  virtual BOOL UIIsWindowVisible() = 0;
  virtual HWND UISetFocus() = 0;
  virtual BOOL UIIsWindow() = 0;
};
QZ_DECLARE_IID(IWindowComponent, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E07}");

// Sees messages before the pump dispatches them. Registered with
// RegisterMessageFilter (components that implement it are registered while
// their window exists).
struct IUIWin32MessageFilter : IUIObject {
  // *handled = TRUE swallows the message.
  virtual HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) = 0;
};
QZ_DECLARE_IID(IUIWin32MessageFilter, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E08}");

namespace qz::ui {
// Offers every message to `filter` before dispatch (a reference is held
// until it is removed). Registering the same filter twice counts once.
HRESULT RegisterMessageFilter(IUIWin32MessageFilter* filter);
// False when the filter was not registered.
bool UnregisterMessageFilter(IUIWin32MessageFilter* filter);
}  // namespace qz::ui

// The record a framework child's WM_NOTIFY event carries in wParam: the
// child's window and its id text; lParam is the NMHDR the child sent.
struct UINotifyInfo {
  HWND hwnd;
  LPCWSTR id;
};
