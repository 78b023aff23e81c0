// The enumerator over a list of rows (an item's children or a list view's
// top level). It keeps a reference to the object that owns the list, so the
// walk stays valid while the enumerator lives, and walks by position, so a
// list that changes during the walk ends the walk early instead of reading
// freed entries.
#pragma once

#include "listview/ListItemSet.h"
#include "ui/UIObject.h"

QZ_DECLARE_IID(ISuperListItemEnum, "{8D1B4C2E-6A3F-4E57-9B10-2C7D5E9A4F32}");

class CSuperListItemEnum : public CUIObjectImpl<CSuperListItemEnum>, public ISuperListItemEnum {
 public:
  // A new enumerator over `items`, which `owner` (may be null when the
  // caller guarantees the list outlives the enumerator) keeps alive; one
  // reference. Null when memory runs out.
  static CSuperListItemEnum* _CreateInstance(const ListItemSet* items, IUnknown* owner);

  HRESULT QueryInterface(REFIID riid, void** out) override;
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return InternalAddRef(); }
  ULONG Release() override { return InternalRelease(); }

  HRESULT MoveNext(BOOL* atEnd) override;
  HRESULT GetCurrent(BOOL addRef, ISuperListItem** out) override;

 private:
  friend class CUIObjectImpl<CSuperListItemEnum>;
  CSuperListItemEnum(const ListItemSet* items, IUnknown* owner);
  ~CSuperListItemEnum() override;

  const ListItemSet* m_items;
  IUnknown* m_owner;
  size_t m_current = 0;
  bool m_started = false;
};
