/*
 * Checks the life cycle of the list and item bindings: when a start is accepted, how often the
 * source sees a receiver added or removed, and what unbinding does after the source has announced
 * its end. The recording sources keep what they were called with, and the bind tests compare those
 * records as they go along. ItemProbe opens up the item binding, and LooseExtData feeds it data
 * that yields no row.
 */
#include <gtest/gtest.h>

#include "binding/BindingTestSupport.h"
#include "binding/CMLVGroupItemDataBinding.h"
#include "binding/CMLVItemDataBinding.h"
#include "binding/LVItemDataBinding.h"

namespace {

using bindingtest::RecordingItemSource;
using bindingtest::RecordingListSource;

// Extension data that is no row.
class LooseExtData : public CSuperListItemExtData {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT QueryInterface(LPCWSTR, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  // Constant counts: the test keeps this object on the stack, so no Release may ever lead to its
  // deletion.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  SuperListItemStyleTable* GetStyleTable() override { return nullptr; }
  SuperListItemStyleTable* GetStyleTableForWrite() override { return nullptr; }
};

// Opens the base item binding's pointers.
class ItemProbe : public CLVItemDataBinding {
 public:
  ISuperListItemDataExt* ItemData() const { return m_pItemData; }
  // Raises the event from inside the binding; the test expects its effect at once, without
  // PumpGuiTasks.
  void SourceDestroyed() { InternalFireOnSourseDestroy(CString()); }
};

TEST(BindingBase, SpecialGroupIds) {
  for (__int64 id : {-2LL, -5LL, -6LL, -11LL, -15LL}) EXPECT_TRUE(IsSpecialGroupId(id)) << id;
  // 4294967294 is 2^32 - 2, the value -2 takes when its low 32 bits are read as unsigned, so a
  // comparison cut to 32 bits would wrongly accept it.
  for (__int64 id : {0LL, 1LL, -1LL, -3LL, -16LL, 4294967294LL}) EXPECT_FALSE(IsSpecialGroupId(id)) << id;
}

TEST(BindingBase, ListStartRefusesASecondBindingOrNullArguments) {
  RecordingListSource first, second;
  int view = 0;
  CLVDataBinding* b = CLVDataBinding::_CreateInstance();
  EXPECT_EQ(E_FAIL, b->StartDataBind(&first, nullptr, L"v"));
  EXPECT_EQ(E_FAIL, b->StartDataBind(nullptr, &view, L"v"));
  EXPECT_TRUE(first.added.empty());

  EXPECT_EQ(S_OK, b->StartDataBind(&first, &view, L"CommonContactListView"));
  EXPECT_EQ(E_FAIL, b->StartDataBind(&second, &view, L"other"));
  ASSERT_EQ(1u, first.added.size());
  EXPECT_EQ(static_cast<ILVDataSourseChangedReceiver*>(b), first.added[0]);
  EXPECT_EQ(CString(L"CommonContactListView"), first.names[0]);
  EXPECT_TRUE(second.added.empty());

  EXPECT_EQ(S_OK, b->DestroyDataBind());
  EXPECT_EQ(1u, first.removed.size());
  EXPECT_EQ(S_OK, b->DestroyDataBind()) << "safe when unbound";
  EXPECT_EQ(1u, first.removed.size());
  // Bound again after unbinding.
  EXPECT_EQ(S_OK, b->StartDataBind(&second, &view, L"other"));
  b->Release();  // the destructor unbinds
  // Release dropped the only reference and `b` is gone, so the source, which outlives it, has to
  // show the unbinding.
  EXPECT_EQ(1u, second.removed.size());
}

TEST(BindingBase, ItemStartAcceptsExtensionDataThatIsNoRow) {
  RecordingItemSource source;
  LooseExtData loose;
  auto* probe = new ItemProbe;
  // The probe comes from `new`, not _CreateInstance; this reference is the one the Release at the
  // end gives back.
  probe->AddRef();
  EXPECT_EQ(E_FAIL, probe->StartDataBind(nullptr, static_cast<ISuperListItemDataExt*>(&loose)));
  EXPECT_EQ(E_FAIL, probe->StartDataBind(&source, nullptr));
  EXPECT_EQ(S_OK, probe->StartDataBind(&source, static_cast<ISuperListItemDataExt*>(&loose)));
  EXPECT_EQ(nullptr, probe->GetSuperListItem());
  EXPECT_EQ(static_cast<ISuperListItemDataExt*>(&loose), probe->ItemData());
  EXPECT_EQ(&source, probe->GetItemDataSourse());
  // Even the same pair is refused while bound, and the count below shows that no second
  // registration took place.
  EXPECT_EQ(E_FAIL, probe->StartDataBind(&source, static_cast<ISuperListItemDataExt*>(&loose)));
  EXPECT_EQ(1u, source.added.size());

  // A source-destroy event forgets everything without unregistering; the
  // later unbind finds nothing to unregister.
  probe->SourceDestroyed();
  EXPECT_EQ(nullptr, probe->GetItemDataSourse());
  EXPECT_EQ(nullptr, probe->ItemData());
  EXPECT_EQ(S_OK, probe->DestroyDataBind());
  EXPECT_TRUE(source.removed.empty());
  probe->Release();
}

TEST(BindingBase, ListSourceDestroyThenUnbindCallsNoRemove) {
  qz::host::StandInHost host;
  ASSERT_EQ(S_OK, host.Status());
  RecordingListSource source;
  int view = 0;
  CLVDataBinding* b = CLVDataBinding::_CreateInstance();
  ASSERT_EQ(S_OK, b->StartDataBind(&source, &view, L"v"));
  b->FireOnSourseDestroy();
  // Pumped before the unbind, so that the event has been handled by the time DestroyDataBind looks
  // for a source to unregister from.
  PumpGuiTasks();
  b->DestroyDataBind();
  EXPECT_TRUE(source.removed.empty());
  b->Release();
}

TEST(BindingBase, CreationQueryAndDestroyOfAllFive) {
  // Starts non-null, so the null checks prove that QueryInterface cleared it despite failing.
  void* out = reinterpret_cast<void*>(1);
  CLVDataBinding* list = CLVDataBinding::_CreateInstance();
  EXPECT_EQ(E_FAIL, list->QueryInterface(L"IID.QzUI.SuperListItem", &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(2u, list->AddRef()) << "created with one reference";
  // Deleted at once, whatever the count (ASan reports a leak otherwise).
  CLVDataBinding::_DestroyInstance(list);
  CLVDataBinding::_DestroyInstance(nullptr);

  CLVItemDataBinding* item = CLVItemDataBinding::_CreateInstance();
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_FAIL, item->QueryInterface(L"x", &out));
  EXPECT_EQ(nullptr, out);
  CLVItemDataBinding::_DestroyInstance(item);
  CLVItemDataBinding::_DestroyInstance(nullptr);

  CCMLVDataBinding* cm = CCMLVDataBinding::_CreateInstance();
  // A result of 0 shows that creation gave exactly one reference.
  EXPECT_EQ(0u, cm->Release());
  CCMLVItemDataBinding* contact = CCMLVItemDataBinding::_CreateInstance();
  EXPECT_EQ(0u, contact->Release());
  CCMLVGroupItemDataBinding* group = CCMLVGroupItemDataBinding::_CreateInstance();
  group->AddRef();
  CCMLVGroupItemDataBinding::_DestroyInstance(group);
  CCMLVDataBinding::_DestroyInstance(nullptr);
  CCMLVItemDataBinding::_DestroyInstance(nullptr);
  CCMLVGroupItemDataBinding::_DestroyInstance(nullptr);
}

}  // namespace
