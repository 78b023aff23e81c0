// Skin images for rows: loading into the image holders the style tables,
// group marks and extension data keep, and the process-wide cache that
// loads each skin image path once and keeps it for the library's life.
#pragma once

#include <map>
#include <string>

#include "draw/XImage.h"
#include "frame/ImageHolder.h"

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
