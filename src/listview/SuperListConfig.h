// The list view's settings interface ("IID.QzUI.SuperListConfig"): a bag the
// host may load from an XML file and read back. The view itself never reads
// it.
#pragma once

#include "ui/UIObject.h"
#include "ui/XParam.h"

inline constexpr const wchar_t* IID_QzUI_SuperListConfig = L"IID.QzUI.SuperListConfig";

// Operations in this order after the three IUIObject ones.
struct ISuperListConfig : IUIObject {
  // Empties the settings bag (making it on first use) and fills it from the
  // XML file `path`; 0x80030057 for a null path, else the read's result.
  virtual HRESULT LoadConfig(LPCWSTR path) = 0;
  // Not offered: 0x80030057 for null, E_NOTIMPL with a bag, E_FAIL without.
  virtual HRESULT GetConfigItem(void* item) = 0;
  // Accepts and ignores a pair: S_OK when both are non-null, else 0x80030057.
  virtual HRESULT SetConfigItem(void* key, void* value) = 0;
  // Not offered: E_NOTIMPL.
  virtual HRESULT ConfigureRange(LONG a, LONG b, LONG c, LONG d, LONG e) = 0;
  // The settings bag with a reference added; E_FAIL and null when none was
  // loaded, 0x80030057 for a null out pointer.
  virtual HRESULT GetConfig(IXParam** out) = 0;
};
QZ_DECLARE_IID(ISuperListConfig, "{5A0C7E11-3B64-4D1F-9E2A-7C0B9A1D3E31}");
