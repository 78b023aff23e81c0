/*
 * Answers version queries from three process-wide atomics that start at 6.1 build 7601 and that a
 * test or the host can replace.
 */
#include "win/OsVersion.h"

#include <atomic>
#include <cstring>

#include "win/LastError.h"

namespace {

constexpr DWORD kDefaultMajor = 6, kDefaultMinor = 1, kDefaultBuild = 7601;
std::atomic<DWORD> g_major{kDefaultMajor}, g_minor{kDefaultMinor}, g_build{kDefaultBuild};

}  // namespace

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  // The caller sets the size field before the call; on a mismatch no field is written.
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->dwMajorVersion = g_major.load();
  info->dwMinorVersion = g_minor.load();
  info->dwBuildNumber = g_build.load();
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  // The text stays empty whichever version is set.
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  return TRUE;
}

namespace qz::os {

void SetVersion(DWORD major, DWORD minor, DWORD build) {
  g_major = major;
  g_minor = minor;
  g_build = build;
}

void ResetVersion() { SetVersion(kDefaultMajor, kDefaultMinor, kDefaultBuild); }

}  // namespace qz::os
