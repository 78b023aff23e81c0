// What a host sees of a UI plug-in module: the one plain export
// GetOlvUIPlugin, the plug-in object it returns and the plug-in's component
// factory. Both objects live as long as the module; neither is reference
// counted.
#pragma once

#include "ui/UIComponentPropertyMap2.h"
#include "ui/UIInterfaces.h"
#include "win/BStr.h"

// Creates components by registered class name.
struct IUIFactory {
  // A new component of class `name` with one reference for the caller.
  // 0x80030057 for a null name or out; *out is null first; E_FAIL for a
  // class that is not registered; E_OUTOFMEMORY when it cannot be made.
  virtual HRESULT CreateComponent(LPCWSTR name, IUIComponent** out) = 0;
  // The number of registered classes.
  virtual HRESULT GetCount(LONG* out) = 0;
  // A new copy of the name at `index`, in key order; E_FAIL outside the list.
  virtual HRESULT GetClassName(LONG index, BSTR* out) = 0;
  // The static property table of class `name`.
  virtual HRESULT GetPropertyMap(LPCWSTR name, const CUIComponentPropertyMap2** out) = 0;
  // Loads the class-level skin properties of `name` for skin `skinId`.
  virtual HRESULT LoadClassSkin(LPCWSTR name, LONG skinId) = 0;

 protected:
  ~IUIFactory() = default;
};

// The plug-in object.
struct IUIPlugin {
  // New copies of the plug-in's name and description (either out may be null).
  virtual HRESULT GetInfo(BSTR* name, BSTR* description) = 0;
  // The plug-in's factory; no reference is taken.
  virtual HRESULT GetFactory(IUIFactory** out) = 0;
  // The host's hooks; E_FAIL while a hook is empty.
  virtual HRESULT CallHook1(LONG arg) = 0;
  virtual HRESULT CallHook2(LONG arg) = 0;
  virtual HRESULT CallHook3() = 0;
  // Two values the host leaves with the plug-in.
  virtual HRESULT SetHostValues(DWORD a, DWORD b) = 0;
  // Destroys the component map; later requests see no registered class.
  virtual HRESULT ReleaseComponentMap() = 0;
  // The first value given to SetHostValues.
  virtual HRESULT GetHostValue(DWORD* out) = 0;

 protected:
  ~IUIPlugin() = default;
};

// The export's type, for hosts that look it up by name.
typedef IUIPlugin* (*GetOlvUIPluginProc)();
