#include "listview/SuperListItemEnum.h"

#include <new>

CSuperListItemEnum* CSuperListItemEnum::_CreateInstance(const ListItemSet* items, IUnknown* owner) {
  if (!items) return nullptr;
  auto* e = new (std::nothrow) CSuperListItemEnum(items, owner);
  if (e) e->InternalAddRef();
  return e;
}

CSuperListItemEnum::CSuperListItemEnum(const ListItemSet* items, IUnknown* owner) : m_items(items), m_owner(owner) {
  if (m_owner) m_owner->AddRef();
}

CSuperListItemEnum::~CSuperListItemEnum() {
  if (m_owner) m_owner->Release();
}

HRESULT CSuperListItemEnum::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IUIObject) || riid == __uuidof(ISuperListItemEnum)) {
    *out = static_cast<ISuperListItemEnum*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

HRESULT CSuperListItemEnum::MoveNext(BOOL* atEnd) {
  if (!atEnd) return E_QZ_INVALIDARG;
  const size_t end = m_items->GetCount();
  if (!m_started) {
    m_started = true;
    m_current = 0;
  } else if (m_current < end) {
    ++m_current;
  }
  *atEnd = m_current >= end;
  return S_OK;
}

HRESULT CSuperListItemEnum::GetCurrent(BOOL addRef, ISuperListItem** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = nullptr;
  if (!m_started || m_current >= m_items->GetCount()) return E_FAIL;
  ISuperListItem* item = m_items->GetAt(m_current);
  if (item && addRef) item->AddRef();
  *out = item;
  return S_OK;
}
