// Releasing a memory device context kept in a member.
#pragma once

#include "win/Gdi.h"

// Deletes the DC in `holder` when there is one, and empties the holder when
// that succeeded.
void DeleteHeldDC(HDC& holder);
