// Holds one skin image object for the life of its owner.
#pragma once

#include "ui/ResImageObject.h"

class ImageHolder {
 public:
  // Holds a new empty image object.
  ImageHolder();
  // Releases the image's resource and the object.
  ~ImageHolder();
  ImageHolder(const ImageHolder&) = delete;
  ImageHolder& operator=(const ImageHolder&) = delete;

  // Replaces the held object with a new empty one (the old one's resource is
  // released); false when none could be made (nothing is held then).
  bool Recreate();

  // The held object (null only after a failed Recreate).
  CResImageObject* Get() const { return m_image; }
  CResImageObject* operator->() const { return m_image; }

  // Set by the owner once the image is loaded.
  bool m_loaded = false;

 private:
  void Drop();
  CResImageObject* m_image = nullptr;
};
