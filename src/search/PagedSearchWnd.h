// The two paged popups (tribe members, quick replies): a fixed number of
// equal row slots, a scroll position counted in results, wrap keys, the
// wheel by rows and one hot-row handler. T supplies the results:
//   int ResultCount() const;  bool HasResultData() const;
//   void NotifyChosen(int index);  HRESULT SetResults(IXParam* param);
//   static constexpr UINT kClickMessage;  void DrawResult(xGraphics&, const xRect& slot, int position, bool selected);
#pragma once

#include <algorithm>

#include "draw/XDC.h"
#include "frame/ComErrEx.h"
#include "search/SearchPopupBase.h"

// `m_selected` and the scroll position count results, while `m_rects` and `m_rows` cover only the
// slots on screen; a result's index is the scroll position plus its slot.
template <class T>
class CPagedSearchWnd : public CSearchPopupBase<T> {
  using Base = CSearchPopupBase<T>;

 public:
  CPagedSearchWnd() { ::GetCursorPos(&m_lastPoint); }

  // A null `result` is allowed: `hr` then refers to `local`. Commands handled here return FALSE
  // when `hr` is a failure; others go to the base with the caller's own pointer.
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override {
    HRESULT local = E_FAIL;
    HRESULT& hr = result ? *result : local;
    hr = E_FAIL;
    switch (command) {
      case 554:
        hr = SetLayout(param);
        break;
      case 34:
        hr = this->HandOver(param);
        break;
      case 545:
        hr = Self().SetResults(param);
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

  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override {
    if (result && handled) {
      switch (id) {
        case WM_VSCROLL:
          if (this->OnVScrollMessage(wParam, lParam)) this->Repaint(FALSE);
          *result = 0;
          *handled = TRUE;
          return S_OK;
        case WM_MOUSEWHEEL:
          Wheel(static_cast<SHORT>(HIWORD(wParam)));
          *result = 0;
          *handled = TRUE;
          return S_OK;
        // Moves and clicks are acted on and still reach the base, unlike scroll bar and wheel
        // messages, which end here.
        case WM_MOUSEMOVE:
          HotRow(this->PointOf(lParam));
          break;
        default:
          if (id == T::kClickMessage) Click(this->PointOf(lParam));
          break;
      }
    }
    return Base::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
  }

  // What tests and the host read back.
  int SelectedIndex() const { return m_selected; }
  bool NoResults() const { return m_noResults; }
  const std::vector<RECT>& Slots() const { return m_rects; }
  const std::vector<SearchRow>& Rows() const { return m_rows; }
  const SearchWndParam& Layout() const { return m_param; }
  int FirstShown() { return this->ScrollPos(); }

  // The range over the results, a page of maxRows.
  void UpdateScrollRange() { this->SetScrollRange(0, std::max(0, m_count - 1), static_cast<UINT>(m_param.maxRows)); }

 protected:
  T& Self() { return static_cast<T&>(*this); }

  // The steps after new results: slots, code 0, range, position 0, first
  // row selected, repaint. `notifyFirst`: code 0 before the slots.
  void LayoutResults(bool empty, int count, bool notifyFirst) {
    m_noResults = empty;
    const int maxRows = m_param.maxRows;
    // An empty result still gets one slot. With `maxRows` 5 and `rowHeight` 20, 12 results give 5
    // slots, a height of 100 and 16 kept back from the width; 3 results give 60 and 0.
    const int shown = empty ? 1 : std::min(count, maxRows);
    const int kept = count > maxRows ? 16 : 0;
    const int height = m_param.rowHeight * shown;
    if (notifyFirst) this->NotifyParent(0, height);
    LayoutSearchSlots(shown, m_param.rowHeight, this->RowWidth(kept), m_rects, m_rows);
    if (!notifyFirst) this->NotifyParent(0, height);
    // Must be set before `UpdateScrollRange`, which reads it; the range in turn comes before the
    // position that has to lie in it.
    m_count = count;
    UpdateScrollRange();
    this->SetScrollPos(0, TRUE);
    if (!empty) {
      SelectSearchRow(m_rows, 0);
      m_selected = 0;
    }
    this->Repaint(TRUE);
  }

  // Draws the shown results (T draws each).
  void DrawShown(xGraphics& g) {
    if (m_noResults || m_rows.empty()) return;
    const int first = this->ScrollPos();
    // With position 3, `maxRows` 5 and 6 results, `last` is min(7, 5) = 5, so results 3 to 5 go
    // into slots 0 to 2.
    const int last = std::min(first + m_param.maxRows - 1, Self().ResultCount() - 1);
    for (int i = first; i <= last; ++i) {
      const size_t slot = static_cast<size_t>(i - first);
      if (slot >= m_rows.size()) break;
      Self().DrawResult(g, xRect(m_rows[slot].rect), i, m_rows[slot].state == kSearchRowSelected);
    }
  }

  SearchWndParam m_param;
  bool m_noResults = true;
  int m_count = 0;

 private:
  HRESULT SetLayout(IXParam* bag) {
    if (!bag) return E_POINTER;
    const auto* param = static_cast<const SearchWndParam*>(GetBagPointer(bag, L"WndParamPtr"));
    // A bag without the pointer counts as success and leaves the layout as it was. `maxRows` is
    // not among the fields copied below, so the caller's value for it has no effect.
    if (!param) return S_OK;
    m_param.rowHeight = param->rowHeight;
    m_param.reserved = param->reserved;
    m_param.showNumbers = param->showNumbers;
    return S_OK;
  }

  HRESULT MoveSelection(bool up) {
    if (m_noResults) return S_OK;
    if (!Self().HasResultData()) return E_POINTER;
    const int count = Self().ResultCount();
    if (count <= 0) return S_OK;
    const int index = up ? WrapPrevious(m_selected, count) : WrapNext(m_selected, count);
    int first = this->ScrollPos();
    // Scrolls only when the new row is off the page: position 2 with `maxRows` 4 shows results 2
    // to 5, so moving to 6 scrolls.
    if (index < first || index > first + m_param.maxRows - 1) {
      this->SetScrollPos(WrapScrollPosition(up, index, m_param.maxRows, count), TRUE);
      this->Repaint(FALSE);
      ::UpdateWindow(this->m_hWnd);
      // Read back rather than assumed, because the slot marked below is `index - first` and has to
      // match the position really in force.
      first = this->ScrollPos();
    }
    m_selected = index;
    SelectSearchRow(m_rows, index - first);
    this->Repaint(FALSE);
    return S_OK;
  }

  HRESULT Choose() {
    if (m_noResults) return S_OK;
    if (!Self().HasResultData()) return E_POINTER;
    if (m_selected >= 0 && m_selected < Self().ResultCount()) Self().NotifyChosen(m_selected);
    return S_OK;
  }

  void Wheel(int amount) {
    // One result per message whatever the amount: 120 moves back by one, while -120, -240 and 0
    // move on by one.
    const int position = this->ScrollPos() + (amount < 1 ? 1 : -1);
    this->SetScrollPos(std::clamp(position, 0, std::max(0, m_count - 1)), TRUE);
    this->Repaint(FALSE);
  }

  void HotRow(POINT point) {
    // Windows can send WM_MOUSEMOVE without any movement; ignoring a repeated point keeps a
    // resting mouse from taking the selection back from the keys.
    if (point.x == m_lastPoint.x && point.y == m_lastPoint.y) return;
    this->SetArrowCursor();
    if (m_noResults || !Self().HasResultData()) return;
    const int slot = SearchHitTest(m_rects, point);
    if (slot < 0) return;
    TrackMouseHoverLeave(this->m_hWnd, 1000);
    SelectSearchRow(m_rows, slot);
    const int index = this->ScrollPos() + slot;
    if (index != m_selected) {
      this->Repaint(FALSE);
      m_selected = index;
    }
    m_lastPoint = point;
  }

  void Click(POINT point) {
    if (m_noResults || !Self().HasResultData()) return;
    const int slot = SearchHitTest(m_rects, point);
    const int count = Self().ResultCount();
    const int index = this->ScrollPos() + slot;
    // A miss gives slot -1 and is dropped here. At position 4, slot 2 means result 6, which is
    // refused when there are only 6 results.
    if (slot < 0 || slot >= static_cast<int>(m_rects.size()) || slot >= count || index > count - 1) return;
    Self().NotifyChosen(index);
  }

  std::vector<RECT> m_rects;
  std::vector<SearchRow> m_rows;
  int m_selected = -1;
  POINT m_lastPoint{};
};
