// The IM utility library's handle on a contact list component: the two
// list commands the rows ask of it (lay out again, select one row). It
// names no row or list type: rows travel as pointer-sized bag values.
#pragma once

#include "ui/UIInterfaces.h"
#include "ui/XParam.h"
#include "win/ComPtr.h"

class CContactListViewPtr {
 public:
  // Command numbers of the list.
  static constexpr LONG kCmdRecalcLayout = 718;
  static constexpr LONG kCmdSetItemState = 723;
  static constexpr LONG kStateSelected = 2;

  explicit CContactListViewPtr(IUIComponent* list) : m_list(list) {}

  // Lays the list out again (command 718); E_POINTER without a list.
  HRESULT RecalcLayout() const { return Run(kCmdRecalcLayout, nullptr, 0); }
  // Selects the row at `item` (command 723 with "ItemPtr" and "State" 2);
  // E_POINTER without a list.
  HRESULT SeleteItem(const void* item) const { return Run(kCmdSetItemState, item, kStateSelected); }

 private:
  HRESULT Run(LONG command, const void* item, LONG state) const {
    if (!m_list) return E_POINTER;
    CComPtr<IXParam> bag;
    const HRESULT made = CreateXParam(&bag);
    if (FAILED(made) || !bag) return FAILED(made) ? made : E_OUTOFMEMORY;
    if (item) {
      bag->SetInt64(L"ItemPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(item)));
      bag->SetValue(L"State", _variant_t(static_cast<long>(state)));
    }
    return m_list->Execute(command, bag);
  }

  CComPtr<IUIComponent> m_list;
};
