// The plug-in module's plain exports, for code linked with the module (a
// host that loads it by name looks them up with GetProcAddress).
#pragma once

#include "frame/UIPluginInterfaces.h"

// The plug-in object, or null when the module failed to set itself up.
extern "C" IUIPlugin* GetOlvUIPlugin();
