/*
 * Exercises the BSTR allocation functions and the two owning wrappers over them, _bstr_t and
 * CComBSTR. The raw tests fix the rules the wrappers depend on: exact byte lengths, a terminator
 * past the data, null on failure, and reallocation from a string's own characters. The _bstr_t
 * tests then show copies sharing one string until one is changed, while the CComBSTR tests show a
 * copy owning a string of its own. A string handed out as the caller's property is freed by hand
 * or attached again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "win/BStr.h"
#include "win/ComError.h"

namespace {

// Strings from the SysAllocString family must go back through SysFreeString, so the default delete
// of unique_ptr would not do.
struct BstrDeleter {
  void operator()(OLECHAR* s) const { SysFreeString(s); }
};
using Owned = std::unique_ptr<OLECHAR, BstrDeleter>;

TEST(Bstr, LengthsAndTerminator) {
  Owned s(SysAllocString(L"abc"));
  ASSERT_TRUE(s);
  EXPECT_EQ(SysStringLen(s.get()), 3u);
  EXPECT_EQ(SysStringByteLen(s.get()), 3 * sizeof(WCHAR));
  EXPECT_EQ(s.get()[3], L'\0');

  // Embedded NULs are characters; a null source gives zeroed characters.
  Owned embedded(SysAllocStringLen(L"a\0b", 3));
  EXPECT_EQ(SysStringLen(embedded.get()), 3u);
  EXPECT_EQ(embedded.get()[2], L'b');
  Owned zeros(SysAllocStringLen(nullptr, 4));
  ASSERT_TRUE(zeros);
  // Runs to index 4 inclusive: four requested characters and the terminator after them.
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(zeros.get()[i], L'\0');

  Owned empty(SysAllocString(L""));
  ASSERT_TRUE(empty);  // an allocated empty string, not null
  EXPECT_EQ(SysStringLen(empty.get()), 0u);
  // Null in gives null out, unlike L"" above; a null string still has length zero and may be
  // freed.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(Bstr, ByteLengthIsExactEvenWhenOdd) {
  // The zero at index 1 would stop a length found by scanning, so the stored length is what gets
  // tested.
  const char bytes[] = {'\x01', '\x00', '\xFF', 'z', '\x7F'};
  for (UINT n = 0; n <= 5; ++n) {
    Owned s(SysAllocStringByteLen(bytes, n));
    ASSERT_TRUE(s) << n;
    EXPECT_EQ(SysStringByteLen(s.get()), n);
    // An incomplete last character is not counted: with a four-byte WCHAR, 5 bytes give length 1.
    EXPECT_EQ(SysStringLen(s.get()), n / sizeof(WCHAR));
    const char* raw = reinterpret_cast<const char*>(s.get());
    EXPECT_EQ(std::memcmp(raw, bytes, n), 0);
    // A NUL byte follows the data, and a whole NUL character after that.
    for (size_t i = n; i < n + sizeof(WCHAR); ++i) EXPECT_EQ(raw[i], '\0') << n;
    // Rounds n up to whole characters. With a four-byte WCHAR, n = 5 gives index 2, so bytes 8 to
    // 11 must be zero, further than the loop above looks (bytes 5 to 8).
    EXPECT_EQ(s.get()[(n + sizeof(WCHAR) - 1) / sizeof(WCHAR)], L'\0');
  }
  Owned zeroed(SysAllocStringByteLen(nullptr, 7));
  EXPECT_EQ(SysStringByteLen(zeroed.get()), 7u);
  EXPECT_EQ(std::memcmp(zeroed.get(), "\0\0\0\0\0\0\0", 7), 0);
}

TEST(Bstr, ImpossibleSizesFailWithNull) {
  // This depends on a four-byte WCHAR: 0x40000000 * 4 = 0x100000000, one more than 32 bits hold.
  EXPECT_EQ(SysAllocStringLen(nullptr, 0x40000000u), nullptr);  // byte length over 32 bits
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
  BSTR s = SysAllocString(L"keep");
  // A failed reallocation must leave the old string in place and still owned by the caller, who
  // frees it below.
  EXPECT_FALSE(SysReAllocStringLen(&s, nullptr, 0xFFFFFFFFu));
  EXPECT_STREQ(s, L"keep");
  SysFreeString(s);
}

TEST(Bstr, ReAllocMayReadFromItsOwnString) {
  BSTR s = SysAllocString(L"hello world");
  // The source points into the string being replaced, so the old one may be freed only after its
  // characters are copied. Skipping six characters leaves "world".
  ASSERT_TRUE(SysReAllocString(&s, s + 6));
  EXPECT_STREQ(s, L"world");
  ASSERT_TRUE(SysReAllocStringLen(&s, s, 3));
  EXPECT_STREQ(s, L"wor");
  EXPECT_EQ(SysStringLen(s), 3u);
  // Reallocating from null succeeds and leaves a null string, so nothing remains to free at the
  // end.
  ASSERT_TRUE(SysReAllocString(&s, nullptr));
  EXPECT_EQ(s, nullptr);
  EXPECT_FALSE(SysReAllocString(nullptr, L"x"));
}

TEST(BstrT, CopiesShareUntilOneChanges) {
  _bstr_t a(L"shared");
  _bstr_t b = a;
  // Compares addresses, since equal text alone would not prove sharing.
  EXPECT_EQ(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));  // one string
  b += L"!";
  EXPECT_EQ(a, L"shared");
  EXPECT_EQ(b, L"shared!");
  _bstr_t c = a;
  c = L"other";
  EXPECT_EQ(a, L"shared");

  // Writing through the characters is seen by every copy, as with the home class.
  _bstr_t d = a;
  static_cast<wchar_t*>(d)[0] = L'S';
  EXPECT_EQ(a, L"Shared");

  // Self-assignment from its own characters.
  a = static_cast<const wchar_t*>(a) + 1;
  // The source began one character into the string that a and d shared. Assignment gives a a new
  // string and leaves the shared one to d.
  EXPECT_EQ(a, L"hared");
  EXPECT_EQ(d, L"Shared");
}

TEST(BstrT, NullBehavesAsEmpty) {
  _bstr_t null;
  _bstr_t empty(L"");
  // The ! operator tells a null string from an allocated empty one, although the comparisons below
  // treat the two as equal.
  EXPECT_TRUE(!null);
  EXPECT_FALSE(!empty);
  EXPECT_EQ(null.length(), 0u);
  EXPECT_TRUE(null == empty);
  EXPECT_TRUE(null == L"");
  EXPECT_FALSE(null < empty);
  EXPECT_EQ(static_cast<const wchar_t*>(null), nullptr);
  EXPECT_EQ(null + L"x", _bstr_t(L"x"));
  EXPECT_EQ(static_cast<const char*>(null), nullptr);
  EXPECT_EQ(_bstr_t(static_cast<const char*>(nullptr)).length(), 0u);
}

TEST(BstrT, Utf8BothWays) {
  _bstr_t s("h\xC3\xA9llo \xE4\xB8\xAD");
  // Ten UTF-8 bytes become seven characters: one takes two bytes, one takes three, and five take
  // one.
  EXPECT_EQ(s.length(), 7u);
  EXPECT_EQ(s, L"h\u00e9llo \u4e2d");
  const char* narrow = s;
  EXPECT_STREQ(narrow, "h\xC3\xA9llo \xE4\xB8\xAD");
  EXPECT_EQ(static_cast<const char*>(s), narrow);  // made once
  _bstr_t copy = s;
  EXPECT_EQ(static_cast<const char*>(copy), narrow);  // shared with the copy
  EXPECT_EQ("ab" + _bstr_t(L"c"), _bstr_t(L"abc"));
}

TEST(BstrT, OwnershipTransfers) {
  _bstr_t s;
  s.Attach(SysAllocString(L"taken"));
  EXPECT_EQ(s, L"taken");
  BSTR raw = s.copy();
  EXPECT_NE(raw, static_cast<const wchar_t*>(s));
  EXPECT_STREQ(raw, L"taken");
  SysFreeString(raw);
  // With false, copy returns the wrapper's own pointer, so this result must not be freed, unlike
  // raw above.
  EXPECT_EQ(s.copy(false), static_cast<const wchar_t*>(s));

  // Detach of a shared string leaves the other copy intact.
  _bstr_t other = s;
  BSTR detached = s.Detach();
  EXPECT_TRUE(!s);
  EXPECT_EQ(other, L"taken");
  EXPECT_STREQ(detached, L"taken");
  SysFreeString(detached);
  BSTR sole = other.Detach();
  EXPECT_STREQ(sole, L"taken");
  SysFreeString(sole);

  // GetAddress drops the old string and takes a new one from an out parameter.
  _bstr_t out(L"old");
  _bstr_t keep = out;
  BSTR* slot = out.GetAddress();
  EXPECT_EQ(*slot, nullptr);
  *slot = SysAllocString(L"new");
  EXPECT_EQ(out, L"new");
  EXPECT_EQ(keep, L"old");

  // A byte-buffer BSTR keeps its exact length through a copying _bstr_t.
  BSTR bytes = SysAllocStringByteLen("abcde", 5);
  // Passing true makes a copy, so the test still owns bytes and frees it. Five bytes are not a
  // whole number of characters, so copying by character count would lose the tail.
  _bstr_t held(bytes, true);
  SysFreeString(bytes);
  EXPECT_EQ(SysStringByteLen(held.GetBSTR()), 5u);
}

// In UTF-16, U+10000 is the pair D800 DC00, and D800 is below FF5E. Comparing four-byte characters
// directly would give the reverse order.
TEST(BstrT, OrdersByUtf16CodeUnits) {
  // U+10000 sorts after U+FF5E by code point but before it in UTF-16.
  EXPECT_TRUE(_bstr_t(L"\U00010000") < _bstr_t(L"\uFF5E"));
  EXPECT_TRUE(_bstr_t(L"ab") < _bstr_t(L"abc"));
  EXPECT_TRUE(_bstr_t(L"b") > _bstr_t(L"abc"));
  // The entries are given in reverse, so finding 1 first shows that the map sorts by the string's
  // text.
  std::map<_bstr_t, int> m{{L"b", 2}, {L"a", 1}};
  EXPECT_EQ(m.begin()->second, 1);
}

TEST(CComBstr, OwnsAndAppends) {
  CComBSTR s(L"ab");
  EXPECT_EQ(s.Length(), 2u);
  EXPECT_EQ(s.ByteLength(), 2 * sizeof(WCHAR));
  EXPECT_EQ(s.Append(L"cd"), S_OK);
  EXPECT_EQ(s.Append(L"xyz", 1), S_OK);
  EXPECT_EQ(s.Append(L'!'), S_OK);
  s += L"?";
  EXPECT_TRUE(s == L"abcdx!?");
  // The source is the very string being extended, so its characters must survive the growth from 7
  // to 14.
  EXPECT_EQ(s.AppendBSTR(s), S_OK);  // appending itself
  EXPECT_TRUE(s == L"abcdx!?abcdx!?");

  CComBSTR copy(s);
  EXPECT_NE(copy.m_str, s.m_str);
  EXPECT_TRUE(copy == s);
  BSTR out = nullptr;
  EXPECT_EQ(s.CopyTo(&out), S_OK);
  EXPECT_STREQ(out, s.m_str);
  SysFreeString(out);
  EXPECT_EQ(s.CopyTo(nullptr), E_POINTER);

  BSTR raw = s.Detach();
  EXPECT_EQ(s.m_str, nullptr);
  // Attach takes over the pointer itself without copying, so the address stays the same.
  s.Attach(raw);
  EXPECT_EQ(s.m_str, raw);
  s.Empty();
  EXPECT_TRUE(!s);
  EXPECT_TRUE(s == L"");  // null equals empty
  EXPECT_TRUE(s == CComBSTR(L""));
  EXPECT_TRUE(s == nullptr);
}

TEST(CComBstr, SizedConstructorsAndOutParameter) {
  CComBSTR sized(3);
  EXPECT_EQ(sized.Length(), 3u);
  EXPECT_EQ(sized.m_str[0], L'\0');
  // A size of zero gives a null string, not an allocated empty one; a negative size throws.
  EXPECT_EQ(CComBSTR(0).m_str, nullptr);
  EXPECT_TRUE(CComBSTR(2, L"hello") == L"he");
  EXPECT_THROW(CComBSTR(-1), _com_error);
  EXPECT_TRUE(CComBSTR("\xE4\xB8\xAD") == L"\u4e2d");

  CComBSTR filled;
  *&filled = SysAllocString(L"out");  // as an out parameter does
  EXPECT_TRUE(filled == L"out");

  // Copies keep a byte buffer's odd length.
  CComBSTR bytes;
  // Three bytes are less than one four-byte character, so a copy sized by Length would keep none
  // of them.
  bytes.Attach(SysAllocStringByteLen("abc", 3));
  CComBSTR copy = bytes;
  EXPECT_EQ(copy.ByteLength(), 3u);
  BSTR c = bytes.Copy();
  EXPECT_EQ(SysStringByteLen(c), 3u);
  SysFreeString(c);
}

}  // namespace
