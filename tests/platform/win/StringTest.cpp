/*
 * Pins down the behaviour of CString case by case: construction, substrings, searching, trimming,
 * comparison, editing, tokenizing and direct buffer access. Positions outside the text are
 * clamped, ignored or answered with an empty result or -1, and the expected values fix which of
 * these applies to which operation. Editing calls return a count or the new length and change the
 * string in place, so several tests run as a sequence in which each expectation depends on the
 * edits before it. The strings are built locally, so the tests share no state and may run in any
 * order.
 */
#include "win/String.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <unordered_set>
#include <vector>

namespace {

TEST(CString, ConstructionAndBasics) {
  EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
  // Narrow text is decoded as UTF-8: E4 B8 AD is U+4E2D. The literals are split because an 'a'
  // directly after a hex escape would be taken as another hex digit.
  EXPECT_EQ(CString("\xe4\xb8\xad" "a"), L"\x4e2d" L"a");
  EXPECT_EQ(CString(L'x', 3), L"xxx");
  EXPECT_EQ(CString(L'x', -1), L"");
  EXPECT_EQ(CString(L"abcdef", 3), L"abc");
  CString s(L"abc");
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetAt(1), L'b');
  // Reading past the end or before the start gives a null character, and SetAt out of range
  // changes nothing.
  EXPECT_EQ(s[5], L'\0');
  EXPECT_EQ(s.GetAt(-1), L'\0');
  s.SetAt(0, L'A');
  s.SetAt(9, L'Z');  // ignored
  EXPECT_EQ(s, L"Abc");
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  s = "narrow";
  EXPECT_EQ(s, L"narrow");
  EXPECT_EQ(wcslen(s), 6u);
  EXPECT_EQ(wcscmp(s.GetString(), L"narrow"), 0);
}

// Negative counts give an empty string, and counts that are too large stop at the end. A negative
// start is moved to 0 without shortening the count, so Mid(-2, 2) is "he" and not empty.
TEST(CString, SubstringsAreClamped) {
  const CString s(L"hello");
  struct Case {
    CString got;
    const wchar_t* want;
  } cases[] = {
      {s.Left(2), L"he"},      {s.Left(99), L"hello"},   {s.Left(-3), L""},
      {s.Right(3), L"llo"},    {s.Right(99), L"hello"},  {s.Right(-1), L""},
      {s.Mid(1), L"ello"},     {s.Mid(-5), L"hello"},    {s.Mid(5), L""},
      {s.Mid(99), L""},        {s.Mid(1, 2), L"el"},     {s.Mid(3, 99), L"lo"},
      {s.Mid(2, -1), L""},     {s.Mid(-2, 2), L"he"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CString, Searching) {
  // Indices for the checks below: a is 0, the dots are 1 and 3, b is 2, c is 4, the backslash is
  // 5, d is 6.
  const CString s(L"a.b.c\\d");
  EXPECT_EQ(s.Find(L'.'), 1);
  EXPECT_EQ(s.Find(L'.', 2), 3);
  EXPECT_EQ(s.Find(L'.', 4), -1);
  EXPECT_EQ(s.Find(L'.', 99), -1);
  // Unlike Mid, Find does not clamp a negative start to 0; it reports no match.
  EXPECT_EQ(s.Find(L'.', -1), -1);
  EXPECT_EQ(s.Find(L"b.c"), 2);
  EXPECT_EQ(s.Find(L"b.c", 3), -1);
  EXPECT_EQ(s.Find(static_cast<const wchar_t*>(nullptr)), -1);
  EXPECT_EQ(s.ReverseFind(L'.'), 3);
  EXPECT_EQ(s.ReverseFind(L'z'), -1);
  EXPECT_EQ(s.FindOneOf(L"\\/"), 5);
  EXPECT_EQ(s.FindOneOf(L"xyz"), -1);
  // Takes the leading run made of the listed characters and stops at the first other one, here
  // 'b', although another dot follows.
  EXPECT_EQ(s.SpanIncluding(L"a."), L"a.");
  EXPECT_EQ(s.SpanExcluding(L"\\"), L"a.b.c");
}

TEST(CString, TrimAndCase) {
  // The default trim set includes the ideographic space U+3000 as well as tab and line ends.
  CString s(L" \t\x3000 text \r\n");
  EXPECT_EQ(s.Trim(), L"text");
  CString t(L"xxabcxx");
  // Trimming works in place, so a copy is trimmed and t stays whole for the next line.
  EXPECT_EQ(CString(t).TrimLeft(L'x'), L"abcxx");
  EXPECT_EQ(CString(t).TrimRight(L'x'), L"xxabc");
  EXPECT_EQ(CString(L"-=a=-").Trim(L"=-"), L"a");
  EXPECT_EQ(CString(L"   ").Trim(), L"");
  EXPECT_EQ(CString(L"MiXeD \x00C9").MakeLower(), L"mixed \x00E9");
  EXPECT_EQ(CString(L"MiXeD \x00E9").MakeUpper(), L"MIXED \x00C9");
  EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
}

TEST(CString, Comparisons) {
  const CString s(L"Hello");
  EXPECT_EQ(s.Compare(L"Hello"), 0);
  EXPECT_LT(s.Compare(L"Help"), 0);
  EXPECT_GT(s.Compare(nullptr), 0);
  EXPECT_EQ(s.CompareNoCase(L"hELLO"), 0);
  EXPECT_NE(s.CompareNoCase(L"hELLO!"), 0);
  // With a count, just that many characters are compared: "Hel" equals "HEL", while a count of 4
  // brings in 'l' against 'P'.
  EXPECT_EQ(s.CompareNoCase(L"HELP", 3), 0);
  EXPECT_NE(s.CompareNoCase(L"HELP", 4), 0);
  EXPECT_EQ(s.Compare(L"Help", 3), 0);
  // UTF-16 order, not code-point order
  EXPECT_LT(CString(L"\x1F600").Compare(L"\xFF01"), 0);
  EXPECT_TRUE(CString(L"a") < CString(L"b"));
  EXPECT_TRUE(L"a" < CString(L"b"));
  EXPECT_TRUE(CString(L"b") >= L"b");
  EXPECT_TRUE(L"x" == CString(L"x"));
  EXPECT_TRUE(CString(L"x") != L"y");

  std::unordered_set<CString> set{CString(L"a"), CString(L"b"), CString(L"a")};
  EXPECT_EQ(set.size(), 2u);
}

TEST(CString, EditingOperations) {
  CString s(L"a-b-c");
  EXPECT_EQ(s.Replace(L'-', L'+'), 2);
  EXPECT_EQ(s, L"a+b+c");
  EXPECT_EQ(s.Replace(L"+", L"<>"), 2);
  EXPECT_EQ(s, L"a<>b<>c");
  // A null replacement deletes the matches. An empty search text, two steps below, matches nothing
  // and returns 0.
  EXPECT_EQ(s.Replace(L"<>", nullptr), 2);
  EXPECT_EQ(s, L"abc");
  EXPECT_EQ(s.Replace(L"", L"x"), 0);
  EXPECT_EQ(s.Replace(L"zz", L"x"), 0);
  CString overlap(L"aaaa");
  EXPECT_EQ(overlap.Replace(L"aa", L"a"), 2);  // non-overlapping, left to right
  EXPECT_EQ(overlap, L"aa");

  CString r(L"banana");
  EXPECT_EQ(r.Remove(L'a'), 3);
  EXPECT_EQ(r, L"bnn");
  // Insert returns the new length. Index 99 is clamped to the end and -4 to the start, which is
  // how '!' and '<' end up at the two ends.
  EXPECT_EQ(r.Insert(1, L'-'), 4);
  EXPECT_EQ(r.Insert(99, L"!"), 5);
  EXPECT_EQ(r.Insert(-4, L"<"), 6);
  EXPECT_EQ(r, L"<b-nn!");
  // The source pointer leads into the string being changed, so the text has to be taken before the
  // buffer grows or shifts.
  EXPECT_EQ(r.Insert(0, r.GetString()), 12);  // inserting its own text
  EXPECT_EQ(r, L"<b-nn!<b-nn!");
  // From index 6 six characters are left, and the count of 99 stops there. Delete(-1, 1) then
  // works at index 0 and takes the '<'.
  EXPECT_EQ(r.Delete(6, 99), 6);
  EXPECT_EQ(r.Delete(-1, 1), 5);
  EXPECT_EQ(r.Delete(99), 5);
  EXPECT_EQ(r, L"b-nn!");

  CString f;
  f.Format(L"%s=%d", L"n", 5);
  f.AppendFormat(L" [%s]", f);  // its own text as an argument
  EXPECT_EQ(f, L"n=5 [n=5]");
  f.Format(L"%I64d", -1LL);
  EXPECT_EQ(f, L"-1");

  EXPECT_EQ(CString(L"a") + L"b" + L'c' + CString(L"d"), L"abcd");
  EXPECT_EQ(L"x" + CString(L"y"), L"xy");
  CString acc;
  acc += L"p";
  acc += CString(L"q");
  acc += L'r';
  EXPECT_EQ(acc, L"pqr");
}

TEST(CString, Tokenize) {
  const CString s(L",,a,bb,,c,");
  std::vector<std::wstring> tokens;
  int pos = 0;
  // The position is tested before the token is stored. The call that finds nothing more sets it to
  // -1, and its empty result is dropped. Runs of commas yield no empty tokens.
  for (CString t = s.Tokenize(L",", pos); pos != -1; t = s.Tokenize(L",", pos)) tokens.push_back(t.str());
  EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"bb", L"c"}));

  pos = 0;
  // With null delimiters the rest of the string is one token, spaces included.
  EXPECT_EQ(CString(L"a b").Tokenize(nullptr, pos), L"a b");
  EXPECT_EQ(CString(L"a b").Tokenize(nullptr, pos), L"");
  EXPECT_EQ(pos, -1);
  pos = -3;
  EXPECT_EQ(s.Tokenize(L",", pos), L"");
  EXPECT_EQ(pos, -1);
  pos = 0;
  EXPECT_EQ(CString(L",,,").Tokenize(L",", pos), L"");
  EXPECT_EQ(pos, -1);
}

TEST(CString, GetBufferAndReleaseBuffer) {
  CString s(L"ab");
  // GetBuffer keeps the old text and makes room for 260 characters. After writing through the
  // pointer, ReleaseBuffer has to run so that the length is measured again from the terminator.
  wchar_t* p = s.GetBuffer(260);
  EXPECT_EQ(p[0], L'a');
  wcscpy(p, L"written through the buffer");
  s.ReleaseBuffer();
  EXPECT_EQ(s, L"written through the buffer");
  EXPECT_EQ(s.GetLength(), 26);

  p = s.GetBuffer(2);  // smaller than the text: the text stays
  // An explicit length cuts the text without looking for a terminator: the first 7 of 26
  // characters are "written".
  s.ReleaseBuffer(7);
  EXPECT_EQ(s, L"written");

  p = s.GetBufferSetLength(3);
  p[0] = L'x';
  p[1] = L'y';
  p[2] = L'z';
  s.ReleaseBuffer(-1);
  EXPECT_EQ(s, L"xyz");

  s.ReleaseBuffer(99);  // longer than the buffer: ignored
  EXPECT_EQ(s, L"xyz");
}

TEST(CString, AllocSysStringKeepsEmbeddedNuls) {
  const CString s(L"a\0b", 3);
  // A BSTR carries its length, so the null in the middle survives and SysStringLen reports 3. The
  // caller owns the result and frees it with SysFreeString. An empty string still gives a real,
  // non-null BSTR.
  BSTR b = s.AllocSysString();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 3u);
  EXPECT_EQ(std::wstring(b, 3), std::wstring(L"a\0b", 3));
  SysFreeString(b);
  BSTR empty = CString().AllocSysString();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

}  // namespace
