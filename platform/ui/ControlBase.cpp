#include "ui/ControlBase.h"

#include <algorithm>
#include <cmath>

#include "draw/XDC.h"
#include "draw/XFont.h"
#include "draw/XGraphics.h"
#include "draw/XImage.h"
#include "draw/XStringFormat.h"
#include "ui/UIVariant.h"
#include "win/Gdi.h"
#include "win/PathMap.h"

using qz::ui::detail::ReadBool;
using qz::ui::detail::ReadString;
using qz::ui::detail::WriteBool;
using qz::ui::detail::WriteString;

namespace qz::ui::controls {

LONG_PTR BagInteger(IXParam* bag, LPCWSTR name, LONG_PTR def) {
  VARIANT t;
  return ReadXParamValueAs(bag, name, VT_I8, &t) ? static_cast<LONG_PTR>(t.llVal) : def;
}

bool BagBool(IXParam* bag, LPCWSTR name, bool def) { return BagInteger(bag, name, def ? 1 : 0) != 0; }

std::wstring BagString(IXParam* bag, LPCWSTR name) {
  if (!bag || !name) return {};
  _variant_t v;
  if (bag->GetValue(name, &v) != S_OK) return {};
  std::wstring out;
  if (FAILED(qz::ui::detail::ReadString(v, &out))) return {};
  return out;
}

bool BagHas(IXParam* bag, LPCWSTR name) {
  if (!bag || !name) return false;
  _variant_t v;
  return bag->GetValue(name, &v) == S_OK && v.vt != VT_EMPTY;
}

HCURSOR CursorByName(const std::wstring& name) {
  struct Named {
    LPCWSTR name;
    LPCWSTR id;
  };
  static const Named kCursors[] = {{L"Hand", IDC_HAND},   {L"Arrow", IDC_ARROW}, {L"IBeam", IDC_IBEAM},
                                   {L"Wait", IDC_WAIT},   {L"Cross", IDC_CROSS}, {L"SizeAll", IDC_SIZEALL}};
  if (name.empty()) return nullptr;
  for (const Named& n : kCursors)
    if (qz::paths::EqualsNoCase(name, n.name)) return LoadCursorW(nullptr, n.id);
  return nullptr;
}

BOOL DrawStripCell(xDC* dc, const xImage* image, int cells, int cell, const xRect& dst) {
  if (!dc || !image || !image->IsVaild() || cells < 1 || cell < 0 || cell >= cells) return FALSE;
  const int cellWidth = static_cast<int>(image->GetWidth()) / cells;
  const int height = static_cast<int>(image->GetHeight());
  if (cellWidth < 1 || height < 1) return FALSE;
  xGraphics g(dc);
  return g.DrawImage(image, dst, cell * cellWidth, 0, cellWidth, height, XWrapModeClamp);
}

namespace {

xStringFormat ControlTextFormat(int alignX, int alignY, bool wrap, bool ellipsis) {
  xStringFormat f;
  f.nAlign = alignX == 1 ? XStringAlignmentCenter : alignX == 2 ? XStringAlignmentFar : XStringAlignmentNear;
  f.nLineAlign = alignY == 1 ? XStringAlignmentCenter : alignY == 2 ? XStringAlignmentFar : XStringAlignmentNear;
  f.nFormatFlags = wrap ? 0 : XStringFormatFlagsNoWrap;
  f.nTrimming = ellipsis ? XStringTrimmingEllipsisCharacter : XStringTrimmingNone;
  f.nHotkeyPrefix = XHotkeyPrefixNone;
  return f;
}

}  // namespace

void DrawControlText(xDC* dc, const std::wstring& text, const xFont* font, const RECT& box, int alignX, int alignY,
                     bool wrap, bool ellipsis, ARGB color) {
  if (!dc || !font || text.empty() || box.right <= box.left || box.bottom <= box.top) return;
  xGraphics g(dc);
  g.DrawString2(text.c_str(), static_cast<int>(text.size()), font, xRect(box), ControlTextFormat(alignX, alignY, wrap, ellipsis),
                color);
}

LRESULT AnswerTextQuery(const std::wstring& text, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
  auto* buffer = reinterpret_cast<LPWSTR>(lParam);
  if (msg != WM_GETTEXT || !buffer || wParam == 0) return 0;
  const size_t n = std::min<size_t>(text.size(), wParam - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

LONG MeasureControlTextHeight(const std::wstring& text, const xFont* font, LONG width, bool wrap) {
  if (!font || text.empty() || width <= 0) return 0;
  xDC scratch(1, 1);
  xGraphics g(&scratch);
  xRect box;
  constexpr LONG kUnbounded = 1 << 20;
  if (!g.MeasureString2(text.c_str(), static_cast<int>(text.size()), font, xRect(0, 0, width, kUnbounded),
                        ControlTextFormat(0, 0, wrap, false), &box)) {
    return 0;
  }
  return box.Height();
}

CWindowTip::~CWindowTip() { Destroy(); }

void CWindowTip::Destroy() {
  if (m_tip && IsWindow(m_tip)) DestroyWindow(m_tip);
  m_tip = nullptr;
  m_owner = nullptr;
}

void CWindowTip::SetText(HWND owner, const std::wstring& text) {
  m_text = text;
  if (m_tip || !m_text.empty()) Sync(owner);
}

void CWindowTip::Sync(HWND owner) {
  if (!owner || !IsWindow(owner)) return;
  if (m_tip && !IsWindow(m_tip)) m_tip = nullptr;
  if (!m_tip) {
    if (m_text.empty()) return;
    m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                            0, 0, owner, nullptr, nullptr, nullptr);
    if (!m_tip) return;
    SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, 320);
  }
  TOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.hwnd = owner;
  ti.uId = 1;
  if (m_owner && m_owner != owner) {
    TOOLINFOW old = ti;
    old.hwnd = m_owner;
    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&old));
  }
  m_owner = owner;
  if (m_text.empty()) {
    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    return;
  }
  GetClientRect(owner, &ti.rect);
  ti.lpszText = const_cast<LPWSTR>(m_text.c_str());
  SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CWindowTip::Relay(HWND owner, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (m_text.empty()) return;
  if (!m_tip || m_owner != owner) Sync(owner);
  if (!m_tip) return;
  if (msg == WM_SIZE) {
    Sync(owner);
    return;
  }
  MSG m{};
  m.hwnd = owner;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

}  // namespace qz::ui::controls

CUIControlBase::CUIControlBase() = default;
CUIControlBase::~CUIControlBase() = default;

WORD CUIControlBase::GetControlID() {
  LONG id = 0;
  GetIntegerID(&id);
  return static_cast<WORD>(id & 0xFFFF);
}

bool CUIControlBase::SendCommand(WORD code) {
  HWND parent = m_hWnd ? GetParent(m_hWnd) : nullptr;
  if (!parent) return false;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetControlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
  return true;
}

HCURSOR CUIControlBase::GetControlCursor() { return qz::ui::controls::CursorByName(m_cursorName); }

void CUIControlBase::OnEnableChanged() {
  CWindowComponentBase::OnEnableChanged();
  if (!m_enabled) {
    m_pressed = false;
    m_hot = false;
  }
  if (m_hWnd) Invalidate();
}

void CUIControlBase::DestroyComponentWindow() {
  m_tip.Destroy();
  CWindowComponentBase::DestroyComponentWindow();
}

void CUIControlBase::OnFinalMessage(HWND hwnd) {
  m_tip.Destroy();
  CWindowComponentBase::OnFinalMessage(hwnd);
}

HRESULT CUIControlBase::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  if (m_hWnd && id >= WM_MOUSEFIRST && id <= WM_MOUSELAST) m_tip.Relay(m_hWnd, id, wParam, lParam);
  switch (id) {
    case WM_MOUSEMOVE: {
      // While pressed the window has the capture and sees moves outside it.
      RECT client{};
      if (m_hWnd) GetClientRect(m_hWnd, &client);
      const bool inside = PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
      if (inside != m_hot) {
        m_hot = inside;
        OnStateChanged();
      }
      break;
    }
    case WM_MOUSELEAVE:
      if (m_hot) {
        m_hot = false;
        if (!m_pressed) OnStateChanged();
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (m_enabled) {
        m_pressed = true;
        m_hot = true;
        if (m_hWnd) SetCapture(m_hWnd);
        OnStateChanged();
      }
      *result = 0;
      *handled = TRUE;
      return S_OK;
    case WM_LBUTTONUP: {
      bool wasPressed = m_pressed;
      m_pressed = false;
      if (m_hWnd && GetCapture() == m_hWnd) ReleaseCapture();
      RECT client{};
      if (m_hWnd) GetClientRect(m_hWnd, &client);
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const bool inside = PtInRect(&client, pt) != FALSE;
      m_hot = inside;
      OnStateChanged();
      if (wasPressed && inside && m_enabled) OnClick();
      *result = 0;
      *handled = TRUE;
      return S_OK;
    }
    case WM_CAPTURECHANGED:
      if (m_pressed) {
        m_pressed = false;
        OnStateChanged();
      }
      break;
    case WM_SETCURSOR:
      if (HCURSOR c = GetControlCursor()) {
        SetCursor(c);
        *result = TRUE;
        *handled = TRUE;
        return S_OK;
      }
      break;
    case WM_SETFONT: {
      m_setFont = reinterpret_cast<HFONT>(wParam);
      LOGFONTW lf{};
      if (m_setFont && GetObjectW(m_setFont, sizeof(lf), &lf) == sizeof(lf)) {
        GetFontHelper().SetFont(lf.lfFaceName, lf.lfHeight, lf.lfWeight, lf.lfUnderline, lf.lfItalic, lf.lfStrikeOut,
                                lf.lfCharSet);
      }
      if (LOWORD(lParam) && m_hWnd) Invalidate();
      *result = 0;
      *handled = TRUE;
      return S_OK;
    }
    case WM_GETFONT:
      *result = reinterpret_cast<LRESULT>(m_setFont ? m_setFont : GetFontHelper().GetFont());
      *handled = TRUE;
      return S_OK;
    case WM_SIZE:
      if (m_hWnd) m_tip.Relay(m_hWnd, WM_SIZE, 0, 0);
      break;
    default:
      break;
  }
  return CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

HRESULT CUIControlBase::UIDrawBkGnd(xDC* dc, const xRect* rect) {
  if (!dc) return E_QZ_INVALIDARG;
  if (m_transparent && m_hWnd) {
    RECT r{};
    const RECT* pr = nullptr;
    if (rect) {
      r = RECT{rect->left, rect->top, rect->right, rect->bottom};
      pr = &r;
    }
    if (DrawTransparentBackground(dc, pr) == S_OK) return S_OK;
  }
  return CWindowComponentBase::UIDrawBkGnd(dc, rect);
}

// ---- properties -------------------------------------------------------------

LONG CUIControlBase::GetTransparent(VARIANT* v) { return WriteBool(v, m_transparent); }
LONG CUIControlBase::SetTransparent(VARIANT v) {
  HRESULT hr = ReadBool(v, &m_transparent);
  if (SUCCEEDED(hr) && m_hWnd) Invalidate();
  return hr;
}
LONG CUIControlBase::GetCursorName(VARIANT* v) { return WriteString(v, m_cursorName); }
LONG CUIControlBase::SetCursorName(VARIANT v) { return ReadString(v, &m_cursorName); }
LONG CUIControlBase::GetControlToolTip(VARIANT* v) { return WriteString(v, m_tipText); }
LONG CUIControlBase::SetControlToolTip(VARIANT v) {
  std::wstring text;
  HRESULT hr = ReadString(v, &text);
  if (FAILED(hr)) return hr;
  m_tipText = text;
  SetToolTip(v);  // the core keeps it too
  m_tip.SetText(m_hWnd, m_tipText);
  return S_OK;
}

const CUIComponentPropertyMap2* CUIControlBase::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CWindowComponentBase::GetStaticPropertyMap2());
    const UIPropertyItem items[] = {
        {592, L"Transparent", UIPropGetOf(&CUIControlBase::GetTransparent),
         UIPropSetOf(&CUIControlBase::SetTransparent), 0},
        {114, L"Cursor", UIPropGetOf(&CUIControlBase::GetCursorName), UIPropSetOf(&CUIControlBase::SetCursorName), 0},
        {qz::ui::UIPROP_TOOLTIP, nullptr, UIPropGetOf(&CUIControlBase::GetControlToolTip),
         UIPropSetOf(&CUIControlBase::SetControlToolTip), UI_PROP_DELAYED},
    };
    m->AddArray(items);
    return m;
  }();
  return map;
}
