// The seam between the IM utility functions and the host's contact model:
// the host installs its model, and the functions answer from it. Without a
// model every function reports failure.
#pragma once

#include <memory>
#include <vector>

#include "im/CallName.h"
#include "im/ContactNtyIcons.h"
#include "im/ImContactTypes.h"
#include "im/ImTypes.h"
#include "win/String.h"

namespace qz::im {

// What a contact portrait lookup passes on: the uid, kind, format and the
// four host-defined integers.
struct PortraitRequest {
  CString uid;
  PortraitType_T type = PortraitType_0;
  PortraitFormat_T format = PortraitFormat_0;
  int args[4] = {0, 0, 0, 0};
};

// The list limits the host keeps for its special groups.
enum class ListLimit { Recent, RecentTopUser, Stranger, Black, RecentTraderMax };

class IImModel {
 public:
  virtual ~IImModel() = default;

  // Pins (or unpins) a contact to the top; false for an unknown contact.
  virtual bool SetTopUser(const CString& uid, bool top) = 0;
  // Whether a contact is pinned; false for an unknown one.
  virtual bool IsTopUser(const CString& uid) = 0;
  // The notify icons of a contact (or group, by its id text); false for an
  // unknown id. `icons` is replaced.
  virtual bool GetContactNtyIcons(const CString& uid, CContactNtyIcons& icons) = 0;
  // Turns special attention for a member of a tribe on or off; false for an
  // unknown tribe or member.
  virtual bool SetTribeMemberSpecialAttention(const CString& tribeId, const CString& memberId, bool on) = 0;
  // The name shown for a contact; false for an unknown one.
  virtual bool GetDisplayName(const CString& uid, CString& name) = 0;
  // The contact's current signature ("" when none); false for an unknown one.
  virtual bool GetSignature(const CString& uid, CString& signature) = 0;
  // Whether the contact is online; false for an unknown one.
  virtual bool IsOnline(const CString& uid) = 0;

  // The functions below answer "none" unless a model knows better.

  // Whether the contact belongs to the open-IM service.
  virtual bool IsFarcallContact(const CString& /*uid*/) { return false; }
  // A contact's portrait image path; false when there is none.
  virtual bool GetPortrait(const PortraitRequest& /*request*/, CString& /*path*/) { return false; }
  // A tribe's portrait image path for a portrait kind; false when none.
  virtual bool GetTribePortrait(const CString& /*tribeId*/, int /*type*/, CString& /*path*/) { return false; }
  // The uid in its outside-service form (site prefix kept); false when the
  // model cannot convert it.
  virtual bool ConvertToIsvUid(const CString& /*uid*/, CString& /*isvUid*/) { return false; }
  // The signed-in user's id ("" when nobody is signed in); false on failure.
  virtual bool GetCurrentUserId(CString& /*uid*/) { return false; }
  // The signed-in user's site id; false when unknown.
  virtual bool GetCurrentUserSite(CString& /*site*/) { return false; }
  // A contact group's name; false for an unknown group.
  virtual bool GetGroupName(__int64 /*groupId*/, CString& /*name*/) { return false; }
  // A contact's status badge image path for a portrait kind; false when none.
  virtual bool GetStatusImage(const CString& /*uid*/, int /*type*/, CString& /*path*/) { return false; }
  // The uid without its site prefix; false when it has no such form.
  virtual bool GetRealUid(const CString& /*uid*/, CString& /*realUid*/) { return false; }
  // A tribe's receive-option and new-portrait marks; false when none.
  virtual bool GetTribeRevOptionPortrait(const CString& /*tribeId*/, CString& /*path*/) { return false; }
  virtual bool GetTribeNewPortraitMark(const CString& /*tribeId*/, CString& /*path*/) { return false; }
  // A tribe member's level (1 owner, 2 administrator, 3 member, 5 visitor);
  // false for an unknown tribe or member.
  virtual bool GetTribeMemberLevel(const CString& /*tribeId*/, const CString& /*memberId*/, int& /*level*/) {
    return false;
  }

  // Told of every IM function call, by the function's name; false makes
  // the function fail (its neutral answer).
  virtual bool CountCall(const wchar_t* /*function*/) { return true; }
  // The same by the function's interned name, which the functions pass; a
  // model that counts by name need not override it.
  virtual bool CountCall(const CallName& function) { return CountCall(function.c_str()); }
  // Whether a presence counts as online.
  virtual bool IsOnlineStatus(int status) { return status == 1 || status == 2 || status == 3 || status == 5; }
  // The open-IM trade text and picture; the host's int answer.
  virtual int GetFarcallTrade(const CString& /*uid*/, CString& /*text*/, CString& /*picture*/) { return 0; }
  // Whether the uid is one of the host's special contacts.
  virtual bool IsSpecialContact(const CString& /*uid*/) { return false; }
  virtual bool GetSpecialContactPortrait(const CString& /*uid*/, int /*type*/, CString& /*path*/) { return false; }
  // The special contacts shown for a group, as host objects.
  virtual bool GetSpecialContacts(__int64 /*groupId*/, std::vector<CComPtr<IUnknown>>& /*contacts*/) { return false; }
  // A customer-service user's portrait for a presence.
  virtual bool GetEServicePortrait(const PortraitRequest& /*request*/, int /*status*/, CString& /*path*/) {
    return false;
  }
  virtual bool IsFarcallDomain() { return false; }
  virtual long GetListLimit(ListLimit /*which*/) { return 0; }
};

// Installs the model the functions answer from (null removes it).
void SetImModel(std::shared_ptr<IImModel> model);
// The installed model, or null.
std::shared_ptr<IImModel> GetImModel();

}  // namespace qz::im
