/*
 * Tests a row as a node of a tree: adding, replacing and removing children, hit tests, drawing,
 * check states, sorting, enumeration, lookup and renaming. A child's rectangle is measured
 * downwards from its parent's bottom edge, so list coordinates come from adding up the ancestors'
 * bottoms. Trees are compared as strings such as root [x -], where the dash is a null entry, and
 * reference counts show who owns a row.
 */
#include <gtest/gtest.h>

#include "draw/XDC.h"
#include "listview/ItemTestSupport.h"
#include "listview/SuperListItemHelpers.h"

using namespace itemtest;

namespace {

// The children are temporaries: AddChild takes a reference of its own, so after the loop the tree
// is their one owner.
ItemPtr Tree(LPCWSTR root, std::initializer_list<LPCWSTR> children) {
  ItemPtr r = MakeRow(root);
  for (LPCWSTR c : children) r->AddChild(MakeRow(c));
  return r;
}

// Passes FALSE for the reference, so the pointer is borrowed and good while the parent holds the
// row. It is null for a null entry or a bad index.
ISuperListItem* Child(ISuperListItem* parent, int i) {
  ISuperListItem* c = nullptr;
  parent->GetChild(i, FALSE, &c);
  return c;
}

}  // namespace

TEST(SuperListItem, InsertAtCountAppendsAndPastItFails) {
  ItemPtr root = Tree(L"root", {L"a", L"b"});
  ItemPtr c = MakeRow(L"c");
  ItemPtr d = MakeRow(L"d");
  // With two children, index 2 means append and 3 is already past the end. A refused insert must
  // not take a reference, hence the count of 1.
  EXPECT_EQ(E_FAIL, root->InsertChild(3, d));
  EXPECT_EQ(1u, RefCount(d));
  EXPECT_EQ(E_FAIL, root->InsertChild(-1, d));
  EXPECT_EQ(S_OK, root->InsertChild(2, c));
  EXPECT_EQ(L"root [a b c]", TreeString(root));
  EXPECT_EQ(S_OK, root->InsertChild(0, d));
  EXPECT_EQ(L"root [d a b c]", TreeString(root));
  ISuperListItem* parent = nullptr;
  d->GetParent(FALSE, &parent);
  EXPECT_EQ(root.p, parent);
  // One reference is held by d and one by the tree.
  EXPECT_EQ(2u, RefCount(d));
}

TEST(SuperListItem, IndexBoundsOfChildOperations) {
  ItemPtr root = Tree(L"root", {L"a", L"b"});
  ItemPtr x = MakeRow(L"x");
  for (int index : {-1, 2, 100}) {
    SCOPED_TRACE(index);
    // Both outs start as x to show the difference on failure: GetChild clears its out value, while
    // SetChildAt leaves the old entry's pointer alone.
    ISuperListItem* out = x;
    EXPECT_EQ(E_FAIL, root->GetChild(index, TRUE, &out));
    EXPECT_EQ(nullptr, out);
    ISuperListItem* old = x;
    EXPECT_EQ(E_FAIL, root->SetChildAt(index, x, &old));
    EXPECT_EQ(x.p, old);  // untouched
    EXPECT_EQ(E_FAIL, root->RemoveChildAt(index));
  }
  EXPECT_EQ(L"root [a b]", TreeString(root));
  // SetChildAt was refused x three times and must not have kept a reference.
  EXPECT_EQ(1u, RefCount(x));
  // Null outs are refused, never written through.
  EXPECT_EQ(E_QZ_INVALIDARG, root->GetChildCount(nullptr));
  EXPECT_EQ(E_QZ_INVALIDARG, root->GetCheckState(nullptr));
  EXPECT_EQ(E_QZ_INVALIDARG, root->GetRect(nullptr));
  EXPECT_EQ(E_QZ_INVALIDARG, root->GetVisibleRect(TRUE, nullptr));
  EXPECT_EQ(E_QZ_INVALIDARG, root->EnumChildren(nullptr));
  EXPECT_EQ(E_QZ_INVALIDARG, root->AddChild(nullptr));
}

TEST(SuperListItem, SetChildAtAndReplaceChild) {
  ItemPtr root = Tree(L"root", {L"a", L"b"});
  ItemPtr x = MakeRow(L"x");
  ISuperListItem* old = nullptr;
  // With an out pointer, the reference on the old entry passes to the caller, which is why it is
  // attached and not copied. The call with null below has the tree release b itself.
  ASSERT_EQ(S_OK, root->SetChildAt(0, x, &old));
  ItemPtr a;
  a.Attach(old);  // the caller owns the old entry's reference
  EXPECT_EQ(L"root [x b]", TreeString(root));
  ISuperListItem* parent = root;
  a->GetParent(FALSE, &parent);
  EXPECT_EQ(nullptr, parent);
  // A null row is allowed here and leaves an empty place, so the number of entries and the indexes
  // of the others do not change.
  ASSERT_EQ(S_OK, root->SetChildAt(1, nullptr, nullptr));
  EXPECT_EQ(L"root [x -]", TreeString(root));
  ItemPtr y = MakeRow(L"y");
  // y is not a child of root, so there is nothing to replace and the tree stays as it is.
  EXPECT_EQ(E_FAIL, root->ReplaceChild(y, a));
  EXPECT_EQ(S_OK, root->ReplaceChild(x, y));
  EXPECT_EQ(L"root [y -]", TreeString(root));
  EXPECT_EQ(1u, RefCount(x));
}

TEST(SuperListItem, NoCyclesInTheTree) {
  ItemPtr root = Tree(L"root", {L"a"});
  ISuperListItem* a = Child(root, 0);
  EXPECT_EQ(E_QZ_INVALIDARG, root->AddChild(root));
  // Refused because root is an ancestor of a. A cycle would make walks up and down the tree
  // endless, and the references would keep the rows alive for good.
  EXPECT_EQ(E_QZ_INVALIDARG, a->AddChild(root));
  EXPECT_EQ(E_QZ_INVALIDARG, a->InsertChild(0, root));
  EXPECT_EQ(L"root [a]", TreeString(root));
  EXPECT_EQ(1, GetItemDepth(a));
}

// A row that outlives its former parent never reaches it again.
TEST(SuperListItem, RemovedRowOutlivesItsParent) {
  // Lists the ways a child can lose its parent. The last one does nothing, so there the parent's
  // own end has to clear the child's link.
  struct Case {
    const char* name;
    std::function<void(ISuperListItem* parent, ISuperListItem* child)> remove;
  };
  const Case cases[] = {
      {"RemoveChildAt", [](ISuperListItem* p, ISuperListItem*) { p->RemoveChildAt(0); }},
      {"RemoveChild", [](ISuperListItem* p, ISuperListItem* c) { p->RemoveChild(c); }},
      {"RemoveAllChildren", [](ISuperListItem* p, ISuperListItem*) { p->RemoveAllChildren(); }},
      {"SetChildAt", [](ISuperListItem* p, ISuperListItem*) { p->SetChildAt(0, nullptr, nullptr); }},
      {"ReplaceChild", [](ISuperListItem* p, ISuperListItem* c) { p->ReplaceChild(c, nullptr); }},
      {"parent destroyed", [](ISuperListItem*, ISuperListItem*) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemPtr survivor = MakeRow(L"s", {5, 10, 50, 30});
    {
      // The grandparent makes the depth 2 and adds a second offset. A link left behind would show
      // as a wrong depth or a shifted rectangle, or would lead to freed memory.
      ItemPtr grand = MakeRow(L"g", {0, 0, 200, 40});
      ItemPtr parent = MakeRow(L"p", {0, 100, 200, 120});
      grand->AddChild(parent);
      parent->AddChild(survivor);
      ASSERT_EQ(2, GetItemDepth(survivor));
      c.remove(parent, survivor);
    }
    // Both former ancestors are gone now.
    ISuperListItem* parent = survivor;
    survivor->GetParent(FALSE, &parent);
    EXPECT_EQ(nullptr, parent);
    EXPECT_EQ(0, GetItemDepth(survivor));
    RECT r{};
    EXPECT_EQ(1, survivor->GetAbsoluteRect(&r));
    EXPECT_EQ((RECT{5, 10, 50, 30}), r);
  }
}

TEST(SuperListItem, AbsoluteAndVisibleRects) {
  ItemPtr group = MakeRow(L"g", {0, 40, 200, 60});
  ItemPtr sub = MakeRow(L"s", {0, 0, 200, 20});
  ItemPtr leaf = MakeRow(L"l", {16, 0, 180, 20});
  group->AddChild(sub);
  sub->AddChild(leaf);
  RECT r{};
  leaf->GetAbsoluteRect(&r);
  EXPECT_EQ((RECT{16, 80, 180, 100}), r);  // y below g's bottom (60) and s's (20)

  // Collapsed: only the own rectangle.
  group->GetVisibleRect(TRUE, &r);
  EXPECT_EQ((RECT{0, 40, 200, 60}), r);
  // Both levels must be expanded for the leaf to count. The sub row covers 60 to 80 and the leaf
  // 80 to 100, which gives the bottom of 100 below.
  group->Expand();
  sub->Expand();
  group->GetVisibleRect(TRUE, &r);
  EXPECT_EQ((RECT{0, 40, 200, 100}), r);
  // FALSE leaves the children out even though the group is expanded.
  group->GetVisibleRect(FALSE, &r);
  EXPECT_EQ((RECT{0, 40, 200, 60}), r);

  // Only null children: the own rectangle, no overflow.
  ItemPtr empty = MakeRow(L"e", {3, 4, 30, 40});
  empty->Expand();
  // AddChild refuses null, so a null entry is made by adding a row and then emptying its place.
  empty->AddChild(MakeRow(L"tmp"));
  empty->SetChildAt(0, nullptr, nullptr);
  empty->GetVisibleRect(TRUE, &r);
  EXPECT_EQ((RECT{3, 4, 30, 40}), r);
}

TEST(SuperListItem, HitTestWalksExpandedChildrenOnly) {
  ItemPtr group = MakeRow(L"g", {0, 0, 200, 20});
  for (int i = 0; i < 5; ++i) {
    wchar_t name[8];
    swprintf(name, 8, L"c%d", i);
    group->AddChild(MakeRow(name, {0, i * 20, 200, i * 20 + 20}));
  }
  group->InsertChild(2, MakeRow(L"tmp", {0, 40, 200, 40}));
  group->SetChildAt(2, nullptr, nullptr);  // a null entry among the children
  ISuperListItem* hit = nullptr;
  // The children begin at the group's bottom, 20, so the point lies 65 down among them, inside the
  // row from 60 to 80. The null entry inserted before it must be skipped and must not shift the
  // result.
  const POINT inChild{10, 20 + 65};  // c3
  EXPECT_EQ(S_FALSE, group->HitTest(&inChild, FALSE, &hit));
  EXPECT_EQ(nullptr, hit);
  group->Expand();
  // TRUE asks for a reference, which Attach below takes over. The later calls pass FALSE, so their
  // results need no release.
  ASSERT_EQ(S_OK, group->HitTest(&inChild, TRUE, &hit));
  ItemPtr held;
  held.Attach(hit);
  EXPECT_EQ(L"c3", TreeString(hit));
  const POINT self{10, 5};
  group->HitTest(&self, FALSE, &hit);
  EXPECT_EQ(group.p, hit);
  // The last child ends at 20 + 100 = 120, so 220 is below everything and gives S_FALSE.
  const POINT below{10, 20 + 200};
  EXPECT_EQ(S_FALSE, group->HitTest(&below, FALSE, &hit));
}

TEST(SuperListItem, DrawChildrenDrawsRowsInTheClipOnly) {
  ItemPtr group = MakeRow(L"g", {0, 0, 200, 20});
  group->Expand();
  for (int i = 0; i < 6; ++i) {
    wchar_t name[8];
    swprintf(name, 8, L"c%d", i);
    ItemPtr c = MakeRow(name, {0, i * 20, 200, i * 20 + 20});
    if (i == 2) c->SetState(nullptr, SLIS_SELECTED);
    group->AddChild(c);
  }
  ItemPtr sub = MakeRow(L"c2a", {0, 0, 200, 20});
  Child(group, 2)->AddChild(sub);  // collapsed: never drawn
  xDC dc(200, 200);
  DrawLog().clear();
  const RECT clip{0, 50, 200, 85};  // children's rows 30..65: c1 (20-40) .. c3 (60-80)
  group->DrawChildren(nullptr, &dc, &clip, 0);
  EXPECT_EQ((std::vector<std::wstring>{L"c1", L"c2", L"c3"}), DrawLog());
  // Drawing may move the viewport origin to place the children, and has to put it back for
  // whatever the caller paints next.
  EXPECT_EQ(0, dc.GetViewportOrg().y);
  DrawLog().clear();
  // The last argument is a state mask: 0 draws the rows of any state, while SLIS_SELECTED leaves
  // c2 alone.
  group->DrawChildren(nullptr, &dc, &clip, SLIS_SELECTED);
  EXPECT_EQ((std::vector<std::wstring>{L"c2"}), DrawLog());

  ListItemSet found(1);
  // Picks the same rows as painting with the same clip, c1 to c3.
  group->GetChildrenInRect(&clip, &found);
  ASSERT_EQ(3u, found.GetCount());
  EXPECT_EQ(L"c1", TreeString(found.GetAt(0)));
}

TEST(SuperListItem, CheckStatePropagation) {
  // The parent takes 1 or 0 when its children agree, and 2 for a mixture. A child that is itself 2
  // makes the parent 2 whatever the others say, as {1, 2, 1} shows.
  struct Case {
    std::vector<int> children;  // the states set one by one with notify
    int parent;
  };
  const Case cases[] = {
      {{1, 0, 0}, 2}, {{1, 1, 1}, 1}, {{0, 0, 0}, 0}, {{0, 2, 0}, 2}, {{1, 2, 1}, 2},
  };
  for (const Case& c : cases) {
    ItemPtr root = MakeRow(L"root");
    ItemPtr group = MakeRow(L"g");
    root->AddChild(group);
    for (size_t i = 0; i < c.children.size(); ++i) group->AddChild(MakeRow(L"c"));
    for (size_t i = 0; i < c.children.size(); ++i) {
      // The third argument pushes the state down to the children and the fourth passes it up to
      // the parents. Only the way up is wanted here, so the group must work out its state afresh
      // after each call.
      Child(group, static_cast<int>(i))->SetCheckState(nullptr, c.children[i], VARIANT_FALSE, VARIANT_TRUE);
    }
    int state = -1;
    group->GetCheckState(&state);
    EXPECT_EQ(c.parent, state);
    root->GetCheckState(&state);
    EXPECT_EQ(c.parent, state) << "reaches the root";
  }
}

TEST(SuperListItem, CheckStatePushedDown) {
  ItemPtr root = Tree(L"root", {L"a", L"b"});
  // a1 sits two levels below the root, so reading 1 there shows that the push goes on through the
  // tree and does not stop at the first children.
  Child(root, 0)->AddChild(MakeRow(L"a1"));
  root->SetCheckState(nullptr, 1, VARIANT_TRUE, VARIANT_FALSE);
  int s = 0;
  Child(Child(root, 0), 0)->GetCheckState(&s);
  EXPECT_EQ(1, s);
  // State 2 is not pushed down.
  root->SetCheckState(nullptr, 2, VARIANT_TRUE, VARIANT_FALSE);
  Child(root, 1)->GetCheckState(&s);
  EXPECT_EQ(1, s);
  EXPECT_EQ(E_QZ_INVALIDARG, root->SetCheckState(nullptr, 3, VARIANT_TRUE, VARIANT_FALSE));
}

TEST(SuperListItem, StateChangeSendsMessage2028ToTheListsParent) {
  RecordingParent* parent = NewComponent<RecordingParent>();
  PlainComponent* list = NewComponent<PlainComponent>();
  parent->AddChildComponent(list);
  ItemPtr row = MakeRow(L"r");

  row->SetState(list, SLIS_HOT);
  row->SetState(list, SLIS_HOT);       // unchanged: nothing
  row->SetState(nullptr, SLIS_SELECTED);  // no list: nothing
  // The change made without a list sent nothing but did alter the row, so this message reports the
  // old state as SLIS_SELECTED and not as SLIS_HOT.
  row->SetState(list, SLIS_HOT | SLIS_SELECTED);
  ASSERT_EQ(2u, parent->sent.size());
  EXPECT_EQ(2028u, parent->sent[0].msg);
  EXPECT_EQ(static_cast<IUIComponent*>(list), parent->sent[0].record.list);
  EXPECT_EQ(reinterpret_cast<intptr_t>(row.p), parent->sent[0].record.item);
  EXPECT_EQ(0u, parent->sent[0].record.oldState);
  EXPECT_EQ(SLIS_HOT, parent->sent[0].record.newState);
  EXPECT_EQ(SLIS_SELECTED, parent->sent[1].record.oldState);
  EXPECT_EQ(SLIS_HOT | SLIS_SELECTED, parent->sent[1].record.newState);

  // A list without a parent: the state changes, nothing is sent, no failure.
  PlainComponent* lone = NewComponent<PlainComponent>();
  EXPECT_EQ(S_OK, row->SetState(lone, 0));
  UINT state = 1;
  row->GetState(&state);
  EXPECT_EQ(0u, state);
  // The list is taken out of its parent before the test gives up its own references, so neither is
  // left pointing at the other.
  parent->RemoveAllChildComponent();
  lone->Release();
  list->Release();
  parent->Release();
}

TEST(SuperListItem, StableSortWithAComparisonThatSaysFirstBothWays) {
  // Always "a first": legal here, and must neither crash nor lose rows.
  ItemPtr root = MakeRow(L"root");
  for (int i = 0; i < 50; ++i) root->AddChild(MakeRow(std::to_wstring(i % 10).c_str()));
  // Answering true for both orders breaks the strict weak ordering that std::sort and
  // std::stable_sort demand; with those, the behaviour would be undefined. A change of the sorting
  // algorithm has to keep this case working.
  FnCompare always([](ISuperListItem*, ISuperListItem*) { return true; });
  EXPECT_EQ(S_OK, root->SortChildren(&always, 0, 0));
  int count = 0;
  root->GetChildCount(&count);
  EXPECT_EQ(50, count);
  for (int i = 0; i < count; ++i) EXPECT_NE(nullptr, Child(root, i));

  // A comparison that writes nothing: the pinned order reverses two rows.
  ItemPtr two = Tree(L"t", {L"a", L"b"});
  // With no function given, the comparison leaves its answer unset, so the sort has to start from
  // a fixed value of its own. That value turns [a b] into [b a].
  FnCompare silent(nullptr);
  two->SortChildren(&silent, 0, 0);
  EXPECT_EQ(L"t [b a]", TreeString(two));
  EXPECT_EQ(E_QZ_INVALIDARG, two->SortChildren(nullptr, 0, 0));
}

TEST(SuperListItem, SortIsStableAndRecursive) {
  ItemPtr root = MakeRow(L"root");
  const int keys[] = {3, 1, 2, 1, 3, 2, 1};
  const wchar_t* names[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g"};
  for (int i = 0; i < 7; ++i) {
    ItemPtr c = MakeRow(names[i]);
    c->SetIntegerParam(keys[i]);
    root->AddChild(c);
  }
  // A null entry sorts to the end and is never compared.
  root->AddChild(MakeRow(L"tmp"));
  root->SetChildAt(7, nullptr, nullptr);
  // Its children are out of order by key, 2 before 1, so they are swapped only if the sort goes
  // down into them.
  ItemPtr inner = Tree(L"z", {L"z2", L"z1"});
  Child(inner, 0)->SetIntegerParam(2);
  Child(inner, 1)->SetIntegerParam(1);
  inner->SetIntegerParam(0);
  root->InsertChild(0, inner);
  FnCompare byKey([](ISuperListItem* a, ISuperListItem* b) {
    EXPECT_NE(nullptr, a);
    EXPECT_NE(nullptr, b);
    return Key(a) < Key(b);
  });
  // The final 1 asks for the recursive sort. By key, z has 0, then come b d g with 1, c f with 2
  // and a e with 3; within a key the rows keep the order they were added in.
  root->SortChildren(&byKey, 0, 1);
  EXPECT_EQ(L"root [z [z1 z2] b d g c f a e -]", TreeString(root));
}

TEST(SuperListItem, AdjustChildPositionIsABinarySearchAndAMove) {
  ItemPtr root = MakeRow(L"root");
  const int n = 1000;
  for (int i = 0; i < n; ++i) {
    ItemPtr c = MakeRow(std::to_wstring(i).c_str());
    c->SetIntegerParam(static_cast<ULONGLONG>(i * 10));
    root->AddChild(c);
  }
  ISuperListItem* moved = Child(root, 10);  // key 100
  // Of the keys 0 to 5000, 501 rows would stand before 5005, but the row with key 100 is the one
  // being moved. That leaves 500, so it lands at index 500 between 5000 and 5010.
  moved->SetIntegerParam(5005);             // belongs after key 5000 (index 500)
  FnCompare byKey = ByKey();
  ASSERT_EQ(S_OK, root->AdjustChildPosition(&byKey, moved, 0));
  // Halving the 999 other rows takes about 10 comparisons, as 2 to the 10th is 1024. A walk along
  // the rows would need hundreds.
  EXPECT_LE(byKey.calls, 11);
  EXPECT_EQ(moved, Child(root, 500));
  EXPECT_EQ(5000u, Key(Child(root, 499)));
  EXPECT_EQ(5010u, Key(Child(root, 501)));
  EXPECT_EQ(1u, RefCount(moved));  // the list's one reference, kept across the move
  // Equal keys: the moved row goes before the rows it equals.
  moved->SetIntegerParam(0);
  root->AdjustChildPosition(&byKey, moved, 0);
  EXPECT_EQ(moved, Child(root, 0));
  // A row not yet among the children is inserted in place.
  ItemPtr extra = MakeRow(L"x");
  extra->SetIntegerParam(25);
  root->AdjustChildPosition(&byKey, extra, 0);
  EXPECT_EQ(extra.p, Child(root, 4));  // after keys 0, 0, 10, 20
  // A row inserted this way must also get its parent link, just as with AddChild.
  EXPECT_EQ(1, GetItemDepth(extra));
  EXPECT_EQ(E_QZ_INVALIDARG, root->AdjustChildPosition(&byKey, nullptr, 0));
  EXPECT_EQ(E_QZ_INVALIDARG, root->AdjustChildPosition(nullptr, extra, 0));
}

TEST(SuperListItem, Enumerator) {
  ItemPtr root = Tree(L"root", {L"a", L"b"});
  CComPtr<ISuperListItemEnum> e;
  ASSERT_EQ(S_OK, root->EnumChildren(&e));
  ISuperListItem* cur = nullptr;
  // A new enumerator stands before the first row, so there is no current one until MoveNext has
  // been called.
  EXPECT_EQ(E_FAIL, e->GetCurrent(FALSE, &cur));
  BOOL end = TRUE;
  std::wstring seen;
  for (e->MoveNext(&end); !end; e->MoveNext(&end)) {
    ASSERT_EQ(S_OK, e->GetCurrent(FALSE, &cur));
    seen += TreeString(cur);
  }
  EXPECT_EQ(L"ab", seen);
  // Calling MoveNext once more at the end is allowed and stays at the end, with no current row.
  e->MoveNext(&end);
  EXPECT_TRUE(end);
  EXPECT_EQ(E_FAIL, e->GetCurrent(FALSE, &cur));
  EXPECT_EQ(nullptr, cur);
  EXPECT_EQ(E_QZ_INVALIDARG, e->MoveNext(nullptr));

  // The enumerator keeps its list alive, and a list that shrinks under it
  // ends the walk instead of reading past it.
  CComPtr<ISuperListItemEnum> e2;
  root->EnumChildren(&e2);
  e2->MoveNext(&end);
  e2->MoveNext(&end);
  // e2 stands on the second row, index 1, when the list becomes empty. Dropping root then leaves
  // the enumerator as the last holder, so the calls below still have a live list to ask.
  root->RemoveAllChildren();
  root = nullptr;
  EXPECT_EQ(E_FAIL, e2->GetCurrent(TRUE, &cur));
  e2->MoveNext(&end);
  EXPECT_TRUE(end);
}

TEST(SuperListItem, NamesAndLookup) {
  // The names differ only in case, so finding the second one shows that the comparison is exact.
  // deep is a grandchild and is not found: the lookup covers direct children.
  ItemPtr root = Tree(L"root", {L"Bob", L"bob"});
  Child(root, 0)->AddChild(MakeRow(L"deep"));
  ISuperListItem* found = nullptr;
  EXPECT_EQ(S_OK, root->FindChild(L"bob", FALSE, &found));
  EXPECT_EQ(Child(root, 1), found);
  EXPECT_EQ(E_FAIL, root->FindChild(L"deep", FALSE, &found));
  ItemPtr unnamed = MakeRow(nullptr);
  CComBSTR name;
  EXPECT_EQ(E_FAIL, unnamed->GetItemName(&name));
  root->AddChild(unnamed);
  // A row without a name fails GetItemName, yet a lookup treats its missing name as an empty one.
  EXPECT_EQ(S_OK, root->FindChild(L"", FALSE, &found));
  EXPECT_EQ(unnamed.p, found);

  int type = 0;
  unnamed->GetItemType(&type);
  EXPECT_EQ(SUPERLISTITEM_DEFAULT_TYPE, type);
}

// A plain row has no alternate colours: the flag it answers is written, 0.
TEST(SuperListItem, AltStyleFlagIsTheNeutralValue) {
  ItemPtr row = MakeRow(L"r");
  BYTE flag = 0xAB;
  EXPECT_EQ(S_OK, row->GetAltStyleFlag(&flag));
  EXPECT_EQ(0, flag);
  // A null out is accepted here, unlike in the getters that answer E_QZ_INVALIDARG.
  EXPECT_EQ(S_OK, row->GetAltStyleFlag(nullptr));
}

TEST(SuperListItem, InterfacesByWideId) {
  ItemPtr row = MakeRow(L"r");
  void* out = nullptr;
  // The interface comes back as a void pointer with a reference added. A static_cast from void
  // does not adjust the address, so it must name the very interface that was asked for.
  EXPECT_EQ(S_OK, row->QueryInterface(IID_QzContactItem, &out));
  auto* ext = static_cast<ISuperListItemDataExt*>(out);
  EXPECT_EQ(static_cast<ISuperListItemDataExt*>(AsRow(row)), ext);
  EXPECT_EQ(S_OK, ext->QueryInterface(IID_ToolTipsSource, &out));
  static_cast<IToolTipsSource*>(out)->Release();
  EXPECT_EQ(S_OK, ext->QueryInterface(IID_SuperListItem, &out));
  EXPECT_EQ(row.p, out);
  static_cast<ISuperListItem*>(out)->Release();
  ext->Release();
  EXPECT_EQ(E_FAIL, row->QueryInterface(L"IID.Other", &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(E_QZ_INVALIDARG, row->QueryInterface(static_cast<LPCWSTR>(nullptr), &out));
  // The three successful queries were each released, so the count is back to the test's own
  // reference.
  EXPECT_EQ(1u, RefCount(row));
}

TEST(SuperListItem, BeginRenamePlacesTheEditor) {
  PlainComponent* list = NewComponent<PlainComponent>();
  PlainComponent* edit = NewComponent<PlainComponent>();
  ItemPtr group = MakeRow(L"g", {0, 100, 200, 120});
  ItemPtr row = MakeRow(L"r", {10, 0, 150, 20});
  group->AddChild(row);
  AsRow(row)->editor = edit;
  IUIComponent* opened = nullptr;

  // No rectangle of its own: the list answers command 714.
  list->answerLeft = 1, list->answerTop = 2, list->answerWidth = 3, list->answerHeight = 4;
  ASSERT_EQ(S_OK, row->BeginRename(0, list, &opened));
  EXPECT_EQ((std::vector<LONG>{714}), list->commands);
  using Prop = std::pair<LONG, std::wstring>;
  // Visible comes last, so the editor is not shown before it has been placed.
  EXPECT_EQ((std::vector<Prop>{{1, L"Left"}, {2, L"Top"}, {3, L"Width"}, {4, L"Height"}, {1, L"Visible"}}),
            edit->props);
  opened->Release();

  // Its own rectangle, moved into list coordinates.
  edit->props.clear();
  // The rectangle is given in the space of the row's parent, so only the group's bottom is added:
  // 2 + 120 = 122. The row's left of 10 plays no part, and the size follows as 120 - 20 = 100 by
  // 18 - 2 = 16.
  AsRow(row)->renameRect = RECT{20, 2, 120, 18};
  ASSERT_EQ(S_OK, row->BeginRename(0, list, &opened));
  EXPECT_EQ((std::vector<Prop>{{20, L"Left"}, {122, L"Top"}, {100, L"Width"}, {16, L"Height"}, {1, L"Visible"}}),
            edit->props);
  opened->Release();

  AsRow(row)->editor = nullptr;
  EXPECT_EQ(E_FAIL, row->BeginRename(0, list, &opened));
  edit->Release();
  list->Release();
}

TEST(SuperListItemHelpers, IntegerParamAndTextObject) {
  EXPECT_EQ(~0ULL, GetItemIntegerParam(nullptr));
  ItemPtr row = MakeRow(L"r");
  row->SetIntegerParam(0x1234567890ULL);
  // GetItemIntegerParam releases the row it is given, so the caller has to add a reference first
  // or lose its own. The count of 1 afterwards shows this.
  row->AddRef();  // handed over
  EXPECT_EQ(0x1234567890ULL, GetItemIntegerParam(row));
  EXPECT_EQ(1u, RefCount(row));
  // Without a running core the text object cannot be made: an error, no crash.
  EXPECT_THROW(CreateTextObjectByClassId(L"x"), _com_error);
  // With no component to ask, the helpers return the default passed as the last argument.
  EXPECT_FALSE(GetComponentBoolProperty(nullptr, 88, false));
  EXPECT_EQ(_bstr_t(L"d"), GetComponentStringProperty(nullptr, 85, L"d"));
}

// A group of many rows: hit tests and painting at the bottom read a few
// rectangles, not one per row.
TEST(SuperListItem, LargeGroupIsSearchedNotWalked) {
  const int n = 20000;
  ItemPtr group = MakeRow(L"g", {0, 0, 200, 20});
  group->Expand();
  for (int i = 0; i < n; ++i) group->AddChild(MakeRow(L"r", {0, i * 20, 200, i * 20 + 20}));
  ItemPtr last = MakeRow(L"last", {0, n * 20, 200, n * 20 + 20});
  group->AddChild(last);

  // Reset after the group is built, so that rectangle reads made while adding rows are not
  // counted.
  RectReads() = 0;
  const POINT nearEnd{10, 20 + n * 20 + 5};
  ISuperListItem* hit = nullptr;
  ASSERT_EQ(S_OK, group->HitTest(&nearEnd, FALSE, &hit));
  EXPECT_EQ(last.p, hit);
  // A binary search over about 20000 rows needs some 15 steps, so 100 leaves room for a few reads
  // per step but not for a walk.
  EXPECT_LT(RectReads(), 100);

  xDC dc(200, 100);
  DrawLog().clear();
  RectReads() = 0;
  // Measured from the group's bottom, the clip runs from n * 20 - 30 to n * 20 + 20. It cuts into
  // the second-last of the plain rows and covers the last of them and the one named last, three in
  // all.
  const RECT clip{0, 20 + n * 20 - 30, 200, 20 + n * 20 + 20};
  group->DrawChildren(nullptr, &dc, &clip, 0);
  EXPECT_EQ(3u, DrawLog().size());
  EXPECT_EQ(L"last", DrawLog().back());
  EXPECT_LT(RectReads(), 100);
}
