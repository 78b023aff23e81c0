#include "ui/Edit.h"

#include <algorithm>

#include "draw/XBrush.h"
#include "draw/XFont.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "draw/XRegion.h"
#include "ui/UIVariant.h"
#include "win/Edit.h"

using namespace qz::ui::detail;
using qz::ui::controls::BagInteger;

namespace {
// Single-line text: line breaks become nothing, tabs spaces.
std::wstring OneLine(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c == L'\r' || c == L'\n') continue;
    out.push_back(c == L'\t' ? L' ' : c);
  }
  return out;
}
}  // namespace

CUIEdit::CUIEdit() { m_cursorName = L"IBeam"; }
CUIEdit::~CUIEdit() = default;

HCURSOR CUIEdit::GetControlCursor() { return CUIControlBase::GetControlCursor(); }

LRESULT CUIEdit::OnCreate(CREATESTRUCTW* cs) {
  if (cs && cs->lpszName) SetText(cs->lpszName);
  return CUIControlBase::OnCreate(cs);
}

void CUIEdit::SetText(const std::wstring& text) {
  m_text = OneLine(text);
  m_anchor = m_caret = static_cast<DWORD>(m_text.size());
  m_scrollX = 0;
  ScrollToCaret();
  OnTextChanged(false);
}

void CUIEdit::SetSel(LONG start, LONG end) {
  const DWORD len = static_cast<DWORD>(m_text.size());
  if (start < 0) {
    // No selection: the caret stays where it is.
    m_anchor = m_caret;
  } else {
    DWORD s = std::min(static_cast<DWORD>(start), len);
    DWORD e = end < 0 ? len : std::min(static_cast<DWORD>(end), len);
    m_anchor = s;
    m_caret = e;
  }
  ScrollToCaret();
  if (m_hWnd) Invalidate();
}

bool CUIEdit::ReplaceSelection(const std::wstring& typed, bool byUser) {
  std::wstring text = OneLine(typed);
  const DWORD s = GetSelStart(), e = GetSelEnd();
  if (m_limit > 0) {
    const size_t kept = m_text.size() - (e - s);
    const size_t room = kept >= m_limit ? 0 : m_limit - kept;
    if (text.size() > room) {
      text.resize(room);
      if (byUser) SendCommand(EN_MAXTEXT);
    }
  }
  if (text.empty() && s == e) return false;
  m_text.replace(s, e - s, text);
  m_anchor = m_caret = s + static_cast<DWORD>(text.size());
  ScrollToCaret();
  OnTextChanged(byUser);
  return true;
}

void CUIEdit::OnTextChanged(bool byUser) {
  if (m_hWnd) Invalidate();
  if (byUser) SendCommand(EN_CHANGE);
}

void CUIEdit::MoveCaret(DWORD to, bool extend) {
  m_caret = std::min(to, static_cast<DWORD>(m_text.size()));
  if (!extend) m_anchor = m_caret;
  ScrollToCaret();
  if (m_hWnd) Invalidate();
}

std::vector<int> CUIEdit::CaretPositions() {
  std::vector<int> xs(m_text.size() + 1, 0);
  const xFont* font = ControlFont();
  if (!font || m_text.empty()) return xs;
  std::vector<int> advances = qz::text::CharAdvances(font->ToFontSpec(), m_text);
  for (size_t i = 0; i < m_text.size() && i < advances.size(); ++i) xs[i + 1] = xs[i] + advances[i];
  for (size_t i = advances.size(); i < m_text.size(); ++i) xs[i + 1] = xs[i];
  return xs;
}

DWORD CUIEdit::HitTest(int x) {
  std::vector<int> xs = CaretPositions();
  const int tx = x - kInset + m_scrollX;
  DWORD best = 0;
  int bestDistance = INT32_MAX;
  for (size_t i = 0; i < xs.size(); ++i) {
    int d = std::abs(xs[i] - tx);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<DWORD>(i);
    }
  }
  return best;
}

void CUIEdit::ScrollToCaret() {
  if (!m_hWnd) return;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  const int visible = std::max(1, static_cast<int>(client.right) - 2 * kInset);
  std::vector<int> xs = CaretPositions();
  const int cx = xs[std::min<size_t>(m_caret, xs.size() - 1)];
  if (cx - m_scrollX > visible) m_scrollX = cx - visible;
  if (cx < m_scrollX) m_scrollX = cx;
  // Never leave room on the right that the text could fill.
  const int total = xs.back();
  if (total - m_scrollX < visible) m_scrollX = std::max(0, total - visible);
}

bool CUIEdit::OnKey(UINT vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const DWORD len = static_cast<DWORD>(m_text.size());
  switch (vk) {
    case VK_LEFT:
      if (!shift && m_anchor != m_caret)
        MoveCaret(GetSelStart(), false);
      else
        MoveCaret(m_caret > 0 ? m_caret - 1 : 0, shift);
      return true;
    case VK_RIGHT:
      if (!shift && m_anchor != m_caret)
        MoveCaret(GetSelEnd(), false);
      else
        MoveCaret(m_caret < len ? m_caret + 1 : len, shift);
      return true;
    case VK_HOME:
      MoveCaret(0, shift);
      return true;
    case VK_END:
      MoveCaret(len, shift);
      return true;
    case VK_DELETE:
      if (m_anchor == m_caret) {
        if (m_caret >= len) return true;
        m_anchor = m_caret + 1;
      }
      ReplaceSelection(std::wstring(), true);
      return true;
    default:
      return false;
  }
}

bool CUIEdit::OnChar(WCHAR ch) {
  if (ch == 0x01) {  // Ctrl+A
    SetSel(0, -1);
    return true;
  }
  if (ch == L'\b') {
    if (m_anchor == m_caret) {
      if (m_caret == 0) return true;
      m_anchor = m_caret - 1;
    }
    ReplaceSelection(std::wstring(), true);
    return true;
  }
  if (ch < 0x20 || ch == 0x7F) return false;  // Enter, Esc, Tab and other controls are not text
  ReplaceSelection(std::wstring(1, ch), true);
  return true;
}

HRESULT CUIEdit::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                               LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  switch (id) {
    case WM_SETTEXT:
      SetText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      *result = TRUE;
      return S_OK;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      *result = qz::ui::controls::AnswerTextQuery(m_text, id, wParam, lParam);
      return S_OK;
    case WM_CHAR:
      if (OnChar(static_cast<WCHAR>(wParam))) return S_OK;
      break;
    case WM_KEYDOWN:
      if (OnKey(static_cast<UINT>(wParam))) return S_OK;
      break;
    case WM_SETFOCUS:
      m_focused = true;
      Invalidate();
      break;
    case WM_KILLFOCUS:
      m_focused = false;
      if (m_hWnd) Invalidate();
      break;
    case WM_LBUTTONDOWN:
      if (m_hWnd && IsEnabledControl()) {
        if (GetFocus() != m_hWnd) SetFocus(m_hWnd);
        MoveCaret(HitTest(GET_X_LPARAM(lParam)), GetKeyState(VK_SHIFT) < 0);
        m_selecting = true;
      }
      break;
    case WM_MOUSEMOVE:
      if (m_selecting && IsPressed()) MoveCaret(HitTest(GET_X_LPARAM(lParam)), true);
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      m_selecting = false;
      break;
    case WM_SIZE:
      ScrollToCaret();
      break;
    case EM_GETSEL: {
      DWORD s = GetSelStart(), e = GetSelEnd();
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = s;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = e;
      *result = static_cast<LRESULT>(MAKELONG(std::min<DWORD>(s, 0xFFFF), std::min<DWORD>(e, 0xFFFF)));
      return S_OK;
    }
    case EM_SETSEL:
      SetSel(static_cast<LONG>(static_cast<LONG_PTR>(wParam)), static_cast<LONG>(lParam));
      return S_OK;
    case EM_LIMITTEXT:
      m_limit = static_cast<DWORD>(wParam);
      return S_OK;
    case EM_GETLIMITTEXT:
      *result = m_limit ? m_limit : 0x7FFFFFFE;
      return S_OK;
    case EM_REPLACESEL:
      ReplaceSelection(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", false);
      return S_OK;
    default:
      break;
  }
  return CUIControlBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

BOOL CUIEdit::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (!result) return FALSE;
  if (command == UI_CMD_EDIT_SETSEL) {
    if (!param) {
      *result = E_QZ_INVALIDARG;
      return TRUE;
    }
    SetSel(static_cast<LONG>(BagInteger(param, L"StartChar", 0)), static_cast<LONG>(BagInteger(param, L"EndChar", -1)));
    *result = S_OK;
    return TRUE;
  }
  return CUIControlBase::ProcessExecuteCommand(command, param, result);
}

HRESULT CUIEdit::UIDrawBkGnd(xDC* dc, const xRect* rect) {
  if (!dc) return E_QZ_INVALIDARG;
  xRect r = rect ? *rect : xRect(0, 0, dc->GetWidth(), dc->GetHeight());
  COLORREF bk = GetBackgroundColor();
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(!IsEnabledControl()        ? 0xFFF4F4F4
                              : bk != CLR_INVALID_COLOR ? qz::ui::controls::ArgbOf(bk)
                                                        : qz::ui::controls::kFieldColor),
                  r);
  return S_OK;
}

HRESULT CUIEdit::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  xGraphics g(dc);
  const ARGB border = m_focused ? qz::ui::controls::kFocusBorderColor : qz::ui::controls::kBorderColor;
  g.DrawRectangle(xPen(border, 1), xRect(rect->left, rect->top, rect->right - 1, rect->bottom - 1));
  const xFont* font = ControlFont();
  if (!font) return S_OK;
  RECT inner{rect->left + kInset, rect->top + 1, rect->right - kInset, rect->bottom - 1};
  if (inner.right <= inner.left) return S_OK;
  std::vector<int> xs = CaretPositions();
  const int lineHeight = qz::text::GetFontMetrics(font->ToFontSpec()).height;
  const int top = inner.top + (inner.bottom - inner.top - lineHeight) / 2;
  const int origin = inner.left - m_scrollX;
  int state = dc->SaveXDC();
  dc->SetClipRegion(xRegion(xRect(inner)));
  if (m_anchor != m_caret) {
    const int x1 = origin + xs[GetSelStart()], x2 = origin + xs[GetSelEnd()];
    g.FillRectangle(xBrushSolid(m_focused ? qz::ui::controls::kSelectionColor : 0xFFE6E6E6),
                    xRect(x1, top, x2, top + lineHeight));
  }
  COLORREF own = GetTextColor();
  const ARGB color = !IsEnabledControl()        ? qz::ui::controls::kDisabledTextColor
                     : own != CLR_INVALID_COLOR ? qz::ui::controls::ArgbOf(own)
                                                : qz::ui::controls::kTextColor;
  if (!m_text.empty()) {
    RECT box{origin, top, origin + xs.back() + 2, top + lineHeight};
    qz::ui::controls::DrawControlText(dc, m_text, font, box, 0, 0, false, false, color);
  }
  if (m_focused) {
    const int cx = origin + xs[std::min<size_t>(m_caret, xs.size() - 1)];
    g.DrawLine(xPen(0xFF000000, 1), cx, top, cx, top + lineHeight);
  }
  dc->RestoreXDC(state);
  return S_OK;
}

LONG CUIEdit::GetEditCaption(VARIANT* v) { return WriteString(v, m_hWnd ? m_text : GetWindowName()); }
LONG CUIEdit::SetEditCaption(VARIANT v) {
  std::wstring text;
  HRESULT hr = ReadString(v, &text);
  if (FAILED(hr)) return hr;
  UISetWindowText(text.c_str());  // the window's text is the edit's text
  if (!m_hWnd) SetText(text);
  return S_OK;
}

LONG CUIEdit::GetLimitText(VARIANT* v) { return WriteLong(v, static_cast<LONG>(m_limit)); }
LONG CUIEdit::SetLimitText(VARIANT v) {
  LONG limit = 0;
  HRESULT hr = ReadLong(v, &limit);
  if (FAILED(hr)) return hr;
  if (limit < 0) return E_QZ_INVALIDARG;
  m_limit = static_cast<DWORD>(limit);
  return S_OK;
}

const CUIComponentPropertyMap2* CUIEdit::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    using namespace qz::ui;
    m->Add(UIPROP_CAPTION, &CUIEdit::GetEditCaption, &CUIEdit::SetEditCaption);
    m->Add(UIPROP_TEXT, &CUIEdit::GetEditCaption, &CUIEdit::SetEditCaption);
    m->Add(UIPROP_LIMITTEXT, &CUIEdit::GetLimitText, &CUIEdit::SetLimitText);
    return m;
  }();
  return map;
}
