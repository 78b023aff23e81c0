// The wide CString of the library's code. Indexes and counts are clamped to
// the string, so no member throws or reads outside it; a null pointer reads
// as an empty string. Format and AppendFormat use the one wide formatter
// (home-platform conversions, type-safe arguments). Case mapping and
// case-insensitive comparison go through qz::ToLowerChar/ToUpperChar (the
// C.UTF-8 locale's full Unicode mapping); orderings are by UTF-16 code units.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "win/BStr.h"
#include "win/WideFormat.h"
#include "win/WinTypes.h"

class CString {
 public:
  CString() = default;
  // From a wide string (null gives "").
  CString(const wchar_t* s) : s_(s ? s : L"") {}  // NOLINT: implicit as in the library's code
  // From the first `length` characters of `s`.
  CString(const wchar_t* s, int length) : s_(s && length > 0 ? std::wstring(s, static_cast<size_t>(length)) : std::wstring()) {}
  // From UTF-8 text.
  CString(const char* s);  // NOLINT
  // `repeat` copies of one character.
  explicit CString(wchar_t c, int repeat = 1) : s_(repeat > 0 ? static_cast<size_t>(repeat) : 0, c) {}
  CString(const std::wstring& s) : s_(s) {}  // NOLINT
  CString(std::wstring&& s) : s_(std::move(s)) {}  // NOLINT
  CString(std::wstring_view s) : s_(s) {}  // NOLINT

  CString& operator=(const wchar_t* s) {
    if (s) s_.assign(s);  // may alias our own text
    else s_.clear();
    return *this;
  }
  CString& operator=(const char* s);
  CString& operator=(wchar_t c) {
    s_.assign(1, c);
    return *this;
  }

  // Length in characters.
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }

  // The character at `i`, or 0 outside the string.
  wchar_t GetAt(int i) const { return InRange(i) ? s_[static_cast<size_t>(i)] : L'\0'; }
  wchar_t operator[](int i) const { return GetAt(i); }
  // Sets the character at `i`; ignored outside the string.
  void SetAt(int i, wchar_t c) {
    if (InRange(i)) s_[static_cast<size_t>(i)] = c;
  }

  // Replaces the text with the formatted result.
  template <class... A>
  void Format(const wchar_t* format, const A&... args) {
    std::wstring out;
    qz::AppendFormatW(out, format, args...);
    s_.swap(out);
  }
  // Appends the formatted result.
  template <class... A>
  void AppendFormat(const wchar_t* format, const A&... args) {
    // formatted apart first: an argument may be this string's own text
    std::wstring out;
    qz::AppendFormatW(out, format, args...);
    s_.append(out);
  }

  // Substrings, clamped to the string.
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;

  // Index of the first match at or after `start`, or -1.
  int Find(wchar_t c, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  // Index of the last `c`, or -1.
  int ReverseFind(wchar_t c) const;
  // Index of the first character that is in `set`, or -1.
  int FindOneOf(const wchar_t* set) const;

  // Removes white space (or the given characters) from the ends.
  CString& Trim();
  CString& Trim(wchar_t c);
  CString& Trim(const wchar_t* set);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t c);
  CString& TrimLeft(const wchar_t* set);
  CString& TrimRight();
  CString& TrimRight(wchar_t c);
  CString& TrimRight(const wchar_t* set);

  CString& MakeLower();
  CString& MakeUpper();
  CString& MakeReverse();

  // Three-way comparisons (negative, 0, positive) by UTF-16 code units; the
  // forms with `count` compare at most that many characters.
  int Compare(const wchar_t* other) const;
  int Compare(const wchar_t* other, int count) const;
  int CompareNoCase(const wchar_t* other) const;
  int CompareNoCase(const wchar_t* other, int count) const;

  // Replaces every occurrence; returns how many were replaced.
  int Replace(wchar_t from, wchar_t to);
  int Replace(const wchar_t* from, const wchar_t* to);
  // Removes every `c`; returns how many were removed.
  int Remove(wchar_t c);
  // Inserts at `index` (clamped); returns the new length.
  int Insert(int index, wchar_t c);
  int Insert(int index, const wchar_t* text);
  // Deletes `count` characters from `index` (clamped); returns the new length.
  int Delete(int index, int count = 1);

  // The next token after `start` separated by any of `tokens`; `start` moves
  // past it, and becomes -1 (with an empty result) when none is left.
  CString Tokenize(const wchar_t* tokens, int& start) const;
  // The leading run of characters in (or not in) `set`.
  CString SpanIncluding(const wchar_t* set) const;
  CString SpanExcluding(const wchar_t* set) const;

  // A writable buffer of at least `minLength` characters plus a NUL; call
  // ReleaseBuffer after writing. The string's length is the buffer's until then.
  wchar_t* GetBuffer(int minLength);
  wchar_t* GetBuffer() { return s_.data(); }
  // A writable buffer of exactly `length` characters.
  wchar_t* GetBufferSetLength(int length);
  // Ends a buffer write: the length becomes `newLength`, or with -1 the
  // position of the first NUL in the buffer.
  void ReleaseBuffer(int newLength = -1);

  operator const wchar_t*() const { return s_.c_str(); }  // NOLINT
  const wchar_t* GetString() const { return s_.c_str(); }
  // The text as a standard string (for code of ours, not the library's).
  const std::wstring& str() const { return s_; }
  // A new BSTR holding the text (embedded NULs kept); null when out of memory.
  BSTR AllocSysString() const;

  CString& operator+=(const CString& s) {
    s_.append(s.s_);
    return *this;
  }
  CString& operator+=(const wchar_t* s) {
    if (s) s_.append(s);
    return *this;
  }
  CString& operator+=(wchar_t c) {
    s_.push_back(c);
    return *this;
  }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
  friend CString operator+(const CString& a, const wchar_t* b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const wchar_t* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, wchar_t b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(wchar_t a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }

  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.s_ == (b ? b : L""); }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
  friend bool operator<(const CString& a, const wchar_t* b) { return a.Compare(b) < 0; }
  friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
  friend bool operator>(const CString& a, const wchar_t* b) { return a.Compare(b) > 0; }
  friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
  friend bool operator<=(const CString& a, const wchar_t* b) { return a.Compare(b) <= 0; }
  friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
  friend bool operator>=(const CString& a, const wchar_t* b) { return a.Compare(b) >= 0; }
  friend bool operator<(const wchar_t* a, const CString& b) { return b.Compare(a) > 0; }
  friend bool operator>(const wchar_t* a, const CString& b) { return b.Compare(a) < 0; }
  friend bool operator<=(const wchar_t* a, const CString& b) { return b.Compare(a) >= 0; }
  friend bool operator>=(const wchar_t* a, const CString& b) { return b.Compare(a) <= 0; }

 private:
  bool InRange(int i) const { return i >= 0 && static_cast<size_t>(i) < s_.size(); }

  std::wstring s_;
};

// The library's other spellings of the same class.
typedef CString CStringW;
typedef CString CAtlString;

template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
