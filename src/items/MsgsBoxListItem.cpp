/*
 * Draws a two-line message row and reports a left click on it to the host. The first line holds
 * the display name with the count text at its right end, the second the time text at its right
 * end; both texts are read from the row's bag while drawing. The xDC and GDI paths repeat the same
 * layout, so a layout change has to be made in both, but the GDI path paints no background or
 * portrait. Rectangles are passed by pointer and narrowed on the way, so the order of calls
 * matters.
 */
#include "items/MsgsBoxListItem.h"

#include <algorithm>
#include <new>

#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SuperListItemHelpers.h"

using namespace qz::rows;

namespace {

// The size reported when nothing was measured: no bag, no device or font, or a failed measurement.
// The layout then still reserves 45 px for the text.
constexpr SIZE kUnmeasured{45, 22};

LPCWSTR LineKey(int line) { return line == 0 ? L"showcounttext" : L"showtimetext"; }

}  // namespace

CMsgsBoxListItem* CMsgsBoxListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CMsgsBoxListItem;
  // The caller owns this one reference. The nothrow form turns only a failed allocation into null;
  // an exception from the constructor would still pass through.
  if (row) row->InternalAddRef();
  return row;
}

CString CMsgsBoxListItem::GetMsgLineText(int line, xDC* dc, SIZE* size, xFont* font) {
  *size = kUnmeasured;
  const RowBag bag(Self());
  if (!bag.Exists()) return CString();
  const CString text = bag.Text(LineKey(line));
  if (!dc || !font) return text;
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, kMeasureLine);
  xRect box;
  // A failed measurement keeps the default size but still returns the text.
  if (xGraphics(dc).MeasureString(text, -1, font, format, &box)) {
    *size = SIZE{box.right - box.left, box.bottom - box.top};
  }
  return text;
}

CString CMsgsBoxListItem::GetMsgLineTextGDI(int line, HDC dc, SIZE* size, HFONT font) {
  *size = kUnmeasured;
  const RowBag bag(Self());
  if (!bag.Exists()) return CString();
  const CString text = bag.Text(LineKey(line));
  // Only the width is measured; the height stays at the default 22, and the callers here use just
  // cx.
  if (dc) size->cx = MeasureTextGDI(dc, text, font, kMeasureLine);
  return text;
}

HRESULT CMsgsBoxListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  // Depths 0 and 1 both start 5 px in, and each further level adds 16: depth 3 gives 16 * 2 + 5 =
  // 37.
  content.left += 16 * std::max(GetItemDepth(Self()) - 1, 0) + 5;
  DrawPortrait(dc, &content);
  DrawMsgTexts(dc, &content);
  DrawSeparator(dc);
  dc->RestoreXDC(saved);
  return S_OK;
}

HRESULT CMsgsBoxListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  // Unlike in Draw, a null device is no error here: nothing is painted and the call succeeds. The
  // clip is checked but not otherwise used in either path.
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  content.left += 16 * std::max(GetItemDepth(Self()) - 1, 0) + 5;
  DrawMsgTextsGDI(dc, &content);
  DrawSeparatorGDI(dc);
  RestoreDC(dc, saved);
  return S_OK;
}

void CMsgsBoxListItem::DrawMsgTexts(xDC* dc, RECT* content) {
  content->top += 6;
  content->bottom -= 6;
  // With a row from 0 to 50 the margins leave 6 to 44, the middle is 25, and the lines run 6 to 25
  // and 25 to 44.
  const LONG mid = (content->top + content->bottom) / 2;
  RECT first{content->left, content->top, content->right, mid};
  DrawName(dc, &first);
  // Relies on DrawName having put the right edge back; the left edge stays 5 px further in and
  // limits how wide the count text may be.
  DrawRightText(dc, &first, 0);
  RECT second{content->left, mid, content->right, content->bottom};
  DrawRightText(dc, &second, 1);
  *content = second;
}

void CMsgsBoxListItem::DrawMsgTextsGDI(HDC dc, RECT* content) {
  content->top += 6;
  content->bottom -= 6;
  const LONG mid = (content->top + content->bottom) / 2;
  RECT first{content->left, content->top, content->right, mid};
  DrawNameGDI(dc, &first);
  DrawRightTextGDI(dc, &first, 0);
  RECT second{content->left, mid, content->right, content->bottom};
  DrawRightTextGDI(dc, &second, 1);
  *content = second;
}

void CMsgsBoxListItem::DrawName(xDC* dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(line)) return;
  line->left += 5;
  xFont* font = table->m_fonts[0].GetXFont();
  SIZE count{};
  GetMsgLineText(0, dc, &count, font);
  // The count text keeps its room: the name is cut before it.
  line->right -= count.cx + 5;
  if (line->right > line->left) {
    qz::rows::DrawText(dc, m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"", font, *line, kDrawLine,
                       table->m_textColors[0]);
  }
  // Undoes the reservation so the count text lands in it. For a line from 0 to 200 and a 45 px
  // count, the name gets 5 to 150, the edge returns to 200, and DrawRightText then draws at 150 to
  // 195.
  line->right += count.cx + 5;
}

void CMsgsBoxListItem::DrawNameGDI(HDC dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(line)) return;
  line->left += 5;
  HFONT font = table->m_fonts[0].GetFont();
  SIZE count{};
  GetMsgLineTextGDI(0, dc, &count, font);
  line->right -= count.cx + 5;
  if (line->right > line->left) {
    DrawTextGDI(dc, m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"", font, *line, kDrawLine,
                table->m_textColors[0]);
  }
  line->right += count.cx + 5;
}

void CMsgsBoxListItem::DrawRightText(xDC* dc, RECT* line, int index) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  line->right -= 5;
  xFont* font = table->m_fonts[0].GetXFont();
  SIZE size{};
  const CString text = GetMsgLineText(index, dc, &size, font);
  const RECT box{line->right - size.cx, line->top, line->right, line->bottom};
  // A text too wide for the line is left out whole, not cut, and one of zero width is skipped. The
  // 5 px taken off the line's right edge stays off for the caller.
  if (box.right > box.left && box.left >= line->left) {
    qz::rows::DrawText(dc, text, font, box, kDrawLine, table->m_textColors[0]);
  }
}

void CMsgsBoxListItem::DrawRightTextGDI(HDC dc, RECT* line, int index) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  line->right -= 5;
  HFONT font = table->m_fonts[0].GetFont();
  SIZE size{};
  const CString text = GetMsgLineTextGDI(index, dc, &size, font);
  const RECT box{line->right - size.cx, line->top, line->right, line->bottom};
  if (box.right > box.left && box.left >= line->left) DrawTextGDI(dc, text, font, box, kDrawLine, table->m_textColors[0]);
}

HRESULT CMsgsBoxListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int, int, BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  *handled = FALSE;
  if (msg != WM_LBUTTONUP) return S_OK;
  CComPtr<ISuperListItem> hold(Self());  // the host may drop its last reference during the send
  try {
    // An empty rectangle at the row's top left corner, so the notification carries a position and
    // no area.
    const RECT corner{m_rect.left, m_rect.top, m_rect.left, m_rect.top};
    // The event counts as handled only when the send reports success; otherwise handled stays
    // FALSE and the result is still S_OK.
    if (SendPartNotification(list, SLVN_NOTIFY_MOUSE_CLICK, Self(), corner)) *handled = TRUE;
  } catch (const _com_error&) {
    // A bag that cannot be made sends nothing.
  }
  return S_OK;
}
