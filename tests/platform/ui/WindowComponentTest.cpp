// Window components: creation from a bag, the framework's commands and
// events, painting through the drawing path, message filters and messages
// sent from other threads.
#include <atomic>
#include <thread>

#include "UITestSupport.h"
#include "win/Capture.h"
#include "win/Kernel.h"

namespace {

using qz::draw::DrawLog;
using qz::draw::DrawOp;
using uitest::Bag;
using uitest::FillWindowless;
using uitest::New;
using uitest::RecordingComponent;

// Drives window components through real windows and checks what reaches them. Most tests build a
// component from a bag, act on it through Win32 calls or framework commands, pump the queue, and
// then read the recorded events, the update rectangle, the draw log or the captured pixels. Small
// subclasses step into the path at one point: a filter before dispatch, an outside event point
// before the component, and probes inside DispatchEvent. Pumping before a measurement matters,
// because creation leaves a first paint pending that would mix with the result.
constexpr LONG kPopupVisible = static_cast<LONG>(WS_POPUP | WS_VISIBLE);

class WindowComponent : public uitest::UITest {
 protected:
  // A visible top-level component of 200 x 120 at (100, 50).
  RecordingComponent* Top(DWORD style = WS_POPUP | WS_VISIBLE) {
    // New gives the caller one reference, so a test that uses Top has to release the component
    // itself.
    auto* c = New<RecordingComponent>(L"Top");
    Bag bag;
    bag.Rect(100, 50, 200, 120).Set(L"Style", _variant_t(static_cast<LONG>(style)));
    EXPECT_EQ(S_OK, c->CreateComponent(bag.get()));
    return c;
  }
  RECT RectInParent(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    // A null source window means screen coordinates, and the count of 2 treats the RECT as its two
    // corner points. The result is relative to the parent's client area.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST_F(WindowComponent, CreatedFromABagWithTheRectangleUnderItsParent) {
  RecordingComponent* parent = Top();
  auto* child = New<RecordingComponent>(L"Child");
  Bag bag;
  bag.Rect(10, 20, 50, 30).Parent(parent).Set(L"ID", _variant_t(L"ID_CHILD"));
  ASSERT_EQ(S_OK, child->CreateComponent(bag.get()));

  HWND h = child->GetHWND();
  ASSERT_TRUE(IsWindow(h));
  EXPECT_EQ(parent->GetHWND(), GetParent(h));
  EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_CHILD);
  // The bag holds a position and a size, the window reports edges: 10 + 50 = 60 and 20 + 30 = 50.
  EXPECT_TRUE(SameRect(RECT{10, 20, 60, 50}, RectInParent(h)));
  RECT r{};
  child->UIGetRect(&r);
  EXPECT_TRUE(SameRect(RECT{10, 20, 60, 50}, r));
  EXPECT_EQ(static_cast<IUIComponent*>(parent), child->UIGetParentComponent());
  // The id was set as ID_CHILD, so this lookup also shows that case is ignored.
  EXPECT_EQ(static_cast<IUIComponent*>(child), parent->UIGetChildComponentByName(L"id_child"));
  EXPECT_TRUE(child->IsValidComponent());
  // The window answers the framework's question for its component.
  EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<IUIComponent*>(child)), SendMessageW(h, UI_MSG_GET_COMPONENT, 0, 0));

  // Without a parent: a top-level window, never WS_CHILD.
  EXPECT_FALSE(GetWindowLongW(parent->GetHWND(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(nullptr, GetParent(parent->GetHWND()));
  // A component is created once, and never from nothing.
  EXPECT_EQ(E_UNEXPECTED, child->CreateComponent(bag.get()));
  auto* other = New<RecordingComponent>();
  EXPECT_EQ(E_QZ_INVALIDARG, other->CreateComponent(static_cast<IXParam*>(nullptr)));
  other->Release();

  // Geometry set later moves the window.
  ASSERT_EQ(S_OK, child->UISetRect(RECT{1, 2, 31, 22}, TRUE));
  EXPECT_TRUE(SameRect(RECT{1, 2, 31, 22}, RectInParent(h)));
  child->Release();
  parent->DestroyComponent();
  parent->Release();
}

TEST_F(WindowComponent, RepaintCommandsInvalidate) {
  RecordingComponent* c = Top();
  HWND h = c->GetHWND();
  // The paint left over from creation is drained first. Otherwise the update rectangle read below
  // would cover the whole window and not just the part asked for.
  qz::win::PumpMessages();
  c->events.clear();  // the first paint erased
  RECT u{};
  ASSERT_FALSE(GetUpdateRect(h, &u, FALSE));

  Bag part;
  part.Rect(5, 6, 7, 8);
  EXPECT_EQ(S_OK, c->Execute(UI_CMD_REPAINT_RECT, part));
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  // Left 5 plus width 7 gives 12, and top 6 plus height 8 gives 14.
  EXPECT_TRUE(SameRect(RECT{5, 6, 12, 14}, u));
  qz::win::PumpMessages();
  EXPECT_EQ(0, c->Count(WM_ERASEBKGND));  // 256 does not erase

  Bag erase;
  // The flag is a 16-bit integer of -1 and not a VT_BOOL. It still has to count as true, which the
  // single WM_ERASEBKGND after the pump confirms.
  _variant_t minusOne;
  minusOne.vt = VT_I2;
  minusOne.iVal = -1;
  erase.Set(L"Erase", minusOne);
  EXPECT_EQ(S_OK, c->Execute(UI_CMD_REPAINT, erase));
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_TRUE(SameRect(RECT{0, 0, 200, 120}, u));
  qz::win::PumpMessages();
  EXPECT_EQ(1, c->Count(WM_ERASEBKGND));

  EXPECT_EQ(E_QZ_INVALIDARG, c->Execute(UI_CMD_REPAINT_RECT, nullptr));
  EXPECT_EQ(E_FAIL, c->Execute(4242, part));  // nobody handles it
  c->DestroyComponent();
  c->Release();
}

TEST_F(WindowComponent, PaintDrawsBackgroundClientThenWindowlessChildren) {
  RecordingComponent* c = Top();
  FillWindowless* a = New<FillWindowless>(L"A");
  FillWindowless* b = New<FillWindowless>(L"B");
  FillWindowless* hidden = New<FillWindowless>(L"Hidden");
  b->color = 0xFFAA0000u;
  Bag ba, bb, bh;
  ba.Rect(10, 10, 30, 20).Parent(c);
  bb.Rect(50, 10, 30, 20).Parent(c);
  bh.Rect(90, 10, 30, 20).Parent(c).Set(L"Visible", _variant_t(false));
  ASSERT_EQ(S_OK, a->CreateComponent(ba.get()));
  ASSERT_EQ(S_OK, b->CreateComponent(bb.get()));
  ASSERT_EQ(S_OK, hidden->CreateComponent(bh.get()));
  qz::win::PumpMessages();

  DrawLog::Start();
  // UpdateWindow paints before it returns, so the log between Start and Stop holds this one paint.
  // Erasing is not requested here, yet the background fill is still expected as the first entry.
  InvalidateRect(c->GetHWND(), nullptr, FALSE);
  UpdateWindow(c->GetHWND());
  DrawLog::Stop();
  auto fills = DrawLog::Entries(DrawOp::FillRect);
  // The four fills are background, client, A and B, in that order; the hidden component adds none.
  // A and B follow the order in which they were created.
  ASSERT_EQ(4u, fills.size());
  EXPECT_EQ(c->background, fills[0].color);
  EXPECT_EQ(xRect(0, 0, 200, 120), fills[0].rect);
  EXPECT_EQ(c->client, fills[1].color);
  EXPECT_EQ(a->color, fills[2].color);
  EXPECT_EQ(xRect(10, 10, 40, 30), fills[2].rect);
  EXPECT_EQ(b->color, fills[3].color);
  EXPECT_EQ(xRect(50, 10, 80, 30), fills[3].rect);
  EXPECT_TRUE(fills[3].clipped);
  ASSERT_EQ(1u, DrawLog::Entries(DrawOp::MapToHDC).size());

  // The pixels reach the window.
  cairo_surface_t* shot = qz::win::CaptureWindowImage(c->GetHWND());
  ASSERT_NE(nullptr, shot);
  cairo_surface_flush(shot);
  auto px = [&](int x, int y) {
    // The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels. Forcing the alpha byte to 0xFF lets the result be compared with the opaque colours
    // above.
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot));
    return row[x] | 0xFF000000u;
  };
  // Point (60, 20) lies in B, which spans 50 to 80 across. Point (100, 20) lies where the hidden
  // component would be, 90 to 120 across.
  EXPECT_EQ(b->color, px(60, 20));
  EXPECT_EQ(c->client, px(100, 20));  // the hidden child drew nothing
  cairo_surface_destroy(shot);

  for (auto* w : {a, b, hidden}) w->Release();
  c->DestroyComponent();
  c->Release();
}

TEST_F(WindowComponent, CreatedEventOnceAfterTheComponentIsShown) {
  RecordingComponent* shown = Top();
  EXPECT_EQ(1, shown->Count(UI_EVENT_COMPONENT_CREATED));
  ASSERT_EQ(1u, shown->createdParams.size());
  // The event carries the component as an IUIComponent pointer in wParam. The cast comes before
  // the reinterpret_cast because a base pointer may differ in address from the object pointer.
  EXPECT_EQ(reinterpret_cast<WPARAM>(static_cast<IUIComponent*>(shown)), shown->createdParams[0]);

  RecordingComponent* hidden = Top(WS_POPUP);
  // Without WS_VISIBLE the creation itself raises no event; the first ShowWindow does.
  EXPECT_EQ(0, hidden->Count(UI_EVENT_COMPONENT_CREATED));
  ShowWindow(hidden->GetHWND(), SW_SHOW);
  EXPECT_EQ(1, hidden->Count(UI_EVENT_COMPONENT_CREATED));
  ShowWindow(hidden->GetHWND(), SW_HIDE);
  // Showing the component a second time, after a hide, must leave the count at 1.
  hidden->UIShowComponent(TRUE);
  qz::win::PumpMessages();
  EXPECT_EQ(1, hidden->Count(UI_EVENT_COMPONENT_CREATED));

  for (auto* c : {shown, hidden}) {
    c->DestroyComponent();
    c->Release();
  }
}

// Swallows one message number before dispatch.
class FilteringComponent : public RecordingComponent, public IUIWin32MessageFilter {
 public:
  UINT swallow = WM_USER + 7;
  // These four overrides forward to the component's own lookup and counter, so the filter
  // interface and the component share one reference count.
  HRESULT QueryInterface(REFIID riid, void** out) override { return RecordingComponent::QueryInterface(riid, out); }
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return RecordingComponent::QueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }
  HRESULT PreTranslateMessage(MSG* msg, BOOL* handled) override {
    *handled = msg->message == swallow;
    return S_OK;
  }
};

TEST_F(WindowComponent, MessageFilterSeesMessagesBeforeDispatchWhileTheWindowLives) {
  auto* f = New<FilteringComponent>();
  Bag bag;
  bag.Rect(0, 0, 50, 50).Set(L"Style", _variant_t(kPopupVisible));
  ASSERT_EQ(S_OK, f->CreateComponent(bag.get()));
  RecordingComponent* other = Top();

  PostMessageW(f->GetHWND(), WM_USER + 7, 0, 0);
  PostMessageW(f->GetHWND(), WM_USER + 8, 0, 0);
  PostMessageW(other->GetHWND(), WM_USER + 7, 0, 0);  // every message is offered
  qz::win::PumpMessages();
  EXPECT_EQ(0, f->Count(WM_USER + 7));
  EXPECT_EQ(1, f->Count(WM_USER + 8));
  EXPECT_EQ(0, other->Count(WM_USER + 7));

  f->DestroyComponent();  // the filter goes with the window
  // The component is still referenced here and was never unregistered by hand. Destroying its
  // window alone ended the filtering, so the same message number now arrives.
  PostMessageW(other->GetHWND(), WM_USER + 7, 0, 0);
  qz::win::PumpMessages();
  EXPECT_EQ(1, other->Count(WM_USER + 7));

  // A filter registered on its own.
  auto* g = New<FilteringComponent>();
  g->swallow = WM_USER + 9;
  // This filter has no window, so its registration is ended by an explicit call. A repeated
  // registration answers S_FALSE, and one unregister is enough to remove it, as the second one
  // finds nothing.
  ASSERT_EQ(S_OK, qz::ui::RegisterMessageFilter(g));
  EXPECT_EQ(S_FALSE, qz::ui::RegisterMessageFilter(g));
  PostMessageW(other->GetHWND(), WM_USER + 9, 0, 0);
  qz::win::PumpMessages();
  EXPECT_EQ(0, other->Count(WM_USER + 9));
  EXPECT_TRUE(qz::ui::UnregisterMessageFilter(g));
  EXPECT_FALSE(qz::ui::UnregisterMessageFilter(g));
  g->Release();

  f->Release();
  other->DestroyComponent();
  other->Release();
}

// Shared by the handlers and the outside event point: each appends its name to order, which gives
// the sequence in which they ran.
struct Seen {
  std::vector<std::string> order;
  UICommandInfo info{};
  std::wstring id;
  IUIComponent* sender = nullptr;
};

// For WM_COMMAND the wParam seen here points to a UICommandInfo and is not the packed Win32 value.
// The id text is copied into a string, so the later comparison does not depend on how long the
// pointer stays valid. Leaving handled at FALSE lets the event go on to the component.
LRESULT Before(IUIComponent* sender, UINT, WPARAM w, LPARAM, void* data, BOOL* handled) {
  auto* seen = static_cast<Seen*>(data);
  seen->order.push_back("before");
  seen->sender = sender;
  seen->info = *reinterpret_cast<UICommandInfo*>(w);
  seen->id = seen->info.id ? seen->info.id : L"";
  *handled = FALSE;
  return 0;
}
LRESULT After(IUIComponent*, UINT, WPARAM, LPARAM, void* data, BOOL*) {
  static_cast<Seen*>(data)->order.push_back("after");
  return 0;
}

// An outside event point that consumes one event number.
class Outside : public uitest::RecordingComponent {
 public:
  UINT consume = 0;
  Seen* seen = nullptr;
  // The result is set to 5 for each event, but the event stops here only when its number equals
  // consume. The base class is not called, so nothing is recorded in events.
  HRESULT DispatchEvent(IUIComponent*, UINT id, HWND, WPARAM, LPARAM, LRESULT* r, BOOL* h) override {
    if (seen) seen->order.push_back("external");
    *r = 5;
    *h = id == consume;
    return S_OK;
  }
};

TEST_F(WindowComponent, CommandsFromControlsCarryTheirIdThroughTheEventPoint) {
  RecordingComponent* parent = Top();
  auto* button = New<RecordingComponent>(L"Button");
  Bag bag;
  bag.Rect(5, 5, 40, 20).Parent(parent).Set(L"ID", _variant_t(L"ID_OK"));
  ASSERT_EQ(S_OK, button->CreateComponent(bag.get()));

  Seen seen;
  auto* outside = New<Outside>();
  outside->seen = &seen;
  // The address of seen comes back to the handlers as their data argument, so it has to outlive
  // the registrations.
  ASSERT_EQ(S_OK, parent->RegisterEvent(WM_COMMAND, &Before, &seen, UI_EVENT_BEFORE));
  ASSERT_EQ(S_OK, parent->RegisterEvent(WM_COMMAND, &After, &seen, UI_EVENT_AFTER));
  // Registering the same function with the same data and phase again answers S_FALSE. The order
  // checked below contains "after" once, so no second entry was made.
  EXPECT_EQ(S_FALSE, parent->RegisterEvent(WM_COMMAND, &After, &seen, UI_EVENT_AFTER));
  ASSERT_EQ(S_OK, parent->RegisterExternalEventPoint(outside));

  // The control id in the low word is 0 and the notification code in the high word is 3. Sender
  // and ID_OK must therefore be found from the button's window handle in lParam.
  SendMessageW(parent->GetHWND(), WM_COMMAND, MAKEWPARAM(0, 3), reinterpret_cast<LPARAM>(button->GetHWND()));
  EXPECT_EQ((std::vector<std::string>{"external", "before", "after"}), seen.order);
  EXPECT_EQ(static_cast<IUIComponent*>(button), seen.sender);
  EXPECT_EQ(3u, seen.info.code);
  EXPECT_EQ(button->GetHWND(), seen.info.hwnd);
  EXPECT_EQ(L"ID_OK", seen.id);
  EXPECT_EQ(1, parent->Count(WM_COMMAND));

  // An outside point that handles the event keeps it from the component.
  seen.order.clear();
  outside->consume = WM_USER + 1;
  // The 5 is the result set by the outside point, handed back to the sender although the component
  // never saw the event.
  EXPECT_EQ(5, parent->UISendMessage(WM_USER + 1, nullptr));
  EXPECT_EQ((std::vector<std::string>{"external"}), seen.order);
  EXPECT_EQ(0, parent->Count(WM_USER + 1));

  EXPECT_EQ(S_OK, parent->UnRegisterExternalEventPoint(outside));
  EXPECT_EQ(S_OK, parent->UnRegisterEvent(WM_COMMAND, &Before, &seen));
  outside->Release();
  button->Release();
  parent->DestroyComponent();
  parent->Release();
}

// Reports the thread each event ran on.
class ThreadProbe : public RecordingComponent {
 public:
  std::atomic<DWORD> thread{0};
  int* posted = nullptr;
  HRESULT DispatchEvent(IUIComponent* s, UINT id, HWND h, WPARAM w, LPARAM l, LRESULT* r, BOOL* hd) override {
    // Handled here without the base class: 40 + 2 gives the 42 the worker gets back.
    if (id == WM_USER + 20) {
      thread = GetCurrentThreadId();
      *r = static_cast<LRESULT>(w + l);
      *hd = TRUE;
      return S_OK;
    }
    if (id == WM_USER + 21 && posted) *posted += static_cast<int>(w);
    return RecordingComponent::DispatchEvent(s, id, h, w, l, r, hd);
  }
};

TEST_F(WindowComponent, SendFromAWorkerRunsOnTheGuiThreadWhileTheWorkerWaits) {
  auto* c = New<ThreadProbe>();
  Bag create;
  create.Rect(0, 0, 20, 20).Set(L"Style", _variant_t(kPopupVisible));
  ASSERT_EQ(S_OK, c->CreateComponent(create.get()));
  Bag bag;
  bag.Set(L"wParam", _variant_t(static_cast<LONGLONG>(40))).Set(L"lParam", _variant_t(static_cast<LONGLONG>(2)));

  std::atomic<bool> done{false};
  std::atomic<LRESULT> result{0};
  std::thread worker([&] {
    result = c->UISendMessage(WM_USER + 20, bag.get());
    done = true;
  });
  // The worker is blocked until this thread handles its message, so the loop has to run before the
  // join. Joining first would leave both threads waiting for each other.
  EXPECT_TRUE(qz::win::RunUntil([&] { return done.load(); }, 5000));
  worker.join();
  EXPECT_EQ(42, result.load());
  EXPECT_EQ(GetCurrentThreadId(), c->thread.load());

  // Posting from a worker: delivered by the pump, the component kept alive
  // by the message even after its owner let it go.
  int posted = 0;
  c->posted = &posted;
  std::thread poster([&] { EXPECT_EQ(S_OK, c->UIPostMessage(WM_USER + 21, bag.get())); });
  poster.join();
  // The posting thread has already ended, yet nothing was delivered: a post only queues, and the
  // event runs when this thread pumps.
  EXPECT_EQ(0, posted);
  c->DestroyComponent();
  c->Release();  // the posted message still holds it
  qz::win::PumpMessages();
  // The 40 is the bag's wParam, added by the probe although the component was destroyed and
  // released before the pump.
  EXPECT_EQ(40, posted);
}

// Drops its owner's last reference from inside an event.
class SelfReleasing : public RecordingComponent {
 public:
  bool* gone = nullptr;
  ~SelfReleasing() override { *gone = true; }
  // The base call still uses the object after Release has dropped the owner's last reference. It
  // relies on the code that dispatches the event holding a reference of its own until the call
  // returns.
  HRESULT DispatchEvent(IUIComponent* s, UINT id, HWND h, WPARAM w, LPARAM l, LRESULT* r, BOOL* hd) override {
    if (id == WM_USER + 30) {
      DestroyComponent();
      Release();
    }
    return RecordingComponent::DispatchEvent(s, id, h, w, l, r, hd);
  }
};

TEST_F(WindowComponent, LifetimeEndsWithTheLastReference) {
  // Released while its window lives: the window goes with it.
  RecordingComponent* c = Top();
  HWND h = c->GetHWND();
  c->Release();
  EXPECT_FALSE(IsWindow(h));

  // Destroyed and released from inside its own event.
  bool gone = false;
  auto* s = New<SelfReleasing>();
  // The destructor writes through this pointer, so it has to be set before the last reference can
  // go.
  s->gone = &gone;
  Bag bag;
  bag.Rect(0, 0, 10, 10).Set(L"Style", _variant_t(kPopupVisible));
  ASSERT_EQ(S_OK, s->CreateComponent(bag.get()));
  HWND sh = s->GetHWND();
  SendMessageW(sh, WM_USER + 30, 0, 0);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(IsWindow(sh));

  // DestroyComponent takes the children and the parent's link with it.
  RecordingComponent* parent = Top();
  auto* child = New<RecordingComponent>();
  Bag cb;
  cb.Rect(0, 0, 5, 5).Parent(parent);
  ASSERT_EQ(S_OK, child->CreateComponent(cb.get()));
  HWND ch = child->GetHWND();
  ASSERT_EQ(S_OK, child->DestroyComponent());
  EXPECT_FALSE(IsWindow(ch));
  EXPECT_FALSE(child->IsValidComponent());
  EXPECT_EQ(nullptr, child->UIGetParentComponent());
  // Starting at -1 keeps a count that was never written from passing as zero.
  LONG n = -1;
  parent->GetChildComponentCount(&n);
  EXPECT_EQ(0, n);
  // The first call did the work, so a repeated destroy answers S_FALSE and changes nothing.
  EXPECT_EQ(S_FALSE, child->DestroyComponent());
  child->Release();
  parent->DestroyComponent();
  parent->Release();
}

TEST_F(WindowComponent, WindowlessChildrenLiveInTheirHost) {
  RecordingComponent* host = Top();
  auto* outer = New<FillWindowless>(L"Outer");
  auto* inner = New<FillWindowless>(L"Inner");
  Bag bo, bi;
  bo.Rect(20, 30, 100, 60).Parent(host).Set(L"ID", _variant_t(L"ID_OUTER"));
  ASSERT_EQ(S_OK, outer->CreateComponent(bo.get()));
  bi.Rect(5, 6, 10, 10).Parent(outer);
  ASSERT_EQ(S_OK, inner->CreateComponent(bi.get()));
  // Inner's parent is itself windowless, so the handle comes from the host two levels up.
  EXPECT_EQ(host->GetHWND(), inner->GetHWND());
  RECT r{};
  inner->GetClientRect(&r);
  // The offsets add up: 20 + 5 = 25 and 30 + 6 = 36, and the size of 10 x 10 gives 35 and 46.
  EXPECT_TRUE(SameRect(RECT{25, 36, 35, 46}, r));  // placed inside its windowless parent
  EXPECT_NE(0, outer->GetComponentID());
  // Emptying the queue first makes the update rectangle below come from inner's Invalidate alone.
  qz::win::PumpMessages();

  inner->Invalidate();
  RECT u{};
  ASSERT_TRUE(GetUpdateRect(host->GetHWND(), &u, FALSE));
  EXPECT_TRUE(SameRect(RECT{25, 36, 35, 46}, u));

  // No host window: refused.
  auto* orphan = New<FillWindowless>();
  Bag none;
  // The empty bag names no parent, so there is no window to live in and creation fails.
  EXPECT_EQ(E_FAIL, orphan->CreateComponent(none.get()));
  orphan->Release();
  inner->Release();
  outer->Release();
  host->DestroyComponent();
  host->Release();
}

}  // namespace
