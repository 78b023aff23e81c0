// A list most rows leave empty (their notify icons): one pointer in the
// row, the elements allocated with the first one. Reads and writes as the
// vector it stands for; iterators are plain pointers and, as a vector's,
// are invalidated by adding.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace qz::rows {

template <class T>
class LazyList {
 public:
  using value_type = T;
  using size_type = size_t;
  using iterator = T*;
  using const_iterator = const T*;

  LazyList() noexcept = default;
  LazyList(std::initializer_list<T> items) { *this = items; }
  LazyList(const LazyList& other) { *this = other; }
  LazyList(LazyList&&) noexcept = default;
  LazyList& operator=(const LazyList& other) {
    if (this != &other) Assign(other.begin(), other.end());
    return *this;
  }
  LazyList& operator=(LazyList&&) noexcept = default;
  LazyList& operator=(std::initializer_list<T> items) {
    Assign(items.begin(), items.end());
    return *this;
  }

  size_t size() const noexcept { return m_items ? m_items->size() : 0; }
  bool empty() const noexcept { return size() == 0; }
  T* begin() noexcept { return m_items ? m_items->data() : nullptr; }
  T* end() noexcept { return begin() + size(); }
  const T* begin() const noexcept { return m_items ? m_items->data() : nullptr; }
  const T* end() const noexcept { return begin() + size(); }
  T& operator[](size_t i) { return (*m_items)[i]; }
  const T& operator[](size_t i) const { return (*m_items)[i]; }
  T& front() { return m_items->front(); }
  const T& front() const { return m_items->front(); }
  T& back() { return m_items->back(); }
  const T& back() const { return m_items->back(); }

  void push_back(const T& item) { Items().push_back(item); }
  void push_back(T&& item) { Items().push_back(std::move(item)); }
  template <class... A>
  T& emplace_back(A&&... args) {
    return Items().emplace_back(std::forward<A>(args)...);
  }
  T* erase(const T* at) {
    const size_t index = static_cast<size_t>(at - begin());
    m_items->erase(m_items->begin() + static_cast<ptrdiff_t>(index));
    return begin() + index;
  }
  // Clearing gives the storage back: an emptied list costs what a new one does.
  void clear() noexcept { m_items.reset(); }

 private:
  std::vector<T>& Items() {
    if (!m_items) m_items = std::make_unique<std::vector<T>>();
    return *m_items;
  }
  void Assign(const T* first, const T* last) {
    if (first == last) {
      clear();
    } else {
      Items().assign(first, last);
    }
  }
  std::unique_ptr<std::vector<T>> m_items;
};

}  // namespace qz::rows
