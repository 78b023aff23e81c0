/*
 * Checks the thin wrappers through which code reaches the core: message buses, parameter bags,
 * string tables, settings and object creation. Many wrappers raise a failed HRESULT as _com_error,
 * which ErrorOf turns back into a code for comparison; creation helpers such as CreateXParamObject
 * return the code instead. The first test runs with no core at all, the others on the one that the
 * CoreTest fixture provides, registering a class or writing a string file where they need it.
 */
#include "frame/CoreAccess.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/MsgBus.h"
#include "core/Settings.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"
#include "platform/core/CoreFixture.h"

namespace qztest {
namespace {

// S_OK means that nothing was thrown, so a wrapper that wrongly succeeds shows up as a mismatch.
// Exceptions of other types pass through and fail the test.
HRESULT ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

TEST(CoreAccessNoCoreTest, WrappersRaisePointerErrorsOnAnEmptyCore) {
  CorePtr core;  // no core runs
  ASSERT_FALSE(core);
  void* out = nullptr;
  IMsgBus* bus = nullptr;
  IXParam* bag = nullptr;
  IStringService* strings = nullptr;
  INamedInstancePtr named;
  IMsgBusPtr namedBus;
  // The first seven calls are handed the empty core; the last four take no core argument and must
  // notice its absence themselves.
  const std::function<void()> calls[] = {
      [&] { CoreCreateInstance(core, CLSID_XParam, nullptr, IID_IXParam, &out); },
      [&] { CoreCreateNamedInstance(core, CLSID_Settings, L"", IID_INamedInstance, &out); },
      [&] { CoreGetMsgBus(core, &bus); },
      [&] { CoreCreateXParam(core, &bag); },
      [&] { CoreGetStringService(core, &strings); },
      [&] { CoreCreateNamedInstanceOf(core, named, CLSID_Settings, L""); },
      [&] { CoreCreateMsgBus(core, namedBus, CLSID_NamedMsgBus, L"x"); },
      [&] { NewCoreXParamPtr(); },
      [&] { GetMsgBus(L""); },
      [&] { GetStringTable(L""); },
      [&] { GetMainFramePtr(); },
  };
  for (size_t i = 0; i < std::size(calls); ++i) EXPECT_EQ(ErrorOf(calls[i]), E_POINTER) << "call " << i;
  EXPECT_FALSE(GetSettingsObject());  // never throws
}

class CoreAccessTest : public CoreTest {};

TEST_F(CoreAccessTest, DefaultBusNeverMakesANamedBus) {
  IMsgBusPtr bus = GetMsgBus(L"");
  ASSERT_TRUE(bus);
  EXPECT_EQ(bus.GetInterfacePtr(), DefaultBus().p);
  // Both answers are success codes, S_FALSE for "no" and S_OK for "yes", so they must be compared
  // exactly; SUCCEEDED would accept either.
  EXPECT_EQ(core_->NamedInstanceExists(CLSID_NamedMsgBus, CComBSTR(L"")), S_FALSE);

  IMsgBusPtr named = GetMsgBus(L"im.private");
  ASSERT_TRUE(named);
  EXPECT_NE(named.GetInterfacePtr(), DefaultBus().p);
  EXPECT_EQ(core_->NamedInstanceExists(CLSID_NamedMsgBus, CComBSTR(L"im.private")), S_OK);
}

TEST_F(CoreAccessTest, BusSendsReachReceiversAndFailuresThrow) {
  CComPtr<TestReceiver> receiver = TestReceiver::Make();
  IMsgBusPtr bus = GetMsgBus(L"");
  ASSERT_EQ(bus->Subscribe(CComBSTR(L"im.ui.test"), receiver), S_OK);
  IXParamPtr param = NewCoreXParamPtr();
  SendBusMsg(bus, L"im.ui.test", param, nullptr);
  SendBusMsgEx(bus, L"im.ui.test", nullptr, nullptr, 1);
  ASSERT_EQ(receiver->got.size(), 2u);
  EXPECT_EQ(receiver->got[0].param, static_cast<IUnknown*>(param.GetInterfacePtr()));
  EXPECT_EQ(receiver->got[1].word, 1u);

  // From here on the bus fails this name, so the successful sends had to come first. The chosen
  // code must reach the caller unchanged.
  dynamic_cast<qz::core::MsgBus*>(bus.GetInterfacePtr())->SetSendFailure(L"im.ui.test", E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { SendBusMsg(bus, L"im.ui.test", nullptr, nullptr); }), E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { SendBusMsgEx(bus, L"im.ui.test", nullptr, nullptr, 1); }), E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { SendBusMsg(nullptr, L"im.ui.test", nullptr, nullptr); }), E_POINTER);
}

TEST_F(CoreAccessTest, SettingsObjectIsEmptyWithoutTheClassAndReachedThroughTwoHandOuts) {
  // Must run before the class is registered below: a missing class gives an empty pointer, not an
  // exception.
  EXPECT_FALSE(GetSettingsObject());

  ASSERT_EQ(qz::core::RegisterClassFactory(CLSID_Settings, qz::core::MakeSettingsFactory(L"")), S_OK);
  ISettingsPtr settings = GetSettingsObject();
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->SetInt(CComBSTR(L"group_expand_7"), 1), S_OK);
  // The same store on the next lookup.
  int value = 0;
  // Reads through a fresh lookup what was written through `settings`; a new store per call would
  // not have the value.
  EXPECT_EQ(GetSettingsObject()->GetInt(CComBSTR(L"group_expand_7"), &value), S_OK);
  EXPECT_EQ(value, 1);
}

TEST_F(CoreAccessTest, LocalizedStringsAndMissingKeysThrow) {
  Write("theme/strings/zh-CN.txt", "chatfloat.accept.tip = 接受\n");
  IStringTablePtr table = GetStringTable(L"");
  EXPECT_EQ(GetLocalizedString(table, L"chatfloat.accept.tip"), L"接受");
  EXPECT_EQ(_bstr_t(GetLocalizedBstr(table, L"chatfloat.accept.tip")), _bstr_t(L"接受"));
  // A missing key and a missing table raise different codes, so a caller can tell them apart.
  EXPECT_EQ(ErrorOf([&] { GetLocalizedString(table, L"no.such.key"); }), qz::core::E_KEY_NOT_FOUND);
  EXPECT_EQ(ErrorOf([&] { GetLocalizedString(nullptr, L"x"); }), E_POINTER);
  EXPECT_EQ(ErrorOf([&] { GetStringTable(L"nosuchtable"); }), qz::core::E_TABLE_NOT_FOUND);
}

TEST_F(CoreAccessTest, TextBagsHoldTheTextAtTheirRoot) {
  const CString text(L"session-42");
  IXParamPtr fromText = CreateXParamFromText(text);
  IXParamPtr record;
  WriteXParamRecord(record, text);
  // The two bags are built in different ways, yet reading the root must give the same text.
  for (IXParam* bag : {fromText.GetInterfacePtr(), record.GetInterfacePtr()}) {
    XParamNodePtr root;
    ASSERT_EQ(bag->GetRoot(&root), S_OK);
    EXPECT_EQ(ReadNodeCString(root), text);
  }
  // The text form makes the unnamed child the root; the record writes the
  // root node itself.
  XParamNodePtr root;
  ASSERT_EQ(fromText->GetRoot(&root), S_OK);
  EXPECT_STREQ(root->GetName(), L"");
  EXPECT_EQ(root->GetChildCount(), 0);

  // Embedded NULs and lengths are kept.
  IXParamPtr counted = CreateXParamFromText(L"ab\0cd", 5);
  XParamNodePtr countedRoot;
  ASSERT_EQ(counted->GetRoot(&countedRoot), S_OK);
  // All five characters count, the NUL in the middle included; measuring up to the first NUL would
  // give 2.
  EXPECT_EQ(ReadNodeCString(countedRoot).GetLength(), 5);
}

TEST_F(CoreAccessTest, CreationHelpersReplaceWhatTheyHeldAndPassResultsThrough) {
  IXParamPtr bag = NewCoreXParamPtr();
  // Keeps the first bag alive, so its address cannot be reused and the later inequality really
  // proves a new object.
  IXParamPtr old = bag;
  constexpr CLSID kUnknownClass = qz::MakeGuid("{0C1D2E3F-4A5B-4C6D-8E7F-000000000001}");
  EXPECT_EQ(CreateXParamObject(bag, kUnknownClass), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(bag);  // the old object was released, nothing new came
  EXPECT_EQ(CreateXParamObject(bag, CLSID_XParam), S_OK);
  EXPECT_TRUE(bag);
  EXPECT_NE(bag.GetInterfacePtr(), old.GetInterfacePtr());

  IUnknownPtr recv;
  // Unlike GetMainFramePtr below, this helper returns the failure and leaves the pointer empty.
  EXPECT_EQ(CreateFileRecvSettingObject(recv, CLSID_FileRecvSetting), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(recv);

  // With a core running, the error is now the unregistered class; without one the same call gave
  // E_POINTER.
  EXPECT_EQ(ErrorOf([] { GetMainFramePtr(); }), REGDB_E_CLASSNOTREG);

  EXPECT_EQ(QueryXParamPtr(bag).GetInterfacePtr(), bag.GetInterfacePtr());
  // Null, and an object that is not a bag, such as the bus, both give an empty pointer without
  // throwing.
  EXPECT_FALSE(QueryXParamPtr(nullptr));
  EXPECT_FALSE(QueryXParamPtr(DefaultBus()));
}

}  // namespace
}  // namespace qztest
