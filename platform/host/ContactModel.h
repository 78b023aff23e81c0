// The stand-in host's contact model, first form: groups and contacts with
// ids, names, status, portraits, signatures and notify icons, and tribes
// with their members' special-attention marks. The IM utility functions
// answer from it (it is their IImModel). Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "im/ImModel.h"

namespace qz::host {

// IMPredefinedStatus_T values the model uses.
enum ContactStatus { Status_Offline = 0, Status_Online = 1 };

struct ContactGroup {
  __int64 id = 0;
  CString name;
  __int64 parentId = -1;  // -1: a top-level group
  CContactNtyIcons notifyIcons;
};

struct Contact {
  CString uid;            // with its site prefix ("cnolvchn...")
  CString displayName;
  __int64 groupId = 0;
  int status = Status_Offline;
  CString portrait;       // theme-relative image path, for every portrait kind
  CString signature;
  bool top = false;
  CString statusImage;    // status badge path, for every portrait kind
  bool openIm = false;    // a contact of the open-IM service
  CString isvUid;         // its outside-service form; empty: the uid itself
  CContactNtyIcons notifyIcons;
};

class ContactModel : public qz::im::IImModel {
 public:
  // Adds a group; false when its id is taken or its parent is unknown.
  bool AddGroup(ContactGroup group);
  // Adds a contact; false when the uid is empty or taken, or the group is
  // unknown.
  bool AddContact(Contact contact);
  // Removes a contact; false when unknown.
  bool RemoveContact(const CString& uid);
  std::optional<Contact> FindContact(const CString& uid) const;
  std::optional<ContactGroup> FindGroup(__int64 id) const;
  // The contacts of a group, in the order they were added.
  std::vector<Contact> ContactsOf(__int64 groupId) const;
  // Adds a tribe and its members; false when the id is empty or taken.
  bool AddTribe(const CString& tribeId, const std::vector<CString>& memberIds);
  bool IsSpecialAttention(const CString& tribeId, const CString& memberId) const;
  // Sets a tribe's portrait path (every kind); false for an unknown tribe.
  bool SetTribePortrait(const CString& tribeId, const CString& path);
  // Sets a tribe's receive-option and new-portrait marks ("" for none).
  bool SetTribeMarks(const CString& tribeId, const CString& revOption, const CString& newPortrait);
  // Sets a member's level; false for an unknown tribe or member.
  bool SetTribeMemberLevel(const CString& tribeId, const CString& memberId, int level);

  // The signed-in user ("" for nobody, the default); `fails` makes the
  // lookup fail.
  void SetCurrentUser(const CString& uid, bool fails = false);
  // The signed-in user's site ("cnolvchn" by default).
  void SetCurrentUserSite(const CString& site);

  // Portrait lookups are kept, oldest first, only while recording is on
  // (off by default: painting looks portraits up again and again).
  void RecordPortraitLookups(bool on);
  struct PortraitLookup {
    bool tribe = false;
    qz::im::PortraitRequest request;  // uid is the tribe id for tribes
  };
  std::vector<PortraitLookup> PortraitLookups() const;

  // IImModel. Groups answer GetContactNtyIcons by their id as decimal text.
  bool SetTopUser(const CString& uid, bool top) override;
  bool IsTopUser(const CString& uid) override;
  bool GetContactNtyIcons(const CString& uid, CContactNtyIcons& icons) override;
  bool SetTribeMemberSpecialAttention(const CString& tribeId, const CString& memberId, bool on) override;
  bool GetDisplayName(const CString& uid, CString& name) override;
  bool GetSignature(const CString& uid, CString& signature) override;
  bool IsOnline(const CString& uid) override;
  bool IsFarcallContact(const CString& uid) override;
  bool GetPortrait(const qz::im::PortraitRequest& request, CString& path) override;
  bool GetTribePortrait(const CString& tribeId, int type, CString& path) override;
  bool ConvertToIsvUid(const CString& uid, CString& isvUid) override;
  bool GetCurrentUserId(CString& uid) override;
  bool GetCurrentUserSite(CString& site) override;
  bool GetGroupName(__int64 groupId, CString& name) override;
  bool GetStatusImage(const CString& uid, int type, CString& path) override;
  // Any uid longer than its 8-character site prefix has a real form.
  bool GetRealUid(const CString& uid, CString& realUid) override;
  bool GetTribeRevOptionPortrait(const CString& tribeId, CString& path) override;
  bool GetTribeNewPortraitMark(const CString& tribeId, CString& path) override;
  bool GetTribeMemberLevel(const CString& tribeId, const CString& memberId, int& level) override;

 private:
  struct Tribe {
    std::set<std::wstring> members;
    std::set<std::wstring> specialAttention;
    CString portrait;
    CString revOptionMark;
    CString newPortraitMark;
    std::map<std::wstring, int> levels;
  };
  static std::wstring Key(const CString& s) { return std::wstring(s.GetString()); }

  mutable std::mutex lock_;
  std::map<__int64, ContactGroup> groups_;
  std::map<std::wstring, Contact> contacts_;
  std::vector<std::wstring> order_;  // contacts in the order added
  std::map<std::wstring, Tribe> tribes_;
  CString currentUser_;
  bool currentUserFails_ = false;
  CString site_ = L"cnolvchn";
  bool recordLookups_ = false;
  std::vector<PortraitLookup> portraitLookups_;
};

}  // namespace qz::host
