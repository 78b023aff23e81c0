// The GDI+ subset the library uses: images and bitmaps over our own codecs,
// drawing through cairo, the built-in encoders, start-up and shut-down, and
// the few flat calls the library makes directly.
#pragma once

#include "win/GdiPlusGraphics.h"
#include "win/GdiPlusImage.h"
#include "win/GdiPlusTypes.h"

namespace Gdiplus {

struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  VOID* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
  VOID* NotificationHook = nullptr;
  VOID* NotificationUnhook = nullptr;
};

// Counts a start-up and hands out its token. Nothing needs starting here;
// images and drawing work whether or not it was called. Version 1 only, and
// no background-thread hooks (a non-null output with
// SuppressBackgroundThread set gets null hooks).
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Ends the start-up a token stands for; unknown tokens are ignored.
void GdiplusShutdown(ULONG_PTR token);

typedef Graphics GpGraphics;
typedef ImageAttributes GpImageAttributes;

namespace DllExports {

// *graphics = a new Graphics on the DC. InvalidParameter (and a null
// *graphics) for a null out pointer or a DC that is not live.
GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
// Deletes a Graphics from GdipCreateFromHDC; null is InvalidParameter.
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipCreateImageAttributes(GpImageAttributes** imageattr);
// Null is InvalidParameter.
GpStatus GdipDisposeImageAttributes(GpImageAttributes* imageattr);

}  // namespace DllExports

}  // namespace Gdiplus
