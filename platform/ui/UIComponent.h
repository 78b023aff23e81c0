// The component core: identity (class name, ID), style, window name,
// rectangle, children and parent, the framework's properties, the event
// point (callbacks and external event points) and the default command and
// event handling. CWindowComponentBase and CNoneWindowComponentBase add the
// window or the host window on top of it.
//
// Lifetime: created with one reference (the caller's); the last Release
// destroys it. A parent holds a reference to each child; a child only points
// back at its parent, and the parent clears that pointer when it lets the
// child go. While an event or command runs the component holds a reference
// to itself, so a handler may release the last outside reference.
#pragma once

#include <string>
#include <vector>

#include "ui/ResFontHelper.h"
#include "ui/UIComponentPropertyMap2.h"
#include "ui/UIInterfaces.h"
#include "ui/UIObject.h"
#include "win/ComError.h"

class xDC;
struct xRect;
class CUIComponent;

namespace qz::ui::detail {
// A UISendMessage made on another thread, run by the window's thread.
struct CrossThreadRequest {
  CUIComponent* component;
  UINT msg;
  IXParam* bag;
  LRESULT result;
};
// The private window message that carries a CrossThreadRequest in lParam.
UINT CrossThreadSendMessage();
}  // namespace qz::ui::detail

class CUIComponent : public CUIObjectImpl<CUIComponent>,
                     public IUIComponent,
                     public IUIProperty,
                     public IUIEventPoint,
                     public IUIComponentLayout {
 public:
  CUIComponent();
  ~CUIComponent() override;

  // ---- IUnknown / IUIObject (forward to the object root) ------------------
  HRESULT QueryInterface(REFIID riid, void** out) override;
  HRESULT QueryInterface(LPCWSTR iid, void** out) override;
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  // Answers the framework's interface ids; E_FAIL and null for others.
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override;

  // ---- identity ----------------------------------------------------------
  // Names the component's class (the registration object calls this).
  void InternalSetClass(LPCWSTR className);
  // Sets the ID text (the "ID" property) and the numeric id derived from it.
  virtual void InternalSetID(LPCWSTR id);
  const std::wstring& GetClassNameText() const { return m_class; }
  const std::wstring& GetIDText() const { return m_id; }

  // ---- IUIComponent -------------------------------------------------------
  HRESULT GetClass(BSTR* out) override;
  HRESULT GetID(BSTR* out) override;
  HRESULT GetIntegerID(LONG* out) override;
  HRESULT CreateComponent(IBinUIResource* resource) override;
  HRESULT CreateComponent(IXParam* bag) override;
  HRESULT DestroyComponent() override;
  BOOL IsValidComponent() override { return m_created && !m_destroyed; }
  HRESULT GetParentComponent(IUIComponent** out) override;
  HRESULT AddChildComponent(IUIComponent* child) override;
  HRESULT RemoveChildComponent(IUIComponent* child) override;
  HRESULT RemoveAllChildComponent() override;
  HRESULT GetChildComponentCount(LONG* out) override;
  HRESULT GetChildComponent(LONG index, IUIComponent** out) override;
  HRESULT GetChildComponentByName(LPCWSTR name, IUIComponent** out) override;
  HRESULT Execute(LONG command, IXParam* bag) override;
  LRESULT UISendMessage(UINT msg, IXParam* bag) override;
  HRESULT UIPostMessage(UINT msg, IXParam* bag) override;
  HRESULT UIDrawComponent(xDC* dc, HDC hdc, const RECT* rect, BOOL drawBackground) override;
  HRESULT UIGetRect(RECT* out) override;
  HRESULT UISetRect(const RECT& rect, BOOL redraw) override;
  HRESULT UIGetScreenRect(RECT* out) override;
  HRESULT UIShowComponent(BOOL show) override;
  BOOL UIIsVisible() override;
  HWND GetHWND() override { return nullptr; }
  IUIEventPoint* UIEventPoint() override { return this; }
  IUIProperty* UIProperty() override { return this; }
  IUIComponent* UIGetParentComponent() override { return m_parent; }
  IUIComponent* UIGetChildComponentByName(LPCWSTR name) override;
  LPCWSTR UIGetClass() override { return m_class.c_str(); }
  LPCWSTR UIGetID() override { return m_id.c_str(); }
  LONG UIGetSkinID() override { return m_skinId; }
  HRESULT InvalidateRect(const RECT* rect, BOOL erase) override;

  // ---- IUIProperty --------------------------------------------------------
  HRESULT GetProperty(LPCWSTR name, VARIANT* value) override;
  HRESULT SetProperty(LPCWSTR name, const VARIANT& value) override;
  HRESULT GetProperty2(LONG id, VARIANT* value) override;
  HRESULT SetProperty2(LONG id, const VARIANT& value) override;
  HRESULT GetProperty2_GlobalPropID(LONG id, VARIANT* value) override;
  HRESULT SetProperty2_GlobalPropID(LONG id, const VARIANT& value) override;
  // The class's static property table (classes return their own, chained to
  // their base's).
  virtual const CUIComponentPropertyMap2* GetPropertyMap2() { return GetStaticPropertyMap2(); }
  // The core's table: geometry, style, ID, caption, text colour and the
  // stored-only fields.
  static const CUIComponentPropertyMap2* GetStaticPropertyMap2();
  // Whether the bag entry `name` must wait until the window exists (by
  // default: its table entry carries UI_PROP_DELAYED).
  virtual BOOL IsDelayedProperty(LPCWSTR name);
  // The property `name` read as an integer; `defaultValue` when it cannot be.
  LONG GetIntegerValue(LPCWSTR name, LONG defaultValue);

  // ---- IUIEventPoint ------------------------------------------------------
  HRESULT RegisterEvent(UINT msg, UIEventCallback callback, void* userData, LONG flag) override;
  HRESULT UnRegisterEvent(UINT msg, UIEventCallback callback, void* userData) override;
  HRESULT ClearEvent() override;
  HRESULT RegisterExternalEventPoint(IUIEventPoint* point) override;
  HRESULT UnRegisterExternalEventPoint(IUIEventPoint* point) override;
  HRESULT ClearExternnalEventPoint() override;
  // The default for what a class leaves unhandled: framework events are
  // reported handled with result 0.
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  LONG GetEventCount() override { return static_cast<LONG>(m_callbacks.size()); }
  LONG GetEventPointCount() override { return static_cast<LONG>(m_external.size()); }

  // Delivers one event the way the framework does: external event points,
  // then callbacks registered before, then DispatchEvent, then callbacks
  // registered after. GUI thread. Returns whether it was handled.
  BOOL FireEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Tells the parent component of a command of this control: WM_COMMAND with
  // a UICommandInfo {code, this window, ID text} in wParam and the window in
  // lParam. Returns whether the parent handled it.
  BOOL NotifyCommand(UINT code);

  // ---- IUIComponentLayout -------------------------------------------------
  // The framework's commands: 255 repaints all ("Erase" VT_I2 non-zero
  // erases), 256 repaints {"Left", "Top", "Width", "Height"}. Other
  // commands are not handled (result E_FAIL).
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;

  // ---- creation steps (classes override) -----------------------------------
  virtual HRESULT PreCreateComponent(IBinUIResource* resource);
  virtual HRESULT PreCreateComponent(IXParam* bag);
  virtual HRESULT InternalCreate(IBinUIResource* resource);
  virtual HRESULT InternalCreate(IXParam* bag) = 0;
  virtual HRESULT OnCreateComponent(IBinUIResource* resource);
  virtual HRESULT OnCreateComponent(IXParam* bag);
  // Before creation from a skin element: a class may adjust its style or
  // window kind from the element.
  virtual HRESULT AdjustBinUIResource(IBinUIResource* resource);
  // Applies the ID, style and geometry entries of `bag`, in that order (the
  // ones creation needs before the window exists).
  virtual HRESULT HandleFixedProperties(IXParam* bag);
  // The framework's creation from properties under `parent`: every entry
  // through SetProperty (delayed ones once the window exists), then, for a
  // skin element, AdjustBinUIResource, then the window (or the tie to the
  // host), then AddChildComponent on the parent.
  virtual HRESULT CreateFromProperties(IXParam* props, IUIComponent* parent, IBinUIResource* resource) = 0;

  // ---- drawing (classes override) ------------------------------------------
  virtual HRESULT UIDrawBkGnd(HDC hdc, const RECT* rect);
  virtual HRESULT UIDrawBkGnd(xDC* dc, const xRect* rect);
  virtual HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc);
  // Draws the windowless children, in child order, inside their rectangles.
  virtual HRESULT DrawChildComponents(xDC* dc);
  virtual HRESULT DrawChildComponents(HDC hdc);
  // Windowless components draw themselves inside their host (DrawComponent)
  // and know their rectangle in the host's client coordinates.
  virtual bool IsWindowless() const { return false; }
  virtual HRESULT DrawComponent(xDC* dc) {
    (void)dc;
    return S_FALSE;
  }
  virtual HRESULT GetHostRect(RECT* out);
  virtual void ResetTextColor() { m_textColor = CLR_INVALID_COLOR; }
  virtual HRESULT OnResetSkin();

  // ---- stored fields ----------------------------------------------------------
  static constexpr COLORREF CLR_INVALID_COLOR = 0xFFFFFFFFu;
  DWORD GetStyle() const { return m_style; }
  DWORD GetExStyle() const { return m_exStyle; }
  void SetStyle(DWORD style) { m_style = style; }
  void SetExStyle(DWORD exStyle) { m_exStyle = exStyle; }
  const std::wstring& GetWindowName() const { return m_windowName; }
  // The rectangle as creation and the properties set it (parent coordinates).
  const RECT& GetComponentRect() const { return m_rect; }
  // The framework's window-kind field (two bits) of the component flags.
  int GetWindowKind() const { return m_windowKind; }
  void SetWindowKind(int kind) { m_windowKind = kind & 3; }
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetBackgroundColor() const { return m_bkColor; }
  const std::wstring& GetBackgroundImage() const { return m_bkImage; }
  CResFontHelper& GetFontHelper() { return m_font; }
  const std::vector<IUIComponent*>& Children() const { return m_children; }
  // The component behind an interface of this framework, or null.
  static CUIComponent* FromInterface(IUIComponent* component);

  // Accessors bound in the core's table.
  LONG GetLeft(VARIANT* v);
  LONG SetLeft(VARIANT v);
  LONG GetTop(VARIANT* v);
  LONG SetTop(VARIANT v);
  LONG GetWidth(VARIANT* v);
  LONG SetWidth(VARIANT v);
  LONG GetHeight(VARIANT* v);
  LONG SetHeight(VARIANT v);
  LONG GetStyleProp(VARIANT* v);
  LONG SetStyleProp(VARIANT v);
  LONG GetExStyleProp(VARIANT* v);
  LONG SetExStyleProp(VARIANT v);
  LONG GetIDProp(VARIANT* v);
  LONG SetIDProp(VARIANT v);
  LONG GetCaption(VARIANT* v);
  LONG SetCaption(VARIANT v);
  LONG GetEnable(VARIANT* v);
  LONG SetEnable(VARIANT v);
  LONG GetTextColorProp(VARIANT* v);
  LONG SetTextColorProp(VARIANT v);
  LONG GetToolTip(VARIANT* v);
  LONG SetToolTip(VARIANT v);
  LONG GetBkImage(VARIANT* v);
  LONG SetBkImage(VARIANT v);
  LONG GetBkMode(VARIANT* v);
  LONG SetBkMode(VARIANT v);
  LONG GetBkColor(VARIANT* v);
  LONG SetBkColor(VARIANT v);
  LONG GetRenderName(VARIANT* v);
  LONG SetRenderName(VARIANT v);
  LONG GetColorize(VARIANT* v);
  LONG SetColorize(VARIANT v);
  LONG GetFontFace(VARIANT* v);
  LONG SetFontFace(VARIANT v);
  LONG GetFontSize(VARIANT* v);
  LONG SetFontSize(VARIANT v);
  LONG GetFontStyle(VARIANT* v);
  LONG SetFontStyle(VARIANT v);
  LONG GetTextFormat(VARIANT* v);
  LONG SetTextFormat(VARIANT v);
  LONG GetTextLeft(VARIANT* v);
  LONG SetTextLeft(VARIANT v);
  LONG GetSkinID(VARIANT* v);
  LONG SetSkinID(VARIANT v);
  // Visibility (615) through UIIsVisible / UIShowComponent.
  LONG GetVisible(VARIANT* v);
  LONG SetVisible(VARIANT v);

 protected:
  // Holds a component's reference for the length of a scope, so that what
  // runs inside may release the last outside one.
  class SelfRef {
   public:
    explicit SelfRef(CUIComponent* c) : m_c(c) { m_c->InternalAddRef(); }
    ~SelfRef() { m_c->InternalRelease(); }
    SelfRef(const SelfRef&) = delete;
    SelfRef& operator=(const SelfRef&) = delete;

   private:
    CUIComponent* m_c;
  };

  // Applies every entry of `bag` through SetProperty, the fixed ones first
  // (HandleFixedProperties), queueing the delayed ones into `delayed` (when
  // given). Entries that fail are skipped.
  void ApplyBagProperties(IXParam* bag, std::vector<std::pair<std::wstring, _variant_t>>* delayed);
  // Creation from a bag: CreateFromProperties under the bag's
  // "ParentComponent" (none when missing).
  HRESULT CreateFromBag(IXParam* bag);
  // Called when the rectangle changed through a property or UISetRect.
  virtual void OnRectChanged(BOOL redraw) { (void)redraw; }
  virtual void OnCaptionChanged() {}
  virtual void OnVisibleChanged() {}
  virtual void OnEnableChanged() {}
  // Ends the window (or the tie to the host) for DestroyComponent.
  virtual void DestroyComponentWindow() {}
  // Fires the creation event (2026) once when the component is visible
  // (`shown`: it is being shown right now).
  void FireCreatedOnce(bool shown = false);
  // Marks the component created (IsValidComponent) or gone.
  void SetCreated(bool created) { m_created = created; }
  void MarkDestroyed() { m_destroyed = true; }
  // Lets every child go (clears their parent pointers, drops references).
  void ReleaseChildren();
  bool m_createdEventPending = false;
  bool m_createdEventFired = false;
  bool m_visible = true;
  bool m_enabled = true;

 private:
  // The one recipe of both CreateComponent forms; Source is the bag or the
  // skin element.
  template <typename Source>
  HRESULT RunCreation(Source* source);
  HRESULT SetByEntry(const CUIComponentPropertyMap2::Entry* entry, const VARIANT& value);
  HRESULT GetByEntry(const CUIComponentPropertyMap2::Entry* entry, VARIANT* value);
  LRESULT SendOnGuiThread(UINT msg, IXParam* bag);
  IUIComponent* FindDescendant(const std::wstring& name);

  struct Callback {
    UINT msg;
    UIEventCallback fn;
    void* data;
    LONG flag;
  };

  std::wstring m_class;
  std::wstring m_id;
  LONG m_intId = 0;
  DWORD m_style = 0;
  DWORD m_exStyle = 0;
  std::wstring m_windowName;
  RECT m_rect{0, 0, 0, 0};
  LONG m_skinId = 0;
  int m_windowKind = 0;
  COLORREF m_textColor = CLR_INVALID_COLOR;
  std::wstring m_toolTip;
  std::wstring m_bkImage;
  LONG m_bkMode = 0;
  COLORREF m_bkColor = CLR_INVALID_COLOR;
  std::wstring m_renderName;
  bool m_colorize = false;
  LONG m_textFormat = 0;
  LONG m_textLeft = 0;
  CResFontHelper m_font;
  std::vector<IUIComponent*> m_children;  // one reference each
  IUIComponent* m_parent = nullptr;       // no reference
  std::vector<Callback> m_callbacks;
  std::vector<IUIEventPoint*> m_external;  // one reference each
  bool m_created = false;
  bool m_destroyed = false;  // no longer valid (destroyed, or its window ended)
  bool m_tornDown = false;   // DestroyComponent ran
  bool m_creating = false;

  friend class CWindowComponentBase;
  friend class CNoneWindowComponentBase;
};
