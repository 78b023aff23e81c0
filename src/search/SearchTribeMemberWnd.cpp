/*
 * Draws found members as rows of their `id` text and reports a chosen one to the parent window.
 * SetResults has to come first: it supplies the vector that drawing and choosing read, and
 * UIDrawClient without it fails with E_POINTER.
 */
#include "search/SearchTribeMemberWnd.h"

#include "frame/DrawHelpers.h"
#include "ui/UIColorize.h"

static CRuntimeUIComponentImpl<CSearchTribeMemberWnd> s_registerSearchTribeMemberWnd;

// `param` carries the address of the vector itself. Only the pointer is kept, so the vector must
// outlive its use here.
HRESULT CSearchTribeMemberWnd::SetResults(IXParam* param) {
  if (!param) return E_POINTER;
  m_members = reinterpret_cast<const std::vector<SearchResultInfo>*>(param);
  LayoutResults(m_members->empty(), static_cast<int>(m_members->size()), false);
  return S_OK;
}

void CSearchTribeMemberWnd::NotifyChosen(int index) {
  SearchResultInfo copy = (*m_members)[static_cast<size_t>(index)];
  // The parent gets the address of a local, valid only until NotifyParent returns.
  NotifyParent(1, reinterpret_cast<LPARAM>(&copy));
}

HRESULT CSearchTribeMemberWnd::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!m_members) return E_POINTER;
  if (!dc) return E_POINTER;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  g.DrawRectangle(xPen(0xFFFFFFFF, 1), xRect(client));
  const int saved = dc->SaveXDC();
  DrawShown(g);
  dc->RestoreXDC(saved);
  return S_OK;
}

void CSearchTribeMemberWnd::DrawResult(xGraphics& g, const xRect& slot, int position, bool selected) {
  if (selected) {
    g.FillRectangle(xBrushSolid(ColorRefToArgb(UIColorize(0xE7DABF))), slot);
    const ARGB frame = ColorRefToArgb(UIColorize(0xD9E7EE));
    g.Draw3dRect(slot, frame, frame);
  }
  xRect area = slot;
  area.left += 4;
  if (area.IsEmpty()) return;
  const CString& text = (*m_members)[static_cast<size_t>(position)].id;
  // Without a text colour set, rows are black.
  const COLORREF color = GetTextColor() == CLR_INVALID_COLOR ? 0 : GetTextColor();
  g.DrawString2(text.GetString(), text.GetLength(), GetFontHelper().GetXFont(), area, SearchFormat(kSearchDrawFlags),
                ColorRefToArgb(color));
}
