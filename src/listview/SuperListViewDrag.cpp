// Dragging rows: the view is the source and a target of the framework's
// "QzUI.DDT.Contact" drag. During a drag every group is collapsed except
// the dragged rows' own, so the groups show as drop targets; the recorded
// expansion comes back when the drag ends.
#include <climits>

#include "chattools/DeleteHeldDC.h"
#include "draw/XDC.h"
#include "frame/DropNotifyInfo.h"
#include "listview/ItemAccess.h"
#include "listview/ListNotification.h"
#include "listview/SuperListView.h"
#include "win/ComPtr.h"
#include "win/Kernel.h"

namespace {

// Distance passed to ScrollBy on each drag move made at or beyond the top or bottom client edge.
constexpr int kAutoScrollStep = 80;
constexpr LONG kDragImageFlags = 0;
constexpr LONG kDragImageAlpha = 0xC0;

// Groups whose rows never drag, by integer parameter.
constexpr LONGLONG kFixedGroupA = -5;
constexpr LONGLONG kFixedGroupB = -6;

bool IsNeverDraggedType(int type) { return type == 15 || type == 10 || type == 37 || type == 18; }

int ItemTypeOf(ISuperListItem* item) {
  // Starts at 38, which IsNeverDraggedType does not list, so a row whose type is not filled in is
  // not excluded by type.
  int type = 38;
  item->GetItemType(&type);
  return type;
}

ULONGLONG IntegerParamOf(ISuperListItem* item) {
  ULONGLONG param = 0;
  item->GetIntegerParam(&param);
  return param;
}

// GetChild is called with FALSE here, which gives a pointer without a reference, so there is
// nothing to release.
bool AnyChildHasChildren(ISuperListItem* item) {
  const int count = ChildCount(item);
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    if (SUCCEEDED(item->GetChild(i, FALSE, &child)) && child && HasChildItems(child)) return true;
  }
  return false;
}

// Calls `visit` on each non-null child of `item` that has children.
template <class Visit>
void ForEachChildWithChildren(ISuperListItem* item, Visit visit) {
  const int count = ChildCount(item);
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    if (SUCCEEDED(item->GetChild(i, FALSE, &child)) && child && HasChildItems(child)) visit(child);
  }
}

// Opens `item` and every ancestor above it.
void ExpandWithAncestors(ISuperListItem* item) {
  for (ISuperListItem* p = item; p; p = ParentOf(p)) p->Expand();
}

// The union of the rows' absolute rectangles; {INT_MAX, INT_MAX, 0, 0}
// for none. A row inside a group has its own rectangle in the group's frame.
RECT AbsoluteUnion(const ListItemSet& rows) {
  // Left and top start at INT_MAX so that the first row replaces them. Rows {0,40,200,80} and
  // {0,120,200,160} give {0,40,200,160}, with the gap between them included.
  RECT u{INT_MAX, INT_MAX, 0, 0};
  for (ISuperListItem* item : rows.Items()) {
    if (!item) continue;
    const RECT r = AbsoluteRectOf(item);
    u.left = std::min(u.left, r.left);
    u.top = std::min(u.top, r.top);
    u.right = std::max(u.right, r.right);
    u.bottom = std::max(u.bottom, r.bottom);
  }
  return u;
}

}  // namespace

// ---- starting, running and ending a drag ------------------------------------------------------------------

bool CSuperListView::TryStartDrag(ISuperListItem* item, WPARAM keys, POINT pt) {
  // The result tells OnMouseMove whether the move is used up: on false it goes on to update the
  // hover row, on true it leaves the hover alone, even if no drag came about.
  const LONG dx = pt.x - m_pressPoint.x;
  const LONG dy = pt.y - m_pressPoint.y;
  const LONG cx = ::GetSystemMetrics(SM_CXDRAG);
  const LONG cy = ::GetSystemMetrics(SM_CYDRAG);
  // Squares stand in for absolute values, and reaching the threshold on one axis is enough. With a
  // threshold of 4 by 4, dx = -4 and dy = 1 passes, because 16 < 16 is false.
  if (dx * dx < cx * cx && dy * dy < cy * cy) return false;
  // Top-level rows do not drag: contacts are dragged between groups, and a
  // row without a group has nothing to be moved out of.
  CComPtr<ISuperListItem> parent;
  if (FAILED(item->GetParent(TRUE, &parent)) || !parent) return false;
  // The parameter is stored unsigned, so it is cast back to signed to compare with the negative
  // group constants.
  const auto group = static_cast<LONGLONG>(IntegerParamOf(parent));
  if (group == kFixedGroupA || group == kFixedGroupB) return false;
  if (!(keys & MK_LBUTTON) || !m_buttonDown || !m_enableItemDrag || IsNeverDraggedType(ItemTypeOf(item))) return false;

  // A press on an unselected row drags nothing, but the move still counts as used.
  if (!(StateOf(item) & SLIS_SELECTED) || m_selected.IsEmpty()) return true;
  // Measured before the groups collapse below, while the rows still have the places the user sees.
  RECT area = GetSelectionRect();
  HGLOBAL block = MakeDragData();
  POINT cursor = pt;
  ::ClientToScreen(m_hWnd, &cursor);
  // The framework owns the block from here on, and frees it through
  // FreeDragData when the object cannot be made.
  if (FAILED(CreateDragObject(SLV_DRAG_TYPE, cursor.x, cursor.y, area, nullptr, kDragImageFlags, kDragImageAlpha,
                              static_cast<LONGLONG>(reinterpret_cast<intptr_t>(block))))) {
    return true;
  }
  if (m_tooltip) m_tooltip->OnDragStart(TRUE);
  // RestoreExpandState takes a missing record to mean collapsed, so records left from an earlier
  // drag must not survive into this one.
  m_expandStates.clear();
  // All states are recorded before any group is collapsed, because CollapseAll overwrites what
  // SaveExpandState reads.
  for (ISuperListItem* top : m_items.Items()) {
    if (top) SaveExpandState(top);
  }
  for (ISuperListItem* top : m_items.Items()) {
    if (top) CollapseAll(top);
  }
  // Has to follow the collapse, which would otherwise close these groups again.
  ExpandSelectedParents();
  RecalcLayout(1);
  Invalidate();
  // If the drag cannot begin, the tooltip, the expansion and the layout are put back here, as no
  // button release will do it for a drag that is not running.
  if (!BeginDrag(m_hWnd)) {
    CancelDrag();
    if (m_tooltip) m_tooltip->OnDragStart(FALSE);
    RestoreAfterDrag();
    RecalcLayout(1);
    Invalidate();
  }
  return true;
}

// Leaves the expansion alone, so each caller decides: OnLButtonUp first finds the drop row in the
// drag layout and then restores, OnCaptureChanged restores at once, and OnRButtonDown does not
// restore.
void CSuperListView::EndRowDrag() {
  EndDrag(m_hWnd);
  // The tooltip went quiet for the drag; without this it would stay so.
  if (m_tooltip) m_tooltip->OnDragStart(FALSE);
}

void CSuperListView::OnDragging(WPARAM keys, POINT pt) {
  const RECT client = ClientRect();
  // Both edges count as outside: with a client area from 0 to 600, y = 0 scrolls up and y = 600
  // scrolls down.
  if (pt.y <= client.top) {
    ScrollBy(true, kAutoScrollStep, true);
  } else if (pt.y >= client.bottom) {
    ScrollBy(false, kAutoScrollStep, true);
  }
  // Each move restarts the wait, so the timer fires only after the cursor has rested for
  // SLV_DRAG_HOVER_MS over a collapsed group.
  KillTimer(SLV_TIMER_DRAG_HOVER);
  CComPtr<ISuperListItem> row;
  row.Attach(HitTest(pt, true));
  if (row && m_hoverItem && HasChildItems(row) && HasChildItems(m_hoverItem) && !IsExpandedItem(row)) {
    SetTimer(SLV_TIMER_DRAG_HOVER, SLV_DRAG_HOVER_MS);
  }
  DoDragging(static_cast<DWORD>(keys));
}

// Works as a one-shot timer: it is stopped first, and the next OnDragging call may arm it again.
void CSuperListView::OnDragHoverTimer() {
  KillTimer(SLV_TIMER_DRAG_HOVER);
  if (!m_hoverItem) return;
  // A reference of its own keeps the row alive if m_hoverItem is replaced while Expand runs.
  CComPtr<ISuperListItem> hover(m_hoverItem);
  // Only a group that contains further groups opens. One that holds just contacts is already a
  // complete drop target when closed.
  if (AnyChildHasChildren(hover)) hover->Expand();
  RecalcLayout(1);
  Invalidate();
}

// Changes expansion flags only; the callers recalculate the layout and repaint afterwards.
void CSuperListView::RestoreAfterDrag() {
  for (ISuperListItem* top : m_items.Items()) {
    if (top) RestoreExpandState(top);
  }
}

void CSuperListView::OnCaptureChanged() {
  // Read before m_buttonDown is cleared. OnLButtonUp and OnRButtonDown clear that flag before they
  // end a drag, so a capture change during their EndRowDrag stops at the test below.
  const bool ending = m_buttonDown && IsDragging();
  m_buttonDown = false;
  if (!ending) return;
  EndRowDrag();
  RestoreAfterDrag();
  RecalcLayout(1);
  Invalidate();
}

// ---- the dragged rows -------------------------------------------------------------------------------------------

HGLOBAL CSuperListView::MakeDragData() {
  const auto& rows = m_selected.Items();
  if (rows.empty()) return nullptr;
  // GMEM_FIXED makes the handle the address of the memory itself, which is why it can be cast
  // straight to an array of row pointers here, in FreeDragData and by a receiver of the block.
  HGLOBAL block = ::GlobalAlloc(GMEM_FIXED, rows.size() * sizeof(ISuperListItem*));
  if (!block) return nullptr;
  auto** slots = static_cast<ISuperListItem**>(block);
  for (size_t i = 0; i < rows.size(); ++i) {
    slots[i] = rows[i];
    // The block holds one reference per row, so the rows outlive a change of the selection.
    // FreeDragData gives these references back.
    if (slots[i]) slots[i]->AddRef();
  }
  return block;
}

RECT CSuperListView::GetSelectionRect() {
  RECT u = AbsoluteUnion(m_selected);
  POINT corners[2] = {{u.left, u.top}, {u.right, u.bottom}};
  if (m_hWnd && ::ClientToScreen(m_hWnd, &corners[0])) ::ClientToScreen(m_hWnd, &corners[1]);
  u = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  // Row rectangles are in list coordinates, so the scroll offset comes off after the conversion to
  // screen. A row top of 500 in a client area starting at screen y 100, scrolled by 300, ends at
  // 300.
  OffsetRect(&u, 0, -GetScrollPosition());
  return u;
}

HRESULT CSuperListView::FreeDragData(IUIDragDataObject* data, LONG_PTR) {
  if (!data) return E_FAIL;
  CComBSTR type;
  HRESULT hr = data->GetType(&type);
  if (FAILED(hr)) return hr;
  // The data belongs to another kind of drag, so its value is not taken for a block of rows.
  if (!type.m_str || std::wcscmp(type.m_str, SLV_DRAG_TYPE) != 0) return S_FALSE;
  LONGLONG value = 0;
  // If this fails, value stays 0 and the call ends as for an empty drag.
  data->GetData(&value);
  auto block = reinterpret_cast<HGLOBAL>(static_cast<intptr_t>(value));
  if (!block) return S_OK;
  const size_t count = ::GlobalSize(block) / sizeof(ISuperListItem*);
  auto** slots = static_cast<ISuperListItem**>(block);
  for (size_t i = 0; i < count; ++i) {
    if (slots[i]) slots[i]->Release();
  }
  ::GlobalFree(block);
  return S_OK;
}

HBITMAP CSuperListView::CreateDragBitmap() {
  if (m_selected.IsEmpty() || !m_hWnd) return nullptr;
  const RECT bounds = AbsoluteUnion(m_selected);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return nullptr;
  HDC window = ::GetDC(m_hWnd);
  HBITMAP bitmap = ::CreateCompatibleBitmap(window, width, height);
  // Made only when the bitmap exists, so the one test below covers both failures.
  HDC memory = bitmap ? ::CreateCompatibleDC(window) : nullptr;
  if (!memory) {
    if (bitmap) ::DeleteObject(bitmap);
    ::ReleaseDC(m_hWnd, window);
    return nullptr;
  }
  // The previous object goes back before the DC is deleted, since the bitmap must not stay
  // selected in a DC when the caller receives it.
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  const int saved = ::SaveDC(memory);
  ::SetViewportOrgEx(memory, -bounds.left, -bounds.top, nullptr);
  {
    // Sized to the right and bottom edges, not to width and height, because rows are drawn at
    // their absolute places. For bounds {0,400,200,440} this surface is 200 by 440 while the
    // bitmap is 200 by 40, and the viewport origin of -400 brings the strip to the bitmap's top.
    xDC dc(bounds.right, bounds.bottom);
    for (ISuperListItem* item : m_selected.Items()) {
      if (!item) continue;
      const RECT own = RectOf(item);
      const RECT abs = AbsoluteRectOf(item);
      // A row draws at its own rectangle, so the origin moves by the difference. With an own top
      // of 30 and an absolute top of 430 it moves down 400, and is moved back after the draw for
      // the next row.
      dc.OffsetViewportOrg(abs.left - own.left, abs.top - own.top);
      item->Draw(Self(), &dc, &bounds);
      dc.OffsetViewportOrg(own.left - abs.left, own.top - abs.top);
    }
    dc.MapToHDC(memory, xRect(bounds), xRect(bounds));
  }
  ::RestoreDC(memory, saved);
  ::SelectObject(memory, old);
  DeleteHeldDC(memory);
  ::ReleaseDC(m_hWnd, window);
  // The caller owns the bitmap and has to delete it.
  return bitmap;
}

// ---- expansion during a drag ---------------------------------------------------------------------------------

void CSuperListView::SaveExpandState(ISuperListItem* item) {
  if (!item || !HasChildItems(item)) return;
  // Keyed by integer parameter, not by pointer. Groups that share a parameter share one record,
  // and the one visited last decides it.
  m_expandStates[IntegerParamOf(item)] = IsExpandedItem(item);
  ForEachChildWithChildren(item, [this](ISuperListItem* child) { SaveExpandState(child); });
}

void CSuperListView::CollapseAll(ISuperListItem* item) {
  if (!item || !HasChildItems(item)) return;
  item->Collapse();
  // Nested groups are closed too, so a group opened during the drag shows its subgroups collapsed.
  ForEachChildWithChildren(item, [this](ISuperListItem* child) { CollapseAll(child); });
}

void CSuperListView::ExpandSelectedParents() {
  for (ISuperListItem* item : m_selected.Items()) {
    if (!item) continue;
    ISuperListItem* parent = ParentOf(item);
    // A parent that holds only contacts stays closed, the same rule as in OnDragHoverTimer.
    if (parent && AnyChildHasChildren(parent)) ExpandWithAncestors(parent);
  }
}

void CSuperListView::RestoreExpandState(ISuperListItem* item) {
  if (!item || !HasChildItems(item)) return;
  // A group that appeared during the drag has no record: it ends collapsed.
  const bool expanded = m_expandStates.try_emplace(IntegerParamOf(item), false).first->second;
  if (expanded) {
    item->Expand();
  } else {
    item->Collapse();
  }
  // Also descends below a collapsed group, so its subgroups have their former state when the user
  // opens it again.
  ForEachChildWithChildren(item, [this](ISuperListItem* child) { RestoreExpandState(child); });
}

// ---- the drop target -----------------------------------------------------------------------------------------

ISuperListItem* CSuperListView::ItemUnderCursor() {
  // Reads the live cursor instead of the coordinates passed to the drag callbacks. The row comes
  // with a reference, which the callers take over with Attach.
  POINT pt{};
  if (!m_hWnd || !::GetCursorPos(&pt)) return nullptr;
  ::ScreenToClient(m_hWnd, &pt);
  return HitTest(pt, true);
}

void CSuperListView::ForgetHoverItem(UINT flags) {
  // The member is emptied before SetState runs, so a call back into the view no longer finds the
  // old row there.
  ISuperListItem* old = std::exchange(m_hoverItem, nullptr);
  if (!old) return;
  const UINT state = StateOf(old);
  if (state & flags) old->SetState(Self(), state & ~flags);
  old->Release();
}

HRESULT CSuperListView::ReportDrag(LPCWSTR name, IUIDragDataObject* data, ISuperListItem* row) {
  if (!data) return E_QZ_INVALIDARG;
  CComPtr<IUIComponent> parent;
  if (FAILED(GetParentComponent(&parent)) || !parent) return S_FALSE;
  CComBSTR type;
  HRESULT hr = data->GetType(&type);
  if (FAILED(hr)) return hr;
  if (!type.m_str || std::wcscmp(type.m_str, SLV_DRAG_TYPE) != 0) return E_FAIL;
  LONGLONG value = 0;
  hr = data->GetData(&value);
  if (FAILED(hr)) return hr;
  auto block = reinterpret_cast<HGLOBAL>(static_cast<intptr_t>(value));
  const auto count = block ? static_cast<LONG>(::GlobalSize(block) / sizeof(ISuperListItem*)) : 0;
  if (count < 1) return S_FALSE;
  // The payload lends the block and the row for the length of the event without adding references.
  // The row is null when the cursor is over no row.
  DragPayload payload{count, block, row};
  FireEvent(name, &payload);
  return S_OK;
}

HRESULT CSuperListView::OnDragEnter(IUIDragDataObject*, LONG, LONG, DWORD) { return S_OK; }

HRESULT CSuperListView::OnDragOver(IUIDragDataObject* data, LONG, LONG, DWORD) {
  if (!m_enableItemDrag) return S_OK;
  try {
    // Keeps the view alive while event handlers run, in case one of them drops the last outside
    // reference.
    CComPtr<IUIComponent> self(Self());
    CComPtr<ISuperListItem> row;
    row.Attach(ItemUnderCursor());
    if (!row) {
      ForgetHoverItem(SLIS_DROPHILITED);
    } else if (row != m_hoverItem) {
      // Only a group shows the drop highlight; a contact row under the
      // cursor is just remembered.
      if (HasChildItems(row)) row->SetState(Self(), (StateOf(row) & ~SLIS_HOT) | SLIS_DROPHILITED);
      ForgetHoverItem(SLIS_HOT | SLIS_DROPHILITED);
      m_hoverItem = row;
      m_hoverItem->AddRef();
      Invalidate();
    }
    // Sent on every call, also when the row has not changed or there is none, so the parent can
    // answer for each position.
    return ReportDrag(SLVN_ITEM_DRAGOVER, data, row);
  } catch (const _com_error& e) {
    return e.Error();
  }
}

HRESULT CSuperListView::OnDragLeave() {
  ForgetHoverItem(SLIS_HOT | SLIS_DROPHILITED);
  return S_OK;
}

HRESULT CSuperListView::OnDrop(IUIDragDataObject* data, LONG, LONG) {
  try {
    CComPtr<IUIComponent> self(Self());
    if (!m_enableItemDrag) {
      // Another window takes drops of contacts here; the type is its concern.
      if (m_notifyWindow) {
        // The structure can live on the stack because SendMessageW returns only after the receiver
        // has handled it.
        DropNotifyInfo info(m_notifyWindow, static_cast<UINT_PTR>(m_notifyId), DROP_NOTIFY_CONTACTS, data);
        ::SendMessageW(m_notifyWindow, WM_NOTIFY, static_cast<WPARAM>(m_notifyId), reinterpret_cast<LPARAM>(&info));
      }
      return S_OK;
    }
    CComPtr<ISuperListItem> row;
    row.Attach(ItemUnderCursor());
    return ReportDrag(SLVN_ITEM_DROP, data, row);
  } catch (const _com_error& e) {
    return e.Error();
  }
}

HRESULT CSuperListView::HitTestPoint(LONG x, LONG y, SHORT* inside) {
  if (!inside) return E_QZ_INVALIDARG;
  const POINT pt{x, y};
  RECT r{};
  // Takes screen coordinates. WindowFromPoint makes a point covered by another window a miss, even
  // inside this window's rectangle.
  if (m_hWnd && ::IsWindowVisible(m_hWnd) && ::WindowFromPoint(pt) == m_hWnd && ::GetWindowRect(m_hWnd, &r) &&
      PtInRect(&r, pt)) {
    *inside = -1;
    return S_OK;
  }
  *inside = 0;
  return E_FAIL;
}
