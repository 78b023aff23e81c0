// The plug-in module's module object: the module's lock count and the
// critical section for its static data, built when the module loads.
#pragma once

#include "win/AtlBase.h"

class CQzUIUnitsModule : public CAtlDllModuleT<CQzUIUnitsModule> {
 public:
  // Whether the module object set itself up; the plug-in's entry refuses
  // to hand anything out when it did not.
  bool IsReady() { return DllMain(kProcessAttach, nullptr) != FALSE; }

 private:
  static constexpr DWORD kProcessAttach = 1;
};

extern CQzUIUnitsModule _AtlModule;
