// Where received files go: the remembered save folder, the default receive
// folder, the documents folder, and the guard that keeps the process's
// current directory across a dialog.
#pragma once

#include "win/String.h"

// Appended to a save target to form the second name a taken target is also
// tested for.
inline constexpr const wchar_t SuspiciousFileSuffix[] = L".Olvzin接收的可疑文件";

// Saves the current directory and puts it back (unless it was empty).
class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard();
  ~CurrentDirectoryGuard();
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  CString m_saved;
};

// The folder a save dialog starts in: the remembered one while it exists,
// else the desktop; always ending in exactly one "\\".
CString GetLastSaveFolder();
// Remembers the folder part of a chosen path ("" for a path without one).
void RememberSaveFolder(const CString& chosenPath);
// The text before the last "\\", else before the last "/", else "".
CString GetDirectoryPart(const CString& path);
// Leaves an existing path; anything else becomes the desktop folder.
void UseDesktopIfMissing(CString& path);
// Exactly "." or "..".
bool IsDotOrDotDot(LPCWSTR name);

// The user's documents folder ending in "\\"; "" when it cannot be had.
CString GetDocumentsFolder();
// The default receive folder: true when one is set (it may not exist).
bool GetDefaultRecvFolder(CString& folder);
// Makes `folder` the default receive folder; false when it cannot be stored.
bool SetDefaultRecvFolder(const CString& folder);
