/*
 * Wraps one component in a small value-type handle: each copy holds its own reference, taken on
 * construction and given back on destruction. The property setters pack their argument into a
 * VARIANT and go through Put, which finds the component's property interface and sets by name. The
 * remaining calls forward to the component itself after a null test, so an empty handle answers
 * with E_POINTER, null, 0 or an empty string.
 */
#include "ui/UICallHelper.h"

#include "ui/SkinManager.h"
#include "win/Dialogs.h"

CUICallHelper::CUICallHelper(IUIComponent* component) : m_c(component) {
  if (m_c) m_c->AddRef();
}

CUICallHelper::~CUICallHelper() {
  if (m_c) m_c->Release();
}

// Delegates to the pointer constructor, so the copy takes a reference of its own.
CUICallHelper::CUICallHelper(const CUICallHelper& other) : CUICallHelper(other.m_c) {}

CUICallHelper& CUICallHelper::operator=(const CUICallHelper& other) {
  // The new reference is taken before the old one is dropped; on self-assignment the reverse order
  // could free the component in between.
  if (other.m_c) other.m_c->AddRef();
  if (m_c) m_c->Release();
  m_c = other.m_c;
  return *this;
}

HWND CUICallHelper::get_Hwnd() const { return m_c ? m_c->GetHWND() : nullptr; }

_bstr_t CUICallHelper::get_Caption() const {
  _variant_t v;
  // A caption of another type than VT_BSTR counts as none; nothing is converted.
  if (!m_c || !m_c->UIProperty() || FAILED(m_c->UIProperty()->GetProperty(L"Caption", &v)) || v.vt != VT_BSTR)
    return _bstr_t();
  // Passing true copies the string, which is needed because v frees its own BSTR on return.
  return _bstr_t(v.bstrVal, true);
}

LONG CUICallHelper::get_Width() const {
  RECT r{};
  return SUCCEEDED(UIGetRect(&r)) ? r.right - r.left : 0;
}

LONG CUICallHelper::get_Height() const {
  RECT r{};
  return SUCCEEDED(UIGetRect(&r)) ? r.bottom - r.top : 0;
}

IUIComponent* CUICallHelper::GetParent() const { return m_c ? m_c->UIGetParentComponent() : nullptr; }

IUIEventPoint* CUICallHelper::UIEventPointInterface() const { return m_c ? m_c->UIEventPoint() : nullptr; }

HRESULT CUICallHelper::Put(LPCWSTR name, const VARIANT& value) {
  if (!m_c) return E_POINTER;
  IUIProperty* p = m_c->UIProperty();
  // E_NOINTERFACE tells a component without properties from an empty handle, which gives
  // E_POINTER.
  return p ? p->SetProperty(name, value) : E_NOINTERFACE;
}

HRESULT CUICallHelper::put_Left(LONG left) { return Put(L"Left", _variant_t(left)); }
HRESULT CUICallHelper::put_Top(LONG top) { return Put(L"Top", _variant_t(top)); }
HRESULT CUICallHelper::put_Width(LONG width) { return Put(L"Width", _variant_t(width)); }
HRESULT CUICallHelper::put_Height(LONG height) { return Put(L"Height", _variant_t(height)); }
HRESULT CUICallHelper::put_Visible(bool visible) { return Put(L"Visible", _variant_t(visible)); }
HRESULT CUICallHelper::put_Enable(bool enable) { return Put(L"Enable", _variant_t(enable)); }
// A null caption is sent as empty text, so it clears the caption.
HRESULT CUICallHelper::put_Caption(LPCWSTR caption) { return Put(L"Caption", _variant_t(caption ? caption : L"")); }
HRESULT CUICallHelper::put_ID(LPCWSTR id) { return Put(L"ID", _variant_t(id ? id : L"")); }
HRESULT CUICallHelper::put_TextAlignX(LONG align) { return Put(L"TextAlignX", _variant_t(align)); }
HRESULT CUICallHelper::put_TextAlignY(LONG align) { return Put(L"TextAlignY", _variant_t(align)); }

HRESULT CUICallHelper::put_TextColor(COLORREF color) {
  _variant_t v;
  // Typed by hand as unsigned, the form in which a COLORREF is held.
  v.vt = VT_UI4;
  v.ulVal = color;
  return Put(L"TextColor", v);
}

HRESULT CUICallHelper::SetProperty(LONG id, const VARIANT& value) {
  if (!m_c) return E_POINTER;
  IUIProperty* p = m_c->UIProperty();
  return p ? p->SetProperty2(id, value) : E_NOINTERFACE;
}

HRESULT CUICallHelper::SetProperty(LPCWSTR name, const VARIANT& value) { return Put(name, value); }

HRESULT CUICallHelper::UISetRect(const RECT& rect, BOOL redraw) { return m_c ? m_c->UISetRect(rect, redraw) : E_POINTER; }

HRESULT CUICallHelper::UIGetRect(RECT* out) const {
  if (!out) return E_QZ_INVALIDARG;
  return m_c ? m_c->UIGetRect(out) : E_POINTER;
}

HRESULT CUICallHelper::Execute(LONG command, IXParam* bag) { return m_c ? m_c->Execute(command, bag) : E_POINTER; }

HRESULT CUICallHelper::Update(BOOL erase) { return m_c ? m_c->InvalidateRect(nullptr, erase) : E_POINTER; }

HRESULT CUICallHelper::UpdateWindow() {
  HWND hwnd = get_Hwnd();
  if (!hwnd) return E_POINTER;
  // The :: is needed: inside the class the plain name means this member, which takes no window.
  return ::UpdateWindow(hwnd) ? S_OK : E_FAIL;
}

HRESULT CUICallHelper::ResetSizeRect() {
  if (!m_c) return E_POINTER;
  qz::ui::ApplySkinAnchors(m_c);
  m_c->InvalidateRect(nullptr, FALSE);
  return S_OK;
}

int CUICallHelper::UIMessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
  HWND hwnd = get_Hwnd();
  // The box is owned by the top-level window, not the component's child window. With no window at
  // all, the thread's active window is the owner, which may be null.
  HWND owner = hwnd ? GetAncestor(hwnd, GA_ROOT) : GetActiveWindow();
  if (hwnd && !owner) return 0;  // the component's window is gone
  return MessageBoxW(owner, text, caption, type);
}
