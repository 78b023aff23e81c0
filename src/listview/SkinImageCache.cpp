/*
 * Loads skin images into holders, at once or when a portrait is first asked for, and keeps one
 * holder for each path looked up. A waiting portrait's path and settings stay in the holder until
 * Image() runs Settle(), which passes them to LoadHeldImage(). A cache lookup loads only when it
 * adds the path.
 */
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
  // The second file name wins when it is not empty. With neither name set, `to` keeps its image,
  // though its loaded flag is already copied.
  LPCWSTR file = source->GetImageFile2();
  if (!file || !*file) file = source->GetImageFile();
  if (file && *file) to->SetXImage(source->GetSkinID(), file, source->IsColorized(), shared, source->GetFrameCount());
}

xImage* HeldImage(const ImageHolder& holder) { return holder.Get() ? holder->GetXImage() : nullptr; }

LPCWSTR HeldImageFile(const ImageHolder& holder) { return holder.Get() ? holder->GetImageFile() : L""; }

void PortraitHolder::LoadOnUse(LPCWSTR path, BOOL colorize, BOOL shared, int frames) {
  m_waiting = path ? path : L"";
  m_hasWaiting = true;
  m_colorize = colorize != FALSE;
  m_shared = shared != FALSE;
  m_frames = frames;
}

xImage* PortraitHolder::Load(LPCWSTR path, BOOL colorize, BOOL shared, int frames) {
  m_hasWaiting = false;
  m_waiting = L"";
  return LoadHeldImage(m_holder, path, colorize, shared, frames);
}

void PortraitHolder::Settle() const {
  if (!m_hasWaiting) return;
  // Cleared before loading, so a failed load is not repeated by every later Image() call.
  m_hasWaiting = false;
  const qz::rows::PooledText path = std::move(m_waiting);
  LoadHeldImage(m_holder, path.GetString(), m_colorize, m_shared, m_frames);
}

xImage* PortraitHolder::Image() const {
  Settle();
  return HeldImage(m_holder);
}

LPCWSTR PortraitHolder::File() const { return m_hasWaiting ? m_waiting.GetString() : HeldImageFile(m_holder); }

SkinImageCache& SkinImageCache::Instance() {
  static SkinImageCache cache;
  return cache;
}

xImage* SkinImageCache::Get(LPCWSTR path, BOOL shared) {
  if (!path || !*path) return nullptr;
  auto [it, added] = m_images.try_emplace(path);
  // Asking twice for one path loads once: the second try_emplace finds the entry and adds nothing,
  // even if the first load gave null.
  if (added) LoadHeldImage(it->second, path, FALSE, shared, 1);
  return HeldImage(it->second);
}

xImage* GetSkinImage(LPCWSTR path, BOOL flag) { return SkinImageCache::Instance().Get(path, flag); }
