/*
 * Keeps a stack of transfer rows keyed by session id and answers numbered commands about them.
 * Commands enter at ProcessExecuteCommand, window messages at DispatchEvent. The order of m_rows
 * is the order on screen, and m_index maps an id to a position in it, so the index is renewed
 * whenever a row leaves. Adding or removing a single row, or resizing, is followed by LayoutRows
 * and then UpdateScrollBar, since the bar's range comes from the rows' heights. Loops that send
 * commands to rows walk copied references, because a row's command may change m_rows.
 */
#include "filetransfer/FileTransferItemList.h"

#include "filetransfer/TransferRecords.h"
#include "frame/ScrollHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/UICallHelper.h"
#include "ui/UIHelper.h"

static CRuntimeUIComponentImpl<CFileTransferItemList> s_registerFileTransferItemList;

namespace {

// Row commands the list sends.
constexpr LONG kRowShowBottomLine = 557;
constexpr LONG kRowIsWaiting = 780;
constexpr LONG kRowSetReport = 826;

// A null window gives an all-zero rectangle, so rows laid out before the window exists get width
// 0.
RECT ClientRectOf(HWND hwnd) {
  RECT r{};
  if (hwnd) ::GetClientRect(hwnd, &r);
  return r;
}

}  // namespace

CFileTransferItemList::CFileTransferItemList() = default;
CFileTransferItemList::~CFileTransferItemList() = default;

// The pointer is borrowed from m_rows; a caller that keeps it must take a reference.
IUIComponent* CFileTransferItemList::FindRow(const CString& sessionId) const {
  auto it = m_index.find(sessionId.str());
  return it == m_index.end() ? nullptr : m_rows[it->second].row.p;
}

// Positions behind an erased row shift down by one, so the whole map is renewed. emplace keeps the
// first entry for a repeated id.
void CFileTransferItemList::RebuildIndex() {
  m_index.clear();
  for (size_t i = 0; i < m_rows.size(); ++i) m_index.emplace(m_rows[i].sessionId.str(), i);
}

// TRUE means that the command succeeded, not just that it was recognised: FTL_CMD_FIND_ITEM
// without a match gives FALSE, with the code in *result. S_FALSE counts as success.
BOOL CFileTransferItemList::ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) {
  if (!result) return FALSE;
  try {
    switch (command) {
      case FTL_CMD_ADD_ITEM: *result = AddItem(bag); break;
      case FTL_CMD_FIND_ITEM: *result = FindItem(bag); break;
      case FTL_CMD_COUNT_ITEMS: *result = CountItems(bag); break;
      case FTL_CMD_REMOVE_ALL: *result = RemoveAllItems(); break;
      case FTL_CMD_REMOVE_ITEM: *result = RemoveItem(bag); break;
      case FTL_CMD_RELAYOUT: *result = Relayout(); break;
      case FTL_CMD_SAVE_WAITING:
      case FTL_CMD_DECLINE_WAITING: *result = ForwardToWaitingRows(command, bag); break;
      case FTL_CMD_SET_REPORT: *result = SetReport(bag); break;
      default: return CWindowComponentBase::ProcessExecuteCommand(command, bag, result);
    }
  } catch (const _com_error& e) {
    *result = e.Error();
  } catch (const std::bad_alloc&) {
    *result = E_OUTOFMEMORY;
  }
  return SUCCEEDED(*result);
}

// The return code tells who owns the pointer in the bag: S_OK hands over a reference to release,
// S_FALSE lends the existing row without one.
HRESULT CFileTransferItemList::AddItem(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  const CString sessionId = GetBagString(bag, L"session_id");
  if (IUIComponent* existing = FindRow(sessionId)) {
    SetBagPointer(bag, L"ui_component_ptr", existing);  // no reference of its own
    return S_FALSE;
  }
  CComPtr<IUIComponent> row = AppendRow(sessionId);
  if (!row) {
    SetBagPointer(bag, L"ui_component_ptr", nullptr);
    return E_FAIL;
  }
  SetBagPointer(bag, L"ui_component_ptr", row.Detach());  // the caller's reference
  return S_OK;
}

// The row gets its reference before the pointer enters the bag and loses it again if storing
// throws. A miss stores null and returns E_FAIL.
HRESULT CFileTransferItemList::FindItem(IXParam* bag) {
  if (!bag) return E_POINTER;
  IUIComponent* row = FindRow(GetBagString(bag, L"session_id"));
  if (row) row->AddRef();
  try {
    SetBagPointer(bag, L"ui_component_ptr", row);
  } catch (...) {
    if (row) row->Release();
    throw;
  }
  return row ? S_OK : E_FAIL;
}

// Type 0 counts all rows and type 1 those waiting to receive; another type returns S_OK and leaves
// count unwritten.
HRESULT CFileTransferItemList::CountItems(IXParam* bag) {
  if (!bag) return E_POINTER;
  const LONG type = GetBagLong(bag, L"type");
  if (type != 0 && type != 1) return S_OK;
  UINT count = 0;
  if (type == 0) {
    count = static_cast<UINT>(m_rows.size());
  } else {
    std::vector<CComPtr<IUIComponent>> rows;
    for (const Row& r : m_rows) rows.push_back(r.row);
    for (const auto& r : rows)
      if (IsWaitingToReceive(r)) ++count;
  }
  SetBagTyped(bag, L"count", VT_UINT, static_cast<LONG>(count));
  return S_OK;
}

void CFileTransferItemList::DestroyRow(size_t index) {
  CComPtr<IUIComponent> hold = m_rows[index].row;  // alive through its destruction
  m_rows.erase(m_rows.begin() + static_cast<ptrdiff_t>(index));
  // m_rows and m_index agree again before DestroyComponent runs, so a call back into the list from
  // there finds both without this row.
  RebuildIndex();
  hold->DestroyComponent();
}

// Emptiness is tested anew after each row, so the loop still ends correctly if a destroyed row
// changes m_rows.
HRESULT CFileTransferItemList::RemoveAllItems() {
  while (!m_rows.empty()) DestroyRow(0);
  return S_OK;
}

HRESULT CFileTransferItemList::RemoveItem(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  auto it = m_index.find(GetBagString(bag, L"session_id").str());
  if (it == m_index.end()) return S_FALSE;
  // The position is passed by value, so it outlives the map entry that RebuildIndex clears.
  DestroyRow(it->second);
  LayoutRows();
  UpdateScrollBar(false);
  return S_OK;
}

HRESULT CFileTransferItemList::Relayout() {
  LayoutRows();
  UpdateScrollBar(false);
  InvalidateParent();
  return S_OK;
}

bool CFileTransferItemList::IsWaitingToReceive(IUIComponent* row) {
  if (!row) return false;
  IXParamPtr bag = NewXParamPtr();
  if (FAILED(row->Execute(kRowIsWaiting, bag))) return false;
  return GetBagBool(bag, L"iswaiting2recv");
}

HRESULT CFileTransferItemList::ForwardToWaitingRows(LONG command, IXParam* bag) {
  // A copy: a row that declines clears itself and leaves m_rows meanwhile.
  std::vector<CComPtr<IUIComponent>> rows;
  for (const Row& r : m_rows) rows.push_back(r.row);
  // A reference keeps a row allocated but not valid, and an earlier row's command may have
  // destroyed it, so validity is tested right before use. The rows' own results are dropped.
  for (const auto& row : rows)
    if (row->IsValidComponent() && IsWaitingToReceive(row)) row->Execute(command, bag);
  return S_OK;
}

HRESULT CFileTransferItemList::SetReport(IXParam* bag) {
  if (!bag) return E_POINTER;
  // Kept for rows added later, which get it from AppendRow; present rows get it from the loop
  // below.
  m_bReport = GetBagBool(bag, L"report");
  std::vector<CComPtr<IUIComponent>> rows;
  for (const Row& r : m_rows) rows.push_back(r.row);
  for (const auto& row : rows) row->Execute(kRowSetReport, bag);
  return S_OK;
}

CComPtr<IUIComponent> CFileTransferItemList::AppendRow(const CString& sessionId) {
  CComPtr<IUIComponent> row = LoadRow(sessionId, GetContentHeight());
  if (!row) return nullptr;
  if (m_rows.empty()) CUICallHelper(this).put_Visible(true);
  IXParamPtr report = NewXParamPtr();
  SetBagBool(report, L"report", m_bReport);
  row->Execute(kRowSetReport, report);
  m_rows.push_back(Row{sessionId, row});
  m_index.emplace(sessionId.str(), m_rows.size() - 1);
  LayoutRows();
  UpdateScrollBar(true);
  return row;
}

CComPtr<IUIComponent> CFileTransferItemList::LoadRow(const CString& sessionId, LONG top) {
  IUIComponent* raw = nullptr;
  if (FAILED(CUIHelper::LoadUIComponent2(UIGetSkinID(), FT_ROW_SKIN_FILE, FT_ROW_ELEMENT_ID, this, nullptr, &raw)) ||
      !raw)
    return nullptr;
  CComPtr<IUIComponent> row;
  row.Attach(raw);
  const RECT client = ClientRectOf(m_hWnd);
  CUICallHelper helper(row);
  helper.put_ID(sessionId);
  helper.put_Left(client.left);
  helper.put_Top(top);
  helper.put_Width(client.right - client.left);
  return row;
}

// Rows start above the client area by the scroll position: at position 30 with rows 50 high, the
// tops are -30, 20 and 70. The height is read after the width is set, so a height that depends on
// the width is current.
void CFileTransferItemList::LayoutRows() {
  const RECT client = ClientRectOf(m_hWnd);
  LONG y = -GetVScrollInfo(m_hWnd).nPos;
  std::vector<CComPtr<IUIComponent>> rows;
  for (const Row& r : m_rows) rows.push_back(r.row);
  for (size_t i = 0; i < rows.size(); ++i) {
    CUICallHelper helper(rows[i]);
    helper.put_Top(y);
    helper.put_Width(client.right - client.left);
    y += helper.get_Height();
    helper.put_Visible(true);
    IXParamPtr bag = NewXParamPtr();
    // True for a row with another one below it, so the last row gets false.
    SetBagBool(bag, L"showable", i + 1 < rows.size());
    rows[i]->Execute(kRowShowBottomLine, bag);
  }
}

LONG CFileTransferItemList::GetContentHeight() const {
  LONG height = 0;
  for (const Row& r : m_rows) height += CUICallHelper(r.row).get_Height();
  return height;
}

void CFileTransferItemList::UpdateScrollBar(bool scrollToEnd) {
  if (!m_hWnd) return;
  const RECT client = ClientRectOf(m_hWnd);
  const LONG page = client.bottom - client.top;
  const LONG content = GetContentHeight();
  SCROLLINFO set{};
  set.cbSize = sizeof(set);
  set.fMask = SIF_RANGE | SIF_PAGE;
  set.nMin = 0;
  // The range is at least page - 1, so content that fits leaves nothing to scroll: page 200 and
  // content 120 give nMax 199, and Windows hides the bar.
  set.nMax = content > page - 1 ? content : page - 1;
  set.nPage = static_cast<UINT>(page > 0 ? page : 0);
  ::SetScrollInfo(m_hWnd, SB_VERT, &set, TRUE);

  SCROLLINFO info = GetVScrollInfo(m_hWnd);
  const int old = info.nPos < 1 ? 0 : info.nPos;
  // Page 200 and content 500 give 300, which puts the end of the content at the bottom edge.
  // Content that fits can give -1, which SetScrollInfo turns into 0.
  const int last = info.nMax - static_cast<int>(info.nPage);
  const int wanted = (old > last || scrollToEnd) ? last : old;
  SCROLLINFO pos{};
  pos.cbSize = sizeof(pos);
  pos.fMask = SIF_POS;
  pos.nPos = wanted;
  ::SetScrollInfo(m_hWnd, SB_VERT, &pos, TRUE);
  // SetScrollInfo clamps what it is given, so the position is read back to learn how far the
  // window has to move.
  const int now = GetVScrollInfo(m_hWnd).nPos;
  if (now != old) ::ScrollWindow(m_hWnd, 0, old - now, nullptr, nullptr);
}

void CFileTransferItemList::OnVScroll(WPARAM wParam) {
  SCROLLINFO info = GetVScrollInfo(m_hWnd);
  const int old = info.nPos;
  // Wider than int, so a step or page added near the limits cannot overflow before the clamp
  // below. SetScrollInfo then limits the value to the range: a line up from 4 gives -2 and ends at
  // 0.
  long long pos = old;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= FT_LIST_LINE_STEP; break;
    case SB_LINEDOWN: pos += FT_LIST_LINE_STEP; break;
    case SB_PAGEUP: pos -= info.nPage; break;
    case SB_PAGEDOWN: pos += info.nPage; break;
    case SB_THUMBTRACK: pos = HIWORD(wParam); break;
    case SB_TOP: pos = info.nMin; break;
    case SB_BOTTOM: pos = info.nMax; break;
    default: return;  // the thumb's release and the end of a scroll move nothing
  }
  SCROLLINFO set{};
  set.cbSize = sizeof(set);
  set.fMask = SIF_POS;
  set.nPos = static_cast<int>(std::clamp<long long>(pos, INT_MIN, INT_MAX));
  ::SetScrollInfo(m_hWnd, SB_VERT, &set, TRUE);
  const int now = GetVScrollInfo(m_hWnd).nPos;
  if (now != old) {
    ::ScrollWindow(m_hWnd, 0, old - now, nullptr, nullptr);
    InvalidateParent();
  }
}

void CFileTransferItemList::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  // The wheel's point is on the screen; hover follows it in client terms.
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ScreenToClient(m_hWnd, &pt);
  OnMouseMove(0, MAKELPARAM(pt.x, pt.y));
  const RECT client = ClientRectOf(m_hWnd);
  if (GetContentHeight() <= client.bottom - client.top) return;
  SCROLLINFO info = GetVScrollInfo(m_hWnd);
  const int old = info.nPos;
  // The wheel's turn is signed, hence the cast, and its sign alone counts: from position 10 a
  // delta of 120 or 240 leads to 4.
  const short delta = static_cast<short>(HIWORD(wParam));
  SCROLLINFO set{};
  set.cbSize = sizeof(set);
  set.fMask = SIF_POS;
  set.nPos = old + (delta > 0 ? -FT_LIST_LINE_STEP : FT_LIST_LINE_STEP);
  ::SetScrollInfo(m_hWnd, SB_VERT, &set, TRUE);
  const int now = GetVScrollInfo(m_hWnd).nPos;
  if (now != old) ::ScrollWindow(m_hWnd, 0, old - now, nullptr, nullptr);
}

void CFileTransferItemList::InvalidateParent() {
  IUIComponent* parent = UIGetParentComponent();
  if (!parent) return;
  if (HWND hwnd = CUICallHelper(parent).get_Hwnd()) ::InvalidateRect(hwnd, nullptr, FALSE);
}

// For the messages treated here, result and handled are set before the work, so an exception
// returns its error code while the message still counts as handled.
HRESULT CFileTransferItemList::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                             LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  try {
    switch (id) {
      case WM_VSCROLL:
        *result = 0;
        *handled = TRUE;
        OnVScroll(wParam);
        return S_OK;
      case WM_SIZE:
        *result = 0;
        *handled = TRUE;
        LayoutRows();
        UpdateScrollBar(false);
        return S_OK;
      case WM_MOUSEWHEEL:
        *result = 0;
        *handled = TRUE;
        OnMouseWheel(wParam, lParam);
        return S_OK;
      default:
        return CWindowComponentBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
    }
  } catch (const _com_error& e) {
    return e.Error();
  }
}
