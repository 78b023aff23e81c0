#include "filetransfer/CancelFileRecvTransEventSinker.h"

#include "core/TransferInterfaces.h"
#include "filetransfer/TransferHelpers.h"
#include "frame/ComponentHelpers.h"
#include "frame/CoreAccess.h"
#include "frame/PropertyHelpers.h"

CCancelFileRecvTransEventSinker::CCancelFileRecvTransEventSinker(LPCWSTR checkBoxId)
    : m_strCheckBoxId(checkBoxId ? checkBoxId : L"") {}

CCancelFileRecvTransEventSinker::~CCancelFileRecvTransEventSinker() = default;

void CCancelFileRecvTransEventSinker::InitCheckBox(IUIComponent* page) {
  IFileRecvSettingPtr settings = RecvSettings();
  if (!settings || !page) return;  // the box keeps its skin state
  VARIANT_BOOL value = VARIANT_FALSE;
  if (FAILED(settings->GetDeleteUnfinished(&value))) return;
  SetUIPropertyLong(page->UIGetChildComponentByName(m_strCheckBoxId), L"Check", value == VARIANT_TRUE ? 1 : 0);
}

void CCancelFileRecvTransEventSinker::OnYes(IUIComponent* page) {
  IUIComponent* box = page ? page->UIGetChildComponentByName(m_strCheckBoxId) : nullptr;
  m_bDeleteUnfinished = GetUIPropertyInt(box, L"Check", 0) != 0;
  if (IFileRecvSettingPtr settings = RecvSettings())
    settings->SetDeleteUnfinished(m_bDeleteUnfinished ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT CCancelFileRecvTransEventSinker::DispatchEvent(IUIComponent* source, UINT id, HWND, WPARAM wParam, LPARAM,
                                                       LRESULT* result, BOOL* handled) {
  if (!result || !handled) return E_FAIL;
  *result = 0;
  *handled = FALSE;
  if (id == UI_EVENT_COMPONENT_CREATED && source && reinterpret_cast<IUIComponent*>(wParam) == source) {
    m_page = source;
    InitCheckBox(source);
    *handled = TRUE;
  } else if (id == WM_COMMAND && IsComponentID(reinterpret_cast<const UICommandInfo*>(wParam), L"IDYES")) {
    OnYes(m_page ? m_page : source);  // not handled: the page ends with IDYES
  }
  return S_OK;
}
