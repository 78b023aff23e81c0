// The tooltip control: a top-most popup that never takes activation or the
// mouse, showing one text (and an optional title) for one tool at a time.
// Only the control decides when its window is visible: a show that does
// not come from the control itself is refused in WM_WINDOWPOSCHANGING.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <optional>
#include <unordered_map>

#include "win/AtlGdi.h"
#include "win/CommCtrl.h"
#include "win/Gdi.h"
#include "win/User.h"

namespace qz::win::tooltip {
namespace {

constexpr WCHAR kClassName[] = L"tooltips_class32";
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT_PTR kLeaveTimer = 3;
// The pointer's leaving is polled at this interval, so a tip can outlast it by about this long.
constexpr UINT kLeaveCheckMs = 100;
constexpr int kBorder = 1;
constexpr int kPadX = 4;           // between the border and the text
constexpr int kPadY = 2;
constexpr int kBalloonPad = 8;
constexpr int kStemHeight = 12;    // balloon: the stem above the body
constexpr int kStemOffset = 16;    // balloon: the stem's point from the left edge
constexpr int kCursorDrop = 20;    // a relayed tip shows this far below the pointer
constexpr int kTitleGap = 2;
constexpr int kIconSize = 16;
constexpr size_t kTitleMax = 99;   // the home control's title limit, terminator excluded
constexpr size_t kAnswerMax = 4096;  // an answer pointed to by lpszText is read no further

struct Key {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  // Both fields must match. This also lets an optional Key be compared with a Key directly, where
  // an empty optional equals no key.
  bool operator==(const Key&) const = default;
};

struct Tool {
  UINT flags = 0;
  Key key;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  bool callback = false;
  std::wstring text;
  LPARAM lParam = 0;
};

struct Tip {
  HWND self = nullptr;
  // Set on WM_NCDESTROY. Code that sends a notification must test it afterwards, since the
  // receiver may destroy the tip; the shared pointer held by the caller keeps this struct readable
  // until then.
  bool dead = false;
  std::vector<Tool> tools;
  bool active = true;
  // What shows now.
  bool shown = false;
  bool relayShown = false;  // shown for a relayed hover (not tracking)
  std::optional<Key> current;
  std::wstring shownText;
  // Tracking.
  bool tracking = false;
  // Meaningful while tracking is true; it is not cleared when tracking ends.
  Key trackKey;
  POINT trackPos{};
  // Relayed hovering.
  std::optional<Key> hover;
  bool suppressed = false;  // clicked: no tip until the pointer reaches another tool
  // Look.
  std::wstring title;
  WPARAM titleIcon = TTI_NONE;
  int maxWidth = -1;
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  HFONT font = nullptr;  // not owned; null: the default GUI font
  UINT initial = 0, autopop = 0, reshow = 0;
  // Layout of the shown content, client coordinates.
  SIZE size{};
  RECT titleRect{}, iconRect{}, textRect{};
};

using TipPtr = std::shared_ptr<Tip>;

std::unordered_map<HWND, TipPtr>& Tips() {
  // Allocated once and not freed, so a tip window that goes away during static destruction still
  // finds a live map.
  static auto* tips = new std::unordered_map<HWND, TipPtr>;
  return *tips;
}

TipPtr Get(HWND hwnd) {
  auto it = Tips().find(hwnd);
  return it == Tips().end() ? nullptr : it->second;
}

// With a double-click time of 500 ms this gives 500 before the first show, 5000 until the tip pops
// and 100 when moving on from a visible tip.
void DefaultDelays(Tip& t) {
  const UINT base = GetDoubleClickTime();
  t.initial = base;
  t.autopop = base * 10;
  t.reshow = base / 5;
}

int FindTool(const Tip& t, Key key) {
  for (size_t i = 0; i < t.tools.size(); ++i)
    if (t.tools[i].key == key) return static_cast<int>(i);
  return -1;
}

// A null info gives -1, so message handlers that test the index need no null check of their own.
int FindTool(const Tip& t, const TOOLINFOW* ti) { return ti ? FindTool(t, Key{ti->hwnd, ti->uId}) : -1; }

bool IsTextPointer(LPCWSTR p) { return p && p != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(p); }

// A tool's text from a TOOLINFOW: the callback marker, a string, or nothing
// (null, or a string resource, of which this layer has none).
void SetToolText(Tool& tool, LPCWSTR text) {
  tool.callback = text == LPSTR_TEXTCALLBACKW;
  tool.text = IsTextPointer(text) ? std::wstring(text) : std::wstring();
}

Tool FromInfo(const TOOLINFOW& ti) {
  Tool tool;
  tool.flags = ti.uFlags;
  tool.key = {ti.hwnd, ti.uId};
  tool.rect = ti.rect;
  tool.hinst = ti.hinst;
  tool.lParam = ti.lParam;
  SetToolText(tool, ti.lpszText);
  return tool;
}

// Fills a caller's TOOLINFOW; the text goes into the caller's buffer (80
// characters, the size the home platform asks callers to give).
void ToInfo(const Tool& tool, TOOLINFOW* ti) {
  ti->uFlags = tool.flags;
  ti->hwnd = tool.key.hwnd;
  ti->uId = tool.key.id;
  ti->rect = tool.rect;
  ti->hinst = tool.hinst;
  ti->lParam = tool.lParam;
  // A callback tool reports the marker itself and leaves the caller's buffer untouched. For other
  // tools lpszText is also an input: when it points to no buffer, no text is copied.
  if (tool.callback) {
    ti->lpszText = LPSTR_TEXTCALLBACKW;
  } else if (IsTextPointer(ti->lpszText)) {
    // 79 characters plus the terminator fill the 80; longer text is cut.
    const size_t n = std::min<size_t>(tool.text.size(), 79);
    std::wmemcpy(ti->lpszText, tool.text.data(), n);
    ti->lpszText[n] = L'\0';
  }
}

void Notify(const TipPtr& t, Key key, UINT code, LRESULT* result = nullptr) {
  // With the tool's window gone nothing is sent and result keeps the value the caller gave it.
  if (!::IsWindow(key.hwnd)) return;
  NMHDR hdr{t->self, key.id, code};
  LRESULT r = ::SendMessageW(key.hwnd, WM_NOTIFY, key.id, reinterpret_cast<LPARAM>(&hdr));
  if (result) *result = r;
}

// The text of tool `key` now: asked of the tool's window for a callback
// tool. Nothing when the tool or the tip went away meanwhile.
std::optional<std::wstring> ResolveText(const TipPtr& t, Key key) {
  int i = FindTool(*t, key);
  if (i < 0) return std::nullopt;
  if (!t->tools[i].callback) return t->tools[i].text;
  NMTTDISPINFOW info{};
  info.hdr = {t->self, key.id, TTN_GETDISPINFOW};
  // The answer starts as the empty built-in buffer. The receiver may write into it or point
  // lpszText at a string of its own, and one that does neither leaves an empty text, which Show
  // treats as nothing to show.
  info.lpszText = info.szText;
  info.hinst = t->tools[i].hinst;
  info.uFlags = t->tools[i].flags;
  info.lParam = t->tools[i].lParam;
  if (::IsWindow(key.hwnd)) ::SendMessageW(key.hwnd, WM_NOTIFY, key.id, reinterpret_cast<LPARAM>(&info));
  if (t->dead) return std::nullopt;
  std::wstring text;
  if (info.lpszText == info.szText) {
    // Bounded by the buffer's size, in case the receiver filled it without a terminator.
    text.assign(info.szText, wcsnlen(info.szText, std::size(info.szText)));
  } else if (IsTextPointer(info.lpszText)) {
    text.assign(info.lpszText, wcsnlen(info.lpszText, kAnswerMax));
  }
  // The receiver may have added or removed tools while it answered, so the earlier index can't be
  // used again.
  if ((i = FindTool(*t, key)) < 0) return std::nullopt;
  // The receiver asks for its answer to be kept: the tool becomes a plain text tool and its window
  // is not asked again.
  if (info.uFlags & TTF_DI_SETITEM) {
    t->tools[i].callback = false;
    t->tools[i].text = text;
  }
  return text;
}

DWORD StyleOf(const Tip& t) { return static_cast<DWORD>(::GetWindowLongW(t.self, GWL_STYLE)); }

HFONT FontOf(const Tip& t) {
  // The font belongs to whoever sent WM_SETFONT and may have been deleted since, so its type is
  // checked on each use.
  return t.font && ::GetObjectType(t.font) == OBJ_FONT ? t.font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Layout and Paint must both take their flags from here, or the text would wrap differently from
// how it was measured. Without TTS_NOPREFIX, "&Save" shows as "Save" with no underline.
UINT TextFormat(const Tip& t) {
  UINT format = DT_LEFT | DT_TOP | DT_NOCLIP | DT_EXPANDTABS;
  format |= (StyleOf(t) & TTS_NOPREFIX) ? DT_NOPREFIX : DT_HIDEPREFIX;
  if (t.maxWidth > 0) format |= DT_WORDBREAK;
  return format;
}

// A bold copy of the tip's font for the title (caller deletes).
HFONT TitleFont(const Tip& t) {
  LOGFONTW lf{};
  if (!::GetObjectW(FontOf(t), sizeof(lf), &lf)) return nullptr;
  lf.lfWeight = FW_BOLD;
  return ::CreateFontIndirectW(&lf);
}

// Measures the shown text and title into the tip's layout.
void Layout(Tip& t) {
  const bool balloon = (StyleOf(t) & TTS_BALLOON) != 0;
  const int padX = balloon ? kBalloonPad : kPadX, padY = balloon ? kBalloonPad / 2 : kPadY;
  const int chromeX = 2 * (kBorder + padX), chromeY = 2 * (kBorder + padY);
  // The maximum width covers the whole tip, so border and padding come off first: 200 leaves 190
  // for the text of a plain tip.
  const int limit = t.maxWidth > 0 ? std::max(1, t.maxWidth - chromeX) : 0x3FFFFFFF;

  CDC dc;
  dc.CreateCompatibleDC();
  HFONT oldFont = dc.SelectFont(FontOf(t));
  RECT text{0, 0, limit, 0};
  if (!t.shownText.empty()) dc.DrawText(t.shownText.c_str(), -1, &text, TextFormat(t) | DT_CALCRECT);
  int width = text.right - text.left, height = text.bottom - text.top;

  RECT title{0, 0, 0, 0};
  const bool icon = !t.title.empty() && t.titleIcon != TTI_NONE;
  if (!t.title.empty()) {
    CFont bold(TitleFont(t));
    if (!bold.IsNull()) dc.SelectFont(bold);
    title = {0, 0, limit, 0};
    dc.DrawText(t.title.c_str(), -1, &title, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    // The bold font must leave the DC before its CFont goes out of scope and deletes it.
    dc.SelectFont(FontOf(t));
    // An icon takes its own 16 pixels plus a gap of 4. A title that is too long is held to the
    // limit here and ends in an ellipsis when painted.
    const int titleWidth = std::min(limit, static_cast<int>(title.right - title.left) + (icon ? kIconSize + 4 : 0));
    const int titleHeight = std::max(static_cast<int>(title.bottom - title.top), icon ? kIconSize : 0);
    width = std::max(width, titleWidth);
    t.iconRect = icon ? RECT{0, 0, kIconSize, kIconSize} : RECT{};
    t.titleRect = {icon ? kIconSize + 4 : 0, 0, titleWidth, titleHeight};
    height += titleHeight + (t.shownText.empty() ? 0 : kTitleGap);
    const int textTop = titleHeight + kTitleGap;
    t.textRect = {0, textTop, width, textTop + (text.bottom - text.top)};
  } else {
    t.iconRect = t.titleRect = RECT{};
    t.textRect = {0, 0, width, height};
  }
  dc.SelectFont(oldFont);

  const int offsetX = kBorder + padX, offsetY = kBorder + padY + (balloon ? kStemHeight : 0);
  for (RECT* r : {&t.iconRect, &t.titleRect, &t.textRect}) ::OffsetRect(r, offsetX, offsetY);
  t.size = {width + chromeX, height + chromeY + (balloon ? kStemHeight : 0)};
  // A narrow text must still leave room for the whole stem: 16 + 12 + 1 + 8 makes 37 the least
  // width of a balloon.
  if (balloon) t.size.cx = std::max<LONG>(t.size.cx, kStemOffset + kStemHeight + kBorder + 8);
}

RECT WorkAreaAt(POINT pt) {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  ::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi);
  return mi.rcWork;
}

// Keeps a tip of the layout's size inside the work area of `anchor`'s
// monitor; one that would run off the bottom goes above `anchor` instead.
POINT KeepOnMonitor(const Tip& t, POINT pos, POINT anchor) {
  const RECT work = WorkAreaAt(anchor);
  if (pos.x + t.size.cx > work.right) pos.x = work.right - t.size.cx;
  // The left edge is tested after the right one, so a tip wider than the work area starts at its
  // left edge and runs off the right.
  if (pos.x < work.left) pos.x = work.left;
  // With a work area ending at 1040, a pointer at 1030 and a tip 22 high, the wanted top of 1050
  // doesn't fit and the tip goes to 1030 - 22 - 2 = 1006.
  if (pos.y + t.size.cy > work.bottom) pos.y = anchor.y - t.size.cy - 2;
  if (pos.y < work.top) pos.y = work.top;
  return pos;
}

// Where the tip's top-left goes for the current tool.
POINT Placement(const Tip& t, const Tool& tool, bool tracked) {
  const bool balloon = (StyleOf(t) & TTS_BALLOON) != 0;
  if (tracked) {
    POINT pos = t.trackPos;
    // Shifts the window left so that the stem's point, not the corner, is on the tracked position.
    if (balloon) pos.x -= kStemOffset;
    // An absolute position is taken as given, even off the monitor.
    if (tool.flags & TTF_ABSOLUTE) return pos;
    return KeepOnMonitor(t, pos, t.trackPos);
  }
  POINT cursor{};
  ::GetCursorPos(&cursor);
  POINT pos{cursor.x, cursor.y + kCursorDrop};
  // Centres the tip under the tool: for an area from 100 to 200 and a tip 60 wide, the left edge
  // is 150 - 30 = 120. A window tool uses its screen rectangle; other tools have a client
  // rectangle that must be mapped to the screen first.
  if (tool.flags & TTF_CENTERTIP) {
    RECT area = tool.rect;
    if (tool.flags & TTF_IDISHWND) ::GetWindowRect(reinterpret_cast<HWND>(tool.key.id), &area);
    else {
      POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
      ::MapWindowPoints(tool.key.hwnd, nullptr, corners, 2);
      area = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    pos = {(area.left + area.right) / 2 - t.size.cx / 2, area.bottom};
  }
  // Replaces either position above so that the stem's point touches the pointer.
  if (balloon) pos = {cursor.x - kStemOffset, cursor.y};
  return KeepOnMonitor(t, pos, cursor);
}

// Leaves kShowTimer running; a caller that also wants a pending show cancelled kills that timer
// itself.
void KillTimers(Tip& t) {
  ::KillTimer(t.self, kPopTimer);
  ::KillTimer(t.self, kLeaveTimer);
}

void Hide(const TipPtr& t) {
  KillTimers(*t);
  if (!t->shown) return;
  // The state is cleared before the window is hidden and TTN_POP is sent, so a message that comes
  // back in meanwhile finds the tip already hidden, and a nested Hide stops early. The key is
  // saved first because the notification still needs it.
  t->shown = t->relayShown = false;
  std::optional<Key> was = std::exchange(t->current, std::nullopt);
  t->shownText.clear();
  ::ShowWindow(t->self, SW_HIDE);
  // The receiver can run any code, including destroying the tip, so callers that go on using the
  // window must check dead afterwards.
  if (was && !t->dead) Notify(t, *was, TTN_POP);
}

// Shows (or refreshes) the tip for `key`. False when there is nothing to show.
bool Show(const TipPtr& t, Key key, bool tracked) {
  // This may send a message to the tool's window, which is why dead and the tool's index are
  // looked up after it and not before.
  std::optional<std::wstring> text = ResolveText(t, key);
  if (t->dead) return false;
  int i = FindTool(*t, key);
  if (!text || i < 0 || text->empty()) {
    Hide(t);
    return false;
  }
  // The same tool is already visible: text, size and position are renewed, but TTN_SHOW is not
  // sent a second time.
  const bool refresh = t->shown && t->current == key;
  t->shownText = std::move(*text);
  t->current = key;
  Layout(*t);
  const POINT pos = Placement(*t, t->tools[i], tracked);
  LRESULT placed = 0;
  if (!refresh) {
    // A nonzero answer means the receiver has placed the window itself, and SWP_NOMOVE below keeps
    // that position. The layout is done before this, so the size is already known.
    Notify(t, key, TTN_SHOW, &placed);
    // The receiver may have destroyed the tip, deleted the tool or caused another tool to show; in
    // each case this show is given up.
    if (t->dead || FindTool(*t, key) < 0 || t->current != key) return false;
  }
  // Must be set before SetWindowPos: the WM_WINDOWPOSCHANGING handler strips SWP_SHOWWINDOW while
  // this is false, and the window would stay hidden.
  t->shown = true;
  t->relayShown = !tracked;
  UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW;
  if (placed) flags |= SWP_NOMOVE;
  ::SetWindowPos(t->self, HWND_TOPMOST, pos.x, pos.y, t->size.cx, t->size.cy, flags);
  ::InvalidateRect(t->self, nullptr, TRUE);
  // A tracked tip gets no timers and stays until it is deactivated or popped. A refresh of a
  // relayed tip starts both timers afresh.
  if (!tracked) {
    ::SetTimer(t->self, kPopTimer, t->autopop, nullptr);
    ::SetTimer(t->self, kLeaveTimer, kLeaveCheckMs, nullptr);
  }
  return true;
}

// Re-lays out what shows after its text or look changed.
void Refresh(const TipPtr& t) {
  if (t->shown && t->current) {
    // relayShown tells how the tip came up, so it is shown again in the same mode, with the same
    // placement and timers.
    Show(t, *t->current, !t->relayShown);
  } else if (t->tracking) {
    Show(t, t->trackKey, true);
  }
}

// The relayed tool under a point of `hwnd`'s client area.
std::optional<Key> HitTest(const Tip& t, HWND hwnd, POINT pt) {
  // Tools are tried in the order they were added, so the first of two overlapping ones wins. A
  // window tool matches anywhere in its window, and tracked tools don't react to hovering.
  for (const Tool& tool : t.tools) {
    if (tool.flags & TTF_TRACK) continue;
    if (tool.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(tool.key.id) == hwnd) return tool.key;
    } else if (tool.key.hwnd == hwnd && ::PtInRect(&tool.rect, pt)) {
      return tool.key;
    }
  }
  return std::nullopt;
}

// Whether tips may show for `hwnd` now: always with TTS_ALWAYSTIP, else
// only while its top-level window is the active one.
bool MayShowFor(const Tip& t, HWND hwnd) {
  if (StyleOf(t) & TTS_ALWAYSTIP) return true;
  HWND active = ::GetActiveWindow();
  // Comparing root owners lets a dialog or other owned window count as active together with its
  // owner.
  return active && ::GetAncestor(hwnd, GA_ROOTOWNER) == ::GetAncestor(active, GA_ROOTOWNER);
}

void OnRelay(const TipPtr& t, const MSG* msg) {
  // While a tip is tracked, relayed mouse messages don't change the hover state.
  if (!msg || t->tracking) return;
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      // Stays empty when tips are off or may not show here, which the code below handles just like
      // leaving the tool.
      std::optional<Key> under;
      if (t->active && MayShowFor(*t, msg->hwnd))
        under = HitTest(*t, msg->hwnd, {GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)});
      if (under == t->hover) return;  // same tool: the tip (or its timer) stays
      const bool wasShown = t->relayShown;
      t->hover = under;
      // Reached only when the tool under the pointer changes, so moving within a clicked tool does
      // not bring its tip back.
      t->suppressed = false;
      ::KillTimer(t->self, kShowTimer);
      if (wasShown) Hide(t);
      // Moving straight from a visible tip to another tool uses the shorter reshow delay. The
      // check for dead is needed because Hide sends TTN_POP.
      if (under && !t->dead) ::SetTimer(t->self, kShowTimer, wasShown ? t->reshow : t->initial, nullptr);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      ::KillTimer(t->self, kShowTimer);
      // The hover key is kept on purpose: later moves over the same tool then return early and
      // leave this flag set.
      t->suppressed = true;
      if (t->relayShown) Hide(t);
      return;
    case WM_MOUSELEAVE:
      ::KillTimer(t->self, kShowTimer);
      // Forgetting the tool makes a return to it count as a new hover, with a new delay.
      t->hover.reset();
      if (t->relayShown) Hide(t);
      return;
    default: return;
  }
}

// Whether the pointer is still over the relayed tool that shows.
bool PointerOnTool(const Tip& t) {
  if (!t.current) return false;
  int i = FindTool(t, *t.current);
  if (i < 0) return false;
  const Tool& tool = t.tools[i];
  POINT cursor{};
  ::GetCursorPos(&cursor);
  if (tool.flags & TTF_IDISHWND) {
    RECT r;
    // The rectangle is read only if GetWindowRect succeeded; it is uninitialised otherwise.
    return ::GetWindowRect(reinterpret_cast<HWND>(tool.key.id), &r) && ::PtInRect(&r, cursor);
  }
  if (!::IsWindow(tool.key.hwnd)) return false;
  POINT client = cursor;
  ::ScreenToClient(tool.key.hwnd, &client);
  return ::PtInRect(&tool.rect, client);
}

void OnTimer(const TipPtr& t, UINT_PTR id) {
  switch (id) {
    case kShowTimer:
      ::KillTimer(t->self, kShowTimer);
      if (t->hover && t->active && !t->suppressed && !t->tracking) Show(t, *t->hover, false);
      return;
    case kPopTimer:
      // The hover key stays, so a tip that timed out doesn't return while the pointer moves about
      // on the same tool.
      if (t->relayShown) Hide(t);
      ::KillTimer(t->self, kPopTimer);
      return;
    case kLeaveTimer:
      if (!t->relayShown) {
        ::KillTimer(t->self, kLeaveTimer);
      } else if (!PointerOnTool(*t)) {
        // Unlike the pop timer, this clears the hover key, so coming back to the tool can show the
        // tip again.
        t->hover.reset();
        Hide(t);
      }
      return;
    default: return;
  }
}

void DrawIcon(HDC target, const RECT& r, WPARAM icon) {
  // A handle wrapper that doesn't own the DC, so the caller's DC survives this function.
  CDCHandle dc(target);
  COLORREF fill;
  const WCHAR* glyph;
  switch (icon) {
    case TTI_INFO: fill = RGB(0, 102, 204), glyph = L"i"; break;
    case TTI_WARNING: fill = RGB(230, 170, 0), glyph = L"!"; break;
    case TTI_ERROR: fill = RGB(204, 0, 0), glyph = L"x"; break;
    default: return;  // an icon handle: this layer draws no icons
  }
  CBrush brush;
  brush.CreateSolidBrush(fill);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, fill);
  HBRUSH oldBrush = dc.SelectBrush(brush);
  HPEN oldPen = dc.SelectPen(pen);
  dc.Ellipse(&r);
  // Pen and brush go back to the old ones before their owners are destroyed at the end of the
  // function.
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
  RECT text = r;
  dc.SetTextColor(RGB(255, 255, 255));
  dc.DrawText(glyph, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(const TipPtr& t) {
  PAINTSTRUCT ps{};
  HDC target = ::BeginPaint(t->self, &ps);
  if (!target) return;
  RECT client;
  ::GetClientRect(t->self, &client);
  {
    // Drawn off screen first: a balloon's corners stay transparent.
    CMemoryDC dc(target, client);
    if (!dc.IsNull()) {
      const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
      if (StyleOf(*t) & TTS_BALLOON) {
        CBrush brush;
        brush.CreateSolidBrush(t->bkColor);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, frame);
        HBRUSH oldBrush = dc.SelectBrush(brush);
        HPEN oldPen = dc.SelectPen(pen);
        dc.RoundRect(0, kStemHeight, client.right, client.bottom, 12, 12);
        // The stem is a triangle with its point at (16, 0) and its base from (16, 13) to (28, 13),
        // one pixel into the body that starts at 12.
        const POINT stem[3] = {{kStemOffset, 0}, {kStemOffset, kStemHeight + 1}, {kStemOffset + kStemHeight, kStemHeight + 1}};
        dc.Polygon(stem, 3);
        // Paints over the frame lines between stem and body: columns 17 to 26 of rows 12 and 13.
        dc.FillSolidRect(kStemOffset + 1, kStemHeight, kStemHeight - 2, 2, t->bkColor);  // opens the body to the stem
        dc.SelectPen(oldPen);
        dc.SelectBrush(oldBrush);
      } else {
        dc.FillSolidRect(&client, t->bkColor);
        dc.Draw3dRect(&client, frame, frame);
      }
      dc.SetBkMode(TRANSPARENT);
      HFONT oldFont = dc.SelectFont(FontOf(*t));
      if (!t->title.empty()) {
        DrawIcon(dc, t->iconRect, t->titleIcon);
        CFont bold(TitleFont(*t));
        if (!bold.IsNull()) dc.SelectFont(bold);
        // Set after DrawIcon, which leaves the DC's text colour white when it draws a glyph.
        dc.SetTextColor(t->textColor);
        RECT r = t->titleRect;
        dc.DrawText(t->title.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
        dc.SelectFont(FontOf(*t));
      }
      dc.SetTextColor(t->textColor);
      RECT r = t->textRect;
      dc.DrawText(t->shownText.c_str(), -1, &r, TextFormat(*t));
      dc.SelectFont(oldFont);
    }
  }
  ::EndPaint(t->self, &ps);
}

// Handles the messages about tools. A result of -1 means the message isn't handled here and
// TipProc goes on with it; no handled message returns that value.
LRESULT OnToolMessage(const TipPtr& t, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case TTM_ADDTOOLW: {
      auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
      if (!ti) return FALSE;
      Tool tool = FromInfo(*ti);
      int i = FindTool(*t, tool.key);
      if (i >= 0) t->tools[i] = std::move(tool);  // the same key again replaces the tool
      else t->tools.push_back(std::move(tool));
      return TRUE;
    }
    case TTM_DELTOOLW: {
      int i = FindTool(*t, reinterpret_cast<const TOOLINFOW*>(lParam));
      if (i < 0) return 0;
      // Copied because the tool it belongs to is erased on the next line, while the checks below
      // still need the key.
      const Key key = t->tools[i].key;
      t->tools.erase(t->tools.begin() + i);
      if (t->hover == key) {
        t->hover.reset();
        ::KillTimer(t->self, kShowTimer);
      }
      if (t->tracking && t->trackKey == key) t->tracking = false;
      if (t->current == key) Hide(t);
      return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(t->tools.size());
    case TTM_GETTOOLINFOW: {
      auto* ti = reinterpret_cast<TOOLINFOW*>(lParam);
      int i = FindTool(*t, ti);
      if (i < 0) return FALSE;
      ToInfo(t->tools[i], ti);
      return TRUE;
    }
    case TTM_SETTOOLINFOW: {
      auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
      int i = FindTool(*t, ti);
      if (i < 0) return 0;
      // Replaces everything, text included, so an info without a text clears the tool's text. The
      // key can't change, as it was used to find the tool.
      t->tools[i] = FromInfo(*ti);
      if (t->current == t->tools[i].key) Refresh(t);
      return 0;
    }
    case TTM_NEWTOOLRECTW: {
      auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
      int i = FindTool(*t, ti);
      // A visible tip doesn't move, but the next leave check uses the new rectangle.
      if (i >= 0) t->tools[i].rect = ti->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
      int i = FindTool(*t, ti);
      if (i < 0) return 0;
      if (ti->hinst) t->tools[i].hinst = ti->hinst;
      SetToolText(t->tools[i], ti->lpszText);
      // The second test covers a tracked tool whose tip isn't visible, so that its first real text
      // can make it show.
      if (t->current == t->tools[i].key || (t->tracking && t->trackKey == t->tools[i].key)) Refresh(t);
      return 0;
    }
    case TTM_HITTESTW: {
      auto* hit = reinterpret_cast<TTHITTESTINFOW*>(lParam);
      if (!hit) return FALSE;
      std::optional<Key> key = HitTest(*t, hit->hwnd, hit->pt);
      if (!key) return FALSE;
      // The index is valid because the key has just come from the same list.
      ToInfo(t->tools[FindTool(*t, *key)], &hit->ti);
      return TRUE;
    }
    case TTM_GETCURRENTTOOLW: {
      if (!t->shown || !t->current) return FALSE;
      int i = FindTool(*t, *t->current);
      if (i < 0) return FALSE;
      // A null pointer just asks whether a tip is showing.
      if (auto* ti = reinterpret_cast<TOOLINFOW*>(lParam)) ToInfo(t->tools[i], ti);
      return TRUE;
    }
    default: return -1;
  }
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto t = std::make_shared<Tip>();
    // The tip's state exists from WM_NCCREATE on; a message that arrives earlier finds none in the
    // map and gets the default handling.
    t->self = hwnd;
    t->textColor = ::GetSysColor(COLOR_INFOTEXT);
    t->bkColor = ::GetSysColor(COLOR_INFOBK);
    DefaultDelays(*t);
    Tips()[hwnd] = t;
    // Always a tool window that stays on top, whatever was asked.
    ::SetWindowLongW(hwnd, GWL_EXSTYLE,
                     static_cast<LONG>(static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_EXSTYLE)) | WS_EX_TOOLWINDOW |
                                       WS_EX_TOPMOST));
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  // This copy of the shared pointer keeps the state alive to the end of the call, even if a nested
  // message destroys the window and removes the map entry.
  TipPtr t = Get(hwnd);
  if (!t) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == TTM_GETTOOLCOUNT || (msg >= TTM_ADDTOOLW && msg <= TTM_GETCURRENTTOOLW)) {
    LRESULT r = OnToolMessage(t, msg, wParam, lParam);
    if (r != -1) return r;
  }
  switch (msg) {
    case WM_NCDESTROY:
      // Marked before the map lets go, so calls further up the stack that hold the pointer can see
      // that the window is gone.
      t->dead = true;
      Tips().erase(hwnd);
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos && (pos->flags & SWP_SHOWWINDOW) && !t->shown) pos->flags &= ~SWP_SHOWWINDOW;
      if (pos) pos->flags |= SWP_NOACTIVATE;
      return 0;
    }
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Claims the background as erased; Paint does all the drawing, so there is no flicker from a
    // separate erase.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(t); return 0;
    case WM_TIMER: OnTimer(t, wParam); return 0;
    case WM_SETFONT:
      t->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) Refresh(t);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(t->font);
    case TTM_ACTIVATE:
      t->active = wParam != 0;
      // Turning tips off stops hovering, but a tracked tip stays visible.
      if (!t->active) {
        ::KillTimer(hwnd, kShowTimer);
        t->hover.reset();
        if (t->relayShown) Hide(t);
      }
      return 0;
    case TTM_RELAYEVENT: OnRelay(t, reinterpret_cast<const MSG*>(lParam)); return 0;
    case TTM_TRACKACTIVATE: {
      auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
      int i = FindTool(*t, ti);
      if (i < 0) return 0;
      // Copied because Show and Hide send notifications that may change the tool list.
      const Key key = t->tools[i].key;
      if (wParam) {
        ::KillTimer(hwnd, kShowTimer);
        if (t->relayShown) Hide(t);
        // Stays on even when Show finds nothing to show, which is what lets Refresh bring the tip
        // up later.
        t->tracking = true;
        t->trackKey = key;
        Show(t, key, true);
      } else if (t->tracking && t->trackKey == key) {
        t->tracking = false;
        Hide(t);
      }
      return 0;
    }
    case TTM_TRACKPOSITION:
      // Read as signed values, so positions left of or above the primary monitor work. The
      // position is kept even when nothing is tracked and is used by the next activation.
      t->trackPos = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (t->tracking && t->shown && t->current == t->trackKey) {
        int i = FindTool(*t, t->trackKey);
        if (i >= 0) {
          POINT pos = Placement(*t, t->tools[i], true);
          ::SetWindowPos(hwnd, HWND_TOPMOST, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        }
      }
      return 0;
    case TTM_SETTIPBKCOLOR:
      t->bkColor = static_cast<COLORREF>(wParam);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      t->textColor = static_cast<COLORREF>(wParam);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TTM_GETTIPBKCOLOR: return t->bkColor;
    case TTM_GETTIPTEXTCOLOR: return t->textColor;
    case TTM_SETMAXTIPWIDTH: {
      const int old = t->maxWidth;
      // Zero or a negative width turns wrapping off, stored as -1. The previous value is returned.
      t->maxWidth = static_cast<int>(lParam) > 0 ? static_cast<int>(lParam) : -1;
      Refresh(t);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return t->maxWidth;
    case TTM_SETDELAYTIME: {
      // The low word is signed: 40000 reads as -25536 and, like other negative values, selects the
      // default.
      const int ms = static_cast<SHORT>(LOWORD(lParam));
      Tip defaults;
      DefaultDelays(defaults);
      switch (wParam) {
        case TTDT_AUTOMATIC:
          if (ms < 0) DefaultDelays(*t);
          else t->initial = ms, t->autopop = 10u * ms, t->reshow = ms / 5;
          break;
        case TTDT_INITIAL: t->initial = ms < 0 ? defaults.initial : ms; break;
        case TTDT_AUTOPOP: t->autopop = ms < 0 ? defaults.autopop : ms; break;
        case TTDT_RESHOW: t->reshow = ms < 0 ? defaults.reshow : ms; break;
        default: break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      switch (wParam) {
        case TTDT_INITIAL: return t->initial;
        case TTDT_AUTOPOP: return t->autopop;
        case TTDT_RESHOW: return t->reshow;
        default: return 0;
      }
    case TTM_SETTITLEW: {
      auto* title = reinterpret_cast<LPCWSTR>(lParam);
      t->title = IsTextPointer(title) ? std::wstring(title, wcsnlen(title, kTitleMax)) : std::wstring();
      // Without a title there is no icon either, whatever was passed.
      t->titleIcon = t->title.empty() ? TTI_NONE : wParam;
      Refresh(t);
      return TRUE;
    }
    case TTM_POP:
      // Cleared before Hide, so a refresh caused by the TTN_POP receiver doesn't show the tracked
      // tip again.
      t->tracking = false;
      Hide(t);
      return 0;
    case TTM_POPUP:
      // Shows the hovered tool's tip at once instead of waiting for the timer, even after a click
      // has suppressed it.
      if (t->hover && t->active && !t->tracking) {
        ::KillTimer(hwnd, kShowTimer);
        Show(t, *t->hover, false);
      }
      return 0;
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// Registers the class during static initialisation, so a tooltip window can be created without a
// call to InitCommonControls first.
[[maybe_unused]] const bool kRegisteredAtLoad = (ClassName(), true);

}  // namespace

// Can be called repeatedly: it registers the class when the lookup doesn't find it and returns the
// name either way.
LPCWSTR ClassName() {
  WNDCLASSEXW known{};
  if (::GetClassInfoExW(nullptr, kClassName, &known)) return kClassName;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = TipProc;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  ::RegisterClassExW(&wc);
  return kClassName;
}

// Copies the tip's state out. For a window that isn't a live tip it returns false and leaves out
// as it was.
bool Inspect(HWND hwnd, State& out) {
  TipPtr t = Get(hwnd);
  if (!t || !::IsWindow(hwnd)) return false;
  out = State{};
  for (const Tool& tool : t->tools)
    out.tools.push_back({tool.flags, tool.key.hwnd, tool.key.id, tool.rect, tool.callback, tool.text, tool.lParam});
  out.active = t->active;
  // Both the control's own state and the window must agree that the tip is visible.
  out.shown = t->shown && ::IsWindowVisible(hwnd);
  out.tracking = t->tracking;
  // An index into the tools copied above: the current tool if there is one, else the tracked one,
  // else -1.
  out.currentTool = t->current ? FindTool(*t, *t->current) : (t->tracking ? FindTool(*t, t->trackKey) : -1);
  out.trackPos = t->trackPos;
  ::GetWindowRect(hwnd, &out.windowRect);
  out.shownText = t->shown ? t->shownText : std::wstring();
  out.title = t->title;
  out.titleIcon = t->titleIcon;
  out.maxWidth = t->maxWidth;
  out.textColor = t->textColor;
  out.bkColor = t->bkColor;
  out.initialDelay = t->initial;
  out.autopopDelay = t->autopop;
  out.reshowDelay = t->reshow;
  return true;
}

}  // namespace qz::win::tooltip

void InitCommonControls() { qz::win::tooltip::ClassName(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // The size must match exactly. The requested classes are not looked at; the tooltip class is
  // registered for any valid call.
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  qz::win::tooltip::ClassName();
  return TRUE;
}
