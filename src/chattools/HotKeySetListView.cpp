/*
 * Stacks one row component per hot-key record and forwards the host's commands to the rows.
 * Incoming records and conflict flags are matched to rows by key: m_index maps a key to a position
 * in m_rows, which owns the rows and fixes their order. Collecting walks m_rows and asks each row
 * for its current state. The window's scroll bar holds the only copy of the scroll position, so
 * creating, scrolling and laying out rows all read it from there, and the range has to follow
 * every change in row count or window height.
 */
#include "chattools/HotKeySetListView.h"

#include <algorithm>

#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/UICallHelper.h"
#include "ui/UIHelper.h"
#include "win/Utf.h"
#include "win/Variant.h"

static CRuntimeUIComponentImpl<CHotKeySetListView> s_registerHotKeySetListView;

namespace {

// Gives an empty string for a missing value or one that is not a BSTR; nothing is converted.
std::wstring BagText(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  if (!bag || bag->GetValue(name, &v) != S_OK || v.vt != VT_BSTR || !v.bstrVal) return std::wstring();
  return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
}

LONG BagLong(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  if (!bag || bag->GetValue(name, &v) != S_OK || v.vt == VT_EMPTY) return 0;
  VARIANT t;
  VariantInit(&t);
  if (FAILED(VariantChangeType(&t, &v, 0, VT_I4))) return 0;
  return t.lVal;
}

}  // namespace

bool CHotKeySetListView::KeyLess::operator()(const std::wstring& a, const std::wstring& b) const {
  return qz::CompareUtf16(a, b) < 0;
}

// The parts are joined without a separator: type 2, function id "chat" and action "send" give
// "2chatsend". SetConflicts looks rows up by the host's id as it stands, so those ids must have
// this same form.
std::wstring CHotKeySetListView::MakeRowKey(const HotKeyInfo& info) {
  return std::to_wstring(info.type) + info.apiId.GetString() + info.action.GetString();
}

HRESULT CHotKeySetListView::_Create(HWND parent, const RECT& rect, LPCWSTR name, DWORD style, DWORD exStyle,
                                    UINT_PTR id, LPVOID param) {
  // WS_VSCROLL is added even to a style the caller chose, because the position is kept in the
  // window's own vertical bar.
  if (style == 0) style = GetWndStyle(0);
  return CWTLWindowComponentImpl<CHotKeySetListView>::_Create(parent, rect, name, style | WS_VSCROLL, exStyle, id,
                                                              param);
}

// The pointer is borrowed: m_rows keeps the reference, and an unknown key gives null.
IUIComponent* CHotKeySetListView::RowOf(const std::wstring& key) const {
  auto found = m_index.find(key);
  return found == m_index.end() ? nullptr : m_rows[found->second].p;
}

int CHotKeySetListView::ScrollPos() const { return m_hWnd ? ::GetScrollPos(m_hWnd, SB_VERT) : 0; }

// ---- commands -------------------------------------------------------------------------

BOOL CHotKeySetListView::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT hr = static_cast<HRESULT>(0x80004005);
  try {
    switch (command) {
      case 1062: hr = AddOrUpdateItems(param); break;
      // Accepted and reported as a success, but changes nothing.
      case 1063: hr = S_OK; break;
      case 1064: hr = SetConflicts(param); break;
      case 1065: UpdateScrollBar(); hr = S_OK; break;
      case 1066: hr = CollectItems(param); break;
      default:
        return CWTLWindowComponentImpl<CHotKeySetListView>::ProcessExecuteCommand(command, param, result);
    }
  } catch (const _com_error& e) {
    hr = e.Error();
  }
  if (result) *result = hr;
  return SUCCEEDED(hr);
}

HRESULT CHotKeySetListView::AddOrUpdateItems(IXParam* bag) {
  if (!bag) return S_OK;
  XParamNodePtr root;
  if (FAILED(bag->GetRoot(&root)) || !root) return S_OK;
  // All records are read before any row is touched, so an exception while reading leaves the list
  // as it was.
  std::vector<HotKeyInfo> records;
  for (XParamNodeCursor c = GetChildNode(root, L"hotkey"); !c.IsEmpty(); c = GetNextSiblingNode(c)) {
    HotKeyInfo info;
    ReadHotKeyInfoNodes(c.node, info);
    records.push_back(std::move(info));
  }
  for (const HotKeyInfo& info : records) AddOrUpdateRow(info);
  return S_OK;
}

void CHotKeySetListView::AddOrUpdateRow(const HotKeyInfo& info) {
  const std::wstring key = MakeRowKey(info);
  if (IUIComponent* row = RowOf(key)) {
    row->Execute(1060, HotKeyInfoToXParam(info));
    return;
  }
  // The new row goes below the existing ones: with three rows present its top is 3 * 35 = 105,
  // counted from the start of the content, not of the window.
  CComPtr<IUIComponent> row = CreateRow(key, static_cast<int>(m_rows.size()) * kRowHeight);
  if (!row) return;
  // The index is taken before the push, when the size equals the position the row is about to get.
  // Rows are only ever appended, so stored positions stay valid.
  m_index[key] = m_rows.size();
  m_rows.push_back(row);
  row->Execute(1060, HotKeyInfoToXParam(info));
  UpdateScrollRange();
}

CComPtr<IUIComponent> CHotKeySetListView::CreateRow(const std::wstring& key, int top) {
  CComPtr<IUIComponent> row;
  if (FAILED(CUIHelper::LoadUIComponent2(UIGetSkinID(), kRowSkin, kRowElement, this, nullptr, &row)) || !row)
    return nullptr;
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  CUICallHelper call(row);
  call.put_ID(key.c_str());
  call.put_Left(client.left);
  // Turns the content position into a client one: a top of 105 with the list scrolled by 70 places
  // the row at 35.
  call.put_Top(top - ScrollPos());
  call.put_Width(client.right - client.left);
  call.put_Height(kRowHeight);
  return row;
}

HRESULT CHotKeySetListView::SetConflicts(IXParam* bag) {
  if (!bag) return S_OK;
  XParamNodePtr root;
  if (FAILED(bag->GetRoot(&root)) || !root) return S_OK;
  std::map<std::wstring, bool, KeyLess> flags;
  for (XParamNodeCursor c = GetChildNode(root, L"item"); !c.IsEmpty(); c = GetNextSiblingNode(c)) {
    CString id;
    if (!ReadNamedCString(c.node, {L"id", &id})) continue;
    bool flag = false;
    if (!c.node->ReadBool(&flag)) flag = false;
    flags.emplace(id.GetString(), flag);  // the first flag of a key stays
  }
  for (const auto& [key, flag] : flags) {
    IUIComponent* row = RowOf(key);
    // Keys without a row are skipped, and rows the host does not name keep the marks they have.
    if (!row) continue;
    IXParamPtr one = NewXParamPtr();
    XParamNodePtr r;
    if (SUCCEEDED(one->GetRoot(&r)) && r) r->SetBool(flag);
    row->Execute(1061, one);
  }
  return S_OK;
}

HRESULT CHotKeySetListView::CollectItems(IXParam* bag) {
  if (!bag) return E_POINTER;
  IXParamPtr value = NewCoreXParamPtr();
  XParamNodePtr root;
  ThrowIfFailed(value->GetRoot(&root));
  for (const CComPtr<IUIComponent>& row : m_rows) {
    IXParamPtr state = NewXParamPtr();
    row->Execute(1067, state);
    // Only the five fields below are filled from the row; type and function id are not part of its
    // answer and stay at their defaults.
    HotKeyInfo info;
    info.name = BagText(state, L"bstrName").c_str();
    info.action = BagText(state, L"bstrAction").c_str();
    info.buse = BagLong(state, L"bUse") != 0 ? 1 : 0;
    info.fsModifiers = static_cast<DWORD>(BagLong(state, L"fsModifiers")) & 0xFFFF;
    info.vk = static_cast<DWORD>(BagLong(state, L"vk")) & 0xFFFF;
    XParamNodePtr item;
    ThrowIfFailed(root->CreateNode(&item));
    ThrowIfFailed(item->SetName(L"item", -1));
    ThrowIfFailed(root->AppendChild(item));
    WriteHotKeyInfoNodes(item, info);
  }
  // The result is attached last, so an exception on the way leaves the caller's bag without a new
  // value.
  return bag->SetInterface(L"value", value);
}

// ---- scrolling ------------------------------------------------------------------------

void CHotKeySetListView::SetRange() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int height = client.bottom - client.top;
  const int content = static_cast<int>(m_rows.size()) * kRowHeight;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMin = 0;
  // With a height of 200, three rows (105) give a maximum of 199; the page of 200 then covers the
  // whole range and Windows hides the bar. Ten rows (350) give a maximum of 350 and the bar shows.
  si.nMax = content <= height - 1 ? height - 1 : content;
  si.nPage = static_cast<UINT>(std::max(height, 0));
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CHotKeySetListView::UpdateScrollRange() {
  // Showing or hiding the bar sends WM_SIZE from inside SetScrollInfo.
  if (!m_hWnd || m_inRange) return;
  // While this is set, the WM_SIZE sent from inside returns at the check above instead of
  // recursing.
  m_inRange = true;
  SetRange();
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  ::GetScrollInfo(m_hWnd, SB_VERT, &si);
  const int old = std::max(si.nPos, 0);
  // Rows that fit give a last position below 0: clamp, so nothing drifts.
  const int last = std::max(si.nMax - static_cast<int>(si.nPage), 0);
  ::SetScrollPos(m_hWnd, SB_VERT, std::min(old, last), TRUE);
  const int now = ::GetScrollPos(m_hWnd, SB_VERT);
  // If the position had to change, the child windows move by the same distance, so they still
  // match the bar.
  if (now != old) ::ScrollWindowEx(m_hWnd, 0, old - now, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
  m_inRange = false;
}

void CHotKeySetListView::UpdateScrollBar() {
  if (!m_hWnd) return;
  // Guards SetRange as in UpdateScrollRange, then the list returns to its top.
  m_inRange = true;
  SetRange();
  m_inRange = false;
  ScrollTo(0);
}

void CHotKeySetListView::ScrollTo(int pos) {
  const int old = ::GetScrollPos(m_hWnd, SB_VERT);
  ::SetScrollPos(m_hWnd, SB_VERT, pos, TRUE);
  // Reads back what the bar accepted, since Windows limits the position to the range. One line up
  // from 20 asks for -15 and ends at 0, so the rows move by 20, not 35.
  const int now = ::GetScrollPos(m_hWnd, SB_VERT);
  if (now == old) return;
  ::ScrollWindowEx(m_hWnd, 0, old - now, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
  RelayoutAndRedraw();
}

void CHotKeySetListView::OnVScroll(WORD code, int track) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  ::GetScrollInfo(m_hWnd, SB_VERT, &si);
  int pos = si.nPos;
  switch (code) {
    case SB_LINEUP: pos -= kRowHeight; break;
    case SB_LINEDOWN: pos += kRowHeight; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    // The position comes from the message's high word, so it is limited to 16 bits. The list
    // follows the thumb during the drag, and the message sent on release falls to the default
    // branch.
    case SB_THUMBTRACK: pos = track; break;
    case SB_TOP: pos = si.nMin; break;
    // The maximum lies beyond the last reachable position; ScrollTo settles on the one the bar
    // accepts.
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
  }
  ScrollTo(pos);
}

void CHotKeySetListView::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  CWindowComponentBase::OnMouseMove(wParam, lParam);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (static_cast<int>(m_rows.size()) * kRowHeight <= client.bottom - client.top) return;
  const short delta = static_cast<short>(HIWORD(wParam));
  // Each wheel message moves one row whatever the size of its delta; a positive delta, the wheel
  // turned forward, moves up.
  ScrollTo(::GetScrollPos(m_hWnd, SB_VERT) + (delta > 0 ? -kRowHeight : kRowHeight));
}

void CHotKeySetListView::LayoutRows() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  RECT own{};
  UIGetRect(&own);
  const int height = own.bottom - own.top;
  // Starts above the window by the scrolled distance: at position 70, rows 35 high begin at -70,
  // -35 and 0.
  int y = -::GetScrollPos(m_hWnd, SB_VERT);
  for (const CComPtr<IUIComponent>& row : m_rows) {
    CUICallHelper call(row);
    const int h = call.get_Height();
    call.put_Top(y);
    call.put_Width(client.right - client.left);
    // A row is shown only if at most 5 pixels are cut off at either edge. In a height of 100, a
    // 35-pixel row at 70 ends at 105 and is still shown; at 71 it is hidden.
    call.put_Visible(y >= -5 && y + h - 5 <= height);
    y += h;
  }
}

void CHotKeySetListView::RelayoutAndRedraw() {
  LayoutRows();
  IUIComponent* parent = UIGetParentComponent();
  // The repaint is asked of the parent's window, not the list's own; without a parent window none
  // is requested.
  HWND target = parent ? parent->GetHWND() : nullptr;
  if (target) ::InvalidateRect(target, nullptr, FALSE);
}

HRESULT CHotKeySetListView::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                          LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = TRUE;
  switch (id) {
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam), HIWORD(wParam));
      return S_OK;
    case WM_SIZE:
      // A new height changes the page size, so range and position are worked out again.
      UpdateScrollRange();
      return S_OK;
    case WM_MOUSEWHEEL:
      OnMouseWheel(wParam, lParam);
      return S_OK;
    default:
      return CWTLWindowComponentImpl<CHotKeySetListView>::DispatchEvent(source, id, hwnd, wParam, lParam, result,
                                                                        handled);
  }
}
