// Dragging rows inside the list (the framework's contact drag), the drop
// record for another window, and files dropped from outside through OLE.
#include <map>

#include "ListViewTestSupport.h"

#include "frame/DropNotifyInfo.h"
#include "listview/ItemAccess.h"
#include "win/Kernel.h"
#include "ui/ThemePath.h"
#include "win/CommCtrl.h"
#include "win/DropSimulator.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/ShellDrop.h"

namespace {

using namespace lvtest;
using qz::win::input::Button;
using uitest::Bag;

std::wstring NameOf(ISuperListItem* item) {
  if (!item) return L"-";
  CComBSTR name;
  item->GetItemName(&name);
  return name.m_str ? name.m_str : L"?";
}

// A parent that also reads the dragged block during the send.
class DragParent : public NoteParent {
 public:
  std::vector<std::wstring> drags;  // "name: rows -> target"
  LRESULT UISendMessage(UINT msg, IXParam* bag) override {
    const size_t before = notes.size();
    NoteParent::UISendMessage(msg, bag);
    if (notes.size() == before) return 0;
    const Note& n = notes.back();
    if ((n.name == SLVN_ITEM_DRAGOVER || n.name == SLVN_ITEM_DROP) && n.lParam) {
      const auto* p = reinterpret_cast<const DragPayload*>(static_cast<intptr_t>(n.lParam));
      std::wstring s = n.name + L":";
      auto** slots = static_cast<ISuperListItem**>(p->items);
      for (LONG i = 0; i < p->count; ++i) s += L" " + NameOf(slots[i]);
      drags.push_back(s + L" -> " + NameOf(p->target));
    }
    return 0;
  }
};

// A row that records what the file drop asks of it.
class DropRow : public itemtest::TestRow {
 public:
  int overs = 0;
  int drops = 0;
  HRESULT OnDragOver(DWORD, DWORD* effect) override {
    ++overs;
    *effect = DROPEFFECT_LINK;
    return S_OK;
  }
  HRESULT OnDropFiles(IUIComponent*, IDataObject* data, DWORD, DWORD* effect) override {
    ++drops;
    *effect = DROPEFFECT_LINK;
    return data ? S_OK : E_INVALIDARG;
  }
};

// A drag object of any type over a block.
class FakeDragData : public IUIDragDataObject {
 public:
  FakeDragData(LPCWSTR type, LONGLONG data, HRESULT typeResult = S_OK)
      : m_type(type), m_data(data), m_typeResult(typeResult) {}
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override { return --m_refs; }
  HRESULT GetType(BSTR* out) override {
    *out = SUCCEEDED(m_typeResult) ? SysAllocString(m_type) : nullptr;
    return m_typeResult;
  }
  HRESULT GetData(LONGLONG* out) override {
    *out = m_data;
    return S_OK;
  }
  ULONG m_refs = 1;

 private:
  LPCWSTR m_type;
  LONGLONG m_data;
  HRESULT m_typeResult;
};

// A data object that offers no file list.
class TextOnlyData : public IDataObject {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
};

HGLOBAL BlockOf(std::initializer_list<ISuperListItem*> rows) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, rows.size() * sizeof(ISuperListItem*));
  auto** slots = static_cast<ISuperListItem**>(block);
  for (ISuperListItem* r : rows) {
    if (r) r->AddRef();
    *slots++ = r;
  }
  return block;
}

ULONG RefsOf(ISuperListItem* item) {
  item->AddRef();
  return item->Release();
}

LONGLONG Value(const void* p) { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(p)); }

// The tree, rows of 20 px, the view at (100, 50) on the screen:
//   g1 (1, open) [s1 (11, open) [a], b, c]   g2 (2, open) [d]
//   g3 (3, closed) [s3 (13, closed) [e]]     g4 (-5, open) [f]   g5 (-6, open) [h]   t
class ListViewDragTest : public ListViewTest {
 protected:
  void Build(LONG height = 300, bool itemDrag = true) {
    rows.clear();
    drag = uitest::New<DragParent>();
    Make(200, height, true, drag);
    view->SetProperty(L"EnableItemDrag", _variant_t(itemDrag));
    Group(L"g1", 1, nullptr, true);
    Group(L"s1", 11, rows[L"g1"], true);
    Contact(L"a", rows[L"s1"]);
    Contact(L"b", rows[L"g1"]);
    Contact(L"c", rows[L"g1"]);
    Group(L"g2", 2, nullptr, true);
    Contact(L"d", rows[L"g2"]);
    Group(L"g3", 3, nullptr, false);
    Group(L"s3", 13, rows[L"g3"], false);
    Contact(L"e", rows[L"s3"]);
    Group(L"g4", -5, nullptr, true);
    Contact(L"f", rows[L"g4"]);
    Group(L"g5", -6, nullptr, true);
    Contact(L"h", rows[L"g5"]);
    Contact(L"t", nullptr);
    view->RecalcLayout(1);
    drag->notes.clear();
  }
  void Group(LPCWSTR name, LONGLONG param, ISuperListItem* under, bool open) {
    ItemPtr g = AddRow(name, 20, under);
    g->SetIntegerParam(static_cast<ULONGLONG>(param));
    if (open) g->Expand();
    rows[name] = g;
  }
  void Contact(LPCWSTR name, ISuperListItem* under) { rows[name] = AddRow(name, 20, under); }
  // The screen point at the middle of a row's left part.
  POINT At(LPCWSTR name) {
    RECT r{};
    view->GetItemClientRect(rows[name], &r);
    POINT pt{20, (r.top + r.bottom) / 2};
    ClientToScreen(view->GetHWND(), &pt);
    return pt;
  }
  // Presses on `name` and moves `dx` pixels right with the button held.
  void PressAndMove(LPCWSTR name, LONG dx) {
    POINT pt = At(name);
    qz::win::input::ButtonDown(Button::Left, pt);
    qz::win::input::MoveTo(POINT{pt.x + dx, pt.y});
  }
  // "g1+ s1- ..." for every group, + open, - closed.
  std::wstring Groups() {
    std::wstring s;
    for (LPCWSTR g : {L"g1", L"s1", L"g2", L"g3", L"s3", L"g4", L"g5"}) {
      s += std::wstring(s.empty() ? L"" : L" ") + g + (IsExpandedItem(rows[g]) ? L"+" : L"-");
    }
    return s;
  }

  std::map<std::wstring, ItemPtr> rows;
  DragParent* drag = nullptr;
};

TEST_F(ListViewDragTest, StartNeedsDistanceSelectionAnOrdinaryGroupAndADraggableType) {
  struct Case {
    const char* what;
    LPCWSTR row;
    int type;  // 0: untyped
    bool noClickSelect;
    bool itemDrag;
    LONG dx;
    bool drags;
  } cases[] = {
      {"a contact in a group", L"b", 0, false, true, 10, true},
      {"below the threshold", L"b", 0, false, true, 1, false},
      {"group -5", L"f", 0, false, true, 10, false},
      {"group -6", L"h", 0, false, true, 10, false},
      {"a top-level row", L"t", 0, false, true, 10, false},
      {"type 15", L"b", 15, false, true, 10, false},
      {"type 10", L"b", 10, false, true, 10, false},
      {"type 37", L"b", 37, false, true, 10, false},
      {"type 18", L"b", 18, false, true, 10, false},
      {"item drag off", L"b", 0, false, false, 10, false},
      {"not selected", L"b", 0, true, true, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(300, c.itemDrag);
    if (c.type) rows[c.row]->SetItemType(c.type);
    view->SetProperty(L"NoClickSelect", _variant_t(c.noClickSelect));
    PressAndMove(c.row, c.dx);
    EXPECT_EQ(c.drags, view->IsDragging() != FALSE);
    EXPECT_EQ(c.drags, GetCapture() == view->GetHWND());
    if (!c.drags && !c.noClickSelect) {
      EXPECT_EQ(view->GetHoverItem(), rows[c.row].p) << "the row is hovered instead";
    }
    qz::win::input::ButtonUp(Button::Left, At(c.row));
    EXPECT_FALSE(view->IsDragging());
  }
}

TEST_F(ListViewDragTest, TheSelectionTravelsInSelectionOrderAndIsReleasedAfterTheDrop) {
  const CString theme = qz::ui::GetThemeRoot();
  qz::ui::SetThemeRoot(QZ_BINARY_DIR L"/theme");  // for the list's tooltip
  Build();
  qz::ui::SetThemeRoot(theme);
  ASSERT_NE(view->GetToolTip(), nullptr);
  const HWND tip = static_cast<CUIToolTips*>(view->GetToolTip())->GetToolTipWindow();
  for (LPCWSTR name : {L"d", L"b", L"c"}) view->SetItemState(rows[name], SLIS_SELECTED, false);
  const ULONG before = RefsOf(rows[L"b"]);
  PressAndMove(L"c", 10);  // c is selected: the whole selection is dragged
  ASSERT_TRUE(view->IsDragging());
  qz::win::tooltip::State tipState;
  ASSERT_TRUE(qz::win::tooltip::Inspect(tip, tipState));
  EXPECT_FALSE(tipState.active) << "no tips while dragging";
  EXPECT_EQ(RefsOf(rows[L"b"]), before + 1) << "the block holds a reference";
  qz::win::input::MoveTo(At(L"g2"));
  qz::win::input::ButtonUp(Button::Left, At(L"g2"));
  ASSERT_FALSE(drag->drags.empty());
  EXPECT_EQ(drag->drags.front(), L"SLVN_ITEM_DRAGOVER: d b c -> g2");
  EXPECT_EQ(drag->drags.back(), L"SLVN_ITEM_DROP: d b c -> g2");
  EXPECT_EQ(drag->Count(SLVN_ITEM_DROP), 1);
  EXPECT_EQ(RefsOf(rows[L"b"]), before);
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_TRUE(qz::win::tooltip::Inspect(tip, tipState));
  EXPECT_TRUE(tipState.active) << "tips come back after the drop";
}

TEST_F(ListViewDragTest, GroupsCollapseDuringTheDragAndComeBackAsRecorded) {
  Build();
  PressAndMove(L"b", 10);
  ASSERT_TRUE(view->IsDragging());
  // b's group holds a sub-group, so it stays open; everything else closes.
  EXPECT_EQ(Groups(), L"g1+ s1- g2- g3- s3- g4- g5-");
  EXPECT_EQ(view->ExpandStates().size(), 7u);
  EXPECT_TRUE(view->ExpandStates().at(11));
  EXPECT_FALSE(view->ExpandStates().at(13));

  // A group that appears during the drag has no record.
  ItemPtr late = AddRow(L"g6", 20);
  late->SetIntegerParam(6);
  AddRow(L"x", 20, late);
  late->Expand();
  view->RecalcLayout(1);

  qz::win::input::MoveTo(At(L"g3"));
  qz::win::input::ButtonUp(Button::Left, At(L"g3"));
  // As recorded, then the group dropped on opens (its sub-group keeps its
  // record); the late group ends closed.
  EXPECT_EQ(Groups(), L"g1+ s1+ g2+ g3+ s3- g4+ g5+");
  EXPECT_FALSE(IsExpandedItem(late));
  EXPECT_EQ(drag->drags.back(), L"SLVN_ITEM_DROP: b -> g3");
}

TEST_F(ListViewDragTest, OnlyGroupsShowTheDropHighlight) {
  Build();
  PressAndMove(L"b", 10);
  ASSERT_TRUE(view->IsDragging());
  qz::win::input::MoveTo(At(L"g2"));
  EXPECT_EQ(StateOf(rows[L"g2"]) & (SLIS_DROPHILITED | SLIS_HOT), static_cast<UINT>(SLIS_DROPHILITED));
  qz::win::input::MoveTo(At(L"c"));
  EXPECT_EQ(StateOf(rows[L"g2"]) & (SLIS_DROPHILITED | SLIS_HOT), 0u);
  EXPECT_EQ(StateOf(rows[L"c"]) & SLIS_DROPHILITED, 0u);
  EXPECT_EQ(view->GetHoverItem(), rows[L"c"].p);
  qz::win::input::MoveTo(POINT{150, 340});  // below the rows, still inside the list
  EXPECT_EQ(view->GetHoverItem(), nullptr);
  qz::win::input::ButtonUp(Button::Left, POINT{150, 340});
}

TEST_F(ListViewDragTest, AHoveredGroupOpensAfterHalfASecondOnlyWhenItHoldsSubGroups) {
  Build();
  PressAndMove(L"b", 10);
  ASSERT_TRUE(view->IsDragging());
  // g3 holds s3 (a group): it opens.
  qz::win::input::MoveTo(At(L"g3"));
  qz::win::input::MoveTo(POINT{At(L"g3").x + 5, At(L"g3").y});
  qz::clock::Advance(400);
  qz::win::PumpMessages();
  EXPECT_FALSE(IsExpandedItem(rows[L"g3"]));
  qz::clock::Advance(150);
  qz::win::PumpMessages();
  EXPECT_TRUE(IsExpandedItem(rows[L"g3"]));
  // g2 holds only contacts: it stays closed.
  qz::win::input::MoveTo(At(L"g2"));
  qz::win::input::MoveTo(POINT{At(L"g2").x + 5, At(L"g2").y});
  qz::clock::Advance(600);
  qz::win::PumpMessages();
  EXPECT_FALSE(IsExpandedItem(rows[L"g2"]));
  qz::win::input::ButtonUp(Button::Left, At(L"g2"));
}

TEST_F(ListViewDragTest, DraggingAtTheEdgesScrollsByEightyPixels) {
  Build(90);
  PressAndMove(L"b", 10);  // b at 60..80 of a 90 px list

  ASSERT_TRUE(view->IsDragging());
  ASSERT_EQ(view->GetScrollPosition(), 0);
  qz::win::input::MoveTo(POINT{120, 50 + 90});  // the bottom edge
  EXPECT_EQ(view->GetScrollPosition(), 80);
  qz::win::input::MoveTo(POINT{120, 50});  // the top edge
  EXPECT_EQ(view->GetScrollPosition(), 0);
  qz::win::input::ButtonUp(Button::Left, POINT{120, 60});
}

TEST_F(ListViewDragTest, RightPressCancelsAsItIsAndALostCaptureRestores) {
  Build();
  PressAndMove(L"b", 10);
  ASSERT_TRUE(view->IsDragging());
  qz::win::input::ButtonDown(Button::Right, At(L"g2"));
  EXPECT_FALSE(view->IsDragging());
  EXPECT_EQ(Groups(), L"g1+ s1- g2- g3- s3- g4- g5-") << "a cancelled drag leaves the groups as they are";
  EXPECT_EQ(drag->Count(SLVN_ITEM_DROP), 0);
  qz::win::input::ButtonUp(Button::Right, At(L"g2"));
  qz::win::input::ButtonUp(Button::Left, At(L"g2"));

  Build();
  PressAndMove(L"b", 10);
  ASSERT_TRUE(view->IsDragging());
  ReleaseCapture();
  EXPECT_FALSE(view->IsDragging());
  EXPECT_EQ(Groups(), L"g1+ s1+ g2+ g3- s3- g4+ g5+");
  EXPECT_EQ(drag->Count(SLVN_ITEM_DROP), 0);
  qz::win::input::ButtonUp(Button::Left, At(L"g2"));
}

TEST_F(ListViewDragTest, FreeDragDataReleasesEveryRowOfAContactBlockOnly) {
  Build();
  ItemPtr b = rows[L"b"], d = rows[L"d"];
  const ULONG before = RefsOf(b);
  HGLOBAL block = BlockOf({b, nullptr, d});
  FakeDragData foreign(L"Other.Type", Value(block));
  EXPECT_EQ(S_FALSE, view->FreeDragData(&foreign, 0));
  EXPECT_EQ(RefsOf(b), before + 1) << "a foreign block is not touched";
  FakeDragData failing(SLV_DRAG_TYPE, Value(block), E_OUTOFMEMORY);
  EXPECT_EQ(E_OUTOFMEMORY, view->FreeDragData(&failing, 0));
  EXPECT_EQ(E_FAIL, view->FreeDragData(nullptr, 0));
  FakeDragData empty(SLV_DRAG_TYPE, 0);
  EXPECT_EQ(S_OK, view->FreeDragData(&empty, 0));
  FakeDragData contact(SLV_DRAG_TYPE, Value(block));
  EXPECT_EQ(S_OK, view->FreeDragData(&contact, 0));
  EXPECT_EQ(RefsOf(b), before);
  EXPECT_EQ(RefsOf(d), before);
}

TEST_F(ListViewDragTest, DropTargetAnswersForItsTypeAndWindow) {
  Build();
  HGLOBAL block = BlockOf({rows[L"b"]});
  FakeDragData contact(SLV_DRAG_TYPE, Value(block));
  FakeDragData foreign(L"Other.Type", Value(block));
  FakeDragData empty(SLV_DRAG_TYPE, 0);
  SetCursorPos(At(L"d").x, At(L"d").y);
  EXPECT_EQ(E_QZ_INVALIDARG, view->OnDragOver(nullptr, 0, 0, 0));
  EXPECT_EQ(E_FAIL, view->OnDragOver(&foreign, 0, 0, 0));
  EXPECT_EQ(S_FALSE, view->OnDragOver(&empty, 0, 0, 0));
  EXPECT_EQ(S_OK, view->OnDragOver(&contact, 0, 0, 0));
  EXPECT_EQ(S_OK, view->OnDrop(&contact, 0, 0));
  EXPECT_EQ(drag->drags, (std::vector<std::wstring>{L"SLVN_ITEM_DRAGOVER: b -> d", L"SLVN_ITEM_DROP: b -> d"}));
  EXPECT_EQ(S_OK, view->OnDragLeave());
  EXPECT_EQ(view->GetHoverItem(), nullptr);

  SHORT inside = 5;
  EXPECT_EQ(E_QZ_INVALIDARG, view->HitTestPoint(0, 0, nullptr));
  EXPECT_EQ(S_OK, view->HitTestPoint(150, 60, &inside));
  EXPECT_EQ(inside, -1);
  EXPECT_EQ(E_FAIL, view->HitTestPoint(50, 60, &inside));
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(S_OK, view->FreeDragData(&contact, 0));

  // Without a parent there is nobody to tell.
  rows.clear();
  Make(200, 100, false);
  AddRow(L"lonely");
  view->SetProperty(L"EnableItemDrag", _variant_t(true));
  FakeDragData none(SLV_DRAG_TYPE, 0);
  EXPECT_EQ(S_FALSE, view->OnDragOver(&none, 0, 0, 0));
}

// The window command 707 names; it records the drop record it is sent.
struct NotifySink {
  static inline UINT code = 0;
  static inline UINT_PTR id = 0;
  static inline WPARAM wParam = 0;
  static inline bool withObject = false;
  static void Reset() {
    code = 0;
    id = 0;
    wParam = 0;
    withObject = false;
  }
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NOTIFY) {
      const auto* info = reinterpret_cast<const DropNotifyInfo*>(l);
      code = info->hdr.code;
      id = info->hdr.idFrom;
      wParam = w;
      withObject = info->dataObject != nullptr;
      return 0;
    }
    return DefWindowProcW(h, m, w, l);
  }
};

TEST_F(ListViewDragTest, WithItemDragOffADropIsReportedToTheNotifyWindow) {
  Build(300, false);
  NotifySink::Reset();  // what an earlier run of this test received
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpszClassName = L"QzDropSink";
  wc.lpfnWndProc = &NotifySink::Proc;
  RegisterClassExW(&wc);
  HWND sink = CreateWindowExW(0, L"QzDropSink", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(sink, nullptr);

  FakeDragData foreign(L"Other.Type", 0);
  EXPECT_EQ(S_OK, view->OnDrop(&foreign, 0, 0)) << "no window named yet";
  EXPECT_EQ(NotifySink::code, 0u);

  Bag cmd;
  cmd.Set(L"Command", _variant_t(16L)).Set(L"Param", _variant_t(static_cast<LONG>(Value(sink))));
  cmd.Set(L"StringParam", _variant_t(L"42"));
  ASSERT_EQ(S_OK, Run(707, cmd));
  EXPECT_EQ(S_OK, view->OnDrop(&foreign, 0, 0)) << "whatever the type";
  EXPECT_EQ(NotifySink::code, DROP_NOTIFY_CONTACTS);
  EXPECT_EQ(NotifySink::id, 42u);
  EXPECT_EQ(NotifySink::wParam, 42u);
  EXPECT_TRUE(NotifySink::withObject);
  EXPECT_EQ(foreign.m_refs, 1u) << "the record's reference ends with the send";
  EXPECT_EQ(drag->Count(SLVN_ITEM_DROP), 0);

  // The framework's own drop over the list takes the same road.
  NotifySink::code = 0;
  qz::ui::SimulatedDrop d = qz::ui::SimulateDrop(view->GetHWND(), POINT{20, 70}, SLV_DRAG_TYPE, 0);
  EXPECT_EQ(d.hr, S_OK);
  EXPECT_EQ(NotifySink::code, DROP_NOTIFY_CONTACTS);
  DestroyWindow(sink);
}

TEST_F(ListViewDragTest, CreateDragBitmapPaintsTheSelectedRowsAtTheirSize) {
  Build();
  EXPECT_EQ(view->CreateDragBitmap(), nullptr) << "nothing selected";
  view->SetItemState(rows[L"b"], SLIS_SELECTED, false);
  view->SetItemState(rows[L"d"], SLIS_SELECTED, false);
  itemtest::DrawLog().clear();
  HBITMAP bitmap = view->CreateDragBitmap();
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObjectW(bitmap, sizeof(info), &info), 0);
  RECT b{}, d{};
  rows[L"b"]->GetAbsoluteRect(&b);
  rows[L"d"]->GetAbsoluteRect(&d);
  EXPECT_EQ(info.bmWidth, std::max(b.right, d.right) - std::min(b.left, d.left));
  EXPECT_EQ(info.bmHeight, d.bottom - b.top);
  EXPECT_EQ(itemtest::DrawLog(), (std::vector<std::wstring>{L"b", L"d"}));
  DeleteObject(bitmap);
}

// ---- files from outside -----------------------------------------------------------------------------------

class ListViewFileDropTest : public ListViewTest {
 protected:
  void SetUp() override {
    ListViewTest::SetUp();
    Make(200, 100);
    row = new DropRow;
    row->InternalAddRef();
    row->SetItemName(L"contact");
    RECT r{0, 0, 50, 20};
    row->SetRect(&r);
    view->AddItem(nullptr, static_cast<ISuperListItem*>(row));
    view->RecalcLayout(1);
  }
  void TearDown() override {
    ListViewTest::TearDown();
    row->Release();
  }
  DropRow* row = nullptr;
};

TEST_F(ListViewFileDropTest, OneFileIsLinkedToTheRowAndAnythingElseIsRefused) {
  using qz::win::dnd::DropFiles;
  using Route = qz::win::dnd::DropResult::Route;
  auto one = DropFiles(view->GetHWND(), POINT{10, 10}, {L"C:\\docs\\plan.txt"});
  EXPECT_EQ(one.route, Route::OleTarget);
  EXPECT_EQ(one.effect, DROPEFFECT_LINK);
  EXPECT_TRUE(one.dropped);
  EXPECT_EQ(row->drops, 1);

  auto two = DropFiles(view->GetHWND(), POINT{10, 10}, {L"C:\\a.txt", L"C:\\b.txt"});
  EXPECT_FALSE(two.dropped);
  EXPECT_EQ(row->drops, 1);

  // No file list at all: refused, and it stays refused until the next enter.
  TextOnlyData text;
  auto refused = qz::win::dnd::DropDataObject(view->GetHWND(), POINT{10, 10}, &text);
  EXPECT_EQ(refused.hr, static_cast<HRESULT>(0x8000FFFFu));
  IDropTarget* target = qz::win::dnd::RegisteredDropTarget(view->GetHWND());
  ASSERT_NE(target, nullptr);
  DWORD effect = DROPEFFECT_LINK;
  EXPECT_EQ(static_cast<HRESULT>(0x8000FFFFu), target->DragOver(0, POINTL{110, 60}, &effect));
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(row->drops, 1);

  // Over no row the target has nothing to ask.
  auto empty = DropFiles(view->GetHWND(), POINT{10, 80}, {L"C:\\a.txt"});
  EXPECT_FALSE(empty.dropped);
  EXPECT_EQ(target->AddRef(), 2u);
  EXPECT_EQ(target->Release(), 1u);
  void* unknown = &effect;
  EXPECT_EQ(E_NOINTERFACE, target->QueryInterface(IID_IDataObject, &unknown));
  EXPECT_EQ(unknown, nullptr);
}

TEST_F(ListViewFileDropTest, DisableDropAtCreationRegistersNothing) {
  HWND hwnd = view->GetHWND();
  for (LPCWSTR iid : {IID_UIDragSource, IID_UIDropTarget}) {
    void* part = nullptr;
    ASSERT_EQ(S_OK, view->QueryInterface(iid, &part));
    EXPECT_EQ(part, iid == IID_UIDragSource ? static_cast<void*>(static_cast<IUIDragSource*>(view))
                                            : static_cast<void*>(static_cast<IUIDropTarget*>(view)));
    static_cast<IUIObject*>(part)->Release();
  }
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_EQ(qz::ui::FindDropTarget(hwnd), static_cast<CUIDropTargetBase*>(view));
  EXPECT_NE(qz::win::dnd::RegisteredDropTarget(hwnd), nullptr);
  view->DestroyComponent();
  EXPECT_EQ(qz::ui::FindDropTarget(hwnd), nullptr);
  EXPECT_EQ(qz::win::dnd::RegisteredDropTarget(hwnd), nullptr);

  Make(200, 100, true, nullptr, /*disableDrop=*/true);
  hwnd = view->GetHWND();
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_EQ(qz::ui::FindDropTarget(hwnd), nullptr);
  EXPECT_EQ(qz::win::dnd::RegisteredDropTarget(hwnd), nullptr);
  EXPECT_FALSE(view->IsFileDropRegistered());
}

}  // namespace
