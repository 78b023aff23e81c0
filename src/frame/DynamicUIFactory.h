// The plug-in's component factory: every request is answered from the
// runtime component map.
#pragma once

#include "frame/UIPluginInterfaces.h"

class CDynamicUIFactory : public IUIFactory {
 public:
  virtual ~CDynamicUIFactory() = default;
  HRESULT CreateComponent(LPCWSTR name, IUIComponent** out) override;
  HRESULT GetCount(LONG* out) override;
  HRESULT GetClassName(LONG index, BSTR* out) override;
  HRESULT GetPropertyMap(LPCWSTR name, const CUIComponentPropertyMap2** out) override;
  HRESULT LoadClassSkin(LPCWSTR name, LONG skinId) override;
};
