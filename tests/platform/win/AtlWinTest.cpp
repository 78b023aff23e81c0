// CWindowImpl: subclass chains, reflection, the end of a window's life and
// class registration; CWindow wrappers on good and stale handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "win/AtlWin.h"
#include "win/Input.h"
#include "win/Pump.h"

namespace {

using qztest::WindowTest;

// Points at the running fixture's vector and is null otherwise, so a handler that runs outside a
// test logs nothing instead of writing to a vector that is gone.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
  if (g_trace) g_trace->push_back(s);
}

// Logs every message number it sees under its name; handles WM_USER + n
// when told to.
class Sub : public CWindowImpl<Sub> {
 public:
  // The default of 0 equals neither message in the map, so such an object logs and passes
  // everything on.
  explicit Sub(std::string name, UINT handles = 0) : name_(std::move(name)), handles_(handles) {}
  BEGIN_MSG_MAP(Sub)
    MESSAGE_HANDLER(WM_USER, OnUser)
    MESSAGE_HANDLER(WM_USER + 1, OnUser)
  END_MSG_MAP()

  LRESULT OnUser(UINT msg, WPARAM, LPARAM, BOOL& handled) {
    // Logged before the decision, so the trace names each object a message reached, including
    // those that declined it.
    Trace(name_);
    if (msg != handles_) {
      // The map assumes a called handler has handled the message; clearing the flag lets the
      // search go on and finally hands the message to the previous procedure.
      handled = FALSE;
      return 0;
    }
    // WM_USER + 1 gives 101, which cannot be mistaken for the 0 of default processing.
    return 100 + static_cast<LRESULT>(msg - WM_USER);
  }

 private:
  std::string name_;
  UINT handles_;
};

class AtlWinTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_trace = &trace;
    quiet.insert({WM_PAINT, WM_ERASEBKGND, WM_SIZE, WM_CREATE, WM_NCCREATE, WM_PARENTNOTIFY, WM_GETICON});
  }
  void TearDown() override {
    // The base class is torn down while the trace is still connected, so handlers that run
    // meanwhile have a live vector. The pointer has to be cleared afterwards, since the vector
    // goes with the fixture.
    WindowTest::TearDown();
    g_trace = nullptr;
  }
  // Returns the entries separated by spaces and empties the trace, so each call covers just what
  // happened since the one before. Tests also call it for the clearing alone.
  std::string Joined() {
    std::string out;
    for (auto& s : trace) out += (out.empty() ? "" : " ") + s;
    trace.clear();
    return out;
  }
  std::vector<std::string> trace;
};

TEST_F(AtlWinTest, StackedSubclassesChainAndUnsubclassInReverse) {
  HWND w = Top("w", {0, 0, 50, 50});
  // The window's own procedure, kept to prove that it is back once the last object has left.
  const LONG_PTR original = GetWindowLongPtrW(w, GWLP_WNDPROC);
  Sub a("a"), b("b");
  ASSERT_TRUE(a.SubclassWindow(w));
  ASSERT_TRUE(b.SubclassWindow(w));
  EXPECT_FALSE(a.SubclassWindow(w)) << "an object takes one window";

  // Unhandled: b, then a, then the class procedure.
  EXPECT_EQ(SendMessageW(w, WM_USER + 2, 0, 0), 0);
  Take();
  SendMessageW(w, WM_USER, 0, 0);
  EXPECT_EQ(Joined(), "b a");
  EXPECT_EQ(Take({WM_USER}), "w:USER");

  // Handled by the lower one: the class procedure never sees it.
  Sub c("c", WM_USER + 1);
  // Joins above b and leaves at once, which must put b's procedure back; the steps below need b to
  // be the topmost again.
  ASSERT_TRUE(c.SubclassWindow(w));
  ASSERT_TRUE(c.UnsubclassWindow());
  EXPECT_EQ(c.m_hWnd, nullptr);

  // a cannot leave while b sits above it.
  EXPECT_EQ(a.UnsubclassWindow(), nullptr);
  EXPECT_EQ(b.UnsubclassWindow(), w);
  // b restored what it found when it subclassed the window, and that was a's procedure.
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(a.GetWindowProc()));
  SendMessageW(w, WM_USER, 0, 0);
  EXPECT_EQ(Joined(), "a");
  Take();
  EXPECT_EQ(a.UnsubclassWindow(), w);
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), original);
  SendMessageW(w, WM_USER, 0, 0);
  EXPECT_EQ(Joined(), "");
  EXPECT_EQ(Take({WM_USER}), "w:USER");

  // A handler that handles stops the chain and gives the answer.
  Sub d("d"), e("e", WM_USER + 1);
  ASSERT_TRUE(d.SubclassWindow(w));
  ASSERT_TRUE(e.SubclassWindow(w));
  // 101 is 100 plus the message's distance from WM_USER. d sits below e and does not appear in the
  // trace, because e's answer ended the chain.
  EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 101);
  EXPECT_EQ(Joined(), "e");
  EXPECT_EQ(Take({WM_USER + 1}), "");
  EXPECT_EQ(e.UnsubclassWindow(), w);
  EXPECT_EQ(d.UnsubclassWindow(), w);
}

TEST_F(AtlWinTest, SubclassRefusesBadHandlesAndForeignProcAbove) {
  Sub a("a");
  EXPECT_FALSE(a.SubclassWindow(nullptr));
  EXPECT_FALSE(a.SubclassWindow(reinterpret_cast<HWND>(0x7777)));
  EXPECT_EQ(a.UnsubclassWindow(), nullptr);

  // A plain subclass installed above the object: the object cannot leave
  // unless forced; forcing puts the object's previous procedure back.
  HWND w = Top("w", {0, 0, 50, 50});
  const LONG_PTR original = GetWindowLongPtrW(w, GWLP_WNDPROC);
  ASSERT_TRUE(a.SubclassWindow(w));
  // Static because a lambda that becomes a WNDPROC cannot capture; it has to reach the next
  // procedure through storage that outlives the call.
  static WNDPROC below = nullptr;
  // Has to be read before the replacement below, while a's procedure is still the installed one.
  below = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC));
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) {
                      if (m == WM_USER) Trace("plain");
                      return CallWindowProcW(below, h, m, wp, lp);
                    }));
  SendMessageW(w, WM_USER, 0, 0);
  EXPECT_EQ(Joined(), "plain a");
  EXPECT_EQ(a.UnsubclassWindow(), nullptr);
  // Forcing writes back the procedure a had saved, which lies below both. The plain procedure
  // therefore drops out of the window's chain together with a.
  EXPECT_EQ(a.UnsubclassWindow(TRUE), w);
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), original);
  // The plain procedure still holds the object's old procedure: calling it
  // passes straight on to the class procedure.
  Take();
  CallWindowProcW(below, w, WM_USER, 0, 0);
  EXPECT_EQ(Joined(), "");
  EXPECT_EQ(Take({WM_USER}), "w:USER");
}

// A window that records its end.
class Life : public CWindowImpl<Life> {
 public:
  // With this set the object must come from new and belong to no one else. Objects on the stack or
  // in a unique_ptr have to clear it before their window ends, or they would be destroyed twice.
  bool deleteOnFinal = true;
  bool destroyOnClick = false;
  bool deleteOnClick = false;
  // Starts as neither null nor a real handle, so a final call that never came cannot pass for one
  // that did.
  HWND seenInFinal = reinterpret_cast<HWND>(1);

  BEGIN_MSG_MAP(Life)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_NCDESTROY, OnNcDestroy)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnDown)
    MESSAGE_HANDLER(WM_USER, OnUser)
  END_MSG_MAP()

  LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    Trace("destroy");
    // Both handlers for the window's end only log and then decline, so the normal processing of
    // the message still takes place.
    handled = FALSE;
    return 0;
  }
  LRESULT OnNcDestroy(UINT, WPARAM, LPARAM, BOOL& handled) {
    Trace("ncdestroy");
    handled = FALSE;
    return 0;
  }
  LRESULT OnDown(UINT, WPARAM, LPARAM, BOOL& handled) {
    Trace("down");
    // WM_DESTROY and WM_NCDESTROY are delivered inside this call, yet the members read after it
    // must still exist. That holds only because the final message, which may delete the object,
    // waits for this handler to return.
    if (destroyOnClick) DestroyWindow();
    if (deleteOnClick) {
      delete this;
      return 0;  // nothing of the object may be touched now
    }
    Trace("down-end");
    handled = FALSE;
    return 0;
  }
  LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL&) {
    Trace("user");
    return 5;
  }
  void OnFinalMessage(HWND hwnd) override {
    // Tells whether the object had already let go of its handle when the final call came; the
    // handle is then available only through the parameter.
    Trace(m_hWnd == nullptr ? "final" : "final-attached");
    seenInFinal = hwnd;
    // Must stay the last statement, since no member may be read after it.
    if (deleteOnFinal) delete this;
  }
};

TEST_F(AtlWinTest, NcDestroyDetachesThenFinalMessageMayDeleteTheObject) {
  // Nothing deletes this object here: it deletes itself in OnFinalMessage. After DestroyWindow the
  // pointer dangles, so the checks use only the saved handle and the trace.
  auto* life = new Life;
  HWND h = life->Create(nullptr, CRect(0, 0, 40, 40), L"life", WS_POPUP | WS_VISIBLE);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(life->m_hWnd, h);
  ASSERT_TRUE(DestroyWindow(h));
  EXPECT_EQ(Joined(), "destroy ncdestroy final");
  EXPECT_FALSE(IsWindow(h));

  // Kept alive to look at: the handle it was given, and no handle kept.
  Life kept;
  // Needed because the object lives on the stack and is inspected after its window has gone.
  kept.deleteOnFinal = false;
  HWND k = kept.Create(nullptr, CRect(0, 0, 40, 40), nullptr, WS_POPUP);
  ASSERT_TRUE(kept.DestroyWindow());
  EXPECT_EQ(kept.seenInFinal, k);
  EXPECT_EQ(kept.m_hWnd, nullptr);
  Joined();
  // The object can make a new window afterwards.
  EXPECT_NE(kept.Create(nullptr, CRect(0, 0, 10, 10), nullptr, WS_POPUP), nullptr);
  // Ends the second window while the object is still whole, before it leaves scope.
  kept.DestroyWindow();
}

TEST_F(AtlWinTest, WindowDestroyedInsideItsOwnClickHandler) {
  auto* life = new Life;
  life->destroyOnClick = true;
  HWND h = life->Create(nullptr, CRect(10, 10, 60, 60), nullptr, WS_POPUP | WS_VISIBLE);
  ASSERT_NE(h, nullptr);
  // The point lies inside the window, which covers 10 to 60 in both directions.
  qz::win::input::Click({20, 20});
  // The final call waits until the click handler has returned.
  EXPECT_EQ(Joined(), "down destroy ncdestroy down-end final");
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(AtlWinTest, ObjectDeletedWhileItsWindowLivesLeavesTheWindowWorking) {
  HWND w = Top("w", {10, 10, 60, 60});
  const LONG_PTR original = GetWindowLongPtrW(w, GWLP_WNDPROC);
  {
    auto* life = new Life;
    life->deleteOnClick = true;
    ASSERT_TRUE(life->SubclassWindow(w));
    qz::win::input::Click({20, 20});  // deletes itself inside the handler
  }
  EXPECT_EQ(Joined(), "down");
  // Nothing was stacked above the object, so its destructor could hand the window back to its own
  // procedure.
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), original);
  Take();
  // A Life still attached would log and answer 5; the 0 shows that the message went past it.
  EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 0);
  EXPECT_EQ(Take({WM_USER}), "w:USER");

  // Deleted from outside, below another object: the chain keeps working.
  auto* lower = new Life;
  Sub upper("upper");
  ASSERT_TRUE(lower->SubclassWindow(w));
  ASSERT_TRUE(upper.SubclassWindow(w));
  // upper still holds lower's procedure as its next one, so that procedure must remain callable
  // and pass messages on without touching the deleted object.
  delete lower;
  SendMessageW(w, WM_USER, 0, 0);
  EXPECT_EQ(Joined(), "upper");
  EXPECT_EQ(Take({WM_USER}), "w:USER");
  EXPECT_EQ(upper.UnsubclassWindow(), w);
  DestroyWindow(w);
  // Had anything of the deleted Life still been listening, the window's end would have logged
  // destroy and ncdestroy.
  EXPECT_EQ(Joined(), "");
}

TEST_F(AtlWinTest, ObjectsOnManyWindowsAndDeepStacks) {
  // Many windows at once: procedures are per window, not per process.
  std::vector<std::unique_ptr<Life>> lives;
  for (int i = 0; i < 300; ++i) {
    lives.push_back(std::make_unique<Life>());
    // The unique_ptr owns the object, so it must not also delete itself when its window ends.
    lives.back()->deleteOnFinal = false;
    ASSERT_NE(lives.back()->Create(nullptr, CRect(0, 0, 5, 5), nullptr, WS_POPUP), nullptr) << i;
  }
  // The answer of 5 comes from the object's own OnUser, so each window must lead to a working
  // object even with 300 alive together.
  for (auto& l : lives) EXPECT_EQ(l->SendMessage(WM_USER), 5);
  Joined();
  // One window takes a bounded stack of objects, and says so when full.
  HWND w = Top("w", {0, 0, 5, 5});
  std::vector<std::unique_ptr<Sub>> hooks;
  bool refused = false;
  for (int i = 0; i < 100 && !refused; ++i) {
    hooks.push_back(std::make_unique<Sub>("h"));
    // The loop ends at the first refusal; the limit of 100 keeps it finite should none come.
    refused = !hooks.back()->SubclassWindow(w);
  }
  EXPECT_TRUE(refused);
  // The refused object is in the vector too, so a size of 32 means that 31 were accepted.
  EXPECT_GE(hooks.size(), 32u);
  // The last object was refused and holds no window, so it is dropped before the unwinding.
  hooks.pop_back();
  // Goes from the top down, since an object cannot leave while another sits above it.
  while (!hooks.empty()) {
    EXPECT_EQ(hooks.back()->UnsubclassWindow(), w);
    hooks.pop_back();
  }
}

// ---- reflection ----------------------------------------------------------------

class Parent : public CWindowImpl<Parent, CWindow, CFrameWinTraits> {
 public:
  DECLARE_WND_CLASS(L"AtlTestParent")
  BEGIN_MSG_MAP(Parent)
    MESSAGE_HANDLER(WM_USER, OnUser)
    REFLECT_NOTIFICATIONS()
    MESSAGE_HANDLER(WM_COMMAND, OnCommand)
  END_MSG_MAP()
  LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
  // Placed after the reflection entry in the map, so it gets commands that were not reflected,
  // such as one from a menu, which names no control window.
  LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, BOOL&) {
    Trace("parent-command " + std::to_string(LOWORD(wParam)));
    return 0;
  }
};

// Records the reflected message it received last and answers 0x77, so that a test can tell the
// child's answer from one the parent gave. Its range starts at OCM__BASE, the offset that
// reflection adds to the original message number.
class Control : public CWindowImpl<Control> {
 public:
  BEGIN_MSG_MAP(Control)
    MESSAGE_RANGE_HANDLER(OCM__BASE, OCM__BASE + 0x3FF, OnReflected)
  END_MSG_MAP()
  LRESULT OnReflected(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    last = msg;
    lastLParam = lParam;
    if (msg == OCM_CTLCOLORSTATIC) {  // leave it to the default answer
      handled = FALSE;
      return 0;
    }
    return 0x77;
  }
  UINT last = 0;
  LPARAM lastLParam = 0;
};

// Handles nothing itself: a reflected message is turned back into the original one and given to
// the default procedure.
class ControlWithDefault : public CWindowImpl<ControlWithDefault> {
 public:
  BEGIN_MSG_MAP(ControlWithDefault)
    DEFAULT_REFLECTION_HANDLER()
  END_MSG_MAP()
};

TEST_F(AtlWinTest, ParentReflectsNotificationsToTheChildThatSentThem) {
  Parent parent;
  ASSERT_NE(parent.Create(nullptr, CRect(0, 0, 200, 200), L"parent"), nullptr);
  EXPECT_EQ(parent.GetStyle() & (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN)
      << "a style of 0 takes the traits'";
  Control child;
  // A style of 0 takes the control traits' style here, and the last argument becomes the control's
  // id, which several messages below use to find the child.
  HWND c = child.Create(parent, CRect(0, 0, 50, 50), nullptr, 0, 0, 7);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(child.GetStyle(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  EXPECT_EQ(child.GetDlgCtrlID(), 7);

  NMHDR hdr{c, 7, static_cast<UINT>(-530)};
  DRAWITEMSTRUCT draw{};
  draw.hwndItem = c;
  MEASUREITEMSTRUCT measure{};
  measure.CtlID = 7;
  DELETEITEMSTRUCT del{};
  del.hwndItem = c;
  COMPAREITEMSTRUCT cmp{};
  cmp.hwndItem = c;
  // The expected number is 0x2000 plus the message, so WM_NOTIFY, 0x004E, becomes 0x204E. The
  // child is found differently by message: through the handle in the structure, through lParam
  // itself, or by id 7. WM_MEASUREITEM carries only the id, and a WM_PARENTNOTIFY for a click has
  // a position in lParam, so its id comes from the high word of wParam.
  struct Case {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    UINT reflected;
  } cases[] = {
      {WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&hdr), 0x204E},
      {WM_COMMAND, MAKEWPARAM(7, 0), reinterpret_cast<LPARAM>(c), 0x2111},
      {WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 7), reinterpret_cast<LPARAM>(c), 0x2210},
      {WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 7), MAKELPARAM(3, 3), 0x2210},
      {WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&draw), 0x202B},
      {WM_MEASUREITEM, 7, reinterpret_cast<LPARAM>(&measure), 0x202C},
      {WM_DELETEITEM, 7, reinterpret_cast<LPARAM>(&del), 0x202D},
      {WM_COMPAREITEM, 7, reinterpret_cast<LPARAM>(&cmp), 0x2039},
      {WM_VKEYTOITEM, 0, reinterpret_cast<LPARAM>(c), 0x202E},
      {WM_CHARTOITEM, 0, reinterpret_cast<LPARAM>(c), 0x202F},
      {WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(c), 0x2114},
      {WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(c), 0x2115},
      {WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(c), 0x2135},
      {WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(c), 0x2133},
  };
  for (const Case& k : cases) {
    // Cleared each time so that a message that was not reflected cannot pass on the number left by
    // the previous case.
    child.last = 0;
    EXPECT_EQ(parent.SendMessage(k.msg, k.wParam, k.lParam), 0x77) << std::hex << k.msg;
    EXPECT_EQ(child.last, k.reflected) << std::hex << k.msg;
    EXPECT_EQ(child.lastLParam, k.lParam) << std::hex << k.msg;
  }
  EXPECT_EQ(Joined(), "");

  // No child named, or a stale one: not reflected; the parent's own
  // handlers after the reflection entry see the message.
  NMHDR stale{reinterpret_cast<HWND>(0x5555), 1, 1};
  child.last = 0;
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&stale)), 0);
  // A null header pointer has to be survived as well; there is no child to read from it.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 1, 0), 0);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(40, 0), 0);  // from a menu
  EXPECT_EQ(child.last, 0u);
  EXPECT_EQ(Joined(), "parent-command 40");

  // A reflected message the control leaves alone gets the default answer.
  ControlWithDefault plain;
  HWND p = plain.Create(parent, CRect(60, 0, 90, 30));
  HDC dc = GetDC(p);
  // Asked for directly with the same DC and window, to have the default answer to compare with.
  const LRESULT direct = DefWindowProcW(p, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(p));
  // Makes a round trip: the parent sends it on as OCM_CTLCOLORSTATIC, and the child's map turns it
  // back into WM_CTLCOLORSTATIC for the default procedure.
  EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(p)), direct);
  ReleaseDC(p, dc);
  // Destroying the parent destroys its children too, so the child objects are detached before they
  // leave scope.
  parent.DestroyWindow();
  EXPECT_EQ(child.m_hWnd, nullptr);
}

// Passes the notifications it gets to its parent window and returns the parent's answer; other
// messages stay with it.
class Forwarder : public CWindowImpl<Forwarder> {
 public:
  BEGIN_MSG_MAP(Forwarder)
    FORWARD_NOTIFICATIONS()
  END_MSG_MAP()
};

// Its map is searched from top to bottom and the first entry that handles a message ends the
// search, so the entries with both id and code stand above the ones that match only one of the
// two.
class Receiver : public CWindowImpl<Receiver, CWindow, CFrameWinTraits> {
 public:
  BEGIN_MSG_MAP(Receiver)
    NOTIFY_HANDLER(3, 42, OnNotify3)
    NOTIFY_CODE_HANDLER(42, OnNotifyAny)
    COMMAND_HANDLER(5, 9, OnCommand59)
    COMMAND_ID_HANDLER(5, OnCommand5)
    COMMAND_CODE_HANDLER(9, OnCode9)
  END_MSG_MAP()
  LRESULT OnNotify3(int id, LPNMHDR hdr, BOOL&) {
    Trace("notify3:" + std::to_string(id));
    return 3;
  }
  LRESULT OnNotifyAny(int id, LPNMHDR hdr, BOOL&) {
    Trace("notify-any:" + std::to_string(hdr->idFrom));
    return 4;
  }
  LRESULT OnCommand59(WORD code, WORD id, HWND, BOOL& handled) {
    Trace("cmd59");
    handled = FALSE;  // lets the next entry have it
    return 0;
  }
  LRESULT OnCommand5(WORD code, WORD id, HWND ctl, BOOL&) {
    Trace("cmd5:" + std::to_string(code));
    return 0;
  }
  LRESULT OnCode9(WORD, WORD id, HWND, BOOL&) {
    Trace("code9:" + std::to_string(id));
    return 0;
  }
};

TEST_F(AtlWinTest, MapEntriesMatchInOrderAndForwardingReachesTheParent) {
  Receiver parent;
  ASSERT_NE(parent.Create(nullptr, CRect(0, 0, 100, 100), nullptr, WS_POPUP), nullptr);
  Forwarder child;
  HWND c = child.Create(parent, CRect(0, 0, 10, 10));
  // Both carry code 42, so only the id decides: 3 matches the first entry, 8 falls through to the
  // one that looks at the code alone.
  NMHDR from3{c, 3, 42}, from8{c, 8, 42};
  EXPECT_EQ(child.SendMessage(WM_NOTIFY, 3, reinterpret_cast<LPARAM>(&from3)), 3);
  EXPECT_EQ(child.SendMessage(WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&from8)), 4);
  // The id is in the low word and the code in the high one. Id 5 with code 9 matches three
  // entries: the first logs and declines, the second handles it, and the code entry is not
  // reached. Id 6 matches only that last one.
  child.SendMessage(WM_COMMAND, MAKEWPARAM(5, 9), reinterpret_cast<LPARAM>(c));
  child.SendMessage(WM_COMMAND, MAKEWPARAM(6, 9), reinterpret_cast<LPARAM>(c));
  EXPECT_EQ(Joined(), "notify3:3 notify-any:8 cmd59 cmd5:9 code9:6");
  // Not a notification: the child's own default procedure answers.
  EXPECT_EQ(child.SendMessage(WM_USER + 9), 0);
  EXPECT_EQ(Joined(), "");
}

// ---- chains, alternate maps, the current message ---------------------------------

class Base {
 public:
  // No window of its own, just a map for others to chain to. Entries above ALT_MSG_MAP belong to
  // map 0, those below it to map 1, so the same message gives 11 or 12 depending on the map asked.
  BEGIN_MSG_MAP(Base)
    MESSAGE_HANDLER(WM_USER + 1, OnBase)
  ALT_MSG_MAP(1)
    MESSAGE_HANDLER(WM_USER + 1, OnBaseAlt)
  END_MSG_MAP()
  LRESULT OnBase(UINT, WPARAM, LPARAM, BOOL&) { return 11; }
  LRESULT OnBaseAlt(UINT, WPARAM, LPARAM, BOOL&) { return 12; }
  virtual ~Base() = default;
};

// Has Base both as a parent class and as a member, so it can chain to either. The inherited one
// comes first in the map and already answers WM_USER + 1.
class Chained : public CWindowImpl<Chained>, public Base {
 public:
  Base member;
  BEGIN_MSG_MAP(Chained)
    MESSAGE_HANDLER(WM_USER, OnUser)
    MESSAGE_HANDLER(WM_USER + 3, OnCurrent)
    CHAIN_MSG_MAP(Base)
    CHAIN_MSG_MAP_MEMBER(member)
  END_MSG_MAP()
  LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL& handled) {
    handled = FALSE;
    return 0;
  }
  // Handles after the previous procedure had its go.
  LRESULT OnCurrent(UINT, WPARAM wParam, LPARAM, BOOL&) {
    const MSG* m = GetCurrentMessage();
    // Without arguments this passes the message now being handled to the previous procedure, so
    // the handler can build on that result.
    LRESULT before = DefWindowProc();
    // The 1000 is added only if the recorded message matches the one received; the default
    // contributes 0.
    return (m && m->message == WM_USER + 3 && m->wParam == wParam ? 1000 : 0) + before;
  }
};

TEST_F(AtlWinTest, ChainsAlternateMapsAndTheCurrentMessage) {
  Chained w;
  ASSERT_NE(w.Create(nullptr, CRect(0, 0, 10, 10), nullptr, WS_POPUP), nullptr);
  EXPECT_EQ(w.SendMessage(WM_USER + 1), 11);
  LRESULT r = 0;
  // Calls the map directly with id 1, since a message sent to the window is looked up in map 0.
  EXPECT_TRUE(w.member.ProcessWindowMessage(w, WM_USER + 1, 0, 0, r, 1));
  EXPECT_EQ(r, 12);
  EXPECT_FALSE(w.member.ProcessWindowMessage(w, WM_USER + 2, 0, 0, r, 1));
  EXPECT_FALSE(w.member.ProcessWindowMessage(w, WM_USER + 1, 0, 0, r, 7)) << "an unknown map id handles nothing";
  EXPECT_EQ(w.SendMessage(WM_USER + 3, 4), 1000);
  // The record of the current message lasts only as long as its handling, so it is null again once
  // SendMessage has returned.
  EXPECT_EQ(w.GetCurrentMessage(), nullptr);
  EXPECT_EQ(w.DefWindowProc(), 0) << "outside a message";
}

// ---- classes and creation -------------------------------------------------------------

class Named : public CWindowImpl<Named> {
 public:
  DECLARE_WND_CLASS_EX(L"AtlTestNamed", CS_DBLCLKS, COLOR_BTNFACE)
  BEGIN_MSG_MAP(Named)
  END_MSG_MAP()
};

// Declares no class name, so one is generated when it registers; the test finds it by its prefix.
class Anonymous : public CWindowImpl<Anonymous> {
 public:
  BEGIN_MSG_MAP(Anonymous)
  END_MSG_MAP()
};

// Builds a new class on an existing one: messages go through this map first, and what it declines
// goes to the existing class's procedure.
class Super : public CWindowImpl<Super> {
 public:
  DECLARE_WND_SUPERCLASS(L"AtlTestSuper", L"QzTestWindow")
  BEGIN_MSG_MAP(Super)
    MESSAGE_HANDLER(WM_USER, OnUser)
  END_MSG_MAP()
  LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL& handled) {
    Trace("super");
    handled = FALSE;
    return 0;
  }
};

TEST_F(AtlWinTest, ClassesRegisterOnFirstUseAndAgainAfterReset) {
  WCHAR name[64];
  // The second round fails if registration is remembered as done, because Reset at the end of the
  // first has removed the classes.
  for (int round = 0; round < 2; ++round) {
    Named named;
    ASSERT_NE(named.Create(nullptr, CRect(0, 0, 10, 10), nullptr, WS_POPUP), nullptr) << round;
    ASSERT_GT(GetClassNameW(named, name, 64), 0);
    EXPECT_STREQ(name, L"AtlTestNamed");
    EXPECT_EQ(GetClassLongPtrW(named, GCL_STYLE), CS_DBLCLKS);
    EXPECT_EQ(named.Create(nullptr, CRect(0, 0, 10, 10), nullptr, WS_POPUP), nullptr) << "already has a window";
    Anonymous anon;
    // A null rectangle leaves the position to the default, which is checked below.
    ASSERT_NE(anon.Create(nullptr, nullptr, nullptr, WS_POPUP), nullptr);
    GetClassNameW(anon, name, 64);
    EXPECT_EQ(std::wstring(name).rfind(L"ATL:", 0), 0u);
    RECT rc;
    anon.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, 100) << "default placement";
    // Children default to the control traits, top-levels take what is given.
    Anonymous child;
    ASSERT_NE(child.Create(named, CRect(1, 1, 5, 5)), nullptr);
    // The control traits' style in one number: WS_CHILD 0x40000000, WS_VISIBLE 0x10000000,
    // WS_CLIPSIBLINGS 0x04000000 and WS_CLIPCHILDREN 0x02000000.
    EXPECT_EQ(child.GetStyle(), 0x56000000u);
    qz::win::testing::Reset();  // forgets every class
    // The reset also ends the windows, and the objects have to notice it, or they would keep stale
    // handles.
    EXPECT_EQ(named.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
  }
  WindowTest::SetUp();  // the test classes again, for the superclass
  Super s;
  HWND h = s.Create(nullptr, CRect(0, 0, 10, 10), nullptr, WS_POPUP);
  ASSERT_NE(h, nullptr);
  // This window was made through its object and not by the fixture's helpers, so its name for the
  // record is set by hand.
  windows[h].name = "s";
  Take();
  s.SendMessage(WM_USER);
  EXPECT_EQ(Joined(), "super");
  EXPECT_EQ(Take({WM_USER}), "s:USER") << "the original class's procedure comes next";

  // A superclass of an unknown class cannot be made.
  class Orphan : public CWindowImpl<Orphan> {
   public:
    DECLARE_WND_SUPERCLASS(L"AtlOrphan", L"NoSuchClass")
    BEGIN_MSG_MAP(Orphan)
    END_MSG_MAP()
  } orphan;
  // A superclass needs the existing class's data to register. Without it no window is made, and
  // the object stays unattached.
  EXPECT_EQ(orphan.Create(nullptr, CRect(0, 0, 5, 5), nullptr, WS_POPUP), nullptr);
  EXPECT_EQ(orphan.m_hWnd, nullptr);
}

class Refuser : public CWindowImpl<Refuser> {
 public:
  BEGIN_MSG_MAP(Refuser)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
  END_MSG_MAP()
  LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&) { return -1; }
  void OnFinalMessage(HWND) override { ++finals; }
  int finals = 0;
};

TEST_F(AtlWinTest, RefusedCreationEndsWithFinalMessage) {
  Refuser r;
  // OnCreate answers -1, which makes CreateWindowExW destroy the window and return null. The
  // object was already attached by then, so it goes through the usual end: it is detached and gets
  // one final message.
  EXPECT_EQ(r.Create(nullptr, CRect(0, 0, 5, 5), nullptr, WS_POPUP), nullptr);
  EXPECT_EQ(r.m_hWnd, nullptr);
  EXPECT_EQ(r.finals, 1);
  // A raw window of a CWindowImpl class, with no object, still works.
  WCHAR name[64];
  Anonymous a;
  // Creating this window registers the class whose generated name is used for the raw window
  // below.
  ASSERT_NE(a.Create(nullptr, CRect(0, 0, 5, 5), nullptr, WS_POPUP), nullptr);
  GetClassNameW(a, name, 64);
  HWND raw = CreateWindowExW(0, name, L"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  // No object is waiting to be attached to this window, so the class's start procedure must fall
  // back to default processing.
  EXPECT_EQ(SendMessageW(raw, WM_USER, 0, 0), 0);
  EXPECT_TRUE(DestroyWindow(raw));
}

// ---- CWindow ------------------------------------------------------------------------------

TEST_F(AtlWinTest, WindowWrappers) {
  HWND top = Top("top", {100, 50, 300, 250});
  HWND child = Child("child", top, {10, 20, 60, 70}, WS_CHILD | WS_VISIBLE, 9);
  HWND owned = Make("owned", top, {0, 0, 20, 20}, WS_POPUP);
  CWindow c(child);
  CRect rc(0, 0, 5, 5);
  ASSERT_TRUE(c.ClientToScreen(&rc));
  // The child's origin on screen is 100 + 10 and 50 + 20, so the corner at 0, 0 becomes 110, 70.
  EXPECT_EQ(rc, CRect(110, 70, 115, 75));
  ASSERT_TRUE(c.ScreenToClient(&rc));
  EXPECT_EQ(rc, CRect(0, 0, 5, 5));
  rc = CRect(1, 2, 3, 4);
  // Maps to the parent's coordinates, so only the child's own offset of 10, 20 is added: 1 becomes
  // 11 and 2 becomes 22.
  c.MapWindowPoints(top, &rc);
  EXPECT_EQ(rc, CRect(11, 22, 13, 24));
  EXPECT_EQ(c.GetParent().m_hWnd, top);
  EXPECT_EQ(CWindow(top).GetDlgItem(9).m_hWnd, child);
  EXPECT_EQ(c.GetTopLevelWindow().m_hWnd, top);
  // For an owned popup the search goes on through the owner, so the answer is not the popup
  // itself.
  EXPECT_EQ(CWindow(owned).GetTopLevelWindow().m_hWnd, top);
  EXPECT_EQ(c.GetTopLevelParent().m_hWnd, top);

  EXPECT_TRUE(c.ModifyStyle(0, WS_BORDER));
  EXPECT_FALSE(c.ModifyStyle(0, WS_BORDER)) << "nothing changed";
  EXPECT_TRUE(c.GetStyle() & WS_BORDER);
  // The additional flag makes the window work out its frame again; without it the client area
  // would not reflect the new edge.
  EXPECT_TRUE(c.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED));
  CRect client;
  c.GetClientRect(&client);
  // The border takes 1 pixel and the client edge 2, so 3 are lost on each side: 50 becomes 44.
  EXPECT_EQ(client.Width(), 50 - 2 * 3);

  c.SetWindowText(L"hello");
  CString text;
  EXPECT_EQ(c.GetWindowText(text), 5);
  EXPECT_EQ(text, L"hello");

  // Centred in the parent's client area.
  ASSERT_TRUE(c.CenterWindow());
  CRect wr;
  c.GetWindowRect(&wr);
  // GetWindowRect gives screen coordinates, so they are converted first. The parent's client area
  // is 200 by 200, which puts its centre at 100, 100.
  CWindow(top).ScreenToClient(&wr);
  EXPECT_EQ(wr.CenterPoint(), CPoint(100, 100));

  // A stale handle fails everywhere.
  CWindow stale(reinterpret_cast<HWND>(0x4321));
  CRect r;
  CString s;
  EXPECT_FALSE(stale.IsWindow());
  EXPECT_FALSE(stale.GetClientRect(&r));
  EXPECT_FALSE(stale.ClientToScreen(&r));
  EXPECT_FALSE(stale.ModifyStyle(0, WS_VISIBLE));
  EXPECT_FALSE(stale.CenterWindow());
  EXPECT_FALSE(stale.ResizeClient(10, 10));
  EXPECT_EQ(stale.GetTopLevelWindow().m_hWnd, nullptr);
  EXPECT_EQ(stale.GetWindowText(s), 0);
  EXPECT_FALSE(stale.DestroyWindow());
  EXPECT_EQ(stale.m_hWnd, reinterpret_cast<HWND>(0x4321)) << "kept on failure";
  // The cast selects the overload for rectangles; a null one fails even on a good window.
  EXPECT_FALSE(c.ClientToScreen(static_cast<LPRECT>(nullptr)));
  // On success the wrapper clears its handle, unlike the stale one above.
  EXPECT_TRUE(c.DestroyWindow());
  EXPECT_EQ(c.m_hWnd, nullptr);
}

TEST_F(AtlWinTest, ResizeClientAndCenterOnTheWorkArea) {
  CWindow w(Top("w", {0, 0, 10, 10}, WS_POPUP | WS_BORDER | WS_VISIBLE));
  // The size asked for is that of the client area. The border adds 1 pixel on each side, so the
  // window becomes 202 by 102.
  ASSERT_TRUE(w.ResizeClient(200, 100));
  CRect client, win;
  w.GetClientRect(&client);
  w.GetWindowRect(&win);
  EXPECT_EQ(client.Size(), CSize(200, 100));
  EXPECT_EQ(win.Size(), CSize(202, 102));
  ASSERT_TRUE(w.CenterWindow());
  w.GetWindowRect(&win);
  // With no parent or owner the window is centred on the 1920 by 1080 work area, which gives 859,
  // 489.
  EXPECT_EQ(win.TopLeft(), CPoint((1920 - 202) / 2, (1080 - 102) / 2));
}

}  // namespace
