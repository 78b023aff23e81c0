// An ordered list of rows, each entry holding one reference (entries may be
// null; every walk skips them), kept contiguously so lists of 100,000 rows
// index, sort and reposition cheaply.
//
// The mode says what clearing does besides releasing: mode 0 (the list
// view's top level) first clears each row's parent link; any other mode (10
// for a row's children, 1 for the view's selected and visible snapshots)
// only releases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "listview/SuperListItem.h"

namespace qz::items {
// Moves whenever a row's rectangle or expansion changes or a row list of
// the tree (a view's rows, a row's children) changes, so that what was read
// of the rows' geometry is known current while it stands still. GUI thread.
extern uint64_t g_geometryEpoch;
inline uint64_t GeometryEpoch() { return g_geometryEpoch; }
inline void NoteGeometryChange() { ++g_geometryEpoch; }

// Rows are separate heap objects, and a walk over thousands of them meets
// each one once, rarely still in the cache: asking for a row a few places
// ahead lets its memory arrive while the current one is handled. The first
// two lines of a row hold what the list reads and writes of it (its table,
// rectangle, parent, children, state and expansion). A hint only.
inline void PrefetchRow(const ISuperListItem* item) {
  const char* p = reinterpret_cast<const char*>(item);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
}
// How far ahead a walk asks.
inline constexpr size_t kPrefetchAhead = 8;
}  // namespace qz::items

class ListItemSet {
 public:
  static constexpr int kClearParents = 0;
  static constexpr int kChildren = 10;

  explicit ListItemSet(int mode = kClearParents) : m_mode(mode) {}
  // Clears in the set's mode.
  ~ListItemSet() { Clear(); }
  ListItemSet(const ListItemSet&) = delete;
  ListItemSet& operator=(const ListItemSet&) = delete;

  int GetMode() const { return m_mode; }
  size_t GetCount() const { return m_items ? m_items->size() : 0; }
  bool IsEmpty() const { return GetCount() == 0; }
  // Entry `index` (no reference added); the caller checks the range.
  ISuperListItem* GetAt(size_t index) const { return (*m_items)[index]; }
  // The entries, for walks (no references added).
  const std::vector<ISuperListItem*>& Items() const { return m_items ? *m_items : NoItems(); }

  // Appends `item` (may be null) with a reference.
  void Add(ISuperListItem* item);
  // Inserts at 0..count with a reference; false (nothing taken) past that.
  bool InsertAt(size_t index, ISuperListItem* item);
  // Takes entry `index` out and hands its reference to the caller (null
  // for an empty entry or an index out of range).
  ISuperListItem* DetachAt(size_t index);
  // Puts `item` (may be null, a reference taken) in entry `index` and hands
  // the old entry's reference to the caller. Nothing changes out of range.
  ISuperListItem* ReplaceAt(size_t index, ISuperListItem* item);
  // The first entry holding `item`, or -1.
  ptrdiff_t IndexOf(const ISuperListItem* item) const;
  bool Contains(const ISuperListItem* item) const { return IndexOf(item) >= 0; }
  // Removes the first entry holding `item` and releases it; false when
  // there is none.
  bool Remove(ISuperListItem* item);
  // Releases every entry (mode 0: clearing each row's parent link first).
  void Clear();
  // Releases every entry; rows whose parent link is `parent` lose it first,
  // in any mode (for a parent letting its children go).
  void ClearChildrenOf(ISuperListItem* parent);

  // Stable merge sort. Entry b goes before an earlier entry a only when
  // cmp->Compare(b, a) leaves its out value set, so a less-than comparison
  // keeps equal rows in order; a comparison that writes nothing reverses a
  // two-entry list. Null entries go to the end and are never compared.
  void StableSort(ISuperListItemCompare* cmp, ULONGLONG param);
  // Where `item` belongs in the sorted list, ignoring entry `skip` (-1:
  // none): the first entry that Compare(entry, item) does not put first.
  // Null entries count as after every row.
  size_t LowerBound(ISuperListItemCompare* cmp, ISuperListItem* item, ULONGLONG param, ptrdiff_t skip) const;
  // Moves entry `from` so that it ends up at `to` (both in range), moving
  // only the entries between.
  void Move(size_t from, size_t to);

 private:
  void Release(std::vector<ISuperListItem*>& items, ISuperListItem* unlinkFrom, bool unlinkAll);
  // Snapshots (mode 1) hold rows without placing them.
  void Changed() const {
    if (m_mode != 1) qz::items::NoteGeometryChange();
  }
  static const std::vector<ISuperListItem*>& NoItems();
  std::vector<ISuperListItem*>& Entries() {
    if (!m_items) m_items = std::make_unique<std::vector<ISuperListItem*>>();
    return *m_items;
  }
  // Allocated with the first entry: most rows have no children.
  std::unique_ptr<std::vector<ISuperListItem*>> m_items;
  int m_mode;
};
