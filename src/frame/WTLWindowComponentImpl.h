// The skeleton every windowed component class T of the library stands on:
// an ATL window part owned by T's window class, the framework's window
// component core, and the template's bodies that tie them together
// (creation from a parameter bag with delayed properties, message
// processing with reflection of child notifications, drawing, the class's
// name and its static property table).
//
// What T may supply (each has a default here):
//   DECLARE_RUNTIME_COMPONENT_CLASS(row)  its row of the class table (required)
//   static void AddClassProperties(CUIComponentPropertyMap2&)  its own property ids
//   static std::span<const LPCWSTR> DelayedPropertyNames()  bag entries that need the window
//   HRESULT OnPostCreate()  the step after the window exists
//   static constexpr bool kAddToParentBeforePostCreate  order of that step and the parent's AddChildComponent
//   UIDrawClient, DispatchEvent, ProcessExecuteCommand  its painting, events and commands
#pragma once

#include <exception>
#include <new>
#include <span>
#include <vector>

#include "frame/ComErrEx.h"
#include "frame/DelayedProperty.h"
#include "frame/RuntimeUIComponentImpl.h"
#include "frame/XParamHelpers.h"
#include "draw/XRect.h"
#include "ui/WindowComponentBase.h"
#include "win/AtlWin.h"
#include "win/WideChar.h"

// The window traits of every component: a visible child that clips its
// siblings and children.
typedef CWinTraits<0x56000000, 0> CUIComponentWinTraits;

// The component core comes first, so that accessors of T bound in the
// property tables reach T from the core without an adjustment.
template <class T, class TWinBase = CWindowImpl<T, CWindow, CUIComponentWinTraits>>
class CWTLWindowComponentImpl : public CWindowComponentBase, public TWinBase {
 public:
  // Names both bases define: the window handle and window style are the ATL
  // part's; repainting goes through the component core.
  using TWinBase::m_hWnd;
  using TWinBase::GetStyle;
  using TWinBase::GetExStyle;
  using CWindowComponentBase::InvalidateRect;

  CWTLWindowComponentImpl() = default;
  // A window still alive is handed back to its default procedure first, so
  // that its last messages do not reach this half-destroyed object; the
  // core's destructor then destroys it.
  ~CWTLWindowComponentImpl() override {
    if (TWinBase::m_hWnd) TWinBase::UnsubclassWindow(TRUE);
  }

  // ---- the class ----------------------------------------------------------------
  // T's registered class name.
  virtual LPCWSTR GetRuntimeClassName() { return RuntimeClassName<T>(); }

  // T's static property table, built on first use (the registration object
  // asks for it when the library loads).
  static const CUIComponentPropertyMap2* GetStaticPropertyMap2() {
    static CUIComponentPropertyMap2 map;
    static const bool built = (InitComponentPropertyMap(map, T::GetRuntimeClassRow(),
                                                        CWindowComponentBase::GetStaticPropertyMap2(),
                                                        &T::AddClassProperties),
                               true);
    (void)built;
    return &map;
  }
  const CUIComponentPropertyMap2* GetPropertyMap2() override { return T::GetStaticPropertyMap2(); }

  // Defaults T hides with its own.
  static void AddClassProperties(CUIComponentPropertyMap2& map) { (void)map; }
  static std::span<const LPCWSTR> DelayedPropertyNames() { return {}; }
  static constexpr bool kAddToParentBeforePostCreate = false;
  HRESULT OnPostCreate() { return S_OK; }

  // ---- creation ---------------------------------------------------------------------
  // Creates the component from the host's bag: every entry through
  // SetProperty in the bag's order (a failed one is skipped; T's delayed
  // names, compared without case, are held back), then the window from the
  // core's fields under the "ParentComponent"'s window, then the held-back
  // entries, then T's post-create step and the parent's AddChildComponent in
  // T's order. Errors come back as HRESULTs; nothing is thrown out.
  HRESULT InternalCreate(IXParam* bag) override {
    if (!bag) return E_QZ_INVALIDARG;
    try {
      return CreateFromHostBag(bag);
    } catch (const _com_error& e) {
      return e.Error();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const std::exception&) {
      return E_FAIL;
    }
  }
  using CWindowComponentBase::InternalCreate;

  // Creates T's window with T's window class; a style of 0 takes the
  // traits' style (0x56000000).
  HRESULT _Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                  LPVOID param) override {
    if (TWinBase::m_hWnd) return E_UNEXPECTED;
    if (style == 0) style = T::GetWndStyle(0);
    RECT r = rect;
    HWND hwnd = TWinBase::Create(parent, &r, name, style, exStyle, id, param);
    return hwnd ? S_OK : E_FAIL;
  }

  // ---- messages -------------------------------------------------------------------------
  // The framework first; then child notifications go back to the child they
  // came from as message + OCM__BASE; anything else to the previous
  // procedure (by returning FALSE). A handler's exception ends the message
  // there with the previous procedure's answer.
  BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                            DWORD dwMsgMapID = 0) override {
    (void)dwMsgMapID;
    try {
      if (CWindowComponentBase::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;
      return ReflectToChild(uMsg, wParam, lParam, lResult);
    } catch (...) {
      lResult = 0;
      return FALSE;
    }
  }

  // The end of the window: the ATL part has let it go; the core forgets it.
  void OnFinalMessage(HWND hwnd) override { CWindowComponentBase::OnFinalMessage(hwnd); }

  // Default processing of the message being handled: a child's notification
  // the class left alone is reflected to the child; anything else goes to
  // the previous window procedure. 0 outside a message.
  LRESULT DefWindowProcCurrent() override {
    const MSG* current = TWinBase::m_pCurrentMsg;
    if (!current) return 0;
    LRESULT result = 0;
    if (ReflectToChild(current->message, current->wParam, current->lParam, result)) return result;
    return TWinBase::DefWindowProc(current->message, current->wParam, current->lParam);
  }

  HWND GetHWND() override { return TWinBase::m_hWnd; }
  HWND GetParentWindow() override { return TWinBase::m_hWnd ? ::GetParent(TWinBase::m_hWnd) : nullptr; }

  // ---- drawing ---------------------------------------------------------------------------
  // The background first when asked (its failure ends the drawing), then the
  // client.
  HRESULT UIDrawComponent(xDC* dc, HDC hdc, const RECT* rect, BOOL drawBackground) override {
    if (drawBackground) {
      xRect copy;
      if (rect) copy = xRect(*rect);
      HRESULT hr = UIDrawBkGnd(dc, rect ? &copy : nullptr);
      if (FAILED(hr)) return hr;
    }
    HRESULT hr = UIDrawClient(hdc, rect, dc);
    return FAILED(hr) ? hr : S_OK;
  }
  using CWindowComponentBase::UIDrawBkGnd;

  // Repaints the whole component without erasing.
  void Invalidate() { CWindowComponentBase::Invalidate(); }

 private:
  HRESULT CreateFromHostBag(IXParam* bag) {
    CComPtr<IUIComponent> parent = GetXParamParentComponent(bag);
    HWND parentWnd = parent ? parent->GetHWND() : nullptr;
    if (parentWnd && !::IsWindow(parentWnd)) parentWnd = nullptr;

    std::vector<DelayedProperty> delayed;
    IXParamIterator* rawIterator = nullptr;
    HRESULT hr = bag->GetIterator(&rawIterator);
    if (!rawIterator) ThrowIfFailed(FAILED(hr) ? hr : E_POINTER);
    CComPtr<IXParamIterator> it;
    it.Attach(rawIterator);
    for (;;) {
      VARIANT_BOOL end = VARIANT_TRUE;
      if (FAILED(it->Next(&end)) || end != VARIANT_FALSE) break;
      _bstr_t name;
      ThrowIfFailed(it->GetName(name.GetAddress()));
      _variant_t value;
      ThrowIfFailed(it->GetValue(&value));
      if (IsDelayedName(name)) {
        delayed.push_back(DelayedProperty{name, value});
        continue;
      }
      SetProperty(name, value);  // a property no table takes is skipped
    }

    // A core style of 0 stands for the traits' style, as it does in _Create;
    // a window without a parent cannot be a child, so it becomes a popup.
    DWORD style = CUIComponent::GetStyle();
    if (style == 0) style = T::GetWndStyle(0);
    if (parentWnd) {
      style |= WS_CHILD;
    } else if (style & WS_CHILD) {
      style = (style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP;
    }
    hr = _Create(parentWnd, GetComponentRect(), GetWindowName().c_str(), style, CUIComponent::GetExStyle(), 0,
                 nullptr);
    if (FAILED(hr)) return hr;
    if (!TWinBase::m_hWnd) return E_FAIL;

    for (const DelayedProperty& d : delayed) SetProperty(d.name, d.value);
    delayed.clear();

    T* self = static_cast<T*>(this);
    if constexpr (T::kAddToParentBeforePostCreate) {
      if (parent) parent->AddChildComponent(static_cast<IUIComponent*>(this));
      hr = self->OnPostCreate();
    } else {
      hr = self->OnPostCreate();
      if (SUCCEEDED(hr) && parent) parent->AddChildComponent(static_cast<IUIComponent*>(this));
    }
    return FAILED(hr) ? hr : S_OK;
  }

  static bool IsDelayedName(LPCWSTR name) {
    if (!name) return false;
    for (LPCWSTR d : T::DelayedPropertyNames())
      if (d && _wcsicmp(d, name) == 0) return true;
    return false;
  }

  BOOL ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND child = TWinBase::ReflectionTarget(TWinBase::m_hWnd, msg, wParam, lParam);
    if (!child) return FALSE;
    result = ::SendMessageW(child, OCM__BASE + msg, wParam, lParam);
    return TRUE;
  }
};
