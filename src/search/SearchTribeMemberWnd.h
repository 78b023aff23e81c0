// The popup of tribe members found for the typed text: paged rows of the
// members' text, chosen on button press with a copy of the member's record.
#pragma once

#include "search/PagedSearchWnd.h"

class CSearchTribeMemberWnd : public CPagedSearchWnd<CSearchTribeMemberWnd> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::SearchTribeMemberWnd)
  static constexpr UINT kClickMessage = WM_LBUTTONDOWN;

  HRESULT UIDrawClient(HDC hdc, const RECT* rect, xDC* dc) override;

  // The results' hooks of the paged popup.
  HRESULT SetResults(IXParam* param);
  int ResultCount() const { return m_members ? static_cast<int>(m_members->size()) : 0; }
  bool HasResultData() const { return m_members != nullptr; }
  void NotifyChosen(int index);
  void DrawResult(xGraphics& g, const xRect& slot, int position, bool selected);

 private:
  const std::vector<SearchResultInfo>* m_members = nullptr;
};
