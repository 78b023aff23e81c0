// The plug-in object, its factory and the runtime component map, proved with
// test classes registered the way the library's classes register.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "frame/ComponentRegistry.h"
#include "frame/PluginExports.h"
#include "frame/RuntimeUIComponentImpl.h"
#include "frame/StandardUIPlugin.h"
#include "frame/VariantHelpers.h"
#include "frame/QzUIUnitsModule.h"
#include "frame/WTLWindowComponentImpl.h"
#include "platform/ui/UITestSupport.h"

namespace {

// A registered class with a wide name, a table property and a switch that
// makes its allocation fail.
class CPluginProbe : public CWTLWindowComponentImpl<CPluginProbe> {
 public:
  // The row is a function-local static, so callers get a reference that stays valid and is built
  // on first use, whatever order the static objects are constructed in.
  static const ComponentClassRow& GetRuntimeClassRow() {
    // The ids 113000 to 113999, and 114000 to 114999 for the narrow class, fall in the gap that
    // the class table test's list leaves between 112000 and 115000.
    static const ComponentClassRow row{L"PluginTest.Probe", nullptr, "CPluginProbe", 113000};
    return row;
  }
  static void AddClassProperties(CUIComponentPropertyMap2& map) {
    // The id must lie inside the range that starts at the row's 113000.
    map.Add(113001, &CPluginProbe::GetLabel, &CPluginProbe::SetLabel);
  }
  LONG GetLabel(VARIANT* v) {
    v->vt = VT_I4;
    v->lVal = label;
    return S_OK;
  }
  LONG SetLabel(VARIANT v) {
    label = VariantToLong(v);
    return S_OK;
  }
  LONG label = 0;

  // Shared by every object of the class, so a test that sets it must clear it again before other
  // tests create a probe.
  static inline bool failAllocation = false;
  // A class's own operator new is also found for classes derived from it, so the switch works even
  // if the factory allocates a derived type. It throws as the global operator does when memory
  // runs out.
  static void* operator new(size_t size) {
    if (failAllocation) throw std::bad_alloc();
    return ::operator new(size);
  }
  static void operator delete(void* p) { ::operator delete(p); }
};

// A class whose name is an 8-bit literal.
class CPluginNarrow : public CWTLWindowComponentImpl<CPluginNarrow> {
 public:
  // The wide name is null here, which makes the factory tests cover the widening of an 8-bit name.
  static const ComponentClassRow& GetRuntimeClassRow() {
    static const ComponentClassRow row{nullptr, "PluginTest.Narrow", "CPluginNarrow", 114000};
    return row;
  }
};

// These objects live at namespace scope, so their constructors run before the tests start and both
// classes can already be found by name.
CRuntimeUIComponentImpl<CPluginProbe> s_registerProbe;
CRuntimeUIComponentImpl<CPluginNarrow> s_registerNarrow;

// Every entry of the map, to put back after a test released it.
std::vector<std::pair<_bstr_t, CRuntimeUIComponent*>> SnapshotMap() {
  // Keeps the record pointers, not copies of the records. Putting them back later relies on the
  // records outliving the release of the map.
  std::vector<std::pair<_bstr_t, CRuntimeUIComponent*>> entries;
  CRumtimeUIComponentMap* map = GetRuntimeComponentMap();
  for (int i = 0; i < map->GetCount(); ++i) {
    _bstr_t name;
    CRuntimeUIComponent* record = nullptr;
    if (map->GetAt(i, &name, &record)) entries.emplace_back(name, record);
  }
  return entries;
}

class PluginFactoryTest : public uitest::UITest {
 protected:
  // A fatal failure in SetUp makes the framework skip the test body, so the tests may use plugin
  // and factory without checking them.
  void SetUp() override {
    uitest::UITest::SetUp();
    plugin = GetOlvUIPlugin();
    ASSERT_NE(nullptr, plugin);
    ASSERT_EQ(S_OK, plugin->GetFactory(&factory));
    ASSERT_NE(nullptr, factory);
  }
  IUIPlugin* plugin = nullptr;
  IUIFactory* factory = nullptr;
};

TEST_F(PluginFactoryTest, ExportHandsOutOnePluginAndItsFactory) {
  EXPECT_EQ(plugin, GetOlvUIPlugin());
  IUIFactory* again = nullptr;
  EXPECT_EQ(S_OK, plugin->GetFactory(&again));
  EXPECT_EQ(factory, again);
  // This value is not E_INVALIDARG, which is 0x80070057, so that constant cannot replace it in
  // these checks.
  EXPECT_EQ(static_cast<HRESULT>(0x80030057), plugin->GetFactory(nullptr));
}

TEST_F(PluginFactoryTest, ExportRefusesWhenTheModuleObjectFailedToSetUp) {
  // The flag is global to the process, so it is put back before any expectation runs. The last
  // check shows that a refusal is not remembered.
  CAtlBaseModule::m_bInitFailed = true;
  IUIPlugin* refused = GetOlvUIPlugin();
  CAtlBaseModule::m_bInitFailed = false;
  EXPECT_EQ(nullptr, refused);
  EXPECT_NE(nullptr, GetOlvUIPlugin());
}

TEST_F(PluginFactoryTest, GetInfoFillsOnlyTheOutsGivenWithFreshCopies) {
  BSTR name = nullptr, description = nullptr;
  ASSERT_EQ(S_OK, plugin->GetInfo(&name, &description));
  EXPECT_STREQ(L"QzUIUnits", name);
  EXPECT_STREQ(L"This is a olvim ui plugin", description);
  BSTR second = nullptr;
  ASSERT_EQ(S_OK, plugin->GetInfo(&second, nullptr));
  // The pointers must differ while the text is equal; the caller owns each string and frees it
  // with SysFreeString.
  EXPECT_NE(name, second);  // each call gives its own copy
  EXPECT_STREQ(name, second);
  SysFreeString(name);
  SysFreeString(second);
  SysFreeString(description);

  description = nullptr;
  EXPECT_EQ(S_OK, plugin->GetInfo(nullptr, &description));
  EXPECT_STREQ(L"This is a olvim ui plugin", description);
  SysFreeString(description);
  EXPECT_EQ(S_OK, plugin->GetInfo(nullptr, nullptr));
}

TEST_F(PluginFactoryTest, HooksAreEmptyAndHostValueAIsReturned) {
  EXPECT_EQ(E_FAIL, plugin->CallHook1(1));
  EXPECT_EQ(E_FAIL, plugin->CallHook2(2));
  EXPECT_EQ(E_FAIL, plugin->CallHook3());
  // Two different values show which one GetHostValue returns: the first, 5.
  EXPECT_EQ(S_OK, plugin->SetHostValues(5, 9));
  DWORD a = 0;
  EXPECT_EQ(S_OK, plugin->GetHostValue(&a));
  EXPECT_EQ(5u, a);
  EXPECT_EQ(static_cast<HRESULT>(0x80030057), plugin->GetHostValue(nullptr));
}

TEST_F(PluginFactoryTest, ArgumentChecksComeFirstAndClearTheOut) {
  const HRESULT invalid = static_cast<HRESULT>(0x80030057);
  // A non-null pointer that is never dereferenced. If it reads as null after a call, the call
  // itself must have cleared it.
  auto* junk = reinterpret_cast<IUIComponent*>(uintptr_t{0x1234});
  IUIComponent* out = junk;
  EXPECT_EQ(invalid, factory->CreateComponent(nullptr, &out));
  EXPECT_EQ(invalid, factory->CreateComponent(L"PluginTest.Probe", nullptr));
  EXPECT_EQ(invalid, factory->GetCount(nullptr));
  EXPECT_EQ(invalid, factory->GetClassName(0, nullptr));
  const CUIComponentPropertyMap2* map = nullptr;
  EXPECT_EQ(invalid, factory->GetPropertyMap(nullptr, &map));
  EXPECT_EQ(invalid, factory->GetPropertyMap(L"PluginTest.Probe", nullptr));
  EXPECT_EQ(invalid, factory->LoadClassSkin(nullptr, 1));

  // Filled with junk again before each call, because an earlier call may already have cleared it
  // and would hide a missing clear.
  out = junk;
  EXPECT_EQ(E_FAIL, factory->CreateComponent(L"NoSuchClass", &out));
  EXPECT_EQ(nullptr, out);
  out = junk;
  EXPECT_EQ(E_FAIL, factory->CreateComponent(L"plugintest.probe", &out));  // names are exact
  EXPECT_EQ(nullptr, out);
  map = reinterpret_cast<const CUIComponentPropertyMap2*>(uintptr_t{0x1234});
  EXPECT_EQ(E_FAIL, factory->GetPropertyMap(L"NoSuchClass", &map));
  EXPECT_EQ(nullptr, map);
  EXPECT_EQ(E_FAIL, factory->LoadClassSkin(L"NoSuchClass", 1));
  BSTR name = reinterpret_cast<BSTR>(uintptr_t{0x1234});
  LONG count = 0;
  ASSERT_EQ(S_OK, factory->GetCount(&count));
  // Indexes run from 0 to count - 1, so count itself is the first one out of range; -1 covers the
  // other side.
  EXPECT_EQ(E_FAIL, factory->GetClassName(count, &name));
  EXPECT_EQ(nullptr, name);
  name = reinterpret_cast<BSTR>(uintptr_t{0x1234});
  EXPECT_EQ(E_FAIL, factory->GetClassName(-1, &name));
  EXPECT_EQ(nullptr, name);
}

TEST_F(PluginFactoryTest, CreatesANamedComponentWithOneReference) {
  for (LPCWSTR cls : {L"PluginTest.Probe", L"PluginTest.Narrow"}) {
    SCOPED_TRACE(cls);
    IUIComponent* component = nullptr;
    ASSERT_EQ(S_OK, factory->CreateComponent(cls, &component));
    ASSERT_NE(nullptr, component);
    // The class name comes back wide for both classes, including the one registered with an 8-bit
    // name.
    EXPECT_STREQ(cls, component->UIGetClass());
    // The caller's reference is the only one: adding one gives 2.
    EXPECT_EQ(2u, component->AddRef());
    // The count goes from 2 to 1 here, and the next Release takes it to 0.
    component->Release();
    EXPECT_EQ(0u, component->Release());
  }
}

TEST_F(PluginFactoryTest, FailedAllocationIsAFailureWithNoComponent) {
  CPluginProbe::failAllocation = true;
  auto* junk = reinterpret_cast<IUIComponent*>(uintptr_t{0x1234});
  IUIComponent* out = junk;
  HRESULT hr = factory->CreateComponent(L"PluginTest.Probe", &out);
  // Cleared before the checks, so that a failing expectation cannot leave the switch on for later
  // tests.
  CPluginProbe::failAllocation = false;
  EXPECT_TRUE(FAILED(hr));
  // The bad_alloc thrown by the probe must not leave the factory; it arrives as a failure code
  // with a null out pointer.
  EXPECT_EQ(E_OUTOFMEMORY, hr);
  EXPECT_EQ(nullptr, out);
}

TEST_F(PluginFactoryTest, ClassNamesComeInKeyOrder) {
  LONG count = 0;
  ASSERT_EQ(S_OK, factory->GetCount(&count));
  std::vector<std::wstring> names;
  for (LONG i = 0; i < count; ++i) {
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, factory->GetClassName(i, &name));
    // The vector makes its own copy, so the BSTR can be freed straight away.
    names.emplace_back(name);
    SysFreeString(name);
  }
  // Covers whatever is registered in the process, not just the two test classes. std::wstring
  // compares by code unit, so this is the case-sensitive order.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), L"PluginTest.Probe"));
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), L"PluginTest.Narrow"));  // widened
}

TEST_F(PluginFactoryTest, PropertyMapIsTheClassTableAndLoadClassSkinSucceeds) {
  const CUIComponentPropertyMap2* map = nullptr;
  ASSERT_EQ(S_OK, factory->GetPropertyMap(L"PluginTest.Probe", &map));
  // The same pointer, not an equal map: the factory hands out the class's own static table, which
  // the caller does not free.
  EXPECT_EQ(CPluginProbe::GetStaticPropertyMap2(), map);
  EXPECT_EQ(113000, map->GetLowerBound());
  // The upper bound is inclusive: 113000 + 999.
  EXPECT_EQ(113999, map->GetUpperBound());
  EXPECT_NE(nullptr, map->Find(113001));
  ASSERT_EQ(S_OK, factory->GetPropertyMap(L"PluginTest.Narrow", &map));
  EXPECT_EQ(114000, map->GetLowerBound());
  // The name has to be registered; an unknown one gave E_FAIL in the argument test.
  EXPECT_EQ(S_OK, factory->LoadClassSkin(L"PluginTest.Probe", 3));
}

TEST_F(PluginFactoryTest, ReleasedMapLeavesNoClassesAndASecondReleaseIsHarmless) {
  // Taken before the release, since the map cannot be read back afterwards and the later tests
  // still need the classes.
  const auto entries = SnapshotMap();
  ASSERT_EQ(S_OK, plugin->ReleaseComponentMap());
  EXPECT_EQ(S_OK, plugin->ReleaseComponentMap());
  // Starts at -1 so that the 0 checked below must have been written by the call.
  LONG count = -1;
  EXPECT_EQ(S_OK, factory->GetCount(&count));
  EXPECT_EQ(0, count);
  IUIComponent* out = nullptr;
  EXPECT_EQ(E_FAIL, factory->CreateComponent(L"PluginTest.Probe", &out));
  EXPECT_EQ(nullptr, out);
  BSTR name = nullptr;
  EXPECT_EQ(E_FAIL, factory->GetClassName(0, &name));
  // Lookups on the released map must not disturb it either, so one more release still succeeds.
  EXPECT_EQ(S_OK, plugin->ReleaseComponentMap());
  // Registrations are never made again; put them back for the other tests.
  for (const auto& [n, record] : entries) GetRuntimeComponentMap()->Add(n, record);
}

}  // namespace
