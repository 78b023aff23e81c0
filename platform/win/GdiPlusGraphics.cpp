/*
 * Draws images, rectangles and lines through cairo onto a device context or into an image's
 * pixels. The overloads convert their arguments and funnel into one floating-point form per shape,
 * which checks them and hands a drawing lambda to Render. Render opens the target: a context made
 * for the DC, or a temporary premultiplied surface whose changed pixels go back to the image.
 * DrawImage first copies its source to a second surface, applying the colour changes held by
 * ImageAttributes. Brushes, pens, attributes and Graphics each keep a last status that reading
 * clears.
 */
#include "win/GdiPlusGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "win/GdiPlusDetail.h"

namespace Gdiplus {

// ---- brushes and pens -------------------------------------------------------------

Status Brush::GetLastStatus() const {
  // The field is mutable so that a const read can clear it. A second read in a row therefore gives
  // Ok even after a failure.
  const Status st = lastStatus_;
  lastStatus_ = Ok;
  return st;
}

Status SolidBrush::GetColor(Color* color) const {
  if (!color) return lastStatus_ = InvalidParameter;
  *color = color_;
  return lastStatus_ = Ok;
}

Status SolidBrush::SetColor(const Color& color) {
  color_ = color;
  return lastStatus_ = Ok;
}

Status Pen::GetColor(Color* color) const {
  if (!color) return lastStatus_ = InvalidParameter;
  *color = color_;
  return lastStatus_ = Ok;
}

Status Pen::SetColor(const Color& color) {
  color_ = color;
  return lastStatus_ = Ok;
}

Status Pen::SetWidth(REAL width) {
  // Written as a negated comparison so that NaN is refused too. The old width stays in place on
  // failure.
  if (!(width > 0)) return lastStatus_ = InvalidParameter;
  width_ = width;
  return lastStatus_ = Ok;
}

Status Pen::GetLastStatus() const {
  const Status st = lastStatus_;
  lastStatus_ = Ok;
  return st;
}

// ---- image attributes ------------------------------------------------------------------

bool ImageAttributes::Slot(ColorAdjustType type, Adjust*& slot) {
  slot = nullptr;
  switch (type) {
    case ColorAdjustTypeDefault: slot = &default_; return true;
    case ColorAdjustTypeBitmap:
      // Any call for this type sets the flag, even a clear, and nothing here sets it back. From
      // then on ForBitmaps returns bitmap_ alone; the two slots are not merged. A default matrix
      // followed by a bitmap colour key thus draws with the key and no matrix.
      bitmapSet_ = true;
      slot = &bitmap_;
      return true;
    case ColorAdjustTypeBrush:
    case ColorAdjustTypePen:
    case ColorAdjustTypeText: return true;  // accepted, never used
    default: return false;
  }
}

const ImageAttributes::Adjust& ImageAttributes::ForBitmaps() const { return bitmapSet_ ? bitmap_ : default_; }

Status ImageAttributes::SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode, ColorAdjustType type) {
  // Checked before Slot, which may set bitmapSet_, so a refused matrix or mode does not switch
  // drawing away from the default settings.
  if (!colorMatrix || mode < ColorMatrixFlagsDefault || mode > ColorMatrixFlagsAltGray) {
    return lastStatus_ = InvalidParameter;
  }
  Adjust* slot = nullptr;
  if (!Slot(type, slot)) return lastStatus_ = InvalidParameter;
  // Null here means a type that is accepted but has nowhere to store its settings; the call still
  // succeeds.
  if (slot) {
    slot->matrix = *colorMatrix;
    slot->skipGrays = mode == ColorMatrixFlagsSkipGrays;
  }
  return lastStatus_ = Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type) {
  Adjust* slot = nullptr;
  if (!Slot(type, slot)) return lastStatus_ = InvalidParameter;
  // skipGrays can stay as it is: without a matrix Adjusted returns before reading it, and the next
  // SetColorMatrix overwrites it.
  if (slot) slot->matrix.reset();
  return lastStatus_ = Ok;
}

Status ImageAttributes::SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type) {
  Adjust* slot = nullptr;
  if (!Slot(type, slot)) return lastStatus_ = InvalidParameter;
  // Both colours are stored as whole ARGB values, but InRange leaves their alpha out of the
  // comparison.
  if (slot) slot->key = std::make_pair(colorLow.GetValue(), colorHigh.GetValue());
  return lastStatus_ = Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType type) {
  Adjust* slot = nullptr;
  if (!Slot(type, slot)) return lastStatus_ = InvalidParameter;
  if (slot) slot->key.reset();
  return lastStatus_ = Ok;
}

Status ImageAttributes::SetWrapMode(WrapMode wrap, const Color&, BOOL) {
  if (wrap < WrapModeTile || wrap > WrapModeClamp) return lastStatus_ = InvalidParameter;
  wrap_ = wrap;
  return lastStatus_ = Ok;
}

Status ImageAttributes::GetLastStatus() const {
  const Status st = lastStatus_;
  lastStatus_ = Ok;
  return st;
}

// ---- Graphics -----------------------------------------------------------------------------

namespace {

// The comparison is exact, so a matrix that is off by the smallest fraction still takes the
// per-pixel path in DrawImage.
bool IsIdentity(const ColorMatrix& m) {
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      if (m.m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
    }
  }
  return true;
}

// Turns a channel in [0, 1] into a byte, saturating at both ends because a matrix can push results
// outside that range.
uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  // Adding 0.5 rounds to the nearest value: 0.5 gives 127.5 + 0.5, which is cut to 128.
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

bool InRange(uint32_t p, ARGB low, ARGB high) {
  // The shifts 0, 8 and 16 visit blue, green and red. Both bounds are inclusive, and a channel
  // whose low exceeds its high matches no pixel.
  for (int s = 0; s <= 16; s += 8) {
    const uint32_t c = (p >> s) & 0xFF;
    if (c < ((low >> s) & 0xFF) || c > ((high >> s) & 0xFF)) return false;
  }
  return true;
}

// Colour key, then matrix, on one straight pixel.
uint32_t Adjusted(uint32_t p, const ColorMatrix* m, bool skipGrays, const std::pair<ARGB, ARGB>* key) {
  // Returning at once keeps a keyed pixel fully transparent; otherwise the matrix's constant row
  // could give it colour or alpha again.
  if (key && InRange(p, key->first, key->second)) return 0;
  if (!m) return p;
  // Channels are put in red, green, blue, alpha order to match the matrix rows, while the packed
  // pixel has alpha on top.
  const float in[4] = {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f,
                       (p >> 24) / 255.0f};
  // A gray pixel has three equal colour channels. It is returned whole, so its alpha escapes the
  // matrix as well.
  if (skipGrays && in[0] == in[1] && in[1] == in[2]) return p;
  float out[4];
  for (int j = 0; j < 4; ++j) {
    // The pixel is a row vector: column j makes output channel j, and row 4 adds a constant. With
    // an identity matrix whose m[0][0] is 0.5, opaque red (1, 0, 0, 1) gives red 0.5, stored as
    // 128, and the pixel becomes 0xFF800000.
    out[j] = in[0] * m->m[0][j] + in[1] * m->m[1][j] + in[2] * m->m[2][j] + in[3] * m->m[3][j] + m->m[4][j];
  }
  return (uint32_t{ToByte(out[3])} << 24) | (uint32_t{ToByte(out[0])} << 16) | (uint32_t{ToByte(out[1])} << 8) |
         ToByte(out[2]);
}

cairo_filter_t FilterFor(InterpolationMode mode) {
  switch (mode) {
    case InterpolationModeNearestNeighbor: return CAIRO_FILTER_NEAREST;
    case InterpolationModeLowQuality:
    case InterpolationModeBilinear:
    case InterpolationModeHighQualityBilinear: return CAIRO_FILTER_BILINEAR;
    // The remaining modes, high-quality bicubic among them, share this filter.
    default: return CAIRO_FILTER_GOOD;
  }
}

cairo_extend_t ExtendFor(const ImageAttributes* attrs, WrapMode wrap) {
  // Having no attributes differs from having attributes set to WrapModeClamp: the first repeats
  // edge pixels, the second ends at CAIRO_EXTEND_NONE below and samples transparency.
  if (!attrs) return CAIRO_EXTEND_PAD;  // clean edges when scaling
  switch (wrap) {
    case WrapModeTile: return CAIRO_EXTEND_REPEAT;
    case WrapModeTileFlipX:
    case WrapModeTileFlipY:
    case WrapModeTileFlipXY: return CAIRO_EXTEND_REFLECT;
    case WrapModeClamp: break;
  }
  return CAIRO_EXTEND_NONE;
}

void SetColor(cairo_t* cr, const Color& c) {
  // Cairo takes straight channels here and premultiplies them itself, so the colour must not go
  // through Premultiply first.
  cairo_set_source_rgba(cr, c.GetRed() / 255.0, c.GetGreen() / 255.0, c.GetBlue() / 255.0, c.GetAlpha() / 255.0);
}

// Whole pixels covering a rectangle plus a margin, clamped to [0, limit].
int Floor(double v, int limit) { return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(limit))); }
// Clamping happens in double, before the cast, so a huge coordinate cannot overflow int. With a
// limit of 8, 10.2 gives 8.
int Ceil(double v, int limit) { return static_cast<int>(std::clamp(std::ceil(v), 0.0, static_cast<double>(limit))); }

// Turns a rectangle with negative sizes into the same area with positive ones, then grows it on
// all sides. For x = 10, w = -4 and margin 1, x becomes 6 and w 4, and the result starts at 5 and
// is 6 wide.
RectF Normalised(REAL x, REAL y, REAL w, REAL h, REAL margin) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  return RectF(x - margin, y - margin, w + 2 * margin, h + 2 * margin);
}

}  // namespace

Graphics* Graphics::FromHDC(HDC hdc) { return new Graphics(hdc); }

Graphics* Graphics::FromImage(Image* image) { return new Graphics(image); }

Graphics::Graphics(HDC hdc) : hdc_(hdc) {
  // Kept apart from lastStatus_, which GetLastStatus clears, so that Render goes on refusing a bad
  // target after the caller has read the error.
  targetStatus_ = detail::IsLiveHdc(hdc) ? Ok : InvalidParameter;
  lastStatus_ = targetStatus_;
}

// The image is borrowed: the destructor does not delete it, so it must outlive this object.
Graphics::Graphics(Image* image) : image_(image) {
  targetStatus_ = image && image->loadStatus_ == Ok ? Ok : InvalidParameter;
  lastStatus_ = targetStatus_;
}

Graphics::~Graphics() = default;

Status Graphics::GetLastStatus() const {
  const Status st = lastStatus_;
  lastStatus_ = Ok;
  return st;
}

// Each Render call has a fresh context, so the modes are applied every time. This runs before the
// drawing lambda, which can override them, as DrawImage and Clear do.
void Graphics::ApplyModes(cairo_t* cr) const {
  const bool smooth = smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality;
  cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr, compositing_ == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
}

template <typename Draw>
Status Graphics::Render(const RectF* bounds, Draw&& draw) {
  if (targetStatus_ != Ok) return SetStatus(targetStatus_);
  if (!image_) {
    if (!detail::IsLiveHdc(hdc_)) return SetStatus(Win32Error);  // deleted since
    cairo_t* cr = detail::CreateHdcContext(hdc_);
    if (!cr) return SetStatus(Ok);  // clipped away
    ApplyModes(cr);
    draw(cr);
    cairo_destroy(cr);
    return SetStatus(Ok);
  }
  // An image that is locked at the time of the call is refused before any of its pixels are read
  // or written.
  if (image_->locked_) return SetStatus(WrongState);
  // Draw on a premultiplied copy of just the pixels the operation can reach.
  const int W = static_cast<int>(image_->width_), H = static_cast<int>(image_->height_);
  int x0 = 0, y0 = 0, x1 = W, y1 = H;
  if (bounds) {
    // Rounds outward to whole pixels: X = 2.3 with Width = 4 gives columns 2 up to but not
    // including 7. The far edges are summed in double to avoid float rounding at large
    // coordinates.
    x0 = Floor(bounds->X, W);
    y0 = Floor(bounds->Y, H);
    x1 = Ceil(static_cast<double>(bounds->X) + bounds->Width, W);
    y1 = Ceil(static_cast<double>(bounds->Y) + bounds->Height, H);
  }
  // Drawing that lies wholly off the image is a success, and it leaves before Unshare and the
  // surface allocation.
  if (x0 >= x1 || y0 >= y1) return SetStatus(Ok);
  // Must come before the Row pointers are taken, since the pixels are written through them below.
  if (!image_->Unshare()) return SetStatus(OutOfMemory);
  const int w = x1 - x0, h = y1 - y0;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo reports failure through the surface's status instead of a null pointer, and the failed
  // surface is still destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return SetStatus(OutOfMemory);
  }
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The same bits are ORed in when loading, comparing and storing. The comparison after drawing
  // depends on this to recognise an untouched pixel.
  const uint32_t opaque = image_->Padding();
  for (int y = 0; y < h; ++y) {
    // The stride is in bytes and can be larger than w * 4, so rows are located through the byte
    // pointer.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
    const uint32_t* src = image_->Row(size_t(y + y0)) + x0;
    for (int x = 0; x < w; ++x) row[x] = detail::Premultiply(src[x] | opaque);
  }
  // Cairo must be told that the pixels were written directly; the flush after drawing is the
  // counterpart before they are read directly.
  cairo_surface_mark_dirty(surface);
  cairo_t* cr = cairo_create(surface);
  // Lets the lambdas work in target coordinates: pixel (x0, y0) of the image lands at (0, 0) of
  // the surface. It has to precede any transform that the lambda adds.
  cairo_translate(cr, -x0, -y0);
  ApplyModes(cr);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Only pixels the drawing changed are written back, so that untouched
  // translucent pixels do not lose precision to the round trip.
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * y);
    uint32_t* dst = image_->Row(size_t(y + y0)) + x0;
    for (int x = 0; x < w; ++x) {
      // dst still holds the old pixel, so premultiplying it again gives exactly what was loaded.
      // Without this test an untouched 0x01646464 would be damaged: at alpha 1 each 100
      // premultiplies to 227 / 255 = 0, and it would come back as 0x01000000.
      if (row[x] != detail::Premultiply(dst[x] | opaque)) dst[x] = detail::Unpremultiply(row[x]) | opaque;
    }
  }
  cairo_surface_destroy(surface);
  return SetStatus(Ok);
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (!image) return SetStatus(InvalidParameter);
  return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
  // The size is read from the image just below, so null and failed loads have to be turned away
  // here and not left to the last overload.
  if (!image || image->loadStatus_ != Ok) return SetStatus(InvalidParameter);
  const auto w = static_cast<REAL>(image->width_), h = static_cast<REAL>(image->height_);
  return DrawImage(image, RectF(x, y, w, h), 0, 0, w, h, UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Point& point) { return DrawImage(image, point.X, point.Y); }

Status Graphics::DrawImage(Image* image, const PointF& point) { return DrawImage(image, point.X, point.Y); }

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  return DrawImage(image, RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                                static_cast<REAL>(height)));
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
  return DrawImage(image, RectF(x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const Rect& rect) {
  return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawImage(Image* image, const RectF& rect) {
  if (!image || image->loadStatus_ != Ok) return SetStatus(InvalidParameter);
  return DrawImage(image, rect, 0, 0, static_cast<REAL>(image->width_), static_cast<REAL>(image->height_), UnitPixel);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit) {
  // The source size doubles as the destination size, which makes the scale 1.
  return DrawImage(image, Rect(x, y, srcwidth, srcheight), srcx, srcy, srcwidth, srcheight, srcUnit);
}

Status Graphics::DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                           Unit srcUnit, const ImageAttributes* imageAttributes, DrawImageAbort callback,
                           VOID* callbackData) {
  return DrawImage(image,
                   RectF(static_cast<REAL>(destRect.X), static_cast<REAL>(destRect.Y),
                         static_cast<REAL>(destRect.Width), static_cast<REAL>(destRect.Height)),
                   static_cast<REAL>(srcx), static_cast<REAL>(srcy), static_cast<REAL>(srcwidth),
                   static_cast<REAL>(srcheight), srcUnit, imageAttributes, callback, callbackData);
}

Status Graphics::DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                           Unit srcUnit, const ImageAttributes* imageAttributes, DrawImageAbort, VOID*) {
  if (!image || image->loadStatus_ != Ok) return SetStatus(InvalidParameter);
  // This checks the source image; Render makes the same check on the target.
  if (image->locked_) return SetStatus(WrongState);
  if (srcUnit != UnitPixel) return SetStatus(NotImplemented);
  // The negated comparisons refuse NaN as well as zero and negative source sizes. Negative
  // destination sizes are let through and mirror the image.
  if (!(srcwidth > 0) || !(srcheight > 0) || !std::isfinite(srcx) || !std::isfinite(srcy) ||
      !std::isfinite(destRect.X) || !std::isfinite(destRect.Y) || !std::isfinite(destRect.Width) ||
      !std::isfinite(destRect.Height)) {
    return SetStatus(InvalidParameter);
  }
  // A zero size would make the scale zero, and cairo cannot invert such a matrix.
  if (destRect.Width == 0 || destRect.Height == 0) return SetStatus(Ok);
  // Render tests this again; testing here saves copying the source for a target that cannot be
  // drawn on.
  if (targetStatus_ != Ok) return SetStatus(targetStatus_);

  // The part of the source inside the image, adjusted and premultiplied.
  const int W = static_cast<int>(image->width_), H = static_cast<int>(image->height_);
  // Clips the source rectangle to the image. With srcx = -5, srcwidth = 10 and an image 8 wide,
  // the part kept is 0 to 5.
  const double sx0 = std::max<double>(srcx, 0), sy0 = std::max<double>(srcy, 0);
  const double sx1 = std::min<double>(static_cast<double>(srcx) + srcwidth, W);
  const double sy1 = std::min<double>(static_cast<double>(srcy) + srcheight, H);
  if (sx0 >= sx1 || sy0 >= sy1) return SetStatus(Ok);
  // The copy needs whole pixels, so it rounds outward, while sx0 to sy1 stay fractional for the
  // fill below.
  const int ix0 = Floor(sx0, W), iy0 = Floor(sy0, H), ix1 = Ceil(sx1, W), iy1 = Ceil(sy1, H);
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ix1 - ix0, iy1 - iy0);
  if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(source);
    return SetStatus(OutOfMemory);
  }
  const ImageAttributes::Adjust* adjust = imageAttributes ? &imageAttributes->ForBitmaps() : nullptr;
  // An identity matrix is dropped, which spares each pixel the conversion to float and back.
  const ColorMatrix* matrix = adjust && adjust->matrix && !IsIdentity(*adjust->matrix) ? &*adjust->matrix : nullptr;
  const std::pair<ARGB, ARGB>* key = adjust && adjust->key ? &*adjust->key : nullptr;
  const bool skipGrays = adjust && adjust->skipGrays;
  uint8_t* data = cairo_image_surface_get_data(source);
  const int stride = cairo_image_surface_get_stride(source);
  const uint32_t opaque = image->Padding();
  // The source is fully copied before Render touches the target, so drawing an image onto itself
  // reads its old pixels throughout.
  for (int y = iy0; y < iy1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * (y - iy0));
    const uint32_t* src = image->Row(size_t(y));
    for (int x = ix0; x < ix1; ++x) {
      // The key and the matrix work on straight channels, so premultiplying has to come last.
      const uint32_t p = matrix || key ? Adjusted(src[x] | opaque, matrix, skipGrays, key) : src[x] | opaque;
      row[x - ix0] = detail::Premultiply(p);
    }
  }
  cairo_surface_mark_dirty(source);

  // The margin of one pixel leaves room for antialiased edges. Normalised also makes the bounds
  // usable when the destination is mirrored.
  const RectF bounds = Normalised(destRect.X, destRect.Y, destRect.Width, destRect.Height, 1);
  const cairo_filter_t filter = FilterFor(interpolation_);
  const cairo_extend_t extend = ExtendFor(imageAttributes, imageAttributes ? imageAttributes->wrap_ : WrapModeClamp);
  const Status st = Render(&bounds, [&](cairo_t* cr) {
    // Overrides ApplyModes so that an image placed at fractional positions gets soft edges in
    // every smoothing mode.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_translate(cr, destRect.X, destRect.Y);
    // Together the three transforms send source x to destRect.X + (x - srcx) * scale. With srcx =
    // 4, srcwidth = 8 and a destination 16 wide at 100, x = 6 lands at 104. A negative width gives
    // a negative scale and so a mirrored image.
    cairo_scale(cr, destRect.Width / srcwidth, destRect.Height / srcheight);
    cairo_translate(cr, -srcx, -srcy);
    // The surface starts at source pixel (ix0, iy0), and this offset puts its pixels back at their
    // image coordinates.
    cairo_set_source_surface(cr, source, ix0, iy0);
    // Filter and extend belong to the pattern that the previous call created, so they cannot be
    // set before it.
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_pattern_set_extend(cairo_get_source(cr), extend);
    // Only the clipped part is filled. Where the requested source rectangle runs past the image,
    // the matching destination area stays untouched, whatever the wrap mode.
    cairo_rectangle(cr, sx0, sy0, sx1 - sx0, sy1 - sy0);
    cairo_fill(cr);
  });
  cairo_surface_destroy(source);
  return st;
}

Status Graphics::FillColor(const Brush* brush, Color* color) const {
  // The cast gives null for a null brush as well as for another brush type, so one test covers
  // both.
  const auto* solid = dynamic_cast<const SolidBrush*>(brush);
  if (!solid) return SetStatus(InvalidParameter);
  solid->GetColor(color);
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
  return FillRectangle(brush, RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                                    static_cast<REAL>(height)));
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  return FillRectangle(brush, RectF(x, y, width, height));
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect) {
  return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
  Color color;
  if (FillColor(brush, &color) != Ok) return lastStatus_;
  // Empty, negative and NaN sizes draw nothing and count as success; negative sizes are not
  // flipped as they are in DrawImage.
  if (!(rect.Width > 0) || !(rect.Height > 0)) return SetStatus(Ok);
  const RectF bounds = Normalised(rect.X, rect.Y, rect.Width, rect.Height, 1);
  return Render(&bounds, [&](cairo_t* cr) {
    SetColor(cr, color);
    // Fills have no half-pixel shift: x = 2 with width 3 covers exactly columns 2, 3 and 4.
    cairo_rectangle(cr, rect.X, rect.Y, rect.Width, rect.Height);
    cairo_fill(cr);
  });
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
  return DrawRectangle(pen, RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                                  static_cast<REAL>(height)));
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  return DrawRectangle(pen, RectF(x, y, width, height));
}

Status Graphics::DrawRectangle(const Pen* pen, const Rect& rect) {
  return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
  if (!pen) return SetStatus(InvalidParameter);
  Color color;
  // This also sets the pen's own last status to Ok, replacing any earlier failure stored there.
  pen->GetColor(&color);
  // Pens thinner than one pixel draw as one pixel. The Pen constructor does not check its width,
  // so zero and negative values are caught here too.
  const double lw = std::max<double>(pen->GetWidth(), 1.0);
  // The stroke reaches lw / 2 past its path and the path is shifted by half a pixel, so lw + 1 is
  // enough margin.
  const RectF bounds = Normalised(rect.X, rect.Y, rect.Width, rect.Height, static_cast<REAL>(lw + 1));
  return Render(&bounds, [&](cairo_t* cr) {
    SetColor(cr, color);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Pixel centres sit at integer coordinates.
    cairo_rectangle(cr, rect.X + 0.5, rect.Y + 0.5, rect.Width, rect.Height);
    // With x = 2, width 3 and a one-pixel pen, the sides run along 2.5 and 5.5 and cover columns 2
    // and 5, so the outline spans four columns.
    cairo_stroke(cr);
  });
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
  return DrawLine(pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!pen) return SetStatus(InvalidParameter);
  Color color;
  pen->GetColor(&color);
  const double lw = std::max<double>(pen->GetWidth(), 1.0);
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // A line without length has no direction, and the division by len below would give NaN.
  if (!(len > 0)) return SetStatus(Ok);
  // Both end pixels belong to the line: reach half a pixel past each end.
  const double ex = dx / len * 0.5, ey = dy / len * 0.5;
  const RectF bounds = Normalised(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1),
                                  static_cast<REAL>(lw + 1));
  return Render(&bounds, [&](cairo_t* cr) {
    SetColor(cr, color);
    cairo_set_line_width(cr, lw);
    // The end points already include the extra half pixel; a square cap would lengthen the line
    // again by half its width.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // From (2, 5) to (6, 5), ex is 0.5 and ey is 0, so the stroke runs from x = 2 to x = 7 at y =
    // 5.5 and covers columns 2 to 6 of row 5.
    cairo_move_to(cr, x1 + 0.5 - ex, y1 + 0.5 - ey);
    cairo_line_to(cr, x2 + 0.5 + ex, y2 + 0.5 + ey);
    cairo_stroke(cr);
  });
}

Status Graphics::DrawLine(const Pen* pen, const Point& pt1, const Point& pt2) {
  return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status Graphics::DrawLine(const Pen* pen, const PointF& pt1, const PointF& pt2) {
  return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status Graphics::Clear(const Color& color) {
  return Render(nullptr, [&](cairo_t* cr) {
    // Overrides the compositing mode, so a translucent colour replaces the old pixels instead of
    // blending with them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColor(cr, color);
    cairo_paint(cr);
  });
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  // The range test relies on the order of the enum values. A refused mode leaves the current one
  // in place, as in the setters below.
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return SetStatus(InvalidParameter);
  smoothing_ = mode;
  return SetStatus(Ok);
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) {
    return SetStatus(InvalidParameter);
  }
  // Read by DrawImage when it picks the cairo filter, so a change affects later calls only.
  interpolation_ = mode;
  return SetStatus(Ok);
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode) {
  if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return SetStatus(InvalidParameter);
  pixelOffset_ = mode;
  return SetStatus(Ok);
}

Status Graphics::SetCompositingMode(CompositingMode mode) {
  if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy) return SetStatus(InvalidParameter);
  compositing_ = mode;
  return SetStatus(Ok);
}

Status Graphics::SetCompositingQuality(CompositingQuality quality) {
  if (quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear) {
    return SetStatus(InvalidParameter);
  }
  compositingQuality_ = quality;
  return SetStatus(Ok);
}

}  // namespace Gdiplus
