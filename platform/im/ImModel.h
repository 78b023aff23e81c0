// The seam between the IM utility functions and the host's contact model:
// the host installs its model, and the functions answer from it. Without a
// model every function reports failure.
#pragma once

#include <memory>

#include "im/ContactNtyIcons.h"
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
};

// Installs the model the functions answer from (null removes it).
void SetImModel(std::shared_ptr<IImModel> model);
// The installed model, or null.
std::shared_ptr<IImModel> GetImModel();

}  // namespace qz::im
