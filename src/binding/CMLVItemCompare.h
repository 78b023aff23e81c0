// The less-than test the contact list hands the list view for sorting: the
// owning binding's CompareItems. Made on the stack for each sort; not
// counted.
#pragma once

#include "binding/CMLVDataBinding.h"
#include "listview/SuperListItem.h"

class CMLVItemCompare final : public ISuperListItemCompare {
 public:
  explicit CMLVItemCompare(CCMLVDataBinding* owner) : m_pOwner(owner) {}
  ~CMLVItemCompare() override = default;

  // *less = the owner's CompareItems(a, b, param); without an owner the
  // answer is left unwritten. Always 0.
  HRESULT Compare(ISuperListItem* a, ISuperListItem* b, ULONGLONG param, BOOL* less) override;
  // The host objects met so far, for more comparisons of the same rows.
  CCMLVDataBinding::RowObjects* Objects() { return &m_objects; }

 private:
  CCMLVDataBinding* m_pOwner;  // no reference
  CCMLVDataBinding::RowObjects m_objects;  // for this sort or re-placement
};
