#include "frame/BusMsgHandler.h"

CBusMsgHandlerBase::CBusMsgHandlerBase() { m_pCount = InitWeakRef(static_cast<IMsgHandler*>(this)); }

CBusMsgHandlerBase::~CBusMsgHandlerBase() { ::RemoveAllRegisteredMessage(this); }

HRESULT CBusMsgHandlerBase::OnMsg(BSTR lookupName, BSTR msgName, IUnknown* param, IUnknown* extra, DWORD_PTR word) {
  return m_table.Dispatch(lookupName, msgName, param, extra, word);
}
