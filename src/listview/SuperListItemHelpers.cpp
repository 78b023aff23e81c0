/*
 * Implements the tree walks and property reads that rows share. Upward walks follow ParentOf for
 * depth, position and cycle checks; downward walks go through a ListItemSet for hit testing,
 * drawing and collecting. The band walks start at the index FirstChildAt finds by binary search
 * and stop at the first child below the band, so they need children laid out in order of their
 * tops. Each child then handles its own descendants through its interface, which makes the walks
 * recursive. Failed property reads end in the caller's default, while the text-object helpers
 * throw.
 */
#include "listview/SuperListItemHelpers.h"
#include "listview/ItemAccess.h"

#include <algorithm>
#include <cstdint>

#include "draw/XDC.h"
#include "frame/ComErrEx.h"
#include "frame/CoreAccess.h"
#include "frame/VariantHelpers.h"
#include "frame/XParamHelpers.h"
#include "core/HostInterfaces.h"

namespace {

}  // namespace

// The row itself is not counted: a row in a subgroup of a top-level group gives 2. The loop ends
// at a null parent, so the chain must be free of cycles.
int GetItemDepth(ISuperListItem* item) {
  int depth = 0;
  for (ISuperListItem* p = item ? ParentOf(item) : nullptr; p; p = ParentOf(p)) ++depth;
  return depth;
}

bool GetComponentBoolProperty(IUIComponent* component, LONG propertyId, bool defaultValue) {
  if (!component || propertyId == 0) return defaultValue;
  IUIProperty* property = nullptr;
  if (FAILED(component->QueryInterface(IID_UIProperty, reinterpret_cast<void**>(&property))) || !property) {
    return defaultValue;
  }
  bool result = defaultValue;
  _variant_t value;
  if (SUCCEEDED(property->GetProperty2_GlobalPropID(propertyId, &value))) {
    // A conversion error is caught here because the property interface is a raw pointer: an
    // exception leaving the function would skip the Release below.
    try {
      result = VariantToBool(value);
    } catch (const _com_error&) {
      result = defaultValue;
    }
  }
  property->Release();
  return result;
}

_bstr_t GetComponentStringProperty(IUIComponent* component, LONG propertyId, LPCWSTR defaultValue) {
  _bstr_t fallback(defaultValue);
  if (!component || propertyId == 0) return fallback;
  IUIProperty* property = nullptr;
  if (FAILED(component->QueryInterface(IID_UIProperty, reinterpret_cast<void**>(&property))) || !property) {
    return fallback;
  }
  _bstr_t result = fallback;
  _variant_t value;
  if (SUCCEEDED(property->GetProperty2_GlobalPropID(propertyId, &value))) {
    try {
      result = VariantToBstr(value);
    } catch (const _com_error&) {
      result = fallback;
    }
  }
  property->Release();
  return result;
}

// The result of GetIntegerParam is not checked; a call that writes nothing gives 0, which stays
// distinct from the all-ones value of a null item.
ULONGLONG GetItemIntegerParam(ISuperListItem* item) {
  if (!item) return ~0ULL;
  ULONGLONG value = 0;
  item->GetIntegerParam(&value);
  item->Release();
  return value;
}

IUnknownPtr CreateTextObjectByClassId(LPCWSTR text) {
  CorePtr core;
  ITextObject* object = nullptr;
  ThrowIfFailed(CoreCreateInstance(core, CLSID_TextObject, nullptr, __uuidof(ITextObject),
                                   reinterpret_cast<void**>(&object)));
  if (!object) ThrowIfFailed(E_POINTER);
  // The false takes over the created reference without an AddRef, so the object is released if
  // SetText fails and throws.
  IUnknownPtr result(static_cast<IUnknown*>(object), false);
  _bstr_t copy(text);
  ThrowIfFailed(object->SetText(copy));
  return result;
}

_bstr_t GetTextObjectString(IUnknown* textObject) {
  if (!textObject) ThrowIfFailed(E_POINTER);
  ITextObject* object = nullptr;
  ThrowIfFailed(textObject->QueryInterface(__uuidof(ITextObject), reinterpret_cast<void**>(&object)));
  BSTR text = nullptr;
  const HRESULT hr = object->GetText(&text);
  // Released before the result is checked, so that a throw does not leak the reference.
  object->Release();
  ThrowIfFailed(hr);
  return _bstr_t(text, false);
}

namespace qz::items {

// Shifts rect in place, so the caller fills it first. A child at {0,10,100,30} under a top-level
// parent {5,0,200,40} becomes {5,50,105,70}.
void AbsoluteRect(ISuperListItem* item, RECT* rect) {
  for (ISuperListItem* p = ParentOf(item); p; p = ParentOf(p)) {
    const RECT pr = RectOf(p);
    OffsetRect(rect, pr.left, pr.bottom);
  }
}

bool WouldCycle(ISuperListItem* parent, ISuperListItem* child) {
  for (ISuperListItem* p = parent; p; p = ParentOf(p)) {
    if (p == child) return true;
  }
  return false;
}

bool ChildrenVisibleUnion(const ListItemSet& children, RECT* out) {
  // Starts inverted, so the first child replaces every edge.
  RECT u{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  bool any = false;
  for (ISuperListItem* child : children.Items()) {
    if (!child) continue;
    const RECT r = VisibleRectOf(child);
    u.left = std::min(u.left, r.left);
    u.top = std::min(u.top, r.top);
    u.right = std::max(u.right, r.right);
    u.bottom = std::max(u.bottom, r.bottom);
    any = true;
  }
  if (any) *out = u;
  return any;
}

size_t FirstChildAt(const ListItemSet& children, LONG y) {
  const auto& items = children.Items();
  // The last child whose top is at or above y, by binary search over the
  // tops (nulls count with the child before them).
  size_t lo = 0, hi = items.size();
  while (lo < hi) {
    // A null at mid takes the answer of the nearest row before it down to lo; if there is none it
    // counts as above y, which keeps the search order intact.
    const size_t mid = lo + (hi - lo) / 2;
    size_t probe = mid;
    while (probe > lo && !items[probe]) --probe;
    if (!items[probe] || RectOf(items[probe]).top <= y) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == 0) return 0;
  size_t start = lo - 1;
  while (start > 0 && !items[start]) --start;
  if (!items[start]) return 0;
  // Back to the first of the children that share its top (a row of tiles).
  const LONG top = RectOf(items[start]).top;
  // With tops 0, 20, 20, 40 and y = 25 the search ends at lo = 3, start is 2, and this loop steps
  // back to index 1. The result may be a null slot, so callers skip nulls.
  while (start > 0) {
    ISuperListItem* prev = items[start - 1];
    if (prev && RectOf(prev).top != top) break;
    --start;
  }
  return start;
}

ISuperListItem* HitTestChildren(const ListItemSet& children, const POINT& point) {
  const auto& items = children.Items();
  for (size_t i = FirstChildAt(children, point.y); i < items.size(); ++i) {
    ISuperListItem* child = items[i];
    if (!child) continue;
    if (RectOf(child).top > point.y) break;
    ISuperListItem* hit = nullptr;
    if (child->HitTest(&point, FALSE, &hit) == S_OK && hit) return hit;
  }
  return nullptr;
}

void DrawChildItems(const ListItemSet& children, IUIComponent* list, xDC* dc, const RECT& clip, UINT filter) {
  const auto& items = children.Items();
  for (size_t i = FirstChildAt(children, clip.top); i < items.size(); ++i) {
    ISuperListItem* child = items[i];
    if (!child) continue;
    const RECT visible = VisibleRectOf(child);
    if (visible.bottom <= clip.top) continue;
    if (visible.top >= clip.bottom) break;
    UINT state = 0;
    child->GetState(&state);
    // A child that the filter rejects still passes the clip on, so a matching row inside a
    // non-matching group is drawn.
    if (filter == 0 || (state & filter) != 0) child->Draw(list, dc, &clip);
    child->DrawChildren(list, dc, &clip, filter);
  }
}

void CollectChildrenInRect(const ListItemSet& children, const RECT& rect, ListItemSet* out) {
  const auto& items = children.Items();
  for (size_t i = FirstChildAt(children, rect.top); i < items.size(); ++i) {
    ISuperListItem* child = items[i];
    if (!child) continue;
    const RECT visible = VisibleRectOf(child);
    if (visible.bottom <= rect.top) continue;
    if (visible.top >= rect.bottom) break;
    out->Add(child);
    child->GetChildrenInRect(&rect, out);
  }
}

int ParentCheckStateFor(ISuperListItem* parent, int itemState) {
  // A half-checked child settles the parent at once. Otherwise states are read back from the
  // children, so the item's new state must be stored before the call: 1, 1, 0 gives 2, and no
  // children gives 0.
  if (itemState == 2) return 2;
  int count = 0;
  parent->GetChildCount(&count);
  bool checked = false, notChecked = false;
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    if (FAILED(parent->GetChild(i, FALSE, &child)) || !child) continue;
    int state = 0;
    child->GetCheckState(&state);
    if (state == 1 || state == 2) checked = true;
    if (state == 0 || state == 2) notChecked = true;
    if (checked && notChecked) return 2;
  }
  return checked ? 1 : 0;
}

void ReportStateChange(IUIComponent* list, ISuperListItem* item, UINT oldState, UINT newState) {
  if (!list) return;
  IUIComponent* parent = nullptr;
  if (FAILED(list->GetParentComponent(&parent)) || !parent) return;
  IUnknownPtr hold(static_cast<IUnknown*>(parent), false);
  // The record lives on the stack and only its address travels, so the receiver may use it only
  // until UISendMessage returns.
  ItemStateChange record{};
  record.list = list;
  record.item = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(item));
  record.oldState = oldState;
  record.newState = newState;
  IXParamPtr bag = NewXParamPtr();
  ThrowIfFailed(SetXParamUIMsg(bag, UI_MSG_ITEM_STATE_CHANGED));
  ThrowIfFailed(SetXParamWParam(bag, reinterpret_cast<WPARAM>(&record)));
  parent->UISendMessage(UI_MSG_ITEM_STATE_CHANGED, bag);
}

}  // namespace qz::items
