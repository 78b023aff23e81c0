// The IM utility functions the library calls, answered by the host's model
// (ImModel.h). Each returns FALSE when there is no model, an argument is
// missing, or the model does not know the id.
#pragma once

#include "im/ContactNtyIcons.h"
#include "win/String.h"
#include "win/WinTypes.h"

// Pins a contact to the top (top TRUE) or unpins it.
BOOL IMCM_SetTopUser(const CString& uid, BOOL top);
// Whether a contact is pinned to the top.
BOOL IMCM_IsTopUser(const CString& uid);
// Fills `icons` with the contact's notify icons; FALSE (and `icons` left
// alone) for a null list or an unknown contact.
BOOL IMCM_GetContactNTYInfoByUID(const CString& uid, CContactNtyIcons* icons);
// Turns special attention to a tribe member on / off.
BOOL IMT_AddTribeMemberSA(const CString& tribeId, const CString& memberId);
BOOL IMT_RemoveTribeMemberSA(const CString& tribeId, const CString& memberId);
// The name shown for a contact; the uid itself when the model has none.
CString IMCM_GetDispName(const CString& uid);
// The contact's current signature; "" when none.
CString IMCM_GetCurrentSignature(const CString& uid);
// Whether the contact is online.
BOOL IMCM_IsOnline(const CString& uid);
// The current user's site ("cnolvchn").
CString VyCU_GetCurrentUserSite();
