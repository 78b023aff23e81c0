// A name a peer offers for a file or folder, made into one file-name
// component that cannot leave the folder it is put in.
#pragma once

#include "win/String.h"

// The last component of `offered` (separators "\\" and "/"), without the
// characters <>:"/\|?* and control characters, trailing dots and blanks
// trimmed; a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with
// any extension, in any case) gets a leading "_". "" when nothing usable is
// left ("", "." and "..").
CString MakeSafeReceivedName(const CString& offered);
