#include "ui/DataExchange.h"

HRESULT CUIControlPtr::Attach(IUIComponent* content, LPCWSTR id) {
  if (!content || !id) return E_QZ_INVALIDARG;
  IUIComponent* found = nullptr;
  if (FAILED(content->GetChildComponentByName(id, &found)) || !found) return E_FAIL;
  Detach();
  m_control = found;
  return S_OK;
}

void CUIControlPtr::Detach() {
  if (IUIComponent* old = m_control) {
    m_control = nullptr;
    old->Release();
  }
}

HRESULT CUIControlPtr::Execute(LONG command, IXParam* bag) const {
  return m_control ? m_control->Execute(command, bag) : E_POINTER;
}

BOOL CUIDataExchange::ProcessDataExchangeEvent(IUIComponent* self, UINT id, WPARAM wParam) {
  if (id == UI_EVENT_COMPONENT_CREATED && reinterpret_cast<IUIComponent*>(wParam) == self) {
    ExchangeControls(self, TRUE);
  } else if (id == WM_DESTROY) {
    ExchangeControls(self, FALSE);
  }
  return FALSE;
}
