#include "listview/SharedText.h"

#include <atomic>
#include <cstring>
#include <cwchar>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

namespace qz::rows {

// One allocation: this header, then the characters (NUL-terminated).
struct SharedText::Entry {
  std::atomic<long> refs{1};
  uint32_t length = 0;
  size_t hash = 0;

  wchar_t* Chars() { return reinterpret_cast<wchar_t*>(this + 1); }
  const wchar_t* Chars() const { return reinterpret_cast<const wchar_t*>(this + 1); }
  std::wstring_view View() const { return {Chars(), length}; }
};
static_assert(sizeof(SharedText::Entry) % alignof(wchar_t) == 0);

namespace {

using Entry = SharedText::Entry;

Entry* const kTomb = reinterpret_cast<Entry*>(alignof(Entry));

// Open addressing on entry pointers: a slot is all a distinct text costs
// beyond its own block.
struct Pool {
  std::mutex mutex;
  std::vector<Entry*> slots = std::vector<Entry*>(64, nullptr);
  size_t live = 0;
  size_t used = 0;  // live and tombstones

  size_t Mask() const { return slots.size() - 1; }

  Entry* Find(std::wstring_view text, size_t hash) const {
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      Entry* e = slots[i];
      if (!e) return nullptr;
      if (e != kTomb && e->hash == hash && e->View() == text) return e;
    }
  }
  void Insert(Entry* entry) {
    if ((used + 1) * 2 > slots.size()) Rehash(live * 4 + 64 > slots.size() ? slots.size() * 2 : slots.size());
    size_t i = entry->hash & Mask();
    while (slots[i] && slots[i] != kTomb) i = (i + 1) & Mask();
    if (!slots[i]) ++used;
    slots[i] = entry;
    ++live;
  }
  void Erase(Entry* entry) {
    for (size_t i = entry->hash & Mask();; i = (i + 1) & Mask()) {
      if (slots[i] == entry) {
        slots[i] = kTomb;
        --live;
        return;
      }
    }
  }
  void Rehash(size_t size) {
    std::vector<Entry*> old(size, nullptr);
    old.swap(slots);
    used = live = 0;
    for (Entry* e : old) {
      if (e && e != kTomb) Insert(e);
    }
  }
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // outlives every static row
  return *pool;
}

Entry* NewEntry(std::wstring_view text, size_t hash) {
  void* block = ::operator new(sizeof(Entry) + (text.size() + 1) * sizeof(wchar_t));
  auto* e = new (block) Entry;
  e->length = static_cast<uint32_t>(text.size());
  e->hash = hash;
  wchar_t* chars = e->Chars();
  std::wmemcpy(chars, text.data(), text.size());
  chars[text.size()] = L'\0';
  return e;
}

void FreeEntry(Entry* e) {
  e->~Entry();
  ::operator delete(static_cast<void*>(e));
}

}  // namespace

SharedText::SharedText(const SharedText& other) noexcept : m_entry(other.m_entry) {
  // `other` holds a reference, so the count cannot reach zero meanwhile.
  if (m_entry) m_entry->refs.fetch_add(1, std::memory_order_relaxed);
}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
  if (m_entry != other.m_entry) {
    if (other.m_entry) other.m_entry->refs.fetch_add(1, std::memory_order_relaxed);
    Drop();
    m_entry = other.m_entry;
  }
  return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
  if (this != &other) {
    Drop();
    m_entry = other.m_entry;
    other.m_entry = nullptr;
  }
  return *this;
}

const wchar_t* SharedText::GetString() const noexcept { return m_entry ? m_entry->Chars() : L""; }

int SharedText::GetLength() const noexcept { return m_entry ? static_cast<int>(m_entry->length) : 0; }

bool operator==(const SharedText& a, const wchar_t* b) noexcept {
  const std::wstring_view other = b ? std::wstring_view(b) : std::wstring_view();
  return a.m_entry ? a.m_entry->View() == other : other.empty();
}

void SharedText::Trim() {
  if (!m_entry) return;
  // Rows trim at every paint and most texts have nothing to trim: the two
  // ends tell, as one-character strings (held inline, no allocation).
  const wchar_t* chars = m_entry->Chars();
  CString first(chars[0]);
  CString last(chars[m_entry->length - 1]);
  if (!first.Trim().IsEmpty() && !last.Trim().IsEmpty()) return;
  CString trimmed(m_entry->Chars(), static_cast<int>(m_entry->length));
  trimmed.Trim();
  if (static_cast<uint32_t>(trimmed.GetLength()) != m_entry->length) *this = trimmed;
}

void SharedText::Assign(const wchar_t* text, size_t length) {
  const std::wstring_view wanted = text ? std::wstring_view(text, length) : std::wstring_view();
  // The same text again costs one compare and no lock.
  if (m_entry ? m_entry->View() == wanted : wanted.empty()) return;
  Entry* found = nullptr;
  if (!wanted.empty() && wanted.size() <= UINT32_MAX) {
    const size_t hash = std::hash<std::wstring_view>{}(wanted);
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.mutex);
    found = pool.Find(wanted, hash);
    if (found) {
      found->refs.fetch_add(1, std::memory_order_relaxed);
    } else {
      found = NewEntry(wanted, hash);  // copied before our own entry (which `wanted` may view) goes
      pool.Insert(found);
    }
  }
  Drop();
  m_entry = found;
}

void SharedText::Drop() noexcept {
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
  pool.Erase(entry);
  FreeEntry(entry);
}

size_t SharedText::PoolSize() {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> guard(pool.mutex);
  return pool.live;
}

}  // namespace qz::rows
