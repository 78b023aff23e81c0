/*
 * Paints a one-line contact row and answers the mouse over the same parts. Draw passes one
 * rectangle through the steps in order, and each moves its left edge on, so the order of the calls
 * is the layout. The rectangle getters work out the part positions again from m_rect for the hit
 * tests, so a changed offset in a drawing step has to be matched there. OnMouseEvent uses those
 * tests to turn messages into notifications. Colours come from the style table, and m_colorTheme
 * selects how the portrait is drawn.
 */
#include "listview/TreeListItem.h"

#include <algorithm>
#include <new>

#include "draw/XGraphics.h"
#include "listview/ContactRowCommon.h"
#include "listview/ListNotification.h"
#include "win/User.h"

using namespace qz::rows;

CSuperListItem::CSuperListItem() {
  m_rect.bottom = m_rect.top + kRowHeight;
  // During construction the virtual call stays in this class, so a derived row's override is not
  // reached from here.
  LoadStyleColors();
}

CSuperListItem* CSuperListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CSuperListItem;
  if (row) row->InternalAddRef();
  return row;
}

SuperListItemStyleTable& CSuperListItem::GetClassStyleTable() {
  return GetStaticStyleTable(StyleTableClass::SuperListItem);
}

void CSuperListItem::LoadStyleColors() {
  // Without a table the name and signature colours keep the values they had.
  if (SuperListItemStyleTable* table = GetStyleTable()) {
    m_nameColor = table->m_textColors[0];
    m_signatureColor = table->m_textColors[1];
  }
  m_grayColor = kGrayTextColor;
  m_colorTheme = 0;
}

// Takes the theme's entries from the table, the grey included, which LoadStyleColors sets from a
// constant. Without a table nothing changes. Setting m_colorTheme makes DrawPortrait use its
// rounded form.
HRESULT CSuperListItem::RefreshStyleColors() {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return E_FAIL;
  m_nameColor = table->m_textColors[3];
  m_grayColor = table->m_textColors[6];
  m_signatureColor = table->m_textColors[7];
  m_colorTheme = 1;
  return S_OK;
}

// ---- drawing -----------------------------------------------------------------------------

HRESULT CSuperListItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  RECT content = m_rect;
  // Without indent or check box and with the row at x 0, the status icon is drawn at 4, the
  // portrait at 18, and the portrait step ends at 36; the name adds its gap of 5 and starts at 41.
  content.left += TreeIndent(Self());
  DrawCheckBox(dc, list, &content);
  DrawStatusIcon(dc, &content);
  DrawPortrait(dc, &content);
  DrawTexts(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CSuperListItem::DrawBackground(xDC* dc) { DrawThreeSliceBackground(dc, GetStyleTable(), m_state, m_rect); }

void CSuperListItem::DrawCheckBox(xDC* dc, IUIComponent* list, RECT* content) {
  xImage* strip = CheckBoxStrip(list);
  // Returns before any gap is added, so a list without check boxes loses no width to them.
  if (!strip) return;
  content->left += 5;
  DrawCheckBoxFrame(dc, strip, CheckBoxFrame(m_state, m_checkState), content->left, content->top, content->bottom);
  // One frame is a twelfth of the strip: 156 px gives a 13 px box.
  content->left += static_cast<LONG>(strip->GetWidth() / 12);
}

void CSuperListItem::DrawStatusIcon(xDC* dc, RECT* content) {
  content->left += 4;
  xImage* icon = GetSkinImage(m_nameImagePath, TRUE);
  // An image that is not clickable is not drawn, yet its 18 px (4 before, 14 after) are still
  // used, so the parts behind it line up from row to row.
  if (icon && icon->IsVaild() && m_nameImageClickable) {
    xGraphics g(dc);
    // Centred in the row: 23 px high with a 14 px icon leaves (23 - 14) / 2 = 4 px above it.
    const LONG y = (content->top + content->bottom - static_cast<LONG>(icon->GetHeight())) / 2;
    if (m_overNameImage && (m_state & SLIS_HOT)) {
      if (xImage* back = GetSkinImage(m_nameImageBackground, TRUE)) g.DrawImage(back, content->left - 2, y - 1);
    }
    g.DrawImage(icon, content->left, y);
  }
  content->left += 14;
}

void CSuperListItem::DrawPortrait(xDC* dc, RECT* content) {
  xImage* portrait = HeldImage(m_portrait);
  // The pixels come now (a shared picture decodes on first paint); a body
  // that does not decode leaves the row as a missing file does.
  if (portrait && portrait->IsVaild() && portrait->GetSurface()) {
    const LONG w = static_cast<LONG>(portrait->GetWidth());
    const LONG h = static_cast<LONG>(portrait->GetHeight());
    const LONG top = (content->top + content->bottom - h) / 2;
    const xRect p(content->left, top, content->left + w, top + h);
    xGraphics g(dc);
    if (m_colorTheme) {
      // The round clip must end before the frame and the badge are drawn, or their corners would
      // be cut off.
      const int saved = dc->SaveXDC();
      xRegion round;
      round.SetRoundRect(xRect(p.left + 2, p.top + 2, p.right - 2, p.bottom - 2), 26, 26);
      dc->SetClipRegion(round);
      g.DrawImage(portrait, xRect(p.left + 1, p.top + 1, p.right, p.bottom));
      dc->RestoreXDC(saved);
      if (xImage* frame = GetSkinImage(L"common\\common_portrait_frame.png", TRUE)) g.DrawImage(frame, p);
    } else {
      g.DrawImage(portrait, p);
    }
    if (xImage* badge = GetSkinImage(m_statusImagePath, TRUE)) {
      // The badge sits in the portrait's bottom right corner, whatever its own size.
      g.DrawImage(badge, p.right - static_cast<LONG>(badge->GetWidth()),
                  p.bottom - static_cast<LONG>(badge->GetHeight()));
    }
  }
  // A fixed step, whether or not a portrait was drawn and however wide it is.
  content->left += 18;
}

void CSuperListItem::DrawTexts(xDC* dc, RECT* content) {
  DrawNotifyIconsRight(dc, content, true);
  DrawName(dc, content);
  DrawNotifyIconsLeft(dc, content, true);
  DrawSecondLine(dc, content);
}

void CSuperListItem::DrawName(xDC* dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(line)) return;
  line->left += 5;
  // Tested again because the gap may have used up the last pixels of a narrow row.
  if (IsRectEmpty(line)) return;
  xFont* font = table->m_fonts[0].GetXFont();
  const LPCWSTR name = m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"";
  const LONG width = MeasureText(dc, name, font, kMeasureNoPrefix);
  qz::rows::DrawText(dc, name, font, *line, kDrawLine, TextColor(m_nameColor));
  // If the name is wider than the space left, this makes the rectangle empty, and DrawSecondLine
  // then draws nothing.
  line->left += width;
}

void CSuperListItem::DrawSecondLine(xDC* dc, RECT* line) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(line)) return;
  // Cleared before the test for an empty signature, so a row whose signature was removed does not
  // keep the old rectangle.
  m_richSignatureIconRect = RECT{0, 0, 0, 0};
  // Trims the stored text itself, so a signature of nothing but blanks counts as empty and draws
  // no dash.
  m_richSignature.strSignature.Trim();
  const qz::rows::SharedText& signature = m_richSignature.strSignature;
  if (signature.IsEmpty()) return;
  xFont* font = table->m_fonts[1].GetXFont();
  const COLORREF color = TextColor(m_signatureColor);
  // The dash overlaps the gap before it and the next part overlaps the dash. With left at 100 and
  // a 15 px dash, the dash is drawn at 95, the icon at 103, and the text at 126, or at 108 without
  // an icon.
  line->left -= 5;
  const LONG dash = MeasureText(dc, L" - ", font, kMeasureLine);
  qz::rows::DrawText(dc, L" - ", font, *line, kDrawLine, color);
  line->left += dash - 7;
  DrawRichSignatureIcon(dc, line);
  line->left += 5;
  if (IsRectEmpty(line)) return;
  const LONG width = MeasureText(dc, signature, font, kMeasureLine);
  qz::rows::DrawText(dc, signature, font, *line, kDrawLine, color);
  // Stretches the icon's rectangle over the signature to the end of the line. Without an icon its
  // top and bottom are both 0, so it stays empty.
  m_richSignatureIconRect.right = line->right;
  line->left += width;
}

void CSuperListItem::DrawRichSignatureIcon(xDC* dc, RECT* line) {
  // Kind 0 has no icon; this and the exit below leave line->left where it was, so the signature
  // moves up.
  if (!m_richSignature.nKind) return;
  xImage* icon = GetSkinImage(m_richSignature.strIconPath, TRUE);
  if (!icon || !icon->IsVaild()) return;
  const LONG height = line->bottom - line->top;
  const LONG top = height >= 18 ? line->top + (height - 18) / 2 : line->top - (18 - height) / 2;
  const xRect r(line->left, top, line->left + 18, top + 18);
  xGraphics g(dc);
  // A 36 px wide image holds a second frame for hovering, which goes beneath the normal one. Other
  // widths show the normal frame alone.
  if (m_overRichSignatureIcon && icon->GetWidth() == 36) g.DrawImage(icon, r, xRect(18, 0, 36, 18), XWrapModeTileFlipX);
  g.DrawImage(icon, r, xRect(0, 0, 18, 18), XWrapModeTileFlipX);
  line->left += 18;
  m_richSignatureIconRect = r;
}

HRESULT CSuperListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  RECT content = m_rect;
  content.left += TreeIndent(Self());
  content.left += 4 + 14 + 18;  // status icon and portrait places; the GDI path has no images
  DrawTextsGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

void CSuperListItem::DrawTextsGDI(HDC dc, RECT* content) {
  if (!IsRectEmpty(content)) content->right -= m_rightMargin;
  DrawNameGDI(dc, content);
  content->left += m_leftGap;
  DrawSecondLineGDI(dc, content);
}

// Draws text with the table font of the given index and moves line->left past it, so calls can be
// chained. Missing text or an empty rectangle draws nothing and moves nothing.
void CSuperListItem::DrawGDILine(HDC dc, RECT* line, LPCWSTR text, int font, COLORREF color) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || !text || !*text || IsRectEmpty(line)) return;
  HFONT hfont = table->m_fonts[font].GetFont();
  HGDIOBJ old = hfont ? SelectObject(dc, hfont) : nullptr;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, color);
  // DT_CALCRECT overwrites the rectangle it is given, so the measuring is done on a copy.
  RECT measure = *line;
  ::DrawTextW(dc, text, -1, &measure, kMeasureLine | DT_CALCRECT);
  RECT draw = *line;
  ::DrawTextW(dc, text, -1, &draw, kDrawLine);
  line->left += measure.right - measure.left;
  // The table's font must not stay selected in the caller's device context.
  if (old) SelectObject(dc, old);
}

void CSuperListItem::DrawNameGDI(HDC dc, RECT* line) {
  if (IsRectEmpty(line)) return;
  line->left += 5;
  DrawGDILine(dc, line, m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"", 0,
              TextColor(m_nameColor));
}

void CSuperListItem::DrawSecondLineGDI(HDC dc, RECT* line) {
  m_richSignature.strSignature.Trim();
  const qz::rows::SharedText& signature = m_richSignature.strSignature;
  if (signature.IsEmpty() || IsRectEmpty(line)) return;
  const COLORREF color = TextColor(m_signatureColor);
  line->left -= 5;
  DrawGDILine(dc, line, L" - ", 1, color);
  // Repeats the spacing of DrawSecondLine without its icon: from 100 with a 15 px dash the text
  // again starts at 108.
  line->left -= 7;
  line->left += 5;
  DrawGDILine(dc, line, signature, 1, color);
}

// ---- rectangles and hit tests ---------------------------------------------------------------

bool CSuperListItem::GetCheckBoxRect(IUIComponent* list, RECT* out) {
  xImage* strip = CheckBoxStrip(list);
  if (!strip) return false;
  const LONG h = static_cast<LONG>(strip->GetHeight());
  // The same indent, 5 px gap and twelfth of the strip as in DrawCheckBox; they have to change
  // together.
  out->left = m_rect.left + TreeIndent(Self()) + 5;
  out->right = out->left + static_cast<LONG>(strip->GetWidth() / 12);
  out->top = (m_rect.top + m_rect.bottom - h) / 2;
  out->bottom = out->top + h;
  return true;
}

void CSuperListItem::GetStatusIconRect(IUIComponent* list, RECT* out) {
  *out = m_rect;
  RECT box{};
  const bool hasBox = GetCheckBoxRect(list, &box);
  // The gap of 4 is the one DrawStatusIcon uses. Without a check box the result is the image's own
  // centred rectangle, or a 14 px wide place when there is no image. With one it keeps the full
  // row height and has no width unless the image is clickable.
  out->left = hasBox ? box.right + 4 : m_rect.left + TreeIndent(Self()) + 4;
  xImage* icon = GetSkinImage(m_nameImagePath, TRUE);
  if (icon && icon->IsVaild()) {
    if (!hasBox) {
      const LONG h = static_cast<LONG>(icon->GetHeight());
      out->right = out->left + static_cast<LONG>(icon->GetWidth());
      out->top = (m_rect.top + m_rect.bottom - h) / 2;
      out->bottom = out->top + h;
    } else {
      out->right = out->left + (m_nameImageClickable ? static_cast<LONG>(icon->GetWidth()) : 0);
    }
  } else {
    out->right = out->left + (hasBox ? 0 : 14);
  }
}

void CSuperListItem::GetPortraitRect(IUIComponent* list, RECT* out) {
  RECT status{};
  GetStatusIconRect(list, &status);
  *out = m_rect;
  out->left = status.right + 2;
  xImage* portrait = HeldImage(m_portrait);
  // Without a usable portrait the width is 0, but left is still set, so the rename editor has a
  // place to start.
  out->right = out->left + (portrait && portrait->IsVaild() ? static_cast<LONG>(portrait->GetWidth()) : 0);
}

bool CSuperListItem::HitTestCheckBox(IUIComponent* list, const POINT* pt) {
  RECT r{};
  return GetCheckBoxRect(list, &r) && InRowRect(r, pt);
}
HRESULT CSuperListItem::GetRenameEditRect(IUIComponent* list, RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  RECT portrait{};
  GetPortraitRect(list, &portrait);
  *out = m_rect;
  // The editor covers the row from the portrait's right edge to the row's end.
  out->left = portrait.right;
  return S_OK;
}

// ---- notifications and mouse ------------------------------------------------------------------

void CSuperListItem::FireItemClickNotification(IUIComponent* list, BOOL* handled) {
  RECT r{};
  GetStatusIconRect(list, &r);
  // Sets handled but never clears it, so an earlier TRUE survives.
  if (SendPartNotification(list, SLVN_ITEM_CLICK, Self(), r)) *handled = TRUE;
}

// Offers the message to the notify icons first, then the operation icon, then the row's own parts.
// The first two can end the handling, so one press does not act on two parts.
HRESULT CSuperListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) {
  if (!list || !handled) return E_QZ_INVALIDARG;
  *handled = FALSE;
  CComPtr<ISuperListItem> hold(Self());  // a notification may drop the host's last reference
  try {
    const POINT pt{x, y};
    NotifyIconMouseEvent(msg, x, y, handled);
    // Tested before *handled is looked at, so the operation icon gets its press or hover even if
    // the notify icons have claimed the message.
    if (HitTestOperationIcon(list, kOperationIconName, &pt) && (msg == WM_LBUTTONDOWN || msg == WM_MOUSEHOVER)) {
      if (msg == WM_LBUTTONDOWN) {
        FireOperationClick(list, wParam, x, y, handled);
      } else {
        FireOperationHover(list, wParam, x, y, handled);
      }
      return S_OK;
    }
    if (*handled) return S_OK;
    switch (msg) {
      case WM_SETCURSOR:
        if (SetCursorOverPart(list, pt)) *handled = TRUE;
        break;
      case WM_MOUSEMOVE:
        TrackStatusIconHover(list, pt);
        break;
      case WM_LBUTTONDOWN:
        if (HitTestCheckBox(list, &pt)) {
          // Any state other than 0 goes to 0, and 0 goes to 1.
          const int state = m_checkState == 0 ? 1 : 0;
          SetCheckState(list, state, VARIANT_TRUE, VARIANT_FALSE);
          // The parents are brought up to date before the list is told, so a receiver that reads
          // the tree finds the new states.
          SyncParentCheckState(list);
          // Lives on this stack frame, so a receiver must copy what it wants to keep.
          struct {
            ISuperListItem* item;
            int state;
          } payload{Self(), state};
          SendListNotification(list, SLVN_NOTIFY_ITEM_CHECK_STATE_CHANGE, &payload);
          *handled = TRUE;
        }
        break;
      case WM_LBUTTONUP:
        if (HitTestStatusIcon(list, &pt)) {
          FireStatusIconClick(list, wParam, x, y, handled);
        } else if (HitTestPortrait(list, &pt)) {
          // Releasing the button over the portrait takes the same route as resting on it.
          FirePortraitHover(list, wParam, x, y, handled);
        }
        break;
      case WM_MOUSEHOVER:
        if (HitTestPortrait(list, &pt)) FirePortraitHover(list, wParam, x, y, handled);
        break;
      case WM_MOUSELEAVE:
        ClearHoverFlags(list);
        break;
      default:
        break;
    }
  } catch (const _com_error& e) {
    return e.Error();
  }
  return S_OK;
}

// ---- rename --------------------------------------------------------------------------------------

HRESULT CSuperListItem::GetRenameLook(RenameLook* look) {
  // The table is just tested for presence here; the look itself comes from ContactRenameLook.
  if (!GetStyleTable()) return E_FAIL;
  *look = ContactRenameLook();
  return S_OK;
}
