/*
 * Paints the header and colleague rows of the forward list and turns a mouse release on a
 * colleague into a forward click or a quick click. A paint narrows m_rect, reads the bag and
 * passes one content rectangle through the steps: the name moves its left edge on, the button or
 * hang-up mark places itself from the row's right, and the count sets the right edge anew. The
 * button's hit test repeats the paint's arithmetic in row coordinates, so the two must change
 * together. Mouse, hit-test and tip calls use the members as the last bag read left them.
 */
#include "items/ForwardMsgListItem.h"

#include <algorithm>
#include <new>

#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "win/Gdi.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

constexpr COLORREF kHeaderFill = 0xF1F1F1;
// A COLORREF holds red in its low byte and blue in the third: here red is 0xA5, green 0x9D and
// blue 0xBE. ARGB constants such as kWhite have alpha on top and blue lowest, so the two kinds
// cannot be swapped.
constexpr COLORREF kHeaderCaption = 0xBE9DA5;
constexpr ARGB kWhite = 0xFFFFFFFFu;
constexpr COLORREF kWhiteGDI = 0xFFFFFF;
constexpr SIZE kUnmeasured{45, 22};
constexpr LONG kButtonRows = 20;     // the forward button's and hang-up mark's drawn height
constexpr LONG kButtonOffset = 60;   // the button's left, from the row's right
constexpr LONG kHangupOffset = 50;   // the hang-up mark's left, from the row's right
constexpr LPCWSTR kForwardButton = L"EService\\forwardbtn.png";

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }
LPCWSTR Text(const _bstr_t& text) { return text.length() ? static_cast<LPCWSTR>(text) : L""; }

}  // namespace

// ---- header -----------------------------------------------------------------------------------

CForwardMsgGroupListItem::CForwardMsgGroupListItem()
    : CFolderGroupItem(L"common\\folder_forwardmsg.png", L"common\\folder_expand_forwardmsg.png", 23, kHeaderFill) {}

CForwardMsgGroupListItem* CForwardMsgGroupListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CForwardMsgGroupListItem;
  if (row) row->InternalAddRef();
  return row;
}

COLORREF CForwardMsgGroupListItem::CaptionColor(const SuperListItemStyleTable&) const { return kHeaderCaption; }

// ---- colleague --------------------------------------------------------------------------------

CForwardMsgListItem::CForwardMsgListItem() {
  m_bstrCountBack = static_cast<LPCWSTR>(qz::items::AbsoluteResPath(L"EService\\count_back.png"));
}

CForwardMsgListItem* CForwardMsgListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CForwardMsgListItem;
  if (row) row->InternalAddRef();
  return row;
}

// False means the row has no bag, and the members keep what they had. With a bag each value has a
// fixed fallback, so a key that is gone resets its member instead of keeping the old value;
// predefstatus falls back to 1, which brings no mobile mark.
bool CForwardMsgListItem::ReadBag() {
  const RowBag bag(Self());
  if (!bag.Exists()) return false;
  m_nServiceCount = bag.Int(L"curservicecount", 0);
  m_nBasicStatus = bag.Int(L"basicstatus", 0);
  m_nPredefStatus = bag.Int(L"predefstatus", 1);
  m_nHangup = bag.Int(L"bhangup", 0);
  m_bShowBtn = bag.Flag16(L"showbtn") ? 1 : 0;
  m_strName = bag.Text(L"name");
  return true;
}

CString CForwardMsgListItem::ShownName() const { return qz::items::StaffDisplayName(Text(m_displayName), m_strName); }

CString CForwardMsgListItem::GetServiceCountText() const { return qz::items::CappedCount(m_nServiceCount); }

// The height is written before any return, so the caller gets 45 by 22 when there is no dc or font
// or the measuring fails.
LONG CForwardMsgListItem::MeasureCount(xDC* dc, LONG* height) const {
  *height = kUnmeasured.cy;
  SuperListItemStyleTable* table = const_cast<CForwardMsgListItem*>(this)->GetStyleTable();
  xFont* font = table ? table->m_fonts[0].GetXFont() : nullptr;
  if (!dc || !font) return kUnmeasured.cx;
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, kMeasureLine);
  xRect box;
  if (!xGraphics(dc).MeasureString(GetServiceCountText(), -1, font, format, &box)) return kUnmeasured.cx;
  *height = box.bottom - box.top;
  return box.right - box.left;
}

LONG CForwardMsgListItem::MeasureCountGDI(HDC dc) const {
  SuperListItemStyleTable* table = const_cast<CForwardMsgListItem*>(this)->GetStyleTable();
  if (!dc || !table) return kUnmeasured.cx;
  SIZE size{};
  const CString text = GetServiceCountText();
  // The dc's former font goes back in after measuring, so the style table's font does not stay
  // selected.
  HGDIOBJ old = SelectObject(dc, table->m_fonts[0].GetFont());
  const BOOL ok = GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
  SelectObject(dc, old);
  return ok ? size.cx : kUnmeasured.cx;
}

HRESULT CForwardMsgListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  HRESULT hr = S_OK;
  {
    // m_rect is narrowed for this block only, and the steps inside place their marks from the
    // narrowed right edge. Once the block ends the row has its full width again for hit tests.
    qz::items::NarrowedForPaint narrowed(m_rect);
    DrawBackground(dc);
    RECT content = m_rect;
    if (ReadBag()) {
      content.left += qz::items::IndentBeyondGroup(Self());
      DrawMobileMark(dc, content);
      DrawName(dc, &content);
      // The two marks start 60 and 50 px from the same right edge, so a row shows one or the
      // other, not both.
      if ((m_state & SLIS_HOT) && m_bShowBtn) {
        DrawForwardButton(dc, &content);
      } else {
        DrawHangupMark(dc, &content);
      }
      // Comes last because it starts from the left edge that the name, the button or the mark left
      // behind.
      DrawServiceCount(dc, &content);
    } else {
      hr = E_POINTER;  // a row the host gave no bag
    }
  }
  dc->RestoreXDC(saved);
  return hr;
}

HRESULT CForwardMsgListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  HRESULT hr = S_OK;
  {
    qz::items::NarrowedForPaint narrowed(m_rect);
    RECT content = m_rect;
    if (ReadBag()) {
      content.left += qz::items::IndentBeyondGroup(Self());
      DrawNameGDI(dc, &content);
      DrawServiceCountGDI(dc, &content);
    } else {
      hr = E_POINTER;
    }
  }
  RestoreDC(dc, saved);
  return hr;
}

void CForwardMsgListItem::DrawBackground(xDC* dc) {
  LPCWSTR path = (m_state & SLIS_SELECTED) ? L"contactlist\\new_contactlist_selected.png"
                 : (m_state & SLIS_HOT)    ? L"contactlist\\new_main_contactlist_focus.png"
                                           : nullptr;
  xImage* image = path ? Found(GetSkinImage(path, TRUE)) : nullptr;
  if (!image) return;
  xGraphics(dc).DrawImage(image, xRect(m_rect), xRect(0, 0, Width(image), Height(image)), XWrapModeTileFlipX);
}

// Leaves the content as it is: the mark sits 5 px in, inside the 20 px that DrawName skips with or
// without a mark.
void CForwardMsgListItem::DrawMobileMark(xDC* dc, const RECT& content) {
  if (m_nPredefStatus != 30 && m_nPredefStatus != 33) return;
  xImage* mark = Found(GetSkinImage(L"contactlist\\mobile_login_mid.png", TRUE));
  if (!mark) return;
  xGraphics(dc).DrawImage(mark, content.left + 5, (content.top + content.bottom - Height(mark)) / 2);
}

void CForwardMsgListItem::DrawName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  content->left += 20;
  LONG th = 0;
  const LONG tw = MeasureCount(dc, &th);
  // Keeps 39 px plus the count's width free on the right. With content from 0 to 200 and a 12 px
  // count, the name is fitted between 20 and 149.
  content->right -= 39 + tw;
  LONG measured = 0;
  if (!IsRectEmpty(content)) {
    xFont* font = table->m_fonts[0].GetXFont();
    const CString shown = ShownName();
    measured = MeasureText(dc, shown, font, kMeasureLine);
    qz::rows::DrawText(dc, shown, font, *content, kDrawLine, table->m_textColors[0]);
  }
  // Gives back all but 35 px: in the same case 149 goes to 165. The left edge then moves by the
  // name's full measured width plus 4, even if that is more than its box.
  content->right += tw + 4;
  content->left += measured + 4;
}

void CForwardMsgListItem::DrawNameGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  content->left += 20;
  const LONG tw = MeasureCountGDI(dc);
  content->right -= 39 + tw;
  LONG measured = 0;
  if (!IsRectEmpty(content)) {
    HFONT font = table->m_fonts[0].GetFont();
    const CString shown = ShownName();
    measured = MeasureTextGDI(dc, shown, font, kMeasureLine);
    DrawTextGDI(dc, shown, font, *content, kDrawLine, (m_state & SLIS_SELECTED) ? table->m_textColors[0] : 0);
  }
  content->right += tw + 4;
  content->left += measured + 4;
}

// Shared by the button and the hang-up mark. The offset counts from the row's right, not from the
// content, so a long name does not push the mark along. The picture's top 20 rows are used at
// their own size; in a 26 px row they start 3 px down. A missing picture leaves the left edge
// alone; otherwise the edge moves just past the mark.
void CForwardMsgListItem::DrawRightMark(xDC* dc, LPCWSTR picture, LONG offset, RECT* content) {
  xImage* mark = Found(GetSkinImage(picture, TRUE));
  if (!mark) return;
  const LONG x = m_rect.right - offset;
  const LONG y = content->top + (content->bottom - content->top - kButtonRows) / 2;
  const LONG w = Width(mark);
  xGraphics(dc).DrawImage(mark, xRect(x, y, x + w, y + kButtonRows), xRect(0, 0, w, kButtonRows),
                          XWrapModeTileFlipX);
  content->left = x + w;
}

void CForwardMsgListItem::DrawForwardButton(xDC* dc, RECT* content) {
  DrawRightMark(dc, kForwardButton, kButtonOffset, content);
}

void CForwardMsgListItem::DrawHangupMark(xDC* dc, RECT* content) {
  if (m_nHangup == 1) DrawRightMark(dc, L"EService\\Forwardmsghangup.png", kHangupOffset, content);
}

void CForwardMsgListItem::DrawServiceCount(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (m_nBasicStatus == 0 || !table) return;
  content->right = m_rect.right - 4;
  LONG th = 0;
  const LONG tw = MeasureCount(dc, &th);
  xImage* bubble = m_bstrCountBack.length() ? Found(GetSkinImage(Text(m_bstrCountBack), TRUE)) : nullptr;
  if (!IsRectEmpty(content) && bubble) {
    const LONG bw = Width(bubble);
    xGraphics(dc).DrawImage(bubble, content->right - bw, (content->top + content->bottom - Height(bubble)) / 2);
    // With the right edge at 196, a 24 px bubble and a 12 px number, the text box starts at 176: 6
    // px to centre the number, 12 for the number and 2 more to the left. Without a bubble it
    // starts where the step before left off.
    content->left = content->right - (bw - tw) / 2 - tw - 2;
  }
  xFont* font = table->m_fonts[0].GetXFont();
  const CString text = GetServiceCountText();
  const LONG measured = MeasureText(dc, text, font, kMeasureLine);
  if (font && !IsRectEmpty(content)) {
    xStringFormat format;
    MakeStringFormatFromDrawTextFlags(format, kDrawLine);
    xGraphics(dc).DrawString2(text, -1, font, xRect(*content), format, kWhite);
  }
  content->left += measured;
}

void CForwardMsgListItem::DrawServiceCountGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (m_nBasicStatus == 0 || !table) return;
  content->right = m_rect.right - 4;
  HFONT font = table->m_fonts[0].GetFont();
  const CString text = GetServiceCountText();
  // This path has no bubble and no marks, so the number's box starts right after the name.
  const LONG measured = MeasureTextGDI(dc, text, font, kMeasureLine);
  if (!IsRectEmpty(content)) DrawTextGDI(dc, text, font, *content, kDrawLine, kWhiteGDI);
  content->left += measured;
}

// The box the button is drawn in (the row narrowed by 1 px while it paints).
bool CForwardMsgListItem::HitTestForwardButton(int x, int y) {
  if (!(m_state & SLIS_HOT) || !m_bShowBtn) return false;
  xImage* button = Found(GetSkinImage(kForwardButton, TRUE));
  if (!button) return false;
  // x and y count from the row's own corner, so its size matters and not its position. A row 200
  // px wide and 26 high gives a right edge of 199 and a button that starts at 139 and lies between
  // 3 and 23 px down. PtInRect leaves out the right and bottom edges.
  const LONG right = (m_rect.right - 1) - m_rect.left;
  const LONG top = (m_rect.bottom - m_rect.top - kButtonRows) / 2;
  const RECT box{right - kButtonOffset, top, right - kButtonOffset + Width(button), top + kButtonRows};
  return PtInRect(&box, POINT{x, y}) != FALSE;
}

void CForwardMsgListItem::FireForwardClick(IUIComponent* list, BOOL* handled) {
  RECT r{0, 0, 0, 0};
  GetStatusIconRect(list, &r);
  if (SendPartNotification(list, SLVN_FORWARD_MOUSE_CLICK, Self(), r, PartTop::RowTop)) *handled = TRUE;
}

HRESULT CForwardMsgListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  CComPtr<ISuperListItem> hold(Self());  // the host may drop its last reference during the send
  try {
    if (msg == WM_LBUTTONDOWN) {
      m_ptPress = POINT{x, y};
    } else if (msg == WM_LBUTTONUP) {
      // The button is tested first, so a release on it does not also go out as a quick click. The
      // press point plays no part for the button; it is passed to FireQuickClick alone.
      if (HitTestForwardButton(x, y)) {
        FireForwardClick(list, handled);
      } else {
        m_ptRelease = POINT{x, y};
        qz::items::FireQuickClick(this, list, m_ptPress, m_ptRelease, handled);
      }
    }
  } catch (const _com_error&) {
    // A notification that cannot be packed is not sent.
  }
  return S_OK;
}

HRESULT CForwardMsgListItem::HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info, INT_PTR* part) {
  // The status test and the width have to stay the same as in ShowToolTip, so that part and tip
  // cover the same area.
  return qz::items::HitTestCountPart(this, m_nBasicStatus != 0, kCountTipWidth, &m_countPart, list, point, info, part);
}

// Takes the full count, while the bubble's text goes through CappedCount.
CString CForwardMsgListItem::GetItemTipText() { return qz::items::ServiceCountTip(m_nServiceCount); }

HRESULT CForwardMsgListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                         TOOLINFOW* info, LONG delay) {
  return qz::items::ShowCountTip(this, m_nBasicStatus != 0, kCountTipWidth, list, tipId, tooltip, hwnd, info, delay);
}
