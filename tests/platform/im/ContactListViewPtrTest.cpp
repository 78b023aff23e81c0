/*
 * Checks that CContactListViewPtr turns its method calls into numbered commands on the wrapped
 * component, with arguments carried in a property bag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "im/ContactListViewPtr.h"
#include "ui/NoneWindowComponentBase.h"

namespace {

// A list stand-in that keeps the commands and their bags' values.
class CommandList : public CNoneWindowComponentBase {
 public:
  struct Seen {
    LONG command;
    LONGLONG item;
    LONG state;
  };
  std::vector<Seen> seen;
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  HRESULT Execute(LONG command, IXParam* bag) override {
    // The 0 and -1 remain when a value is absent or has another variant type, so a command without
    // a bag is still recorded.
    Seen s{command, 0, -1};
    _variant_t item, state;
    if (bag && SUCCEEDED(bag->GetValue(L"ItemPtr", &item)) && item.vt == VT_I8) s.item = item.llVal;
    if (bag && SUCCEEDED(bag->GetValue(L"State", &state)) && state.vt == VT_I4) s.state = state.lVal;
    seen.push_back(s);
    return S_OK;
  }
};

TEST(ContactListViewPtr, LayoutAndSelectionCommands) {
  auto* list = new CommandList;
  list->InternalSetClass(L"Test");
  // The test's own reference keeps the list alive after the wrapper is gone, so that seen can
  // still be read.
  list->InternalAddRef();
  int row = 0;
  {
    CContactListViewPtr ptr(list);
    EXPECT_EQ(S_OK, ptr.RecalcLayout());
    EXPECT_EQ(S_OK, ptr.SeleteItem(&row));
  }
  ASSERT_EQ(2u, list->seen.size());
  EXPECT_EQ(718, list->seen[0].command);
  EXPECT_EQ(723, list->seen[1].command);
  EXPECT_EQ(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&row)), list->seen[1].item);
  EXPECT_EQ(2, list->seen[1].state);
  list->Release();
  EXPECT_EQ(E_POINTER, CContactListViewPtr(nullptr).SeleteItem(&row));
}

}  // namespace
