// One row of the hot-key settings: a check box that switches the hot key on
// and shows its name, a hot-key edit for the combination, and a conflict
// image and text, all from the skin. The row shows the record it is given,
// announces each change the user makes on the bus and shows the conflict
// marks when told; conflicts and storage are the host's.
#pragma once

#include "chattools/ColorMessages.h"
#include "frame/HotKeyInfo.h"
#include "frame/WTLWindowComponentImpl.h"

class CHotKeySetItem : public CWTLWindowComponentImpl<CHotKeySetItem> {
 public:
  DECLARE_RUNTIME_COMPONENT_CLASS(ComponentClass::HotKeySetItem)
  DECLARE_COMPONENT_WND_CLASS(L"HotKeySetItem", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC | CS_SAVEBITS,
                              IDC_ARROW)

  static constexpr wchar_t kCheckBoxId[] = L"ID_Hotkey_CHECKBOX";
  static constexpr wchar_t kEditId[] = L"ID_Hotkey_EDIT";
  static constexpr wchar_t kConflictImageId[] = L"ID_ConflictImage";
  static constexpr wchar_t kConflictTextId[] = L"ID_TEXT_CONFLICT";
  static constexpr wchar_t kChangeMsg[] = L"im.biz.hotkey.set_change";

  // Only "ParentComponent" is taken from the bag.
  HRESULT InternalCreate(IXParam* bag) override;
  using CWTLWindowComponentImpl<CHotKeySetItem>::InternalCreate;
  HRESULT DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result,
                        BOOL* handled) override;
  BOOL ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) override;

  const HotKeyInfo& Info() const { return m_info; }
  bool Conflict() const { return m_conflict; }

 private:
  void FindChildren();
  HRESULT SetHotKeyInfo(IXParam* bag);
  HRESULT SetConflict(IXParam* bag);
  HRESULT GetHotKeyInfo(IXParam* bag);
  void OnUseToggled();
  void OnHotKeyChanged(const UICommandInfo* info);
  void Announce();

  HotKeyInfo m_info;
  bool m_conflict = false;
  CComPtr<IUIComponent> m_checkBox;
  CComPtr<IUIComponent> m_edit;
  CComPtr<IUIComponent> m_conflictImage;
  CComPtr<IUIComponent> m_conflictText;
  bool m_childrenFound = false;
};
