// The host's folders: the executable's folder, the versioned install folder
// named in "OlvLathe.ini", the shared data folder named in
// "DataConfig.ini", and temporary folders. Paths keep the home platform's
// form and end in a separator.
//
// Values read from the ini files go into paths that code is loaded from
// and folders are made in, so they are checked: "Version" must be a plain
// folder name and "data_path_v2" an absolute path without "." or ".."
// parts; any other value counts as empty.
#pragma once

#include "core/HostInterfaces.h"
#include "win/String.h"
#include "win/WinTypes.h"

// The full path of a module; for null, the host executable's path
// (computed once and kept).
CString GetModuleFilePath(HMODULE module);
// The module's path up to and including its last "\\" or "/".
CString GetModuleDirectory(HMODULE module);
// `path` up to and including whichever of its last "\\" and last "/" comes
// later; "" when it has neither.
CString DirectoryOfPath(const CString& path);

// The install folder: the executable's folder, followed by [Common]
// "Version" of its "OlvLathe.ini" and "\\" when that is a plain folder
// name. Computed once.
CString GetInstallDir();
// The install folder for an executable folder `exeDir` (ending in a
// separator), read now.
CString InstallDirFor(const CString& exeDir);

// The shared data folder: [config] "data_path_v2" of
// <common documents>\\OlvLathe\\DataConfig.ini, or <common documents>\\OlvLathe,
// followed by "\\System\\"; created. Computed once.
CString GetDataSystemDir();
// The same for a common documents folder `docs`, read and created now; ""
// when `docs` is empty.
CString DataSystemDirFor(const CString& docs);

// GetInstallDir() + "temp\\", created when missing.
CString GetAppTempFolder();
// With a name: the main frame's folder for it (a failure throws; a null
// frame is E_POINTER), created when `create` is set and it is missing.
// With an empty name: GetAppTempFolder().
CString GetUserTempFolder(IMainFrame* mainFrame, const CString& name, bool create);
