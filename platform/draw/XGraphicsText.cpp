#include "draw/XGraphics.h"

BOOL xGraphics::DrawString(LPCWSTR text, int len, const xFont* font, const xRect& rect, const xStringFormat& format,
                           const xBrush& brush) {
  return DrawText(text, len, font, rect, format, brush);
}

BOOL xGraphics::DrawString2(LPCWSTR text, int len, const xFont* font, const xRect& rect, const xStringFormat& format,
                            ARGB color) {
  return DrawText(text, len, font, rect, format, xBrushSolid(color));
}

BOOL xGraphics::DrawText(LPCWSTR, int, const xFont*, const xRect&, const xStringFormat&, const xBrush&) {
  return FALSE;
}

BOOL xGraphics::MeasureString(LPCWSTR, int, const xFont*, const xStringFormat&, xRect*) { return FALSE; }

BOOL xGraphics::MeasureString2(LPCWSTR, int, const xFont*, const xRect&, const xStringFormat&, xRect*) {
  return FALSE;
}
