// The virtual screen: monitors, metrics, system colours and parameters.
#include "win/Screen.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "win/GdiSurface.h"
#include "win/UserState.h"

using namespace qz::win::detail;

namespace qz::win::detail {
namespace {

// A handle is this base plus the monitor's index, so the third monitor is 0x30003. It names a
// position in the list, not a particular monitor, and can mean another one after SetMonitors.
constexpr uintptr_t kMonitorBase = 0x30001;

// Adds the default monitor when the list is empty, so callers get at least one entry and may use
// front() or index 0 unchecked.
std::vector<MonitorRec>& Monitors() {
  auto& m = S().monitors;
  if (m.empty()) m.push_back({{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true});
  return m;
}

const MonitorRec& Primary() {
  auto& m = Monitors();
  for (auto& r : m)
    if (r.primary) return r;
  return m.front();
}

// The left and top can be negative when a monitor lies to the left of or above the primary one.
RECT VirtualScreen() {
  std::vector<RECT> rects;
  for (auto& m : Monitors()) rects.push_back(m.rect);
  return Bounds(rects);
}

HMONITOR MonitorHandle(size_t index) { return reinterpret_cast<HMONITOR>(kMonitorBase + index); }

// Picks the answer when a point or rectangle hits no monitor: the primary one, the nearest one, or
// null for other flags.
HMONITOR Fallback(POINT pt, DWORD flags) {
  auto& m = Monitors();
  if (flags == MONITOR_DEFAULTTOPRIMARY) {
    for (size_t i = 0; i < m.size(); ++i)
      if (m[i].primary) return MonitorHandle(i);
    return MonitorHandle(0);
  }
  if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
  size_t best = 0;
  long long bestDist = LLONG_MAX;
  for (size_t i = 0; i < m.size(); ++i) {
    const RECT& r = m[i].rect;
    // Right and bottom edges are exclusive, hence the + 1: for a monitor spanning 0 to 1920, x =
    // 1920 is 1 away and x = 1919 is 0 away.
    long long dx = pt.x < r.left ? r.left - pt.x : pt.x >= r.right ? pt.x - r.right + 1 : 0;
    long long dy = pt.y < r.top ? r.top - pt.y : pt.y >= r.bottom ? pt.y - r.bottom + 1 : 0;
    // Squared distances sort the same way as real ones, so no root is taken.
    long long d = dx * dx + dy * dy;
    // The strict comparison gives a tie to the monitor that comes first in the list.
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return MonitorHandle(best);
}

// Classic colours of the home platform's default scheme.
constexpr COLORREF kSysColors[31] = {
    RGB(200, 200, 200), RGB(58, 110, 165),  RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(51, 153, 255),  RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240)};

}  // namespace

void ResetScreen() {
  State& s = S();
  // The default monitor comes back with the next call of Monitors().
  s.monitors.clear();
  if (s.screenImage) cairo_surface_destroy(s.screenImage);
  s.screenImage = nullptr;
  s.screenFails = false;
}

}  // namespace qz::win::detail

namespace qz::win {

void SetMonitors(const std::vector<Monitor>& monitors) {
  // Takes the raw list rather than Monitors(), which would first add the default monitor to an
  // empty one.
  auto& m = S().monitors;
  m.clear();
  bool anyPrimary = false;
  for (const Monitor& mon : monitors) {
    RECT work = Empty(mon.work) ? mon.rect : mon.work;
    // Only the first monitor flagged primary keeps the flag, so a search for the primary one has a
    // single answer.
    bool primary = mon.primary && !anyPrimary;
    anyPrimary = anyPrimary || primary;
    m.push_back({mon.rect, work, primary});
  }
  if (!m.empty() && !anyPrimary) m.front().primary = true;
}

std::vector<Monitor> GetMonitors() {
  std::vector<Monitor> out;
  for (auto& m : Monitors()) out.push_back({m.rect, m.work, m.primary});
  return out;
}

void SetScreenImage(cairo_surface_t* image) {
  State& s = S();
  // The new reference is taken before the old one is dropped. If the same image is set again and
  // the store holds its last reference, the other order would destroy it.
  if (image) cairo_surface_reference(image);
  if (s.screenImage) cairo_surface_destroy(s.screenImage);
  s.screenImage = image;
}

void SetScreenCaptureFails(bool fails) { S().screenFails = fails; }

// Positions on `cr` are relative to the virtual screen's top-left, while window rectangles are in
// screen coordinates and need vs.left and vs.top subtracted.
void PaintScreen(cairo_t* cr, const RECT& r) {
  State& s = S();
  RECT vs = VirtualScreen();
  const int w = std::max<int>(1, vs.right - vs.left), h = std::max<int>(1, vs.bottom - vs.top);
  // The save and restore pair keeps the clip, source and operator set here from leaking into the
  // caller's context.
  cairo_save(cr);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  if (s.screenImage) {
    // An opaque image covering the whole screen leaves no black to show:
    // one copy instead of a black fill and a blend.
    const bool covers = cairo_image_surface_get_format(s.screenImage) == CAIRO_FORMAT_RGB24 &&
                        cairo_image_surface_get_width(s.screenImage) >= w &&
                        cairo_image_surface_get_height(s.screenImage) >= h;
    if (covers) {
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    } else {
      // Black goes down first so that areas the image does not reach, or where it is translucent,
      // still end up opaque.
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_paint(cr);
    }
    cairo_set_source_surface(cr, s.screenImage, 0, 0);
    cairo_paint(cr);
  } else {
    COLORREF desk = GetSysColor(COLOR_DESKTOP);
    cairo_set_source_rgb(cr, GetRValue(desk) / 255.0, GetGValue(desk) / 255.0, GetBValue(desk) / 255.0);
    cairo_paint(cr);
    auto& tops = s.desktop->children;
    // Runs from the last child to the first, so windows earlier in the list are painted over later
    // ones.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      WindowRec* t = *it;
      if (!(t->style & WS_VISIBLE) || (t->style & WS_MINIMIZE) || !t->surface) continue;
      // With a virtual screen starting at x = -1920, a window at x = 100 is drawn at 2020.
      cairo_set_source_surface(cr, t->surface, t->rect.left - vs.left, t->rect.top - vs.top);
      cairo_rectangle(cr, t->rect.left - vs.left, t->rect.top - vs.top, t->rect.right - t->rect.left,
                      t->rect.bottom - t->rect.top);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

cairo_surface_t* ComposeScreen() {
  RECT vs = VirtualScreen();
  // The size is kept to at least 1x1 so that there is always a pixel to paint.
  const int w = std::max<int>(1, vs.right - vs.left), h = std::max<int>(1, vs.bottom - vs.top);
  // Every pixel is painted, so the memory need not be cleared first.
  cairo_surface_t* out = qz::gdi::CreateUnclearedSurface(CAIRO_FORMAT_ARGB32, w, h);
  // Falls back to an ordinary cairo surface when the uncleared one cannot be had.
  if (!out) out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(out);
  PaintScreen(cr, RECT{0, 0, w, h});
  cairo_destroy(cr);
  // Finishes pending drawing so that the caller can read the pixels directly.
  cairo_surface_flush(out);
  return out;
}

}  // namespace qz::win

namespace qz::win::detail {
POINT VirtualScreenOrigin() {
  RECT vs = VirtualScreen();
  return {vs.left, vs.top};
}
}  // namespace qz::win::detail

// Screen, work area, virtual screen and monitor count figures follow the current monitor list; the
// other metrics are constants. An unknown index gives 0, which a caller can't tell from a metric
// that really is 0.
int GetSystemMetrics(int index) {
  const MonitorRec& p = Primary();
  RECT vs = VirtualScreen();
  switch (index) {
    case SM_CXSCREEN: return p.rect.right - p.rect.left;
    case SM_CYSCREEN: return p.rect.bottom - p.rect.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CYSMCAPTION: return 22;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXFULLSCREEN: return p.work.right - p.work.left;
    // Takes off the same 23 that SM_CYCAPTION reports: 1057 on the default monitor. The two must
    // change together.
    case SM_CYFULLSCREEN: return p.work.bottom - p.work.top - 23;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 136;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 39;
    // The track limits follow the whole virtual screen, but the maximized sizes below follow the
    // primary work area: 1932 against 1928 in width on the default monitor.
    case SM_CXMAXTRACK: return vs.right - vs.left + 12;
    case SM_CYMAXTRACK: return vs.bottom - vs.top + 12;
    case SM_CXMAXIMIZED: return p.work.right - p.work.left + 8;
    case SM_CYMAXIMIZED: return p.work.bottom - p.work.top + 8;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON:
    case SM_REMOTESESSION: return 0;
    case SM_XVIRTUALSCREEN: return vs.left;
    case SM_YVIRTUALSCREEN: return vs.top;
    case SM_CXVIRTUALSCREEN: return vs.right - vs.left;
    case SM_CYVIRTUALSCREEN: return vs.bottom - vs.top;
    case SM_CMONITORS: return static_cast<int>(Monitors().size());
    default: return 0;
  }
}

DWORD GetSysColor(int index) {
  // An index outside the table gives 0, the same value as black.
  if (index < 0 || index >= static_cast<int>(sizeof(kSysColors) / sizeof(kSysColors[0]))) return 0;
  return kSysColors[index];
}

// Where monitors overlap, the first in the list wins. The flags matter only when the point is on
// none of them.
HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  auto& m = Monitors();
  for (size_t i = 0; i < m.size(); ++i)
    if (PtInRect(&m[i].rect, pt)) return MonitorHandle(i);
  return Fallback(pt, flags);
}

// Chooses the monitor sharing the largest area with the rectangle. A null rectangle is treated
// like the point (0,0) on no monitor, so only the flags and that point decide.
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return Fallback({0, 0}, flags);
  auto& m = Monitors();
  long long bestArea = 0;
  size_t best = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    RECT in = Intersect(m[i].rect, *rect);
    // Widened before multiplying, so that the product is computed in 64 bits.
    long long area = static_cast<long long>(in.right - in.left) * (in.bottom - in.top);
    if (area > bestArea) {
      bestArea = area;
      best = i;
    }
  }
  if (bestArea > 0) return MonitorHandle(best);
  // Without any overlap the rectangle's centre stands for it: one spanning x 2000 to 2200 is
  // measured from 2100.
  return Fallback({(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2}, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  // With no window there is no position to measure from, so a request for the nearest monitor gets
  // the primary one; only MONITOR_DEFAULTTONULL still gives null.
  if (!GetWindowRect(hwnd, &r)) return Fallback({0, 0}, flags == MONITOR_DEFAULTTONULL ? flags : MONITOR_DEFAULTTOPRIMARY);
  // An empty rectangle overlaps nothing, so its top-left corner is looked up as a point instead.
  if (IsRectEmpty(&r)) return MonitorFromPoint({r.left, r.top}, flags);
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  // cbSize tells which of the two structures the caller passed, and so whether szDevice exists to
  // be written.
  if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW))) return FALSE;
  uintptr_t v = reinterpret_cast<uintptr_t>(monitor);
  auto& m = Monitors();
  // The lower bound is tested first because the unsigned subtraction would wrap for smaller
  // values.
  if (v < kMonitorBase || v - kMonitorBase >= m.size()) return FALSE;
  size_t i = v - kMonitorBase;
  info->rcMonitor = m[i].rect;
  info->rcWork = m[i].work;
  info->dwFlags = m[i].primary ? MONITORINFOF_PRIMARY : 0;
  // Device numbers start at 1, so index 0 becomes DISPLAY1.
  if (info->cbSize == sizeof(MONITORINFOEXW))
    std::swprintf(static_cast<MONITORINFOEXW*>(info)->szDevice, CCHDEVICENAME, L"\\\\.\\DISPLAY%zu", i + 1);
  return TRUE;
}

// Returns FALSE for an unsupported action, and for a null pvParam where the action reads or writes
// through it.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID pvParam, UINT) {
  State& s = S();
  switch (action) {
    case SPI_GETWORKAREA:
      if (!pvParam) return FALSE;
      *static_cast<RECT*>(pvParam) = Primary().work;
      return TRUE;
    case SPI_SETWORKAREA: {
      if (!pvParam) return FALSE;
      // Going through Monitors() creates the default monitor if needed, so the new work area has a
      // record to stay in. Other monitors keep theirs.
      for (auto& m : Monitors())
        if (m.primary) m.work = *static_cast<RECT*>(pvParam);
      return TRUE;
    }
    case SPI_GETMOUSEHOVERTIME:
      if (!pvParam) return FALSE;
      *static_cast<UINT*>(pvParam) = s.hoverTime;
      return TRUE;
    case SPI_SETMOUSEHOVERTIME:
      // This value arrives in uiParam; pvParam is not looked at.
      s.hoverTime = uiParam;
      return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
      if (!pvParam) return FALSE;
      *static_cast<UINT*>(pvParam) = 4;
      return TRUE;
    case SPI_GETWHEELSCROLLLINES:
      if (!pvParam) return FALSE;
      *static_cast<UINT*>(pvParam) = 3;
      return TRUE;
    case SPI_GETKEYBOARDDELAY:
      if (!pvParam) return FALSE;
      *static_cast<int*>(pvParam) = 1;
      return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
      if (!pvParam) return FALSE;
      *static_cast<BOOL*>(pvParam) = TRUE;
      return TRUE;
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
      if (!pvParam) return FALSE;
      *static_cast<DWORD*>(pvParam) = s.foregroundLockTimeout;
      return TRUE;
    case SPI_SETFOREGROUNDLOCKTIMEOUT:
      // The value travels in the pointer itself.
      s.foregroundLockTimeout = static_cast<UINT>(reinterpret_cast<uintptr_t>(pvParam));
      return TRUE;
    default: return FALSE;
  }
}
