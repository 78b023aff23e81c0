// The seam between the IM utility functions and the host's contact model:
// the host installs its model, and the functions answer from it. Without a
// model every function reports failure.
#pragma once

#include <memory>

#include "im/ContactNtyIcons.h"
#include "win/String.h"

namespace qz::im {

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
};

// Installs the model the functions answer from (null removes it).
void SetImModel(std::shared_ptr<IImModel> model);
// The installed model, or null.
std::shared_ptr<IImModel> GetImModel();

}  // namespace qz::im
