#include "ui/ComboBox.h"

#include <algorithm>

#include "draw/XBrush.h"
#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "draw/XImage.h"
#include "draw/XPen.h"
#include "ui/ResImageObject.h"

using qz::ui::controls::BagInteger;
using qz::ui::controls::BagString;
using qz::ui::controls::DrawControlText;

// The open list: a top-level popup under the field that keeps the mouse
// captured, so that a press outside it closes it.
class CUIComboList final : public CWindowComponentBase {
 public:
  explicit CUIComboList(CUIComboBox* owner) : m_owner(owner) {}

  void Forget() { m_owner = nullptr; }
  int HoverRow() const { return m_hover; }

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override {
    if (!result || !handled) return E_FAIL;
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client{};
    if (m_hWnd) GetClientRect(m_hWnd, &client);
    switch (id) {
      case WM_MOUSEMOVE: {
        const int row = PtInRect(&client, pt) ? pt.y / CUIComboBox::kRowHeight : -1;
        if (row != m_hover) {
          m_hover = row;
          Invalidate();
        }
        *result = 0;
        *handled = TRUE;
        return S_OK;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        if (!PtInRect(&client, pt)) Close(-1);
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_LBUTTONUP:
        if (PtInRect(&client, pt)) Close(pt.y / CUIComboBox::kRowHeight);
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_CAPTURECHANGED:
        if (m_hWnd && reinterpret_cast<HWND>(lParam) != m_hWnd) Close(-1);
        break;
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) Close(-1);
        break;
      default:
        break;
    }
    return CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
  }

  HRESULT UIDrawClient(HDC, const RECT* rect, xDC* dc) override {
    if (!dc || !rect || !m_owner) return S_OK;
    xGraphics g(dc);
    g.FillRectangle(xBrushSolid(qz::ui::controls::kFieldColor), xRect(*rect));
    const auto& entries = m_owner->Entries();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      RECT row{rect->left + 1, i * CUIComboBox::kRowHeight, rect->right - 1, (i + 1) * CUIComboBox::kRowHeight};
      if (row.top >= rect->bottom) break;
      const bool hot = i == m_hover || (m_hover < 0 && i == m_owner->GetSel());
      if (hot) g.FillRectangle(xBrushSolid(qz::ui::controls::kSelectionColor), xRect(row));
      RECT text = row;
      text.left += 5;
      DrawControlText(dc, entries[i], m_owner->ControlFont(), text, 0, 1, false, true,
                      qz::ui::controls::kTextColor);
    }
    g.DrawRectangle(xPen(qz::ui::controls::kBorderColor, 1),
                    xRect(rect->left, rect->top, rect->right - 1, rect->bottom - 1));
    return S_OK;
  }

 private:
  void Close(int row) {
    CUIComboBox* owner = m_owner;
    m_owner = nullptr;
    if (!owner) return;
    SelfRef hold(this);
    if (row >= 0 && row < static_cast<int>(owner->Entries().size()))
      owner->PickFromList(row);
    else
      owner->ShowDropDown(false);
  }

  CUIComboBox* m_owner;
  int m_hover = -1;
};

CUIComboBox::CUIComboBox() = default;

CUIComboBox::~CUIComboBox() {
  ShowDropDown(false);
  if (m_arrow) m_arrow->Release();
}

HWND CUIComboBox::GetListWindow() const { return m_list ? m_list->GetHWND() : nullptr; }

void CUIComboBox::ShowDropDown(bool show) {
  if (!show) {
    if (!m_list) return;
    CUIComboList* list = m_list;
    m_list = nullptr;
    list->Forget();
    if (HWND w = list->GetHWND(); w && GetCapture() == w) ReleaseCapture();
    list->DestroyComponent();
    list->Release();
    if (m_hWnd) Invalidate();
    return;
  }
  if (m_list || !m_hWnd || m_entries.empty()) return;
  RECT r{};
  GetWindowRect(m_hWnd, &r);
  const int rows = std::min<int>(static_cast<int>(m_entries.size()), kMaxRows);
  auto* list = new CUIComboList(this);
  list->InternalSetClass(L"ComboList");
  list->InternalAddRef();
  IXParam* bag = nullptr;
  if (FAILED(CreateXParam(&bag))) {
    list->Release();
    return;
  }
  bag->SetValue(L"Left", _variant_t(static_cast<LONG>(r.left)));
  bag->SetValue(L"Top", _variant_t(static_cast<LONG>(r.bottom)));
  bag->SetValue(L"Width", _variant_t(static_cast<LONG>(r.right - r.left)));
  bag->SetValue(L"Height", _variant_t(static_cast<LONG>(rows * kRowHeight + 1)));
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  bag->SetValue(L"ExStyle", _variant_t(static_cast<LONG>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST)));
  const HRESULT hr = list->CreateComponent(bag);
  bag->Release();
  if (FAILED(hr) || !list->GetHWND()) {
    list->Release();
    return;
  }
  m_list = list;
  SetCapture(list->GetHWND());
  Invalidate();
}

void CUIComboBox::PickFromList(int index) {
  SelfRef hold(this);
  ShowDropDown(false);
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
  m_sel = index;
  if (m_hWnd) Invalidate();
  NotifyCommand(COMBO_SELCHANGE);
}

void CUIComboBox::OnClick() { ShowDropDown(!IsDropped()); }

void CUIComboBox::DestroyComponentWindow() {
  ShowDropDown(false);
  CUIControlBase::DestroyComponentWindow();
}


BOOL CUIComboBox::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT hr = S_OK;
  switch (command) {
    case kCmdGetSel:
      if (param) hr = param->SetValue(L"Result", _variant_t(static_cast<LONG>(m_sel)));
      break;
    case kCmdSetSel: {
      const LONG_PTR i = BagInteger(param, L"Select", -1);
      m_sel = (i >= 0 && i < static_cast<LONG_PTR>(m_entries.size())) ? static_cast<int>(i) : -1;
      if (m_hWnd) Invalidate();
      break;
    }
    case kCmdAddString:
      m_entries.push_back(BagString(param, L"SzString"));
      if (m_hWnd) Invalidate();
      break;
    case kCmdGetText: {
      const LONG_PTR i = BagInteger(param, L"Index", -1);
      if (!param || i < 0 || i >= static_cast<LONG_PTR>(m_entries.size())) {
        hr = E_INVALIDARG;
        break;
      }
      hr = param->SetString(L"SzText", m_entries[static_cast<size_t>(i)].c_str());
      break;
    }
    case kCmdFindString: {
      if (!param) {
        hr = E_INVALIDARG;
        break;
      }
      const LONG_PTR after = BagInteger(param, L"StartAfter", -1);
      const std::wstring text = BagString(param, L"SzString");
      LONG found = -1;
      for (size_t i = after < 0 ? 0 : static_cast<size_t>(after) + 1; i < m_entries.size(); ++i) {
        if (m_entries[i] == text) {
          found = static_cast<LONG>(i);
          break;
        }
      }
      hr = param->SetValue(L"Result", _variant_t(found));
      break;
    }
    case kCmdGetCount:
      if (param) hr = param->SetValue(L"Result", _variant_t(static_cast<LONG>(m_entries.size())));
      break;
    default:
      return CUIControlBase::ProcessExecuteCommand(command, param, result);
  }
  if (result) *result = hr;
  return TRUE;
}

HRESULT CUIComboBox::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  xGraphics g(dc);
  const xRect field(*rect);
  g.FillRectangle(xBrushSolid(IsEnabledControl() ? qz::ui::controls::kFieldColor : 0xFFF2F2F2), field);
  const ARGB edge = (IsHot() || IsDropped()) ? qz::ui::controls::kFocusBorderColor : qz::ui::controls::kBorderColor;
  g.DrawRectangle(xPen(edge, 1), xRect(field.left, field.top, field.right - 1, field.bottom - 1));
  // The arrow in a box at the right end.
  const int box = std::min<LONG>(16, field.Height());
  const xRect arrowBox(field.right - box - 1, field.top + 1, field.right - 1, field.bottom - 1);
  if (IsHot() || IsDropped()) g.FillRectangle(xBrushSolid(qz::ui::controls::kHoverColor), arrowBox);
  if (!m_arrow) {
    m_arrow = CResImageObject::_CreateInstance();
    m_arrow->SetXImage(kArrowImage, FALSE, TRUE, 1);
  }
  const xImage* arrow = m_arrow ? m_arrow->GetXImage() : nullptr;
  if (arrow) {
    const int w = arrow->GetWidth(), h = arrow->GetHeight();
    g.DrawImage(arrow, arrowBox.left + (arrowBox.Width() - w) / 2, arrowBox.top + (arrowBox.Height() - h) / 2);
  } else {
    const int cx = (arrowBox.left + arrowBox.right) / 2, cy = (arrowBox.top + arrowBox.bottom) / 2;
    const xPoint tri[3] = {xPoint(cx - 4, cy - 2), xPoint(cx + 4, cy - 2), xPoint(cx, cy + 3)};
    g.FillPolygon(xBrushSolid(qz::ui::controls::kTextColor), tri, 3);
  }
  if (m_sel >= 0 && m_sel < static_cast<int>(m_entries.size())) {
    RECT text{field.left + 4, field.top, arrowBox.left - 2, field.bottom};
    DrawControlText(dc, m_entries[m_sel], ControlFont(), text, 0, 1, false, true,
                    IsEnabledControl() ? qz::ui::controls::kTextColor : qz::ui::controls::kDisabledTextColor);
  }
  return S_OK;
}

const CUIComponentPropertyMap2* CUIComboBox::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    return m;
  }();
  return map;
}
