#include "frame/XParamHelpers.h"

#include <cstdint>

#include "frame/ComErrEx.h"
#include "win/Variant.h"

namespace {

IXParam* Checked(IXParam* bag) {
  if (bag == nullptr) _com_issue_error(E_POINTER);
  return bag;
}

HRESULT SetTyped(IXParam* bag, LPCWSTR name, VARTYPE vt, LONGLONG value) {
  Checked(bag);
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  switch (vt) {
    case VT_UINT: v.uintVal = static_cast<UINT>(value); break;
    case VT_I2: v.iVal = static_cast<SHORT>(value); break;
    case VT_BOOL: v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: v.lVal = static_cast<LONG>(value); break;
  }
  return bag->SetValue(name, v);
}

HRESULT SetLongValue(IXParam* bag, LPCWSTR name, LONG value) { return SetTyped(bag, name, VT_I4, value); }

// The value of `name` converted to `vt`; false when missing or refused.
bool ReadAs(IXParam* bag, LPCWSTR name, VARTYPE vt, VARIANT& out) {
  VariantClear(&out);
  return ReadXParamValueAs(Checked(bag), name, vt, &out);
}

LONG ReadLongValue(IXParam* bag, LPCWSTR name) {
  CComVariant v;
  return ReadAs(bag, name, VT_I4, v) ? v.lVal : 0;
}

}  // namespace

HRESULT SetXParamUIMsg(IXParam* bag, UINT msg) { return SetTyped(bag, L"uiMsg", VT_UINT, msg); }
HRESULT SetXParamErase(IXParam* bag, SHORT erase) { return SetTyped(bag, L"Erase", VT_I2, erase); }
HRESULT SetXParamLeft(IXParam* bag, LONG value) { return SetLongValue(bag, L"Left", value); }
HRESULT SetXParamTop(IXParam* bag, LONG value) { return SetLongValue(bag, L"Top", value); }
HRESULT SetXParamWidth(IXParam* bag, LONG value) { return SetLongValue(bag, L"Width", value); }
HRESULT SetXParamHeight(IXParam* bag, LONG value) { return SetLongValue(bag, L"Height", value); }
HRESULT SetXParamStyle(IXParam* bag, LONG value) { return SetLongValue(bag, L"Style", value); }
HRESULT SetXParamItem(IXParam* bag, LONG value) { return SetLongValue(bag, L"Item", value); }
HRESULT SetXParamX(IXParam* bag, LONG value) { return SetLongValue(bag, L"x", value); }
HRESULT SetXParamY(IXParam* bag, LONG value) { return SetLongValue(bag, L"y", value); }
HRESULT SetXParamDoModal(IXParam* bag, bool modal) { return SetTyped(bag, L"DoModal", VT_I2, modal ? -1 : 0); }

HRESULT SetXParamID(IXParam* bag, LPCWSTR id) {
  Checked(bag);
  CComVariant v(id ? id : L"");
  return bag->SetValue(L"ID", v);
}

HRESULT SetXParamWParam(IXParam* bag, WPARAM wParam) {
  return Checked(bag)->SetInt64(L"wParam", static_cast<LONGLONG>(static_cast<ULONGLONG>(wParam)));
}

HRESULT SetXParamLParam(IXParam* bag, LPARAM lParam) {
  return Checked(bag)->SetInt64(L"lParam", static_cast<LONGLONG>(lParam));
}

HRESULT SetXParamEventPointPtr(IXParam* bag, const void* eventPoint) {
  return Checked(bag)->SetInt64(L"EventPointPtr", static_cast<LONGLONG>(reinterpret_cast<intptr_t>(eventPoint)));
}

void SetXParamString(IXParam* bag, LPCWSTR name, LPCWSTR text) { ThrowIfFailed(Checked(bag)->SetString(name, text)); }
void SetXParamLong(IXParam* bag, LPCWSTR name, LONG value) { ThrowIfFailed(SetLongValue(bag, name, value)); }
void SetXParamBool(IXParam* bag, LPCWSTR name, bool value) { ThrowIfFailed(SetTyped(bag, name, VT_BOOL, value)); }

LONG GetXParamLeft(IXParam* bag) { return ReadLongValue(bag, L"Left"); }
LONG GetXParamTop(IXParam* bag) { return ReadLongValue(bag, L"Top"); }
LONG GetXParamWidth(IXParam* bag) { return ReadLongValue(bag, L"Width"); }
LONG GetXParamHeight(IXParam* bag) { return ReadLongValue(bag, L"Height"); }
LONG GetXParamResult(IXParam* bag) { return ReadLongValue(bag, L"Result"); }

void* GetBagPointer(IXParam* bag, LPCWSTR name) {
  if (!bag) return nullptr;
  // Read at full width: an address never goes through 32 bits.
  CComVariant v;
  if (!ReadAs(bag, name, VT_UI8, v)) {
    // A negative VT_I8 (a high address written signed) refuses VT_UI8.
    if (!ReadAs(bag, name, VT_I8, v)) return nullptr;
  }
  return reinterpret_cast<void*>(static_cast<uintptr_t>(v.ullVal));
}

void* GetXParamResultPtr(IXParam* bag) {
  Checked(bag);
  return GetBagPointer(bag, L"ResultPtr");
}

CComPtr<IUIComponent> GetXParamParentComponent(IXParam* bag) {
  CComPtr<IUnknown> entry;
  CComPtr<IUIComponent> parent;
  if (SUCCEEDED(Checked(bag)->GetInterface(L"ParentComponent", &entry)) && entry)
    entry->QueryInterface(__uuidof(IUIComponent), reinterpret_cast<void**>(&parent));
  return parent;
}

IXParamPtr NewXParamPtr() {
  IXParamPtr bag;
  ThrowIfFailed(CreateXParam(&bag));
  if (!bag) _com_issue_error(E_POINTER);
  return bag;
}
