// Text for xGraphics, laid out and drawn by the platform's one text engine.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cwchar>
#include <memory>
#include <string_view>

#include "draw/DrawLog.h"
#include "draw/XGraphics.h"
#include "win/TextLayout.h"

using qz::draw::DrawLog;
using qz::draw::DrawLogEntry;
using qz::draw::DrawOp;

namespace {

qz::text::LayoutOptions ToOptions(const xStringFormat& f) {
  using namespace qz::text;
  LayoutOptions o;
  // Values other than centre and far fall back to left, and to top for the vertical alignment
  // below.
  o.hAlign = f.nAlign == XStringAlignmentCenter ? HAlign::Center
             : f.nAlign == XStringAlignmentFar  ? HAlign::Right
                                                : HAlign::Left;
  o.vAlign = f.nLineAlign == XStringAlignmentCenter ? VAlign::Center
             : f.nLineAlign == XStringAlignmentFar  ? VAlign::Bottom
                                                    : VAlign::Top;
  // No-wrap keeps explicit line breaks and never breaks a line by width.
  o.singleLine = false;
  o.wordWrap = (f.nFormatFlags & XStringFormatFlagsNoWrap) == 0;
  // Only trimming by character with an ellipsis is passed on; other trimming values give no
  // ellipsis.
  o.ellipsis = f.nTrimming == XStringTrimmingEllipsisCharacter ? Ellipsis::End : Ellipsis::None;
  o.trimToHeight = true;
  o.prefix = f.nHotkeyPrefix == XHotkeyPrefixShow ? Prefix::Show
             : f.nHotkeyPrefix == XHotkeyPrefixHide ? Prefix::Hide
                                                    : Prefix::None;
  o.clip = (f.nFormatFlags & XStringFormatFlagsNoClip) == 0;
  return o;
}

bool TextView(LPCWSTR text, int len, std::wstring_view& out) {
  if (!text) return false;
  // The view points into the caller's text without copying it. Any negative length reads up to the
  // terminator, and a length of 0 is valid, empty text.
  out = len < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<size_t>(len));
  return true;
}

// The box the laid-out lines cover, relative to the layout box.
xRect LinesBox(const qz::text::Layout& layout) {
  if (layout.lines.empty()) return xRect();
  // The edges start at opposite extremes so that the first line sets all four, which is why an
  // empty layout has to return earlier. Lines at x = 10 with width 50 and x = 0 with width 70 give
  // a box from 0 to 70.
  LONG l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
  for (const auto& line : layout.lines) {
    l = std::min<LONG>(l, line.x);
    t = std::min<LONG>(t, line.y);
    r = std::max<LONG>(r, line.x + line.width);
    b = std::max<LONG>(b, line.y + layout.lineHeight);
  }
  return xRect(l, t, r, b);
}

// The margin the layout keeps inside the box on the left and right, a sixth
// of the font size, as the home text renderer does; callers' offsets count
// on it.
LONG SideMargin(const qz::text::FontSpec& spec) { return (spec.pixelSize + 3) / 6; }

}  // namespace

BOOL xGraphics::DrawString(LPCWSTR text, int len, const xFont* font, const xRect& rect, const xStringFormat& format,
                           const xBrush& brush) {
  return DrawText(text, len, font, rect, format, brush);
}

BOOL xGraphics::DrawString2(LPCWSTR text, int len, const xFont* font, const xRect& rect, const xStringFormat& format,
                            ARGB color) {
  // The temporary brush lives until DrawText returns, so passing it by reference is enough.
  return DrawText(text, len, font, rect, format, xBrushSolid(color));
}

BOOL xGraphics::DrawText(LPCWSTR text, int len, const xFont* font, const xRect& rect, const xStringFormat& format,
                         const xBrush& brush) {
  std::wstring_view view;
  if (!Usable() || !font || !TextView(text, len, view) || rect.IsEmpty()) return FALSE;
  const qz::text::FontSpec spec = font->ToFontSpec();
  const qz::text::LayoutOptions options = ToOptions(format);
  // Adding 3 before the division rounds to the nearest sixth: 12 pixels give 2, 16 give 3.
  const LONG margin = SideMargin(spec);
  xRect inner = rect;
  // A box too narrow for both margins is used at its full width: with a margin of 2, a width of 4
  // stays 4, while 5 leaves 1.
  if (inner.Width() > 2 * margin) inner = xRect(rect.left + margin, rect.top, rect.right - margin, rect.bottom);
  // Laid out and shaped once per text, font, format and size, then reused.
  const std::shared_ptr<const qz::text::PreparedText> prepared =
      qz::text::Prepare(spec, view, options, inner.Width(), inner.Height());
  const qz::text::Layout& layout = prepared->GetLayout();
  if (DrawLog::IsOn()) {
    DrawLogEntry e{DrawOp::String, m_dc->ToDevice(rect), xRect(), layout.VisibleText(), brush.GetPaintColor(),
                   false, 0, 0, m_dc->GetClipBox(), m_dc->HasClipRegion()};
    e.extent = LinesBox(layout);
    // The lines are relative to the inner box, but e.rect is the device box of the whole
    // rectangle, so the left margin is added on the way to device coordinates.
    e.extent.Offset(e.rect.left + (inner.left - rect.left), e.rect.top);
    if (const xImage* tex = brush.GetTexture()) {
      e.textured = true;
      e.imageWidth = static_cast<int>(tex->GetWidth());
      e.imageHeight = static_cast<int>(tex->GetHeight());
    }
    DrawLog::Add(std::move(e));
  }
  // No visible lines still counts as success, and leaving here means no paint has been opened yet.
  if (layout.lines.empty()) return TRUE;

  // This paint is closed by hand, so no return may be added before EndPaint.
  cairo_t* cr = m_dc->BeginPaint();
  if (brush.GetTexture()) {
    // The glyphs become a mask that the brush paints through.
    cairo_pattern_t* source = brush.CreatePattern();
    cairo_push_group(cr);
    // Only the alpha of the group is used as the mask, so opaque white gives the glyphs' full
    // coverage; the colours come from the brush.
    qz::text::DrawPrepared(cr, *prepared, inner, 0xFFFFFFFFu);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    // A brush that yields no pattern draws nothing, but the group has been popped by then, so the
    // context stays balanced.
    if (source) {
      cairo_set_source(cr, source);
      cairo_mask(cr, mask);
      cairo_pattern_destroy(source);
    }
    cairo_pattern_destroy(mask);
  } else {
    qz::text::DrawPrepared(cr, *prepared, inner, brush.GetPaintColor());
  }
  m_dc->EndPaint();
  return TRUE;
}

BOOL xGraphics::MeasureString(LPCWSTR text, int len, const xFont* font, const xStringFormat& format, xRect* out) {
  std::wstring_view view;
  // Measuring needs no usable xDC, so only the arguments are checked.
  if (!out || !font || !TextView(text, len, view)) return FALSE;
  const qz::text::FontSpec spec = font->ToFontSpec();
  const auto prepared = qz::text::Prepare(spec, view, ToOptions(format), -1, -1);
  // Both margins are added to the width so that the box, handed back to DrawString, leaves the
  // text its full width: 40 pixels of text in a 12-pixel font measure 44, and DrawText takes 2 off
  // each side again. Text without width gets no margins.
  const qz::text::Layout& layout = prepared->GetLayout();
  *out = xRect(0, 0, layout.width + (layout.width > 0 ? 2 * SideMargin(spec) : 0), layout.height);
  return TRUE;
}

BOOL xGraphics::MeasureString2(LPCWSTR text, int len, const xFont* font, const xRect& layoutRect,
                               const xStringFormat& format, xRect* out) {
  std::wstring_view view;
  // An empty layout box is accepted here, unlike when drawing; only negative sizes are refused.
  if (!out || !font || !TextView(text, len, view) || layoutRect.Width() < 0 || layoutRect.Height() < 0) return FALSE;
  const qz::text::FontSpec spec = font->ToFontSpec();
  // Must follow the same narrow-box rule as DrawText, or measured and drawn text would wrap
  // differently.
  const LONG margin = layoutRect.Width() > 2 * SideMargin(spec) ? SideMargin(spec) : 0;
  const qz::text::Layout layout =
      qz::text::LayOut(spec, view, ToOptions(format), layoutRect.Width() - 2 * margin, layoutRect.Height());
  xRect box = LinesBox(layout);
  // The box takes in both margins: a line at 0 with width 40 and a margin of 2 gives 0 to 44,
  // around glyphs drawn from 2 to 42.
  if (!box.IsEmpty()) box = xRect(box.left, box.top, box.right + 2 * margin, box.bottom);
  box.Offset(layoutRect.left, layoutRect.top);
  *out = box;
  return TRUE;
}
