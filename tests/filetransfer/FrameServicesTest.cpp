#include <gtest/gtest.h>

#include "filetransfer/ArchiveNodeInt64.h"
#include "filetransfer/QueryHwndHost.h"
#include "filetransfer/SetComponentText.h"
#include "frame/XParamHelpers.h"
#include "platform/core/CoreFixture.h"

namespace qztest {
namespace {

TEST(SetComponentTextTest, WritesTextAsAStringAndRefusesANullBag) {
  IXParamPtr bag = NewXParamPtr();
  ASSERT_EQ(SetComponentText(bag, _bstr_t(L"\\rtf1 文字")), S_OK);
  CComVariant value;
  bag->GetValue(L"Text", &value);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_STREQ(value.bstrVal, L"\\rtf1 文字");
  ASSERT_EQ(SetComponentText(bag, _bstr_t()), S_OK);  // null text is ""
  CComVariant empty;
  bag->GetValue(L"Text", &empty);
  EXPECT_EQ(empty.vt, VT_BSTR);
  EXPECT_EQ(SysStringLen(empty.bstrVal), 0u);
  try {
    SetComponentText(nullptr, L"x");
    ADD_FAILURE() << "no throw";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
}

TEST(ArchiveNodeInt64Test, CreatesTheChildAndStoresSixtyFourBits) {
  IXParamPtr bag = NewXParamPtr();
  XParamNodePtr root;
  ASSERT_EQ(bag->GetRoot(&root), S_OK);
  for (LONGLONG value : {-1LL, 0x7FFF12345678LL}) {
    XParamNodeWriter writer(L"llListView", root);
    ASSERT_EQ(writer.Child(), nullptr);
    ASSERT_EQ(ArchiveNodeInt64(writer, &value), S_OK);
    ASSERT_NE(writer.Child(), nullptr);
    LONGLONG back = 0;
    EXPECT_TRUE(writer.Child()->ReadInt64(&back));
    EXPECT_EQ(back, value);
  }
  EXPECT_EQ(root->GetChildCount(), 2);
  XParamNodeWriter writer(L"llItem", root);
  EXPECT_EQ(ArchiveNodeInt64(writer, nullptr), E_POINTER);
  EXPECT_EQ(root->GetChildCount(), 2);
}

struct IHwndHostTest : IUnknown {};
QZ_DECLARE_IID(IHwndHostTest, "{3DF779E0-47B7-4A3E-8287-3978AA0C37EC}");

class HwndHostObject final : public qz::core::ComObject<IHwndHostTest> {};

class QueryHwndHostTest : public CoreTest {};

TEST_F(QueryHwndHostTest, ReplacesTheHeldObjectAndPassesTheCoresResult) {
  CComPtr<IHwndHostTest> host;
  EXPECT_EQ(QueryHwndHost(core_, host, CLSID_ChatDlgMgr, L""), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(host);

  ASSERT_EQ(qz::core::RegisterClassFactory(CLSID_ChatDlgMgr,
                                           [](IUnknown*, REFIID riid, void** out) {
                                             CComPtr<IHwndHostTest> made = qz::core::MakeComObject<HwndHostObject, IHwndHostTest>();
                                             return made->QueryInterface(riid, out);
                                           }),
            S_OK);
  ASSERT_EQ(QueryHwndHost(core_, host, CLSID_ChatDlgMgr, L""), S_OK);
  ASSERT_TRUE(host);
  CComPtr<IHwndHostTest> first = host;
  ASSERT_EQ(QueryHwndHost(core_, host, CLSID_ChatDlgMgr, L""), S_OK);
  EXPECT_EQ(host.p, first.p);  // the shared named instance

  qz::core::UnregisterClassFactory(CLSID_ChatDlgMgr);
  EXPECT_EQ(QueryHwndHost(core_, host, CLSID_ChatDlgMgr, L"other"), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(host);  // released, not left stale
  EXPECT_THROW(QueryHwndHost(nullptr, host, CLSID_ChatDlgMgr, L""), _com_error);
}

}  // namespace
}  // namespace qztest
