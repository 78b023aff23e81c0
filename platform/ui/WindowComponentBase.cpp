#include "ui/WindowComponentBase.h"

#include "draw/XDC.h"
#include "draw/XRegion.h"
#include "ui/NuMsgBusReceiver.h"
#include "win/GdiSurface.h"
#include "win/Pump.h"

namespace {

constexpr wchar_t kClassName[] = L"QzUI.Component";
constexpr wchar_t kComponentProp[] = L"QzUI.Component";

// Registered on first use, and again after the window layer forgot it.
bool RegisterFrameworkClass(WNDPROC proc) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(nullptr, kClassName, &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

CWindowComponentBase::CWindowComponentBase() = default;

CWindowComponentBase::~CWindowComponentBase() {
  StopFiltering();
  if (m_hWnd && IsWindow(m_hWnd)) {
    HWND hwnd = m_hWnd;
    RemovePropW(hwnd, kComponentProp);
    if (m_ownWindowProc) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    DestroyWindow(hwnd);
  }
}

HRESULT CWindowComponentBase::InternalQueryInterface(LPCWSTR iid, void** out) {
  if (iid && out && std::wstring_view(iid) == IID_UIWindowComponent) {
    *out = static_cast<IWindowComponent*>(this);
    InternalAddRef();
    return S_OK;
  }
  return CUIComponent::InternalQueryInterface(iid, out);
}

CUIComponent* CWindowComponentBase::FromWindow(HWND hwnd) {
  return hwnd ? static_cast<CUIComponent*>(GetPropW(hwnd, kComponentProp)) : nullptr;
}

// ---- creation ------------------------------------------------------------------

HRESULT CWindowComponentBase::InternalCreate(IXParam* bag) { return CreateFromBag(bag); }

HRESULT CWindowComponentBase::CreateFromProperties(IXParam* props, IUIComponent* parent, IBinUIResource* resource) {
  if (!props) return E_QZ_INVALIDARG;
  std::vector<std::pair<std::wstring, _variant_t>> delayed;
  ApplyBagProperties(props, &delayed);
  if (resource) {
    HRESULT hr = AdjustBinUIResource(resource);
    if (FAILED(hr)) return hr;
  }
  HWND parentWnd = parent ? parent->GetHWND() : nullptr;
  HRESULT hr = CreateComponentWindow(parentWnd);
  if (FAILED(hr)) return hr;
  for (auto& d : delayed) SetProperty(d.first.c_str(), d.second);
  if (parent) parent->AddChildComponent(this);
  return S_OK;
}

HRESULT CWindowComponentBase::CreateComponentWindow(HWND parentWnd) {
  DWORD style = GetStyle();
  if (style == 0) style = kDefaultStyle;
  if (parentWnd && IsWindow(parentWnd)) {
    style |= WS_CHILD;
  } else {
    parentWnd = nullptr;
    if (style & WS_CHILD) style = (style & ~WS_CHILD) | WS_POPUP;
  }
  const RECT& r = GetComponentRect();
  HRESULT hr = _Create(parentWnd, r, GetWindowName().c_str(), style, GetExStyle(), 0, nullptr);
  if (FAILED(hr)) return hr;
  if (!m_hWnd) return E_FAIL;
  return S_OK;
}

HRESULT CWindowComponentBase::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                                      UINT_PTR id, LPVOID) {
  if (m_hWnd) return E_UNEXPECTED;
  if (!RegisterFrameworkClass(&CWindowComponentBase::FrameworkWndProc)) return E_FAIL;
  if (style == 0) style = kDefaultStyle;
  m_ownWindowProc = true;
  HWND hwnd = CreateWindowExW(exStyle, kClassName, name, style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(id), nullptr,
                              static_cast<CUIComponent*>(this));
  if (!hwnd) {
    m_ownWindowProc = false;
    return E_FAIL;
  }
  return S_OK;
}

LRESULT CWindowComponentBase::FrameworkWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWindowComponentBase* self = nullptr;
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = cs ? static_cast<CWindowComponentBase*>(static_cast<CUIComponent*>(cs->lpCreateParams)) : nullptr;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<CWindowComponentBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  SelfRef hold(self);
  LRESULT result = 0;
  if (!self->ProcessWindowMessage(hwnd, msg, wParam, lParam, result))
    result = DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->OnFinalMessage(hwnd);
  }
  return result;
}

void CWindowComponentBase::OnFirstMessage(HWND hwnd) {
  m_hWnd = hwnd;
  SetPropW(hwnd, kComponentProp, static_cast<CUIComponent*>(this));
  StartFiltering();
  // A class that receives bus messages receives them while the window lives.
  if (auto* receiver = dynamic_cast<CNuMsgBusReceiver*>(this)) receiver->OnBusWindowCreated(hwnd);
}

void CWindowComponentBase::OnFinalMessage(HWND hwnd) {
  StopFiltering();
  if (auto* receiver = dynamic_cast<CNuMsgBusReceiver*>(this)) receiver->OnBusWindowDestroyed(hwnd);
  RemovePropW(hwnd, kComponentProp);
  if (m_hWnd == hwnd) m_hWnd = nullptr;
  m_ownWindowProc = false;
  MarkDestroyed();
}

void CWindowComponentBase::StartFiltering() {
  if (m_filterId) return;
  auto* filter = dynamic_cast<IUIWin32MessageFilter*>(this);
  if (!filter) return;
  // Not counted: the filter goes with the window (or with the object).
  m_filterId = qz::win::AddMessageFilter([filter](MSG& msg) {
    BOOL handled = FALSE;
    return SUCCEEDED(filter->PreTranslateMessage(&msg, &handled)) && handled != FALSE;
  });
}

void CWindowComponentBase::StopFiltering() {
  if (!m_filterId) return;
  qz::win::RemoveMessageFilter(m_filterId);
  m_filterId = 0;
}

void CWindowComponentBase::DestroyComponentWindow() {
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

LRESULT CWindowComponentBase::DefWindowProcCurrent() {
  if (m_current.empty()) return 0;
  const CurrentMessage& m = m_current.back();
  return DefWindowProcW(m.hwnd, m.msg, m.wParam, m.lParam);
}

// ---- messages ----------------------------------------------------------------------

namespace {
// Gives WM_TIMER to every windowless descendant of `owner` reached through
// windowless components only (a windowed child gets its own timers).
void HandTimerToWindowless(CUIComponent* owner, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  std::vector<IUIComponent*> children = owner->Children();
  for (IUIComponent* c : children) c->AddRef();  // a handler may let a child go
  for (IUIComponent* c : children) {
    CUIComponent* child = CUIComponent::FromInterface(c);
    if (child && child->IsWindowless()) {
      LRESULT ignored = 0;
      child->FireEvent(child, WM_TIMER, hwnd, wParam, lParam, &ignored);
      HandTimerToWindowless(child, hwnd, wParam, lParam);
    }
  }
  for (IUIComponent* c : children) c->Release();
}
}  // namespace

BOOL CWindowComponentBase::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                                LRESULT& result) {
  SelfRef hold(this);
  if (!m_hWnd && !m_destroyed) OnFirstMessage(hwnd);
  result = 0;

  if (msg == UI_MSG_GET_COMPONENT) {
    result = reinterpret_cast<LRESULT>(static_cast<IUIComponent*>(this));
    return TRUE;
  }
  if (msg == qz::ui::detail::CrossThreadSendMessage()) {
    auto* request = reinterpret_cast<qz::ui::detail::CrossThreadRequest*>(lParam);
    if (request && request->component) request->result = request->component->UISendMessage(request->msg, request->bag);
    return TRUE;
  }

  m_current.push_back(CurrentMessage{hwnd, msg, wParam, lParam});
  BOOL handled = FALSE;
  switch (msg) {
    case WM_TIMER:
      handled = FireEvent(this, msg, hwnd, wParam, lParam, &result);
      // Windowless components set their timers on their host's window.
      HandTimerToWindowless(this, hwnd, wParam, lParam);
      break;
    case WM_PAINT:
      PaintWindow(hwnd);
      handled = TRUE;
      break;
    case WM_COMMAND: {
      HWND control = reinterpret_cast<HWND>(lParam);
      CUIComponent* sender = control ? FromWindow(control) : nullptr;
      if (sender) {
        // A framework control: the event names it by its id text.
        UICommandInfo info{HIWORD(wParam), control, sender->UIGetID()};
        handled = FireEvent(sender, WM_COMMAND, hwnd, reinterpret_cast<WPARAM>(&info), lParam, &result);
      } else {
        handled = FireEvent(this, msg, hwnd, wParam, lParam, &result);
      }
      break;
    }
    default:
      handled = FireEvent(this, msg, hwnd, wParam, lParam, &result);
      break;
  }
  m_current.pop_back();

  // WM_SHOWWINDOW comes before the window is marked visible.
  if (msg == WM_SHOWWINDOW && wParam && m_createdEventPending) FireCreatedOnce(true);
  return handled;
}

HRESULT CWindowComponentBase::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                            LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  switch (id) {
    case WM_CREATE:
      *result = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
      return S_OK;
    case WM_PAINT:
      return S_OK;  // painted by the framework's drawing path
    case WM_ERASEBKGND:
      *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
      return S_OK;
    case WM_SIZE:
      OnSize(wParam, lParam);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, lParam);
      break;
    case WM_MOUSELEAVE:
      m_trackingLeave = false;
      break;
    default:
      break;
  }
  if (!m_current.empty()) {
    const CurrentMessage& m = m_current.back();
    if (m.msg == id && m.wParam == wParam && m.lParam == lParam) {
      *result = DefWindowProcCurrent();
      return S_OK;
    }
  }
  // A window message that did not come from the window (UISendMessage,
  // UIPostMessage) still gets its default processing.
  if (id < WM_USER && m_hWnd && IsWindow(m_hWnd)) *result = DefWindowProcW(m_hWnd, id, wParam, lParam);
  (void)source;
  (void)hwnd;
  return S_OK;
}

LRESULT CWindowComponentBase::OnCreate(CREATESTRUCTW*) { return 0; }

LRESULT CWindowComponentBase::OnSize(WPARAM, LPARAM) {
  RECT r{};
  if (m_hWnd && UIGetRect(&r) == S_OK) m_rect = r;
  return 0;
}

LRESULT CWindowComponentBase::OnMouseMove(WPARAM, LPARAM) {
  if (!m_trackingLeave && m_hWnd) {
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof(t);
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = m_hWnd;
    m_trackingLeave = TrackMouseEvent(&t) != FALSE;
  }
  return 0;
}

LRESULT CWindowComponentBase::OnEraseBkgnd(HDC) { return 1; }

// ---- painting ---------------------------------------------------------------------

void CWindowComponentBase::PaintWindow(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT paint{};
  if (IntersectRect(&paint, &ps.rcPaint, &client)) {
    // The whole client on one memory surface, clipped to what needs paint,
    // copied to the window in one step.
    // Classes that mix GDI into UIDrawClient get a DC on the same surface,
    // so both kinds of drawing land in the order they were made.
    xDC mem(client.right, client.bottom);
    if (mem.IsValid()) {
      mem.SetClipRegion(xRegion(xRect(paint)));
      HDC memDC = qz::gdi::CreateSurfaceDC(mem.GetSurface(), POINT{0, 0}, {paint}, nullptr);
      UIDrawComponent(&mem, memDC ? memDC : hdc, &client, TRUE);
      if (memDC) qz::gdi::ReleaseSurfaceDC(memDC);
      DrawChildComponents(&mem);
      mem.MapToHDC(hdc, xRect(paint), xRect(paint));
    }
  }
  // Classes that paint with GDI do it on the same device context.
  LRESULT r = 0;
  FireEvent(this, WM_PAINT, hwnd, reinterpret_cast<WPARAM>(hdc), 0, &r);
  EndPaint(hwnd, &ps);
}

HRESULT CWindowComponentBase::InvalidateRect(const RECT* rect, BOOL erase) {
  if (!m_hWnd) return S_FALSE;
  return ::InvalidateRect(m_hWnd, rect, erase) ? S_OK : E_FAIL;
}

void CWindowComponentBase::InvalidateParent(const RECT* rect, BOOL erase) {
  HWND parent = m_hWnd ? GetParent(m_hWnd) : nullptr;
  if (!parent) return;
  RECT r{};
  if (rect) {
    r = *rect;
  } else {
    GetClientRect(m_hWnd, &r);
  }
  MapWindowPoints(m_hWnd, parent, reinterpret_cast<POINT*>(&r), 2);
  ::InvalidateRect(parent, &r, erase);
}

HRESULT CWindowComponentBase::DrawTransparentBackground(xDC* dc, const RECT* rect) {
  if (!dc) return E_QZ_INVALIDARG;
  IUIComponent* parent = UIGetParentComponent();
  if (!parent || !m_hWnd) return S_FALSE;
  HWND parentWnd = parent->GetHWND();
  if (!parentWnd) return S_FALSE;
  POINT origin{0, 0};
  MapWindowPoints(m_hWnd, parentWnd, &origin, 1);
  RECT parentClient{};
  GetClientRect(parentWnd, &parentClient);
  int state = dc->SaveXDC();
  if (rect) dc->SetClipRegion(xRegion(xRect(*rect)));
  dc->OffsetViewportOrg(-origin.x, -origin.y);
  HRESULT hr = parent->UIDrawComponent(dc, nullptr, &parentClient, TRUE);
  dc->RestoreXDC(state);
  return hr;
}

HRESULT CWindowComponentBase::DrawTransparentBackground(HDC hdc, const RECT* rect) {
  if (!hdc || !m_hWnd) return E_QZ_INVALIDARG;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  RECT area = rect ? *rect : client;
  if (IsRectEmpty(&area)) return S_FALSE;
  xDC mem(client.right, client.bottom);
  if (!mem.IsValid()) return E_FAIL;
  HRESULT hr = DrawTransparentBackground(&mem, &area);
  if (FAILED(hr)) return hr;
  mem.MapToHDC(hdc, xRect(area), xRect(area));
  return hr;
}

int CWindowComponentBase::GetScrollLimit(int bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  if (!m_hWnd || !GetScrollInfo(m_hWnd, bar, &si)) return 0;
  int page = si.nPage > 0 ? static_cast<int>(si.nPage) - 1 : 0;
  int limit = si.nMax - page;
  return limit < si.nMin ? si.nMin : limit;
}

// ---- geometry and visibility -------------------------------------------------------------

HRESULT CWindowComponentBase::UIGetRect(RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  if (!m_hWnd) return CUIComponent::UIGetRect(out);
  RECT r{};
  GetWindowRect(m_hWnd, &r);
  HWND parent = GetParent(m_hWnd);
  if (parent && (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD)) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  *out = r;
  return S_OK;
}

HRESULT CWindowComponentBase::UIGetScreenRect(RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  if (!m_hWnd) return CUIComponent::UIGetScreenRect(out);
  return GetWindowRect(m_hWnd, out) ? S_OK : E_FAIL;
}

void CWindowComponentBase::OnRectChanged(BOOL redraw) {
  if (!m_hWnd) return;
  const RECT& r = GetComponentRect();
  MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, redraw);
}

void CWindowComponentBase::OnCaptionChanged() {
  if (m_hWnd) SetWindowTextW(m_hWnd, GetWindowName().c_str());
}

void CWindowComponentBase::OnEnableChanged() {
  if (m_hWnd) EnableWindow(m_hWnd, m_enabled ? TRUE : FALSE);
}

HRESULT CWindowComponentBase::UIShowComponent(BOOL show) {
  if (!m_hWnd) {
    DWORD style = GetStyle() == 0 ? kDefaultStyle : GetStyle();
    SetStyle(show ? (style | WS_VISIBLE) : (style & ~WS_VISIBLE));
    return S_OK;
  }
  ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
  return S_OK;
}

BOOL CWindowComponentBase::UIIsVisible() {
  if (!m_hWnd) return GetStyle() == 0 || (GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
  return (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE) ? TRUE : FALSE;
}

// ---- IWindowComponent --------------------------------------------------------------------

IUIComponent* CWindowComponentBase::UIComponent() {
  InternalAddRef();
  return this;
}

BOOL CWindowComponentBase::UISetWindowText(LPCWSTR text) {
  m_windowName = text ? text : L"";
  return m_hWnd ? SetWindowTextW(m_hWnd, m_windowName.c_str()) : TRUE;
}

HRESULT CWindowComponentBase::UIGetWindowText(BSTR* out) {
  if (!out) return E_QZ_INVALIDARG;
  if (!m_hWnd) {
    *out = SysAllocString(m_windowName.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  int n = GetWindowTextLengthW(m_hWnd);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  int got = GetWindowTextW(m_hWnd, text.data(), n + 1);
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(got > 0 ? got : 0));
  return *out ? S_OK : E_OUTOFMEMORY;
}

BOOL CWindowComponentBase::UIMoveWindow(const RECT& rect, BOOL repaint) {
  return SUCCEEDED(UISetRect(rect, repaint)) && m_hWnd != nullptr;
}

BOOL CWindowComponentBase::UIGetWindowRect(RECT* out) { return out && m_hWnd && GetWindowRect(m_hWnd, out); }
BOOL CWindowComponentBase::UIGetClientRect(RECT* out) { return out && m_hWnd && GetClientRect(m_hWnd, out); }
BOOL CWindowComponentBase::UIInvalidate(BOOL erase) { return m_hWnd && ::InvalidateRect(m_hWnd, nullptr, erase); }
BOOL CWindowComponentBase::UIShowWindow(int cmdShow) { return m_hWnd ? ShowWindow(m_hWnd, cmdShow) : FALSE; }
BOOL CWindowComponentBase::UIIsWindowVisible() { return m_hWnd && IsWindowVisible(m_hWnd); }
HWND CWindowComponentBase::UISetFocus() { return m_hWnd ? SetFocus(m_hWnd) : nullptr; }
BOOL CWindowComponentBase::UIIsWindow() { return m_hWnd && IsWindow(m_hWnd); }

// ---- properties ----------------------------------------------------------------------------

const CUIComponentPropertyMap2* CWindowComponentBase::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIComponent::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_VISIBLE, &CWindowComponentBase::GetVisible, &CWindowComponentBase::SetVisible);
    m->Add(qz::ui::UIPROP_SKINID, &CWindowComponentBase::GetSkinID, &CWindowComponentBase::SetSkinID);
    return m;
  }();
  return map;
}
