// The stand-in host's tribe objects, the not-active tip's number and the
// application key: what they answer, what they log, and failing on demand.
#include <gtest/gtest.h>

#include "HostFixture.h"

#include "core/DiDivo.h"
#include "host/StandInHost.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace {

class TribeObjectsTest : public qz::host::testing::HostFixture {
 protected:
  std::vector<std::wstring> Args(const std::wstring& method) const {
    std::vector<std::wstring> out;
    for (const auto& call : host_->Log().Calls(method)) out.push_back(call.args);
    return out;
  }
};

// One object answers both forms; every call is logged with the tribe id,
// and a failing method answers its failure with a null out value.
TEST_F(TribeObjectsTest, TribeInBothForms) {
  CComPtr<ITribeInfo> full = host_->MakeTribe(L"t7", L"Hikers", L"Sunday walk", 1);
  ASSERT_TRUE(full);
  CComPtr<ITribeBrief> brief;
  ASSERT_EQ(full->QueryInterface(__uuidof(ITribeBrief), reinterpret_cast<void**>(&brief)), S_OK);
  CComBSTR name, second, shortName;
  LONG state = -1;
  EXPECT_EQ(full->GetName(&name), S_OK);
  EXPECT_EQ(full->GetSecondLine(&second), S_OK);
  EXPECT_EQ(full->GetState(&state), S_OK);
  EXPECT_EQ(brief->GetName(&shortName), S_OK);
  EXPECT_STREQ(name, L"Hikers");
  EXPECT_STREQ(second, L"Sunday walk");
  EXPECT_EQ(state, 1);
  EXPECT_STREQ(shortName, L"Hikers");
  EXPECT_EQ(Args(L"Tribe.GetName"), (std::vector<std::wstring>{L"t7", L"t7"}));
  EXPECT_EQ(Args(L"Tribe.GetState"), std::vector<std::wstring>{L"t7"});

  CComPtr<ITribeInfo> plain = host_->MakeTribe(L"t8", L"Quiet");
  plain->GetState(&state);
  EXPECT_EQ(state, 0) << "an active tribe unless told";

  host_->Log().SetFailure(L"Tribe.GetSecondLine", E_ACCESSDENIED);
  host_->Log().SetFailure(L"Tribe.GetState", E_FAIL);
  BSTR none = SysAllocString(L"stale");
  BSTR stale = none;
  EXPECT_EQ(full->GetSecondLine(&none), E_ACCESSDENIED);
  EXPECT_EQ(none, nullptr);
  SysFreeString(stale);
  state = 5;
  EXPECT_EQ(full->GetState(&state), E_FAIL);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(full->GetName(nullptr), E_POINTER);
}

// The two named objects: made once, they answer the values the host holds
// at each call; the key itself is never logged; creation and calls fail on
// demand.
TEST_F(TribeObjectsTest, InactiveValueAndApplicationKey) {
  host_->Log().SetFailure(L"Create.TribeActivity", E_OUTOFMEMORY);
  CComPtr<ITribeActivityInfo> activity;
  EXPECT_EQ(CreateNamed(CLSID_TribeActivityInfo, activity), E_OUTOFMEMORY);
  EXPECT_FALSE(activity);
  host_->Log().SetFailure(L"Create.TribeActivity", S_OK);
  ASSERT_EQ(CreateNamed(CLSID_TribeActivityInfo, activity), S_OK);
  LONG value = -1;
  EXPECT_EQ(activity->GetInactiveValue(0, &value), S_OK);
  EXPECT_EQ(value, 0);
  host_->NamedValues().SetInactiveValue(12);
  CComPtr<ITribeActivityInfo> again;
  ASSERT_EQ(CreateNamed(CLSID_TribeActivityInfo, again), S_OK);
  EXPECT_EQ(again.p, activity.p) << "one named instance";
  EXPECT_EQ(activity->GetInactiveValue(0, &value), S_OK);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(Args(L"TribeActivity.GetInactiveValue"), (std::vector<std::wstring>{L"0", L"0"}));
  host_->Log().SetFailure(L"TribeActivity.GetInactiveValue", E_FAIL);
  EXPECT_EQ(activity->GetInactiveValue(0, &value), E_FAIL);
  EXPECT_EQ(value, 0);

  CComPtr<IAppKeyProvider> keys;
  ASSERT_EQ(CreateNamed(CLSID_AppKeyProvider, keys), S_OK);
  CComBSTR key;
  EXPECT_EQ(keys->GetAppKey(&key), S_OK);
  EXPECT_EQ(key.Length(), 0u) << "no key unless the host is given one";
  host_->NamedValues().SetAppKey(L"k-123");
  key.Empty();
  EXPECT_EQ(keys->GetAppKey(&key), S_OK);
  EXPECT_STREQ(key, L"k-123");
  for (const auto& call : host_->Log().Calls()) EXPECT_EQ(call.args.find(L"k-123"), std::wstring::npos) << call.method;
  host_->Log().SetFailure(L"AppKey.GetAppKey", E_ACCESSDENIED);
  key.Empty();
  EXPECT_EQ(keys->GetAppKey(&key), E_ACCESSDENIED);
  EXPECT_FALSE(key);
}

}  // namespace
