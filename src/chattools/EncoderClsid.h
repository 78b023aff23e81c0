// The image encoder of a MIME type ("image/bmp", "image/jpeg", ...), as the
// capture and the emoticon cache save their pictures.
#pragma once

#include "win/Guid.h"
#include "win/WinTypes.h"

// The CLSID of the first encoder whose MIME type is exactly `mimeType`;
// false (and `clsid` untouched) when there is none or the list cannot be
// read.
bool GetEncoderClsid(LPCWSTR mimeType, CLSID* clsid);
