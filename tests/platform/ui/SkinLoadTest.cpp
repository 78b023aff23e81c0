// Skin files built into component trees: geometry, ids, captions, images,
// colours and styles from the file; anchoring; the creation event after
// show; and loads that fail leaving nothing behind.
#include "SkinTestSupport.h"
#include "ui/UICallHelper.h"
#include "ui/UIEventBase.h"
#include "xml/XmlFile.h"

using namespace skintest;

namespace {

// Holds two top-level elements, so each load has to pick one by ID. ID_Mark is nested inside
// ID_Body to test lookup, parentage and the skin number below the first level.
const char kPopupSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Skin>
  <!-- a popup with a title, a body panel holding a mark, and a button -->
  <Component Class="TestBox" ID="ID_Popup" Left="100" Top="50" Width="200" Height="120"
             Style="WS_POPUP|WS_VISIBLE" ExStyle="WS_EX_TOOLWINDOW|0x8" BackgroundColor="#FFFFE1" Caption="Popup">
    <Component Class="TestBox" ID="ID_Title" Left="4" Top="4" Width="192" Height="20" Caption="Hello" Anchor="Left|Right"/>
    <Component Class="Panel" ID="ID_Body" Left="4" Top="28" Width="192" Height="60"
               Anchor="Left, Top, Right, Bottom" BackgroundImage="common\button.png">
      <Component Class="TestSpot" ID="ID_Mark" Left="2" Top="2" Width="10" Height="10"/>
    </Component>
    <Component Class="TestBox" ID="ID_OK" Left="150" Top="94" Width="46" Height="22" Anchor="Right|Bottom" Caption="OK"/>
    <Component Class="TestBox" ID="ID_Hidden" Left="0" Top="0" Width="5" Height="5" Visible="false"/>
  </Component>
  <Component Class="Panel" ID="ID_Row" Width="180" Height="30" Anchor="Left|Right">
    <Component Class="TestBox" ID="ID_RowText" Left="2" Top="2" Width="100" Height="20"/>
  </Component>
</Skin>
)";

// An event sink on the stack that records the creation events it sees.
class Events : public CStaticEvent {
 public:
  using CStaticEvent::CStaticEvent;
  // Keeps plain pointers without references, for comparison only. Events are recorded whatever
  // component they name, so a size of 1 also shows that no child's creation event reached the
  // sink.
  std::vector<IUIComponent*> created;
  HRESULT DispatchEvent(IUIComponent* src, UINT id, HWND hwnd, WPARAM w, LPARAM l, LRESULT* r, BOOL* h) override {
    if (id == UI_EVENT_COMPONENT_CREATED) created.push_back(reinterpret_cast<IUIComponent*>(w));
    return CStaticEvent::DispatchEvent(src, id, hwnd, w, l, r, h);
  }
};

// Compares edges, not sizes. ID_OK at 150, 94 with 46 x 22 is therefore expected as 150, 94, 196,
// 116.
bool SameRect(const RECT& a, LONG l, LONG t, LONG r, LONG b) {
  return a.left == l && a.top == t && a.right == r && a.bottom == b;
}

}  // namespace

TEST_F(SkinTest, LoadsAPopupWithItsComponentsPlacedAndNamed) {
  WriteSkin("dlg/popup.xml", kPopupSkin);
  Held popup;
  // The ID is given in lower case while the file says ID_Popup, so element lookup must ignore
  // case. The skin number 3 is looked for again on ID_Mark below.
  popup.c = CUIHelper::LoadUIComponent(3, L"dlg\\popup.xml", L"id_popup", nullptr, nullptr);
  ASSERT_NE(popup.c, nullptr);
  EXPECT_TRUE(log.empty());

  // The top window waits hidden for whoever shows it.
  HWND hwnd = popup->GetHWND();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetParent(hwnd), nullptr);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // The ExStyle attribute mixes a named flag with a hexadecimal number, and both parts must arrive
  // in the window's style.
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & 0x8);
  EXPECT_EQ(std::wstring(popup->UIGetClass()), L"TestBox");
  EXPECT_EQ(Prop(popup, L"Caption"), L"Popup");
  EXPECT_TRUE(SameRect(RectOf(popup), 100, 50, 300, 170));

  IUIComponent* title = popup->UIGetChildComponentByName(L"ID_Title");
  IUIComponent* body = popup->UIGetChildComponentByName(L"ID_Body");
  IUIComponent* mark = popup->UIGetChildComponentByName(L"ID_Mark");
  IUIComponent* ok = popup->UIGetChildComponentByName(L"ID_OK");
  // Stops the test before any of the four pointers is used. ID_Mark is found from the popup
  // although it is a grandchild.
  ASSERT_TRUE(title && body && mark && ok);
  EXPECT_EQ(mark->UIGetParentComponent(), body);
  EXPECT_EQ(GetParent(title->GetHWND()), hwnd);
  EXPECT_EQ(mark->GetHWND(), body->GetHWND());  // windowless, drawn by the panel
  EXPECT_EQ(Prop(title, L"Caption"), L"Hello");
  EXPECT_EQ(Prop(ok, L"Caption"), L"OK");
  EXPECT_EQ(Prop(body, L"BackgroundImage"), L"common\\button.png");
  // #FFFFE1 has red FF, green FF and blue E1. A COLORREF keeps blue in the high byte, which gives
  // 0xE1FFFF.
  EXPECT_EQ(Prop(popup, L"BackgroundColor"), std::to_wstring(0xE1FFFFu));  // #RRGGBB as a COLORREF
  // The number passed to the load call must reach nested components too, not just the top one.
  EXPECT_EQ(Prop(mark, L"SkinID"), L"3");
  EXPECT_TRUE(SameRect(RectOf(ok), 150, 94, 196, 116));
  EXPECT_TRUE(SameRect(RectOf(mark), 2, 2, 12, 12));
  EXPECT_TRUE(IsWindowVisible(title->GetHWND()) == FALSE);  // hidden with its window...
  EXPECT_TRUE(GetWindowLongW(title->GetHWND(), GWL_STYLE) & WS_VISIBLE);  // ...but shown itself
  EXPECT_FALSE(popup->UIGetChildComponentByName(L"ID_Hidden")->UIIsVisible());

  // Anchors follow the popup's new size.
  CUICallHelper(popup).UISetRect(RECT{100, 50, 360, 200});
  // Anchored left and right, the title is stretched: its right edge goes from 196 to 256 while its
  // height stays 20.
  EXPECT_TRUE(SameRect(RectOf(title), 4, 4, 256, 24));
  EXPECT_TRUE(SameRect(RectOf(body), 4, 28, 256, 118));
  // Anchored only right and bottom, the button moves without changing size: 150 + 60 = 210 and 94
  // + 30 = 124.
  EXPECT_TRUE(SameRect(RectOf(ok), 210, 124, 256, 146));
  // ID_Mark names no anchor, so it keeps its place even though the body around it has grown.
  EXPECT_TRUE(SameRect(RectOf(mark), 2, 2, 12, 12));
}

TEST_F(SkinTest, CreationEventArrivesOnceAfterShowWithTheTreeBuilt) {
  WriteSkin("dlg/popup.xml", kPopupSkin);
  Held owner;
  uitest::Bag bag;
  bag.Rect(0, 0, 50, 50).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  ASSERT_EQ(CUIHelper::CreateComponent(L"Panel", bag, nullptr, &owner), S_OK);
  HWND active = owner->GetHWND();
  // Makes another window active first, so that the later check can tell whether showing the popup
  // took the activation away.
  SetActiveWindow(active);
  {
    Events events(L"dlg\\popup.xml", L"ID_Popup");
    ASSERT_EQ(events.LoadUIComponent(), S_OK);
    // A second load is no error: S_FALSE reports that the component is already there.
    EXPECT_EQ(events.LoadUIComponent(), S_FALSE);
    IUIComponent* popup = events.GetUIComponent();
    ASSERT_NE(popup, nullptr);
    // The cast is valid because ID_Popup has the class TestBox, which the fixture's factory builds
    // as a Box.
    auto* box = static_cast<Box*>(CUIComponent::FromInterface(popup));
    // Empties the message queue before checking, so a creation event that was merely queued by the
    // load would be noticed.
    qz::win::PumpMessages();
    EXPECT_TRUE(events.created.empty());
    EXPECT_EQ(box->Count(UI_EVENT_COMPONENT_CREATED), 0);

    ASSERT_EQ(events.ShowUIComponent(SW_SHOWNOACTIVATE), S_OK);
    // No messages are pumped after the show, so the event has to arrive during the ShowUIComponent
    // call itself.
    ASSERT_EQ(events.created.size(), 1u);
    EXPECT_EQ(events.created[0], popup);
    EXPECT_TRUE(IsWindowVisible(popup->GetHWND()));
    EXPECT_EQ(GetActiveWindow(), active);
    // Lists the direct children in file order. ID_Mark is absent because it belongs to ID_Body.
    EXPECT_EQ(box->childrenAtCreated, (std::vector<std::wstring>{L"ID_Title", L"ID_Body", L"ID_OK", L"ID_Hidden"}));

    // Hiding and showing again must not repeat the event; both counts below stay at 1.
    events.ShowUIComponent(SW_HIDE);
    events.ShowUIComponent(SW_SHOW);
    EXPECT_EQ(events.created.size(), 1u);
    EXPECT_EQ(box->Count(UI_EVENT_COMPONENT_CREATED), 1);

    EXPECT_EQ(events.DestroyUIComponent(), S_OK);
    // Destroying ends the component but leaves the sink holding it, so the pointer can still be
    // asked here. After UnloadUIComponent the sink no longer has it, so this check has to come
    // first.
    EXPECT_FALSE(popup->IsValidComponent());
    EXPECT_EQ(events.UnloadUIComponent(), S_OK);
    EXPECT_EQ(events.GetUIComponent(), nullptr);
    EXPECT_EQ(events.ShowUIComponent(SW_SHOW), E_FAIL);
  }
  // Checked outside the block, after the sink is gone too. The owner is a Panel and does not
  // count.
  EXPECT_EQ(g_live, 0);
}

TEST_F(SkinTest, ElementLoadedUnderAParentIsShownOnceBuiltAndFollowsIt) {
  WriteSkin("list/row.xml", kPopupSkin);
  Held list;
  uitest::Bag bag;
  bag.Rect(0, 0, 200, 100).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
  ASSERT_EQ(CUIHelper::CreateComponent(L"Panel", bag, nullptr, &list), S_OK);
  // Locals are destroyed in reverse order: row goes first, then the sink, then the list, so the
  // child is gone before its parent.
  Events events;
  Held row;
  ASSERT_EQ(CUIHelper::LoadUIComponent2(0, L"list\\row.xml", L"ID_Row", list, &events, &row), S_OK);
  ASSERT_EQ(events.created.size(), 1u);  // shown (as the skin says) once its text existed
  EXPECT_EQ(events.created[0], row.c);
  EXPECT_NE(row->UIGetChildComponentByName(L"ID_RowText"), nullptr);
  EXPECT_EQ(row->UIGetParentComponent(), list.c);
  EXPECT_EQ(GetParent(row->GetHWND()), list->GetHWND());
  EXPECT_TRUE(IsWindowVisible(row->GetHWND()));
  LONG count = 0;
  list->GetChildComponentCount(&count);
  EXPECT_EQ(count, 1);

  // Anchored to the list's left and right edges.
  list->UISetRect(RECT{0, 0, 300, 100}, TRUE);
  // The list widens from 200 to 300, so the row's right edge moves from 180 to 280. Without a
  // bottom anchor its height stays 30.
  EXPECT_TRUE(SameRect(RectOf(row), 0, 0, 280, 30));
  // The sink lives on the stack and was registered by the load, so it is taken off while both it
  // and the row still exist.
  row->UIEventPoint()->UnRegisterExternalEventPoint(&events);
}

TEST_F(SkinTest, FailedLoadsAreRefusedLoggedAndLeaveNothing) {
  WriteSkin("bad/popup.xml", kPopupSkin);
  WriteSkin("bad/malformed.xml", "<Skin><Component Class=\"Panel\" ID=\"A\"></Skin>");
  WriteSkin("bad/notskin.xml", "<Theme><Component Class=\"Panel\" ID=\"A\"/></Theme>");
  WriteSkin("bad/noclass.xml", "<Skin><Component ID=\"A\"><Component ID=\"B\"/></Component></Skin>");
  // The two IDs differ only in case and must still count as a duplicate, in line with the lookup
  // that ignores case.
  WriteSkin("bad/twice.xml", "<Skin><Component Class=\"Panel\" ID=\"A\"/><Component Class=\"Panel\" ID=\"a\"/></Skin>");
  WriteSkin("bad/style.xml", "<Skin><Component Class=\"Panel\" ID=\"A\" Style=\"WS_SHINY\"/></Skin>");
  // The unknown class comes last and two levels down, after B and C, so a load that has already
  // built something must undo it.
  WriteSkin("bad/unknown.xml", R"(<Skin>
    <Component Class="TestBox" ID="A" Width="50" Height="50">
      <Component Class="TestBox" ID="B" Width="10" Height="10"/>
      <Component Class="Panel" ID="C" Width="10" Height="10"><Component Class="NoSuchClass" ID="D"/></Component>
    </Component></Skin>)");
  // Here the class is known but its creation returns E_ACCESSDENIED. That code must reach the
  // caller unchanged, and the Spot before it must be cleaned up.
  WriteSkin("bad/broken.xml", R"(<Skin>
    <Component Class="TestBox" ID="A" Width="50" Height="50">
      <Component Class="TestSpot" ID="B" Width="10" Height="10"/>
      <Component Class="TestBroken" ID="C" Width="10" Height="10"/>
    </Component></Skin>)");

  Held parent;
  uitest::Bag bag;
  bag.Rect(0, 0, 200, 100);
  ASSERT_EQ(CUIHelper::CreateComponent(L"Panel", bag, nullptr, &parent), S_OK);
  // Taken after the parent exists, so the parent's own window is part of the baseline.
  const int windowsBefore = CountWindows();

  struct Case {
    const wchar_t* file;
    const wchar_t* element;
    HRESULT expected;
    const char* logged;
  };
  const Case cases[] = {
      {L"bad\\missing.xml", L"ID_Popup", static_cast<HRESULT>(0x80070002u), "cannot be read"},
      {L"bad\\popup.xml", L"ID_NoSuchElement", UI_E_SKIN_ELEMENT_NOT_FOUND, "no such element"},
      {L"bad\\malformed.xml", L"A", qz::xml::XML_E_MALFORMED, "malformed XML"},
      {L"bad\\notskin.xml", L"A", qz::xml::XML_E_MALFORMED, "<Skin>"},
      {L"bad\\noclass.xml", L"A", qz::xml::XML_E_MALFORMED, "without \"Class\""},
      {L"bad\\twice.xml", L"A", qz::xml::XML_E_MALFORMED, "used twice"},
      {L"bad\\style.xml", L"A", qz::xml::XML_E_MALFORMED, "WS_SHINY"},
      {L"bad\\unknown.xml", L"A", UI_E_SKIN_CLASS_NOT_FOUND, "NoSuchClass"},
      {L"bad\\broken.xml", L"A", E_ACCESSDENIED, "TestBroken \"C\" could not be created"},
      {L"", L"A", E_QZ_INVALIDARG, "no skin file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qz::WideToUtf8(std::wstring(c.file) + L" / " + c.element));
    log.clear();
    // Each case runs once without a parent and once under one, since a failed child load could
    // leave something behind in the parent.
    for (IUIComponent* under : {static_cast<IUIComponent*>(nullptr), parent.c}) {
      // Starts as a non-null dummy that is never dereferenced, so the null check proves that the
      // loader cleared it.
      IUIComponent* out = reinterpret_cast<IUIComponent*>(1);
      EXPECT_EQ(CUIHelper::LoadUIComponent2(0, c.file, c.element, under, nullptr, &out), c.expected);
      EXPECT_EQ(out, nullptr);
      EXPECT_EQ(CUIHelper::LoadUIComponent(0, c.file, c.element, under, nullptr), nullptr);
    }
    // Two parents times two load functions make four failures, each logging exactly one line. The
    // clear at the start of the round keeps earlier cases out of the count.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
    EXPECT_EQ(g_live, 0);
    EXPECT_EQ(CountWindows(), windowsBefore);
    // Begins at -1, so a call that fails to write the count cannot pass for an empty parent.
    LONG count = -1;
    parent->GetChildComponentCount(&count);
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(CUIHelper::GetSkinManager()->HasElement(0, L"bad\\popup.xml", L"ID_Row"), S_OK);
  EXPECT_EQ(CUIHelper::GetSkinManager()->HasElement(0, L"bad\\popup.xml", L"ID_Nope"), UI_E_SKIN_ELEMENT_NOT_FOUND);
}

TEST_F(SkinTest, AFileRewrittenOnDiskIsReadAgain) {
  WriteSkin("re/a.xml", "<Skin><Component Class=\"Panel\" ID=\"A\" Caption=\"one\"/></Skin>");
  Held first;
  first.c = CUIHelper::LoadUIComponent(0, L"re\\a.xml", L"A", nullptr, nullptr);
  ASSERT_NE(first.c, nullptr);
  EXPECT_EQ(Prop(first, L"Caption"), L"one");
  // The first component is still alive during the rewrite. The new caption is longer, so the
  // file's size changes even if both writes get the same timestamp.
  WriteSkin("re/a.xml", "<Skin><Component Class=\"Panel\" ID=\"A\" Caption=\"second\"/></Skin>");
  Held second;
  second.c = CUIHelper::LoadUIComponent(0, L"re\\a.xml", L"A", nullptr, nullptr);
  ASSERT_NE(second.c, nullptr);
  EXPECT_EQ(Prop(second, L"Caption"), L"second");

  // Without a theme folder a relative skin cannot be found.
  qz::ui::SetThemeRoot(nullptr);
  Held none;
  EXPECT_EQ(CUIHelper::LoadUIComponent2(0, L"re\\a.xml", L"A", nullptr, nullptr, &none), UI_E_SKIN_NO_THEME);
}
