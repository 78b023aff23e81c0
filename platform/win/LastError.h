// The per-thread last-error value of the home platform, and the error codes
// the layer's functions set.
#pragma once

#include "win/WinTypes.h"

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_INVALID_FLAGS = 1004;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

// The calling thread's last error.
DWORD GetLastError();

// Sets the calling thread's last error.
void SetLastError(DWORD error);
