/*
 * Forwards the bindings' list operations to the CSuperListView passed with each call. Two
 * implementations share the interface: a stateless one that calls the view, and a counting one
 * that notes the operation's name and then calls the stateless one. GetBindingListOps gives out
 * whichever is installed, or the stateless one when none is. The counts are guarded by a mutex;
 * the pointer to the installed object is not, so it has to be swapped on the GUI thread.
 */
#include "binding/BindingListOps.h"

#include "frame/WindowHelpers.h"
#include "listview/SuperListView.h"

namespace {

// The list view's own operations.
class ViewListOps final : public BindingListOps {
 public:
  HRESULT AddItem(CSuperListView* view, ISuperListItem* parent, ISuperListItem* item) override {
    return view->AddItem(parent, item);
  }
  HRESULT InsertItem(CSuperListView* view, ISuperListItem* parent, ISuperListItem* item, long index) override {
    return view->InsertItem(parent, item, static_cast<int>(index));
  }
  void RemoveItem(CSuperListView* view, ISuperListItem* item) override { view->RemoveItem(item); }
  HRESULT RemoveAllItem(CSuperListView* view) override { return view->RemoveAllItem(); }
  HRESULT SortItems(CSuperListView* view, ISuperListItemCompare* cmp, ISuperListItem* parent, ULONGLONG param,
                    bool recurse, bool recalc) override {
    return view->SortItems(cmp, parent, param, recurse, recalc);
  }
  HRESULT AdjustChildItemPosition(CSuperListView* view, ISuperListItemCompare* cmp, ISuperListItem* parent,
                                  ISuperListItem* item, ULONGLONG param) override {
    return view->AdjustChildItemPosition(cmp, parent, item, param);
  }
  HRESULT RecalcLayout(CSuperListView* view, int flag) override { return view->RecalcLayout(flag); }
  // Goes through the window helper and not through a method of the view, so the view is passed as
  // its IUIComponent base.
  void Invalidate(CSuperListView* view) override { InvalidateWindowComponent(static_cast<IUIComponent*>(view), 0); }
  void EnsureVisible(CSuperListView* view, ISuperListItem* item, int a, int b, int c) override {
    view->EnsureVisible(item, a, b, c);
  }
  int GetItemCount(CSuperListView* view, ISuperListItem* parent) override { return view->GetItemCount(parent); }
  // `addRef` is passed on unchanged: it decides whether the caller owes a release for the row it
  // gets.
  ISuperListItem* GetItem(CSuperListView* view, ISuperListItem* parent, long index, bool addRef) override {
    return view->GetItem(parent, static_cast<int>(index), addRef);
  }
  HRESULT InvalidateItem(CSuperListView* view, ISuperListItem* item) override { return view->InvalidateItem(item, 0); }
  void SelectItem(CSuperListView* view, ISuperListItem* item) override { view->SelectItem(item); }
  HRESULT EnumItems(CSuperListView* view, ISuperListItemEnum** out) override { return view->EnumItems(out); }
};

// Holds no data, so the bindings and the counting decorator can share this one object.
ViewListOps g_viewOps;
// Borrowed, not owned: whoever installs an object must take it out again before destroying it.
BindingListOps* g_ops = nullptr;

}  // namespace

// A replacement shows at the next call of this function; a reference kept from an earlier call
// still names the old object.
BindingListOps& GetBindingListOps() { return g_ops ? *g_ops : g_viewOps; }

void SetBindingListOps(BindingListOps* ops) { g_ops = ops; }

// The first note of a name creates its entry at 0 and raises it to 1.
void CountingListOps::Note(const char* op) {
  std::lock_guard<std::mutex> guard(lock_);
  ++counts_[op];
}

// Looks the name up without inserting it, so asking for an operation not noted yet gives 0 and
// leaves the map as it is.
long CountingListOps::Count(const std::string& op) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = counts_.find(op);
  return found == counts_.end() ? 0 : found->second;
}

void CountingListOps::Reset() {
  std::lock_guard<std::mutex> guard(lock_);
  counts_.clear();
}

// Like the forwards below, this counts before the call, so an operation that fails is counted too.
// It calls g_viewOps and not GetBindingListOps(), which would return this decorator while it is
// installed and recurse without end.
HRESULT CountingListOps::AddItem(CSuperListView* view, ISuperListItem* parent, ISuperListItem* item) {
  Note("AddItem");
  return g_viewOps.AddItem(view, parent, item);
}
HRESULT CountingListOps::InsertItem(CSuperListView* view, ISuperListItem* parent, ISuperListItem* item, long index) {
  Note("InsertItem");
  return g_viewOps.InsertItem(view, parent, item, index);
}
void CountingListOps::RemoveItem(CSuperListView* view, ISuperListItem* item) {
  Note("RemoveItem");
  g_viewOps.RemoveItem(view, item);
}
HRESULT CountingListOps::RemoveAllItem(CSuperListView* view) {
  Note("RemoveAllItem");
  return g_viewOps.RemoveAllItem(view);
}
HRESULT CountingListOps::SortItems(CSuperListView* view, ISuperListItemCompare* cmp, ISuperListItem* parent,
                                   ULONGLONG param, bool recurse, bool recalc) {
  Note("SortItems");
  return g_viewOps.SortItems(view, cmp, parent, param, recurse, recalc);
}
HRESULT CountingListOps::AdjustChildItemPosition(CSuperListView* view, ISuperListItemCompare* cmp,
                                                 ISuperListItem* parent, ISuperListItem* item, ULONGLONG param) {
  Note("AdjustChildItemPosition");
  return g_viewOps.AdjustChildItemPosition(view, cmp, parent, item, param);
}
HRESULT CountingListOps::RecalcLayout(CSuperListView* view, int flag) {
  // The flag is part of the key: 0 counts as "RecalcLayout(0)" and any other value as
  // "RecalcLayout(1)", so Count("RecalcLayout") gives 0.
  Note(flag ? "RecalcLayout(1)" : "RecalcLayout(0)");
  return g_viewOps.RecalcLayout(view, flag);
}
void CountingListOps::Invalidate(CSuperListView* view) {
  Note("Invalidate");
  g_viewOps.Invalidate(view);
}
void CountingListOps::EnsureVisible(CSuperListView* view, ISuperListItem* item, int a, int b, int c) {
  Note("EnsureVisible");
  g_viewOps.EnsureVisible(view, item, a, b, c);
}
int CountingListOps::GetItemCount(CSuperListView* view, ISuperListItem* parent) {
  Note("GetItemCount");
  return g_viewOps.GetItemCount(view, parent);
}
ISuperListItem* CountingListOps::GetItem(CSuperListView* view, ISuperListItem* parent, long index, bool addRef) {
  Note("GetItem");
  return g_viewOps.GetItem(view, parent, index, addRef);
}
HRESULT CountingListOps::InvalidateItem(CSuperListView* view, ISuperListItem* item) {
  Note("InvalidateItem");
  return g_viewOps.InvalidateItem(view, item);
}
void CountingListOps::SelectItem(CSuperListView* view, ISuperListItem* item) {
  Note("SelectItem");
  g_viewOps.SelectItem(view, item);
}
HRESULT CountingListOps::EnumItems(CSuperListView* view, ISuperListItemEnum** out) {
  Note("EnumItems");
  return g_viewOps.EnumItems(view, out);
}
