// The shell's file icons and the icon functions that draw and free them.
// Icons are made here, not read from disk: each extension gets a page with
// a folded corner in a colour of its own (the same extension in any case
// gives the same picture), and folders a folder. Only the SHGetFileInfoW
// flags callers pass are served.
#pragma once

#include "win/Gdi.h"
#include "win/WinTypes.h"

#define SHGFI_LARGEICON 0x000
#define SHGFI_SMALLICON 0x001
#define SHGFI_USEFILEATTRIBUTES 0x010
#define SHGFI_ICON 0x100

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

struct _SHFILEINFOW {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  WCHAR szDisplayName[MAX_PATH];
  WCHAR szTypeName[80];
};
typedef _SHFILEINFOW SHFILEINFOW;

// With SHGFI_ICON: a new icon for `path` in info->hIcon (16 x 16 with
// SHGFI_SMALLICON, else 32 x 32), which the caller frees with DestroyIcon;
// info->iIcon names the picture (equal for equal pictures). With
// SHGFI_USEFILEATTRIBUTES the path need not exist and `attributes` decides
// (FILE_ATTRIBUTE_DIRECTORY: the folder icon); without it the path is looked
// at. Non-zero on success; 0 (info's icon null) for a null path or info, a
// path that is not there, or flags without SHGFI_ICON.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize, UINT flags);

// Draws the icon's picture at (x, y) scaled to cx x cy (0 with
// DI_DEFAULTSIZE, or 0 x 0 alone: the icon's own size) over what is there,
// within the DC's clip. The step and the flicker-free brush are ignored.
// FALSE for a bad DC or icon, or flags without DI_IMAGE.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags);

// Frees an icon; FALSE for null, an unknown handle or one already freed.
BOOL DestroyIcon(HICON icon);

namespace qz::win {
// The size of an icon's picture; FALSE for a bad handle.
BOOL GetIconSize(HICON icon, SIZE* size);
}  // namespace qz::win
