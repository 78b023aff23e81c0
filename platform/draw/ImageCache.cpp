/*
 * Opens picture files by their header, decodes their pixels at the first paint and holds the
 * results in one process-wide table. Open finds or creates an entry, Pixels decodes into it, and
 * AddRender hangs derived surfaces on it. Entries holding pixels also sit in a doubly linked list
 * ordered by last use, which MakeRoom walks from the oldest end to meet the budget. The budget
 * takes only surfaces, while TrimLocked removes whole entries that have no references. One mutex
 * guards the table, the list and the byte counts.
 */
#include "draw/ImageCache.h"

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "draw/Pixels.h"
#include "draw/XImage.h"
#include "win/ImageCodec.h"

namespace qz::draw {

namespace {

// Enough for every header but a JPEG's behind large metadata, which reads on.
constexpr size_t kHeaderBytes = 64 * 1024;

bool ReadHead(const std::string& file, size_t limit, std::vector<uint8_t>& out) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  out.resize(limit);
  // A file shorter than the limit gives a short read, so the buffer shrinks to what arrived; an
  // empty file ends as false.
  out.resize(std::fread(out.data(), 1, limit, f.get()));
  return !out.empty();
}

bool ProbeFile(const std::string& file, size_t fileSize, int& width, int& height) {
  std::vector<uint8_t> head;
  if (!ReadHead(file, kHeaderBytes, head)) return false;
  uint32_t w = 0, h = 0;
  bool known = image::ProbeImageSize(head, w, h);
  // A JPEG's size can lie beyond the first 64 KiB, so a longer one is read again whole, up to the
  // codec's file limit. Other formats get no second read.
  if (!known && fileSize > head.size() && image::SniffFormat(head) == image::ImageFormat::Jpeg &&
      fileSize <= image::kMaxFileBytes) {
    known = ReadHead(file, fileSize, head) && image::ProbeImageSize(head, w, h);
  }
  // The limits are checked while the sides are still unsigned, so the casts to int below can't go
  // negative, and the area is computed in 64 bits so that it can't wrap.
  if (!known || w > static_cast<uint32_t>(xImage::kMaxSide) || h > static_cast<uint32_t>(xImage::kMaxSide) ||
      static_cast<int64_t>(w) * h > xImage::kMaxPixels) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The first frame as a premultiplied cairo surface; null when the file does
// not decode to the size its header declared.
cairo_surface_t* Decode(const std::string& file, int width, int height) {
  image::DecodedImage decoded;
  // The file may have changed since its header was probed. Callers rely on the entry's width and
  // height, so a decode of another size counts as a failure.
  if (image::DecodeImageFile(file, decoded) != image::CodecStatus::Ok || decoded.frames.empty() ||
      static_cast<int>(decoded.width) != width || static_cast<int>(decoded.height) != height) {
    return nullptr;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const uint32_t* src = decoded.frames[0].pixels.data();
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes, so the row address is worked out on the byte pointer before the cast
    // to 32-bit pixels.
    auto* row = reinterpret_cast<uint32_t*>(d + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) row[x] = Premultiply(src[static_cast<size_t>(y) * width + x]);
  }
  // The pixels were written behind cairo's back, so it must be told before the surface is used as
  // a source.
  cairo_surface_mark_dirty(s);
  return s;
}

size_t SurfaceBytes(cairo_surface_t* s) {
  return static_cast<size_t>(cairo_image_surface_get_stride(s)) * static_cast<size_t>(cairo_image_surface_get_height(s));
}

}  // namespace

// Frees whatever surfaces are left, without touching the list or the byte counts. TrimLocked
// therefore calls DropPixels before deleting.
CachedImage::~CachedImage() {
  if (m_pixels) cairo_surface_destroy(m_pixels);
  for (const Render& r : m_renders) cairo_surface_destroy(r.surface);
}

cairo_surface_t* CachedImage::Pixels() { return ImageCache::Instance().PixelsOf(*this); }

cairo_surface_t* CachedImage::FindRender(uint64_t key) { return ImageCache::Instance().FindRenderOf(*this, key); }

cairo_surface_t* CachedImage::AddRender(uint64_t key, cairo_surface_t* made) {
  return ImageCache::Instance().AddRenderOf(*this, key, made);
}

bool CachedImage::HasPixels() const {
  std::lock_guard<std::mutex> guard(ImageCache::Instance().m_mutex);
  return m_pixels != nullptr;
}

ImageCache& ImageCache::Instance() {
  // Because it is not destroyed at exit, references held in static objects can still be released
  // then.
  static ImageCache* cache = new ImageCache;  // lives to the end of the process
  return *cache;
}

// All five fields that equality compares go into the hash. The path is hashed by content, so a
// lookup key and an entry's own key agree though they view different strings.
size_t ImageCache::KeyHash::operator()(const Key& key) const noexcept {
  // The path's hash mixed with the rest (splitmix64's finaliser).
  uint64_t h = std::hash<std::string_view>()(key.file);
  for (uint64_t part : {static_cast<uint64_t>(key.mtimeSec), static_cast<uint64_t>(key.mtimeNsec),
                        static_cast<uint64_t>(key.size), static_cast<uint64_t>(key.colourise)}) {
    h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<size_t>(h);
}

CachedImageRef ImageCache::Open(const std::string& realPath, bool colourise, const wchar_t* given) {
  struct stat st {};
  if (realPath.empty() || stat(realPath.c_str(), &st) != 0) return nullptr;
  return Open(realPath, st, colourise, given);
}

CachedImageRef ImageCache::Open(const std::string& realPath, const struct stat& st, bool colourise,
                                const wchar_t* given) {
  // Directories, pipes and devices are turned away before anything tries to read them.
  if (realPath.empty() || !S_ISREG(st.st_mode)) return nullptr;
  const Key wanted{realPath,
                   static_cast<long long>(st.st_mtim.tv_sec),
                   static_cast<long>(st.st_mtim.tv_nsec),
                   static_cast<long long>(st.st_size),
                   colourise};
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_entries.find(wanted);
    if (it != m_entries.end()) {
      // Opening again is the moment a failed decode may be tried again.
      it->second->m_failed.store(false, std::memory_order_relaxed);
      return CachedImageRef(it->second);
    }
  }
  // The header is read without the lock, so a slow disk doesn't hold up other threads. That is why
  // the table is searched a second time below.
  int width = 0, height = 0;
  if (!ProbeFile(realPath, static_cast<size_t>(st.st_size), width, height)) return nullptr;

  std::lock_guard<std::mutex> guard(m_mutex);
  auto it = m_entries.find(wanted);
  if (it != m_entries.end()) return CachedImageRef(it->second);  // opened meanwhile by another thread
  auto* image = new CachedImage;
  image->m_file = realPath;
  image->m_colourise = colourise;
  if (given) image->m_given = given;
  image->m_width = width;
  image->m_height = height;
  image->m_mtimeSec = wanted.mtimeSec;
  image->m_mtimeNsec = wanted.mtimeNsec;
  image->m_size = wanted.size;
  Key own = wanted;
  own.file = image->m_file;  // the entry's key lives as long as the entry
  // Until the table holds the pointer nothing else owns the entry, so a throwing insert has to
  // delete it here.
  try {
    m_entries.emplace(own, image);
  } catch (...) {
    delete image;
    throw;
  }
  CachedImageRef ref(image);  // held before a trim could see it unreferenced
  // Only new entries are counted. From an empty table the first trim comes at the 256th; after a
  // trim that leaves 1000 live entries the next comes at 999 more, since 1999 / 2 is 999. The cost
  // of the full scan is thus spread over many opens.
  if (++m_opensSinceTrim >= 256 && m_opensSinceTrim >= m_entries.size() / 2) TrimLocked();
  return ref;
}

// Needs no lock, since the fields it compares are set before the entry enters the table and don't
// change afterwards.
bool CachedImage::Unchanged() const {
  struct stat st {};
  return stat(m_file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<long long>(st.st_mtim.tv_sec) == m_mtimeSec &&
         static_cast<long>(st.st_mtim.tv_nsec) == m_mtimeNsec && static_cast<long long>(st.st_size) == m_size;
}

// Holds the lock through the decode, so two threads can't decode the same entry at once, and other
// calls that need the lock wait meanwhile. The surface returned still belongs to the cache.
cairo_surface_t* ImageCache::PixelsOf(CachedImage& image) {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (image.m_pixels) {
    Touch(image);
    return image.m_pixels;
  }
  if (image.m_failed.load(std::memory_order_relaxed)) return nullptr;
  ++m_decodes;
  cairo_surface_t* pixels = Decode(image.m_file, image.m_width, image.m_height);
  if (!pixels) {
    image.m_failed.store(true, std::memory_order_relaxed);
    return nullptr;
  }
  const size_t bytes = SurfaceBytes(pixels);
  // The image has no pixels yet and so is not in the list; only other entries can be dropped. With
  // a 64 MiB budget, 60 held and 8 incoming, the oldest go until at most 56 remain.
  MakeRoom(bytes, &image);
  image.m_pixels = pixels;
  image.m_bytes = bytes;
  m_bytes += bytes;
  Touch(image);
  return pixels;
}

cairo_surface_t* ImageCache::FindRenderOf(CachedImage& image, uint64_t key) {
  std::lock_guard<std::mutex> guard(m_mutex);
  for (const CachedImage::Render& r : image.m_renders) {
    if (r.key == key) {
      // Using a render counts as painting the image, which keeps its pixels from being dropped
      // early.
      Touch(image);
      return r.surface;
    }
  }
  return nullptr;
}

// Owns `made` from the call on, whatever the outcome: it is stored or destroyed. Callers must go
// on with the returned pointer, because an earlier render under the same key wins over the new
// one.
cairo_surface_t* ImageCache::AddRenderOf(CachedImage& image, uint64_t key, cairo_surface_t* made) {
  if (!made) return nullptr;
  std::lock_guard<std::mutex> guard(m_mutex);
  // Renders live beside the pixels; pixels dropped since they were read
  // take this one with them.
  if (!image.m_pixels) {
    cairo_surface_destroy(made);
    return nullptr;
  }
  for (CachedImage::Render& r : image.m_renders) {
    if (r.key == key) {
      cairo_surface_destroy(made);
      return r.surface;
    }
  }
  const size_t bytes = SurfaceBytes(made);
  // The image itself is exempt, or its pixels and earlier renders could be dropped just before
  // this one is stored beside them.
  MakeRoom(bytes, &image);
  image.m_renders.push_back({key, made});
  image.m_bytes += bytes;
  m_bytes += bytes;
  Touch(image);
  return made;
}

// Moves the entry to the newest end, linking it first if need be. Call it only with the lock held
// and the pixels set, because DropPixels unlinks only entries that have pixels.
void ImageCache::Touch(CachedImage& image) {
  if (m_newest == &image) return;
  Unlink(image);
  image.m_older = m_newest;
  image.m_newer = nullptr;
  if (m_newest) m_newest->m_newer = &image;
  m_newest = &image;
  if (!m_oldest) m_oldest = &image;
}

// Closes the gap between the neighbours and moves either end of the list if the entry was there.
// With A, B, C from oldest to newest, removing C makes B the newest. An entry that isn't linked
// passes through unchanged.
void ImageCache::Unlink(CachedImage& image) {
  if (image.m_newer) image.m_newer->m_older = image.m_older;
  if (image.m_older) image.m_older->m_newer = image.m_newer;
  if (m_newest == &image) m_newest = image.m_older;
  if (m_oldest == &image) m_oldest = image.m_newer;
  image.m_newer = image.m_older = nullptr;
}

// Releases the pixels and renders together and takes their joint size off the total. The entry and
// its header facts stay, so a later Pixels call decodes again.
void ImageCache::DropPixels(CachedImage& image) {
  if (!image.m_pixels) return;
  Unlink(image);
  cairo_surface_destroy(image.m_pixels);
  image.m_pixels = nullptr;
  for (const CachedImage::Render& r : image.m_renders) cairo_surface_destroy(r.surface);
  image.m_renders.clear();
  m_bytes -= image.m_bytes;
  image.m_bytes = 0;
}

void ImageCache::MakeRoom(size_t incoming, const CachedImage* keep) {
  CachedImage* victim = m_oldest;
  while (victim && m_bytes + incoming > m_budget) {
    // Taken before the drop, because Unlink clears the victim's links. The walk ends at the newest
    // entry even if the total is still over budget, as when `keep` alone exceeds it.
    CachedImage* next = victim->m_newer;
    if (victim != keep) DropPixels(*victim);
    victim = next;
  }
}

void ImageCache::SetBudget(size_t bytes) {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_budget = bytes;
  MakeRoom(0, nullptr);
}

size_t ImageCache::GetBudget() const {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_budget;
}

size_t ImageCache::GetPixelBytes() const {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_bytes;
}

size_t ImageCache::GetEntryCount() const {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_entries.size();
}

uint64_t ImageCache::GetDecodeCount() const {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_decodes;
}

void ImageCache::Trim() {
  std::lock_guard<std::mutex> guard(m_mutex);
  TrimLocked();
}

void ImageCache::TrimLocked() {
  m_opensSinceTrim = 0;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    CachedImage* image = it->second;
    // Revived only under this lock (Open), so no reference can appear now.
    if (image->m_refs.load(std::memory_order_acquire) == 0) {
      // Takes the entry out of the list and the byte total first; otherwise neighbours would point
      // at freed memory.
      DropPixels(*image);
      it = m_entries.erase(it);  // first: the key views the entry's path
      delete image;
    } else {
      ++it;
    }
  }
}

}  // namespace qz::draw
