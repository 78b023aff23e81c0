/*
 * Checks reading and writing of ini files through the private profile calls, on real files under a
 * temporary root. The fixture writes one sample file before each test, with an edge case on nearly
 * every line, and the reading tests look values up in it. The writing tests compare whole files
 * byte for byte, so line ends, key order and blank lines count as results too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRoot.h"
#include "win/Ini.h"
#include "win/Kernel.h"

namespace {

namespace fs = std::filesystem;

class IniTest : public qztest::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // [common] comes back at the end in another case: its Version must lose to the first one,
    // while Late, found nowhere else, must still be seen. [ Other ] has blanks inside the brackets
    // and bare LF line ends.
    Write("OlvLathe.ini",
          "; product settings\r\n"
          "[Common]\r\n"
          "Version = 3.1.0 \r\n"
          "Quoted=\"  spaced  \"\r\n"
          "Single='x'\r\n"
          "Unbalanced=\"open\r\n"
          "Empty=\r\n"
          "Count=42abc\r\n"
          "Negative=-17\r\n"
          "Huge=99999999999\r\n"
          "Words=none\r\n"
          "; Hidden=1\r\n"
          "[ Other ]\n"
          "Version=other\n"
          "Text=a;b=c\n"
          "[common]\r\n"
          "Version=duplicate section\r\n"
          "Late=only here\r\n");
    file_ = Win("OlvLathe.ini");
  }
  // Reads one value from the sample file. The buffer has one element more than the call is told
  // about, filled with '#', so a write past `size` shows up.
  std::wstring Get(const wchar_t* section, const wchar_t* key, const wchar_t* fallback = L"DEF", DWORD size = 100,
                   DWORD* length = nullptr) {
    std::vector<WCHAR> buffer(size + 1, L'#');
    const DWORD n = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, file_.c_str());
    if (length) *length = n;
    EXPECT_EQ(buffer[size], L'#') << "wrote past the buffer";
    // Built from the returned count and not up to the first NUL, so the NUL-separated name lists
    // come back whole.
    return std::wstring(buffer.data(), n);
  }
  std::wstring file_;
};

TEST_F(IniTest, ReadsValuesTolerantly) {
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  };
  const Case cases[] = {
      {L"Common", L"Version", L"3.1.0"},       // trimmed
      {L"COMMON", L"version", L"3.1.0"},       // names without regard to case
      {L"Common", L"Quoted", L"  spaced  "},   // quotes removed, inside kept
      {L"Common", L"Single", L"x"},
      {L"Common", L"Unbalanced", L"\"open"},
      {L"Common", L"Empty", L""},              // present but empty: not the default
      {L"Common", L"Hidden", L"DEF"},          // a comment line is no key
      {L"Common", L"Missing", L"DEF"},
      {L"Common", L"Late", L"only here"},      // a later section of the same name still counts
      {L"Other", L"Version", L"other"},        // "[ Other ]" with LF line ends
      {L"Other", L"Text", L"a;b=c"},           // ";" inside a value is text
      {L"Nowhere", L"Version", L"DEF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Get(c.section, c.key), c.value) << qz::WideToUtf8(c.section) << "/" << qz::WideToUtf8(c.key);
  // Blanks at the end of a default are trimmed like those of a value, and a null default counts as
  // an empty one.
  EXPECT_EQ(Get(L"Common", L"Missing", L"trailing   "), L"trailing");
  EXPECT_EQ(Get(L"Common", L"Missing", nullptr), L"");
}

TEST_F(IniTest, MissingFileGivesTheDefault) {
  WCHAR buffer[100];
  EXPECT_EQ(GetPrivateProfileStringW(L"Common", L"Version", L"", buffer, 100, Win("nothing.ini").c_str()), 0u);
  EXPECT_STREQ(buffer, L"");
  // The result is the number of characters copied without the NUL: 8 for "fallback". A missing
  // folder is treated like a missing file.
  EXPECT_EQ(GetPrivateProfileStringW(L"a", L"b", L"fallback", buffer, 100, Win("no/dir/x.ini").c_str()), 8u);
  EXPECT_STREQ(buffer, L"fallback");
  EXPECT_EQ(GetPrivateProfileIntW(L"a", L"b", 7, Win("nothing.ini").c_str()), 7u);
  // With no buffer, or one of size 0, there is no room even for the NUL, so the result is 0
  // although a default is given.
  EXPECT_EQ(GetPrivateProfileStringW(L"a", L"b", L"x", nullptr, 100, file_.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileStringW(L"a", L"b", L"x", buffer, 0, file_.c_str()), 0u);
}

TEST_F(IniTest, LongValuesAreCutToTheBuffer) {
  DWORD n = 0;
  // The size includes the NUL: 4 leaves room for 3 characters of "3.1.0", 6 holds all 5, and 1
  // holds the NUL alone. Defaults are cut in the same way.
  EXPECT_EQ(Get(L"Common", L"Version", L"", 4, &n), L"3.1");
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(Get(L"Common", L"Version", L"", 6, &n), L"3.1.0");  // exactly fits
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(Get(L"Common", L"Missing", L"long default", 5, &n), L"long");
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(Get(L"Common", L"Version", L"", 1, &n), L"");
}

TEST_F(IniTest, NullNamesListSectionsAndKeys) {
  using namespace std::string_literals;
  // Each name is followed by a NUL, and the count includes these but not the extra one that closes
  // the list: 7 + 6 = 13 here. The repeated [common] is listed once. The s suffix keeps the
  // embedded NULs, at which a plain literal would end.
  EXPECT_EQ(Get(nullptr, nullptr, L"", 100), L"Common\0Other\0"s);
  EXPECT_EQ(Get(L"other", nullptr, L"", 100), L"Version\0Text\0"s);
  EXPECT_EQ(Get(L"Nowhere", nullptr, L"", 100), L"");

  // A list that does not fit is cut and still ends in two NULs.
  WCHAR buffer[9];
  // The fill tells a NUL that was written from an element left alone.
  wmemset(buffer, L'#', 9);
  // A cut list returns size - 2. Of 9 elements, 7 hold "Common" and its NUL, and the last 2 are
  // the closing NULs; with 5 elements only "Ver" fits.
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, L"", buffer, 9, file_.c_str()), 7u);
  EXPECT_EQ(std::wstring(buffer, 9), L"Common\0\0\0"s);
  wmemset(buffer, L'#', 9);
  EXPECT_EQ(GetPrivateProfileStringW(L"Other", nullptr, L"", buffer, 5, file_.c_str()), 3u);
  EXPECT_EQ(std::wstring(buffer, 5), L"Ver\0\0"s);
}

TEST_F(IniTest, IntegersReadTheLeadingNumber) {
  struct Case {
    const wchar_t* key;
    UINT value;
  };
  // Reading stops at the first character that is no digit, so "42abc" gives 42. Too large a number
  // is held at 0x7FFFFFFF, and -17 comes back wrapped to unsigned. A key that is present without a
  // number gives 0; only a missing key gives the default 5.
  const Case cases[] = {
      {L"Count", 42u},  {L"Negative", static_cast<UINT>(-17)}, {L"Huge", 0x7FFFFFFFu},
      {L"Words", 0u},   {L"Empty", 0u},                        {L"Missing", 5u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileIntW(L"common", c.key, 5, file_.c_str()), c.value) << qz::WideToUtf8(c.key);
}

TEST_F(IniTest, WritesCreateReplaceAndDelete) {
  const std::wstring path = Win("sub/new.ini");
  // The folder has to be made here, because writing creates the file but not its folder.
  fs::create_directories(Real("sub"));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Main", L"Name", L"first", path.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Main", L"Other", L"2", path.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"MAIN", L"name", L"second", path.c_str()));  // replaces, keeps "Name"
  ASSERT_TRUE(WritePrivateProfileStringW(L"Extra", L"k", L"v", path.c_str()));
  EXPECT_EQ(Read("sub/new.ini"), "[Main]\r\nName=second\r\nOther=2\r\n[Extra]\r\nk=v\r\n");

  WCHAR buffer[100];
  GetPrivateProfileStringW(L"main", L"NAME", L"", buffer, 100, path.c_str());
  EXPECT_STREQ(buffer, L"second");

  ASSERT_TRUE(WritePrivateProfileStringW(L"Main", L"Other", nullptr, path.c_str()));  // delete a key
  ASSERT_TRUE(WritePrivateProfileStringW(L"extra", nullptr, nullptr, path.c_str()));  // delete a section
  EXPECT_EQ(Read("sub/new.ini"), "[Main]\r\nName=second\r\n");
  ASSERT_TRUE(WritePrivateProfileStringW(L"Gone", nullptr, nullptr, path.c_str()));  // nothing to delete

  // A key added to an existing section goes after its last entry, not after
  // the blank line that separates it from the next section.
  Write("sub/spaced.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"z", L"3", Win("sub/spaced.ini").c_str()));
  EXPECT_EQ(Read("sub/spaced.ini"), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");

  // A folder that does not exist is not created.
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"b", L"c", Win("missing/x.ini").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(IniTest, WritesThatWouldBreakTheFileAreRefused) {
  const std::wstring before = qz::Utf8ToWide(Read("OlvLathe.ini"));
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  };
  // Written out, these would read back as something else: a line break in the value starts a new
  // section, "=" splits the key early, "]" ends the section name, and a leading "[" or ";" turns
  // the key into a header or a comment. An empty key and a null section name no entry.
  const Case cases[] = {
      {L"Common", L"Version", L"1\r\n[Injected]"}, {L"Common", L"a=b", L"x"}, {L"Com]mon", L"a", L"x"},
      {L"Common", L"[a", L"x"},                    {L"Common", L";a", L"x"}, {L"Common", L"", L"x"},
      {nullptr, L"a", L"x"},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so an error code left by the row before cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, file_.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  EXPECT_EQ(qz::Utf8ToWide(Read("OlvLathe.ini")), before);
}

TEST_F(IniTest, Utf16FilesAreReadAndKeptInUtf16) {
  const std::u16string text = u"[Sec]\r\nName=\u4e2d\u6587\U0001F600\r\n";
  std::string bytes = "\xFF\xFE";
  // Low byte first, to match the FF FE mark: 0x4E2D is stored as 2D 4E.
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  Write("wide.ini", bytes);
  const std::wstring path = Win("wide.ini");
  WCHAR buffer[100];
  // The file holds four 16-bit units, as the last character is a surrogate pair. The count of 3
  // shows that the pair was joined into one WCHAR.
  ASSERT_EQ(GetPrivateProfileStringW(L"sec", L"name", L"", buffer, 100, path.c_str()), 3u);
  EXPECT_STREQ(buffer, L"\u4e2d\u6587\U0001F600");

  ASSERT_TRUE(WritePrivateProfileStringW(L"Sec", L"More", L"\u00e9", path.c_str()));
  const std::string written = Read("wide.ini");
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written.substr(0, 2), "\xFF\xFE");
  ASSERT_EQ(GetPrivateProfileStringW(L"Sec", L"More", L"", buffer, 100, path.c_str()), 1u);
  EXPECT_STREQ(buffer, L"\u00e9");
  // The older value must survive the rewrite caused by adding More.
  ASSERT_EQ(GetPrivateProfileStringW(L"Sec", L"Name", L"", buffer, 100, path.c_str()), 3u);

  // UTF-8 with and without a byte-order mark.
  Write("bom.ini", "\xEF\xBB\xBF[S]\nk=\xC3\xA9\n");
  // The two bytes C3 A9 count as one character. The section is on the first line, so it is found
  // only if the byte-order mark is skipped.
  ASSERT_EQ(GetPrivateProfileStringW(L"S", L"k", L"", buffer, 100, Win("bom.ini").c_str()), 1u);
  EXPECT_STREQ(buffer, L"\u00e9");
}

}  // namespace
