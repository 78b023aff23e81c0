// Drawing operations on an xDC, one object per paint step. Every operation
// works in the xDC's logical coordinates, inside its clip, and answers TRUE
// when its arguments were usable (a call that draws nothing because the clip
// hides it still succeeds). Bad arguments (null image or font, an invalid
// image, an empty rectangle) draw nothing and answer FALSE.
#pragma once

#include "draw/XBrush.h"
#include "draw/XDC.h"
#include "draw/XFont.h"
#include "draw/XImage.h"
#include "draw/XImageAttribute.h"
#include "draw/XPen.h"
#include "draw/XRect.h"
#include "draw/XStringFormat.h"
#include "draw/XWrapMode.h"

class xGraphics {
 public:
  // Draws on `dc`, which must outlive this object; a null or invalid xDC
  // makes every operation fail.
  explicit xGraphics(xDC* dc);
  xGraphics(const xGraphics&) = delete;
  xGraphics& operator=(const xGraphics&) = delete;

  // Anti-aliasing of lines, outlines, fills and clipped edges: 0 off (the
  // default, pixel-exact edges), 1 and above on. Kept in the xDC's state, so
  // RestoreXDC brings the earlier level back.
  void SetSmoothLevel(int level);
  int GetSmoothLevel() const;

  // ---- text ------------------------------------------------------------------
  // Draws `len` characters of `text` (-1: up to the terminating zero) in
  // `font` inside `rect`, laid out by `format` (alignment, wrapping,
  // ellipsis, hot-key prefix), painted with `brush`. Unless the format says
  // no-clip, nothing is drawn outside `rect`.
  BOOL DrawString(LPCWSTR text, int len, const xFont* font, const xRect& rect, const xStringFormat& format,
                  const xBrush& brush);
  // DrawString with a solid colour instead of a brush.
  BOOL DrawString2(LPCWSTR text, int len, const xFont* font, const xRect& rect, const xStringFormat& format,
                   ARGB color);
  // The box the text needs, without a width limit: only explicit line breaks
  // start new lines. `out` gets {0, 0, width, height}.
  BOOL MeasureString(LPCWSTR text, int len, const xFont* font, const xStringFormat& format, xRect* out);
  // The box the text takes when laid out in `layout` as DrawString would
  // (wrapped or trimmed to its width, aligned in it); `out` is in the same
  // coordinates as `layout`.
  BOOL MeasureString2(LPCWSTR text, int len, const xFont* font, const xRect& layout, const xStringFormat& format,
                      xRect* out);

  // ---- images ----------------------------------------------------------------
  // The whole image at its own size with its top-left at (x, y).
  BOOL DrawImage(const xImage* image, int x, int y, const xImageAttribute* attr = nullptr);
  // The whole image scaled into `dst`.
  BOOL DrawImage(const xImage* image, const xRect& dst, const xImageAttribute* attr = nullptr);
  // The part (srcX, srcY, srcW, srcH) of the image at its own size at (x, y).
  BOOL DrawImage(const xImage* image, int x, int y, int srcX, int srcY, int srcW, int srcH,
                 const xImageAttribute* attr = nullptr);
  // The part `src` of the image (x, y, width, height as a rectangle) scaled
  // into `dst`. Where `src` reaches outside the image, the image continues as
  // `wrap` says: a source as large as the destination tiles the image at its
  // own size, the whole image as source stretches it.
  BOOL DrawImage(const xImage* image, const xRect& dst, const xRect& src, XWrapMode wrap = XWrapModeTile,
                 const xImageAttribute* attr = nullptr);
  // The same with the source given as x, y, width, height.
  BOOL DrawImage(const xImage* image, const xRect& dst, int srcX, int srcY, int srcW, int srcH, XWrapMode wrap,
                 const xImageAttribute* attr = nullptr);

  // ---- fills -------------------------------------------------------------------
  BOOL FillRectangle(const xBrush& brush, const xRect& rect);
  // The ellipse inscribed in `rect`.
  BOOL FillEllipse(const xBrush& brush, const xRect& rect);
  // The ellipse inscribed in `rect`, filled with the whole image stretched
  // over `rect` (as a texture brush moved to the rectangle's corner and
  // scaled to its size would fill it). A picture of the shared cache is
  // filled once per size and smoothing, kept with its pixels, and copied
  // into place from then on.
  BOOL FillEllipseImage(const xImage* image, const xRect& rect);
  // The polygon through `count` points (at least 3), closed.
  BOOL FillPolygon(const xBrush& brush, const xPoint* points, int count);

  // ---- lines and outlines --------------------------------------------------------
  // A line between pixel positions: a 1-pixel horizontal line from (x1, y)
  // to (x2, y) covers pixels x1 .. x2 - 1 of row y, a vertical one likewise.
  BOOL DrawLine(const xPen& pen, int x1, int y1, int x2, int y2);
  BOOL DrawLine(const xPen& pen, const xPoint& from, const xPoint& to);
  // An outline along the inside of `rect`: a 1-pixel pen covers columns
  // left and right - 1 and rows top and bottom - 1.
  BOOL DrawRectangle(const xPen& pen, const xRect& rect);
  // The outline of the ellipse inscribed in `rect`.
  BOOL DrawEllipse(const xPen& pen, const xRect& rect);
  // A 1-pixel frame on the inside of `rect`: top and left edges in
  // `topLeft`, bottom and right edges in `bottomRight`.
  BOOL Draw3dRect(const xRect& rect, ARGB topLeft, ARGB bottomRight);

 private:
  bool Usable() const { return m_dc && m_dc->IsValid(); }
  BOOL StrokeOrFill(int kind, const xRect& rect, const xBrush* brush, const xPen* pen);
  BOOL DrawText(LPCWSTR text, int len, const xFont* font, const xRect& rect, const xStringFormat& format,
                const xBrush& brush);
  xDC* m_dc;
};
