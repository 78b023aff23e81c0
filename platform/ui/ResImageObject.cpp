/*
 * Resolves a given path to a file and holds the image opened from it, either in its own handle or
 * as a share of an image in a process-wide store. SetXImage decides between keeping the held
 * image, taking a shared one and opening the file; GetXImage then answers from whichever place
 * holds it. The given and resolved names are read back from the cached picture where possible and
 * stored separately only when it cannot supply them.
 */
#include "ui/ResImageObject.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "ui/ThemePath.h"
#include "win/PathMap.h"

namespace {

std::atomic<uint64_t> g_loads{0};

// Decoded images by resolved file (case-folded), kept while someone uses them.
struct ImageStore {
  std::mutex mutex;
  // Weak references, so the store itself keeps no image alive.
  std::unordered_map<std::wstring, std::weak_ptr<xImage>> images;
};
ImageStore& Store() {
  static ImageStore* store = new ImageStore;  // lives to the end of the process
  return *store;
}

// The file through the drawing library's decoded-image cache: its header is
// read now, its pixels when first painted.
std::shared_ptr<xImage> Decode(const std::wstring& file, bool colourise) {
  auto image = std::make_shared<xImage>();
  // Counted before the attempt, so files that fail to open count too.
  ++g_loads;
  if (!image->LoadShared(file.c_str(), colourise)) return nullptr;
  return image;
}

std::shared_ptr<xImage> FromStore(const std::wstring& file, bool colourise) {
  std::wstring key;
  key.reserve(file.size());
  for (wchar_t c : file) key.push_back(qz::paths::IsSeparator(c) ? L'/' : qz::paths::FoldCase(c));
  ImageStore& s = Store();
  // Held through the decode as well, so two threads asking for the same file do not both open it.
  std::lock_guard<std::mutex> guard(s.mutex);
  auto it = s.images.find(key);
  if (it != s.images.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  auto image = Decode(file, colourise);
  if (image) {
    s.images[key] = image;
  } else if (it != s.images.end()) {
    // The entry found had expired and its file no longer loads. The iterator is still valid
    // because nothing was inserted on this path.
    s.images.erase(it);
  }
  return image;
}

}  // namespace

namespace qz::ui {
uint64_t GetImageLoadCount() { return g_loads.load(); }
}  // namespace qz::ui

CResImageObject* CResImageObject::_CreateInstance() {
  auto* object = new CResImageObject;
  object->InternalAddRef();
  return object;
}

xImage* CResImageObject::SetXImage(LPCWSTR path, BOOL colorize, BOOL shared, int frames) {
  return SetXImage(m_skinId, path, colorize, shared, frames);
}

xImage* CResImageObject::SetXImage(LONG skinId, LPCWSTR path, BOOL colorize, BOOL shared, int frames) {
  // Copied first: the caller may pass the pointer from GetImageFile, whose storage can go when the
  // old image is dropped.
  std::wstring given = path ? path : L"";
  const bool wantColour = colorize != FALSE;
  const bool same = !given.empty() && given == GetImageFile() && GetXImage();
  // Must be compared before m_colorize is overwritten below.
  const bool sameLook = same && wantColour == m_colorize;
  m_skinId = skinId;
  m_colorize = wantColour;
  m_frames = frames > 0 ? frames : 1;
  if (same && !m_reload) return GetXImage();

  CString file;
  const bool resolved = !given.empty() && SUCCEEDED(MakeAbsoluteResPath(nullptr, L"", given.c_str(), file));
  // Reloading the same, unchanged file keeps what is held: no header read,
  // no new image (the binding sets portraits again on every change).
  if (sameLook && resolved && m_own.IsShared()) {
    const qz::draw::CachedImage* picture = m_own.SharedPicture();
    if (picture->Usable() && picture->GivenPath() == file.GetString() && picture->Unchanged()) return GetXImage();
  }

  Drop();
  if (m_extra) m_extra->path.clear();
  m_pathOffset = 0;
  if (given.empty()) return nullptr;
  if (!resolved) {
    // Nothing is held after Drop, so the name goes into the extra part and GetImageFile can still
    // report what was asked for.
    KeepNames(std::move(given), L"");
    return nullptr;
  }
  if (shared && !m_reload) {
    ExtraPart().stored = FromStore(file.GetString(), m_colorize);
  } else {
    ++g_loads;
    m_own.LoadShared(file.GetString(), m_colorize);
  }
  KeepNames(std::move(given), file.GetString());
  return GetXImage();
}

CResImageObject::Extra& CResImageObject::ExtraPart() {
  if (!m_extra) m_extra = std::make_unique<Extra>();
  return *m_extra;
}

void CResImageObject::KeepNames(std::wstring given, const wchar_t* file) {
  if (const qz::draw::CachedImage* picture = Picture()) {
    const std::wstring& held = picture->GivenPath();
    const size_t offset = held.size() - given.size();
    // The given path is often the tail of the full one: "img/a.png" in "/skin/img/a.png" is kept
    // as offset 6. It must be the tail, since GetImageFile returns a pointer that runs to the
    // terminator. If the given path is longer, the subtraction wraps, but the size test rejects it
    // first.
    if (held.size() >= given.size() && offset <= UINT16_MAX && held.compare(offset, given.size(), given) == 0) {
      m_pathOffset = static_cast<uint16_t>(offset);
      return;
    }
  } else {
    ExtraPart().file = file;
  }
  Extra& extra = ExtraPart();
  extra.path = std::move(given);  // never empty: an empty path holds nothing
}

const qz::draw::CachedImage* CResImageObject::Picture() const {
  const xImage* image = GetXImage();
  return image ? image->SharedPicture() : nullptr;
}

xImage* CResImageObject::GetXImage() const {
  if (m_extra && m_extra->stored) return m_extra->stored.get();
  return m_own.IsShared() ? &m_own : nullptr;
}

LPCWSTR CResImageObject::GetImageFile() const {
  // A stored path wins over the offset, which applies only when the picture's own path ends with
  // the given one.
  if (m_extra && !m_extra->path.empty()) return m_extra->path.c_str();
  const qz::draw::CachedImage* picture = Picture();
  return picture ? picture->GivenPath().c_str() + m_pathOffset : L"";
}

LPCWSTR CResImageObject::GetImageFile2() const {
  if (const qz::draw::CachedImage* picture = Picture()) return picture->GivenPath().c_str();
  return m_extra ? m_extra->file.c_str() : L"";
}

// Releases only this object's share; a store image used by other objects stays alive. SetXImage
// clears the given path itself after calling this.
void CResImageObject::Drop() {
  m_own = xImage();
  // The resolved file goes with the image; a path of our own stays.
  if (m_extra) {
    m_extra->stored.reset();
    m_extra->file.clear();
  }
}

// Clears the image and names, but the skin id, colour flag, frame count and reload setting stay
// for the next load.
void CResImageObject::ReleaseResource() {
  Drop();
  m_extra.reset();
  m_pathOffset = 0;
}
