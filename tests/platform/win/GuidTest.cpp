/*
 * Checks conversion between GUIDs and their braced text, at compile time and at run time, along
 * with creation, hashing and ordering. One sample value runs through most tests, both as the
 * expected result and as a non-zero filler that shows whether a failed parse clears its output.
 * Random GUIDs then extend the round trip and ordering checks beyond that one value.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "win/Guid.h"

namespace {

// Being constexpr, this makes the parser run in the compiler, so a literal it cannot handle breaks
// the build.
constexpr GUID kSample = qz::MakeGuid("{6B29FC40-CA47-1067-B31D-00DD010662DA}");

// The buffer is exactly large enough: 38 characters of text and the terminator, which the returned
// count includes.
std::wstring Text(const GUID& g) {
  wchar_t buf[39];
  EXPECT_EQ(StringFromGUID2(g, buf, 39), 39);
  return buf;
}

TEST(Guid, CompileTimeLiteralFillsEveryField) {
  static_assert(kSample.Data1 == 0x6B29FC40u && kSample.Data2 == 0xCA47 && kSample.Data3 == 0x1067);
  // The last two groups of the text fill Data4 byte by byte in reading order: B3 1D, then 00 DD 01
  // 06 62 DA.
  static_assert(kSample.Data4[0] == 0xB3 && kSample.Data4[1] == 0x1D && kSample.Data4[7] == 0xDA);
  static_assert(qz::MakeGuid(L"{6b29fc40-ca47-1067-b31d-00dd010662da}") == kSample);
  static_assert(kSample != GUID_NULL && IsEqualGUID(GUID_NULL, IID_NULL));
}

TEST(Guid, TextRoundTripIsUpperCaseAndExact) {
  EXPECT_EQ(Text(kSample), L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
  EXPECT_EQ(Text(GUID_NULL), L"{00000000-0000-0000-0000-000000000000}");

  GUID parsed;
  ASSERT_EQ(CLSIDFromString(L"{6b29fc40-CA47-1067-b31d-00DD010662da}", &parsed), S_OK);
  EXPECT_EQ(parsed, kSample);
  for (int i = 0; i < 20; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    GUID back;
    ASSERT_EQ(IIDFromString(Text(g).c_str(), &back), S_OK);
    EXPECT_EQ(back, g);
  }
}

TEST(Guid, FormattingNeedsRoomForTheTerminator) {
  wchar_t buf[40];
  std::fill(std::begin(buf), std::end(buf), L'#');
  // A size of 38 would hold the text but not its terminator, and the call must fail without a
  // partial write.
  EXPECT_EQ(StringFromGUID2(kSample, buf, 38), 0);
  EXPECT_EQ(buf[0], L'#');  // nothing written
  EXPECT_EQ(StringFromGUID2(kSample, nullptr, 39), 0);
  EXPECT_EQ(StringFromGUID2(kSample, buf, 40), 39);
  EXPECT_EQ(buf[38], L'\0');
  EXPECT_EQ(buf[39], L'#');
}

TEST(Guid, MalformedTextIsRejectedAndZeroesTheResult) {
  const wchar_t* const cases[] = {
      L"",
      L"6B29FC40-CA47-1067-B31D-00DD010662DA",      // no braces
      L"{6B29FC40-CA47-1067-B31D-00DD010662DA",     // no closing brace
      L"{6B29FC40-CA47-1067-B31D-00DD010662DA}x",   // trailing text
      L" {6B29FC40-CA47-1067-B31D-00DD010662DA}",   // leading space
      L"{6B29FC40-CA47-1067-B31D-00DD010662D}",     // one digit short
      L"{6B29FC40-CA47-1067-B31D-00DD010662DAA}",   // one digit long
      L"{6B29FC40CA47-1067-B31D-00DD010662DA0}",    // hyphen moved
      L"{6B29FC40-CA47-1067-B31D_00DD010662DA}",    // wrong separator
      L"{6B29FC4G-CA47-1067-B31D-00DD010662DA}",    // not hex
      L"{6B29FC40-CA47-1067-B31D-00DD010662D\u0661}",  // non-ASCII digit
      L"{+B29FC40-CA47-1067-B31D-00DD010662DA}",    // sign
      L"(6B29FC40-CA47-1067-B31D-00DD010662DA)",
  };
  for (const wchar_t* text : cases) {
    // Starting from the sample makes the zeroing visible; a fresh variable could be zero by
    // chance. The two parsers share the rule but report different errors for the same bad text.
    GUID clsid = kSample;
    EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING) << text;
    EXPECT_EQ(clsid, GUID_NULL) << text;
    IID iid = kSample;
    EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG) << text;
    EXPECT_EQ(iid, GUID_NULL) << text;
  }
  GUID g = kSample;
  EXPECT_EQ(CLSIDFromString(nullptr, &g), E_INVALIDARG);
  EXPECT_EQ(g, GUID_NULL);
  EXPECT_EQ(CLSIDFromString(L"{6B29FC40-CA47-1067-B31D-00DD010662DA}", nullptr), E_INVALIDARG);
  EXPECT_EQ(IIDFromString(L"{6B29FC40-CA47-1067-B31D-00DD010662DA}", nullptr), E_INVALIDARG);
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

TEST(Guid, RandomIdsCarryVersionFourAndDiffer) {
  std::unordered_set<GUID> seen;
  for (int i = 0; i < 200; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    // The top four bits of Data3 hold the version. The top two bits of Data4[0] hold the variant
    // and must be binary 10, so 0xA7 passes: 0xA7 & 0xC0 is 0x80.
    EXPECT_EQ(g.Data3 >> 12, 4);
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
    EXPECT_TRUE(seen.insert(g).second);
  }
}

TEST(Guid, OrderingFollowsTheTextForm) {
  // Orders by field value, so the order equals sorting the text forms.
  std::set<GUID> ids;
  // Text has a fixed width, and upper case hex digits sort in order of their value, so string
  // order equals field order. Comparing raw memory would break this on a little-endian machine,
  // where Data1 is stored with its low byte first.
  std::set<std::wstring> texts;
  for (int i = 0; i < 50; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    ids.insert(g);
    texts.insert(Text(g));
  }
  auto t = texts.begin();
  for (const GUID& g : ids) EXPECT_EQ(Text(g), *t++);

  std::map<GUID, int> byId{{kSample, 1}, {GUID_NULL, 2}};
  // The null GUID sorts before the sample although it was listed second.
  EXPECT_EQ(byId.begin()->second, 2);
  EXPECT_EQ(byId.at(qz::MakeGuid("{6B29FC40-CA47-1067-B31D-00DD010662DA}")), 1);
}

}  // namespace
