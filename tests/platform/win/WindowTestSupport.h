// Support for window tests: a fixture that resets the window layer and the
// clock, and a window class that records the messages it gets as short
// strings ("a:CREATE"), with hooks a test can set per window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "win/Clock.h"
#include "win/User.h"
#include "win/UserTesting.h"

namespace qztest {

// The table is built once, on the first call. Only the exact value of a message matches, so
// WM_USER gives "USER" but WM_USER + 1 does not.
inline std::string MessageName(UINT msg) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "CREATE"},         {WM_DESTROY, "DESTROY"},
      {WM_MOVE, "MOVE"},             {WM_SIZE, "SIZE"},
      {WM_ACTIVATE, "ACTIVATE"},     {WM_SETFOCUS, "SETFOCUS"},
      {WM_KILLFOCUS, "KILLFOCUS"},   {WM_PAINT, "PAINT"},
      {WM_ERASEBKGND, "ERASEBKGND"}, {WM_SHOWWINDOW, "SHOWWINDOW"},
      {WM_SETCURSOR, "SETCURSOR"},   {WM_MOUSEACTIVATE, "MOUSEACTIVATE"},
      {WM_WINDOWPOSCHANGING, "POSCHANGING"}, {WM_WINDOWPOSCHANGED, "POSCHANGED"},
      {WM_NCCREATE, "NCCREATE"},     {WM_NCDESTROY, "NCDESTROY"},
      {WM_NCCALCSIZE, "NCCALCSIZE"}, {WM_KEYDOWN, "KEYDOWN"},
      {WM_KEYUP, "KEYUP"},           {WM_CHAR, "CHAR"},
      {WM_TIMER, "TIMER"},           {WM_MOUSEMOVE, "MOUSEMOVE"},
      {WM_LBUTTONDOWN, "LBUTTONDOWN"}, {WM_LBUTTONUP, "LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "RBUTTONDOWN"},
      {WM_MOUSEWHEEL, "MOUSEWHEEL"}, {WM_PARENTNOTIFY, "PARENTNOTIFY"},
      {WM_CAPTURECHANGED, "CAPTURECHANGED"}, {WM_MOUSEHOVER, "MOUSEHOVER"},
      {WM_MOUSELEAVE, "MOUSELEAVE"}, {WM_CLOSE, "CLOSE"},
      {WM_USER, "USER"},             {WM_NCACTIVATE, "NCACTIVATE"},
  };
  auto it = names.find(msg);
  return it != names.end() ? it->second : "0x" + std::to_string(msg);
}

// Records messages of windows made by Make(); messages listed in `quiet`
// are not recorded.
class WindowTest : public ::testing::Test {
 public:
  // Proc is static and has no `this`, so it reaches the running fixture through this pointer. Proc
  // does not test it for null, so it must be set for as long as windows of the test classes can
  // get messages.
  static WindowTest* current;

  struct Info {
    std::string name;
    // A returned value ends the handling and becomes the result of the window procedure;
    // std::nullopt passes the message on to DefWindowProcW.
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> hook;
  };

  std::vector<std::string> log;
  // Entries are made in Proc at WM_NCCREATE or by Hook, and stay after the window is destroyed
  // until TearDown, so the last messages of a window still carry its name.
  std::map<HWND, Info> windows;
  // This set affects the log only: hooks still get these messages. A test that wants to see one of
  // them can erase it from its own fixture's set.
  std::set<UINT> quiet{WM_NCCALCSIZE, WM_NCHITTEST, WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETTEXT, WM_NCPAINT,
                       WM_STYLECHANGING, WM_STYLECHANGED, WM_ENABLE, WM_CANCELMODE, WM_SETCURSOR,
                       WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_SHOWWINDOW, WM_MOVE};
  // Carries the name from Make to Proc, because CreateWindowExW sends creation messages before it
  // returns the handle.
  std::string pendingName;

  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowTest* t = current;
    if (msg == WM_NCCREATE && !t->pendingName.empty()) {
      t->windows[hwnd].name = t->pendingName;
      // Clearing at once keeps a window that is created inside this one's creation messages from
      // taking the same name.
      t->pendingName.clear();
    }
    auto it = t->windows.find(hwnd);
    std::string name = it != t->windows.end() ? it->second.name : "?";
    // The entry is written before the hook or the default handling runs, so messages sent from
    // within them come later in the log.
    if (!t->quiet.count(msg)) t->log.push_back(name + ":" + MessageName(msg));
    if (it != t->windows.end() && it->second.hook) {
      auto hook = it->second.hook;  // the hook may replace itself
      if (auto r = hook(hwnd, msg, wParam, lParam)) return *r;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  void SetUp() override {
    current = this;
    qz::win::testing::Reset();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = L"QzTestWindow";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    ASSERT_NE(RegisterClassExW(&wc), 0);
    // The second class differs by CS_DBLCLKS: Windows sends WM_LBUTTONDBLCLK only to windows whose
    // class has this style, and others get a second WM_LBUTTONDOWN.
    wc.lpszClassName = L"QzTestDblClk";
    wc.style = CS_DBLCLKS;
    ASSERT_NE(RegisterClassExW(&wc), 0);
  }

  void TearDown() override {
    windows.clear();  // hooks refer to the test body's locals
    qz::win::testing::Reset();
    qz::clock::SetManual(false);
    // Cleared after Reset, so that a message sent to a test window during the reset still finds a
    // fixture in Proc.
    current = nullptr;
  }

  // `r` holds edges, not a size: {10, 20, 110, 70} makes a window of 100 x 50 at (10, 20). For a
  // child window the menu argument of CreateWindowExW is its id.
  HWND Make(const std::string& name, HWND parent, RECT r, DWORD style, DWORD exStyle = 0,
            const wchar_t* cls = L"QzTestWindow", int id = 0) {
    pendingName = name;
    HWND h = CreateWindowExW(exStyle, cls, L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    // If creation failed before WM_NCCREATE, the name is still waiting here and would go to the
    // next window.
    pendingName.clear();
    return h;
  }
  HWND Top(const std::string& name, RECT r, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0) {
    return Make(name, nullptr, r, style, exStyle);
  }
  HWND Child(const std::string& name, HWND parent, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, int id = 0) {
    return Make(name, parent, r, style, 0, L"QzTestWindow", id);
  }
  // The window must exist already, so its creation messages are past the hook. An empty function
  // removes the hook.
  void Hook(HWND h, std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> hook) {
    windows[h].hook = std::move(hook);
  }
  // The log since the last call, joined with spaces, keeping only `keep` if given.
  std::string Take(std::set<UINT> keep = {}) {
    std::string out;
    for (auto& e : log) {
      if (!keep.empty()) {
        bool match = false;
        // An entry matches when it ends in the name with a colon just before it. Without the colon
        // test, "a:MOUSEACTIVATE" would match WM_ACTIVATE, as it ends in "ACTIVATE" too; the
        // character before is 'E', so it is left out.
        for (UINT m : keep)
          if (e.size() > MessageName(m).size() &&
              e.compare(e.size() - MessageName(m).size(), std::string::npos, MessageName(m)) == 0 &&
              e[e.size() - MessageName(m).size() - 1] == ':')
            match = true;
        if (!match) continue;
      }
      if (!out.empty()) out += ' ';
      out += e;
    }
    // Entries that `keep` filtered out are dropped as well, so a second call cannot fetch them.
    log.clear();
    return out;
  }
};

inline WindowTest* WindowTest::current = nullptr;

}  // namespace qztest
