// Row texts that many rows hold alike (status and badge image paths, tips,
// colour names): one pooled, reference-counted copy per distinct text, so
// a row holds one pointer rather than its own string. Reads as a const
// CString& or a wide string, as the CString the rows held before; null
// holds "". Copies share; assigning a text looks it up in the pool. The
// pool is thread safe; an entry is freed with its last holder.
#pragma once

#include <atomic>

#include "win/String.h"

namespace qz::rows {

class PooledText {
 public:
  PooledText() noexcept = default;
  explicit PooledText(const wchar_t* text) { Assign(text); }
  PooledText(const PooledText& other) noexcept;
  PooledText(PooledText&& other) noexcept : m_entry(other.m_entry) { other.m_entry = nullptr; }
  ~PooledText() { Drop(); }

  PooledText& operator=(const PooledText& other) noexcept;
  PooledText& operator=(PooledText&& other) noexcept;
  PooledText& operator=(const wchar_t* text) {
    Assign(text);
    return *this;
  }
  PooledText& operator=(const CString& text) {
    Assign(text.GetString(), text.GetLength());
    return *this;
  }

  const CString& Get() const noexcept;
  operator const CString&() const noexcept { return Get(); }  // NOLINT: reads as the CString it replaced
  operator const wchar_t*() const noexcept { return Get().GetString(); }  // NOLINT
  const wchar_t* GetString() const noexcept { return Get().GetString(); }
  bool IsEmpty() const noexcept { return m_entry == nullptr; }
  int GetLength() const noexcept { return Get().GetLength(); }

  // Equal texts share one entry, so equality is one pointer compare.
  friend bool operator==(const PooledText& a, const PooledText& b) noexcept { return a.m_entry == b.m_entry; }
  friend bool operator==(const PooledText& a, const CString& b) noexcept { return a.Get() == b; }
  friend bool operator==(const PooledText& a, const wchar_t* b) noexcept { return a.Get() == b; }

  // Entries in the pool now (tests).
  static size_t PoolSize();

 private:
  struct Entry;
  void Assign(const wchar_t* text, int length = -1);
  void Drop() noexcept;
  Entry* m_entry = nullptr;
};

}  // namespace qz::rows
