// Geometry, z-order, visibility, hit testing, activation, focus and capture.
#include <algorithm>

#include "win/Pump.h"
#include "win/UserState.h"

using namespace qz::win::detail;

namespace qz::win::detail {

// Works out how much frame each side takes. The three border styles share a single pixel instead
// of adding up, while the edge styles add to it: WS_BORDER with WS_EX_CLIENTEDGE gives 1 + 2 = 3
// on each side. Caption and scroll bars then widen only their own side.
RECT NonClientInsets(DWORD style, DWORD exStyle) {
  int b = (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) ? 1 : 0;
  if (exStyle & WS_EX_CLIENTEDGE) b += 2;
  if (exStyle & WS_EX_STATICEDGE) b += 1;
  RECT in{b, b, b, b};
  // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared; a plain
  // nonzero test would give a caption to a window that has just a border.
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += GetSystemMetrics(SM_CYCAPTION);
  if (style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return in;
}

// Lets the window procedure shrink the window rectangle, then stores the result relative to the
// window's own corner. With rect {100, 50, 300, 250} and an answer of {101, 70, 299, 249}, client
// becomes {1, 20, 199, 199}. The caller must hold a Pin, since w is read again after the message.
void RecalcClient(WindowRec* w) {
  RECT r = w->rect;
  CallProc(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  if (w->dead) return;
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  RECT c{r.left - w->rect.left, r.top - w->rect.top, r.right - w->rect.left, r.bottom - w->rect.top};
  c.left = std::clamp<LONG>(c.left, 0, width);
  c.top = std::clamp<LONG>(c.top, 0, height);
  // Clamping from c.left rather than 0 keeps right from falling left of left, whatever the handler
  // answered. The range is valid because c.left was limited to width above.
  c.right = std::clamp<LONG>(c.right, c.left, width);
  c.bottom = std::clamp<LONG>(c.bottom, c.top, height);
  w->client = c;
}

// Climbs towards the screen by taking turns with ClientOriginOnScreen, because a child's rect is
// relative to its parent's client area while a top-level's is already in screen terms. A child at
// (10, 5) in a window at (100, 50) whose client starts at (1, 20) lands at (111, 75).
POINT WindowOriginOnScreen(const WindowRec* w) {
  if (!w || w->root) return {0, 0};
  if (IsTopLevel(w) || !w->parent) return {w->rect.left, w->rect.top};
  POINT p = ClientOriginOnScreen(w->parent);
  return {p.x + w->rect.left, p.y + w->rect.top};
}

POINT ClientOriginOnScreen(const WindowRec* w) {
  if (!w || w->root) return {0, 0};
  POINT p = WindowOriginOnScreen(w);
  return {p.x + w->client.left, p.y + w->client.top};
}

// Like WindowOriginOnScreen, but the climb ends at the outer corner of the top-level window, which
// counts as (0, 0). The position of that window on the screen has no part in the result.
POINT WindowOriginInRoot(const WindowRec* w) {
  if (!w || w->root || IsTopLevel(w) || !w->parent) return {0, 0};
  POINT p = WindowOriginInRoot(w->parent);
  return {p.x + w->parent->client.left + w->rect.left, p.y + w->parent->client.top + w->rect.top};
}

RECT ClientRectInRoot(const WindowRec* w) {
  POINT o = WindowOriginInRoot(w);
  return Offset(w->client, o.x, o.y);
}

RECT WindowRectInRoot(const WindowRec* w) {
  POINT o = WindowOriginInRoot(w);
  return {o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
}

}  // namespace qz::win::detail

namespace {

// Private marks that SetWindowPos adds to WINDOWPOS.flags. DefWindowProcW holds its own copies of
// both values and reads them to decide on WM_MOVE and WM_SIZE, so the two places must change
// together.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;

// The front of the list is the top of the z-order. The partition has to be stable: it moves
// topmost windows ahead of the others without disturbing the order inside either group.
void BandTopLevels(std::vector<WindowRec*>& list) {
  std::stable_partition(list.begin(), list.end(), [](WindowRec* t) { return (t->exStyle & WS_EX_TOPMOST) != 0; });
}

// Puts the windows that w owns directly above it, in their present order: [A, w, B, C] with B and
// C owned becomes [A, B, C, w]. Banding follows, because the move can carry ordinary windows into
// the topmost group or the reverse.
void RaiseOwned(WindowRec* w) {
  auto& list = w->parent->children;
  std::vector<WindowRec*> owned;
  for (WindowRec* t : list)
    if (t->owner == w) owned.push_back(t);
  if (owned.empty()) return;
  for (WindowRec* t : owned) list.erase(std::find(list.begin(), list.end(), t));
  auto pos = std::find(list.begin(), list.end(), w);
  list.insert(pos, owned.begin(), owned.end());
  BandTopLevels(list);
}

// Moves w within its parent's list and reports whether the order really changed, which
// SetWindowPos uses to decide on repainting. A request that cannot be met returns false before the
// list is touched.
bool Restack(WindowRec* w, HWND after) {
  auto& list = w->parent->children;
  const bool top = IsTopLevel(w);
  auto before = list;
  auto remove = [&] { list.erase(std::find(list.begin(), list.end(), w)); };
  if (after == HWND_TOPMOST) {
    if (top) w->exStyle |= WS_EX_TOPMOST;
    remove();
    list.insert(list.begin(), w);
  } else if (after == HWND_NOTOPMOST) {
    // Applies only to a window that is topmost now; for others the order stays as it is. The
    // window then lands at the head of the ordinary group, not at the bottom.
    if (!top || !(w->exStyle & WS_EX_TOPMOST)) return false;
    w->exStyle &= ~WS_EX_TOPMOST;
    remove();
    auto pos = std::find_if(list.begin(), list.end(), [](WindowRec* t) { return !(t->exStyle & WS_EX_TOPMOST); });
    list.insert(pos, w);
  } else if (after == HWND_TOP) {
    remove();
    list.insert(list.begin(), w);
  } else if (after == HWND_BOTTOM) {
    if (top) w->exStyle &= ~WS_EX_TOPMOST;
    remove();
    list.push_back(w);
  } else {
    // The window goes behind the given one, which must be a sibling: for [A, B, w] and after = A
    // the result is [A, w, B].
    WindowRec* a = Find(after);
    if (!a || a == w || a->parent != w->parent) return false;
    remove();
    list.insert(std::find(list.begin(), list.end(), a) + 1, w);
  }
  // Runs after each kind of move, so it can correct the request: an ordinary window sent to
  // HWND_TOP slides back below the topmost ones.
  if (top) {
    BandTopLevels(list);
    RaiseOwned(w);
  }
  return list != before;
}

// Takes focus and activation away from w. Each state field is cleared before its message goes out,
// so a handler that asks for the focus or the active window no longer gets the old answer.
void Deactivate(WindowRec* w) {
  State& s = S();
  if (s.focus) {
    for (WindowRec* f = Find(s.focus); f; f = f->parent)
      if (f == w) {
        HWND lost = s.focus;
        s.focus = nullptr;
        CallProc(FindWindow(lost), WM_KILLFOCUS, 0, 0);
        // The loop must end here: the handler may have destroyed windows, and f may no longer be
        // valid.
        break;
      }
  }
  if (s.active == w->self) {
    s.active = nullptr;
    if (s.foreground == w->self) s.foreground = nullptr;
    CallProc(w, WM_NCACTIVATE, FALSE, 0);
    CallProc(w, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    // Activation passes to the owner, so that closing or hiding a dialog brings back the window it
    // belongs to. A hidden or disabled owner is passed over and nothing is active.
    if (w->owner && !w->owner->dead && Visible(w->owner) && !(w->owner->style & WS_DISABLED))
      SetActiveWindow(w->owner->self);
  }
}

// Makes w active and returns the window that was active before. When w is active already, no
// message is sent and w itself is returned. The order is fixed: state first, then the old window's
// messages, the raise, the new window's messages, and last the focus check.
HWND Activate(WindowRec* w, WORD state) {
  State& s = S();
  HWND prev = s.active;
  if (prev == w->self) return prev;
  Pin pin(w);
  s.active = w->self;
  s.foreground = w->self;
  if (WindowRec* p = FindWindow(prev)) {
    CallProc(p, WM_NCACTIVATE, FALSE, 0);
    CallProc(p, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (p->style & WS_MINIMIZE) ? 1 : 0),
             reinterpret_cast<LPARAM>(w->self));
  }
  // The old window's handlers may have destroyed w or activated another window. Going on would
  // tell w that it is active when it is not.
  if (w->dead || s.active != w->self) return prev;
  SetWindowPos(w->self, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  CallProc(w, WM_NCACTIVATE, TRUE, 0);
  // The high word says whether the window is minimized; DefWindowProcW sets the focus only when it
  // is 0.
  CallProc(w, WM_ACTIVATE, MAKEWPARAM(state, (w->style & WS_MINIMIZE) ? 1 : 0), reinterpret_cast<LPARAM>(prev));
  // The focus lives in the active window or nowhere.
  if (!w->dead && s.focus && RootOf(Find(s.focus)) != w && s.active == w->self) {
    // DefWindowProcW moves the focus into the window on WM_ACTIVATE; this covers a window whose
    // own handler does not.
    HWND lost = s.focus;
    s.focus = nullptr;
    CallProc(FindWindow(lost), WM_KILLFOCUS, 0, 0);
  }
  return prev;
}

// A window of the GUI thread that answers WM_NCHITTEST with HTTRANSPARENT
// lets the point through to what lies beneath it, as the home platform
// does for windows of the calling thread.
bool LetsPointThrough(WindowRec* w, POINT pt) {
  // Off the GUI thread no window procedure is called, so a window that contains the point simply
  // counts as hit.
  if (!qz::win::IsGuiThread()) return false;
  Pin pin(w);
  const LRESULT hit = CallProc(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  return w->dead || hit == HTTRANSPARENT;
}

// Searches front to back, so the first match is the one on top. Children are tried before the
// window itself and only when the point lies in its client area, so a part of a child that sticks
// out of its parent cannot be hit.
WindowRec* HitTest(WindowRec* parent, POINT pt) {
  // A copy: a window's hit-test answer may change the list.
  const std::vector<WindowRec*> children = parent->children;
  for (WindowRec* c : children) {
    if (c->dead || !(c->style & WS_VISIBLE)) continue;
    // Minimizing in ShowWindow changes only the style and leaves rect as it was. Without this test
    // a minimized window would still catch clicks at its old place.
    if (IsTopLevel(c) && (c->style & WS_MINIMIZE)) continue;
    POINT o = WindowOriginOnScreen(c);
    RECT r{o.x, o.y, o.x + (c->rect.right - c->rect.left), o.y + (c->rect.bottom - c->rect.top)};
    if (!PtInRect(&r, pt)) continue;
    RECT client = Offset(c->client, o.x, o.y);
    if (PtInRect(&client, pt))
      if (WindowRec* deeper = HitTest(c, pt)) return deeper;
    if (LetsPointThrough(c, pt)) continue;
    return c;
  }
  return nullptr;
}

}  // namespace

namespace qz::win::detail {
HWND HitWindow(POINT screen) {
  WindowRec* w = HitTest(S().desktop, screen);
  return w ? w->self : nullptr;
}
}  // namespace qz::win::detail

// The path that moves, sizes, restacks, shows and hides take. The handler may first edit the
// request, then the z-order, style and rect change, the client area is worked out, repainting is
// queued, and WM_WINDOWPOSCHANGED and activation come last. A window destroyed before the last
// message yields FALSE, one destroyed by it TRUE.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w || !w->parent) return FALSE;
  Pin pin(w);
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  // Fills in the current position so that the handler sees real numbers. Later code uses wp
  // without asking for SWP_NOMOVE or SWP_NOSIZE again, so edits made by the handler count even
  // when those flags are set.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    CallProc(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (w->dead) return FALSE;
  }
  wp.hwnd = hwnd;
  wp.cx = std::max(wp.cx, 0);
  wp.cy = std::max(wp.cy, 0);
  // Flags and old geometry are read only now, because a WM_WINDOWPOSCHANGING handler can change
  // the flags and may itself have moved the window.
  const UINT f = wp.flags;
  const RECT oldRect = w->rect;
  const RECT oldClient = w->client;
  const bool wasVisible = Visible(w);

  bool zChanged = false;
  if (!(f & SWP_NOZORDER)) zChanged = Restack(w, wp.hwndInsertAfter);
  if (f & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (f & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  w->rect = {wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  const bool sized = (oldRect.right - oldRect.left) != wp.cx || (oldRect.bottom - oldRect.top) != wp.cy;
  const bool moved = oldRect.left != wp.x || oldRect.top != wp.y;
  // A plain move skips this, since client is stored relative to the window's corner. RecalcClient
  // reads w->rect, so the new rect must already be in place.
  if (sized || (f & SWP_FRAMECHANGED)) {
    RecalcClient(w);
    if (w->dead) return FALSE;
  }
  if (IsTopLevel(w)) EnsureSurface(w);
  const bool nowVisible = Visible(w);

  if (!(f & SWP_NOREDRAW)) {
    WindowRec* parent = w->parent;
    if (!parent->root && (moved || sized || zChanged || wasVisible != nowVisible)) {
      RECT both;
      // Covers the place the window left as well as the one it now takes, so that the parent
      // repaints what was uncovered.
      UnionRect(&both, &oldRect, &w->rect);
      if (wasVisible || nowVisible) InvalidateClient(parent, &both, true, true);
    }
    // Top-levels have surfaces of their own: moving or restacking one needs no repaint.
    if (nowVisible && (sized || (f & SWP_FRAMECHANGED) || !wasVisible || ((moved || zChanged) && !IsTopLevel(w))))
      InvalidateTree(w);
  }

  wp.flags = f;
  // Compares the client area in the parent's coordinates. Dragging only the right edge keeps its
  // corner, so kNoClientMove is set and DefWindowProcW sends WM_SIZE without WM_MOVE.
  const POINT oldClientPos{oldRect.left + oldClient.left, oldRect.top + oldClient.top};
  const POINT newClientPos{w->rect.left + w->client.left, w->rect.top + w->client.top};
  if (oldClientPos.x == newClientPos.x && oldClientPos.y == newClientPos.y) wp.flags |= kNoClientMove;
  if ((oldClient.right - oldClient.left) == (w->client.right - w->client.left) &&
      (oldClient.bottom - oldClient.top) == (w->client.bottom - w->client.top))
    wp.flags |= kNoClientSize;
  CallProc(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (w->dead) return TRUE;

  // The comparison with the desktop keeps message-only windows from becoming active; hidden
  // windows and those with WS_EX_NOACTIVATE drop out as well.
  if (!(f & SWP_NOACTIVATE) && !(f & SWP_HIDEWINDOW) && IsTopLevel(w) && nowVisible &&
      !(w->exStyle & WS_EX_NOACTIVATE) && w->parent == S().desktop)
    Activate(w, WA_ACTIVE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE in the flags, a visible top-level window is activated as well as raised;
// a child is only restacked.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// The result is the window's own visible bit from before the call, not a sign of success, and
// hidden ancestors do not affect it.
BOOL ShowWindow(HWND hwnd, int cmd) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  Pin pin(w);
  const BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  auto show = [&](bool activate) {
    if (!(w->style & WS_VISIBLE)) {
      CallProc(w, WM_SHOWWINDOW, TRUE, 0);
      if (w->dead) return;
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE));
    } else if (activate && IsTopLevel(w) && !(w->exStyle & WS_EX_NOACTIVATE)) {
      SetActiveWindow(hwnd);
    }
  };
  switch (cmd) {
    case SW_HIDE:
      if (!was) return FALSE;
      CallProc(w, WM_SHOWWINDOW, FALSE, 0);
      if (w->dead) return was;
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (!w->dead && IsTopLevel(w)) Deactivate(w);
      return was;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      // The window is shown first without activation, then marked minimized. Since rect does not
      // change, SetWindowPos would report no new size, and WM_SIZE is sent by hand.
      show(false);
      if (w->dead || (w->style & WS_MINIMIZE)) return was;
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      SetNcDirty(w);
      if (IsTopLevel(w)) Deactivate(w);
      CallProc(w, WM_SIZE, SIZE_MINIMIZED, 0);
      return was;
    case SW_MAXIMIZE: {
      if (!(w->style & WS_MAXIMIZE)) {
        // The style changes before SetWindowPos runs, so that the WM_SIZE it leads to reports
        // SIZE_MAXIMIZED. The old rect is saved for the same reason of order: SetWindowPos
        // overwrites it.
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        w->normal = w->rect;
        if (IsTopLevel(w)) {
          MONITORINFO mi{sizeof(mi), {}, {}, 0};
          GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
          SetWindowPos(hwnd, nullptr, mi.rcWork.left, mi.rcWork.top, mi.rcWork.right - mi.rcWork.left,
                       mi.rcWork.bottom - mi.rcWork.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        if (w->dead) return was;
      }
      show(true);
      return was;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
      const bool activate = cmd != SW_SHOWNOACTIVATE;
      if (w->style & WS_MAXIMIZE) {
        w->style &= ~WS_MAXIMIZE;
        RECT n = w->normal;
        SetWindowPos(hwnd, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      } else if (w->style & WS_MINIMIZE) {
        // The rect was kept while minimized, so only the style goes back, and WM_SIZE is again
        // sent by hand with the unchanged client size.
        w->style &= ~WS_MINIMIZE;
        SetNcDirty(w);
        CallProc(w, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
      }
      if (!w->dead) show(activate);
      return was;
    }
    case SW_SHOW:
      show(true);
      return was;
    case SW_SHOWNA:
      show(false);
      return was;
    default:
      return was;
  }
}

BOOL IsWindowVisible(HWND hwnd) {
  WindowRec* w = FindWindow(hwnd);
  return w && Visible(w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  WindowRec* w = FindWindow(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  WindowRec* w = FindWindow(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Unequal values mean there is nothing to do: enabling (1) a window that was not disabled (0)
  // returns 0 at once, without WM_ENABLE.
  if (static_cast<bool>(enable) != static_cast<bool>(wasDisabled)) return wasDisabled;
  Pin pin(w);
  State& s = S();
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    CallProc(w, WM_CANCELMODE, 0, 0);
    if (w->dead) return wasDisabled;
    // A disabled window must hold neither focus nor capture. IsChild extends the focus test to the
    // descendants, while capture is checked for the window alone.
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(nullptr);
    if (s.capture == hwnd) ReleaseCapture();
  }
  if (!w->dead) CallProc(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WindowRec* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  WindowRec* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  if (w->root) {
    *rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  POINT o = WindowOriginOnScreen(w);
  *rect = {o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  WindowRec* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  if (w->root) {
    *rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

// Grows a client rectangle to the window rectangle that would contain it, the inverse of what
// WM_NCCALCSIZE does by default. Scroll bars are left out of the sum, so the caller must add their
// size; the menu argument has no effect.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT in = NonClientInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  WindowRec* w = Find(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOriginOnScreen(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  WindowRec* w = Find(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOriginOnScreen(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// A null handle stands for the screen. With client origins (100, 50) and (30, 20) each point
// shifts by (70, 30) and the result is 0x001E0046. 0 can mean failure or equal origins. Null
// points are allowed and just yield the offset.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  WindowRec* f = from ? Find(from) : S().desktop;
  WindowRec* t = to ? Find(to) : S().desktop;
  if (!f || !t) return 0;
  POINT a = ClientOriginOnScreen(f), b = ClientOriginOnScreen(t);
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT point) { return HitWindow(point); }

// Looks at direct children only and sends no message, unlike HitWindow. The point is in the
// parent's client coordinates, as are the children's rects. No child at the point gives the parent
// itself; a point outside gives null.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  WindowRec* p = Find(parent);
  if (!p) return nullptr;
  RECT c{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (p->root) GetClientRect(parent, &c);
  if (!PtInRect(&c, point)) return nullptr;
  for (WindowRec* ch : p->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !(ch->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (ch->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (ch->exStyle & WS_EX_TRANSPARENT)) continue;
    if (PtInRect(&ch->rect, point)) return ch->self;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

// ---- activation, focus, capture ----------------------------------------------------

HWND SetActiveWindow(HWND hwnd) {
  CheckGuiThread(__func__);
  State& s = S();
  if (!hwnd) {
    HWND prev = s.active;
    if (WindowRec* p = FindWindow(prev)) {
      Pin pin(p);
      Deactivate(p);
    }
    return prev;
  }
  WindowRec* w = FindWindow(hwnd);
  if (!w) return nullptr;
  // A child cannot be active, so its top-level window is activated in its place.
  w = RootOf(w);
  if (w->destroying) return nullptr;
  return Activate(w, WA_ACTIVE);
}

namespace qz::win::detail {
HWND ActivateByClick(WindowRec* w) { return Activate(w, WA_CLICKACTIVE); }
}  // namespace qz::win::detail

// The state keeps handles rather than pointers, so a window that has gone is noticed here by the
// lookup and reported as null.
HWND GetActiveWindow() { return FindWindow(S().active) ? S().active : nullptr; }

BOOL SetForegroundWindow(HWND hwnd) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  w = RootOf(w);
  SetActiveWindow(w->self);
  if (!w->dead) S().foreground = w->self;
  return TRUE;
}

HWND GetForegroundWindow() { return FindWindow(S().foreground) ? S().foreground : nullptr; }

// Returns the window that had the focus on entry, or null for a window that is unknown or being
// destroyed. The target's top-level window is activated first, because the focus may only live in
// the active window.
HWND SetFocus(HWND hwnd) {
  CheckGuiThread(__func__);
  State& s = S();
  HWND before = FindWindow(s.focus) ? s.focus : nullptr;
  if (!hwnd) {
    s.focus = nullptr;
    if (before) CallProc(FindWindow(before), WM_KILLFOCUS, 0, 0);
    return before;
  }
  WindowRec* w = FindWindow(hwnd);
  if (!w || w->destroying) return nullptr;
  Pin pin(w);
  WindowRec* root = RootOf(w);
  if (s.active != root->self) {
    Activate(root, WA_ACTIVE);
    if (w->dead) return before;
  }
  // Read again, because Activate may have moved the focus: DefWindowProcW answers WM_ACTIVATE by
  // focusing the top-level window, which then has to get WM_KILLFOCUS before the child receives
  // the focus.
  HWND old = FindWindow(s.focus) ? s.focus : nullptr;
  if (old == hwnd) return before;
  if (old) {
    CallProc(FindWindow(old), WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (w->dead) return before;
  }
  s.focus = hwnd;
  CallProc(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return before;
}

HWND GetFocus() { return FindWindow(S().focus) ? S().focus : nullptr; }

HWND SetCapture(HWND hwnd) {
  CheckGuiThread(__func__);
  State& s = S();
  WindowRec* w = FindWindow(hwnd);
  HWND prev = FindWindow(s.capture) ? s.capture : nullptr;
  if (!w) return prev;
  // Set before the old holder is told, so GetCapture in its handler already names the new one.
  // Setting the same window again sends nothing.
  s.capture = hwnd;
  if (prev && prev != hwnd) CallProc(FindWindow(prev), WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return prev;
}

BOOL ReleaseCapture() {
  State& s = S();
  HWND c = s.capture;
  // Cleared first, so that a WM_CAPTURECHANGED handler that calls ReleaseCapture again finds no
  // holder and does not loop.
  s.capture = nullptr;
  if (WindowRec* w = FindWindow(c)) CallProc(w, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return FindWindow(S().capture) ? S().capture : nullptr; }
