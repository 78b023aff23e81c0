#include "promo/MsgScrollListComponent.h"

#include <algorithm>

#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"
#include "promo/PropertyAccess.h"
#include "ui/UIColorize.h"
#include "ui/UICore.h"
#include "ui/UIRender.h"

namespace {

constexpr LPCWSTR kClassName = L"QzUIMsgScrollList";
constexpr LPCWSTR kHotRenderName = L"ID_HOT_BACKGROUND_IMAGE_RENDER";
constexpr LPCWSTR kHotRenderClass = L"CoolMenuItem";
constexpr LONG kTextFormat = 0x8824;         // vertical centre, single line, no prefix, end ellipsis
constexpr COLORREF kHotFrame = 0x00F9B27F;  // the theme's hover blue, as a COLORREF

std::wstring ReadString(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  if (!bag || FAILED(bag->GetValue(name, &v)) || v.vt != VT_BSTR || !v.bstrVal) return {};
  return v.bstrVal;
}

LONG ReadLong(IXParam* bag, LPCWSTR name, LONG fallback) {
  _variant_t v;
  if (!bag || FAILED(bag->GetValue(name, &v)) || v.vt == VT_EMPTY) return fallback;
  try {
    return VariantToLong(v);
  } catch (const _com_error&) {
    return fallback;
  }
}

bool ReadBool(IXParam* bag, LPCWSTR name, bool fallback) {
  _variant_t v;
  if (!bag || FAILED(bag->GetValue(name, &v)) || v.vt == VT_EMPTY) return fallback;
  try {
    return v.vt == VT_BOOL ? v.boolVal != VARIANT_FALSE : VariantToLong(v) != 0;
  } catch (const _com_error&) {
    return fallback;
  }
}

}  // namespace

static CRuntimeUIComponentImpl<CMsgScrollListComponent> s_registerMsgScrollList;

SplitParts SplitAtMark(const std::wstring& s) {
  const size_t at = s.find(CMsgScrollListComponent::kPartMark);
  if (at == std::wstring::npos || at == 0) return {};
  return SplitParts{true, s.substr(0, at), s.substr(at + 1)};
}

CMsgScrollListComponent::SkinValues CMsgScrollListComponent::ReadSkinValues(LONG skinId) {
  SkinValues v;
  const LONG height = ReadClassSkinLong(kClassName, skinId, L"ItemHeight", 0);
  v.itemHeight = height > 0 ? height : 24;
  v.highlightText = static_cast<COLORREF>(ReadClassSkinLong(kClassName, skinId, L"HighlightTextColor", 0x3F2E25));
  v.border = static_cast<COLORREF>(ReadClassSkinLong(kClassName, skinId, L"BackColor", 0));
  v.highlightEnabled = ReadClassSkinLong(kClassName, skinId, L"EnableHighlightTextColor", 0) != 0;
  return v;
}

void CMsgScrollListComponent::AddClassProperties(CUIComponentPropertyMap2& map) {
  using Self = CMsgScrollListComponent;
  map.Add(719, &Self::GetHot, &Self::SetHot);
  map.Add(296, &Self::GetCount, &Self::SetCount);
  map.Add(343, &Self::GetVisibleLimit, &Self::SetVisibleLimit);
  map.Add(554, &Self::GetTextOffset, &Self::SetTextOffset);
  map.Add(720, &Self::GetMarkFrame, &Self::SetMarkFrame);
  map.Add(721, &Self::GetMarkText, &Self::SetMarkText);
  map.Add(722, &Self::GetMarkHotText, &Self::SetMarkHotText);
  map.Add(723, &Self::GetMarkLine, &Self::SetMarkLine);
  map.Add(29, &Self::GetFlag29, &Self::SetFlag29);
  map.Add(271, &Self::GetKept271, &Self::SetKept271);
  map.Add(345, &Self::GetKept345, &Self::SetKept345);
  map.Add(450, &Self::GetKept450, &Self::SetKept450);
  map.Add(165, &Self::GetEllipsis, &Self::SetEllipsis);
}

CMsgScrollListComponent::CMsgScrollListComponent() {
  SetExStyle(CUIComponent::GetExStyle() | WS_EX_TOOLWINDOW);
  SetTextFormat(_variant_t(kTextFormat));
}

// ---- properties --------------------------------------------------------------------------------------------

LONG CMsgScrollListComponent::GetLong(LONG value, VARIANT* v) { return promoprop::GetLong(value, v); }
LONG CMsgScrollListComponent::SetLong(LONG& value, const VARIANT& v) { return promoprop::SetLong(value, v); }

LONG CMsgScrollListComponent::GetHot(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_INT;
  v->intVal = m_hot;
  return S_OK;
}
LONG CMsgScrollListComponent::SetHot(VARIANT v) {
  LONG value = m_hot;
  const LONG hr = SetLong(value, v);
  m_hot = value;
  return hr;
}
LONG CMsgScrollListComponent::GetCount(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_INT;
  v->intVal = m_count;
  return S_OK;
}
LONG CMsgScrollListComponent::SetCount(VARIANT v) {
  LONG value = m_count;
  const LONG hr = SetLong(value, v);
  m_count = value;
  return hr;
}
LONG CMsgScrollListComponent::GetFlag29(VARIANT* v) { return promoprop::GetBool(m_flag29, v); }
LONG CMsgScrollListComponent::SetFlag29(VARIANT v) { return promoprop::SetBool(m_flag29, v); }
LONG CMsgScrollListComponent::GetEllipsis(VARIANT* v) { return promoprop::GetString(m_ellipsis, v); }
LONG CMsgScrollListComponent::SetEllipsis(VARIANT v) { return promoprop::SetString(m_ellipsis, v); }

// ---- creation ----------------------------------------------------------------------------------------------

HRESULT CMsgScrollListComponent::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                                         UINT_PTR id, LPVOID param) {
  // A hidden pop-up owned by the parent's window, never a child.
  style = (style & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD | WS_TABSTOP)) | WS_POPUP | WS_VSCROLL;
  return CWTLWindowComponentImpl<CMsgScrollListComponent>::_Create(parent, rect, name, style,
                                                                    exStyle | WS_EX_TOOLWINDOW, id, param);
}

HRESULT CMsgScrollListComponent::OnPostCreate() {
  ::EnableWindow(m_hWnd, TRUE);
  // Top-most, but never brought forward by activation: focusing or
  // foregrounding a window activates its top-level here, and the list must
  // leave the owner's window active.
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return S_OK;
}

// ---- rows ------------------------------------------------------------------------------------------------

int CMsgScrollListComponent::ItemHeight() const {
  return ClassSkin::Get(const_cast<CMsgScrollListComponent*>(this)->UIGetSkinID()).itemHeight;
}

int CMsgScrollListComponent::UsableCount() const {
  const int rows = static_cast<int>(m_rows.size());
  return m_count < 0 ? 0 : std::min(m_count, rows);
}

int CMsgScrollListComponent::ScrollPos() const { return m_hWnd ? ::GetScrollPos(m_hWnd, SB_VERT) : 0; }

int CMsgScrollListComponent::ClientHeight() const {
  RECT r{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  return r.bottom - r.top;
}

int CMsgScrollListComponent::ClientWidth() const {
  RECT r{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  return r.right - r.left;
}

int CMsgScrollListComponent::HitRow(int y) const {
  const int pos = y + ScrollPos();
  if (pos < 0) return -1;
  const int row = pos / ItemHeight();
  return row < static_cast<int>(m_rows.size()) ? row : -1;
}

bool CMsgScrollListComponent::IsMarked(const std::wstring& key) const {
  return std::find(m_marked.begin(), m_marked.end(), key) != m_marked.end();
}

bool CMsgScrollListComponent::IsRowMarked(const MsgScrollItem& row) const {
  const SplitParts ids = SplitAtMark(row.id);
  return IsMarked(ids.split ? ids.first : row.id);
}

int CMsgScrollListComponent::FindRow(const std::wstring& id) const {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const SplitParts ids = SplitAtMark(m_rows[i].id);
    if (ids.split ? (ids.first == id || ids.second == id) : m_rows[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

HRESULT CMsgScrollListComponent::AddItem(const std::wstring& id, const std::wstring& text, const std::wstring& image,
                                         bool layout) {
  m_rows.push_back(MsgScrollItem{id, text, image});
  m_count = static_cast<int>(m_rows.size());
  if (layout) UpdateLayout();
  return S_OK;
}

HRESULT CMsgScrollListComponent::InsertItem(int index, const std::wstring& id, const std::wstring& text,
                                            const std::wstring& image, bool layout) {
  if (index >= 0 && index < static_cast<int>(m_rows.size())) {
    m_rows.insert(m_rows.begin() + index, MsgScrollItem{id, text, image});
  } else {
    m_rows.push_back(MsgScrollItem{id, text, image});
  }
  m_count = static_cast<int>(m_rows.size());
  if (layout) UpdateLayout();
  return S_OK;
}

HRESULT CMsgScrollListComponent::RemoveItem(const std::wstring& id, bool layout) {
  std::wstring whole = id;
  auto mark = std::find(m_marked.begin(), m_marked.end(), id);
  if (mark != m_marked.end()) {
    m_marked.erase(mark);
    const int row = FindRow(id);
    whole = row >= 0 ? m_rows[row].id : std::wstring();
  }
  if (!whole.empty()) {
    auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const MsgScrollItem& r) { return r.id == whole; });
    if (it != m_rows.end()) {
      const int removed = static_cast<int>(it - m_rows.begin());
      m_rows.erase(it);
      if (m_hot == removed) m_hot = -1;
      if (m_hot > removed) --m_hot;
    }
  }
  m_count = static_cast<int>(m_rows.size());
  if (layout) UpdateLayout();
  return S_OK;
}

HRESULT CMsgScrollListComponent::UpdateLayout() {
  if (m_rows.empty() || !m_hWnd || m_inLayout) return S_OK;
  // Showing or hiding the bar resizes the client and sends WM_SIZE, which
  // lays out again.
  m_inLayout = true;
  const int h = ItemHeight();
  const int content = static_cast<int>(m_rows.size()) * h;
  const int clientHeight = ClientHeight();
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = content;
  si.nPage = static_cast<UINT>(std::max(clientHeight, 0));
  int pos = ScrollPos();
  if (pos >= content) pos = content - 1;
  si.nPos = pos;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
  ::ShowScrollBar(m_hWnd, SB_VERT, content > clientHeight);
  ::SendMessageW(m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  InvalidateRect(nullptr, TRUE);
  if (HWND parentWnd = ::GetParent(m_hWnd)) ::InvalidateRect(parentWnd, nullptr, TRUE);
  m_inLayout = false;
  return S_OK;
}

void CMsgScrollListComponent::ScrollTo(int pos, bool update, bool rehit) {
  ::SetScrollPos(m_hWnd, SB_VERT, pos, TRUE);
  ::SendMessageW(m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  if (!update) return;
  if (rehit) {
    POINT pt{0, 0};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    m_hot = HitRow(pt.y);
  }
  InvalidateRect(nullptr, TRUE);
}

void CMsgScrollListComponent::OnScrollBar(UINT code, int track) {
  if (UsableCount() <= 0) return;
  int minPos = 0, maxPos = 0;
  ::GetScrollRange(m_hWnd, SB_VERT, &minPos, &maxPos);
  const int limit = GetScrollLimit(SB_VERT);
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  ::GetScrollInfo(m_hWnd, SB_VERT, &si);
  const int page = static_cast<int>(si.nPage);
  const int line = std::max(1, page / 10);
  const int p = si.nPos;
  int next = p;
  switch (code) {
    case SB_LINEUP: if (p > minPos) next = p - line; break;
    case SB_LINEDOWN: if (p < limit) next = p + line; break;
    case SB_PAGEUP: if (p > minPos) next = std::max(minPos, p - page); break;
    case SB_PAGEDOWN: if (p < limit) next = std::min(limit, p + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = track; break;
    case SB_TOP: next = minPos; break;
    case SB_BOTTOM: next = limit; break;
    default: break;
  }
  ::SetScrollPos(m_hWnd, SB_VERT, next, TRUE);
}

void CMsgScrollListComponent::MakeVisible(int row, bool skipIfVisible, bool update) {
  const int count = UsableCount();
  if (row < 0 || row >= count) return;
  const int h = ItemHeight();
  if (count * h <= m_visibleLimit) return;
  const int p = ScrollPos();
  const int height = ClientHeight();
  int top = row * h;
  const int bottom = top + h;
  if (skipIfVisible) {
    if (top >= p && bottom <= p + height) return;
    if (bottom > p + height) top = bottom - height;
  }
  ScrollTo(top, update, false);
}

bool CMsgScrollListComponent::OnKey(WPARAM key) {
  const int count = UsableCount();
  switch (key) {
    case VK_UP:
    case VK_DOWN:
      if (count > 0) {
        int hot = m_hot + (key == VK_UP ? -1 : 1);
        if (hot < 0) hot = count - 1;
        if (hot >= count) hot = 0;
        m_hot = hot;
        MakeVisible(m_hot, true, true);
        Invalidate();
      }
      return true;
    case VK_RETURN:
    case VK_LEFT:
      return true;
    default:
      return false;
  }
}

int CMsgScrollListComponent::TextWidth(const std::wstring& text) {
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return 0;
  HGDIOBJ old = ::SelectObject(dc, GetFontHelper().GetFont());
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  return size.cx;
}

LONG CMsgScrollListComponent::CurrentTextLeft() {
  // "TextLeft" is this class's 554; unset (-1) draws at the row's edge.
  m_textOffset = GetIntegerValue(L"TextLeft", 0);
  return std::max<LONG>(m_textOffset, 0);
}

std::wstring CMsgScrollListComponent::ZonePart(const SplitParts& ids, const SplitParts& text, int x) {
  const LONG left = CurrentTextLeft();
  const int secondLeft = ClientWidth() - kSecondPartWidth;
  if (left < x && x < left + TextWidth(text.first)) return ids.first;
  if (secondLeft < x && x < secondLeft + TextWidth(text.second)) return ids.second;
  return {};
}

void CMsgScrollListComponent::OnMouseMoveHot(POINT pt) {
  if (pt.x == m_last.x && pt.y == m_last.y) return;
  m_last = pt;
  if (::GetActiveWindow() == m_hWnd) ::SetFocus(m_hWnd);
  const int row = HitRow(pt.y);
  if (row < 0) {
    m_hot = -1;
    Invalidate();
    return;
  }
  const MsgScrollItem& item = m_rows[row];
  const SplitParts ids = SplitAtMark(item.id);
  if (!IsMarked(ids.split ? ids.first : item.id)) {
    m_hotPart = item.id;
    if (row != m_hot) {
      m_hot = row;
      Invalidate();
    }
    return;
  }
  m_hot = row;
  m_hotPart.clear();
  const SplitParts text = SplitAtMark(item.text);
  if (!text.split) {
    m_hotPart = item.id;
  } else {
    m_hotPart = ZonePart(ids, text, pt.x);
  }
  Invalidate();
}

void CMsgScrollListComponent::OnClick(POINT pt) {
  m_last = pt;
  const int row = HitRow(pt.y);
  m_clicked = row;
  if (row < 0) return;
  const MsgScrollItem& item = m_rows[row];
  const SplitParts ids = SplitAtMark(item.id);
  std::wstring target;
  if (!ids.split) {
    target = item.id;
  } else {
    const SplitParts text = SplitAtMark(item.text);
    if (text.split) target = ZonePart(ids, text, pt.x);
  }
  if (target.empty()) return;
  const UINT command = GetUICoreInstance()->GetCommandID(target.c_str());
  ::SendMessageW(m_hWnd, WM_COMMAND, static_cast<WPARAM>(command & 0xFFFF), 0);
}

LRESULT CMsgScrollListComponent::Forward(UINT msg, WPARAM wParam, LPARAM lParam) {
  IUIComponent* parentComponent = UIGetParentComponent();
  if (!parentComponent) return 0;
  IXParamPtr bag = NewXParamPtr();
  SetXParamUIMsg(bag, msg);
  SetXParamWParam(bag, wParam);
  SetXParamLParam(bag, lParam);
  parentComponent->UISendMessage(msg, bag);
  return ReadLong(bag, L"lResult", 0);
}

// ---- commands -------------------------------------------------------------------------------------------

BOOL CMsgScrollListComponent::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  if (command < 753 || command > 765 || command == 759 || command == 763)
    return CWTLWindowComponentImpl<CMsgScrollListComponent>::ProcessExecuteCommand(command, param, &hr);
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  try {
    hr = ExecuteCommand(command, param);
  } catch (const _com_error& e) {
    hr = e.Error();
  } catch (...) {
    hr = E_FAIL;
  }
  return SUCCEEDED(hr);
}

HRESULT CMsgScrollListComponent::ExecuteCommand(LONG command, IXParam* bag) {
  switch (command) {
    case 753:
      return AddItem(ReadString(bag, L"ID"), ReadString(bag, L"strText"), ReadString(bag, L"strImage"),
                     ReadBool(bag, L"bLayout", false));
    case 754:
      return InsertItem(ReadLong(bag, L"Item", 0), ReadString(bag, L"ID"), ReadString(bag, L"strText"),
                        ReadString(bag, L"strImage"), ReadBool(bag, L"bLayout", false));
    case 755: {
      const std::wstring id = ReadString(bag, L"ID");
      if (id.empty()) return E_FAIL;
      return RemoveItem(id, ReadBool(bag, L"bLayout", false));
    }
    case 756: {
      const LONG index = ReadLong(bag, L"Item", 0);
      if (index < 0 || index >= static_cast<LONG>(m_rows.size())) return S_OK;
      MsgScrollItem& row = m_rows[index];
      row.id += kPartMark + ReadString(bag, L"ID");
      row.text += kPartMark + ReadString(bag, L"strText");
      row.image += kPartMark + ReadString(bag, L"strImage");
      return S_OK;
    }
    case 757: {
      const std::wstring id = ReadString(bag, L"ID");
      const int index = FindRow(id);
      if (index >= 0) {
        MsgScrollItem& row = m_rows[index];
        const SplitParts ids = SplitAtMark(row.id);
        const std::wstring text = ReadString(bag, L"strText");
        if (!ids.split) {
          if (row.id == id) {
            row.text = text;
            row.image = ReadString(bag, L"strImage");
          }
        } else {
          const SplitParts old = SplitAtMark(row.text);
          if (id == ids.first) row.text = text + kPartMark + old.second;
          else if (id == ids.second) row.text = old.first + kPartMark + text;
        }
      }
      Invalidate();
      return S_OK;
    }
    case 758:
      if (!m_hWnd) return E_FAIL;
      return UpdateLayout();
    case 760:
      MakeVisible(ReadLong(bag, L"nItem", 0), ReadBool(bag, L"bSkipIfVisible", true), ReadBool(bag, L"bUpdate", true));
      return S_OK;
    case 761:
      if (!bag) return E_POINTER;
      return SetXParamItem(bag, FindRow(ReadString(bag, L"ID")));
    case 762: {
      const std::wstring id = ReadString(bag, L"ID");
      if (!IsMarked(id)) m_marked.push_back(id);
      return S_OK;
    }
    case 764:
      m_rows.clear();
      m_count = 0;
      m_hot = -1;
      return S_OK;
    case 765: {
      if (!bag) return E_POINTER;
      SetXParamID(bag, L"");
      const LONG index = ReadLong(bag, L"Item", 0);
      if (index < 0 || index >= static_cast<LONG>(m_rows.size())) return S_FALSE;
      SetXParamID(bag, m_rows[index].id.c_str());
      return S_OK;
    }
    default:
      return E_FAIL;
  }
}

// ---- events ---------------------------------------------------------------------------------------------

HRESULT CMsgScrollListComponent::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam,
                                               LPARAM lParam, LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  bool mark = true;
  LRESULT r = 0;
  try {
    switch (id) {
      case WM_NOTIFY:
      case WM_COMMAND:
        r = Forward(id, wParam, lParam);
        break;
      case WM_SIZE:
        CWindowComponentBase::OnSize(wParam, lParam);
        UpdateLayout();
        break;
      case UI_EVENT_COMPONENT_CREATED:
        if (reinterpret_cast<IUIComponent*>(lParam) == static_cast<IUIComponent*>(this) ||
            reinterpret_cast<IUIComponent*>(wParam) == static_cast<IUIComponent*>(this)) {
          const SkinValues& skin = ClassSkin::Get(UIGetSkinID());
          m_highlightText = skin.highlightText;
          m_border = skin.border;
          m_highlightEnabled = skin.highlightEnabled;
          m_count = static_cast<int>(m_rows.size());
        } else {
          mark = false;
        }
        break;
      case WM_MOUSEMOVE:
        OnMouseMoveHot(pt);
        mark = false;
        break;
      case WM_MOUSELEAVE:
        m_hotPart.clear();
        if (m_hot != -1) {
          m_hot = -1;
          Invalidate();
        }
        mark = false;
        break;
      case WM_LBUTTONDOWN:
        m_last = pt;
        mark = false;
        break;
      case WM_LBUTTONUP:
        OnClick(pt);
        mark = false;
        break;
      case WM_MOUSEWHEEL: {
        CWindowComponentBase::OnMouseMove(wParam, lParam);
        const int delta = static_cast<short>(HIWORD(wParam));
        const int limit = GetScrollLimit(SB_VERT);
        const int next = std::clamp(ScrollPos() + (delta > 0 ? -kWheelStep : kWheelStep), 0, std::max(limit, 0));
        ScrollTo(next, true, true);
        break;
      }
      case WM_VSCROLL:
        if (LOWORD(wParam) != SB_ENDSCROLL) {
          OnScrollBar(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
          Invalidate();
        }
        break;
      case WM_KEYDOWN:
        mark = OnKey(wParam);
        break;
      case WM_MOUSEACTIVATE:
        r = MA_NOACTIVATE;
        break;
      case WM_WINDOWPOSCHANGING:
        if (auto* pos = reinterpret_cast<WINDOWPOS*>(lParam)) pos->flags |= SWP_NOACTIVATE;
        break;
      default:
        mark = false;
        break;
    }
  } catch (const _com_error& e) {
    *handled = TRUE;
    return e.Error();
  }
  if (mark) {
    *result = r;
    *handled = TRUE;
    return S_OK;
  }
  return CWTLWindowComponentImpl<CMsgScrollListComponent>::DispatchEvent(source, id, hwnd, wParam, lParam, result,
                                                                         handled);
}

// ---- painting -------------------------------------------------------------------------------------------


void CMsgScrollListComponent::DrawRowText(xDC* dc, const std::wstring& text, RECT rect, bool applyOffset, bool marked,
                                          bool hot) {
  if (applyOffset) {
    const LONG left = CurrentTextLeft();
    rect.left += left;
    rect.right += left;
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    if (rect.right - rect.left > screen) rect.right = screen - rect.left;
  }
  COLORREF colour = GetTextColor() == CLR_INVALID_COLOR ? 0 : GetTextColor();
  if (marked) {
    colour = static_cast<COLORREF>(hot ? m_markHotText : m_markText);
  } else if (hot && m_highlightEnabled) {
    colour = m_highlightText;
  }
  _variant_t formatValue;
  GetTextFormat(&formatValue);
  const UINT flags = static_cast<UINT>(formatValue.vt == VT_I4 ? formatValue.lVal : kTextFormat) | DT_SINGLELINE |
                     DT_END_ELLIPSIS;
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, flags);
  xGraphics(dc).DrawString2(text.c_str(), -1, GetFontHelper().GetXFont(), xRect(rect), format, ColorRefToArgb(colour));
}

HRESULT CMsgScrollListComponent::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!dc || !m_hWnd) return S_OK;
  RECT client{0, 0, 0, 0};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  _variant_t colorize;
  GetColorize(&colorize);
  const bool tint = colorize.vt == VT_BOOL && colorize.boolVal != VARIANT_FALSE;
  // Frames and the border follow the skin's tint when asked.
  auto frame = [tint](COLORREF c) { return ColorRefToArgb(tint ? UIColorize(c) : c); };
  _variant_t mode;
  GetBkMode(&mode);
  if (!(mode.vt == VT_I4 && mode.lVal == 1)) g.DrawRectangle(xPen(frame(m_border)), xRect(client));

  _variant_t renderName;
  GetRenderName(&renderName);
  const bool renderFlag = renderName.vt == VT_BSTR && renderName.bstrVal && *renderName.bstrVal;
  const int h = ItemHeight();
  const int p = ScrollPos();
  const int width = client.right - client.left;
  // Only the rows that meet the client area.
  const int first = std::max(0, p / h);
  const int last = std::min(static_cast<int>(m_rows.size()), (p + client.bottom) / h + 1);
  for (int i = first; i < last; ++i) {
    const MsgScrollItem& row = m_rows[i];
    const RECT rect{0, i * h - p, width, (i + 1) * h - p};
    const bool marked = IsRowMarked(row);
    const bool hot = i == m_hot;
    if (marked) {
      g.DrawRectangle(xPen(frame(static_cast<COLORREF>(m_markFrame))), xRect(rect));
      const xPen line(frame(static_cast<COLORREF>(m_markLine)));
      g.DrawLine(line, rect.left, rect.top, rect.right, rect.top);
      g.DrawLine(line, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    } else if (hot) {
      bool drawn = false;
      if (renderFlag) {
        CComPtr<IUIComponent> render;
        render.Attach(_UI_Utils::SysGetUIComponent(this, kHotRenderClass, kHotRenderName));
        drawn = render && qz::ui::DrawWithRender(render, dc, 0, rect);
      }
      if (!drawn) g.DrawRectangle(xPen(frame(kHotFrame)), xRect(rect));
    }
    if (!marked) {
      DrawRowText(dc, row.text, rect, true, false, hot);
      continue;
    }
    const SplitParts text = SplitAtMark(row.text);
    if (!text.split) {
      DrawRowText(dc, row.text, rect, true, true, false);
      continue;
    }
    const SplitParts ids = SplitAtMark(row.id);
    RECT firstRect = rect;
    firstRect.right -= kSecondPartWidth;
    DrawRowText(dc, text.first, firstRect, true, true, hot && m_hotPart == ids.first);
    RECT secondRect = rect;
    secondRect.left = rect.right - kSecondPartWidth;
    DrawRowText(dc, text.second, secondRect, false, true, hot && m_hotPart == ids.second);
  }
  return S_OK;
}
