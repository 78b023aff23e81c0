/*
 * Checks the window functions through real message traffic: creation, destruction, subclassing,
 * stored values, relations, geometry, z-order and focus. The fixture's Top, Child and Make create
 * labelled windows whose messages are logged as label:MESSAGE, and Take hands back the log and
 * empties it. A bare Take() therefore discards earlier traffic, so that the next one shows what
 * the step in between sent. Messages in quiet stay out of the log until a test erases them from
 * that set. A handler given to Hook answers a message by returning a value, or leaves it alone by
 * returning an empty optional.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "WindowTestSupport.h"
#include "win/User.h"

namespace {

using qztest::WindowTest;

TEST_F(WindowTest, CreationSendsTheHomeSequenceAndChildrenGetDefaults) {
  HWND a = Top("a", {0, 0, 200, 100});
  ASSERT_TRUE(a);
  EXPECT_EQ(Take(), "a:NCCREATE a:CREATE a:SIZE a:ACTIVATE a:SETFOCUS");
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);

  HWND b = Make("b", a, {10, 10, 50, 50}, 0, 0, L"QzTestWindow", 7);
  ASSERT_TRUE(b);
  // A child takes neither activation nor focus; the one message a gets is the notice that a child
  // was created.
  EXPECT_EQ(Take(), "b:NCCREATE b:CREATE b:SIZE a:PARENTNOTIFY");
  // The style was passed as 0; the value read back is WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS |
  // WS_CLIPCHILDREN.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(b, GWL_STYLE)), 0x56000000u);
  EXPECT_EQ(GetParent(b), a);
  EXPECT_EQ(GetDlgCtrlID(b), 7);
  EXPECT_EQ(GetDlgItem(a, 7), b);
  EXPECT_TRUE(IsWindowVisible(b));
  // Handles are small and distinct.
  EXPECT_LE(reinterpret_cast<uintptr_t>(a), 0xFFFFFFFFu);
  EXPECT_NE(a, b);
}

TEST_F(WindowTest, CreationFailsAndCleansUpWhenCreateRefuses) {
  // A window procedure is a plain function pointer, so the lambda below can't capture. The handle
  // travels through a static, which is reset because it would keep its value if the test ran
  // again.
  static HWND seen;
  seen = nullptr;
  HWND parent = Top("p", {0, 0, 100, 100});
  Take();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpszClassName = L"QzRefuses";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    WindowTest::current->log.push_back("r:" + qztest::MessageName(m));
    if (m == WM_CREATE) {
      seen = h;
      // A -1 from WM_CREATE refuses the window: it is then destroyed with the usual messages and
      // CreateWindowExW returns null.
      return -1;
    }
    return DefWindowProcW(h, m, w, l);
  };
  ASSERT_TRUE(RegisterClassExW(&wc));
  HWND r = CreateWindowExW(0, L"QzRefuses", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr, nullptr,
                           nullptr);
  EXPECT_EQ(r, nullptr);
  ASSERT_NE(seen, nullptr);
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_EQ(Take({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}), "r:NCCREATE r:CREATE r:DESTROY r:NCDESTROY");
  EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
  // Unknown class, child without parent.
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExW(0, L"QzTestWindow", L"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

// The owned popup o is finished completely before p gets its WM_DESTROY. Then WM_DESTROY runs from
// parent to child and WM_NCDESTROY from child to parent, so no parent gets its WM_NCDESTROY before
// its children have had theirs.
TEST_F(WindowTest, DestroyGoesOwnedFirstThenDestroyDownAndNcDestroyUp) {
  HWND p = Top("p", {0, 0, 300, 300});
  HWND c1 = Child("c1", p, {0, 0, 100, 100});
  HWND g = Child("g", c1, {0, 0, 50, 50});
  HWND c2 = Child("c2", p, {100, 0, 200, 100});
  HWND o = Make("o", p, {10, 10, 50, 50}, WS_POPUP);  // owned, not a child
  EXPECT_EQ(GetWindow(o, GW_OWNER), p);
  // The timer belongs to c2 and is not killed before the window goes; KillTimer failing later
  // shows that it went with its window.
  ASSERT_TRUE(SetTimer(c2, 1, 100, nullptr));
  Take();
  EXPECT_TRUE(DestroyWindow(p));
  EXPECT_EQ(Take({WM_DESTROY, WM_NCDESTROY}),
            "o:DESTROY o:NCDESTROY p:DESTROY c1:DESTROY g:DESTROY c2:DESTROY "
            "g:NCDESTROY c1:NCDESTROY c2:NCDESTROY p:NCDESTROY");
  for (HWND h : {p, c1, g, c2, o}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(KillTimer(c2, 1));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(WindowTest, WindowDestroyedInsideItsOwnHandlersIsSafe) {
  HWND p = Top("p", {0, 0, 100, 100});
  HWND a = Child("a", p, {0, 0, 50, 50});
  bool afterDestroy = false;
  Hook(a, [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) {
      // A nested send that destroys the window.
      SendMessageW(h, WM_USER + 1, 0, 0);
      afterDestroy = !IsWindow(h);
      EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 0);
      EXPECT_FALSE(SetWindowTextW(h, L"gone"));
      EXPECT_EQ(DefWindowProcW(h, WM_GETTEXTLENGTH, 0, 0), 0);
      return 5;
    }
    if (m == WM_USER + 1) {
      DestroyWindow(h);
      EXPECT_FALSE(IsWindow(h));
      return 0;
    }
    return std::nullopt;
  });
  // A non-zero value is stored first, so the 0 read after destruction can't be mistaken for a
  // value never set.
  SetWindowLongPtrW(a, GWLP_USERDATA, 42);
  EXPECT_EQ(SendMessageW(a, WM_USER, 0, 0), 5);
  EXPECT_TRUE(afterDestroy);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(GetWindow(p, GW_CHILD), nullptr);
  EXPECT_EQ(SendMessageW(a, WM_USER, 0, 0), 0);
}

namespace chain {
// Window procedures get no context pointer of their own, so the chain is kept in namespace-scope
// variables. Each subclass needs the procedure it replaced stored before the next message arrives,
// or it has nowhere to pass it.
std::string trail;
WNDPROC original, previous1, previous2;
LRESULT Sub1(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) trail += "1";
  return CallWindowProcW(previous1, h, m, w, l);
}
LRESULT Sub2(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) trail += "2";
  return CallWindowProcW(previous2, h, m, w, l);
}
}  // namespace chain

TEST_F(WindowTest, SubclassesChainAndRestore) {
  using namespace chain;
  HWND a = Top("a", {0, 0, 50, 50});
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(a, GWLP_WNDPROC));
  previous1 = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Sub1)));
  previous2 = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Sub2)));
  EXPECT_EQ(previous1, original);
  EXPECT_EQ(previous2, &Sub1);
  Take();
  trail.clear();
  SendMessageW(a, WM_USER, 0, 0);
  // The newest subclass runs first, then the one before it, then the original procedure, which
  // logs the message once.
  EXPECT_EQ(trail, "21");
  EXPECT_EQ(Take({WM_USER}), "a:USER");

  // Subclasses come off in reverse order; restoring previous1 first would take Sub2 and Sub1 out
  // together.
  EXPECT_EQ(SetWindowLongPtrW(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous2)),
            reinterpret_cast<LONG_PTR>(&Sub2));
  trail.clear();
  SendMessageW(a, WM_USER, 0, 0);
  EXPECT_EQ(trail, "1");
  SetWindowLongPtrW(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous1));
  trail.clear();
  SendMessageW(a, WM_USER, 0, 0);
  EXPECT_EQ(trail, "");
  EXPECT_EQ(Take({WM_USER}), "a:USER a:USER");
  // Addresses do not fit the 32-bit forms.
  EXPECT_EQ(GetWindowLongW(a, GWL_WNDPROC), 0);
}

TEST_F(WindowTest, StaleNullAndForeignHandlesFailQuietly) {
  HWND dead = Top("d", {0, 0, 10, 10});
  DestroyWindow(dead);
  RECT r{};
  POINT pt{};
  WCHAR text[8] = L"x";
  for (HWND h : {dead, static_cast<HWND>(nullptr), reinterpret_cast<HWND>(0x12345),
                 reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFFFFFFFFFFull))}) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 0);
    EXPECT_FALSE(SetWindowPos(h, nullptr, 0, 0, 5, 5, 0));
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_FALSE(GetWindowRect(h, &r));
    EXPECT_FALSE(GetClientRect(h, &r));
    EXPECT_FALSE(ClientToScreen(h, &pt));
    EXPECT_EQ(GetParent(h), nullptr);
    EXPECT_EQ(SetWindowLongPtrW(h, GWLP_USERDATA, 1), 0);
    EXPECT_EQ(GetPropW(h, L"p"), nullptr);
    EXPECT_EQ(GetWindowTextW(h, text, 8), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(SetTimer(h, 1, 10, nullptr), h ? 0u : 1u);  // a null window makes a thread timer
    // Null is allowed to succeed here, so the result counts only for the other handles.
    EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE) && h);
    EXPECT_EQ(SetFocus(h), nullptr);
    EXPECT_EQ(SetCapture(h), nullptr);
    EXPECT_EQ(GetClassNameW(h, text, 8), 0);
    // With a null window PostMessageW posts to the thread and GetDC gives the screen, so neither
    // is an error.
    if (h) {
      EXPECT_FALSE(PostMessageW(h, WM_USER, 0, 0));
      EXPECT_EQ(GetDC(h), nullptr);
    }
  }
  // -1 marks an error, apart from the 0 that stands for WM_QUIT; it is non-zero, so a message loop
  // must test for it.
  EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
  MSG m;
  EXPECT_EQ(GetMessageW(&m, dead, 0, 0), -1);
}

TEST_F(WindowTest, HandlesAreNotReusedWhileWindowsLive) {
  std::set<HWND> seen;
  HWND keep = Top("k", {0, 0, 10, 10});
  seen.insert(keep);
  for (int i = 0; i < 200; ++i) {
    HWND h = Top("t", {0, 0, 10, 10});
    // insert reports false for a handle seen before, including one whose window is already
    // destroyed.
    EXPECT_TRUE(seen.insert(h).second);
    DestroyWindow(h);
  }
  EXPECT_TRUE(IsWindow(keep));
}

// The extra bytes are one store in either width; a slot that does not fit
// in them answers 0 and writes nothing.
TEST_F(WindowTest, ExtraBytesInEitherWidth) {
  HWND a = Top("a", {0, 0, 10, 10});
  // With an 8-byte LONG_PTR and a 4-byte LONG this is 2 * 8 - 4 = 12, the last offset at which a
  // LONG fits in the 16 extra bytes.
  constexpr int kLast = 2 * sizeof(LONG_PTR) - sizeof(LONG);
  EXPECT_EQ(SetWindowLongW(a, 0, 0x11223344), 0);
  // On a little-endian machine this is the upper half of the first LONG_PTR: -2 is 0xFFFFFFFE, so
  // the wide read gives 0xFFFFFFFE11223344.
  EXPECT_EQ(SetWindowLongW(a, sizeof(LONG), -2), 0);
  EXPECT_EQ(static_cast<ULONGLONG>(GetWindowLongPtrW(a, 0)), 0xFFFFFFFE11223344ull);
  EXPECT_EQ(SetWindowLongW(a, 0, 5), 0x11223344);
  EXPECT_EQ(SetWindowLongW(a, kLast, 7), 0);
  EXPECT_EQ(GetWindowLongW(a, kLast), 7);

  // 13 + 4 and 9 + 8 both reach 17, past the 16 bytes, and -3 names no window value. The reads
  // below show that refused writes left the stored values alone.
  EXPECT_EQ(SetWindowLongW(a, kLast + 1, 8), 0);
  EXPECT_EQ(SetWindowLongPtrW(a, sizeof(LONG_PTR) + 1, 8), 0);
  EXPECT_EQ(SetWindowLongW(a, -3, 8), 0);
  EXPECT_EQ(GetWindowLongW(a, kLast + 1), 0);
  EXPECT_EQ(GetWindowLongW(a, -3), 0);
  EXPECT_EQ(GetWindowLongW(a, kLast), 7);
  EXPECT_EQ(GetWindowLongW(a, 0), 5);
}

TEST_F(WindowTest, WindowValuesPropertiesTextAndClassNames) {
  HWND a = Top("a", {0, 0, 10, 10});
  EXPECT_EQ(SetWindowLongPtrW(a, GWLP_USERDATA, 0x1234567890), 0);
  EXPECT_EQ(GetWindowLongPtrW(a, GWLP_USERDATA), 0x1234567890);
  EXPECT_EQ(SetWindowLongPtrW(a, 0, -7), 0);
  EXPECT_EQ(SetWindowLongPtrW(a, sizeof(LONG_PTR), 9), 0);
  EXPECT_EQ(GetWindowLongPtrW(a, 0), -7);
  EXPECT_EQ(GetWindowLongPtrW(a, sizeof(LONG_PTR)), 9);
  EXPECT_EQ(GetWindowLongPtrW(a, 2 * sizeof(LONG_PTR)), 0);  // past the extra bytes
  Take();
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(a, GWL_STYLE));
  // The fixture keeps these two out of the log, so they are let in to show that the changing
  // message comes before the changed one.
  quiet.erase(WM_STYLECHANGING);
  quiet.erase(WM_STYLECHANGED);
  SetWindowLongPtrW(a, GWL_STYLE, style | WS_BORDER);
  EXPECT_EQ(Take(), "a:0x124 a:0x125");
  EXPECT_TRUE(GetWindowLongPtrW(a, GWL_STYLE) & WS_BORDER);
  SetWindowLongW(a, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindowLongW(a, GWL_EXSTYLE), static_cast<LONG>(WS_EX_TOOLWINDOW));

  int token = 0;
  EXPECT_TRUE(SetPropW(a, L"Owner", &token));
  // Property names compare without case, so one entry is set, read and removed under three
  // spellings.
  EXPECT_EQ(GetPropW(a, L"OWNER"), &token);
  EXPECT_EQ(RemovePropW(a, L"owner"), &token);
  EXPECT_EQ(GetPropW(a, L"Owner"), nullptr);

  EXPECT_TRUE(SetWindowTextW(a, L"Hello world"));
  EXPECT_EQ(GetWindowTextLengthW(a), 11);
  WCHAR buf[6];
  EXPECT_EQ(GetWindowTextW(a, buf, 6), 5);
  EXPECT_STREQ(buf, L"Hello");
  WCHAR cls[5];
  EXPECT_EQ(GetClassNameW(a, cls, 5), 4);
  EXPECT_STREQ(cls, L"QzTe");
}

TEST_F(WindowTest, ClassesRegisterOnceAndStayWhileUsed) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"qztestwindow";  // names compare without case
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  wc.lpszClassName = L"Other";
  // The new name rules out a clash, which leaves the zero cbSize as the reason for refusal.
  wc.cbSize = 0;
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  HWND a = Top("a", {0, 0, 10, 10});
  // A class can't go while a window of it exists; the same call succeeds once a is destroyed.
  EXPECT_FALSE(UnregisterClassW(L"QzTestWindow", nullptr));
  WNDCLASSEXW info{};
  EXPECT_TRUE(GetClassInfoExW(nullptr, L"QzTestDblClk", &info));
  EXPECT_EQ(info.style, CS_DBLCLKS);
  DestroyWindow(a);
  EXPECT_TRUE(UnregisterClassW(L"QzTestWindow", nullptr));
  EXPECT_FALSE(GetClassInfoExW(nullptr, L"QzTestWindow", &info));
}

TEST_F(WindowTest, RelationsFollowZOrderAndParents) {
  HWND p = Top("p", {0, 0, 100, 100});
  HWND a = Child("a", p, {0, 0, 10, 10}, WS_CHILD | WS_VISIBLE, 1);
  HWND b = Child("b", p, {0, 0, 10, 10}, WS_CHILD | WS_VISIBLE, 2);
  HWND c = Child("c", b, {0, 0, 5, 5});
  // The first child created is on top.
  EXPECT_EQ(GetWindow(p, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), b);
  EXPECT_EQ(GetAncestor(c, GA_ROOT), p);
  EXPECT_EQ(GetAncestor(p, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(p, c));
  EXPECT_FALSE(IsChild(a, c));
  std::vector<HWND> order;
  EnumChildWindows(
      p, [](HWND h, LPARAM l) { reinterpret_cast<std::vector<HWND>*>(l)->push_back(h); return TRUE; },
      reinterpret_cast<LPARAM>(&order));
  EXPECT_EQ(order, (std::vector<HWND>{a, b, c}));
  EXPECT_EQ(SetParent(c, a), b);
  EXPECT_EQ(GetParent(c), a);
  // c now sits under a, so putting a under c would close a loop; SetParent refuses with null.
  EXPECT_EQ(SetParent(a, c), nullptr);  // no cycles
  EXPECT_EQ(SendDlgItemMessageW(p, 2, WM_GETTEXTLENGTH, 0, 0), 0);
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(a, &pid), 0u);
  EXPECT_NE(pid, 0u);
}

TEST_F(WindowTest, GeometryMapsThroughFramesAndParents) {
  HWND p = Top("p", {100, 50, 400, 250}, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  RECT r;
  GetClientRect(p, &r);
  const int cap = GetSystemMetrics(SM_CYCAPTION);
  // The frame takes one pixel on each side: 300 - 2 = 298 wide, and the height also loses the
  // caption.
  EXPECT_EQ(r.right, 300 - 2);
  EXPECT_EQ(r.bottom, 200 - 2 - cap);
  HWND c = Child("c", p, {10, 20, 60, 70}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  GetWindowRect(c, &r);
  EXPECT_EQ(r.left, 100 + 1 + 10);
  EXPECT_EQ(r.top, 50 + 1 + cap + 20);
  POINT pt{0, 0};
  ClientToScreen(c, &pt);
  // The window rectangle includes c's own border, and its client origin lies one pixel further in:
  // 111 becomes 112.
  EXPECT_EQ(pt.x, 100 + 1 + 10 + 1);
  EXPECT_EQ(pt.y, 50 + 1 + cap + 20 + 1);
  POINT pts[2] = {{0, 0}, {5, 5}};
  MapWindowPoints(c, p, pts, 2);
  EXPECT_EQ(pts[1].x, 5 + 11);
  EXPECT_EQ(pts[1].y, 5 + 21);
  RECT adj{0, 0, 100, 100};
  AdjustWindowRectEx(&adj, WS_POPUP | WS_CAPTION, FALSE, 0);
  EXPECT_EQ(adj.top, -1 - cap);

  // WM_SIZE and WM_MOVE only for what changed.
  quiet.erase(WM_MOVE);
  Take();
  // SWP_NOSIZE makes the two zeros meaningless; the left edge goes from 10 to 30, so the move
  // alone is reported.
  SetWindowPos(c, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Take({WM_SIZE, WM_MOVE}), "c:MOVE");
  MoveWindow(c, 30, 20, 80, 80, TRUE);
  EXPECT_EQ(Take({WM_SIZE, WM_MOVE}), "c:SIZE");
}

TEST_F(WindowTest, ZOrderKeepsTopmostBandAndHitTestingFollowsIt) {
  HWND a = Top("a", {0, 0, 100, 100});
  HWND b = Top("b", {50, 50, 150, 150});
  EXPECT_EQ(WindowFromPoint({60, 60}), b);
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(GetWindowLongPtrW(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(WindowFromPoint({60, 60}), a);
  // HWND_TOP raises b only among the windows that are not topmost.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(WindowFromPoint({60, 60}), a);  // still below the topmost one
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(WindowFromPoint({60, 60}), b);
  EXPECT_EQ(GetTopWindow(nullptr), b);

  // Children: deepest visible, clipped by the parent's client area.
  HWND c = Child("c", b, {10, 10, 200, 40});  // wider than b
  // The hidden child covers all of b's 100 by 100 client area. WindowFromPoint looks through it,
  // so {55, 55} finds b, while ChildWindowFromPoint returns it unless CWP_SKIPINVISIBLE is given.
  HWND hidden = Child("h", b, {0, 0, 100, 100}, WS_CHILD);
  EXPECT_EQ(WindowFromPoint({70, 70}), c);
  EXPECT_EQ(WindowFromPoint({55, 55}), b);
  EXPECT_EQ(WindowFromPoint({160, 70}), nullptr);  // outside b: c's overhang is clipped away
  EXPECT_EQ(ChildWindowFromPoint(b, {5, 5}), hidden);
  EXPECT_EQ(ChildWindowFromPointEx(b, {5, 5}, CWP_SKIPINVISIBLE), b);
  EXPECT_EQ(ChildWindowFromPoint(b, {500, 5}), nullptr);
  ShowWindow(b, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(c));  // a hidden parent hides its children
  // Hiding b leaves c's own style bit set; IsWindowVisible answers false because it looks at the
  // parents too.
  EXPECT_TRUE(GetWindowLongPtrW(c, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(WindowFromPoint({70, 70}), a);
}

// EnableWindow returns whether the window was disabled before the call, not whether it succeeded:
// the three calls give false, true and true.
TEST_F(WindowTest, EnableWindowReportsThePreviousStateAndDropsFocus) {
  HWND p = Top("p", {0, 0, 100, 100});
  HWND c = Child("c", p, {0, 0, 10, 10});
  SetFocus(c);
  EXPECT_FALSE(EnableWindow(c, FALSE));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(c));
  EXPECT_TRUE(EnableWindow(c, FALSE));
  EXPECT_TRUE(EnableWindow(c, TRUE));
  EXPECT_TRUE(IsWindowEnabled(c));
}

}  // namespace
