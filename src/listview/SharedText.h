// A row text that may repeat across rows (a signature): equal texts share
// one immutable, reference-counted copy, found through a pool. A text no
// other row holds costs about what a CString of it did (a pointer in the
// row, the characters and a small header on the heap, one slot in the
// pool). Reads as a wide string; converts to a CString by copy. Null holds
// "". The pool is thread safe; an entry is freed with its last holder.
#pragma once

#include <cstddef>
#include <cwchar>

#include "win/String.h"

namespace qz::rows {

class SharedText {
 public:
  SharedText() noexcept = default;
  explicit SharedText(const wchar_t* text) { Assign(text, text ? std::wcslen(text) : 0); }
  SharedText(const SharedText& other) noexcept;
  SharedText(SharedText&& other) noexcept : m_entry(other.m_entry) { other.m_entry = nullptr; }
  ~SharedText() { Drop(); }

  SharedText& operator=(const SharedText& other) noexcept;
  SharedText& operator=(SharedText&& other) noexcept;
  SharedText& operator=(const wchar_t* text) {
    Assign(text, text ? std::wcslen(text) : 0);
    return *this;
  }
  SharedText& operator=(const CString& text) {
    Assign(text.GetString(), static_cast<size_t>(text.GetLength()));
    return *this;
  }

  const wchar_t* GetString() const noexcept;
  operator const wchar_t*() const noexcept { return GetString(); }  // NOLINT: reads as the CString it replaced
  operator CString() const { return CString(GetString(), GetLength()); }  // NOLINT
  int GetLength() const noexcept;
  bool IsEmpty() const noexcept { return m_entry == nullptr; }
  // Drops white space at both ends (as CString::Trim).
  void Trim();

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept { return a.m_entry == b.m_entry; }
  friend bool operator==(const SharedText& a, const wchar_t* b) noexcept;
  friend bool operator==(const SharedText& a, const CString& b) noexcept { return a == b.GetString(); }

  // Entries in the pool now (tests).
  static size_t PoolSize();

  struct Entry;

 private:
  void Assign(const wchar_t* text, size_t length);
  void Drop() noexcept;
  Entry* m_entry = nullptr;
};

}  // namespace qz::rows
