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
  ++g_loads;
  if (!image->LoadShared(file.c_str(), colourise)) return nullptr;
  return image;
}

std::shared_ptr<xImage> FromStore(const std::wstring& file, bool colourise) {
  std::wstring key;
  key.reserve(file.size());
  for (wchar_t c : file) key.push_back(qz::paths::IsSeparator(c) ? L'/' : qz::paths::FoldCase(c));
  ImageStore& s = Store();
  std::lock_guard<std::mutex> guard(s.mutex);
  auto it = s.images.find(key);
  if (it != s.images.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  auto image = Decode(file, colourise);
  if (image) {
    s.images[key] = image;
  } else if (it != s.images.end()) {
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
  std::wstring given = path ? path : L"";
  bool same = !given.empty() && given == m_path && GetXImage();
  m_skinId = skinId;
  m_colorize = colorize != FALSE;
  m_frames = frames > 0 ? frames : 1;
  if (same && !m_reload) return GetXImage();

  m_path = std::move(given);
  Drop();
  if (m_path.empty()) return nullptr;
  CString file;
  if (FAILED(MakeAbsoluteResPath(nullptr, L"", m_path.c_str(), file))) return nullptr;
  if (shared && !m_reload) {
    m_stored = FromStore(file.GetString(), m_colorize);
  } else {
    ++g_loads;
    m_own.LoadShared(file.GetString(), m_colorize);
  }
  if (!GetXImage()) m_file = file.GetString();
  return GetXImage();
}

xImage* CResImageObject::GetXImage() const {
  if (m_stored) return m_stored.get();
  return m_own.IsShared() ? &m_own : nullptr;
}

LPCWSTR CResImageObject::GetImageFile2() const {
  const xImage* image = GetXImage();
  if (image && image->SharedPicture()) return image->SharedPicture()->GivenPath().c_str();
  return m_file.c_str();
}

void CResImageObject::Drop() {
  m_stored.reset();
  m_own = xImage();
  m_file.clear();
}

void CResImageObject::ReleaseResource() {
  Drop();
  m_path.clear();
}
