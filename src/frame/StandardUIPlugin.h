// The plug-in object the export hands the host: its name and description,
// its factory, the host's three hook slots and the two values the host
// leaves with it.
#pragma once

#include "frame/DynamicUIFactory.h"
#include "frame/UIPluginInterfaces.h"
#include "win/BStr.h"

// A hook the host may put in a slot of the plug-in; `arg` is null for the
// third hook, which takes no argument.
struct IUIPluginHook {
  virtual HRESULT Run(const LONG* arg) = 0;

 protected:
  ~IUIPluginHook() = default;
};

class CStandardUIPlugin : public IUIPlugin {
 public:
  CStandardUIPlugin();
  virtual ~CStandardUIPlugin() = default;
  CStandardUIPlugin(const CStandardUIPlugin&) = delete;
  CStandardUIPlugin& operator=(const CStandardUIPlugin&) = delete;

  HRESULT GetInfo(BSTR* name, BSTR* description) override;
  HRESULT GetFactory(IUIFactory** out) override;
  HRESULT CallHook1(LONG arg) override;
  HRESULT CallHook2(LONG arg) override;
  HRESULT CallHook3() override;
  HRESULT SetHostValues(DWORD a, DWORD b) override;
  HRESULT ReleaseComponentMap() override;
  HRESULT GetHostValue(DWORD* out) override;

 private:
  _bstr_t m_name;
  _bstr_t m_description;
  // No code of the library fills the hook slots; they stay empty.
  IUIPluginHook* m_hook1 = nullptr;
  IUIPluginHook* m_hook2 = nullptr;
  IUIPluginHook* m_hook3 = nullptr;
  CDynamicUIFactory m_factory;
  DWORD m_hostValueB = 0;  // kept, never read
  DWORD m_hostValueA = 0;
};

// The one plug-in object of the module.
CStandardUIPlugin& GetStandardUIPlugin();
