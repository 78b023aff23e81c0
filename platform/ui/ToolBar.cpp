/*
 * Runs a row of windowless items inside one control window. Layout computes the rectangles from
 * the current children on each call, and hit testing, drawing and the position command share it,
 * so they agree without a cache. Mouse events move m_hot and m_pressed, and a release over the
 * pressed item goes through Click to the parent. Both pointers are plain, so code that hides an
 * item has to clear them.
 */
#include "ui/ToolBar.h"

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XImage.h"
#include "draw/XPen.h"
#include "ui/ResImageObject.h"
#include "ui/UIVariant.h"
#include "win/ComPtr.h"
#include "win/Edit.h"
#include "win/PathMap.h"

using qz::ui::controls::BagBool;
using qz::ui::controls::BagInteger;
using qz::ui::controls::BagString;

// ---- items ------------------------------------------------------------------------

namespace {
// The item's "Type"; not one of the framework's global names.
constexpr LONG kItemTypeProperty = 1102;
}  // namespace

CUIToolBarItem::CUIToolBarItem() = default;

CUIToolBarItem::~CUIToolBarItem() {
  if (m_image) m_image->Release();
}

// A rectangle with zero or negative width falls back to 22, so an item always takes up room.
int CUIToolBarItem::ItemWidth() const {
  const RECT& r = GetComponentRect();
  return r.right - r.left > 0 ? r.right - r.left : 22;
}

const xImage* CUIToolBarItem::Icon() const { return m_image ? m_image->GetXImage() : nullptr; }

LONG CUIToolBarItem::GetType(VARIANT* v) { return qz::ui::detail::WriteString(v, m_check ? L"Check" : L"Button"); }
LONG CUIToolBarItem::SetType(VARIANT v) {
  std::wstring type;
  HRESULT hr = qz::ui::detail::ReadString(v, &type);
  if (FAILED(hr)) return hr;
  // Any text other than "Check" makes a plain button and is read back as "Button".
  m_check = qz::paths::EqualsNoCase(type, L"Check");
  return S_OK;
}
LONG CUIToolBarItem::GetCheckedProp(VARIANT* v) { return qz::ui::detail::WriteBool(v, m_checked); }
LONG CUIToolBarItem::SetCheckedProp(VARIANT v) { return qz::ui::detail::ReadBool(v, &m_checked); }
LONG CUIToolBarItem::GetImagePath(VARIANT* v) { return qz::ui::detail::WriteString(v, m_imagePath); }
LONG CUIToolBarItem::SetImagePath(VARIANT v) {
  std::wstring path;
  HRESULT hr = qz::ui::detail::ReadString(v, &path);
  if (FAILED(hr)) return hr;
  m_imagePath = path;
  // The image object is made on first use, kept for later paths and released in the destructor. An
  // empty path frees just the resource it holds.
  if (!m_image) m_image = CResImageObject::_CreateInstance();
  if (path.empty())
    m_image->ReleaseResource();
  else
    m_image->SetXImage(path.c_str(), FALSE, TRUE, 1);
  return S_OK;
}

const CUIComponentPropertyMap2* CUIToolBarItem::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CNoneWindowComponentBase::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_IMAGE, &CUIToolBarItem::GetImagePath, &CUIToolBarItem::SetImagePath);
    const UIPropertyItem items[] = {
        {kItemTypeProperty, L"Type", UIPropGetOf(&CUIToolBarItem::GetType), UIPropSetOf(&CUIToolBarItem::SetType),
         0},
        {qz::ui::UIPROP_CHECK, L"Checked", UIPropGetOf(&CUIToolBarItem::GetCheckedProp),
         UIPropSetOf(&CUIToolBarItem::SetCheckedProp), 0},
    };
    m->AddArray(items);
    return m;
  }();
  return map;
}

// ---- the bar ------------------------------------------------------------------------

CUIToolBarItem* CUIToolBar::FindItem(LPCWSTR id) const {
  if (!id) return nullptr;
  for (IUIComponent* c : Children()) {
    // Children of other types are skipped; when two items share an id, the first one wins.
    auto* item = dynamic_cast<CUIToolBarItem*>(CUIComponent::FromInterface(c));
    if (item && qz::paths::EqualsNoCase(item->GetIDText(), id)) return item;
  }
  return nullptr;
}

// Places items from x = 2 with gaps of 2. In a client area 28 high, widths 22 and 30 give {2, 2,
// 24, 26} and {26, 2, 56, 26}. Without a window the client rectangle stays empty, so the bottoms
// lie above the tops and no point hits an item.
std::vector<CUIToolBar::Placed> CUIToolBar::Layout() const {
  std::vector<Placed> out;
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  int x = kFirstItemLeft;
  for (IUIComponent* c : Children()) {
    auto* item = dynamic_cast<CUIToolBarItem*>(CUIComponent::FromInterface(c));
    if (!item || !item->UIIsVisible()) continue;
    const int w = item->ItemWidth();
    out.push_back(Placed{item, RECT{x, client.top + 2, x + w, client.bottom - 2}});
    x += w + kItemGap;
  }
  return out;
}

CUIToolBarItem* CUIToolBar::ItemAt(POINT pt) const {
  for (const Placed& p : Layout())
    if (::PtInRect(&p.rect, pt)) return p.item;
  return nullptr;
}

// The two references keep the bar and the item alive while the parent handles the command, as that
// handler may remove either. The check flips before the event, so the handler reads the new state.
void CUIToolBar::Click(CUIToolBarItem* item) {
  SelfRef hold(this);
  CComPtr<IUIComponent> keep(static_cast<IUIComponent*>(item));
  if (item->IsCheckItem()) item->SetChecked(!item->IsChecked());
  if (m_hWnd) Invalidate();
  CUIComponent* parent = CUIComponent::FromInterface(UIGetParentComponent());
  if (!parent) return;
  // Lives on the stack, so the pointer passed in wParam is valid only during the call.
  UICommandInfo info{BN_CLICKED, m_hWnd, item->UIGetID()};
  LRESULT r = 0;
  parent->FireEvent(item, WM_COMMAND, parent->GetHWND(), reinterpret_cast<WPARAM>(&info),
                    reinterpret_cast<LPARAM>(m_hWnd), &r);
}

HRESULT CUIToolBar::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                  LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (id) {
    case WM_MOUSEMOVE: {
      CUIToolBarItem* hot = ItemAt(pt);
      if (hot != m_hot) {
        m_hot = hot;
        Invalidate();
      }
      break;
    }
    case WM_MOUSELEAVE:
      if (m_hot) {
        m_hot = nullptr;
        Invalidate();
      }
      break;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; treating it as a press lets both
    // clicks count.
    case WM_LBUTTONDBLCLK:
      m_pressed = IsEnabledControl() ? ItemAt(pt) : nullptr;
      // With the capture, a release outside the window still arrives here and ends the press.
      if (m_pressed && m_hWnd) ::SetCapture(m_hWnd);
      Invalidate();
      *result = 0;
      *handled = TRUE;
      return S_OK;
    case WM_LBUTTONUP: {
      // Copied first, because ReleaseCapture sends WM_CAPTURECHANGED, whose case below clears
      // m_pressed; the click would otherwise be lost.
      CUIToolBarItem* pressed = m_pressed;
      m_pressed = nullptr;
      if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
      Invalidate();
      if (pressed && ItemAt(pt) == pressed) Click(pressed);
      *result = 0;
      *handled = TRUE;
      return S_OK;
    }
    case WM_CAPTURECHANGED:
      m_pressed = nullptr;
      break;
    default:
      break;
  }
  return CUIControlBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

// TRUE means that the command was recognised, even when it failed; the outcome goes to result. A
// null param leaves item null, so the later branches can use param unchecked.
BOOL CUIToolBar::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (command != kCmdSetItemInfo && command != kCmdSetCheck && command != kCmdGetCheck && command != kCmdGetItemInfo)
    return CUIControlBase::ProcessExecuteCommand(command, param, result);
  HRESULT hr = S_OK;
  const std::wstring itemId = BagString(param, L"strItemID");
  CUIToolBarItem* item = param ? FindItem(itemId.c_str()) : nullptr;
  if (!item) {
    hr = param ? E_FAIL : E_INVALIDARG;
  } else if (command == kCmdSetItemInfo) {
    const DWORD mask = static_cast<DWORD>(BagInteger(param, L"dwMask", 0));
    if (mask & TBIF_VISIBILITY) {
      item->UIShowComponent(BagBool(param, L"bVisible", true) ? TRUE : FALSE);
      // A hidden item drops out of Layout, so a press or hover left on it would point at something
      // no longer shown.
      if (m_pressed == item) m_pressed = nullptr;
      if (m_hot == item) m_hot = nullptr;
      Invalidate();
    }
  } else if (command == kCmdSetCheck) {
    item->SetChecked(BagBool(param, L"bChecked", false));
    Invalidate();
  } else if (command == kCmdGetCheck) {
    hr = param->SetValue(L"bChecked", _variant_t(static_cast<LONG>(item->IsChecked() ? 1 : 0)));
  } else {
    // With the client origin at (100, 200) on the screen, an item at {2, 2, 24, 26} answers left
    // 102 and bottom 226. A hidden item keeps the zero rectangle and answers the origin itself.
    RECT r{0, 0, 0, 0};
    for (const Placed& p : Layout())
      if (p.item == item) r = p.rect;
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    param->SetValue(L"nItemLeft", _variant_t(static_cast<LONG>(r.left)));
    hr = param->SetValue(L"nItemBottom", _variant_t(static_cast<LONG>(r.bottom)));
  }
  if (result) *result = hr;
  return TRUE;
}

HRESULT CUIToolBar::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  xGraphics g(dc);
  for (const Placed& p : Layout()) {
    const xRect r(p.rect);
    // Dragging off the item while holding the button moves m_hot away, so the pressed look goes
    // until the pointer returns.
    const bool pressed = p.item == m_pressed && p.item == m_hot;
    const bool checked = p.item->IsChecked();
    if (pressed || checked) {
      g.FillRectangle(xBrushSolid(pressed ? 0xFFB8DAF5 : qz::ui::controls::kSelectionColor), r);
      g.DrawRectangle(xPen(qz::ui::controls::kFocusBorderColor, 1), xRect(r.left, r.top, r.right - 1, r.bottom - 1));
    } else if (p.item == m_hot) {
      g.FillRectangle(xBrushSolid(qz::ui::controls::kHoverColor), r);
      g.DrawRectangle(xPen(0xFF7DB3E8, 1), xRect(r.left, r.top, r.right - 1, r.bottom - 1));
    }
    if (const xImage* icon = p.item->Icon()) {
      const int w = static_cast<int>(icon->GetWidth()), h = static_cast<int>(icon->GetHeight());
      const int off = pressed ? 1 : 0;
      // A 16 pixel icon in a 22 pixel item starts 3 pixels in, or 4 while pressed.
      g.DrawImage(icon, r.left + (r.Width() - w) / 2 + off, r.top + (r.Height() - h) / 2 + off);
    } else {
      qz::ui::controls::DrawControlText(dc, p.item->GetWindowName(), ControlFont(), p.rect, 1, 1, false, true,
                                        qz::ui::controls::kTextColor);
    }
  }
  return S_OK;
}

const CUIComponentPropertyMap2* CUIToolBar::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CUIControlBase::GetStaticPropertyMap2());
    return m;
  }();
  return map;
}
