// The IM utility functions the library calls, answered by the host's model
// (ImModel.h). Each returns FALSE when there is no model, an argument is
// missing, or the model does not know the id.
#pragma once

#include "im/ContactNtyIcons.h"
#include "im/ImContactTypes.h"
#include "im/ImTypes.h"
#include "win/BStr.h"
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
// The name shown for a contact; "" for an unknown one.
CString IMCM_GetDispName(const CString& uid);
BOOL IMCM_GetDispName(const _bstr_t& uid, _bstr_t& name);
// The contact's current signature; "" when none.
CString IMCM_GetCurrentSignature(const CString& uid);
// Whether the contact is online.
BOOL IMCM_IsOnline(const CString& uid);
// The current user's site id (the stand-in host's default is "cnolvchn");
// "" without a model.
CString VyCU_GetCurrentUserSite();
// Nonzero when the contact belongs to the open-IM service.
int IMCM_IsFarcallContact(const _bstr_t& uid);
// A contact's portrait image path; empty when none. The kind, format and
// four integers are passed to the host as given.
CComBSTR IMCM_GetPortraitEx(const CComBSTR& uid, PortraitType_T type, PortraitFormat_T format, int a, int b, int c,
                            int d);
CString IMCM_GetPortrait(const CString& uid, PortraitType_T type, PortraitFormat_T format, int a = 0, int b = 0,
                         int c = 0, int d = 0);
// A tribe's portrait image path; empty when none.
CString IMT_GetPortrait(const CString& tribeId, PortraitType_T type);
CString IMT_GetPortrait2(const CString& tribeId, int type);
// The uid in its outside-service form, site prefix kept; the uid itself when
// the host has no other form, "" without a model.
CString IMCM_Convert2ISVUID(const CString& uid);
// The signed-in user's id into `uid` ("" when nobody is signed in); FALSE
// (and `uid` left alone) without a model or when the host fails.
BOOL IMCU_GetCurrentUserID(CString& uid);
// A contact group's name into `name`; FALSE (name emptied) when unknown.
BOOL IMCM_GetGroupName(__int64 groupId, _bstr_t& name);
// A contact's status badge image path; empty when none.
CString IMCM_GetStatusImgByUID(const CString& uid, PortraitType_T type);
// The uid without its site prefix into `realUid`; FALSE (left alone) when
// the host has no such form.
BOOL IMCM_GetRealUid(const CString& uid, CString& realUid);
// A tribe's receive-option mark and new-portrait mark; empty when none.
CString IMT_GetTribeRevOptionPortrait(const CString& tribeId);
CString IMT_GetTribeNewTMPortraitIfHas(const CString& tribeId);
// A tribe member's level (1 owner, 2 administrator, 3 member, 5 visitor);
// 0 when unknown.
int IMT_GetTribeMemberLevel(const CString& tribeId, const CString& memberId);

// ---- the contact list's functions ------------------------------------------
// The contact's notify icons into `icons`; FALSE (left alone) without an
// id or when the host has none.
BOOL IMCM_GetContactNTYInfo(CComPtr<IIMContactUser>& contact, CContactNtyIcons& icons);
// Nonzero for the presences that count as online (1, 2, 3 and 5).
BOOL IMCM_IsOnline(IMPredefinedStatus_T status);
// The open-IM trade text and picture; the host's int answer.
int IMCM_GetFarcallTrade(const _bstr_t& uid, CString& text, CString& picture);
// Nonzero for one of the host's special contacts.
int IMCM_IsSpecialContact(const _bstr_t& uid);
// A special contact's portrait path; empty when none.
CString IMCM_GetSpecialContactPortraitOnline(const _bstr_t& uid, PortraitType_T type);
// A customer-service user's portrait path for a presence; empty when none.
CComBSTR IMCM_EService_GetPortrait(const CComBSTR& uid, IMPredefinedStatus_T status, PortraitType_T type,
                                   PortraitFormat_T format, int a, int b, int c, int d);
// The contact's status image path; empty when none.
CComBSTR IMCM_GetStatusImg(const CComPtr<IIMContactUser>& contact, PortraitType_T type);
// The special contacts listed for a group into `contacts` (filled anew);
// FALSE when the host has none.
BOOL IMCM_GetSpecialContacts(__int64 groupId, IMSubUserVectorPtr& contacts);
// Nonzero when the signed-in user belongs to the open-IM domain.
BOOL VyCU_IsFarcallDomain();
// The host's list limits of the special groups.
long IMCU_GetRecentLimitCnt();
long IMCU_GetRecentTopUserLimitCnt();
long IMCU_GetStrangerLimitCnt();
long IMCU_GetBlackLimitCnt();
long IMCU_GetRecentTraderLimitMax();
