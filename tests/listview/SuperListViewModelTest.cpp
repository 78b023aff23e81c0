// The list view's model: properties, item sets, commands and their errors.
#include "ListViewTestSupport.h"

namespace {

using namespace lvtest;
using itemtest::RefCount;
using itemtest::TreeString;
using uitest::Bag;

constexpr HRESULT kArg = static_cast<HRESULT>(0x80030057);

std::wstring TopLevel(CSuperListView* v) {
  std::wstring s;
  for (int i = 0; i < v->GetItemCount(nullptr); ++i) s += (i ? L" " : L"") + TreeString(v->GetItem(nullptr, i, false));
  return s;
}

TEST_F(ListViewTest, NewViewPropertiesAndRegistration) {
  Make();
  struct Case {
    LPCWSTR name;
    VARTYPE vt;
    LONG value;
  } cases[] = {{L"LayoutMode", VT_I4, 1},  {L"CtrlMultiSelect", VT_BOOL, 0}, {L"NoClickSelect", VT_BOOL, 0},
               {L"ShowCheckBox", VT_BOOL, 0}, {L"EnableItemDrag", VT_BOOL, 0}, {L"DisableDrop", VT_BOOL, 0},
               {L"SelectedCount", VT_I4, 0}};
  for (const Case& c : cases) {
    _variant_t v;
    ASSERT_EQ(S_OK, view->GetProperty(c.name, &v)) << c.name;
    EXPECT_EQ(c.vt, v.vt) << c.name;
    EXPECT_EQ(c.value, c.vt == VT_BOOL ? v.boolVal : v.lVal) << c.name;
  }
  // A layout mode given as text converts; one that does not is ignored.
  EXPECT_EQ(S_OK, view->SetProperty(L"LayoutMode", _variant_t(L"2")));
  _variant_t mode;
  view->GetProperty(L"LayoutMode", &mode);
  EXPECT_EQ(2, mode.lVal);
  view->SetProperty(L"LayoutMode", _variant_t(L"tiles"));
  view->GetProperty(L"LayoutMode", &mode);
  EXPECT_EQ(2, mode.lVal);
  EXPECT_NE(nullptr, GetRuntimeComponentMap()->Find(L"QzUI.SuperListView"));
}

TEST_F(ListViewTest, InsertAtCountAppendsAndPastCountFails) {
  Make();
  ItemPtr a = AddRow(L"a"), b = AddRow(L"b");
  ItemPtr c = MakeRow(L"c"), d = MakeRow(L"d"), e = MakeRow(L"e");
  EXPECT_EQ(S_OK, view->InsertItem(nullptr, c, 2));
  EXPECT_EQ(E_FAIL, view->InsertItem(nullptr, d, 4));
  EXPECT_EQ(1u, RefCount(d));
  // Command 716's default index -1 is refused at the top level and under a parent.
  Bag bag;
  bag.Set(L"ItemPtr", _variant_t(PtrValue(e.p)));
  EXPECT_EQ(E_FAIL, Run(716, bag));
  bag.Set(L"ParentItemPtr", _variant_t(PtrValue(a.p)));
  EXPECT_EQ(E_FAIL, Run(716, bag));
  bag.Set(L"Item", _variant_t(0L));
  EXPECT_EQ(S_OK, Run(716, bag));
  EXPECT_EQ(L"a [e] b c", TopLevel(view));
  EXPECT_TRUE(view->IsLayoutDirty());
}

TEST_F(ListViewTest, IndexBoundsOfGetAndRemove) {
  Make();
  ItemPtr a = AddRow(L"a"), b = AddRow(L"b");
  ItemPtr a1 = AddRow(L"a1", 20, a);
  for (int index : {-1, 2, 1000}) {
    EXPECT_EQ(nullptr, view->GetItem(nullptr, index, false)) << index;
    EXPECT_EQ(nullptr, view->GetItem(a, index, false)) << index;
    Bag bag;
    bag.Set(L"Item", _variant_t(static_cast<LONG>(index)));
    EXPECT_EQ(S_OK, Run(721, bag)) << index;
    bag.Set(L"ParentItemPtr", _variant_t(PtrValue(a.p)));
    EXPECT_EQ(S_OK, Run(721, bag)) << index;
  }
  // Command 721 without an index (-1) removes nothing.
  Bag none;
  EXPECT_EQ(S_OK, Run(721, none));
  EXPECT_EQ(L"a [a1] b", TopLevel(view));
  Bag at0;
  at0.Set(L"Item", _variant_t(0L));
  EXPECT_EQ(S_OK, Run(721, at0));
  EXPECT_EQ(L"b", TopLevel(view));
}

TEST_F(ListViewTest, RemovedRowsLoseParentAndSetsAndOutliveTheirParent) {
  Make();
  ItemPtr g = AddRow(L"g");
  ItemPtr child = AddRow(L"c", 20, g);
  view->SelectItem(child);
  view->FlashItem(child, true);
  view->RemoveItem(child);
  EXPECT_EQ(0u, view->SelectedItems().GetCount());
  EXPECT_EQ(0u, view->FlashingItems().GetCount());
  ISuperListItem* former = reinterpret_cast<ISuperListItem*>(1);
  child->GetParent(FALSE, &former);
  EXPECT_EQ(nullptr, former);

  // A top-level row removed by index, then its former group freed: the
  // survivor still answers its rectangle and depth (checked by ASan).
  ItemPtr h = AddRow(L"h");
  ItemPtr inner = AddRow(L"i", 20, h);
  view->SelectItem(h);
  Bag bag;
  bag.Set(L"Item", _variant_t(1L));
  EXPECT_EQ(S_OK, Run(721, bag));
  EXPECT_EQ(0u, view->SelectedItems().GetCount());
  h->RemoveAllChildren();
  h.Release();
  RECT r{};
  inner->GetAbsoluteRect(&r);
  EXPECT_EQ(0, GetItemDepth(inner));
}

TEST_F(ListViewTest, CommandArgumentErrors) {
  Make();
  ItemPtr a = AddRow(L"a");
  struct Case {
    LONG cmd;
    bool nullBag;
    HRESULT expected;
  } cases[] = {
      {706, false, kArg},      {716, false, kArg},  {720, false, E_INVALIDARG}, {723, false, kArg},
      {724, false, kArg},      {1161, false, kArg}, {777, false, kArg},         {1005, false, kArg},
      {706, true, E_POINTER},  {723, true, E_POINTER}, {1161, true, E_POINTER}, {1005, true, E_POINTER},
      {708, true, kArg},       {714, true, kArg},   {717, true, kArg},          {1221, true, kArg},
      {712, false, E_FAIL},    {714, false, E_FAIL}, {129, true, S_OK},
  };
  for (const Case& c : cases) {
    Bag bag;
    EXPECT_EQ(c.expected, Run(c.cmd, c.nullBag ? nullptr : bag.get())) << c.cmd << (c.nullBag ? " null bag" : "");
  }
  // Command 1161 with a comparer but no row fails cleanly.
  auto cmp = itemtest::ByKey();
  Bag bag;
  bag.Set(L"ComparePtr", _variant_t(PtrValue(&cmp)));
  EXPECT_EQ(kArg, Run(1161, bag));
  // 712 with an empty name and no index writes a null ItemPtr.
  Bag find;
  EXPECT_EQ(E_FAIL, Run(712, find));
  _variant_t out;
  find.get()->GetValue(L"ItemPtr", &out);
  EXPECT_EQ(0, out.llVal);
  // A row without a bag cannot blink, and nothing enters the set.
  Bag blink;
  blink.Set(L"ItemPtr", _variant_t(PtrValue(a.p)));
  EXPECT_EQ(E_POINTER, Run(1005, blink));
  EXPECT_EQ(0u, view->BlinkingItems().GetCount());
}

TEST_F(ListViewTest, NotifyIdParsing) {
  Make();
  struct Case {
    LPCWSTR text;
    HRESULT hr;
  } cases[] = {{L"12abc", S_OK}, {L" -3", S_OK}, {L"", E_FAIL}, {L"99999999999", S_OK}};
  for (const Case& c : cases) {
    Bag bag;
    bag.Set(L"Command", _variant_t(16L)).Set(L"Param", _variant_t(5L)).Set(L"StringParam", _variant_t(c.text));
    EXPECT_EQ(c.hr, Run(707, bag)) << c.text;
  }
}

TEST_F(ListViewTest, FindCountAndFocusCommands) {
  Make();
  ItemPtr a = AddRow(L"a"), b = AddRow(L"b");
  ItemPtr b1 = AddRow(L"b1", 20, b);
  Bag find;
  find.Set(L"strName", _variant_t(L"b1"));
  EXPECT_EQ(E_FAIL, Run(712, find));  // direct children of the top level only
  find.Set(L"ParentItemPtr", _variant_t(PtrValue(b.p))).Set(L"AddRef", _variant_t(true));
  EXPECT_EQ(S_OK, Run(712, find));
  _variant_t out;
  find.get()->GetValue(L"ItemPtr", &out);
  EXPECT_EQ(PtrValue(b1.p), out.llVal);
  b1.p->Release();  // the reference AddRef asked for

  Bag count;
  count.Set(L"ParentItemPtr", _variant_t(PtrValue(b.p)));
  EXPECT_EQ(S_OK, Run(713, count));
  count.get()->GetValue(L"ItemCount", &out);
  EXPECT_EQ(VT_I4, out.vt);
  EXPECT_EQ(1, out.lVal);

  Bag rect;
  rect.Set(L"ItemPtr", _variant_t(PtrValue(b1.p)));
  EXPECT_EQ(S_OK, Run(714, rect));
  for (LPCWSTR side : {L"Left", L"Top", L"Width", L"Height"}) {
    rect.get()->GetValue(side, &out);
    EXPECT_EQ(VT_I4, out.vt) << side;
  }

  Bag focus;
  EXPECT_EQ(S_OK, Run(715, focus));
  focus.get()->GetValue(L"ItemPtr", &out);
  EXPECT_EQ(0, out.llVal);
}

TEST_F(ListViewTest, SelectionRules) {
  Make();
  ItemPtr a = AddRow(L"a"), b = AddRow(L"b"), c = AddRow(L"c");
  a->SetState(nullptr, 0xC0 | SLIS_HOT);
  view->SetItemState(b, SLIS_SELECTED, false);
  Bag bag;
  bag.Set(L"ItemPtr", _variant_t(PtrValue(a.p))).Set(L"State", _variant_t(static_cast<LONG>(0xC1)));
  bag.Set(L"SingleSel", _variant_t(false));
  EXPECT_EQ(S_OK, Run(723, bag));  // unchanged state: nothing
  EXPECT_EQ(L"b", Selected());
  view->SetItemState(a, 0xC3, false);
  EXPECT_EQ(L"b a", Selected());
  // Both selected with single-selection: the others leave.
  view->SetItemState(a, 0xC7, true);
  EXPECT_EQ(L"a", Selected());
  UINT state = 0;
  b->GetState(&state);
  EXPECT_EQ(0u, state);
  view->ClearSelection();
  a->GetState(&state);
  EXPECT_EQ(0xC0u, state);
  _variant_t count;
  view->GetProperty(L"SelectedCount", &count);
  EXPECT_EQ(0, count.lVal);
  // Adding a selected row joins the selection.
  ItemPtr d = MakeRow(L"d");
  d->SetState(nullptr, SLIS_SELECTED);
  view->AddItem(nullptr, d);
  EXPECT_EQ(L"d", Selected());
}

TEST_F(ListViewTest, SortAndAdjustAtTopLevel) {
  Make();
  std::vector<ItemPtr> rows;
  for (ULONGLONG k : {3, 1, 2, 1}) {
    rows.push_back(AddRow((L"k" + std::to_wstring(k) + L"_" + std::to_wstring(rows.size())).c_str()));
    rows.back()->SetIntegerParam(k);
  }
  auto cmp = itemtest::ByKey();
  Bag bag;
  bag.Set(L"ComparePtr", _variant_t(PtrValue(&cmp)));
  EXPECT_EQ(S_OK, Run(724, bag));
  EXPECT_EQ(L"k1_1 k1_3 k2_2 k3_0", TopLevel(view));  // stable
  EXPECT_FALSE(view->IsLayoutDirty());
  rows[0]->SetIntegerParam(0);
  Bag adjust;
  adjust.Set(L"ComparePtr", _variant_t(PtrValue(&cmp))).Set(L"ItemPtr", _variant_t(PtrValue(rows[0].p)));
  EXPECT_EQ(S_OK, Run(1161, adjust));
  EXPECT_EQ(L"k3_0 k1_1 k1_3 k2_2", TopLevel(view));
}

// A binding that records its calls; it may be the last holder of itself.
struct FakeBinding : ILVDataBinding {
  ULONG refs = 1;
  std::vector<std::string> calls;
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  LONG StartDataBind(ILVDataSourse*, void* listView, const CString& name) override {
    calls.push_back("start " + std::string(listView ? "view " : "null ") + std::string(name.GetString(), name.GetString() + name.GetLength()));
    return 0;
  }
  LONG DestroyDataBind() override {
    calls.push_back("destroy");
    return 0;
  }
};

TEST_F(ListViewTest, AttachDataBinding) {
  Make();
  FakeBinding first, second;
  Bag bag;
  bag.Set(L"LVDataBindingPtr", _variant_t(PtrValue(static_cast<ILVDataBinding*>(&first))))
      .Set(L"name", _variant_t(L"contacts"));
  EXPECT_EQ(S_OK, Run(1160, bag));
  EXPECT_EQ(2u, first.refs);
  // Attaching the same binding again keeps it alive through the swap.
  EXPECT_EQ(S_OK, Run(1160, bag));
  EXPECT_EQ(2u, first.refs);
  bag.Set(L"LVDataBindingPtr", _variant_t(PtrValue(static_cast<ILVDataBinding*>(&second))));
  EXPECT_EQ(S_OK, Run(1160, bag));
  EXPECT_EQ(1u, first.refs);
  Bag detach;
  EXPECT_EQ(S_OK, Run(1160, detach));
  EXPECT_EQ(1u, second.refs);
  EXPECT_EQ((std::vector<std::string>{"start view contacts", "destroy", "start view contacts", "destroy"}),
            first.calls);
  EXPECT_EQ((std::vector<std::string>{"start view contacts", "destroy"}), second.calls);
}

TEST_F(ListViewTest, EnumeratorsAndVisibleSnapshot) {
  Make(200, 100);
  auto rows = AddRows({40, 40, 40, 40});
  view->RecalcLayout(1);
  view->SetScrollPos(50, false);
  Bag bag;
  EXPECT_EQ(S_OK, Run(1221, bag));
  _variant_t out;
  bag.get()->GetValue(L"EnumPtr", &out);
  auto* e = reinterpret_cast<ISuperListItemEnum*>(static_cast<intptr_t>(out.llVal));
  std::wstring names;
  for (;;) {
    BOOL end = TRUE;
    e->MoveNext(&end);
    if (end) break;
    ISuperListItem* item = nullptr;
    e->GetCurrent(FALSE, &item);
    CComBSTR n;
    item->GetItemName(&n);
    names += n.m_str;
  }
  e->Release();
  EXPECT_EQ(L"r1r2r3", names);  // the band 50..150
}

}  // namespace
