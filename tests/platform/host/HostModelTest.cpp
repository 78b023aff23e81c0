/*
 * Drives a ContactModel without a running host: through its own setters, through the contact,
 * group and manager objects it hands out, and through the global IM functions. All but the last
 * two cases start from SmallModel, change or read its records, and compare what the objects answer
 * or what a Recorder received. The IM functions take no model argument, so a case that calls them
 * installs its model with SetImModel first and clears it with nullptr at the end. The last two
 * cases feed text to the contact fixture parser and check the loaded model or the exact error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "host/ContactFixture.h"
#include "host/ContactModel.h"
#include "host/ContactObjects.h"
#include "im/ImFunctions.h"
#include "win/ComError.h"

namespace {

using qz::host::Contact;
using qz::host::ContactGroup;
using qz::host::ContactModel;

// Records every event it receives as "Name(args)".
class Recorder : public ILVItemDataSourseChangedReceiver, public ILVDataSourseChangedReceiver {
 public:
  // Recorders are local variables in the tests, so their lifetime is the scope and not a count.
  // Release must not delete anything.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  // Returns a copy made under the lock, so the caller can compare it while another thread is still
  // delivering.
  std::vector<std::string> Events() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    events_.clear();
  }
  // Add reads this without the lock, so set or clear it only while no delivery is running.
  std::function<void()> during;  // runs inside every delivery

// The # operator puts the method's own name into the text, so a status change of alice is stored
// as FireOnStatusChanged(alice).
#define QZ_TEXT(Name) \
  LONG Name(const CString& uid) override { return Add(#Name "(" + Narrow(uid) + ")"); }
  QZ_TEXT(FireOnSourseDestroy)
  QZ_TEXT(FireOnNTYInfoChanged)
  QZ_TEXT(FireOnStatusChanged)
  QZ_TEXT(FireOnPortraitChanged)
  QZ_TEXT(FireOnDisplayNameChanged)
  QZ_TEXT(FireOnSuperSignatureChanged)
  QZ_TEXT(FireOnTopStatusChanged)
  QZ_TEXT(FireOnTradeStatusChanged)
  QZ_TEXT(FireOnEServiceInfoChanged)
  QZ_TEXT(FireOnEServiceServiceStatusChanged)
#undef QZ_TEXT
  LONG FireOnGroupStatusChanged(ILVItemDataSourse* s) override { return Add("FireOnGroupStatusChanged(" + Id(s) + ")"); }
// Prints the uid and the source object separately, which shows whether the two agree: adding carol
// with flag 1 gives FireOnItemAdded(carol,1,carol).
#define QZ_MEMBER(Name)                                                              \
  LONG Name(const CString& uid, const __int64& flag, ILVItemDataSourse* s) override { \
    return Add(#Name "(" + Narrow(uid) + "," + std::to_string(flag) + "," + Id(s) + ")"); \
  }
  QZ_MEMBER(FireOnItemAdded)
  QZ_MEMBER(FireOnItemDeleted)
  QZ_MEMBER(FireOnGroupItemAdded)
  QZ_MEMBER(FireOnGroupItemDeleted)
#undef QZ_MEMBER
  LONG FireOnGroupItemMoved(const CString& uid, const __int64& from, const __int64& to,
                            ILVItemDataSourse* s) override {
    return Add("FireOnGroupItemMoved(" + Narrow(uid) + "," + std::to_string(from) + "," + std::to_string(to) + "," +
               Id(s) + ")");
  }
  // The List. prefix keeps this event apart from the FireOnSourseDestroy above, which takes a uid
  // and belongs to a single item.
  LONG FireOnSourseDestroy() override { return Add("List.Destroy"); }
  LONG FireOnItemSortChanged(LONG v) override { return Add("List.ItemSort(" + std::to_string(v) + ")"); }
  LONG FireOnGroupItemSortChanged(LONG v) override { return Add("List.GroupSort(" + std::to_string(v) + ")"); }
  LONG FireOnListItemModeChanged(LONG v) override { return Add("List.Mode(" + std::to_string(v) + ")"); }
  LONG FireOnShowModeChanged(LONG v) override { return Add("List.Show(" + std::to_string(v) + ")"); }
  LONG FireOnRecalcLayout(int v) override { return Add("List.Recalc(" + std::to_string(v) + ")"); }
  LONG FireOnBatchSetDataBegin(LONG v) override { return Add("List.Begin(" + std::to_string(v) + ")"); }
  LONG FireOnBatchSetDataEnd(LONG v) override { return Add("List.End(" + std::to_string(v) + ")"); }

 private:
  // Keeps the low byte of each wide character, which is exact for the ASCII ids and names recorded
  // here.
  static std::string Narrow(const CString& s) {
    std::string out;
    for (const wchar_t* p = s.GetString(); *p; ++p) out += static_cast<char>(*p);
    return out;
  }
  // The interface does not tell what kind of object is behind it, so the casts try a contact first
  // and then a group. Group 9 prints as g9, and ? stands for an object that is neither. A null
  // source fails both casts and prints as null.
  static std::string Id(ILVItemDataSourse* s) {
    if (auto* c = dynamic_cast<qz::host::ContactObject*>(s)) return Narrow(c->Uid());
    if (auto* g = dynamic_cast<qz::host::GroupObject*>(s)) return "g" + std::to_string(g->Id());
    return s ? "?" : "null";
  }
  LONG Add(std::string e) {
    // Runs before the lock is taken and before the event is stored. A hook can therefore block, or
    // call back into the model, without blocking Events, and its event shows up only after it
    // returns.
    if (during) during();
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(std::move(e));
    return 0;
  }
  mutable std::mutex lock_;
  std::vector<std::string> events_;
};

// Builds Friends (5) with School (7) nested in it. alice is online and in both groups; bob is in 5
// alone. The tests rely on what bob lacks: without a status he does not count as online, and
// without a signature he offers no signature interface.
std::shared_ptr<ContactModel> SmallModel() {
  auto model = std::make_shared<ContactModel>();
  ContactGroup friends;
  friends.id = 5;
  friends.name = L"Friends";
  // EXPECT and not ASSERT, because the fatal macros return without a value and so cannot be used
  // in a function that returns one.
  EXPECT_TRUE(model->AddGroup(friends));
  ContactGroup nested;
  nested.id = 7;
  nested.parentId = 5;
  nested.name = L"School";
  EXPECT_TRUE(model->AddGroup(nested));
  Contact alice;
  alice.uid = L"alice";
  alice.displayName = L"Alice";
  alice.groupId = 5;
  // Gives alice two groups, which is why one change of her status later reaches two group objects.
  // Both groups have to exist before she is added.
  alice.moreGroups = {7};
  alice.status = qz::host::Status_Online;
  alice.signature = L"back at two";
  EXPECT_TRUE(model->AddContact(alice));
  Contact bob;
  bob.uid = L"bob";
  bob.displayName = L"Bob";
  bob.groupId = 5;
  EXPECT_TRUE(model->AddContact(bob));
  return model;
}

TEST(HostModel, ObjectsAnswerTheirInterfacesWithOneCount) {
  auto model = SmallModel();
  CComPtr<qz::host::ContactObject> alice = model->ContactObjectOf(L"alice");
  ASSERT_TRUE(alice);
  CComPtr<IIMContactUser> user;
  ASSERT_EQ(alice->QueryInterface(__uuidof(IIMContactUser), reinterpret_cast<void**>(&user)), S_OK);
  ILVItemDataSourse* source = nullptr;
  ASSERT_EQ(alice->QueryInterface(__uuidof(ILVItemDataSourse), reinterpret_cast<void**>(&source)), S_OK);
  CComPtr<IRichSignatureSource> signature;
  ASSERT_EQ(alice->QueryInterface(__uuidof(IRichSignatureSource), reinterpret_cast<void**>(&signature)), S_OK);
  // Every interface shares one count: three holders plus the model's and ours.
  const ULONG count = source->AddRef();
  // AddRef returned count, so this Release brings the object to count - 1, and the AddRef through
  // the signature interface must arrive at count again. Separate counters for each interface would
  // not agree here.
  EXPECT_EQ(source->Release(), count - 1);
  EXPECT_EQ(signature->AddRef(), count);
  signature->Release();
  // Gives back the reference that QueryInterface put into the raw pointer. The pointer can still
  // be used below, because alice and user hold the same object.
  source->Release();
  // The cast across the object must land on the very pointer that QueryInterface returned for this
  // interface.
  EXPECT_EQ(dynamic_cast<IIMContactUser*>(source), user.p);

  // No signature, no signature interface; no group, no contact interface.
  CComPtr<IRichSignatureSource> none;
  EXPECT_EQ(model->ContactObjectOf(L"bob")->QueryInterface(__uuidof(IRichSignatureSource),
                                                            reinterpret_cast<void**>(&none)),
            E_NOINTERFACE);
  CComPtr<IIMContactUser> wrong;
  EXPECT_EQ(model->GroupObjectOf(5)->QueryInterface(__uuidof(IIMContactUser), reinterpret_cast<void**>(&wrong)),
            E_NOINTERFACE);

  // The manager: -1 is the root, an unknown id a failure and null.
  CComPtr<IIMGroup> root, unknown;
  ASSERT_EQ(model->Manager()->GetGroup(-1, &root), S_OK);
  __int64 id = 0;
  ASSERT_EQ(root->GetId(&id), S_OK);
  EXPECT_EQ(id, -1);
  EXPECT_TRUE(FAILED(model->Manager()->GetGroup(99, &unknown)));
  EXPECT_FALSE(unknown);

  // A destroyed object stays alive for its holder and fails its reads.
  ASSERT_TRUE(model->RemoveContact(L"alice"));
  CComBSTR uid;
  EXPECT_EQ(user->GetId(&uid), E_FAIL);
}

TEST(HostModel, SlotsAnswerFromTheRecords) {
  auto model = SmallModel();
  CComPtr<qz::host::GroupObject> friends = model->GroupObjectOf(5);
  CComPtr<IIMGroup> parent;
  ASSERT_EQ(model->GroupObjectOf(7)->GetParentGroup(&parent), S_OK);
  EXPECT_EQ(parent.p, static_cast<IIMGroup*>(friends.p));
  // No count can be -9, so a call that returns without writing its out value is noticed below.
  int online = -9, members = -9;
  friends->GetOnlineCount(&online);
  friends->GetMemberCount(&members);
  EXPECT_EQ(online, 1);
  EXPECT_EQ(members, 2);
  IMSubUserVectorPtr users;
  ASSERT_EQ(friends->GetUsers(users), S_OK);
  ASSERT_EQ(users->size(), 2);
  CComPtr<IIMContactUser> first;
  (*users)[0]->object->QueryInterface(__uuidof(IIMContactUser), reinterpret_cast<void**>(&first));
  CComBSTR id;
  first->GetId(&id);
  EXPECT_STREQ(id, L"alice");  // membership order
  IMSubUserVectorPtr limited;
  // With the arguments 0 and 1, one of the two members comes back.
  ASSERT_EQ(friends->GetUsersLimited(0, 1, limited), S_OK);
  EXPECT_EQ(limited->size(), 1);
  IMSubGroupVectorPtr subs;
  ASSERT_EQ(friends->GetSubGroups(subs), S_OK);
  EXPECT_EQ(subs->size(), 1);

  // Contact comparison: online first in mode 1, by name in mode 2, all equal in 0.
  CComPtr<qz::host::ContactObject> alice = model->ContactObjectOf(L"alice"), bob = model->ContactObjectOf(L"bob");
  // Makes the two sort modes disagree: alice is online and so sorts before bob, but as Zed she
  // sorts after him by name. Under her old name both modes would give a negative result, and a
  // mix-up between them would go unseen.
  ASSERT_TRUE(model->SetDisplayName(L"alice", L"Zed"));
  int r = 0;
  alice->Compare(bob, IMUserSortMode_Default, &r);
  EXPECT_LT(r, 0);
  alice->Compare(bob, IMUserSortMode_Name, &r);
  EXPECT_GT(r, 0);
  alice->Compare(bob, IMUserSortMode_None, &r);
  EXPECT_EQ(r, 0);
  // One count for each of the three Compare calls above.
  EXPECT_EQ(model->Count(L"Contact.66"), 3);

  // Switches: a failing slot and one that leaves its out value alone.
  model->SetReply(L"Contact.21", qz::host::Reply::Fail);
  CComBSTR none;
  EXPECT_EQ(alice->GetId(&none), E_FAIL);
  // Unwritten makes the call return S_OK without touching the out value, so the 42 set beforehand
  // has to survive.
  model->SetReply(L"Contact.7", qz::host::Reply::Unwritten);
  int type = 42;
  EXPECT_EQ(alice->GetUserType(&type), S_OK);
  EXPECT_EQ(type, 42);
  // An IM function returns a plain number and no HRESULT. Under Fail it answers 0, and the call is
  // counted all the same.
  model->SetReply(L"IMCM_IsSpecialContact", qz::host::Reply::Fail);
  qz::im::SetImModel(model);
  EXPECT_EQ(IMCM_IsSpecialContact(_bstr_t(L"alice")), 0);
  EXPECT_EQ(model->Count(L"IMCM_IsSpecialContact"), 1);
  // The model set here serves the whole process, so it is cleared before another test runs.
  qz::im::SetImModel(nullptr);
}

TEST(HostModel, MutationsFireTheirEvents) {
  auto model = SmallModel();
  // One recorder listens to alice, to both groups and to the manager, so the list below also fixes
  // the order between sources. carol's own object has no receiver; the events about her come from
  // the groups or the manager.
  Recorder rec;
  model->ContactObjectOf(L"alice")->AddReceiver(&rec);
  model->GroupObjectOf(5)->AddReceiver(&rec);
  model->GroupObjectOf(7)->AddReceiver(&rec);
  model->Manager()->AddReceiver(&rec, L"CommonContactListView");

  // Expected as three events: alice's own first, then one group event for each of her groups, 5
  // and 7.
  model->SetStatus(L"alice", qz::host::Status_Away);
  model->SetPortrait(L"alice", L"portrait\\contact_3.png");
  Contact carol;
  carol.uid = L"carol";
  carol.groupId = 7;
  model->AddContact(carol, true);
  // A move is reported as one event that names both groups, 7 and then 5, not as a deletion
  // followed by an addition.
  model->MoveContact(L"carol", 7, 5);
  // After the move, 5 is the last group carol is in. The event expected for leaving it is
  // FireOnItemDeleted, not FireOnGroupItemDeleted.
  model->RemoveContactFromGroup(L"carol", 5);
  ContactGroup work;
  work.id = 9;
  work.parentId = 5;
  // For a new group the event carries its id as text in place of a uid, and the group object as
  // source: 9 and g9.
  model->AddGroup(work);
  // The text sent with this event is the group's new name, not its id.
  model->RenameGroup(7, L"Old school");
  model->FireListEvent(qz::host::ListEvent::BatchBegin, 3);
  model->FireListEvent(qz::host::ListEvent::BatchEnd, 3);
  // Removing the contact altogether is expected to give its own destroy event and nothing from its
  // groups or the manager.
  model->RemoveContact(L"alice");
  model->SetStatus(L"alice", 1);  // gone: nothing
  EXPECT_EQ(rec.Events(), (std::vector<std::string>{
                              "FireOnStatusChanged(alice)",
                              "FireOnGroupStatusChanged(alice)",
                              "FireOnGroupStatusChanged(alice)",
                              "FireOnPortraitChanged(alice)",
                              "FireOnItemAdded(carol,1,carol)",
                              "FireOnGroupItemMoved(carol,7,5,carol)",
                              "FireOnItemDeleted(carol,0,carol)",
                              "FireOnGroupItemAdded(9,0,g9)",
                              "FireOnDisplayNameChanged(Old school)",
                              "List.Begin(3)",
                              "List.End(3)",
                              "FireOnSourseDestroy(alice)",
                          }));
}

TEST(HostModel, EventsFromFourThreadsReachTheReceiverOnceEach) {
  auto model = SmallModel();
  Recorder rec;
  model->ContactObjectOf(L"alice")->AddReceiver(&rec);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by copy because the loop goes on changing it while the thread runs. The
    // threads set 0 to 49, 100 to 149, 200 to 249 and 300 to 349, so no value repeats among the
    // 200 calls.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) model->SetTradeStatus(L"alice", t * 100 + i);
    });
  }
  // The count is final only when all four threads have ended: 4 times 50 gives 200.
  for (auto& th : threads) th.join();
  EXPECT_EQ(rec.Events().size(), 200u);
}

TEST(HostModel, RemoveReceiverWaitsForACallInFlightAndEndsTheCalls) {
  auto model = SmallModel();
  Recorder rec;
  // entered tells the test that a delivery is now inside the receiver, and release lets that
  // delivery go on. Both are shared between threads and therefore atomic.
  std::atomic<bool> entered{false}, release{false};
  rec.during = [&] {
    entered = true;
    while (!release) std::this_thread::yield();
  };
  // Kept until the end of the test, so that RemoveReceiver can still be called on the object after
  // its contact has been removed.
  auto alice = model->ContactObjectOf(L"alice");
  alice->AddReceiver(&rec);
  // Needs a thread of its own, because the delivery stays in the hook until release is set. On the
  // test's thread the call would never come back.
  std::thread firing([&] { model->SetPortrait(L"alice", L"x"); });
  while (!entered) std::this_thread::yield();
  std::atomic<bool> removed{false};
  std::thread removing([&] {
    alice->RemoveReceiver(&rec);
    removed = true;
  });
  // The removal waits while the call is in flight.
  for (int i = 0; i < 1000 && !removed; ++i) std::this_thread::yield();
  // The loop above gives the removal up to 1000 yields to return too early. It has to be bounded,
  // since a RemoveReceiver that waits as it should would otherwise keep the test here forever.
  EXPECT_FALSE(removed);
  // Must come before the joins: the firing thread spins until it is set, and the removing thread
  // waits for the firing one.
  release = true;
  firing.join();
  removing.join();
  EXPECT_TRUE(removed);
  rec.during = nullptr;
  model->SetPortrait(L"alice", L"y");
  // The one event is the change to x that was in flight. The change to y came after the removal
  // and leaves no trace.
  EXPECT_EQ(rec.Events().size(), 1u);  // never called after the removal

  // Removing from inside its own call does not wait on itself; unknown
  // receivers and removal after destruction are accepted.
  Recorder self;
  // The hook removes the receiver in the middle of its own delivery, on the same thread. Add still
  // stores the event once the hook returns, hence the one event expected.
  self.during = [&] { alice->RemoveReceiver(&self); };
  alice->AddReceiver(&self);
  model->SetPortrait(L"alice", L"z");
  EXPECT_EQ(self.Events().size(), 1u);
  // rec was taken off earlier in the test, so for alice it is now an unknown receiver.
  alice->RemoveReceiver(&rec);
  model->RemoveContact(L"alice");
  alice->RemoveReceiver(&self);
}

// Counters and switches are kept per model by interned name: what a test
// sets by name is what the objects' and IM functions' own call sites see,
// before their first call and after a reset, from any thread.
TEST(HostModel, CountsAndSwitchesReachEveryCallSite) {
  auto model = SmallModel();
  // A second model with the same contacts. Its counts have to stay at 0 and its replies normal
  // while the first one is switched and counted.
  auto other = SmallModel();
  CComPtr<qz::host::ContactObject> alice = model->ContactObjectOf(L"alice");
  EXPECT_EQ(model->Count(L"Contact.11"), 0);
  // A name that no operation uses reads as 0, the same as an operation that has not been called
  // yet.
  EXPECT_EQ(model->Count(L"No.Such.Operation"), 0);

  // A switch set before the first call holds at the call site.
  model->SetReply(L"Contact.16", qz::host::Reply::Fail);
  CComBSTR name;
  EXPECT_EQ(alice->GetDisplayName(&name), E_FAIL);
  model->SetReply(L"IMCM_IsOnline", qz::host::Reply::Fail);
  qz::im::SetImModel(model);
  EXPECT_FALSE(IMCM_IsOnline(CString(L"alice")));
  // Under Throw the function raises _com_error in place of a return value. The call still counts,
  // which makes two for IMCM_IsOnline together with the failed one before it.
  model->SetReply(L"IMCM_IsOnline", qz::host::Reply::Throw);
  EXPECT_THROW(IMCM_IsOnline(CString(L"alice")), _com_error);

  // Counted by name and by call site alike, apart for each model.
  model->Enter(L"Contact.11");
  IMPredefinedStatus_T status = IMPredefinedStatus_Offline;
  EXPECT_EQ(alice->GetStatus(&status), S_OK);
  // One count comes from Enter, called by name, and one from GetStatus; both end up in the same
  // counter.
  EXPECT_EQ(model->Count(L"Contact.11"), 2);
  // The GetDisplayName call that failed on its switch is counted like any other.
  EXPECT_EQ(model->Count(L"Contact.16"), 1);
  EXPECT_EQ(model->Count(L"IMCM_IsOnline"), 2);
  EXPECT_EQ(other->Count(L"Contact.11"), 0);
  CComBSTR otherName;
  other->ContactObjectOf(L"alice")->GetDisplayName(&otherName);
  EXPECT_STREQ(otherName, L"Alice");  // the other model's switch is its own

  // A reset clears the counts and keeps the switches.
  model->ResetCounts();
  EXPECT_EQ(model->Count(L"Contact.11"), 0);
  EXPECT_EQ(model->Count(L"IMCM_IsOnline"), 0);
  EXPECT_EQ(alice->GetDisplayName(&name), E_FAIL);
  // The single call since the reset is the failing one just above.
  EXPECT_EQ(model->Count(L"Contact.16"), 1);
  model->SetReply(L"Contact.16", qz::host::Reply::Normal);
  CComBSTR answered;
  EXPECT_EQ(alice->GetDisplayName(&answered), S_OK);

  // Eight threads count exactly while another flips a switch and reads.
  model->SetReply(L"IMCM_IsOnline", qz::host::Reply::Normal);
  // Throw had to be switched back to Normal before the threads start, because an exception that
  // leaves a thread function ends the process.
  model->ResetCounts();
  constexpr int kThreads = 8, kCalls = 2000;
  std::atomic<bool> done{false};
  std::thread flipping([&] {
    // Keeps switching Contact.56 between Normal and Fail until the counting threads are done.
    // GetBlack counts under that name, so its calls may fail or succeed, and the total must be
    // exact either way.
    for (int i = 0; !done; ++i) {
      model->SetReply(L"Contact.56", i % 2 ? qz::host::Reply::Fail : qz::host::Reply::Normal);
      (void)model->Count(L"Contact.11");
    }
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      // The out values belong to each thread, so the threads share the model and not their
      // results.
      IMPredefinedStatus_T s = IMPredefinedStatus_Offline;
      VARIANT_BOOL black = VARIANT_FALSE;
      for (int i = 0; i < kCalls; ++i) {
        alice->GetStatus(&s);
        alice->GetBlack(&black);
        IMCM_IsOnline(CString(L"bob"));
      }
    });
  }
  for (auto& th : threads) th.join();
  // Set after the joins, so the switching goes on for as long as there are calls to count.
  done = true;
  flipping.join();
  // 8 threads with 2000 calls each make 16000 for each of the three names. A single lost increment
  // would fail the check.
  EXPECT_EQ(model->Count(L"Contact.11"), kThreads * kCalls);
  EXPECT_EQ(model->Count(L"Contact.56"), kThreads * kCalls);
  EXPECT_EQ(model->Count(L"IMCM_IsOnline"), kThreads * kCalls);
  qz::im::SetImModel(nullptr);
}

// Reads by uid find the last contact read again without a lookup; a
// contact removed and added again under its uid must read as the new one.
TEST(HostModel, ReadsByUidFollowAContactRemovedAndAddedAgain) {
  auto model = SmallModel();
  qz::im::SetImModel(model);
  // Holds the first alice object through the removal, to show later that a new contact under the
  // same uid does not revive it.
  CComPtr<qz::host::ContactObject> old = model->ContactObjectOf(L"alice");
  CComBSTR id;
  ASSERT_EQ(old->GetId(&id), S_OK);  // the last read
  EXPECT_EQ(IMCM_GetDispName(CString(L"alice")), CString(L"Alice"));
  ASSERT_TRUE(model->RemoveContact(L"alice"));
  EXPECT_EQ(IMCM_GetDispName(CString(L"alice")), CString());
  EXPECT_FALSE(IMCM_IsOnline(CString(L"alice")));

  Contact again;
  again.uid = L"alice";
  again.displayName = L"Alice Again";
  again.groupId = 5;
  ASSERT_TRUE(model->AddContact(again));
  EXPECT_EQ(IMCM_GetDispName(CString(L"alice")), CString(L"Alice Again"));
  // The new record has no status. An online answer here could only come from the removed alice.
  EXPECT_FALSE(IMCM_IsOnline(CString(L"alice")));
  CComBSTR none;
  // A contact object stays tied to the contact it was made for, so the new alice has to be fetched
  // through ContactObjectOf.
  EXPECT_EQ(old->GetId(&none), E_FAIL);
  CComBSTR name;
  ASSERT_EQ(model->ContactObjectOf(L"alice")->GetDisplayName(&name), S_OK);
  EXPECT_STREQ(name, L"Alice Again");
  // Interleaved reads of two contacts each answer their own.
  for (int i = 0; i < 3; ++i) {
    // Each of these reads asks for another contact than the read before it, so an answer kept from
    // the last read would be wrong every time.
    EXPECT_EQ(IMCM_GetDispName(CString(L"bob")), CString(L"Bob"));
    EXPECT_EQ(IMCM_GetDispName(CString(L"alice")), CString(L"Alice Again"));
  }
  int online = -1, members = -1;
  model->GroupObjectOf(5)->GetOnlineCount(&online);
  model->GroupObjectOf(5)->GetMemberCount(&members);
  // Neither bob nor the new alice has a status, so nobody is online. The 2 members show that alice
  // is counted once after being removed and added again.
  EXPECT_EQ(online, 0);
  EXPECT_EQ(members, 2);

  // A removed group's object reads the group added again under its id.
  CComPtr<qz::host::GroupObject> school = model->GroupObjectOf(7);
  ASSERT_TRUE(model->RemoveGroup(7));
  CComBSTR gone, caption;
  EXPECT_EQ(school->GetName(&gone), E_FAIL);
  ContactGroup renewed;
  renewed.id = 7;
  renewed.parentId = 5;
  renewed.name = L"Evening school";
  ASSERT_TRUE(model->AddGroup(renewed));
  // Unlike a contact object, the group object fetched before the removal answers again as soon as
  // a group with id 7 exists.
  ASSERT_EQ(school->GetName(&caption), S_OK);
  EXPECT_STREQ(caption, L"Evening school");
  qz::im::SetImModel(nullptr);
}

TEST(HostModel, TradeServiceAnswersAndRecords) {
  auto model = SmallModel();
  qz::host::TradeStatusService service(model);
  service.AddRef();
  int status = 4;
  // S_OK does not mean that a status was written. A caller has to give the variable a value
  // beforehand.
  EXPECT_EQ(service.GetTradeStatus(CComBSTR(L"alice"), &status), S_OK);
  EXPECT_EQ(status, 4);  // none set: left unwritten
  model->SetTradeStatus(L"alice", 2);
  service.GetTradeStatus(CComBSTR(L"alice"), &status);
  EXPECT_EQ(status, 2);
  // The list is recorded as one request with its text unchanged, even though ann is not a contact
  // in the model.
  service.RequestTradeStatus(CComBSTR(L"bob,ann"));
  EXPECT_EQ(model->TradeRequests(), std::vector<std::wstring>{L"bob,ann"});
  // Counts the two GetTradeStatus calls. The request goes to TradeRequests and does not add to
  // this number.
  EXPECT_EQ(model->Count(L"Trade.10"), 2);
}

TEST(HostModel, FixtureLoadsAModel) {
  // One record per line: its kind first, then an id where it has one, then key=value fields.
  // Quotes allow spaces in a value, \" inside them gives a quote character, and # starts a
  // comment, also after a record.
  const std::string text =
      "# the sample\n"
      "group 5 parent=-1 name=\"My friends\" order=2\n"
      "group 9 parent=5 name=Work online=3 total=10 hide=1\n"
      "contact alice name=\"Alice A\" status=busy groups=5,9 portrait=2 sig=\"back \\\"at\\\" two\" icons=mobile,video\n"
      "contact bob status=3 black=1 trade=1 special=-1  # a trailing comment\n"
      "setting group_expand_5=1 group_expand_-2=0\n"
      "host user=cnolvchnme site=cnplimsa farcalldomain=1\n"
      "limits recent=7\n";
  qz::host::ContactFixture fixture;
  std::wstring error;
  ASSERT_TRUE(qz::host::ParseContactFixture(text, L"f.txt", fixture, error)) << std::string(error.begin(), error.end());
  auto model = std::make_shared<ContactModel>();
  // Parsing only fills the fixture. The model gets its groups and contacts in this second step.
  ASSERT_TRUE(qz::host::ApplyContactFixture(fixture, *model, error));
  auto alice = model->FindContact(L"alice");
  ASSERT_TRUE(alice);
  EXPECT_STREQ(alice->displayName, L"Alice A");
  EXPECT_STREQ(alice->signature, L"back \"at\" two");
  // The status key takes a name, as here, or a number, as in bob's record.
  EXPECT_EQ(alice->status, qz::host::Status_Busy);
  EXPECT_EQ(model->GroupsOf(L"alice"), (std::vector<__int64>{5, 9}));
  ASSERT_EQ(alice->notifyIcons.size(), 2u);
  // The icons keep the order of the list mobile,video, so entry 1 is video, and the short name has
  // become an image path.
  EXPECT_STREQ(alice->notifyIcons[1].m_bigIcon, L"contactlist\\nty_video.png");
  int online = 0, members = 0;
  model->GroupCounts(9, online, members);
  // The online and total keys win over counting: alice is the one contact in group 9, yet it
  // answers 3 and 10.
  EXPECT_EQ(online, 3);
  EXPECT_EQ(members, 10);
  EXPECT_EQ(fixture.settings.size(), 2u);
  EXPECT_EQ(fixture.settings[1].first, L"group_expand_-2");
  EXPECT_EQ(model->GetListLimit(qz::im::ListLimit::Recent), 7);
  EXPECT_TRUE(model->IsFarcallDomain());
  EXPECT_TRUE(model->IsSpecialContact(L"bob"));
  CString path;
  qz::im::PortraitRequest request;
  request.uid = L"alice";
  request.type = PortraitType_0;
  ASSERT_TRUE(model->GetPortrait(request, path));
  // The 2 from portrait=2 has been turned into a file name, and the request with PortraitType_0
  // gets the small variant.
  EXPECT_STREQ(path, L"portrait\\contact_2_small.png");
  ASSERT_TRUE(model->GetStatusImage(L"alice", 1, path));
  EXPECT_STREQ(path, L"status\\busy_badge.png");
}

TEST(HostModel, MalformedFixturesAreRefusedWithFileAndLine) {
  // Pairs an input with its whole message, in which lines count from 1. A group may name a parent
  // that is defined further down: when 5 and 6 name each other, the error is the loop, reported at
  // the first of the two lines, and not an unknown parent.
  const struct {
    const char* text;
    const wchar_t* error;
  } cases[] = {
      {"group 5\nfriend x\n", L"f.txt:2: unknown record 'friend'"},
      {"group 5 colour=red\n", L"f.txt:1: unknown key 'colour' for group"},
      {"group 5 order=two\n", L"f.txt:1: bad number 'two'"},
      {"group 5\ngroup 5\n", L"f.txt:2: duplicate group id 5"},
      {"contact a\ncontact a\n", L"f.txt:2: duplicate contact id a"},
      {"group 5 parent=8\n", L"f.txt:1: unknown parent group 8"},
      {"group 5\ncontact a groups=5,6\n", L"f.txt:2: unknown group 6"},
      {"group 5 parent=6\ngroup 6 parent=5\n", L"f.txt:1: group 5 is its own ancestor"},
      {"contact a name=\"open\n", L"f.txt:1: unterminated quote"},
      {"contact a status=sleepy\n", L"f.txt:1: bad status 'sleepy'"},
      {"contact a icons=fax\n", L"f.txt:1: unknown notify icon 'fax'"},
      {"setting group_expand_5\n", L"f.txt:1: bad setting 'group_expand_5' (key=number)"},
  };
  for (const auto& c : cases) {
    qz::host::ContactFixture fixture;
    // Set beforehand to show that a refused text leaves the caller's fixture as it was. The groups
    // must stay empty even when a valid group line came before the bad one.
    fixture.farcallDomain = true;
    std::wstring error;
    EXPECT_FALSE(qz::host::ParseContactFixture(c.text, L"f.txt", fixture, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_TRUE(fixture.groups.empty() && fixture.farcallDomain) << "untouched";
  }
  qz::host::ContactFixture fixture;
  std::wstring error;
  EXPECT_FALSE(qz::host::ReadContactFixture("/nonexistent/contacts.txt", fixture, error));
  // A file that cannot be read has no line to point at, so the message holds just the path and the
  // reason.
  EXPECT_EQ(error, L"/nonexistent/contacts.txt: cannot be read");
}

}  // namespace
