// GDI+ images: `Image` (decoded from a file or stream, frames, properties,
// thumbnails, saving through an encoder) and `Bitmap` (sized, from an
// HBITMAP, pixel access and LockBits).
//
// Pixels are kept as straight 32-bit ARGB whatever the reported pixel
// format; in RGB formats the alpha byte is padding, read back as 0xFF
// (so no pass over a frame has to set it). A decoded image reports
// PixelFormat32bppARGB when its file carries transparency, otherwise
// PixelFormat24bppRGB. Decoding failures map to statuses as follows:
// missing file FileNotFound, not an image UnknownImageFormat, malformed
// InvalidParameter, over the size limits OutOfMemory.
//
// As on the home platform, GetLastStatus returns the status of the last
// call and resets it to Ok; an image that failed to load answers every later
// call with its load status.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "win/GdiPlusTypes.h"
#include "win/ImageCodec.h"

struct IStream;

namespace Gdiplus {

class Graphics;

// Asked between steps of a long operation; TRUE aborts. Never called here.
typedef BOOL (*GetThumbnailImageAbort)(VOID* callbackData);

class Image {
 public:
  // Decodes a file (home-platform path, either separator). Never null: check
  // GetLastStatus.
  static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  // Decodes the rest of a stream. Never null: check GetLastStatus.
  static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

  explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  virtual ~Image();

  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // A deep copy of every frame (same dynamic type); null on failure.
  virtual Image* Clone();

  // The last call's status, resetting it to Ok.
  Status GetLastStatus() const;

  UINT GetWidth();
  UINT GetHeight();
  PixelFormat GetPixelFormat();
  // The file format the image came from (ImageFormatMemoryBMP when made in memory).
  Status GetRawFormat(GUID* format);

  // Frames: one dimension, FrameDimensionTime for GIF files and
  // FrameDimensionPage for everything else.
  UINT GetFrameDimensionsCount();
  Status GetFrameDimensionsList(GUID* dimensionIDs, UINT count);
  UINT GetFrameCount(const GUID* dimensionID);
  // Makes frame `frameIndex` the one drawn, read and saved.
  Status SelectActiveFrame(const GUID* dimensionID, UINT frameIndex);

  // PropertyTagFrameDelay only (GIF files): one 32-bit delay per frame in 1/100 s.
  UINT GetPropertyItemSize(PROPID propId);
  Status GetPropertyItem(PROPID propId, UINT propSize, PropertyItem* buffer);

  // A new 32-bit ARGB bitmap of the active frame scaled to the size; a zero
  // width or height keeps the image's own. Null on failure.
  Image* GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort callback = nullptr,
                           VOID* callbackData = nullptr);

  // Encodes the active frame with the encoder whose class id is given (see
  // GetImageEncoders). JPEG takes EncoderQuality (one LONG, 0..100; 75 when
  // absent).
  Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams = nullptr);
  Status Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* encoderParams = nullptr);

 protected:
  Image() = default;
  // Takes a decoded or built picture; `status` Ok means it is usable.
  void Assign(Status status, qz::image::DecodedImage&& decoded, PixelFormat format, const GUID& rawFormat);
  void LoadFromBytes(std::vector<uint8_t>&& bytes);
  void LoadFromFile(const WCHAR* filename);
  void LoadFromStream(IStream* stream);
  virtual Image* MakeEmpty() const;

  // Records `st` as the last status and returns it.
  Status SetStatus(Status st) const {
    lastStatus_ = st;
    return st;
  }
  // Ok when the image loaded and is not locked; otherwise records why.
  Status Usable() const;
  bool HasAlphaFormat() const { return IsAlphaPixelFormat(format_); }
  // What a read ORs into each pixel: the alpha of an RGB format.
  uint32_t Padding() const { return HasAlphaFormat() ? 0 : 0xFF000000u; }
  // Row y of the active frame (as stored: see Padding).
  uint32_t* Row(size_t y) {
    return rows_ ? reinterpret_cast<uint32_t*>(rows_ + static_cast<ptrdiff_t>(y) * rowBytes_)
                 : frames_[active_].pixels.data() + y * width_;
  }
  const uint32_t* Row(size_t y) const { return const_cast<Image*>(this)->Row(y); }
  // Before pixels are written: rows still shared with a GDI bitmap are
  // copied into a frame of this image's own. False when that fails.
  bool Unshare();
  // Points the image at rows it does not keep in frames_ (one frame).
  void UseRows(uint8_t* top, ptrdiff_t rowBytes, std::shared_ptr<uint8_t[]> shared);
  Status EncodeActive(const CLSID* clsidEncoder, const EncoderParameters* params, std::vector<uint8_t>& out);

  Status loadStatus_ = InvalidParameter;
  mutable Status lastStatus_ = Ok;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  PixelFormat format_ = PixelFormatUndefined;
  GUID rawFormat_{};
  std::vector<qz::image::ImageFrame> frames_;
  size_t active_ = 0;
  bool locked_ = false;
  // A one-frame bitmap over rows not in frames_ (whose frame then holds no
  // pixels): a GDI bitmap's, shared until either side writes (`sharedRows_`
  // keeps them alive), or the caller's memory.
  uint8_t* rows_ = nullptr;  // row 0
  ptrdiff_t rowBytes_ = 0;   // from one row to the next
  std::shared_ptr<uint8_t[]> sharedRows_;

  friend class Graphics;
};

class Bitmap : public Image {
 public:
  explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  explicit Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  // A blank bitmap: transparent black for alpha formats, opaque black
  // otherwise. Formats: 24bppRGB, 32bppRGB, 32bppARGB, 32bppPARGB.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  // Over the caller's memory, which must outlive the bitmap: `stride` bytes
  // from row 0 at `scan0` to the next (negative: rows go up in memory), a
  // multiple of 4 and at least four bytes a pixel. Formats 32bppRGB and
  // 32bppARGB (straight); drawing and writes land in that memory. A null
  // `scan0` gives a blank bitmap of the bitmap's own.
  Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
  // A GDI bitmap's pixels as they are now (32bppRGB; the palette is not
  // used). A compatible bitmap no DC has selected lends its rows until
  // either side changes them; others are copied.
  Bitmap(HBITMAP hbm, HPALETTE hpal);
  ~Bitmap() override;

  static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
  static Bitmap* FromHBITMAP(HBITMAP hbm, HPALETTE hpal);

  // A copy of part of the active frame in `format`; null on failure (the
  // part must lie inside the image).
  Bitmap* Clone(const Rect& rect, PixelFormat format);
  Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format);
  Bitmap* Clone(const RectF& rect, PixelFormat format);
  Image* Clone() override;

  // Pixels of `rect` (null: all) in one of the four 32/24-bit formats.
  // 32bppRGB (whose fourth byte is padding) hands out the bitmap's own rows,
  // and so does 32bppARGB unless an RGB bitmap's pixels are to be read; the
  // others get a converted copy, written back by UnlockBits when the lock had
  // ImageLockModeWrite. One lock at a time; a locked bitmap refuses other
  // pixel access.
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData);
  Status UnlockBits(BitmapData* lockedBitmapData);

  Status GetPixel(INT x, INT y, Color* color);
  Status SetPixel(INT x, INT y, const Color& color);

  // A new 32-bit top-down DIB section of the active frame composed over
  // `colorBackground`; the caller deletes it.
  Status GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn);

 protected:
  Bitmap() = default;
  Image* MakeEmpty() const override;
  void MakeBlank(INT width, INT height, PixelFormat format);

 private:
  struct Lock {
    Rect rect;
    UINT flags = 0;
    PixelFormat format = 0;
    std::vector<uint8_t> copy;  // empty when the bitmap's rows were handed out
  };
  std::optional<Lock> lock_;
};

// The built-in encoders: BMP, JPEG, GIF and PNG, each with its own class
// id and MIME type ("image/bmp", "image/jpeg", "image/gif", "image/png").
// `size` is the bytes GetImageEncoders needs for all of them.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
// Copies the encoder list into `encoders` (numEncoders and size as
// GetImageEncodersSize answered, or more).
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

}  // namespace Gdiplus
