// The version of the home system the library believes it runs on. Windows 7
// (6.1) unless a test or the host sets another, so that code written for
// older systems can be run through its other branches.
#pragma once

#include "win/WinTypes.h"

struct _OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
typedef _OSVERSIONINFOW OSVERSIONINFOW;
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Fills the version; FALSE (ERROR_INVALID_PARAMETER) when `info` is null or
// its size field is not sizeof(OSVERSIONINFOW).
BOOL GetVersionExW(LPOSVERSIONINFOW info);

namespace qz::os {

// Sets the version GetVersionExW reports; SetVersion(6, 1, 7601) is the
// default. Safe from any thread.
void SetVersion(DWORD major, DWORD minor, DWORD build);
void ResetVersion();

}  // namespace qz::os
