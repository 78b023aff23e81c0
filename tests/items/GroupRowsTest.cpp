// The contact-group header, the group-selection header and the contact
// picker's group row: factory lines and exports, captions and the new-list
// picture, toggling, the click to the top-most component and renaming.
#include <gtest/gtest.h>

#include <algorithm>

#include "RowFixtures.h"
#include "items/CommGroupItem.h"
#include "items/ContactGroupItem.h"
#include "items/ContactListConfig.h"
#include "items/GroupSelMgrItem.h"
#include "items/ItemFactory.h"
#include "items/TribeGroupItem.h"
#include "win/Capture.h"
#include "win/Pump.h"

namespace {

using rowtest::DrawLogEntry;
using rowtest::DrawOp;
using Prop = std::pair<LONG, std::wstring>;

using rowtest::WithEditor;

class GroupRowsTest : public rowtest::RowTest {
 protected:
  template <class Row>
  Row* Make(RECT rect) {
    auto* row = new Row;
    row->InternalAddRef();
    return Keep(row, rect);
  }
  // A child row under `group`.
  void AddChild(ISuperListItem* group) {
    CComPtr<ISuperListItem> child;
    child.Attach(CSuperListItem::_CreateInstance());
    group->AddChild(child);
  }
};

TEST_F(GroupRowsTest, FactoryLinesAndExports) {
  CComPtr<ISuperListItem> common, selection;
  common.Attach(CreateContactListViewItem(0, 5));
  selection.Attach(CreateContactListViewItem(30, 0));
  ASSERT_TRUE(common && selection);
  EXPECT_NE(nullptr, dynamic_cast<CCommGroupItem*>(common.p));
  EXPECT_NE(nullptr, dynamic_cast<CGroupSelMgrItem*>(selection.p));
  int type = -1;
  common->GetItemType(&type);
  EXPECT_EQ(0, type);
  for (auto create : {&CreateGroupSelMgrItem, &CreateContactGroupItem}) {
    CComPtr<ISuperListItem> item;
    item.Attach(create());
    ASSERT_TRUE(item);
    EXPECT_EQ(1u, itemtest::RefCount(item));
    item->GetItemType(&type);
    EXPECT_EQ(38, type);
  }
}

// The caption in the normal, hot or selected colour; the new-list picture
// only while the header is in no state.
TEST_F(GroupRowsTest, CommonHeaderCaptionAndNewListPicture) {
  auto* header = Make<CCommGroupItem>(RECT{0, 0, 200, 23});
  header->SetItemName(L"Friends (3/5)");
  header->m_captionColor = 0x010203;
  header->m_captionColorHot = 0x040506;
  header->m_captionColorSelected = 0x070809;
  const std::pair<UINT, ARGB> colours[] = {
      {0, 0xFF030201u}, {SLIS_HOT, 0xFF060504u}, {SLIS_SELECTED, 0xFF090807u}, {SLIS_HOT | SLIS_SELECTED, 0xFF090807u}};
  for (auto [state, colour] : colours) {
    header->SetState(nullptr, state);
    const auto log = Paint(header);
    const DrawLogEntry* caption = Text(log, L"Friends (3/5)");
    ASSERT_NE(nullptr, caption) << state;
    EXPECT_EQ(colour, caption->color) << state;
    EXPECT_EQ(nullptr, Image(log, L"newlylist_group_bk.png"));
  }
  header->SetNewListFlag(true);
  for (UINT state : {0u, static_cast<UINT>(SLIS_HOT), static_cast<UINT>(SLIS_SELECTED), 4u}) {
    header->SetState(nullptr, state);
    const auto log = Paint(header);
    const DrawLogEntry* picture = Image(log, L"newlylist_group_bk.png");
    EXPECT_EQ(state == 0, picture != nullptr) << state;
    if (picture) {
      EXPECT_EQ(xRect(0, 0, 200, 23), picture->rect);
    }
  }
}

// A double click toggles a header with children and is handled; without
// children nothing changes, but the list is laid out again either way.
TEST_F(GroupRowsTest, SelectionHeaderDoubleClick) {
  auto* header = Make<CGroupSelMgrItem>(RECT{0, 0, 200, 23});
  BOOL handled = FALSE;
  EXPECT_EQ(0, header->OnMouseEvent(list, WM_LBUTTONDBLCLK, 0, 10, 10, &handled));
  EXPECT_FALSE(handled);
  EXPECT_EQ(std::vector<LONG>{718}, list->commands);
  BOOL expanded = TRUE;
  header->IsExpanded(&expanded);
  EXPECT_FALSE(expanded);
  AddChild(header);
  EXPECT_EQ(0, header->OnMouseEvent(list, WM_LBUTTONDBLCLK, 0, 10, 10, &handled));
  EXPECT_TRUE(handled);
  header->IsExpanded(&expanded);
  EXPECT_TRUE(expanded);
  EXPECT_EQ(2u, list->commands.size());
  EXPECT_EQ(0, header->OnMouseEvent(nullptr, WM_LBUTTONDBLCLK, 0, 10, 10, nullptr));
  header->IsExpanded(&expanded);
  EXPECT_FALSE(expanded);
}

// The editor at {caption left, top + 1, width - caption left - 1,
// height - 2} with the name, enabled, visible, all of it selected; no
// editor gives 1.
TEST_F(GroupRowsTest, SelectionHeaderRename) {
  auto* header = Make<WithEditor<CGroupSelMgrItem>>(RECT{0, 0, 200, 23});
  header->SetItemName(L"Colleagues");
  auto* place = itemtest::NewComponent<itemtest::PlainComponent>();
  place->answerLeft = 0;
  place->answerTop = 40;
  place->answerWidth = 200;
  place->answerHeight = 23;
  IUIComponent* opened = nullptr;
  EXPECT_EQ(1, header->BeginRename(0, place, &opened));
  header->failWith = E_FAIL;
  EXPECT_EQ(1, header->BeginRename(0, place, &opened));
  header->failWith = S_OK;
  auto* edit = itemtest::NewComponent<itemtest::PlainComponent>();
  header->editor = edit;
  // The device-context path records where the caption started.
  HDC dc = CreateCompatibleDC(nullptr);
  RECT clip{0, 0, 200, 23};
  header->DrawGDI(place, dc, &clip);
  DeleteDC(dc);
  const LONG left = header->CaptionLeft();
  ASSERT_EQ(S_OK, header->BeginRename(0, place, &opened));
  EXPECT_EQ((std::vector<Prop>{{left, L"Left"}, {41, L"Top"}, {200 - left - 1, L"Width"}, {21, L"Height"},
                               {-999, L"Caption"}, {1, L"Enable"}, {1, L"Visible"}}),
            edit->props);
  EXPECT_EQ(std::vector<LONG>{155}, edit->commands);
  EXPECT_EQ(std::vector<LONG>{714}, place->commands) << "asked only once an editor was made";
  opened->Release();
  header->editor = nullptr;
  edit->Release();
  place->Release();
}

// In a list on screen, the rename editor goes over its header and every
// other row keeps the pixels it had (the editor's first place, its moves
// and the list's repaint leave nothing undrawn).
TEST_F(GroupRowsTest, SelectionHeaderRenameInAShownList) {
  CSuperListView* shown = ListViewTest::Make(240, 110);
  std::vector<CComPtr<ISuperListItem>> headers;
  for (LPCWSTR name : {L"Friends", L"Colleagues", L"Classmates", L"Blocked"}) {
    CComPtr<ISuperListItem> header;
    header.Attach(CreateContactListViewItem(30, 0));
    ASSERT_TRUE(header);
    header->SetItemName(name);
    ASSERT_EQ(S_OK, shown->AddItem(nullptr, header));
    headers.push_back(header);
  }
  shown->RecalcLayout(1);
  const HWND window = shown->GetHWND();
  auto picture = [&] {
    qz::win::PumpMessages();
    cairo_surface_t* shot = qz::win::CaptureWindowImage(window);
    cairo_surface_flush(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    std::vector<std::vector<uint32_t>> rows(static_cast<size_t>(cairo_image_surface_get_height(shot)));
    for (size_t y = 0; y < rows.size(); ++y) {
      const auto* line = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot) + y * stride);
      rows[y].assign(line, line + cairo_image_surface_get_width(shot));
    }
    cairo_surface_destroy(shot);
    return rows;
  };
  const auto before = picture();
  uitest::Bag bag;
  bag.Set(L"ItemPtr", _variant_t(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(headers[1].p))));
  bag.Set(L"Flag", _variant_t(0L));
  ASSERT_EQ(S_OK, Run(710, bag.get()));
  const auto after = picture();
  const RECT edited = lvtest::Rect(headers[1]);
  HWND editor = ::GetWindow(window, GW_CHILD);
  ASSERT_TRUE(editor);
  RECT placed{};
  ::GetWindowRect(editor, &placed);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(edited.top + 1, placed.top);
  ASSERT_EQ(before.size(), after.size());
  int changed = 0;
  for (size_t y = 0; y < before.size(); ++y) {
    if (static_cast<LONG>(y) >= edited.top && static_cast<LONG>(y) < edited.bottom) continue;
    changed += before[y] != after[y];
  }
  EXPECT_EQ(0, changed) << "lines outside the edited header differ";
  const RECT last = lvtest::Rect(headers[3]);
  const auto& caption = before[static_cast<size_t>((last.top + last.bottom) / 2)];
  EXPECT_NE(caption.end(), std::find_if(caption.begin(), caption.end(), [&](uint32_t px) { return px != caption[0]; }))
      << "the rows below are drawn at all";
  EXPECT_NE(before[static_cast<size_t>(edited.top + 5)], after[static_cast<size_t>(edited.top + 5)])
      << "the editor is drawn";
}

// 22 px high and expanded at first; no interface; the name after the arrow
// at the top level only, after the check box when the list shows them.
TEST_F(GroupRowsTest, ContactGroupRowDrawing) {
  CComPtr<ISuperListItem> fresh;
  fresh.Attach(CreateContactGroupItem());
  EXPECT_EQ(22, lvtest::Rect(fresh).bottom);
  BOOL expanded = FALSE;
  fresh->IsExpanded(&expanded);
  EXPECT_TRUE(expanded);
  void* any = nullptr;
  EXPECT_EQ(E_FAIL, fresh->QueryInterface(IID_ToolTipsSource, &any));
  EXPECT_EQ(E_FAIL, fresh->QueryInterface(IID_QzContactItem, &any));

  ASSERT_EQ(S_OK, LoadContactListConfig(0));  // the configured arrows
  auto* row = Make<CContactGroupItem>(RECT{0, 0, 200, 22});
  row->SetItemName(L"Friends");
  auto log = Paint(row);
  ASSERT_EQ(1u, Of(log, DrawOp::Image).size());
  const DrawLogEntry* name = Text(log, L"Friends");
  ASSERT_NE(nullptr, name);
  const auto images = Of(log, DrawOp::Image);
  const LONG arrowRight = images.empty() ? 0 : images.back().rect.right;
  EXPECT_EQ(arrowRight + 5, name->rect.left);
  list->checkBoxes = true;
  log = Paint(row);
  EXPECT_NE(nullptr, Image(log, L"checkbox.png"));
  name = Text(log, L"Friends");
  ASSERT_NE(nullptr, name);
  EXPECT_EQ(arrowRight + 5 + 14 + 5 + 5, name->rect.left) << "the check box (5, a 14 px frame, 5) first";
}

// The arrow of a top-level group toggles (handled even without children);
// a child group's arrow press is a click to the top-most component; the
// arrow box reaches the row's bottom and moves past the check box.
TEST_F(GroupRowsTest, ContactGroupRowMouse) {
  auto* top = itemtest::NewComponent<rowtest::PartParent>();
  auto* middle = itemtest::NewComponent<lvtest::CheckBoxList>();
  middle->owner = top;
  list->owner = middle;
  auto* row = Make<CContactGroupItem>(RECT{0, 0, 200, 22});
  RECT box{};
  ASSERT_TRUE(row->GetArrowBox(list, &box));
  EXPECT_EQ(2, box.left);
  EXPECT_EQ(22, box.bottom);
  BOOL handled = FALSE;
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, box.left + 1, 21, &handled));
  EXPECT_TRUE(handled);
  BOOL expanded = FALSE;
  row->IsExpanded(&expanded);
  EXPECT_TRUE(expanded) << "no children: nothing toggles";
  AddChild(row);
  row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, box.left + 1, 21, &handled);
  row->IsExpanded(&expanded);
  EXPECT_FALSE(expanded);
  EXPECT_TRUE(top->notes.empty());
  // Elsewhere: the click, to the top-most component only.
  handled = FALSE;
  row->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, 100, 10, &handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(1u, top->notes.size());
  EXPECT_EQ(SLVN_ITEM_CLICK, top->notes[0].name);
  EXPECT_EQ(static_cast<ISuperListItem*>(row), top->notes[0].item.item);
  EXPECT_EQ(RECT({0, 0, 0, 0}), top->notes[0].item.rect);
  EXPECT_TRUE(owner->notes.empty());
  // A child group's arrow sends the click.
  CContactGroupItem* child = new CContactGroupItem;
  child->InternalAddRef();
  CComPtr<ISuperListItem> held;
  held.Attach(static_cast<ISuperListItem*>(child));
  row->AddChild(held);
  RECT rect{0, 0, 200, 22};
  child->SetRect(&rect);
  ASSERT_TRUE(child->GetArrowBox(list, &box));
  EXPECT_EQ(23, box.left);
  child->OnMouseEvent(list, WM_LBUTTONDOWN, MK_LBUTTON, box.left + 1, 10, &handled);
  EXPECT_EQ(2u, top->notes.size());
  // Only the left press acts.
  handled = FALSE;
  EXPECT_EQ(S_OK, row->OnMouseEvent(list, WM_LBUTTONUP, 0, 100, 10, &handled));
  EXPECT_FALSE(handled);
  // With check boxes the arrow box follows the drawn arrow.
  list->checkBoxes = true;
  ASSERT_TRUE(row->GetArrowBox(list, &box));
  EXPECT_EQ(2 + 24, box.left);
  list->owner = owner;
  middle->Release();
  top->Release();
}

TEST_F(GroupRowsTest, ContactGroupRowRename) {
  auto* row = Make<WithEditor<CContactGroupItem>>(RECT{0, 0, 200, 22});
  row->SetItemName(L"Friends");
  rowtest::CheckRenameEditor(row, 3, 44, 150, 22, {155});
}

// ---- tribe headers ------------------------------------------------------------------------------

// The whole 64-bit id picks the caption, which becomes the item name; an
// id outside the table draws nothing and keeps the name.
TEST_F(GroupRowsTest, TribeSectionCaptions) {
  const std::pair<ULONGLONG, LPCWSTR> cases[] = {{0, L"我创建的群"},
                                                 {1, L"我加入的群"},
                                                 {0xFFFFFFFFFFFFFFF2ull, L"最近的群"},
                                                 {0x100000001ull, nullptr},
                                                 {0xFFFFFFF2ull, nullptr},
                                                 {7, nullptr}};
  for (auto [id, caption] : cases) {
    SCOPED_TRACE(id);
    auto* header = Make<CTribeGroupItem>(RECT{0, 0, 200, 23});
    header->SetItemName(L"kept");
    header->SetIntegerParam(id);
    const auto log = Paint(header);
    CComBSTR name;
    header->GetItemName(&name);
    if (caption) {
      EXPECT_NE(nullptr, Text(log, caption));
      EXPECT_EQ(std::wstring(caption), name.m_str);
    } else {
      EXPECT_TRUE(Of(log, DrawOp::String).empty());
      EXPECT_EQ(std::wstring(L"kept"), name.m_str);
    }
  }
  CTribeGroupItem* header = Make<CTribeGroupItem>(RECT{0, 0, 200, 23});
  CString out(L"untouched");
  EXPECT_EQ(E_FAIL, header->GetTribeGroupCaption(2, out));
  EXPECT_EQ(CString(L"untouched"), out);
}

// Text colour 0 until the theme's colours are switched on, then by state;
// the invitation header always in text colour 0 with the host's group name.
TEST_F(GroupRowsTest, TribeHeaderColoursAndInvitations) {
  auto* header = Make<CTribeGroupItem>(RECT{0, 0, 200, 23});
  header->SetState(nullptr, SLIS_HOT);
  auto log = Paint(header);
  ASSERT_EQ(1u, Of(log, DrawOp::String).size());
  const ARGB plain = Of(log, DrawOp::String)[0].color;
  SuperListItemStyleTable* table = header->GetStyleTable();
  table->m_textColors[12] = 0x00FF00;
  EXPECT_EQ(S_OK, header->RefreshStyleColors());
  log = Paint(header);
  ASSERT_EQ(1u, Of(log, DrawOp::String).size());
  EXPECT_EQ(0xFF00FF00u, Of(log, DrawOp::String)[0].color);
  EXPECT_NE(plain, 0xFF00FF00u);

  host->Model().AddGroup(qz::host::ContactGroup{42, L"Suppliers", -1, {}});
  auto* invites = Make<CTribeInviteGroupItem>(RECT{0, 0, 200, 23});
  invites->SetIntegerParam(42);
  log = Paint(invites);
  EXPECT_NE(nullptr, Text(log, L"Suppliers"));
  CComBSTR name;
  invites->GetItemName(&name);
  EXPECT_EQ(std::wstring(L"Suppliers"), name.m_str);
  invites->SetIntegerParam(43);
  Paint(invites);
  name.Empty();
  invites->GetItemName(&name);
  EXPECT_EQ(0u, name.Length()) << "an unknown group stores an empty name";
}

}  // namespace
