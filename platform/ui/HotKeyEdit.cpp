#include "ui/HotKeyEdit.h"

#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "ui/UIVariant.h"
#include "win/Edit.h"

namespace {

bool IsModifierKey(UINT vk) {
  return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == 0xA0 || vk == 0xA1 || vk == 0xA2 ||
         vk == 0xA3 || vk == 0xA4 || vk == 0xA5;
}

std::wstring KeyName(WORD vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::wstring(1, static_cast<wchar_t>(vk));
  if (vk >= VK_F1 && vk < VK_F1 + 24) return L"F" + std::to_wstring(vk - VK_F1 + 1);
  if (vk >= 0x60 && vk <= 0x69) return L"Num " + std::to_wstring(vk - 0x60);
  switch (vk) {
    case 0x20: return L"Space";
    case 0x09: return L"Tab";
    case 0x0D: return L"Enter";
    case 0x1B: return L"Esc";
    case 0x21: return L"Page Up";
    case 0x22: return L"Page Down";
    case 0x23: return L"End";
    case 0x24: return L"Home";
    case 0x25: return L"Left";
    case 0x26: return L"Up";
    case 0x27: return L"Right";
    case 0x28: return L"Down";
    case 0x2D: return L"Insert";
    case 0x2E: return L"Delete";
    case 0x08: return L"Backspace";
    case 0xBA: return L";";
    case 0xBB: return L"=";
    case 0xBC: return L",";
    case 0xBD: return L"-";
    case 0xBE: return L".";
    case 0xBF: return L"/";
    case 0xC0: return L"`";
    case 0xDB: return L"[";
    case 0xDC: return L"\\";
    case 0xDD: return L"]";
    case 0xDE: return L"'";
    default: {
      wchar_t buf[16];
      swprintf(buf, 16, L"0x%02X", vk);
      return buf;
    }
  }
}

}  // namespace

std::wstring CUIHotKeyEdit::FormatHotKey(WORD modifiers, WORD vk) {
  std::wstring out;
  const auto add = [&out](const wchar_t* part) {
    if (!out.empty()) out += L" + ";
    out += part;
  };
  if (modifiers & HOTKEYF_CONTROL) add(L"Ctrl");
  if (modifiers & HOTKEYF_SHIFT) add(L"Shift");
  if (modifiers & HOTKEYF_ALT) add(L"Alt");
  if (vk) add(KeyName(vk).c_str());
  return out.empty() ? std::wstring(L"\u65E0") : out;
}

void CUIHotKeyEdit::SetHotKey(WORD modifiers, WORD vk) {
  m_modifiers = modifiers;
  m_vk = vk;
  if (m_hWnd) Invalidate();
}

WORD CUIHotKeyEdit::HeldModifiers() {
  WORD m = 0;
  if (GetKeyState(VK_SHIFT) < 0) m |= HOTKEYF_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) m |= HOTKEYF_CONTROL;
  if (GetKeyState(VK_MENU) < 0) m |= HOTKEYF_ALT;
  return m;
}

void CUIHotKeyEdit::Change(WORD modifiers, WORD vk) {
  if (modifiers == m_modifiers && vk == m_vk) return;
  SetHotKey(modifiers, vk);
  SendCommand(HOTKEY_NOTIFY_CHANGE);
}

void CUIHotKeyEdit::OnKeyDown(UINT vk) {
  const WORD mods = HeldModifiers();
  if (IsModifierKey(vk)) {
    // Only modifiers so far: shown, no key yet.
    Change(mods, 0);
  } else if ((vk == VK_BACK || vk == VK_DELETE) && mods == 0) {
    Change(0, 0);
  } else {
    Change(mods, static_cast<WORD>(vk));
  }
}

void CUIHotKeyEdit::OnKeyUp(UINT vk) {
  // Releasing a modifier before any key: the shown modifiers follow.
  if (m_vk == 0 && IsModifierKey(vk)) Change(HeldModifiers(), 0);
}

HRESULT CUIHotKeyEdit::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                     LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  switch (id) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (IsEnabledControl()) OnKeyDown(static_cast<UINT>(wParam));
      *result = 0;
      *handled = TRUE;
      return S_OK;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (IsEnabledControl()) OnKeyUp(static_cast<UINT>(wParam));
      *result = 0;
      *handled = TRUE;
      return S_OK;
    case WM_CHAR:
    case WM_SYSCHAR:
      *result = 0;
      *handled = TRUE;
      return S_OK;
    case WM_SETFOCUS:
      m_focused = true;
      Invalidate();
      break;
    case WM_KILLFOCUS:
      m_focused = false;
      if (m_hWnd) Invalidate();
      break;
    case WM_LBUTTONDOWN:
      if (m_hWnd && IsEnabledControl() && GetFocus() != m_hWnd) SetFocus(m_hWnd);
      break;
    default:
      break;
  }
  return CUIControlBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

BOOL CUIHotKeyEdit::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  using qz::ui::controls::BagInteger;
  if (command == 172) {
    HRESULT hr = E_QZ_INVALIDARG;
    if (param) {
      SetHotKey(static_cast<WORD>(BagInteger(param, L"wModifiers")), static_cast<WORD>(BagInteger(param, L"wVirtualKeyCode")));
      hr = S_OK;
    }
    if (result) *result = hr;
    return SUCCEEDED(hr);
  }
  if (command == 171) {
    HRESULT hr = E_QZ_INVALIDARG;
    if (param) {
      _variant_t mods, vk;
      mods.vt = VT_UI2;
      mods.uiVal = m_modifiers;
      vk.vt = VT_UI2;
      vk.uiVal = m_vk;
      hr = param->SetValue(L"wResultModifiers", mods);
      if (SUCCEEDED(hr)) hr = param->SetValue(L"wResultVirtualKeyCode", vk);
    }
    if (result) *result = hr;
    return SUCCEEDED(hr);
  }
  return CUIControlBase::ProcessExecuteCommand(command, param, result);
}

HRESULT CUIHotKeyEdit::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(IsEnabledControl() ? qz::ui::controls::kFieldColor : 0xFFF4F4F4), xRect(*rect));
  const ARGB border = m_focused ? qz::ui::controls::kFocusBorderColor : qz::ui::controls::kBorderColor;
  g.DrawRectangle(xPen(border, 1), xRect(rect->left, rect->top, rect->right - 1, rect->bottom - 1));
  RECT text{rect->left + 4, rect->top + 1, rect->right - 4, rect->bottom - 1};
  qz::ui::controls::DrawControlText(dc, FormatHotKey(m_modifiers, m_vk), ControlFont(), text, 0, 1, false, true,
                                    IsEnabledControl() ? qz::ui::controls::kTextColor
                                                       : qz::ui::controls::kDisabledTextColor);
  return S_OK;
}

LONG CUIHotKeyEdit::GetAccName(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  _variant_t out(m_accName.c_str());
  *v = out.Detach();
  return S_OK;
}

LONG CUIHotKeyEdit::SetAccName(VARIANT v) {
  _variant_t copy(v);
  if (copy.vt != VT_BSTR) return E_INVALIDARG;
  m_accName = copy.bstrVal ? std::wstring(copy.bstrVal, SysStringLen(copy.bstrVal)) : std::wstring();
  return S_OK;
}

const CUIComponentPropertyMap2* CUIHotKeyEdit::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_ACCNAME, &CUIHotKeyEdit::GetAccName, &CUIHotKeyEdit::SetAccName);
    return m;
  }();
  return map;
}
