// Setting and reading component properties by name or by the framework's
// global ids. Each finds the component's IUIProperty by a run-time cast and
// gives 0x80030057 when there is none; otherwise the property's result.
#pragma once

#include "ui/UIInterfaces.h"
#include "win/WinTypes.h"

// By name, as VT_I4, VT_BOOL (-1 / 0) and VT_BSTR.
HRESULT SetUIPropertyLong(IUIComponent* component, LPCWSTR name, LONG value);
HRESULT SetUIPropertyBool(IUIComponent* component, LPCWSTR name, bool value);
HRESULT SetUIPropertyString(IUIComponent* component, LPCWSTR name, LPCWSTR value);

// By global property id, as VT_I2, VT_I4, VT_BOOL and VT_BSTR.
HRESULT SetUIGlobalPropShort(IUIComponent* component, LONG id, SHORT value);
HRESULT SetUIGlobalPropLong(IUIComponent* component, LONG id, LONG value);
HRESULT SetUIGlobalPropBool(IUIComponent* component, LONG id, bool value);
HRESULT SetUIGlobalPropString(IUIComponent* component, LONG id, LPCWSTR value);
// The same as SetUIGlobalPropString.
HRESULT SetComponentPropertyById(IUIComponent* component, LONG id, LPCWSTR value);

// The property `name` as an int; `defaultValue` when the component has no
// properties, the name is missing or the value is not a number. Never
// throws.
int GetUIPropertyInt(IUIComponent* component, LPCWSTR name, int defaultValue);
