#include "ui/CheckBox.h"

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "ui/ResImageObject.h"
#include "ui/UIVariant.h"
#include "win/Edit.h"

using qz::ui::controls::DrawControlText;
using qz::ui::controls::DrawStripCell;

CUICheckBox::CUICheckBox() { m_transparent = true; }

CUICheckBox::~CUICheckBox() {
  if (m_strip) m_strip->Release();
}

void CUICheckBox::SetCheck(UINT state) {
  if (state > BST_INDETERMINATE) state = BST_CHECKED;
  if (state == m_check) return;
  m_check = state;
  if (m_hWnd) Invalidate();
}

int CUICheckBox::GetCell() const {
  int look = !IsEnabledControl() ? 3 : IsPressed() ? 2 : IsHot() ? 1 : 0;
  return look + 4 * static_cast<int>(m_check);
}

void CUICheckBox::OnClick() {
  SetCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  SendCommand(BN_CLICKED);
}

void CUICheckBox::OnCaptionChanged() {
  CUIControlBase::OnCaptionChanged();
  if (m_hWnd) Invalidate();
}

HRESULT CUICheckBox::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  if (id == WM_CHAR && wParam == L' ') {
    if (IsEnabledControl()) OnClick();
    *result = 0;
    *handled = TRUE;
    return S_OK;
  }
  return CUIControlBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

void CUICheckBox::LoadStrip() {
  if (!m_strip) m_strip = CResImageObject::_CreateInstance();
  if (m_stripPath.empty())
    m_strip->ReleaseResource();
  else
    m_strip->SetXImage(m_stripPath.c_str(), FALSE, TRUE, 12);
}

HRESULT CUICheckBox::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  if (!m_strip) LoadStrip();
  const int top = rect->top + (rect->bottom - rect->top - kBoxSize) / 2;
  xRect box(rect->left, top, rect->left + kBoxSize, top + kBoxSize);
  if (!DrawStripCell(dc, m_strip->GetXImage(), 12, GetCell(), box)) {
    // Plain box: a frame, a tick for checked, a square for mixed.
    xGraphics g(dc);
    const bool enabled = IsEnabledControl();
    g.FillRectangle(xBrushSolid(enabled ? (IsHot() ? qz::ui::controls::kHoverColor : 0xFFFFFFFF) : 0xFFF2F2F2), box);
    g.DrawRectangle(xPen(enabled ? 0xFF7A8795 : 0xFFC8C8C8, 1), xRect(box.left, box.top, box.right - 1, box.bottom - 1));
    const ARGB mark = enabled ? 0xFF2A6FBF : 0xFFA0A0A0;
    if (m_check == BST_CHECKED) {
      xPen pen(mark, 2);
      g.DrawLine(pen, box.left + 3, box.top + 7, box.left + 6, box.top + 10);
      g.DrawLine(pen, box.left + 6, box.top + 10, box.left + 11, box.top + 4);
    } else if (m_check == BST_INDETERMINATE) {
      g.FillRectangle(xBrushSolid(mark), xRect(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4));
    }
  }
  COLORREF own = GetTextColor();
  ARGB color = !IsEnabledControl()      ? qz::ui::controls::kDisabledTextColor
               : own != CLR_INVALID_COLOR ? qz::ui::controls::ArgbOf(own)
                                          : qz::ui::controls::kTextColor;
  RECT text{rect->left + kBoxSize + 6, rect->top, rect->right, rect->bottom};
  DrawControlText(dc, GetWindowName(), ControlFont(), text, 0, 1, false, true, color);
  return S_OK;
}

LONG CUICheckBox::GetCheckProp(VARIANT* v) { return qz::ui::detail::WriteLong(v, static_cast<LONG>(m_check)); }
LONG CUICheckBox::SetCheckProp(VARIANT v) {
  if (v.vt == VT_BOOL) {
    SetCheck(v.boolVal ? BST_CHECKED : BST_UNCHECKED);
    return S_OK;
  }
  LONG state = 0;
  HRESULT hr = qz::ui::detail::ReadLong(v, &state);
  if (FAILED(hr)) return hr;
  if (state < 0 || state > 2) {
    if (state != -1) return E_QZ_INVALIDARG;
    state = 1;  // a true written as a number
  }
  SetCheck(static_cast<UINT>(state));
  return S_OK;
}

LONG CUICheckBox::GetStripPath(VARIANT* v) { return qz::ui::detail::WriteString(v, m_stripPath); }
LONG CUICheckBox::SetStripPath(VARIANT v) {
  HRESULT hr = qz::ui::detail::ReadString(v, &m_stripPath);
  if (FAILED(hr)) return hr;
  LoadStrip();
  if (m_hWnd) Invalidate();
  return S_OK;
}

const CUIComponentPropertyMap2* CUICheckBox::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_CHECK, &CUICheckBox::GetCheckProp, &CUICheckBox::SetCheckProp);
    m->Add(qz::ui::UIPROP_CHECKBOXIMAGE, &CUICheckBox::GetStripPath, &CUICheckBox::SetStripPath);
    m->Add(qz::ui::UIPROP_TEXT, &CUICheckBox::GetCaption, &CUICheckBox::SetCaption);
    return m;
  }();
  return map;
}
