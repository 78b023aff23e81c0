#include "search/SearchSiteWnd.h"

#include <algorithm>

#include "frame/DrawHelpers.h"
#include "promo/BrowserLaunch.h"

static CRuntimeUIComponentImpl<CSearchSiteWnd> s_registerSearchSiteWnd;

namespace {

CString s_fontName;  // read once per process while it stays empty

constexpr HRESULT kBadArgument = static_cast<HRESULT>(0x80030057);

}  // namespace

CSearchSiteWnd::CSearchSiteWnd() {
  GetFontHelper().SetFont(LoadSearchFontName(s_fontName).GetString(), 12, FW_NORMAL, FALSE, FALSE, FALSE);
  m_layout.sites = nullptr;
  m_layout.suggestions = nullptr;
}

void CSearchSiteWnd::UpdateScrollRange() {
  SetScrollRange(0, std::max(0, Count() - 1), static_cast<UINT>(std::max(1, MaxRows())));
}

BOOL CSearchSiteWnd::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  switch (command) {
    case 550:
      if (!param) {
        hr = kBadArgument;
        break;
      }
      m_typed = *reinterpret_cast<const CString*>(param);
      Repaint(FALSE);
      hr = S_OK;
      break;
    case 555: {
      if (!param) {
        hr = kBadArgument;
        break;
      }
      const auto* layout = reinterpret_cast<const SiteSearchLayout*>(param);
      m_layout = *layout;
      m_sites = layout->sites ? *layout->sites : std::deque<SearchSiteEntry>();
      m_suggestions = layout->suggestions ? *layout->suggestions : std::deque<SearchKeywordEntry>();
      m_layout.sites = nullptr;  // the host's lists are not kept
      m_layout.suggestions = nullptr;
      SizeAndLayout();
      hr = S_OK;
      break;
    }
    case 776:
      if (!param) {
        hr = kBadArgument;
        break;
      }
      m_suggestions = *reinterpret_cast<const std::deque<SearchKeywordEntry>*>(param);
      SizeAndLayout();
      Repaint(FALSE);
      hr = S_OK;
      break;
    default:
      return Base::ProcessExecuteCommand(command, param, result);
  }
  return SUCCEEDED(hr);
}

int CSearchSiteWnd::Count() const {
  return static_cast<int>(SuggestionMode() ? m_suggestions.size() : m_sites.size());
}

int CSearchSiteWnd::MaxRows() const { return SuggestionMode() ? m_layout.maxSuggestionRows : m_layout.maxSiteRows; }

void CSearchSiteWnd::SizeAndLayout() {
  const int count = Count();
  const int maxRows = std::max(0, MaxRows());
  SetScrollRange(0, std::max(0, count - 1), static_cast<UINT>(maxRows));
  const int shown = m_sites.empty() && m_suggestions.empty() ? 1 : std::min(count, maxRows);
  const int kept = count > maxRows ? kBarWidth : 0;
  const int height = m_layout.rowHeight;
  if (m_hWnd)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, std::max(0, m_layout.width - 2), std::max(0, shown * height),
                   SWP_NOMOVE | SWP_NOZORDER);
  LayoutSearchSlots(shown, height, RowWidth(kept), m_rects, m_rows);
}

CString CSearchSiteWnd::UrlAt(int index) const {
  if (index < 0 || index >= Count()) return CString();
  if (SuggestionMode()) {
    const SearchKeywordEntry& entry = m_suggestions[static_cast<size_t>(index)];
    return FillSearchFormat(m_layout.suggestionUrl, {EncodeUrlKeywordWide(entry.keyword)});
  }
  const SearchSiteEntry& entry = m_sites[static_cast<size_t>(index)];
  return FillSearchFormat(entry.urlTemplate, {entry.encode ? EncodeUrlKeywordWide(m_typed) : m_typed});
}

void CSearchSiteWnd::OnMouseMove(POINT point) {
  const int slot = SearchHitTest(m_rects, point);
  if (slot < 0) return;
  const int index = ScrollPos() + slot;
  if (index == m_hot) return;
  SelectSearchRow(m_rows, slot);
  m_hot = index;
  Repaint(FALSE);
}

void CSearchSiteWnd::OnClick(POINT point) {
  const int slot = SearchHitTest(m_rects, point);
  if (slot < 0) return;
  const int index = ScrollPos() + slot;
  if (index >= Count()) return;
  const CString url = UrlAt(index);
  OpenUrlInBrowser(url.GetString());
}

HRESULT CSearchSiteWnd::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result, BOOL* handled) {
  if (result && handled) {
    switch (id) {
      case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        *result = TRUE;
        *handled = TRUE;
        return S_OK;
      case WM_VSCROLL:
        if (OnVScrollMessage(wParam, lParam)) Repaint(FALSE);
        *result = 0;
        *handled = TRUE;
        return S_OK;
      case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        break;
      case WM_LBUTTONDOWN:
        OnClick(PointOf(lParam));
        break;
      default:
        break;
    }
  }
  return Base::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}

HRESULT CSearchSiteWnd::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!dc) return E_POINTER;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  g.DrawRectangle(xPen(0xFFFFFFFF, 1), xRect(client));
  const int saved = dc->SaveXDC();
  const int first = ScrollPos();
  const int last = std::min(first + MaxRows() - 1, Count() - 1);
  for (int i = first; i <= last; ++i) {
    const size_t slot = static_cast<size_t>(i - first);
    if (slot >= m_rows.size()) break;
    const xRect r(m_rows[slot].rect);
    if (m_rows[slot].state == kSearchRowSelected) g.DrawRectangle(xPen(kHotFrame, 1), r);
    xRect area = r;
    area.left += 4;
    if (area.IsEmpty()) continue;
    if (SuggestionMode())
      DrawSuggestion(g, m_suggestions[static_cast<size_t>(i)], area);
    else
      DrawSite(g, m_sites[static_cast<size_t>(i)], area);
  }
  dc->RestoreXDC(saved);
  return S_OK;
}

void CSearchSiteWnd::DrawSite(xGraphics& g, const SearchSiteEntry& entry, xRect area) {
  const CString text = FillSearchFormat(m_layout.siteFormat, {entry.siteName, m_typed});
  const int nameAt = entry.siteName.IsEmpty() ? -1 : text.Find(entry.siteName);
  if (nameAt < 0) return;
  xFont* font = GetFontHelper().GetXFont();
  const ARGB color = ColorRefToArgb(m_layout.siteText);
  DrawSearchPiece(g, text.Left(nameAt), font, area, color);
  if (font) {
    xFont bold = *font;
    bold.SetBold(true);
    DrawSearchPiece(g, entry.siteName, &bold, area, color);
  } else {
    DrawSearchPiece(g, entry.siteName, font, area, color);
  }
  // An empty typed text is found nowhere (it would repeat the whole text).
  const int typedAt = m_typed.IsEmpty() ? -1 : text.Find(m_typed);
  if (typedAt < 0) return;
  const int nameEnd = nameAt + entry.siteName.GetLength();
  if (typedAt >= nameEnd) DrawSearchPiece(g, text.Mid(nameEnd, typedAt - nameEnd), font, area, color);
  DrawSearchPiece(g, m_typed, font, area, ColorRefToArgb(m_layout.siteTyped));
  DrawSearchPiece(g, text.Mid(typedAt + m_typed.GetLength()), font, area, color);
}

void CSearchSiteWnd::DrawSuggestion(xGraphics& g, const SearchKeywordEntry& entry, xRect area) {
  xFont* font = GetFontHelper().GetXFont();
  const ARGB textColor = ColorRefToArgb(m_layout.suggestionText);
  const CString suffix = FillSearchFormat(m_layout.countFormat, {}, {entry.count});
  const int at = LowerSearchText(entry.keyword).Find(LowerSearchText(m_typed));
  if (at < 0) {
    DrawSearchPiece(g, entry.keyword, font, area, textColor);
  } else {
    DrawSearchPiece(g, entry.keyword.Left(at), font, area, textColor);
    DrawSearchPiece(g, m_typed, font, area, ColorRefToArgb(m_layout.suggestionTyped));
    DrawSearchPiece(g, entry.keyword.Mid(at + m_typed.GetLength()), font, area, textColor);
  }
  area.left += 15;
  if (suffix.IsEmpty()) return;
  const ARGB countColor = ColorRefToArgb(m_layout.suggestionCount);
  const xStringFormat format = SearchFormat(kSearchDrawFlags);
  const int space = area.right - area.left;
  const int width = MeasureSearchText(g, suffix, font);
  if (width < space) {
    const xRect box(area.right - width, area.top, area.right, area.bottom);
    g.DrawString2(suffix.GetString(), suffix.GetLength(), font, box, format, countColor);
    return;
  }
  const CString more = L"...";
  if (MeasureSearchText(g, more, font) < space)
    g.DrawString2(more.GetString(), more.GetLength(), font, area, format, countColor);
}
