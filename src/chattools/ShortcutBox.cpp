#include "chattools/ShortcutBox.h"

#include <algorithm>

#include "chattools/ConfigModule.h"
#include "chattools/ImageFiles.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "frame/CoreAccess.h"
#include "frame/DrawHelpers.h"
#include "frame/LogChannels.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/UIColorize.h"
#include "win/Gdi.h"
#include "win/ShellDrop.h"

static CRuntimeUIComponentImpl<CShortcutBox> s_registerShortcutBox;

namespace {

constexpr HRESULT kNoParam = static_cast<HRESULT>(0x80030057);
constexpr HRESULT kNullPointer = static_cast<HRESULT>(0x80004003);

std::wstring Trimmed(const std::wstring& s) {
  const auto space = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
  size_t b = 0, e = s.size();
  while (b < e && space(s[b])) ++b;
  while (e > b && space(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

// ---- construction ---------------------------------------------------------------------

CShortcutBox::CShortcutBox() {
  m_button.SetXImage(L"EserviceToolbarBox\\ShortCutButton.png", FALSE, TRUE, 1);
  m_button.SetFrameCount(2);
  m_group = OpenConfigModule(
      m_module,
      [](ICore* core, void** out) {
        return CoreCreateInstance(core, CLSID_ShortcutConfig, nullptr, __uuidof(IShortcutConfig), out);
      },
      [](IShortcutConfigPtr& module, BSTR* group) { return module->GetDefaultGroupName(group); },
      g_logShortcutBox, L"CShortcutBox::CShortcutBox", L"ShortcutConfig");
}

CShortcutBox::~CShortcutBox() = default;

// ---- properties ---------------------------------------------------------------------

void CShortcutBox::AddClassProperties(CUIComponentPropertyMap2& map) {
  const auto get = UIPropGetOf(&CShortcutBox::GetNothing);
  static const UIPropertyItem items[] = {
      {627, L"XMargin", get, UIPropSetOf(&CShortcutBox::SetXMargin), 0},
      {628, L"YMargin", get, UIPropSetOf(&CShortcutBox::SetYMargin), 0},
      {495, L"ShowPicInside", get, UIPropSetOf(&CShortcutBox::SetShowPicInside), 0},
      {313, L"LBtnDownClose", get, UIPropSetOf(&CShortcutBox::SetLBtnDownClose), 0},
      {138, L"DrawBottomLine", get, UIPropSetOf(&CShortcutBox::SetDrawBottomLine), 0},
      {66, L"BottomLineColor", get, UIPropSetOf(&CShortcutBox::SetBottomLineColor), 0},
      {890, L"Sync", get, UIPropSetOf(&CShortcutBox::SetSync), 0},
      {153, L"EnableDrag", get, UIPropSetOf(&CShortcutBox::SetEnableDrag), 0},
      {493, L"ShowMode", get, UIPropSetOf(&CShortcutBox::SetShowMode), 0},
      {463, L"RightClickSel", get, UIPropSetOf(&CShortcutBox::SetRightClickSel), 0},
  };
  map.AddArray(items);
}

LONG CShortcutBox::GetNothing(VARIANT* v) { return v ? S_OK : kNoParam; }

LONG CShortcutBox::SetXMargin(VARIANT v) { return SetInt(L"XMargin", m_xMargin, v); }
LONG CShortcutBox::SetYMargin(VARIANT v) { return SetInt(L"YMargin", m_yMargin, v); }
LONG CShortcutBox::SetShowPicInside(VARIANT v) { return SetInt(L"ShowPicInside", m_showPicInside, v); }
LONG CShortcutBox::SetLBtnDownClose(VARIANT v) { return SetInt(L"LBtnDownClose", m_lBtnDownClose, v); }
LONG CShortcutBox::SetDrawBottomLine(VARIANT v) { return SetInt(L"DrawBottomLine", m_drawBottomLine, v); }
LONG CShortcutBox::SetBottomLineColor(VARIANT v) { return SetInt(L"BottomLineColor", m_bottomLineColor, v); }
LONG CShortcutBox::SetSync(VARIANT v) { return SetInt(L"Sync", m_sync, v); }
LONG CShortcutBox::SetEnableDrag(VARIANT v) { return SetInt(L"EnableDrag", m_enableDrag, v); }
LONG CShortcutBox::SetShowMode(VARIANT v) { return SetInt(L"ShowMode", m_showMode, v); }
LONG CShortcutBox::SetRightClickSel(VARIANT v) { return SetInt(L"RightClickSel", m_rightClickSel, v); }

// ---- creation -------------------------------------------------------------------------

HRESULT CShortcutBox::OnPostCreate() {
  ::DragAcceptFiles(m_hWnd, TRUE);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  Layout(client.right - client.left);
  return S_OK;
}

LRESULT CShortcutBox::OnCreate(CREATESTRUCTW* cs) {
  (void)cs;
  if (!m_tipCreated) {
    m_tip.Create(m_hWnd, 1, false);
    if (m_tip.tooltip) ::SendMessageW(m_tip.tooltip, TTM_SETTIPTEXTCOLOR, 0, 0);
    m_tipCreated = true;
  }
  return 0;
}

void CShortcutBox::Layout(int width) {
  const int gapX = m_xMargin.value;
  const int pitch = gapX + 24;
  m_columns = pitch > 0 ? std::max(0, (width + gapX + 16) / pitch) : 0;
  m_rows = kRows;
  m_grid.Layout(POINT{5, 0}, m_rows, m_columns, 24, 24, gapX, m_yMargin.value, 4, 4, 16, 16);
}

// ---- the items ------------------------------------------------------------------------

LONG CShortcutBox::Count() {
  LONG count = 0;
  if (!m_module) return 0;
  if (FAILED(m_module->GetCount(CComBSTR(m_group.c_str()), &count))) {
    WriteLog(g_logShortcutBox, 4, L"CShortcutBox::GetLengthGetLength Failed");
    return 0;
  }
  return count;
}

bool CShortcutBox::FetchItem(int index, ShortcutItem* item) {
  return m_module && SUCCEEDED(m_module->GetItem(CComBSTR(m_group.c_str()), index, item));
}

void CShortcutBox::LoadItems() {
  m_items.clear();
  if (!m_module) return;
  const int first = (m_hWnd ? std::max(0, ::GetScrollPos(m_hWnd, SB_VERT)) : 0) * m_columns;
  const LONG count = Count();
  const int last = std::min(first + m_rows * m_columns - 1, static_cast<int>(count) - 1);
  m_first = first;
  m_last = last;
  if (first > last) {
    WriteLog(g_logShortcutBox, 4, L"CShortcutBox::GetScreenItemsindex error");
    return;
  }
  for (int i = first; i <= last; ++i) {
    ShortcutItem item;
    if (FetchItem(i, &item)) m_items.push_back(std::move(item));
  }
}

void CShortcutBox::LoadImages() {
  if (m_items.empty()) return;
  bool madeGrey = false;
  for (ShortcutItem& item : m_items) {
    std::wstring path = item.m_imagePath;
    if (!item.m_enabled) {
      if (!item.m_greyImagePath.empty()) {
        path = item.m_greyImagePath;
      } else {
        const size_t bmp = item.m_imagePath.find(L".bmp");
        if (bmp != std::wstring::npos) {
          item.m_greyImagePath = item.m_imagePath.substr(0, bmp) + L"gray.bmp";
          MakeGreyImage(item.m_imagePath.c_str(), item.m_greyImagePath.c_str(), 16, 16, SAVE_IMAGE_BMP);
          madeGrey = true;
          path = item.m_greyImagePath;
        } else {
          path.clear();  // the white placeholder
        }
      }
    }
    if (!m_grid.AppendImage(path.c_str()))
      WriteLog(g_logShortcutBox, 4, L"CShortcutBox::AppendScreenImgsload %s image file failed",
               item.m_imagePath.c_str());
  }
  if (madeGrey && m_module) m_module->UpdateItems(CComBSTR(m_group.c_str()), m_items);
}

int CShortcutBox::IndexOfCell(int cell) const {
  if (cell < 0) return -1;
  if (!m_showMode.value) {
    if (static_cast<size_t>(cell) >= m_items.size()) return -1;
    return m_first + cell;
  }
  int seen = 0;
  for (size_t p = 0; p < m_items.size(); ++p) {
    if (!m_items[p].m_enabled) continue;
    if (seen++ == cell) return m_first + static_cast<int>(p);
  }
  return -1;
}

int CShortcutBox::CellOfIndex(int index) const {
  const int p = index - m_first;
  if (p < 0 || static_cast<size_t>(p) >= m_items.size()) return -1;
  if (!m_showMode.value) return p;
  if (!m_items[static_cast<size_t>(p)].m_enabled) return -1;
  int cell = 0;
  for (int k = 0; k < p; ++k) cell += m_items[static_cast<size_t>(k)].m_enabled ? 1 : 0;
  return cell;
}

int CShortcutBox::SlotIndex(int slot) const { return IndexOfCell(slot); }

// ---- notifications --------------------------------------------------------------------

void CShortcutBox::Notify(WORD code, int index) {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (!parent) return;
  ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(m_hWnd)), code),
                 static_cast<LPARAM>(index));
}

void CShortcutBox::SyncParent() {
  if (m_sync.value != 1) return;
  CComPtr<IUIComponent> parent;
  GetParentComponent(&parent);
  if (!parent) return;
  IXParamPtr bag = NewXParamPtr();
  SetXParamUIMsg(bag, kSyncMsg);
  parent->UISendMessage(kSyncMsg, bag);
}

void CShortcutBox::BringIntoView(int index) {
  if (m_columns <= 0 || !m_hWnd) return;
  const int top = std::max(0, static_cast<int>(DivideRoundUp(static_cast<UINT>(index + 1), m_columns)) - m_rows);
  ::SetScrollPos(m_hWnd, SB_VERT, top, TRUE);
}

void CShortcutBox::Select(int index, bool add, bool intoView, WORD code) {
  if (index < 0 || index >= Count()) return;
  ShortcutItem item;
  if (!FetchItem(index, &item)) return;
  if (intoView) BringIntoView(index);
  if (code == 2 && !m_rightClickSel.value) {
    m_selection.clear();
  } else {
    if (!add) m_selection.clear();
    m_selection.insert(index);
  }
  Notify(code, index);
  Invalidate();
}

HRESULT CShortcutBox::ChangeSelected(LONG command) {
  if (m_selection.empty()) return S_FALSE;
  if (!m_module) return E_FAIL;
  const int index = *m_selection.begin();
  CComBSTR group(m_group.c_str());
  if (command == 1011) {
    HRESULT hr = m_module->RemoveItem(group, index);
    if (FAILED(hr)) return hr;
    m_selection.clear();
    hr = m_module->SaveGroup(group);
    if (FAILED(hr)) return hr;
    Notify(0, -1);
    const LONG count = Count();
    BringIntoView(std::min(m_last, static_cast<int>(count) - 1));
    Invalidate();
  } else {
    HRESULT hr = m_module->SetEnabled(group, index, command == 1016 ? VARIANT_TRUE : VARIANT_FALSE);
    if (FAILED(hr)) return hr;
    hr = m_module->SaveGroup(group);
    if (FAILED(hr)) return hr;
  }
  SyncParent();
  return S_OK;
}

// ---- commands -------------------------------------------------------------------------

BOOL CShortcutBox::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT hr = S_OK;
  switch (command) {
    case 1010: {
      auto* out = reinterpret_cast<SHORT*>(param);
      if (!out) {
        hr = kNoParam;
        break;
      }
      *out = Count() == 0 ? static_cast<SHORT>(0xFFFF) : 0;
      break;
    }
    case 1011:
    case 1016:
    case 1017:
      hr = ChangeSelected(command);
      break;
    case 1012:
      if (!m_selection.empty()) {
        m_selection.clear();
        Invalidate();
      }
      break;
    case 1013:
      m_selection.clear();
      Notify(0, -1);
      LoadItems();
      BringIntoView(std::min(m_last, static_cast<int>(Count()) - 1));
      Invalidate();
      break;
    case 1014: {
      const auto* pair = reinterpret_cast<const int32_t*>(param);
      if (!pair) {
        hr = kNullPointer;
        break;
      }
      if (pair[1] >= 0) {
        Invalidate();
        Select(pair[1], false, true, 0);
      }
      break;
    }
    case 1015: {
      auto* out = reinterpret_cast<int32_t*>(param);
      if (!out) {
        hr = kNoParam;
        break;
      }
      *out = m_selection.size() == 1 ? *m_selection.begin() : -1;
      break;
    }
    case 1018:
      Invalidate();
      break;
    case 1019: {
      auto* out = reinterpret_cast<int32_t*>(param);
      if (!out) {
        hr = kNoParam;
        break;
      }
      int n = 0;
      for (const ShortcutItem& item : m_items) n += !m_showMode.value || item.m_enabled ? 1 : 0;
      *out = n;
      break;
    }
    default:
      return CWTLWindowComponentImpl<CShortcutBox>::ProcessExecuteCommand(command, param, result);
  }
  if (result) *result = hr;
  return SUCCEEDED(hr);
}

// ---- the mouse ----------------------------------------------------------------------

void CShortcutBox::OnLButtonDown(POINT pt, WPARAM keys) {
  ::SetCapture(m_hWnd);
  const int index = SlotIndex(m_grid.HitTest(pt).slot);
  if (index < 0) {
    m_pressed = -1;
    Notify(0, -1);
    return;
  }
  m_pressed = index;
  if (keys & MK_SHIFT) {
    const int from = m_selection.empty() ? index : *m_selection.begin();
    m_selection.clear();
    for (int k = std::min(from, index); k <= std::max(from, index); ++k) m_selection.insert(k);
  } else if (keys & MK_CONTROL) {
    if (!m_selection.erase(index)) m_selection.insert(index);
  } else {
    m_selection = {index};
  }
  Invalidate();
  Notify(0, m_selection.count(index) ? index : -1);
}

void CShortcutBox::OnRButtonDown(POINT pt) {
  const int index = SlotIndex(m_grid.HitTest(pt).slot);
  if (index >= 0) Select(index, m_selection.count(index) != 0, false, 2);
}

void CShortcutBox::OnMouseMove(POINT pt) {
  const int slot = m_grid.HitTest(pt).slot;
  const int index = SlotIndex(slot);
  if (index < 0) m_tip.Hide();
  if (slot < 0) return;
  if (m_showPicInside.value) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 200;
    ::TrackMouseEvent(&track);
  }
  if (index >= 0) {
    if (m_showPicInside.value && !m_selection.count(index) && slot != m_lastHovered) {
      m_hot = slot;
      Invalidate();
    }
    m_lastHovered = slot;
  } else {
    m_hot = -1;
    m_lastHovered = -1;
    Invalidate();
  }
}

void CShortcutBox::OnMouseHover(POINT pt) {
  const int index = SlotIndex(m_grid.HitTest(pt).slot);
  if (index < 0) return;
  if (index != m_lastTip || !m_tip.active) {
    const size_t p = static_cast<size_t>(index - m_first);
    const std::wstring text = p < m_items.size() ? Trimmed(m_items[p].m_tipText) : std::wstring();
    if (text.empty()) {
      m_tip.Hide();
    } else {
      m_tip.ShowAt(POINT{pt.x, pt.y + 2}, text.c_str(), TRACKING_TIP_NO_TITLE, L" ");
    }
  }
  m_lastTip = index;
}

HRESULT CShortcutBox::PreTranslateMessage(MSG* msg, BOOL* handled) {
  if (handled) *handled = FALSE;
  if (!msg || !m_hWnd || msg->message != WM_MOUSEWHEEL) return S_OK;
  POINT pt{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
  if (::GetCapture() != m_hWnd && ::WindowFromPoint(pt) != m_hWnd) return S_OK;
  SCROLLINFO si = GetVScrollInfo(m_hWnd);
  const short delta = static_cast<short>(HIWORD(msg->wParam));
  const int pos = std::clamp(si.nPos + (delta > 0 ? -1 : 1), si.nMin, std::max(si.nMin, si.nMax));
  ::SetScrollPos(m_hWnd, SB_VERT, pos, TRUE);
  m_tip.Hide();
  Invalidate();
  if (handled) *handled = TRUE;
  return S_OK;
}

HRESULT CShortcutBox::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                    LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  try {
    switch (id) {
      case WM_CREATE:
        *result = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        return S_OK;
      case WM_DESTROY:
        return S_OK;
      case WM_SIZE:
        Layout(LOWORD(lParam));
        return S_OK;
      case WM_ERASEBKGND:
        *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
        return S_OK;
      case WM_PAINT:
        // The framework painted the cells; the pictures go over them.
        PaintImages(reinterpret_cast<HDC>(wParam));
        return S_OK;
      case WM_VSCROLL: {
        const int before = m_scroll.GetPos(m_hWnd);
        m_scroll.OnVScroll(m_hWnd, wParam, lParam);
        if (m_scroll.GetPos(m_hWnd) != before) Invalidate();
        return S_OK;
      }
      case WM_MOUSEMOVE:
        OnMouseMove(pt);
        return S_OK;
      case WM_MOUSELEAVE:
        m_hot = -1;
        m_lastHovered = -1;
        Invalidate();
        m_tip.Hide();
        return S_OK;
      case WM_MOUSEHOVER:
        OnMouseHover(pt);
        return S_OK;
      case WM_LBUTTONDOWN:
        OnLButtonDown(pt, wParam);
        return S_OK;
      case WM_LBUTTONUP:
        ::ReleaseCapture();
        m_pressed = -1;
        return S_OK;
      case WM_RBUTTONDOWN:
        OnRButtonDown(pt);
        return S_OK;
      case WM_DROPFILES:
        if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageW(parent, WM_DROPFILES, wParam, lParam);
        return S_OK;
      case WM_MOUSEWHEEL:
        return S_OK;
      default:
        break;
    }
  } catch (const _com_error& e) {
    WriteLog(g_logShortcutBox, 4, L"CShortcutBox::DispatchEvent%u failed: 0x%08X", id, e.Error());
    return S_OK;
  }
  return CWTLWindowComponentImpl<CShortcutBox>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

// ---- painting -------------------------------------------------------------------------

HRESULT CShortcutBox::UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) {
  (void)hdc;
  if (!dc || !m_hWnd) return S_OK;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  (void)rect;
  {
    xGraphics g(dc);
    // One white ground for both paint steps.
    g.FillRectangle(xBrushSolid(0xFFFFFFFFu), xRect(client));
    g.DrawRectangle(xPen(0xFFFAFAFAu, 1), xRect(client.left, client.top, client.right - 1, client.bottom - 1));
    if (m_drawBottomLine.value == 1) {
      const COLORREF line = UIColorize(static_cast<COLORREF>(m_bottomLineColor.value));
      g.DrawLine(xPen(ColorRefToArgb(line), 2), client.left - 1, client.bottom, client.right + 10, client.bottom);
    }
  }
  m_grid.RemoveAllImages();
  LoadItems();
  LoadImages();
  // The button look of each cell of the page.
  const int cells = m_showMode.value ? static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                                                      [](const ShortcutItem& i) { return i.m_enabled; }))
                                     : static_cast<int>(m_items.size());
  for (int cell = 0; cell < cells && cell < m_grid.GetCount(); ++cell) {
    const int index = IndexOfCell(cell);
    RECT r = m_grid.GetBigRect(cell);
    ::InflateRect(&r, 1, 1);
    m_button.DrawImage(dc, xRect(r), m_selection.count(index) || cell == m_hot ? 1 : 0, 1.0f);
  }
  return S_OK;
}

void CShortcutBox::PaintImages(HDC hdc) {
  if (!hdc) return;
  std::vector<bool> enabled;
  for (const ShortcutItem& item : m_items) enabled.push_back(item.m_enabled);
  m_grid.Draw(hdc, enabled, m_showMode.value != 0);
  for (int index : m_selection) {
    const int cell = CellOfIndex(index);
    if (cell < 0) continue;
    const RECT r = m_grid.GetBigRect(cell);
    HBRUSH frame = ::CreateSolidBrush(0xD7B27E);
    ::FrameRect(hdc, &r, frame);
    ::DeleteObject(frame);
  }
}
