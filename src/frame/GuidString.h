// New unique ids as text.
#pragma once

#include "win/String.h"

// A new GUID in its braced text form ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}").
CString NewGuidString();

namespace frame_detail {
// The text NewGuidString gives when the system cannot make a GUID: random
// bytes in the same shape, from a generator seeded once per process.
CString RandomGuidString();
}  // namespace frame_detail
