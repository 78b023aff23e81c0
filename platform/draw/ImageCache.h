// Decoded pictures shared by everything that paints them: one decode per
// (file, modification time, colourise flag), reference counted, kept under
// a byte budget with the least recently painted pixels dropped first. A
// file's header is read when it is opened, so its size and whether it is a
// picture are known at once; the pixels wait for the first paint and are
// decoded again when painted after being dropped.
#pragma once

#include <cairo.h>
#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/intrusive_ptr.hpp>

namespace qz::draw {

class ImageCache;

// One opened file: its header's facts and, while cached, its pixels.
class CachedImage {
 public:
  CachedImage(const CachedImage&) = delete;
  CachedImage& operator=(const CachedImage&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The path the file was first opened by, as it was given.
  const std::wstring& GivenPath() const { return m_given; }
  // Whether the file on disk is still the one opened (same modification
  // time and size): one stat, no read. Opening it again would give this
  // entry exactly then.
  bool Unchanged() const;
  // False once decoding has failed (a corrupt file behind a sound header);
  // it is not tried again until the file is opened again.
  bool Usable() const { return !m_failed.load(std::memory_order_relaxed); }
  // The premultiplied pixels, decoded now when not held; null when
  // decoding fails. Valid until the next decode of any image (GUI thread:
  // paint with it at once; cairo keeps its own reference to a source).
  cairo_surface_t* Pixels();
  // Whether the pixels are held now.
  bool HasPixels() const;

  // Pictures made from the pixels (a fill through them at one size, say),
  // kept with them under the same budget and dropped with them. FindRender
  // gives the one made under `key`, null when there is none; AddRender takes
  // `made` over as `key`'s (null when `made` is) and returns it. Pointers
  // are valid as Pixels' are.
  cairo_surface_t* FindRender(uint64_t key);
  cairo_surface_t* AddRender(uint64_t key, cairo_surface_t* made);

  friend void intrusive_ptr_add_ref(CachedImage* image) { image->m_refs.fetch_add(1, std::memory_order_relaxed); }
  // The last reference leaves the entry for the cache to reclaim.
  friend void intrusive_ptr_release(CachedImage* image) { image->m_refs.fetch_sub(1, std::memory_order_acq_rel); }

 private:
  friend class ImageCache;
  CachedImage() = default;
  ~CachedImage();

  std::string m_file;
  std::wstring m_given;
  bool m_colourise = false;
  int m_width = 0;
  int m_height = 0;
  long long m_mtimeSec = 0;
  long m_mtimeNsec = 0;
  long long m_size = 0;
  std::atomic<long> m_refs{0};
  std::atomic<bool> m_failed{false};
  struct Render {
    uint64_t key;
    cairo_surface_t* surface;
  };
  cairo_surface_t* m_pixels = nullptr;  // under the cache's lock
  std::vector<Render> m_renders;        // under the cache's lock; only beside pixels
  size_t m_bytes = 0;                   // of the pixels and renders
  // Least-recently-painted order of the entries holding pixels.
  CachedImage* m_newer = nullptr;
  CachedImage* m_older = nullptr;
};

using CachedImageRef = boost::intrusive_ptr<CachedImage>;

// The process-wide cache. Thread safe; pixels are for the GUI thread.
class ImageCache {
 public:
  static constexpr size_t kDefaultBudget = 64u * 1024 * 1024;

  static ImageCache& Instance();

  // The entry for the image file at `realPath` (a real path, UTF-8): the
  // one already open when the file has not changed since (same
  // modification time and size) and `colourise` matches, else a new one
  // after reading the file's header. Null when the file is missing or its
  // header is no picture within the drawing library's limits. `given` is
  // the path as the caller spelled it (kept for the drawing journal).
  CachedImageRef Open(const std::string& realPath, bool colourise, const wchar_t* given = nullptr);
  // The same for a caller that has just taken the file's stat(2) (`facts`,
  // links followed): the file is not looked at again when its entry is open.
  CachedImageRef Open(const std::string& realPath, const struct stat& facts, bool colourise,
                      const wchar_t* given = nullptr);

  // The most decoded pixels may take (bytes). A smaller budget drops the
  // least recently painted pixels at once. The one picture being painted
  // is kept even when it alone is larger.
  void SetBudget(size_t bytes);
  size_t GetBudget() const;
  // Bytes of pixels (and renders made from them) held now.
  size_t GetPixelBytes() const;
  // Entries open now (referenced or not yet reclaimed).
  size_t GetEntryCount() const;
  // How many decodes have run (tests and statistics).
  uint64_t GetDecodeCount() const;
  // Reclaims the entries nobody references.
  void Trim();

 private:
  friend class CachedImage;
  ImageCache() = default;
  cairo_surface_t* PixelsOf(CachedImage& image);
  cairo_surface_t* FindRenderOf(CachedImage& image, uint64_t key);
  cairo_surface_t* AddRenderOf(CachedImage& image, uint64_t key, cairo_surface_t* made);
  void Touch(CachedImage& image);
  void Unlink(CachedImage& image);
  void DropPixels(CachedImage& image);
  // Drops the oldest pixels (never `keep`'s) until `incoming` more fit.
  void MakeRoom(size_t incoming, const CachedImage* keep);
  void TrimLocked();

  // What tells one opened file from another. An entry's key views its own
  // m_file; a lookup's views the caller's path.
  struct Key {
    std::string_view file;
    long long mtimeSec;
    long mtimeNsec;
    long long size;
    bool colourise;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const noexcept;
  };

  mutable std::mutex m_mutex;
  std::unordered_map<Key, CachedImage*, KeyHash> m_entries;
  CachedImage* m_newest = nullptr;
  CachedImage* m_oldest = nullptr;
  size_t m_budget = kDefaultBudget;
  size_t m_bytes = 0;
  uint64_t m_decodes = 0;
  size_t m_opensSinceTrim = 0;
};

}  // namespace qz::draw
