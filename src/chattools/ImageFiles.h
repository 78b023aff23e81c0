// Saving GDI+ images in a format by number, and the grey copies the
// shortcut box shows for disabled items.
#pragma once

#include "win/GdiPlusImage.h"

// Format numbers of SaveImageWithFormat.
enum SaveImageFormat { SAVE_IMAGE_BMP = 0, SAVE_IMAGE_JPEG = 1, SAVE_IMAGE_GIF = 2, SAVE_IMAGE_PNG = 3 };

// Saves `image` to `path` in `format` (0 BMP, 1 JPEG, 2 GIF, 3 PNG) with
// quality 100; false for another format, a null image or path, or a
// failed save.
bool SaveImageWithFormat(Gdiplus::Image* image, LPCWSTR path, int format);

// Writes a grey copy of the image file `source` to `grey`: each colour
// 0.3 red + 0.59 green + 0.11 blue, alpha kept, scaled to `width` x
// `height` (0 keeps that side), in `format`.
bool MakeGreyImage(LPCWSTR source, LPCWSTR grey, UINT width, UINT height, int format);
