// The IM utility library's per-user text settings (the screen capture's
// text tool keeps its font and colour there), kept in the host's settings
// store under "IMConfig." + key.
#pragma once

#include "win/String.h"

// The text stored under `key`, or `defaultValue` when there is none (or no
// settings store).
CString IMCU_GetConfig(LPCWSTR key, LPCWSTR defaultValue);
// Stores `value` under `key` and commits the store; FALSE when there is no
// store or it refuses.
BOOL IMCU_SetConfig(LPCWSTR key, LPCWSTR value);
