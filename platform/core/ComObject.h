// The core's and the host's reference-counted objects use the common base.
#pragma once

#include "win/ComObject.h"

namespace qz::core {

using ::qz::com::ComObject;
using ::qz::com::MakeComObject;

}  // namespace qz::core
