// The combo box and the toolbar: their commands, a pick in the drop list
// and an item click as the parent hears them; data exchange and the
// command filter.
#include "ControlTestSupport.h"
#include "ui/ComboBox.h"
#include "ui/CommandFilter.h"
#include "ui/DataExchange.h"
#include "ui/ToolBar.h"

namespace {

using qz::win::input::Click;
using uitest::Bag;

class ComboToolBar : public uitest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Top(300, 200);
    ASSERT_EQ(S_OK, top->UIEventPoint()->RegisterEvent(WM_COMMAND, &ComboToolBar::OnCommand, this, UI_EVENT_BEFORE));
  }
  // What the panel hears: "ID:code", and the state of the item at that time.
  static LRESULT OnCommand(IUIComponent*, UINT, WPARAM wParam, LPARAM lParam, void* data, BOOL* handled) {
    // The vectors are filled in step, so equal indexes in commands and commandWindows belong to
    // the same command. Check states are added only once a toolbar exists, so the combo tests
    // leave that vector empty.
    auto* self = static_cast<ComboToolBar*>(data);
    auto* info = reinterpret_cast<UICommandInfo*>(wParam);
    self->commands.push_back(std::wstring(info->id) + L":" + std::to_wstring(info->code));
    self->commandWindows.push_back(reinterpret_cast<HWND>(lParam));
    // Asked from inside the handler on purpose: this records the state at the moment the command
    // arrives, which a check after the click could not show.
    if (self->bar) self->checkedAtCommand.push_back(self->Checked(info->id));
    *handled = TRUE;
    return 0;
  }
  // Returns 1 or 0 for a known item and -1 when the toolbar refuses the command, as it does for an
  // id it does not have.
  LONG Checked(LPCWSTR id) {
    Bag bag;
    bag.Set(L"strItemID", _variant_t(id));
    if (FAILED(bar->Execute(CUIToolBar::kCmdGetCheck, bag))) return -1;
    _variant_t v;
    bag.get()->GetValue(L"bChecked", &v);
    return static_cast<LONG>(v);
  }
  // A bag carries the arguments in and the answer out, so the result is read from the bag that was
  // passed. Callers use a new bag for each command to keep old values out.
  LONG Result(IUIComponent* c, LONG command, Bag& bag) {
    EXPECT_EQ(c->Execute(command, bag), S_OK);
    _variant_t v;
    bag.get()->GetValue(L"Result", &v);
    return static_cast<LONG>(v);
  }
  CUIToolBar* MakeBar() {
    // The bar has to be stored before the items are made, since Item uses it as their parent.
    bar = Make<CUIToolBar>(qz::ui::kClassToolBar, L"ID_BAR", {10, 100, 200, 126});
    Item(L"ID_BOLD", L"Check");
    Item(L"ID_HIDDEN", L"Button");
    Item(L"ID_COLOR", L"Button");
    return bar;
  }
  void Item(LPCWSTR id, LPCWSTR type) {
    Bag bag;
    bag.Set(L"ID", _variant_t(id)).Set(L"Type", _variant_t(type)).Set(L"Width", _variant_t(24L));
    IUIComponent* c = nullptr;
    // A failed ASSERT leaves this helper but not the test that called it; the count of placed
    // items in the toolbar test would then show the gap.
    ASSERT_EQ(S_OK, CUIHelper::CreateComponent(qz::ui::kClassToolBarItem, bag, bar, &c));
    // Gives back the reference from creation. The item lives on as a child of the bar, as the
    // layout shows later.
    c->Release();
  }
  std::vector<std::wstring> commands;
  std::vector<HWND> commandWindows;
  std::vector<LONG> checkedAtCommand;
  CUIToolBar* bar = nullptr;
};

TEST_F(ComboToolBar, ComboCommandsFindSelectAndCount) {
  auto* combo = Make<CUIComboBox>(qz::ui::kClassComboBox, L"ID_SIZES", {10, 10, 110, 32});
  ASSERT_TRUE(combo);
  // "10" is added twice, at rows 1 and 3, to give the searches below a duplicate to find.
  for (LPCWSTR s : {L"8", L"10", L"12", L"10"}) {
    Bag add;
    add.Set(L"SzString", _variant_t(s));
    EXPECT_EQ(combo->Execute(CUIComboBox::kCmdAddString, add), S_OK);
  }
  Bag count;
  EXPECT_EQ(Result(combo, CUIComboBox::kCmdGetCount, count), 4);
  struct Find {
    LONG after;
    LPCWSTR text;
    LONG want;
  };
  // The search starts after the given row, with -1 for the beginning. From -1 "10" is found at 1,
  // and from 1 at 3. "1" matches nothing because the whole text must agree, and from row 3 the
  // search ends without wrapping round to row 1.
  for (const Find& f : {Find{-1, L"10", 1}, Find{1, L"10", 3}, Find{-1, L"1", -1}, Find{3, L"10", -1}}) {
    Bag find;
    find.Set(L"StartAfter", _variant_t(f.after)).Set(L"SzString", _variant_t(f.text));
    EXPECT_EQ(Result(combo, CUIComboBox::kCmdFindString, find), f.want) << f.after << " " << f.text;
  }
  Bag sel;
  // Adding strings selects nothing, so the selection is still -1.
  EXPECT_EQ(Result(combo, CUIComboBox::kCmdGetSel, sel), -1);
  Bag select;
  select.Set(L"Select", _variant_t(2L));
  EXPECT_EQ(combo->Execute(CUIComboBox::kCmdSetSel, select), S_OK);
  Bag sel2;
  EXPECT_EQ(Result(combo, CUIComboBox::kCmdGetSel, sel2), 2);
  Bag text;
  text.Set(L"Index", _variant_t(2L));
  EXPECT_EQ(combo->Execute(CUIComboBox::kCmdGetText, text), S_OK);
  _variant_t t;
  // This command answers in "SzText" and not in "Result", so the helper cannot be used here.
  text.get()->GetValue(L"SzText", &t);
  EXPECT_EQ(std::wstring(static_cast<_bstr_t>(t)), L"12");
  Bag bad;
  bad.Set(L"Index", _variant_t(9L));
  // Row 9 is past the four rows present; the command fails instead of returning an empty text.
  EXPECT_TRUE(FAILED(combo->Execute(CUIComboBox::kCmdGetText, bad)));
  EXPECT_TRUE(commands.empty()) << "commands select silently";
}

TEST_F(ComboToolBar, APickInTheDropListReachesTheParentAsSelChange) {
  auto* combo = Make<CUIComboBox>(qz::ui::kClassComboBox, L"ID_FACES", {10, 10, 110, 32});
  for (LPCWSTR s : {L"Arial", L"Tahoma", L"Verdana"}) {
    Bag add;
    add.Set(L"SzString", _variant_t(s));
    combo->Execute(CUIComboBox::kCmdAddString, add);
  }
  Click(ScreenPoint(combo, 50, 10));
  ASSERT_TRUE(combo->IsDropped());
  // The handle is fetched while the list is open, so that it can be tested after closing to see
  // that the window was destroyed and not just hidden.
  HWND list = combo->GetListWindow();
  ASSERT_TRUE(IsWindow(list));
  RECT lr{};
  GetWindowRect(list, &lr);
  RECT cr{};
  GetWindowRect(combo->GetHWND(), &cr);
  EXPECT_EQ(lr.top, cr.bottom);
  EXPECT_EQ(lr.left, cr.left);
  // The second row.
  Click(POINT{lr.left + 20, lr.top + CUIComboBox::kRowHeight + 5});
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_FALSE(IsWindow(list));
  // The click was kRowHeight + 5 below the top of the list, five pixels into the second row, which
  // is index 1.
  EXPECT_EQ(combo->GetSel(), 1);
  ASSERT_EQ(commands, (std::vector<std::wstring>{L"ID_FACES:2258"}));
  // The window that comes with the command is the combo box, not the drop list that took the
  // click.
  EXPECT_EQ(commandWindows[0], combo->GetHWND());

  // A press outside the open list closes it and picks nothing.
  Click(ScreenPoint(combo, 50, 10));
  ASSERT_TRUE(combo->IsDropped());
  // The point is relative to the combo box, which is 100 wide and 22 high, so (250, 150) is clear
  // of the box and of the list below it.
  Click(ScreenPoint(combo, 250, 150));
  EXPECT_FALSE(combo->IsDropped());
  EXPECT_EQ(combo->GetSel(), 1);
  EXPECT_EQ(commands.size(), 1u);
}

TEST_F(ComboToolBar, CheckItemFlipsBeforeItsCommandAndButtonsJustReport) {
  MakeBar();
  ASSERT_TRUE(bar);
  // Layout lists the items in the order they were added, so index 0 is ID_BOLD.
  std::vector<CUIToolBar::Placed> placed = bar->Layout();
  ASSERT_EQ(placed.size(), 3u);
  const RECT bold = placed[0].rect;
  Click(ScreenPoint(bar, bold.left + 5, bold.top + 5));
  Click(ScreenPoint(bar, bold.left + 5, bold.top + 5));
  EXPECT_EQ(commands, (std::vector<std::wstring>{L"ID_BOLD:0", L"ID_BOLD:0"}));
  // The first click is heard as checked and the second as unchecked. Had the item flipped after
  // sending its command, the list would read 0, 1.
  EXPECT_EQ(checkedAtCommand, (std::vector<LONG>{1, 0}));

  Bag set;
  // The item was created as ID_BOLD, so this also shows that item ids are matched without case.
  set.Set(L"strItemID", _variant_t(L"id_bold")).Set(L"bChecked", _variant_t(true));
  EXPECT_EQ(bar->Execute(CUIToolBar::kCmdSetCheck, set), S_OK);
  EXPECT_EQ(Checked(L"ID_BOLD"), 1);
  EXPECT_EQ(Checked(L"ID_NONE"), -1);

  // Hiding an item moves the ones after it; 748 gives screen coordinates.
  Bag hide;
  // The mask tells the command which of the item's values to take from the bag, here the
  // visibility.
  hide.Set(L"dwMask", _variant_t(static_cast<LONG>(TBIF_VISIBILITY)))
      .Set(L"strItemID", _variant_t(L"ID_HIDDEN"))
      .Set(L"bVisible", _variant_t(false));
  EXPECT_EQ(bar->Execute(CUIToolBar::kCmdSetItemInfo, hide), S_OK);
  placed = bar->Layout();
  // A hidden item is left out of the layout altogether, so ID_COLOR has moved from index 2 to
  // index 1.
  ASSERT_EQ(placed.size(), 2u);
  Bag where;
  where.Set(L"dwMask", _variant_t(static_cast<LONG>(TBIF_POSITION))).Set(L"strItemID", _variant_t(L"ID_COLOR"));
  EXPECT_EQ(bar->Execute(CUIToolBar::kCmdGetItemInfo, where), S_OK);
  _variant_t left, bottom;
  where.get()->GetValue(L"nItemLeft", &left);
  where.get()->GetValue(L"nItemBottom", &bottom);
  // Layout rectangles are relative to the bar, so they are converted before being compared with
  // the position the command returned.
  POINT want = ScreenPoint(bar, placed[1].rect.left, placed[1].rect.bottom);
  EXPECT_EQ(static_cast<LONG>(left), want.x);
  EXPECT_EQ(static_cast<LONG>(bottom), want.y);
  commands.clear();
  Click(ScreenPoint(bar, placed[1].rect.left + 5, placed[1].rect.top + 5));
  EXPECT_EQ(commands, (std::vector<std::wstring>{L"ID_COLOR:0"}));
}

class Exchange : public CUIDataExchange {
 public:
  // One method serves both directions, with attach telling them apart. The calls are logged so the
  // test can check that each direction ran once and in order.
  HRESULT ExchangeControls(IUIComponent* content, BOOL attach) override {
    calls.push_back(attach ? L"attach" : L"detach");
    if (attach) return control.Attach(content, L"ID_BAR");
    control.Detach();
    return S_OK;
  }
  std::vector<std::wstring> calls;
  CUIControlPtr control;
};

TEST_F(ComboToolBar, DataExchangeAttachesOnItsOwnCreationAndDetachesAtDestroy) {
  MakeBar();
  Exchange x;
  // The event's WPARAM is the component that was created. Here it is the bar and not the content
  // itself, so the exchange ignores it and reports it as not handled.
  EXPECT_FALSE(x.ProcessDataExchangeEvent(top, UI_EVENT_COMPONENT_CREATED, reinterpret_cast<WPARAM>(bar)));
  EXPECT_TRUE(x.calls.empty()) << "another component's creation";
  // Now the content announces its own creation. The bar already exists as its child, which is what
  // lets the attach find ID_BAR.
  x.ProcessDataExchangeEvent(top, UI_EVENT_COMPONENT_CREATED, reinterpret_cast<WPARAM>(top));
  ASSERT_TRUE(x.control.IsAttached());
  EXPECT_EQ(x.control.Get(), static_cast<IUIComponent*>(bar));
  EXPECT_EQ(x.control.GetHWND(), bar->GetHWND());
  x.ProcessDataExchangeEvent(top, WM_DESTROY, 0);
  EXPECT_FALSE(x.control.IsAttached());
  EXPECT_EQ(x.calls, (std::vector<std::wstring>{L"attach", L"detach"}));
  CUIControlPtr none;
  EXPECT_EQ(none.Attach(top, L"ID_MISSING"), E_FAIL);
  // The failed attach left the pointer empty, and a command sent through an empty pointer returns
  // an error instead of reaching a component.
  EXPECT_EQ(none.Execute(1, nullptr), E_POINTER);
}

TEST_F(ComboToolBar, CommandFilterPassesTheContentsEventsToItsTarget) {
  auto* target = uitest::New<uitest::RecordingComponent>();
  CUICommandFilter filter;
  filter.SetTarget(target->UIEventPoint());
  // The filter has no window of its own: it joins the panel's event point as an external one and
  // hands what it hears to the target.
  ASSERT_EQ(top->UIEventPoint()->RegisterExternalEventPoint(filter.GetEventPoint()), S_OK);
  LRESULT r = 0;
  CUIComponent::FromInterface(top)->FireEvent(top, WM_USER + 77, top->GetHWND(), 1, 2, &r);
  EXPECT_EQ(target->events, (std::vector<UINT>{WM_USER + 77}));
  filter.SetTarget(nullptr);
  // The filter is still registered, but without a target it passes nothing on, so the count stays
  // at 1.
  CUIComponent::FromInterface(top)->FireEvent(top, WM_USER + 78, top->GetHWND(), 1, 2, &r);
  EXPECT_EQ(target->events.size(), 1u);
  // The filter is a local object, while the panel outlives this function, so it has to be
  // unregistered before it goes out of scope.
  top->UIEventPoint()->UnRegisterExternalEventPoint(filter.GetEventPoint());
  target->Release();
}

}  // namespace
