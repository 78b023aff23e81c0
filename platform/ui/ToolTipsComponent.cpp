/*
 * Wraps a system tooltip control owned by a hidden component window. ShowToolTip registers a tool
 * and its text, and the tip then appears once RelayEvent has passed the mouse messages on. m_tools
 * remembers what was added so that ClearToolTip can remove it again, and m_dragging holds back
 * relaying between the two OnDragStart calls.
 */
#include "ui/ToolTipsComponent.h"

#include <algorithm>

CUIToolTips::CUIToolTips() = default;

CUIToolTips::~CUIToolTips() {
  // The tip is a popup owned by the component's window, and the system destroys owned windows with
  // their owner; hence the IsWindow test before destroying it.
  if (m_tip && IsWindow(m_tip)) DestroyWindow(m_tip);
  if (m_callback) m_callback->Release();
}

HRESULT CUIToolTips::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (riid == qz::uuidof<IToolTips>()) {
    *out = static_cast<IToolTips*>(this);
    InternalAddRef();
    return S_OK;
  }
  return CWindowComponentBase::QueryInterface(riid, out);
}

HRESULT CUIToolTips::InternalQueryInterface(LPCWSTR iid, void** out) {
  if (iid && out && std::wstring_view(iid) == IID_ToolTips) {
    *out = static_cast<IToolTips*>(this);
    InternalAddRef();
    return S_OK;
  }
  return CWindowComponentBase::InternalQueryInterface(iid, out);
}

HRESULT CUIToolTips::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                             LPVOID param) {
  // A hidden top-level window that owns the tooltip control.
  style = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  HRESULT hr = CWindowComponentBase::_Create(nullptr, rect, name, style, exStyle & ~WS_EX_APPWINDOW, id, param);
  (void)parent;
  if (FAILED(hr)) return hr;
  m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                          0, m_hWnd, nullptr, nullptr, nullptr);
  if (!m_tip) return E_FAIL;
  // Setting a maximum width also lets the control break long text into several lines.
  SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  return S_OK;
}

HRESULT CUIToolTips::UIShowComponent(BOOL show) {
  (void)show;  // the tips show themselves; the component's window never does
  return S_OK;
}

void CUIToolTips::DropTools() {
  if (!m_tip || !IsWindow(m_tip)) {
    m_tools.clear();
    return;
  }
  // The control knows a tool by its window and id together, so these two fields are enough to
  // delete it.
  for (const Tool& t : m_tools) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = t.hwnd;
    ti.uId = t.id;
    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  m_tools.clear();
}

HRESULT CUIToolTips::ShowToolTip(HWND hwnd, LPCWSTR text, const TOOLINFOW* info, LONG delay) {
  if (!text || !info) return E_QZ_INVALIDARG;
  if (!m_tip || !IsWindow(m_tip)) return E_FAIL;
  TOOLINFOW ti = *info;
  ti.cbSize = sizeof(ti);
  if (!ti.hwnd) ti.hwnd = hwnd;
  if (!ti.hwnd || !IsWindow(ti.hwnd)) return E_QZ_INVALIDARG;
  // Tips are fed by relayed messages, never tracked at a point.
  ti.uFlags &= ~(TTF_TRACK | TTF_ABSOLUTE | TTF_SUBCLASS);
  m_text = text;
  ti.lpszText = const_cast<LPWSTR>(m_text.c_str());
  if (!SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) return E_FAIL;
  auto same = [&](const Tool& t) { return t.hwnd == ti.hwnd && t.id == ti.uId; };
  // Showing a tip again for the same window and id adds no second record.
  if (std::find_if(m_tools.begin(), m_tools.end(), same) == m_tools.end()) m_tools.push_back(Tool{ti.hwnd, ti.uId});
  // A negative delay keeps the current one. The control reads the delay as a signed 16-bit value,
  // so 40000 is cut to 32767 instead of turning negative.
  if (delay >= 0) SendMessageW(m_tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(std::min<LONG>(delay, 0x7FFF), 0));
  m_dragging = false;
  SendMessageW(m_tip, TTM_ACTIVATE, TRUE, 0);
  return S_OK;
}

HRESULT CUIToolTips::ClearToolTip() {
  if (!m_tip || !IsWindow(m_tip)) return E_FAIL;
  SendMessageW(m_tip, TTM_POP, 0, 0);
  DropTools();
  return S_OK;
}

HRESULT CUIToolTips::SetHyperLinkCallback(IHyperLinkCallback* callback) {
  // The new callback is referenced before the old one is released, so setting the same object
  // again cannot free it in between.
  if (callback) callback->AddRef();
  if (m_callback) m_callback->Release();
  m_callback = callback;
  return S_OK;
}

HRESULT CUIToolTips::RelayEvent(MSG* msg) {
  if (!msg) return E_QZ_INVALIDARG;
  if (!m_tip || !IsWindow(m_tip)) return E_FAIL;
  if (m_dragging) return S_FALSE;
  SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
  return S_OK;
}

// Called with TRUE when a drag begins and FALSE when it ends: the first hides the current tip and
// switches the control off, the second switches it on.
HRESULT CUIToolTips::OnDragStart(BOOL dragging) {
  if (!m_tip || !IsWindow(m_tip)) return E_FAIL;
  m_dragging = dragging != FALSE;
  if (m_dragging) SendMessageW(m_tip, TTM_POP, 0, 0);
  SendMessageW(m_tip, TTM_ACTIVATE, m_dragging ? FALSE : TRUE, 0);
  return S_OK;
}

HRESULT CUIToolTips::DestroyToolTip() {
  // Holds the object while it takes itself apart.
  InternalAddRef();
  SetHyperLinkCallback(nullptr);
  DestroyComponent();
  InternalRelease();
  return S_OK;
}

void CUIToolTips::DestroyComponentWindow() {
  // No tool is deleted one by one here, since the control holding them is destroyed next.
  m_tools.clear();
  if (m_tip && IsWindow(m_tip)) DestroyWindow(m_tip);
  m_tip = nullptr;
  CWindowComponentBase::DestroyComponentWindow();
}

// Repeats the cleanup for a window that went away without DestroyComponentWindow; after that call
// m_tip is already null.
void CUIToolTips::OnFinalMessage(HWND hwnd) {
  if (m_tip && IsWindow(m_tip)) DestroyWindow(m_tip);
  m_tip = nullptr;
  m_tools.clear();
  CWindowComponentBase::OnFinalMessage(hwnd);
}
