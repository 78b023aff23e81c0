// A small row class of the demo's for the list view scene, on the library's
// row base: a coloured band by state (selected, hot) with its name, groups
// with a mark. The scene makes rows through the exported CreateDemoListRow.
#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "listview/SuperListItemBaseImpl.h"
#include "ui/ResFontHelper.h"

namespace {

class CDemoListRow : public CSuperListItemBaseImpl<CDemoListRow> {
 public:
  explicit CDemoListRow(bool group) : m_group(group) {
    m_font.SetXFont(nullptr, group ? -13 : -12, group ? TRUE : FALSE, FALSE, FALSE, FALSE);
  }

  HRESULT HasChildren(BOOL* out) override {
    if (!out) return E_QZ_INVALIDARG;
    *out = m_group ? TRUE : FALSE;
    return S_OK;
  }

  // Drawn in the parent's coordinates (the list moved the origin there).
  HRESULT Draw(IUIComponent*, xDC* dc, const RECT*) override {
    if (!dc) return E_QZ_INVALIDARG;
    xGraphics g(dc);
    const xRect r(m_rect);
    ARGB fill = m_group ? 0xFFE4E9EEu : 0xFFFFFFFFu;
    if (m_state & SLIS_HOT) fill = 0xFFDCEBFAu;
    if (m_state & SLIS_SELECTED) fill = 0xFF3A78C8u;
    g.FillRectangle(xBrushSolid(fill), r);
    g.DrawLine(xPen(0xFFD0D6DCu, 1.0f), r.left, r.bottom - 1, r.right, r.bottom - 1);
    const int indent = 10 + 16 * GetItemDepth(this);
    xStringFormat line;
    line.nLineAlign = XStringAlignmentCenter;
    line.nTrimming = XStringTrimmingEllipsisCharacter;
    line.nFormatFlags = XStringFormatFlagsNoWrap;
    std::wstring text = m_name.m_str ? m_name.m_str : L"";
    if (m_group) text = (m_expanded ? L"\u25BE " : L"\u25B8 ") + text;
    g.DrawString(text.c_str(), -1, m_font.GetXFont(), xRect(r.left + indent, r.top, r.right - 8, r.bottom), line,
                 xBrushSolid((m_state & SLIS_SELECTED) ? 0xFFFFFFFFu : 0xFF202830u));
    return S_OK;
  }
  HRESULT DrawGDI(IUIComponent*, HDC, const RECT*) override { return S_OK; }

 private:
  bool m_group;
  CResFontHelper m_font;
};

}  // namespace

// A new row (one reference) named `name`, `height` pixels high; `group`
// rows always answer that they have children.
extern "C" __attribute__((visibility("default"))) ISuperListItem* CreateDemoListRow(LPCWSTR name, int height,
                                                                                    int group) {
  auto* row = new (std::nothrow) CDemoListRow(group != 0);
  if (!row) return nullptr;
  row->InternalAddRef();
  row->SetItemName(name);
  const RECT r{0, 0, 100, height};
  row->SetRect(&r);
  return row;
}
