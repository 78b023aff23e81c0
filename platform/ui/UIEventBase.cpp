/*
 * Binds an event object to one skin element and keeps the loaded component in m_component with one
 * reference. Loading passes this object as the component's event point, and unloading unregisters
 * it before the reference goes. Destroying leaves the pointer set, so a later load finds an
 * invalid component, unloads it and builds a new one. The base dispatch falls back to the default
 * point, which answers unhandled with result 0.
 */
#include "ui/UIEventBase.h"

#include "ui/UIHelper.h"

// ---- CUIDefaultEventPoint ------------------------------------------------------------

HRESULT CUIDefaultEventPoint::RegisterEvent(UINT, UIEventCallback, void*, LONG) { return E_NOTIMPL; }
HRESULT CUIDefaultEventPoint::UnRegisterEvent(UINT, UIEventCallback, void*) { return E_NOTIMPL; }
HRESULT CUIDefaultEventPoint::RegisterExternalEventPoint(IUIEventPoint*) { return E_NOTIMPL; }
HRESULT CUIDefaultEventPoint::UnRegisterExternalEventPoint(IUIEventPoint*) { return E_NOTIMPL; }

HRESULT CUIDefaultEventPoint::DispatchEvent(IUIComponent*, UINT, HWND, WPARAM, LPARAM, LRESULT* result,
                                            BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  return S_OK;
}

// ---- CUIEventBase ----------------------------------------------------------------------

CUIEventBase::CUIEventBase() = default;

CUIEventBase::CUIEventBase(LPCWSTR skinFile, LPCWSTR elementId, LONG skinId)
    : m_skinFile(skinFile ? skinFile : L""), m_elementId(elementId ? elementId : L""), m_skinId(skinId) {}

CUIEventBase::~CUIEventBase() { UnloadUIComponent(); }

HRESULT CUIEventBase::LoadUIComponent(IUIComponent* parent) {
  // A component that was destroyed but is still held does not count as loaded; the unload below
  // drops it first, since the load overwrites m_component.
  if (m_component && m_component->IsValidComponent()) return S_FALSE;
  if (m_skinFile.empty() || m_elementId.empty()) return E_FAIL;
  UnloadUIComponent();
  return CUIHelper::LoadUIComponent2(m_skinId, m_skinFile.c_str(), m_elementId.c_str(), parent,
                                     static_cast<IUIEventPoint*>(this), &m_component);
}

HRESULT CUIEventBase::ShowUIComponent(int cmdShow) {
  if (!m_component || !m_component->IsValidComponent()) return E_FAIL;
  HWND hwnd = m_component->GetHWND();
  auto* window = static_cast<IWindowComponent*>(nullptr);
  // The interface is only a probe, released at once. A windowless component answers GetHWND with
  // its host's window, so calling ShowWindow for it would show or hide the host.
  if (SUCCEEDED(m_component->QueryInterface(IID_UIWindowComponent, reinterpret_cast<void**>(&window))) && window) {
    window->Release();
    ShowWindow(hwnd, cmdShow);
    return S_OK;
  }
  return m_component->UIShowComponent(cmdShow != SW_HIDE ? TRUE : FALSE);
}

HRESULT CUIEventBase::DestroyUIComponent() {
  if (!m_component) return S_FALSE;
  // A handler run by the destruction may call UnloadUIComponent and drop the member's reference;
  // this extra one keeps the object alive until the call returns.
  IUIComponent* c = m_component;
  c->AddRef();
  HRESULT hr = c->DestroyComponent();
  c->Release();
  return hr;
}

HRESULT CUIEventBase::UnloadUIComponent() {
  IUIComponent* c = m_component;
  if (!c) return S_FALSE;
  // Cleared before any outside call, so a nested unload finds null and returns S_FALSE instead of
  // releasing twice.
  m_component = nullptr;
  if (IUIEventPoint* point = c->UIEventPoint()) point->UnRegisterExternalEventPoint(static_cast<IUIEventPoint*>(this));
  c->Release();
  return S_OK;
}

HRESULT CUIEventBase::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                    LRESULT* result, BOOL* handled) {
  return CUIDefaultEventPoint::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

// ---- CStaticEvent ------------------------------------------------------------------------

HRESULT CStaticEvent::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (riid == IID_IUnknown || riid == qz::uuidof<IUIObject>() || riid == qz::uuidof<IUIEventPoint>())
    *out = static_cast<IUIEventPoint*>(this);
  else if (riid == qz::uuidof<IUISkinObject>())
    *out = static_cast<IUISkinObject*>(this);
  else
    return E_NOINTERFACE;
  // No AddRef here, because the counting of this class does nothing.
  return S_OK;
}

HRESULT CStaticEvent::QueryInterface(LPCWSTR iid, void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  std::wstring_view id(iid);
  if (id == IID_UIEventPoint)
    *out = static_cast<IUIEventPoint*>(this);
  else if (id == IID_UISkinObject)
    *out = static_cast<IUISkinObject*>(this);
  else
    return E_FAIL;
  return S_OK;
}
