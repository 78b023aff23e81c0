// The popup of quick-reply phrases found for the typed text: paged rows of
// label, optional shortcut number and the phrase's two texts, chosen on
// button release with the phrase's index in the host's table.
#pragma once

#include "search/PagedSearchWnd.h"

class CSearchQuickReplyWnd : public CPagedSearchWnd<CSearchQuickReplyWnd> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::SearchQuickReplyWnd)
  static constexpr UINT kClickMessage = WM_LBUTTONUP;

  CSearchQuickReplyWnd();
  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  HRESULT SetResults(IXParam* param);
  int ResultCount() const {
    return m_result && m_result->indices ? static_cast<int>(m_result->indices->size()) : 0;
  }
  bool HasResultData() const { return m_result != nullptr && m_result->indices != nullptr; }
  void NotifyChosen(int index);
  void DrawResult(xGraphics& g, const xRect& slot, int position, bool selected);

 private:
  // The phrase a position shows; null when the host's index lies outside
  // its table.
  const QuickPhraseEntry* PhraseAt(int position) const;
  const QuickReplySearchResult* m_result = nullptr;
};
