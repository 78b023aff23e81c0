// The popup that offers to search web sites for the typed text: site rows
// ("search <site> for <text>") or, while the host has suggestions,
// suggested keywords with their counts. A click opens the search in the
// browser; the popup tells its parent nothing.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "search/SearchPopupBase.h"

class CSearchSiteWnd : public CSearchPopupBase<CSearchSiteWnd> {
  using Base = CSearchPopupBase<CSearchSiteWnd>;
  friend Base;

 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::SearchSiteWnd)

  static constexpr int kBarWidth = 16;
  static constexpr ARGB kHotFrame = 0xFFF1F7F8;

  CSearchSiteWnd();

  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;

  // What tests read back.
  bool SuggestionMode() const { return !m_suggestions.empty(); }
  const std::vector<SearchRow>& Rows() const { return m_rows; }
  int HotIndex() const { return m_hot; }
  int FirstShown() { return ScrollPos(); }
  // The URL a click on position `index` of the current list opens; empty
  // when there is no such entry.
  CString UrlAt(int index) const;

 private:
  void UpdateScrollRange();
  void SizeAndLayout();
  int Count() const;
  int MaxRows() const;
  void OnMouseMove(POINT point);
  void OnClick(POINT point);
  void DrawSite(xGraphics& g, const SearchSiteEntry& entry, xRect area);
  void DrawSuggestion(xGraphics& g, const SearchKeywordEntry& entry, xRect area);

  SiteSearchLayout m_layout;  // its list pointers are not kept
  std::deque<SearchSiteEntry> m_sites;
  std::deque<SearchKeywordEntry> m_suggestions;
  CString m_typed;
  std::vector<RECT> m_rects;
  std::vector<SearchRow> m_rows;
  int m_hot = -1;
};
