#include "frame/ImageHolder.h"

ImageHolder::ImageHolder() : m_image(CResImageObject::_CreateInstance()) {}

ImageHolder::~ImageHolder() { Drop(); }

void ImageHolder::Drop() {
  if (m_image) {
    m_image->ReleaseResource();
    m_image->Release();
    m_image = nullptr;
  }
  m_loaded = false;
}

bool ImageHolder::Recreate() {
  Drop();
  m_image = CResImageObject::_CreateInstance();
  return m_image != nullptr;
}
