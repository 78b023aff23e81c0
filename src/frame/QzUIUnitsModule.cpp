/*
 * Defines the one module object, built during static initialization.
 */
#include "frame/QzUIUnitsModule.h"

CQzUIUnitsModule _AtlModule;
