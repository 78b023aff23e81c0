// The module object: its lock count decides whether the module may go.
#include <gtest/gtest.h>

#include "win/AtlBase.h"

namespace {

class CTestModule : public CAtlDllModuleT<CTestModule> {};

TEST(AtlBaseTest, ModuleObjectCountsUsesAndIsTheProcessModule) {
  EXPECT_EQ(_pAtlModule, nullptr);
  {
    CTestModule module;
    EXPECT_EQ(_pAtlModule, &module);
    EXPECT_EQ(module.DllCanUnloadNow(), S_OK);
    // Locking through the global pointer and through the object reaches one count: 1, then 2. Two
    // Unlock calls are therefore needed before DllCanUnloadNow answers S_OK again.
    EXPECT_EQ(_pAtlModule->Lock(), 1);
    EXPECT_EQ(module.Lock(), 2);
    EXPECT_EQ(module.DllCanUnloadNow(), S_FALSE);
    module.Unlock();
    module.Unlock();
    EXPECT_EQ(module.DllCanUnloadNow(), S_OK);
    EXPECT_TRUE(module.DllMain(1, nullptr));
    EXPECT_EQ(module.m_csStaticDataInitAndTypeInfo.Lock(), S_OK);
    module.m_csStaticDataInitAndTypeInfo.Unlock();
    // Built while the first is alive, so it must not take over _pAtlModule; it also goes first at
    // the end of the block.
    CTestModule second;
    EXPECT_EQ(_pAtlModule, &module) << "the first one stays the module's";
  }
  EXPECT_EQ(_pAtlModule, nullptr);
  EXPECT_NE(_AtlBaseModule.GetModuleInstance(), nullptr);
}

}  // namespace
