/*
 * Checks group header rows by drawing them alone and reading the draw log, then sending mouse
 * messages to the places the log gave. Headers are built by the fixture, which holds a reference
 * to each and can hang one under another; they are not added to the list view, which serves as
 * owner and source of the check box settings. Marks, fonts and colours sit in tables shared by the
 * class, so SetUp fills them after the theme root is set. Clicks are judged by the header's state,
 * the handled flag and the parent's notes, and icon hovers by messages caught on the bus.
 */
#include <gtest/gtest.h>

#include "ListViewTestSupport.h"
#include "draw/Draw.h"
#include "frame/DrawHelpers.h"
#include "listview/GroupItem.h"
#include "core/WeakRef.h"
#include "frame/CoreServices.h"
#include "host/StandInHost.h"
#include "ui/ThemePath.h"

namespace {

using lvtest::ListViewTest;
using qz::draw::DrawLog;
using qz::draw::DrawOp;

constexpr LPCWSTR kOperationIcon = L"status\\online.png";

// A header as the families make one: one reference, a name, the row width.
class TestGroup : public CGroupItem {
 public:
  using CGroupItem::GetRenameEditRect;
};

// The caller gets one reference and has to release it. The fixture's Group does so through its own
// list.
TestGroup* NewGroup(LPCWSTR name, LONG width = 200) {
  auto* g = new TestGroup;
  g->InternalAddRef();
  g->SetItemName(name);
  RECT r{0, 0, width, CGroupItem::kRowHeight};
  g->SetRect(&r);
  return g;
}

// Records the bus messages it is subscribed to, with the icon's name.
class BusRecorder : public Nu::CWeakRefMsgHandler<> {
 public:
  // Turns a message into one line of text, such as "ims.ui.icon.hover g1 3" for name, contact ID
  // and icon name, so that a test can compare whole sequences.
  HRESULT OnMsg(BSTR, BSTR msgName, IUnknown* param, IUnknown*, DWORD_PTR) override {
    std::wstring line(msgName);
    IXParam* bag = nullptr;
    _variant_t id, icon;
    // A message without a parameter, or with one that is no IXParam, is still recorded, by its
    // name alone.
    if (param && SUCCEEDED(param->QueryInterface(__uuidof(IXParam), reinterpret_cast<void**>(&bag))) && bag) {
      bag->GetValue(L"bszContactID", &id);
      bag->GetValue(L"bszIconName", &icon);
      bag->Release();
    }
    // A value of another type than expected is left out, so a change of type shows up as a shorter
    // line.
    if (id.vt == VT_BSTR) line += std::wstring(L" ") + id.bstrVal;
    if (icon.vt == VT_INT) line += L" " + std::to_wstring(icon.intVal);
    got.push_back(line);
    return S_OK;
  }
  std::vector<std::wstring> got;
};

class GroupRowTest : public ListViewTest {
 protected:
  void SetUp() override {
    previousTheme_ = qz::ui::GetThemeRoot();
    qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");
    ListViewTest::SetUp();
    // The mark images belong to the class and are loaded from the theme, so the theme root above
    // must be set first.
    GroupMarkImages& marks = CGroupItem::GetClassMarks();
    LoadHeldImage(marks.m_collapsed, L"contactlistview\\group_collapsed.png", FALSE, TRUE, 1);
    LoadHeldImage(marks.m_expanded, L"contactlistview\\group_expanded.png", FALSE, TRUE, 1);
    SuperListItemStyleTable& table = CGroupItem::GetClassStyleTable();
    table.m_textColors[0] = 0x514137;
    table.m_fonts[0].SetFont(L"", -13, 600, FALSE, FALSE, FALSE);
    Make(300, 200);
  }
  void TearDown() override {
    // The headers are released while the list view still exists.
    for (TestGroup* g : groups_) g->Release();
    ListViewTest::TearDown();
    qz::ui::SetThemeRoot(previousTheme_);
  }
  TestGroup* Group(LPCWSTR name, CGroupItem* under = nullptr) {
    TestGroup* g = NewGroup(name);
    groups_.push_back(g);
    if (under) {
      // AddRef and Release cancel out round the call, so groups_ keeps exactly the reference that
      // came from NewGroup.
      g->AddRef();
      under->AddChild(g);
      g->Release();
    }
    return g;
  }
  void ShowCheckBoxes() {
    view->SetProperty(L"ShowCheckBox", _variant_t(true));
    view->SetProperty(L"CheckBoxImage", _variant_t(L"common\\checkbox.png"));
  }
  // The header drawn alone into a fresh surface, with the draw log on.
  void DrawAlone(CGroupItem* g) {
    xDC dc(300, 100);
    RECT clip{0, 0, 300, 100};
    DrawLog::Start();
    EXPECT_EQ(S_OK, g->Draw(view, &dc, &clip));
    DrawLog::Stop();
  }
  // Adds the record straight to the third list, with no drawn place yet; Draw fills that in.
  static void AddOperationIcon(CGroupItem* g, BOOL visible = TRUE) {
    ContactNtyIconInfo icon;
    icon.m_name = CGroupItem::kOperationIconName;
    icon.m_bigIcon = kOperationIcon;
    icon.m_iconType = 2;
    icon.m_bVisible = visible;
    g->m_notifyIcons3.push_back(icon);
  }
  // Presses the left button at a point in row coordinates and returns the handled flag, which the
  // tests tell apart from the effect of the click.
  BOOL Press(CGroupItem* g, LONG x, LONG y) {
    BOOL handled = FALSE;
    EXPECT_EQ(S_OK, g->OnMouseEvent(view, WM_LBUTTONDOWN, MK_LBUTTON, x, y, &handled));
    return handled;
  }

  // One reference for each header made by Group, nested ones included.
  std::vector<TestGroup*> groups_;
  CString previousTheme_;
};

TEST_F(GroupRowTest, NewHeaderIsOneCollapsedRowWithChildrenAndNoInterfaces) {
  auto* g = new TestGroup;
  g->InternalAddRef();
  RECT r{};
  g->GetRect(&r);
  EXPECT_EQ(23, r.bottom - r.top);
  BOOL flag = TRUE;
  g->IsExpanded(&flag);
  EXPECT_FALSE(flag);
  g->HasChildren(&flag);
  // True with no child added, so the answer does not depend on the actual children.
  EXPECT_TRUE(flag);
  for (LPCWSTR iid : {IID_SuperListItem, IID_ToolTipsSource, IID_QzContactItem, L"other"}) {
    // Starts as a non-null value to show that a refused request also clears the out pointer.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_FAIL, g->QueryInterface(iid, &out));
    EXPECT_EQ(nullptr, out);
  }
  // The count reaches 0, so nothing in the calls above kept a reference.
  EXPECT_EQ(0u, g->Release());
}

// The mark, box and caption at depths 0..2: headers indent at every level,
// and the box is hit exactly where it is drawn.
TEST_F(GroupRowTest, IndentEveryLevelAndCheckBoxHitWhereDrawn) {
  ShowCheckBoxes();
  TestGroup* g0 = Group(L"Friends");
  TestGroup* g1 = Group(L"Work", g0);
  TestGroup* g2 = Group(L"Team", g1);
  int depth = 0;
  for (TestGroup* g : {g0, g1, g2}) {
    SCOPED_TRACE(depth);
    DrawAlone(g);
    const auto images = DrawLog::Entries(DrawOp::Image);
    ASSERT_EQ(2u, images.size());
    const xRect& mark = images[0].rect;  // 12 x 12
    const xRect& box = images[1].rect;
    EXPECT_EQ(16 * depth, mark.left);
    // The mark's 12 px and a gap of 5 come before the box: at depth 2 the mark is at 32 and the
    // box at 49. Unlike a contact row, a header is already indented at depth 1.
    EXPECT_EQ(16 * depth + 12 + 5, box.left);
    const auto strings = DrawLog::Entries(DrawOp::String);
    ASSERT_EQ(1u, strings.size());
    EXPECT_EQ(box.right + 2, strings[0].rect.left);

    RECT hit{};
    ASSERT_TRUE(g->GetCheckBoxRect(view, &hit));
    EXPECT_EQ(box.left, hit.left);
    EXPECT_EQ(box.top, hit.top);
    EXPECT_EQ(box.right, hit.right);
    EXPECT_EQ(box.bottom, hit.bottom);
    // The left and top edges belong to the box and the right edge does not, so the point at
    // box.right already misses.
    EXPECT_TRUE(g->HitTestCheckBox(view, POINT{box.left, box.top}));
    EXPECT_FALSE(g->HitTestCheckBox(view, POINT{box.left - 1, box.top}));
    EXPECT_FALSE(g->HitTestCheckBox(view, POINT{box.right, box.top}));

    RECT rename{};
    g->GetRenameEditRect(view, &rename);
    // The same sum as for the caption's left edge, so the editor opens right over the text.
    EXPECT_EQ(16 * depth + (box.right - box.left) + 2 + 12 + 5, rename.left);
    ++depth;
  }
}

TEST_F(GroupRowTest, CaptionUsesStyleFontAndColourAndFillsEmptyDisplayName) {
  CGroupItem* g = Group(L"Classmates");
  DrawAlone(g);
  const auto strings = DrawLog::Entries(DrawOp::String);
  ASSERT_EQ(1u, strings.size());
  EXPECT_EQ(L"Classmates", strings[0].text);
  EXPECT_EQ(ColorRefToArgb(0x514137), strings[0].color);
  // The first draw copied the item name into the empty display name. A display name set later, as
  // below, is drawn instead of the item name.
  EXPECT_EQ(std::wstring(L"Classmates"), static_cast<const wchar_t*>(g->m_displayName));
  // Without check boxes the caption starts after the mark.
  EXPECT_EQ(12 + 5, strings[0].rect.left);

  g->SetDisplayName(L"Classmates (3/9)");
  DrawAlone(g);
  EXPECT_EQ(L"Classmates (3/9)", DrawLog::Entries(DrawOp::String).at(0).text);
}

TEST_F(GroupRowTest, MarkClickTogglesExpansionAndReportsHandled) {
  CGroupItem* g = Group(L"Friends");
  Group(L"child", g);
  EXPECT_FALSE(Press(g, 300 - 100, 10));  // on the caption: not handled
  BOOL expanded = TRUE;
  g->IsExpanded(&expanded);
  EXPECT_FALSE(expanded);

  // The mark is 12 px wide at the left edge, and 11 is the middle of a row 23 px high.
  EXPECT_TRUE(Press(g, 3, 11));  // on the mark
  g->IsExpanded(&expanded);
  EXPECT_TRUE(expanded);
  EXPECT_TRUE(Press(g, 3, 11));
  g->IsExpanded(&expanded);
  EXPECT_FALSE(expanded);
  EXPECT_EQ(0, parent->Count(SLVN_OPERATION_CLICK));
}

TEST_F(GroupRowTest, CheckBoxClickUnchecksPartlyCheckedHeaderAndChildrenSilently) {
  ShowCheckBoxes();
  CGroupItem* g = Group(L"Friends");
  CGroupItem* a = Group(L"a", g);
  CGroupItem* b = Group(L"b", g);
  a->SetCheckState(view, 1, VARIANT_FALSE, VARIANT_TRUE);
  int state = -1;
  g->GetCheckState(&state);
  // One checked child out of two puts the header into state 2, partly checked.
  ASSERT_EQ(2, state);
  RECT box{};
  ASSERT_TRUE(g->GetCheckBoxRect(view, &box));
  // A click on a partly checked header clears it and its children; only the next click, from 0,
  // checks them all. The press still reports not handled, unlike one on the mark.
  EXPECT_FALSE(Press(g, box.left + 1, box.top + 1));
  for (CGroupItem* item : {g, a, b}) {
    item->GetCheckState(&state);
    EXPECT_EQ(0, state);
  }
  Press(g, box.left + 1, box.top + 1);
  for (CGroupItem* item : {g, a, b}) {
    item->GetCheckState(&state);
    EXPECT_EQ(1, state);
  }
  // Neither click sends the parent a notification, although the states of three rows changed.
  EXPECT_TRUE(parent->notes.empty());
}

TEST_F(GroupRowTest, OperationIconAnswersUpTo500PxRightOfItsDrawnEdge) {
  CGroupItem* g = Group(L"Friends", nullptr);
  RECT wide{0, 0, 200, 23};
  g->SetRect(&wide);
  AddOperationIcon(g);
  DrawAlone(g);
  const auto images = DrawLog::Entries(DrawOp::Image);
  ASSERT_EQ(2u, images.size());  // mark and icon
  const xRect icon = images[1].rect;
  // The icon is 12 px wide and ends 5 px before the row's edge, so it covers 183 to 195.
  EXPECT_EQ(200 - 12 - 5, icon.left);
  const LONG y = icon.top + 1;

  struct Case {
    LONG x;
    bool hits;
  } cases[] = {{icon.left - 1, false}, {icon.left, true}, {icon.right + 499, true}, {icon.right + 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    parent->notes.clear();
    EXPECT_EQ(c.hits ? TRUE : FALSE, Press(g, c.x, y));
    ASSERT_EQ(c.hits ? 1 : 0, parent->Count(SLVN_OPERATION_CLICK));
    if (c.hits) {
      EXPECT_EQ(view, parent->notes[0].sender);
      // The click carries no payload; the parent learns only which list it came from.
      EXPECT_EQ(0, parent->notes[0].lParam);
    }
  }
  // A hidden first record turns the icon off.
  g->m_notifyIcons3[0].m_bVisible = FALSE;
  parent->notes.clear();
  EXPECT_FALSE(Press(g, icon.left, y));
  EXPECT_TRUE(parent->notes.empty());
}

TEST_F(GroupRowTest, ThirdListIconsRightToLeftStopWhenOutOfRoom) {
  CGroupItem* g = Group(L"Friends");
  RECT narrow{0, 0, 60, 23};
  g->SetRect(&narrow);
  for (int i = 0; i < 4; ++i) AddOperationIcon(g);
  // A hidden record takes no room, so the third record gets the place right after the first.
  g->m_notifyIcons3[1].m_bVisible = FALSE;
  // Any place that drawing would not produce will do. It shows that a record left out keeps its
  // old rectangle.
  g->m_notifyIcons3[3].m_rcDraw = RECT{1, 2, 3, 4};
  DrawAlone(g);
  auto images = DrawLog::Entries(DrawOp::Image);
  // Mark, then icons at 60-17=43 and 43-2-17=24; the next would start at
  // 5, which is inside the mark's space, so it stops.
  ASSERT_EQ(3u, images.size());
  EXPECT_EQ(43, images[1].rect.left);
  EXPECT_EQ(24, images[2].rect.left);
  EXPECT_EQ(43, g->m_notifyIcons3[0].m_rcDraw.left);
  EXPECT_EQ(24, g->m_notifyIcons3[2].m_rcDraw.left);
  EXPECT_EQ(1, g->m_notifyIcons3[3].m_rcDraw.left);  // not drawn: kept
}

TEST_F(GroupRowTest, BackgroundByStateAndRefreshedColours) {
  CGroupItem* g = Group(L"Friends");
  SuperListItemStyleTable& table = CGroupItem::GetClassStyleTable();
  // Slot 1 is the one used for the hot state set below.
  LoadHeldImage(table.m_stateImages[1].m_main, L"contactlistview\\item_hot.png", FALSE, TRUE, 1);
  g->SetState(nullptr, SLIS_HOT);
  DrawAlone(g);
  auto images = DrawLog::Entries(DrawOp::Image);
  ASSERT_GE(images.size(), 2u);
  // The height is taken from the log itself, so the check is about the position and the full width
  // of 200.
  EXPECT_EQ(xRect(0, 0, 200, images[0].rect.bottom), images[0].rect);  // stretched across
  g->SetState(nullptr, 0);
  DrawAlone(g);
  EXPECT_EQ(1u, DrawLog::Entries(DrawOp::Image).size());  // mark only

  // The refresh copies slot 10 into the normal caption colour and slot 12 into the hot one, and
  // sets the theme flag to 1.
  table.m_textColors[10] = 0x111111;
  table.m_textColors[12] = 0x333333;
  EXPECT_EQ(S_OK, g->RefreshStyleColors());
  EXPECT_EQ(1, g->m_colorTheme);
  EXPECT_EQ(0x111111u, g->m_captionColor);
  EXPECT_EQ(0x333333u, g->m_captionColorHot);
}

// A move over a first-list icon that is no button reports hover on the
// bus; a button icon reports nothing on a move.
TEST_F(GroupRowTest, MoveOverNotifyIconSendsHoverOnTheBus) {
  qz::host::StandInHostOptions options;
  options.themeFolder = QZ_BINARY_DIR L"/theme";
  // Has to exist before the bus is asked for, and lives until the end of the test, after the
  // recorder has unsubscribed.
  qz::host::StandInHost host(options);
  ASSERT_EQ(S_OK, host.Status());
  CComPtr<BusRecorder> recorder(new BusRecorder);
  IMsgBusPtr bus = GetMsgBus(L"");
  // Clicks are subscribed too, so a move that wrongly reported one would appear in the recorded
  // list.
  for (LPCWSTR name : {L"ims.ui.icon.hover", L"ims.ui.icon.clicked"}) {
    ASSERT_EQ(S_OK, bus->Subscribe(_bstr_t(name), recorder));
  }
  CGroupItem* g = Group(L"g1");
  ContactNtyIconInfo plain;
  plain.m_name = 3;
  ContactNtyIconInfo button = plain;
  button.m_name = 4;
  button.m_isButton = 1;
  g->m_notifyIcons1 = {plain, button};  // copies start without a drawn place
  // The places are set by hand because this header is never drawn.
  g->m_notifyIcons1[0].m_rcDraw = RECT{100, 5, 112, 17};
  g->m_notifyIcons1[1].m_rcDraw = RECT{120, 5, 132, 17};

  BOOL handled = FALSE;
  g->OnMouseEvent(view, WM_MOUSEMOVE, 0, 105, 10, &handled);
  EXPECT_TRUE(handled);
  // A second move inside the same icon reports again, which gives the two equal lines expected
  // below.
  g->OnMouseEvent(view, WM_MOUSEMOVE, 0, 106, 10, &handled);
  g->OnMouseEvent(view, WM_MOUSEMOVE, 0, 125, 10, &handled);
  // The flag was TRUE after the first move, so the move over the button must have written FALSE
  // itself.
  EXPECT_FALSE(handled);
  EXPECT_EQ((std::vector<std::wstring>{L"ims.ui.icon.hover g1 3", L"ims.ui.icon.hover g1 3"}), recorder->got);
  // The subscriptions are ended one by one, as they were made, before recorder and host go away.
  for (LPCWSTR name : {L"ims.ui.icon.hover", L"ims.ui.icon.clicked"}) bus->Unsubscribe(_bstr_t(name), recorder);
}

}  // namespace
