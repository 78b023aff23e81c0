// Typed reads and writes of named bag values. Writers and readers raise
// _com_error(E_POINTER) on a null bag; a reader whose value is missing or
// not convertible gives 0 or null and never throws otherwise.
#pragma once

#include "frame/CoreAccess.h"
#include "ui/UIInterfaces.h"
#include "ui/XParam.h"
#include "win/ComPtr.h"
#include "win/String.h"

// "uiMsg" as VT_UINT.
HRESULT SetXParamUIMsg(IXParam* bag, UINT msg);
// "Erase" as VT_I2.
HRESULT SetXParamErase(IXParam* bag, SHORT erase);
// "Left", "Top", "Width", "Height", "Style", "Item", "x", "y" as VT_I4.
HRESULT SetXParamLeft(IXParam* bag, LONG value);
HRESULT SetXParamTop(IXParam* bag, LONG value);
HRESULT SetXParamWidth(IXParam* bag, LONG value);
HRESULT SetXParamHeight(IXParam* bag, LONG value);
HRESULT SetXParamStyle(IXParam* bag, LONG value);
HRESULT SetXParamItem(IXParam* bag, LONG value);
HRESULT SetXParamX(IXParam* bag, LONG value);
HRESULT SetXParamY(IXParam* bag, LONG value);
// "DoModal" as VT_I2: -1 modal, 0 not.
HRESULT SetXParamDoModal(IXParam* bag, bool modal);
// "ID" as VT_BSTR.
HRESULT SetXParamID(IXParam* bag, LPCWSTR id);
// "wParam" as a 64-bit integer, zero-extended.
HRESULT SetXParamWParam(IXParam* bag, WPARAM wParam);
// "lParam" as a 64-bit integer, sign-extended.
HRESULT SetXParamLParam(IXParam* bag, LPARAM lParam);
// "EventPointPtr": the event receiver's address as a 64-bit integer.
HRESULT SetXParamEventPointPtr(IXParam* bag, const void* eventPoint);
// Any name as text, as a long (VT_I4) or as a bool (VT_BOOL); a failure
// throws.
void SetXParamString(IXParam* bag, LPCWSTR name, LPCWSTR text);
void SetXParamLong(IXParam* bag, LPCWSTR name, LONG value);
void SetXParamBool(IXParam* bag, LPCWSTR name, bool value);

// "Left", "Top", "Width", "Height", "Result" as longs; 0 when missing or
// not a number.
LONG GetXParamLeft(IXParam* bag);
LONG GetXParamTop(IXParam* bag);
LONG GetXParamWidth(IXParam* bag);
LONG GetXParamHeight(IXParam* bag);
LONG GetXParamResult(IXParam* bag);
// "ResultPtr" as an address (the full pointer width); null when missing.
void* GetXParamResultPtr(IXParam* bag);
// The address held under `name` (any integer form, never narrowed); null
// when the bag or the entry is missing.
void* GetBagPointer(IXParam* bag, LPCWSTR name);

// The component under "ParentComponent"; empty when there is none.
CComPtr<IUIComponent> GetXParamParentComponent(IXParam* bag);

// A new empty bag made by the framework; throws on failure.
IXParamPtr NewXParamPtr();
