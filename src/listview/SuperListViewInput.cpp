// The list view's mouse, keyboard, selection and hover rules. Every mouse
// message is first offered to the row under the cursor in the row's own
// coordinates; the view applies its rule only when the row leaves it.
#include "listview/ItemAccess.h"
#include "listview/ListNotification.h"
#include "listview/SuperListView.h"

namespace {

// Shared by the mouse wheel and by Page Up and Page Down.
constexpr int kScrollStep = 80;

// The first or last non-null child (one reference), or null.
ISuperListItem* EdgeChild(ISuperListItem* parent, bool last) {
  const int count = ChildCount(parent);
  for (int k = 0; k < count; ++k) {
    // Counts from the chosen end: with 5 children and last set, k = 0, 1, 2 looks at 4, 3, 2,
    // until a non-null child turns up.
    const int i = last ? count - 1 - k : k;
    ISuperListItem* child = nullptr;
    if (SUCCEEDED(parent->GetChild(i, TRUE, &child)) && child) return child;
  }
  return nullptr;
}

bool Ctrl(WPARAM keys) { return (keys & MK_CONTROL) != 0; }

}  // namespace

bool CSuperListView::AskItem(ISuperListItem* item, UINT msg, WPARAM wParam, POINT pt, BOOL* handled) {
  *handled = FALSE;
  RECT r{};
  // Turns the view point into the row's own coordinates. At y = 50 with a scroll position of 300,
  // a row whose absolute top is 320 is given y = 30.
  item->GetAbsoluteRect(&r);
  const int x = pt.x + (m_hWnd ? ::GetScrollPos(m_hWnd, SB_HORZ) : 0) - r.left;
  const int y = pt.y + GetScrollPosition() - r.top;
  // The return value says only whether the call worked; whether the row took the message is in
  // handled.
  return SUCCEEDED(item->OnMouseEvent(Self(), msg, wParam, x, y, handled));
}

bool CSuperListView::AskAndFollow(ISuperListItem* item, UINT msg, WPARAM keys, POINT pt, BOOL* handled) {
  // Sampled before the row sees the message, because the row may open or close itself while
  // handling it, and the change can be told only by comparing.
  const bool hadChildren = HasChildItems(item);
  const bool wasExpanded = IsExpandedItem(item);
  if (!AskItem(item, msg, keys, pt, handled)) return false;
  const bool expanded = IsExpandedItem(item);
  // Reported for any change of expansion, even when the row leaves the message unhandled.
  if (expanded != wasExpanded) FireItemExpand(item, expanded ? TRUE : FALSE);
  if (*handled) {
    RecalcLayout(1);
    // Needs the new layout, since the children of a group that has just opened get their places
    // there.
    if (hadChildren && !wasExpanded) EnsureChildrenVisible(item);
  }
  return true;
}

void CSuperListView::SetHoverItem(ISuperListItem* item, bool invalidate) {
  // Without this test each mouse move within one row would set its state and repaint again.
  if (item == m_hoverItem) return;
  // The new row is referenced before the old one is released, and the member is switched before
  // any SetState call, so a nested call sees the new hover row.
  if (item) item->AddRef();
  if (ISuperListItem* old = std::exchange(m_hoverItem, item)) {
    const UINT state = StateOf(old);
    if (state & (SLIS_HOT | SLIS_DROPHILITED)) old->SetState(Self(), state & ~(SLIS_HOT | SLIS_DROPHILITED));
    old->Release();
  }
  if (item) item->SetState(Self(), StateOf(item) | SLIS_HOT);
  if (invalidate && m_hWnd) Invalidate();
}

LRESULT CSuperListView::OnLButtonDown(WPARAM keys, POINT pt) {
  // TryStartDrag measures the drag distance from this point.
  m_pressPoint = pt;
  m_buttonDown = true;
  // Stays null for a press on empty space, so the matching release does nothing in OnLButtonUp.
  m_pressedItem = nullptr;
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(pt, true));
  if (!item) {
    // The previous focus row is held for the send: clearing the selection
    // may drop the last reference to it.
    CComPtr<ISuperListItem> previous;
    GetFocusItem(true, &previous);
    ClearSelection();
    if (previous) {
      SpaceClickPayload payload{previous};
      FireEvent(SLVN_SPACE_ITEM_CLICK, &payload);
    }
    return 0;
  }
  m_pressedItem = item;
  BOOL handled = FALSE;
  if (!AskAndFollow(item, WM_LBUTTONDOWN, keys, pt, &handled)) return -1;
  // A row that handled the press, such as by toggling itself, keeps the view's selection rules and
  // the click event from running.
  if (!handled) {
    int unique = 0;
    item->GetUniqueSelect(&unique);
    // With m_ctrlMultiSelect off, a Ctrl click acts as a plain click.
    if (!Ctrl(keys) || !m_ctrlMultiSelect) {
      if (!m_noClickSelect) {
        // A row that is already selected leaves the selection whole, so that several rows can be
        // dragged together. OnLButtonUp reduces it if no drag follows.
        if (!(StateOf(item) & SLIS_SELECTED)) {
          ClearSelection();
          item->SetState(Self(), StateOf(item) | SLIS_SELECTED);
          AppendSelected(item);
          EnsureVisible(item, 1, 1, 0);
        }
        // Remembered for the next Ctrl click, which must not add to a selection made by a
        // unique-select row.
        m_uniqueSelection = unique != 0;
      } else {
        ClearSelection();
        EnsureVisible(item, 1, 1, 0);
      }
      // Sent in the plain-click branch only; a Ctrl toggle changes the selection without a click
      // event.
      FireItemClick(item, keys, pt);
    } else if (unique == 0) {
      // After a unique-select row the Ctrl click starts a new selection with this row instead of
      // extending the old one. The flag is used up by this.
      const bool restart = std::exchange(m_uniqueSelection, false);
      if (restart) {
        ClearSelection();
        item->SetState(Self(), StateOf(item) | SLIS_SELECTED);
        AppendSelected(item);
      } else if (StateOf(item) & SLIS_SELECTED) {
        // The SLIS_SELECTED flag and membership in m_selected must change together: drawing goes
        // by the row's state, while dragging takes its rows from the list.
        item->SetState(Self(), StateOf(item) & ~SLIS_SELECTED);
        m_selected.Remove(item);
      } else {
        item->SetState(Self(), StateOf(item) | SLIS_SELECTED);
        AppendSelected(item);
      }
    }
  }
  if (m_hWnd) Invalidate();
  return 0;
}

LRESULT CSuperListView::OnLButtonUp(WPARAM keys, POINT pt) {
  if (!m_buttonDown) return 0;
  // Cleared before EndRowDrag, so that a capture change caused by it does not make
  // OnCaptureChanged end the drag a second time.
  m_buttonDown = false;
  if (IsDragging()) {
    EndRowDrag();
    // The row the drop landed on, found before the groups change back.
    CComPtr<ISuperListItem> target;
    target.Attach(HitTest(pt, true));
    RestoreAfterDrag();
    // The row dropped on and its ancestors are opened after the restore, which might have closed
    // them, so the user sees where the drop went. With no target the loop does nothing.
    for (ISuperListItem* p = target; p; p = ParentOf(p)) p->Expand();
    RecalcLayout(1);
    Invalidate();
    m_pressedItem = nullptr;
    return 0;
  }
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(pt, true));
  // Press and release on different rows are not a click.
  if (!item || item != m_pressedItem) {
    m_pressedItem = nullptr;
    return 0;
  }
  m_pressedItem = nullptr;
  // With Ctrl held, the press has already toggled the row, and reducing the selection here would
  // undo that.
  if (!Ctrl(keys)) {
    BOOL handled = FALSE;
    if (!AskAndFollow(item, WM_LBUTTONUP, keys, pt, &handled)) return -1;
    // A press on a row of a multi-selection kept it; the release reduces
    // it to that row.
    if ((StateOf(item) & SLIS_SELECTED) && m_selected.GetCount() > 1) {
      ClearSelection();
      item->SetState(Self(), StateOf(item) | SLIS_SELECTED);
      AppendSelected(item);
      EnsureVisible(item, 1, 1, 0);
    }
  }
  if (m_hWnd) Invalidate();
  return 0;
}

LRESULT CSuperListView::OnItemDblClk(WPARAM keys, POINT pt, BOOL* handled) {
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(pt, true));
  if (!item) {
    ClearSelection();
    return 0;
  }
  BOOL taken = FALSE;
  if (!AskAndFollow(item, WM_LBUTTONDBLCLK, keys, pt, &taken)) return -1;
  // The caller's flag is touched only to pass the message on; when the row takes it, the flag
  // stays as it came in.
  if (!taken) *handled = FALSE;
  if (m_hWnd) Invalidate();
  return 0;
}

LRESULT CSuperListView::OnLButtonDblClk(WPARAM keys, POINT pt) {
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(pt, true));
  if (!item) return 0;
  BOOL taken = FALSE;
  if (!AskItem(item, WM_LBUTTONDBLCLK, keys, pt, &taken)) return -1;
  if (taken) return 0;
  // Sampled before the event, whose handler may open the group. The children are then scrolled
  // into view if the group was closed beforehand.
  const bool hadChildren = HasChildItems(item);
  const bool wasExpanded = IsExpandedItem(item);
  ClickPayload payload{item, pt.x, pt.y, static_cast<UINT>(keys)};
  FireEvent(SLVN_ITEM_DBLCLICK, &payload);
  if (hadChildren && !wasExpanded) EnsureChildrenVisible(item);
  return 0;
}

LRESULT CSuperListView::OnRButtonDown(WPARAM keys, POINT pt, BOOL* handled) {
  m_buttonDown = false;
  if (IsDragging()) {
    // Cancelled: the groups stay as the drag left them.
    EndRowDrag();
    return 0;
  }
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(pt, true));
  if (!item) return 0;
  BOOL taken = FALSE;
  if (!AskItem(item, WM_RBUTTONDOWN, keys, pt, &taken)) return -1;
  if (!taken) {
    *handled = FALSE;
    if (m_hWnd) Invalidate();
  }
  return 0;
}

LRESULT CSuperListView::OnRButtonUp(WPARAM keys, POINT pt, BOOL* handled) {
  // A right release during a left press is ignored, so it cannot change the selection in the
  // middle of a drag.
  if (keys & MK_LBUTTON) return 0;
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(pt, true));
  if (!item) {
    ClearSelection();
    return 0;
  }
  BOOL taken = FALSE;
  if (!AskItem(item, WM_RBUTTONUP, keys, pt, &taken)) return -1;
  if (taken) {
    // The row may have changed its size or expansion while handling the release.
    RecalcLayout(1);
    return 0;
  }
  // A right click on a selected row keeps the whole selection, so a menu can apply to all of it;
  // on another row, without Ctrl, it selects that row alone.
  if (!(StateOf(item) & SLIS_SELECTED) && !Ctrl(keys)) {
    ClearSelection();
    item->SetState(Self(), StateOf(item) | SLIS_SELECTED);
    AppendSelected(item);
    if (m_hWnd) Invalidate();
  }
  *handled = FALSE;  // the host opens its menu on the release
  return 0;
}

LRESULT CSuperListView::OnMouseMove(WPARAM keys, POINT pt) {
  CWindowComponentBase::OnMouseMove(keys, MAKELPARAM(pt.x, pt.y));
  // While a row is being renamed, neither hover nor drag may start.
  if (m_renameEditor) return 0;
  if ((keys & MK_LBUTTON) && m_buttonDown && IsDragging()) {
    OnDragging(keys, pt);
    return 0;
  }
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(pt, true));
  if (!item) {
    SetHoverItem(nullptr, true);
    return 0;
  }
  BOOL taken = FALSE;
  if (!AskItem(item, WM_MOUSEMOVE, keys, pt, &taken)) return -1;
  // The drag is tried first. Once TryStartDrag uses the move, the hover row stays as it is.
  if (!taken && !TryStartDrag(item, keys, pt)) SetHoverItem(item, true);
  return 0;
}

LRESULT CSuperListView::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  // Wheel messages carry screen coordinates, unlike the other mouse messages, so they are
  // converted.
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (m_hWnd) ::ScreenToClient(m_hWnd, &pt);
  CWindowComponentBase::OnMouseMove(GET_KEYSTATE_WPARAM(wParam), MAKELPARAM(pt.x, pt.y));
  // Only the sign of the delta counts: 120 and 240 both scroll up by one step of 80.
  ScrollBy(GET_WHEEL_DELTA_WPARAM(wParam) > 0, kScrollStep, true);
  return 0;
}

LRESULT CSuperListView::OnSetCursor(LPARAM lParam, BOOL* handled) {
  // WM_SETCURSOR carries no position, so the cursor is asked for it.
  POINT pt{0, 0};
  ::GetCursorPos(&pt);
  if (m_hWnd) ::ScreenToClient(m_hWnd, &pt);
  CComPtr<ISuperListItem> item;
  item.Attach(HitTest(pt, true));
  if (!item) {
    *handled = FALSE;
    return 0;
  }
  BOOL taken = FALSE;
  AskItem(item, WM_SETCURSOR, LOWORD(lParam), pt, &taken);
  *handled = taken;
  return taken ? TRUE : 0;
}

HRESULT CSuperListView::PreTranslateMessage(MSG* msg, BOOL* handled) {
  if (handled) *handled = FALSE;
  if (msg && m_hWnd && msg->hwnd == m_hWnd) RelayToolTipMessage(msg);
  if (!msg || !m_hWnd || msg->message != WM_MOUSEWHEEL) return S_OK;
  POINT pt{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
  // Wheel messages are normally sent to the focus window. Changing hwnd before dispatch lets the
  // list scroll when the cursor is over it or it holds the capture.
  if (::GetCapture() == m_hWnd || ::WindowFromPoint(pt) == m_hWnd) msg->hwnd = m_hWnd;
  return S_OK;
}

bool CSuperListView::FireArrowKey(bool hasTarget, UINT key) {
  ArrowKeyPayload payload{};
  payload.hasTarget = hasTarget ? 1 : 0;
  payload.key = key;
  payload.cancel = 0;
  // The handler answers by setting cancel in the payload, which is read back as soon as the event
  // returns.
  FireEvent(SLVN_ARROW_KEY_DOWN, &payload);
  return payload.cancel != 0;
}

LRESULT CSuperListView::OnKeyDown(WPARAM key) {
  // The hit tests and rectangles used below depend on a current layout.
  EnsureLayout();
  CComPtr<ISuperListItem> focus;
  GetFocusItem(true, &focus);
  switch (key) {
    case VK_RETURN:
      if (focus) {
        // Enter counts as a double click on the focus row, with zero for the point and the keys.
        ClickPayload payload{focus, 0, 0, 0};
        FireEvent(SLVN_ITEM_DBLCLICK, &payload);
      }
      break;
    case VK_PRIOR: {
      ScrollBy(true, kScrollStep, true);
      CComPtr<ISuperListItem> top;
      // Tested after the scroll, so this finds the row now at the top edge.
      top.Attach(HitTest(POINT{0, 0}, true));
      if (top) SelectItem(top);
      break;
    }
    case VK_NEXT: {
      ScrollBy(false, kScrollStep, true);
      const RECT client = ClientRect();
      CComPtr<ISuperListItem> bottom;
      bottom.Attach(HitTest(POINT{0, client.bottom - client.top}, true));
      // When the rows end above the bottom edge there is nothing to hit, and the key acts as End.
      if (bottom) {
        SelectItem(bottom);
        break;
      }
      [[fallthrough]];
    }
    case VK_END: {
      SetScrollPos(m_hWnd ? GetScrollLimit(SB_VERT) : 0, true);
      CComPtr<ISuperListItem> last;
      // Walks back to the last non-null row. With three entries and the third null, i = 2 gives
      // null and i = 1 ends the loop; an empty list never enters it.
      for (size_t i = m_items.GetCount(); i-- > 0 && !last;) last = m_items.GetAt(i);
      if (!last) break;
      if (HasChildItems(last) && IsExpandedItem(last)) {
        CComPtr<ISuperListItem> child;
        child.Attach(EdgeChild(last, true));
        if (child) last = child;
      }
      SelectItem(last);
      break;
    }
    case VK_HOME: {
      SetScrollPos(0, true);
      for (ISuperListItem* item : m_items.Items()) {
        if (item) {
          SelectItem(item);
          break;
        }
      }
      break;
    }
    case VK_LEFT:
      if (!focus) break;
      // The first press closes an open group; a press on a closed group or a contact moves to the
      // parent. A top-level row has none, so nothing happens.
      if (HasChildItems(focus) && IsExpandedItem(focus)) {
        focus->Collapse();
        FireItemExpand(focus, FALSE);
        RecalcLayout(1);
        if (m_hWnd) Invalidate();
      } else {
        CComPtr<ISuperListItem> parent;
        focus->GetParent(TRUE, &parent);
        if (parent) SelectItem(parent);
      }
      break;
    case VK_RIGHT:
      if (!focus) break;
      if (HasChildItems(focus) && !IsExpandedItem(focus)) {
        focus->Expand();
        FireItemExpand(focus, TRUE);
        RecalcLayout(1);
        EnsureChildrenVisible(focus);
        if (m_hWnd) Invalidate();
      } else {
        // On an open group this goes to its first child; a row without children gives null and the
        // selection stays.
        CComPtr<ISuperListItem> first;
        first.Attach(EdgeChild(focus, false));
        if (first) SelectItem(first);
      }
      break;
    case VK_UP:
    case VK_DOWN: {
      if (!focus) break;
      CComPtr<ISuperListItem> target;
      target.Attach(key == VK_UP ? GetPrevItemInTreeOrder(focus) : GetNextItemInTreeOrder(focus));
      // Sent before the selection moves, and also at either end of the list with hasTarget 0, so
      // the handler can stop the move or act on the edge.
      if (FireArrowKey(target != nullptr, static_cast<UINT>(key))) break;
      if (target) SelectItem(target);
      break;
    }
    case VK_APPS: {
      if (!focus || !m_hWnd) break;
      RECT r{};
      focus->GetAbsoluteRect(&r);
      const RECT view = ListViewRect();
      // Becomes the row's bottom edge in the window, after scrolling if needed. With a view of 300
      // to 900, a row at 200..240 gives scroll 200 and y 40, a row at 880..920 gives scroll 320
      // and y 600, and a visible row at 500..540 gives y 240. The message uses y - 1, since the
      // bottom edge is outside the row.
      int y;
      if (r.top < view.top) {
        SetScrollPos(r.top, false);
        y = r.bottom - r.top;
      } else if (r.bottom > view.bottom) {
        SetScrollPos(view.top + (r.bottom - view.bottom), false);
        y = view.bottom - view.top;
      } else {
        y = r.bottom - view.top;
      }
      ::SendMessageW(m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(0, y - 1));
      break;
    }
    case VK_ADD:
      if (focus && HasChildItems(focus) && !IsExpandedItem(focus)) {
        focus->Expand();
        RecalcLayout(1);
        EnsureChildrenVisible(focus);
        if (m_hWnd) Invalidate();
      }
      break;
    case VK_SUBTRACT:
      if (focus && HasChildItems(focus) && IsExpandedItem(focus)) {
        focus->Collapse();
        RecalcLayout(1);
        if (m_hWnd) Invalidate();
      }
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CSuperListView::OnTimer(UINT_PTR id) {
  if (id == SLV_TIMER_DRAG_HOVER) {
    OnDragHoverTimer();
  } else if (id == SLV_TIMER_FLASH) {
    OnFlashTimer();
  } else if (id == SLV_TIMER_WINK) {
    OnWinkTimer();
  }
  return 0;
}

// ---- tree order ---------------------------------------------------------------------------------------------

ISuperListItem* CSuperListView::GetNextSibling(ISuperListItem* item) {
  if (!item) return nullptr;
  ISuperListItem* parent = nullptr;
  // FALSE asks for a parent without a reference, so it is not released here.
  item->GetParent(FALSE, &parent);
  ISuperListItem* next = nullptr;
  if (parent) {
    const int count = ChildCount(parent);
    for (int i = 0; i < count; ++i) {
      ISuperListItem* child = nullptr;
      parent->GetChild(i, FALSE, &child);
      if (child == item) {
        if (i + 1 < count) parent->GetChild(i + 1, FALSE, &next);
        break;
      }
    }
  } else {
    // A top-level row has no parent, so its neighbours come from m_items. A negative index means
    // that the row is not in the list.
    const ptrdiff_t i = m_items.IndexOf(item);
    if (i >= 0 && static_cast<size_t>(i) + 1 < m_items.GetCount()) next = m_items.GetAt(static_cast<size_t>(i) + 1);
  }
  // The neighbour was fetched without a reference; this one belongs to the caller.
  if (next) next->AddRef();
  return next;
}

ISuperListItem* CSuperListView::GetPrevSibling(ISuperListItem* item) {
  if (!item) return nullptr;
  ISuperListItem* parent = nullptr;
  item->GetParent(FALSE, &parent);
  ISuperListItem* prev = nullptr;
  if (parent) {
    const int count = ChildCount(parent);
    for (int i = 0; i < count; ++i) {
      ISuperListItem* child = nullptr;
      parent->GetChild(i, FALSE, &child);
      if (child == item) {
        if (i > 0) parent->GetChild(i - 1, FALSE, &prev);
        break;
      }
    }
  } else {
    const ptrdiff_t i = m_items.IndexOf(item);
    if (i > 0) prev = m_items.GetAt(static_cast<size_t>(i) - 1);
  }
  if (prev) prev->AddRef();
  return prev;
}

ISuperListItem* CSuperListView::GetNextItemInTreeOrder(ISuperListItem* item) {
  if (!item) return nullptr;
  // In tree order an open group is followed by its first child; a closed group's children are
  // skipped.
  if (HasChildItems(item) && IsExpandedItem(item)) {
    if (ISuperListItem* first = EdgeChild(item, false)) return first;
  }
  CComPtr<ISuperListItem> at(item);
  while (at) {
    // Climbs until some ancestor has a next sibling. From the last contact of group A this fails
    // once, moves up to A and returns the group after A. Past the last row the climb ends in null.
    if (ISuperListItem* next = GetNextSibling(at)) return next;
    CComPtr<ISuperListItem> parent;
    at->GetParent(TRUE, &parent);
    at = parent;
  }
  return nullptr;
}

ISuperListItem* CSuperListView::GetPrevItemInTreeOrder(ISuperListItem* item) {
  if (!item) return nullptr;
  ISuperListItem* prev = GetPrevSibling(item);
  if (!prev) {
    ISuperListItem* parent = nullptr;
    // A first child is preceded by its parent. TRUE supplies the reference that the caller
    // receives, and the first top-level row gives null.
    item->GetParent(TRUE, &parent);
    return parent;
  }
  // The row shown just above is the deepest last child of the previous sibling, so open groups are
  // followed down. Each step takes the child's reference before giving up its parent's.
  while (HasChildItems(prev) && IsExpandedItem(prev)) {
    ISuperListItem* last = EdgeChild(prev, true);
    prev->Release();
    if (!last) return nullptr;
    prev = last;
  }
  return prev;
}
