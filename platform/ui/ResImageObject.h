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
#include "draw/ImageCache.h"
#include "ui/UIObject.h"
#include "win/WinTypes.h"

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
  // reloading is enabled; with reloading, the same path whose file has not
  // changed on disk (same modification time and size) keeps the image it
  // has, and a changed file is opened again.
  xImage* SetXImage(LPCWSTR path, BOOL colorize, BOOL shared, int frames);
  // The same with the skin the image belongs to.
  xImage* SetXImage(LONG skinId, LPCWSTR path, BOOL colorize, BOOL shared, int frames);

  // The loaded image; null when nothing is loaded or loading failed.
  xImage* GetXImage() const;
  // The path as it was given.
  LPCWSTR GetImageFile() const;
  // The file it was resolved to (empty when it could not be).
  LPCWSTR GetImageFile2() const;
  LONG GetSkinID() const { return m_skinId; }
  BOOL IsColorized() const { return m_colorize ? TRUE : FALSE; }
  int GetFrameCount() const { return m_frames; }
  // With reloading on, every SetXImage of a changed file reads it again
  // (for files that change under the same name, such as portraits),
  // bypassing the store.
  void EnableReload(BOOL enable) { m_reload = enable != FALSE; }
  BOOL IsReloadEnabled() const { return m_reload ? TRUE : FALSE; }
  // Drops the image and the path.
  void ReleaseResource();

 private:
  CResImageObject() = default;
  // Drops the image (and the resolved file).
  void Drop();
  // The cached picture behind the image (null when none is held).
  const qz::draw::CachedImage* Picture() const;
  // Keeps `given` and `file` where GetImageFile and GetImageFile2 find
  // them: in the held picture when it names them (the common case: a row
  // costs no path of its own), else here.
  void KeepNames(std::wstring given, const wchar_t* file);

  // The image is this object's own (a handle on the drawing library's
  // cache, which knows the resolved file), or, for `shared` loads, the
  // store's, kept out of line with the given path and resolved file when
  // the picture cannot tell them (nothing loaded, or opened by another
  // spelling): a row's portrait needs none of them.
  LONG m_skinId = 0;  // first: it fits beside the base's count
  mutable xImage m_own;
  struct Extra {
    std::shared_ptr<xImage> stored;
    std::wstring path;  // the given path, when the picture cannot tell it
    std::wstring file;
  };
  std::unique_ptr<Extra> m_extra;
  Extra& ExtraPart();
  int m_frames = 1;
  // The given path is the picture's given path from this character on.
  uint16_t m_pathOffset = 0;
  bool m_colorize = false;
  bool m_reload = false;
};

namespace qz::ui {
// How many image files have been opened (their headers read; the pixels are
// decoded on first paint, once per file in the drawing library's cache).
uint64_t GetImageLoadCount();
}  // namespace qz::ui
