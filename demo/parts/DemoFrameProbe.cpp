// A small component of the demo's own, built on the plug-in's frame: it is
// registered in the plug-in's component map by its registration object,
// created by the plug-in's factory by class name and created from a bag by
// the window-component template. It draws what the frame gave it.
#include <span>
#include <string>

#include "draw/XBrush.h"
#include "draw/XGraphics.h"
#include "draw/XPen.h"
#include "frame/VariantHelpers.h"
#include "frame/WTLWindowComponentImpl.h"
#include "ui/ResFontHelper.h"
#include "win/String.h"

namespace {

class CDemoFrameProbe : public CWTLWindowComponentImpl<CDemoFrameProbe> {
 public:
  static const ComponentClassRow& GetRuntimeClassRow() {
    static const ComponentClassRow row{L"DemoFrameProbe", nullptr, "CDemoFrameProbe", 198000};
    return row;
  }
  static void AddClassProperties(CUIComponentPropertyMap2& map) {
    static const UIPropertyItem items[] = {
        {198001, L"Title", nullptr, UIPropSetOf(&CDemoFrameProbe::SetTitle), 0},
        {198002, L"Accent", nullptr, UIPropSetOf(&CDemoFrameProbe::SetAccent), 0},
    };
    map.AddArray(items);
  }
  // The title is drawn into the window, so it waits for it.
  static std::span<const LPCWSTR> DelayedPropertyNames() {
    static const LPCWSTR names[] = {L"Title"};
    return names;
  }

  CDemoFrameProbe() {
    m_titleFont.SetXFont(nullptr, -15, TRUE, FALSE, FALSE, FALSE);
    m_bodyFont.SetXFont(nullptr, -12, FALSE, FALSE, FALSE, FALSE);
  }

  // Accessors: a value that does not convert throws, which the framework
  // turns into the property's failure.
  LONG SetTitle(VARIANT v) {
    m_title = VariantToCString(v).GetString();
    m_titleAfterWindow = m_hWnd != nullptr;
    return S_OK;
  }
  LONG SetAccent(VARIANT v) {
    const COLORREF c = VariantToULong(v);
    m_accent = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    return S_OK;
  }

  HRESULT UIDrawClient(HDC, const RECT* rect, xDC* dc) override {
    if (!dc || !rect) return E_QZ_INVALIDARG;
    xGraphics g(dc);
    g.SetSmoothLevel(3);
    const xRect r(*rect);
    g.FillRectangle(xBrushSolid(0xFFFFFFFFu), r);
    const xRect header(r.left, r.top, r.right, r.top + 30);
    g.FillRectangle(xBrushSolid(m_accent), header);
    xStringFormat line;
    line.nLineAlign = XStringAlignmentCenter;
    line.nTrimming = XStringTrimmingEllipsisCharacter;
    line.nFormatFlags = XStringFormatFlagsNoWrap;
    g.DrawString(m_title.c_str(), -1, m_titleFont.GetXFont(), xRect(r.left + 10, r.top, r.right - 10, r.top + 30),
                 line, xBrushSolid(0xFFFFFFFFu));

    const ComponentClassRow& row = GetRuntimeClassRow();
    CString text[4];
    text[0].Format(L"class %s (%S)", GetRuntimeClassName(), row.cppClass);
    text[1].Format(L"property ids %ld..%ld", static_cast<long>(row.firstPropertyId),
                   static_cast<long>(row.LastPropertyId()));
    text[2].Format(L"window style 0x%08X", static_cast<unsigned>(::GetWindowLongW(m_hWnd, GWL_STYLE)));
    text[3].Format(L"title set after the window existed: %s", m_titleAfterWindow ? L"yes" : L"no");
    int y = r.top + 38;
    for (const CString& t : text) {
      g.DrawString(t.GetString(), -1, m_bodyFont.GetXFont(), xRect(r.left + 10, y, r.right - 10, y + 20), line,
                   xBrushSolid(0xFF303030u));
      y += 22;
    }
    g.DrawRectangle(xPen(m_accent, 1.0f), xRect(r.left, r.top, r.right - 1, r.bottom - 1));
    return S_OK;
  }

 private:
  std::wstring m_title;
  bool m_titleAfterWindow = false;
  ARGB m_accent = 0xFF3A6EA5u;
  CResFontHelper m_titleFont;
  CResFontHelper m_bodyFont;
};

CRuntimeUIComponentImpl<CDemoFrameProbe> s_registerDemoFrameProbe;

}  // namespace
