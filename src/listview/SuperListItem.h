// The interface of every row a list view shows, and the small interfaces
// around it: the child enumerator, the sibling comparison and the tooltip
// source. Operations are listed in slot order. Everything here is used on
// the GUI thread.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/CommCtrl.h"
#include "win/Ole.h"

class xDC;
class ListItemSet;
struct ISuperListItem;
struct ISuperListItemEnum;

// Interface ids answered by rows.
inline constexpr const wchar_t* IID_ToolTipsSource = L"IID.ToolTipsSource";
inline constexpr const wchar_t* IID_SuperListItem = L"IID.QzUI.SuperListItem";
inline constexpr const wchar_t* IID_QzContactItem = L"IID.QzContactItem";

// Row state flags.
constexpr UINT SLIS_HOT = 0x1;
constexpr UINT SLIS_SELECTED = 0x2;
constexpr UINT SLIS_DROPHILITED = 0x8;

// The framework message a row sends to its list's parent when its state
// flags change; "wParam" points at an ItemStateChange for the send.
constexpr UINT UI_MSG_ITEM_STATE_CHANGED = 2028;

// The record message 2028 carries (fixed offsets the host reads).
struct ItemStateChange {
  IUIComponent* list;  // offset 0
  LONGLONG item;       // offset 8: the row's ISuperListItem pointer
  UINT oldState;       // offset 16
  UINT newState;       // offset 20
};
static_assert(sizeof(ItemStateChange) == 24);

// Sibling order for sorting: a less-than test. Not reference counted; the
// caller keeps it alive for the call.
struct ISuperListItemCompare {
  // Sets *aFirst (which arrives non-zero) to zero when `a` must not come
  // before `b`.
  virtual HRESULT Compare(ISuperListItem* a, ISuperListItem* b, ULONGLONG param, BOOL* aFirst) = 0;

 protected:
  virtual ~ISuperListItemCompare() = default;
};

// Walks a list of rows: MoveNext first, then GetCurrent.
struct ISuperListItemEnum : IUIObject {
  // Steps to the next entry (the first on the first call); *atEnd tells
  // whether the walk is past the last one.
  virtual HRESULT MoveNext(BOOL* atEnd) = 0;
  // The current entry (a reference added when `addRef`); E_FAIL before the
  // first MoveNext and at the end.
  virtual HRESULT GetCurrent(BOOL addRef, ISuperListItem** out) = 0;
};

// A row's tooltip for the cursor.
struct IToolTipsSource : IUIObject {
  // Reserved; every row does nothing.
  virtual HRESULT Reserved(LONG a, LONG b, LONG c, LONG d) = 0;
  // Shows the tip of `tipId` (a row part, pointer-sized like the parts
  // HitTestPart gives) in `tooltip` for the list window `hwnd` and the tool
  // `info`, after `delay` ms.
  virtual HRESULT ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd, TOOLINFOW* info,
                              LONG delay) = 0;
};

struct ISuperListItem : IUIObject {
  using IUIObject::QueryInterface;

  // Reserved; does nothing.
  virtual HRESULT Reserved(LONG a, LONG b, LONG c) = 0;
  virtual HRESULT GetItemType(int* out) = 0;
  virtual HRESULT SetItemType(int type) = 0;
  virtual HRESULT GetUserValue(int* out) = 0;
  virtual HRESULT SetUserValue(int value) = 0;
  // A copy of `name`; null clears it.
  virtual HRESULT SetItemName(LPCWSTR name) = 0;
  // A fresh copy of the name; E_FAIL when the row has none.
  virtual HRESULT GetItemName(BSTR* out) = 0;
  virtual HRESULT SetUniqueSelect(int value) = 0;
  virtual HRESULT GetUniqueSelect(int* out) = 0;
  virtual HRESULT GetUserValue2(int* out) = 0;
  virtual HRESULT SetUserValue2(int value) = 0;
  // The contact-list binding's valid flag is user value 2 (1 at creation):
  // 0 marks a row the binding has taken out.
  HRESULT GetValidFlag(int* out) { return GetUserValue2(out); }
  HRESULT SetValidFlag(int value) { return SetUserValue2(value); }

  // ---- children ------------------------------------------------------------
  // Appends `item` (one reference) and makes this its parent.
  virtual HRESULT AddChild(ISuperListItem* item) = 0;
  // Inserts at 0..count (count appends); E_FAIL past that, nothing taken.
  virtual HRESULT InsertChild(int index, ISuperListItem* item) = 0;
  // Replaces entry `index` (0..count-1) with `item` (may be null); the old
  // entry's reference goes to *old, or is released when `old` is null.
  virtual HRESULT SetChildAt(int index, ISuperListItem* item, ISuperListItem** old) = 0;
  // Puts `newItem` where `oldItem` is; E_FAIL when `oldItem` is no child.
  virtual HRESULT ReplaceChild(ISuperListItem* oldItem, ISuperListItem* newItem) = 0;
  virtual HRESULT GetChildCount(int* out) = 0;
  virtual HRESULT HasChildren(BOOL* out) = 0;
  // Entry `index`; null and E_FAIL out of range.
  virtual HRESULT GetChild(int index, BOOL addRef, ISuperListItem** out) = 0;
  // The first direct child named exactly `name`; E_FAIL when none.
  virtual HRESULT FindChild(LPCWSTR name, BOOL addRef, ISuperListItem** out) = 0;
  // The parent (null at the top level).
  virtual HRESULT GetParent(BOOL addRef, ISuperListItem** out) = 0;
  // Stores the weak parent link (no reference).
  virtual HRESULT SetParent(ISuperListItem* parent) = 0;
  // Removing a child also clears its parent link.
  virtual HRESULT RemoveChildAt(int index) = 0;
  virtual HRESULT RemoveChild(ISuperListItem* item) = 0;
  virtual HRESULT RemoveAllChildren() = 0;

  // ---- geometry and drawing --------------------------------------------------
  // The stored rectangle: list coordinates at the top level; a child's is
  // relative to its parent (y from the parent's bottom edge).
  virtual HRESULT GetRect(RECT* out) = 0;
  virtual HRESULT SetRect(const RECT* rect) = 0;
  // The rectangle in list coordinates; returns 1.
  virtual HRESULT GetAbsoluteRect(RECT* out) = 0;
  virtual HRESULT Draw(IUIComponent* list, xDC* dc, const RECT* clip) = 0;
  virtual HRESULT DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) = 0;
  // Draws the expanded children that meet `clip` (and their children);
  // `filter` non-zero draws only rows whose state shares a bit with it.
  virtual HRESULT DrawChildren(IUIComponent* list, xDC* dc, const RECT* clip, UINT filter) = 0;
  virtual HRESULT DrawChildrenGDI(IUIComponent* list, HDC dc, const RECT* clip, UINT filter) = 0;
  // Appends to `set` the expanded descendants that meet `rect`.
  virtual HRESULT GetChildrenInRect(const RECT* rect, ListItemSet* set) = 0;

  // ---- state -------------------------------------------------------------------
  virtual HRESULT GetState(UINT* out) = 0;
  // Stores the flags; a change with a list given is reported (2028).
  virtual HRESULT SetState(IUIComponent* list, UINT state) = 0;
  virtual HRESULT GetCheckState(int* out) = 0;
  // 0 unchecked, 1 checked, 2 partly; `recurse` pushes 0 and 1 down,
  // `notify` carries the result up to the root.
  virtual HRESULT SetCheckState(IUIComponent* list, int state, VARIANT_BOOL recurse, VARIANT_BOOL notify) = 0;
  virtual HRESULT SyncParentCheckState(IUIComponent* list) = 0;
  virtual HRESULT Expand() = 0;
  virtual HRESULT Collapse() = 0;
  virtual HRESULT IsExpanded(BOOL* out) = 0;
  // The own rectangle, widened by the expanded descendants' when
  // `withChildren` (the parent's coordinates).
  virtual HRESULT GetVisibleRect(BOOL withChildren, RECT* out) = 0;
  // The row under `point` (the parent's coordinates) among this one and its
  // expanded descendants; S_FALSE and null when none.
  virtual HRESULT HitTest(const POINT* point, BOOL addRef, ISuperListItem** out) = 0;
  // A new enumerator over the children (one reference).
  virtual HRESULT EnumChildren(ISuperListItemEnum** out) = 0;
  // A mouse message at (x, y) in the row's coordinates; *handled non-zero
  // keeps the list from applying its own rule.
  virtual HRESULT OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) = 0;
  virtual HRESULT OnMouseEvent2(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) = 0;

  // ---- parameters ----------------------------------------------------------------
  virtual HRESULT GetIntegerParam(ULONGLONG* out) = 0;
  virtual HRESULT SetIntegerParam(ULONGLONG value) = 0;
  virtual HRESULT GetIUnknownParam(IUnknown** out) = 0;
  virtual HRESULT SetIUnknownParam(IUnknown* object) = 0;
  virtual HRESULT GetXParam(IXParam** out) = 0;
  virtual HRESULT SetXParam(IXParam* bag) = 0;

  // Opens the in-place editor (`mode` 1: at most 10 characters).
  virtual HRESULT BeginRename(int mode, IUIComponent* list, IUIComponent** edit) = 0;
  // Stable sort of the children by `cmp`; `recurse` sorts every subtree.
  virtual HRESULT SortChildren(ISuperListItemCompare* cmp, ULONGLONG param, BYTE recurse) = 0;
  // Moves `child` to its place among the (sorted) children; a child that is
  // not among them is inserted.
  virtual HRESULT AdjustChildPosition(ISuperListItemCompare* cmp, ISuperListItem* child, ULONGLONG param) = 0;
  virtual HRESULT OnDragOver(DWORD keyState, DWORD* effect) = 0;
  virtual HRESULT OnDropFiles(IUIComponent* list, IDataObject* data, DWORD keyState, DWORD* effect) = 0;
  // The part of the row under `point` (list coordinates); S_FALSE and -1
  // when none. A part may be an address (the row, a notify-icon record), so
  // it is pointer-sized.
  virtual HRESULT HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) = 0;
  // The tip text of a part HitTestPart gave.
  virtual HRESULT GetTipText(IUIComponent* list, INT_PTR part, BSTR* out) = 0;
  virtual HRESULT OnPortraitLoaded(LPCWSTR id, LPCWSTR path, LONG a, LONG b) = 0;
  virtual HRESULT OnPortraitLoadFailed(LPCWSTR id, LPCWSTR path, LONG a, LONG b) = 0;
  virtual HRESULT SetBackgroundColor(LPCWSTR color) = 0;
  virtual HRESULT GetScreenRect(IUIComponent* list, RECT* out) = 0;
  virtual HRESULT RefreshStyleColors() = 0;
  virtual HRESULT GetAltStyleFlag(BYTE* out) = 0;
  // One tick of the list's flashing (phase toggles) and of its background
  // blink; `clip` in list coordinates.
  virtual HRESULT OnFlashTick(IUIComponent* list, HDC dc, const RECT* clip, BOOL phase) = 0;
  virtual HRESULT OnBackgroundFlashTick(IUIComponent* list, HDC dc, const RECT* clip, BOOL flag) = 0;
};
QZ_DECLARE_IID(ISuperListItem, "{8D1B4C2E-6A3F-4E57-9B10-2C7D5E9A4F31}");
