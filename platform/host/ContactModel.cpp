#include "host/ContactModel.h"

#include <algorithm>
#include <string>

namespace qz::host {

bool ContactModel::AddGroup(ContactGroup group) {
  std::lock_guard<std::mutex> guard(lock_);
  if (groups_.count(group.id)) return false;
  if (group.parentId != -1 && !groups_.count(group.parentId)) return false;
  const __int64 id = group.id;
  groups_.emplace(id, std::move(group));
  return true;
}

bool ContactModel::AddContact(Contact contact) {
  std::lock_guard<std::mutex> guard(lock_);
  const std::wstring key = Key(contact.uid);
  if (key.empty() || contacts_.count(key) || !groups_.count(contact.groupId)) return false;
  contacts_.emplace(key, std::move(contact));
  order_.push_back(key);
  return true;
}

bool ContactModel::RemoveContact(const CString& uid) {
  std::lock_guard<std::mutex> guard(lock_);
  const std::wstring key = Key(uid);
  if (!contacts_.erase(key)) return false;
  order_.erase(std::find(order_.begin(), order_.end(), key));
  return true;
}

std::optional<Contact> ContactModel::FindContact(const CString& uid) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  if (found == contacts_.end()) return std::nullopt;
  return found->second;
}

std::optional<ContactGroup> ContactModel::FindGroup(__int64 id) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = groups_.find(id);
  if (found == groups_.end()) return std::nullopt;
  return found->second;
}

std::vector<Contact> ContactModel::ContactsOf(__int64 groupId) const {
  std::vector<Contact> out;
  std::lock_guard<std::mutex> guard(lock_);
  for (const std::wstring& key : order_) {
    const Contact& c = contacts_.at(key);
    if (c.groupId == groupId) out.push_back(c);
  }
  return out;
}

bool ContactModel::AddTribe(const CString& tribeId, const std::vector<CString>& memberIds) {
  std::lock_guard<std::mutex> guard(lock_);
  const std::wstring key = Key(tribeId);
  if (key.empty() || tribes_.count(key)) return false;
  Tribe& tribe = tribes_[key];
  for (const CString& m : memberIds) tribe.members.insert(Key(m));
  return true;
}

bool ContactModel::IsSpecialAttention(const CString& tribeId, const CString& memberId) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  return found != tribes_.end() && found->second.specialAttention.count(Key(memberId)) > 0;
}

bool ContactModel::SetTopUser(const CString& uid, bool top) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  if (found == contacts_.end()) return false;
  found->second.top = top;
  return true;
}

bool ContactModel::IsTopUser(const CString& uid) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  return found != contacts_.end() && found->second.top;
}

bool ContactModel::GetContactNtyIcons(const CString& uid, CContactNtyIcons& icons) {
  std::lock_guard<std::mutex> guard(lock_);
  auto contact = contacts_.find(Key(uid));
  if (contact != contacts_.end()) {
    icons = contact->second.notifyIcons;
    return true;
  }
  // A group by its id as decimal text.
  const std::wstring text = Key(uid);
  if (text.empty()) return false;
  size_t used = 0;
  __int64 id = 0;
  try {
    id = std::stoll(text, &used, 10);
  } catch (...) {
    return false;
  }
  if (used != text.size()) return false;
  auto group = groups_.find(id);
  if (group == groups_.end()) return false;
  icons = group->second.notifyIcons;
  return true;
}

bool ContactModel::SetTribeMemberSpecialAttention(const CString& tribeId, const CString& memberId, bool on) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end() || !found->second.members.count(Key(memberId))) return false;
  if (on)
    found->second.specialAttention.insert(Key(memberId));
  else
    found->second.specialAttention.erase(Key(memberId));
  return true;
}

bool ContactModel::GetDisplayName(const CString& uid, CString& name) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  if (found == contacts_.end()) return false;
  name = found->second.displayName;
  return true;
}

bool ContactModel::GetSignature(const CString& uid, CString& signature) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  if (found == contacts_.end()) return false;
  signature = found->second.signature;
  return true;
}

bool ContactModel::IsOnline(const CString& uid) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  return found != contacts_.end() && found->second.status == Status_Online;
}

bool ContactModel::SetTribePortrait(const CString& tribeId, const CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end()) return false;
  found->second.portrait = path;
  return true;
}

void ContactModel::SetCurrentUser(const CString& uid, bool fails) {
  std::lock_guard<std::mutex> guard(lock_);
  currentUser_ = uid;
  currentUserFails_ = fails;
}

void ContactModel::SetCurrentUserSite(const CString& site) {
  std::lock_guard<std::mutex> guard(lock_);
  site_ = site;
}

void ContactModel::RecordPortraitLookups(bool on) {
  std::lock_guard<std::mutex> guard(lock_);
  recordLookups_ = on;
  if (!on) portraitLookups_.clear();
}

std::vector<ContactModel::PortraitLookup> ContactModel::PortraitLookups() const {
  std::lock_guard<std::mutex> guard(lock_);
  return portraitLookups_;
}

bool ContactModel::IsFarcallContact(const CString& uid) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  return found != contacts_.end() && found->second.openIm;
}

bool ContactModel::GetPortrait(const qz::im::PortraitRequest& request, CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  if (recordLookups_) portraitLookups_.push_back(PortraitLookup{false, request});
  auto found = contacts_.find(Key(request.uid));
  if (found == contacts_.end()) return false;
  path = found->second.portrait;
  return true;
}

bool ContactModel::GetTribePortrait(const CString& tribeId, int type, CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  PortraitLookup lookup;
  lookup.tribe = true;
  lookup.request.uid = tribeId;
  lookup.request.type = static_cast<PortraitType_T>(type);
  if (recordLookups_) portraitLookups_.push_back(lookup);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end()) return false;
  path = found->second.portrait;
  return true;
}

bool ContactModel::ConvertToIsvUid(const CString& uid, CString& isvUid) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  if (found == contacts_.end() || found->second.isvUid.GetLength() == 0) return false;
  isvUid = found->second.isvUid;
  return true;
}

bool ContactModel::GetCurrentUserId(CString& uid) {
  std::lock_guard<std::mutex> guard(lock_);
  if (currentUserFails_) return false;
  uid = currentUser_;
  return true;
}

bool ContactModel::GetCurrentUserSite(CString& site) {
  std::lock_guard<std::mutex> guard(lock_);
  site = site_;
  return true;
}

bool ContactModel::SetTribeMarks(const CString& tribeId, const CString& revOption, const CString& newPortrait) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end()) return false;
  found->second.revOptionMark = revOption;
  found->second.newPortraitMark = newPortrait;
  return true;
}

bool ContactModel::SetTribeMemberLevel(const CString& tribeId, const CString& memberId, int level) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end() || !found->second.members.count(Key(memberId))) return false;
  found->second.levels[Key(memberId)] = level;
  return true;
}

bool ContactModel::GetGroupName(__int64 groupId, CString& name) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = groups_.find(groupId);
  if (found == groups_.end()) return false;
  name = found->second.name;
  return true;
}

bool ContactModel::GetStatusImage(const CString& uid, int /*type*/, CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(Key(uid));
  if (found == contacts_.end()) return false;
  path = found->second.statusImage;
  return true;
}

bool ContactModel::GetRealUid(const CString& uid, CString& realUid) {
  constexpr int kSitePrefix = 8;
  if (uid.GetLength() <= kSitePrefix) return false;
  realUid = uid.Mid(kSitePrefix);
  return true;
}

bool ContactModel::GetTribeRevOptionPortrait(const CString& tribeId, CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end()) return false;
  path = found->second.revOptionMark;
  return true;
}

bool ContactModel::GetTribeNewPortraitMark(const CString& tribeId, CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end()) return false;
  path = found->second.newPortraitMark;
  return true;
}

bool ContactModel::GetTribeMemberLevel(const CString& tribeId, const CString& memberId, int& level) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end()) return false;
  auto member = found->second.levels.find(Key(memberId));
  if (member == found->second.levels.end()) return false;
  level = member->second;
  return true;
}

}  // namespace qz::host
