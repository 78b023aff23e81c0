#include "listview/SkinImageCache.h"

#include <utility>

SkinImageHolder::SkinImageHolder() : m_image(CResImageObject::_CreateInstance()) {}

SkinImageHolder::~SkinImageHolder() {
  if (m_image) {
    m_image->ReleaseResource();
    m_image->Release();
  }
}

SkinImageHolder::SkinImageHolder(SkinImageHolder&& other) noexcept
    : m_image(std::exchange(other.m_image, nullptr)), m_loaded(std::exchange(other.m_loaded, false)) {}

SkinImageHolder& SkinImageHolder::operator=(SkinImageHolder&& other) noexcept {
  if (this != &other) {
    SkinImageHolder gone(std::move(*this));
    m_image = std::exchange(other.m_image, nullptr);
    m_loaded = std::exchange(other.m_loaded, false);
  }
  return *this;
}

xImage* SkinImageHolder::Load(LPCWSTR path, BOOL colorize, BOOL shared, int frames) {
  if (!m_image) m_image = CResImageObject::_CreateInstance();
  m_loaded = true;
  return m_image->SetXImage(path, colorize, shared, frames);
}

SkinImageHolder SkinImageHolder::CloneImage(BOOL shared) const {
  SkinImageHolder copy;
  copy.m_loaded = m_loaded;
  if (!m_image || !copy.m_image) return copy;
  LPCWSTR file = m_image->GetImageFile2();
  if (!file || !*file) file = m_image->GetImageFile();
  if (file && *file) {
    copy.m_image->SetXImage(m_image->GetSkinID(), file, m_image->IsColorized(), shared, m_image->GetFrameCount());
  }
  return copy;
}

void SkinImageHolder::Reset() {
  if (m_image) m_image->ReleaseResource();
  m_loaded = false;
}

SkinImageCache& SkinImageCache::Instance() {
  static SkinImageCache cache;
  return cache;
}

xImage* SkinImageCache::Get(LPCWSTR path, BOOL shared) {
  if (!path || !*path) return nullptr;
  auto it = m_images.find(path);
  if (it == m_images.end()) {
    SkinImageHolder holder;
    holder.Load(path, FALSE, shared, 1);
    it = m_images.emplace(path, std::move(holder)).first;
  }
  return it->second.GetXImage();
}

xImage* GetSkinImage(LPCWSTR path, BOOL flag) { return SkinImageCache::Instance().Get(path, flag); }
