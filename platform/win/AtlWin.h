// The window classes of the library's code: CWindow (a handle and thin
// wrappers over win/User.h), window traits, CWindowImpl (a C++ object that
// owns a window's messages through a message map), message reflection and
// the message-map macros. Names live in namespace ATL and are visible
// unqualified, as the library's code uses them.
//
// Message maps are written one way everywhere:
//
//   class CMyView : public CWindowImpl<CMyView> {
//    public:
//     DECLARE_WND_CLASS(L"MyView")            // optional: default is an automatic name
//     BEGIN_MSG_MAP(CMyView)
//       MESSAGE_HANDLER(WM_PAINT, OnPaint)    // LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL& handled)
//       COMMAND_ID_HANDLER(IDOK, OnOk)        // LRESULT OnOk(WORD code, WORD id, HWND ctl, BOOL& handled)
//       NOTIFY_CODE_HANDLER(TTN_GETDISPINFOW, OnTip)  // LRESULT OnTip(int id, LPNMHDR hdr, BOOL& handled)
//       CHAIN_MSG_MAP(CBase)
//       REFLECT_NOTIFICATIONS()
//     ALT_MSG_MAP(1)                          // a second map, chosen by id (contained windows)
//       ...
//     END_MSG_MAP()
//   };
//
// A handler is entered with `handled` TRUE; clearing it lets the search go
// on to later entries and finally to the previous window procedure. The
// entries are tried in order; the first that handles ends the search.
//
// Lifetime: CWindowImpl detaches on WM_NCDESTROY and then calls
// OnFinalMessage(hwnd) once the outermost message of the object has
// returned, so an object may `delete this` there, even when the window was
// destroyed from inside one of its own handlers. Deleting the object while
// its window lives detaches it: later messages go to the procedure it had
// replaced.
#pragma once

#include <type_traits>

#include "win/AtlTypes.h"
#include "win/OwnerDraw.h"
#include "win/String.h"
#include "win/User.h"
#include "win/WinTypes.h"

// Reflected messages: a parent sends a child's notification back to the
// child with this base added.
constexpr UINT OCM__BASE = WM_USER + 0x1C00;
constexpr UINT OCM_COMMAND = OCM__BASE + WM_COMMAND;
constexpr UINT OCM_CTLCOLORBTN = OCM__BASE + WM_CTLCOLORBTN;
constexpr UINT OCM_CTLCOLOREDIT = OCM__BASE + WM_CTLCOLOREDIT;
constexpr UINT OCM_CTLCOLORDLG = OCM__BASE + WM_CTLCOLORDLG;
constexpr UINT OCM_CTLCOLORLISTBOX = OCM__BASE + WM_CTLCOLORLISTBOX;
constexpr UINT OCM_CTLCOLORMSGBOX = OCM__BASE + WM_CTLCOLORMSGBOX;
constexpr UINT OCM_CTLCOLORSCROLLBAR = OCM__BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT OCM_CTLCOLORSTATIC = OCM__BASE + WM_CTLCOLORSTATIC;
constexpr UINT OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM;
constexpr UINT OCM_MEASUREITEM = OCM__BASE + WM_MEASUREITEM;
constexpr UINT OCM_DELETEITEM = OCM__BASE + WM_DELETEITEM;
constexpr UINT OCM_VKEYTOITEM = OCM__BASE + WM_VKEYTOITEM;
constexpr UINT OCM_CHARTOITEM = OCM__BASE + WM_CHARTOITEM;
constexpr UINT OCM_COMPAREITEM = OCM__BASE + WM_COMPAREITEM;
constexpr UINT OCM_HSCROLL = OCM__BASE + WM_HSCROLL;
constexpr UINT OCM_VSCROLL = OCM__BASE + WM_VSCROLL;
constexpr UINT OCM_PARENTNOTIFY = OCM__BASE + WM_PARENTNOTIFY;
constexpr UINT OCM_NOTIFY = OCM__BASE + WM_NOTIFY;

namespace ATL {

// A rectangle argument that may be given as a RECT, a pointer or null.
class _U_RECT {
 public:
  _U_RECT(LPCRECT rect) : m_lpRect(rect) {}        // NOLINT
  _U_RECT(const RECT& rect) : m_lpRect(&rect) {}   // NOLINT
  LPCRECT m_lpRect;
};

// A menu handle or a child-window id.
class _U_MENUorID {
 public:
  _U_MENUorID(HMENU menu) : m_hMenu(menu) {}  // NOLINT
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  _U_MENUorID(I id) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))) {}  // NOLINT
  HMENU m_hMenu;
};

// A window handle with the wrappers the library calls. It owns nothing:
// copying or destroying a CWindow leaves the window alone. Every member is
// safe on a null or stale handle (it fails as the function it wraps fails).
class CWindow {
 public:
  // The rectangle that asks for default placement.
  static inline RECT rcDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

  HWND m_hWnd = nullptr;

  CWindow(HWND hwnd = nullptr) : m_hWnd(hwnd) {}  // NOLINT
  CWindow& operator=(HWND hwnd) {
    m_hWnd = hwnd;
    return *this;
  }
  operator HWND() const { return m_hWnd; }

  static LPCWSTR GetWndClassName() { return nullptr; }

  void Attach(HWND hwnd) { m_hWnd = hwnd; }
  HWND Detach() {
    HWND h = m_hWnd;
    m_hWnd = nullptr;
    return h;
  }

  // Creates a window of a registered class; a null rect (or rcDefault)
  // asks for default placement. Keeps and returns the handle (null on failure).
  HWND Create(LPCWSTR className, HWND parent, _U_RECT rect = nullptr, LPCWSTR windowName = nullptr, DWORD style = 0,
              DWORD exStyle = 0, _U_MENUorID menuOrId = nullptr, LPVOID createParam = nullptr) {
    int x, y, w, h;
    RectArgs(rect.m_lpRect, x, y, w, h);
    m_hWnd = ::CreateWindowExW(exStyle, className, windowName, style, x, y, w, h, parent, menuOrId.m_hMenu, nullptr,
                               createParam);
    return m_hWnd;
  }
  // Destroys the window; the handle is cleared on success.
  BOOL DestroyWindow() {
    if (!::DestroyWindow(m_hWnd)) return FALSE;
    m_hWnd = nullptr;
    return TRUE;
  }

  // ---- state
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
  BOOL IsChild(HWND hwnd) const { return ::IsChild(m_hWnd, hwnd); }
  BOOL ShowWindow(int cmdShow) { return ::ShowWindow(m_hWnd, cmdShow); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
  // Removes then adds style bits; with `flags`, also applies them with
  // SetWindowPos (SWP_FRAMECHANGED and the like). FALSE when nothing changed.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) { return ModifyBits(GWL_STYLE, remove, add, flags); }
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0) { return ModifyBits(GWL_EXSTYLE, remove, add, flags); }
  LONG GetWindowLong(int index) const { return ::GetWindowLongW(m_hWnd, index); }
  LONG SetWindowLong(int index, LONG value) { return ::SetWindowLongW(m_hWnd, index, value); }
  LONG_PTR GetWindowLongPtr(int index) const { return ::GetWindowLongPtrW(m_hWnd, index); }
  LONG_PTR SetWindowLongPtr(int index, LONG_PTR value) { return ::SetWindowLongPtrW(m_hWnd, index, value); }
  DWORD GetWindowThreadID() const { return ::GetWindowThreadProcessId(m_hWnd, nullptr); }
  DWORD GetWindowProcessID() const {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(m_hWnd, &pid);
    return pid;
  }

  // ---- geometry
  BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  BOOL MoveWindow(LPCRECT rect, BOOL repaint = TRUE) {
    return rect && ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                                repaint);
  }
  BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
  }
  BOOL SetWindowPos(HWND insertAfter, LPCRECT rect, UINT flags) {
    return rect && ::SetWindowPos(m_hWnd, insertAfter, rect->left, rect->top, rect->right - rect->left,
                                  rect->bottom - rect->top, flags);
  }
  BOOL BringWindowToTop() { return ::BringWindowToTop(m_hWnd); }
  BOOL GetWindowRect(LPRECT rect) const { return ::GetWindowRect(m_hWnd, rect); }
  BOOL GetClientRect(LPRECT rect) const { return ::GetClientRect(m_hWnd, rect); }
  BOOL ClientToScreen(LPPOINT point) const { return ::ClientToScreen(m_hWnd, point); }
  BOOL ClientToScreen(LPRECT rect) const { return MapRect(rect, ::ClientToScreen); }
  BOOL ScreenToClient(LPPOINT point) const { return ::ScreenToClient(m_hWnd, point); }
  BOOL ScreenToClient(LPRECT rect) const { return MapRect(rect, ::ScreenToClient); }
  int MapWindowPoints(HWND to, LPPOINT points, UINT count) const {
    return ::MapWindowPoints(m_hWnd, to, points, count);
  }
  int MapWindowPoints(HWND to, LPRECT rect) const {
    if (!rect) return 0;
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    int offset = ::MapWindowPoints(m_hWnd, to, corners, 2);
    *rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return offset;
  }
  // Resizes the window so that its client area is width x height (-1 keeps one).
  BOOL ResizeClient(int width, int height, BOOL repaint = TRUE);
  // Centres the window over `center` (null: its parent for a child, its
  // owner for a popup, else the work area), kept inside the work area for
  // top-level windows.
  BOOL CenterWindow(HWND center = nullptr);
  HWND ChildWindowFromPoint(POINT point) const { return ::ChildWindowFromPoint(m_hWnd, point); }

  // ---- relations
  CWindow GetParent() const { return CWindow(::GetParent(m_hWnd)); }
  CWindow SetParent(HWND newParent) { return CWindow(::SetParent(m_hWnd, newParent)); }
  CWindow GetDlgItem(int id) const { return CWindow(::GetDlgItem(m_hWnd, id)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }
  CWindow GetWindow(UINT cmd) const { return CWindow(::GetWindow(m_hWnd, cmd)); }
  CWindow GetTopWindow() const { return CWindow(::GetTopWindow(m_hWnd)); }
  // The outermost window above this one through parents and then owners.
  CWindow GetTopLevelWindow() const;
  // The outermost window reached through GetParent.
  CWindow GetTopLevelParent() const;

  // ---- messages
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(m_hWnd, msg, wParam, lParam);
  }
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageW(m_hWnd, msg, wParam, lParam);
  }
  // Sends to every child (and, deep, to their children).
  void SendMessageToDescendants(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE) const;

  // ---- text and font
  BOOL SetWindowText(LPCWSTR text) { return ::SetWindowTextW(m_hWnd, text); }
  int GetWindowText(LPWSTR buffer, int count) const { return ::GetWindowTextW(m_hWnd, buffer, count); }
  int GetWindowText(CString& text) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  void SetFont(HFONT font, BOOL redraw = TRUE) {
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
  }
  HFONT GetFont() const { return reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)); }
  HICON SetIcon(HICON icon, BOOL big = TRUE) {
    return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_SETICON, big, reinterpret_cast<LPARAM>(icon)));
  }
  HICON GetIcon(BOOL big = TRUE) const {
    return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, big, 0));
  }

  // ---- timers, focus, capture
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) {
    return ::SetTimer(m_hWnd, id, elapse, proc);
  }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  CWindow SetCapture() { return CWindow(::SetCapture(m_hWnd)); }
  CWindow SetFocus() { return CWindow(::SetFocus(m_hWnd)); }
  static CWindow GetFocus() { return CWindow(::GetFocus()); }
  CWindow SetActiveWindow() { return CWindow(::SetActiveWindow(m_hWnd)); }
  BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }

  // ---- painting
  BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
  BOOL InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
  BOOL InvalidateRgn(HRGN region, BOOL erase = TRUE) { return ::InvalidateRgn(m_hWnd, region, erase); }
  BOOL ValidateRect(LPCRECT rect) { return ::ValidateRect(m_hWnd, rect); }
  BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE) { return ::GetUpdateRect(m_hWnd, rect, erase); }
  BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
    return ::RedrawWindow(m_hWnd, rect, region, flags);
  }
  void SetRedraw(BOOL redraw = TRUE) { ::SendMessageW(m_hWnd, WM_SETREDRAW, redraw, 0); }
  BOOL LockWindowUpdate(BOOL lock = TRUE) { return ::LockWindowUpdate(lock ? m_hWnd : nullptr); }
  HDC GetDC() { return ::GetDC(m_hWnd); }
  HDC GetWindowDC() { return ::GetWindowDC(m_hWnd); }
  HDC GetDCEx(HRGN clip, DWORD flags) { return ::GetDCEx(m_hWnd, clip, flags); }
  int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }
  HDC BeginPaint(LPPAINTSTRUCT paint) { return ::BeginPaint(m_hWnd, paint); }
  void EndPaint(LPPAINTSTRUCT paint) { ::EndPaint(m_hWnd, paint); }
  BOOL OpenClipboard() { return ::OpenClipboard(m_hWnd); }

  // ---- scroll bars
  BOOL ShowScrollBar(int bar, BOOL show = TRUE) { return ::ShowScrollBar(m_hWnd, bar, show); }
  BOOL EnableScrollBar(UINT bar, UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, bar, arrows); }
  int SetScrollInfo(int bar, LPCSCROLLINFO info, BOOL redraw = TRUE) {
    return ::SetScrollInfo(m_hWnd, bar, info, redraw);
  }
  BOOL GetScrollInfo(int bar, LPSCROLLINFO info) const { return ::GetScrollInfo(m_hWnd, bar, info); }
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
  int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
  BOOL SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE) {
    return ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw);
  }
  BOOL GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const {
    return ::GetScrollRange(m_hWnd, bar, minPos, maxPos);
  }
  BOOL ScrollWindow(int dx, int dy, LPCRECT scrollRect = nullptr, LPCRECT clipRect = nullptr) {
    return ::ScrollWindow(m_hWnd, dx, dy, scrollRect, clipRect);
  }
  int ScrollWindowEx(int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect, HRGN update, LPRECT updateRect,
                     UINT flags) {
    return ::ScrollWindowEx(m_hWnd, dx, dy, scrollRect, clipRect, update, updateRect, flags);
  }
  int ScrollWindowEx(int dx, int dy, UINT flags, LPCRECT scrollRect = nullptr, LPCRECT clipRect = nullptr,
                     HRGN update = nullptr, LPRECT updateRect = nullptr) {
    return ::ScrollWindowEx(m_hWnd, dx, dy, scrollRect, clipRect, update, updateRect, flags);
  }

 protected:
  // Position arguments for CreateWindowExW from a rectangle (null and
  // rcDefault give default placement).
  static void RectArgs(LPCRECT rect, int& x, int& y, int& w, int& h) {
    if (!rect || rect == &rcDefault) {
      x = y = w = h = CW_USEDEFAULT;
      return;
    }
    x = rect->left;
    y = rect->top;
    w = rect->right - rect->left;
    h = rect->bottom - rect->top;
  }

 private:
  BOOL ModifyBits(int index, DWORD remove, DWORD add, UINT flags);
  // Maps both corners of a rectangle with a point function; unchanged on failure.
  BOOL MapRect(LPRECT rect, BOOL (*map)(HWND, LPPOINT)) const {
    if (!rect) return FALSE;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    if (!map(m_hWnd, &a) || !map(m_hWnd, &b)) return FALSE;
    *rect = {a.x, a.y, b.x, b.y};
    return TRUE;
  }
};

// Default styles for a window class: a style of 0 given to Create takes these.
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits {
 public:
  static DWORD GetWndStyle(DWORD style) { return style == 0 ? t_dwStyle : style; }
  static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? t_dwExStyle : exStyle; }
};

// Traits that add their bits to whatever is given (and to another traits' defaults).
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0, class TWinTraits = CWinTraits<>>
class CWinTraitsOR {
 public:
  static DWORD GetWndStyle(DWORD style) { return style | t_dwStyle | TWinTraits::GetWndStyle(style); }
  static DWORD GetWndExStyle(DWORD exStyle) { return exStyle | t_dwExStyle | TWinTraits::GetWndExStyle(exStyle); }
};

typedef CWinTraits<0, 0> CNullTraits;
typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0> CControlWinTraits;
typedef CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>
    CFrameWinTraits;
typedef CWinTraits<WS_OVERLAPPEDWINDOW | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_MDICHILD>
    CMDIChildWinTraits;

// The window class a CWindowImpl registers on first use. Filled by the
// DECLARE_WND_CLASS* macros; an empty class name gets an automatic one.
struct CWndClassInfo {
  WNDCLASSEXW m_wc;
  LPCWSTR m_lpszOrigName;  // superclass: the class whose procedure is the previous one
  WNDPROC pWndProc;        // superclass: that procedure, once known
  LPCWSTR m_lpszCursorID;
  BOOL m_bSystemCursor;
  ATOM m_atom;
  WCHAR m_szAutoName[32];

  // Registers the class unless it is registered already (again after the
  // window layer forgot it), and gives the previous procedure its windows
  // start with (DefWindowProcW, or the superclass's). Returns the atom, 0
  // on failure. The class procedure is always the one that attaches the
  // object being created; the record's own lpfnWndProc is not used.
  ATOM Register(WNDPROC* superProc);
};

// The part of a message map every map class has.
class CMessageMap {
 public:
  // Looks `msg` up in map `mapId`; TRUE when a handler took it (its answer in `result`).
  virtual BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD mapId) = 0;

 protected:
  ~CMessageMap() = default;
};

namespace detail {

// What a window procedure of this layer hands a message to.
class ThunkTarget {
 public:
  virtual LRESULT OnThunkMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  // Attaches to a window on its first message; returns the procedure to install (null on failure).
  virtual WNDPROC OnThunkStart(HWND hwnd) = 0;

 protected:
  ~ThunkTarget() = default;
};

// Gives `target` a window procedure of its own on `hwnd` (unique among the
// procedures of this layer on that window; later calls through it reach the
// target). Null when the window already holds too many.
WNDPROC AcquireThunk(HWND hwnd, ThunkTarget* target, WNDPROC superProc);
// The procedure stops reaching its target: calls already running finish,
// later ones go on to the previous procedure. `removed` says the procedure
// is no longer in the window's chain, so it may be reused once idle.
void ReleaseThunk(HWND hwnd, WNDPROC thunk, bool removed);
// True while `thunk` on `hwnd` still reaches `target`.
bool ThunkReaches(HWND hwnd, WNDPROC thunk, const ThunkTarget* target);

// Hands the object being created to the first message of its window.
void SetCreatingObject(ThunkTarget* target);
// The object being created, or null; clears it.
ThunkTarget* TakeCreatingObject();
// The class procedure of every CWindowImpl class: attaches the object being
// created to its window on the window's first message.
LRESULT StartWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace detail

// Reflection and forwarding shared by every window implementation.
template <class TBase = CWindow>
class CWindowImplRoot : public TBase, public CMessageMap {
 public:
  virtual ~CWindowImplRoot() = default;

  // The message being handled (null outside a message).
  const MSG* m_pCurrentMsg = nullptr;
  DWORD m_dwState = 0;

  enum { WINSTATE_DESTROYED = 0x00000001 };

  const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }
  // TRUE while handling a message.
  BOOL IsMsgHandled() const { return m_pCurrentMsg != nullptr; }

  // Sends a child control's notification to the parent window.
  LRESULT ForwardNotifications(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if (!IsNotification(msg)) {
      handled = FALSE;
      return 0;
    }
    return ::SendMessageW(::GetParent(this->m_hWnd), msg, wParam, lParam);
  }
  // Sends a child control's notification back to the child with OCM__BASE
  // added; not handled when the message names no live child.
  LRESULT ReflectNotifications(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    HWND child = ReflectionTarget(this->m_hWnd, msg, wParam, lParam);
    if (!child) {
      handled = FALSE;
      return 1;
    }
    return ::SendMessageW(child, OCM__BASE + msg, wParam, lParam);
  }
  // For a control: answers a reflected message as the unreflected one
  // would have been answered.
  static BOOL DefaultReflectionHandler(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg < OCM__BASE || !IsNotification(msg - OCM__BASE)) return FALSE;
    result = ::DefWindowProcW(hwnd, msg - OCM__BASE, wParam, lParam);
    return TRUE;
  }

  // The messages reflection and forwarding apply to.
  static bool IsNotification(UINT msg) {
    switch (msg) {
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_PARENTNOTIFY:
      case WM_DRAWITEM:
      case WM_MEASUREITEM:
      case WM_COMPAREITEM:
      case WM_DELETEITEM:
      case WM_VKEYTOITEM:
      case WM_CHARTOITEM:
      case WM_HSCROLL:
      case WM_VSCROLL:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORDLG:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORMSGBOX:
      case WM_CTLCOLORSCROLLBAR:
      case WM_CTLCOLORSTATIC: return true;
      default: return false;
    }
  }

  // The child a notification came from, or null (none named, or not a live window).
  static HWND ReflectionTarget(HWND self, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND child = nullptr;
    switch (msg) {
      case WM_COMMAND: child = reinterpret_cast<HWND>(lParam); break;  // null from menus and accelerators
      case WM_NOTIFY:
        if (lParam) child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
      case WM_PARENTNOTIFY:
        switch (LOWORD(wParam)) {
          case WM_CREATE:
          case WM_DESTROY: child = reinterpret_cast<HWND>(lParam); break;
          default: child = ::GetDlgItem(self, HIWORD(wParam)); break;
        }
        break;
      case WM_DRAWITEM:
        if (wParam && lParam) child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
      case WM_MEASUREITEM:
        if (wParam && lParam)
          child = ::GetDlgItem(self, static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID));
        break;
      case WM_COMPAREITEM:
        if (wParam && lParam) child = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
        break;
      case WM_DELETEITEM:
        if (wParam && lParam) child = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
        break;
      case WM_VKEYTOITEM:
      case WM_CHARTOITEM:
      case WM_HSCROLL:
      case WM_VSCROLL:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORDLG:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORMSGBOX:
      case WM_CTLCOLORSCROLLBAR:
      case WM_CTLCOLORSTATIC: child = reinterpret_cast<HWND>(lParam); break;
      default: break;
    }
    return child && child != self && ::IsWindow(child) ? child : nullptr;
  }
};

// The window procedure machinery of CWindowImpl, independent of T.
template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase>, private detail::ThunkTarget {
 public:
  // Where unhandled messages go: the procedure this object replaced.
  WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;

  CWindowImplBaseT() = default;
  CWindowImplBaseT(const CWindowImplBaseT&) = delete;
  CWindowImplBaseT& operator=(const CWindowImplBaseT&) = delete;
  // Deleting the object while its window lives detaches it from the window.
  virtual ~CWindowImplBaseT() { Detach(false); }

  static DWORD GetWndStyle(DWORD style) { return TWinTraits::GetWndStyle(style); }
  static DWORD GetWndExStyle(DWORD exStyle) { return TWinTraits::GetWndExStyle(exStyle); }

  // The procedure this object has on its window (null when detached).
  virtual WNDPROC GetWindowProc() { return m_thunk; }

  // Called after the window is gone (WM_NCDESTROY) and the outermost
  // message of the object has returned; the object may delete itself here.
  virtual void OnFinalMessage(HWND) {}

  // Creates a window of class `atom` owned by this object.
  HWND Create(HWND parent, _U_RECT rect, LPCWSTR windowName, DWORD style, DWORD exStyle, _U_MENUorID menuOrId,
              ATOM atom, LPVOID createParam) {
    if (this->m_hWnd || atom == 0) return nullptr;
    int x, y, w, h;
    CWindow::RectArgs(rect.m_lpRect, x, y, w, h);
    detail::SetCreatingObject(this);
    HWND hwnd = ::CreateWindowExW(exStyle, MAKEINTATOM(atom), windowName, style, x, y, w, h, parent,
                                  menuOrId.m_hMenu, nullptr, createParam);
    // A window that got no message (an unknown class) leaves the hand-off behind.
    detail::TakeCreatingObject();
    return hwnd;
  }

  // Destroys the window (which detaches this object).
  BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }

  // Takes over an existing window: its messages come here first, then to
  // the procedure it had. FALSE when this object already has a window or
  // the handle is not a window.
  BOOL SubclassWindow(HWND hwnd) {
    if (this->m_hWnd || !::IsWindow(hwnd)) return FALSE;
    WNDPROC previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    if (!previous) return FALSE;
    WNDPROC thunk = detail::AcquireThunk(hwnd, this, previous);
    if (!thunk) return FALSE;
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(thunk));
    m_thunk = thunk;
    m_pfnSuperWindowProc = previous;
    this->m_hWnd = hwnd;
    return TRUE;
  }

  // Gives the window back its previous procedure and returns the handle.
  // Null when another procedure was installed above this object's (unless
  // `force`, which puts the previous one back anyway) or when detached.
  HWND UnsubclassWindow(BOOL force = FALSE) {
    HWND hwnd = this->m_hWnd;
    if (!hwnd || !m_thunk) return nullptr;
    const bool onTop = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == m_thunk;
    if (!onTop && !force) return nullptr;
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
    detail::ReleaseThunk(hwnd, m_thunk, onTop);
    m_thunk = nullptr;
    m_pfnSuperWindowProc = ::DefWindowProcW;
    this->m_hWnd = nullptr;
    return hwnd;
  }

  // Passes the current message to the previous procedure (0 outside a message).
  LRESULT DefWindowProc() {
    const MSG* m = this->m_pCurrentMsg;
    return m ? DefWindowProc(m->message, m->wParam, m->lParam) : 0;
  }
  // Passes a message to the previous procedure.
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(m_pfnSuperWindowProc, this->m_hWnd, msg, wParam, lParam);
  }

  // The class procedure of CWindowImpl classes.
  static LRESULT StartWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return detail::StartWindowProc(hwnd, msg, wParam, lParam);
  }

 private:
  WNDPROC OnThunkStart(HWND hwnd) override {
    if (this->m_hWnd) return nullptr;
    WNDPROC thunk = detail::AcquireThunk(hwnd, this, m_pfnSuperWindowProc);
    if (!thunk) return nullptr;
    m_thunk = thunk;
    this->m_hWnd = hwnd;
    return thunk;
  }

  template <class, class, class>
  friend class CWindowImpl;

  LRESULT OnThunkMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
    WNDPROC thunk = m_thunk;
    WNDPROC super = m_pfnSuperWindowProc;
    MSG current{hwnd, msg, wParam, lParam, 0, {0, 0}};
    const MSG* outer = this->m_pCurrentMsg;
    this->m_pCurrentMsg = &current;
    LRESULT result = 0;
    BOOL handled = this->ProcessWindowMessage(hwnd, msg, wParam, lParam, result, 0);
    if (!detail::ThunkReaches(hwnd, thunk, this)) return result;  // deleted or detached in the handler
    if (!handled && msg != WM_NCDESTROY) result = DefWindowProc(msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
      if (!handled) result = ::CallWindowProcW(super, hwnd, msg, wParam, lParam);
      if (!detail::ThunkReaches(hwnd, thunk, this)) return result;
      this->m_dwState |= CWindowImplRoot<TBase>::WINSTATE_DESTROYED;
    }
    if ((this->m_dwState & CWindowImplRoot<TBase>::WINSTATE_DESTROYED) && !outer) {
      this->m_dwState &= ~static_cast<DWORD>(CWindowImplRoot<TBase>::WINSTATE_DESTROYED);
      this->m_pCurrentMsg = nullptr;
      HWND gone = this->m_hWnd;
      Detach(true);
      OnFinalMessage(gone);  // may delete this
      return result;
    }
    this->m_pCurrentMsg = outer;
    return result;
  }

  // Leaves the window: its previous procedure goes back when this one is on top.
  void Detach(bool windowGone) {
    HWND hwnd = this->m_hWnd;
    if (!hwnd || !m_thunk) return;
    bool onTop = false;
    if (!windowGone && ::IsWindow(hwnd)) {
      onTop = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == m_thunk;
      if (onTop) ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
    }
    detail::ReleaseThunk(hwnd, m_thunk, onTop || windowGone);
    m_thunk = nullptr;
    m_pfnSuperWindowProc = ::DefWindowProcW;
    this->m_hWnd = nullptr;
  }

  WNDPROC m_thunk = nullptr;
};

// A window implemented by T, with T's window class registered on first use.
template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
 public:
  typedef CWindowImplBaseT<TBase, TWinTraits> _baseClass;

  static CWndClassInfo& GetWndClassInfo() {
    static CWndClassInfo wc = {{sizeof(WNDCLASSEXW), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr, 0, 0, nullptr,
                                nullptr, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr, nullptr,
                                nullptr},
                               nullptr, nullptr, IDC_ARROW, TRUE, 0, L""};
    return wc;
  }

  // Creates T's window. A style or extended style of 0 takes the traits'
  // defaults; a null rect asks for default placement. Returns the handle,
  // null on failure (this object already has a window, the class cannot be
  // registered, or the window refused to be created).
  HWND Create(HWND parent, _U_RECT rect = nullptr, LPCWSTR windowName = nullptr, DWORD style = 0, DWORD exStyle = 0,
              _U_MENUorID menuOrId = nullptr, LPVOID createParam = nullptr) {
    if (this->m_hWnd) return nullptr;
    ATOM atom = T::GetWndClassInfo().Register(&this->m_pfnSuperWindowProc);
    if (!atom) return nullptr;
    style = T::GetWndStyle(style);
    exStyle = T::GetWndExStyle(exStyle);
    if (!rect.m_lpRect) rect.m_lpRect = &CWindow::rcDefault;
    return _baseClass::Create(parent, rect, windowName, style, exStyle, menuOrId, atom, createParam);
  }
};

}  // namespace ATL

using namespace ATL;

// ---- window class declarations (inside a CWindowImpl class) ------------------------

// The class named `name` (null: an automatic name), with double clicks and
// redraw on resize, the window background colour and the arrow cursor.
#define DECLARE_WND_CLASS(name)                                                                                 \
  static ::ATL::CWndClassInfo& GetWndClassInfo() {                                                              \
    static ::ATL::CWndClassInfo wc = {{sizeof(WNDCLASSEXW), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr, \
                                       0, 0, nullptr, nullptr, nullptr,                                         \
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr, name, nullptr},      \
                                      nullptr, nullptr, IDC_ARROW, TRUE, 0, L""};                               \
    return wc;                                                                                                  \
  }

// As DECLARE_WND_CLASS with the class style and background colour index given.
#define DECLARE_WND_CLASS_EX(name, style, background)                                                         \
  static ::ATL::CWndClassInfo& GetWndClassInfo() {                                                            \
    static ::ATL::CWndClassInfo wc = {{sizeof(WNDCLASSEXW), static_cast<UINT>(style), nullptr, 0, 0,   \
                                       nullptr, nullptr, nullptr, reinterpret_cast<HBRUSH>((background) + 1),   \
                                       nullptr, name, nullptr},                                               \
                                      nullptr, nullptr, IDC_ARROW, TRUE, 0, L""};                             \
    return wc;                                                                                                \
  }

// A class `name` that starts as a copy of the registered class `original`,
// whose procedure becomes the previous procedure of every window.
#define DECLARE_WND_SUPERCLASS(name, original)                                                           \
  static ::ATL::CWndClassInfo& GetWndClassInfo() {                                                       \
    static ::ATL::CWndClassInfo wc = {{sizeof(WNDCLASSEXW), 0, nullptr, 0, 0, nullptr, nullptr,   \
                                       nullptr, nullptr, nullptr, name, nullptr},                         \
                                      original, nullptr, nullptr, TRUE, 0, L""};                         \
    return wc;                                                                                           \
  }

// ---- message maps ---------------------------------------------------------------------------

#define BEGIN_MSG_MAP(theClass)                                                                              \
 public:                                                                                                     \
  BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,            \
                            DWORD dwMsgMapID = 0) {                                                          \
    BOOL bHandled = TRUE;                                                                                    \
    (void)hWnd;                                                                                              \
    (void)uMsg;                                                                                              \
    (void)wParam;                                                                                            \
    (void)lParam;                                                                                            \
    (void)lResult;                                                                                           \
    (void)bHandled;                                                                                          \
    switch (dwMsgMapID) {                                                                                    \
      case 0:

// Starts map number `mapId` (ends the one before).
#define ALT_MSG_MAP(mapId) \
  break;                   \
  case mapId:

#define END_MSG_MAP() \
  break;              \
  default: break;     \
  }                   \
  return FALSE;       \
  }

// LRESULT func(UINT msg, WPARAM, LPARAM, BOOL& handled)
#define MESSAGE_HANDLER(msg, func)                        \
  if (uMsg == (msg)) {                                    \
    bHandled = TRUE;                                      \
    lResult = func(uMsg, wParam, lParam, bHandled);       \
    if (bHandled) return TRUE;                            \
  }

// As MESSAGE_HANDLER for every message from `first` to `last`.
#define MESSAGE_RANGE_HANDLER(first, last, func)          \
  if (uMsg >= (first) && uMsg <= (last)) {                \
    bHandled = TRUE;                                      \
    lResult = func(uMsg, wParam, lParam, bHandled);       \
    if (bHandled) return TRUE;                            \
  }

// WM_COMMAND with this id and code. LRESULT func(WORD code, WORD id, HWND ctl, BOOL& handled)
#define COMMAND_HANDLER(idc, cd, func)                                                               \
  if (uMsg == WM_COMMAND && static_cast<WORD>(idc) == LOWORD(wParam) && static_cast<WORD>(cd) == HIWORD(wParam)) {                      \
    bHandled = TRUE;                                                                                  \
    lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled);         \
    if (bHandled) return TRUE;                                                                        \
  }

#define COMMAND_ID_HANDLER(idc, func)                                                          \
  if (uMsg == WM_COMMAND && static_cast<WORD>(idc) == LOWORD(wParam)) {                                         \
    bHandled = TRUE;                                                                          \
    lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
    if (bHandled) return TRUE;                                                                \
  }

#define COMMAND_CODE_HANDLER(cd, func)                                                      \
  if (uMsg == WM_COMMAND && static_cast<WORD>(cd) == HIWORD(wParam)) {                                       \
    bHandled = TRUE;                                                                          \
    lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
    if (bHandled) return TRUE;                                                                \
  }

// WM_NOTIFY from control `id` with `code`. LRESULT func(int id, LPNMHDR hdr, BOOL& handled)
#define NOTIFY_HANDLER(idc, cd, func)                                                              \
  if (uMsg == WM_NOTIFY && lParam && static_cast<UINT_PTR>(idc) == reinterpret_cast<LPNMHDR>(lParam)->idFrom &&            \
      static_cast<UINT>(cd) == reinterpret_cast<LPNMHDR>(lParam)->code) {                                          \
    bHandled = TRUE;                                                                                \
    lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled);          \
    if (bHandled) return TRUE;                                                                      \
  }

#define NOTIFY_CODE_HANDLER(cd, func)                                                           \
  if (uMsg == WM_NOTIFY && lParam && static_cast<UINT>(cd) == reinterpret_cast<LPNMHDR>(lParam)->code) {          \
    bHandled = TRUE;                                                                              \
    lResult = func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled);        \
    if (bHandled) return TRUE;                                                                    \
  }

// Tries a base class's map (map 0).
#define CHAIN_MSG_MAP(theChainClass)                                                          \
  {                                                                                           \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, 0)) return TRUE; \
  }

// Tries a member's map (map 0).
#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                                        \
  {                                                                                                 \
    if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, 0)) return TRUE; \
  }

// Sends child notifications back to the child as OCM__BASE + msg.
#define REFLECT_NOTIFICATIONS()                                         \
  {                                                                     \
    bHandled = TRUE;                                                    \
    lResult = ReflectNotifications(uMsg, wParam, lParam, bHandled);     \
    if (bHandled) return TRUE;                                          \
  }

// In a control: answers reflected messages it does not handle as the
// unreflected ones would be answered.
#define DEFAULT_REFLECTION_HANDLER() \
  if (DefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;

// Passes child notifications on to the parent window.
#define FORWARD_NOTIFICATIONS()                                         \
  {                                                                     \
    bHandled = TRUE;                                                    \
    lResult = ForwardNotifications(uMsg, wParam, lParam, bHandled);     \
    if (bHandled) return TRUE;                                          \
  }
