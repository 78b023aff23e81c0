#include "search/SearchQuickReplyWnd.h"

#include "frame/CoreServices.h"
#include "frame/DrawHelpers.h"
#include "ui/UIColorize.h"

static CRuntimeUIComponentImpl<CSearchQuickReplyWnd> s_registerSearchQuickReplyWnd;

namespace {

CString s_fontName;  // read once per process while it stays empty

CString LabelText(bool team) {
  try {
    return GetLocalizedString(GetStringTable(L""), team ? L"phrase.team" : L"phrase.persional");
  } catch (const _com_error&) {
    return CString();
  }
}

}  // namespace

CSearchQuickReplyWnd::CSearchQuickReplyWnd() {
  GetFontHelper().SetFont(LoadSearchFontName(s_fontName).GetString(), 12, FW_NORMAL, FALSE, FALSE, FALSE);
}

HRESULT CSearchQuickReplyWnd::SetResults(IXParam* param) {
  if (!param) return E_POINTER;
  m_result = static_cast<const QuickReplySearchResult*>(GetXParamResultPtr(param));
  if (!m_result) return E_POINTER;
  const int count = m_result->indices ? static_cast<int>(m_result->indices->size()) : 0;
  LayoutResults(count == 0, count, true);
  return S_OK;
}

const QuickPhraseEntry* CSearchQuickReplyWnd::PhraseAt(int position) const {
  if (!HasResultData() || !m_result->phrases || position < 0 || position >= ResultCount()) return nullptr;
  const int32_t index = (*m_result->indices)[static_cast<size_t>(position)];
  if (index < 0 || static_cast<size_t>(index) >= m_result->phrases->size()) return nullptr;
  return &(*m_result->phrases)[static_cast<size_t>(index)];
}

void CSearchQuickReplyWnd::NotifyChosen(int index) {
  // A phrase the table does not hold is never chosen.
  if (!PhraseAt(index)) return;
  NotifyParent(1, static_cast<LPARAM>((*m_result->indices)[static_cast<size_t>(index)]));
}

HRESULT CSearchQuickReplyWnd::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!m_result) return E_POINTER;
  if (!dc) return E_POINTER;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(0xFFFFFFFF), xRect(client));
  const int saved = dc->SaveXDC();
  if (HasResultData()) DrawShown(g);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CSearchQuickReplyWnd::DrawResult(xGraphics& g, const xRect& slot, int position, bool selected) {
  const QuickPhraseEntry* phrase = PhraseAt(position);
  if (!phrase) return;
  if (selected) {
    g.FillRectangle(xBrushSolid(ColorRefToArgb(UIColorize(0xE7DABF))), slot);
    g.Draw3dRect(slot, 0xD9E7EE, 0xD9E7EE);  // the raw value, as the host's look has it
  }
  xFont* font = GetFontHelper().GetXFont();
  xRect area = slot;
  area.left += 4;
  DrawSearchPiece(g, LabelText(phrase->kind == kQuickPhraseTeam), font, area, 0xFF989898, 5, kSearchMeasureCalcFlags);
  if (m_param.showNumbers && position < 10) {
    CString number;
    number.Format(L"%d.", position == 9 ? 0 : position + 1);
    g.DrawString2(number.GetString(), number.GetLength(), font, area, SearchFormat(kSearchDrawFlags), 0xFF0000FF);
    area.left += 10;
  }
  if (area.IsEmpty()) return;
  DrawSearchPiece(g, phrase->firstText, font, area, 0xFF989898, 5);
  if (!area.IsEmpty())
    g.DrawString2(phrase->secondText.GetString(), phrase->secondText.GetLength(), font, area,
                  SearchFormat(kSearchDrawFlags), 0xFF000000);
}
