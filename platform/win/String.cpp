/*
 * Implements the larger members of CString on top of one std::wstring. Signed indexes and counts
 * pass through Clamp before they reach the standard string, whose own functions throw on a start
 * past the end. Searches turn npos into -1, and the trimming overloads differ only in the
 * predicate given to two shared templates. Writing through GetBuffer changes the string directly,
 * so ReleaseBuffer has to follow to set the real length.
 */
#include "win/String.h"

#include <algorithm>
#include <cwchar>

#include "win/Utf.h"
#include "win/WideChar.h"

namespace {

// Unicode white space, as the home platform's wide "is space" sees it.
bool IsSpace(wchar_t c) {
  if (c == L' ' || (c >= 0x09 && c <= 0x0D)) return true;
  // Leaves early for ordinary text: below 0x85 only the characters tested above count as space.
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// wcschr finds the terminator when asked for NUL, so without the test on c an embedded NUL would
// count as a member of every set.
bool InSet(wchar_t c, const wchar_t* set) { return set && c && wcschr(set, c); }

size_t Clamp(int v, size_t max) {
  if (v <= 0) return 0;
  return std::min(static_cast<size_t>(v), max);
}

// The run is counted first and erased in one step, so a long run does not shift the text once per
// character.
template <class Pred>
void TrimLeftIf(std::wstring& s, Pred pred) {
  size_t i = 0;
  while (i < s.size() && pred(s[i])) ++i;
  s.erase(0, i);
}

template <class Pred>
void TrimRightIf(std::wstring& s, Pred pred) {
  size_t n = s.size();
  while (n > 0 && pred(s[n - 1])) --n;
  s.resize(n);
}

}  // namespace

CString::CString(const char* s) : s_(s ? qz::Utf8ToWide(s) : std::wstring()) {}

CString& CString::operator=(const char* s) {
  s_ = s ? qz::Utf8ToWide(s) : std::wstring();
  return *this;
}

CString CString::Left(int count) const { return CString(s_.substr(0, Clamp(count, s_.size()))); }

CString CString::Right(int count) const {
  const size_t n = Clamp(count, s_.size());
  // Right(3) of "abcde" starts at 5 - 3 = 2 and gives "cde"; a count above the length starts at 0.
  return CString(s_.substr(s_.size() - n));
}

CString CString::Mid(int first) const {
  const size_t from = Clamp(first, s_.size());
  return CString(s_.substr(from));
}

CString CString::Mid(int first, int count) const {
  const size_t from = Clamp(first, s_.size());
  // The clamped start is at most the size, so the subtraction cannot wrap. Mid(3, 10) of "abcde"
  // takes 2 characters, "de".
  return CString(s_.substr(from, Clamp(count, s_.size() - from)));
}

int CString::Find(wchar_t c, int start) const {
  if (start < 0 || static_cast<size_t>(start) >= s_.size()) return -1;
  const size_t at = s_.find(c, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const {
  // A start equal to the length is allowed here, unlike in the single-character search: an empty
  // sub is then found at the end.
  if (!sub || start < 0 || static_cast<size_t>(start) > s_.size()) return -1;
  const size_t at = s_.find(sub, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t c) const {
  const size_t at = s_.rfind(c);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* set) const {
  if (!set || !*set) return -1;
  const size_t at = s_.find_first_of(set);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

// Trimming the right end first leaves fewer characters for the left erase to move; the result is
// the same in either order.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
  TrimLeftIf(s_, IsSpace);
  return *this;
}
CString& CString::TrimLeft(wchar_t c) {
  TrimLeftIf(s_, [c](wchar_t x) { return x == c; });
  return *this;
}
CString& CString::TrimLeft(const wchar_t* set) {
  TrimLeftIf(s_, [set](wchar_t x) { return InSet(x, set); });
  return *this;
}

CString& CString::TrimRight() {
  TrimRightIf(s_, IsSpace);
  return *this;
}
CString& CString::TrimRight(wchar_t c) {
  TrimRightIf(s_, [c](wchar_t x) { return x == c; });
  return *this;
}
CString& CString::TrimRight(const wchar_t* set) {
  TrimRightIf(s_, [set](wchar_t x) { return InSet(x, set); });
  return *this;
}

CString& CString::MakeLower() {
  for (wchar_t& c : s_) c = qz::ToLowerChar(c);
  return *this;
}

CString& CString::MakeUpper() {
  for (wchar_t& c : s_) c = qz::ToUpperChar(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(s_.begin(), s_.end());
  return *this;
}

int CString::Compare(const wchar_t* other) const { return qz::CompareUtf16(s_, other ? other : L""); }

int CString::Compare(const wchar_t* other, int count) const {
  if (count <= 0) return 0;
  // Both sides are cut to count before comparing. This string's embedded NULs take part, while the
  // other text ends at its first NUL.
  const std::wstring_view a = std::wstring_view(s_).substr(0, static_cast<size_t>(count));
  const std::wstring_view full(other ? other : L"");
  return qz::CompareUtf16(a, full.substr(0, static_cast<size_t>(count)));
}

// Only a pointer to the text is handed over, not its length, so unlike Compare this form cannot
// tell the callee of characters after an embedded NUL.
int CString::CompareNoCase(const wchar_t* other) const { return qz::CompareNoCaseW(s_.c_str(), other); }

int CString::CompareNoCase(const wchar_t* other, int count) const {
  if (count <= 0) return 0;
  return qz::CompareNoCaseW(s_.c_str(), other, static_cast<size_t>(count));
}

int CString::Replace(wchar_t from, wchar_t to) {
  int n = 0;
  for (wchar_t& c : s_) {
    if (c == from) {
      c = to;
      ++n;
    }
  }
  return n;
}

// Matches are sought in the old text only, so a replacement is never matched again: "aaa" with
// "aa" turned into "a" gives "aa" and returns 1. Both arguments may point into this string,
// because s_ stays untouched until the swap.
int CString::Replace(const wchar_t* from, const wchar_t* to) {
  if (!from || !*from) return 0;
  const std::wstring_view f(from);
  const std::wstring_view t(to ? to : L"");
  size_t at = s_.find(f);
  if (at == std::wstring::npos) return 0;
  // one pass into a new string: linear however many matches there are
  std::wstring out;
  out.reserve(s_.size());
  size_t last = 0;
  int n = 0;
  while (at != std::wstring::npos) {
    out.append(s_, last, at - last);
    out.append(t);
    last = at + f.size();
    ++n;
    at = s_.find(f, last);
  }
  out.append(s_, last, std::wstring::npos);
  s_.swap(out);
  return n;
}

int CString::Remove(wchar_t c) {
  const size_t before = s_.size();
  s_.erase(std::remove(s_.begin(), s_.end(), c), s_.end());
  return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, wchar_t c) {
  s_.insert(Clamp(index, s_.size()), 1, c);
  return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
  if (text) {
    const std::wstring copy(text);  // may point into this string
    s_.insert(Clamp(index, s_.size()), copy);
  }
  return GetLength();
}

int CString::Delete(int index, int count) {
  const size_t from = Clamp(index, s_.size());
  s_.erase(from, Clamp(count, s_.size() - from));
  return GetLength();
}

// Separators before a token are skipped, so empty tokens never appear. With "a,,b" and ",", start
// 0 yields "a" and moves to 2; the next call yields "b" and sets 5; the one after finds 5 past the
// end, sets -1 and returns an empty string.
CString CString::Tokenize(const wchar_t* tokens, int& start) const {
  if (start < 0 || static_cast<size_t>(start) >= s_.size()) {
    start = -1;
    return CString();
  }
  if (!tokens || !*tokens) {
    // nothing separates: the rest is the one token
    CString rest(s_.substr(static_cast<size_t>(start)));
    // Not -1 yet, because a token is being returned; the next call reports the end.
    start = GetLength();
    return rest;
  }
  const size_t from = s_.find_first_not_of(tokens, static_cast<size_t>(start));
  if (from == std::wstring::npos) {
    start = -1;
    return CString();
  }
  size_t end = s_.find_first_of(tokens, from);
  if (end == std::wstring::npos) end = s_.size();
  start = static_cast<int>(end + 1);
  return CString(s_.substr(from, end - from));
}

CString CString::SpanIncluding(const wchar_t* set) const {
  if (!set || !*set) return CString();
  const size_t n = s_.find_first_not_of(set);
  // When every character is in the set, n is npos and substr returns the whole string.
  return CString(s_.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* set) const {
  // An empty set excludes nothing, so the whole text is the answer, whereas SpanIncluding returns
  // none of it.
  if (!set || !*set) return *this;
  const size_t n = s_.find_first_of(set);
  return CString(s_.substr(0, n));
}

BSTR CString::AllocSysString() const {
  return SysAllocStringLen(s_.data(), static_cast<UINT>(s_.size()));
}

wchar_t* CString::GetBuffer(int minLength) {
  // Only grows the string; the added characters are NUL, so an unused tail is dropped again by
  // ReleaseBuffer(-1).
  if (minLength > 0 && static_cast<size_t>(minLength) > s_.size()) s_.resize(static_cast<size_t>(minLength));
  return s_.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  s_.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return s_.data();
}

// A negative newLength looks for the first NUL but never beyond the current size, for a buffer
// filled to its last character. A length larger than the buffer is ignored.
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    s_.resize(wcsnlen(s_.c_str(), s_.size()));
  } else if (static_cast<size_t>(newLength) <= s_.size()) {
    s_.resize(static_cast<size_t>(newLength));
  }
}
