#include "listview/PooledText.h"

#include <mutex>
#include <string_view>
#include <unordered_map>

namespace qz::rows {

struct PooledText::Entry {
  explicit Entry(std::wstring_view t) : text(t) {}
  CString text;
  std::atomic<long> refs{1};
};

namespace {

struct Pool {
  std::mutex mutex;
  // Keys view the entries' own texts.
  std::unordered_map<std::wstring_view, void*> entries;
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // outlives every static row
  return *pool;
}

const CString& EmptyText() {
  static const CString* empty = new CString;
  return *empty;
}

}  // namespace

PooledText::PooledText(const PooledText& other) noexcept : m_entry(other.m_entry) {
  // `other` holds a reference, so the count cannot reach zero meanwhile.
  if (m_entry) m_entry->refs.fetch_add(1, std::memory_order_relaxed);
}

PooledText& PooledText::operator=(const PooledText& other) noexcept {
  if (m_entry != other.m_entry) {
    if (other.m_entry) other.m_entry->refs.fetch_add(1, std::memory_order_relaxed);
    Drop();
    m_entry = other.m_entry;
  }
  return *this;
}

PooledText& PooledText::operator=(PooledText&& other) noexcept {
  if (this != &other) {
    Drop();
    m_entry = other.m_entry;
    other.m_entry = nullptr;
  }
  return *this;
}

const CString& PooledText::Get() const noexcept { return m_entry ? m_entry->text : EmptyText(); }

void PooledText::Assign(const wchar_t* text, int length) {
  const std::wstring_view wanted =
      !text ? std::wstring_view() : length < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<size_t>(length));
  // The same text again costs one compare and no lock.
  if (m_entry ? std::wstring_view(m_entry->text.GetString(), static_cast<size_t>(m_entry->text.GetLength())) == wanted
              : wanted.empty()) {
    return;
  }
  Entry* found = nullptr;
  if (!wanted.empty()) {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.mutex);
    auto it = pool.entries.find(wanted);
    if (it != pool.entries.end()) {
      found = static_cast<Entry*>(it->second);
      found->refs.fetch_add(1, std::memory_order_relaxed);
    } else {
      found = new Entry(wanted);  // `wanted` may view our own entry: copied before it is dropped
      pool.entries.emplace(std::wstring_view(found->text.GetString(), static_cast<size_t>(found->text.GetLength())),
                           found);
    }
  }
  Drop();
  m_entry = found;
}

void PooledText::Drop() noexcept {
  Entry* entry = m_entry;
  if (!entry) return;
  m_entry = nullptr;
  // Not the last holder: no lock.
  for (long n = entry->refs.load(std::memory_order_relaxed); n > 1;) {
    if (entry->refs.compare_exchange_weak(n, n - 1, std::memory_order_acq_rel)) return;
  }
  // Counts fall to zero only under the lock, so a lookup never revives a
  // dying entry.
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.mutex);
  if (entry->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  pool.entries.erase(std::wstring_view(entry->text.GetString(), static_cast<size_t>(entry->text.GetLength())));
  delete entry;
}

size_t PooledText::PoolSize() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.mutex);
  return pool.entries.size();
}

}  // namespace qz::rows
