/*
 * Tests the two base bindings on their own, without contacts: the list base, which passes
 * operations on to a view, and the item base, which writes to one row. The probes make the
 * protected operations callable. Rows are made by hand with a type and an integer parameter, and
 * the view must exist through Make before a list probe is bound to it. Both bases are also called
 * while unbound, where they report success or return nothing and leave the view and rows alone.
 */
#include <gtest/gtest.h>

#include "binding/BindingTestSupport.h"
#include "binding/LVItemDataBinding.h"

namespace {

using bindingtest::BindingTest;
using bindingtest::RecordingListSource;
using itemtest::ItemPtr;
using itemtest::MakeRow;

// Opens the list base's operations.
class ListProbe : public CLVDataBinding {
 public:
  using CLVDataBinding::AdjustChildItemPosition;
  using CLVDataBinding::FindGroupItemByIntegerParam;
  using CLVDataBinding::GetItem;
  using CLVDataBinding::GetItemCount;
  using CLVDataBinding::Invalidate;
  using CLVDataBinding::InvalidateItem;
  using CLVDataBinding::RecalcLayout;
  using CLVDataBinding::SelectItem;
  using CLVDataBinding::AddItem;
  using CLVDataBinding::RemoveAllItem;
  using CLVDataBinding::SortItems;
};

// Opens the item base's setters.
class ItemProbe : public CLVItemDataBinding {
 public:
  using CLVItemDataBinding::InvalidateItem;
  using CLVItemDataBinding::SetFarcallTrade;
  using CLVItemDataBinding::SetPortrait;
};

// Type 0 makes a group row and 1 a contact row. The parameter is the id that the group search
// compares.
ItemPtr Row(LPCWSTR name, int type, __int64 param) {
  ItemPtr row = MakeRow(name);
  row->SetItemType(type);
  row->SetIntegerParam(static_cast<ULONGLONG>(param));
  return row;
}

class BindingOps : public BindingTest {
 protected:
  // Needs Make to have been called, as it binds to the fixture's view. The caller owns the one
  // reference and has to release it.
  ListProbe* Probe() {
    auto* p = new ListProbe;
    p->AddRef();
    EXPECT_EQ(S_OK, p->StartDataBind(&source, static_cast<void*>(view), L"v"));
    return p;
  }
  RecordingListSource source;
};

TEST_F(BindingOps, FindGroupDescendsOnlyThroughRowsOfTheType) {
  Make();
  // top: g3 [g7 c1 [g9]] g8(contact type) [g7'] g7''
  ItemPtr g3 = Row(L"g3", 0, 3), g7 = Row(L"g7", 0, 7), c1 = Row(L"c1", 1, 4), g9 = Row(L"g9", 0, 9);
  ItemPtr other = Row(L"x", 1, 8), hidden7 = Row(L"h7", 0, 7), late7 = Row(L"late7", 0, 7);
  view->AddItem(nullptr, g3);
  view->AddItem(g3, g7);
  view->AddItem(g3, c1);
  view->AddItem(c1, g9);
  view->AddItem(nullptr, other);
  view->AddItem(other, hidden7);
  view->AddItem(nullptr, late7);
  ListProbe* p = Probe();

  // Id 7 occurs three times. The search goes down into g3 before it looks at the next top-level
  // row, so g7 is found ahead of late7, and h7 is out of reach because its parent is a contact
  // row.
  EXPECT_EQ(g7.p, p->FindGroupItemByIntegerParam(nullptr, CMLNT_Group, 7, false)) << "depth first: g3's child wins";
  EXPECT_EQ(nullptr, p->FindGroupItemByIntegerParam(nullptr, CMLNT_Group, 9, false)) << "below a contact row";
  EXPECT_EQ(nullptr, p->FindGroupItemByIntegerParam(nullptr, CMLNT_Group, 42, false));
  EXPECT_EQ(g7.p, p->FindGroupItemByIntegerParam(g3, CMLNT_Group, 7, false));

  // The reference follows addRef.
  auto count = [](ISuperListItem* row) {
    row->AddRef();
    return row->Release();
  };
  const ULONG before = count(g3);
  p->FindGroupItemByIntegerParam(nullptr, CMLNT_Group, 3, false);
  EXPECT_EQ(before, count(g3));
  ISuperListItem* owned = p->FindGroupItemByIntegerParam(nullptr, CMLNT_Group, 3, true);
  ASSERT_EQ(g3.p, owned);
  EXPECT_EQ(before + 1, count(g3));
  // Asked for with addRef true, the row comes back with one reference that the caller must return.
  owned->Release();

  // Unbound: the top level needs the view; a parent is searched anyway.
  p->DestroyDataBind();
  EXPECT_EQ(nullptr, p->FindGroupItemByIntegerParam(nullptr, CMLNT_Group, 3, false));
  // A given parent is enough to search from, since its children are reached through the row itself
  // and not through the view.
  EXPECT_EQ(g7.p, p->FindGroupItemByIntegerParam(g3, CMLNT_Group, 7, false));
  p->Release();
}

TEST_F(BindingOps, SelectExpandsEveryAncestorThenLaysOutOnce) {
  Make();
  ItemPtr a = Row(L"a", 0, 1), b = Row(L"b", 0, 2), c = Row(L"c", 1, 3);
  view->AddItem(nullptr, a);
  view->AddItem(a, b);
  view->AddItem(b, c);
  CountingListOps counting;
  SetBindingListOps(&counting);
  ListProbe* p = Probe();
  // The row sits two levels down, so both a and b have to be opened. Laying out once after the
  // last one is enough, which the count of 1 checks.
  p->SelectItem(c);
  BOOL expanded = FALSE;
  a->IsExpanded(&expanded);
  EXPECT_TRUE(expanded);
  b->IsExpanded(&expanded);
  EXPECT_TRUE(expanded);
  EXPECT_EQ(1, counting.Count("RecalcLayout(1)"));
  EXPECT_EQ(1, counting.Count("SelectItem"));
  EXPECT_EQ(L"c", Selected());
  p->Release();
}

TEST_F(BindingOps, WithoutAViewEveryOperationIsANoOp) {
  Make();
  ItemPtr row = Row(L"r", 1, 0);
  CountingListOps counting;
  SetBindingListOps(&counting);
  auto* p = new ListProbe;
  p->AddRef();
  // The results alone would not show that nothing happened, as they are S_OK here too; the empty
  // view and the counts below do.
  EXPECT_EQ(S_OK, p->AddItem(nullptr, row));
  EXPECT_EQ(S_OK, p->RecalcLayout(1));
  EXPECT_EQ(S_OK, p->Invalidate());
  EXPECT_EQ(S_OK, p->SelectItem(row));
  EXPECT_EQ(S_OK, p->AdjustChildItemPosition(nullptr, row, 0));
  EXPECT_EQ(S_OK, p->InvalidateItem(row));
  EXPECT_EQ(0, p->GetItemCount(nullptr));
  EXPECT_EQ(nullptr, p->GetItem(nullptr, 0, false));
  EXPECT_EQ(0, view->GetItemCount(nullptr));
  EXPECT_EQ(0, counting.Count("AddItem") + counting.Count("RecalcLayout(1)") + counting.Count("Invalidate"));

  // Bound: the forwards reach the view.
  ASSERT_EQ(S_OK, p->StartDataBind(&source, static_cast<void*>(view), L"v"));
  p->AddItem(nullptr, row);
  EXPECT_EQ(1, p->GetItemCount(nullptr));
  EXPECT_EQ(row.p, p->GetItem(nullptr, 0, false));
  p->RemoveAllItem();
  EXPECT_EQ(0, view->GetItemCount(nullptr));
  // Two AddItem calls were made, but only the one after binding reached the view.
  EXPECT_EQ(1, counting.Count("AddItem"));
  p->Release();
}

TEST_F(BindingOps, FarcallTradeMakesABagHoldingJustTheTwoStrings) {
  ItemPtr row = MakeRow(L"r");
  auto* probe = new ItemProbe;
  probe->AddRef();
  bindingtest::RecordingItemSource itemSource;
  EXPECT_EQ(S_OK, probe->SetFarcallTrade(L"t", L"p")) << "unbound: nothing";
  IXParamPtr none;
  row->GetXParam(&none);
  EXPECT_FALSE(none);

  ASSERT_EQ(S_OK, probe->StartDataBind(&itemSource, static_cast<ISuperListItemDataExt*>(itemtest::AsRow(row))));
  // The row is handed over as its data interface; this confirms that the binding has found the
  // list item behind it.
  ASSERT_EQ(row.p, probe->GetSuperListItem());
  probe->SetFarcallTrade(L"Trade open", L"farcall\\trade.png");
  IXParamPtr bag;
  row->GetXParam(&bag);
  ASSERT_TRUE(bag);
  _variant_t text, picture;
  bag->GetValue(L"farcalltradetext", &text);
  bag->GetValue(L"farcalltradepic", &picture);
  EXPECT_STREQ(L"Trade open", text.bstrVal);
  EXPECT_STREQ(L"farcall\\trade.png", picture.bstrVal);
  CComPtr<IXParamIterator> it;
  int keys = 0;
  if (SUCCEEDED(bag->GetIterator(&it)) && it) {
    // The end is reported through the out parameter, so the loop stops on that or on a failure. If
    // no iterator can be had, the count stays 0 and the check below fails.
    for (VARIANT_BOOL end = VARIANT_FALSE; SUCCEEDED(it->Next(&end)) && !end;) ++keys;
  }
  EXPECT_EQ(2, keys);
  // The item base leaves this operation unimplemented, even while it is bound to a row.
  EXPECT_EQ(E_NOTIMPL, probe->InvalidateItem(row));
  probe->DestroyDataBind();
  // Unbinding drops the row data but not the probe, so a late setter call still returns S_OK and
  // touches no row.
  EXPECT_EQ(S_OK, probe->SetPortrait(L"x.png")) << "no row data: nothing called";
  probe->Release();
}

}  // namespace
