// Style names, the named-property copy and the drop record.
#include "frame/WindowStyleProp.h"

#include <gtest/gtest.h>

#include "frame/DropNotifyInfo.h"
#include "frame/PropMap.h"
#include "win/Variant.h"

namespace {

TEST(WindowStylePropTest, NamesOfTheTableAndNothingElse) {
  struct Case {
    const wchar_t* name;
    DWORD want;
  };
  // Only names in the helper's own table count: WS_BORDER is a real Windows style and still gives
  // 0. Case matters, and an unknown name cannot be told from a style of 0.
  const Case cases[] = {
      {L"WS_VISIBLE", 0x10000000u}, {L"WS_OVERLAPPEDWINDOW", 0x00CF0000u}, {L"WS_POPUP", 0x80000000u},
      {L"WS_CHILD", 0x40000000u},   {L"WS_EX_LAYERED", 0x00080000u},        {L"WS_EX_TOOLWINDOW", 0x80u},
      {L"WS_BORDER", 0},            {L"ws_child", 0},                       {L"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupWindowStyleName(c.name), c.want) << c.name;
  EXPECT_EQ(LookupWindowStyleName(nullptr), 0u);
}

TEST(WindowStylePropTest, TextsAreSplitAtBarsAndOred) {
  struct Case {
    const wchar_t* text;
    DWORD want;
  };
  // Blanks around a name are trimmed, while empty and unknown parts add nothing and do not stop
  // the parse: WS_CHILD|WS_NOSUCH|WS_VISIBLE is 0x40000000 | 0x10000000 = 0x50000000.
  const Case cases[] = {
      {L"WS_CHILD|WS_VISIBLE", 0x50000000u},
      {L" WS_POPUP | WS_VISIBLE ", 0x90000000u},
      {L"WS_CHILD|WS_NOSUCH|WS_VISIBLE", 0x50000000u},
      {L"||WS_CHILD||", 0x40000000u},
      {L"WS_EX_LAYERED|WS_EX_TOOLWINDOW", 0x00080080u},
      {L"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWindowStyleNames(c.text), c.want) << c.text;

  IWindowStyleProp prop;
  // Whether a style was set is tracked apart from its value, which reads as 0 until then.
  EXPECT_FALSE(prop.IsStyleSet());
  EXPECT_EQ(prop.GetStyle(), 0u);
  prop.SetWindowStyleText(L"WS_POPUP|WS_VISIBLE");
  prop.SetWindowExStyleText(L"WS_EX_TOOLWINDOW");
  EXPECT_TRUE(prop.IsStyleSet());
  EXPECT_EQ(prop.GetStyle(), 0x90000000u);
  EXPECT_EQ(prop.GetExStyle(), 0x80u);
}

TEST(PropMapTest, TheFirstValueForANameStays) {
  IPropMap map;
  CString text;
  EXPECT_FALSE(map.GetPropValue(L"Width", text));
  EXPECT_TRUE(map.EnterPropValue(L"Width", _variant_t(120L)));
  // The second value is refused, not merged, so 120 is what the map gives back later, converted
  // from number to text.
  EXPECT_FALSE(map.EnterPropValue(L"Width", _variant_t(300L)));
  EXPECT_TRUE(map.EnterPropValue(L"WindowStyle", _variant_t(L"WS_CHILD")));
  ASSERT_TRUE(map.GetPropValue(L"Width", text));
  EXPECT_STREQ(text.GetString(), L"120");
  ASSERT_TRUE(map.GetPropValue(L"WindowStyle", text));
  EXPECT_STREQ(text.GetString(), L"WS_CHILD");
  EXPECT_FALSE(map.GetPropValue(L"width", text));  // names are exact
  EXPECT_FALSE(map.EnterPropValue(nullptr, _variant_t(1L)));
}

// Starts with the test's own reference. Release only counts down and never deletes, because the
// object lives on the stack.
struct Counted : IUnknown {
  ULONG refs = 1;
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
};

TEST(DropNotifyInfoTest, HoldsOneReferenceForItsLifetime) {
  Counted data;
  {
    // The constructor takes a reference (1 to 2) and the end of the scope gives it back (2 to 1).
    DropNotifyInfo info(reinterpret_cast<HWND>(7), 1001, DROP_NOTIFY_CONTACTS, &data);
    EXPECT_EQ(data.refs, 2u);
    EXPECT_EQ(info.hdr.hwndFrom, reinterpret_cast<HWND>(7));
    EXPECT_EQ(info.hdr.idFrom, 1001u);
    EXPECT_EQ(info.hdr.code, 1u);
    EXPECT_EQ(info.dataObject, &data);
    // A receiver reads the record through the header it was given.
    const NMHDR* hdr = &info.hdr;
    // This cast works only while hdr is the first member of DropNotifyInfo.
    EXPECT_EQ(reinterpret_cast<const DropNotifyInfo*>(hdr)->dataObject, &data);
  }
  EXPECT_EQ(data.refs, 1u);
  // A null data object is accepted, so neither constructor nor destructor may call through it.
  DropNotifyInfo empty(nullptr, 0, 1, nullptr);
  EXPECT_EQ(empty.dataObject, nullptr);
}

}  // namespace
