#include "promo/CommonEntryComponent.h"

#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "frame/WindowHelpers.h"
#include "frame/XParamHelpers.h"

namespace {

constexpr int kMargin = 15;
constexpr int kTop = 20;
constexpr int kTitleWidth = 80;
constexpr int kTextHeight = 14;
constexpr int kRowStep = 26;
constexpr int kGroupGap = 20;
constexpr UINT kMeasureFlags = 0xC20;  // single line, calculate, no prefix
constexpr UINT kDrawFlags = 0x40920;   // single line, no prefix, no clip, word ellipsis
constexpr ARGB kTitleColor = 0xFF333333u;
constexpr ARGB kLinkColor = 0xFF0066CCu;
constexpr ARGB kPlainColor = 0xFF666666u;

}  // namespace

static CRuntimeUIComponentImpl<CCommonEntryComponent> s_registerCommonEntryComponent;

CCommonEntryComponent::CCommonEntryComponent() {
  m_boldFont.SetXFont(nullptr, -12, TRUE, FALSE, FALSE, FALSE);
  m_plainFont.SetXFont(nullptr, -12, FALSE, FALSE, FALSE, FALSE);
  m_hoverFont.SetXFont(nullptr, -12, FALSE, TRUE, FALSE, FALSE);
}

BOOL CCommonEntryComponent::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  HRESULT local = E_FAIL;
  HRESULT& hr = result ? *result : local;
  hr = E_FAIL;
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  try {
    switch (command) {
      case 34:
        hr = HandOverWindowHandle(this, reinterpret_cast<IWindowHandleReceiver*>(param));
        return SUCCEEDED(hr);
      case 1206:
        hr = SetTable(param);
        return SUCCEEDED(hr);
      default:
        return CWTLWindowComponentImpl<CCommonEntryComponent>::ProcessExecuteCommand(command, param, &hr);
    }
  } catch (const _com_error& e) {
    hr = e.Error();
  } catch (...) {
    hr = E_FAIL;
  }
  return FALSE;
}

HRESULT CCommonEntryComponent::SetTable(IXParam* bag) {
  m_table = bag ? static_cast<EntryGroupMap**>(GetXParamResultPtr(bag)) : nullptr;
  if (!m_table) return E_POINTER;
  const EntryGroupMap* map = *m_table;
  m_tableEmpty = !map || map->empty();
  const int height = Layout();
  if (m_hWnd) {
    ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(LOWORD(::GetDlgCtrlID(m_hWnd))),
                   static_cast<LPARAM>(height));
  }
  Redraw(TRUE);
  return S_OK;
}

int CCommonEntryComponent::Layout() {
  // Each table is laid out afresh: the previous entries, separators and hot
  // entry belong to the table that was replaced.
  m_entries.clear();
  m_separators.clear();
  m_hot = -1;
  const EntryGroupMap* map = m_table ? *m_table : nullptr;
  if (!map || map->empty()) return kTop;

  RECT client{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  const int width = client.right - client.left;
  xDC measureDC(1, 1);
  xGraphics g(&measureDC);
  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, kMeasureFlags);

  int y = kTop;
  size_t groupIndex = 0;
  for (const auto& [key, group] : *map) {
    (void)key;
    EntryItem title;
    title.text = group.title;
    title.rect = RECT{kMargin, y, kMargin + kTitleWidth, y + kTextHeight};
    title.kind = EntryItem::kTitle;
    title.flagged = group.flagged;
    m_entries.push_back(title);

    int rowTop = y + kRowStep;
    int x = kMargin;
    for (const EntryLink& link : group.links) {
      xRect box;
      g.MeasureString(link.text.c_str(), -1, m_plainFont.GetXFont(), format, &box);
      const int w = box.Width();
      if (x + w > width - kMargin) {
        x = kMargin;
        rowTop += kRowStep;
      }
      EntryItem item;
      item.text = link.text;
      item.rect = RECT{x, rowTop, x + w, rowTop + kTextHeight};
      item.kind = EntryItem::kLink;
      item.valueB = link.valueB;
      item.valueA = link.valueA;
      item.flagged = group.flagged;
      m_entries.push_back(item);
      x += w + kMargin;
    }
    if (!group.links.empty()) rowTop += kTextHeight;
    if (++groupIndex < map->size()) {
      rowTop += kGroupGap;
      m_separators.push_back(EntrySeparator{POINT{0, rowTop}, POINT{width, rowTop}});
    }
    y = rowTop + kGroupGap;
  }
  return y;
}

int CCommonEntryComponent::HitTest(POINT pt) const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (::PtInRect(&m_entries[i].rect, pt)) return static_cast<int>(i);
  return -1;
}

void CCommonEntryComponent::Redraw(BOOL erase) {
  if (!m_hWnd) return;
  ::InvalidateRect(m_hWnd, nullptr, erase);
  ::UpdateWindow(m_hWnd);
}

void CCommonEntryComponent::OnMouseMove(POINT pt) {
  if (m_hasLastPoint && pt.x == m_lastPoint.x && pt.y == m_lastPoint.y) return;
  ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
  if (m_tableEmpty) return;
  const int hit = HitTest(pt);
  if (hit < 0) {
    if (m_hot != -1) {
      if (m_hot < static_cast<int>(m_entries.size())) m_entries[m_hot].state = EntryItem::kNormal;
      m_hot = -1;
      Redraw(FALSE);
    }
    return;
  }
  TrackMouseHoverLeave(m_hWnd, 1000);
  for (EntryItem& e : m_entries) e.state = EntryItem::kNormal;
  if (m_entries[hit].kind != EntryItem::kTitle) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    m_entries[hit].state = EntryItem::kHot;
  }
  if (hit != m_hot) {
    Redraw(FALSE);
    m_hot = hit;
  }
  m_lastPoint = pt;
  m_hasLastPoint = true;
}

void CCommonEntryComponent::OnLButtonDown(POINT pt) {
  if (!m_table || !m_hWnd) return;
  const int hit = HitTest(pt);
  if (hit < 0) return;
  const EntryItem& e = m_entries[hit];
  EntryClickNotify notify{};
  notify.hdr.hwndFrom = m_hWnd;
  notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
  notify.hdr.code = 1;
  notify.valueB = e.valueB;
  notify.valueA = e.valueA;
  ::SendMessageW(::GetParent(m_hWnd), WM_NOTIFY, static_cast<WPARAM>(notify.hdr.idFrom),
                 reinterpret_cast<LPARAM>(&notify));
}

HRESULT CCommonEntryComponent::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                             LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  CComPtr<IUIComponent> self(static_cast<IUIComponent*>(this));
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (id) {
    case WM_MOUSEMOVE:
      OnMouseMove(pt);
      break;  // the framework sees it too
    case WM_LBUTTONDOWN:
      OnLButtonDown(pt);
      break;
    case WM_ERASEBKGND:
      *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
      *handled = TRUE;
      return S_OK;
    default:
      break;
  }
  return CWTLWindowComponentImpl<CCommonEntryComponent>::DispatchEvent(source, id, hwnd, wParam, lParam, result,
                                                                       handled);
}

HRESULT CCommonEntryComponent::UIDrawClient(HDC, const RECT*, xDC* dc) {
  if (!m_table) return E_POINTER;
  if (!dc || !m_hWnd) return S_OK;
  RECT client{0, 0, 0, 0};
  ::GetClientRect(m_hWnd, &client);
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(0xFFFFFFFFu), xRect(client));
  if (m_tableEmpty) return S_OK;

  xStringFormat format;
  MakeStringFormatFromDrawTextFlags(format, kDrawFlags);
  const xRect clip = dc->GetClipBox();
  for (const EntryItem& e : m_entries) {
    const xRect r(e.rect);
    if (r.Intersect(clip).IsEmpty()) continue;
    CResFontHelper* font = &m_plainFont;
    ARGB color = kPlainColor;
    if (e.kind == EntryItem::kTitle) {
      font = &m_boldFont;
      color = kTitleColor;
    } else if (e.state & EntryItem::kHot) {
      font = &m_hoverFont;
      color = kLinkColor;
    } else if (e.flagged) {
      color = kLinkColor;
    }
    g.DrawString2(e.text.c_str(), -1, font->GetXFont(), r, format, color);
  }
  if (!m_entries.empty())
    for (const EntrySeparator& s : m_separators) g.DrawLine(m_separatorPen, xPoint(s.from), xPoint(s.to));
  return S_OK;
}
