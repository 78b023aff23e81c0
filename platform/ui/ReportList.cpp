/*
 * Stores columns and rows separately and joins them only when painting, so either can be filled
 * first. Commands change the data and ask for a repaint; mouse and scroll messages change the
 * selected row or the first row shown. Scrolling goes through ScrollTo to UpdateScroll, which
 * limits the first row and keeps the window's scroll bar in step with the row count and client
 * height. Painting and hit testing use the same header and row heights, so they must change
 * together.
 */
#include "ui/ReportList.h"

#include <algorithm>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"

namespace {
constexpr ARGB kHeaderColor = 0xFFEEF2F7;
constexpr ARGB kGridColor = 0xFFDCE2EA;
using qz::ui::controls::BagHas;
using qz::ui::controls::BagInteger;
using qz::ui::controls::BagString;
}  // namespace

BOOL CUIReportList::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (command != UI_CMD_REPORT_INSERT_COLUMN && command != UI_CMD_REPORT_INSERT_ITEM &&
      command != UI_CMD_REPORT_SET_ITEM_TEXT)
    return CUIControlBase::ProcessExecuteCommand(command, param, result);
  HRESULT hr = S_OK;
  if (!param) {
    hr = E_QZ_INVALIDARG;
  } else if (command == UI_CMD_REPORT_INSERT_COLUMN) {
    Column c;
    c.format = static_cast<int>(BagInteger(param, L"Fmt"));
    c.width = std::max(0, static_cast<int>(BagInteger(param, L"Width", 80)));
    c.heading = BagString(param, L"ColumnHeading");
    // A negative position becomes 0 and one past the end appends: Col 9 with three columns inserts
    // at 3. The negative case goes before the cast to size_t, which would turn -1 into a huge
    // index.
    const size_t at = std::min(static_cast<size_t>(std::max<LONG_PTR>(0, BagInteger(param, L"Col"))), m_columns.size());
    m_columns.insert(m_columns.begin() + static_cast<ptrdiff_t>(at), c);
  } else if (command == UI_CMD_REPORT_INSERT_ITEM) {
    const size_t at = std::min(static_cast<size_t>(std::max<LONG_PTR>(0, BagInteger(param, L"Item"))), m_rows.size());
    m_rows.insert(m_rows.begin() + static_cast<ptrdiff_t>(at), std::vector<std::wstring>{BagString(param, L"String")});
    // Keeps the selection on the same row's content: inserting at 2 while row 4 is selected moves
    // it to 5. With nothing selected, -1 is below every index and stays.
    if (m_selected >= static_cast<int>(at)) ++m_selected;
    UpdateScroll();
  } else {
    // The defaults of -1 make a bag without "Item" or "SubItem" fail the range check instead of
    // writing to cell 0.
    const LONG_PTR item = BagInteger(param, L"Item", -1);
    const LONG_PTR sub = BagInteger(param, L"SubItem", -1);
    if (item < 0 || item >= static_cast<LONG_PTR>(m_rows.size()) || sub < 0 || sub > 255 || !BagHas(param, L"Text")) {
      hr = E_QZ_INVALIDARG;
    } else {
      auto& cells = m_rows[static_cast<size_t>(item)];
      // A row starts with one cell and grows on demand, so setting SubItem 3 first leaves cells 1
      // and 2 empty. The limit of 255 bounds that growth.
      if (cells.size() <= static_cast<size_t>(sub)) cells.resize(static_cast<size_t>(sub) + 1);
      cells[static_cast<size_t>(sub)] = BagString(param, L"Text");
    }
  }
  if (SUCCEEDED(hr) && m_hWnd) Invalidate();
  if (result) *result = hr;
  return TRUE;
}

void CUIReportList::UpdateScroll() {
  if (!m_hWnd) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Whole rows that fit under the header: a client 222 high gives (222 - 22) / 20 = 10.
  const int page = std::max(0, static_cast<int>(client.bottom - kHeaderHeight) / kRowHeight);
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = std::max(0, static_cast<int>(m_rows.size()) - 1);
  si.nPage = static_cast<UINT>(page);
  // The last page stays full: 50 rows with a page of 10 allow a first row of 0 to 40. When all
  // rows fit, the limit is 0.
  m_top = std::clamp(m_top, 0, std::max(0, static_cast<int>(m_rows.size()) - page));
  si.nPos = m_top;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

// Takes an unchecked row; UpdateScroll pulls it into range, so the comparison comes after it and
// scrolling at either end repaints nothing.
void CUIReportList::ScrollTo(int top) {
  const int before = m_top;
  m_top = top;
  UpdateScroll();
  if (m_top != before) Invalidate();
}

// Ignores the row already selected and rows that do not exist, such as a click below the last one,
// so the parent hears only of real changes.
void CUIReportList::Select(int row) {
  if (row == m_selected || row < 0 || row >= static_cast<int>(m_rows.size())) return;
  const int old = m_selected;
  // Stored before the parent is told: the notifications are sent synchronously, and a handler that
  // asks for Selected() gets the new row.
  m_selected = row;
  Invalidate();
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (!parent) return;
  auto notify = [&](int item, UINT newState, UINT oldState) {
    NMLISTVIEW nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = GetControlID();
    nm.hdr.code = LVN_ITEMCHANGED_CODE;
    nm.iItem = item;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = 0x8;  // the state
    ::SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  };
  // The old row's loss of selection is reported before the new row's gain; the first selection has
  // no old row and sends one message.
  if (old >= 0) notify(old, 0, LVIS_SELECTED_STATE);
  notify(row, LVIS_SELECTED_STATE, 0);
}

HRESULT CUIReportList::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                     LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  switch (id) {
    case WM_LBUTTONDOWN: {
      // Client coordinates are signed 16-bit values, so the cast keeps a position above the client
      // negative.
      const int y = static_cast<short>(HIWORD(lParam));
      // With the first row shown at 5, a click at y 65 selects 5 + (65 - 22) / 20 = 7.
      if (y >= kHeaderHeight) Select(m_top + (y - kHeaderHeight) / kRowHeight);
      break;
    }
    case WM_MOUSEWHEEL:
      ScrollTo(m_top + (static_cast<short>(HIWORD(wParam)) > 0 ? -3 : 3));
      *result = 0;
      *handled = TRUE;
      return S_OK;
    case WM_VSCROLL: {
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_ALL;
      ::GetScrollInfo(m_hWnd, SB_VERT, &si);
      int top = m_top;
      switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= static_cast<int>(si.nPage); break;
        case SB_PAGEDOWN: top += static_cast<int>(si.nPage); break;
        // Read from GetScrollInfo because the message itself carries only 16 bits of the position.
        case SB_THUMBTRACK: top = si.nTrackPos; break;
        case SB_TOP: top = 0; break;
        // Deliberately past the end; UpdateScroll brings it back to the last full page.
        case SB_BOTTOM: top = static_cast<int>(m_rows.size()); break;
        default: break;
      }
      ScrollTo(top);
      *result = 0;
      *handled = TRUE;
      return S_OK;
    }
    case WM_SIZE: UpdateScroll(); break;
    default: break;
  }
  return CUIControlBase::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

HRESULT CUIReportList::UIDrawClient(HDC, const RECT* rect, xDC* dc) {
  if (!dc || !rect) return E_QZ_INVALIDARG;
  using qz::ui::controls::DrawControlText;
  xGraphics g(dc);
  const RECT& r = *rect;
  g.FillRectangle(xBrushSolid(qz::ui::controls::kFieldColor), xRect(r));
  g.FillRectangle(xBrushSolid(kHeaderColor), xRect(r.left, r.top, r.right, r.top + kHeaderHeight));
  const xFont* font = ControlFont();
  int x = r.left;
  for (const Column& c : m_columns) {
    DrawControlText(dc, c.heading, font, RECT{x + 4, r.top, x + c.width - 2, r.top + kHeaderHeight}, 0, 1, false,
                    true, qz::ui::controls::kTextColor);
    x += c.width;
    g.FillRectangle(xBrushSolid(kGridColor), xRect(x - 1, r.top + 3, x, r.top + kHeaderHeight - 3));
  }
  g.FillRectangle(xBrushSolid(kGridColor), xRect(r.left, r.top + kHeaderHeight - 1, r.right, r.top + kHeaderHeight));
  // Only the rows that show.
  const int visible = std::max(0, static_cast<int>(r.bottom - r.top - kHeaderHeight) / kRowHeight + 1);
  for (int i = 0; i < visible; ++i) {
    const int row = m_top + i;
    if (row >= static_cast<int>(m_rows.size())) break;
    const int top = r.top + kHeaderHeight + i * kRowHeight;
    if (row == m_selected)
      g.FillRectangle(xBrushSolid(qz::ui::controls::kSelectionColor), xRect(r.left, top, r.right, top + kRowHeight));
    int cx = r.left;
    for (size_t c = 0; c < m_columns.size(); ++c) {
      // A row may hold fewer cells than there are columns; the missing ones are drawn empty.
      const std::wstring& text = c < m_rows[static_cast<size_t>(row)].size() ? m_rows[static_cast<size_t>(row)][c] : L"";
      DrawControlText(dc, text, font, RECT{cx + 4, top, cx + m_columns[c].width - 2, top + kRowHeight}, 0, 1, false,
                      true, qz::ui::controls::kTextColor);
      cx += m_columns[c].width;
    }
  }
  return S_OK;
}
