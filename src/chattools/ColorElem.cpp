/*
 * Paints a colour cell in two looks, each through the drawing library or through GDI. The state
 * given to SetState decides whether the selected marks are added. The colour fill comes first,
 * because it covers the whole rectangle and would hide a frame drawn earlier.
 */
#include "chattools/ColorElem.h"

#include "draw/XBrush.h"
#include "draw/XDC.h"
#include "draw/XGraphics.h"
#include "frame/DrawHelpers.h"
#include "win/AtlGdi.h"

namespace {

constexpr ARGB kBlack = 0xFF000000;
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kFlatFrame = 0xFF0080FF;
constexpr ARGB kFlatSelectedFrame = 0xFFFF0000;

// Works on a copy, so the caller's rectangle stays as it was. A negative `by` shrinks: {10, 10,
// 29, 26} by -1 gives {11, 11, 28, 25}.
RECT Grown(RECT r, int by) {
  ::InflateRect(&r, by, by);
  return r;
}

void FillDC(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

void FrameDC(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FrameRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

}  // namespace

HRESULT CColorElemImpl::Draw(xDC* dc, RECT rect) {
  if (!dc) return E_POINTER;
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(ColorRefToArgb(m_color)), xRect(rect));
  g.Draw3dRect(xRect(rect), kBlack, kWhite);
  if (IsSelected()) g.Draw3dRect(xRect(rect), kBlack, kBlack);
  return S_OK;
}

HRESULT CColorElemImpl::DrawDC(HDC dc, RECT rect) {
  if (!dc) return E_POINTER;
  CDCHandle cdc(dc);
  FillDC(dc, rect, m_color);
  cdc.Draw3dRect(&rect, 0x000000, 0xFFFFFF);
  if (IsSelected()) {
    FrameDC(dc, Grown(rect, 1), 0x000000);
    const RECT focus = Grown(rect, 3);
    ::DrawFocusRect(dc, &focus);
  } else if (m_frameDrawn) {
    // The focus rectangle is drawn by exclusive-or: drawing it again removes it.
    const RECT focus = Grown(rect, 3);
    ::DrawFocusRect(dc, &focus);
    // Cleared so that the next unselected paint does not draw the focus rectangle back in.
    m_frameDrawn = false;
  }
  return S_OK;
}

HRESULT CColorElemImpll::Draw(xDC* dc, RECT rect) {
  if (!dc) return E_POINTER;
  xGraphics g(dc);
  g.FillRectangle(xBrushSolid(ColorRefToArgb(m_color)), xRect(rect));
  g.Draw3dRect(xRect(rect), kFlatFrame, kFlatFrame);
  if (IsSelected()) {
    // White covers the blue frame too; the smaller colour fill then leaves a white ring one pixel
    // wide.
    g.FillRectangle(xBrushSolid(kWhite), xRect(rect));
    g.FillRectangle(xBrushSolid(ColorRefToArgb(m_color)), xRect(Grown(rect, -1)));
    g.Draw3dRect(xRect(Grown(rect, 1)), kFlatSelectedFrame, kFlatSelectedFrame);
  } else {
    m_frameDrawn = false;
  }
  return S_OK;
}

HRESULT CColorElemImpll::DrawDC(HDC dc, RECT rect) {
  if (!dc) return E_POINTER;
  FillDC(dc, rect, m_color);
  // COLORREF has blue above green and red, so 0xFF8000 is the same blue as kFlatFrame in ARGB
  // order.
  FrameDC(dc, rect, 0xFF8000);
  if (IsSelected()) {
    FillDC(dc, rect, 0xFFFFFF);
    FillDC(dc, Grown(rect, -1), m_color);
    FrameDC(dc, Grown(rect, 1), 0x0000FF);
  } else {
    m_frameDrawn = false;
  }
  return S_OK;
}
