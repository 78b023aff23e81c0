/*
 * Shows search results as rows of differing height, scrolled by pixels, and reports the user's
 * choice to the parent window. `SetResults` lays out all rows at once from the vector it is given;
 * painting and mouse handling then match rows and records by index. Row and tip rectangles are in
 * content coordinates, counted from the top of the first row, while the portrait, add button and
 * link rectangles are in client coordinates and are written by painting. Hit tests must therefore
 * add the scroll position for the first group and not for the second. The layout has to arrive
 * before the results, since row heights come from it.
 */
#include "search/SearchContactWnd.h"

#include <algorithm>

#include "frame/DrawHelpers.h"
#include "frame/LogChannels.h"
#include "im/ImFunctions.h"
#include "ui/ThemePath.h"

static CRuntimeUIComponentImpl<CSearchContactWnd> s_registerSearchContactWnd;

namespace {

constexpr LPCWSTR kTipImage = L"SearchContactsWnd\\searchwnd_tip.png";
constexpr LPCWSTR kPortraitFrame = L"common\\common_portrait_frame.png";
constexpr LPCWSTR kAddButton = L"Searcher\\add.png";
constexpr LPCWSTR kDefaultPortrait = L"logo\\zin_logo.png";
constexpr UINT kCentredFlags = 0x25;  // centred both ways, single line
constexpr int kAddButtonFrames = 3;

// PtInRect leaves out the right and bottom edges and finds nothing in an empty rectangle, so an
// area reset to zeros can't be hit.
bool Contains(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

RECT ToRect(const xRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The badge of the uid's site; null when none.
LPCWSTR BadgeOf(const CString& uid) {
  // The comparison is case-sensitive and needs all eight characters, so a shorter uid gets no
  // badge.
  if (uid.Left(8) == L"cnolvchn") return L"common\\common_portrait_from_harbo.png";
  if (uid.Left(8) == L"cnplimsa") return L"common\\common_portrait_from_plimsa.png";
  return nullptr;
}

}  // namespace

CSearchContactWnd::CSearchContactWnd() {
  CString path;
  if (SUCCEEDED(MakeAbsoluteResPath(nullptr, L"", kTipImage, path))) {
    WriteLog(g_logSearchContactWnd, LOG_LEVEL_DETAIL, L"tipICon的图片路径为:%s", path.GetString());
    LoadSearchImage(m_tipImage, path);
  }
}

void CSearchContactWnd::UpdateScrollRange() {
  SetScrollRange(0, std::max(0, m_totalHeight - 1), static_cast<UINT>(m_visibleHeight));
}

// Commands 554, 548 and 545 pass a plain pointer in `param`, not a real bag: no IXParam method may
// be called on it, and the sender must pass exactly the type cast to here.
BOOL CSearchContactWnd::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  switch (command) {
    case 554:
      if (!param) {
        hr = E_POINTER;
        break;
      }
      // Copied, so the sender's record may go away afterwards. Rows already laid out keep their
      // heights until the next 545, but the portrait style and tip flag count from the next paint.
      m_layout = *reinterpret_cast<const ContactSearchLayout*>(param);
      hr = S_OK;
      break;
    case 548:
      if (!param) {
        hr = E_POINTER;
        break;
      }
      m_tipCallback = reinterpret_cast<ISearchTipCallback*>(param);
      hr = S_OK;
      break;
    case 34:
      hr = HandOver(param);
      break;
    case 545:
      hr = SetResults(reinterpret_cast<const ContactSearchResults*>(param));
      break;
    case 253:
    case 251:
      hr = MoveSelection(command == 253);
      break;
    case 252:
      hr = Choose();
      break;
    case 426:
      hr = this->WheelCommand(param, [this](int amount) { Wheel(amount); });
      break;
    default:
      return Base::ProcessExecuteCommand(command, param, result);
  }
  return SUCCEEDED(hr);
}

int CSearchContactWnd::HeightOf(const SearchResultInfo& info) const {
  return info.kind == kSearchRowContactTwoLines || info.kind == kSearchRowTribeTwoLines ? m_layout.tallRowHeight
                                                                                          : m_layout.rowHeight;
}

bool CSearchContactWnd::TipApplies(const SearchResultInfo& info) const {
  return (m_layout.flags & kContactSearchTipIcons) != 0 && !info.tipText.IsEmpty();
}

// The pointer leads into the shared vector and holds only until that vector changes; null also
// covers a selection of -1.
const SearchResultInfo* CSearchContactWnd::RecordAt(int index) const {
  // An empty 545 keeps the old rows but takes the new vector: rows and
  // records are matched by index against the vector in hand.
  if (!m_results || index < 0 || static_cast<size_t>(index) >= m_results->size() ||
      static_cast<size_t>(index) >= m_rows.size())
    return nullptr;
  return &(*m_results)[static_cast<size_t>(index)];
}

int CSearchContactWnd::RowAt(int y) const {
  const int count = static_cast<int>(m_rows.size());
  if (count == 0 || y < 0 || y > m_totalHeight) return 0;
  // Painting asks for the row at the lower edge of the view, which equals `m_totalHeight` when
  // scrolled to the end; without this case the last rows would not be drawn.
  if (y == m_totalHeight) return count - 1;
  // The last row whose top is at or above y.
  const auto it = std::upper_bound(m_offsets.begin(), m_offsets.begin() + count, y);
  // For heights 20, 40 and 20 the offsets are 0, 20, 60 and a closing 80, which is not searched.
  // With y = 45, `upper_bound` stops at 60, index 2, so the row is 1; y = 20 also gives 1.
  return static_cast<int>(it - m_offsets.begin()) - 1;
}

// Takes any index: below 0 gives the top, past the end gives the total height. `Wheel` relies on
// this when it steps off either end.
int CSearchContactWnd::RowOffset(int index) const {
  if (index <= 0 || m_offsets.empty()) return 0;
  if (static_cast<size_t>(index) >= m_offsets.size()) return m_totalHeight;
  return m_offsets[static_cast<size_t>(index)];
}

HRESULT CSearchContactWnd::SetResults(const ContactSearchResults* results) {
  if (!results || !results->results) return E_POINTER;
  m_results = results->results;
  // Kept for the comparison below, which decides whether the selection survives. The new keyword
  // is stored even when the vector turns out to be empty.
  const CString oldKeyword = m_keyword;
  m_keyword = results->keyword;
  const int count = static_cast<int>(m_results->size());
  if (count == 0) return E_FAIL;  // the old rows stay; nothing is painted for an empty vector

  const int maxRows = std::max(0, m_layout.maxRows);
  const int shown = std::min(count, maxRows);
  const int kept = count > maxRows ? kBarWidth : 0;
  m_visibleHeight = 0;
  // Rows differ in height, so the heights of the first `shown` rows are summed: with at most 3
  // rows and heights 20, 40, 20, 20, the view is 80 high.
  for (int i = 0; i < shown; ++i) m_visibleHeight += HeightOf((*m_results)[static_cast<size_t>(i)]);
  // The parent hears the height before `RowWidth` is asked, so the width is taken after it has
  // reacted. It may also send new results during the call, hence the check that follows.
  NotifyParent(0, m_visibleHeight);
  if (!m_results || m_results->size() != static_cast<size_t>(count)) return E_FAIL;  // the host changed it meanwhile

  const int width = RowWidth(kept);
  const xImage* tip = m_tipImage.m_loaded ? m_tipImage->GetXImage() : nullptr;
  m_rects.clear();
  m_rows.clear();
  m_offsets.clear();
  m_rects.reserve(static_cast<size_t>(count));
  m_rows.reserve(static_cast<size_t>(count));
  m_offsets.reserve(static_cast<size_t>(count) + 1);
  int y = 0;
  for (const SearchResultInfo& info : *m_results) {
    const int height = HeightOf(info);
    m_offsets.push_back(y);
    m_rects.push_back(RECT{0, y, width, y + height});
    ContactSearchRow row;
    row.rect = m_rects.back();
    if (tip) {
      const int w = static_cast<int>(tip->GetWidth()), h = static_cast<int>(tip->GetHeight());
      // The icon ends 3 pixels before the right edge and is centred vertically: in a row 200 wide
      // and 40 high, a 16 by 16 icon spans 181 to 197 across and starts 12 below the top.
      const int left = row.rect.right - w - 3, top = row.rect.top + (height - h) / 2;
      row.tip = RECT{left, top, left + w, top + h};
    } else {
      WriteLog(g_logSearchContactWnd, LOG_LEVEL_ERROR, L"---m_imageHelper为空\n");
    }
    m_rows.push_back(row);
    y += height;
  }
  // The closing entry makes `m_offsets` one longer than `m_rows`, so the offset after the last row
  // is the total height.
  m_offsets.push_back(y);
  m_totalHeight = y;

  UpdateScrollRange();
  SetScrollPos(0, FALSE);

  const int previous = m_selected;
  // The rows were just rebuilt, so the old index must not be taken for a row that is marked now.
  m_selected = -1;
  // With an unchanged keyword the same position stays selected, whichever record now stands there.
  // If 7 was selected and only 3 results came, the search for a first row below takes over.
  if (previous >= 0 && m_keyword == oldKeyword && previous < count) {
    Select(previous);
    if (!IsCompletelyVisible(previous)) SetScrollPos(RowOffset(previous), TRUE);
  }
  if (m_selected < 0) {
    // Message and footer rows are passed over as the first selection; when there is nothing else,
    // row 0 is taken.
    int first = 0;
    for (int i = 0; i < count; ++i) {
      const int kind = (*m_results)[static_cast<size_t>(i)].kind;
      if (kind != kSearchRowMessage && kind != kSearchRowFooter) {
        first = i;
        break;
      }
    }
    Select(first);
  }
  Repaint(TRUE);
  return S_OK;
}

void CSearchContactWnd::Select(int index) { MoveSearchSelection(m_rows, m_selected, index); }

// `index` must be a valid row. With position 20 and a view of 80, a row from 60 to 100 counts as
// visible and one from 80 to 120 does not.
bool CSearchContactWnd::IsCompletelyVisible(int index) {
  const int position = ScrollPos();
  const RECT& r = m_rows[static_cast<size_t>(index)].rect;
  return r.top >= position && r.bottom - 1 <= position + m_visibleHeight - 1;
}

HRESULT CSearchContactWnd::MoveSelection(bool up) {
  if (!m_results) return E_POINTER;
  const int last = std::min(static_cast<int>(m_rows.size()), static_cast<int>(m_results->size())) - 1;
  if (last < 0) return S_OK;
  // The selection stops at the first and last row instead of wrapping round; with nothing
  // selected, either key picks row 0.
  const int index = m_selected < 0 ? 0 : std::clamp(m_selected + (up ? -1 : 1), 0, last);
  if (!IsCompletelyVisible(index)) {
    const RECT& r = m_rows[static_cast<size_t>(index)].rect;
    // Moving up puts the row at the top of the view, moving down puts it at the bottom: offset
    // 100, height 20 and a view of 80 give position 40.
    SetScrollPos(up ? RowOffset(index) : RowOffset(index) - m_visibleHeight + (r.bottom - r.top), TRUE);
  }
  Select(index);
  Repaint(FALSE);
  return S_OK;
}

HRESULT CSearchContactWnd::Choose() {
  if (!m_results) return E_POINTER;
  if (const SearchResultInfo* info = RecordAt(m_selected)) {
    // The parent gets a copy, because handling the message may replace or change the vector the
    // record lives in.
    SearchResultInfo copy = *info;
    NotifyParent(1, reinterpret_cast<LPARAM>(&copy));
  }
  return S_OK;
}

void CSearchContactWnd::Wheel(int amount) {
  const int row = RowAt(ScrollPos());
  // Scrolls from row top to row top. With offsets 0, 20 and 60 and position 30, the current row is
  // 1, so down goes to 60 and up goes to 0.
  const int target = amount < 1 ? row + 1 : row - 1;
  SetScrollPos(RowOffset(target), TRUE);
  Repaint(FALSE);
}

int CSearchContactWnd::HitRow(POINT client) {
  const POINT content{client.x, client.y + ScrollPos()};
  // `RowAt` answers row 0 for a point outside the content, so such points must be turned away
  // first.
  if (content.y < 0 || content.y >= m_totalHeight || m_rows.empty()) return -1;
  const int index = RowAt(content.y);
  if (!Contains(m_rects[static_cast<size_t>(index)], content)) return -1;
  // A result of 0 or more promises both a row and a record, which lets the mouse handlers index
  // `m_results` without a check of their own.
  return RecordAt(index) ? index : -1;
}

void CSearchContactWnd::OnMouseMove(POINT client) {
  const int index = HitRow(client);
  const bool onLink = index >= 0 && Contains(m_rows[static_cast<size_t>(index)].link, client);
  ::SetCursor(::LoadCursorW(nullptr, onLink ? IDC_HAND : IDC_ARROW));
  if (index < 0) return;
  // Asks for the hover message again on every move over a row, as Windows ends hover tracking once
  // it has sent one.
  TrackMouseHoverLeave(m_hWnd, 1000);
  Select(index);
  ContactSearchRow& row = m_rows[static_cast<size_t>(index)];
  if (Contains(row.addButton, client) && !Contains(row.portrait, client)) row.addState = 1;
  Repaint(FALSE);
  const POINT content{client.x, client.y + ScrollPos()};
  // The frame is drawn straight onto the window, so the repaint requested above has to be carried
  // out first or it would wipe the frame out. The next paint removes it.
  if (TipApplies(*RecordAt(index)) && Contains(row.tip, content)) {
    ::UpdateWindow(m_hWnd);
    RECT frame = row.tip;
    const int position = ScrollPos();
    frame.top -= position;
    frame.bottom -= position;
    InflateRect(&frame, 2, 2);
    if (HDC dc = ::GetDC(m_hWnd)) {
      DrawFrame3D(dc, frame);
      ::ReleaseDC(m_hWnd, dc);
    }
  }
}

void CSearchContactWnd::SendCard(WORD code, int index) {
  const SearchResultInfo* info = RecordAt(index);
  if (!info) return;
  SearchResultCardInfo card;
  card.index = index;
  card.info = *info;
  // Starts in client coordinates; the mapping below turns both corners into screen coordinates for
  // the receiver.
  card.portrait = m_rows[static_cast<size_t>(index)].portrait;
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&card.portrait), 2);
  NotifyParent(code, reinterpret_cast<LPARAM>(&card));
}

void CSearchContactWnd::OnHover(POINT client) {
  const int index = HitRow(client);
  // Only the row selected by the preceding mouse move can open a card, and only while the pointer
  // rests on its portrait.
  if (index < 0 || index != m_selected) return;
  if (Contains(m_rows[static_cast<size_t>(index)].portrait, client)) SendCard(2, index);
}

void CSearchContactWnd::OnClick(POINT client) {
  const int index = HitRow(client);
  if (index < 0) return;
  const ContactSearchRow& row = m_rows[static_cast<size_t>(index)];
  const POINT content{client.x, client.y + ScrollPos()};
  const SearchResultInfo& record = (*m_results)[static_cast<size_t>(index)];
  // The order decides between areas: the tip icon wins, then the portrait, then the add button (5)
  // and the link (6); anywhere else in the row is a plain choice (1).
  if (TipApplies(record) && Contains(row.tip, content)) {
    // The callback gets the record in the vector itself, not a copy, so `record` must not be used
    // after this call.
    if (m_tipCallback) m_tipCallback->OnTipIconClicked(const_cast<SearchResultInfo*>(&record));
    return;
  }
  if (Contains(row.portrait, client)) {
    SendCard(4, index);
    return;
  }
  const WORD code = Contains(row.addButton, client) ? 5 : Contains(row.link, client) ? 6 : 1;
  SearchResultInfo copy = record;
  NotifyParent(code, reinterpret_cast<LPARAM>(&copy));
}

HRESULT CSearchContactWnd::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                         LRESULT* result, BOOL* handled) {
  if (result && handled) {
    switch (id) {
      case WM_VSCROLL:
        OnVScrollMessage(wParam, lParam);
        Repaint(FALSE);
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_MOUSEWHEEL:
        Wheel(static_cast<SHORT>(HIWORD(wParam)));
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        break;
      case WM_MOUSEHOVER:
        OnHover(PointOf(lParam));
        break;
      case WM_LBUTTONDOWN:
        OnClick(PointOf(lParam));
        break;
      // Ends here without a change to the rows, so the last row under the mouse stays selected for
      // the keys.
      case WM_MOUSELEAVE:
        *result = 0;
        *handled = TRUE;
        return S_OK;
      default:
        break;
    }
  }
  return Base::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

// ---- painting ----------------------------------------------------------------

HRESULT CSearchContactWnd::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!m_results) return E_POINTER;
  if (!dc) return E_POINTER;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(0xFFFFFFFF), xRect(client));
  const int saved = dc->SaveXDC();
  // After an empty 545 the old rows are still there but the vector is empty; the smaller count
  // keeps the loop inside both.
  const int count = std::min(static_cast<int>(m_results->size()), static_cast<int>(m_rows.size()));
  if (count > 0) {
    const int position = ScrollPos();
    const int first = RowAt(position);
    const int last = RowAt(position + m_visibleHeight);
    for (int i = first; i <= last && i < count; ++i) {
      // A working copy: the portrait path filled in below does not reach the shared vector, and is
      // looked up again at the next paint if the record has none.
      SearchResultInfo info = (*m_results)[static_cast<size_t>(i)];
      xRect rect(m_rows[static_cast<size_t>(i)].rect);
      rect.top -= position;
      rect.bottom -= position;
      if (info.portraitPath.IsEmpty()) {
        if (info.kind == kSearchRowContact || info.kind == kSearchRowContactTwoLines) {
          info.portraitPath = IMCM_GetPortrait(info.uid, static_cast<PortraitType_T>(info.portraitType),
                                               static_cast<PortraitFormat_T>(0));
          info.portraitPath.Trim();
          if (info.portraitPath.IsEmpty()) info.portraitPath = kDefaultPortrait;
        } else if (info.kind == kSearchRowTribe || info.kind == kSearchRowTribeTwoLines) {
          info.portraitPath = IMT_GetPortrait2(info.id, info.portraitType);
        }
      }
      DrawRow(g, i, info, rect);
    }
  }
  dc->RestoreXDC(saved);
  return S_OK;
}

void CSearchContactWnd::DrawRow(xGraphics& g, int index, SearchResultInfo& info, xRect rect) {
  ContactSearchRow& row = m_rows[static_cast<size_t>(index)];
  switch (info.kind) {
    case kSearchRowFooter:
      rect.left += 3;
      DrawFooter(g, row, info, rect, row.state == kSearchRowSelected);
      break;
    case kSearchRowMessage:
      DrawMessage(g, info, rect);
      break;
    case kSearchRowContactTwoLines:
    case kSearchRowTribeTwoLines:
      DrawTwoLines(g, row, info, rect);
      break;
    // Any other kind is drawn on one line, in step with `HeightOf`, which gives such kinds the
    // normal height. A new tall kind has to be added in both places.
    default:
      DrawOneLine(g, row, info, rect);
      break;
  }
}

void CSearchContactWnd::DrawSelection(xGraphics& g, const xRect& rect) {
  g.FillRectangle(xBrushSolid(kSelectedBack), rect);
  g.Draw3dRect(rect, kSelectedFrame, kSelectedFrame);
}

// Moves `area.left` past the picture so that the text follows it, and records where the portrait
// was drawn for hover and click. If the image can't be had, `area` stays put and the portrait
// can't be hit.
void CSearchContactWnd::DrawPortrait(xGraphics& g, ContactSearchRow& row, const SearchResultInfo& info, xRect& area,
                                     int height) {
  row.portrait = RECT{};
  const xImage* image = m_images.Get(info.portraitPath);
  if (!image) {
    WriteLog(g_logSearchContactWnd, LOG_LEVEL_ERROR, L"---该图片有问题：%s\n", info.portraitPath.GetString());
    return;
  }
  const bool tall = info.kind == kSearchRowContactTwoLines || info.kind == kSearchRowTribeTwoLines;
  const int w = static_cast<int>(image->GetWidth()), h = static_cast<int>(image->GetHeight());
  bool badge = true;
  if ((m_layout.circularPortraits & 0xFF) != 0) {
    int y0 = (height - h) / 2;
    // Tall rows set the picture higher: with a height of 50 and an image of 30 the gap above is
    // 10, halved to 5.
    if (tall) y0 /= 2;
    const xRect circle(area.left + 2, area.top + y0 + 2, area.left + w - 2, area.top + y0 + h - 2);
    xBrushTexture brush(image);
    // The texture starts at the origin of the drawing surface, so it is moved to the circle's
    // corner to line the image up with it.
    brush.Translate(static_cast<float>(circle.left), static_cast<float>(circle.top));
    g.FillEllipse(brush, circle);
    if (const xImage* frame = m_images.Get(kPortraitFrame)) {
      const int w2 = static_cast<int>(frame->GetWidth()), h2 = static_cast<int>(frame->GetHeight());
      int y1 = (height - h2) / 2;
      if (tall) y1 /= 2;
      g.DrawImage(frame, area.left, area.top + y1);
      row.portrait = RECT{area.left, area.top + y1, area.left + w2, area.top + y1 + h2};
      area.left += w2;
    } else {
      // Without the frame the circle stands alone, without a badge.
      row.portrait = ToRect(circle);
      area.left += w;
      badge = false;
    }
  } else {
    const int top = area.top + (height - h) / 2;
    g.DrawImage(image, area.left, top);
    row.portrait = RECT{area.left, top, area.left + w, top + h};
    area.left += w;
  }
  if (!badge) return;
  if (LPCWSTR badgePath = BadgeOf(info.uid)) {
    if (const xImage* b = m_images.Get(badgePath))
      g.DrawImage(b, row.portrait.right - static_cast<int>(b->GetWidth()),
                  row.portrait.bottom - static_cast<int>(b->GetHeight()));
  }
}

CString CSearchContactWnd::NameLine(const SearchResultInfo& info) const {
  CString shown;
  if (info.kind == kSearchRowContact || info.kind == kSearchRowContactTwoLines)
    shown = IMCM_Convert2ISVUID(info.uid).Mid(8);  // without the site prefix; short ids show empty
  else
    shown = info.id;
  // Without circular portraits the id is always appended. With them, "Ann" and "ann01" give
  // "Ann(ann01)", but an empty name, or one equal to the id, gives the id alone.
  if ((m_layout.circularPortraits & 0xFF) == 0) return info.name + L"(" + shown + L")";
  if (info.kind == kSearchRowTribe) return info.name;
  if (!info.name.IsEmpty() && info.name != shown) return info.name + L"(" + shown + L")";
  return shown;
}

void CSearchContactWnd::DrawOneLine(xGraphics& g, ContactSearchRow& row, const SearchResultInfo& info, xRect rect) {
  const int height = rect.Height();
  xRect area = rect;
  const bool tip = TipApplies(info) && m_tipImage.m_loaded && m_tipImage->GetXImage();
  const xImage* tipImage = tip ? m_tipImage->GetXImage() : nullptr;
  xRect tipRect;
  if (tipImage) {
    const int w = static_cast<int>(tipImage->GetWidth()), h = static_cast<int>(tipImage->GetHeight());
    tipRect = xRect(rect.right - w - 3, rect.top + (height - h) / 2, rect.right - 3, rect.top + (height - h) / 2 + h);
    // The room for the icon is kept even when the row isn't selected and the icon isn't drawn, so
    // the text does not shift as the selection moves.
    area.right = rect.right - w - 1;
  }
  area.left += 4;
  const bool selected = row.state == kSearchRowSelected;
  if (selected) {
    // The background has to come first, since it fills the whole row and would cover the icon,
    // portrait and text.
    DrawSelection(g, rect);
    if (tipImage) g.DrawImage(tipImage, tipRect.left, tipRect.top);
  }
  DrawPortrait(g, row, info, area, height);
  area.left += 10;
  // Taken before `area` shrinks: with a right edge of 200 the button starts at 175, just where the
  // text now ends.
  const int addX = area.right - 25;
  if (info.addButton) area.right -= 25;
  if (!area.IsEmpty()) {
    const CString name = NameLine(info);
    g.DrawString2(name.GetString(), name.GetLength(), GetFontHelper().GetXFont(), area, SearchFormat(kSearchDrawFlags),
                  0xFF000000);
  }
  // Cleared on each paint, so a row drawn without the button keeps no clickable area from an
  // earlier one.
  row.addButton = RECT{};
  if (info.addButton && !area.IsEmpty()) {
    if (const xImage* strip = m_images.Get(kAddButton)) {
      const int w = static_cast<int>(strip->GetWidth()) / kAddButtonFrames, h = static_cast<int>(strip->GetHeight());
      const int frame = std::clamp(row.addState, 0, kAddButtonFrames - 1);
      const int top = rect.top + (height - h) / 2;
      // The frames lie side by side in the strip: at a width of 60 each is 20 wide, and frame 1 is
      // read from x = 20.
      g.DrawImage(strip, addX, top, frame * w, 0, w, h);
      row.addButton = RECT{addX, top, addX + w, top + h};
    }
  }
}

void CSearchContactWnd::DrawTwoLines(xGraphics& g, ContactSearchRow& row, const SearchResultInfo& info, xRect rect) {
  const int height = rect.Height();
  xRect area = rect;
  area.left += 4;
  if (row.state == kSearchRowSelected) DrawSelection(g, rect);
  DrawPortrait(g, row, info, area, height);
  area.left += 10;
  xFont* font = GetFontHelper().GetXFont();
  const xStringFormat format = SearchFormat(kSearchDrawFlags);
  // The two text bands overlap by 8 pixels: in a row 40 high the upper one covers 0 to 24 and the
  // lower one 16 to 40.
  const xRect upper(area.left, area.top, area.right, area.top + height / 2 + 4);
  if (!upper.IsEmpty()) g.DrawString2(info.name.GetString(), info.name.GetLength(), font, upper, format, 0xFF000000);
  xRect lower(area.left, area.bottom - height / 2 - 4, area.right, area.bottom);
  if (info.matchMode >= 2) {
    if (!lower.IsEmpty())
      g.DrawString2(info.secondText.GetString(), info.secondText.GetLength(), font, lower, format, 0xFF000000);
    return;
  }
  // Both texts are lowered only for the search; the pieces are cut from the original and keep
  // their case. In "XiaoMing" the keyword "ming" is found at 4 and "Ming" is highlighted. Lowering
  // must not change the length, or the cut would be off.
  const int at = LowerSearchText(info.secondText).Find(LowerSearchText(info.keyword));
  if (at < 0) return;
  CString prefix = info.secondText.Left(at);
  // Keeps only the last five characters before the match, so that a long beginning does not push
  // the match out of the row: "abcdefgh" becomes "defgh".
  if (prefix.GetLength() > 5) prefix = prefix.Right(5);
  const CString match = info.secondText.Mid(at, info.keyword.GetLength());
  const CString suffix = info.secondText.Mid(at + info.keyword.GetLength());
  DrawSearchPiece(g, prefix, font, lower, 0xFF000000);
  DrawSearchPiece(g, match, font, lower, kMatchColor);
  DrawSearchPiece(g, suffix, font, lower, 0xFF000000);
}

void CSearchContactWnd::DrawMessage(xGraphics& g, const SearchResultInfo& info, const xRect& rect) {
  g.DrawString2(info.secondText.GetString(), info.secondText.GetLength(), GetFontHelper().GetXFont(), rect,
                SearchFormat(kCentredFlags), 0xFF000000);
}

void CSearchContactWnd::DrawFooter(xGraphics& g, ContactSearchRow& row, const SearchResultInfo& info, xRect rect,
                                   bool selected) {
  xFont* font = GetFontHelper().GetXFont();
  const xStringFormat format = SearchFormat(kSearchDrawFlags);
  g.DrawString2(info.footerText.GetString(), info.footerText.GetLength(), font, rect, format, 0xFF000000);
  const int w = MeasureSearchText(g, info.footerLink, font);
  const xRect linkArea(rect.right - w - 3, rect.top, rect.right, rect.bottom);
  if (font && selected) {
    // Underlines a copy, as the font from the helper is used by the other rows too.
    xFont underlined = *font;
    underlined.SetUnderline(true);
    g.DrawString2(info.footerLink.GetString(), info.footerLink.GetLength(), &underlined, linkArea, format, kLinkColor);
  } else {
    g.DrawString2(info.footerLink.GetString(), info.footerLink.GetLength(), font, linkArea, format, kLinkColor);
  }
  // The clickable part stops 3 pixels short of the drawing area: with a right edge of 200 and a
  // text width of 40 it runs from 157 to 197.
  row.link = RECT{rect.right - w - 3, rect.top, rect.right - 3, rect.bottom};
  g.DrawLine(xPen(kSeparatorColor, 1), rect.left, rect.bottom - 3, rect.right, rect.bottom - 3);
}
