/*
 * Runs a popup with two colour grids and a preview. _Create lays the grids out before the window
 * exists, and OnPostCreate adds the labels. DispatchEvent then turns mouse moves into OnHover,
 * button releases into OnClick and the link's command into OnMoreColors. These work on the same
 * two grids and preview, which UIDrawClient paints. WM_DESTROY writes the saved colours to the
 * settings, whether a click or a loss of focus ended the window.
 */
#include "chattools/ColorSelWindow.h"

#include "chattools/ChatToolsLog.h"
#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "frame/NodeHelpers.h"
#include "frame/VariantHelpers.h"
#include "ui/UICallHelper.h"
#include "ui/UIHelper.h"
#include "win/AtlDlgs.h"

static CRuntimeUIComponentImpl<CColorSelWindow> s_registerColorSelWindow;

void CColorSelWindow::AddClassProperties(CUIComponentPropertyMap2& map) {
  static const UIPropertyItem items[] = {
      {307, L"ItemXMargin", UIPropGetOf(&CColorSelWindow::GetNothing), UIPropSetOf(&CColorSelWindow::SetItemXMargin), 0},
      {308, L"ItemYMargin", UIPropGetOf(&CColorSelWindow::GetNothing), UIPropSetOf(&CColorSelWindow::SetItemYMargin), 0},
      {306, L"ItemWidth", UIPropGetOf(&CColorSelWindow::GetNothing), UIPropSetOf(&CColorSelWindow::SetItemWidth), 0},
      {302, L"ItemHeight", UIPropGetOf(&CColorSelWindow::GetNothing), UIPropSetOf(&CColorSelWindow::SetItemHeight), 0},
      {53, L"BorderColor", UIPropGetOf(&CColorSelWindow::GetNothing), UIPropSetOf(&CColorSelWindow::SetBorderColor), 0},
  };
  map.AddArray(items);
}

// Reading one of these properties succeeds but leaves the caller's variant as it was.
LONG CColorSelWindow::GetNothing(VARIANT* v) {
  (void)v;
  return S_OK;
}

// The margins and sizes take effect when _Create lays the grids out for the first time; this class
// does not lay them out again for a later value. The border colour is read at every paint.
LONG CColorSelWindow::SetItemXMargin(VARIANT v) { return SetInt(L"ItemXMargin", m_itemXMargin, v); }
LONG CColorSelWindow::SetItemYMargin(VARIANT v) { return SetInt(L"ItemYMargin", m_itemYMargin, v); }
LONG CColorSelWindow::SetItemWidth(VARIANT v) { return SetInt(L"ItemWidth", m_itemWidth, v); }
LONG CColorSelWindow::SetItemHeight(VARIANT v) { return SetInt(L"ItemHeight", m_itemHeight, v); }
LONG CColorSelWindow::SetBorderColor(VARIANT v) { return SetInt(L"BorderColor", m_borderColor, v); }

HRESULT CColorSelWindow::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                                 UINT_PTR id, LPVOID param) {
  (void)name;
  // Layout appends cells each time it runs, so a second _Create on the same object must not repeat
  // it.
  if (!m_laidOut) {
    // Laying the saved set out reads the saved colours now.
    const POINT stockOrigin{20, 20};
    // With the default sizes the six stock rows end at y = 20 + 5 * 21 + 16 = 141, above the
    // caption at 145. The two saved rows run from 170 to 207, above the preview at 213. These
    // origins are fixed, so larger cells or margins can make the parts overlap.
    const POINT savedOrigin{20, 170};
    m_stock.Layout(&stockOrigin, m_itemXMargin.value, m_itemYMargin.value, m_itemWidth.value, m_itemHeight.value);
    m_saved.Layout(&savedOrigin, m_itemXMargin.value, m_itemYMargin.value, m_itemWidth.value, m_itemHeight.value);
    m_preview.SetRect(RECT{20, 213, 60, 253});
    m_preview.SetColor(0xC0C0C0);
    m_laidOut = true;
  }
  // Replaces whatever styles the caller passed in; the caller's window name is ignored as well.
  PickerWindowStyle(parent, WS_EX_TOOLWINDOW, &style, &exStyle);
  return CWTLWindowComponentImpl<CColorSelWindow>::_Create(parent, rect, L"qzColorSelWnd", style, exStyle, id,
                                                           param);
}

HRESULT CColorSelWindow::OnPostCreate() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // The link is placed from the bottom right corner: a client area of 240 by 260 puts it at {160,
  // 234, 220, 250}. The caption has a fixed place between the two grids. Focus is taken last,
  // since WM_KILLFOCUS, which closes the popup, reaches only a window that had the focus.
  const LONG w = client.right;
  const LONG h = client.bottom;
  CreateLabel(kMoreColorLabel, RECT{w - 80, h - 26, w - 20, h - 10}, L"clrwindow.morecolor", 0x020A8368, true);
  CreateLabel(kCaptionLabel, RECT{20, 145, 120, 161}, L"clrwindow.customcolor", 0x000000, false);
  ::SetFocus(m_hWnd);
  return S_OK;
}

// A label that cannot be made is logged and left out; the popup still opens without it.
void CColorSelWindow::CreateLabel(LPCWSTR id, const RECT& rect, LPCWSTR textKey, COLORREF color, bool link) {
  try {
    IXParamPtr bag = NewXParamPtr();
    SetXParamID(bag, id);
    SetXParamLeft(bag, rect.left);
    SetXParamTop(bag, rect.top);
    SetXParamWidth(bag, rect.right - rect.left);
    SetXParamHeight(bag, rect.bottom - rect.top);
    CComPtr<IUIComponent> label;
    HRESULT hr = CUIHelper::CreateComponentQI(L"TextLabel", bag, this, IID_UIComponent,
                                              reinterpret_cast<void**>(&label));
    if (FAILED(hr) || !label) {
      WriteLog(g_logColorSelWindow, 4, L"CColorSelWindow::CreateLabel%s failed: 0x%08X", id, hr);
      return;
    }
    // A failed text lookup leaves this empty, and the label is still set up, with an empty text.
    _bstr_t text;
    try {
      text = GetLocalizedBstr(GetStringTable(L""), textKey);
    } catch (const _com_error&) {
    }
    CUICallHelper call(label);
    call.SetProperty(615, _variant_t(true));
    call.SetProperty(78, _variant_t(text.length() ? static_cast<LPCWSTR>(text) : L""));
    call.SetProperty(592, _variant_t(true));
    _variant_t colour;
    colour.vt = VT_UI4;
    colour.ulVal = color;
    call.SetProperty(552, colour);
    call.SetProperty(401, _variant_t(link));
    call.SetProperty(280, _variant_t(link));
    call.SetProperty(195, _variant_t(link));
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
  } catch (const _com_error& e) {
    WriteLog(g_logColorSelWindow, 4, L"CColorSelWindow::CreateLabel%s failed: 0x%08X", id, e.Error());
  }
}

HRESULT CColorSelWindow::UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) {
  (void)hdc;
  (void)rect;
  // Without a drawing context there is nothing to paint on, and that is not treated as an error.
  if (!dc) return S_OK;
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  // The white fill covers the whole client area, so it has to come before the border, the cells
  // and the preview.
  g.FillRectangle(xBrushSolid(0xFFFFFFFF), xRect(client));
  const ARGB border = ColorRefToArgb(static_cast<COLORREF>(m_borderColor.value));
  g.Draw3dRect(xRect(client), border, border);
  m_stock.DrawCells(dc);
  m_saved.DrawCells(dc);
  m_preview.Draw(dc);
  return S_OK;
}

// Both out values are written even on a miss, when `set` points to the saved grid; use them only
// after true.
bool CColorSelWindow::HitCell(POINT pt, CColorsRects** set, ColorHitResult* hit) {
  *hit = m_stock.HitTest(pt);
  *set = &m_stock;
  if (hit->found) return true;
  *hit = m_saved.HitTest(pt);
  *set = &m_saved;
  return hit->found;
}

void CColorSelWindow::Repaint() {
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  ::UpdateWindow(m_hWnd);
}

void CColorSelWindow::OnHover(POINT pt) {
  CColorsRects* set = nullptr;
  ColorHitResult hit;
  // Over a gap or an empty cell the last selection and preview stay, so the preview keeps the
  // colour last pointed at.
  if (!HitCell(pt, &set, &hit)) return;
  // The previous selection may be in either grid, so both are cleared to keep one selected cell
  // across the two.
  m_stock.ClearSelection();
  m_saved.ClearSelection();
  set->Select(hit.index);
  COLORREF color = 0;
  if (SUCCEEDED(hit.cell->GetColor(&color))) m_preview.SetColor(color);
  Repaint();
}

void CColorSelWindow::OnClick(POINT pt) {
  CColorsRects* set = nullptr;
  ColorHitResult hit;
  if (!HitCell(pt, &set, &hit)) return;
  COLORREF color = 0;
  // The colour is copied out before the window closes, so the message below does not depend on the
  // cells.
  hit.cell->GetColor(&color);
  // Closing saves the saved colours before anyone hears of the choice.
  ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
  // The popup is already closed here, so a failure to send can only be logged; the openers then
  // hear nothing.
  try {
    IXParamPtr bag = NewCoreXParamPtr();
    XParamNodePtr root;
    ThrowIfFailed(bag->GetRoot(&root));
    XParamNodeWriter writer(L"m_color", root);
    const LONG value = static_cast<LONG>(color);
    ThrowIfFailed(WriteNamedLong(writer, {nullptr, &value}));
    ThrowIfFailed(bag->SetInterface(kColorSenderField, static_cast<IUIComponent*>(this)));
    SendBusMsg(GetMsgBus(L""), kColorSelFinishMsg, bag, nullptr);
  } catch (const _com_error& e) {
    WriteLog(g_logColorSelWindow, 4, L"CColorSelWindow::OnClicksending the colour failed: 0x%08X", e.Error());
  }
}

void CColorSelWindow::OnMoreColors() {
  // The modal dialog takes the focus, and the WM_KILLFOCUS that follows would otherwise destroy
  // the popup beneath it.
  m_closeOnFocusLoss = false;
  CColorDialog dialog(m_preview.GetColor(), CC_RGBINIT | CC_FULLOPEN);
  if (dialog.DoModal(::GetActiveWindow()) == IDOK) {
    // The chosen colour only joins the saved cells. It is announced when the user clicks its cell,
    // and it reaches the settings when the window is destroyed.
    m_saved.AddColor(dialog.GetColor());
    Repaint();
  }
  m_closeOnFocusLoss = true;
}

HRESULT CColorSelWindow::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                       LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  // Has a meaning only for the mouse messages; for the others lParam is not a point and `pt` goes
  // unused.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (id) {
    case WM_ERASEBKGND:
      *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
      return S_OK;
    case WM_PAINT:
      return S_OK;  // the framework's pass drew UIDrawClient
    case WM_MOUSEMOVE:
      OnHover(pt);
      return S_OK;
    case WM_LBUTTONUP:
      OnClick(pt);
      return S_OK;
    case WM_KILLFOCUS:
      if (m_closeOnFocusLoss && m_hWnd) ::DestroyWindow(m_hWnd);
      return S_OK;
    case WM_DESTROY:
      m_saved.Save();
      return S_OK;
    case WM_COMMAND:
      // In this framework's WM_COMMAND, wParam carries a pointer to a UICommandInfo rather than a
      // packed control id. Commands from other components go on to the base class.
      if (IsComponentID(reinterpret_cast<const UICommandInfo*>(wParam), kMoreColorLabel)) {
        OnMoreColors();
        return S_OK;
      }
      break;
    default:
      break;
  }
  return CWTLWindowComponentImpl<CColorSelWindow>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

BOOL CColorSelWindow::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (command != kCommandSelectColor)
    return CWTLWindowComponentImpl<CColorSelWindow>::ProcessExecuteCommand(command, param, result);
  COLORREF color = 0;
  HRESULT hr = ReadPreselectColor(param, &color);
  // The saved grid is searched only when no stock cell matches. For example, 0x0000FF is found at
  // stock index 8, the first cell of the second row. A colour in neither grid changes nothing, yet
  // the command still reports success, because `hr` tells only whether the bag could be read.
  // Before _Create the grids are empty, so nothing can match.
  if (SUCCEEDED(hr) && (m_stock.SelectColor(color) || m_saved.SelectColor(color))) {
    m_preview.SetColor(color);
    if (m_hWnd) Repaint();
  }
  if (result) *result = hr;
  return SUCCEEDED(hr);
}
