#include "ui/PopupMenu.h"

#include <algorithm>

#include "draw/XBrush.h"
#include "draw/XFont.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "ui/ControlBase.h"
#include "ui/Controls.h"
#include "ui/ResImageObject.h"
#include "ui/UICore.h"
#include "ui/UIVariant.h"
#include "win/Dialogs.h"
#include "win/PathMap.h"

using namespace qz::ui::detail;
using qz::ui::controls::BagBool;
using qz::ui::controls::BagHas;
using qz::ui::controls::BagInteger;
using qz::ui::controls::BagString;

namespace {

constexpr HRESULT kAlreadyThere = static_cast<HRESULT>(0x800700B7u);
constexpr int kIconSize = 16;

class SelfRef {
 public:
  explicit SelfRef(CUIComponent* c) : m_c(c) { m_c->InternalAddRef(); }
  ~SelfRef() { m_c->InternalRelease(); }
  SelfRef(const SelfRef&) = delete;
  SelfRef& operator=(const SelfRef&) = delete;

 private:
  CUIComponent* m_c;
};

qz::text::LayoutOptions ItemTextOptions(bool noPrefix) {
  qz::text::LayoutOptions o;
  o.singleLine = true;
  o.prefix = noPrefix ? qz::text::Prefix::None : qz::text::Prefix::Show;
  return o;
}

}  // namespace

// ---- items ---------------------------------------------------------------------------

CUIMenuItem::CUIMenuItem() = default;

CUIMenuItem::~CUIMenuItem() {
  if (m_icon) m_icon->Release();
}

bool CUIMenuItem::IsSeparator() const {
  const std::wstring& c = GetClassNameText();
  return qz::paths::EqualsNoCase(c, qz::ui::kClassMenuSeparator) ||
         qz::paths::EqualsNoCase(c, qz::ui::kClassMenuSeparatorAlias);
}

int CUIMenuItem::GetItemHeight() const {
  if (m_height > 0) return m_height;
  return IsSeparator() ? kSeparatorHeight : kDefaultHeight;
}

int CUIMenuItem::TextLeft() {
  LONG left = GetIntegerValue(L"TextLeft", 0);
  return left > 0 ? left : kDefaultTextLeft;
}

int CUIMenuItem::GetNeededWidth() {
  if (IsSeparator()) return 0;
  xFont* font = GetFontHelper().GetXFont();
  qz::text::FontSpec spec = font->ToFontSpec();
  if (m_highlight) spec.weight = 700;
  const SIZE s = qz::text::Measure(spec, GetWindowName(), ItemTextOptions(m_noPrefix));
  return TextLeft() + static_cast<int>(s.cx) + 24;
}

HRESULT CUIMenuItem::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  xGraphics g(dc);
  const xRect r(*rect);
  if (IsSeparator()) {
    const int y = (r.top + r.bottom) / 2;
    g.FillRectangle(xBrushSolid(0xFFE1E5EB), xRect(r.left + 8, y, r.right - 8, y + 1));
    return S_OK;
  }
  if (m_hot && IsSelectable()) g.FillRectangle(xBrushSolid(qz::ui::controls::kSelectionColor), r);
  if (m_icon && m_icon->GetXImage() && m_icon->GetXImage()->IsVaild()) {
    const int top = r.top + (r.bottom - r.top - kIconSize) / 2;
    g.DrawImage(m_icon->GetXImage(), xRect(r.left + 6, top, r.left + 6 + kIconSize, top + kIconSize));
  }
  xFont font = *GetFontHelper().GetXFont();
  if (m_highlight) font.SetBold(true);
  xStringFormat f;
  f.nLineAlign = XStringAlignmentCenter;
  f.nFormatFlags = XStringFormatFlagsNoWrap;
  f.nTrimming = XStringTrimmingEllipsisCharacter;
  f.nHotkeyPrefix = m_noPrefix ? XHotkeyPrefixNone : XHotkeyPrefixShow;
  const std::wstring& text = GetWindowName();
  g.DrawString2(text.c_str(), static_cast<int>(text.size()), &font, xRect(r.left + TextLeft(), r.top, r.right - 8, r.bottom),
                f, m_enabled ? qz::ui::controls::kTextColor : qz::ui::controls::kDisabledTextColor);
  return S_OK;
}

LONG CUIMenuItem::GetIcon(VARIANT* v) { return WriteString(v, m_iconPath); }
LONG CUIMenuItem::SetIcon(VARIANT v) {
  HRESULT hr = ReadString(v, &m_iconPath);
  if (FAILED(hr)) return hr;
  if (!m_icon) m_icon = CResImageObject::_CreateInstance();
  if (m_iconPath.empty())
    m_icon->ReleaseResource();
  else
    m_icon->SetXImage(m_iconPath.c_str(), FALSE, TRUE, 1);
  return S_OK;
}
LONG CUIMenuItem::GetNoPrefix(VARIANT* v) { return WriteBool(v, m_noPrefix); }
LONG CUIMenuItem::SetNoPrefix(VARIANT v) { return ReadBool(v, &m_noPrefix); }
LONG CUIMenuItem::GetHighlight(VARIANT* v) { return WriteBool(v, m_highlight); }
LONG CUIMenuItem::SetHighlight(VARIANT v) { return ReadBool(v, &m_highlight); }
LONG CUIMenuItem::GetFlash(VARIANT* v) { return WriteLong(v, m_flash); }
LONG CUIMenuItem::SetFlash(VARIANT v) { return ReadLong(v, &m_flash); }
LONG CUIMenuItem::GetItemHeightProp(VARIANT* v) { return WriteLong(v, GetItemHeight()); }
LONG CUIMenuItem::SetItemHeightProp(VARIANT v) {
  LONG h = -1;
  HRESULT hr = ReadLong(v, &h);
  if (FAILED(hr)) return hr;
  m_height = h > 0 ? h : -1;
  // The menu places items; the rectangle follows at the next layout.
  return S_OK;
}

const CUIComponentPropertyMap2* CUIMenuItem::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CNoneWindowComponentBase::GetStaticPropertyMap2());
    const UIPropertyItem items[] = {
        {UIPROP_MENUITEM_ENABLED, L"Enabled", UIPropGetOf(&CUIMenuItem::GetEnable), UIPropSetOf(&CUIMenuItem::SetEnable),
         0},
        {qz::ui::UIPROP_IMAGE, nullptr, UIPropGetOf(&CUIMenuItem::GetIcon), UIPropSetOf(&CUIMenuItem::SetIcon), 0},
        {qz::ui::UIPROP_TEXT, nullptr, UIPropGetOf(&CUIMenuItem::GetCaption), UIPropSetOf(&CUIMenuItem::SetCaption), 0},
        {qz::ui::UIPROP_HEIGHT, nullptr, UIPropGetOf(&CUIMenuItem::GetItemHeightProp),
         UIPropSetOf(&CUIMenuItem::SetItemHeightProp), 0},
    };
    m->AddArray(items);
    return m;
  }();
  return map;
}

// ---- the menu ---------------------------------------------------------------------------

CUIPopupMenu::CUIPopupMenu() = default;

CUIPopupMenu::~CUIPopupMenu() {
  if (m_target) m_target->Release();
}

HRESULT CUIPopupMenu::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle, UINT_PTR id,
                              LPVOID param) {
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  style = (style & ~(WS_CHILD | WS_VISIBLE | WS_CAPTION)) | WS_POPUP | WS_CLIPCHILDREN;
  return CWindowComponentBase::_Create(owner, rect, name, style, exStyle | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, id,
                                       param);
}

std::vector<CUIMenuItem*> CUIPopupMenu::Items() {
  std::vector<CUIMenuItem*> out;
  for (IUIComponent* c : Children())
    if (auto* item = dynamic_cast<CUIMenuItem*>(c)) out.push_back(item);
  return out;
}

CUIMenuItem* CUIPopupMenu::ItemAt(POINT client) {
  for (CUIMenuItem* item : Items()) {
    RECT r{};
    item->UIGetRect(&r);
    if (item->UIIsVisible() && PtInRect(&r, client)) return item;
  }
  return nullptr;
}

CUIMenuItem* CUIPopupMenu::ItemByCommand(int code) {
  for (CUIMenuItem* item : Items()) {
    LONG id = 0;
    item->GetIntegerID(&id);
    if (id == code && item->IsSelectable()) return item;
  }
  return nullptr;
}

HRESULT CUIPopupMenu::AppendItem(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  if (!m_hWnd) return E_UNEXPECTED;
  const std::wstring id = BagString(bag, L"ID");
  std::wstring cls = BagString(bag, L"strClass");
  if (cls.empty()) cls = qz::ui::kClassMenuItem;
  if (!BagBool(bag, L"ForceAppend")) {
    for (CUIMenuItem* item : Items())
      if (qz::paths::EqualsNoCase(item->GetIDText(), id) && qz::paths::EqualsNoCase(item->GetClassNameText(), cls))
        return kAlreadyThere;
  }
  IXParam* props = nullptr;
  HRESULT hr = CreateXParam(&props);
  if (FAILED(hr)) return hr;
  props->SetString(L"ID", id.c_str());
  props->SetString(L"Caption", BagString(bag, L"strText").c_str());
  props->SetInterface(L"ParentComponent", static_cast<IUIComponent*>(this));
  auto* item = new CUIMenuItem;
  item->InternalSetClass(cls.c_str());
  item->InternalAddRef();
  hr = item->CreateComponent(props);
  props->Release();
  if (SUCCEEDED(hr)) {
    item->SetIcon(_variant_t(BagString(bag, L"strImage").c_str()));
    item->SetItemHeightProp(_variant_t(static_cast<LONG>(BagInteger(bag, L"Height", -1))));
    item->SetNoPrefix(_variant_t(BagBool(bag, L"NoPrefix")));
    item->SetHighlight(_variant_t(BagBool(bag, L"Highlight")));
    item->SetFlash(_variant_t(static_cast<LONG>(BagInteger(bag, L"Flash", 0))));
    Layout();
  } else {
    item->DestroyComponent();
  }
  item->Release();
  return SUCCEEDED(hr) ? S_OK : hr;
}

void CUIPopupMenu::Layout() {
  if (!m_hWnd) return;
  std::vector<CUIMenuItem*> items = Items();
  int width = kMinWidth;
  for (CUIMenuItem* item : items)
    if (item->UIIsVisible()) width = std::max(width, item->GetNeededWidth() + 2 * kBorder);
  int y = kBorder;
  for (CUIMenuItem* item : items) {
    if (!item->UIIsVisible()) continue;
    const int h = item->GetItemHeight();
    item->UISetRect(RECT{kBorder, y, width - kBorder, y + h}, FALSE);
    y += h;
  }
  SetWindowPos(m_hWnd, nullptr, 0, 0, width, y + kBorder, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void CUIPopupMenu::SetHotItem(CUIMenuItem* item) {
  if (item == m_hot) return;
  if (m_hot) m_hot->SetHot(false);
  m_hot = item;
  if (m_hot) m_hot->SetHot(true);
  if (m_hWnd) Invalidate();
}

HRESULT CUIPopupMenu::Track(int x, int y, IUIEventPoint* target, bool modal) {
  if (!m_hWnd) return E_UNEXPECTED;
  SelfRef self(this);
  if (m_tracking) {
    if (m_modal) return E_UNEXPECTED;  // a modal menu is closed by its own loop
    EndTracking(nullptr);
  }
  bool any = false;
  for (CUIMenuItem* item : Items()) any = any || item->UIIsVisible();
  if (!any) return E_FAIL;  // nothing to show
  Layout();
  RECT r{};
  GetWindowRect(m_hWnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const RECT screen = MultiMonitor::GetVirtualScreenRect();
  if (x + w > screen.right) x = std::max<int>(screen.left, x - w);
  if (y + h > screen.bottom) y = std::max<int>(screen.top, y - h);
  SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (target) target->AddRef();
  if (m_target) m_target->Release();
  m_target = target;
  m_tracking = true;
  SetCapture(m_hWnd);
  if (!modal) return S_OK;

  qz::win::dialogs::Request request;
  request.kind = qz::win::dialogs::Kind::Menu;
  request.title = m_elementId;
  for (CUIMenuItem* item : Items()) {
    if (!item->IsSelectable()) continue;
    request.text += item->GetIDText() + L"\t" + item->GetWindowName() + L"\n";
  }
  m_modal = true;
  // The menu's own window runs the loop; an item picked there or the
  // responder's answer ends it.
  qz::win::dialogs::Answer answer = qz::win::dialogs::RunModalLoop(request, m_hWnd);
  m_modal = false;
  // An answer naming no enabled item chooses nothing.
  CUIMenuItem* chosen = answer.result == IDCANCEL ? nullptr : ItemByCommand(answer.result);
  if (m_tracking) EndTracking(chosen);
  return S_OK;
}

void CUIPopupMenu::EndModal(int code) {
  if (m_hWnd) qz::win::dialogs::EndModalLoop(m_hWnd, code);
}

void CUIPopupMenu::EndTracking(CUIMenuItem* item) {
  if (!m_tracking) return;
  SelfRef self(this);
  m_tracking = false;
  SetHotItem(nullptr);
  if (m_hWnd && GetCapture() == m_hWnd) {
    m_releasingCapture = true;
    ReleaseCapture();
    m_releasingCapture = false;
  }
  if (m_hWnd) ShowWindow(m_hWnd, SW_HIDE);
  IUIEventPoint* target = m_target;
  m_target = nullptr;
  if (item && item->IsSelectable()) {
    const std::wstring id = item->GetIDText();
    UICommandInfo info{0, m_hWnd, id.c_str()};
    LRESULT r = 0;
    BOOL handled = FALSE;
    if (target) {
      target->DispatchEvent(this, WM_COMMAND, m_hWnd, reinterpret_cast<WPARAM>(&info),
                            reinterpret_cast<LPARAM>(m_hWnd), &r, &handled);
    } else if (CUIComponent* parent = FromInterface(UIGetParentComponent())) {
      parent->FireEvent(this, WM_COMMAND, parent->GetHWND(), reinterpret_cast<WPARAM>(&info),
                        reinterpret_cast<LPARAM>(m_hWnd), &r);
    }
  }
  if (target) target->Release();
}

HRESULT CUIPopupMenu::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                    LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  if (m_tracking) {
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client{};
    if (m_hWnd) GetClientRect(m_hWnd, &client);
    const bool inside = PtInRect(&client, pt) != FALSE;
    switch (id) {
      case WM_MOUSEMOVE: {
        CUIMenuItem* item = inside ? ItemAt(pt) : nullptr;
        SetHotItem(item && item->IsSelectable() ? item : nullptr);
        break;
      }
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
        if (!inside) {
          if (m_modal)
            EndModal(IDCANCEL);
          else
            EndTracking(nullptr);
        }
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP: {
        CUIMenuItem* item = inside ? ItemAt(pt) : nullptr;
        if (item && item->IsSelectable()) {
          if (m_modal) {
            LONG code = 0;
            item->GetIntegerID(&code);
            EndModal(code);
          } else {
            EndTracking(item);
          }
        }
        *result = 0;
        *handled = TRUE;
        return S_OK;
      }
      case WM_CAPTURECHANGED:
        if (!m_releasingCapture && !m_modal) EndTracking(nullptr);
        break;
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
          if (m_modal)
            EndModal(IDCANCEL);
          else
            EndTracking(nullptr);
          *result = 0;
          *handled = TRUE;
          return S_OK;
        }
        break;
      default:
        break;
    }
  }
  return CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

BOOL CUIPopupMenu::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (!result) return FALSE;
  switch (command) {
    case UI_CMD_MENU_APPEND:
      *result = AppendItem(param);
      return TRUE;
    case UI_CMD_MENU_TRACK: {
      if (!param) {
        *result = E_QZ_INVALIDARG;
        return TRUE;
      }
      IUIEventPoint* target = nullptr;
      IUnknown* unk = nullptr;
      if (param->GetInterface(L"EventPointPtr", &unk) == S_OK && unk) {
        // An interface entry: any framework object that is an event point.
        unk->QueryInterface(qz::uuidof<IUIEventPoint>(), reinterpret_cast<void**>(&target));
        unk->Release();
      } else if (LONG_PTR p = BagInteger(param, L"EventPointPtr", 0)) {
        target = reinterpret_cast<IUIEventPoint*>(p);
        target->AddRef();
      }
      *result = Track(static_cast<int>(BagInteger(param, L"x")), static_cast<int>(BagInteger(param, L"y")), target,
                      BagInteger(param, L"DoModal") != 0);
      if (target) target->Release();
      return TRUE;
    }
    default:
      return CWindowComponentBase::ProcessExecuteCommand(command, param, result);
  }
}

HRESULT CUIPopupMenu::UIDrawBkGnd(xDC* dc, const xRect* rect) {
  if (!dc) return E_QZ_INVALIDARG;
  const xRect r = rect ? *rect : xRect(0, 0, dc->GetWidth(), dc->GetHeight());
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(0xFFFFFFFF), r);
  g.DrawRectangle(xPen(qz::ui::controls::kBorderColor, 1), xRect(r.left, r.top, r.right - 1, r.bottom - 1));
  return S_OK;
}

void CUIPopupMenu::DestroyComponentWindow() {
  if (m_tracking && !m_modal) EndTracking(nullptr);
  if (m_modal) EndModal(IDCANCEL);
  CWindowComponentBase::DestroyComponentWindow();
}

LONG CUIPopupMenu::GetElementIDProp(VARIANT* v) { return WriteString(v, m_elementId); }
LONG CUIPopupMenu::SetElementIDProp(VARIANT v) { return ReadString(v, &m_elementId); }

const CUIComponentPropertyMap2* CUIPopupMenu::GetStaticPropertyMap2() {
  static const CUIComponentPropertyMap2* map = [] {
    auto* m = new CUIComponentPropertyMap2;  // lives to the end of the process
    m->Chain(CWindowComponentBase::GetStaticPropertyMap2());
    m->Add(qz::ui::UIPROP_FILENAME, &CUIPopupMenu::GetElementIDProp, &CUIPopupMenu::SetElementIDProp);
    return m;
  }();
  return map;
}
