#include "frame/XParamHelpers.h"

#include <gtest/gtest.h>

#include <functional>

#include "frame/VariantHelpers.h"
#include "win/Utf.h"
#include "win/Variant.h"

namespace {

CComVariant Value(IXParam* bag, const wchar_t* name) {
  CComVariant v;
  bag->GetValue(name, &v);
  return v;
}

TEST(XParamHelpersTest, WritersStoreTheirKeysInTheirTypes) {
  IXParamPtr bag = NewXParamPtr();
  int marker = 0;
  struct Case {
    const wchar_t* key;
    std::function<HRESULT()> write;
    VARTYPE vt;
    LONGLONG value;
  };
  const Case cases[] = {
      {L"uiMsg", [&] { return SetXParamUIMsg(bag, 5041); }, VT_UINT, 5041},
      {L"Erase", [&] { return SetXParamErase(bag, -1); }, VT_I2, -1},
      {L"Left", [&] { return SetXParamLeft(bag, -5); }, VT_I4, -5},
      {L"Top", [&] { return SetXParamTop(bag, 6); }, VT_I4, 6},
      {L"Width", [&] { return SetXParamWidth(bag, 300); }, VT_I4, 300},
      {L"Height", [&] { return SetXParamHeight(bag, 20); }, VT_I4, 20},
      {L"Style", [&] { return SetXParamStyle(bag, 0x56000000); }, VT_I4, 0x56000000},
      {L"Item", [&] { return SetXParamItem(bag, 3); }, VT_I4, 3},
      {L"x", [&] { return SetXParamX(bag, 10); }, VT_I4, 10},
      {L"y", [&] { return SetXParamY(bag, 11); }, VT_I4, 11},
      {L"DoModal", [&] { return SetXParamDoModal(bag, true); }, VT_I2, -1},
      {L"wParam", [&] { return SetXParamWParam(bag, 0xFFFFFFFFu); }, VT_I8, 4294967295LL},
      {L"lParam", [&] { return SetXParamLParam(bag, -1); }, VT_I8, -1},
      {L"EventPointPtr", [&] { return SetXParamEventPointPtr(bag, &marker); }, VT_I8,
       static_cast<LONGLONG>(reinterpret_cast<intptr_t>(&marker))},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.write(), S_OK) << qz::WideToUtf8(c.key);
    const CComVariant v = Value(bag, c.key);
    EXPECT_EQ(v.vt, c.vt) << qz::WideToUtf8(c.key);
    CComVariant wide;
    ASSERT_EQ(VariantChangeType(&wide, &v, 0, VT_I8), S_OK);
    EXPECT_EQ(wide.llVal, c.value) << qz::WideToUtf8(c.key);
  }
  SetXParamDoModal(bag, false);
  EXPECT_EQ(Value(bag, L"DoModal").iVal, 0);

  ASSERT_EQ(SetXParamID(bag, L"ID_FONT_BOLD"), S_OK);
  SetXParamString(bag, L"Caption", L"文字");
  SetXParamLong(bag, L"TabIndex", 2);
  SetXParamBool(bag, L"IsLogin", true);
  EXPECT_EQ(VariantToCString(Value(bag, L"ID")), L"ID_FONT_BOLD");
  EXPECT_EQ(Value(bag, L"Caption").vt, VT_BSTR);
  EXPECT_EQ(VariantToCString(Value(bag, L"Caption")), L"文字");
  EXPECT_EQ(Value(bag, L"TabIndex").vt, VT_I4);
  EXPECT_EQ(Value(bag, L"IsLogin").boolVal, VARIANT_TRUE);
}

TEST(XParamHelpersTest, ReadersGiveZeroForMissingOrForeignValues) {
  IXParamPtr bag = NewXParamPtr();
  EXPECT_EQ(GetXParamLeft(bag), 0);
  EXPECT_EQ(GetXParamResultPtr(bag), nullptr);
  SetXParamLeft(bag, -12);
  SetXParamTop(bag, 7);
  SetXParamWidth(bag, 100);
  SetXParamHeight(bag, 30);
  bag->SetString(L"Result", L"not a number");
  EXPECT_EQ(GetXParamLeft(bag), -12);
  EXPECT_EQ(GetXParamTop(bag), 7);
  EXPECT_EQ(GetXParamWidth(bag), 100);
  EXPECT_EQ(GetXParamHeight(bag), 30);
  EXPECT_EQ(GetXParamResult(bag), 0);
  bag->SetInt64(L"Result", 1);
  EXPECT_EQ(GetXParamResult(bag), 1);
}

TEST(XParamHelpersTest, ResultPointersKeepTheirFullWidth) {
  IXParamPtr bag = NewXParamPtr();
  for (uintptr_t address : {uintptr_t{0x7FFF12345678}, ~uintptr_t{0xF}, uintptr_t{0x1000}}) {
    bag->SetInt64(L"ResultPtr", static_cast<LONGLONG>(address));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(GetXParamResultPtr(bag)), address);
  }
}

TEST(XParamHelpersTest, NullBagsRaisePointerErrors) {
  const std::function<void()> calls[] = {
      [] { SetXParamUIMsg(nullptr, 1); },        [] { SetXParamLeft(nullptr, 1); },
      [] { SetXParamWParam(nullptr, 1); },       [] { SetXParamID(nullptr, L"x"); },
      [] { SetXParamString(nullptr, L"a", L"b"); }, [] { GetXParamLeft(nullptr); },
      [] { GetXParamResult(nullptr); },          [] { GetXParamResultPtr(nullptr); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no throw";
    } catch (const _com_error& e) {
      EXPECT_EQ(e.Error(), E_POINTER);
    }
  }
}

TEST(VariantHelpersTest, ConversionsKeepMatchingTypesAndThrowOnRefusal) {
  CComVariant text(L"42");
  CComVariant number(-7);
  CComVariant empty;
  CComVariant yes(true);
  EXPECT_EQ(VariantToInt(text), 42);
  EXPECT_EQ(VariantToLong(number), -7);
  EXPECT_EQ(VariantToShort(number), -7);
  EXPECT_EQ(VariantToUInt(text), 42u);
  EXPECT_EQ(VariantToULong(text), 42u);
  EXPECT_EQ(VariantToUShort(text), 42u);
  EXPECT_EQ(VariantToInt(empty), 0);
  EXPECT_EQ(VariantToCString(empty), L"");
  EXPECT_TRUE(VariantToBool(yes));
  EXPECT_TRUE(VariantToBool(CComVariant(-1)));
  EXPECT_FALSE(VariantToBool(CComVariant(0)));
  EXPECT_EQ(VariantToCString(number), L"-7");
  EXPECT_EQ(CStringFromVariant(text), L"42");
  EXPECT_EQ(VariantToBstr(text), _bstr_t(L"42"));

  for (const auto& refused : {std::function<void()>([&] { VariantToInt(CComVariant(L"abc")); }),
                              std::function<void()>([&] { VariantToUShort(number); }),
                              std::function<void()>([&] { VariantToShort(CComVariant(70000)); })}) {
    EXPECT_THROW(refused(), _com_error);
  }
}

}  // namespace
