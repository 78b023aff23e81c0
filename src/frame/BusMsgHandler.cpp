/*
 * Hands bus messages to the handler table and ends the registrations together with the receiver.
 */
#include "frame/BusMsgHandler.h"

CBusMsgHandlerBase::CBusMsgHandlerBase() = default;

// The body runs before m_table is destroyed, so the table still exists during the removal.
CBusMsgHandlerBase::~CBusMsgHandlerBase() { ::RemoveAllRegisteredMessage(this); }

HRESULT CBusMsgHandlerBase::OnMsg(BSTR lookupName, BSTR msgName, IUnknown* param, IUnknown* extra, DWORD_PTR word) {
  return m_table.Dispatch(lookupName, msgName, param, extra, word);
}
