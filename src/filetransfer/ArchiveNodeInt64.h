// Writes a 64-bit field of a record (addresses such as "llListView").
#pragma once

#include "frame/NodeHelpers.h"

// Makes sure the writer's child exists, then stores *value in it as a
// 64-bit integer; returns that write's result (E_POINTER for a null value).
HRESULT ArchiveNodeInt64(XParamNodeWriter& writer, const LONGLONG* value);
