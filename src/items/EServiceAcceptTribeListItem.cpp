/*
 * Paints one tribe row and runs its close button. Draw lays down the background, then passes one
 * content rectangle through the portrait, the name and the right end, which holds the close button
 * while the row is hot and the unread count when it is neither hot nor selected. DrawCloseButton
 * also stores the button's rectangle in m_rcClose, which the mouse, hit-test and tooltip methods
 * read, so the button can be hit only after it has been painted. m_nCloseState links the two
 * sides: OnMouseEvent sets it, and the next paint picks the matching picture from the strip.
 */
#include "items/EServiceAcceptTribeListItem.h"

#include <new>

#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "frame/LogChannels.h"
#include "im/ImFunctions.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SkinImageCache.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

constexpr LONG kCloseSide = 13;
// In a row 200 px wide the name ends at 154, clear of the count, whose area starts at 179, and of
// the close button at 184.
constexpr LONG kNameRightGap = 46;
constexpr ARGB kWhite = 0xFFFFFFFFu;

// Folds a missing and an invalid image into null, so callers need a single test before drawing.
// Width and Height give 0 for null.
xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

}  // namespace

CEServiceAcceptTribeListItem* CEServiceAcceptTribeListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CEServiceAcceptTribeListItem;
  // The caller receives the row with one reference already counted, or null when memory runs out,
  // since the nothrow form raises no exception.
  if (row) row->InternalAddRef();
  return row;
}

HRESULT CEServiceAcceptTribeListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  content.left += TreeIndent(Self());
  DrawPortrait(dc, &content);
  DrawName(dc, &content);
  // Hot wins over selected here: a row that is both shows the close button, and one that is only
  // selected leaves its right end empty.
  if (m_state & SLIS_HOT) {
    DrawCloseButton(dc, &content);
  } else if (!(m_state & SLIS_SELECTED)) {
    DrawUnreadCount(dc, &content);
  }
  dc->RestoreXDC(saved);
  return S_OK;
}

void CEServiceAcceptTribeListItem::DrawBackground(xDC* dc) {
  xGraphics g(dc);
  const LONG w = m_rect.right - m_rect.left;
  const LONG h = m_rect.bottom - m_rect.top;
  if (xImage* tile = Found(GetSkinImage(L"contactlist\\contactlist_tribe_bkgnd.png", TRUE))) {
    // The source rectangle has the row's size, not the picture's, so the tile is not scaled and
    // the wrap mode deals with whatever lies past its edge.
    g.DrawImage(tile, xRect(m_rect), xRect(0, 0, w, h), XWrapModeTileFlipX);
  }
  LPCWSTR overlay = nullptr;
  if (m_state & SLIS_SELECTED) {
    overlay = m_bLarge ? L"contactlist\\new_contactlist_selected.png" : L"contactlist\\small_contactlist_selected.png";
  } else if (m_state & SLIS_HOT) {
    overlay = m_bLarge ? L"contactlist\\new_contactlist_tribe_focus.png" : L"contactlist\\small_contactlist_focus.png";
  }
  if (xImage* picture = overlay ? Found(GetSkinImage(overlay, TRUE)) : nullptr) {
    // The overlay is stretched across the row's width but keeps its own height, measured from the
    // row's top.
    g.DrawImage(picture, xRect(m_rect.left, m_rect.top, m_rect.right, m_rect.top + Height(picture)),
                xRect(0, 0, Width(picture), Height(picture)), XWrapModeTileFlipX);
  }
}

void CEServiceAcceptTribeListItem::DrawPortrait(xDC* dc, RECT* content) {
  if (IsRectEmpty(content)) return;
  RECT box = *content;
  box.left += 5;
  // The 5 px margin is taken before the portrait can fail to draw, so without one the name still
  // starts beyond this margin.
  content->left += 5;
  RECT frameRect{};
  if (!qz::items::DrawFramedPortrait(dc, HeldImage(m_portrait), m_bLarge, box, &frameRect)) return;
  // Only one badge is drawn, and the large-tribe flag wins over VIP. It sits in the frame's lower
  // left corner.
  LPCWSTR badgePath = m_largeTribeFlag ? L"tribe\\images\\thousand.png"
                      : m_tribeVipFlag  ? L"tribe\\images\\vip_small.png"
                                        : nullptr;
  if (xImage* badge = badgePath ? Found(GetSkinImage(badgePath, FALSE)) : nullptr) {
    xGraphics(dc).DrawImage(badge, frameRect.left, frameRect.bottom - Height(badge));
  }
  content->left += frameRect.right - frameRect.left;
}

void CEServiceAcceptTribeListItem::DrawName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const RECT box{content->left + 5, content->top, m_rect.right - kNameRightGap, content->bottom};
  if (IsRectEmpty(&box)) return;
  qz::rows::DrawText(dc, m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"",
                     table->m_fonts[0].GetXFont(), box, kDrawLine, table->m_textColors[0]);
  // The left edge jumps to the end of the name's box, not of its text, so the space left over does
  // not depend on the name's length.
  content->left = box.right;
  content->right = m_rect.right;
}

void CEServiceAcceptTribeListItem::DrawCloseButton(xDC* dc, RECT* content) {
  xImage* strip = Found(GetSkinImage(L"EService\\close.png", FALSE));
  if (!strip) return;
  const LONG x = m_rect.right - 16;
  // Centred in the row: the button starts 11 px below the top of a 36 px row and 6 px below that
  // of a 26 px one.
  const LONG y = content->top + (content->bottom - content->top - kCloseSide) / 2;
  // The strip stacks one 13 px high picture per close state: 0 normal, 1 hover, 2 pressed. State 2
  // reads from 26 up to 39.
  xGraphics(dc).DrawImage(strip, xRect(x, y, x + Width(strip), y + kCloseSide),
                          xRect(0, m_nCloseState * kCloseSide, Width(strip), (m_nCloseState + 1) * kCloseSide),
                          XWrapModeTileFlipX);
  // The hit area is 13 by 13 whatever the strip's width, and uses the same coordinates as m_rect.
  m_rcClose = RECT{x, y, x + kCloseSide, y + kCloseSide};
  content->left += Width(strip);
}

CString CEServiceAcceptTribeListItem::UnreadCountText() {
  if (m_atMe) return L"@";
  if (m_unreadCount < 0) {
    m_unreadCount = 0;
    return CString();
  }
  return qz::items::CappedCount(m_unreadCount);
}

void CEServiceAcceptTribeListItem::DrawUnreadCount(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  RECT pill{m_rect.right - 21, content->top, m_rect.right - 3, content->bottom};
  if (IsRectEmpty(&pill)) return;
  // Fetched before the count is tested, because the call can change a negative m_unreadCount to 0.
  // At-me changes the text, but a count above 0 is still what makes the pill appear.
  const CString text = UnreadCountText();
  if (m_unreadCount > 0) {
    if (xImage* back = Found(GetSkinImage(L"common\\common_accept_list_extend_text_bkg.png", FALSE))) {
      const LONG bw = Width(back);
      const LONG bh = Height(back);
      const LONG by = (content->top + content->bottom - bh) / 2;
      xGraphics g(dc);
      g.DrawImage(back, pill.left, by);
      xFont* font = table->m_fonts[0].GetXFont();
      xStringFormat format;
      MakeStringFormatFromDrawTextFlags(format, kMeasureLine);
      xRect measured;
      // Both sizes stay 0 when the text cannot be measured, so the arithmetic below still has
      // defined values.
      LONG tw = 0, th = 0;
      if (font && !text.IsEmpty() && g.MeasureString(text, -1, font, format, &measured)) {
        tw = measured.right - measured.left;
        th = measured.bottom - measured.top;
      }
      // With the pill at 179, a picture 18 px wide and text 8 px wide, tx is 179 + 5 - 1 = 183 and
      // the text's box ends at 193.
      const LONG tx = pill.left + (bw - tw) / 2 - 1;
      const LONG ty = (content->top + content->bottom - th) / 2;
      // A pixel of slack each side keeps the measured text from being cut.
      const RECT r{tx, ty, tx + tw + 2, ty + th + 1};
      xStringFormat drawFormat;
      MakeStringFormatFromDrawTextFlags(drawFormat, kDrawLine);
      if (font && !text.IsEmpty()) g.DrawString2(text, -1, font, xRect(r), drawFormat, kWhite);
      pill.right = r.right;
    }
  }
  content->left = pill.right;
  content->right = m_rect.right;
}

// The GDI path has no images: the name and the count text only.
HRESULT CEServiceAcceptTribeListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return E_QZ_INVALIDARG;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  // DrawNameGDI adds 5 px more, so the name starts 10 px past the tree indent.
  content.left += TreeIndent(Self()) + 5;
  DrawNameGDI(dc, &content);
  if (!(m_state & (SLIS_HOT | SLIS_SELECTED))) DrawUnreadCountGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

void CEServiceAcceptTribeListItem::DrawNameGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const RECT box{content->left + 5, content->top, m_rect.right - kNameRightGap, content->bottom};
  if (IsRectEmpty(&box)) return;
  // Only the name gets the large row's font copy; the count is drawn in the table's own font.
  HFONT font = NameFontGDI(table->m_fonts[0].GetFont());
  DrawTextGDI(dc, m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"", font, box, kDrawLine,
              table->m_textColors[0]);
  content->left = box.right;
  content->right = m_rect.right;
}

void CEServiceAcceptTribeListItem::DrawUnreadCountGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  // At-me draws nothing on this path, so the text fetched below is the count and never "@".
  if (!table || IsRectEmpty(content) || m_atMe) return;
  const CString text = UnreadCountText();
  if (m_unreadCount <= 0) return;
  const RECT box{m_rect.right - 16, content->top, m_rect.right, content->bottom};
  DrawTextGDI(dc, text, table->m_fonts[0].GetFont(), box, kDrawLine, 0xFFFFFF);
}

// ---- state, rectangles, ticks ----------------------------------------------------------------

void CEServiceAcceptTribeListItem::OnLargeSet() {
  // SetState calls this for every state that differs from the last one, not just for a new size.
  // The comparison limits the portrait request to real size changes.
  if (m_bLarge == m_bLastLarge) return;
  m_bLastLarge = m_bLarge;
  const CString portrait = IMT_GetPortrait2(CString(m_name.m_str ? m_name.m_str : L""), 1);
  WriteLog(g_logAcceptListItem, 3,
           portrait.IsEmpty() ? L"CEServiceAcceptTribeListItem::SetState获取头像失败!"
                              : L"CEServiceAcceptTribeListItem::SetState设置头像失败");
}

void CEServiceAcceptTribeListItem::GetPortraitRect(IUIComponent*, RECT* out) {
  if (!out) return;
  *out = m_rect;
  out->left += 5;
  // The result has the row's height but no width: a row whose left is 10 gives left and right both
  // 15, which counts as an empty rectangle.
  out->right = out->left;
  IMT_GetPortrait(CString(m_name.m_str ? m_name.m_str : L""), PortraitType_1);
  WriteLog(g_logAcceptListItem, 3, L"CEServiceAcceptTribeListItem::GetPortraitRect获取头像失败");
}

HRESULT CEServiceAcceptTribeListItem::OnFlashTick(IUIComponent*, HDC, const RECT* clip, BOOL) {
  // Nothing in this row flashes, so both tick methods check the clip and draw nothing.
  return clip ? S_OK : E_QZ_INVALIDARG;
}

HRESULT CEServiceAcceptTribeListItem::OnBackgroundFlashTick(IUIComponent*, HDC, const RECT* clip, BOOL) {
  return clip ? S_OK : E_QZ_INVALIDARG;
}

// ---- mouse, parts and tips -------------------------------------------------------------------------

bool CEServiceAcceptTribeListItem::HitTestClose(POINT rowPoint) const {
  RECT r = m_rcClose;
  // The mouse point counts from the row's top left corner, so a copy of the button's rectangle is
  // shifted to match: with the row at (0, 100), a button at (184, 111) becomes (184, 11). Before
  // the first hot paint the rectangle is empty and no point hits it.
  OffsetRect(&r, -m_rect.left, -m_rect.top);
  return PtInRect(&r, rowPoint) != FALSE;
}

void CEServiceAcceptTribeListItem::FireDeleteClick(IUIComponent* list, BOOL* handled) {
  // GetStatusIconRect fills in the left edge alone, so the other three need their 0 from here.
  RECT r{0, 0, 0, 0};
  GetStatusIconRect(list, &r);
  if (SendPartNotification(list, SLVN_DEL_MOUSE_CLICK, Self(), r, PartTop::RowTop)) *handled = TRUE;
}

HRESULT CEServiceAcceptTribeListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y,
                                                   BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  *handled = FALSE;
  CComPtr<ISuperListItem> hold(Self());  // a click may drop the host's last reference
  const POINT pt{x, y};
  const bool over = HitTestClose(pt);
  try {
    switch (msg) {
      case WM_MOUSEMOVE:
        // Moves with the left button down are ignored, so a pressed button is not turned back into
        // a hovered one during the press.
        if (wParam & MK_LBUTTON) break;
        if (over) {
          m_nCloseState = 1;
          if (list) list->InvalidateRect(nullptr, FALSE);
        } else if (m_nCloseState == 1) {
          m_nCloseState = 0;
          if (list) list->InvalidateRect(nullptr, FALSE);
        }
        break;
      case WM_LBUTTONDOWN:
        if (!over) break;
        m_nCloseState = 2;
        // The tip that ShowToolTip left in m_pToolTip would otherwise stay up over the pressed
        // button.
        if (m_pToolTip) DismissTip(m_pToolTip);
        *handled = TRUE;
        break;
      case WM_LBUTTONUP:
        // A click needs both halves on the button: pressed there, which set state 2, and released
        // there. Any other release resets the state and sends nothing.
        if (over && m_nCloseState == 2) {
          FireDeleteClick(list, handled);
        } else {
          m_nCloseState = 0;
        }
        break;
      default:
        break;
    }
  } catch (const _com_error&) {
    // A notification that cannot be packed is not sent.
  }
  return S_OK;
}

HRESULT CEServiceAcceptTribeListItem::HitTestPart(IUIComponent*, const POINT* point, TOOLINFOW* info,
                                                  INT_PTR* part) {
  // The address of m_rcClose serves as the part's id, since it stays fixed for the row's lifetime
  // and differs from row to row.
  return qz::items::HitTestOwnParts(Self(), point, info, part, [this](POINT pt, RECT* r, const void** id) {
    if (!HitTestClose(pt)) return false;
    *r = m_rcClose;
    *id = &m_rcClose;
    return true;
  });
}

HRESULT CEServiceAcceptTribeListItem::ShowToolTip(IUIComponent* list, LONG_PTR, IUIObject* tooltip, HWND hwnd,
                                                  TOOLINFOW* info, LONG delay) {
  if (!tooltip || !list) return E_FAIL;
  // The old tip goes first, so a cursor that is off the button ends up with no tip. The cursor's
  // place is looked up now, not taken from the arguments.
  ClearTip(tooltip);
  if (HitTestClose(CursorInRow(list, Self()))) {
    ShowTipText(tooltip, hwnd, LocalizedText(L"Del"), info, delay);
    m_pToolTip = tooltip;
  }
  return S_OK;
}
