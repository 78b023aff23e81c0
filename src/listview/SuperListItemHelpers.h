// Helpers that many row classes call, and the tree walks every row shares
// (kept out of the row template so each class does not compile its own).
#pragma once

#include "listview/ListItemSet.h"
#include "win/BStr.h"
#include "win/ComPtr.h"

// The number of ancestors of `item` (0 at the top level; 0 for null).
int GetItemDepth(ISuperListItem* item);

// A property of `component` read by the framework's global id: converted to
// a bool or to a string; `defaultValue` when the component has no property
// interface, the id is 0 or the read or conversion fails.
bool GetComponentBoolProperty(IUIComponent* component, LONG propertyId, bool defaultValue);
_bstr_t GetComponentStringProperty(IUIComponent* component, LONG propertyId, LPCWSTR defaultValue);

// The 64-bit integer parameter of `item`, whose reference the caller hands
// over (it is released here); -1 for a null item.
ULONGLONG GetItemIntegerParam(ISuperListItem* item);

// The host's text object holding `text`; throws _com_error when it cannot be
// made or refuses the text.
IUnknownPtr CreateTextObjectByClassId(LPCWSTR text);
// The string the text object shows for its text; throws on failure.
_bstr_t GetTextObjectString(IUnknown* textObject);

namespace qz::items {

// `item`'s own rectangle offset by (left, bottom) of every ancestor.
void AbsoluteRect(ISuperListItem* item, RECT* rect);

// Whether adding `child` under `parent` would make a cycle (the child is
// the parent or one of its ancestors).
bool WouldCycle(ISuperListItem* parent, ISuperListItem* child);

// The union of the non-null children's visible rectangles (with their
// descendants), in the children's space; false when no child gave one.
bool ChildrenVisibleUnion(const ListItemSet& children, RECT* out);

// The first child that can meet a band starting at `y` (children's space):
// children are laid out stacked downward, so every child before the last
// one whose top is at or above `y` (and its row of equal tops) lies wholly
// above the band.
size_t FirstChildAt(const ListItemSet& children, LONG y);

// The first row under `point` (children's space) among the children and
// their expanded descendants; null when none.
ISuperListItem* HitTestChildren(const ListItemSet& children, const POINT& point);

// Draws the children meeting `clip` (children's space): a child is drawn
// when `filter` is 0 or shares a bit with its state, and its own children
// are offered the clip in either case.
void DrawChildItems(const ListItemSet& children, IUIComponent* list, xDC* dc, const RECT& clip, UINT filter);

// Appends the children meeting `rect` (children's space) and their
// descendants that do.
void CollectChildrenInRect(const ListItemSet& children, const RECT& rect, ListItemSet* out);

// The check state the parent of `item` takes from its children (the
// two-mark rule); `item` is in state `itemState`.
int ParentCheckStateFor(ISuperListItem* parent, int itemState);

// Sends message 2028 with {list, item, old, new} to the list's parent
// component; nothing without a list or a parent. Throws on a failed bag.
void ReportStateChange(IUIComponent* list, ISuperListItem* item, UINT oldState, UINT newState);

}  // namespace qz::items
