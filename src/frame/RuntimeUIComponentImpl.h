// The registration of a component class: one static object per class adds
// the class to the runtime component map when the library loads, names new
// instances and hands out the class's property table.
//
// A class names its row of the class table once, inside its declaration:
//
//   class CFlashButton : public CWTLWindowComponentImpl<CFlashButton> {
//     DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::FlashButton)
//     ...
//   };
//
// and registers itself with one line in its source file:
//
//   static CRuntimeUIComponentImpl<CFlashButton> s_registerFlashButton;
//
// Its name and property-id range then come from the table.
#pragma once

#include "frame/ComponentRegistry.h"
#include "ui/UIComponent.h"
#include "win/BStr.h"

// Inside a component class: the class's row of the class table.
#define DECLARE_RUNTIME_COMPONENT_CLASS(cls) \
  static const ComponentClassRow& GetRuntimeClassRow() { return GetComponentClassRow(cls); }

// T's registered name, built once (an 8-bit literal is widened then); each
// copy shares the one string.
template <class T>
const _bstr_t& RuntimeClassName() {
  static const _bstr_t name = [] {
    const ComponentClassRow& row = T::GetRuntimeClassRow();
    return row.wideName ? _bstr_t(row.wideName) : _bstr_t(row.narrowName);
  }();
  return name;
}

// Fills a class's static property table: the class's id range, the class's
// own entries (`addOwn`, may be null), the chain to `base`, then "Visible"
// (615) and "SkinID" (507) once more on the class's own table.
inline void InitComponentPropertyMap(CUIComponentPropertyMap2& map, const ComponentClassRow& row,
                                     const CUIComponentPropertyMap2* base,
                                     void (*addOwn)(CUIComponentPropertyMap2&)) {
  map.SetPropertyBounds(row.firstPropertyId, row.LastPropertyId());
  if (addOwn) addOwn(map);
  map.Chain(base);
  map.Add(qz::ui::UIPROP_VISIBLE, &CUIComponent::GetVisible, &CUIComponent::SetVisible);
  map.Add(qz::ui::UIPROP_SKINID, &CUIComponent::GetSkinID, &CUIComponent::SetSkinID);
}

template <class T>
class CRuntimeUIComponentImpl : public CRuntimeUIComponent {
 public:
  // Builds T's property table and adds T to the map under its name. A class
  // that cannot be registered (no memory at load time) is simply not offered.
  CRuntimeUIComponentImpl() {
    try {
      T::GetStaticPropertyMap2();
      GetRuntimeComponentMap()->Add(RuntimeClassName<T>(), this);
    } catch (...) {
    }
  }

  // T's registered name.
  _bstr_t GetClassName() override { return RuntimeClassName<T>(); }

  // A new T named with its class, with one reference; null when it cannot
  // be made (allocation or construction failed).
  IUIComponent* CreateInstance() override {
    T* object = nullptr;
    try {
      object = new T;
      object->InternalSetClass(RuntimeClassName<T>());
    } catch (...) {
      delete object;
      return nullptr;
    }
    IUIComponent* component = static_cast<IUIComponent*>(object);
    component->AddRef();
    return component;
  }

  const CUIComponentPropertyMap2* GetPropertyMap() override { return T::GetStaticPropertyMap2(); }

  // Reads T's class-level skin values for `skinId` (CUISkinHelper) when T
  // keeps any (a static LoadClassSkinValues(LONG)); nothing otherwise.
  void LoadClassSkin(LONG skinId) override {
    if constexpr (requires { T::LoadClassSkinValues(skinId); }) {
      try {
        T::LoadClassSkinValues(skinId);
      } catch (...) {
      }
    } else {
      (void)skinId;
    }
  }
};
