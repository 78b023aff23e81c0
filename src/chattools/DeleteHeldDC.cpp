/*
 * Frees a memory DC; a failed DeleteDC leaves the handle in place.
 */
#include "chattools/DeleteHeldDC.h"

void DeleteHeldDC(HDC& holder) {
  if (holder != nullptr && ::DeleteDC(holder)) holder = nullptr;
}
