/*
 * Paints the caption of a my-group header and the whole colleague row, and answers the mouse and
 * tip calls on that row. Both paint paths of the row read its bag into members, then pass one
 * content rectangle from step to step: the portrait takes its width from the left, the count and
 * the hang-up mark take theirs from the right, and the name gets what remains. The order of the
 * steps therefore sets the layout. Hit tests and tips do not read the bag; they rely on the status
 * and count already in the members.
 */
#include "items/EServiceMyGroupListItem.h"

#include <algorithm>
#include <new>

#include "draw/XGraphics.h"
#include "draw/XRegion.h"
#include "frame/DrawHelpers.h"
#include "items/RowSteps.h"
#include "listview/ContactRowParts.h"
#include "listview/ListNotification.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemHelpers.h"
#include "win/User.h"

using namespace qz::rows;

namespace {

constexpr ARGB kWhite = 0xFFFFFFFFu;
// Used when the count cannot be measured, so that the layout still reserves 45 px for it.
constexpr SIZE kUnmeasured{45, 22};

xImage* Found(xImage* image) { return image && image->IsVaild() ? image : nullptr; }
LONG Width(const xImage* image) { return image ? static_cast<LONG>(image->GetWidth()) : 0; }
LONG Height(const xImage* image) { return image ? static_cast<LONG>(image->GetHeight()) : 0; }

// An empty _bstr_t can convert to a null pointer; callers get an empty string in its place.
LPCWSTR Text(const _bstr_t& text) { return text.length() ? static_cast<LPCWSTR>(text) : L""; }

}  // namespace

// ---- header -----------------------------------------------------------------------------------

CEServiceMyGroupGroupItem* CEServiceMyGroupGroupItem::_CreateInstance() {
  // nothrow covers the allocation alone and yields null when memory runs out; an exception from
  // the constructor still leaves this method. A row that was made goes out with one InternalAddRef
  // already taken.
  auto* row = new (std::nothrow) CEServiceMyGroupGroupItem;
  if (row) row->InternalAddRef();
  return row;
}

void CEServiceMyGroupGroupItem::DrawCaption(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  qz::rows::DrawText(dc, m_name.m_str ? m_name.m_str : L"", table->m_fonts[0].GetXFont(), *content, kDrawLine,
                     table->m_textColors[0]);
}

void CEServiceMyGroupGroupItem::DrawCaptionGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  DrawTextGDI(dc, m_name.m_str ? m_name.m_str : L"", table->m_fonts[0].GetFont(), *content, kDrawLine,
              table->m_textColors[0]);
}

// ---- colleague --------------------------------------------------------------------------------

CEServiceMyGroupListItem::CEServiceMyGroupListItem() {
  m_rect.bottom = m_rect.top + kRowHeight;
  // Fixed at construction: later style changes do not reach the name.
  if (SuperListItemStyleTable* table = GetStyleTable()) {
    m_nameColor = m_nameColorSelected = m_nameColorHot = table->m_textColors[0];
  }
  m_countBackPath = static_cast<LPCWSTR>(qz::items::AbsoluteResPath(L"EService\\count_back.png"));
  m_hangupPath = static_cast<LPCWSTR>(qz::items::AbsoluteResPath(L"EService\\hangup.png"));
}

CEServiceMyGroupListItem* CEServiceMyGroupListItem::_CreateInstance() {
  auto* row = new (std::nothrow) CEServiceMyGroupListItem;
  if (row) row->InternalAddRef();
  return row;
}

// The members' present values are passed as the fallbacks, so a key absent from the bag leaves its
// member as it was. A row with no bag keeps all three.
void CEServiceMyGroupListItem::ReadBag() {
  const RowBag bag(Self());
  if (!bag.Exists()) return;
  m_serviceCount = bag.Int(L"curservicecount", m_serviceCount);
  m_basicStatus = bag.Int(L"basicstatus", m_basicStatus);
  m_realName = static_cast<LPCWSTR>(bag.Text(L"name", Text(m_realName)));
}

CString CEServiceMyGroupListItem::ShownName() const {
  return qz::items::StaffDisplayName(Text(m_displayName), Text(m_realName));
}

// Selected wins over hot when both bits are set, the same precedence DrawBackground uses for its
// picture.
COLORREF CEServiceMyGroupListItem::NameColor() const {
  if (m_state & SLIS_SELECTED) return m_nameColorSelected;
  if (m_state & SLIS_HOT) return m_nameColorHot;
  return m_nameColor;
}

HRESULT CEServiceMyGroupListItem::Draw(IUIComponent*, xDC* dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = dc->SaveXDC();
  DrawBackground(dc);
  // Has to come before the steps below: the count, the hang-up mark and the name use the members
  // it fills.
  ReadBag();
  RECT content = m_rect;
  // Depth 0 and depth 1 both indent by 16 px; depth 2 gives 32.
  content.left += 16 * std::max(GetItemDepth(Self()), 1);
  DrawPortrait(dc, &content);
  // The count and the mark go before the name because they shorten the box it is fitted into. With
  // the right edge at 200, a 24 px bubble, a 12 px number and a 16 px mark, the edge goes to 196,
  // to 178 at the number's left, to 170 for the gap and to 154 past the mark; the name box then
  // ends at 149.
  DrawServiceCount(dc, &content);
  DrawHangupMark(dc, &content);
  DrawName(dc, &content);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CEServiceMyGroupListItem::DrawBackground(xDC* dc) {
  LPCWSTR path = (m_state & SLIS_SELECTED) ? L"contactlist\\new_contactlist_selected.png"
                 : (m_state & SLIS_HOT)    ? L"contactlist\\new_contactlist_focus.png"
                                           : nullptr;
  xImage* image = path ? Found(GetSkinImage(path, TRUE)) : nullptr;
  if (!image) return;
  xGraphics(dc).DrawImage(image, xRect(m_rect), xRect(0, 0, Width(image), Height(image)), XWrapModeTileFlipX);
}

// The portrait keeps its own size and is centred in the row: 20 px high in a 26 px row, it starts
// 3 px down. Without a valid portrait the left edge stays put and the name moves into the space.
void CEServiceMyGroupListItem::DrawPortrait(xDC* dc, RECT* content) {
  xImage* portrait = Found(HeldImage(m_portrait));
  if (!portrait) return;
  const LONG w = Width(portrait);
  const LONG h = Height(portrait);
  const LONG top = (content->top + content->bottom - h) / 2;
  const RECT p{content->left, top, content->left + w, top + h};
  xGraphics g(dc);
  {
    // The clip holds for the portrait alone. It is undone before the frame is drawn, since a
    // larger frame reaches beyond that box: a 24 px frame round a 20 px portrait starts 2 px to
    // its left.
    const int saved = dc->SaveXDC();
    xRegion clipTo;
    clipTo.SetRect(xRect(p));
    dc->SetClipRegion(clipTo);
    g.DrawImage(portrait, xRect(p));
    dc->RestoreXDC(saved);
  }
  xImage* frame = Found(GetSkinImage(L"common\\common_portrait_frame_small.png", TRUE));
  if (!frame) return;
  g.DrawImage(frame, p.left + w / 2 - Width(frame) / 2, p.top + h / 2 - Height(frame) / 2);
  if (xImage* mark = Found(GetSkinImage(m_statusImagePath, TRUE))) {
    g.DrawImage(mark, p.right - Width(mark), p.bottom - Height(mark));
  }
  content->left += w;
}

void CEServiceMyGroupListItem::DrawServiceCount(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  // Status 0 leaves the content rectangle as it came, so the name also gains the room of the
  // count.
  if (m_basicStatus == 0 || !table) return;
  const CString text = qz::items::CappedCount(m_serviceCount);
  xFont* font = table->m_fonts[0].GetXFont();
  SIZE size = kUnmeasured;
  if (font) {
    xStringFormat format;
    MakeStringFormatFromDrawTextFlags(format, kMeasureLine);
    xRect box;
    if (xGraphics(dc).MeasureString(text, -1, font, format, &box)) size = SIZE{box.right - box.left, box.bottom - box.top};
  }
  content->right -= 4;
  if (IsRectEmpty(content)) return;
  xImage* bubble = m_countBackPath.length() ? Found(GetSkinImage(Text(m_countBackPath), TRUE)) : nullptr;
  // Without a bubble the count stands at the right end, so the name keeps
  // its room.
  LONG textLeft = content->right - size.cx;
  if (bubble) {
    const LONG bw = Width(bubble);
    xGraphics(dc).DrawImage(bubble, content->right - bw, (content->top + content->bottom - Height(bubble)) / 2);
    // Centres the number in the bubble: with a 24 px bubble and a 12 px number the text starts 18
    // px from the right end, 6 px inside the bubble.
    textLeft = content->right - (bw - size.cx) / 2 - size.cx;
  }
  const RECT r{textLeft, content->top, content->right, content->bottom};
  if (font) {
    xStringFormat format;
    MakeStringFormatFromDrawTextFlags(format, kDrawLine);
    xGraphics(dc).DrawString2(text, -1, font, xRect(r), format, kWhite);
  }
  content->right = textLeft;
}

void CEServiceMyGroupListItem::DrawServiceCountGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (m_basicStatus == 0 || !table) return;
  const CString text = qz::items::CappedCount(m_serviceCount);
  HFONT font = table->m_fonts[0].GetFont();
  LONG tw = MeasureTextGDI(dc, text, font, kMeasureLine);
  if (tw == 0) tw = kUnmeasured.cx;
  content->right -= 4;
  if (IsRectEmpty(content)) return;
  const RECT r{content->right - tw, content->top, content->right, content->bottom};
  DrawTextGDI(dc, text, font, r, kDrawLine, 0xFFFFFF);
  content->right = r.left;
}

void CEServiceMyGroupListItem::DrawHangupMark(xDC* dc, RECT* content) {
  // The gap comes off even when no mark follows, so the name keeps its distance from the number;
  // DrawGDI takes the same 8 px itself.
  content->right -= 8;
  if (m_basicStatus == 0 || m_serviceStatus != 1) return;
  xImage* mark = m_hangupPath.length() ? Found(GetSkinImage(Text(m_hangupPath), TRUE)) : nullptr;
  if (!mark) return;
  xGraphics(dc).DrawImage(mark, content->right - Width(mark), (content->top + content->bottom - Height(mark)) / 2);
  content->right -= Width(mark);
}

void CEServiceMyGroupListItem::DrawName(xDC* dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  // 5 px stay free on both sides, so content 10 px wide or less shows no name.
  const RECT box{content->left + 5, content->top, content->right - 5, content->bottom};
  if (IsRectEmpty(&box)) return;
  qz::rows::DrawText(dc, ShownName(), table->m_fonts[0].GetXFont(), box, kDrawLine, NameColor());
}

void CEServiceMyGroupListItem::DrawNameGDI(HDC dc, RECT* content) {
  SuperListItemStyleTable* table = GetStyleTable();
  if (!table || IsRectEmpty(content)) return;
  const RECT box{content->left + 5, content->top, content->right - 5, content->bottom};
  if (IsRectEmpty(&box)) return;
  DrawTextGDI(dc, ShownName(), table->m_fonts[0].GetFont(), box, kDrawLine, NameColor());
}

// The GDI path has no images: the count (at the right end) and the name.
HRESULT CEServiceMyGroupListItem::DrawGDI(IUIComponent*, HDC dc, const RECT* clip) {
  if (!dc || !clip) return E_QZ_INVALIDARG;
  const int saved = SaveDC(dc);
  ReadBag();
  RECT content = m_rect;
  content.left += 16 * std::max(GetItemDepth(Self()), 1);
  DrawServiceCountGDI(dc, &content);
  content.right -= 8;
  DrawNameGDI(dc, &content);
  RestoreDC(dc, saved);
  return S_OK;
}

// ---- mouse and tips ---------------------------------------------------------------------------

void CEServiceMyGroupListItem::FirePortraitHover(IUIComponent* list, WPARAM, int, int, BOOL* handled) {
  RECT r{};
  GetPortraitRect(list, &r);
  if (SendPartNotification(list, SLVN_ESERVICE_PORTRAIT_HOVER, Self(), r)) *handled = TRUE;
}

HRESULT CEServiceMyGroupListItem::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y,
                                               BOOL* handled) {
  if (!list || !handled) return E_QZ_INVALIDARG;
  CComPtr<ISuperListItem> hold(Self());  // the host may drop its last reference during the send
  const POINT pt{x, y};
  try {
    // Find gives -1 without a colon and 0 for a leading one, hence the test for 0 or more. Names
    // without a colon leave the cursor message unhandled.
    if (msg == WM_SETCURSOR && HitTestPortrait(list, &pt) && CString(Text(m_displayName)).Find(L':') >= 0) {
      SetPortraitCursor();
      *handled = TRUE;
    } else if (msg == WM_MOUSEHOVER && HitTestPortrait(list, &pt)) {
      FirePortraitHover(list, wParam, x, y, handled);
    }
  } catch (const _com_error&) {
    // A notification that cannot be packed is not sent.
  }
  return S_OK;
}

HRESULT CEServiceMyGroupListItem::HitTestPart(IUIComponent* list, const POINT* point, TOOLINFOW* info,
                                              INT_PTR* part) {
  // The status test matches DrawServiceCount, and the test and width match ShowToolTip. A change
  // to one has to reach the others, or the tip would no longer agree with what is painted.
  return qz::items::HitTestCountPart(this, m_basicStatus != 0, kCountTipWidth, &m_countPart, list, point, info, part);
}

CString CEServiceMyGroupListItem::GetItemTipText() { return qz::items::ServiceCountTip(m_serviceCount); }

HRESULT CEServiceMyGroupListItem::ShowToolTip(IUIComponent* list, LONG_PTR tipId, IUIObject* tooltip, HWND hwnd,
                                              TOOLINFOW* info, LONG delay) {
  return qz::items::ShowCountTip(this, m_basicStatus != 0, kCountTipWidth, list, tipId, tooltip, hwnd, info, delay);
}
