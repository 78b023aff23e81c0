// The popup under the contact search box: rows of several kinds (contacts
// and tribes with portraits, two-line rows showing where the keyword
// matched, a centred message, a footer with a link), scrolled by pixels,
// with hovers and clicks on a row's parts reported to the parent window.
#pragma once

#include <vector>

#include "frame/ImageHolder.h"
#include "search/SearchPopupBase.h"

// The host's object told about a click on a row's tip icon (command 548).
// Only its eighth operation is called; the seven before it are the host's.
struct ISearchTipCallback {
  virtual void HostOperation0() = 0;
  virtual void HostOperation1() = 0;
  virtual void HostOperation2() = 0;
  virtual void HostOperation3() = 0;
  virtual void HostOperation4() = 0;
  virtual void HostOperation5() = 0;
  virtual void HostOperation6() = 0;
  // The tip icon of the row showing `info` (the host's own record) was clicked.
  virtual void OnTipIconClicked(SearchResultInfo* info) = 0;

 protected:
  ~ISearchTipCallback() = default;
};

// One row of the contact popup.
struct ContactSearchRow {
  RECT rect{};       // content coordinates
  RECT portrait{};   // client coordinates, recorded while painting
  RECT tip{};        // content coordinates
  int32_t state = kSearchRowNormal;
  RECT addButton{};  // client coordinates, recorded while painting
  int32_t addState = 0;  // 0 normal, 1 hot
  RECT link{};       // client coordinates, recorded while painting
};

class CSearchContactWnd : public CSearchPopupBase<CSearchContactWnd> {
  using Base = CSearchPopupBase<CSearchContactWnd>;
  friend Base;

 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::SearchContactWnd)

  static constexpr int kBarWidth = 9;
  static constexpr ARGB kSelectedBack = 0xFFEBF8FF;
  static constexpr ARGB kSelectedFrame = 0xFFEEE7D9;
  static constexpr ARGB kMatchColor = 0xFFE9433A;
  static constexpr ARGB kLinkColor = 0xFF2E8AE8;
  static constexpr ARGB kSeparatorColor = 0xFFF0F0F0;

  CSearchContactWnd();

  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;

  // What tests read back.
  const std::vector<ContactSearchRow>& Rows() const { return m_rows; }
  int SelectedIndex() const { return m_selected; }
  int Position() { return ScrollPos(); }
  int VisibleHeight() const { return m_visibleHeight; }
  int TotalHeight() const { return m_totalHeight; }
  const ContactSearchLayout& Layout() const { return m_layout; }
  // The row whose span holds content y (the last row at its very end); 0
  // when none. Binary search over the row offsets.
  int RowAt(int y) const;
  // The sum of the heights of the rows before `index` (the total height
  // beyond the last row).
  int RowOffset(int index) const;

 private:
  void UpdateScrollRange();
  HRESULT SetResults(const ContactSearchResults* results);
  HRESULT MoveSelection(bool up);
  HRESULT Choose();
  void Wheel(int amount);
  void Select(int index);
  bool IsCompletelyVisible(int index);
  int HeightOf(const SearchResultInfo& info) const;
  bool TipApplies(const SearchResultInfo& info) const;
  // The record of row `index` when the current vector holds one.
  const SearchResultInfo* RecordAt(int index) const;
  // The row under a client point; -1 when none or without a record.
  int HitRow(POINT client);
  void OnMouseMove(POINT client);
  void OnHover(POINT client);
  void OnClick(POINT client);
  void SendCard(WORD code, int index);

  void DrawRow(xGraphics& g, int index, SearchResultInfo& info, xRect rect);
  void DrawSelection(xGraphics& g, const xRect& rect);
  void DrawPortrait(xGraphics& g, ContactSearchRow& row, const SearchResultInfo& info, xRect& area, int height);
  void DrawOneLine(xGraphics& g, ContactSearchRow& row, const SearchResultInfo& info, xRect rect);
  void DrawTwoLines(xGraphics& g, ContactSearchRow& row, const SearchResultInfo& info, xRect rect);
  void DrawMessage(xGraphics& g, const SearchResultInfo& info, const xRect& rect);
  void DrawFooter(xGraphics& g, ContactSearchRow& row, const SearchResultInfo& info, xRect rect, bool selected);
  CString NameLine(const SearchResultInfo& info) const;

  const std::vector<SearchResultInfo>* m_results = nullptr;
  std::vector<RECT> m_rects;
  std::vector<ContactSearchRow> m_rows;
  std::vector<int> m_offsets;  // m_offsets[i] = top of row i; one more at the end
  int m_selected = -1;
  ISearchTipCallback* m_tipCallback = nullptr;
  ContactSearchLayout m_layout;
  CString m_keyword;
  int m_visibleHeight = 0;
  int m_totalHeight = 0;
  ImageHolder m_tipImage;
  SearchImageCache m_images;
};
