// Skin images for rows: loading into the image holders the style tables,
// group marks and extension data keep, and the process-wide cache that
// loads each skin image path once and keeps it for the library's life.
#pragma once

#include <map>
#include <string>

#include "draw/XImage.h"
#include "frame/ImageHolder.h"
#include "listview/PooledText.h"

// Marks `holder` loaded and loads `path` into it (see
// CResImageObject::SetXImage); the image, or null when it could not be
// loaded.
xImage* LoadHeldImage(ImageHolder& holder, LPCWSTR path, BOOL colorize, BOOL shared, int frames = 1);
// Loads into `to` what `from` holds (same skin, file and colorized flag)
// and copies its loaded flag; `to` keeps an object of its own.
void CopyHeldImage(const ImageHolder& from, ImageHolder& to, BOOL shared);
// The held image (null when none).
xImage* HeldImage(const ImageHolder& holder);
// The held image's path as it was given ("" when none).
LPCWSTR HeldImageFile(const ImageHolder& holder);

// A row's portrait: set again on every change of the row, and most rows of
// a long list are never drawn, so a path set is opened only when the image
// is first asked for (drawn, measured or read back), as LoadHeldImage would
// have opened it then. GUI thread, as the rows are.
class PortraitHolder {
 public:
  PortraitHolder() = default;
  PortraitHolder(const PortraitHolder&) = delete;
  PortraitHolder& operator=(const PortraitHolder&) = delete;

  // Keeps `path` (null or empty: no image) to be loaded on first use.
  void LoadOnUse(LPCWSTR path, BOOL colorize, BOOL shared, int frames = 1);
  // Loads now, dropping what waited.
  xImage* Load(LPCWSTR path, BOOL colorize, BOOL shared, int frames = 1);
  // The image, loading what waited first (null when none).
  xImage* Image() const;
  // The path as it was last given ("" when none).
  LPCWSTR File() const;
  // The image object, for settings that do not read the image.
  CResImageObject* Object() const { return m_holder.Get(); }

 private:
  void Settle() const;

  mutable ImageHolder m_holder;
  mutable qz::rows::PooledText m_waiting;
  mutable bool m_hasWaiting = false;
  bool m_colorize = false;
  bool m_shared = false;
  int m_frames = 1;
};

inline xImage* LoadHeldImage(PortraitHolder& holder, LPCWSTR path, BOOL colorize, BOOL shared, int frames = 1) {
  return holder.Load(path, colorize, shared, frames);
}
inline xImage* HeldImage(const PortraitHolder& holder) { return holder.Image(); }
inline LPCWSTR HeldImageFile(const PortraitHolder& holder) { return holder.File(); }

// The cache behind GetSkinImage: path (exact text) to holder. GUI thread.
class SkinImageCache {
 public:
  // The process-wide cache.
  static SkinImageCache& Instance();

  // The image for `path`: loaded on the first lookup of the path (`shared`
  // as for CResImageObject::SetXImage) and kept; later lookups return it
  // whatever their flag. A path that fails to load is kept as missing (null)
  // and not tried again. Null for a null or empty path.
  xImage* Get(LPCWSTR path, BOOL shared);
  // How many paths are held.
  size_t GetCount() const { return m_images.size(); }

 private:
  SkinImageCache() = default;
  // The holders stay where they were made: a holder is not copied, so no
  // second owner can release the image under the cache.
  std::map<std::wstring, ImageHolder> m_images;
};

// The image for a skin image path, through the process-wide cache.
xImage* GetSkinImage(LPCWSTR path, BOOL flag);
