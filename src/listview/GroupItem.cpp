/*
 * Draws a group header row and answers the mouse on it. Drawing hands one content rectangle from
 * step to step: the indent, mark and check box push its left edge right, the caption is drawn in
 * what is left, and the notify icons take room from the right. The hit tests rebuild the mark and
 * box positions from the same images and gaps, so a spacing changed in a drawing method must
 * change in its geometry method too. The operation icon differs: its place is read back from what
 * drawing recorded.
 */
#include "listview/GroupItem.h"

#include "listview/ContactRowParts.h"

#include <algorithm>

#include "draw/Draw.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "im/ImFunctions.h"
#include "listview/ListNotification.h"
#include "ui/UIComponentPropertyMap2.h"
#include "win/User.h"

namespace {

constexpr UINT kDrawCaptionFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;  // 0x824

// The tree marks every header shares, loaded by the first header made.
ImageHolder& TreeExpandMark() {
  static ImageHolder holder;
  return holder;
}
ImageHolder& TreeCollapseMark() {
  static ImageHolder holder;
  return holder;
}

// A mark already held is left alone; one still missing is tried again with the next header made.
void LoadTreeMarks() {
  if (!HeldImage(TreeExpandMark())) LoadHeldImage(TreeExpandMark(), L"TreeExpand.png", TRUE, TRUE, 1);
  if (!HeldImage(TreeCollapseMark())) LoadHeldImage(TreeCollapseMark(), L"TreeCollapse.png", TRUE, TRUE, 1);
}

LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

}  // namespace

CGroupItem::CGroupItem() {
  m_rect.bottom = m_rect.top + kRowHeight;
  m_expanded = FALSE;
  const COLORREF text0 = GetClassStyleTable().m_textColors[0];
  m_captionColor = m_captionColorSelected = m_captionColorHot = text0;
  LoadTreeMarks();
}

SuperListItemStyleTable& CGroupItem::GetClassStyleTable() { return GetStaticStyleTable(StyleTableClass::GroupItem); }

GroupMarkImages& CGroupItem::GetClassMarks() { return *GetStaticGroupMarks(StyleTableClass::GroupItem); }

HRESULT CGroupItem::InternalQueryInterface(LPCWSTR iid, void** out) {
  if (!iid || !out) return E_QZ_INVALIDARG;
  *out = nullptr;
  return E_FAIL;
}

HRESULT CGroupItem::HasChildren(BOOL* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = TRUE;
  return S_OK;
}

// ---- drawing -----------------------------------------------------------------------------------------

HRESULT CGroupItem::Draw(IUIComponent* list, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  // A copy is worked on because the steps below move its left edge, while m_rect must stay the
  // row's place. At depth 2 the content starts 32 px into the row.
  RECT content = m_rect;
  content.left += kIndent * GetItemDepth(Self());
  DrawExpandMark(dc, &content);
  DrawCheckBox(dc, list, &content);
  DrawCaption(dc, &content);
  DrawNotifyIcons(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

// Same sequence as Draw, but the mark and check box steps are empty in this class, so unless a
// derived class overrides them the caption starts right after the indent. RestoreDC also undoes
// the text colour and background mode set on the way.
HRESULT CGroupItem::DrawGDI(IUIComponent* list, HDC dc, const RECT* clip) {
  if (!clip) return E_QZ_INVALIDARG;
  if (!dc) return E_QZ_INVALIDARG;
  const int saved = SaveDC(dc);
  DrawBackgroundGDI(dc);
  RECT content = m_rect;
  content.left += kIndent * GetItemDepth(Self());
  DrawExpandMarkGDI(dc, &content);
  DrawCheckBoxGDI(dc, list, &content);
  DrawCaptionGDI(dc, &content);
  DrawNotifyIconsGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

void CGroupItem::DrawBackground(xDC* dc) { qz::rows::DrawThreeSliceBackground(dc, GetStyleTable(), m_state, m_rect); }

// An expanded row falls back to the collapsed picture. There is no fallback the other way: a
// collapsed row without its picture has no mark, no room for one and no hit area.
xImage* CGroupItem::CurrentExpandMark() {
  GroupMarkImages& marks = GetClassMarks();
  if (m_expanded) {
    if (xImage* expanded = HeldImage(marks.m_expanded)) return expanded;
  }
  return HeldImage(marks.m_collapsed);
}

xImage* CGroupItem::CurrentTreeMark() { return HeldImage(m_expanded ? TreeCollapseMark() : TreeExpandMark()); }

void CGroupItem::DrawExpandMark(xDC* dc, RECT* content) {
  xImage* mark = CurrentExpandMark();
  if (!mark) return;
  xGraphics g(dc);
  g.DrawImage(mark, content->left, content->top + (content->bottom - content->top - Height(mark)) / 2);
  content->left += Width(mark) + 5;
}

void CGroupItem::DrawTreeMark(xDC* dc, RECT* content) {
  content->left += 6;
  xImage* mark = CurrentTreeMark();
  if (!mark) return;
  // Without children the mark is not painted, but its width is still taken below, so the captions
  // of empty and filled groups line up.
  if (!m_children.IsEmpty()) {
    xGraphics g(dc);
    g.DrawImage(mark, content->left, content->top + (content->bottom - content->top - Height(mark)) / 2);
  }
  content->left += Width(mark) + 5;
}

xImage* CGroupItem::CheckBoxStrip(IUIComponent* list) { return list ? qz::rows::CheckBoxStrip(list) : nullptr; }

// The strip holds 12 equal frames side by side: 192 by 16 px gives a 16 px box, and in a row from
// 100 to 123 its top is (223 - 16) / 2 = 103. Drawing and hit testing both come here, which keeps
// them together.
RECT CGroupItem::PlaceCheckBox(const xImage* strip, const RECT& content) {
  const LONG w = Width(strip) / 12;
  const LONG h = Height(strip);
  const LONG top = (content.top + content.bottom - h) / 2;
  return RECT{content.left, top, content.left + w, top + h};
}

void CGroupItem::DrawCheckBox(xDC* dc, IUIComponent* list, RECT* content) {
  xImage* strip = CheckBoxStrip(list);
  if (!strip) return;
  const RECT box = PlaceCheckBox(strip, *content);
  const LONG w = box.right - box.left;
  // The clamp keeps the frame inside the strip whatever m_checkState holds. Each check state has
  // four frames, the hot one second: a hot row in state 1 takes frame 5, which with 16 px frames
  // starts at x = 80.
  const int check = std::clamp(m_checkState, 0, 2);
  const int frame = ((m_state & SLIS_HOT) ? 1 : 0) + 4 * check;
  xGraphics g(dc);
  g.DrawImage(strip, box.left, box.top, frame * w, 0, w, box.bottom - box.top);
  content->left += w + 2;
}

void CGroupItem::DrawCaption(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  // The name is copied only while the display name is empty, so a later change of m_name does not
  // show until the display name is cleared.
  if (m_displayName.length() == 0) m_displayName = m_name.m_str ? m_name.m_str : L"";
  const wchar_t* text = static_cast<const wchar_t*>(m_displayName);
  if (!text || !*text) return;
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, kDrawCaptionFlags);
  xGraphics g(dc);
  g.DrawString2(text, -1, table->m_fonts[0].GetXFont(), xRect(*content), format,
                ColorRefToArgb(table->m_textColors[0]));
}

void CGroupItem::DrawCaptionGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return;
  if (m_displayName.length() == 0) m_displayName = m_name.m_str ? m_name.m_str : L"";
  const wchar_t* text = static_cast<const wchar_t*>(m_displayName);
  if (!text || !*text) return;
  ::SetTextColor(dc, table->m_textColors[0]);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ old = SelectObject(dc, table->m_fonts[0].GetFont());
  RECT r = *content;
  DrawTextW(dc, text, -1, &r, kDrawCaptionFlags);
  SelectObject(dc, old);
}

void CGroupItem::DrawNotifyIcons(xDC* dc, RECT* content) {
  content->left += m_notifyLeftGap;
  if (IsRectEmpty(content)) return;
  xGraphics g(dc);
  bool drawn = false;
  for (auto it = m_notifyIcons3.begin(); it != m_notifyIcons3.end(); ++it) {
    ContactNtyIconInfo& icon = *it;
    if (!icon.m_bVisible) continue;
    xImage* image = GetSkinImage(icon.m_bigIcon, TRUE);
    if (!image) continue;
    const LONG w = Width(image);
    const LONG h = Height(image);
    // Works leftwards from the edge the last icon set. With the right edge at 200 and icons 16 px
    // wide, the first lands at 179 and the next at 179 - 2 - 16 - 5 = 156. When room runs out,
    // icons early in the list win.
    const LONG x = content->right - (drawn ? 2 : 0) - w - 5;
    if (x <= content->left) break;
    const LONG y = content->top + (content->bottom - content->top - h) / 2;
    g.DrawImage(image, x, y);
    content->right = x;
    icon.m_rcDraw = RECT{x, y, x + w, y + h};
    drawn = true;
  }
}

// Writes the icons' link texts instead of their pictures; icons without a text take no room.
// m_rcDraw is not touched here, so the operation icon's hit area comes from the xDC path.
void CGroupItem::DrawNotifyIconsGDI(HDC dc, RECT* content) {
  content->left += m_notifyLeftGap;
  if (IsRectEmpty(content)) return;
  SetBkMode(dc, TRANSPARENT);
  for (const ContactNtyIconInfo& icon : m_notifyIcons3) {
    if (!icon.m_bVisible || icon.m_newGroupHyperLink.IsEmpty()) continue;
    // DrawTextW may change the rectangle it is given, so measuring and drawing each get a copy.
    // Only the measured width plus 5 px then moves the real right edge for the next text.
    RECT measured = *content;
    DrawTextW(dc, icon.m_newGroupHyperLink, -1, &measured, 0xC24);
    RECT r = *content;
    DrawTextW(dc, icon.m_newGroupHyperLink, -1, &r, 0x826);
    content->right -= (measured.right - measured.left) + 5;
    if (content->right <= content->left) break;
  }
}

// ---- geometry ------------------------------------------------------------------------------------------

bool CGroupItem::GetExpandMarkRect(RECT* out) {
  xImage* mark = CurrentExpandMark();
  if (!mark || !out) return false;
  const LONG left = kIndent * GetItemDepth(Self());
  const LONG top = (m_rect.bottom - m_rect.top - Height(mark)) / 2;
  *out = RECT{left, top, left + Width(mark), top + Height(mark)};
  return true;
}

// The box is hit where Draw puts it: after the indent and the configured
// mark, centred like the frame.
bool CGroupItem::GetCheckBoxRect(IUIComponent* list, RECT* out) {
  xImage* strip = CheckBoxStrip(list);
  if (!strip || !out) return false;
  RECT content = m_rect;
  content.left += kIndent * GetItemDepth(Self());
  if (xImage* mark = CurrentExpandMark()) content.left += Width(mark) + 5;
  *out = PlaceCheckBox(strip, content);
  OffsetRect(out, -m_rect.left, -m_rect.top);
  return true;
}

bool CGroupItem::HitTestExpandMark(POINT point) {
  RECT r;
  return GetExpandMarkRect(&r) && PtInRect(&r, point);
}

bool CGroupItem::HitTestCheckBox(IUIComponent* list, POINT point) {
  RECT r;
  return GetCheckBoxRect(list, &r) && PtInRect(&r, point);
}

bool CGroupItem::HitTestOperationIcon(IUIComponent* list, POINT point) {
  // The empty test must come first, since front() on an empty LazyList would go through a null
  // pointer.
  if (m_notifyIcons3.empty() || !m_notifyIcons3.front().m_bVisible) return false;
  RECT r{0, 0, 0, 0};
  // When no icon has that name, r stays empty and PtInRect fails for every point.
  GetGroupNotifyIconRect(list, kOperationIconName, &r);
  OffsetRect(&r, -m_rect.left, -m_rect.top);
  return PtInRect(&r, point) != FALSE;
}

HRESULT CGroupItem::GetRenameEditRect(IUIComponent* list, RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  *out = m_rect;
  // The same gaps as in drawing; their order does not matter because they only add up. With a 16
  // px box, a 9 px mark and depth 1 the edit starts 18 + 14 + 16 = 48 px into the row.
  if (xImage* strip = CheckBoxStrip(list)) out->left += Width(strip) / 12 + 2;
  if (xImage* mark = CurrentExpandMark()) out->left += Width(mark) + 5;
  out->left += kIndent * GetItemDepth(Self());
  return S_OK;
}

HRESULT CGroupItem::HitTestPart(IUIComponent* list, const POINT*, TOOLINFOW* info, INT_PTR*) {
  if (!info) return E_QZ_INVALIDARG;
  RECT r;
  GetRenameEditRect(list, &r);
  qz::items::AbsoluteRect(Self(), &r);
  info->rect = r;
  return S_OK;
}

HRESULT CGroupItem::GetGroupNotifyIconRect(IUIComponent*, int iconName, RECT* out) {
  if (!out) return E_QZ_INVALIDARG;
  for (const ContactNtyIconInfo& icon : m_notifyIcons3) {
    if (icon.m_name != iconName) continue;
    *out = icon.m_rcDraw;
    out->right += kOperationSlack;
    break;
  }
  return S_OK;
}

bool CGroupItem::GetContactNtyInfo(LPCWSTR contactId, CContactNtyIcons* icons) {
  if (!contactId || !icons) return false;
  return IMCM_GetContactNTYInfoByUID(CString(contactId), icons) != FALSE;
}

HRESULT CGroupItem::RefreshStyleColors() {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table) return E_FAIL;
  m_colorTheme = 1;
  m_captionColor = table->m_textColors[10];
  m_captionColorSelected = table->m_textColors[11];
  m_captionColorHot = table->m_textColors[12];
  return S_OK;
}

// ---- mouse ---------------------------------------------------------------------------------------------------

void CGroupItem::ToggleExpand() {
  if (m_expanded) {
    Collapse();
  } else {
    Expand();
  }
}

void CGroupItem::ToggleCheckState(IUIComponent* list) {
  // Any state but 0 goes to 0, so a click clears state 2 rather than turning it into 1. The parent
  // is synced last, once the row's own state has been set.
  const int next = m_checkState == 0 ? 1 : 0;
  SetCheckState(list, next, VARIANT_TRUE, VARIANT_FALSE);
  SyncParentCheckState(list);
}

void CGroupItem::SendIconBusMessage(LPCWSTR message, const ContactNtyIconInfo& icon) {
  qz::rows::SendIconBusMessage(message, m_name, icon.m_name);
}

void CGroupItem::OnNotifyIconMouse(UINT msg, POINT point, BOOL* handled) {
  // For the messages handled here the flag is written even when nothing was hit, so FALSE replaces
  // what the caller had; other messages leave it alone.
  BOOL result = FALSE;
  switch (msg) {
    case WM_SETCURSOR:
      result = SetNotifyButtonCursor(Self(), point);
      break;
    case WM_LBUTTONDOWN:
      if (const ContactNtyIconInfo* icon = FindNotifyIconAt(Self(), point); icon && icon->m_isButton) {
        SendIconBusMessage(L"ims.ui.icon.clicked", *icon);
        result = TRUE;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_MOUSEHOVER:
      if (const ContactNtyIconInfo* icon = FindNotifyIconAt(Self(), point); icon && !icon->m_isButton) {
        SendIconBusMessage(L"ims.ui.icon.hover", *icon);
        result = TRUE;
      }
      break;
    default:
      return;
  }
  if (handled) *handled = result;
}

HRESULT CGroupItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM, int x, int y, BOOL* handled) {
  const POINT point{x, y};
  if (msg == WM_MOUSEMOVE) {
    OnNotifyIconMouse(msg, point, handled);
    if (HitTestOperationIcon(list, point)) SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return S_OK;
  }
  if (msg != WM_LBUTTONDOWN) return S_OK;
  if (HitTestExpandMark(point)) {
    ToggleExpand();
    if (handled) *handled = TRUE;
  }
  if (HitTestCheckBox(list, point)) ToggleCheckState(list);
  if (list && HitTestOperationIcon(list, point)) {
    IUIComponent* parent = nullptr;
    if (SUCCEEDED(list->GetParentComponent(&parent)) && parent) {
      // The parent serves only as a test that the list has one, so its reference is given back at
      // once.
      parent->Release();
      try {
        SendListNotification(list, SLVN_OPERATION_CLICK, nullptr);
      } catch (const _com_error& e) {
        // The error goes back as a code, so that a _com_error does not leave this interface
        // method.
        return e.Error();
      }
      if (handled) *handled = TRUE;
    }
  }
  return S_OK;
}
