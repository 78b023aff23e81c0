// The process-wide map of component classes by name: each registered class
// has a class record that names it and creates its instances.
#pragma once

#include <vector>

#include "ui/UIInterfaces.h"
#include "win/BStr.h"

class CUIComponentPropertyMap2;

// The record of one component class (a plug-in's registration object
// implements it).
class CRuntimeUIComponent {
 public:
  virtual ~CRuntimeUIComponent() = default;
  // The registered class name.
  virtual _bstr_t GetClassName() = 0;
  // A new instance named with the class, with one reference; null when it
  // cannot be made.
  virtual IUIComponent* CreateInstance() = 0;
  // The class's static property table.
  virtual const CUIComponentPropertyMap2* GetPropertyMap() = 0;
  // Loads the class's skin properties for a skin.
  virtual void LoadClassSkin(LONG skinId) = 0;
};

// Class records by name, kept in key order (UTF-16 code units, as names
// sort on the home platform).
class CRumtimeUIComponentMap {
 public:
  // Adds `record` under `name` (the map does not own records). FALSE for a
  // null or empty name, a null record or a name already present (the first
  // registration stays).
  BOOL Add(const _bstr_t& name, CRuntimeUIComponent* record);
  // The record registered under exactly `name`; null when none.
  CRuntimeUIComponent* Find(LPCWSTR name) const;
  // The entry at `index` in key order; FALSE outside 0..GetCount()-1.
  BOOL GetAt(int index, _bstr_t* name, CRuntimeUIComponent** record) const;
  int GetCount() const { return static_cast<int>(m_entries.size()); }

 private:
  struct Entry {
    _bstr_t name;
    CRuntimeUIComponent* record;
  };
  std::vector<Entry> m_entries;  // sorted by name
};
