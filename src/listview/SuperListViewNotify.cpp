// List notifications and the two flashing mechanisms: the flash (timer
// 0x3000, rows animate on each tick) and the background blink ("winkbg",
// timer 0x4000, six ticks per row after its last request).
#include "frame/XParamHelpers.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SuperListItemHelpers.h"
#include "listview/SuperListView.h"
#include "win/Gdi.h"

void SendListNotification(IUIComponent* list, LPCWSTR name, const void* payload) {
  if (!list) return;
  IUIComponent* parent = nullptr;
  if (FAILED(list->GetParentComponent(&parent)) || !parent) return;
  CComPtr<IUIComponent> hold;
  hold.Attach(parent);
  SendListNotificationTo(parent, list, name, payload);
}

void SendListNotificationTo(IUIComponent* target, IUIComponent* list, LPCWSTR name, const void* payload) {
  if (!target) return;
  CComPtr<IUIComponent> hold(target);  // the receiver may drop its last reference
  ListNotification record{name, list};
  IXParamPtr bag = NewXParamPtr();
  ThrowIfFailed(SetXParamUIMsg(bag, ListNotificationMessage));
  ThrowIfFailed(SetXParamWParam(bag, reinterpret_cast<WPARAM>(&record)));
  ThrowIfFailed(SetXParamLParam(bag, reinterpret_cast<LPARAM>(payload)));
  target->UISendMessage(ListNotificationMessage, bag);
}

void SendListItemNotification(IUIComponent* list, LPCWSTR name, ISuperListItem* item) {
  RECT own{0, 0, 0, 0};
  if (item) item->GetRect(&own);
  qz::rows::SendPartNotification(list, name, item, own);
}

void CSuperListView::FireEvent(LPCWSTR name, const void* payload) { SendListNotification(Self(), name, payload); }

void CSuperListView::FireItemClick(ISuperListItem* item, WPARAM keys, POINT point) {
  ClickPayload payload{item, point.x, point.y, static_cast<UINT>(keys)};
  FireEvent(SLVN_ITEM_CLICK, &payload);
}

void CSuperListView::FireItemExpand(ISuperListItem* item, BOOL expanded) {
  ExpandPayload payload{item, expanded};
  FireEvent(SLVN_ITEM_EXPAND, &payload);
}

// ---- flash ---------------------------------------------------------------------------------------------

void CSuperListView::FlashItem(ISuperListItem* item, bool add) {
  if (add) {
    if (!item) return;
    if (m_flashing.IsEmpty() && m_hWnd) SetTimer(SLV_TIMER_FLASH, SLV_FLASH_PERIOD_MS);
    if (!m_flashing.Contains(item)) m_flashing.Add(item);
    return;
  }
  m_flashing.Remove(item);
  if (m_flashing.IsEmpty() && m_hWnd) KillTimer(SLV_TIMER_FLASH);
}

void CSuperListView::StopAllFlash() {
  m_flashing.Clear();
  if (m_hWnd) KillTimer(SLV_TIMER_FLASH);
  for (ISuperListItem* item : m_winking.Items()) {
    if (item) WriteWinkBg(item, false);
  }
  m_winking.Clear();
  m_blinkCounts.clear();
  if (m_hWnd) KillTimer(SLV_TIMER_WINK);
}

void CSuperListView::WriteWinkBg(ISuperListItem* item, bool on) {
  IXParam* bag = nullptr;
  item->GetXParam(&bag);
  if (!bag) throw _com_error(E_POINTER);
  CComPtr<IXParam> hold;
  hold.Attach(bag);
  _variant_t value;
  value.vt = VT_BOOL;
  value.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
  ThrowIfFailed(bag->SetValue(L"winkbg", value));
}

void CSuperListView::FlashItemBackground(ISuperListItem* item, bool add) {
  WriteWinkBg(item, add);
  if (add) {
    if (m_winking.IsEmpty() && m_hWnd) SetTimer(SLV_TIMER_WINK, SLV_WINK_PERIOD_MS);
    if (!m_winking.Contains(item)) m_winking.Add(item);
    m_blinkCounts[item] = SLV_WINK_TICKS;
    return;
  }
  m_winking.Remove(item);
  m_blinkCounts.erase(item);
  if (m_winking.IsEmpty() && m_hWnd) KillTimer(SLV_TIMER_WINK);
}

int CSuperListView::GetBlinkCount(ISuperListItem* item) const {
  auto it = m_blinkCounts.find(item);
  return it == m_blinkCounts.end() ? 0 : it->second;
}

namespace {

// Calls `f` for every row of `set` that meets `clip` (list coordinates).
template <class F>
void ForEachRowInClip(const ListItemSet& set, const RECT& clip, F&& f) {
  for (size_t i = 0; i < set.GetCount(); ++i) {
    ISuperListItem* item = set.GetAt(i);
    if (!item) continue;
    RECT r{};
    item->GetVisibleRect(TRUE, &r);
    // The flashed rows may be children: place them in list coordinates.
    qz::items::AbsoluteRect(item, &r);
    if (r.bottom <= clip.top) continue;
    if (r.top >= clip.bottom) continue;
    f(item);
  }
}

}  // namespace

void CSuperListView::OnFlashTimer() {
  if (m_flashing.IsEmpty()) {
    if (m_hWnd) KillTimer(SLV_TIMER_FLASH);
    return;
  }
  if (!m_hWnd) return;
  const int position = GetScrollPosition();
  HDC dc = ::GetDC(m_hWnd);
  RECT clip = ClientRect();
  const int saved = ::SaveDC(dc);
  ::SetViewportOrgEx(dc, 0, -position, nullptr);
  ::SetBkMode(dc, TRANSPARENT);
  OffsetRect(&clip, 0, position);
  ListItemSet rows(1);  // held across the calls: a row may leave the set meanwhile
  for (ISuperListItem* item : m_flashing.Items()) rows.Add(item);
  ForEachRowInClip(rows, clip, [&](ISuperListItem* item) { item->OnFlashTick(Self(), dc, &clip, m_flashPhase); });
  m_flashPhase = !m_flashPhase;
  ::RestoreDC(dc, saved);
  ::ReleaseDC(m_hWnd, dc);
}

void CSuperListView::OnWinkTimer() {
  if (m_winking.IsEmpty()) {
    if (m_hWnd) KillTimer(SLV_TIMER_WINK);
    return;
  }
  // Count every row down; a row whose count runs out (or whose bag the host
  // took away meanwhile) leaves the set.
  for (size_t i = 0; i < m_winking.GetCount();) {
    ISuperListItem* item = m_winking.GetAt(i);
    int& count = m_blinkCounts[item];
    --count;
    bool drop = count <= 0;
    if (drop && item) {
      try {
        WriteWinkBg(item, false);
      } catch (const _com_error&) {
      }
    } else if (item) {
      IXParam* bag = nullptr;
      item->GetXParam(&bag);
      if (bag) {
        bag->Release();
      } else {
        drop = true;
      }
    }
    if (drop) {
      m_blinkCounts.erase(item);
      if (ISuperListItem* gone = m_winking.DetachAt(i)) gone->Release();
      continue;
    }
    ++i;
  }
  if (!m_hWnd) return;
  const int position = GetScrollPosition();
  HDC dc = ::GetDC(m_hWnd);
  const RECT client = ClientRect();
  RECT clip = client;
  const int saved = ::SaveDC(dc);
  ::SetViewportOrgEx(dc, 0, -position, nullptr);
  ::SetBkMode(dc, TRANSPARENT);
  OffsetRect(&clip, 0, position);
  ListItemSet rows(1);
  for (ISuperListItem* item : m_winking.Items()) rows.Add(item);
  ForEachRowInClip(rows, clip, [&](ISuperListItem* item) { item->OnBackgroundFlashTick(Self(), dc, &clip, 0); });
  // The repaint is asked for in client coordinates (the band on screen).
  InvalidateParent(&client, TRUE);
  ::RestoreDC(dc, saved);
  ::ReleaseDC(m_hWnd, dc);
}
