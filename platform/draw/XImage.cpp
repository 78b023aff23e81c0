/*
 * Keeps a picture either as a cairo surface of its own or as a handle to an entry of the shared
 * image cache. The loading methods drop the old content first, so a failed load leaves the image
 * empty. Decoded pixels pass through SetPixels, which premultiplies them into a surface taken over
 * by Adopt. Reading works on both forms, while writing goes through Detach, which swaps the shared
 * entry for a private copy.
 */
#include "draw/XImage.h"

#include "draw/DrawLog.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "draw/Pixels.h"
#include "win/ImageCodec.h"
#include "win/PathMap.h"

using qz::draw::Premultiply;
using qz::draw::Unpremultiply;

namespace {

bool SizeAllowed(int64_t w, int64_t h) {
  // The 64-bit parameters keep the product of two int sides from overflowing.
  return w > 0 && h > 0 && w <= xImage::kMaxSide && h <= xImage::kMaxSide && w * h <= xImage::kMaxPixels;
}

cairo_surface_t* CopySurface(cairo_surface_t* src) {
  const int w = cairo_image_surface_get_width(src);
  const int h = cairo_image_surface_get_height(src);
  cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(dst) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(dst);
    return nullptr;
  }
  cairo_surface_flush(src);
  const int ss = cairo_image_surface_get_stride(src);
  const int ds = cairo_image_surface_get_stride(dst);
  const unsigned char* s = cairo_image_surface_get_data(src);
  unsigned char* d = cairo_image_surface_get_data(dst);
  // Copied row by row because the two strides may differ; each pixel takes 4 bytes.
  for (int y = 0; y < h; ++y) std::memcpy(d + y * ds, s + y * ss, static_cast<size_t>(w) * 4);
  cairo_surface_mark_dirty(dst);
  return dst;
}

// Takes the first frame of a decoded file as the image's pixels.
bool FromDecoded(xImage& img, const qz::image::DecodedImage& decoded) {
  if (decoded.frames.empty()) return false;
  const int w = static_cast<int>(decoded.width);
  const int h = static_cast<int>(decoded.height);
  return img.SetPixels(decoded.frames[0].pixels.data(), w, h, w);
}

}  // namespace

xImage::xImage(int width, int height) {
  // A size out of range leaves the image empty instead of raising an error.
  if (!SizeAllowed(width, height)) return;
  Adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // A new cairo surface is transparent, so it is filled with opaque white.
  Clear(0xFFFFFFFFu);
}

xImage::xImage(LPCWSTR path) { Load(path); }

xImage::xImage(const xImage& other) { *this = other; }

xImage& xImage::operator=(const xImage& other) {
  if (this != &other) {
    Reset();
    // A cached picture is shared, not decoded for the copy.
    m_cached = other.m_cached;
    if (other.m_surface) {
      m_surface = CopySurface(other.m_surface);
      // A copy is still the picture it was loaded as.
      const std::wstring path = qz::draw::DrawLog::LoadPathOf(&other);
      if (!path.empty()) qz::draw::DrawLog::NoteImageLoad(*this, path.c_str());
    }
  }
  return *this;
}

xImage::xImage(xImage&& other) noexcept : m_surface(other.m_surface), m_cached(std::move(other.m_cached)) {
  // Without this, both destructors would release the same surface.
  other.m_surface = nullptr;
}

xImage& xImage::operator=(xImage&& other) noexcept {
  if (this != &other) {
    Reset();
    m_surface = other.m_surface;
    other.m_surface = nullptr;
    m_cached = std::move(other.m_cached);
  }
  return *this;
}

xImage::~xImage() { Reset(); }

void xImage::Reset() {
  if (m_surface) cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  m_cached.reset();
}

void xImage::Detach() {
  if (!m_cached) return;
  cairo_surface_t* shared = m_cached->Pixels();
  // The copy must be made before Reset lets go of the cache entry that holds the pixels. If there
  // are none, or the copy fails, the image ends up empty.
  cairo_surface_t* own = shared ? CopySurface(shared) : nullptr;
  Reset();
  m_surface = own;
}

cairo_surface_t* xImage::GetWritableSurface() {
  Detach();
  return m_surface;
}

void xImage::Adopt(cairo_surface_t* surface) {
  Reset();
  if (!surface) return;
  // Adopt owns whatever it is given, so a refused surface is destroyed here. Cairo marks a failed
  // creation in the status and does not return null.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      !SizeAllowed(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface))) {
    cairo_surface_destroy(surface);
    return;
  }
  m_surface = surface;
}

bool xImage::Load(LPCWSTR path) {
  Reset();
  if (!path || !*path) return false;
  std::string real;
  if (!qz::paths::MapPath(path, real)) return false;
  qz::image::DecodedImage decoded;
  if (qz::image::DecodeImageFile(real, decoded) != qz::image::CodecStatus::Ok) return false;
  if (!FromDecoded(*this, decoded)) return false;
  // The log is given the caller's path, not the mapped one.
  qz::draw::DrawLog::NoteImageLoad(*this, path);
  return true;
}

bool xImage::LoadShared(LPCWSTR path, bool colourise) {
  Reset();
  if (!path || !*path) return false;
  // One look at the disk both maps the path and tells whether the open
  // entry is still the file; the buffer keeps its room between calls.
  thread_local std::string real;
  struct stat facts {};
  bool found = false;
  // A path that maps but has no file behind it fails here, before the cache is asked.
  if (!qz::paths::MapPath(path, real, facts, found) || !found) return false;
  m_cached = qz::draw::ImageCache::Instance().Open(real, facts, colourise, path);
  return m_cached != nullptr;
}

bool xImage::SetImage(const void* data, size_t size) {
  Reset();
  if (!data || size == 0) return false;
  qz::image::DecodedImage decoded;
  if (qz::image::DecodeImage({static_cast<const uint8_t*>(data), size}, decoded) != qz::image::CodecStatus::Ok)
    return false;
  return FromDecoded(*this, decoded);
}

bool xImage::SetPixels(const uint32_t* argb, int width, int height, int stride) {
  // The old pixels go first, so `argb` must not point into this image's own surface.
  Reset();
  // The stride counts pixels, not bytes, and may exceed the width when rows are padded.
  if (!argb || !SizeAllowed(width, height) || stride < width) return false;
  Adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (!m_surface) return false;
  unsigned char* d = cairo_image_surface_get_data(m_surface);
  const int ds = cairo_image_surface_get_stride(m_surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(d + y * ds);
    const uint32_t* src = argb + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) row[x] = Premultiply(src[x]);
  }
  cairo_surface_mark_dirty(m_surface);
  return true;
}

// The caller owns the clone. It goes through the copy constructor, so a shared picture stays
// shared.
xImage* xImage::Clone() const { return IsVaild() ? new xImage(*this) : nullptr; }

UINT xImage::GetWidth() const {
  if (m_surface) return cairo_image_surface_get_width(m_surface);
  return m_cached && m_cached->Usable() ? m_cached->Width() : 0;
}

UINT xImage::GetHeight() const {
  if (m_surface) return cairo_image_surface_get_height(m_surface);
  return m_cached && m_cached->Usable() ? m_cached->Height() : 0;
}

ARGB xImage::GetPixel(int x, int y) const {
  // Positions outside the image answer 0, which a fully transparent black pixel also gives.
  if (x < 0 || y < 0 || x >= static_cast<int>(GetWidth()) || y >= static_cast<int>(GetHeight())) return 0;
  cairo_surface_t* pixels = GetSurface();
  if (!pixels) return 0;
  cairo_surface_flush(pixels);
  const unsigned char* d = cairo_image_surface_get_data(pixels);
  const int stride = cairo_image_surface_get_stride(pixels);
  return Unpremultiply(reinterpret_cast<const uint32_t*>(d + y * stride)[x]);
}

void xImage::Clear(ARGB argb) {
  // Detaching first keeps the fill away from other images that share the cached picture.
  Detach();
  if (!m_surface) return;
  cairo_surface_flush(m_surface);
  unsigned char* d = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  // Converted once for all pixels: 0x80FFFFFF is stored as 0x80808080.
  const uint32_t p = Premultiply(argb);
  for (int y = 0; y < static_cast<int>(GetHeight()); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
    for (int x = 0; x < static_cast<int>(GetWidth()); ++x) row[x] = p;
  }
  cairo_surface_mark_dirty(m_surface);
}
