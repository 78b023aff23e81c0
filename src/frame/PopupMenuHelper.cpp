/*
 * Owns one popup menu component and drives it through framework commands, packing the arguments of
 * each command into a parameter bag. LoadMenu has to succeed first; TrackPopup and AppendItem
 * refuse without a menu. Both catch _com_error from building the bag or running the command, and
 * turn it into false or an error code.
 */
#include "frame/PopupMenuHelper.h"

#include "frame/PropertyHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/UIHelper.h"

// The menu's command that appends an item.
static constexpr LONG UI_CMD_MENU_APPEND_ITEM = 405;

CPopupMenuHelper::~CPopupMenuHelper() { Drop(); }

void CPopupMenuHelper::Drop() {
  if (!m_menu) return;
  // The member is emptied before the component is destroyed, so anything that calls back in during
  // the destruction finds no menu and a nested Drop does nothing.
  CComPtr<IUIComponent> menu;
  menu.Attach(m_menu.Detach());
  if (menu->IsValidComponent()) menu->DestroyComponent();
}

bool CPopupMenuHelper::LoadMenu(LONG skinId, LPCWSTR skinFile, LPCWSTR elementId, IUIComponent* owner) {
  Drop();
  m_skinFile = skinFile ? skinFile : L"";
  m_elementId = elementId ? elementId : L"";
  IUIComponent* loaded = nullptr;
  if (FAILED(CUIHelper::LoadUIComponent2(skinId, m_skinFile, m_elementId, owner, nullptr, &loaded)) || !loaded) {
    // A failed load may still have handed back a component, and its reference must be given up
    // here.
    if (loaded) loaded->Release();
    return false;
  }
  // Attach takes over the reference the loader returned, without adding another.
  m_menu.Attach(loaded);
  SetComponentPropertyById(m_menu, UI_GLOBAL_PROP_MENU_ELEMENT, m_elementId);
  return true;
}

bool CPopupMenuHelper::TrackPopup(int x, int y, IUIEventPoint* receiver, int modal) {
  if (!m_menu) return false;
  try {
    IXParamPtr bag = NewXParamPtr();
    SetXParamX(bag, x);
    SetXParamY(bag, y);
    SetXParamEventPointPtr(bag, receiver);
    SetXParamDoModal(bag, modal > 0);
    // The menu may drop the last other reference while it runs.
    CComPtr<IUIComponent> menu = m_menu;
    return SUCCEEDED(menu->Execute(UI_CMD_TRACK_POPUP_MENU, bag));
  } catch (const _com_error&) {
    return false;
  }
}

HRESULT CPopupMenuHelper::AppendItem(LPCWSTR id, LPCWSTR text, LPCWSTR image, LONG height, LPCWSTR itemClass,
                                     LONG forceAppend, LONG noPrefix, LONG highlight, LONG flash) {
  if (!m_menu) return E_QZ_INVALIDARG;
  try {
    IXParamPtr bag = NewXParamPtr();
    // Null texts go in as "", so the four string keys are present in the bag for every item.
    bag->SetString(L"ID", id ? id : L"");
    bag->SetString(L"strClass", itemClass ? itemClass : L"");
    bag->SetString(L"strText", text ? text : L"");
    bag->SetString(L"strImage", image ? image : L"");
    bag->SetValue(L"Height", _variant_t(height));
    bag->SetValue(L"NoPrefix", _variant_t(noPrefix));
    bag->SetValue(L"Highlight", _variant_t(highlight));
    bag->SetValue(L"Flash", _variant_t(flash));
    if (forceAppend) bag->SetValue(L"ForceAppend", _variant_t(forceAppend));
    CComPtr<IUIComponent> menu = m_menu;
    return menu->Execute(UI_CMD_MENU_APPEND_ITEM, bag);
  } catch (const _com_error& e) {
    return e.Error();
  }
}
