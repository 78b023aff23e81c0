// The plug-in's plain export. Later subsystems add their exports beside it.
#include "frame/PluginExports.h"
#include "frame/QzUIUnitsModule.h"
#include "frame/StandardUIPlugin.h"

namespace {
// The plug-in object is built while the library loads, before the host can
// call the export.
[[maybe_unused]] CStandardUIPlugin& g_loadedPlugin = GetStandardUIPlugin();
}  // namespace

// The plug-in object (not reference counted: it lives as long as the
// module), or null when the module object failed to set itself up.
extern "C" IUIPlugin* GetOlvUIPlugin() {
  try {
    if (!_AtlModule.IsReady()) return nullptr;
    return &GetStandardUIPlugin();
  } catch (...) {
    return nullptr;
  }
}
