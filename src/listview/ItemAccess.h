// Small readers of a row's state through its interface, each answering a
// neutral value when the row reports nothing.
#pragma once

#include "listview/SuperListItem.h"

inline RECT RectOf(ISuperListItem* item) {
  RECT r{0, 0, 0, 0};
  item->GetRect(&r);
  return r;
}

// The row's rectangle in list coordinates, whatever its depth.
inline RECT AbsoluteRectOf(ISuperListItem* item) {
  RECT r{0, 0, 0, 0};
  item->GetAbsoluteRect(&r);
  return r;
}

// The rectangle of the row and its shown children, in list coordinates.
inline RECT VisibleRectOf(ISuperListItem* item) {
  RECT r{0, 0, 0, 0};
  item->GetVisibleRect(TRUE, &r);
  return r;
}

inline bool HasChildItems(ISuperListItem* item) {
  BOOL has = FALSE;
  item->HasChildren(&has);
  return has != FALSE;
}

inline bool IsExpandedItem(ISuperListItem* item) {
  BOOL expanded = FALSE;
  item->IsExpanded(&expanded);
  return expanded != FALSE;
}

inline int ChildCount(ISuperListItem* item) {
  int n = 0;
  item->GetChildCount(&n);
  return n;
}

inline UINT StateOf(ISuperListItem* item) {
  UINT state = 0;
  item->GetState(&state);
  return state;
}

// The parent (no reference), or null for a top-level row.
inline ISuperListItem* ParentOf(ISuperListItem* item) {
  ISuperListItem* parent = nullptr;
  if (FAILED(item->GetParent(FALSE, &parent))) return nullptr;
  return parent;
}
