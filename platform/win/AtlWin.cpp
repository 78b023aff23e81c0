// Window procedures for CWindowImpl objects, class registration and the
// CWindow members too long to sit in the header.
//
// Each object needs a window procedure of its own, so that a chain of
// subclasses on one window reaches each object in turn. Procedures are
// drawn from a fixed set of functions; one only has to be unique among the
// procedures of this layer on the same window, so the set bounds how many
// objects can be stacked on one window, not how many windows there are.
#include <array>
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "win/AtlWin.h"

namespace ATL::detail {
namespace {

constexpr size_t kThunks = 64;

struct Entry {
  ThunkTarget* target = nullptr;  // null once released
  WNDPROC super = nullptr;        // where a released procedure passes messages
  int depth = 0;                  // calls through this procedure now running
  bool used = false;
  bool removed = false;  // out of the window's chain (or the window is gone): reusable when idle
};

struct Table {
  std::unordered_map<HWND, std::vector<Entry>> windows;
  size_t sweepAt = 64;
};

Table& Thunks() {
  static Table* table = new Table;  // outlives static destructors that may still detach
  return *table;
}

thread_local ThunkTarget* t_creating = nullptr;

// Atoms of the classes registered here, by name (class names ignore case).
std::unordered_map<std::wstring, ATOM>& ClassAtoms() {
  static auto* atoms = new std::unordered_map<std::wstring, ATOM>;
  return *atoms;
}

std::wstring FoldName(LPCWSTR name) {
  std::wstring folded(name);
  for (WCHAR& c : folded) c = static_cast<WCHAR>(std::towlower(c));
  return folded;
}

LRESULT Route(size_t level, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

template <size_t L>
LRESULT Thunk(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Route(L, hwnd, msg, wParam, lParam);
}

template <size_t... I>
constexpr std::array<WNDPROC, sizeof...(I)> MakeThunks(std::index_sequence<I...>) {
  return {&Thunk<I>...};
}

const std::array<WNDPROC, kThunks> kProcs = MakeThunks(std::make_index_sequence<kThunks>());

size_t LevelOf(WNDPROC proc) {
  for (size_t i = 0; i < kThunks; ++i)
    if (kProcs[i] == proc) return i;
  return kThunks;
}

Entry* Lookup(HWND hwnd, size_t level) {
  auto& windows = Thunks().windows;
  auto it = windows.find(hwnd);
  if (it == windows.end() || level >= it->second.size() || !it->second[level].used) return nullptr;
  return &it->second[level];
}

void MaybeFree(HWND hwnd, size_t level) {
  auto& windows = Thunks().windows;
  auto it = windows.find(hwnd);
  if (it == windows.end() || level >= it->second.size()) return;
  Entry& e = it->second[level];
  if (!e.used || e.target || e.depth > 0 || !e.removed) return;
  e = Entry{};
  auto& v = it->second;
  while (!v.empty() && !v.back().used) v.pop_back();
  if (v.empty()) windows.erase(it);
}

// Forgets idle procedures of windows that are gone without their objects
// hearing of it (a WM_NCDESTROY swallowed above them).
void Sweep() {
  auto& windows = Thunks().windows;
  for (auto it = windows.begin(); it != windows.end();) {
    if (::IsWindow(it->first)) {
      ++it;
      continue;
    }
    auto& v = it->second;
    bool busy = false;
    for (Entry& e : v) {
      if (e.depth > 0) busy = true;
      else e = Entry{};
    }
    if (!busy) it = windows.erase(it);
    else ++it;
  }
}

LRESULT Route(size_t level, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Entry* e = Lookup(hwnd, level);
  if (!e) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  ++e->depth;
  LRESULT result;
  if (ThunkTarget* target = e->target) {
    result = target->OnThunkMessage(hwnd, msg, wParam, lParam);
  } else {
    WNDPROC super = e->super;
    result = super ? ::CallWindowProcW(super, hwnd, msg, wParam, lParam) : ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  if ((e = Lookup(hwnd, level)) != nullptr) {  // the table may have moved meanwhile
    --e->depth;
    if (msg == WM_NCDESTROY) e->removed = true;
    MaybeFree(hwnd, level);
  }
  return result;
}

}  // namespace

WNDPROC AcquireThunk(HWND hwnd, ThunkTarget* target, WNDPROC superProc) {
  Table& t = Thunks();
  if (!hwnd || !target) return nullptr;
  if (t.windows.size() >= t.sweepAt) {
    Sweep();
    t.sweepAt = std::max<size_t>(64, 2 * t.windows.size());
  }
  auto& v = t.windows[hwnd];
  size_t level = 0;
  while (level < v.size() && v[level].used) ++level;
  if (level == v.size()) {
    if (level >= kThunks) return nullptr;
    v.emplace_back();
  }
  v[level] = Entry{target, superProc, 0, true, false};
  return kProcs[level];
}

void ReleaseThunk(HWND hwnd, WNDPROC thunk, bool removed) {
  size_t level = LevelOf(thunk);
  Entry* e = Lookup(hwnd, level);
  if (!e) return;
  e->target = nullptr;
  e->removed = e->removed || removed;
  MaybeFree(hwnd, level);
}

bool ThunkReaches(HWND hwnd, WNDPROC thunk, const ThunkTarget* target) {
  Entry* e = Lookup(hwnd, LevelOf(thunk));
  return e && e->target == target;
}

void SetCreatingObject(ThunkTarget* target) { t_creating = target; }

ThunkTarget* TakeCreatingObject() { return std::exchange(t_creating, nullptr); }

LRESULT StartWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ThunkTarget* target = TakeCreatingObject();
  WNDPROC thunk = target ? target->OnThunkStart(hwnd) : nullptr;
  if (!thunk) return ::DefWindowProcW(hwnd, msg, wParam, lParam);  // made without an object
  ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(thunk));
  return thunk(hwnd, msg, wParam, lParam);
}

ATOM RegisteredAtom(LPCWSTR name) {
  auto it = ClassAtoms().find(FoldName(name));
  return it == ClassAtoms().end() ? 0 : it->second;
}

void RememberAtom(LPCWSTR name, ATOM atom) { ClassAtoms()[FoldName(name)] = atom; }

}  // namespace ATL::detail

namespace ATL {

ATOM CWndClassInfo::Register(WNDPROC* superProc) {
  if (!superProc) return 0;
  LPCWSTR name = m_wc.lpszClassName;
  if (!name || !*name) {
    if (!m_szAutoName[0]) std::swprintf(m_szAutoName, 32, L"ATL:%p", static_cast<void*>(this));
    name = m_szAutoName;
  }
  // Atoms are never reused, so a remembered one is good while it still names this class.
  auto stillOurs = [name](ATOM atom) {
    WNDCLASSEXW known{};
    return atom && ::GetClassInfoExW(nullptr, MAKEINTATOM(atom), &known) && known.lpszClassName &&
           known.lpfnWndProc == detail::StartWindowProc && detail::FoldName(known.lpszClassName) == detail::FoldName(name);
  };

  WNDPROC previous = ::DefWindowProcW;
  WNDCLASSEXW wc = m_wc;
  wc.cbSize = sizeof(wc);
  if (m_lpszOrigName) {
    WNDCLASSEXW original{};
    if (!::GetClassInfoExW(nullptr, m_lpszOrigName, &original)) return 0;
    previous = original.lpfnWndProc;
    wc.style = original.style;
    wc.cbClsExtra = original.cbClsExtra;
    wc.cbWndExtra = original.cbWndExtra;
    wc.hIcon = original.hIcon;
    wc.hCursor = original.hCursor;
    wc.hbrBackground = original.hbrBackground;
    wc.hIconSm = original.hIconSm;
  } else if (m_lpszCursorID) {
    wc.hCursor = ::LoadCursorW(m_bSystemCursor ? nullptr : wc.hInstance, m_lpszCursorID);
  }
  pWndProc = previous;

  if (!stillOurs(m_atom)) {
    wc.lpfnWndProc = detail::StartWindowProc;
    wc.lpszClassName = name;
    m_atom = ::RegisterClassExW(&wc);
    // Another class record of the same name may have registered it first.
    if (!m_atom) m_atom = detail::RegisteredAtom(name);
    if (!stillOurs(m_atom)) {
      m_atom = 0;
      return 0;
    }
    detail::RememberAtom(name, m_atom);
  }
  *superProc = previous;
  return m_atom;
}

BOOL CWindow::ModifyBits(int index, DWORD remove, DWORD add, UINT flags) {
  if (!::IsWindow(m_hWnd)) return FALSE;
  const DWORD old = static_cast<DWORD>(::GetWindowLongW(m_hWnd, index));
  const DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLongW(m_hWnd, index, static_cast<LONG>(now));
  if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

BOOL CWindow::ResizeClient(int width, int height, BOOL repaint) {
  RECT rc;
  if (!::GetClientRect(m_hWnd, &rc)) return FALSE;
  if (width != -1) rc.right = width;
  if (height != -1) rc.bottom = height;
  ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
  return ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL CWindow::CenterWindow(HWND center) {
  if (!::IsWindow(m_hWnd)) return FALSE;
  const bool child = (GetStyle() & WS_CHILD) != 0;
  RECT self;
  ::GetWindowRect(m_hWnd, &self);
  RECT area{}, target{};
  if (child) {
    HWND parent = ::GetParent(m_hWnd);
    if (!center || !::IsWindow(center)) center = parent;
    ::GetClientRect(parent, &area);
    ::GetWindowRect(center, &target);
    POINT corners[2] = {{target.left, target.top}, {target.right, target.bottom}};
    ::MapWindowPoints(nullptr, parent, corners, 2);
    target = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  } else {
    if (!center) center = ::GetWindow(m_hWnd, GW_OWNER);
    if (center && (!::IsWindowVisible(center) || ::IsIconic(center))) center = nullptr;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(center ? center : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    area = mi.rcWork;
    if (center) ::GetWindowRect(center, &target);
    else target = area;
  }
  const int w = self.right - self.left, h = self.bottom - self.top;
  int x = (target.left + target.right) / 2 - w / 2;
  int y = (target.top + target.bottom) / 2 - h / 2;
  if (!child) {
    if (x + w > area.right) x = area.right - w;
    if (x < area.left) x = area.left;
    if (y + h > area.bottom) y = area.bottom - h;
    if (y < area.top) y = area.top;
  }
  return ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWindow CWindow::GetTopLevelWindow() const {
  HWND top = ::IsWindow(m_hWnd) ? m_hWnd : nullptr;
  for (int guard = 0; top && guard < 10000; ++guard) {
    HWND next = (::GetWindowLongW(top, GWL_STYLE) & WS_CHILD) ? ::GetParent(top) : ::GetWindow(top, GW_OWNER);
    if (!next) break;
    top = next;
  }
  return CWindow(top);
}

CWindow CWindow::GetTopLevelParent() const {
  HWND top = ::IsWindow(m_hWnd) ? m_hWnd : nullptr;
  for (int guard = 0; top && guard < 10000; ++guard) {
    HWND next = ::GetParent(top);
    if (!next) break;
    top = next;
  }
  return CWindow(top);
}

void CWindow::SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam, BOOL deep) const {
  std::vector<HWND> children;
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) {
    if (!::IsWindow(c)) continue;  // gone while an earlier sibling was handled
    ::SendMessageW(c, msg, wParam, lParam);
    if (deep) CWindow(c).SendMessageToDescendants(msg, wParam, lParam, TRUE);
  }
}

int CWindow::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLengthW(m_hWnd);
  std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
  text = CString(buffer.data(), copied);
  return copied;
}

}  // namespace ATL
