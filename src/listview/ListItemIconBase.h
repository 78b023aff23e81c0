// A small clickable picture a row carries in a strip (level, pin, trade
// state, close, special attention, host pictures). The row lays its parts
// out along a cursor rectangle, has each draw itself, routes mouse messages
// to them and asks them for tooltips; the row owns and deletes its parts.
#pragma once

#include "listview/SuperListItem.h"
#include "win/String.h"

class xDC;
struct ISuperListItemDataExt;

class CListItemIconBase {
 public:
  // `owner` is the row the part belongs to (no reference held: the row
  // owns the part). `width` is the part's square size and advance.
  CListItemIconBase(ISuperListItem* owner, int width) : m_width(width), m_owner(owner) {}
  virtual ~CListItemIconBase() = default;
  CListItemIconBase(const CListItemIconBase&) = delete;
  CListItemIconBase& operator=(const CListItemIconBase&) = delete;

  // Draws the picture's cell at the cursor's left edge, vertically centred,
  // and advances cursor->left by the width whether or not anything showed.
  // `active` (the row is hot) also records where the part was drawn.
  virtual void Draw(xDC* dc, RECT* cursor, BOOL active);
  // The GDI path: only advances the cursor.
  virtual void DrawGDI(HDC dc, RECT* cursor, BOOL active);
  // The tooltip text; empty by default.
  virtual void GetToolTip(CString& out);
  // A completed click on the part; does nothing by default.
  virtual void OnClick(IUIComponent* list, WPARAM wParam, int x, int y, BOOL* handled);

  // Where the part was last drawn while active (the owner's coordinates).
  RECT GetRect() const { return m_rect; }
  int GetWidth() const { return m_width; }
  // Whether `point` (row coordinates) is on the part.
  bool HitTest(POINT point) const;
  // Hover on a move (repainting the list on a change), press on a left
  // press over the part, and OnClick on a release over it while pressed.
  void OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled);

  bool IsHot() const { return m_hot != 0; }
  bool IsPressed() const { return m_pressed != 0; }

 protected:
  // The picture for the current state and whether the part is active; an
  // empty path shows nothing.
  virtual CString GetImagePath(BOOL active) = 0;
  // Which cell of the picture's vertical strip to show.
  virtual int GetCell() const { return 0; }
  // Pixels the picture moves down from centred on the drawing path.
  virtual int GetVerticalShift() const { return -1; }

  // The cell for parts that follow the mouse: 0, 1 hot, 2 hot and pressed.
  int HotPressedCell() const { return m_hot ? (m_pressed ? 2 : 1) : 0; }

  // The owner's extension record (a reference), or null when it has none.
  ISuperListItemDataExt* OwnerExtData() const;
  // The owner's property bag, made empty through the core and given to the
  // owner when it has none; null when none can be had.
  IXParam* OwnerBag() const;
  // The text of `key` in the default string table ("" on any failure).
  static CString LocalizedText(LPCWSTR key);
  // Reports a user action to the host's reporter; failures are ignored.
  static void ReportUserAction(LONG code, LPCWSTR text);

  RECT m_rect{0, 0, 0, 0};
  int m_width = 0;
  BYTE m_hot = 0;
  BYTE m_pressed = 0;
  ISuperListItem* m_owner = nullptr;  // weak: the owner holds the part
};
