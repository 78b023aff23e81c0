// Steps the item rows share: the folder picture of the customer-service
// group headers, the staff form of a display name, the capped count, the
// quick click, the colleague rows' count tip, the part test of rows whose
// parts are tools of their own, the member and tribe rows' text line,
// status column and portrait, and theme paths and texts.
#pragma once

#include "draw/XDC.h"
#include "frame/ImageHolder.h"
#include "listview/ContactRowParts.h"
#include "listview/SuperListItemHelpers.h"
#include "listview/TreeListItem.h"
#include "win/String.h"

namespace qz::items {

// The folder picture of a header: expanded, the first holder's image (the
// second's when the first has none); collapsed, the second's. Drawn at
// its own size at the content's left, vertically centred (truncating);
// the content's left then moves by its width + 5. Nothing without one.
void DrawFolderPicture(xDC* dc, BOOL expanded, const ImageHolder& first, const ImageHolder& second, RECT* content);

// The accept rows' round portrait: the frame ("common\\common_portrait_frame.png"
// for large rows, else "..._20.png") at the box's left, vertically centred
// in it, and the portrait filled as a circle in the frame shrunk by 1 px.
// The frame's rectangle, or false (nothing drawn) without a portrait or
// frame.
bool DrawFramedPortrait(xDC* dc, xImage* portrait, bool large, const RECT& box, RECT* frameRect);

// The shown name of a colleague: a display name holding ':' shows as the
// staff name, " (", the text after the first ':' and ")"; any other as
// it is.
CString StaffDisplayName(LPCWSTR displayName, LPCWSTR staffName);

// "%d" of `count`, values above 99 shown as "99" (negatives as they are).
CString CappedCount(int count);

// The press-and-release click of the phrase and colleague rows: nothing
// without the list's parent, nor when the release moved from `press` past
// the drag threshold on both axes; otherwise "SLVN_ITEM_CLICK_QUICK" with
// the row's status-icon rectangle at the row's top, and handled = 1.
// True when it was sent.
bool FireQuickClick(CSuperListItem* row, IUIComponent* list, POINT press, POINT release, BOOL* handled);

// The count tip of the colleague rows, over the row's rightmost `width`
// pixels. The hit-test form: true, with the tool's rectangle (absolute)
// and `part`, when `point` (absolute) lies there.
bool HitTestCountTip(ISuperListItem* row, const POINT& point, LONG width, const void* part, TOOLINFOW* info,
                     INT_PTR* out);
// Whether the cursor is on that area.
bool CursorOnCountTip(IUIComponent* list, ISuperListItem* row, LONG width);
// "ESERVICE_MYGROUP_ITEM_TIP" formatted with `count`.
CString ServiceCountTip(int count);
// The colleague rows' part test: while the colleague serves (`serving`),
// the count area answers `part`; elsewhere the generic row's parts.
HRESULT HitTestCountPart(CSuperListItem* row, bool serving, LONG width, const void* part, IUIComponent* list,
                         const POINT* point, TOOLINFOW* info, INT_PTR* out);
// The colleague rows' tip: none (E_FAIL) without a tooltip or, once it is
// cleared, while the colleague serves no one; a notify icon's tip for
// `tipId`; else the row's tip text while the cursor is on the count area.
HRESULT ShowCountTip(CSuperListItem* row, bool serving, LONG width, IUIComponent* list, LONG_PTR tipId,
                     IUIObject* tooltip, HWND hwnd, TOOLINFOW* info, LONG delay);

// The part test of the rows whose parts are tools of their own (their tips
// come through ShowToolTip): `find(rowPoint, &rect, &id)` answers the part
// under a point in row coordinates with its id and its rectangle in the
// space of the row's own rectangle; elsewhere the whole row answers
// itself. Rectangles are answered absolute, the text through the tip
// callback.
template <class Find>
HRESULT HitTestOwnParts(ISuperListItem* row, const POINT* point, TOOLINFOW* info, INT_PTR* part, Find&& find) {
  if (!row || !point || !info || !part) return E_QZ_INVALIDARG;
  RECT abs{0, 0, 0, 0};
  row->GetAbsoluteRect(&abs);
  const POINT pt{point->x - abs.left, point->y - abs.top};
  info->lpszText = LPSTR_TEXTCALLBACKW;
  RECT r{0, 0, 0, 0};
  const void* id = nullptr;
  if (find(pt, &r, &id)) {
    AbsoluteRect(row, &r);
    info->rect = r;
    *part = reinterpret_cast<INT_PTR>(id);
    return S_OK;
  }
  info->rect = abs;
  *part = reinterpret_cast<INT_PTR>(row);
  return S_OK;
}

// 16 px per ancestor beyond the first: a row directly under its group is
// not indented.
LONG IndentBeyondGroup(ISuperListItem* row);

// One text line of the member and tribe rows: 5 px in, then the text on
// one line; the left edge then moves by the text's measured width. Nothing
// more where the line is (or becomes) empty.
void DrawLeadLine(xDC* dc, RECT* line, LPCWSTR text, xFont* font, COLORREF color);
void DrawLeadLineGDI(HDC dc, RECT* line, LPCWSTR text, HFONT font, COLORREF color);

// The status column of the member rows: 2 px in, then the image (none:
// nothing more) vertically centred, and its width + 2.
void DrawStatusColumn(xDC* dc, xImage* image, RECT* content);

// A portrait drawn unscaled at the content's left, vertically centred; the
// left edge then moves by its width + 2. False (nothing drawn or moved)
// without a usable image.
bool DrawPlainPortrait(xDC* dc, xImage* portrait, RECT* content);

// The phrase and colleague rows paint 1 px in from each side of their
// rectangle: narrowed while this lives, widened back however the paint
// ends.
class NarrowedForPaint {
 public:
  explicit NarrowedForPaint(RECT& rect) : m_rect(rect) {
    m_rect.left += 1;
    m_rect.right -= 1;
  }
  ~NarrowedForPaint() {
    m_rect.left -= 1;
    m_rect.right += 1;
  }
  NarrowedForPaint(const NarrowedForPaint&) = delete;
  NarrowedForPaint& operator=(const NarrowedForPaint&) = delete;

 private:
  RECT& m_rect;
};

// The picture of a newly made list's group header, stretched over `row`,
// while the header is in no state and `newList` is set.
void DrawNewListPicture(xDC* dc, UINT state, bool newList, const RECT& row);

// The tip body of the compact tribe row and the big member rows: a notify
// icon's tip for `tipId`, else the row's tip text (nothing when empty).
// E_FAIL without a tooltip.
template <class Row>
HRESULT ShowNotifyIconOrRowTip(Row* row, IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                               TOOLINFOW* info, LONG delay) {
  if (!tooltip) return E_FAIL;
  qz::rows::ClearTip(tooltip);
  CComBSTR tip;
  if (row->GetNotifyIconInfo(list, reinterpret_cast<const void*>(tipId), &tip) == S_OK) {
    return qz::rows::ShowTipText(tooltip, hwnd, tip.m_str ? tip.m_str : L"", info, delay);
  }
  const CString text = row->GetItemTipText();
  if (!text.IsEmpty()) qz::rows::ShowTipText(tooltip, hwnd, text, info, delay);
  return S_OK;
}

// `path` made absolute against the GUI core's resource context; "" when it
// cannot be.
CString AbsoluteResPath(LPCWSTR path);

}  // namespace qz::items
