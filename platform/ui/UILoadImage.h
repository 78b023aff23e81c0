// Images of the theme loaded as Win32 images: the framework's wrapper of
// LoadImageW that takes theme-relative paths.
#pragma once

#include "win/User.h"

// LoadImageW for `path`, which is taken under the theme folder unless it is
// absolute; the other arguments pass through (so only IMAGE_BITMAP with
// LR_LOADFROMFILE loads here). Null for a null or empty path, an unset
// theme folder with a relative path, or whatever LoadImageW refuses.
HANDLE UILoadImage(HINSTANCE instance, LPCWSTR path, UINT type, int cx, int cy, UINT flags);
