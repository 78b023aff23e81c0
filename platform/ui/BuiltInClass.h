// The class record of a class the framework itself makes (its panel and its
// built-in controls): creates a T named with the class, one reference held
// by the caller.
#pragma once

#include <type_traits>

#include "ui/RumtimeUIComponentMap.h"
#include "ui/UIComponent.h"

namespace qz::ui::detail {

template <typename T>
class BuiltInClass final : public CRuntimeUIComponent {
 public:
  static_assert(std::is_base_of_v<CUIComponent, T>);
  explicit BuiltInClass(LPCWSTR name) : m_name(name) {}
  _bstr_t GetClassName() override { return m_name; }
  IUIComponent* CreateInstance() override {
    auto* c = new T;
    c->InternalSetClass(m_name);
    c->InternalAddRef();
    return c;
  }
  const CUIComponentPropertyMap2* GetPropertyMap() override { return T::GetStaticPropertyMap2(); }
  void LoadClassSkin(LONG) override {}

 private:
  LPCWSTR m_name;
};

// Adds T's record under `name` (a name already there keeps its first record).
// The record lives to the end of the process, as the map does.
template <typename T>
void AddBuiltInClass(CRumtimeUIComponentMap& map, LPCWSTR name) {
  auto* record = new BuiltInClass<T>(name);
  if (!map.Add(name, record)) delete record;
}

}  // namespace qz::ui::detail
