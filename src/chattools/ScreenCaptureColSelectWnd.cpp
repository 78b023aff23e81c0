/*
 * Draws and runs the strip on which the user picks a pen width and a colour. The creation bag
 * chooses the layout and the preview shape; GroupLefts turns the layout into left edges, and the
 * painting, the click areas and the colour cells all start from these, so they have to change
 * together. A click updates the colour or the width, and Announce then sends both on the bus,
 * where CScreenCaptureComponent reads them. The cells are laid out at the first window creation,
 * so the item sizes must be set before it.
 */
#include "chattools/ScreenCaptureColSelectWnd.h"

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "frame/LogChannels.h"
#include "frame/NodeHelpers.h"
#include "frame/VariantHelpers.h"
#include "win/AtlDlgs.h"

static CRuntimeUIComponentImpl<CScreenCaptureColSelectWnd> s_registerScreenCaptureColSelectWnd;

namespace {

constexpr ARGB kBackground = 0xFFECFFFF;
// Handed over as 0x00FF8000 (no alpha): drawn as the opaque orange it names.
constexpr ARGB kFrame = 0xFFFF8000;
constexpr ARGB kChoiceOutline = 0xFF9BCDFF;

// A bag value read as an int; 0 when missing or unreadable.
int BagInt(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  if (!bag || bag->GetValue(name, &v) != S_OK) return 0;
  try {
    return VariantToInt(v);
  } catch (const _com_error&) {
    return 0;
  }
}

void DrawStretched(xGraphics& g, const ImageHolder& image, const xRect& dst) {
  // Without an image nothing is drawn: a picture that did not load leaves a gap and the rest of
  // the strip still paints.
  const xImage* img = image.Get() ? image->GetXImage() : nullptr;
  if (img) g.DrawImage(img, dst);
}

}  // namespace

CScreenCaptureColSelectWnd::CScreenCaptureColSelectWnd() {
  m_splitter->SetXImage(L"ScreenCapture\\spliter.png", FALSE, TRUE, 1);
  m_dot->SetXImage(L"ScreenCapture\\dot.png", FALSE, TRUE, 1);
  m_moreImage->SetXImage(L"ScreenCapture\\morecolor.png", FALSE, TRUE, 1);
}

void CScreenCaptureColSelectWnd::AddClassProperties(CUIComponentPropertyMap2& map) {
  using C = CScreenCaptureColSelectWnd;
  static const UIPropertyItem items[] = {
      {307, L"ItemXMargin", UIPropGetOf(&C::GetNothing), UIPropSetOf(&C::SetItemXMargin), 0},
      {308, L"ItemYMargin", UIPropGetOf(&C::GetNothing), UIPropSetOf(&C::SetItemYMargin), 0},
      {306, L"ItemWidth", UIPropGetOf(&C::GetNothing), UIPropSetOf(&C::SetItemWidth), 0},
      {302, L"ItemHeight", UIPropGetOf(&C::GetNothing), UIPropSetOf(&C::SetItemHeight), 0},
  };
  map.AddArray(items);
}

// Answers S_OK and leaves the variant as it was, since these properties can only be set.
LONG CScreenCaptureColSelectWnd::GetNothing(VARIANT* v) {
  (void)v;
  return S_OK;
}

LONG CScreenCaptureColSelectWnd::SetItemXMargin(VARIANT v) { return SetInt(L"ItemXMargin", m_itemXMargin, v); }
LONG CScreenCaptureColSelectWnd::SetItemYMargin(VARIANT v) { return SetInt(L"ItemYMargin", m_itemYMargin, v); }
LONG CScreenCaptureColSelectWnd::SetItemWidth(VARIANT v) { return SetInt(L"ItemWidth", m_itemWidth, v); }
LONG CScreenCaptureColSelectWnd::SetItemHeight(VARIANT v) { return SetInt(L"ItemHeight", m_itemHeight, v); }

HRESULT CScreenCaptureColSelectWnd::InternalCreate(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  // Both fall back to 0 when missing: layout 0 shows all three groups, and shape 0 matches no case
  // in DrawPreviewShape, so the preview stays blank.
  m_kind = BagInt(bag, L"ExStyle");
  m_shape = BagInt(bag, L"Style");
  // The rest of the bag, without the two.
  IXParamPtr rest;
  try {
    rest = NewXParamPtr();
    IXParamIterator* raw = nullptr;
    bag->GetIterator(&raw);
    CComPtr<IXParamIterator> it;
    it.Attach(raw);
    for (VARIANT_BOOL end = VARIANT_FALSE; it && SUCCEEDED(it->Next(&end)) && end == VARIANT_FALSE;) {
      _bstr_t name;
      it->GetName(name.GetAddress());
      if (_wcsicmp(name, L"ExStyle") == 0 || _wcsicmp(name, L"Style") == 0) continue;
      // The parent is an interface, so it is carried over with GetInterface and SetInterface
      // instead of as a plain variant.
      if (_wcsicmp(name, L"ParentComponent") == 0) {
        CComPtr<IUnknown> parent;
        bag->GetInterface(L"ParentComponent", &parent);
        rest->SetInterface(L"ParentComponent", parent);
        continue;
      }
      _variant_t value;
      it->GetValue(&value);
      rest->SetValue(name, value);
    }
  } catch (const _com_error& e) {
    return e.Error();
  }
  return CWTLWindowComponentImpl<CScreenCaptureColSelectWnd>::InternalCreate(rest);
}

// Each group's left edge is the sum of the widths before it: the preview takes 46 pixels and the
// pen widths 84. Layout 0 therefore puts the widths at 46 and the colours at 46 + 84 = 130.
void CScreenCaptureColSelectWnd::GroupLefts(int* preview, int* thickness, int* colors) const {
  switch (m_kind) {
    case kPreviewThicknessColors:
      *preview = 0, *thickness = 46, *colors = 130;
      break;
    case kPreviewColors:
      *preview = 0, *thickness = -1, *colors = 46;
      break;
    default:  // a kind the capture never passes paints as kind 2
      *preview = -1, *thickness = 0, *colors = 84;
      break;
  }
}

void CScreenCaptureColSelectWnd::ComputeRects() {
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  const LONG h = client.bottom;
  int preview = 0, thickness = 0, colors = 0;
  GroupLefts(&preview, &thickness, &colors);
  // Choices are 22 pixels wide and 25 apart. With the group at 46 the first spans 54 to 76 and the
  // second 79 to 101. Without the group the rectangles are empty, and PtInRect finds no point in
  // an empty rectangle, so hover and click need no check of the layout.
  for (int k = 1; k <= 3; ++k) {
    m_choices[k - 1] = thickness < 0 ? RECT{0, 0, 0, 0}
                                     : RECT{thickness + 8 + 25 * (k - 1), 6, thickness + 30 + 25 * (k - 1), h - 6};
  }
  m_more = RECT{colors + 140, 14, colors + 150, h - 6};
}

HRESULT CScreenCaptureColSelectWnd::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                                            UINT_PTR id, LPVOID param) {
  (void)name;
  // Guarded so that creating the window again keeps the cells, their selection and the preview
  // colour.
  if (!m_laidOut) {
    int preview = 0, thickness = 0, colors = 0;
    GroupLefts(&preview, &thickness, &colors);
    const POINT first{colors + 10, 6};
    m_colors.Layout(&first, m_itemXMargin.value, m_itemYMargin.value, m_itemWidth.value, m_itemHeight.value);
    m_preview.SetRect(RECT{10, 6, 36, 32});
    // A COLORREF has red in its low byte, so this is red, the same as the initial m_color.
    m_preview.SetColor(0x0000FF);
    m_laidOut = true;
  }
  // The caller's name is replaced by a fixed window text. CScreenCaptureComponent::OnActivate
  // compares that text to tell this window from others, so the two literals must stay equal.
  PickerWindowStyle(parent, 0, &style, &exStyle);
  HRESULT hr = CWTLWindowComponentImpl<CScreenCaptureColSelectWnd>::_Create(parent, rect, L"qzColorSelWnd", style,
                                                                            exStyle, id, param);
  if (SUCCEEDED(hr)) ComputeRects();
  return hr;
}

HRESULT CScreenCaptureColSelectWnd::OnPostCreate() {
  ::SetFocus(m_hWnd);
  return S_OK;
}

void CScreenCaptureColSelectWnd::DrawPreviewShape(xGraphics& g) const {
  const xRect r(m_preview.GetRect());
  const ARGB color = ColorRefToArgb(m_preview.GetColor());
  // The pen is twice the chosen width, the same doubling SetPenColorThick applies for the engine,
  // so width 3 previews as 6.
  const xPen pen(color, static_cast<float>(2 * m_thickness));
  switch (m_shape) {
    case kRectangle:
      g.DrawRectangle(pen, r);
      break;
    case kEllipse:
      g.SetSmoothLevel(3);
      g.DrawEllipse(pen, r);
      g.SetSmoothLevel(0);
      break;
    case kArrow: {
      // For the preview rectangle 10, 6, 36, 32 the head is the triangle (36, 6), (36, 14), (28,
      // 6), and the shaft runs from (10, 32) to (34, 8). The shaft's pen is fixed at 2, so the
      // chosen width does not alter the arrow.
      const xPoint head[3] = {xPoint(r.right, r.top), xPoint(r.right, r.top + 8), xPoint(r.right - 8, r.top)};
      g.FillPolygon(xBrushSolid(color), head, 3);
      g.DrawLine(xPen(color, 2), r.left, r.bottom, r.right - 2, r.top + 2);
      break;
    }
    default:
      break;
  }
}

HRESULT CScreenCaptureColSelectWnd::UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) {
  (void)hdc;
  (void)rect;
  if (!dc) return S_OK;
  // Recomputed at each paint, so the click areas follow the window's present height.
  ComputeRects();
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(kBackground), xRect(client));
  g.Draw3dRect(xRect(client), kFrame, kFrame);
  int preview = 0, thickness = 0, colors = 0;
  GroupLefts(&preview, &thickness, &colors);
  auto splitter = [&](int s) { DrawStretched(g, m_splitter, xRect(s, 8, s + 2, 36)); };
  if (preview >= 0) {
    DrawPreviewShape(g);
    splitter(preview + 46);
  }
  if (thickness >= 0) {
    for (int k = 1; k <= 3; ++k) {
      // The hovered and the selected width are both outlined, so two frames can show at once.
      if (k != m_hovered && k != m_thickness) continue;
      const RECT& c = m_choices[k - 1];
      g.DrawRectangle(xPen(kChoiceOutline, 1), xRect(c.left, c.top, c.right - 1, c.bottom - 1));
    }
    const int x = thickness;
    DrawStretched(g, m_dot, xRect(x + 15, 17, x + 25, 21));
    DrawStretched(g, m_dot, xRect(x + 40, 15, x + 50, 23));
    DrawStretched(g, m_dot, xRect(x + 65, 13, x + 75, 25));
    splitter(x + 84);
  }
  m_colors.DrawCells(dc);
  DrawStretched(g, m_moreImage, xRect(colors + 140, 13, colors + 153, 26));
  return S_OK;
}

void CScreenCaptureColSelectWnd::Announce() {
  try {
    IXParamPtr bag = NewCoreXParamPtr();
    XParamNodePtr root;
    ThrowIfFailed(bag->GetRoot(&root));
    const LONG color = static_cast<LONG>(m_color);
    const LONG thick = m_thickness;
    // The two field names are a contract with CScreenCaptureComponent::ProcessBusMsgMap, which
    // ignores the message unless it can read both. The width goes out as 1 to 3, not yet doubled.
    XParamNodeWriter colorField(L"m_color", root);
    ThrowIfFailed(WriteNamedLong(colorField, {nullptr, &color}));
    XParamNodeWriter thickField(L"m_nThick", root);
    ThrowIfFailed(WriteNamedLong(thickField, {nullptr, &thick}));
    SendBusMsg(GetMsgBus(L""), kCaptureColorFinishMsg, bag, nullptr);
  } catch (const _com_error& e) {
    WriteLog(g_logScreenCaptureColSelect, 4, L"CScreenCaptureColSelectWnd::Announcefailed: 0x%08X", e.Error());
  }
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CScreenCaptureColSelectWnd::OnMouseMoveAt(POINT pt) {
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  // 0 stands for no choice, so leaving the choices removes the hover outline.
  m_hovered = 0;
  for (int k = 1; k <= 3; ++k) {
    if (::PtInRect(&m_choices[k - 1], pt)) {
      m_hovered = k;
      break;
    }
  }
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CScreenCaptureColSelectWnd::OnClick(POINT pt) {
  ColorHitResult hit = m_colors.HitTest(pt);
  if (hit.found) {
    // The old selection is cleared first so that one cell at most stays marked.
    m_colors.ClearSelection();
    m_colors.Select(hit.index);
    COLORREF c = 0;
    hit.cell->GetColor(&c);
    m_preview.SetColor(c);
    m_color = c;
    Announce();
    return;
  }
  for (int k = 1; k <= 3; ++k) {
    if (!::PtInRect(&m_choices[k - 1], pt)) continue;
    m_thickness = k;
    Announce();
    break;
  }
  if (::PtInRect(&m_more, pt)) {
    // The dialog opens on the colour now shown in the preview.
    CColorDialog dialog(m_preview.GetColor(), CC_RGBINIT | CC_FULLOPEN);
    if (dialog.DoModal(::GetActiveWindow()) == IDOK) m_color = dialog.GetColor();
    m_preview.SetColor(m_color);
    Announce();
  }
}

HRESULT CScreenCaptureColSelectWnd::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam,
                                                  LPARAM lParam, LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  // Unpacked for every message but used by the mouse cases alone; the macros keep the sign, so
  // points left of or above the window stay negative.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (id) {
    case WM_ERASEBKGND:
      *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
      return S_OK;
    case WM_MOUSEMOVE:
      OnMouseMoveAt(pt);
      return S_OK;
    case WM_LBUTTONUP:
      OnClick(pt);
      return S_OK;
    case WM_DESTROY:
      return S_OK;
    default:
      return CWTLWindowComponentImpl<CScreenCaptureColSelectWnd>::DispatchEvent(source, id, hwnd, wParam, lParam,
                                                                                result, handled);
  }
}

BOOL CScreenCaptureColSelectWnd::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (command == kCommandRepaint) {
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    if (result) *result = S_OK;
    return TRUE;
  }
  if (command != kCommandSelectColor)
    return CWTLWindowComponentImpl<CScreenCaptureColSelectWnd>::ProcessExecuteCommand(command, param, result);
  COLORREF color = 0;
  const HRESULT hr = ReadPreselectColor(param, &color);
  // A colour that SelectColor does not accept leaves the preview unchanged, while the command
  // still succeeds. Nothing is announced, because the choice came from outside the strip.
  if (SUCCEEDED(hr) && m_colors.SelectColor(color)) {
    m_preview.SetColor(color);
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  }
  if (result) *result = hr;
  return SUCCEEDED(hr);
}
