// File and bag helpers the transfer states and the save actions share.
#pragma once

#include <vector>

#include "core/TransferInterfaces.h"
#include "frame/CoreAccess.h"
#include "ui/XParam.h"
#include "win/ShellFolders.h"
#include "win/String.h"

class CFileTransferContext;

// The host's file-receive settings; null when they cannot be made.
IFileRecvSettingPtr RecvSettings();

// Whether the row's transfer is a folder.
bool IsFolder(CFileTransferContext* ctx);
// Whether every file of the row's folder arrived; a row without its folder
// session counts as complete.
bool AllFilesReceived(CFileTransferContext* ctx);

// Opens a file-manager window on `path` with the item selected. False when
// the path is not there, holds a quote (it could not be quoted safely on
// the command line) or nothing started.
bool ShowFileInExplorer(const CString& path);
// A received folder opens itself; a file is shown in its folder. Results
// are ignored.
void OpenTransferredFile(CFileTransferContext* ctx);
// Deletes a file, or a folder with everything in it (no question, no
// recycle bin). True when it went.
bool DeleteTransferredPath(const CString& path);

// The 32-bit value of a bag's root into *out, read under the bag's lock.
// E_POINTER for a null bag; otherwise the root lookup's result.
HRESULT ReadXParamRootValue(IXParam* bag, DWORD* out);
// A new core bag whose root is one unnamed long `value`; the core's or the
// bag's failure otherwise.
HRESULT TryMakeLongXParam(IXParamPtr& out, LONG value);
// A file dialog's filter written with "|" between its parts: `filter`
// keeps its text up to the first part, and the result holds every part
// NUL-terminated, the list ending in an empty one.
std::vector<WCHAR> SplitFilterString(CString& filter);
// Frees an item list of the shell's allocator; nothing when it cannot be had.
void FreeShellItemIDList(LPITEMIDLIST list);
// `path` with "\\" added unless it is empty or already ends in a separator.
CString AppendPathSeparator(const CString& path);
