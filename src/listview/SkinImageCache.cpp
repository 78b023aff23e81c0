#include "listview/SkinImageCache.h"

xImage* LoadHeldImage(ImageHolder& holder, LPCWSTR path, BOOL colorize, BOOL shared, int frames) {
  if (!holder.Get() && !holder.Recreate()) return nullptr;
  holder.m_loaded = true;
  return holder->SetXImage(path, colorize, shared, frames);
}

void CopyHeldImage(const ImageHolder& from, ImageHolder& to, BOOL shared) {
  if (!to.Get() && !to.Recreate()) return;
  to.m_loaded = from.m_loaded;
  CResImageObject* source = from.Get();
  if (!source) return;
  LPCWSTR file = source->GetImageFile2();
  if (!file || !*file) file = source->GetImageFile();
  if (file && *file) to->SetXImage(source->GetSkinID(), file, source->IsColorized(), shared, source->GetFrameCount());
}

xImage* HeldImage(const ImageHolder& holder) { return holder.Get() ? holder->GetXImage() : nullptr; }

LPCWSTR HeldImageFile(const ImageHolder& holder) { return holder.Get() ? holder->GetImageFile() : L""; }

SkinImageCache& SkinImageCache::Instance() {
  static SkinImageCache cache;
  return cache;
}

xImage* SkinImageCache::Get(LPCWSTR path, BOOL shared) {
  if (!path || !*path) return nullptr;
  auto [it, added] = m_images.try_emplace(path);
  if (added) LoadHeldImage(it->second, path, FALSE, shared, 1);
  return HeldImage(it->second);
}

xImage* GetSkinImage(LPCWSTR path, BOOL flag) { return SkinImageCache::Instance().Get(path, flag); }
