// Dropped-file lists (HDROP): the block that CF_HDROP data and WM_DROPFILES
// carry, reading it, and the window style that asks for WM_DROPFILES.
#pragma once

#include <string>
#include <vector>

#include "win/Ole.h"
#include "win/WinTypes.h"

// The head of an HDROP block: the names follow at byte offset `pFiles`, each
// NUL-terminated, the list ended by an empty name. Names are WCHAR strings
// when `fWide` is set (the only kind made or read here).
struct _DROPFILES {
  DWORD pFiles;
  POINT pt;    // the drop point, client coordinates of the receiving window
  BOOL fNC;    // the point lies outside the client area
  BOOL fWide;
};
typedef _DROPFILES DROPFILES;
typedef DROPFILES* LPDROPFILES;

// With iFile 0xFFFFFFFF: the number of names. Otherwise for name iFile: with
// a null buffer its length in characters (NUL excluded); with a buffer of
// `cch` characters the name copied, cut to cch - 1 characters and always
// terminated, returning the characters copied. 0 for an index out of range,
// cch 0, or a handle that is not a well-formed wide HDROP block.
UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch);
// Frees the block (the receiver of WM_DROPFILES calls this).
void DragFinish(HDROP hDrop);
// Sets or clears WS_EX_ACCEPTFILES: a window with it and no registered OLE
// drop target gets dropped files as WM_DROPFILES (wParam: the HDROP).
void DragAcceptFiles(HWND hwnd, BOOL fAccept);

namespace qz::win::dnd {

// A new HDROP block holding `files` in order, the point and the non-client
// flag; freed with DragFinish or GlobalFree. Null (ERROR_INVALID_PARAMETER)
// when a name is empty or holds a NUL, which the list form cannot carry.
HDROP MakeHDrop(const std::vector<std::wstring>& files, POINT pt = {}, BOOL nonClient = FALSE);

// A data object offering the files as CF_HDROP in a global block
// (TYMED_HGLOBAL, aspect DVASPECT_CONTENT or 0, index -1 or 0); each GetData
// makes a new block that the caller releases with ReleaseStgMedium.
// E_INVALIDARG for a null out pointer or names MakeHDrop refuses.
HRESULT CreateFileDataObject(const std::vector<std::wstring>& files, IDataObject** ppDataObject);

}  // namespace qz::win::dnd
