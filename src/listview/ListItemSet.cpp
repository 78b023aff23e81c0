#include "listview/ListItemSet.h"

#include <algorithm>
#include <utility>

namespace qz::items {
uint64_t g_geometryEpoch = 0;
}  // namespace qz::items

const std::vector<ISuperListItem*>& ListItemSet::NoItems() {
  static const std::vector<ISuperListItem*> none;
  return none;
}

void ListItemSet::Add(ISuperListItem* item) {
  Changed();
  Entries().push_back(item);
  if (item) item->AddRef();
}

bool ListItemSet::InsertAt(size_t index, ISuperListItem* item) {
  if (index > GetCount()) return false;
  Changed();
  std::vector<ISuperListItem*>& items = Entries();
  items.insert(items.begin() + static_cast<ptrdiff_t>(index), item);
  if (item) item->AddRef();
  return true;
}

ISuperListItem* ListItemSet::DetachAt(size_t index) {
  if (index >= GetCount()) return nullptr;
  Changed();
  std::vector<ISuperListItem*>& items = *m_items;
  ISuperListItem* item = items[index];
  items.erase(items.begin() + static_cast<ptrdiff_t>(index));
  return item;
}

ISuperListItem* ListItemSet::ReplaceAt(size_t index, ISuperListItem* item) {
  if (index >= GetCount()) return nullptr;
  Changed();
  if (item) item->AddRef();
  return std::exchange((*m_items)[index], item);
}

ptrdiff_t ListItemSet::IndexOf(const ISuperListItem* item) const {
  const std::vector<ISuperListItem*>& items = Items();
  auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : it - items.begin();
}

bool ListItemSet::Remove(ISuperListItem* item) {
  const ptrdiff_t index = IndexOf(item);
  if (index < 0) return false;
  if (ISuperListItem* old = DetachAt(static_cast<size_t>(index))) old->Release();
  return true;
}

void ListItemSet::Release(std::vector<ISuperListItem*>& items, ISuperListItem* unlinkFrom, bool unlinkAll) {
  for (ISuperListItem* item : items) {
    if (!item) continue;
    if (unlinkAll) {
      item->SetParent(nullptr);
    } else if (unlinkFrom) {
      ISuperListItem* parent = nullptr;
      if (SUCCEEDED(item->GetParent(FALSE, &parent)) && parent == unlinkFrom) item->SetParent(nullptr);
    }
  }
  for (ISuperListItem* item : items) {
    if (item) item->Release();
  }
}

void ListItemSet::Clear() {
  // Taken out first: a row released here may reach this set again.
  Changed();
  std::unique_ptr<std::vector<ISuperListItem*>> items = std::move(m_items);
  if (items) Release(*items, nullptr, m_mode == kClearParents);
}

void ListItemSet::ClearChildrenOf(ISuperListItem* parent) {
  Changed();
  std::unique_ptr<std::vector<ISuperListItem*>> items = std::move(m_items);
  if (items) Release(*items, parent, m_mode == kClearParents);
}

namespace {

// True when `later` must move before `earlier`.
bool GoesBefore(ISuperListItemCompare* cmp, ISuperListItem* later, ISuperListItem* earlier, ULONGLONG param) {
  BOOL first = TRUE;
  cmp->Compare(later, earlier, param, &first);
  return first != FALSE;
}

}  // namespace

void ListItemSet::StableSort(ISuperListItemCompare* cmp, ULONGLONG param) {
  Changed();
  if (!cmp || GetCount() < 2) return;
  std::vector<ISuperListItem*>& entries = *m_items;
  // Rows first, nulls after them; the comparison never sees a null.
  auto rowsEnd = std::stable_partition(entries.begin(), entries.end(), [](ISuperListItem* p) { return p != nullptr; });
  const size_t n = static_cast<size_t>(rowsEnd - entries.begin());
  if (n < 2) return;
  // Bottom-up merge: runs of width 1, 2, 4, ... merged between two buffers.
  std::vector<ISuperListItem*> buffer(n);
  ISuperListItem** src = entries.data();
  ISuperListItem** dst = buffer.data();
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, out = lo;
      while (a < mid && b < hi) {
        // Both runs are read in order; the comparison reads the rows.
        if (a + qz::items::kPrefetchAhead < mid) qz::items::PrefetchRow(src[a + qz::items::kPrefetchAhead]);
        if (b + qz::items::kPrefetchAhead < hi) qz::items::PrefetchRow(src[b + qz::items::kPrefetchAhead]);
        if (GoesBefore(cmp, src[b], src[a], param)) {
          dst[out++] = src[b++];
        } else {
          dst[out++] = src[a++];
        }
      }
      while (a < mid) dst[out++] = src[a++];
      while (b < hi) dst[out++] = src[b++];
    }
    std::swap(src, dst);
  }
  if (src != entries.data()) std::copy(src, src + n, entries.data());
}

size_t ListItemSet::LowerBound(ISuperListItemCompare* cmp, ISuperListItem* item, ULONGLONG param,
                               ptrdiff_t skip) const {
  const std::vector<ISuperListItem*>& items = Items();
  const size_t total = items.size();
  const bool skipping = skip >= 0 && static_cast<size_t>(skip) < total;
  const size_t n = skipping ? total - 1 : total;
  auto at = [&](size_t i) { return items[skipping && i >= static_cast<size_t>(skip) ? i + 1 : i]; };
  size_t first = 0, count = n;
  while (count > 0) {
    const size_t half = count / 2;
    const size_t middle = first + half;
    ISuperListItem* entry = at(middle);
    // A comparison outlasts a load from memory: fetch the rows either next
    // step compares, so that a long list's scattered rows are at hand.
    if (half > 0) __builtin_prefetch(at(first + half / 2));
    if (count - half - 1 > 0) __builtin_prefetch(at(middle + 1 + (count - half - 1) / 2));
    BOOL entryFirst = TRUE;
    if (entry) {
      cmp->Compare(entry, item, param, &entryFirst);
    } else {
      entryFirst = FALSE;
    }
    if (entryFirst) {
      first = middle + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first;
}

void ListItemSet::Move(size_t from, size_t to) {
  if (from >= GetCount() || to >= GetCount() || from == to) return;
  Changed();
  auto base = m_items->begin();
  if (to < from) {
    std::rotate(base + static_cast<ptrdiff_t>(to), base + static_cast<ptrdiff_t>(from),
                base + static_cast<ptrdiff_t>(from) + 1);
  } else {
    std::rotate(base + static_cast<ptrdiff_t>(from), base + static_cast<ptrdiff_t>(from) + 1,
                base + static_cast<ptrdiff_t>(to) + 1);
  }
}
