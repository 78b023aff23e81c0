// Internal state of the window layer, shared by its source files. Not for
// callers outside platform/win: use User.h, Pump.h, Input.h, Screen.h.
#pragma once

#include <cairo.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "win/User.h"

namespace qz::win::detail {

struct ClassRec {
  std::wstring name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSm = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::wstring menuName;
  int liveWindows = 0;
  bool system = false;
};

struct ScrollBarRec {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT disabled = 0;  // ESB_DISABLE_* arrows
  bool used = false;  // set up by a style or a call
};

struct WindowRec {
  uint32_t id = 0;
  HWND self = nullptr;
  std::shared_ptr<ClassRec> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR ctrlId = 0;
  WindowRec* parent = nullptr;  // holds this in its child list; a root for top-levels
  WindowRec* owner = nullptr;
  std::vector<WindowRec*> children;  // z-order, topmost first
  RECT rect{};                       // window rectangle in the parent's client coordinates
  RECT client{};                     // client rectangle relative to the window's top-left
  RECT normal{};                     // the rectangle to restore after maximising
  std::wstring text;
  std::vector<unsigned char> extra;
  std::vector<std::pair<std::wstring, HANDLE>> props;
  ScrollBarRec bars[2];
  std::vector<RECT> update;  // invalid parts, client coordinates
  bool erase = false;
  bool ncDirty = false;
  unsigned paintSerial = 0;
  cairo_surface_t* surface = nullptr;  // top-level windows only
  DWORD thread = 0;
  int pins = 0;
  bool destroying = false;
  bool dead = false;
  bool root = false;  // the desktop or the message-only root
};

// Keeps a record alive (not its handle) while a call on it runs.
class Pin {
 public:
  explicit Pin(WindowRec* w);
  ~Pin();
  Pin(const Pin&) = delete;
  Pin& operator=(const Pin&) = delete;

 private:
  WindowRec* w_;
};

struct TimerRec {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  uint64_t due = 0;
  uint64_t seq = 0;
};

struct QueueItem {
  MSG msg{};
  std::function<void()> task;
  bool isTask = false;
};

struct SentItem {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
};

struct TrackRec {
  HWND hwnd = nullptr;
  DWORD flags = 0;  // TME_HOVER | TME_LEAVE still pending
  DWORD hoverTime = 400;
  uint64_t hoverStart = 0;
  POINT hoverPoint{};
};

struct ClickRec {
  UINT button = 0;  // the WM_*BUTTONDOWN message
  HWND hwnd = nullptr;
  uint64_t time = 0;
  POINT pt{};
};

struct MonitorRec {
  RECT rect;
  RECT work;
  bool primary;
};

struct State {
  // windows and classes
  std::unordered_map<uint32_t, std::unique_ptr<WindowRec>> windows;
  std::vector<std::shared_ptr<ClassRec>> classes;
  uint32_t nextId = 0x20000;
  ATOM nextAtom = 0xC000;
  WindowRec* desktop = nullptr;
  WindowRec* messageRoot = nullptr;
  std::unordered_map<std::wstring, UINT> registeredMessages;

  // queue (the only part touched from other threads: guarded by mu)
  std::mutex mu;
  std::condition_variable cv;
  std::deque<QueueItem> posted;
  std::deque<SentItem*> sent;
  std::unordered_set<uint32_t> liveIds;
  bool quit = false;
  int quitCode = 0;
  bool shutdown = false;
  std::atomic<DWORD> guiThread{0};

  // delivery
  int inCrossThreadSend = 0;
  DWORD messageTime = 0;
  DWORD messagePos = 0;
  uint64_t timerHorizon = UINT64_MAX;
  std::vector<std::pair<int, std::function<bool(MSG&)>>> filters;
  int nextFilterId = 1;
  int pendingPaints = 0;  // non-zero when some window may need painting
  HWND lockedWindow = nullptr;  // LockWindowUpdate: paints held back
  HWND captureTarget = nullptr;  // exempt from visibility while being captured

  // timers
  std::vector<TimerRec> timers;
  uint64_t timerSeq = 0;
  UINT_PTR nextThreadTimerId = 1;

  // activation, focus, capture
  HWND active = nullptr;
  HWND foreground = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;

  // input
  POINT cursorPos{};
  BYTE keys[256]{};
  HCURSOR cursor = nullptr;
  int cursorShowCount = 0;
  bool clipCursor = false;
  RECT cursorClip{};
  TrackRec track;
  ClickRec lastClick;
  HWND lastMouseWindow = nullptr;
  POINT buttonDownPoint{};

  // screen and parameters
  std::vector<MonitorRec> monitors;
  cairo_surface_t* screenImage = nullptr;
  bool screenFails = false;
  UINT hoverTime = 400;
  UINT foregroundLockTimeout = 200000;
  std::vector<std::pair<int, HBRUSH>> sysBrushes;

  // clipboard
  bool clipboardOpen = false;
  HWND clipboardOwner = nullptr;
  std::vector<std::pair<UINT, HANDLE>> clipboard;
};

State& S();

// Current thread id as the home platform numbers threads.
DWORD ThisThreadId();
bool OnGuiThread();
// Logs a call made off the GUI thread (debug builds only).
void CheckGuiThread(const char* function);

// A live window for a handle (roots included), or null.
WindowRec* Find(HWND hwnd);
// A live, non-root window, or null.
WindowRec* FindWindow(HWND hwnd);
inline HWND ToHandle(uint32_t id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }
inline bool IsTopLevel(const WindowRec* w) { return w->parent != nullptr && w->parent->root; }
WindowRec* RootOf(WindowRec* w);  // the top-level window holding w
bool Visible(const WindowRec* w);  // w and every ancestor are shown
bool PaintVisible(const WindowRec* w);
bool EnabledChain(const WindowRec* w);

// Geometry helpers (all integer, no messages).
POINT ClientOriginOnScreen(const WindowRec* w);
POINT WindowOriginOnScreen(const WindowRec* w);
POINT WindowOriginInRoot(const WindowRec* w);  // in the top-level surface
RECT ClientRectInRoot(const WindowRec* w);
RECT WindowRectInRoot(const WindowRec* w);
RECT NonClientInsets(DWORD style, DWORD exStyle);  // thickness on each side
void RecalcClient(WindowRec* w);                  // WM_NCCALCSIZE
LRESULT CallProc(WindowRec* w, UINT msg, WPARAM wParam, LPARAM lParam);

// Painting helpers.
// Adds `rect` (client coordinates; null: all of it) to the update region.
// Children overlapping it follow when `children` is set and the window
// lacks WS_CLIPCHILDREN, or always when `allChildren` is set.
void InvalidateClient(WindowRec* w, const RECT* rect, bool erase, bool children, bool allChildren = false);
void InvalidateTree(WindowRec* w);  // window, frame and every descendant
void ClearUpdate(WindowRec* w);
bool NeedsPaint(const WindowRec* w);
void SetNcDirty(WindowRec* w);
void EnsureSurface(WindowRec* w);
void DrawNonClient(WindowRec* w);
WindowRec* NextPaintWindow(HWND filter);
// Paints `w` now if it needs it (and its descendants when `tree`).
void PaintNow(WindowRec* w, bool tree);
// Moves the pixels of `area` (client coordinates) by (dx, dy) on the surface.
void ShiftPixels(WindowRec* w, const RECT& area, int dx, int dy);
// Fills a rectangle of a DC with a brush (false without a DC or brush).
bool FillDCRect(HDC dc, const RECT& rect, HBRUSH brush);

// The virtual screen's top-left in screen coordinates.
POINT VirtualScreenOrigin();
// The deepest visible window under a screen point.
HWND HitWindow(POINT screen);
// Activates a top-level window as a click does (WA_CLICKACTIVE).
HWND ActivateByClick(WindowRec* w);

// Input and focus helpers used by destruction.
void ForgetInputFor(WindowRec* w);
void KillTimersFor(HWND hwnd);
void ForgetClipboardOwner(HWND hwnd);
void ResetClipboard();
void ResetInput();
void ResetScreen();
void ResetPaint();
// The character a key types with the current Shift and Caps Lock state, or 0.
WCHAR CharForKey(UINT vk);
uint64_t NextHoverDue();  // UINT64_MAX when none
void CheckHover();
uint64_t NextTimerDue();
bool TakeDueTimer(HWND filter, UINT min, UINT max, bool remove, MSG* out);

// Scroll bars: a window's went with it (moves qz::win::ScrollGeneration).
void NoteScrollBarsGone();

// Rectangle list arithmetic.
void SubtractRect(std::vector<RECT>& rects, const RECT& cut);
void IntersectRects(std::vector<RECT>& rects, const RECT& with);
RECT Bounds(const std::vector<RECT>& rects);
bool Empty(const RECT& r);
RECT Intersect(const RECT& a, const RECT& b);
RECT Offset(RECT r, int dx, int dy);

}  // namespace qz::win::detail
