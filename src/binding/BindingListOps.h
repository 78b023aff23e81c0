// The one seam through which the list bindings drive their list view: the
// forwards to CSuperListView. Tests and benchmarks may put a counting
// decorator in its place.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "listview/SuperListItem.h"

class CSuperListView;

struct BindingListOps {
  virtual ~BindingListOps() = default;
  virtual HRESULT AddItem(CSuperListView* view, ISuperListItem* parent, ISuperListItem* item) = 0;
  virtual HRESULT InsertItem(CSuperListView* view, ISuperListItem* parent, ISuperListItem* item, long index) = 0;
  virtual void RemoveItem(CSuperListView* view, ISuperListItem* item) = 0;
  virtual HRESULT RemoveAllItem(CSuperListView* view) = 0;
  virtual HRESULT SortItems(CSuperListView* view, ISuperListItemCompare* cmp, ISuperListItem* parent,
                            ULONGLONG param, bool recurse, bool recalc) = 0;
  virtual HRESULT AdjustChildItemPosition(CSuperListView* view, ISuperListItemCompare* cmp, ISuperListItem* parent,
                                          ISuperListItem* item, ULONGLONG param) = 0;
  virtual HRESULT RecalcLayout(CSuperListView* view, int flag) = 0;
  virtual void Invalidate(CSuperListView* view) = 0;
  virtual void EnsureVisible(CSuperListView* view, ISuperListItem* item, int a, int b, int c) = 0;
  virtual int GetItemCount(CSuperListView* view, ISuperListItem* parent) = 0;
  virtual ISuperListItem* GetItem(CSuperListView* view, ISuperListItem* parent, long index, bool addRef) = 0;
  virtual HRESULT InvalidateItem(CSuperListView* view, ISuperListItem* item) = 0;
  virtual void SelectItem(CSuperListView* view, ISuperListItem* item) = 0;
  virtual HRESULT EnumItems(CSuperListView* view, ISuperListItemEnum** out) = 0;
};

// The forwards in use (the list view's own unless replaced).
BindingListOps& GetBindingListOps();
// Replaces them (null: the list view's own again). GUI thread only.
void SetBindingListOps(BindingListOps* ops);

// Counts every forward by name ("AddItem", "SortItems", "RecalcLayout(1)"
// with its flag, ...) and passes it on to the list view.
class CountingListOps : public BindingListOps {
 public:
  HRESULT AddItem(CSuperListView* view, ISuperListItem* parent, ISuperListItem* item) override;
  HRESULT InsertItem(CSuperListView* view, ISuperListItem* parent, ISuperListItem* item, long index) override;
  void RemoveItem(CSuperListView* view, ISuperListItem* item) override;
  HRESULT RemoveAllItem(CSuperListView* view) override;
  HRESULT SortItems(CSuperListView* view, ISuperListItemCompare* cmp, ISuperListItem* parent, ULONGLONG param,
                    bool recurse, bool recalc) override;
  HRESULT AdjustChildItemPosition(CSuperListView* view, ISuperListItemCompare* cmp, ISuperListItem* parent,
                                  ISuperListItem* item, ULONGLONG param) override;
  HRESULT RecalcLayout(CSuperListView* view, int flag) override;
  void Invalidate(CSuperListView* view) override;
  void EnsureVisible(CSuperListView* view, ISuperListItem* item, int a, int b, int c) override;
  int GetItemCount(CSuperListView* view, ISuperListItem* parent) override;
  ISuperListItem* GetItem(CSuperListView* view, ISuperListItem* parent, long index, bool addRef) override;
  HRESULT InvalidateItem(CSuperListView* view, ISuperListItem* item) override;
  void SelectItem(CSuperListView* view, ISuperListItem* item) override;
  HRESULT EnumItems(CSuperListView* view, ISuperListItemEnum** out) override;

  long Count(const std::string& op) const;
  void Reset();

 private:
  void Note(const char* op);
  mutable std::mutex lock_;
  std::map<std::string, long> counts_;
};
