// The list view's layout (rows and tiles), scrolling and painting.
//
// Top-level rows are in list coordinates (y from 0 at the first row); a
// child's rectangle is relative to its parent's bottom edge. Rows are laid
// out stacked downward in order, so painting and hit testing find the first
// row that meets a band by binary search and stop at the first row below it.
#include <algorithm>
#include <optional>

#include "draw/XDC.h"
#include "draw/XRegion.h"
#include "listview/SuperListItemHelpers.h"
#include "listview/ItemAccess.h"
#include "listview/SuperListView.h"

namespace {

constexpr int kTypeShiftedLeft = 37;
constexpr int kTileGroupBand = 20;
constexpr int kGroupAllowance = 22;

using qz::items::kPrefetchAhead;
using qz::items::PrefetchRow;

// The child at `index` (no reference), or null.
ISuperListItem* ChildAt(ISuperListItem* item, int index) {
  ISuperListItem* child = nullptr;
  item->GetChild(index, FALSE, &child);
  return child;
}

// Walks the children of `parent` through its enumerator.
template <class F>
void ForEachChild(ISuperListItem* parent, F&& f) {
  ISuperListItemEnum* e = nullptr;
  if (FAILED(parent->EnumChildren(&e)) || !e) return;
  for (;;) {
    BOOL end = TRUE;
    if (FAILED(e->MoveNext(&end)) || end) break;
    ISuperListItem* child = nullptr;
    if (FAILED(e->GetCurrent(FALSE, &child)) || !child) continue;
    f(child);
  }
  e->Release();
}

// Lays rows out as tiles flowing left to right and wrapping at the client's
// right edge; a row with children takes a full-width band, and its expanded
// children flow below it (laid out by `childBlock`, which answers their
// height). `visit` hands each row to the step in order. Returns the bottom.
template <class Visit, class ChildBlock>
LONG FlowTiles(const RECT& client, Visit&& visit, ChildBlock&& childBlock) {
  LONG x = client.left;
  LONG rowTop = 0;
  LONG lowest = 0;
  visit([&](ISuperListItem* item) {
    if (!HasChildItems(item)) {
      RECT r = RectOf(item);
      const LONG w = r.right - r.left;
      const LONG h = r.bottom - r.top;
      if (x + w > client.right) {
        x = client.left;
        rowTop = lowest;
      }
      r = RECT{x, rowTop, x + w, rowTop + h};
      lowest = std::max(lowest, r.bottom);
      x += w;
      item->SetRect(&r);
    } else {
      const RECT band{client.left, lowest, client.right, lowest + kTileGroupBand};
      item->SetRect(&band);
      lowest += kTileGroupBand;
      if (ChildCount(item) > 0) lowest += childBlock(item);
      x = client.left;
      rowTop = lowest;
    }
  });
  return lowest;
}

}  // namespace

RECT CSuperListView::ClientRect() const {
  RECT r{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  return r;
}

RECT CSuperListView::ListViewRect() const {
  RECT r = ClientRect();
  OffsetRect(&r, 0, GetScrollPosition());
  return r;
}

int CSuperListView::GetScrollPosition() const { return m_hWnd ? ::GetScrollPos(m_hWnd, SB_VERT) : 0; }

HRESULT CSuperListView::RecalcLayout(int updateScrollBar) {
  int content = 0;
  if (m_layoutMode == 0 || m_layoutMode == SLV_LAYOUT_ROWS) {
    LayoutListItems(&content);
  } else if (m_layoutMode == SLV_LAYOUT_TILES) {
    LayoutItems(&content);
  }
  if (updateScrollBar) {
    const RECT client = ClientRect();
    UpdateScrollBar(client.bottom - client.top, content);
  }
  if (m_hWnd) Invalidate();
  return S_OK;
}

void CSuperListView::LayoutListItems(int* contentHeight) {
  const RECT client = ClientRect();
  LONG y = 0;
  LONG content = 0;
  const auto& items = m_items.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kPrefetchAhead < items.size() && items[i + kPrefetchAhead]) PrefetchRow(items[i + kPrefetchAhead]);
    ISuperListItem* item = items[i];
    if (!item) continue;
    if (ChildCount(item) > 0) LayoutChildItems(client, item);
    RECT r = RectOf(item);
    const LONG height = r.bottom - r.top;
    r = RECT{client.left, y, client.right, y + height};
    int type = 38;
    item->GetItemType(&type);
    if (type == kTypeShiftedLeft) r.left -= 10;
    item->SetRect(&r);
    const RECT visible = VisibleRectOf(item);
    y += visible.bottom - visible.top;
    content = std::max(content, visible.bottom);
  }
  m_layoutDirty = false;
  *contentHeight = content;
}

// Children are laid out whether or not the parent is expanded, so opening a
// group needs no layout of its own. The children are read once into a stack
// shared by every level (a nested group's children go above its parent's and
// are popped when done), so a group costs no enumerator and the rows ahead
// can be fetched early.
void CSuperListView::LayoutChildItems(const RECT& client, ISuperListItem* parent) {
  std::vector<ISuperListItem*>& rows = m_layoutRows;
  const size_t first = rows.size();
  const int count = ChildCount(parent);
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = ChildAt(parent, i);
    if (!child) continue;
    if (static_cast<size_t>(i) < kPrefetchAhead) PrefetchRow(child);
    rows.push_back(child);
  }
  const size_t end = rows.size();
  LONG y = 0;
  // By index: a nested group's children may move the stack.
  for (size_t i = first; i < end; ++i) {
    if (i + kPrefetchAhead < end) PrefetchRow(rows[i + kPrefetchAhead]);
    ISuperListItem* child = rows[i];
    if (ChildCount(child) > 0) LayoutChildItems(client, child);
    RECT r = RectOf(child);
    const LONG height = r.bottom - r.top;
    r = RECT{client.left, y, client.right, y + height};
    child->SetRect(&r);
    const RECT visible = VisibleRectOf(child);
    y += visible.bottom - visible.top;
  }
  rows.resize(first);
}

void CSuperListView::LayoutItems(int* contentHeight) {
  const RECT client = ClientRect();
  LONG content = 0;
  FlowTiles(
      client,
      [&](auto&& step) {
        for (ISuperListItem* item : m_items.Items()) {
          if (!item) continue;
          step(item);
          content = std::max(content, VisibleRectOf(item).bottom);
        }
      },
      [&](ISuperListItem* group) {
        RECT inner{};
        LayoutChildTiles(client, group, &inner);
        return inner.bottom - inner.top;
      });
  m_layoutDirty = false;
  *contentHeight = content;
}

void CSuperListView::LayoutChildTiles(const RECT& client, ISuperListItem* parent, RECT* out) {
  *out = RECT{0, 0, client.right, 0};
  if (!IsExpandedItem(parent)) return;
  out->bottom = FlowTiles(
      client, [&](auto&& step) { ForEachChild(parent, step); },
      [&](ISuperListItem* group) {
        RECT inner{};
        LayoutChildTiles(client, group, &inner);
        return inner.bottom - inner.top;
      });
}

void CSuperListView::UpdateScrollBar(int page, int content) {
  if (page == m_pageHeight && content == m_contentHeight) return;
  const bool wasShown = m_contentHeight > m_pageHeight;
  const bool needed = content > page;
  m_pageHeight = page;
  m_contentHeight = content;
  if (!m_hWnd || (!wasShown && !needed)) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  si.nMin = 0;
  si.nMax = content;
  si.nPage = static_cast<UINT>(std::max(page, 0));
  int position = GetScrollPosition();
  if (needed) {
    if (position >= content) position = content - 1;
  } else {
    position = 0;
  }
  si.nPos = position;
  ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
  if (wasShown != needed) ::ShowScrollBar(m_hWnd, SB_VERT, needed ? TRUE : FALSE);
  ::SendMessageW(m_hWnd, WM_VSCROLL, SB_ENDSCROLL, 0);
}

int CSuperListView::OnScroll(int bar, int code, int thumb) {
  DestroyRenameEditor();
  if (!m_hWnd) return 0;
  if (m_items.IsEmpty()) return 0;
  int minPos = 0, maxPos = 0;
  ::GetScrollRange(m_hWnd, bar, &minPos, &maxPos);
  int position = ::GetScrollPos(m_hWnd, bar);
  const int limit = GetScrollLimit(bar);
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  ::GetScrollInfo(m_hWnd, bar, &si);
  const int page = static_cast<int>(si.nPage);
  const int line = std::max(page / 10, 1);
  switch (code) {
    case SB_LINEUP:
      if (position > minPos) position -= line;
      break;
    case SB_LINEDOWN:
      if (position < limit) position += line;
      break;
    case SB_PAGEUP:
      if (position > minPos) position = std::max(position - page, minPos);
      break;
    case SB_PAGEDOWN:
      if (position < limit) position = std::min(position + page, limit);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = si.nTrackPos ? si.nTrackPos : thumb;
      break;
    case SB_TOP:
      position = minPos;
      break;
    case SB_BOTTOM:
      position = limit;
      break;
    default:
      break;
  }
  return ::SetScrollPos(m_hWnd, bar, position, TRUE), ::GetScrollPos(m_hWnd, bar);
}

void CSuperListView::SetScrollPos(int position, bool refreshHover) {
  EnsureLayout();
  if (!m_hWnd) return;
  ::SetScrollPos(m_hWnd, SB_VERT, position, TRUE);
  ::SendMessageW(m_hWnd, WM_VSCROLL, SB_ENDSCROLL, 0);
  if (refreshHover) {
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    const RECT client = ClientRect();
    CComPtr<ISuperListItem> hit;
    if (PtInRect(&client, cursor)) hit.Attach(HitTest(cursor, true));
    SetHoverItem(hit, false);
    Invalidate();
  }
}

int CSuperListView::ScrollBy(bool up, int pixels, bool refreshHover) {
  DestroyRenameEditor();
  if (m_contentHeight <= m_pageHeight) return 0;
  EnsureLayout();
  SetScrollPos(GetScrollPosition() + (up ? -pixels : pixels), refreshHover);
  return GetScrollPosition();
}

void CSuperListView::EnsureVisible(ISuperListItem* item, int skipIfVisible, int update, int withGroup) {
  EnsureLayout();
  if (!item) return;
  RECT r{};
  item->GetAbsoluteRect(&r);
  const RECT view = ListViewRect();
  const LONG allowance = withGroup ? kGroupAllowance : 0;
  if (skipIfVisible && r.top - allowance >= view.top && r.left >= view.left && r.right <= view.right &&
      r.bottom <= view.bottom) {
    return;
  }
  LONG position = r.top - allowance;
  if (r.bottom > view.bottom) position = view.top + (r.bottom - view.bottom);
  SetScrollPos(position, update != 0);
}

void CSuperListView::EnsureChildrenVisible(ISuperListItem* item) {
  if (!item || !IsExpandedItem(item) || ChildCount(item) <= 0) return;
  CComPtr<ISuperListItem> hold(item);
  // Null entries count as absent: the last real child at each level.
  auto lastChild = [](ISuperListItem* p) -> ISuperListItem* {
    for (int i = ChildCount(p); i-- > 0;) {
      if (ISuperListItem* c = ChildAt(p, i)) return c;
    }
    return nullptr;
  };
  ISuperListItem* last = lastChild(item);
  if (!last) return;
  while (IsExpandedItem(last) && ChildCount(last) > 0) {
    ISuperListItem* next = lastChild(last);
    if (!next) break;
    last = next;
  }
  EnsureVisible(last, 1, 1, 0);
  RECT group{};
  item->GetAbsoluteRect(&group);
  if (group.top < GetScrollPosition()) SetScrollPos(group.top, true);
}

HRESULT CSuperListView::GetItemClientRect(ISuperListItem* item, RECT* out) {
  if (!item || !out || !m_hWnd) return E_FAIL;
  item->GetAbsoluteRect(out);
  OffsetRect(out, 0, -GetScrollPosition());
  return S_OK;
}

HRESULT CSuperListView::InvalidateItem(ISuperListItem* item, BOOL erase) {
  RECT r{0, 0, 0, 0};
  if (FAILED(GetItemClientRect(item, &r))) r = RECT{0, 0, 0, 0};
  return InvalidateRect(&r, erase);
}

void CSuperListView::AddHitRows(ISuperListItem* item, const RECT& rect) {
  if (rect.bottom > m_hitBandTop && rect.top < m_hitBandBottom && !IsRectEmpty(&rect)) m_hitRows.push_back({rect, item});
  if (!IsExpandedItem(item)) return;
  const int count = ChildCount(item);
  if (count <= 0) return;
  // Children sit below their parent's bottom edge; as the row's own hit
  // test does, start at the last child at or above the band.
  auto topOf = [&](int i) {
    ISuperListItem* child = nullptr;
    item->GetChild(i, FALSE, &child);
    return child ? std::optional<LONG>(RectOf(child).top + rect.bottom) : std::nullopt;
  };
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    const std::optional<LONG> top = topOf(mid);
    if (!top || *top <= m_hitBandTop) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // Back over the children reaching down into the band (empty entries
  // included, which the search above may have stepped over).
  int first = lo;
  for (int i = lo - 1; i >= 0; --i) {
    ISuperListItem* child = nullptr;
    item->GetChild(i, FALSE, &child);
    if (!child) continue;
    if (RectOf(child).bottom + rect.bottom <= m_hitBandTop) break;
    first = i;
  }
  for (int i = first; i < count; ++i) {
    ISuperListItem* child = nullptr;
    item->GetChild(i, FALSE, &child);
    if (!child) continue;
    RECT r = RectOf(child);
    OffsetRect(&r, 0, rect.bottom);
    if (r.top >= m_hitBandBottom) break;
    AddHitRows(child, r);
  }
}

void CSuperListView::BuildHitBand(LONG y) {
  const RECT client = ClientRect();
  const LONG page = std::max<LONG>(client.bottom - client.top, 64);
  m_hitEpoch = qz::items::GeometryEpoch();
  m_hitBandTop = y - page;
  m_hitBandBottom = y + 2 * page;
  m_hitRows.clear();
  const auto& items = m_items.Items();
  for (size_t i = qz::items::FirstChildAt(m_items, m_hitBandTop); i < items.size(); ++i) {
    ISuperListItem* item = items[i];
    if (!item) continue;
    const RECT r = RectOf(item);
    if (r.top >= m_hitBandBottom) break;
    AddHitRows(item, r);
  }
  // Only rows stacked one below another (no two on one line, in order) can
  // be searched by their tops; anything else is walked as before.
  m_hitBandUsable = true;
  for (size_t i = 1; i < m_hitRows.size() && m_hitBandUsable; ++i) {
    m_hitBandUsable = m_hitRows[i].rect.top >= m_hitRows[i - 1].rect.bottom;
  }
  if (qz::items::GeometryEpoch() != m_hitEpoch) m_hitBandUsable = false;  // a row changed while read
}

bool CSuperListView::HitTestBand(POINT pt, ISuperListItem** hit) {
  if (m_hitEpoch != qz::items::GeometryEpoch() || pt.y < m_hitBandTop || pt.y >= m_hitBandBottom) BuildHitBand(pt.y);
  if (!m_hitBandUsable) return false;
  // The first row whose bottom is below the point; the one it can be in.
  auto it = std::upper_bound(m_hitRows.begin(), m_hitRows.end(), pt.y,
                             [](LONG y, const HitRow& row) { return y < row.rect.bottom; });
  // PtInRect inline: this is the whole cost of a hit test.
  *hit = it != m_hitRows.end() && pt.x >= it->rect.left && pt.x < it->rect.right && pt.y >= it->rect.top
             ? it->item
             : nullptr;
  return true;
}

POINT CSuperListView::ScrollOffset() {
  const uint64_t generation = qz::win::ScrollGeneration();
  if (generation != m_scrollGeneration || m_hWnd != m_scrollWindow) {
    m_scrollOffset = POINT{m_hWnd ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0, GetScrollPosition()};
    m_scrollGeneration = generation;
    m_scrollWindow = m_hWnd;
  }
  return m_scrollOffset;
}

ISuperListItem* CSuperListView::HitTest(POINT clientPoint, bool addRef) {
  const POINT offset = ScrollOffset();
  POINT pt{clientPoint.x + offset.x, clientPoint.y + offset.y};
  ISuperListItem* found = nullptr;
  if (HitTestBand(pt, &found)) {
    if (found && addRef) found->AddRef();
    return found;
  }
  const auto& items = m_items.Items();
  // Everything before the first row at or above the point lies wholly
  // above it (rows are stacked), so the walk starts there.
  for (size_t i = qz::items::FirstChildAt(m_items, pt.y); i < items.size(); ++i) {
    ISuperListItem* item = items[i];
    if (!item) continue;
    if (RectOf(item).top > pt.y) break;
    ISuperListItem* hit = nullptr;
    if (item->HitTest(&pt, FALSE, &hit) == S_OK && hit) {
      if (addRef) hit->AddRef();
      return hit;
    }
  }
  return nullptr;
}

HRESULT CSuperListView::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (dc) DrawItems(dc);
  return S_OK;
}

void CSuperListView::DrawItems(xDC* dc) {
  const RECT clip = ListViewRect();
  const int position = clip.top;
  const int saved = dc->SaveXDC();
  dc->OffsetViewportOrg(0, -position);
  dc->SetClipRegion(xRegion(xRect(clip)));
  PaintItemList(m_items, dc, clip, 0);
  dc->RestoreXDC(saved);
}

void CSuperListView::PaintItemList(const ListItemSet& set, xDC* dc, const RECT& clip, UINT filter) {
  const auto& items = set.Items();
  for (size_t i = qz::items::FirstChildAt(set, clip.top); i < items.size(); ++i) {
    ISuperListItem* item = items[i];
    if (!item) continue;
    // Top-level rows are in list coordinates and stacked downward; a row's
    // children lie below its own rectangle and cull themselves, so the cost
    // stays that of the rows on screen however large a group is.
    const RECT own = RectOf(item);
    if (own.top >= clip.bottom) break;
    if (own.bottom > clip.top) {
      UINT state = 0;
      item->GetState(&state);
      if (filter == 0 || (state & filter) != 0) item->Draw(Self(), dc, &clip);
    }
    if (IsExpandedItem(item)) item->DrawChildren(Self(), dc, &clip, filter);
  }
}
