#include "host/ContactModel.h"

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <string>

#include <boost/container/small_vector.hpp>

#include "host/ContactObjects.h"
#include "win/ComError.h"

namespace qz::host {
namespace {

const wchar_t* StatusName(int status) {
  switch (status) {
    case Status_Online: return L"online";
    case Status_Busy: return L"busy";
    case Status_Away: return L"away";
    case Status_Invisible: return L"invisible";
    case Status_Mobile: return L"mobile";
    default: return L"offline";
  }
}

bool Online(int status) { return status == 1 || status == 2 || status == 3 || status == 5; }

// The paths below are built, not formatted: the list asks for them for
// every row and every change.
CString Concat(std::initializer_list<std::wstring_view> parts) {
  size_t length = 0;
  for (std::wstring_view part : parts) length += part.size();
  std::wstring out;
  out.reserve(length);
  for (std::wstring_view part : parts) out.append(part);
  return CString(std::move(out));
}

// `value` (> 0) in decimal, into `digits`; the view of the digits.
std::wstring_view Decimal(int value, wchar_t (&digits)[16]) {
  wchar_t* end = digits + 16;
  wchar_t* p = end;
  unsigned v = static_cast<unsigned>(value);
  do {
    *--p = static_cast<wchar_t>(L'0' + v % 10);
    v /= 10;
  } while (v != 0);
  return std::wstring_view(p, static_cast<size_t>(end - p));
}

template <typename T>
void Erase(std::vector<T>& v, const T& value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

ContactModel::ContactModel() {
  GroupEntry root;
  root.record.id = kRootGroupId;
  root.record.parentId = kNoGroup;
  groups_.emplace(kRootGroupId, std::move(root));
}

ContactModel::~ContactModel() {
  for (std::atomic<OperationBlock*>& slot : operations_) delete slot.load(std::memory_order_acquire);
}

std::vector<__int64> ContactModel::AllGroups(const Contact& c) {
  std::vector<__int64> all;
  if (c.groupId != kNoGroup) all.push_back(c.groupId);
  for (__int64 g : c.moreGroups)
    if (std::find(all.begin(), all.end(), g) == all.end()) all.push_back(g);
  return all;
}

CString ContactModel::PortraitOf(const Contact& c, int type, int status) {
  if (c.portrait.GetLength() > 0) return c.portrait;
  if (c.portraitIndex <= 0) return CString();
  const bool small = type == 0;
  if (!Online(status)) return small ? CString(L"portrait\\offline_small.png") : CString(L"portrait\\offline.png");
  wchar_t digits[16];
  return Concat({L"portrait\\contact_", Decimal(c.portraitIndex, digits), small ? L"_small.png" : L".png"});
}

CComPtr<GroupObject> ContactModel::ObjectOf(const GroupEntry& entry) const {
  if (!entry.object) {
    entry.object = qz::com::MakeComObject<GroupObject>(const_cast<ContactModel*>(this)->weak_from_this(), entry.record.id);
    if (entry.object) entry.object->entry_ = &entry;  // entries never move
  }
  return entry.object;
}

CComPtr<ContactObject> ContactModel::ObjectOf(const ContactEntry& entry) const {
  if (!entry.object) {
    entry.object =
        qz::com::MakeComObject<ContactObject>(const_cast<ContactModel*>(this)->weak_from_this(), entry.record.uid);
    if (entry.object) entry.object->entry_ = &entry;  // entries never move
  }
  return entry.object;
}

const Contact* ContactModel::RecordOf(const ContactObject& object) {
  return object.entry_ == nullptr ? nullptr : &object.entry_->record;
}

const ContactEntry* ContactModel::EntryOf(const ContactObject& object) { return object.entry_; }

const GroupEntry* ContactModel::EntryOf(const GroupObject& object) const {
  if (object.entry_ != nullptr) return object.entry_;
  // A removed group's object reads a group added again under its id.
  auto found = groups_.find(object.Id());
  return found == groups_.end() ? nullptr : &found->second;
}

const ContactEntry* ContactModel::FindForRead(std::wstring_view uid) const {
  if (lastRead_ != nullptr && *lastRead_->key == uid) return lastRead_;
  auto found = contacts_.find(uid);
  if (found == contacts_.end()) return nullptr;
  lastRead_ = &found->second;
  return lastRead_;
}

// ---- building and mutation ----------------------------------------------------

bool ContactModel::AddGroup(ContactGroup group, bool select) {
  CComPtr<GroupObject> parent, added;
  CString name;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (groups_.count(group.id) || group.id == kNoGroup) return false;
    auto p = groups_.find(group.parentId);
    if (p == groups_.end()) return false;
    const __int64 id = group.id;
    GroupEntry entry;
    entry.record = std::move(group);
    name.Format(L"%I64d", id);
    parent = ObjectOf(p->second);
    p->second.subGroups.push_back(id);
    added = ObjectOf(groups_.emplace(id, std::move(entry)).first->second);
  }
  if (parent && added) parent->Events().FireOnGroupItemAdded(name, select ? 1 : 0, added);
  return true;
}

bool ContactModel::RemoveGroup(__int64 id) {
  CComPtr<GroupObject> parent, removed;
  CString name;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto g = groups_.find(id);
    if (id == kRootGroupId || g == groups_.end() || !g->second.subGroups.empty()) return false;
    for (ContactEntry* member : g->second.members) {
      Contact& c = member->record;
      if (c.groupId == id) c.groupId = kNoGroup;
      Erase(c.moreGroups, id);
    }
    auto p = groups_.find(g->second.record.parentId);
    if (p != groups_.end()) {
      Erase(p->second.subGroups, id);
      parent = ObjectOf(p->second);
    }
    removed = ObjectOf(g->second);
    removed->entry_ = nullptr;
    groups_.erase(g);
    name.Format(L"%I64d", id);
  }
  if (parent && removed) parent->Events().FireOnGroupItemDeleted(name, 0, removed);
  if (removed) removed->Events().FireOnSourseDestroy(name);
  return true;
}

bool ContactModel::RenameGroup(__int64 id, const CString& name) {
  CComPtr<GroupObject> object;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto g = groups_.find(id);
    if (g == groups_.end()) return false;
    g->second.record.name = name;
    object = ObjectOf(g->second);
  }
  if (object) object->Events().FireOnDisplayNameChanged(name);
  return true;
}

bool ContactModel::SetGroupCounts(__int64 id, int online, int members) {
  CComPtr<GroupObject> object;
  CString name;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto g = groups_.find(id);
    if (g == groups_.end()) return false;
    g->second.record.onlineCount = online;
    g->second.record.memberCount = members;
    object = ObjectOf(g->second);
    name = g->second.record.name;
  }
  if (object) object->Events().FireOnDisplayNameChanged(name);
  return true;
}

bool ContactModel::AddContact(Contact contact, bool select) {
  std::vector<CComPtr<GroupObject>> groups;
  CComPtr<ContactObject> added;
  const CString uid = contact.uid;
  {
    std::lock_guard<std::mutex> guard(lock_);
    const std::wstring key = Key(contact.uid);
    if (key.empty() || contacts_.count(key)) return false;
    const std::vector<__int64> all = AllGroups(contact);
    for (__int64 g : all)
      if (!groups_.count(g)) return false;
    auto made = contacts_.emplace(key, ContactEntry{}).first;
    ContactEntry& entry = made->second;
    entry.key = &made->first;
    entry.record = std::move(contact);
    const bool online = Online(entry.record.status);
    for (__int64 g : all) {
      GroupEntry& group = groups_.at(g);
      group.members.push_back(&entry);
      group.online += online ? 1 : 0;
      groups.push_back(ObjectOf(group));
    }
    added = ObjectOf(entry);
    order_.push_back(&entry);
  }
  for (auto& g : groups)
    if (g && added) g->Events().FireOnItemAdded(uid, select ? 1 : 0, added);
  return true;
}

bool ContactModel::RemoveContact(const CString& uid) {
  CComPtr<ContactObject> removed;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = contacts_.find(Key(uid));
    if (found == contacts_.end()) return false;
    ContactEntry* entry = &found->second;
    CountPresence(entry->record, -1);
    ForEachGroup(entry->record, [&](__int64 g) {
      auto group = groups_.find(g);
      if (group != groups_.end()) Erase(group->second.members, entry);
    });
    removed = ObjectOf(*entry);
    removed->entry_ = nullptr;
    if (lastRead_ == entry) lastRead_ = nullptr;
    Erase(order_, entry);
    contacts_.erase(found);
  }
  if (removed) removed->Events().FireOnSourseDestroy(uid);
  return true;
}

bool ContactModel::AddContactToGroup(const CString& uid, __int64 groupId, bool select) {
  CComPtr<GroupObject> group;
  CComPtr<ContactObject> contact;
  {
    std::lock_guard<std::mutex> guard(lock_);
    const std::wstring key = Key(uid);
    auto c = contacts_.find(key);
    auto g = groups_.find(groupId);
    if (c == contacts_.end() || g == groups_.end()) return false;
    const std::vector<__int64> all = AllGroups(c->second.record);
    if (std::find(all.begin(), all.end(), groupId) != all.end()) return false;
    if (c->second.record.groupId == kNoGroup) {
      c->second.record.groupId = groupId;
    } else {
      c->second.record.moreGroups.push_back(groupId);
    }
    g->second.members.push_back(&c->second);
    g->second.online += Online(c->second.record.status) ? 1 : 0;
    group = ObjectOf(g->second);
    contact = ObjectOf(c->second);
  }
  if (group && contact) group->Events().FireOnItemAdded(uid, select ? 1 : 0, contact);
  return true;
}

bool ContactModel::RemoveContactFromGroup(const CString& uid, __int64 groupId) {
  CComPtr<GroupObject> group;
  CComPtr<ContactObject> contact;
  {
    std::lock_guard<std::mutex> guard(lock_);
    const std::wstring key = Key(uid);
    auto c = contacts_.find(key);
    auto g = groups_.find(groupId);
    if (c == contacts_.end() || g == groups_.end()) return false;
    Contact& record = c->second.record;
    const std::vector<__int64> all = AllGroups(record);
    if (std::find(all.begin(), all.end(), groupId) == all.end()) return false;
    if (record.groupId == groupId) {
      record.groupId = record.moreGroups.empty() ? kNoGroup : record.moreGroups.front();
      if (!record.moreGroups.empty()) record.moreGroups.erase(record.moreGroups.begin());
    } else {
      Erase(record.moreGroups, groupId);
    }
    Erase(g->second.members, &c->second);
    g->second.online -= Online(record.status) ? 1 : 0;
    group = ObjectOf(g->second);
    contact = ObjectOf(c->second);
  }
  if (group && contact) group->Events().FireOnItemDeleted(uid, 0, contact);
  return true;
}

bool ContactModel::MoveContact(const CString& uid, __int64 fromGroup, __int64 toGroup) {
  CComPtr<GroupObject> from;
  CComPtr<ContactObject> contact;
  {
    std::lock_guard<std::mutex> guard(lock_);
    const std::wstring key = Key(uid);
    auto c = contacts_.find(key);
    auto f = groups_.find(fromGroup);
    auto t = groups_.find(toGroup);
    if (c == contacts_.end() || f == groups_.end() || t == groups_.end() || fromGroup == toGroup) return false;
    Contact& record = c->second.record;
    const std::vector<__int64> all = AllGroups(record);
    if (std::find(all.begin(), all.end(), fromGroup) == all.end() ||
        std::find(all.begin(), all.end(), toGroup) != all.end())
      return false;
    if (record.groupId == fromGroup) {
      record.groupId = toGroup;
    } else {
      std::replace(record.moreGroups.begin(), record.moreGroups.end(), fromGroup, toGroup);
    }
    Erase(f->second.members, &c->second);
    t->second.members.push_back(&c->second);
    if (Online(record.status)) {
      --f->second.online;
      ++t->second.online;
    }
    from = ObjectOf(f->second);
    contact = ObjectOf(c->second);
  }
  if (from && contact) from->Events().FireOnGroupItemMoved(uid, fromGroup, toGroup, contact);
  return true;
}

bool ContactModel::ChangeContact(const CString& uid, const std::function<void(Contact&)>& change,
                                 void (ItemEvents::*fire)(const CString&)) {
  CComPtr<ContactObject> object;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = contacts_.find(View(uid));
    if (found == contacts_.end()) return false;
    change(found->second.record);
    object = ObjectOf(found->second);
  }
  if (object) (object->Events().*fire)(uid);
  return true;
}

void ContactModel::CountPresence(const Contact& c, int delta) {
  if (!Online(c.status)) return;
  ForEachGroup(c, [&](__int64 g) {
    auto group = groups_.find(g);
    if (group != groups_.end()) group->second.online += delta;
  });
}

bool ContactModel::SetStatus(const CString& uid, int status) {
  CComPtr<ContactObject> contact;
  boost::container::small_vector<CComPtr<GroupObject>, 2> groups;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = contacts_.find(View(uid));
    if (found == contacts_.end()) return false;
    Contact& c = found->second.record;
    const bool was = Online(c.status), now = Online(status);
    c.status = status;
    contact = ObjectOf(found->second);
    ForEachGroup(c, [&](__int64 g) {
      auto group = groups_.find(g);
      if (group == groups_.end()) return;
      group->second.online += (now ? 1 : 0) - (was ? 1 : 0);
      groups.push_back(ObjectOf(group->second));
    });
  }
  contact->Events().FireOnStatusChanged(uid);
  for (const CComPtr<GroupObject>& group : groups) group->Events().FireOnGroupStatusChanged(contact);
  return true;
}

bool ContactModel::SetDisplayName(const CString& uid, const CString& name) {
  return ChangeContact(uid, [&](Contact& c) { c.displayName = name; }, &ItemEvents::FireOnDisplayNameChanged);
}

bool ContactModel::SetPortrait(const CString& uid, const CString& path) {
  return ChangeContact(uid, [&](Contact& c) { c.portrait = path; }, &ItemEvents::FireOnPortraitChanged);
}

bool ContactModel::SetSignature(const CString& uid, const CString& signature) {
  return ChangeContact(uid, [&](Contact& c) { c.signature = signature; }, &ItemEvents::FireOnSuperSignatureChanged);
}

bool ContactModel::SetTradeStatus(const CString& uid, int status) {
  return ChangeContact(uid, [&](Contact& c) { c.tradeStatus = status; }, &ItemEvents::FireOnTradeStatusChanged);
}

bool ContactModel::SetNotifyIcons(const CString& uid, const CContactNtyIcons& icons) {
  return ChangeContact(uid, [&](Contact& c) { c.notifyIcons = icons; }, &ItemEvents::FireOnNTYInfoChanged);
}

bool ContactModel::SetEServiceInfo(const CString& uid, const CString& realName, int serviceCount, int basicStatus) {
  return ChangeContact(
      uid,
      [&](Contact& c) {
        c.eserviceRealName = realName;
        c.eserviceServiceCount = serviceCount;
        c.eserviceBasicStatus = basicStatus;
      },
      &ItemEvents::FireOnEServiceInfoChanged);
}

bool ContactModel::SetServiceStatus(const CString& uid, int status) {
  return ChangeContact(uid, [&](Contact& c) { c.eserviceServiceStatus = status; },
                       &ItemEvents::FireOnEServiceServiceStatusChanged);
}

void ContactModel::FireListEvent(ListEvent event, long value) {
  CComPtr<ManagerObject> manager = Manager();
  if (manager) manager->Fire(event, value);
}

// ---- reading ------------------------------------------------------------------

std::optional<Contact> ContactModel::FindContact(const CString& uid) const {
  std::lock_guard<std::mutex> guard(lock_);
  const ContactEntry* found = FindForRead(View(uid));
  if (found == nullptr) return std::nullopt;
  return found->record;
}

std::optional<ContactGroup> ContactModel::FindGroup(__int64 id) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = groups_.find(id);
  if (found == groups_.end()) return std::nullopt;
  return found->second.record;
}

std::vector<Contact> ContactModel::ContactsOf(__int64 groupId) const {
  std::vector<Contact> out;
  std::lock_guard<std::mutex> guard(lock_);
  auto group = groups_.find(groupId);
  if (group == groups_.end()) return out;
  out.reserve(group->second.members.size());
  for (const ContactEntry* member : group->second.members) out.push_back(member->record);
  return out;
}

bool ContactModel::ReadContact(const CString& uid, const std::function<void(const Contact&)>& read) const {
  return ReadContactWith(uid, read);
}

bool ContactModel::ReadGroup(__int64 id, const std::function<void(const ContactGroup&)>& read) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = groups_.find(id);
  if (found == groups_.end()) return false;
  read(found->second.record);
  return true;
}

std::vector<CComPtr<IUnknown>> ContactModel::MemberObjects(__int64 groupId, int limit) const {
  std::vector<CComPtr<IUnknown>> out;
  std::lock_guard<std::mutex> guard(lock_);
  auto group = groups_.find(groupId);
  if (group == groups_.end()) return out;
  const std::vector<ContactEntry*>& members = group->second.members;
  out.reserve(limit >= 0 ? std::min(members.size(), static_cast<size_t>(limit)) : members.size());
  for (const ContactEntry* member : members) {
    if (limit >= 0 && static_cast<int>(out.size()) >= limit) break;
    out.emplace_back(static_cast<IIMContactUser*>(ObjectOf(*member).p));
  }
  return out;
}

std::vector<CComPtr<IUnknown>> ContactModel::SubGroupObjects(__int64 groupId) const {
  std::vector<CComPtr<IUnknown>> out;
  std::lock_guard<std::mutex> guard(lock_);
  auto group = groups_.find(groupId);
  if (group == groups_.end()) return out;
  for (__int64 id : group->second.subGroups) out.emplace_back(static_cast<IIMGroup*>(ObjectOf(groups_.at(id)).p));
  return out;
}

std::vector<__int64> ContactModel::GroupsOf(const CString& uid) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(View(uid));
  if (found == contacts_.end()) return {};
  return AllGroups(found->second.record);
}

bool ContactModel::GroupCounts(__int64 id, int& online, int& members) const {
  std::lock_guard<std::mutex> guard(lock_);
  online = members = 0;
  auto group = groups_.find(id);
  if (group == groups_.end()) return false;
  Counts(group->second, online, members);
  return true;
}

void ContactModel::Counts(const GroupEntry& entry, int& online, int& members) {
  const ContactGroup& g = entry.record;
  online = g.onlineCount >= 0 ? g.onlineCount : entry.online;
  members = g.memberCount >= 0 ? g.memberCount : static_cast<int>(entry.members.size());
}

bool ContactModel::GroupCountsOf(const GroupObject& group, int& online, int& members) const {
  std::lock_guard<std::mutex> guard(lock_);
  online = members = 0;
  const GroupEntry* entry = EntryOf(group);
  if (entry == nullptr) return false;
  Counts(*entry, online, members);
  return true;
}

bool ContactModel::GroupOrdersOf(const GroupObject& a, const GroupObject& b, int& orderA, int& orderB) const {
  std::lock_guard<std::mutex> guard(lock_);
  const GroupEntry* x = EntryOf(a);
  const GroupEntry* y = EntryOf(b);
  if (x == nullptr || y == nullptr) return false;
  orderA = x->record.order;
  orderB = y->record.order;
  return true;
}

bool ContactModel::CompareContacts(const ContactObject& a, const ContactObject& b, bool presenceFirst,
                                   int& result) const {
  std::lock_guard<std::mutex> guard(lock_);
  const Contact* x = RecordOf(a);
  const Contact* y = RecordOf(b);
  if (x == nullptr || y == nullptr) return false;
  const Contact& ca = *x;
  const Contact& cb = *y;
  const bool onA = Online(ca.status), onB = Online(cb.status);
  auto order = [](const CString& p, const CString& q) {
    const int c = std::wcscmp(p.GetString(), q.GetString());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  };
  int r = 0;
  if (presenceFirst && onA != onB) r = onA ? -1 : 1;
  if (r == 0) r = order(ca.displayName, cb.displayName);
  if (r == 0) r = order(ca.uid, cb.uid);
  result = r;
  return true;
}

bool ContactModel::GroupOrders(__int64 a, __int64 b, int& orderA, int& orderB) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto x = groups_.find(a);
  auto y = groups_.find(b);
  if (x == groups_.end() || y == groups_.end()) return false;
  orderA = x->second.record.order;
  orderB = y->second.record.order;
  return true;
}

// ---- host objects -----------------------------------------------------------------

CComPtr<ManagerObject> ContactModel::Manager() const {
  std::lock_guard<std::mutex> guard(lock_);
  if (!manager_) manager_ = qz::com::MakeComObject<ManagerObject>(const_cast<ContactModel*>(this)->weak_from_this());
  return manager_;
}

CComPtr<GroupObject> ContactModel::GroupObjectOf(__int64 id) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = groups_.find(id);
  return found == groups_.end() ? CComPtr<GroupObject>() : ObjectOf(found->second);
}

CComPtr<ContactObject> ContactModel::ContactObjectOf(const CString& uid) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = contacts_.find(View(uid));
  return found == contacts_.end() ? CComPtr<ContactObject>() : ObjectOf(found->second);
}

// ---- tribes -------------------------------------------------------------------------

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

bool ContactModel::SetTribePortrait(const CString& tribeId, const CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end()) return false;
  found->second.portrait = path;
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

// ---- user, settings, counters ------------------------------------------------------

void ContactModel::SetCurrentUser(const CString& uid, bool fails) {
  std::lock_guard<std::mutex> guard(lock_);
  currentUser_ = uid;
  currentUserFails_ = fails;
}

void ContactModel::SetCurrentUserSite(const CString& site) {
  std::lock_guard<std::mutex> guard(lock_);
  site_ = site;
}

void ContactModel::SetFarcallDomain(bool on) {
  std::lock_guard<std::mutex> guard(lock_);
  farcallDomain_ = on;
}

void ContactModel::SetListLimit(qz::im::ListLimit which, long limit) {
  std::lock_guard<std::mutex> guard(lock_);
  limits_[which] = limit;
}

ContactModel::Operation& ContactModel::OperationOf(uint32_t id) const {
  std::atomic<OperationBlock*>& slot = operations_[id / kOperationBlock];
  OperationBlock* block = slot.load(std::memory_order_acquire);
  if (block == nullptr) {
    auto made = std::make_unique<OperationBlock>();
    if (slot.compare_exchange_strong(block, made.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
      block = made.release();
    }  // else another thread's block won and is in `block`
  }
  return (*block)[id % kOperationBlock];
}

const ContactModel::Operation* ContactModel::FindOperation(uint32_t id) const {
  const OperationBlock* block = operations_[id / kOperationBlock].load(std::memory_order_acquire);
  return block == nullptr ? nullptr : &(*block)[id % kOperationBlock];
}

Reply ContactModel::Enter(const qz::im::CallName& operation) const {
  Operation& op = OperationOf(operation.Id());
  op.count.fetch_add(1, std::memory_order_relaxed);
  return op.reply.load(std::memory_order_relaxed);
}

Reply ContactModel::Enter(std::wstring_view operation) const {
  Operation& op = OperationOf(qz::im::CallName::Intern(operation));
  op.count.fetch_add(1, std::memory_order_relaxed);
  return op.reply.load(std::memory_order_relaxed);
}

long ContactModel::Count(const std::wstring& operation) const {
  const std::optional<uint32_t> id = qz::im::CallName::Find(operation);
  const Operation* op = id ? FindOperation(*id) : nullptr;
  return op == nullptr ? 0 : op->count.load();
}

void ContactModel::ResetCounts() {
  for (const std::atomic<OperationBlock*>& slot : operations_) {
    OperationBlock* block = slot.load(std::memory_order_acquire);
    if (block == nullptr) continue;
    for (Operation& op : *block) op.count = 0;
  }
}

void ContactModel::SetReply(const std::wstring& operation, Reply reply) {
  OperationOf(qz::im::CallName::Intern(operation)).reply = reply;
}

void ContactModel::RecordTradeRequest(const std::wstring& ids) {
  std::lock_guard<std::mutex> guard(tradeLock_);
  tradeRequests_.push_back(ids);
}

std::vector<std::wstring> ContactModel::TradeRequests() const {
  std::lock_guard<std::mutex> guard(tradeLock_);
  return tradeRequests_;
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

// ---- IImModel -----------------------------------------------------------------------

bool ContactModel::SetTopUser(const CString& uid, bool top) {
  return ChangeContact(uid, [&](Contact& c) { c.top = top; }, &ItemEvents::FireOnTopStatusChanged);
}

bool ContactModel::IsTopUser(const CString& uid) {
  bool top = false;
  return ReadContactWith(uid, [&](const Contact& c) { top = c.top; }) && top;
}

bool ContactModel::GetContactNtyIcons(const CString& uid, CContactNtyIcons& icons) {
  std::lock_guard<std::mutex> guard(lock_);
  if (const ContactEntry* contact = FindForRead(View(uid))) {
    icons = contact->record.notifyIcons;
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
  icons = group->second.record.notifyIcons;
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
  return ReadContactWith(uid, [&](const Contact& c) { name = c.displayName; });
}

bool ContactModel::GetSignature(const CString& uid, CString& signature) {
  return ReadContactWith(uid, [&](const Contact& c) { signature = c.signature; });
}

bool ContactModel::IsOnline(const CString& uid) {
  bool online = false;
  return ReadContactWith(uid, [&](const Contact& c) { online = Online(c.status); }) && online;
}

bool ContactModel::IsFarcallContact(const CString& uid) {
  bool open = false;
  return ReadContactWith(uid, [&](const Contact& c) { open = c.openIm; }) && open;
}

bool ContactModel::GetPortrait(const qz::im::PortraitRequest& request, CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  if (recordLookups_) portraitLookups_.push_back(PortraitLookup{false, request});
  const ContactEntry* found = FindForRead(View(request.uid));
  if (found == nullptr) return false;
  path = PortraitOf(found->record, request.type, found->record.status);
  return true;
}

bool ContactModel::GetTribePortrait(const CString& tribeId, int type, CString& path) {
  std::lock_guard<std::mutex> guard(lock_);
  if (recordLookups_) {
    PortraitLookup lookup;
    lookup.tribe = true;
    lookup.request.uid = tribeId;
    lookup.request.type = static_cast<PortraitType_T>(type);
    portraitLookups_.push_back(lookup);
  }
  auto found = tribes_.find(Key(tribeId));
  if (found == tribes_.end()) return false;
  path = found->second.portrait;
  return true;
}

bool ContactModel::ConvertToIsvUid(const CString& uid, CString& isvUid) {
  CString isv;
  if (!ReadContactWith(uid, [&](const Contact& c) { isv = c.isvUid; }) || isv.GetLength() == 0) return false;
  isvUid = isv;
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

bool ContactModel::GetGroupName(__int64 groupId, CString& name) {
  return ReadGroup(groupId, [&](const ContactGroup& g) { name = g.name; });
}

bool ContactModel::GetStatusImage(const CString& uid, int type, CString& path) {
  return ReadContactWith(uid, [&](const Contact& c) {
    if (c.statusImage.GetLength() > 0) {
      path = c.statusImage;
    } else {
      path = Concat({L"status\\", StatusName(c.status), type == 1 ? L"_badge.png" : L".png"});
    }
  });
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

namespace {
bool Answer(Reply reply) {
  if (reply == Reply::Throw) _com_issue_error(E_OUTOFMEMORY);
  return reply != Reply::Fail;
}
}  // namespace

bool ContactModel::CountCall(const wchar_t* function) { return Answer(Enter(function ? function : L"")); }

bool ContactModel::CountCall(const qz::im::CallName& function) { return Answer(Enter(function)); }

int ContactModel::GetFarcallTrade(const CString& uid, CString& text, CString& picture) {
  int answer = 0;
  ReadContactWith(uid, [&](const Contact& c) {
    if (!c.openIm) return;
    text = c.farcallText;
    picture = c.farcallPicture;
    answer = 1;
  });
  return answer;
}

bool ContactModel::IsSpecialContact(const CString& uid) {
  bool special = false;
  return ReadContactWith(uid, [&](const Contact& c) { special = c.specialFor.has_value(); }) && special;
}

bool ContactModel::GetSpecialContactPortrait(const CString& uid, int type, CString& path) {
  return ReadContactWith(uid, [&](const Contact& c) { path = PortraitOf(c, type, Status_Online); });
}

bool ContactModel::GetSpecialContacts(__int64 groupId, std::vector<CComPtr<IUnknown>>& contacts) {
  std::lock_guard<std::mutex> guard(lock_);
  contacts.clear();
  for (const ContactEntry* entry : order_) {
    if (entry->record.specialFor && *entry->record.specialFor == groupId)
      contacts.emplace_back(static_cast<IIMContactUser*>(ObjectOf(*entry).p));
  }
  return true;
}

bool ContactModel::GetEServicePortrait(const qz::im::PortraitRequest& request, int status, CString& path) {
  return ReadContactWith(request.uid, [&](const Contact& c) { path = PortraitOf(c, request.type, status == 1 ? 1 : 0); });
}

bool ContactModel::IsFarcallDomain() {
  std::lock_guard<std::mutex> guard(lock_);
  return farcallDomain_;
}

long ContactModel::GetListLimit(qz::im::ListLimit which) {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = limits_.find(which);
  return found == limits_.end() ? 50 : found->second;
}

}  // namespace qz::host
