// The list view's model: properties, item sets, selection, commands, the
// message table and the end of the window.
#include "listview/SuperListView.h"
#include "listview/ItemAccess.h"

#include <cwchar>
#include <cwctype>
#include <new>

#include "frame/CoreAccess.h"
#include "frame/VariantHelpers.h"
#include "listview/SuperListItemEnum.h"
#include "listview/SuperListItemHelpers.h"
#include "ui/XParamXml.h"
#include "win/ComError.h"

namespace {

using qz::ui::UIGlobalPropertyId;

// ---- bag reads --------------------------------------------------------------------------------
// Each needs a bag: reading from null throws E_POINTER before the command
// changes anything.
bool ReadValue(IXParam* bag, LPCWSTR name, _variant_t* out) {
  if (!bag) throw _com_error(E_POINTER);
  if (FAILED(bag->GetValue(name, out))) return false;
  // An empty or null variant counts as missing, so the readers below return their default instead
  // of converting it to 0.
  return out->vt != VT_EMPTY && out->vt != VT_NULL;
}

LONGLONG ReadInt64(IXParam* bag, LPCWSTR name, LONGLONG def = 0) {
  _variant_t v;
  if (!ReadValue(bag, name, &v)) return def;
  // A 64-bit value is taken as it is; other types go through VariantChangeType, so a long or
  // decimal text works too, and a value that does not convert gives the default.
  if (v.vt == VT_I8) return v.llVal;
  _variant_t converted;
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_I8))) return def;
  return converted.llVal;
}

// Pointers travel in a bag as 64-bit integers and a missing entry reads as null. No reference is
// taken here: the pointer is borrowed from whoever filled the bag, and a handler that may drop the
// row must hold it itself.
template <class T>
T* ReadPtr(IXParam* bag, LPCWSTR name) {
  return reinterpret_cast<T*>(static_cast<intptr_t>(ReadInt64(bag, name)));
}

LONG ReadLong(IXParam* bag, LPCWSTR name, LONG def) {
  _variant_t v;
  if (!ReadValue(bag, name, &v)) return def;
  return VariantToLong(v);
}

bool ReadBool(IXParam* bag, LPCWSTR name, bool def) {
  _variant_t v;
  if (!ReadValue(bag, name, &v)) return def;
  return VariantToBool(v);
}

CString ReadString(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  if (!ReadValue(bag, name, &v)) return CString();
  return VariantToCString(v);
}

void WritePtr(IXParam* bag, LPCWSTR name, const void* p) {
  ThrowIfFailed(bag->SetInt64(name, static_cast<LONGLONG>(reinterpret_cast<intptr_t>(p))));
}

void WriteLong(IXParam* bag, LPCWSTR name, LONG value) { ThrowIfFailed(bag->SetValue(name, _variant_t(value))); }

// Stores the value as VT_INT where WriteLong stores VT_I4, a difference that a reader testing the
// variant type will see. A plain VARIANT is enough because an int owns nothing that would need
// clearing.
void WriteInt(IXParam* bag, LPCWSTR name, int value) {
  VARIANT v;
  v.vt = VT_INT;
  v.intVal = value;
  ThrowIfFailed(bag->SetValue(name, v));
}

// Decimal text as the notify id of command 707: leading blanks, one sign,
// digits up to the first other character; clamped instead of overflowing.
int ParseDecimal(LPCWSTR text) {
  while (*text && iswspace(static_cast<wint_t>(*text))) ++text;
  bool negative = false;
  if (*text == L'+' || *text == L'-') negative = *text++ == L'-';
  long long value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    value = value * 10 + (*text - L'0');
    // Capping on every digit keeps the next multiplication by ten far from overflow. The cap is
    // one above the largest int so that the smallest int stays reachable: "-99999999999" gives
    // -2147483648, "99999999999" is cut to 2147483647 below, and "12ab" gives 12.
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) value = 2147483647LL;
  return static_cast<int>(value);
}

// Overwrites the variant without clearing it, so the caller must pass one that owns nothing.
LONG BoolVariant(VARIANT* v, bool value) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_BOOL;
  v->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace

static CRuntimeUIComponentImpl<CSuperListView> s_registerSuperListView;

void CSuperListView::AddClassProperties(CUIComponentPropertyMap2& map) {
  using namespace qz::ui;
  map.Add(UIPROP_LAYOUTMODE, &CSuperListView::GetLayoutMode, &CSuperListView::SetLayoutMode);
  map.Add(UIPROP_CTRLMULTISELECT, &CSuperListView::GetCtrlMultiSelect, &CSuperListView::SetCtrlMultiSelect);
  map.Add(UIPROP_NOCLICKSELECT, &CSuperListView::GetNoClickSelect, &CSuperListView::SetNoClickSelect);
  map.Add(UIPROP_SHOWCHECKBOX, &CSuperListView::GetShowCheckBox, &CSuperListView::SetShowCheckBox);
  map.Add(UIPROP_CHECKBOXIMAGE, &CSuperListView::GetCheckBoxImage, &CSuperListView::SetCheckBoxImage);
  // The null setter makes the count read-only; it follows from m_selected.
  map.Add(UIPROP_SELECTEDCOUNT, UIPropGetOf(&CSuperListView::GetSelectedCount), nullptr);
  map.Add(UIPROP_ENABLEITEMDRAG, &CSuperListView::GetEnableItemDrag, &CSuperListView::SetEnableItemDrag);
  map.Add(UIPROP_DISABLEDROP, &CSuperListView::GetDisableDrop, &CSuperListView::SetDisableDrop);
}

CSuperListView::CSuperListView() : m_checkBoxImage(CResImageObject::_CreateInstance()) { AddType(SLV_DRAG_TYPE); }

CSuperListView::~CSuperListView() {
  CancelDrag();  // while FreeDragData is still this class's
  if (!m_items.IsEmpty()) RemoveAllItem();
  // The member is emptied before the Release, so code that the Release runs and that looks back at
  // the view finds null instead of a dying object. The same pattern is used for the hover row.
  if (m_binding) std::exchange(m_binding, nullptr)->Release();
  if (m_hoverItem) std::exchange(m_hoverItem, nullptr)->Release();
  if (m_checkBoxImage) m_checkBoxImage->Release();
  ReleaseTipsAndEditor();
}

// ---- properties -------------------------------------------------------------------------------------

LONG CSuperListView::GetLayoutMode(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_I4;
  v->lVal = m_layoutMode;
  return S_OK;
}
// Converted to a long, so a skin's text "2" or a short works; a value that
// does not convert is ignored.
LONG CSuperListView::SetLayoutMode(VARIANT v) {
  _variant_t converted;
  if (SUCCEEDED(VariantChangeType(&converted, &v, 0, VT_I4))) {
    m_layoutMode = converted.lVal;
    MarkDirty();
  }
  return S_OK;
}
LONG CSuperListView::GetCtrlMultiSelect(VARIANT* v) { return BoolVariant(v, m_ctrlMultiSelect); }
LONG CSuperListView::SetCtrlMultiSelect(VARIANT v) {
  m_ctrlMultiSelect = VariantToBool(v);
  return S_OK;
}
LONG CSuperListView::GetNoClickSelect(VARIANT* v) { return BoolVariant(v, m_noClickSelect); }
LONG CSuperListView::SetNoClickSelect(VARIANT v) {
  m_noClickSelect = VariantToBool(v);
  return S_OK;
}
LONG CSuperListView::GetShowCheckBox(VARIANT* v) { return BoolVariant(v, m_showCheckBox); }
LONG CSuperListView::SetShowCheckBox(VARIANT v) {
  m_showCheckBox = VariantToBool(v);
  return S_OK;
}
LONG CSuperListView::GetCheckBoxImage(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  // The _variant_t allocates the string and Detach passes it to the caller, who clears it; without
  // the Detach it would be freed on return.
  _variant_t value(m_checkBoxImage ? m_checkBoxImage->GetImageFile() : L"");
  *v = value.Detach();
  return S_OK;
}
LONG CSuperListView::SetCheckBoxImage(VARIANT v) {
  // Only a string variant is taken as a path. Another type, or a null string, is passed on as
  // empty text without any conversion.
  const LPCWSTR file = (v.vt == VT_BSTR && v.bstrVal) ? v.bstrVal : L"";
  if (m_checkBoxImage) m_checkBoxImage->SetXImage(file, FALSE, FALSE, 1);
  return S_OK;
}
LONG CSuperListView::GetSelectedCount(VARIANT* v) {
  if (!v) return E_QZ_INVALIDARG;
  v->vt = VT_I4;
  v->lVal = static_cast<LONG>(m_selected.GetCount());
  return S_OK;
}
LONG CSuperListView::GetEnableItemDrag(VARIANT* v) { return BoolVariant(v, m_enableItemDrag); }
LONG CSuperListView::SetEnableItemDrag(VARIANT v) {
  m_enableItemDrag = VariantToBool(v);
  return S_OK;
}
LONG CSuperListView::GetDisableDrop(VARIANT* v) { return BoolVariant(v, m_disableDrop); }
LONG CSuperListView::SetDisableDrop(VARIANT v) {
  m_disableDrop = VariantToBool(v);
  return S_OK;
}

// ---- item sets ----------------------------------------------------------------------------------------

void CSuperListView::AppendSelected(ISuperListItem* item) {
  // Keeps a row in the set at most once, in order of selection. The order matters because
  // GetFocusItem reports the first entry as the focus row.
  if (!m_selected.Contains(item)) m_selected.Add(item);
}

HRESULT CSuperListView::AddItem(ISuperListItem* parent, ISuperListItem* item) {
  if (!item) return E_QZ_INVALIDARG;
  if (parent) {
    parent->AddChild(item);
  } else {
    m_items.Add(item);
  }
  // A row may arrive with its selected flag already set. It has to join m_selected here, or the
  // selected count and ClearSelection would pass it over.
  if (StateOf(item) & SLIS_SELECTED) AppendSelected(item);
  MarkDirty();
  return S_OK;
}

HRESULT CSuperListView::InsertItem(ISuperListItem* parent, ISuperListItem* item, int index) {
  if (!item) return E_QZ_INVALIDARG;
  HRESULT hr;
  if (parent) {
    hr = parent->InsertChild(index, item);
  } else {
    // The sign is tested before the cast, since -1 would turn into a huge size_t. Command 716 uses
    // -1 for a missing index, so a top-level insert without one fails with E_FAIL.
    hr = (index >= 0 && m_items.InsertAt(static_cast<size_t>(index), item)) ? S_OK : E_FAIL;
  }
  if (SUCCEEDED(hr) && (StateOf(item) & SLIS_SELECTED)) AppendSelected(item);
  MarkDirty();
  return hr;
}

void CSuperListView::RemoveItem(ISuperListItem* item) {
  if (!item) return;
  CComPtr<ISuperListItem> hold(item);  // the sets below may hold the last reference
  // The parent is read before SetParent clears it; read afterwards it would be null and a child
  // would be looked for among the top-level rows.
  ISuperListItem* parent = ParentOf(item);
  item->SetParent(nullptr);
  if (parent) {
    parent->RemoveChild(item);
  } else {
    m_items.Remove(item);
  }
  m_selected.Remove(item);
  m_flashing.Remove(item);
  MarkDirty();
}

// Both ways of removing leave exactly one reference in removed: GetChild adds one when asked with
// TRUE, and DetachAt hands over the one the set held. That reference keeps the row alive while it
// leaves the selection and flashing sets and is released once at the end. An index out of range at
// the top level removes nothing.
void CSuperListView::RemoveItemAt(ISuperListItem* parent, int index) {
  ISuperListItem* removed = nullptr;
  if (parent) {
    ISuperListItem* child = nullptr;
    if (SUCCEEDED(parent->GetChild(index, TRUE, &child)) && child && SUCCEEDED(parent->RemoveChildAt(index))) {
      removed = child;
    } else if (child) {
      // The parent refused the removal, so only the reference that GetChild added is given back.
      child->Release();
    }
  } else if (index >= 0 && static_cast<size_t>(index) < m_items.GetCount()) {
    removed = m_items.DetachAt(static_cast<size_t>(index));
    // A row that left the top level must not point at a parent that may go.
    if (removed) removed->SetParent(nullptr);
  }
  if (removed) {
    m_selected.Remove(removed);
    m_flashing.Remove(removed);
    removed->Release();
  }
  MarkDirty();
}

HRESULT CSuperListView::RemoveAllItem() {
  m_items.Clear();
  m_selected.Clear();
  m_flashing.Clear();
  MarkDirty();
  return S_OK;
}

// The returned row is borrowed unless addRef is set, in which case the caller releases it. An
// index out of range at the top level gives null.
ISuperListItem* CSuperListView::GetItem(ISuperListItem* parent, int index, bool addRef) {
  ISuperListItem* item = nullptr;
  if (parent) {
    parent->GetChild(index, addRef ? TRUE : FALSE, &item);
    return item;
  }
  if (index < 0 || static_cast<size_t>(index) >= m_items.GetCount()) return nullptr;
  item = m_items.GetAt(static_cast<size_t>(index));
  if (item && addRef) item->AddRef();
  return item;
}

ISuperListItem* CSuperListView::FindItem(ISuperListItem* parent, LPCWSTR name, bool addRef) {
  ISuperListItem* item = nullptr;
  if (parent) {
    parent->FindChild(name, addRef ? TRUE : FALSE, &item);
    return item;
  }
  // A null name and a row without a name are both compared as empty text, so neither reaches
  // wcscmp as null. The comparison is exact and case-sensitive, and without a parent it covers the
  // top-level rows only, not their descendants.
  const LPCWSTR wanted = name ? name : L"";
  for (ISuperListItem* candidate : m_items.Items()) {
    if (!candidate) continue;
    CComBSTR itemName;
    candidate->GetItemName(&itemName);
    if (wcscmp(itemName.m_str ? itemName.m_str : L"", wanted) == 0) {
      if (addRef) candidate->AddRef();
      return candidate;
    }
  }
  return nullptr;
}

int CSuperListView::GetItemCount(ISuperListItem* parent) {
  if (!parent) return static_cast<int>(m_items.GetCount());
  int count = 0;
  parent->GetChildCount(&count);
  return count;
}

HRESULT CSuperListView::SortItems(ISuperListItemCompare* cmp, ISuperListItem* parent, ULONGLONG param, bool recurse,
                                  bool recalc) {
  if (!cmp) return E_QZ_INVALIDARG;
  HRESULT hr = S_OK;
  if (parent) {
    hr = parent->SortChildren(cmp, param, recurse ? 1 : 0);
  } else {
    // The sort is stable, so rows that compare equal keep their present order. With recurse set,
    // each top-level row that has children then sorts its own subtree with the same comparer and
    // parameter.
    m_items.StableSort(cmp, param);
    if (recurse) {
      for (ISuperListItem* item : m_items.Items()) {
        if (item && GetItemCount(item) > 0) item->SortChildren(cmp, param, 1);
      }
    }
  }
  if (SUCCEEDED(hr) && recalc) RecalcLayout(1);
  return hr;
}

// Puts one row in its sorted place without sorting the rest, so the other rows must already be in
// the order of cmp and param for the search to find the right spot.
HRESULT CSuperListView::AdjustChildItemPosition(ISuperListItemCompare* cmp, ISuperListItem* parent,
                                                ISuperListItem* item, ULONGLONG param) {
  if (!cmp || !item) return E_QZ_INVALIDARG;
  if (parent) return parent->AdjustChildPosition(cmp, item, param);
  CComPtr<ISuperListItem> hold(item);
  const ptrdiff_t index = m_items.IndexOf(item);
  // A row already in the set is moved, with its present index given to the search; -1 stands for a
  // row that is not in the set yet, which is then inserted.
  if (index >= 0) {
    m_items.Move(static_cast<size_t>(index), m_items.LowerBound(cmp, item, param, index));
  } else {
    m_items.InsertAt(m_items.LowerBound(cmp, item, param, -1), item);
  }
  return S_OK;
}

HRESULT CSuperListView::EnumItems(ISuperListItemEnum** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = CSuperListItemEnum::_CreateInstance(&m_items, static_cast<IUnknown*>(Self()));
  return *out ? S_OK : E_FAIL;
}

HRESULT CSuperListView::EnumVisibleItems(ISuperListItemEnum** out) {
  if (!out) return E_QZ_INVALIDARG;
  // The enumerator gets the address of m_visible, so the set is a member and not a local, and each
  // call refills it from scratch.
  m_visible.Clear();
  const RECT view = ListViewRect();
  const auto& items = m_items.Items();
  for (size_t i = qz::items::FirstChildAt(m_items, view.top); i < items.size(); ++i) {
    ISuperListItem* item = items[i];
    if (!item) continue;
    RECT r{};
    item->GetVisibleRect(TRUE, &r);
    // The bounds are half-open. With a view from 100 to 200, a row ending at 100 is passed over
    // and one starting at 200 ends the loop, as the rows after it lie lower still.
    if (r.bottom <= view.top) continue;
    if (r.top >= view.bottom) break;
    m_visible.Add(item);
    item->GetChildrenInRect(&view, &m_visible);
  }
  *out = CSuperListItemEnum::_CreateInstance(&m_visible, static_cast<IUnknown*>(Self()));
  return *out ? S_OK : E_FAIL;
}

// ---- selection ------------------------------------------------------------------------------------------

void CSuperListView::ClearSelection() {
  for (ISuperListItem* item : m_selected.Items()) {
    // The mask keeps bits 0x40 and 0x80 and drops all others, not just the selected one: state
    // 0x43 becomes 0x40. The set is emptied only after the loop, so it still holds the rows while
    // their states change.
    if (item) item->SetState(Self(), StateOf(item) & 0xC0);
  }
  m_selected.Clear();
  if (m_hWnd) Invalidate();
}

void CSuperListView::SelectItem(ISuperListItem* item) {
  // Held first, because the selection set emptied by ClearSelection may own the last reference to
  // this very row. A null item just clears the selection.
  CComPtr<ISuperListItem> hold(item);
  ClearSelection();
  if (!item) return;
  item->SetState(Self(), StateOf(item) | SLIS_SELECTED);
  AppendSelected(item);
  EnsureVisible(item, 1, 1, 0);
}

HRESULT CSuperListView::SetItemState(ISuperListItem* item, UINT state, bool singleSel) {
  if (!item) return E_QZ_INVALIDARG;
  CComPtr<ISuperListItem> hold(item);
  // Comes before the comparison of states, so selecting a row that is already selected still
  // scrolls it into view.
  if (state & SLIS_SELECTED) EnsureVisible(item, 1, 1, 0);
  const UINT old = StateOf(item);
  if (old == state) return S_OK;
  item->SetState(Self(), state);
  const bool wasSelected = (old & SLIS_SELECTED) != 0;
  const bool isSelected = (state & SLIS_SELECTED) != 0;
  if (wasSelected && !isSelected) {
    m_selected.Remove(item);
  } else if (!wasSelected && isSelected) {
    // Cleared before the row is appended: it is not in m_selected yet, so ClearSelection cannot
    // strip the state it has just been given.
    if (singleSel) ClearSelection();
    AppendSelected(item);
  } else if (wasSelected && isSelected && singleSel) {
    // ClearSelection would also unselect this row, so the others are taken out one at a time.
    // Going backward keeps the indices still to be visited valid after a DetachAt: from {A, B, C}
    // with B kept, C goes at 2, B is skipped, A goes at 0 and {B} remains.
    for (size_t i = m_selected.GetCount(); i-- > 0;) {
      ISuperListItem* other = m_selected.GetAt(i);
      if (other == item) continue;
      if (other) other->SetState(Self(), StateOf(other) & 0xC0);
      // DetachAt gives up the set's reference, so it has to be released here.
      if (ISuperListItem* gone = m_selected.DetachAt(i)) gone->Release();
    }
  }
  return S_OK;
}

HRESULT CSuperListView::GetFocusItem(bool addRef, ISuperListItem** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = nullptr;
  if (m_selected.IsEmpty()) return E_FAIL;
  // There is no focus row apart from the selection: the earliest selected row still in the set
  // stands for it, and an empty selection fails with a null result.
  ISuperListItem* item = m_selected.GetAt(0);
  if (!item) return E_FAIL;
  if (addRef) item->AddRef();
  *out = item;
  return S_OK;
}

// ---- binding and colours ----------------------------------------------------------------------------

HRESULT CSuperListView::AttachDataBinding(ILVDataBinding* binding, ILVDataSourse* source, const CString& name) {
  // The new binding is held before the old one goes, so re-attaching the
  // binding already held does not destroy it on the way.
  if (binding) binding->AddRef();
  // The member is null while the old binding ends, so a call back into the view in that time finds
  // no binding. DestroyDataBind comes before the Release because the Release may destroy the
  // object.
  if (ILVDataBinding* old = std::exchange(m_binding, nullptr)) {
    old->DestroyDataBind();
    old->Release();
  }
  m_binding = binding;
  // Started only once m_binding is set, so a binding that calls back while starting finds itself
  // attached.
  if (m_binding) m_binding->StartDataBind(source, this, name);
  return S_OK;
}

void CSuperListView::SetBackgroundColor(LPCWSTR color) {
  for (size_t i = 0; i < m_items.GetCount(); ++i) {
    if (ISuperListItem* item = m_items.GetAt(i)) item->SetBackgroundColor(color);
  }
  if (!m_items.IsEmpty() && m_hWnd) Invalidate();
}

// ---- commands ------------------------------------------------------------------------------------------------

BOOL CSuperListView::ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) {
  // Stands in for the result when the caller passes none, so the code below can write hr without
  // testing for null.
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  CComPtr<IUIComponent> self(Self());  // a handler may release the last outside reference
  try {
    switch (command) {
      // This list must match the cases of ExecuteCommand: a number handled there but absent here
      // goes to the framework base and never reaches its case.
      case 129: case 706: case 707: case 708: case 709: case 710: case 711: case 712: case 713: case 714:
      case 715: case 716: case 717: case 718: case 719: case 720: case 721: case 722: case 723: case 724:
      case 777: case 778: case 1005: case 1030: case 1160: case 1161: case 1212: case 1221:
        hr = ExecuteCommand(command, bag);
        return SUCCEEDED(hr);
      default:
        break;
    }
    const BOOL handled = CWTLWindowComponentImpl<CSuperListView>::ProcessExecuteCommand(command, bag, &hr);
    // A base that returns FALSE but leaves a success code still counts as having handled the
    // command. As hr starts as E_FAIL, a base that does not touch it gives FALSE.
    return handled ? TRUE : SUCCEEDED(hr);
  } catch (const _com_error& e) {
    // Exceptions end here as result codes. This is also how a null bag, which the read helpers
    // answer with a throw, reaches the caller as E_POINTER.
    hr = e.Error();
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  } catch (...) {
    hr = E_FAIL;
  }
  return FALSE;
}

HRESULT CSuperListView::ExecuteCommand(LONG command, IXParam* bag) {
  switch (command) {
    case 129:
      return S_OK;
    case 706:
      return AddItem(ReadPtr<ISuperListItem>(bag, L"ParentItemPtr"), ReadPtr<ISuperListItem>(bag, L"ItemPtr"));
    case 707: {
      const LONG which = ReadLong(bag, L"Command", 0);
      const LONG param = ReadLong(bag, L"Param", 0);
      const CString text = ReadString(bag, L"StringParam");
      // All three values are read first, but only sub-command 16 changes anything; others succeed
      // without effect.
      if (which != 16) return S_OK;
      if (text.IsEmpty()) return E_FAIL;
      // The window handle comes as a 32-bit long and is sign-extended to pointer size. That loses
      // nothing, since Windows keeps only 32 significant bits in a handle even in 64-bit
      // processes.
      m_notifyWindow = reinterpret_cast<HWND>(static_cast<intptr_t>(param));
      m_notifyId = ParseDecimal(text.GetString());
      return S_OK;
    }
    case 708:
    case 709: {
      if (!bag) return E_QZ_INVALIDARG;
      ISuperListItemEnum* e =
          CSuperListItemEnum::_CreateInstance(command == 708 ? &m_items : &m_selected, static_cast<IUnknown*>(Self()));
      if (!e) return E_FAIL;
      const HRESULT hr = bag->SetInt64(L"EnumPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(e)));
      // Once stored, the enumerator's reference belongs to whoever reads EnumPtr from the bag, so
      // it is released here only when storing it failed.
      if (FAILED(hr)) e->Release();
      return FAILED(hr) ? hr : S_OK;
    }
    case 710: {
      const LONG flag = ReadLong(bag, L"Flag", 0);
      ISuperListItem* item = ReadPtr<ISuperListItem>(bag, L"ItemPtr");
      if (!item) return E_QZ_INVALIDARG;
      return BeginRename(item, flag) ? S_OK : E_FAIL;
    }
    case 711:
      m_tooltipsEnabled = ReadLong(bag, L"Enabled", 1) != 0;
      return S_OK;
    case 712: {
      ISuperListItem* parent = ReadPtr<ISuperListItem>(bag, L"ParentItemPtr");
      const CString name = ReadString(bag, L"strName");
      const LONG index = ReadLong(bag, L"Item", -1);
      const bool addRef = ReadBool(bag, L"AddRef", false);
      ISuperListItem* found = nullptr;
      // A name takes precedence over an index, and the index counts only when no name was given.
      // With neither, nothing is found.
      if (!name.IsEmpty()) {
        found = FindItem(parent, name.GetString(), addRef);
      } else if (index >= 0) {
        found = GetItem(parent, index, addRef);
      }
      // Written on failure too, so the bag holds null and not a pointer left from an earlier call.
      // When AddRef was set, the reader of ItemPtr owns a reference.
      WritePtr(bag, L"ItemPtr", found);
      return found ? S_OK : E_FAIL;
    }
    case 713:
      WriteLong(bag, L"ItemCount", GetItemCount(ReadPtr<ISuperListItem>(bag, L"ParentItemPtr")));
      return S_OK;
    case 714: {
      if (!bag) return E_QZ_INVALIDARG;
      RECT r{};
      ISuperListItem* item = ReadPtr<ISuperListItem>(bag, L"ItemPtr");
      if (!item) return E_FAIL;
      const HRESULT hr = GetItemClientRect(item, &r);
      if (FAILED(hr)) return hr;
      // The bag gets a position and a size, not four edges: a client rectangle {10,40,210,64} is
      // written as Left 10, Top 40, Width 200, Height 24.
      WriteLong(bag, L"Left", r.left);
      WriteLong(bag, L"Top", r.top);
      WriteLong(bag, L"Width", r.right - r.left);
      WriteLong(bag, L"Height", r.bottom - r.top);
      return S_OK;
    }
    case 715: {
      if (!bag) return E_QZ_INVALIDARG;
      ISuperListItem* focus = nullptr;
      // The result is not looked at because focus stays null on failure: an empty selection is
      // reported as S_OK with a null ItemPtr, unlike command 712, which fails when it finds
      // nothing.
      GetFocusItem(ReadBool(bag, L"AddRef", false), &focus);
      WritePtr(bag, L"ItemPtr", focus);
      return S_OK;
    }
    case 716: {
      ISuperListItem* item = ReadPtr<ISuperListItem>(bag, L"ItemPtr");
      ISuperListItem* parent = ReadPtr<ISuperListItem>(bag, L"ParentItemPtr");
      const LONG index = ReadLong(bag, L"Item", -1);
      if (!item) return E_QZ_INVALIDARG;
      return InsertItem(parent, item, index);
    }
    case 717: {
      if (!bag) return E_QZ_INVALIDARG;
      const POINT pt{ReadLong(bag, L"x", 0), ReadLong(bag, L"y", 0)};
      ISuperListItem* hit = HitTest(pt, ReadBool(bag, L"AddRef", false));
      WritePtr(bag, L"ItemPtr", hit);
      return S_OK;
    }
    case 718:
      return RecalcLayout(1);
    case 719:
      return RemoveAllItem();
    case 720: {
      if (!bag) return E_QZ_INVALIDARG;
      ISuperListItem* item = ReadPtr<ISuperListItem>(bag, L"ItemPtr");
      if (!item) return E_INVALIDARG;
      RemoveItem(item);
      return S_OK;
    }
    case 721: {
      ISuperListItem* parent = ReadPtr<ISuperListItem>(bag, L"ParentItemPtr");
      RemoveItemAt(parent, ReadLong(bag, L"Item", -1));
      return S_OK;
    }
    case 722: {
      // The casts keep the low 16 bits, the width of a VARIANT_BOOL: VARIANT_TRUE stays -1 and
      // counts as set, while 0x10000 becomes 0.
      const int withGroup = static_cast<SHORT>(ReadLong(bag, L"WithGroup", 0));
      const int update = static_cast<SHORT>(ReadLong(bag, L"Update", 1));
      const int skip = static_cast<SHORT>(ReadLong(bag, L"SkipIfVisible", 1));
      EnsureVisible(ReadPtr<ISuperListItem>(bag, L"ItemPtr"), skip, update, withGroup);
      return S_OK;
    }
    case 723: {
      const bool single = ReadBool(bag, L"SingleSel", true);
      const UINT state = static_cast<UINT>(ReadLong(bag, L"State", 0));
      return SetItemState(ReadPtr<ISuperListItem>(bag, L"ItemPtr"), state, single);
    }
    case 724: {
      auto* cmp = ReadPtr<ISuperListItemCompare>(bag, L"ComparePtr");
      ISuperListItem* parent = ReadPtr<ISuperListItem>(bag, L"ParentItemPtr");
      const auto param = static_cast<ULONGLONG>(ReadInt64(bag, L"Parameter", 0));
      const bool recalc = ReadBool(bag, L"brecalclayout", true);
      const bool offspring = ReadBool(bag, L"sortoffspring", false);
      if (!cmp) return E_QZ_INVALIDARG;
      return SortItems(cmp, parent, param, offspring, recalc);
    }
    case 777: {
      const bool add = ReadBool(bag, L"bAdd", true);
      ISuperListItem* item = ReadPtr<ISuperListItem>(bag, L"ItemPtr");
      if (!item) return E_QZ_INVALIDARG;
      FlashItem(item, add);
      return S_OK;
    }
    case 778:
      StopAllFlash();
      return S_OK;
    case 1005: {
      ISuperListItem* item = ReadPtr<ISuperListItem>(bag, L"ItemPtr");
      const bool add = ReadBool(bag, L"bAdd", true);
      if (!item) return E_QZ_INVALIDARG;
      FlashItemBackground(item, add);
      return S_OK;
    }
    case 1030:
      SetBackgroundColor(ReadString(bag, L"strColor").GetString());
      return S_OK;
    case 1160: {
      auto* binding = ReadPtr<ILVDataBinding>(bag, L"LVDataBindingPtr");
      auto* source = ReadPtr<ILVDataSourse>(bag, L"LVDataSoursePtr");
      // The name is read only when there is a binding to start. A null binding just detaches the
      // present one.
      const CString name = binding ? ReadString(bag, L"name") : CString();
      return AttachDataBinding(binding, source, name);
    }
    case 1161: {
      auto* cmp = ReadPtr<ISuperListItemCompare>(bag, L"ComparePtr");
      ISuperListItem* parent = ReadPtr<ISuperListItem>(bag, L"ParentItemPtr");
      const auto param = static_cast<ULONGLONG>(ReadInt64(bag, L"Parameter", 0));
      ISuperListItem* item = ReadPtr<ISuperListItem>(bag, L"ItemPtr");
      return AdjustChildItemPosition(cmp, parent, item, param);
    }
    case 1212:
      WriteInt(bag, L"nListViewHeight", m_pageHeight);
      WriteInt(bag, L"nAllItemsHeight", m_contentHeight);
      // When the content fits the page there is nothing to scroll, so 0 is reported without asking
      // for the scroll position.
      WriteInt(bag, L"nScrollPos", m_contentHeight > m_pageHeight ? GetScrollPosition() : 0);
      return S_OK;
    case 1221: {
      if (!bag) return E_QZ_INVALIDARG;
      ISuperListItemEnum* e = nullptr;
      const HRESULT hr = EnumVisibleItems(&e);
      if (FAILED(hr)) return hr;
      WritePtr(bag, L"EnumPtr", e);
      return S_OK;
    }
    default:
      return E_FAIL;
  }
}

// ---- messages -------------------------------------------------------------------------------------------------

HRESULT CSuperListView::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  // Keeps the view alive to the end of the dispatch, since a handler or an event listener may
  // release the last outside reference.
  CComPtr<IUIComponent> self(Self());
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  try {
    // Decides who finishes the message: while it stays TRUE the result is returned from here, and
    // a case that sets it to FALSE lets the framework's own dispatch run afterwards.
    BOOL mark = TRUE;
    LRESULT r = 0;
    switch (id) {
      case WM_SIZE:
        CWindowComponentBase::OnSize(wParam, lParam);
        RecalcLayout(1);
        break;
      case WM_PAINT:
        break;
      case WM_ERASEBKGND:
        r = 1;
        break;
      case WM_SETCURSOR:
        r = OnSetCursor(lParam, &mark);
        break;
      case WM_KEYDOWN:
        r = OnKeyDown(wParam);
        break;
      case WM_TIMER:
        r = OnTimer(static_cast<UINT_PTR>(wParam));
        break;
      case WM_VSCROLL:
        // SB_ENDSCROLL only reports that scrolling is over and carries no movement, so the scroll
        // and the repaint are skipped for it; the event below is fired all the same.
        if (LOWORD(wParam) != SB_ENDSCROLL) {
          OnScroll(SB_VERT, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
          Invalidate();
        }
        // The layout is brought up to date before the event, so a listener that asks for row
        // positions gets current ones.
        EnsureLayout();
        FireEvent(L"SLVN_VSCROLL", nullptr);
        break;
      case WM_HSCROLL:
        OnScroll(SB_HORZ, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        break;
      case WM_MOUSEMOVE:
        r = OnMouseMove(wParam, pt);
        break;
      case WM_LBUTTONDOWN:
        r = OnLButtonDown(wParam, pt);
        break;
      case WM_LBUTTONUP:
        r = OnLButtonUp(wParam, pt);
        break;
      case WM_LBUTTONDBLCLK:
        r = OnItemDblClk(wParam, pt, &mark);
        // The row under the pointer is asked first. If it leaves the message alone, the view's own
        // double-click handling runs, and the message counts as handled either way.
        if (!mark) {
          mark = TRUE;
          r = OnLButtonDblClk(wParam, pt);
        }
        break;
      case WM_RBUTTONDOWN:
        r = OnRButtonDown(wParam, pt, &mark);
        break;
      case WM_RBUTTONUP:
        r = OnRButtonUp(wParam, pt, &mark);
        break;
      case WM_MOUSEWHEEL:
        // Gets the raw lParam and not pt, because wheel messages carry screen coordinates while
        // the other mouse messages here carry client ones.
        r = OnMouseWheel(wParam, lParam);
        break;
      case WM_MOUSEHOVER: {
        CComPtr<ISuperListItem> item;
        // HitTest is asked to add a reference and Attach takes it over, so the row is released
        // once at the end of the case. A plain assignment would add a second reference and leak
        // the first.
        item.Attach(HitTest(pt, true));
        BOOL taken = FALSE;
        if (item) AskItem(item, WM_MOUSEHOVER, wParam, pt, &taken);
        break;
      }
      case WM_NOTIFY:
        OnNotify(lParam);
        mark = FALSE;  // the framework sees it too
        break;
      case 2030:  // the rename editor closed
        r = OnItemCaptionMessage(lParam);
        break;
      case WM_CAPTURECHANGED:
        OnCaptureChanged();
        mark = FALSE;
        break;
      case WM_MOUSELEAVE:
        if (m_hoverItem) {
          // The local pointer keeps the row alive through its own leave handler, which may lead to
          // m_hoverItem being replaced. The hover row is cleared only afterwards.
          CComPtr<ISuperListItem> hover(m_hoverItem);
          BOOL taken = FALSE;
          hover->OnMouseEvent(Self(), WM_MOUSELEAVE, 0, 0, 0, &taken);
        }
        SetHoverItem(nullptr, true);
        break;
      case WM_DESTROY:
        // The binding ends first, so it is no longer attached while the rows are removed. The
        // steps below empty members the destructor also checks, so the destructor finds nothing
        // left to release twice.
        if (ILVDataBinding* old = std::exchange(m_binding, nullptr)) {
          old->DestroyDataBind();
          old->Release();
        }
        RemoveAllItem();
        m_winking.Clear();
        m_blinkCounts.clear();
        ReleaseTipsAndEditor();
        if (m_hoverItem) std::exchange(m_hoverItem, nullptr)->Release();
        // A drag still running ends without a drop, its rows released.
        CancelDrag();
        UnRegister();
        // Revoked only if the registration in OnCreate succeeded, and only once, since the
        // exchange clears the flag. It has to happen here, while the window handle is still valid.
        if (std::exchange(m_fileDropRegistered, false)) RevokeDragDrop(m_hWnd);
        mark = FALSE;  // the framework's default processing follows
        break;
      default:
        mark = FALSE;
        break;
    }
    if (mark) {
      *result = r;
      *handled = TRUE;
      return S_OK;
    }
  } catch (const _com_error& e) {
    *result = 0;
    *handled = TRUE;
    // No exception may pass into the window procedure that called. The message is reported as
    // handled with result 0, so the framework does not process it a second time after a handler
    // failed halfway.
    return e.Error();
  } catch (...) {
    *result = 0;
    *handled = TRUE;
    return E_FAIL;
  }
  return CWTLWindowComponentImpl<CSuperListView>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

LRESULT CSuperListView::OnCreate(CREATESTRUCTW* cs) {
  if (CWTLWindowComponentImpl<CSuperListView>::OnCreate(cs) == -1) return -1;
  // The property is consulted when the window is created. SetDisableDrop only stores the flag, so
  // changing it later neither registers nor revokes the drop targets set up here.
  if (m_disableDrop) return 0;
  ModifyStyleEx(0, WS_EX_ACCEPTFILES);
  Register(m_hWnd);
  // A failed registration does not stop the window from being created; the flag remembers the
  // outcome for WM_DESTROY.
  m_fileDropRegistered = SUCCEEDED(RegisterDragDrop(m_hWnd, &m_fileDrop));
  return 0;
}

// ---- interface lookup and the settings interface ---------------------------------------

HRESULT CSuperListView::InternalQueryInterface(LPCWSTR iid, void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  // The base is asked first, so its answer wins for any interface it knows. Success counts only
  // with a non-null pointer; otherwise the view's own interfaces are tried.
  if (SUCCEEDED(CWTLWindowComponentImpl<CSuperListView>::InternalQueryInterface(iid, out)) && *out) return S_OK;
  // Each cast picks the base subobject of that interface, whose address may differ from this, so
  // the pointer must not be stored through void* without it. The reference added belongs to the
  // caller.
  if (std::wcscmp(iid, IID_UIDragSource) == 0) {
    *out = static_cast<IUIDragSource*>(this);
    AddRef();
    return S_OK;
  }
  if (std::wcscmp(iid, IID_UIDropTarget) == 0) {
    *out = static_cast<IUIDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  if (std::wcscmp(iid, IID_QzUI_SuperListConfig) == 0) {
    *out = static_cast<ISuperListConfig*>(this);
    AddRef();
    return S_OK;
  }
  return E_FAIL;
}

HRESULT CSuperListView::LoadConfig(LPCWSTR path) {
  try {
    // Comes before the path check, so a null path also empties settings loaded earlier. The bag
    // itself is kept and filled again, so a pointer obtained through GetConfig stays the current
    // one after a reload.
    if (m_settings) m_settings->Reset();
    if (!path) return E_QZ_INVALIDARG;
    if (!m_settings) {
      IXParamPtr bag;
      const HRESULT hr = CreateXParamObject(bag, CLSID_XParam);
      if (FAILED(hr) || !bag) return FAILED(hr) ? hr : E_FAIL;
      m_settings = bag.GetInterfacePtr();
    }
    return FromXmlFileEx(m_settings, path);
  } catch (const _com_error& e) {
    return e.Error();
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CSuperListView::GetConfigItem(void* item) {
  if (!item) return E_QZ_INVALIDARG;
  return m_settings ? E_NOTIMPL : E_FAIL;
}

HRESULT CSuperListView::SetConfigItem(void* key, void* value) { return key && value ? S_OK : E_QZ_INVALIDARG; }

HRESULT CSuperListView::ConfigureRange(LONG, LONG, LONG, LONG, LONG) { return E_NOTIMPL; }

// Hands out the live settings bag, not a copy, with a reference that the caller releases. Until
// LoadConfig has created the bag the result is null and E_FAIL.
HRESULT CSuperListView::GetConfig(IXParam** out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = m_settings;
  if (!*out) return E_FAIL;
  (*out)->AddRef();
  return S_OK;
}
