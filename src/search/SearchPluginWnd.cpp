/*
 * Turns a bag of plug-in records into rows of one fixed height, then maps commands, mouse and
 * scroll messages onto selecting, scrolling and choosing among them. Command 545 rebuilds the
 * rows, and the other handlers work on that list. Row rectangles stay in content coordinates, so
 * hit tests add the scroll position to the mouse's y and painting subtracts it. The parent window
 * hears of the height the rows need with code 0 and of a chosen record with code 1.
 */
#include "search/SearchPluginWnd.h"

#include <algorithm>

#include "frame/ImageHolder.h"
#include "frame/LogChannels.h"
#include "frame/NodeHelpers.h"

static CRuntimeUIComponentImpl<CSearchPluginWnd> s_registerSearchPluginWnd;

namespace {

// The "item" children of the bag's root, in order; a null or malformed bag
// gives none.
std::vector<PluginSearchItem> ReadPluginItems(IXParam* bag) {
  return ReadBagItems<PluginSearchItem>(bag, [](XParamNodeCursor& item) {
    PluginSearchItem p;
    ReadNamedCString(item, {L"pluginId", &p.pluginId});
    ReadNamedCString(item, {L"pluginName", &p.pluginName});
    ReadNamedCString(item, {L"iconPath", &p.iconPath});
    return p;
  });
}

}  // namespace

// Returns TRUE only when the command succeeded, so a wheel command with a null param gives FALSE.
// The local HRESULT stands in when the caller passes no result.
BOOL CSearchPluginWnd::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  switch (command) {
    case 545:
      SetResults(param);
      hr = S_OK;
      break;
    case 253:
    case 251:
      MoveSelection(command == 253);
      hr = S_OK;
      break;
    case 252:
      if (m_selected >= 0 && m_selected < static_cast<int>(m_rows.size())) {
        // The parent handles the notification before NotifyParent returns and may send new results
        // meanwhile, which rebuilds m_rows. The copy keeps the record valid until then, but the
        // parent must not keep the pointer.
        Row copy = m_rows[static_cast<size_t>(m_selected)];
        NotifyParent(1, reinterpret_cast<LPARAM>(&copy.item));
      }
      hr = S_OK;
      break;
    case 426:
      hr = this->WheelCommand(param, [this](int amount) { Wheel(amount); });
      break;
    default:
      return Base::ProcessExecuteCommand(command, param, result);
  }
  return SUCCEEDED(hr);
}

// With 12 items, 10 rows show: the visible height is 320, the total is 384 and 8 pixels are kept
// for the bar. An empty bag reports height 0 and leaves nothing selected.
void CSearchPluginWnd::SetResults(IXParam* bag) {
  std::vector<PluginSearchItem> items = ReadPluginItems(bag);
  const int count = static_cast<int>(items.size());
  const int shown = std::min(count, kMaxRows);
  const int kept = count > kMaxRows ? kBarWidth : 0;
  m_visibleHeight = kRowHeight * shown;
  // Sent before RowWidth() measures the window, so a resize the parent makes while handling it is
  // counted in the row width.
  NotifyParent(0, m_visibleHeight);
  const int width = RowWidth(kept);
  m_rows.clear();
  m_rows.reserve(items.size());
  for (int i = 0; i < count; ++i)
    m_rows.push_back(Row{RECT{0, kRowHeight * i, width, kRowHeight * (i + 1)}, kSearchRowNormal,
                         std::move(items[static_cast<size_t>(i)])});
  m_totalHeight = kRowHeight * count;
  UpdateScrollRange();  // the position is kept within the new range
  m_selected = -1;
  if (!m_rows.empty()) Select(0);
  Repaint(TRUE);
}

void CSearchPluginWnd::UpdateScrollRange() {
  // The range is inclusive, so 384 pixels of rows give 0 to 383. The max() covers an empty list,
  // which is also the state when the base calls this after creation.
  SetScrollRange(0, std::max(0, m_totalHeight - 1), static_cast<UINT>(m_visibleHeight));
}

int CSearchPluginWnd::RowAt(int y) const {
  const int count = static_cast<int>(m_rows.size());
  if (y < 0 || count == 0) return 0;
  // The content's very end belongs to the last row: with 12 rows, 384 gives row 11, while 400
  // falls back to row 0.
  if (y == m_totalHeight) return count - 1;
  const int index = y / kRowHeight;
  return index < count ? index : 0;
}

int CSearchPluginWnd::RowOffset(int index) const {
  if (index < 0) return 0;
  return kRowHeight * std::min(index, static_cast<int>(m_rows.size()));
}

// A partly shown row counts as visible. The index must be that of an existing row.
bool CSearchPluginWnd::IsVisible(int index) {
  const int position = ScrollPos();
  const RECT& r = m_rows[static_cast<size_t>(index)].rect;
  return r.bottom - 1 >= position && r.top <= position + m_visibleHeight - 1;
}

// Lands on a row's top edge: from position 40, which lies in row 1, down goes to 64 and up to 0.
void CSearchPluginWnd::ScrollOneRow(bool up) {
  const int row = RowAt(ScrollPos());
  SetScrollPos(RowOffset(up ? row - 1 : row + 1), TRUE);
}

void CSearchPluginWnd::Select(int index) { MoveSearchSelection(m_rows, m_selected, index); }

void CSearchPluginWnd::MoveSelection(bool up) {
  const int last = static_cast<int>(m_rows.size()) - 1;
  if (last < 0) return;
  // With nothing selected, either direction picks row 0; at the ends the clamp keeps the selection
  // where it is.
  const int index = m_selected < 0 ? 0 : std::clamp(m_selected + (up ? -1 : 1), 0, last);
  if (!IsVisible(index)) ScrollOneRow(up);
  Select(index);
  Repaint(FALSE);
}

void CSearchPluginWnd::Wheel(int amount) {
  // Only the sign matters: any positive amount moves up one row, anything else down one.
  ScrollOneRow(amount >= 1);
  Repaint(FALSE);
}

int CSearchPluginWnd::RowAtPoint(POINT client) {
  const int y = client.y + ScrollPos();
  // This check also keeps the index below the row count, since the total height is the row count
  // times the row height.
  if (y < 0 || y >= m_totalHeight) return -1;
  const int index = y / kRowHeight;
  const RECT& r = m_rows[static_cast<size_t>(index)].rect;
  return client.x >= r.left && client.x < r.right ? index : -1;
}

HRESULT CSearchPluginWnd::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                        LRESULT* result, BOOL* handled) {
  if (result && handled) {
    switch (id) {
      case WM_VSCROLL:
        OnVScrollMessage(wParam, lParam);
        Repaint(FALSE);
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_MOUSEWHEEL:
        Wheel(static_cast<SHORT>(HIWORD(wParam)));
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_MOUSEMOVE: {
        SetArrowCursor();
        const int index = RowAtPoint(PointOf(lParam));
        if (index >= 0) {
          Select(index);
          Repaint(FALSE);
        }
        // Left unhandled, so the base class sees the mouse move too.
        break;
      }
      case WM_LBUTTONUP: {
        const int index = RowAtPoint(PointOf(lParam));
        if (index >= 0) NotifyParent(1, reinterpret_cast<LPARAM>(&m_rows[static_cast<size_t>(index)].item));
        *result = 0;
        *handled = TRUE;
        return S_OK;
      }
      default:
        break;
    }
  }
  return Base::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

HRESULT CSearchPluginWnd::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!dc) return E_POINTER;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(0xFFFFFFFF), xRect(client));
  const int saved = dc->SaveXDC();
  if (!m_rows.empty() && m_visibleHeight > 0) {
    const int position = ScrollPos();
    const int first = std::max(0, position / kRowHeight);
    // Partly shown rows are drawn as well: at position 40 with 320 visible, rows 1 to 11 are
    // painted.
    const int last = std::min(static_cast<int>(m_rows.size()) - 1, (position + m_visibleHeight - 1) / kRowHeight);
    for (int i = first; i <= last; ++i) {
      const Row& row = m_rows[static_cast<size_t>(i)];
      xRect r(row.rect);
      r.top -= position;
      r.bottom -= position;
      DrawRow(g, row, r);
    }
  }
  dc->RestoreXDC(saved);
  return S_OK;
}

void CSearchPluginWnd::DrawRow(xGraphics& g, const Row& row, const xRect& rect) {
  g.FillRectangle(xBrushSolid(row.state == kSearchRowSelected ? kSelectedBack : kNormalBack), rect);
  xRect area = rect;
  area.left += 6;
  const xImage* image = m_images.Get(row.item.iconPath);
  if (image) {
    // The 5 pixel margins leave 22 of the row's 32 pixels, matching kIconSize, so the ellipse is a
    // circle.
    const xRect box(area.left, area.top + 5, area.left + kIconSize, area.bottom - 5);
    xBrushTexture brush(image);
    brush.Translate(static_cast<float>(box.left), static_cast<float>(box.top));
    // Fits the whole image to the box whatever its size; a 44 pixel wide one is scaled by 0.5.
    brush.Scale(static_cast<float>(kIconSize) / static_cast<float>(image->GetWidth()),
                static_cast<float>(kIconSize) / static_cast<float>(image->GetHeight()));
    const int smooth = g.GetSmoothLevel();
    g.SetSmoothLevel(3);
    g.FillEllipse(brush, box);
    g.SetSmoothLevel(smooth);
    area.left += kIconSize;
  } else {
    WriteLog(g_logSearchPluginWnd, LOG_LEVEL_ERROR, L"Plugin Search Item Icon Error：%s\n",
             row.item.iconPath.GetString());
  }
  // The name starts 34 pixels into the row after an icon, but 12 pixels in when there is none.
  area.left += 6;
  if (area.IsEmpty()) return;
  g.DrawString2(row.item.pluginName.GetString(), row.item.pluginName.GetLength(), GetFontHelper().GetXFont(), area,
                SearchFormat(kSearchDrawFlags), kTextColor);
}
