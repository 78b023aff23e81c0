#include "binding/BindingWorkload.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "host/ContactModel.h"
#include "host/ContactObjects.h"
#include "host/StandInHost.h"
#include "im/ImContactTypes.h"
#include "im/LVDataSourse.h"
#include "win/Utf.h"

namespace bindingbench {
namespace {

// Contact i belongs to group i / 100, and group g has the host id 100 + g: contact 250 is in group
// 2, id 102. The constructor and GroupOf both rely on this.
constexpr int kGroupSize = 100;

CString Uid(int i) {
  CString uid;
  // Zero padding makes the uids sort like the indexes up to 999999: contact 42 is cnolvchnu000042.
  uid.Format(L"cnolvchnu%06d", i);
  return uid;
}

// Forwards one object's events to the peer's callbacks.
class Receiver final : public ILVItemDataSourseChangedReceiver, public ILVDataSourseChangedReceiver {
 public:
  // An index of -1 switches that kind of event off. The events struct is only pointed to and must
  // outlive the receiver.
  Receiver(const WorkloadEvents* events, int contact, int group) : events_(events), contact_(contact), group_(group) {}
  // Not reference counted: Impl owns the receivers, so the host's AddRef and Release have no
  // effect on their lifetime.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  LONG FireOnStatusChanged(const CString&) override {
    // Reports the index fixed at construction, not the uid in the event, so no lookup is needed. A
    // callback that was not set is skipped.
    if (contact_ >= 0 && events_->status) events_->status(contact_);
    return 0;
  }
  LONG FireOnGroupStatusChanged(ILVItemDataSourse*) override {
    if (group_ >= 0 && events_->group) events_->group(group_);
    return 0;
  }
  LONG FireOnBatchSetDataBegin(LONG flags) override {
    // Not tied to an index, so any receiver that gets a batch event passes it on.
    if (events_->batchBegin) events_->batchBegin(flags);
    return 0;
  }
  LONG FireOnBatchSetDataEnd(LONG flags) override {
    if (events_->batchEnd) events_->batchEnd(flags);
    return 0;
  }
  // The workload reports nothing for the remaining events; they are here because the interfaces
  // demand them.
  LONG FireOnSourseDestroy(const CString&) override { return 0; }
  LONG FireOnNTYInfoChanged(const CString&) override { return 0; }
  LONG FireOnPortraitChanged(const CString&) override { return 0; }
  LONG FireOnDisplayNameChanged(const CString&) override { return 0; }
  LONG FireOnSuperSignatureChanged(const CString&) override { return 0; }
  LONG FireOnTopStatusChanged(const CString&) override { return 0; }
  LONG FireOnTradeStatusChanged(const CString&) override { return 0; }
  LONG FireOnEServiceInfoChanged(const CString&) override { return 0; }
  LONG FireOnEServiceServiceStatusChanged(const CString&) override { return 0; }
  LONG FireOnItemAdded(const CString&, const __int64&, ILVItemDataSourse*) override { return 0; }
  LONG FireOnItemDeleted(const CString&, const __int64&, ILVItemDataSourse*) override { return 0; }
  LONG FireOnGroupItemAdded(const CString&, const __int64&, ILVItemDataSourse*) override { return 0; }
  LONG FireOnGroupItemDeleted(const CString&, const __int64&, ILVItemDataSourse*) override { return 0; }
  LONG FireOnGroupItemMoved(const CString&, const __int64&, const __int64&, ILVItemDataSourse*) override { return 0; }
  LONG FireOnSourseDestroy() override { return 0; }
  LONG FireOnItemSortChanged(LONG) override { return 0; }
  LONG FireOnGroupItemSortChanged(LONG) override { return 0; }
  LONG FireOnListItemModeChanged(LONG) override { return 0; }
  LONG FireOnShowModeChanged(LONG) override { return 0; }
  LONG FireOnRecalcLayout(int) override { return 0; }

 private:
  const WorkloadEvents* events_;
  int contact_;
  int group_;
};

}  // namespace

struct Workload::Impl {
  int contacts = 0;
  std::unique_ptr<qz::host::StandInHost> host;
  // contactObjects, uids and online share one index: entry i in each is contact i.
  std::vector<CComPtr<qz::host::ContactObject>> contactObjects;
  std::vector<CComPtr<qz::host::GroupObject>> groupObjects;
  // The receivers keep a pointer to this member; Impl sits on the heap, so the address stays the
  // same.
  WorkloadEvents events;
  // Contacts first, then groups, then the one for the list. Unlisten walks them in this order.
  std::vector<std::unique_ptr<Receiver>> receivers;
  bool listening = false;
  std::vector<CString> uids;
  // char and not bool: vector<bool> packs several entries into one byte, and producers writing
  // neighbouring entries would then race.
  std::vector<char> online;  // each entry touched by its one producer only
};

Workload::Workload(int contacts) : impl_(std::make_unique<Impl>()) {
  impl_->contacts = contacts;
  impl_->host = std::make_unique<qz::host::StandInHost>();
  qz::host::ContactModel& model = impl_->host->Model();
  // A fixed seed, so each run gets the same display names.
  std::mt19937 rng(17);
  // Groups are added first, since the contacts below refer to them by id.
  for (int g = 0; g < contacts / kGroupSize; ++g) {
    qz::host::ContactGroup group;
    group.id = 100 + g;
    group.name.Format(L"Group %04d", g);
    group.order = g;
    model.AddGroup(group);
    impl_->groupObjects.push_back(model.GroupObjectOf(group.id));
  }
  for (int i = 0; i < contacts; ++i) {
    qz::host::Contact c;
    c.uid = Uid(i);
    // Random numbers make the order by name differ from the order by index. Two contacts may get
    // the same name.
    c.displayName.Format(L"Contact %06u", static_cast<unsigned>(rng() % 1000000));
    c.status = i % 2 ? qz::host::Status_Online : qz::host::Status_Offline;
    impl_->uids.push_back(c.uid);
    // Must agree with the status given to the host above, because Fire works out the next status
    // from this note alone. Odd contacts start online.
    impl_->online.push_back(i % 2 ? 1 : 0);
    c.portraitIndex = 1 + i % 6;
    c.groupId = 100 + i / kGroupSize;
    model.AddContact(c);
    impl_->contactObjects.push_back(model.ContactObjectOf(c.uid));
  }
}

// Detaches the receivers while the objects still exist, then drops the object references, and lets
// the host go last.
Workload::~Workload() {
  Unlisten();
  impl_->contactObjects.clear();
  impl_->groupObjects.clear();
  impl_->host.reset();
}

std::string Workload::ThemeFolder() const { return qz::WideToUtf8(impl_->host->ThemeFolder()); }

void* Workload::ListSource() const {
  // The cast to ILVDataSourse comes before the conversion to void*, so the caller must cast back
  // to exactly that type. No reference is added for the caller.
  return static_cast<ILVDataSourse*>(impl_->host->Model().Manager().p);
}

void Workload::SetSetting(const std::string& key, int value) {
  CComPtr<ICore> core;
  CComPtr<ISettings> settings;
  // If the core or the settings object cannot be had, the setting is dropped without a report.
  if (FAILED(GetDiDivo(&core)) || !core ||
      FAILED(core->CreateInstance(CLSID_Settings, nullptr, __uuidof(ISettings), reinterpret_cast<void**>(&settings))) ||
      !settings) {
    return;
  }
  settings->SetInt(CComBSTR(qz::Utf8ToWide(key).c_str()), value);
}

int Workload::Contacts() const { return impl_->contacts; }
int Workload::Groups() const { return static_cast<int>(impl_->groupObjects.size()); }
int Workload::GroupOf(int contact) const { return contact / kGroupSize; }

// Joins name and counts as in "Group 0003(50/100)". A null name becomes empty text, and counts a
// call leaves unwritten show as 0.
std::string Workload::GroupCaption(int group) {
  IIMGroup* g = impl_->groupObjects[static_cast<size_t>(group)];
  CComBSTR name;
  g->GetName(&name);
  int online = 0, total = 0;
  g->GetOnlineCount(&online);
  g->GetMemberCount(&total);
  CString caption;
  caption.Format(L"%s(%d/%d)", name.m_str ? name.m_str : L"", online, total);
  return qz::WideToUtf8(caption.GetString());
}

std::string Workload::DisplayName(int contact) {
  CComBSTR name;
  static_cast<IIMContactUser*>(impl_->contactObjects[static_cast<size_t>(contact)])->GetDisplayName(&name);
  return qz::WideToUtf8(name.m_str ? name.m_str : L"");
}

// True for any status other than 1, 2, 3 and 5, and also when GetStatus leaves the initial offline
// value in place.
bool Workload::Grey(int contact) {
  IMPredefinedStatus_T status = IMPredefinedStatus_Offline;
  static_cast<IIMContactUser*>(impl_->contactObjects[static_cast<size_t>(contact)])->GetStatus(&status);
  return !(status == 1 || status == 2 || status == 3 || status == 5);
}

bool Workload::ContactLess(int a, int b) {
  // Zero means equal, so if Compare writes nothing, neither contact is less than the other.
  int r = 0;
  static_cast<IIMContactUser*>(impl_->contactObjects[static_cast<size_t>(a)])
      ->Compare(impl_->contactObjects[static_cast<size_t>(b)], IMUserSortMode_Default, &r);
  return r < 0;
}

bool Workload::GroupLess(int a, int b) {
  int r = 0;
  static_cast<IIMGroup*>(impl_->groupObjects[static_cast<size_t>(a)])
      ->Compare(impl_->groupObjects[static_cast<size_t>(b)], IMGroupSortMode_Default, &r);
  return r < 0;
}

long Workload::HostComparisons() const {
  // The sum of two of the model's call counters, one for contacts and one for groups, counted
  // since the last ResetCounts.
  return impl_->host->Model().Count(L"Contact.66") + impl_->host->Model().Count(L"Group.12");
}

void Workload::ResetCounts() { impl_->host->Model().ResetCounts(); }

void Workload::Listen(WorkloadEvents events) {
  // Detaches an earlier set first, so a second Listen replaces the callbacks and does not deliver
  // each event twice.
  Unlisten();
  // Stored before any receiver is attached, since an event may arrive as soon as AddReceiver has
  // run.
  impl_->events = std::move(events);
  for (int i = 0; i < impl_->contacts; ++i) {
    impl_->receivers.push_back(std::make_unique<Receiver>(&impl_->events, i, -1));
    impl_->contactObjects[static_cast<size_t>(i)]->AddReceiver(impl_->receivers.back().get());
  }
  for (int g = 0; g < Groups(); ++g) {
    impl_->receivers.push_back(std::make_unique<Receiver>(&impl_->events, -1, g));
    impl_->groupObjects[static_cast<size_t>(g)]->AddReceiver(impl_->receivers.back().get());
  }
  // With both indexes at -1 this one passes on only batch events. For 1000 contacts it is receiver
  // 1011, after 1000 contacts and 10 groups.
  impl_->receivers.push_back(std::make_unique<Receiver>(&impl_->events, -1, -1));
  impl_->host->Model().Manager()->AddReceiver(impl_->receivers.back().get(), CString(L"Other"));
  impl_->listening = true;
}

void Workload::Unlisten() {
  // Makes a call without a Listen harmless, which the destructor and Listen count on.
  if (!impl_->listening) return;
  // Runs on across both loops so that each object gets back the receiver Listen gave it; after
  // them it points at the list's own.
  size_t r = 0;
  for (int i = 0; i < impl_->contacts; ++i) {
    impl_->contactObjects[static_cast<size_t>(i)]->RemoveReceiver(impl_->receivers[r++].get());
  }
  for (int g = 0; g < Groups(); ++g) impl_->groupObjects[static_cast<size_t>(g)]->RemoveReceiver(impl_->receivers[r++].get());
  impl_->host->Model().Manager()->RemoveReceiver(impl_->receivers[r].get());
  impl_->receivers.clear();
  impl_->listening = false;
}

// Needs between 1 and Contacts() producers, and a batch of at least 1. Each producer makes changes
// / producers changes, rounded down: 1000 changes by 3 producers come to 999.
void Workload::Fire(const Plan& plan) {
  qz::host::ContactModel& model = impl_->host->Model();
  const int producers = plan.producers;
  const int owned = impl_->contacts / producers;  // contacts t, t + producers, ...
  const int64_t start = NowNs();
  // Paced: the changes of every producer's k-th batch share window k
  // (batch * producers slots at the rate), and the last few milliseconds
  // of each window stay free, so that every batch of a window has ended
  // before any of the next begins whatever the threads' wake-up jitter.
  const double windowNs = plan.rate > 0 ? 1e9 * plan.batch * producers / plan.rate : 0;
  const double gapNs = std::min(5e6, windowNs / 4);
  const double slotNs = plan.rate > 0 ? (windowNs - gapNs) / (plan.batch * producers) : 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < producers; ++t) {
    threads.emplace_back([&, t] {
      // Each producer has its own generator and seed, so the choices differ between threads but
      // repeat from run to run.
      std::mt19937 rng(101u + static_cast<unsigned>(t));
      const int mine = plan.changes / producers;
      std::vector<int64_t> fired;
      // Change j of producer t is due at slot j * producers + t.
      auto waitFor = [&](int j) {
        if (slotNs <= 0) return;
        const int window = j / plan.batch;
        const int slot = (j % plan.batch) * producers + t;
        // Counted from the common start, not from the previous change, so delays do not add up; a
        // late producer skips the sleep. With the numbers above, change 12 of producer 1 is slot 9
        // of window 1, due at 47.875 ms.
        const int64_t due = start + static_cast<int64_t>(windowNs * window + slotNs * slot);
        const int64_t now = NowNs();
        if (due > now) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
      };
      for (int done = 0; done < mine;) {
        if (plan.stop && plan.stop->load()) return;
        waitFor(done);
        if (plan.flags) {
          // The two batches nest: 0x100 opens first and closes last, with plan.flags inside it.
          model.FireListEvent(qz::host::ListEvent::BatchBegin, 0x100);
          model.FireListEvent(qz::host::ListEvent::BatchBegin, plan.flags);
        }
        for (int k = 0; k < plan.batch && done < mine; ++k, ++done) {
          // Leaves only the inner loop, so a batch that has begun still gets its BatchEnd events;
          // the check at the top of the next round then ends the thread.
          if (plan.stop && plan.stop->load()) break;
          // The wait for the first change was already done before the batch began.
          if (k > 0) waitFor(done);
          // Picks among the contacts whose index leaves remainder t when divided by producers, so
          // no two threads touch the same one. Producer 1 of 4 uses 1, 5, 9 and so on.
          const size_t i = static_cast<size_t>(t + producers * static_cast<int>(rng() % static_cast<unsigned>(owned)));
          // Only this producer flips contact i, so its own note of the
          // status is the host's.
          const bool online = !impl_->online[i];
          impl_->online[i] = online;
          // Taken before SetStatus, so a latency measured from it includes the host's own work.
          if (plan.marker) fired.push_back(NowNs());
          model.SetStatus(impl_->uids[i], online ? qz::host::Status_Online : qz::host::Status_Offline);
        }
        if (plan.flags) {
          model.FireListEvent(qz::host::ListEvent::BatchEnd, plan.flags);
          model.FireListEvent(qz::host::ListEvent::BatchEnd, 0x100);
        }
        if (plan.marker) {
          // Called on the producer's thread after the batch has ended, so calls from several
          // producers can overlap. The list holds one time per change, in order.
          plan.marker(std::move(fired));
          fired = {};
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
}

int64_t Workload::NowNs() {
  // steady_clock does not jump when the system time is set; times are comparable only within one
  // run of the machine.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Looks up the rate for a contact count in a list such as "1000:200,10000:50", where 10000 gives
// 50. The first match wins, entries without a colon are passed over, and 0 comes back when the
// variable is unset or has no match.
double LatencyRate(int contacts) {
  const char* env = std::getenv("QZ_BINDING_LATENCY_RATES");
  if (env == nullptr) return 0;
  std::string text(env);
  size_t at = 0;
  while (at < text.size()) {
    size_t comma = text.find(',', at);
    // The last entry has no comma after it and ends with the text.
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(at, comma - at);
    const size_t colon = item.find(':');
    if (colon != std::string::npos && std::atoi(item.substr(0, colon).c_str()) == contacts)
      return std::atof(item.substr(colon + 1).c_str());
    at = comma + 1;
  }
  return 0;
}

}  // namespace bindingbench
