// The base of every row class T: the object root, ISuperListItem with the
// default body of every operation, and the row's base record. Row classes
// derive from CSuperListItemBaseImpl<T> and replace what their kind draws
// and handles (Draw and DrawGDI have no default).
//
// Children hold one reference each; the parent link is weak and is cleared
// whenever a child leaves the list (removal, replacement, clearing, the
// parent's destruction), so a surviving child never reaches a freed parent.
#pragma once

#include <algorithm>
#include <cwchar>
#include <utility>
#include <type_traits>

#include "draw/XDC.h"
#include "frame/ComErrEx.h"
#include "frame/XParamHelpers.h"
#include "listview/ContactRowParts.h"
#include "listview/ListItemSet.h"
#include "listview/PooledText.h"
#include "listview/SuperListItemEnum.h"
#include "listview/RenameEditor.h"
#include "listview/SuperListItemHelpers.h"
#include "ui/UIObject.h"
#include "win/BStr.h"
#include "win/ComError.h"
#include "win/Gdi.h"
#include "win/String.h"

// Declared only: InternalQueryInterface() names it in a branch compiled just for a T that derives
// from it, and such a T needs the full definition anyway.
struct ISuperListItemDataExt;

// The type a row reports before anyone gives it one.
constexpr int SUPERLISTITEM_DEFAULT_TYPE = 38;

// The list command that answers a row's rectangle for the rename editor.
constexpr LONG SLV_CMD_GET_ITEM_RECT = 714;

// The record every row carries, in field order.
struct _SuperListItemBaseData {
  RECT m_rect{0, 0, 0, 0};
  CComBSTR m_name;
  ISuperListItem* m_parent = nullptr;  // weak
  ListItemSet m_children{ListItemSet::kChildren};
  UINT m_state = 0;
  BOOL m_expanded = FALSE;
  int m_checkState = 0;
  int m_uniqueSelect = 0;
  ULONGLONG m_integerParam = 0;
  IUnknown* m_unknownParam = nullptr;  // one reference
  IXParam* m_xparam = nullptr;         // one reference
  int m_userValue = 0;
  int m_userValue2 = 1;
  int m_itemType = SUPERLISTITEM_DEFAULT_TYPE;
  qz::rows::PooledText m_colorName{L"yellow"};  // shared by the rows of one colour

  _SuperListItemBaseData() = default;
  // Copying is off because the two parameter pointers below are raw: a copied record would release
  // the same references a second time.
  _SuperListItemBaseData(const _SuperListItemBaseData&) = delete;
  _SuperListItemBaseData& operator=(const _SuperListItemBaseData&) = delete;
  ~_SuperListItemBaseData() {
    if (m_xparam) m_xparam->Release();
    if (m_unknownParam) m_unknownParam->Release();
  }
};

// Child operations keep three things in step: the entry in m_children with its one reference, the
// child's parent link, and a tree without cycles. They change the list first, then the links, and
// release last. Setters that move, open or close a row also call NoteGeometryChange(). Checks,
// sorting and hit tests go down through the children's own interface methods, so a child of
// another row class runs its own overrides.
template <class T>
class CSuperListItemBaseImpl : public CUIObjectImpl<T>, public ISuperListItem, public _SuperListItemBaseData {
 public:
  CSuperListItemBaseImpl() = default;
  // T's own part is already destroyed here, so a virtual call on this row during the clearing
  // reaches the bodies of this class, not T's overrides.
  ~CSuperListItemBaseImpl() override { m_children.ClearChildrenOf(Self()); }

  // ---- object root -----------------------------------------------------------
  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The three ids get one address. ISuperListItem derives from IUIObject in a single line, so
    // the pointer serves for each of them, and comparing IUnknown pointers still tells whether two
    // rows are the same object.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IUIObject) || riid == __uuidof(ISuperListItem)) {
      *out = Self();
      this->InternalAddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // Goes through the virtual InternalQueryInterface(), so a row class adds ids by overriding that
  // one method.
  HRESULT QueryInterface(LPCWSTR iid, void** out) override { return this->InternalQueryInterface(iid, out); }
  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override { return this->InternalRelease(); }

  // The row's interfaces by wide-string id: "IID.QzUI.SuperListItem", and
  // "IID.ToolTipsSource" and "IID.QzContactItem" when T has them.
  HRESULT InternalQueryInterface(LPCWSTR iid, void** out) override {
    if (!iid || !out) return E_QZ_INVALIDARG;
    *out = nullptr;
    if (wcscmp(iid, IID_SuperListItem) == 0) {
      *out = Self();
    } else if (wcscmp(iid, IID_ToolTipsSource) == 0) {
      // The cast to the exact interface must come before the pointer becomes void*. With several
      // bases each interface sits at its own address, and the caller casts back without any
      // adjustment.
      if constexpr (std::is_base_of_v<IToolTipsSource, T>) *out = static_cast<IToolTipsSource*>(static_cast<T*>(this));
    } else if (wcscmp(iid, IID_QzContactItem) == 0) {
      if constexpr (std::is_base_of_v<ISuperListItemDataExt, T>) {
        *out = static_cast<ISuperListItemDataExt*>(static_cast<T*>(this));
      }
    }
    // Reached with null both for an unknown id and for a known one that T does not implement. The
    // reference is added only after this test, so a failed query owes no Release().
    if (!*out) return E_FAIL;
    this->InternalAddRef();
    return S_OK;
  }

  // ---- identity ------------------------------------------------------------------
  HRESULT Reserved(LONG, LONG, LONG) override { return S_OK; }
  HRESULT GetItemType(int* out) override { return Get(out, m_itemType); }
  HRESULT SetItemType(int type) override {
    m_itemType = type;
    return S_OK;
  }
  HRESULT GetUserValue(int* out) override { return Get(out, m_userValue); }
  HRESULT SetUserValue(int value) override {
    m_userValue = value;
    return S_OK;
  }
  // The lengths are compared first, so wmemcmp never reads past the end of `name`. A row without a
  // name does not count as equal to L"" and goes on to the assignment. A _com_error from the
  // assignment is turned into its HRESULT, so it does not leave through the interface.
  HRESULT SetItemName(LPCWSTR name) override {
    // The same name again (the binding sets it on every change) keeps it.
    if (name && m_name.m_str && m_name.Length() == std::wcslen(name) && std::wmemcmp(m_name.m_str, name, m_name.Length()) == 0) {
      return S_OK;
    }
    try {
      if (name) {
        m_name = name;
      } else {
        m_name.Empty();
      }
    } catch (const _com_error& e) {
      return e.Error();
    }
    return S_OK;
  }
  HRESULT GetItemName(BSTR* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = nullptr;
    // A cleared name is reported as a failure with *out null, so callers can tell it from a copy
    // they have to free.
    if (!m_name) return E_FAIL;
    return m_name.CopyTo(out);
  }
  HRESULT SetUniqueSelect(int value) override {
    m_uniqueSelect = value;
    return S_OK;
  }
  HRESULT GetUniqueSelect(int* out) override { return Get(out, m_uniqueSelect); }
  HRESULT GetUserValue2(int* out) override { return Get(out, m_userValue2); }
  HRESULT SetUserValue2(int value) override {
    m_userValue2 = value;
    return S_OK;
  }

  // ---- children ------------------------------------------------------------------------
  HRESULT AddChild(ISuperListItem* item) override {
    // Checked before anything changes. SyncParentCheckState() climbs until it meets a null parent,
    // so a row placed below itself would make that climb endless.
    if (!item || qz::items::WouldCycle(Self(), item)) return E_QZ_INVALIDARG;
    m_children.Add(item);
    item->SetParent(Self());
    return S_OK;
  }
  HRESULT InsertChild(int index, ISuperListItem* item) override {
    if (!item || qz::items::WouldCycle(Self(), item)) return E_QZ_INVALIDARG;
    // The sign is tested before the cast, since -1 would turn into a huge size_t. The parent link
    // is set only after the insertion worked, so a refused row keeps the parent it had.
    if (index < 0 || !m_children.InsertAt(static_cast<size_t>(index), item)) return E_FAIL;
    item->SetParent(Self());
    return S_OK;
  }
  HRESULT SetChildAt(int index, ISuperListItem* item, ISuperListItem** old) override {
    if (index < 0 || static_cast<size_t>(index) >= m_children.GetCount()) return E_FAIL;
    // A null `item` is allowed and leaves a null entry, which is why the loops over m_children
    // test each child before using it.
    if (item && qz::items::WouldCycle(Self(), item)) return E_QZ_INVALIDARG;
    ISuperListItem* previous = m_children.ReplaceAt(static_cast<size_t>(index), item);
    if (item) item->SetParent(Self());
    // Runs after ReplaceAt(), because Unlink() looks in m_children to see whether the old row is
    // still there, and before the reference is given up, because Release() may destroy that row.
    Unlink(previous, item);
    if (old) {
      *old = previous;
    } else if (previous) {
      previous->Release();
    }
    return S_OK;
  }
  HRESULT ReplaceChild(ISuperListItem* oldItem, ISuperListItem* newItem) override {
    // A null `oldItem` is turned away here without a search, so it never matches a null entry left
    // by SetChildAt().
    const ptrdiff_t index = oldItem ? m_children.IndexOf(oldItem) : -1;
    if (index < 0) return E_FAIL;
    if (newItem && qz::items::WouldCycle(Self(), newItem)) return E_QZ_INVALIDARG;
    ISuperListItem* previous = m_children.ReplaceAt(static_cast<size_t>(index), newItem);
    if (newItem) newItem->SetParent(Self());
    Unlink(previous, newItem);
    if (previous) previous->Release();
    return S_OK;
  }
  HRESULT GetChildCount(int* out) override { return Get(out, static_cast<int>(m_children.GetCount())); }
  HRESULT HasChildren(BOOL* out) override { return Get(out, m_children.IsEmpty() ? FALSE : TRUE); }
  HRESULT GetChild(int index, BOOL addRef, ISuperListItem** out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= m_children.GetCount()) return E_FAIL;
    ISuperListItem* item = m_children.GetAt(static_cast<size_t>(index));
    // A null entry gives S_OK with *out null, so success alone does not promise a row.
    if (item && addRef) item->AddRef();
    *out = item;
    return S_OK;
  }
  // A null `name` is searched as "", and a child without a name also compares as "", so
  // FindChild(nullptr) finds the first nameless child. The name copy is declared inside the loop,
  // so each pass starts empty and frees its own string.
  HRESULT FindChild(LPCWSTR name, BOOL addRef, ISuperListItem** out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = nullptr;
    const wchar_t* wanted = name ? name : L"";
    for (ISuperListItem* child : m_children.Items()) {
      if (!child) continue;
      CComBSTR childName;
      child->GetItemName(&childName);
      if (wcscmp(childName.m_str ? childName.m_str : L"", wanted) == 0) {
        if (addRef) child->AddRef();
        *out = child;
        return S_OK;
      }
    }
    return E_FAIL;
  }
  HRESULT GetParent(BOOL addRef, ISuperListItem** out) override {
    if (!out) return E_QZ_INVALIDARG;
    if (m_parent && addRef) m_parent->AddRef();
    *out = m_parent;
    return S_OK;
  }
  HRESULT SetParent(ISuperListItem* parent) override {
    // Only the link is stored. The parent's child list is not touched, so to move a row use the
    // child operations, which call this themselves.
    m_parent = parent;
    return S_OK;
  }
  HRESULT RemoveChildAt(int index) override {
    if (index < 0 || static_cast<size_t>(index) >= m_children.GetCount()) return E_FAIL;
    // Detaching hands over the list's reference, which keeps the row alive through Unlink() until
    // the Release() below.
    ISuperListItem* item = m_children.DetachAt(static_cast<size_t>(index));
    Unlink(item, nullptr);
    if (item) item->Release();
    return S_OK;
  }
  HRESULT RemoveChild(ISuperListItem* item) override {
    const ptrdiff_t index = item ? m_children.IndexOf(item) : -1;
    if (index < 0) return E_FAIL;
    return RemoveChildAt(static_cast<int>(index));
  }
  HRESULT RemoveAllChildren() override {
    m_children.ClearChildrenOf(Self());
    return S_OK;
  }

  // ---- geometry and drawing -------------------------------------------------------------
  HRESULT GetRect(RECT* out) override { return Get(out, m_rect); }
  HRESULT SetRect(const RECT* rect) override {
    if (!rect) return E_QZ_INVALIDARG;
    // Setting an equal rectangle again is not noted as a change. The comparison has to come before
    // the assignment, which overwrites the old value.
    if (!EqualRect(&m_rect, rect)) qz::items::NoteGeometryChange();
    m_rect = *rect;
    return S_OK;
  }
  HRESULT GetAbsoluteRect(RECT* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = m_rect;
    // Starts from the stored rectangle and is adjusted in place. The returned 1 is a success code
    // but not S_OK, so test the result with SUCCEEDED.
    qz::items::AbsoluteRect(Self(), out);
    return 1;
  }
  HRESULT DrawChildren(IUIComponent* list, xDC* dc, const RECT* clip, UINT filter) override {
    if (!dc || !clip) return E_QZ_INVALIDARG;
    if (!m_expanded || m_children.IsEmpty()) return S_OK;
    RECT shifted = *clip;
    // Children count y from this row's bottom edge, so the clip moves up while the origin moves
    // down. With bottom 50, a clip of 40 to 120 becomes -10 to 70, and a child at y 0 is drawn at
    // 50. The second origin shift undoes the first, leaving the caller's drawing position
    // unchanged.
    OffsetRect(&shifted, 0, -m_rect.bottom);
    dc->OffsetViewportOrg(0, m_rect.bottom);
    qz::items::DrawChildItems(m_children, list, dc, shifted, filter);
    dc->OffsetViewportOrg(0, -m_rect.bottom);
    return S_OK;
  }
  HRESULT DrawChildrenGDI(IUIComponent*, HDC dc, const RECT*, UINT) override {
    if (!dc) return E_QZ_INVALIDARG;
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, 0, m_rect.bottom, nullptr);
    RestoreDC(dc, saved);
    return S_OK;
  }
  HRESULT GetChildrenInRect(const RECT* rect, ListItemSet* set) override {
    if (!rect || !set) return E_QZ_INVALIDARG;
    if (!m_expanded || m_children.IsEmpty()) return S_OK;
    RECT shifted = *rect;
    // Same shift as in DrawChildren(): with bottom 50, a search from y 60 to 90 meets children
    // between 10 and 40.
    OffsetRect(&shifted, 0, -m_rect.bottom);
    qz::items::CollectChildrenInRect(m_children, shifted, set);
    return S_OK;
  }

  // ---- state ---------------------------------------------------------------------------------
  HRESULT GetState(UINT* out) override { return Get(out, m_state); }
  HRESULT SetState(IUIComponent* list, UINT state) override {
    const UINT old = m_state;
    m_state = state;
    // The new state is stored before the report, so a receiver that reads the row back sees it.
    // Without a list the change is kept but not reported. If the report fails, its error is
    // returned and the new state stays.
    if (old == state || !list) return S_OK;
    try {
      qz::items::ReportStateChange(list, Self(), old, state);
    } catch (const _com_error& e) {
      return e.Error();
    }
    return S_OK;
  }
  HRESULT GetCheckState(int* out) override { return Get(out, m_checkState); }
  HRESULT SetCheckState(IUIComponent* list, int state, VARIANT_BOOL recurse, VARIANT_BOOL notify) override {
    // A value outside 0 to 2 is refused before this row or its children change.
    if (state < 0 || state > 2) return E_QZ_INVALIDARG;
    m_checkState = state;
    // State 2 describes a mixture, so there is no single value to push down. Children are called
    // without notify; otherwise each one would climb back up and recompute this row while its
    // siblings are still being set.
    if (recurse && state != 2) {
      for (ISuperListItem* child : m_children.Items()) {
        if (child) child->SetCheckState(list, state, VARIANT_TRUE, VARIANT_FALSE);
      }
    }
    if (notify) SyncParentCheckState(list);
    return S_OK;
  }
  HRESULT SyncParentCheckState(IUIComponent* list) override {
    if (!m_parent) return S_OK;
    const int result = qz::items::ParentCheckStateFor(m_parent, m_checkState);
    // Recursion is off, or the parent's result would overwrite this row's siblings. Notify is on,
    // so the parent repeats the step for its own parent, and the climb ends at the row whose
    // m_parent is null.
    return m_parent->SetCheckState(list, result, VARIANT_FALSE, VARIANT_TRUE);
  }
  HRESULT Expand() override {
    // Noted only when the row really opens, since a second Expand() changes no layout; Collapse()
    // does the same in reverse.
    if (!m_expanded) qz::items::NoteGeometryChange();
    m_expanded = TRUE;
    return S_OK;
  }
  HRESULT Collapse() override {
    if (m_expanded) qz::items::NoteGeometryChange();
    m_expanded = FALSE;
    return S_OK;
  }
  HRESULT IsExpanded(BOOL* out) override { return Get(out, m_expanded); }
  HRESULT GetVisibleRect(BOOL withChildren, RECT* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = m_rect;
    RECT u;
    if (withChildren && m_expanded && qz::items::ChildrenVisibleUnion(m_children, &u)) {
      // Brings the children's union into the coordinates of m_rect before merging. For a row
      // {10,10,200,50} and a union {20,0,220,30}, the shifted union is {30,50,230,80} and the
      // result {10,10,230,80}.
      OffsetRect(&u, m_rect.left, m_rect.bottom);
      out->left = std::min(out->left, u.left);
      out->top = std::min(out->top, u.top);
      out->right = std::max(out->right, u.right);
      out->bottom = std::max(out->bottom, u.bottom);
    }
    return S_OK;
  }
  HRESULT HitTest(const POINT* point, BOOL addRef, ISuperListItem** out) override {
    if (!point || !out) return E_QZ_INVALIDARG;
    *out = nullptr;
    ISuperListItem* hit = nullptr;
    // PtInRect leaves out the right and bottom edges, so a point exactly on the bottom edge goes
    // to the children with y 0. For a row from y 10 to 50, y 49 hits the row itself and y 65 is
    // looked up among the children at 15. Only y is shifted.
    if (PtInRect(&m_rect, *point)) {
      hit = Self();
    } else if (m_expanded && !m_children.IsEmpty()) {
      POINT inner{point->x, point->y - m_rect.bottom};
      hit = qz::items::HitTestChildren(m_children, inner);
    }
    // S_FALSE passes SUCCEEDED, so callers should test the pointer or compare with S_OK.
    if (!hit) return S_FALSE;
    if (addRef) hit->AddRef();
    *out = hit;
    return S_OK;
  }
  HRESULT EnumChildren(ISuperListItemEnum** out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = CSuperListItemEnum::_CreateInstance(&m_children, Self());
    // The enumerator gets the address of m_children and this row, not a list built here; a null
    // result from its creation becomes E_FAIL.
    return *out ? S_OK : E_FAIL;
  }
  HRESULT OnMouseEvent(IUIComponent*, UINT, WPARAM, int, int, BOOL* handled) override {
    if (!handled) return E_QZ_INVALIDARG;
    *handled = FALSE;
    return S_OK;
  }
  HRESULT OnMouseEvent2(IUIComponent*, UINT, WPARAM, int, int, BOOL* handled) override {
    if (!handled) return E_QZ_INVALIDARG;
    *handled = FALSE;
    return S_OK;
  }

  // ---- parameters -------------------------------------------------------------------------------
  HRESULT GetIntegerParam(ULONGLONG* out) override { return Get(out, m_integerParam); }
  HRESULT SetIntegerParam(ULONGLONG value) override {
    m_integerParam = value;
    return S_OK;
  }
  HRESULT GetIUnknownParam(IUnknown** out) override {
    if (!out) return E_QZ_INVALIDARG;
    if (m_unknownParam) m_unknownParam->AddRef();
    *out = m_unknownParam;
    return S_OK;
  }
  HRESULT SetIUnknownParam(IUnknown* object) override {
    // The new object gains its reference before the old one loses its own, so setting the same
    // object again cannot drop it to zero. The member already holds the new pointer when Release()
    // runs, so code called from there does not meet the old one. SetXParam() follows the same
    // order.
    if (object) object->AddRef();
    if (IUnknown* old = std::exchange(m_unknownParam, object)) old->Release();
    return S_OK;
  }
  HRESULT GetXParam(IXParam** out) override {
    if (!out) return E_QZ_INVALIDARG;
    if (m_xparam) m_xparam->AddRef();
    *out = m_xparam;
    return S_OK;
  }
  HRESULT SetXParam(IXParam* bag) override {
    if (bag) bag->AddRef();
    if (IXParam* old = std::exchange(m_xparam, bag)) old->Release();
    return S_OK;
  }

  // Opens the editor and places it over the row: where GetRenameEditRect
  // says (moved into the list window's scrolled client space), or, when
  // that is empty, where the list answers command 714; GetRenameLook says
  // how it sits there. A look that fails is returned before any editor is
  // made.
  HRESULT BeginRename(int mode, IUIComponent* list, IUIComponent** edit) override {
    if (!list || !edit) return E_QZ_INVALIDARG;
    qz::rows::RenameLook look;
    const HRESULT styled = GetRenameLook(&look);
    if (FAILED(styled)) return styled;
    const HRESULT created = CreateRenameEdit(mode, list, edit);
    if (FAILED(created)) return created;
    if (!*edit) return E_FAIL;
    // Starts empty and the result of the call is not checked, so an override that fails without
    // writing the rectangle falls back to asking the list.
    RECT r{0, 0, 0, 0};
    GetRenameEditRect(list, &r);
    const HRESULT placed = qz::rows::PlaceRenameEditor(Self(), list, *edit, r, look);
    // On success the code from CreateRenameEdit() is returned, so a success value other than S_OK
    // reaches the caller.
    return FAILED(placed) ? placed : created;
  }
  HRESULT SortChildren(ISuperListItemCompare* cmp, ULONGLONG param, BYTE recurse) override {
    if (!cmp) return E_QZ_INVALIDARG;
    // This level is sorted first, then each child sorts its own children through SortChildren()
    // with the same comparison and parameter. Null entries and rows without children are passed
    // over.
    m_children.StableSort(cmp, param);
    if (recurse) {
      for (ISuperListItem* child : m_children.Items()) {
        BOOL has = FALSE;
        if (child && SUCCEEDED(child->HasChildren(&has)) && has) {
          int count = 0;
          child->GetChildCount(&count);
          if (count > 0) child->SortChildren(cmp, param, recurse);
        }
      }
    }
    return S_OK;
  }
  HRESULT AdjustChildPosition(ISuperListItemCompare* cmp, ISuperListItem* child, ULONGLONG param) override {
    if (!cmp || !child) return E_QZ_INVALIDARG;
    const ptrdiff_t index = m_children.IndexOf(child);
    if (index >= 0) {
      // A row already in the list only changes place: its reference and parent link stay as they
      // are. Its own index goes to LowerBound(), while a new row passes -1.
      m_children.Move(static_cast<size_t>(index), m_children.LowerBound(cmp, child, param, index));
      return S_OK;
    }
    // From here the row is new to this list, so the same cycle test and parent link as in
    // AddChild() apply.
    if (qz::items::WouldCycle(Self(), child)) return E_QZ_INVALIDARG;
    m_children.InsertAt(m_children.LowerBound(cmp, child, param, -1), child);
    child->SetParent(Self());
    return S_OK;
  }
  HRESULT OnDragOver(DWORD, DWORD* effect) override {
    // Effect 0 is DROPEFFECT_NONE, so a row that does not override this shows the drag source that
    // nothing will be taken.
    if (effect) *effect = 0;
    return E_UNEXPECTED;
  }
  HRESULT OnDropFiles(IUIComponent*, IDataObject*, DWORD, DWORD* effect) override {
    if (effect) *effect = 0;
    return E_UNEXPECTED;
  }
  HRESULT HitTestPart(IUIComponent*, const POINT*, TOOLINFOW*, INT_PTR* part) override {
    if (part) *part = -1;
    return S_FALSE;
  }
  // The part is ignored: every part shows the row's name, and a row without a name gives E_FAIL
  // and no tip.
  HRESULT GetTipText(IUIComponent*, INT_PTR, BSTR* out) override { return GetItemName(out); }
  // The host's portrait callbacks; no row overrides them (the
  // customer-service rows ask for their portraits while they paint).
  HRESULT OnPortraitLoaded(LPCWSTR, LPCWSTR, LONG, LONG) override { return S_OK; }
  HRESULT OnPortraitLoadFailed(LPCWSTR, LPCWSTR, LONG, LONG) override { return S_OK; }
  HRESULT SetBackgroundColor(LPCWSTR) override { return S_OK; }
  HRESULT GetScreenRect(IUIComponent*, RECT*) override { return E_FAIL; }
  HRESULT RefreshStyleColors() override { return S_OK; }
  // No alternate colours: the neutral flag.
  HRESULT GetAltStyleFlag(BYTE* out) override {
    if (out) *out = 0;
    return S_OK;
  }
  // Rows that animate override the two ticks: the customer-service accept
  // rows step their portrait wink and background blink; others stay still.
  HRESULT OnFlashTick(IUIComponent*, HDC, const RECT*, BOOL) override { return S_OK; }
  HRESULT OnBackgroundFlashTick(IUIComponent*, HDC, const RECT*, BOOL) override { return S_OK; }

 protected:
  // Makes the rename editor: "ID_COMMON_TIPLIKE_EDIT" of
  // "common\\commonuicomponent.xml" in the list's skin, under the list, with
  // one reference in `edit`. Mode 1 limits the text to 10 characters.
  virtual HRESULT CreateRenameEdit(int mode, IUIComponent* list, IUIComponent** edit) {
    return qz::items::LoadRenameEditor(mode, list, edit);
  }
  // Where the rename editor goes, relative to the parent; empty (the
  // default) asks the list.
  virtual HRESULT GetRenameEditRect(IUIComponent* list, RECT* out) {
    (void)list;
    if (!out) return E_QZ_INVALIDARG;
    *out = RECT{0, 0, 0, 0};
    return S_OK;
  }
  // How the rename editor sits over its rectangle: exactly over it, with
  // no caption, by default.
  virtual HRESULT GetRenameLook(qz::rows::RenameLook* look) {
    *look = qz::rows::RenameLook{};
    return S_OK;
  }
  // `in` moved by the row's (left, top).
  virtual HRESULT MapPointToParent(POINT* out, const POINT* in) {
    // Each coordinate is read and written on its own, so `out` may be the same point as `in`. For
    // a row at left 10 and top 40, (5, 6) becomes (15, 46).
    if (!out || !in) return E_QZ_INVALIDARG;
    out->x = in->x + m_rect.left;
    out->y = in->y + m_rect.top;
    return S_OK;
  }

  // The one form in which a row appears as a parent, a hit or a query result. The object has
  // several bases at different addresses, so comparisons such as the one in Unlink() hold only if
  // the same base is used everywhere.
  ISuperListItem* Self() { return static_cast<ISuperListItem*>(this); }

 private:
  // V is deduced from both arguments, so the member and the out pointer must have exactly the same
  // type; this is why GetChildCount() casts its size_t count to int.
  template <class V>
  static HRESULT Get(V* out, const V& value) {
    if (!out) return E_QZ_INVALIDARG;
    *out = value;
    return S_OK;
  }
  // A row that left the list loses its link to this parent (unless it is
  // also the row that took its place).
  void Unlink(ISuperListItem* removed, ISuperListItem* replacement) {
    if (!removed || removed == replacement) return;
    ISuperListItem* parent = nullptr;
    // The link is cleared only if it still points here, so a row that another parent has since
    // adopted keeps its new link. A row listed twice keeps it as well while one of its entries
    // remains in m_children.
    if (SUCCEEDED(removed->GetParent(FALSE, &parent)) && parent == Self() && !m_children.Contains(removed)) {
      removed->SetParent(nullptr);
    }
  }
};
