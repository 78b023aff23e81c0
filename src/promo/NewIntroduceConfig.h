// The what's-new configuration's two values, read from its loaded bag: the
// page count ("count") and the page file stem ("imgName").
#pragma once

#include "ui/XParam.h"
#include "win/String.h"

// The page count of `bag` (0 when missing, unreadable or not positive);
// `stem` gets "imgName" when present. Null or rootless bags give 0.
int ReadNewIntroduceValues(IXParam* bag, CString& stem);
