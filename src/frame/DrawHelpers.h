// Drawing conversions and small painting helpers.
#pragma once

#include "draw/XStringFormat.h"
#include "win/Gdi.h"
#include "win/User.h"
#include "win/WinTypes.h"

// Fills `format` (reset to all zeros first) from DrawText flags: centre or
// right alignment, vertical centre or bottom, ellipsis trimming for any
// ellipsis flag, no wrap for a single line without word breaks, no clip.
// The hot-key prefix stays "none".
void MakeStringFormatFromDrawTextFlags(xStringFormat& format, UINT flags);

// 0x00BBGGRR to opaque 0xFFRRGGBB.
constexpr DWORD ColorRefToArgb(COLORREF color) {
  return 0xFF000000u | (static_cast<DWORD>(GetRValue(color)) << 16) | (static_cast<DWORD>(GetGValue(color)) << 8) |
         static_cast<DWORD>(GetBValue(color));
}

// A one-pixel 3D frame just inside `rect`: button face on the top and left,
// button shadow on the bottom and right.
void DrawFrame3D(HDC dc, const RECT& rect);

// A window and where its client area starts inside its window rectangle.
struct ClientOriginOffset {
  HWND hwnd = nullptr;
  POINT offset = {0, 0};
};

// Stores `hwnd` and its client origin's offset from its window rectangle's
// top-left corner; false (offset 0) when the window is not valid.
bool InitClientOriginOffset(ClientOriginOffset& record, HWND hwnd);
