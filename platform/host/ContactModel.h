// The stand-in host's contact model: groups (nested under a root group of
// id -1) and contacts with what the contact list shows of them, tribes with
// their members' marks, the signed-in user, and the host objects through
// which the library reaches them (a manager, one object per group and per
// contact, ContactObjects.h). The IM utility functions answer from it (it is
// their IImModel).
//
// Thread-safe: reads hold the one model mutex briefly; mutations may come
// from any thread and fire the host's events afterwards, outside the mutex,
// on the mutating thread. Every operation of the host objects and every IM
// function is counted, and each can be switched to fail or to leave its out
// values unwritten. Make the model with std::make_shared: its objects reach
// it through a weak reference.
#pragma once

#include <array>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "im/CallName.h"
#include "im/ImModel.h"
#include "im/LVDataSourse.h"
#include "win/ComPtr.h"

namespace qz::host {

class ManagerObject;
class GroupObject;
class ContactObject;
class ItemEvents;

// IMPredefinedStatus_T values.
enum ContactStatus {
  Status_Offline = 0,
  Status_Online = 1,
  Status_Busy = 2,
  Status_Away = 3,
  Status_Invisible = 4,
  Status_Mobile = 5,
};

// The id of the root group, and the group of a contact that is in none.
inline constexpr __int64 kRootGroupId = -1;
inline constexpr __int64 kNoGroup = LLONG_MIN;

struct ContactGroup {
  __int64 id = 0;
  CString name;
  __int64 parentId = kRootGroupId;  // kRootGroupId: a top-level group
  CContactNtyIcons notifyIcons;
  int order = 0;          // the first key of the group comparison (mode 1)
  int onlineCount = -1;   // the caption's counts; -1: counted from members
  int memberCount = -1;
  bool hideUsers = false;
};

struct Contact {
  CString uid;            // with its site prefix ("cnolvchn...")
  CString displayName;
  __int64 groupId = 0;    // kNoGroup: in no group
  std::vector<__int64> moreGroups;  // further groups, in order
  int status = Status_Offline;
  CString portrait;       // theme-relative image path for every kind; empty:
  int portraitIndex = 0;  // "portrait\\contact_N.png" (N > 0) by kind
  CString statusImage;    // empty: "status\\<status>.png" by kind
  CString signature;
  bool top = false;
  CContactNtyIcons notifyIcons;
  bool openIm = false;    // a contact of the open-IM service
  CString isvUid;         // its outside-service form; empty: the uid itself
  int userType = 0;       // 1: a customer-service colleague
  bool present = false;   // counts as present although not online
  int kind = 0;           // 1: an unknown contact
  bool black = false;
  CString eserviceRealName;
  int eserviceBasicStatus = 0;
  int eserviceServiceCount = 0;
  int eserviceServiceStatus = 0;
  int tradeStatus = -1;   // -1: the trade service leaves it unwritten
  CString farcallText;
  CString farcallPicture;
  std::optional<__int64> specialFor;  // a special contact listed for this group
};

// How a switched operation answers. Throw: the call throws
// _com_error(E_OUTOFMEMORY), as a wrapper does whose copy of the answer (a
// string, a bag) could not be made.
enum class Reply { Normal, Fail, Unwritten, Throw };

// The list-level events of the manager.
enum class ListEvent {
  SourceDestroy,
  ItemSortChanged,
  GroupItemSortChanged,
  ListItemModeChanged,
  ShowModeChanged,
  RecalcLayout,
  BatchBegin,
  BatchEnd,
};

// The model's records with what it keeps beside them (ContactModel's own;
// its objects point at theirs, read only under the model's mutex). Entries
// never move while they live.
struct ContactEntry {
  Contact record;
  const std::wstring* key = nullptr;      // its key in the model's map
  mutable CComPtr<ContactObject> object;  // made on first use
};
struct GroupEntry {
  ContactGroup record;
  std::vector<ContactEntry*> members;  // membership order
  int online = 0;                      // members online now
  std::vector<__int64> subGroups;      // host order
  mutable CComPtr<GroupObject> object;  // made on first use
};

class ContactModel : public qz::im::IImModel, public std::enable_shared_from_this<ContactModel> {
 public:
  ContactModel();
  ~ContactModel() override;
  ContactModel(const ContactModel&) = delete;
  ContactModel& operator=(const ContactModel&) = delete;

  // ---- building and mutation (any thread) --------------------------------
  // Adds a group under its parent (which fires the parent's group-added
  // event); false when its id is taken or its parent is unknown.
  bool AddGroup(ContactGroup group, bool select = false);
  // Removes a group that has no sub-groups: the parent's group-deleted
  // event, then the group's destruction. False when unknown, the root or
  // not empty of sub-groups.
  bool RemoveGroup(__int64 id);
  // Renames a group or fixes its counts; its display-name event.
  bool RenameGroup(__int64 id, const CString& name);
  bool SetGroupCounts(__int64 id, int online, int members);
  // Adds a contact to its groups (each fires its item-added event); false
  // when the uid is empty or taken, or a group is unknown.
  bool AddContact(Contact contact, bool select = false);
  // Destroys a contact (its destruction event); false when unknown.
  bool RemoveContact(const CString& uid);
  // Membership: adds / removes one group of a contact (item added /
  // deleted on the group), or moves it from one group to another (the
  // group-item-moved event, once, on the group it leaves).
  bool AddContactToGroup(const CString& uid, __int64 groupId, bool select = false);
  bool RemoveContactFromGroup(const CString& uid, __int64 groupId);
  bool MoveContact(const CString& uid, __int64 fromGroup, __int64 toGroup);
  // Changes of one contact, each with its event. A status change also
  // fires the group-status event on every group holding the contact.
  bool SetStatus(const CString& uid, int status);
  bool SetDisplayName(const CString& uid, const CString& name);
  bool SetPortrait(const CString& uid, const CString& path);
  bool SetSignature(const CString& uid, const CString& signature);
  bool SetTradeStatus(const CString& uid, int status);
  bool SetNotifyIcons(const CString& uid, const CContactNtyIcons& icons);
  bool SetEServiceInfo(const CString& uid, const CString& realName, int serviceCount, int basicStatus);
  bool SetServiceStatus(const CString& uid, int status);
  // Fires a list-level event to the manager's receivers (the last event
  // for SourceDestroy). Batch begin and end carry the same bits.
  void FireListEvent(ListEvent event, long value);

  // ---- reading -----------------------------------------------------------
  std::optional<Contact> FindContact(const CString& uid) const;
  std::optional<ContactGroup> FindGroup(__int64 id) const;
  // The contacts of a group, in membership order.
  std::vector<Contact> ContactsOf(__int64 groupId) const;
  // Runs `read` on the record under the model's mutex; false when unknown.
  bool ReadContact(const CString& uid, const std::function<void(const Contact&)>& read) const;
  bool ReadGroup(__int64 id, const std::function<void(const ContactGroup&)>& read) const;
  // Members and sub-groups of a group as host objects, in order.
  std::vector<CComPtr<IUnknown>> MemberObjects(__int64 groupId, int limit) const;
  std::vector<CComPtr<IUnknown>> SubGroupObjects(__int64 groupId) const;
  // The groups holding a contact, in order.
  std::vector<__int64> GroupsOf(const CString& uid) const;
  // The caption counts of a group (fixed ones or counted from members);
  // false (and zeros) for an unknown group.
  bool GroupCounts(__int64 id, int& online, int& members) const;
  // The contact order of the host's comparison: presence first when
  // `presenceFirst`, then display name, then uid. False when either is
  // unknown.
  bool CompareContacts(const ContactObject& a, const ContactObject& b, bool presenceFirst, int& result) const;
  // The first keys of the group comparison of two groups; false when
  // either is unknown.
  bool GroupOrders(__int64 a, __int64 b, int& orderA, int& orderB) const;
  // Runs `read` on the record under the model's mutex, as ReadContact does,
  // without wrapping it in a std::function.
  template <typename F>
  bool ReadContactWith(std::wstring_view uid, F&& read) const {
    std::lock_guard<std::mutex> guard(lock_);
    const ContactEntry* found = FindForRead(uid);
    if (found == nullptr) return false;
    read(found->record);
    return true;
  }
  template <typename F>
  bool ReadContactWith(const CString& uid, F&& read) const {
    return ReadContactWith(View(uid), std::forward<F>(read));
  }
  // The same for the contact of one of this model's objects; false once
  // the contact is removed.
  template <typename F>
  bool ReadContactOf(const ContactObject& object, F&& read) const {
    std::lock_guard<std::mutex> guard(lock_);
    const ContactEntry* entry = EntryOf(object);
    if (entry == nullptr) return false;
    lastRead_ = entry;  // the IM functions ask about it next, by uid
    read(entry->record);
    return true;
  }
  // The same for the group of one of this model's objects; false once the
  // group is removed.
  template <typename F>
  bool ReadGroupOf(const GroupObject& object, F&& read) const {
    std::lock_guard<std::mutex> guard(lock_);
    const GroupEntry* entry = EntryOf(object);
    if (entry == nullptr) return false;
    read(entry->record);
    return true;
  }
  // GroupCounts and GroupOrders for groups of this model's objects.
  bool GroupCountsOf(const GroupObject& group, int& online, int& members) const;
  bool GroupOrdersOf(const GroupObject& a, const GroupObject& b, int& orderA, int& orderB) const;

  // ---- host objects ------------------------------------------------------
  // The manager (the list-level source), a group's and a contact's object;
  // null when unknown. The same object every time while the record lives.
  CComPtr<ManagerObject> Manager() const;
  CComPtr<GroupObject> GroupObjectOf(__int64 id) const;
  CComPtr<ContactObject> ContactObjectOf(const CString& uid) const;

  // ---- tribes --------------------------------------------------------------
  // Adds a tribe and its members; false when the id is empty or taken.
  bool AddTribe(const CString& tribeId, const std::vector<CString>& memberIds);
  bool IsSpecialAttention(const CString& tribeId, const CString& memberId) const;
  // Sets a tribe's portrait path (every kind); false for an unknown tribe.
  bool SetTribePortrait(const CString& tribeId, const CString& path);
  // Sets a tribe's receive-option and new-portrait marks ("" for none).
  bool SetTribeMarks(const CString& tribeId, const CString& revOption, const CString& newPortrait);
  // Sets a member's level; false for an unknown tribe or member.
  bool SetTribeMemberLevel(const CString& tribeId, const CString& memberId, int level);

  // ---- the signed-in user and host settings ----------------------------------
  // The signed-in user ("" for nobody, the default); `fails` makes the
  // lookup fail.
  void SetCurrentUser(const CString& uid, bool fails = false);
  // The signed-in user's site ("cnolvchn" by default).
  void SetCurrentUserSite(const CString& site);
  void SetFarcallDomain(bool on);
  // The special groups' list limits (50 each by default).
  void SetListLimit(qz::im::ListLimit which, long limit);

  // ---- counters, switches and records ----------------------------------------
  // Counts `operation` ("Manager.22", "Group.13", "Contact.66",
  // "Signature.3", "Trade.10", "Trade.11", "Settings.Create" or an IM
  // function's name) and answers its switch. The host objects' getters and
  // the IM functions throw for Reply::Throw. By an interned name (a call
  // site's static) this takes no lock and hashes nothing.
  Reply Enter(std::wstring_view operation) const;
  Reply Enter(const qz::im::CallName& operation) const;
  long Count(const std::wstring& operation) const;
  void ResetCounts();
  void SetReply(const std::wstring& operation, Reply reply);
  // The comma lists the trade service was asked for, in order.
  void RecordTradeRequest(const std::wstring& ids);
  std::vector<std::wstring> TradeRequests() const;

  // Portrait lookups are kept, oldest first, only while recording is on
  // (off by default: painting looks portraits up again and again).
  void RecordPortraitLookups(bool on);
  struct PortraitLookup {
    bool tribe = false;
    qz::im::PortraitRequest request;  // uid is the tribe id for tribes
  };
  std::vector<PortraitLookup> PortraitLookups() const;

  // ---- IImModel ------------------------------------------------------------
  // Groups answer GetContactNtyIcons by their id as decimal text.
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
  bool CountCall(const wchar_t* function) override;
  bool CountCall(const qz::im::CallName& function) override;
  int GetFarcallTrade(const CString& uid, CString& text, CString& picture) override;
  bool IsSpecialContact(const CString& uid) override;
  bool GetSpecialContactPortrait(const CString& uid, int type, CString& path) override;
  bool GetSpecialContacts(__int64 groupId, std::vector<CComPtr<IUnknown>>& contacts) override;
  bool GetEServicePortrait(const qz::im::PortraitRequest& request, int status, CString& path) override;
  bool IsFarcallDomain() override;
  long GetListLimit(qz::im::ListLimit which) override;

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
  static std::wstring_view View(const CString& s) {
    return std::wstring_view(s.GetString(), static_cast<size_t>(s.GetLength()));
  }
  // Hashes keys and views alike, so lookups by view allocate nothing.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>{}(s); }
  };
  template <typename T>
  using KeyMap = std::unordered_map<std::wstring, T, KeyHash, std::equal_to<>>;
  // The record an object reads (under the mutex); null once removed.
  static const Contact* RecordOf(const ContactObject& object);
  static const ContactEntry* EntryOf(const ContactObject& object);
  const GroupEntry* EntryOf(const GroupObject& object) const;
  static void Counts(const GroupEntry& entry, int& online, int& members);
  // Calls f(id) for each group holding `c`, as AllGroups lists them,
  // without making the list.
  template <typename F>
  static void ForEachGroup(const Contact& c, F&& f) {
    if (c.groupId != kNoGroup) f(c.groupId);
    for (auto g = c.moreGroups.begin(); g != c.moreGroups.end(); ++g)
      if ((c.groupId == kNoGroup || *g != c.groupId) && std::find(c.moreGroups.begin(), g, *g) == g) f(*g);
  }
  // A contact looked up for reading (under the mutex). The list reads a
  // dozen values of one contact in a row, so the last one read is kept
  // (and forgotten when it is removed) and found again without hashing.
  const ContactEntry* FindForRead(std::wstring_view uid) const;
  // Moves a contact's presence in the online counts of its groups.
  void CountPresence(const Contact& c, int delta);
  static std::vector<__int64> AllGroups(const Contact& c);
  // The portrait path of a contact record for a kind and a presence.
  static CString PortraitOf(const Contact& c, int type, int status);
  // The entry's host object, made on first use (under the mutex).
  CComPtr<GroupObject> ObjectOf(const GroupEntry& entry) const;
  CComPtr<ContactObject> ObjectOf(const ContactEntry& entry) const;
  // Applies `change` to a known contact under the mutex, then fires the
  // contact's event `fire` outside it.
  bool ChangeContact(const CString& uid, const std::function<void(Contact&)>& change,
                     void (ItemEvents::*fire)(const CString&));

  mutable std::mutex lock_;
  std::map<__int64, GroupEntry> groups_;
  KeyMap<ContactEntry> contacts_;
  std::vector<ContactEntry*> order_;  // contacts in the order added
  mutable const ContactEntry* lastRead_ = nullptr;
  std::map<std::wstring, Tribe> tribes_;
  mutable CComPtr<ManagerObject> manager_;
  CString currentUser_;
  bool currentUserFails_ = false;
  CString site_ = L"cnolvchn";
  bool farcallDomain_ = false;
  std::map<qz::im::ListLimit, long> limits_;
  bool recordLookups_ = false;
  std::vector<PortraitLookup> portraitLookups_;

  // Each operation's count and switch, by the id of its interned name, in
  // blocks made on first use (published with a compare-and-swap) and kept
  // for the model's life, so no lookup of a known operation takes a lock.
  struct Operation {
    std::atomic<long> count{0};
    std::atomic<Reply> reply{Reply::Normal};
  };
  static constexpr uint32_t kOperationBlock = 64;
  using OperationBlock = std::array<Operation, kOperationBlock>;
  mutable std::array<std::atomic<OperationBlock*>, qz::im::CallName::kMaxNames / kOperationBlock> operations_{};
  Operation& OperationOf(uint32_t id) const;
  // Null when the operation was never entered nor switched in this model.
  const Operation* FindOperation(uint32_t id) const;
  mutable std::mutex tradeLock_;
  std::vector<std::wstring> tradeRequests_;
};

}  // namespace qz::host
