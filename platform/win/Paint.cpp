// Painting: update regions, WM_PAINT and WM_ERASEBKGND, window and screen
// DCs, the frame drawn for borders, captions and scroll bars, and the
// surfaces behind top-level windows.
//
// Each top-level window owns an ARGB32 surface covering its window
// rectangle; its descendants draw into their part of it. A DC's clip is the
// window's area inside every ancestor's client area, less the siblings above
// it (WS_CLIPSIBLINGS) and its visible children (WS_CLIPCHILDREN).
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "win/Capture.h"
#include "win/Gdi.h"
#include "win/Screen.h"
#include "win/UserState.h"

using namespace qz::win::detail;

namespace {

// The window behind each DC handed out here, null for a screen DC. ReleaseDC accepts only DCs
// found in this table, and ResetPaint frees what is left in it.
std::unordered_map<HDC, HWND>& Dcs() {
  static std::unordered_map<HDC, HWND> dcs;
  return dcs;
}

// Adds a rectangle to a list whose pieces may overlap. One that lies inside a single existing
// piece is dropped; one covered only by several pieces together is still added. The 17th entry
// folds the list into one, so it holds at most 16 between calls.
void AddRect(std::vector<RECT>& list, const RECT& r) {
  for (const RECT& e : list)
    if (r.left >= e.left && r.top >= e.top && r.right <= e.right && r.bottom <= e.bottom) return;
  list.push_back(r);
  if (list.size() > 16) {
    // Many small pieces: one bounding box paints the same pixels.
    RECT b = Bounds(list);
    list.assign(1, b);
  }
}

// Works out which part of a window can be drawn on, in coordinates of the top-level window's
// surface. It walks from the window up to its top-level ancestor, cutting the list to each
// parent's client area and taking away the siblings above. `clipSiblings` counts for `w` alone;
// each ancestor follows its own WS_CLIPSIBLINGS style. A window that is not visible gives an empty
// list.
std::vector<RECT> VisibleRects(WindowRec* w, bool window, bool clipChildren, bool clipSiblings) {
  if (!PaintVisible(w)) return {};
  std::vector<RECT> rects{window ? WindowRectInRoot(w) : ClientRectInRoot(w)};
  for (WindowRec* c = w; c->parent && !c->parent->root; c = c->parent) {
    WindowRec* p = c->parent;
    IntersectRects(rects, ClientRectInRoot(p));
    const bool clip = c == w ? clipSiblings : (c->style & WS_CLIPSIBLINGS) != 0;
    if (!clip) continue;
    for (WindowRec* sib : p->children) {
      // Children are kept topmost first, so the siblings met before `c` are the ones above it.
      if (sib == c) break;
      if (sib->style & WS_VISIBLE) SubtractRect(rects, WindowRectInRoot(sib));
    }
  }
  // The surface covers just the top-level window's rectangle, so nothing may reach outside it.
  IntersectRects(rects, WindowRectInRoot(RootOf(w)));
  if (clipChildren)
    for (WindowRec* ch : w->children)
      if (ch->style & WS_VISIBLE) SubtractRect(rects, WindowRectInRoot(ch));
  return rects;
}

// Makes a DC on the surface of the window's top-level ancestor and records it for ReleaseDC.
// `origin` and `clip` are in that surface's coordinates; `origin` is where the DC's (0, 0) falls.
HDC MakeDC(WindowRec* w, POINT origin, std::vector<RECT> clip) {
  WindowRec* root = RootOf(w);
  EnsureSurface(root);
  HDC dc = qz::gdi::CreateSurfaceDC(root->surface, origin, clip, w->self);
  if (dc) Dcs()[dc] = w->self;
  return dc;
}

// The screen as it is when its pixels are read: most screen DCs only
// measure text or make compatible bitmaps, and a copy reads a rectangle.
class ScreenPixels : public qz::gdi::DeferredSurface {
 public:
  void Paint(cairo_t* cr, const RECT& r) const override { qz::win::PaintScreen(cr, r); }
};

HDC ScreenDC() {
  State& s = S();
  if (s.screenFails) return nullptr;
  // The origin is negated so that screen coordinates can be used as they are: with the virtual
  // screen starting at x = -1920, screen x -1920 falls on surface x 0.
  POINT vo = VirtualScreenOrigin();
  const int w = std::max(1, GetSystemMetrics(SM_CXVIRTUALSCREEN)), h = std::max(1, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  HDC dc = qz::gdi::CreateDeferredSurfaceDC(std::make_unique<ScreenPixels>(), w, h, {-vo.x, -vo.y}, nullptr);
  if (dc) Dcs()[dc] = nullptr;
  return dc;
}

// True for the locked window and everything below it. When the stored handle finds no window, the
// loop does not run and nothing counts as locked.
bool Locked(const WindowRec* w) {
  const WindowRec* locked = FindWindow(S().lockedWindow);
  for (; locked && w && !w->root; w = w->parent)
    if (w == locked) return true;
  return false;
}

// Searches depth first: a window comes before its children, and children are tried bottommost
// first. A hidden or locked window rules out its whole subtree.
WindowRec* FirstToPaint(WindowRec* w) {
  if (!PaintVisible(w) || Locked(w)) return nullptr;
  if (NeedsPaint(w)) return w;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    if (WindowRec* p = FirstToPaint(*it)) return p;
  return nullptr;
}

void Fill(cairo_t* cr, const RECT& r, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

void Box(cairo_t* cr, const RECT& r) {
  Fill(cr, r, GetSysColor(COLOR_BTNSHADOW));
  Fill(cr, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNFACE));
}

// Draws the track, two arrow boxes and the thumb. Example: length 200 and arrows of 16 leave a
// track of 168. With min 0, max 99, page 25 and pos 30 the thumb is 168 * 25 / 100 = 42 long and
// starts at 16 + 126 * 30 / 75 = 66. At the last position, 75, it starts at 142 and ends at 184,
// right against the second arrow.
void DrawBar(cairo_t* cr, const ScrollBarRec& b, RECT r, bool vertical) {
  Fill(cr, r, GetSysColor(COLOR_SCROLLBAR));
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  // On a bar shorter than two arrows each gets half the length, so they do not overlap.
  const int arrow = std::min(GetSystemMetrics(SM_CXVSCROLL), length / 2);
  if (vertical) {
    Box(cr, {r.left, r.top, r.right, r.top + arrow});
    Box(cr, {r.left, r.bottom - arrow, r.right, r.bottom});
  } else {
    Box(cr, {r.left, r.top, r.left + arrow, r.bottom});
    Box(cr, {r.right - arrow, r.top, r.right, r.bottom});
  }
  const int track = length - 2 * arrow;
  // The highest position that still shows a full page: 99 - 24 = 75 for max 99 and page 25.
  // Without a page it is max itself.
  const int maxPos = b.max - std::max<int>(static_cast<int>(b.page) - 1, 0);
  // Without room for the smallest thumb, or with nothing to scroll, only the arrows are drawn.
  // This also keeps the clamp's bounds in order and the divisor below above zero.
  if (track <= 8 || maxPos <= b.min || b.disabled == ESB_DISABLE_BOTH) return;
  const long long range = static_cast<long long>(b.max) - b.min + 1;
  int thumb = b.page ? static_cast<int>(track * static_cast<long long>(b.page) / range) : arrow;
  thumb = std::clamp(thumb, 8, track);
  const int at = arrow + static_cast<int>((track - thumb) * static_cast<long long>(b.pos - b.min) / (maxPos - b.min));
  if (vertical) Box(cr, {r.left, r.top + at, r.right, r.top + at + thumb});
  else Box(cr, {r.left + at, r.top, r.left + at + thumb, r.bottom});
}

// Sends WM_ERASEBKGND outside BeginPaint, clipped to the visible part of the update region. The
// region itself stays, so WM_PAINT still follows, but without a second erase.
void EraseNow(WindowRec* w) {
  if (!w->erase || w->update.empty() || !PaintVisible(w)) return;
  std::vector<RECT> clip;
  RECT c = ClientRectInRoot(w);
  for (const RECT& u : w->update) {
    std::vector<RECT> part = VisibleRects(w, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
    IntersectRects(part, Offset(u, c.left, c.top));
    clip.insert(clip.end(), part.begin(), part.end());
  }
  // Lowered before the message goes out, so an invalidation made by the handler can raise it
  // again.
  w->erase = false;
  HDC dc = MakeDC(w, {c.left, c.top}, clip);
  if (!dc) return;
  CallProc(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(nullptr, dc);
}

}  // namespace

namespace qz::win::detail {

bool NeedsPaint(const WindowRec* w) { return !w->update.empty() || w->ncDirty; }

void SetNcDirty(WindowRec* w) {
  if (!w || w->root) return;
  RECT in = NonClientInsets(w->style, w->exStyle);
  // A window without borders, caption or scroll bars has no insets and so no frame to redraw.
  if (in.left || in.top || in.right || in.bottom) {
    w->ncDirty = true;
    // Says that a search for windows to paint may find one; NextPaintWindow lowers it when a full
    // search finds none.
    S().pendingPaints = 1;
  }
}

// Adds a rectangle in client coordinates (null: the whole client area) to the update region, cut
// to the client area, and passes it on to the children it touches. Visibility is not tested here
// but when painting, so hidden windows collect updates too.
void InvalidateClient(WindowRec* w, const RECT* rect, bool erase, bool children, bool allChildren) {
  if (!w || w->root || w->dead) return;
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  RECT r = rect ? Intersect(*rect, client) : client;
  if (Empty(r)) return;
  AddRect(w->update, r);
  if (erase) w->erase = true;
  S().pendingPaints = 1;
  // `allChildren` goes down through every window; `children` alone stops at a window with
  // WS_CLIPCHILDREN.
  if (!allChildren && (!children || (w->style & WS_CLIPCHILDREN))) return;
  for (WindowRec* c : w->children) {
    RECT in = Intersect(r, c->rect);
    if (Empty(in)) continue;
    SetNcDirty(c);
    // A child's `rect` is relative to its parent's client area and its `client` to its own window
    // corner. For a child at (10, 20) with a frame of 1, the parent's point (15, 30) becomes (4,
    // 9).
    RECT local = Offset(in, -(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
    InvalidateClient(c, &local, erase, children, allChildren);
  }
}

void InvalidateTree(WindowRec* w) {
  if (!w || w->root || w->dead) return;
  // Called without children because the loop below visits each of them itself, with its whole
  // client area rather than just an overlap.
  InvalidateClient(w, nullptr, true, false);
  SetNcDirty(w);
  for (WindowRec* c : w->children) InvalidateTree(c);
}

void ClearUpdate(WindowRec* w) {
  w->update.clear();
  w->erase = false;
  w->ncDirty = false;
}

// Brings a top-level window's surface to the window's size, at least 1 by 1; other windows are
// ignored, so callers pass RootOf(w). Old pixels are kept unscaled at the top left, and newly
// gained area starts transparent. The old surface is let go, so read `surface` only after this
// call.
void EnsureSurface(WindowRec* w) {
  if (!IsTopLevel(w)) return;
  const int width = std::max<int>(1, w->rect.right - w->rect.left);
  const int height = std::max<int>(1, w->rect.bottom - w->rect.top);
  if (w->surface && cairo_image_surface_get_width(w->surface) == width &&
      cairo_image_surface_get_height(w->surface) == height)
    return;
  cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (w->surface) {
    cairo_t* cr = cairo_create(fresh);
    cairo_set_source_surface(cr, w->surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(w->surface);
  }
  w->surface = fresh;
}

// Draws the frame from the outside in: border, caption, edge, then scroll bars. `inner` shrinks
// with each layer, so the order matters.
void DrawNonClient(WindowRec* w) {
  RECT in = NonClientInsets(w->style, w->exStyle);
  if (!in.left && !in.top && !in.right && !in.bottom) return;
  WindowRec* root = RootOf(w);
  EnsureSurface(root);
  std::vector<RECT> clip = VisibleRects(w, true, false, (w->style & WS_CLIPSIBLINGS) != 0);
  const RECT client = ClientRectInRoot(w);
  // With the client area cut out of the clip, the fills below can cover the whole of `inner`
  // without touching the window's contents.
  SubtractRect(clip, client);
  if (clip.empty()) return;
  cairo_t* cr = cairo_create(root->surface);
  for (const RECT& r : clip) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  RECT wr = WindowRectInRoot(w);
  RECT inner = wr;
  if (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) {
    Fill(cr, inner, GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&inner, -1, -1);
  }
  const int edge = (w->exStyle & WS_EX_CLIENTEDGE ? 2 : 0) + (w->exStyle & WS_EX_STATICEDGE ? 1 : 0);
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so both must be set; a plain border is
  // not a caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    const int h = GetSystemMetrics(SM_CYCAPTION);
    const bool active = RootOf(w)->self == S().active;
    Fill(cr, {inner.left, inner.top, inner.right, inner.top + h},
         GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    inner.top += h;
  }
  if (edge) {
    Fill(cr, inner, GetSysColor(COLOR_BTNSHADOW));
    InflateRect(&inner, -edge, -edge);
  }
  const int sb = GetSystemMetrics(SM_CXVSCROLL);
  // The bars lie just outside the client rectangle; bars[1] is the vertical one, bars[0] the
  // horizontal one.
  if (w->style & WS_VSCROLL) DrawBar(cr, w->bars[1], {client.right, client.top, client.right + sb, client.bottom}, true);
  if (w->style & WS_HSCROLL)
    DrawBar(cr, w->bars[0], {client.left, client.bottom, client.right, client.bottom + sb}, false);
  if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL))
    Fill(cr, {client.right, client.bottom, client.right + sb, client.bottom + sb}, GetSysColor(COLOR_BTNFACE));
  cairo_destroy(cr);
}

// With a filter, only that window itself is considered, not its children, and pendingPaints is
// left alone because others may still be waiting.
WindowRec* NextPaintWindow(HWND filter) {
  State& s = S();
  if (filter) {
    WindowRec* w = FindWindow(filter);
    return w && PaintVisible(w) && !Locked(w) && NeedsPaint(w) ? w : nullptr;
  }
  auto& tops = s.desktop->children;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (WindowRec* p = FirstToPaint(*it)) return p;
  // This is also reached when the windows still waiting are hidden or locked, so whatever makes
  // them paintable again has to raise the flag, as LockWindowUpdate(NULL) does.
  s.pendingPaints = 0;
  return nullptr;
}

// Paints at once by dispatching WM_PAINT directly, then does the same for the children, bottommost
// first, if `tree` is set. The handler may destroy the window, so `dead` is read again afterwards.
void PaintNow(WindowRec* w, bool tree) {
  if (!w || w->dead) return;
  Pin pin(w);
  if (PaintVisible(w) && NeedsPaint(w)) {
    MSG m{w->self, WM_PAINT, 0, 0, 0, S().cursorPos};
    DispatchMessageW(&m);
  }
  if (!tree || w->dead) return;
  // Handles are collected first and looked up one by one, because a paint handler may destroy or
  // reorder children; one that is gone comes back null and is skipped.
  std::vector<HWND> kids;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) kids.push_back((*it)->self);
  for (HWND k : kids) PaintNow(FindWindow(k), true);
}

// Moves the pixels of `area` (client coordinates) by (dx, dy), as for scrolling. For an area 100
// wide and dx = 10, columns 10 to 99 receive old columns 0 to 89, while columns 0 to 9 keep their
// old pixels. Nothing is invalidated here.
void ShiftPixels(WindowRec* w, const RECT& area, int dx, int dy) {
  if (!dx && !dy) return;
  WindowRec* root = RootOf(w);
  EnsureSurface(root);
  RECT c = ClientRectInRoot(w);
  RECT a = Offset(area, c.left, c.top);
  // Children are not cut out, so their pixels move along with the area.
  std::vector<RECT> vis = VisibleRects(w, false, false, (w->style & WS_CLIPSIBLINGS) != 0);
  IntersectRects(vis, a);
  if (vis.empty()) return;
  // Source and destination overlap on the same surface, so the copy goes through a snapshot.
  cairo_surface_t* snap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.right - a.left, a.bottom - a.top);
  cairo_t* cs = cairo_create(snap);
  cairo_set_source_surface(cs, root->surface, -a.left, -a.top);
  cairo_set_operator(cs, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cs);
  cairo_destroy(cs);
  cairo_t* cr = cairo_create(root->surface);
  for (const RECT& r : vis) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  // This second clip narrows the first: only pixels inside both the visible area and the shifted
  // area are written.
  cairo_rectangle(cr, a.left + dx, a.top + dy, a.right - a.left, a.bottom - a.top);
  cairo_clip(cr);
  cairo_set_source_surface(cr, snap, a.left + dx, a.top + dy);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(snap);
}

bool FillDCRect(HDC dc, const RECT& rect, HBRUSH brush) { return dc && brush && FillRect(dc, &rect, brush) != 0; }

void ResetPaint() {
  // Released directly, since ReleaseDC would erase entries from the table while this loop walks
  // it.
  for (auto& [dc, hwnd] : Dcs()) qz::gdi::ReleaseSurfaceDC(dc);
  Dcs().clear();
  S().lockedWindow = nullptr;
}

}  // namespace qz::win::detail

// ---- update regions ----------------------------------------------------------

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    // A null handle marks every top-level window with its whole tree, frames included and with
    // erasing; `rect` and `erase` are not used.
    for (WindowRec* t : S().desktop->children) InvalidateTree(t);
    return TRUE;
  }
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  InvalidateClient(w, rect, erase != FALSE, true);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  if (!region) {
    InvalidateClient(w, nullptr, erase != FALSE, true);
    return TRUE;
  }
  std::vector<RECT> rects;
  if (!qz::gdi::GetRegionRects(region, rects)) return FALSE;
  for (const RECT& r : rects) InvalidateClient(w, &r, erase != FALSE, true);
  return TRUE;
}

// Takes a rectangle, or everything when null, out of the window's own update region. Children and
// the frame's dirty mark are left as they are.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    w->update.clear();
    w->erase = false;
  } else {
    SubtractRect(w->update, *rect);
    // Once nothing is left to paint, a pending erase has no area to apply to.
    if (w->update.empty()) w->erase = false;
  }
  // BeginPaint raises this too, so a changed value shows that one of the two has run for the
  // window.
  ++w->paintSerial;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) {
    if (rect) *rect = {0, 0, 0, 0};
    return FALSE;
  }
  RECT b = Bounds(w->update);
  // Stored before the erase message, so the result describes the region as it was before the
  // handler ran.
  if (rect) *rect = b;
  if (erase && !Empty(b)) {
    Pin pin(w);
    EraseNow(w);
  }
  return Empty(b) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  PaintNow(w, true);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  CheckGuiThread(__func__);
  if (!hwnd) {
    // Painting may create or destroy top-level windows, so their handles are copied before the
    // first one is redrawn.
    std::vector<HWND> tops;
    for (WindowRec* t : S().desktop->children) tops.push_back(t->self);
    for (HWND t : tops) RedrawWindow(t, nullptr, nullptr, flags | RDW_ALLCHILDREN);
    return TRUE;
  }
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  Pin pin(w);
  const bool all = (flags & RDW_ALLCHILDREN) != 0;
  const bool children = !(flags & RDW_NOCHILDREN);
  std::vector<RECT> rects;
  if (region) {
    if (!qz::gdi::GetRegionRects(region, rects)) return FALSE;
  } else if (rect) {
    rects.push_back(*rect);
  }
  // RDW_INVALIDATE wins when RDW_VALIDATE is given as well.
  if (flags & RDW_INVALIDATE) {
    // Only a call with neither rectangle nor region means the whole client area; a region that is
    // given but empty marks nothing.
    if (rects.empty() && !region) InvalidateClient(w, nullptr, (flags & RDW_ERASE) != 0, children, all);
    for (const RECT& r : rects) InvalidateClient(w, &r, (flags & RDW_ERASE) != 0, children, all);
    if (flags & RDW_FRAME) SetNcDirty(w);
  } else if (flags & RDW_VALIDATE) {
    if (rects.empty() && !region) ValidateRect(hwnd, nullptr);
    for (const RECT& r : rects) ValidateRect(hwnd, &r);
    if (flags & RDW_NOFRAME) w->ncDirty = false;
  }
  if (flags & RDW_NOERASE) w->erase = false;
  // Painting includes any pending erase, so RDW_ERASENOW counts only without RDW_UPDATENOW.
  if (flags & RDW_UPDATENOW) {
    PaintNow(w, children);
  } else if (flags & RDW_ERASENOW) {
    EraseNow(w);
  }
  return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
  State& s = S();
  if (!hwnd) {
    s.lockedWindow = nullptr;
    // While the lock was held, a search may have found nothing paintable and lowered this flag;
    // raising it makes the held-back windows be looked for again.
    s.pendingPaints = 1;
    return TRUE;
  }
  // One window can be locked at a time, but a lock whose window is gone does not stand in the way
  // of a new one.
  if (!FindWindow(hwnd) || FindWindow(s.lockedWindow)) return FALSE;
  s.lockedWindow = hwnd;
  return TRUE;
}

// ---- painting ------------------------------------------------------------------

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w || !ps) return nullptr;
  Pin pin(w);
  // The frame comes before the client area. Its mark is lowered before the message, so a handler
  // that dirties the frame again is not overruled.
  if (w->ncDirty) {
    w->ncDirty = false;
    CallProc(w, WM_NCPAINT, 1, 0);
    if (w->dead) return nullptr;
  }
  std::vector<RECT> update;
  // The region and erase flag are taken out before any drawing, so whatever is invalidated during
  // painting is kept for the next WM_PAINT.
  update.swap(w->update);
  const bool erase = w->erase;
  w->erase = false;
  ++w->paintSerial;
  const RECT c = ClientRectInRoot(w);
  std::vector<RECT> clip;
  std::vector<RECT> vis =
      VisibleRects(w, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
  // Each update piece is cut against a fresh copy of the visible list, and the results together
  // form the clip.
  for (const RECT& u : update) {
    std::vector<RECT> part = vis;
    IntersectRects(part, Offset(u, c.left, c.top));
    clip.insert(clip.end(), part.begin(), part.end());
  }
  HDC dc = MakeDC(w, {c.left, c.top}, clip);
  if (!dc) return nullptr;
  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  ps->rcPaint = Bounds(update);
  // fErase is TRUE only when an erase was due and the handler returned 0, which leaves the
  // background to the painter.
  if (erase) ps->fErase = CallProc(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  ReleaseDC(nullptr, ps->hdc);
  return TRUE;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  CheckGuiThread(__func__);
  if (!hwnd) return ScreenDC();
  WindowRec* w = FindWindow(hwnd);
  if (!w) return nullptr;
  const bool window = (flags & DCX_WINDOW) != 0;
  // The flags can only add clipping: a style that asks for it applies even when the flag is
  // absent.
  const bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
  const bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (w->style & WS_CLIPSIBLINGS);
  std::vector<RECT> rects = VisibleRects(w, window, clipChildren, clipSiblings);
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    // The region is in screen coordinates.
    std::vector<RECT> region;
    if (qz::gdi::GetRegionRects(clip, region)) {
      WindowRec* root = RootOf(w);
      // Moves screen coordinates to the surface: with the top-level window at (100, 50), screen
      // point (130, 70) becomes (30, 20).
      for (RECT& r : region) r = Offset(r, -root->rect.left, -root->rect.top);
      if (flags & DCX_EXCLUDERGN) {
        for (const RECT& r : region) SubtractRect(rects, r);
      } else {
        // The visible list is cut by each region rectangle separately and the pieces are joined;
        // cutting one list by all of them in turn would keep only their common part.
        std::vector<RECT> out;
        for (const RECT& r : region) {
          std::vector<RECT> part = rects;
          IntersectRects(part, r);
          out.insert(out.end(), part.begin(), part.end());
        }
        rects.swap(out);
      }
    }
  }
  RECT area = window ? WindowRectInRoot(w) : ClientRectInRoot(w);
  return MakeDC(w, {area.left, area.top}, rects);
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, 0); }
HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW); }

int ReleaseDC(HWND, HDC dc) {
  auto& dcs = Dcs();
  auto it = dcs.find(dc);
  if (it == dcs.end()) return 0;
  // The entry goes first, so releasing the same DC a second time returns 0 here.
  dcs.erase(it);
  return qz::gdi::ReleaseSurfaceDC(dc) ? 1 : 0;
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index > COLOR_MENUBAR) return nullptr;
  auto& brushes = S().sysBrushes;
  for (auto& [i, b] : brushes)
    if (i == index) {
      // A caller may have deleted the shared brush; it is then made anew in the same slot.
      if (GetObjectType(b) != OBJ_BRUSH) b = CreateSolidBrush(GetSysColor(index));
      return b;
    }
  HBRUSH b = CreateSolidBrush(GetSysColor(index));
  brushes.emplace_back(index, b);
  return b;
}

// ---- pictures -------------------------------------------------------------------

namespace {

// Brings a window and its children up to date on the surface before it is copied. The previous
// capture target is put back at the end, so a capture started inside a paint handler does not
// disturb the outer one.
void PaintForCapture(WindowRec* w) {
  State& s = S();
  HWND saved = s.captureTarget;
  s.captureTarget = w->self;
  // Paint handlers may invalidate more; a few rounds settle it.
  for (int round = 0; round < 4 && !w->dead; ++round) {
    PaintNow(w, true);
    if (w->dead || !FirstToPaint(w)) break;
  }
  s.captureTarget = saved;
}

}  // namespace

// Paints the window into its own surface, then copies its area to `dc` at (0, 0). The surface is
// shared by the whole top-level window, so siblings drawn over that area are copied too.
BOOL PrintWindow(HWND hwnd, HDC dc, UINT flags) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w || !dc) return FALSE;
  Pin pin(w);
  PaintForCapture(w);
  if (w->dead) return FALSE;
  WindowRec* root = RootOf(w);
  EnsureSurface(root);
  RECT area = (flags & PW_CLIENTONLY) ? ClientRectInRoot(w) : WindowRectInRoot(w);
  RECT all{0, 0, cairo_image_surface_get_width(root->surface), cairo_image_surface_get_height(root->surface)};
  // This DC is not entered in the DC table, so it is released directly and not through ReleaseDC.
  HDC src = qz::gdi::CreateSurfaceDC(root->surface, {0, 0}, {all}, nullptr);
  if (!src) return FALSE;
  BOOL ok = BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, src, area.left, area.top, SRCCOPY);
  qz::gdi::ReleaseSurfaceDC(src);
  return ok;
}

namespace qz::win {

// Returns a new image of the window including its frame, owned by the caller, who destroys it with
// cairo_surface_destroy. Null when the window does not exist or was destroyed while painting.
cairo_surface_t* CaptureWindowImage(HWND hwnd) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w) return nullptr;
  Pin pin(w);
  PaintForCapture(w);
  if (w->dead) return nullptr;
  WindowRec* root = RootOf(w);
  EnsureSurface(root);
  RECT r = WindowRectInRoot(w);
  cairo_surface_t* img =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max<int>(1, r.right - r.left), std::max<int>(1, r.bottom - r.top));
  cairo_t* cr = cairo_create(img);
  // Shifted so that the window's top-left corner falls on (0, 0) of the image.
  cairo_set_source_surface(cr, root->surface, -r.left, -r.top);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Completes pending drawing so that the caller may read the pixels directly.
  cairo_surface_flush(img);
  return img;
}

HRESULT CaptureWindowToPng(HWND hwnd, const std::string& path) {
  cairo_surface_t* img = CaptureWindowImage(hwnd);
  // E_HANDLE means there was no image to write; E_FAIL below means that writing the file failed.
  if (!img) return E_HANDLE;
  const bool ok = cairo_surface_write_to_png(img, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(img);
  return ok ? S_OK : E_FAIL;
}

}  // namespace qz::win
