/*
 * Keeps one hot-key record and the skin's controls in step. Commands enter through
 * ProcessExecuteCommand: 1060 stores a record and pushes it into the controls, 1061 switches the
 * conflict marks, and 1067 reads the controls back into a bag. User input takes the other way, as
 * WM_COMMAND in DispatchEvent, which updates m_info and then announces the whole record on the
 * bus. Both entry points look the children up first, so the handlers only have to test the
 * pointers for null.
 */
#include "chattools/HotKeySetItem.h"

#include "chattools/ChatToolsLog.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "ui/UICallHelper.h"
#include "win/Variant.h"

static CRuntimeUIComponentImpl<CHotKeySetItem> s_registerHotKeySetItem;

namespace {

// A null component, a failed read and a value that does not convert all give 0. A true VT_BOOL
// converts to -1, so callers test for nonzero, not for 1.
LONG ReadLongProperty(IUIComponent* c, LPCWSTR name) {
  _variant_t v;
  if (!c || FAILED(c->UIProperty()->GetProperty(name, &v))) return 0;
  VARIANT t;
  VariantInit(&t);
  if (FAILED(VariantChangeType(&t, &v, 0, VT_I4))) return 0;
  return t.lVal;
}

CString ReadTextProperty(IUIComponent* c, LPCWSTR name) {
  _variant_t v;
  if (!c || FAILED(c->UIProperty()->GetProperty(name, &v)) || v.vt != VT_BSTR || !v.bstrVal) return CString();
  return CString(v.bstrVal);
}

// Keeps the low 16 bits: 0x10041 comes back as 0x0041. A missing value gives 0, just like a stored
// zero.
WORD BagWord(IXParam* bag, LPCWSTR name) {
  _variant_t v;
  if (!bag || bag->GetValue(name, &v) != S_OK) return 0;
  VARIANT t;
  VariantInit(&t);
  if (FAILED(VariantChangeType(&t, &v, 0, VT_UI4))) return 0;
  return static_cast<WORD>(t.ulVal & 0xFFFF);
}

_variant_t Word(DWORD value) {
  _variant_t v;
  v.vt = VT_UI2;
  v.uiVal = static_cast<USHORT>(value & 0xFFFF);
  return v;
}

void Redraw(IUIComponent* c) {
  CUICallHelper call(c);
  call.UpdateWindow();
  call.Update(TRUE);
}

}  // namespace

HRESULT CHotKeySetItem::InternalCreate(IXParam* bag) {
  if (!bag) return E_QZ_INVALIDARG;
  try {
    CComPtr<IUIComponent> parent = GetXParamParentComponent(bag);
    HWND parentWnd = parent ? parent->GetHWND() : nullptr;
    HRESULT hr = CreateComponentWindow(parentWnd);
    if (FAILED(hr)) return hr;
    // The parent is told only once the window exists, so a failed creation leaves no child
    // registered with it.
    if (parent) parent->AddChildComponent(static_cast<IUIComponent*>(this));
    return S_OK;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

void CHotKeySetItem::FindChildren() {
  if (m_childrenFound) return;
  GetChildComponentByName(kCheckBoxId, &m_checkBox);
  GetChildComponentByName(kEditId, &m_edit);
  GetChildComponentByName(kConflictImageId, &m_conflictImage);
  GetChildComponentByName(kConflictTextId, &m_conflictText);
  // Set even when a lookup found nothing: the search runs once, and a control the skin lacks stays
  // null from then on.
  m_childrenFound = true;
}

BOOL CHotKeySetItem::ProcessExecuteCommand(LONG command, IXParam* param, HRESULT* result) {
  if (command != 1060 && command != 1061 && command != 1067)
    return CWTLWindowComponentImpl<CHotKeySetItem>::ProcessExecuteCommand(command, param, result);
  HRESULT hr = static_cast<HRESULT>(0x80004005);
  try {
    FindChildren();
    hr = command == 1060 ? SetHotKeyInfo(param) : command == 1061 ? SetConflict(param) : GetHotKeyInfo(param);
  } catch (const _com_error& e) {
    hr = e.Error();
  }
  if (result) *result = hr;
  // A failed command returns FALSE, with the error still available in result.
  return SUCCEEDED(hr);
}

HRESULT CHotKeySetItem::SetHotKeyInfo(IXParam* bag) {
  XParamToHotKeyInfo(bag, m_info);
  if (m_checkBox) {
    CUICallHelper box(m_checkBox);
    box.SetProperty(L"Enable", _variant_t(m_info.benable));
    box.SetProperty(L"Check", _variant_t(m_info.buse));
    box.SetProperty(L"Caption", _variant_t(m_info.name.GetString()));
    box.SetProperty(L"ToolTip", _variant_t(m_info.name.GetString()));
  }
  if (m_edit) {
    // For a disabled record this step is skipped and the edit keeps the combination it already
    // holds.
    if (m_info.benable) {
      IXParamPtr set = NewXParamPtr();
      set->SetValue(L"wModifiers", Word(m_info.fsModifiers));
      set->SetValue(L"wVirtualKeyCode", Word(m_info.vk));
      m_edit->Execute(172, set);
    }
    CUICallHelper edit(m_edit);
    // The edit accepts input only when the hot key is both switched on and allowed; the check box
    // depends on benable alone.
    edit.SetProperty(L"Enable", _variant_t(m_info.buse != 0 && m_info.benable != 0));
    edit.SetProperty(L"AccName", _variant_t(m_info.name.GetString()));
  }
  Redraw(this);
  return S_OK;
}

HRESULT CHotKeySetItem::SetConflict(IXParam* bag) {
  bool conflict = false;
  if (bag) {
    XParamNodePtr root;
    // A missing bag, root or readable flag counts as no conflict and so clears the marks.
    if (SUCCEEDED(bag->GetRoot(&root)) && root && !root->ReadBool(&conflict)) conflict = false;
  }
  if (conflict == m_conflict) return S_OK;
  m_conflict = conflict;
  for (IUIComponent* mark : {m_conflictImage.p, m_conflictText.p}) {
    if (!mark) continue;
    mark->UIShowComponent(conflict ? TRUE : FALSE);
    Redraw(mark);
  }
  return S_OK;
}

HRESULT CHotKeySetItem::GetHotKeyInfo(IXParam* bag) {
  if (!bag) return E_POINTER;
  // No control shows the action, so it comes from the stored record; the values below are read
  // from the controls.
  bag->SetString(L"bstrAction", m_info.action.GetString());
  if (m_checkBox) {
    _variant_t use;
    use.vt = VT_I2;
    // Any nonzero check state is written as -1, the VARIANT_TRUE pattern, though typed VT_I2.
    use.iVal = ReadLongProperty(m_checkBox, L"Check") ? -1 : 0;
    bag->SetValue(L"bUse", use);
    bag->SetString(L"bstrName", ReadTextProperty(m_checkBox, L"Caption").GetString());
  }
  if (m_edit) {
    IXParamPtr get = NewXParamPtr();
    m_edit->Execute(171, get);
    bag->SetValue(L"fsModifiers", Word(BagWord(get, L"wResultModifiers")));
    bag->SetValue(L"vk", Word(BagWord(get, L"wResultVirtualKeyCode")));
  }
  return S_OK;
}

void CHotKeySetItem::Announce() {
  SendBusMsgEx(GetMsgBus(L""), kChangeMsg, HotKeyInfoToXParam(m_info), nullptr, 1);
}

void CHotKeySetItem::OnUseToggled() {
  m_info.buse = ReadLongProperty(m_checkBox, L"Check");
  if (m_edit) CUICallHelper(m_edit).SetProperty(L"Enable", _variant_t(m_info.buse));
  Announce();
}

void CHotKeySetItem::OnHotKeyChanged(const UICommandInfo* info) {
  if (!info || !IsComponentID(info, kEditId) || (info->code & 0xFFFF) != 0x300 || !m_edit) return;
  IXParamPtr get = NewXParamPtr();
  if (FAILED(m_edit->Execute(171, get))) return;
  const WORD vk = BagWord(get, L"wResultVirtualKeyCode");
  const WORD mods = BagWord(get, L"wResultModifiers");
  // Only modifiers held so far: not a combination yet.
  if (vk == 0 && mods != 0) return;
  // A key of 0 with modifiers of 0 also gets here, so an emptied edit is stored and announced as
  // no combination.
  m_info.fsModifiers = mods;
  m_info.vk = vk;
  Announce();
}

HRESULT CHotKeySetItem::DispatchEvent(IUIComponent* source, UINT id, HWND hwnd, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  if (id == WM_COMMAND) {
    *handled = TRUE;
    try {
      FindChildren();
      // For this message wParam carries a pointer to the command info, not the usual packed id and
      // code.
      const auto* info = reinterpret_cast<const UICommandInfo*>(wParam);
      if (IsComponentID(info, kCheckBoxId)) {
        OnUseToggled();
      } else {
        OnHotKeyChanged(info);
      }
    } catch (const _com_error& e) {
      // The change is stored; only its announcement failed.
      WriteLog(g_logHotKeySetItem, 4, L"CHotKeySetItem::DispatchEvent announcing failed: 0x%08X", e.Error());
    }
    return S_OK;
  }
  if (id == WM_ERASEBKGND) {
    *result = OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    *handled = TRUE;
    return S_OK;
  }
  return CWTLWindowComponentImpl<CHotKeySetItem>::DispatchEvent(source, id, hwnd, wParam, lParam, result, handled);
}
