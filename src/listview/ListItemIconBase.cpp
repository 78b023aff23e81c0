/*
 * Draws a small picture in a row's strip and turns mouse messages into hover, press and click.
 * Draw records where the part stands while the row is active, HitTest compares points with that
 * record, and OnMouseEvent builds the click from the hits, so a part that was never drawn active
 * cannot be clicked.
 */
#include "listview/ListItemIconBase.h"

#include "listview/ContactRowParts.h"

#include "draw/Draw.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "listview/SkinImageCache.h"
#include "listview/SuperListItemDataExt.h"
#include "win/User.h"

void CListItemIconBase::Draw(xDC* dc, RECT* cursor, BOOL active) {
  if (!cursor) return;
  const CString path = GetImagePath(active);
  xImage* image = path.IsEmpty() ? nullptr : GetSkinImage(path, FALSE);
  if (image && dc) {
    const LONG x = cursor->left;
    const LONG top = cursor->top + (cursor->bottom - cursor->top - m_width) / 2;
    xGraphics g(dc);
    // Cells are squares stacked downwards: with a width of 16, cell 2 is read from y = 32. The
    // shift moves only the painted picture, not the recorded hit area.
    g.DrawImage(image, x, top + GetVerticalShift(), 0, GetCell() * m_width, m_width, m_width);
    if (active) m_rect = RECT{x, top, x + m_width, top + m_width};
  }
  cursor->left += m_width;
}

void CListItemIconBase::DrawGDI(HDC, RECT* cursor, BOOL) {
  if (cursor) cursor->left += m_width;
}

void CListItemIconBase::GetToolTip(CString& out) { out.Empty(); }

void CListItemIconBase::OnClick(IUIComponent*, WPARAM, int, int, BOOL*) {}

bool CListItemIconBase::HitTest(POINT point) const {
  RECT r = m_rect;
  if (m_owner) {
    RECT own{0, 0, 0, 0};
    m_owner->GetRect(&own);
    // The recorded place is in the same space as the owner's rectangle; taking off the owner's
    // corner gives row coordinates, as the point has.
    OffsetRect(&r, -own.left, -own.top);
  }
  return PtInRect(&r, point) != FALSE;
}

void CListItemIconBase::OnMouseEvent(IUIComponent* list, UINT msg, WPARAM wParam, int x, int y, BOOL* handled) {
  const POINT point{x, y};
  switch (msg) {
    case WM_MOUSEMOVE: {
      const BYTE hot = HitTest(point) ? 1 : 0;
      if (hot != m_hot) {
        m_hot = hot;
        if (list) list->InvalidateRect(nullptr, FALSE);
      }
      // Leaving the part cancels the press, so pressing, moving off and coming back before the
      // release is not a click.
      if (!hot) m_pressed = 0;
      break;
    }
    case WM_LBUTTONDOWN:
      if (HitTest(point)) {
        m_pressed = 1;
        if (handled) *handled = TRUE;
      }
      break;
    case WM_LBUTTONUP:
      if (!m_pressed) break;
      m_pressed = 0;
      if (HitTest(point)) {
        OnClick(list, wParam, x, y, handled);
        if (list) list->InvalidateRect(nullptr, FALSE);
      }
      break;
    default:
      break;
  }
}

ISuperListItemDataExt* CListItemIconBase::OwnerExtData() const {
  if (!m_owner) return nullptr;
  ISuperListItemDataExt* ext = nullptr;
  if (FAILED(m_owner->QueryInterface(IID_QzContactItem, reinterpret_cast<void**>(&ext)))) return nullptr;
  return ext;
}

IXParam* CListItemIconBase::OwnerBag() const {
  if (!m_owner) return nullptr;
  IXParam* bag = nullptr;
  if (SUCCEEDED(m_owner->GetXParam(&bag)) && bag) return bag;
  try {
    IXParamPtr fresh = NewCoreXParamPtr();
    m_owner->SetXParam(fresh);
    // Detach passes the new bag's reference on, so the caller has one to release here just as with
    // an existing bag.
    return fresh.Detach();
  } catch (const _com_error&) {
    return nullptr;
  }
}

CString CListItemIconBase::LocalizedText(LPCWSTR key) { return qz::rows::LocalizedText(key); }

void CListItemIconBase::ReportUserAction(LONG code, LPCWSTR text) {
  try {
    CorePtr core;
    if (!core) return;
    IUserActionReporter* reporter = nullptr;
    if (FAILED(CoreCreateInstance(core, CLSID_UserActionReporter, nullptr, __uuidof(IUserActionReporter),
                                  reinterpret_cast<void**>(&reporter))) ||
        !reporter) {
      return;
    }
    // False adopts the reference just obtained without adding one, so hold releases it on every
    // way out, a throw included.
    IUserActionReporterPtr hold(reporter, false);
    _bstr_t bstrText(text);
    hold->Report(code, bstrText, 0);
  } catch (const _com_error&) {
    // The report is informational; a missing reporter changes nothing.
  }
}
