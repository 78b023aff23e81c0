// Saving what a peer offers: Save into the default receive folder (asking
// only when there is none), Save As into a chosen place, the unsafe-item
// confirmations, unique targets that never overwrite, the owner window of a
// transfer's dialogs, and opening a received item. Every join takes the
// offered name through MakeSafeReceivedName; a target that cannot be made
// safe, numbered or kept under the path limit is not accepted.
#pragma once

#include <functional>

#include "core/TransferInterfaces.h"
#include "win/String.h"

class CFileTransferContext;

// Five parts of a path, as the runtime's splitter gives them.
struct PathParts {
  CString drive, directory, title, extension, name;
};
PathParts SplitPathParts(const CString& path);
// The drive and directory of a path (ending in a separator).
CString GetFolderOfPath(const CString& path);

// A free target in `folder` for `name` (already safe): the name itself, else
// "title(n).ext" for n = 1.. 65535. A target is taken when it exists (unless
// `allowOverwrite`) or when it with SuspiciousFileSuffix exists. "" when
// every candidate is taken or none fits the path limit.
CString MakeUniqueFilePath(const CString& folder, const CString& name, bool allowOverwrite);
CString MakeUniqueFilePathFromFull(const CString& fullPath, bool allowOverwrite);
// The folder itself when missing or empty, else the first missing
// "folder(n)", created; "" on failure.
CString MakeUniqueFolderPath(const CString& folder);
// Calls `visit(directory, entry)` for every entry under `root` (breadth
// first; "." and ".." skipped) until it answers false.
void WalkDirectory(const CString& root, const CString& pattern, bool recursive,
                   const std::function<bool(const CString&, const CString&)>& visit);

// The window of the chat the session belongs to; 0 when not found.
HWND GetFileSessionOwnerWindow(IFileTransferSession* session);
HWND GetOfflineSessionOwnerWindow(IOfflineFileSession* session);
HWND GetFolderSessionOwnerWindow(IFolderTransferSession* session);
CString GetFileSessionPeerId(IFileTransferSession* session);
HWND GetTransferOwnerWindow(CFileTransferContext* ctx);

// Whether to go on with an offer the host marks unsafe.
bool ConfirmUnsafeFileRecv(HWND owner, const CString& name);
bool ConfirmUnsafeFolderRecv(HWND owner, const CString& name, IFolderTransferSession* session);

// The save flows of a waiting receive.
void SaveReceived(CFileTransferContext* ctx);
void SaveReceivedAs(CFileTransferContext* ctx);

// Opens a received file (the system's Open With when no program takes it);
// a folder shows its failed files.
void OpenReceivedItem(CFileTransferContext* ctx);
// The failed-files list of a folder transfer.
void ShowFailedFilesDialog(CFileTransferContext* ctx);
