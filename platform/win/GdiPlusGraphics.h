// GDI+ drawing: `Graphics` on a device context or on an image, with the
// brushes, pens and image attributes it draws with.
//
// Coordinates are pixels. Images are placed by pixel area (DrawImage at
// (0, 0) copies pixel (i, j) to (i, j)); outlines and lines follow the home
// platform's pixel-centre rule (a one-pixel pen at x covers column x, and
// DrawRectangle(x, y, w, h) covers w + 1 columns). Shapes are antialiased
// only in SmoothingModeAntiAlias or SmoothingModeHighQuality.
#pragma once

#include <cairo.h>

#include <optional>

#include "win/GdiPlusImage.h"
#include "win/GdiPlusTypes.h"

namespace Gdiplus {

// Asked between steps of a long drawing; TRUE aborts. Never called here.
typedef BOOL (*DrawImageAbort)(VOID* callbackData);

class Brush {
 public:
  virtual ~Brush() = default;
  virtual Brush* Clone() const = 0;
  // The last call's status, resetting it to Ok.
  Status GetLastStatus() const;

 protected:
  mutable Status lastStatus_ = Ok;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : color_(color) {}
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  Brush* Clone() const override { return new SolidBrush(color_); }

 private:
  Color color_;
};

class Pen {
 public:
  explicit Pen(const Color& color, REAL width = 1.0f) : color_(color), width_(width) {}
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  REAL GetWidth() const { return width_; }
  // Widths must be positive.
  Status SetWidth(REAL width);
  Pen* Clone() const { return new Pen(color_, width_); }
  // The last call's status, resetting it to Ok.
  Status GetLastStatus() const;

 private:
  Color color_;
  REAL width_;
  mutable Status lastStatus_ = Ok;
};

// Colour changes applied to images by DrawImage: a colour key (pixels whose
// red, green and blue each lie in [low, high] become transparent), then a
// colour matrix on straight channels, and the wrap mode at the source
// rectangle's edges. Settings for ColorAdjustTypeBitmap win over the default
// ones; the other adjust types are accepted and not used (only images are
// adjusted here).
class ImageAttributes {
 public:
  ImageAttributes() = default;
  ImageAttributes* Clone() const { return new ImageAttributes(*this); }

  Status SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                        ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
  Status SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
  // Tile modes repeat or mirror the source beyond its edges when sampling;
  // Clamp leaves transparency there. Without attributes the edge pixels
  // are extended, so scaled images keep clean borders.
  Status SetWrapMode(WrapMode wrap, const Color& color = Color(), BOOL clamp = FALSE);
  // The last call's status, resetting it to Ok.
  Status GetLastStatus() const;

 private:
  struct Adjust {
    std::optional<ColorMatrix> matrix;
    bool skipGrays = false;
    std::optional<std::pair<ARGB, ARGB>> key;
  };
  // False for an unknown type; `slot` stays null for types never used.
  bool Slot(ColorAdjustType type, Adjust*& slot);
  const Adjust& ForBitmaps() const;

  Adjust default_;
  Adjust bitmap_;
  bool bitmapSet_ = false;
  WrapMode wrap_ = WrapModeClamp;
  mutable Status lastStatus_ = Ok;

  friend class Graphics;
};

class Graphics {
 public:
  // Drawing on a device context: into what it has selected, through its
  // origin and clip. Never null: check GetLastStatus.
  static Graphics* FromHDC(HDC hdc);
  // Drawing into an image's active frame. Never null: check GetLastStatus.
  static Graphics* FromImage(Image* image);

  explicit Graphics(HDC hdc);
  explicit Graphics(Image* image);
  ~Graphics();

  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The last call's status, resetting it to Ok.
  Status GetLastStatus() const;

  // The image at its own size.
  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, REAL x, REAL y);
  Status DrawImage(Image* image, const Point& point);
  Status DrawImage(Image* image, const PointF& point);
  // The whole image scaled into a rectangle.
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
  Status DrawImage(Image* image, const Rect& rect);
  Status DrawImage(Image* image, const RectF& rect);
  // Part of the image at its own size at (x, y).
  Status DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit);
  // Part of the image scaled into `destRect`; only UnitPixel is supported.
  Status DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                   const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                   VOID* callbackData = nullptr);
  Status DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                   Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                   VOID* callbackData = nullptr);

  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status FillRectangle(const Brush* brush, const Rect& rect);
  Status FillRectangle(const Brush* brush, const RectF& rect);

  Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status DrawRectangle(const Pen* pen, const Rect& rect);
  Status DrawRectangle(const Pen* pen, const RectF& rect);

  // Both end points are drawn.
  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status DrawLine(const Pen* pen, const Point& pt1, const Point& pt2);
  Status DrawLine(const Pen* pen, const PointF& pt1, const PointF& pt2);

  // Replaces every pixel (inside the clip) with the colour.
  Status Clear(const Color& color);

  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return smoothing_; }
  Status SetInterpolationMode(InterpolationMode mode);
  InterpolationMode GetInterpolationMode() const { return interpolation_; }
  Status SetPixelOffsetMode(PixelOffsetMode mode);
  PixelOffsetMode GetPixelOffsetMode() const { return pixelOffset_; }
  Status SetCompositingMode(CompositingMode mode);
  CompositingMode GetCompositingMode() const { return compositing_; }
  Status SetCompositingQuality(CompositingQuality quality);
  CompositingQuality GetCompositingQuality() const { return compositingQuality_; }

 private:
  // Runs `draw` on a cairo context over the target, limited to `bounds`
  // (target coordinates; the whole target when null).
  template <typename Draw>
  Status Render(const RectF* bounds, Draw&& draw);
  void ApplyModes(cairo_t* cr) const;
  Status SetStatus(Status st) const {
    lastStatus_ = st;
    return st;
  }
  Status FillColor(const Brush* brush, Color* color) const;

  HDC hdc_ = nullptr;
  Image* image_ = nullptr;
  Status targetStatus_ = InvalidParameter;
  mutable Status lastStatus_ = Ok;
  SmoothingMode smoothing_ = SmoothingModeNone;
  InterpolationMode interpolation_ = InterpolationModeBilinear;
  PixelOffsetMode pixelOffset_ = PixelOffsetModeNone;
  CompositingMode compositing_ = CompositingModeSourceOver;
  CompositingQuality compositingQuality_ = CompositingQualityDefault;
};

}  // namespace Gdiplus
