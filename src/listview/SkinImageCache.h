// Skin images for rows: the holder the style tables, group marks and
// extension data keep their images in, and the process-wide cache that
// loads each skin image path once and keeps it for the library's life.
#pragma once

#include <map>
#include <string>

#include "draw/XImage.h"
#include "ui/ResImageObject.h"

// An image object with a loaded flag. It owns its object alone (no copies:
// a copy would share the object and the first holder to go would release
// the image under the other), so it moves but does not copy.
class SkinImageHolder {
 public:
  // A holder with a new, empty image object and the flag clear.
  SkinImageHolder();
  // Releases the image's resource and the object.
  ~SkinImageHolder();
  SkinImageHolder(SkinImageHolder&& other) noexcept;
  SkinImageHolder& operator=(SkinImageHolder&& other) noexcept;
  SkinImageHolder(const SkinImageHolder&) = delete;
  SkinImageHolder& operator=(const SkinImageHolder&) = delete;

  // Marks the holder loaded and loads `path` (see CResImageObject::SetXImage);
  // the image, or null when it could not be loaded.
  xImage* Load(LPCWSTR path, BOOL colorize, BOOL shared, int frames = 1);
  // A fresh holder loaded the way this one was (same skin, file and
  // colorized flag), with the same loaded flag.
  SkinImageHolder CloneImage(BOOL shared) const;
  // Drops the image and the path; the flag is cleared.
  void Reset();

  CResImageObject* Object() const { return m_image; }
  xImage* GetXImage() const { return m_image ? m_image->GetXImage() : nullptr; }
  // The path as it was given ("" when none).
  LPCWSTR GetImageFile() const { return m_image ? m_image->GetImageFile() : L""; }
  bool IsLoaded() const { return m_loaded; }

 private:
  CResImageObject* m_image = nullptr;  // one reference
  bool m_loaded = false;
};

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
  std::map<std::wstring, SkinImageHolder> m_images;
};

// The image for a skin image path, through the process-wide cache.
xImage* GetSkinImage(LPCWSTR path, BOOL flag);
