/*
 * Lays out, draws and hit-tests a conversation row made of portrait, name, icons and, when the
 * close button is shown, a label. Each draw first places the icons from the right edge, then picks
 * the background, which also settles the unread look that the name and label colours depend on.
 * Flags and texts come from the row's data through RowBag at the moment they are needed. The flash
 * ticks change only small state fields, which the next draw turns into a shifted portrait or a
 * blinking background. Mouse and tooltip code test the same icon objects that were drawn.
 */
#include "items/EServiceAcceptListItem.h"

#include <algorithm>
#include <new>

#include "draw/XGraphics.h"
#include "frame/LogChannels.h"
#include "im/ImFunctions.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

// COLORREF keeps red in the low byte: 0x5D3B2C is red 0x2C, green 0x3B, blue 0x5D.
constexpr COLORREF kNameColor = 0x5D3B2C;
constexpr COLORREF kLabelColor = 0x3198F3;
constexpr COLORREF kUnreadLabelColor = 0x0122A7;
constexpr LONG kLabelSlot = 31;
constexpr LONG kNameRightGap = 90;
constexpr LONG kNameRightGapGDI = 96;
constexpr UINT kDrawLineLeft = 0x40824;
constexpr UINT kGDIRight = DT_RIGHT;

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

CString UnreadSlice(const CString& color, LPCWSTR end) {
  CString path;
  // The colour name selects the picture set: "red" with end "left" gives
  // contactlist\contactlist_newmsg_small_bkgnd\red_left.png.
  path.Format(L"contactlist\\contactlist_newmsg_small_bkgnd\\%s_%s.png", static_cast<LPCWSTR>(color), end);
  return path;
}

}  // namespace

CEServiceAcceptListItem::CEServiceAcceptListItem()
    : m_iconEcrm(Self()),
      m_iconTop(Self()),
      m_iconTrade(Self()),
      m_iconClose(Self()),
      m_iconFarcallTrade(Self()),
      m_iconFarcallVip(Self()) {
  m_rect.bottom = m_rect.top + kRowHeight;
}

CEServiceAcceptListItem* CEServiceAcceptListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CEServiceAcceptListItem;
  if (row) row->InternalAddRef();
  return row;
}

void CEServiceAcceptListItem::LayoutIconParts() {
  if (m_bShowClose) {
    // Placed from right to left, each x depending on the one before. With right 300, a 16 px close
    // icon and 20 px trade and top icons: close 281, label 250, trade 230, top 210.
    m_xClose = m_rect.right - m_iconClose.GetWidth() - 3;
    m_xLabel = m_xClose - kLabelSlot;
    m_xTrade = m_xLabel - m_iconTrade.GetWidth();
    m_xTop = m_xTrade - m_iconTop.GetWidth();
  } else {
    // With the same widths and no close button, trade is at 268 and top at 247. m_xClose and
    // m_xLabel keep old values here, so read them only when m_bShowClose is set.
    m_xTrade = m_rect.right - m_iconTrade.GetWidth() - 12;
    m_xTop = m_xTrade - m_iconTop.GetWidth() - 1;
  }
}

bool CEServiceAcceptListItem::IsOpenImContact() {
  try {
    // A failure counts as an ordinary contact, so drawing goes on with the ordinary icons.
    return IMCM_IsFarcallContact(_bstr_t(m_name.m_str ? m_name.m_str : L"")) != 0;
  } catch (const _com_error&) {
    return false;
  }
}

// ---- drawing -----------------------------------------------------------------------------

HRESULT CEServiceAcceptListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (IsRectEmpty(&m_rect)) return S_OK;
  // Runs before the dc check, so the icon positions are brought up to date even when the call then
  // fails for a null dc.
  LayoutIconParts();
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  const BOOL hot = (m_state & SLIS_HOT) ? TRUE : FALSE;
  // Has to come before the name and the label: it sets m_bUnreadLook, which both read for their
  // colour.
  DrawBackground(dc);
  RECT content = m_rect;
  content.left += TreeIndent(Self());
  DrawPortrait(dc, &content);
  DrawName(dc, &content);
  // DrawName has moved content.left to the end of the name, so the next icon follows the text. The
  // later icons are put at the fixed positions from LayoutIconParts instead.
  content.left += 1;
  const bool openIm = IsOpenImContact();
  if (openIm) {
    m_iconFarcallVip.Draw(dc, &content, hot);
  } else {
    m_iconEcrm.Draw(dc, &content, hot);
  }
  content.left = m_xTop;
  m_iconTop.Draw(dc, &content, hot);
  content.left = m_xTrade;
  if (openIm) {
    m_iconFarcallTrade.Draw(dc, &content, hot);
  } else {
    m_iconTrade.Draw(dc, &content, hot);
  }
  if (m_bShowClose) {
    content.left = m_xLabel;
    DrawLabel(dc, &content);
    content.left = m_xClose;
    m_iconClose.Draw(dc, &content, hot);
  }
  // The mark is for small rows that are not hovered, and either of the two flags is enough to show
  // it.
  if (!hot && !m_bLarge) {
    const RowBag bag(Self());
    if (bag.Flag(L"isuntreated") || bag.Flag(L"unread_robot_reply")) DrawUntreatedMark(dc, content);
  }
  dc->RestoreXDC(saved);
  return S_OK;
}

// Not a plain query: it also updates m_bUnreadLook and m_bWinkOn, so both drawing paths call it
// once per draw.
CEServiceAcceptListItem::Slices CEServiceAcceptListItem::ChooseBackground() {
  const RowBag bag(Self());
  const bool unread = bag.Flag(L"isunread");
  const bool wink = bag.Flag(L"winkbg");
  const bool selected = (m_state & SLIS_SELECTED) != 0;
  const bool hot = (m_state & SLIS_HOT) != 0;
  Slices slices;
  const auto useUnread = [&] {
    slices.left = UnreadSlice(m_colorName, L"left");
    slices.middle = UnreadSlice(m_colorName, L"mid");
    slices.right = UnreadSlice(m_colorName, L"right");
    slices.flag = FALSE;
    m_bUnreadLook = true;
  };
  // Blinking overrides the other looks. In the on phase an unselected row shows the unread
  // picture; in the off phase, or when selected, the slices stay empty and no background is drawn.
  if (wink) {
    m_bUnreadLook = false;
    if (m_bWinkOn && !selected) useUnread();
    return slices;
  }
  // Reset while the row is not blinking, so that the next blink starts in its on phase.
  m_bWinkOn = true;
  CString picture;
  if (selected) {
    picture = m_bLarge ? L"contactlist\\new_contactlist_selected.png" : L"contactlist\\small_contactlist_selected.png";
  } else if (hot && m_topStatus) {
    picture = m_bLarge ? L"contactlist\\new_contactlist_top_focus.png" : L"contactlist\\small_contactlist_focus.png";
  } else if (hot) {
    picture = m_bLarge ? L"contactlist\\new_contactlist_focus.png" : L"contactlist\\small_contactlist_focus.png";
  }
  slices.left = slices.middle = slices.right = picture;
  m_bUnreadLook = false;
  // Replaces the hover picture chosen above: a small unread row keeps its unread look under the
  // mouse and loses it only when selected.
  if (!m_bLarge && unread && !selected) useUnread();
  return slices;
}

void CEServiceAcceptListItem::DrawBackground(xDC* dc) {
  const Slices slices = ChooseBackground();
  // The three names are either all set or all empty, so testing one is enough.
  if (slices.middle.IsEmpty()) return;
  DrawThreeSlices(dc, Found(GetSkinImage(slices.left, slices.flag)), Found(GetSkinImage(slices.middle, slices.flag)),
                  Found(GetSkinImage(slices.right, slices.flag)), m_rect);
}

void CEServiceAcceptListItem::DrawPortrait(xDC* dc, RECT* content) {
  const RowBag bag(Self());
  if (IsRectEmpty(content) || !bag.Exists()) return;
  RECT box = *content;
  box.left += 5;
  if (bag.Flag(L"winkhead")) {
    // The phases 0, 1, 2, 3 shift the portrait by (0, 0), (1, -1), (2, 0), (1, -1). Only `box`
    // moves, not `content`, so the name beside it stays still.
    if (m_flashPhase == 1 || m_flashPhase == 3) {
      box.left += 1;
      box.top -= 1;
    } else if (m_flashPhase == 2) {
      box.left += 2;
    }
  }
  content->left += 5;
  RECT frameRect{};
  // When no portrait is drawn, m_rcPortrait keeps its last value and content has advanced by the 5
  // px margin alone.
  if (!qz::items::DrawFramedPortrait(dc, HeldImage(m_portrait), m_bLarge, box, &frameRect)) return;
  const RECT inner{frameRect.left + 1, frameRect.top + 1, frameRect.right - 1, frameRect.bottom - 1};
  // The circle relative to the row's own top-left, as the tip's cursor is.
  m_rcPortrait = inner;
  OffsetRect(&m_rcPortrait, -m_rect.left, -m_rect.top);
  // The team badge takes the place of the status picture; the two are not shown together.
  const CString badgePath = bag.Flag(L"isteamuser") ? CString(L"contactlist\\teamuser.png") : m_statusImagePath;
  if (xImage* badge = Found(GetSkinImage(badgePath, FALSE))) {
    xGraphics(dc).DrawImage(badge, inner.right - Width(badge), inner.bottom - Height(badge));
  }
  content->left += frameRect.right - frameRect.left;
}

void CEServiceAcceptListItem::DrawName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const RECT box{content->left + 5, content->top, m_rect.right - kNameRightGap, content->bottom};
  if (IsRectEmpty(&box)) return;
  xFont* font = table->m_fonts[0].GetXFont();
  const LPCWSTR name = m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"";
  const COLORREF color = ((m_state & SLIS_SELECTED) || m_bUnreadLook) ? table->m_textColors[0] : kNameColor;
  const LONG width = MeasureText(dc, name, font, kMeasureLine);
  qz::rows::DrawText(dc, name, font, box, kDrawLine, color);
  // Ends at the text or at the box, whichever comes first. With box.left 60 and box.right 210, a
  // 100 px name gives 160 and a 200 px name gives 210.
  content->left = std::min(box.left + width, box.right);
  content->right = m_rect.right;
}

CString CEServiceAcceptListItem::LabelText() {
  const RowBag bag(Self());
  // A label exists only for sort type 2, and a text of "0" counts as no label.
  if (bag.Int(L"sorttype") != 2) return CString();
  const CString text = bag.Text(L"showtext");
  return text == L"0" ? CString() : text;
}

void CEServiceAcceptListItem::DrawLabel(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  // Uses m_xLabel, so LayoutIconParts must have run for this draw. The slot reaches the row's
  // right edge, and Draw paints the close icon after it.
  const RECT slot{m_xLabel, content->top, m_rect.right, content->bottom};
  if (!IsRectEmpty(&slot)) {
    qz::rows::DrawText(dc, LabelText(), table->m_fonts[0].GetXFont(), slot, kDrawLineLeft,
                       m_bUnreadLook ? kUnreadLabelColor : kLabelColor);
  }
  content->left += kLabelSlot;
}

void CEServiceAcceptListItem::DrawUntreatedMark(xDC* dc, const RECT& content) {
  xImage* mark = Found(GetSkinImage(L"EService\\untreated.png", FALSE));
  if (!mark) return;
  xGraphics(dc).DrawImage(mark, m_rect.right - Width(mark), (content.top + content.bottom - Height(mark)) / 2);
}

// The GDI path has no images: the steps keep the layout, the background
// still steps the blink and unread look, and the name and label are drawn.
HRESULT CEServiceAcceptListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (IsRectEmpty(&m_rect)) return S_OK;
  LayoutIconParts();
  if (!clip) return E_QZ_INVALIDARG;
  // Leaves before ChooseBackground, so a call without a dc does not change the blink or unread
  // state.
  if (!dc) return S_OK;
  const int saved = SaveDC(dc);
  // The returned slices are dropped; the call is made for m_bUnreadLook, which the name and label
  // colours below read.
  ChooseBackground();
  RECT content = m_rect;
  content.left += TreeIndent(Self()) + 5;
  DrawNameGDI(dc, &content);
  if (m_bShowClose) {
    SuperListItemStyleTable* table = GetStyleTable();
    // Here the slot is just the 31 px label column and the text is right-aligned in it, unlike the
    // slot in DrawLabel.
    const RECT slot{m_xLabel, content.top, m_xLabel + kLabelSlot, content.bottom};
    if (table) {
      DrawTextGDI(dc, LabelText(), table->m_fonts[0].GetFont(), slot, kDrawLineLeft | kGDIRight,
                  m_bUnreadLook ? kUnreadLabelColor : kLabelColor);
    }
  }
  RestoreDC(dc, saved);
  return S_OK;
}

void CEServiceAcceptListItem::DrawNameGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const RECT box{content->left + 5, content->top, m_rect.right - kNameRightGapGDI, content->bottom};
  if (IsRectEmpty(&box)) return;
  HFONT font = NameFontGDI(table->m_fonts[0].GetFont());
  const LPCWSTR name = m_displayName.length() ? static_cast<LPCWSTR>(m_displayName) : L"";
  const COLORREF color = ((m_state & SLIS_SELECTED) || m_bUnreadLook) ? table->m_textColors[0] : kNameColor;
  const LONG width = MeasureTextGDI(dc, name, font, kMeasureLine);
  DrawTextGDI(dc, name, font, box, kDrawLine, color);
  content->left = std::min(box.left + width, box.right);
  content->right = m_rect.right;
}

// ---- state, rectangles, ticks ---------------------------------------------------------------

void CEServiceAcceptListItem::GetPortraitRect(IUIComponent*, RECT* out) {
  if (!out) return;
  *out = m_rect;
  out->left += 5;
  // The answer is an empty-width rectangle 5 px in from the row's left edge, at the row's full
  // height.
  out->right = out->left;
  try {
    IMCM_GetPortraitEx(CComBSTR(m_name.m_str ? m_name.m_str : L""), PortraitType_1, PortraitFormat_0, 0, 0, 1, 0);
  } catch (const _com_error&) {
    // The answer is not used.
  }
  WriteLog(g_logAcceptListItem, 3, L"CEServiceAcceptListItem::GetPortraitRect获取头像失败");
}

HRESULT CEServiceAcceptListItem::OnFlashTick(IUIComponent*, HDC, const RECT* clip, BOOL) {
  if (!clip) return E_QZ_INVALIDARG;
  WriteLog(g_logAcceptListItem, 3, L"CEServiceAcceptListItem::OnFlashTick获取头像失败");
  // Steps 0, 1, 2, 3 and back to 0; a value outside that range also restarts at 0. DrawPortrait
  // turns the phase into an offset.
  m_flashPhase = (m_flashPhase >= 0 && m_flashPhase < 3) ? m_flashPhase + 1 : 0;
  return S_OK;
}

HRESULT CEServiceAcceptListItem::OnBackgroundFlashTick(IUIComponent*, HDC, const RECT* clip, BOOL) {
  if (!clip) return E_QZ_INVALIDARG;
  // Has a visible effect only while the "winkbg" flag is set; otherwise ChooseBackground turns it
  // back on at the next draw.
  m_bWinkOn = !m_bWinkOn;
  return S_OK;
}

// ---- mouse, parts and tips ---------------------------------------------------------------------

std::vector<CListItemIconBase*> CEServiceAcceptListItem::PartsInTipOrder() {
  // Hit testing and tooltips both walk this order and stop at the first hit, so the reported part
  // and the tip text agree. The pointers refer to members of the row and must not outlive it.
  std::vector<CListItemIconBase*> parts{&m_iconEcrm, &m_iconFarcallVip, &m_iconTop, &m_iconTrade, &m_iconFarcallTrade};
  if (m_bShowClose) parts.push_back(&m_iconClose);
  return parts;
}

bool CEServiceAcceptListItem::IsTeamUserPortrait(POINT rowPoint) {
  // The cheap tests come first, so the row's data is read only when the point is inside the
  // portrait.
  return m_bShowClose && PtInRect(&m_rcPortrait, rowPoint) && RowBag(Self()).Flag(L"isteamuser");
}

HRESULT CEServiceAcceptListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y,
                                              BOOL* handled) {
  if (!handled) return E_QZ_INVALIDARG;
  *handled = FALSE;
  CComPtr<ISuperListItem> hold(Self());  // a click may drop the host's last reference
  try {
    // Both icons get every message through the same handled flag, even when the first has already
    // set it, so the close icon can follow the mouse too.
    m_iconTop.OnMouseEvent(list, msg, wParam, x, y, handled);
    if (m_bShowClose) m_iconClose.OnMouseEvent(list, msg, wParam, x, y, handled);
    // A press that an icon took also closes the tip that ShowToolTip remembered.
    if (msg == WM_LBUTTONDOWN && *handled && m_pToolTip) DismissTip(m_pToolTip);
  } catch (const _com_error&) {
    // A part whose notification fails leaves the row as it was.
  }
  return S_OK;
}

HRESULT CEServiceAcceptListItem::HitTestPart(IUIComponent*, const POINT* point, TOOLINFOW* info, INT_PTR* part) {
  return qz::items::HitTestOwnParts(Self(), point, info, part, [this](POINT pt, RECT* r, const void** id) {
    for (CListItemIconBase* icon : PartsInTipOrder()) {
      if (!icon->HitTest(pt)) continue;
      *r = icon->GetRect();
      *id = icon;
      return true;
    }
    if (!IsTeamUserPortrait(pt)) return false;
    // The circle is kept relative to the row's top-left.
    *r = m_rcPortrait;
    // Undoes the shift made in DrawPortrait: for a row at left 0, top 100, a circle {6, 4, 30, 28}
    // is reported as {6, 104, 30, 128}.
    OffsetRect(r, m_rect.left, m_rect.top);
    *id = &m_rcPortrait;
    return true;
  });
}

HRESULT CEServiceAcceptListItem::ShowToolTip(IUIComponent* list, LONG_PTR, IUIObject* tooltip, HWND hwnd,
                                             TOOLINFOW* info, LONG delay) {
  if (!tooltip) return E_FAIL;
  // Done before the list is checked, so the old tip is gone even when the call then fails or the
  // cursor is over no part.
  ClearTip(tooltip);
  if (!list) return E_FAIL;
  const POINT pt = CursorInRow(list, Self());
  for (CListItemIconBase* icon : PartsInTipOrder()) {
    if (!icon->HitTest(pt)) continue;
    CString tip;
    icon->GetToolTip(tip);
    ShowTipText(tooltip, hwnd, tip, info, delay);
    // Remembered so that OnMouseEvent can dismiss the tip on a press.
    m_pToolTip = tooltip;
    return S_OK;
  }
  if (IsTeamUserPortrait(pt)) {
    ShowTipText(tooltip, hwnd, LocalizedText(L"EService_TeamUser_Tip"), info, delay);
    m_pToolTip = tooltip;
  }
  return S_OK;
}
