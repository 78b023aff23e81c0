// The window table, classes, creation and destruction, window values and
// properties, relations, and the default window procedure.
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwctype>

#include "win/Clock.h"
#include "win/Gdi.h"
#include "win/Pump.h"
#include "win/UserState.h"
#include "win/UserTesting.h"

namespace qz::win::detail {
namespace {

// Atomic because the threads that raise it are, by definition, not the GUI thread and may do so at
// the same time.
std::atomic<uint64_t> g_violations{0};

bool SameName(const std::wstring& a, const WCHAR* b) {
  size_t n = wcslen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Names given as atoms (MAKEINTATOM) compare as "#n".
std::wstring NameKey(LPCWSTR name) {
  // An atom of 0xC001 becomes "#49153". Class and property names thus share one kind of key, and
  // atom 5 equals the text "#5". Callers rule out null first, since it would pass as atom 0.
  if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<uintptr_t>(name));
  return name;
}

LRESULT RootProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Builds the record of a root window. Its class is not put into s.classes, so FindClass cannot
// find it, and the root flag makes FindWindow turn the handle away.
WindowRec* MakeRoot(State& s, const WCHAR* className) {
  auto cls = std::make_shared<ClassRec>();
  cls->name = className;
  cls->atom = s.nextAtom++;
  cls->proc = RootProc;
  cls->system = true;
  auto rec = std::make_unique<WindowRec>();
  rec->id = s.nextId;
  s.nextId += 2;
  rec->self = ToHandle(rec->id);
  rec->cls = cls;
  rec->proc = RootProc;
  rec->root = true;
  rec->style = WS_VISIBLE | WS_CLIPCHILDREN;
  WindowRec* raw = rec.get();
  s.windows.emplace(rec->id, std::move(rec));
  // The lock covers liveIds, not the window table: code here takes s.mu wherever it changes
  // liveIds, but touches s.windows without it.
  std::lock_guard<std::mutex> lock(s.mu);
  s.liveIds.insert(raw->id);
  return raw;
}

// Takes the state as an argument because it runs while S() is still initialising its static;
// calling S() from here would enter that initialisation again.
void EnsureRoots(State& s) {
  if (s.desktop) return;
  s.desktop = MakeRoot(s, L"#32769");
  s.messageRoot = MakeRoot(s, L"Message");
}

// Erasing the table entry deletes the record, so w is invalid afterwards. It is called only for
// records that nobody has pinned.
void FreeRecord(WindowRec* w) {
  if (w->surface) cairo_surface_destroy(w->surface);
  w->surface = nullptr;
  S().windows.erase(w->id);
}

// Steps by two and starts over near the top of the range. A dead record that is still pinned
// remains in the table, so its id is not handed out to a new window while an old call is using it.
uint32_t AllocateId(State& s) {
  for (;;) {
    uint32_t id = s.nextId;
    s.nextId += 2;
    if (s.nextId >= 0x7FFFFFF0u) s.nextId = 0x20000;
    if (!s.windows.count(id)) return id;
  }
}

// Accepts a name in any letter case or the atom that registration returned. Handing out a
// shared_ptr keeps the class alive even if its list entry goes away meanwhile.
std::shared_ptr<ClassRec> FindClass(LPCWSTR name) {
  if (!name) return nullptr;
  for (auto& c : S().classes) {
    if (IS_INTRESOURCE(name)) {
      if (c->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))) return c;
    } else if (SameName(c->name, name)) {
      return c;
    }
  }
  return nullptr;
}

// Topmost top-levels stay above the others.
void PlaceInParent(WindowRec* w) {
  // An ordinary top-level goes just below the last topmost one: into [T1, T2, A] it enters as [T1,
  // T2, w, A]. A topmost one goes to the very front.
  auto& list = w->parent->children;
  if (!IsTopLevel(w)) {
    list.push_back(w);  // new children go to the bottom, as dialogs rely on
    return;
  }
  auto pos = list.begin();
  if (!(w->exStyle & WS_EX_TOPMOST))
    while (pos != list.end() && ((*pos)->exStyle & WS_EX_TOPMOST)) ++pos;
  list.insert(pos, w);
}

void Unlink(WindowRec* w) {
  if (!w->parent) return;
  auto& list = w->parent->children;
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  w->parent = nullptr;
}

// Tells one ancestor after another about w, and each message names w itself, not the window in
// between. The climb ends at a window that is not a child or that has WS_EX_NOPARENTNOTIFY.
void SendParentNotify(WindowRec* w, UINT event) {
  WindowRec* cur = w;
  while (cur && !cur->dead && (cur->style & WS_CHILD) && !(cur->exStyle & WS_EX_NOPARENTNOTIFY)) {
    WindowRec* parent = cur->parent;
    if (!parent || parent->root) break;
    Pin pin(parent);
    CallProc(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(w->ctrlId)),
             reinterpret_cast<LPARAM>(w->self));
    cur = parent;
  }
}

// Lists a window before its children, so the first entry is w itself.
void CollectSubtree(WindowRec* w, std::vector<WindowRec*>& out) {
  out.push_back(w);
  for (WindowRec* c : w->children) CollectSubtree(c, out);
}

bool InSubtree(WindowRec* top, HWND h) {
  for (WindowRec* w = Find(h); w; w = w->parent)
    if (w == top) return true;
  return false;
}

// WM_DESTROY runs from the top down: a parent hears it while its children are still there and can
// be asked for their contents.
void SendDestroyDown(WindowRec* w) {
  Pin pin(w);
  CallProc(w, WM_DESTROY, 0, 0);
  std::vector<WindowRec*> kids = w->children;
  for (WindowRec* c : kids) {
    if (c->dead || c->parent != w) continue;
    // Marks the child before its handler runs, so a DestroyWindow call on it from there returns at
    // once and does not start a second round.
    c->destroying = true;
    SendDestroyDown(c);
  }
}

// WM_NCDESTROY runs from the bottom up, the reverse of SendDestroyDown, so a window gets it after
// its children have had theirs.
void SendNcDestroyUp(WindowRec* w) {
  Pin pin(w);
  std::vector<WindowRec*> kids = w->children;
  for (WindowRec* c : kids) {
    if (c->dead || c->parent != w) continue;
    SendNcDestroyUp(c);
  }
  // Children made during destruction are dropped without messages.
  std::vector<WindowRec*> rest;
  for (WindowRec* c : w->children) CollectSubtree(c, rest);
  w->children.clear();
  for (WindowRec* r : rest) {
    r->parent = nullptr;
    r->dead = true;
  }
  CallProc(w, WM_NCDESTROY, 0, 0);
}

// Ends w and the windows still linked below it without sending messages. From here Find no longer
// returns them. Records without a pin are freed at the end; the others wait for their last Pin to
// go.
void MarkDead(WindowRec* w) {
  NoteScrollBarsGone();
  State& s = S();
  std::vector<WindowRec*> all;
  CollectSubtree(w, all);
  Unlink(w);
  std::vector<WindowRec*> unpinned;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    for (WindowRec* r : all) s.liveIds.erase(r->id);
  }
  for (WindowRec* r : all) {
    r->update.clear();
    r->ncDirty = false;
    r->erase = false;
    r->dead = true;
    // Emptying the lists keeps a pinned record from pointing at children that are about to be
    // freed.
    r->children.clear();
    if (r->cls) --r->cls->liveWindows;
    if (r->pins == 0) unpinned.push_back(r);
  }
  for (WindowRec* r : unpinned) FreeRecord(r);
}

}  // namespace

State& S() {
  // The state is allocated once and not deleted, so destructors that run at program exit can still
  // use it. The language makes the first call run once even when threads race for it.
  static State* state = [] {
    auto* s = new State;
    EnsureRoots(*s);
    return s;
  }();
  return *state;
}

// Keeps the record in memory, not the window alive: a handler can still destroy the window, so
// code must test w->dead after a message. w must not be null.
Pin::Pin(WindowRec* w) : w_(w) { ++w_->pins; }
Pin::~Pin() {
  // The last pin frees a record that died while it was in use; for a living window only the count
  // goes down.
  if (--w_->pins == 0 && w_->dead) FreeRecord(w_);
}

DWORD ThisThreadId() {
  // One system call per thread; later calls read the stored value.
  thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

bool OnGuiThread() {
  // 0 means that no GUI thread is settled yet, and until then each thread passes. The first
  // CreateWindowExW call settles it.
  const DWORD gui = S().guiThread.load();
  return gui == 0 || gui == ThisThreadId();
}

// Only counts and, in debug builds, reports; the function that called it carries on as usual.
void CheckGuiThread(const char* function) {
  if (OnGuiThread()) return;
  ++g_violations;
#ifndef NDEBUG
  std::fprintf(stderr, "qz: %s called off the GUI thread\n", function);
#endif
}

WindowRec* Find(HWND hwnd) {
  uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
  // Ids have 32 bits, so wider values must be refused before the cast: 0x100020000 would otherwise
  // be cut to 0x20000 and could name a real window.
  if (v == 0 || v > 0xFFFFFFFFu) return nullptr;
  State& s = S();
  auto it = s.windows.find(static_cast<uint32_t>(v));
  if (it == s.windows.end() || it->second->dead) return nullptr;
  return it->second.get();
}

// As Find, but without the two roots. Functions that change a window use it, so the desktop cannot
// be moved, destroyed or given properties.
WindowRec* FindWindow(HWND hwnd) {
  WindowRec* w = Find(hwnd);
  return (w && !w->root) ? w : nullptr;
}

WindowRec* RootOf(WindowRec* w) {
  while (w && w->parent && !w->parent->root) w = w->parent;
  return w;
}

// Each window up to the root must have WS_VISIBLE. A chain that ends without reaching a root, as
// after Unlink, counts as hidden.
bool Visible(const WindowRec* w) {
  for (; w && !w->root; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  return w != nullptr;
}

// Lets a hidden window be painted while it is the capture target. Below the target a hidden child
// still hides its own contents, but the styles of the target and its ancestors are not asked.
bool PaintVisible(const WindowRec* w) {
  const WindowRec* target = FindWindow(S().captureTarget);
  if (target) {
    // The captured window and its ancestors count as shown.
    for (const WindowRec* c = w; c && !c->root; c = c->parent) {
      if (c == target) return true;
      if (!(c->style & WS_VISIBLE)) return false;
    }
  }
  return Visible(w);
}

bool EnabledChain(const WindowRec* w) {
  for (; w && !w->root; w = w->parent) {
    if (w->style & WS_DISABLED) return false;
    // Stops after the first window that is not a child, so a disabled owner does not count against
    // the windows it owns.
    if (!(w->style & WS_CHILD)) break;
  }
  return true;
}

// Runs the window procedure directly, with the record pinned for the call. That pin ends on
// return, so a caller that reads w afterwards needs its own.
LRESULT CallProc(WindowRec* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!w || w->dead || !w->proc) return 0;
  Pin pin(w);
  try {
    return w->proc(w->self, msg, wParam, lParam);
  } catch (...) {
    std::fprintf(stderr, "qz: exception escaped the window procedure (message 0x%x)\n", msg);
    // A procedure that throws counts as answering 0, which has effects of its own: for WM_NCCREATE
    // it makes the creation fail.
    return 0;
  }
}

}  // namespace qz::win::detail

using namespace qz::win::detail;

namespace qz::win {

void detail_AssertGuiThread(const char* function) { CheckGuiThread(function); }
uint64_t GuiThreadViolations() { return g_violations.load(); }

namespace testing {

void Reset() {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mu);
    s.guiThread = ThisThreadId();
    s.shutdown = false;
  }
  s.captureTarget = nullptr;
  for (WindowRec* root : {s.desktop, s.messageRoot}) {
    // Bounded: a handler that makes a new window for every one destroyed
    // must not keep this going.
    for (int guard = 0; !root->children.empty() && guard < 100000; ++guard) {
      WindowRec* w = root->children.front();
      // A window that could not be destroyed in the normal way is marked dead directly, so that
      // the loop moves on to the next one.
      if (!DestroyWindow(w->self) && !root->children.empty() && root->children.front() == w) MarkDead(w);
    }
  }
  // Anything still pinned by a running call is no longer reachable.
  std::vector<uint32_t> left;
  for (auto& [id, w] : s.windows)
    if (!w->root && !w->dead) left.push_back(id);
  // Ids are kept instead of pointers because MarkDead can free several records at once; each id is
  // looked up again before use.
  for (uint32_t id : left) {
    auto it = s.windows.find(id);
    if (it != s.windows.end() && !it->second->dead) MarkDead(it->second.get());
  }
  std::deque<QueueItem> dropped;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    // The items are swapped out and destroyed only after the lock is released, so their
    // destructors do not run under it.
    dropped.swap(s.posted);
    // Marked done before notify_all below, so that a thread waiting for its message to be answered
    // can return.
    for (SentItem* item : s.sent) item->done = true;
    s.sent.clear();
    s.quit = false;
    s.quitCode = 0;
  }
  s.cv.notify_all();
  s.classes.erase(std::remove_if(s.classes.begin(), s.classes.end(), [](auto& c) { return !c->system; }),
                  s.classes.end());
  s.registeredMessages.clear();
  s.filters.clear();
  s.timers.clear();
  s.nextThreadTimerId = 1;
  s.active = s.foreground = s.focus = s.capture = nullptr;
  s.pendingPaints = 0;
  s.messageTime = 0;
  s.messagePos = 0;
  s.timerHorizon = UINT64_MAX;
  s.inCrossThreadSend = 0;
  s.hoverTime = 400;
  s.foregroundLockTimeout = 200000;
  ResetInput();
  ResetScreen();
  ResetPaint();
  ResetClipboard();
  qz::clock::SetManual(true, 1000);
}

}  // namespace testing
}  // namespace qz::win

// ---- classes --------------------------------------------------------------

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  CheckGuiThread(__func__);
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  if (!IS_INTRESOURCE(wc->lpszClassName) && !*wc->lpszClassName) return 0;
  if (wc->cbWndExtra < 0 || wc->cbClsExtra < 0 || wc->cbWndExtra > 40000) return 0;
  // Names compare without regard to case, so "Panel" is refused once "PANEL" exists; 0 is the
  // answer to each kind of failure.
  if (FindClass(wc->lpszClassName)) return 0;
  State& s = S();
  auto c = std::make_shared<ClassRec>();
  c->name = NameKey(wc->lpszClassName);
  c->atom = s.nextAtom++;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSm = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  // A menu given by number is not kept, so GetClassInfoExW later reports null for it.
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
  s.classes.push_back(c);
  return c->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) return 0;
  // Zeroed first, because the older structure has no small icon and that field must stay null.
  WNDCLASSEXW ex{};
  ex.cbSize = sizeof(ex);
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  CheckGuiThread(__func__);
  auto c = FindClass(className);
  // Windows that still count on the class block its removal, as do system classes.
  if (!c || c->system || c->liveWindows > 0) return FALSE;
  auto& v = S().classes;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  auto c = FindClass(className);
  if (!c || !wc) return FALSE;
  wc->cbSize = sizeof(*wc);
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  // This pointer and the class name point into the class record itself and become invalid once the
  // class is gone; callers that keep them must copy the text.
  wc->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  wc->lpszClassName = c->name.c_str();
  wc->hIconSm = c->iconSm;
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int count) {
  WindowRec* w = Find(hwnd);
  if (!w || !buffer || count <= 0) return 0;
  const std::wstring& name = w->cls->name;
  // One place is reserved for the terminator: a buffer of 4 turns "Button" into "But" and the
  // result is 3.
  int n = std::min<int>(static_cast<int>(name.size()), count - 1);
  std::wmemcpy(buffer, name.data(), n);
  buffer[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  WindowRec* w = Find(hwnd);
  if (!w) return 0;
  ClassRec& c = *w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.iconSm);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c.clsExtra);
    default: return 0;
  }
}

// The record is shared, so a new cursor or background takes effect for existing windows too.
// GCLP_WNDPROC is different: each window copied the procedure when it was created, so only later
// windows get the new one.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w) return 0;
  ClassRec& c = *w->cls;
  ULONG_PTR old = GetClassLongPtrW(hwnd, index);
  switch (index) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c.iconSm = reinterpret_cast<HICON>(value); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    default: return 0;
  }
  return old;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) return 0;
  State& s = S();
  std::wstring key = name;
  for (auto& ch : key) ch = static_cast<wchar_t>(std::towlower(ch));
  auto it = s.registeredMessages.find(key);
  if (it != s.registeredMessages.end()) return it->second;
  // The first name gets 0xC000, the second 0xC001. Counting the entries is enough for unique ids
  // because single names are not removed; Reset empties the whole map.
  UINT id = 0xC000 + static_cast<UINT>(s.registeredMessages.size());
  if (id > 0xFFFF) return 0;
  s.registeredMessages.emplace(key, id);
  return id;
}

// ---- creation and destruction -----------------------------------------------

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mu);
    // The first thread that creates a window becomes the GUI thread. It is settled before the
    // check below, which would otherwise have nothing to compare with.
    if (s.guiThread == 0) s.guiThread = ThisThreadId();
  }
  CheckGuiThread(__func__);
  auto cls = FindClass(className);
  if (!cls || cls->system) return nullptr;

  WindowRec* parentRec = nullptr;
  WindowRec* owner = nullptr;
  if (parent == HWND_MESSAGE) {
    parentRec = s.messageRoot;
    style &= ~WS_CHILD;
  } else if (parent) {
    parentRec = Find(parent);
    if (!parentRec) return nullptr;
    if (style == 0) style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!(style & WS_CHILD) || parentRec->root) {
      // A parent given without WS_CHILD becomes the owner instead, and a child window passed here
      // is replaced by its top-level window. The new window then hangs directly below a root.
      owner = parentRec->root ? nullptr : RootOf(parentRec);
      parentRec = parentRec == s.messageRoot ? s.messageRoot : s.desktop;
      style &= ~WS_CHILD;
    }
  } else {
    if (style & WS_CHILD) return nullptr;
    parentRec = s.desktop;
  }
  const bool child = (style & WS_CHILD) != 0;
  if (!child) {
    style |= WS_CLIPSIBLINGS;
    // A top-level window that is not a popup gets a caption whether or not it was asked for.
    if (!(style & WS_POPUP)) style |= WS_CAPTION;
  }
  if (x == CW_USEDEFAULT) x = y = child ? 0 : 100;
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : 800;
    height = child ? 0 : 600;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);

  auto rec = std::make_unique<WindowRec>();
  WindowRec* w = rec.get();
  w->id = AllocateId(s);
  w->self = ToHandle(w->id);
  w->cls = cls;
  w->proc = cls->proc;
  const bool showAfter = (style & WS_VISIBLE) != 0;
  // The window starts hidden even when WS_VISIBLE was requested; ShowWindow at the end sets the
  // bit once creation has succeeded. The CREATESTRUCTW still carries the style as requested.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  // The menu argument has two meanings: for a child it carries the control id that GetDlgItem
  // looks for.
  w->ctrlId = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
  w->parent = parentRec;
  w->owner = owner;
  w->rect = {x, y, x + width, y + height};
  w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  w->thread = ThisThreadId();
  ++cls->liveWindows;
  s.windows.emplace(w->id, std::move(rec));
  {
    std::lock_guard<std::mutex> lock(s.mu);
    s.liveIds.insert(w->id);
  }
  PlaceInParent(w);
  if (IsTopLevel(w)) EnsureSurface(w);

  // From here on handlers run and may destroy the window. The pin keeps the record readable for
  // the w->dead tests that follow each message.
  Pin pin(w);
  HWND hwnd = w->self;
  CREATESTRUCTW cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  // 0 from WM_NCCREATE refuses the window. It then gets WM_NCDESTROY alone, without WM_DESTROY,
  // since WM_CREATE was not sent either.
  if (!CallProc(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (!w->dead) {
      w->destroying = true;
      CallProc(w, WM_NCDESTROY, 0, 0);
      MarkDead(w);
    }
    return nullptr;
  }
  if (w->dead) return nullptr;
  // Done between the two messages, so that a WM_CREATE handler can already read the client area
  // and lay out its children.
  RecalcClient(w);
  if (w->dead) return nullptr;
  if (CallProc(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (!w->dead) DestroyWindow(hwnd);
    return nullptr;
  }
  if (w->dead) return nullptr;
  const WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  // Creation does not pass through SetWindowPos, so the first WM_SIZE and WM_MOVE have to be sent
  // by hand.
  CallProc(w, WM_SIZE, kind, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  if (w->dead) return nullptr;
  CallProc(w, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
  if (w->dead) return nullptr;
  SendParentNotify(w, WM_CREATE);
  if (w->dead) return nullptr;
  InvalidateTree(w);
  if (showAfter) ShowWindow(hwnd, SW_SHOW);
  return w->dead ? nullptr : hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  // A handler that destroys its own window again during destruction gets TRUE and nothing else
  // happens.
  if (w->destroying) return TRUE;
  State& s = S();
  Pin pin(w);
  w->destroying = true;

  SendParentNotify(w, WM_DESTROY);

  // Owned popups go first.
  for (WindowRec* root : {s.desktop, s.messageRoot}) {
    std::vector<WindowRec*> owned;
    for (WindowRec* t : root->children)
      if (t->owner == w) owned.push_back(t);
    for (WindowRec* t : owned)
      if (!t->dead) DestroyWindow(t->self);
  }
  if (w->dead) return TRUE;

  if (w->style & WS_VISIBLE) {
    // Hidden first, so the area below is repainted and the window is out of sight before its
    // handlers take it apart.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (w->dead) return TRUE;
  }
  if (s.focus && InSubtree(w, s.focus)) {
    HWND lost = s.focus;
    s.focus = nullptr;
    if (WindowRec* f = Find(lost)) CallProc(f, WM_KILLFOCUS, 0, 0);
  }
  // The focus was dropped before this, so activation is the next to go. It passes to the owner
  // only if that one is visible, enabled and not being destroyed itself.
  if (s.active && InSubtree(w, s.active)) {
    WindowRec* a = Find(s.active);
    s.active = nullptr;
    if (s.foreground == hwnd) s.foreground = nullptr;
    if (a) {
      CallProc(a, WM_NCACTIVATE, FALSE, 0);
      CallProc(a, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    }
    if (w->owner && !w->owner->dead && !w->owner->destroying && Visible(w->owner) && EnabledChain(w->owner))
      SetActiveWindow(w->owner->self);
  }
  if (s.foreground && InSubtree(w, s.foreground)) s.foreground = nullptr;
  if (s.capture && InSubtree(w, s.capture)) ReleaseCapture();
  if (w->dead) return TRUE;

  SendDestroyDown(w);
  if (w->dead) return TRUE;

  std::vector<WindowRec*> all;
  // Collected after WM_DESTROY, whose handlers may have changed the tree, and before
  // SendNcDestroyUp, which empties the lists of children.
  CollectSubtree(w, all);
  for (WindowRec* r : all) {
    KillTimersFor(r->self);
    ForgetInputFor(r);
    ForgetClipboardOwner(r->self);
  }
  SendNcDestroyUp(w);
  if (!w->dead) MarkDead(w);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }
BOOL IsWindowUnicode(HWND hwnd) { return Find(hwnd) != nullptr; }

// ---- window values ------------------------------------------------------------

namespace {

// The window's extra bytes at `index` as a T; 0 when they lie outside.
template <typename T>
T ReadExtra(const WindowRec* w, int index) {
  // The whole value must fit: with 12 extra bytes, a LONG_PTR of 8 bytes at index 8 would need 16,
  // so the answer is 0.
  if (index < 0 || static_cast<size_t>(index) + sizeof(T) > w->extra.size()) return 0;
  T v;
  // Copied byte by byte because the caller chooses the offset, which need not be aligned for T.
  std::memcpy(&v, w->extra.data() + index, sizeof v);
  return v;
}

// Replaces them with `value`; returns what they held (0, nothing written,
// when they lie outside).
template <typename T>
T WriteExtra(WindowRec* w, int index, T value) {
  const T old = ReadExtra<T>(w, index);
  if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= w->extra.size())
    std::memcpy(w->extra.data() + index, &value, sizeof value);
  return old;
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  WindowRec* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      if (w->style & WS_CHILD) return w->parent ? reinterpret_cast<LONG_PTR>(w->parent->self) : 0;
      return w->owner ? reinterpret_cast<LONG_PTR>(w->owner->self) : 0;
    case GWLP_ID: return w->ctrlId;
    // The step through LONG extends the sign, so a style with WS_POPUP set comes back negative,
    // the same as from GetWindowLongW.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default: break;
  }
  return ReadExtra<LONG_PTR>(w, index);
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  CheckGuiThread(__func__);
  WindowRec* w = FindWindow(hwnd);
  if (!w) return 0;
  // The old value is fetched before the change. A result of 0 is therefore ambiguous: it can be a
  // failure or an old value of 0.
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      if (!value) return 0;
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
      if (w->style & WS_CHILD) return 0;
      if (!value) {
        w->owner = nullptr;
      } else {
        WindowRec* o = FindWindow(reinterpret_cast<HWND>(value));
        if (!o || o == w) return 0;
        // The owner is a top-level window even if a child's handle was passed.
        w->owner = RootOf(o);
      }
      return old;
    case GWLP_ID: w->ctrlId = value; return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      Pin pin(w);
      // The handler of WM_STYLECHANGING can edit styleNew, and what it leaves there is stored.
      // Nothing here works out the client area again: after a change of border or scroll bars,
      // call SetWindowPos with SWP_FRAMECHANGED.
      STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      CallProc(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      if (w->dead) return 0;
      if (index == GWL_STYLE) {
        // The child bit cannot change here: SetParent does that.
        w->style = (ss.styleNew & ~WS_CHILD) | (w->style & WS_CHILD);
      } else {
        w->exStyle = ss.styleNew;
      }
      CallProc(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      return old;
    }
    default: break;
  }
  return WriteExtra<LONG_PTR>(w, index, value);
}

LONG GetWindowLongW(HWND hwnd, int index) {
  WindowRec* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC:
    case GWL_HINSTANCE:
    case GWL_HWNDPARENT:
      return 0;  // addresses do not fit: use GetWindowLongPtrW
    case GWL_ID:
    case GWL_STYLE:
    case GWL_EXSTYLE:
    case GWL_USERDATA:
      return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
    default: break;
  }
  return ReadExtra<LONG>(w, index);
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC:
    case GWL_HINSTANCE:
    case GWL_HWNDPARENT:
      return 0;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return static_cast<LONG>(
          SetWindowLongPtrW(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    case GWL_ID:
    case GWL_USERDATA:
      // The value is sign-extended to pointer size, so -1 reads back as -1 through
      // GetWindowLongPtrW too. The upper half of what was stored before is lost.
      return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
    default: break;
  }
  return WriteExtra<LONG>(w, index, value);
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
  WindowRec* w = FindWindow(hwnd);
  if (!w || !name) return FALSE;
  std::wstring key = NameKey(name);
  // An existing entry is overwritten, so a name occurs once per window and lookups can stop at the
  // first match.
  for (auto& [k, v] : w->props)
    if (SameName(k, key.c_str())) {
      v = data;
      return TRUE;
    }
  w->props.emplace_back(std::move(key), data);
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  WindowRec* w = FindWindow(hwnd);
  if (!w || !name) return nullptr;
  std::wstring key = NameKey(name);
  for (auto& [k, v] : w->props)
    if (SameName(k, key.c_str())) return v;
  return nullptr;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  WindowRec* w = FindWindow(hwnd);
  if (!w || !name) return nullptr;
  std::wstring key = NameKey(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (SameName(it->first, key.c_str())) {
      HANDLE v = it->second;
      // Only the entry goes; the handle is returned untouched, and releasing it stays with the
      // caller.
      w->props.erase(it);
      return v;
    }
  return nullptr;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  WindowRec* w = Find(hwnd);
  // An unknown handle still reaches the procedure, unlike in CallProc, and exceptions are not
  // caught here.
  if (!w) return proc(hwnd, msg, wParam, lParam);
  Pin pin(w);
  return proc(hwnd, msg, wParam, lParam);
}

// ---- relations --------------------------------------------------------------------

HWND GetParent(HWND hwnd) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent && !w->parent->root ? w->parent->self : nullptr;
  return w->owner ? w->owner->self : nullptr;
}

// Returns the former parent; for a top-level window that is the desktop's handle. The rect keeps
// its numbers, which are now read in the new parent's coordinates, so callers usually move the
// window afterwards.
HWND SetParent(HWND hwnd, HWND newParent) {
  CheckGuiThread(__func__);
  State& s = S();
  WindowRec* w = FindWindow(hwnd);
  if (!w) return nullptr;
  WindowRec* p = newParent ? (newParent == HWND_MESSAGE ? s.messageRoot : Find(newParent)) : s.desktop;
  if (!p) return nullptr;
  for (WindowRec* a = p; a; a = a->parent)
    if (a == w) return nullptr;  // no cycles
  HWND old = w->parent ? w->parent->self : nullptr;
  const bool wasVisible = Visible(w);
  // Must come before Unlink, while the old parent is still known, so that it repaints the place
  // the window leaves.
  if (w->parent && !w->parent->root && wasVisible) {
    RECT r = w->rect;
    InvalidateClient(w->parent, &r, true, true);
  }
  Unlink(w);
  w->parent = p;
  if (p->root) {
    w->style &= ~WS_CHILD;
    w->owner = nullptr;
  } else {
    w->style |= WS_CHILD;
    w->owner = nullptr;
  }
  PlaceInParent(w);
  if (IsTopLevel(w)) {
    EnsureSurface(w);
  } else if (w->surface) {
    // A child draws without a surface of its own, so the one it had as a top-level window is
    // released here.
    cairo_surface_destroy(w->surface);
    w->surface = nullptr;
  }
  InvalidateTree(w);
  return old;
}

namespace {

const std::vector<WindowRec*>* Siblings(WindowRec* w) { return w->parent ? &w->parent->children : nullptr; }

}  // namespace

HWND GetWindow(HWND hwnd, UINT cmd) {
  WindowRec* w = Find(hwnd);
  if (!w) return nullptr;
  switch (cmd) {
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->self;
    case GW_OWNER: return w->owner ? w->owner->self : nullptr;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      const auto* sib = Siblings(w);
      if (!sib || sib->empty()) return nullptr;
      if (cmd == GW_HWNDFIRST) return sib->front()->self;
      if (cmd == GW_HWNDLAST) return sib->back()->self;
      auto it = std::find(sib->begin(), sib->end(), w);
      if (it == sib->end()) return nullptr;
      // Next means further back in the z-order, since the list runs from top to bottom.
      if (cmd == GW_HWNDNEXT) return (it + 1) == sib->end() ? nullptr : (*(it + 1))->self;
      return it == sib->begin() ? nullptr : (*(it - 1))->self;
    }
    case GW_ENABLEDPOPUP: {
      // Takes the frontmost match, because the desktop's list is in z-order.
      for (WindowRec* t : S().desktop->children)
        if (t->owner == w && Visible(t) && !(t->style & WS_DISABLED)) return t->self;
      return nullptr;
    }
    default: return nullptr;
  }
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    // For a top-level window this is the desktop, where GetParent would give the owner or null.
    case GA_PARENT: return w->parent ? w->parent->self : nullptr;
    case GA_ROOT: return RootOf(w)->self;
    case GA_ROOTOWNER: {
      // Changes between climbing parents and following owners: for a button in a dialog owned by a
      // main window, it goes to the dialog and then to the main window.
      WindowRec* r = RootOf(w);
      while (r->owner) r = RootOf(r->owner);
      return r->self;
    }
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  WindowRec* w = hwnd ? Find(hwnd) : S().desktop;
  if (!w || w->children.empty()) return nullptr;
  return w->children.front()->self;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  WindowRec* p = FindWindow(parent);
  WindowRec* w = FindWindow(hwnd);
  if (!p || !w || p == w) return FALSE;
  // Follows parent links only while the window is a child, so owned popups do not count, and a
  // window is not its own child.
  for (WindowRec* c = w; c && (c->style & WS_CHILD); c = c->parent)
    if (c->parent == p) return TRUE;
  return FALSE;
}

namespace {

// Visits a window before its children. Handles are copied and looked up again after each callback,
// because a callback may destroy windows. A false answer ends the whole walk, not just this level.
bool EnumDown(WindowRec* w, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> kids;
  for (WindowRec* c : w->children) kids.push_back(c->self);
  for (HWND h : kids) {
    WindowRec* c = Find(h);
    if (!c) continue;
    if (!proc(h, lParam)) return false;
    c = Find(h);
    if (c && !EnumDown(c, proc, lParam)) return false;
  }
  return true;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  WindowRec* p = parent ? FindWindow(parent) : S().desktop;
  if (!p) return FALSE;
  EnumDown(p, proc, lParam);
  // TRUE even when the callback ended the walk early.
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> tops;
  for (WindowRec* t : S().desktop->children) tops.push_back(t->self);
  for (HWND h : tops)
    if (Find(h) && !proc(h, lParam)) break;
  return TRUE;
}

HWND GetDesktopWindow() { return S().desktop->self; }

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return FALSE;
  // Sent as a message so that a control with its own procedure can keep the text in its own way.
  // Null is passed on as empty text.
  return CallProc(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int count) {
  // Emptied up front, so the buffer holds a valid string even if the window is unknown or its
  // procedure ignores WM_GETTEXT.
  if (buffer && count > 0) buffer[0] = 0;
  WindowRec* w = FindWindow(hwnd);
  if (!w || !buffer || count <= 0) return 0;
  return static_cast<int>(CallProc(w, WM_GETTEXT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return 0;
  return static_cast<int>(CallProc(w, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowRec* d = FindWindow(dialog);
  if (!d) return nullptr;
  // Direct children only; with duplicate ids the one highest in the z-order wins.
  for (WindowRec* c : d->children)
    if (static_cast<int>(c->ctrlId) == id) return c->self;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  WindowRec* w = FindWindow(hwnd);
  if (!w || !(w->style & WS_CHILD)) return 0;
  return static_cast<int>(w->ctrlId);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageW(item, msg, wParam, lParam) : 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  WindowRec* w = Find(hwnd);
  if (!w) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return w->root ? S().guiThread.load() : w->thread;
}

// ---- the default window procedure ---------------------------------------------------

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowRec* w = FindWindow(hwnd);
  if (!w) return 0;
  State& s = S();
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      // A procedure that handles WM_NCCREATE itself must also answer nonzero, or CreateWindowExW
      // gives up.
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      RECT in = NonClientInsets(w->style, w->exStyle);
      r->left += in.left;
      r->top += in.top;
      // The lower limits matter for a window smaller than its frame: its client area shrinks to
      // nothing instead of turning inside out.
      r->right = std::max(r->left, r->right - in.right);
      r->bottom = std::max(r->top, r->bottom - in.bottom);
      return 0;
    }
    case WM_NCHITTEST: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      POINT o = WindowOriginOnScreen(w);
      // From here on the point is relative to the window's corner, the same terms in which
      // w->client is stored.
      POINT p{pt.x - o.x, pt.y - o.y};
      RECT win{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
      if (!PtInRect(&win, p)) return HTNOWHERE;
      if (PtInRect(&w->client, p)) return HTCLIENT;
      RECT in = NonClientInsets(w->style, w->exStyle);
      const int sb = GetSystemMetrics(SM_CXVSCROLL);
      if ((w->style & WS_VSCROLL) && p.x >= w->client.right && p.x < w->client.right + sb && p.y >= w->client.top &&
          p.y < w->client.bottom)
        return HTVSCROLL;
      if ((w->style & WS_HSCROLL) && p.y >= w->client.bottom && p.y < w->client.bottom + sb &&
          p.x >= w->client.left && p.x < w->client.right)
        return HTHSCROLL;
      // Subtracting the caption height leaves the border: with a border of 1 and a caption of 20,
      // in.top is 21, rows 1 to 20 are caption and row 0 is border.
      if ((w->style & WS_CAPTION) == WS_CAPTION && p.y < w->client.top && p.y >= in.top - GetSystemMetrics(SM_CYCAPTION))
        return HTCAPTION;
      return HTBORDER;
    }
    case WM_NCPAINT:
      DrawNonClient(w);
      return 0;
    case WM_NCACTIVATE:
      SetNcDirty(w);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command and must be masked off before the
      // comparison.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      if ((w->style & WS_CAPTION) == WS_CAPTION) SetNcDirty(w);
      return TRUE;
    case WM_GETTEXT: {
      if (wParam == 0 || !lParam) return 0;
      auto* buf = reinterpret_cast<WCHAR*>(lParam);
      // wParam counts the terminator too, hence the -1; a count of 0 was turned away above, as it
      // would wrap round to a huge number.
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
      std::wmemcpy(buf, w->text.data(), n);
      buf[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls->background;
      if (!brush) return 0;
      uintptr_t v = reinterpret_cast<uintptr_t>(brush);
      // Such small values are not brushes but a system colour index plus one: 6 selects colour 5.
      // The offset keeps colour 0 apart from a null brush.
      if (v >= 1 && v <= 31) brush = GetSysColorBrush(static_cast<int>(v - 1));
      RECT r = w->client;
      OffsetRect(&r, -r.left, -r.top);
      return FillDCRect(reinterpret_cast<HDC>(wParam), r, brush) ? 1 : 0;
    }
    case WM_SETCURSOR: {
      if ((w->style & WS_CHILD) && w->parent && !w->parent->root) {
        // The parent is asked first, and this repeats up the chain, so an outer window can set the
        // cursor for all that it contains.
        if (CallProc(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      }
      if (static_cast<SHORT>(LOWORD(lParam)) == HTCLIENT) {
        if (w->cls->cursor) SetCursor(w->cls->cursor);
        return w->cls->cursor ? TRUE : FALSE;
      }
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return FALSE;
    }
    case WM_MOUSEACTIVATE: {
      if ((w->style & WS_CHILD) && w->parent && !w->parent->root) {
        LRESULT r = CallProc(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    }
    case WM_ACTIVATE:
      // A minimized window does not take the focus when it is activated.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!wp) return 0;
      constexpr UINT kNoClientSize = 0x0800, kNoClientMove = 0x1000;
      // WM_MOVE and WM_SIZE come from here, not from SetWindowPos. A procedure that handles
      // WM_WINDOWPOSCHANGED without passing it on does not get them.
      if (!(wp->flags & kNoClientMove)) {
        CallProc(w, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        if (w->dead) return 0;
      }
      if (!(wp->flags & kNoClientSize)) {
        const WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                            : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                       : SIZE_RESTORED;
        CallProc(w, WM_SIZE, kind, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty pair marks the area as painted; without it the window would stay due for
      // painting and WM_PAINT would come again and again.
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // An unhandled wheel message climbs from parent to parent, so a scrolling container gets it
      // while the pointer is over one of its controls.
      if ((w->style & WS_CHILD) && w->parent && !w->parent->root) return CallProc(w->parent, msg, wParam, lParam);
      return 0;
    case WM_CANCELMODE:
      if (s.capture == hwnd) ReleaseCapture();
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(
          GetSysColorBrush(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE));
    case WM_PRINT:
      if (lParam & PRF_CLIENT) CallProc(w, WM_PRINTCLIENT, wParam, lParam);
      return 0;
    default: return 0;
  }
}
