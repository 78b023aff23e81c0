// The stand-in host's chat-tool objects: the IM utility library's text
// settings and the emoticon picker.
#include <gtest/gtest.h>

#include "core/HostInterfaces.h"
#include "host/StandInHost.h"
#include "im/ImConfig.h"

namespace {

TEST(ChatHostObjects, ConfigTextsAreKeptInTheSettingsWithDefaults) {
  // These two calls have to come before the host is built: without one, reading falls back to the
  // given default and writing reports false.
  EXPECT_EQ(IMCU_GetConfig(L"ScreenCaptureTextFont", L"none"), CString(L"none")) << "no host: the default";
  EXPECT_FALSE(IMCU_SetConfig(L"ScreenCaptureTextFont", L"x"));
  qz::host::StandInHost host;
  ASSERT_EQ(host.Status(), S_OK);
  // The write refused above left nothing behind, so the default still comes back.
  EXPECT_EQ(IMCU_GetConfig(L"ScreenCaptureTextFont", L""), CString(L""));
  EXPECT_TRUE(IMCU_SetConfig(L"ScreenCaptureTextFont", L"\u5B8B\u4F53"));
  EXPECT_TRUE(IMCU_SetConfig(L"ScreenCaptureTextSize", L"14"));
  EXPECT_EQ(IMCU_GetConfig(L"ScreenCaptureTextFont", L""), CString(L"\u5B8B\u4F53"));
  EXPECT_EQ(IMCU_GetConfig(L"ScreenCaptureTextSize", L"9"), CString(L"14"));
  EXPECT_EQ(IMCU_GetConfig(nullptr, L"d"), CString(L"d"));
}

TEST(ChatHostObjects, ThePickerRecordsBothCalls) {
  qz::host::StandInHost host;
  ASSERT_EQ(host.Status(), S_OK);
  CComPtr<ICore> core;
  ASSERT_EQ(GetDiDivo(&core), S_OK);
  CComPtr<IEmotionPicker> picker;
  ASSERT_EQ(core->CreateInstance(CLSID_EmotionPicker, nullptr, __uuidof(IEmotionPicker),
                                 reinterpret_cast<void**>(&picker)),
            S_OK);
  CComPtr<IEmotionPickerSetup> setup;
  // The setup interface is asked from the picker itself, and calls through either one end up in
  // the same host log.
  ASSERT_EQ(picker->QueryInterface(__uuidof(IEmotionPickerSetup), reinterpret_cast<void**>(&setup)), S_OK);
  EXPECT_EQ(setup->SetMode(0), S_OK);
  EXPECT_EQ(picker->Popup(-1, 10, 20, CComBSTR(L"infoeditevent")), S_OK);
  const auto calls = host.Log().Calls();
  // A lower bound, so other logged calls do not break the test.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(host.Log().Calls(L"EmotionPicker.Popup")[0].args, L"-1,10,20,infoeditevent");
  // From here on the named method returns the given code, so the same call that gave S_OK above
  // now fails.
  host.Log().SetFailure(L"EmotionPicker.SetMode", E_ACCESSDENIED);
  EXPECT_EQ(setup->SetMode(0), E_ACCESSDENIED);
}

}  // namespace
