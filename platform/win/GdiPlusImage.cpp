/*
 * Loads, copies, edits and saves images on top of the qz::image codecs. File loads and the sized
 * constructors funnel into Assign, which records the load status and takes over the frames;
 * UseRows can then point the object at memory outside frames_. Pixel code reaches either kind of
 * storage through Row, and LockBits and SetPixel call Unshare before taking rows to write, so that
 * rows with another holder stay untouched. Between LockBits and UnlockBits, Usable answers
 * WrongState. Save has EncodeActive fill a byte buffer and then writes that to the file.
 */
#include "win/GdiPlusImage.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "win/GdiPlusDetail.h"
#include "win/GdiPlusGraphics.h"
#include "win/ImageCodecDetail.h"
#include "win/Utf.h"

namespace Gdiplus {

using qz::image::CodecStatus;
using qz::image::DecodedImage;
using qz::image::ImageFormat;
using qz::image::ImageFrame;

namespace detail {

// The switch has no default label, so a compiler that checks enum switches can point out a new
// CodecStatus. A value outside the listed ones falls through to GenericError.
Status FromCodec(CodecStatus st) {
  switch (st) {
    case CodecStatus::Ok: return Ok;
    case CodecStatus::NotFound: return FileNotFound;
    case CodecStatus::UnknownFormat: return UnknownImageFormat;
    case CodecStatus::Invalid: return InvalidParameter;
    case CodecStatus::TooLarge: return OutOfMemory;
    case CodecStatus::IoError: return Win32Error;
  }
  return GenericError;
}

}  // namespace detail

// ---- encoders ---------------------------------------------------------------------

namespace {

enum class Encoder { Bmp, Jpeg, Gif, Png };

const BYTE kBmpSig[] = {'B', 'M'};
const BYTE kBmpMask[] = {0xFF, 0xFF};
const BYTE kJpegSig[] = {0xFF, 0xD8};
const BYTE kJpegMask[] = {0xFF, 0xFF};
// Two six-byte signatures stand back to back, GIF89a and then GIF87a. The 2 and 6 in the GIF entry
// of kEncoders (signature count and size) say how to split these twelve bytes, so the three must
// change together.
const BYTE kGifSig[] = {'G', 'I', 'F', '8', '9', 'a', 'G', 'I', 'F', '8', '7', 'a'};
const BYTE kGifMask[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const BYTE kPngSig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const BYTE kPngMask[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

constexpr DWORD kCodecFlags =
    ImageCodecFlagsEncoder | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap | ImageCodecFlagsBuiltin;

const ImageCodecInfo kEncoders[] = {
    {qz::MakeGuid("{557CF400-1A04-11D3-9A73-0000F81EF32E}"), ImageFormatBMP, L"BMP codec", nullptr, L"BMP",
     L"*.BMP;*.DIB;*.RLE", L"image/bmp", kCodecFlags, 1, 1, 2, kBmpSig, kBmpMask},
    {qz::MakeGuid("{557CF401-1A04-11D3-9A73-0000F81EF32E}"), ImageFormatJPEG, L"JPEG codec", nullptr, L"JPEG",
     L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg", kCodecFlags, 1, 1, 2, kJpegSig, kJpegMask},
    {qz::MakeGuid("{557CF402-1A04-11D3-9A73-0000F81EF32E}"), ImageFormatGIF, L"GIF codec", nullptr, L"GIF", L"*.GIF",
     L"image/gif", kCodecFlags, 1, 2, 6, kGifSig, kGifMask},
    {qz::MakeGuid("{557CF406-1A04-11D3-9A73-0000F81EF32E}"), ImageFormatPNG, L"PNG codec", nullptr, L"PNG", L"*.PNG",
     L"image/png", kCodecFlags, 1, 1, 8, kPngSig, kPngMask},
};
// Runs parallel to kEncoders: FindEncoder takes an index found there and uses it here, so both
// need the same order and length. A new kind also needs its own case in EncodeActive, whose switch
// otherwise leaves the status at Invalid.
constexpr Encoder kEncoderKinds[] = {Encoder::Bmp, Encoder::Jpeg, Encoder::Gif, Encoder::Png};
constexpr UINT kEncoderCount = sizeof(kEncoders) / sizeof(kEncoders[0]);

// Returns a pointer into the static table rather than a value, so that null can mean "no such
// encoder". The caller does not own it.
const Encoder* FindEncoder(const CLSID& clsid) {
  for (UINT i = 0; i < kEncoderCount; ++i) {
    if (kEncoders[i].Clsid == clsid) return &kEncoderKinds[i];
  }
  return nullptr;
}

// The JPEG quality in the parameters: 75 when absent, -1 when malformed.
int JpegQuality(const EncoderParameters* params) {
  if (!params) return 75;
  int quality = 75;
  // The whole list is walked, so with two valid quality entries the later one wins, while a
  // malformed one ends the search at once. Parameters with other GUIDs are skipped without an
  // error.
  for (UINT i = 0; i < params->Count; ++i) {
    const EncoderParameter& p = params->Parameter[i];
    if (p.Guid != EncoderQuality) continue;
    if (p.Type != EncoderParameterValueTypeLong || p.NumberOfValues < 1 || !p.Value) return -1;
    ULONG q = 0;
    // Copied bytewise because Value is an untyped pointer with no promised alignment. Reading it
    // as unsigned lets one comparison cover both ends of the range: a stored -1 turns into a huge
    // number and fails the test against 100.
    std::memcpy(&q, p.Value, sizeof q);
    if (q > 100) return -1;
    quality = static_cast<int>(q);
  }
  return quality;
}

// Decides just the reported format. The pixels are held as 32-bit values either way, so 24bppRGB
// here does not mean three bytes a pixel in memory.
PixelFormat FormatFor(const DecodedImage& d) { return d.hasAlpha ? PixelFormat32bppARGB : PixelFormat24bppRGB; }

const GUID& RawFormatOf(ImageFormat f) {
  switch (f) {
    case ImageFormat::Bmp: return ImageFormatBMP;
    case ImageFormat::Png: return ImageFormatPNG;
    case ImageFormat::Jpeg: return ImageFormatJPEG;
    case ImageFormat::Gif: return ImageFormatGIF;
    case ImageFormat::Unknown: break;
  }
  return ImageFormatMemoryBMP;
}

}  // namespace

// The size covers the array of entries alone; names, patterns and signatures stay in this file's
// static storage and need no room in the caller's buffer.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (!numEncoders || !size) return InvalidParameter;
  *numEncoders = kEncoderCount;
  *size = kEncoderCount * sizeof(ImageCodecInfo);
  return Ok;
}

// Both the count and the byte size must be large enough. A larger buffer is accepted, and entries
// past kEncoderCount are left as they were.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  if (!encoders || numEncoders < kEncoderCount || size < kEncoderCount * sizeof(ImageCodecInfo)) {
    return InvalidParameter;
  }
  std::copy(std::begin(kEncoders), std::end(kEncoders), encoders);
  return Ok;
}

// ---- Image -------------------------------------------------------------------------

Image* Image::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
  return new Image(filename, useEmbeddedColorManagement);
}

Image* Image::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
  return new Image(stream, useEmbeddedColorManagement);
}

// The color management flag is ignored. A failed load still yields an object, with the reason kept
// in loadStatus_.
Image::Image(const WCHAR* filename, BOOL) { LoadFromFile(filename); }

Image::Image(IStream* stream, BOOL) { LoadFromStream(stream); }

Image::~Image() = default;

// Drops whatever the object held before, outside rows included, and so has to run before UseRows,
// not after it. On failure the size stays 0 and there are no frames, which is why Row may be
// called only once loadStatus_ is known to be Ok.
void Image::Assign(Status status, DecodedImage&& decoded, PixelFormat format, const GUID& rawFormat) {
  loadStatus_ = status;
  lastStatus_ = status;
  frames_.clear();
  active_ = 0;
  rows_ = nullptr;
  rowBytes_ = 0;
  sharedRows_.reset();
  width_ = height_ = 0;
  if (status != Ok) return;
  width_ = decoded.width;
  height_ = decoded.height;
  frames_ = std::move(decoded.frames);
  format_ = format;
  rawFormat_ = rawFormat;
}

void Image::LoadFromBytes(std::vector<uint8_t>&& bytes) {
  DecodedImage decoded;
  const Status st = detail::FromCodec(qz::image::DecodeImage(bytes, decoded));
  // Format and raw format are read before the move, while `decoded` is still intact. After a
  // failed decode they carry no meaning, and Assign returns before storing them.
  const PixelFormat format = FormatFor(decoded);
  const GUID raw = RawFormatOf(decoded.format);
  Assign(st, std::move(decoded), format, raw);
}

void Image::LoadFromFile(const WCHAR* filename) {
  if (!filename) {
    Assign(InvalidParameter, {}, 0, GUID_NULL);
    return;
  }
  std::string real;
  // A path that cannot be resolved counts as a missing file when loading; Save reports the same
  // failure as Win32Error.
  if (!detail::RealPath(filename, real)) {
    Assign(FileNotFound, {}, 0, GUID_NULL);
    return;
  }
  std::vector<uint8_t> bytes;
  const CodecStatus st = qz::image::ReadFileBytes(real, bytes);
  if (st != CodecStatus::Ok) {
    Assign(detail::FromCodec(st), {}, 0, GUID_NULL);
    return;
  }
  LoadFromBytes(std::move(bytes));
}

Image* Image::MakeEmpty() const { return new Image(); }

// A load failure takes precedence over a lock. On success nothing is recorded, so callers set
// their own final status; on failure the reason is already in lastStatus_, which they can return
// directly.
Status Image::Usable() const {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_);
  if (locked_) return SetStatus(WrongState);
  return Ok;
}

Image* Image::Clone() {
  if (Usable() != Ok) return nullptr;
  // MakeEmpty is virtual, so cloning a Bitmap through an Image pointer gives a Bitmap. A new
  // object starts with loadStatus_ at InvalidParameter and stays unusable until that is set to Ok.
  Image* copy = MakeEmpty();
  copy->loadStatus_ = Ok;
  copy->width_ = width_;
  copy->height_ = height_;
  copy->format_ = format_;
  copy->rawFormat_ = rawFormat_;
  copy->active_ = active_;
  if (rows_) {
    // One frame over rows that are not ours alone: the copy gets its own.
    std::vector<uint32_t> px(size_t{width_} * height_);
    for (uint32_t y = 0; y < height_; ++y) std::memcpy(px.data() + size_t{y} * width_, Row(y), size_t{width_} * 4);
    copy->frames_.push_back(ImageFrame{std::move(px), frames_[active_].delay});
  } else {
    copy->frames_ = frames_;
  }
  SetStatus(Ok);
  return copy;
}

// Nothing is copied in three cases: the pixels are already in frames_, the rows are the caller's
// memory (no sharedRows_, writes are meant to land there), or this image is the last holder of the
// shared rows. Row pointers taken before a call that does copy no longer point at this image's
// pixels.
bool Image::Unshare() {
  if (!rows_ || !sharedRows_ || sharedRows_.use_count() == 1) return true;
  std::vector<uint32_t> px;
  try {
    px.resize(size_t{width_} * height_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Copied row by row because rowBytes_ may be larger than width_ * 4 or negative. Row still reads
  // the outside rows here, so rows_ may be cleared only after this loop.
  for (uint32_t y = 0; y < height_; ++y) std::memcpy(px.data() + size_t{y} * width_, Row(y), size_t{width_} * 4);
  frames_[active_].pixels = std::move(px);
  rows_ = nullptr;
  rowBytes_ = 0;
  sharedRows_.reset();
  return true;
}

// Leaves width_, height_ and format_ alone; Assign must have set them. The single empty frame
// keeps the frame count at 1 and gives Unshare a place to put pixels later. A null `shared` marks
// memory whose lifetime the caller looks after.
void Image::UseRows(uint8_t* top, ptrdiff_t rowBytes, std::shared_ptr<uint8_t[]> shared) {
  frames_.assign(1, ImageFrame{});
  active_ = 0;
  rows_ = top;
  rowBytes_ = rowBytes;
  sharedRows_ = std::move(shared);
}

Status Image::GetLastStatus() const {
  const Status st = lastStatus_;
  // Resets only the last status; loadStatus_ stays. After a load that failed with FileNotFound, a
  // first call returns that and a second returns Ok, but a GetWidth in between records
  // FileNotFound again.
  lastStatus_ = Ok;
  return st;
}

UINT Image::GetWidth() {
  // Tests loadStatus_ instead of calling Usable, so the size can still be asked for while the
  // bitmap is locked. The comma expression records the status and then yields 0.
  if (loadStatus_ != Ok) return SetStatus(loadStatus_), 0;
  SetStatus(Ok);
  return width_;
}

UINT Image::GetHeight() {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_), 0;
  SetStatus(Ok);
  return height_;
}

PixelFormat Image::GetPixelFormat() {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_), PixelFormatUndefined;
  SetStatus(Ok);
  return format_;
}

Status Image::GetRawFormat(GUID* format) {
  if (!format) return SetStatus(InvalidParameter);
  if (loadStatus_ != Ok) return SetStatus(loadStatus_);
  *format = rawFormat_;
  return SetStatus(Ok);
}

namespace {
// Decided by the raw format, not the frame count: a GIF with one frame still uses the time
// dimension. The frame calls compare the caller's GUID with this result and refuse the other one.
const GUID& DimensionOf(const GUID& rawFormat) {
  return rawFormat == ImageFormatGIF ? FrameDimensionTime : FrameDimensionPage;
}
}  // namespace

UINT Image::GetFrameDimensionsCount() {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_), 0;
  SetStatus(Ok);
  return 1;
}

Status Image::GetFrameDimensionsList(GUID* dimensionIDs, UINT count) {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_);
  if (!dimensionIDs || count != 1) return SetStatus(InvalidParameter);
  dimensionIDs[0] = DimensionOf(rawFormat_);
  return SetStatus(Ok);
}

UINT Image::GetFrameCount(const GUID* dimensionID) {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_), 0;
  if (!dimensionID || *dimensionID != DimensionOf(rawFormat_)) return SetStatus(InvalidParameter), 0;
  SetStatus(Ok);
  return static_cast<UINT>(frames_.size());
}

Status Image::SelectActiveFrame(const GUID* dimensionID, UINT frameIndex) {
  // Refused during a lock because Row follows active_: switching frames then would make UnlockBits
  // write its copy into the wrong frame.
  if (Usable() != Ok) return lastStatus_;
  if (!dimensionID || *dimensionID != DimensionOf(rawFormat_) || frameIndex >= frames_.size()) {
    return SetStatus(InvalidParameter);
  }
  active_ = frameIndex;
  return SetStatus(Ok);
}

UINT Image::GetPropertyItemSize(PROPID propId) {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_), 0;
  if (propId != PropertyTagFrameDelay || rawFormat_ != ImageFormatGIF) return SetStatus(PropertyNotFound), 0;
  SetStatus(Ok);
  // Header and values share one block, four bytes a frame: three frames need sizeof(PropertyItem)
  // + 12. GetPropertyItem checks the buffer against the same sum, so the two must stay in step.
  return static_cast<UINT>(sizeof(PropertyItem) + 4 * frames_.size());
}

Status Image::GetPropertyItem(PROPID propId, UINT propSize, PropertyItem* buffer) {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_);
  if (!buffer) return SetStatus(InvalidParameter);
  if (propId != PropertyTagFrameDelay || rawFormat_ != ImageFormatGIF) return SetStatus(PropertyNotFound);
  const size_t bytes = 4 * frames_.size();
  if (propSize < sizeof(PropertyItem) + bytes) return SetStatus(InvalidParameter);
  // The values sit right behind the header in the caller's buffer, and buffer->value points at
  // them. Copying the block elsewhere leaves that pointer aimed at the old place.
  auto* values = reinterpret_cast<uint8_t*>(buffer) + sizeof(PropertyItem);
  for (size_t i = 0; i < frames_.size(); ++i) {
    const uint32_t delay = frames_[i].delay;
    std::memcpy(values + 4 * i, &delay, 4);
  }
  buffer->id = propId;
  buffer->length = static_cast<ULONG>(bytes);
  buffer->type = PropertyTagTypeLong;
  buffer->value = values;
  return SetStatus(Ok);
}

Image* Image::GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort, VOID*) {
  if (Usable() != Ok) return nullptr;
  // Width and height fall back separately and proportions are not kept: a 200x100 image asked for
  // 50x0 gives 50x100.
  const UINT w = thumbWidth ? thumbWidth : width_;
  const UINT h = thumbHeight ? thumbHeight : height_;
  // Checked before the casts to INT below, and on the final size, so the image's own dimensions
  // are covered too when a zero was passed.
  if (qz::image::detail::CheckSize(w, h) != CodecStatus::Ok) return SetStatus(InvalidParameter), nullptr;
  auto thumb = std::make_unique<Bitmap>(static_cast<INT>(w), static_cast<INT>(h), PixelFormat32bppARGB);
  ImageAttributes edges;
  edges.SetWrapMode(WrapModeTileFlipXY);  // no fading towards the borders
  Graphics g(thumb.get());
  g.SetInterpolationMode(InterpolationModeHighQuality);
  // Source copy stores the scaled pixels with their alpha instead of blending them onto the blank
  // bitmap.
  g.SetCompositingMode(CompositingModeSourceCopy);
  const Status st = g.DrawImage(this, Rect(0, 0, static_cast<INT>(w), static_cast<INT>(h)), 0, 0,
                                static_cast<INT>(width_), static_cast<INT>(height_), UnitPixel, &edges);
  if (st != Ok) return SetStatus(st), nullptr;
  SetStatus(Ok);
  return thumb.release();
}

// Appends no file handling of its own: the result goes to `out`, and the status is recorded as
// well as returned. Codec failures are folded into GenericError, while bad arguments and an
// unknown encoder keep their own statuses.
Status Image::EncodeActive(const CLSID* clsidEncoder, const EncoderParameters* params, std::vector<uint8_t>& out) {
  if (Usable() != Ok) return lastStatus_;
  if (!clsidEncoder) return SetStatus(InvalidParameter);
  const Encoder* encoder = FindEncoder(*clsidEncoder);
  if (!encoder) return SetStatus(UnknownImageFormat);
  // JPEG and RGB BMP read the rows as they are, padding and all; PNG and GIF
  // read alpha, so an RGB image goes to them opaque, as do rows that run
  // upwards in memory, which the encoders do not take.
  qz::image::PixelView view{Row(0), width_, height_, rows_ ? static_cast<size_t>(rowBytes_ / 4) : width_};
  std::vector<uint32_t> opaque;
  const bool readsAlpha = *encoder == Encoder::Png || *encoder == Encoder::Gif;
  // With a negative rowBytes_ the row length cast to size_t in `view` is meaningless, so this
  // branch must replace the view before an encoder sees it. The copy is top-down and tightly
  // packed, its row length being width_ pixels.
  if (rowBytes_ < 0 || (readsAlpha && Padding())) {
    opaque.resize(size_t{width_} * height_);
    for (uint32_t y = 0; y < height_; ++y) {
      uint32_t* dst = opaque.data() + size_t{y} * width_;
      std::memcpy(dst, Row(y), size_t{width_} * 4);
      if (Padding()) detail::SetOpaque(dst, width_);
    }
    view = qz::image::PixelView{opaque.data(), width_, height_, width_};
  }
  CodecStatus st = CodecStatus::Invalid;
  switch (*encoder) {
    case Encoder::Bmp: st = qz::image::EncodeBmp(view, HasAlphaFormat(), out); break;
    case Encoder::Png: st = qz::image::EncodePng(view, out); break;
    case Encoder::Gif: st = qz::image::EncodeGif(view, out); break;
    case Encoder::Jpeg: {
      const int quality = JpegQuality(params);
      if (quality < 0) return SetStatus(InvalidParameter);
      st = qz::image::EncodeJpeg(view, quality, out);
      break;
    }
  }
  return SetStatus(st == CodecStatus::Ok ? Ok : GenericError);
}

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams) {
  if (!filename) return SetStatus(InvalidParameter);
  std::vector<uint8_t> bytes;
  // Encoding is finished in memory before the path is touched, so a bad encoder, a bad quality
  // value or a failed encode leaves an existing file as it was.
  if (EncodeActive(clsidEncoder, encoderParams, bytes) != Ok) return lastStatus_;
  std::string real;
  if (!detail::RealPath(filename, real)) return SetStatus(Win32Error);
  return SetStatus(detail::FromCodec(qz::image::WriteFileBytes(real, bytes)));
}

// ---- Bitmap ---------------------------------------------------------------------------

Bitmap::Bitmap(const WCHAR* filename, BOOL) { LoadFromFile(filename); }

Bitmap::Bitmap(IStream* stream, BOOL) { LoadFromStream(stream); }

Bitmap::Bitmap(INT width, INT height, PixelFormat format) { MakeBlank(width, height, format); }

void Bitmap::MakeBlank(INT width, INT height, PixelFormat format) {
  // The sign test must come before the casts to uint64_t below, which would turn -1 into an
  // enormous size and report OutOfMemory instead of InvalidParameter.
  if (width <= 0 || height <= 0 || !detail::SupportedFormat(format)) {
    Assign(InvalidParameter, {}, 0, GUID_NULL);
    return;
  }
  if (qz::image::detail::CheckSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height)) != CodecStatus::Ok) {
    Assign(OutOfMemory, {}, 0, GUID_NULL);
    return;
  }
  DecodedImage blank;
  blank.width = static_cast<uint32_t>(width);
  blank.height = static_cast<uint32_t>(height);
  // Cleared: transparent black, or opaque black where alpha is padding.
  std::vector<uint32_t> px(size_t{blank.width} * blank.height);
  blank.frames.push_back(ImageFrame{std::move(px), 0});
  Assign(Ok, std::move(blank), format, ImageFormatMemoryBMP);
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) {
  // Without memory to wrap, `stride` is ignored and the wider format list of MakeBlank applies,
  // 24bppRGB included.
  if (!scan0) {
    MakeBlank(width, height, format);
    return;
  }
  // The stride is widened to 64 bits before it is negated, as the lowest INT has no positive
  // counterpart. For a width of 3 at least 12 bytes are needed either way: 12, 16 and -16 pass, 14
  // fails as no multiple of 4, and 8 is too short.
  const bool shape = width > 0 && height > 0 && (format == PixelFormat32bppRGB || format == PixelFormat32bppARGB) &&
                     stride % 4 == 0 && (stride < 0 ? -int64_t{stride} : int64_t{stride}) >= int64_t{width} * 4;
  if (!shape) {
    Assign(InvalidParameter, {}, 0, GUID_NULL);
    return;
  }
  if (qz::image::detail::CheckSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height)) != CodecStatus::Ok) {
    Assign(OutOfMemory, {}, 0, GUID_NULL);
    return;
  }
  DecodedImage none;
  none.width = static_cast<uint32_t>(width);
  none.height = static_cast<uint32_t>(height);
  none.frames.emplace_back();
  // Assign comes first because it clears rows_; UseRows then attaches the caller's memory. The
  // null owner makes Unshare a no-op, so writes go straight to scan0.
  Assign(Ok, std::move(none), format, ImageFormatMemoryBMP);
  UseRows(scan0, stride, nullptr);
}

Bitmap::~Bitmap() = default;

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
  return new Bitmap(filename, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromStream(IStream* stream, BOOL useEmbeddedColorManagement) {
  return new Bitmap(stream, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP hbm, HPALETTE hpal) { return new Bitmap(hbm, hpal); }

Image* Bitmap::MakeEmpty() const { return new Bitmap(); }

Image* Bitmap::Clone() { return Image::Clone(); }

// Copies the active frame only, and the result counts as made in memory whatever file the source
// came from. DontCare keeps the source's format.
Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format) {
  if (Usable() != Ok) return nullptr;
  if (format == PixelFormatDontCare) format = format_;
  // The sums are taken in 64 bits, so an X near the INT maximum plus a width cannot wrap around
  // and slip under width_.
  if (!detail::SupportedFormat(format) || rect.Width <= 0 || rect.Height <= 0 || rect.X < 0 || rect.Y < 0 ||
      static_cast<int64_t>(rect.X) + rect.Width > width_ || static_cast<int64_t>(rect.Y) + rect.Height > height_) {
    return SetStatus(InvalidParameter), nullptr;
  }
  auto* copy = new Bitmap();
  copy->loadStatus_ = Ok;
  copy->width_ = static_cast<uint32_t>(rect.Width);
  copy->height_ = static_cast<uint32_t>(rect.Height);
  copy->format_ = format;
  copy->rawFormat_ = ImageFormatMemoryBMP;
  std::vector<uint32_t> px(size_t{copy->width_} * copy->height_);
  // Alpha is forced to 0xFF when either side is RGB. An alpha target takes the source's Padding,
  // which is 0 for an alpha source and so keeps its values; an RGB target gets opaque pixels in
  // any case.
  const uint32_t opaque = IsAlphaPixelFormat(format) ? Padding() : 0xFF000000u;
  for (uint32_t y = 0; y < copy->height_; ++y) {
    const uint32_t* src = Row(size_t{y} + rect.Y) + rect.X;
    for (uint32_t x = 0; x < copy->width_; ++x) px[size_t{y} * copy->width_ + x] = src[x] | opaque;
  }
  copy->frames_.push_back(ImageFrame{std::move(px), 0});
  SetStatus(Ok);
  return copy;
}

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) {
  return Clone(Rect(x, y, width, height), format);
}

Bitmap* Bitmap::Clone(const RectF& rect, PixelFormat format) {
  // The casts cut towards zero: 10.9 becomes 10, an X of -0.5 becomes 0 and is accepted, and a
  // width of 0.9 becomes 0 and is refused.
  return Clone(Rect(static_cast<INT>(rect.X), static_cast<INT>(rect.Y), static_cast<INT>(rect.Width),
                    static_cast<INT>(rect.Height)),
               format);
}

// Either hands out the bitmap's own rows or fills lock.copy with converted pixels; the saved Lock
// tells UnlockBits which. The rectangle must lie inside the image and hold at least one pixel.
Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (Usable() != Ok) return lastStatus_;
  if (!data || !(flags & (ImageLockModeRead | ImageLockModeWrite))) return SetStatus(InvalidParameter);
  if (flags & ImageLockModeUserInputBuf) return SetStatus(NotImplemented);
  if (format == PixelFormatDontCare) format = format_;
  if (!detail::SupportedFormat(format)) return SetStatus(InvalidParameter);
  const Rect r = rect ? *rect : Rect(0, 0, static_cast<INT>(width_), static_cast<INT>(height_));
  if (r.Width <= 0 || r.Height <= 0 || r.X < 0 || r.Y < 0 || static_cast<int64_t>(r.X) + r.Width > width_ ||
      static_cast<int64_t>(r.Y) + r.Height > height_) {
    return SetStatus(InvalidParameter);
  }
  // Has to happen before Scan0 is taken from Row, since Unshare can move the pixels. A read-only
  // lock skips it and may point into rows that are still shared.
  if ((flags & ImageLockModeWrite) && !Unshare()) return SetStatus(OutOfMemory);
  Lock lock{r, flags, format, {}};
  const auto w = static_cast<uint32_t>(r.Width), h = static_cast<uint32_t>(r.Height);
  // Our rows are straight ARGB already; only an RGB bitmap's padding needs
  // setting before 32bppARGB pixels are read.
  const bool ownRows = format == PixelFormat32bppRGB ||
                       (format == PixelFormat32bppARGB && (HasAlphaFormat() || !(flags & ImageLockModeRead)));
  if (ownRows) {
    // The stride is that of the full image, not of the rectangle, and is negative for rows that
    // run upwards in memory. Callers must step by Stride rather than by Width * 4.
    data->Scan0 = Row(size_t(r.Y)) + r.X;
    data->Stride = static_cast<INT>(rows_ ? rowBytes_ : static_cast<ptrdiff_t>(width_) * 4);
  } else {
    const size_t bpp = format == PixelFormat24bppRGB ? 3 : 4;
    // Rounds the row up to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and get 16.
    // UnlockBits computes the same value again, so both formulas must agree.
    const size_t stride = (w * bpp + 3) & ~size_t{3};
    const uint32_t pad = Padding();
    lock.copy.assign(stride * h, 0);
    // The copy is filled for write-only locks too. UnlockBits writes the whole rectangle back, and
    // pixels the caller did not touch would otherwise turn into zeros.
    for (uint32_t y = 0; y < h; ++y) {
      const uint32_t* src = Row(size_t{y} + r.Y) + r.X;
      uint8_t* dst = lock.copy.data() + stride * y;
      for (uint32_t x = 0; x < w; ++x) {
        if (bpp == 3) {
          // Bytes go out blue, green, red: 0xFF112233 is stored as 33 22 11.
          dst[x * 3] = static_cast<uint8_t>(src[x]);
          dst[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
          dst[x * 3 + 2] = static_cast<uint8_t>(src[x] >> 16);
        } else {
          // The padding is added before premultiplying; an RGB pixel stored with a zero fourth
          // byte would otherwise come out as black.
          const uint32_t p = format == PixelFormat32bppPARGB ? detail::Premultiply(src[x] | pad) : src[x] | pad;
          std::memcpy(dst + x * 4, &p, 4);
        }
      }
    }
    data->Scan0 = lock.copy.data();
    data->Stride = static_cast<INT>(stride);
  }
  data->Width = w;
  data->Height = h;
  data->PixelFormat = format;
  data->Reserved = 0;
  // Scan0 may already point into lock.copy. Moving a vector hands over its buffer without
  // reallocating, so the pointer stays valid; copying the lock here would leave it dangling.
  lock_ = std::move(lock);
  locked_ = true;
  return SetStatus(Ok);
}

// Works from the saved Lock, not from `data`, which is only tested for null: changes the caller
// made to Scan0, Stride or the size have no effect.
Status Bitmap::UnlockBits(BitmapData* data) {
  if (loadStatus_ != Ok) return SetStatus(loadStatus_);
  if (!data) return SetStatus(InvalidParameter);
  // Usable cannot be called here, as it refuses a locked bitmap. lock_ and locked_ are set and
  // cleared together; the flag lets the base class see the lock.
  if (!lock_) return SetStatus(WrongState);
  const Lock& lock = *lock_;
  const auto w = static_cast<uint32_t>(lock.rect.Width), h = static_cast<uint32_t>(lock.rect.Height);
  if (lock.flags & ImageLockModeWrite) {
    // Pixels written in an RGB format are opaque; in an RGB bitmap alpha is
    // padding anyway.
    const bool forceOpaque = !HasAlphaFormat() || !IsAlphaPixelFormat(lock.format);
    const size_t bpp = lock.format == PixelFormat24bppRGB ? 3 : 4;
    const size_t stride = (w * bpp + 3) & ~size_t{3};
    // An empty copy reliably means the rows were handed out, because LockBits refuses empty
    // rectangles and a converted copy therefore has at least one row of bytes.
    if (lock.copy.empty()) {
      // Written in place in our own rows: at most an alpha bitmap's alpha to set.
      for (uint32_t y = 0; HasAlphaFormat() && forceOpaque && y < h; ++y)
        detail::SetOpaque(Row(size_t{y} + lock.rect.Y) + lock.rect.X, w);
    } else {
      for (uint32_t y = 0; y < h; ++y) {
        uint32_t* dst = Row(size_t{y} + lock.rect.Y) + lock.rect.X;
        const uint8_t* src = lock.copy.data() + stride * y;
        for (uint32_t x = 0; x < w; ++x) {
          uint32_t p;
          if (bpp == 3) {
            p = 0xFF000000u | (uint32_t{src[x * 3 + 2]} << 16) | (uint32_t{src[x * 3 + 1]} << 8) | src[x * 3];
          } else {
            std::memcpy(&p, src + x * 4, 4);
            // Stored rows hold straight ARGB, so premultiplied input is converted back before the
            // opaque bits are applied.
            if (lock.format == PixelFormat32bppPARGB) p = detail::Unpremultiply(p);
          }
          dst[x] = forceOpaque ? (p | 0xFF000000u) : p;
        }
      }
    }
  }
  // `lock` refers into lock_, so the reset must wait until the write-back is done. It also frees
  // the copy, after which the Scan0 of a converted lock is invalid.
  lock_.reset();
  locked_ = false;
  return SetStatus(Ok);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) {
  if (Usable() != Ok) return lastStatus_;
  // Negative coordinates are ruled out before the casts to unsigned, so the comparisons with the
  // size see true values.
  if (!color || x < 0 || y < 0 || static_cast<uint32_t>(x) >= width_ || static_cast<uint32_t>(y) >= height_) {
    return SetStatus(InvalidParameter);
  }
  // In an RGB bitmap a stored 0x00102030 reads as 0xFF102030; in an alpha format Padding is 0 and
  // the value comes back unchanged.
  color->SetValue(Row(size_t(y))[x] | Padding());
  return SetStatus(Ok);
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  if (Usable() != Ok) return lastStatus_;
  if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= width_ || static_cast<uint32_t>(y) >= height_) {
    return SetStatus(InvalidParameter);
  }
  // Must precede Row, which would otherwise return a row that another holder still sees. If the
  // copy cannot be allocated, the pixel is left as it was.
  if (!Unshare()) return SetStatus(OutOfMemory);
  Row(size_t(y))[x] = color.GetValue() | Padding();
  return SetStatus(Ok);
}

}  // namespace Gdiplus
