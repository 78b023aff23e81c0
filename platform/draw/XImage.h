// A bitmap image of the drawing library: 32-bit pixels with alpha, held in a
// cairo image surface, or a file's picture in the shared decoded-image cache
// (LoadShared), whose pixels are decoded when first painted. Copies of own
// pixels are deep, copies of a cached picture share it; moves are cheap.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "draw/Argb.h"
#include "draw/ImageCache.h"
#include "win/WinTypes.h"

class xImage {
 public:
  // Largest side and pixel count an image may have; larger ones are refused.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;

  // An invalid image (no pixels).
  xImage() = default;
  // A width x height image cleared to opaque white; invalid when a side is
  // not positive or the size is over the limits.
  xImage(int width, int height);
  // An image loaded from a file path as the library writes it (either
  // separator, names matched without regard to case); invalid on failure.
  explicit xImage(LPCWSTR path);
  xImage(const xImage& other);
  xImage& operator=(const xImage& other);
  xImage(xImage&& other) noexcept;
  xImage& operator=(xImage&& other) noexcept;
  ~xImage();

  // Replaces the pixels with the image file at `path` (PNG, JPEG, GIF's first
  // frame, BMP), mapped to a real file by the layer's path rules. False (and the image invalid) when the file is missing or
  // not a readable image.
  bool Load(LPCWSTR path);
  // The same through the shared cache: only the file's header is read now
  // (size and success as Load would tell them); the pixels are decoded on
  // the first GetSurface, shared with every image of the same file (and
  // `colourise` flag), and may be dropped under the cache's budget and
  // decoded again. A file that turns out corrupt then paints nothing and
  // the image becomes invalid.
  bool LoadShared(LPCWSTR path, bool colourise = false);
  // Replaces the pixels with an encoded image file (PNG, JPEG, GIF's first
  // frame, BMP) held in memory. False (and the image invalid) when malformed.
  bool SetImage(const void* data, size_t size);
  // Replaces the pixels with `width` x `height` straight (not premultiplied)
  // ARGB values, rows `stride` pixels apart.
  bool SetPixels(const uint32_t* argb, int width, int height, int stride);
  // A new copy of this image for the caller to delete; null when invalid.
  xImage* Clone() const;

  UINT GetWidth() const;
  UINT GetHeight() const;
  // Whether the image holds pixels (spelled as the library's callers spell it).
  bool IsVaild() const { return m_surface != nullptr || (m_cached && m_cached->Usable()); }
  // Whether the pixels come from the shared cache.
  bool IsShared() const { return m_cached != nullptr; }
  // The cached picture (null when not shared).
  qz::draw::CachedImage* SharedPicture() const { return m_cached.get(); }
  // The path a cached picture was first opened by ("" when not shared).
  std::wstring SharedPath() const { return m_cached ? m_cached->GivenPath() : std::wstring(); }
  // The straight ARGB value at (x, y); 0 outside the image.
  ARGB GetPixel(int x, int y) const;
  // Sets every pixel to `argb` (taken as given: alpha 0 is transparent here).
  void Clear(ARGB argb);

  // The pixels for reading (drawing from them); null when invalid. A
  // cached picture is decoded here when its pixels are not held.
  cairo_surface_t* GetSurface() const { return m_surface ? m_surface : m_cached ? m_cached->Pixels() : nullptr; }
  // The pixels for drawing into (xDC): a cached picture is first copied into
  // pixels of this image's own.
  cairo_surface_t* GetWritableSurface();

 private:
  // Takes over `surface` as the pixels; null, a failed surface or one over
  // the limits leaves the image invalid.
  void Adopt(cairo_surface_t* surface);
  void Reset();
  // Turns a cached picture into own pixels (invalid when it cannot decode).
  void Detach();
  cairo_surface_t* m_surface = nullptr;
  qz::draw::CachedImageRef m_cached;  // when the pixels are the cache's
};
