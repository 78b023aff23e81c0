// Creating components by class name: the framework's own classes first,
// then the factories the host registers (a plug-in's component factory).
#pragma once

#include <functional>

#include "ui/RumtimeUIComponentMap.h"
#include "ui/SkinManager.h"
#include "ui/UIInterfaces.h"

class CUIHelper {
 public:
  // A new, not yet created instance of `className` with one reference.
  // E_FAIL when no class of that name is known.
  static HRESULT NewComponent(LPCWSTR className, IUIComponent** out);
  // A new instance created from `bag` (null: an empty one) under `parent`
  // (when given, it is the "ParentComponent" of a copy of the bag). The
  // creation's failure is returned and nothing is kept.
  static HRESULT CreateComponent(LPCWSTR className, IXParam* bag, IUIComponent* parent, IUIComponent** out);
  // The same, answering the interface `iid` (wide-string id) of the result.
  static HRESULT CreateComponentQI(LPCWSTR className, IXParam* bag, IUIComponent* parent, LPCWSTR iid, void** out);

  // Builds the element `elementId` of the skin file `file` (theme-relative,
  // in skin `skinId`) under `parent` (null: a hidden top-level window) with
  // `eventPoint` (may be null) seeing the top component's events. Returns
  // it with one reference, or null when the load failed (the failure is
  // logged and nothing built is left). See qz::ui::LoadSkinElement.
  static IUIComponent* LoadUIComponent(LONG skinId, LPCWSTR file, LPCWSTR elementId, IUIComponent* parent,
                                       IUIEventPoint* eventPoint);
  // The same with the load's HRESULT; *out gets the component.
  static HRESULT LoadUIComponent2(LONG skinId, LPCWSTR file, LPCWSTR elementId, IUIComponent* parent,
                                  IUIEventPoint* eventPoint, IUIComponent** out);
  // The framework's skin manager (never null here).
  static ISkinManager* GetSkinManager();
};

namespace qz::ui {

// The framework's own classes ("Panel": a plain window that draws its
// background colour).
CRumtimeUIComponentMap& FrameworkComponentMap();

// A source of components by class name: returns a new instance with one
// reference, or null for a name it does not know.
using ComponentFactory = std::function<IUIComponent*(LPCWSTR className)>;
// Adds a source after the framework's own classes; returns its id.
int AddComponentFactory(ComponentFactory factory);
bool RemoveComponentFactory(int id);

}  // namespace qz::ui
