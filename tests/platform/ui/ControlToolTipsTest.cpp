// The tooltip component: its six operations reaching the tooltip control it
// owns, seen through the control's own state.
#include "ControlTestSupport.h"
#include "ui/ToolTipsComponent.h"
#include "win/Clock.h"

namespace {

using qz::win::tooltip::Inspect;
using qz::win::tooltip::State;
using uitest::Bag;

class Callback : public IHyperLinkCallback {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetHyperLinkState() override { return 0; }
  HRESULT OnHyperLinkClick(LPCWSTR link) override { return link ? S_OK : E_INVALIDARG; }
  HRESULT OnHyperLinkTipClosed() override { return 0; }
  ULONG refs = 1;
};

// The component is reached in two ways: `tips` holds the counted reference and drives the
// operations, while `component` is an uncounted view used to look at windows and state.
// `component` is valid only as long as `tips` is held.
class ToolTips : public uitest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Top();
    IUIComponent* c = nullptr;
    ASSERT_EQ(S_OK, CUIHelper::CreateComponent(qz::ui::kClassToolTips, Bag().Set(L"ID", _variant_t(L"ID_COMMON_TOOLTIPS")),
                                               nullptr, &c));
    // This reference must be taken before `c` is released below, or nothing would keep the
    // component alive.
    ASSERT_EQ(S_OK, c->QueryInterface(IID_ToolTips, reinterpret_cast<void**>(&tips)));
    component = dynamic_cast<CUIToolTips*>(c);
    c->Release();  // as the list view does: it keeps only the tooltip interface
  }
  void TearDown() override {
    // SetUp can stop before `tips` is set, hence the check. The release comes before the base
    // teardown, so the component goes while the fixture is still up.
    if (tips) tips->Release();
    ControlTest::TearDown();
  }
  // Returns a snapshot, so call it again after each operation; an earlier State does not change.
  State Look() {
    State s;
    EXPECT_TRUE(Inspect(component->GetToolTipWindow(), s));
    return s;
  }
  // `hwnd` stays null on purpose: ShowToolTip then has to fill in the window it was given.
  TOOLINFOW Tool(UINT_PTR id, RECT r) {
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uId = id;
    ti.rect = r;
    return ti;
  }
  void Relay(UINT msg, POINT client) {
    // The real cursor is moved to the same spot as the message, so the two agree whichever one the
    // tooltip control consults. `pt` then carries the screen position and lParam the client one.
    qz::win::input::MoveTo(ScreenPoint(top, client.x, client.y));
    MSG m{top->GetHWND(), msg, 0, MAKELPARAM(client.x, client.y), 0, {}};
    GetCursorPos(&m.pt);
    EXPECT_EQ(S_OK, tips->RelayEvent(&m));
  }
  IToolTips* tips = nullptr;
  CUIToolTips* component = nullptr;
};

TEST_F(ToolTips, ShowClearRelayAndDestroyReachTheTooltipControl) {
  ASSERT_NE(component, nullptr);
  EXPECT_FALSE(IsWindowVisible(component->GetHWND())) << "the component itself never shows";
  HWND list = top->GetHWND();

  TOOLINFOW ti = Tool(1, {10, 10, 110, 40});
  ASSERT_EQ(S_OK, tips->ShowToolTip(list, L"first part", &ti, 1000));
  State s = Look();
  ASSERT_EQ(s.tools.size(), 1u);
  EXPECT_EQ(s.tools[0].hwnd, list) << "the window given for a tool without one";
  EXPECT_EQ(s.tools[0].id, 1u);
  EXPECT_EQ(s.tools[0].text, L"first part");
  EXPECT_EQ(s.initialDelay, 1000u);
  EXPECT_FALSE(s.shown);

  // Relayed moves over the tool show it after the delay.
  Relay(WM_MOUSEMOVE, {20, 20});
  // One millisecond short of the 1000 delay, so the tip must still be hidden.
  qz::win::RunFor(999);
  EXPECT_FALSE(Look().shown);
  // A full 1000 is run after this move, so the tip is due even if the move starts the delay again.
  Relay(WM_MOUSEMOVE, {21, 20});
  qz::win::RunFor(1000);
  s = Look();
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(s.shownText, L"first part");

  // Clear hides it and forgets the tool; the next tool gets the other id.
  ASSERT_EQ(S_OK, tips->ClearToolTip());
  s = Look();
  EXPECT_FALSE(s.shown);
  EXPECT_TRUE(s.tools.empty());
  TOOLINFOW next = Tool(2, {10, 50, 110, 80});
  ASSERT_EQ(S_OK, tips->ShowToolTip(list, L"second part", &next, 1000));
  ASSERT_EQ(Look().tools.size(), 1u);
  EXPECT_EQ(Look().tools[0].id, 2u);

  // A drag start hides the tip and stops relayed tips until the next show.
  Relay(WM_MOUSEMOVE, {20, 60});
  qz::win::RunFor(1000);
  EXPECT_TRUE(Look().shown);
  ASSERT_EQ(S_OK, tips->OnDragStart(TRUE));
  EXPECT_FALSE(Look().shown);
  EXPECT_FALSE(Look().active);
  // Sent directly, because Relay expects S_OK and a stopped tooltip answers S_FALSE. The point
  // (22, 60) is inside the second tool, so the refusal is not due to a miss.
  MSG move{list, WM_MOUSEMOVE, 0, MAKELPARAM(22, 60), 0, {}};
  EXPECT_EQ(S_FALSE, tips->RelayEvent(&move));
  ASSERT_EQ(S_OK, tips->ShowToolTip(list, L"second part", &next, 1000));
  EXPECT_TRUE(Look().active);

  // Bad arguments.
  EXPECT_EQ(E_QZ_INVALIDARG, tips->ShowToolTip(list, nullptr, &next, 0));
  EXPECT_EQ(E_QZ_INVALIDARG, tips->ShowToolTip(list, L"x", nullptr, 0));
  // `ti` has no window of its own either, so nothing is left to attach the tool to.
  EXPECT_EQ(E_QZ_INVALIDARG, tips->ShowToolTip(nullptr, L"x", &ti, 0)) << "a tool needs a window";
  EXPECT_EQ(E_QZ_INVALIDARG, tips->RelayEvent(nullptr));

  // The hyperlink callback is held until destruction, which ends the
  // tooltip control and the component.
  Callback callback;
  ASSERT_EQ(S_OK, tips->SetHyperLinkCallback(&callback));
  EXPECT_EQ(callback.refs, 2u);
  // Both handles are saved before destruction so that IsWindow can be asked about them afterwards.
  HWND tipWindow = component->GetToolTipWindow();
  HWND own = component->GetHWND();
  ASSERT_EQ(S_OK, tips->DestroyToolTip());
  EXPECT_EQ(callback.refs, 1u);
  EXPECT_FALSE(IsWindow(tipWindow));
  EXPECT_FALSE(IsWindow(own));
  // The windows are gone but the object is not: `tips` still holds it, so this call and the two
  // below are valid and report failure by return value.
  EXPECT_FALSE(component->IsValidComponent());
  EXPECT_EQ(E_FAIL, tips->ShowToolTip(list, L"late", &next, 0)) << "nothing left to show in";
  EXPECT_EQ(E_FAIL, tips->ClearToolTip());
}

TEST_F(ToolTips, AnsweredByInterfaceId) {
  IToolTips* viaGuid = nullptr;
  ASSERT_EQ(S_OK, component->QueryInterface(qz::uuidof<IToolTips>(), reinterpret_cast<void**>(&viaGuid)));
  // The GUID and the id used in SetUp must lead to the same interface pointer.
  EXPECT_EQ(viaGuid, tips);
  viaGuid->Release();
  IUIComponent* back = nullptr;
  ASSERT_EQ(S_OK, tips->QueryInterface(IID_UIComponent, reinterpret_cast<void**>(&back)));
  // The way back from the tooltip interface must reach the same component, so callers may hold
  // either interface and get to the other.
  EXPECT_EQ(back, static_cast<IUIComponent*>(component));
  back->Release();
}

}  // namespace
