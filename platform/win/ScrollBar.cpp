// The standard scroll bars of a window (SB_HORZ, SB_VERT). A bar is shown
// while its WS_HSCROLL / WS_VSCROLL style is set; showing or hiding one
// changes the client area at once, and the window gets WM_SIZE before the
// call returns.
#include <algorithm>

#include "win/UserState.h"

using namespace qz::win::detail;

namespace {

constexpr int kError = 0, kNullRegion = 1, kSimpleRegion = 2;

// Null for a missing window and for any bar other than the two, SB_BOTH included. Callers
// therefore check both arguments with one null test.
ScrollBarRec* Bar(WindowRec* w, int bar) {
  if (!w) return nullptr;
  if (bar == SB_HORZ) return &w->bars[0];
  if (bar == SB_VERT) return &w->bars[1];
  return nullptr;
}

// Treats whatever is not SB_HORZ as vertical, so `bar` must have been checked before.
DWORD StyleOf(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// The highest position that still shows a full page: range 0 to 99 with page 10 gives 90. Pages 0
// and 1 both give max itself.
int MaxPos(const ScrollBarRec& b) { return b.max - std::max<int>(static_cast<int>(b.page) - 1, 0); }

uint64_t g_scrollGeneration = 0;

// Every setter ends here.
void Clamp(ScrollBarRec& b) {
  // Counts calls, not differences: the generation moves even if the values end up unchanged.
  ++g_scrollGeneration;
  if (b.max < b.min) b.max = b.min;
  // Computed in 64 bits because the count of a full int range does not fit an int. The page is
  // capped before the positions, whose limit depends on it: 0 to 99 with page 200 becomes page
  // 100, which leaves 0 as the only position.
  const long long range = static_cast<long long>(b.max) - b.min + 1;
  if (static_cast<long long>(b.page) > range) b.page = static_cast<UINT>(range);
  b.pos = std::clamp(b.pos, b.min, std::max(b.min, MaxPos(b)));
  b.trackPos = std::clamp(b.trackPos, b.min, std::max(b.min, MaxPos(b)));
}

// False once the page covers the range, as with 0 to 99 and page 100.
bool Scrollable(const ScrollBarRec& b) { return MaxPos(b) > b.min; }

// A bar counts once it is shown or a setter has touched it; until then the getters report failure
// or zeros.
bool Used(WindowRec* w, int bar) { return (w->style & StyleOf(bar)) || Bar(w, bar)->used; }

void SetShown(WindowRec* w, int bar, bool show) {
  const DWORD bit = StyleOf(bar);
  Bar(w, bar)->used = true;
  // Stops here when the style is already right, so an unchanged bar causes no frame change.
  if (static_cast<bool>(w->style & bit) == show) return;
  if (show) w->style |= bit;
  else w->style &= ~bit;
  SetNcDirty(w);
  // The frame change can run the window's own handlers, which may destroy it. Callers pin the
  // record and test `dead` before going on.
  SetWindowPos(w->self, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows a bar that has somewhere to scroll. One that has not is hidden, or with `disableNoScroll`
// kept visible with both arrows disabled.
void Relayout(WindowRec* w, int bar, bool disableNoScroll) {
  ScrollBarRec& b = *Bar(w, bar);
  if (Scrollable(b)) {
    b.disabled = ESB_ENABLE_BOTH;
    SetShown(w, bar, true);
  } else if (disableNoScroll) {
    b.disabled = ESB_DISABLE_BOTH;
    SetShown(w, bar, true);
  } else {
    SetShown(w, bar, false);
  }
}

}  // namespace

namespace qz::win {
uint64_t ScrollGeneration() { return g_scrollGeneration; }
namespace detail {
void NoteScrollBarsGone() { ++g_scrollGeneration; }
}  // namespace detail
}  // namespace qz::win

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  ScrollBarRec* b = Bar(w, bar);
  if (!b || !info || info->cbSize != sizeof(SCROLLINFO)) return 0;
  Pin pin(w);
  if (info->fMask & SIF_RANGE) {
    b->min = info->nMin;
    b->max = info->nMax;
  }
  if (info->fMask & SIF_PAGE) b->page = info->nPage;
  if (info->fMask & SIF_POS) b->pos = info->nPos;
  b->used = true;
  // Runs after all fields are in, so a new position is judged against the new range and page
  // rather than the old ones.
  Clamp(*b);
  // Kept for the case that the window dies during Relayout; otherwise the position is read again
  // at the end, since a handler may have moved it.
  const int pos = b->pos;
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) Relayout(w, bar, (info->fMask & SIF_DISABLENOSCROLL) != 0);
  if (redraw && !w->dead) SetNcDirty(w);
  return w->dead ? pos : Bar(w, bar)->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  WindowRec* w = FindWindow(hwnd);
  ScrollBarRec* b = Bar(w, bar);
  // At least one SIF_ALL bit must be asked for, and a bar never used gives FALSE with the record
  // untouched.
  if (!b || !info || info->cbSize != sizeof(SCROLLINFO) || !(info->fMask & SIF_ALL) || !Used(w, bar)) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = b->min;
    info->nMax = b->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = b->page;
  if (info->fMask & SIF_POS) info->nPos = b->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b->trackPos;
  return TRUE;
}

// Returns the position before the call, unlike SetScrollInfo, which returns the resulting one.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  ScrollBarRec* b = Bar(w, bar);
  if (!b) return 0;
  const int old = b->pos;
  b->pos = pos;
  b->used = true;
  Clamp(*b);
  b->trackPos = b->pos;
  if (redraw) SetNcDirty(w);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  WindowRec* w = FindWindow(hwnd);
  ScrollBarRec* b = Bar(w, bar);
  return b && Used(w, bar) ? b->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  ScrollBarRec* b = Bar(w, bar);
  // The subtraction is done in 64 bits, so a range from -1 to 0x7FFFFFFF is seen as too wide and
  // refused.
  if (!b || minPos > maxPos || static_cast<long long>(maxPos) - minPos > 0x7FFFFFFF) return FALSE;
  Pin pin(w);
  b->min = minPos;
  b->max = maxPos;
  b->used = true;
  Clamp(*b);
  // A range with nothing to scroll, such as equal ends, hides the bar.
  Relayout(w, bar, false);
  if (redraw && !w->dead) SetNcDirty(w);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  WindowRec* w = FindWindow(hwnd);
  ScrollBarRec* b = Bar(w, bar);
  if (!minPos || !maxPos) return FALSE;
  // A valid bar not yet used reports 0 to 0 and succeeds; a bad window or bar gives the same zeros
  // but FALSE.
  if (!b || !Used(w, bar)) {
    *minPos = *maxPos = 0;
    return b ? TRUE : FALSE;
  }
  *minPos = b->min;
  *maxPos = b->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) return FALSE;
  Pin pin(w);
  if (bar == SB_HORZ || bar == SB_BOTH) SetShown(w, SB_HORZ, show != FALSE);
  // Changing the horizontal bar may have destroyed the window, so it is tested again before the
  // vertical one.
  if (!w->dead && (bar == SB_VERT || bar == SB_BOTH)) SetShown(w, SB_VERT, show != FALSE);
  return TRUE;
}

// TRUE means that some state changed: enabling arrows that are already enabled returns FALSE.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  WindowRec* w = FindWindow(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) return FALSE;
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
    ScrollBarRec* r = Bar(w, b);
    if (r->disabled != (arrows & ESB_DISABLE_BOTH)) changed = true;
    r->disabled = arrows & ESB_DISABLE_BOTH;
  }
  if (changed) SetNcDirty(w);
  return changed ? TRUE : FALSE;
}

// Moves the pixels, pending invalid parts and, on request, child windows inside the clipped area,
// then reports the strip left uncovered. Invalidating that strip is up to the flags.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, HRGN, LPRECT updateRect,
                   UINT flags) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w) return kError;
  Pin pin(w);
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  RECT area = scrollRect ? Intersect(*scrollRect, client) : client;
  if (clipRect) area = Intersect(area, *clipRect);
  // What the content leaves behind.
  std::vector<RECT> uncovered{area};
  // Removing the shifted area from the original leaves the strip: 100x100 moved by dy = -10 leaves
  // y 90 to 100.
  SubtractRect(uncovered, Offset(area, dx, dy));
  IntersectRects(uncovered, area);
  if (Visible(w)) ShiftPixels(w, area, dx, dy);
  // Pending invalid parts move with the content.
  for (RECT& r : w->update) {
    RECT moved = Intersect(Offset(r, dx, dy), area);
    // A part that would land wholly outside the area stays where it was; parts that did not touch
    // the area are left alone.
    if (!Empty(Intersect(r, area))) r = Empty(moved) ? r : moved;
  }
  if (flags & SW_SCROLLCHILDREN) {
    // Handles are collected first because moving a child can change the child list or destroy
    // windows; each is looked up again before use.
    std::vector<HWND> kids;
    for (WindowRec* c : w->children)
      if (!scrollRect || !Empty(Intersect(c->rect, *scrollRect))) kids.push_back(c->self);
    for (HWND k : kids) {
      WindowRec* c = FindWindow(k);
      if (!c) continue;
      SetWindowPos(k, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      if (FindWindow(k)) InvalidateTree(FindWindow(k));
    }
  }
  // If the window died on the way, nothing is invalidated and updateRect is not written.
  if (w->dead) return kError;
  RECT bounds = Bounds(uncovered);
  if (flags & SW_INVALIDATE)
    for (const RECT& r : uncovered) InvalidateClient(w, &r, (flags & SW_ERASE) != 0, true);
  if (updateRect) *updateRect = bounds;
  return Empty(bounds) ? kNullRegion : kSimpleRegion;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
  if (!FindWindow(hwnd)) return FALSE;
  // Children move along only when the whole client area scrolls, that is, without a scrollRect.
  ScrollWindowEx(hwnd, dx, dy, scrollRect, clipRect, nullptr, nullptr,
                 SW_INVALIDATE | SW_ERASE | (scrollRect ? 0 : SW_SCROLLCHILDREN));
  return TRUE;
}
