/*
 * Tests string tables read from text files in the theme's strings folder, and the parser behind
 * them. The fixture tests write a file first, then open a table through the core's string service
 * and look up keys. The parser test needs no core and feeds the bytes in directly.
 */
#include "core/StringTable.h"
#include "platform/core/CoreFixture.h"

namespace qztest {
namespace {

class StringServiceTest : public CoreTest {
 protected:
  // Returns a null pointer when the lookup fails, so tests that expect an error can ignore the
  // result. A null name is passed on as a null BSTR.
  CComPtr<IStringTable> Table(const wchar_t* name, HRESULT expected = S_OK) {
    CComPtr<IStringService> service;
    EXPECT_EQ(core_->GetStringService(&service), S_OK);
    CComPtr<IStringTable> table;
    CComBSTR bname;
    if (name) bname = name;
    EXPECT_EQ(service->GetStringTable(bname, &table), expected);
    return table;
  }
};

TEST_F(StringServiceTest, KeyFoundAndMissingKeyReported) {
  Write("theme/strings/zh-CN.txt", "chatfloat.accept.tip = 接受\nMakeTop=置顶\n");
  CComPtr<IStringTable> table = Table(L"");
  ASSERT_TRUE(table);
  CComBSTR text;
  EXPECT_EQ(table->GetString(CComBSTR(L"chatfloat.accept.tip"), &text), S_OK);
  EXPECT_STREQ(text, L"接受");
  // Starts as junk to show that a miss writes null. It is a raw BSTR because a CComBSTR would try
  // to free the junk.
  BSTR missing = reinterpret_cast<BSTR>(0x1);
  EXPECT_EQ(table->GetString(CComBSTR(L"chatfloat.nothing"), &missing), qz::core::E_KEY_NOT_FOUND);
  EXPECT_EQ(missing, nullptr);
  CComBSTR wrongCase;
  EXPECT_EQ(table->GetString(CComBSTR(L"maketop"), &wrongCase), qz::core::E_KEY_NOT_FOUND);

  // Switched to empty text, the same lookup gives "" and S_FALSE.
  qz::core::SetMissingStringsEmpty(true);
  CComBSTR empty;
  EXPECT_EQ(table->GetString(CComBSTR(L"chatfloat.nothing"), &empty), S_FALSE);
  // Length() is 0 for a null BSTR too, so the pointer needs its own check.
  ASSERT_NE(empty.m_str, nullptr);
  EXPECT_EQ(empty.Length(), 0u);
  qz::core::SetMissingStringsEmpty(false);

  EXPECT_EQ(Table(nullptr).p, table.p);  // null is the default table, loaded once
}

TEST_F(StringServiceTest, NamedTablesAndRefusedNames) {
  Write("theme/strings/tips.zh-CN.txt", "a=b\n");
  CComPtr<IStringTable> tips = Table(L"tips");
  ASSERT_TRUE(tips);
  CComBSTR text;
  EXPECT_EQ(tips->GetString(CComBSTR(L"a"), &text), S_OK);
  EXPECT_STREQ(text, L"b");
  Table(L"absent", qz::core::E_TABLE_NOT_FOUND);
  Table(L"", qz::core::E_TABLE_NOT_FOUND);  // no default file written here
  // The name becomes part of a file name, as tips gives tips.zh-CN.txt, so these are refused as
  // arguments and not reported as absent tables.
  for (const wchar_t* bad : {L"../x", L"a/b", L"a\\b", L".hidden", L"c:x"}) Table(bad, E_INVALIDARG);
}

TEST(StringTableParse, LinesKeysAndValues) {
  std::unordered_map<std::wstring, std::wstring> entries;
  const int bad = qz::core::StringTable::Parse(
      "\xEF\xBB\xBF"
      "first=1\r\n"
      "# comment\n"
      "; comment = too\n"
      "\n"
      "  spaced.key  =  two words  \n"
      "escapes=a\\nb\\tc\\\\d\\x\n"
      "equals=a=b\n"
      "no separator line\n"
      "=no key\n"
      "empty=\n"
      "dup=old\n"
      "dup=new\n"
      "last=no newline",
      entries);
  // The line without a separator and the one without a key; comments and blank lines do not count.
  EXPECT_EQ(bad, 2);
  // The first equals sign splits the line, an unknown escape such as \x stays as written, and a
  // later duplicate wins.
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"first", L"1"},        {L"spaced.key", L"two words"},    {L"escapes", L"a\nb\tc\\d\\x"},
      {L"equals", L"a=b"},     {L"empty", L""},                  {L"dup", L"new"},
      {L"last", L"no newline"},
  };
  // Must come before the loop, where entries[key] would insert any key that is missing.
  EXPECT_EQ(entries.size(), std::size(expected));
  for (const auto& [key, value] : expected) EXPECT_EQ(entries[key], value) << key;
}

}  // namespace
}  // namespace qztest
