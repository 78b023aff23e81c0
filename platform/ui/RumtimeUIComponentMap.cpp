/*
 * Keeps the entries in one sorted vector, so the same binary search by name serves both adding and
 * finding.
 */
#include "ui/RumtimeUIComponentMap.h"

#include <algorithm>

namespace {
struct ByName {
  template <class E>
  bool operator()(const E& e, const _bstr_t& name) const {
    return e.name < name;
  }
};
}  // namespace

BOOL CRumtimeUIComponentMap::Add(const _bstr_t& name, CRuntimeUIComponent* record) {
  if (!record || name.length() == 0) return FALSE;
  // lower_bound gives the first entry not less than the name: either the equal entry, which
  // refuses the add, or the very place where inserting keeps the order that later searches rely
  // on.
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), name, ByName());
  if (it != m_entries.end() && it->name == name) return FALSE;
  m_entries.insert(it, Entry{name, record});
  return TRUE;
}

CRuntimeUIComponent* CRumtimeUIComponentMap::Find(LPCWSTR name) const {
  if (!name || !*name) return nullptr;
  _bstr_t key(name);
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key, ByName());
  return (it != m_entries.end() && it->name == key) ? it->record : nullptr;
}

BOOL CRumtimeUIComponentMap::GetAt(int index, _bstr_t* name, CRuntimeUIComponent** record) const {
  if (index < 0 || index >= GetCount()) return FALSE;
  const Entry& e = m_entries[static_cast<size_t>(index)];
  if (name) *name = e.name;
  if (record) *record = e.record;
  return TRUE;
}
