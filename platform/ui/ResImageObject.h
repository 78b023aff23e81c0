// An image of the skin for painting: a path (theme-relative or absolute)
// loaded into the drawing library's xImage. Reference counted; made with
// _CreateInstance. Images loaded with `shared` come from a process-wide
// store, so every object naming the same file shares one image object; all
// of them, shared or reloaded, share decoded pixels through the drawing
// library's image cache and decode them only when painted.
#pragma once

#include <memory>
#include <string>

#include "draw/XImage.h"
#include "ui/UIObject.h"

class CResImageObject : public CUIObjectImpl<CResImageObject> {
 public:
  // A new empty object with one reference.
  static CResImageObject* _CreateInstance();

  ULONG AddRef() { return InternalAddRef(); }
  ULONG Release() { return InternalRelease(); }

  // Loads `path` (relative paths are under the theme folder): `colorize`
  // marks an image the skin may tint (IsColorized), `shared` takes it from
  // the image store, `frames` is how many equal frames side by side it
  // holds. Returns the image, or null when the file is missing or not an
  // image. Setting the path already loaded returns the loaded image unless
  // reloading is enabled.
  xImage* SetXImage(LPCWSTR path, BOOL colorize, BOOL shared, int frames);
  // The same with the skin the image belongs to.
  xImage* SetXImage(LONG skinId, LPCWSTR path, BOOL colorize, BOOL shared, int frames);

  // The loaded image; null when nothing is loaded or loading failed.
  xImage* GetXImage() const;
  // The path as it was given.
  LPCWSTR GetImageFile() const { return m_path.c_str(); }
  // The file it was resolved to (empty when it could not be).
  LPCWSTR GetImageFile2() const;
  LONG GetSkinID() const { return m_skinId; }
  BOOL IsColorized() const { return m_colorize; }
  int GetFrameCount() const { return m_frames; }
  // With reloading on, every SetXImage reads the file again (for files that
  // change under the same name, such as portraits), bypassing the store.
  void EnableReload(BOOL enable) { m_reload = enable != FALSE; }
  BOOL IsReloadEnabled() const { return m_reload; }
  // Drops the image and the path.
  void ReleaseResource();

 private:
  CResImageObject() = default;
  // Drops the image (and the resolved file).
  void Drop();
  // One of the two holds the image: the store's, or this object's own (a
  // handle on the drawing library's cache, which knows the resolved file).
  std::shared_ptr<xImage> m_stored;
  mutable xImage m_own;
  std::wstring m_path;
  std::wstring m_file;  // only while no image holds it
  LONG m_skinId = 0;
  BOOL m_colorize = FALSE;
  int m_frames = 1;
  bool m_reload = false;
};

namespace qz::ui {
// How many image files have been opened (their headers read; the pixels are
// decoded on first paint, once per file in the drawing library's cache).
uint64_t GetImageLoadCount();
}  // namespace qz::ui
