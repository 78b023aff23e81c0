/*
 * Delivers named messages to the handlers subscribed under each name. A subscription pairs a weak
 * reference to its receiver with an active flag. A send first consults the failure rules; on the
 * GUI thread it then calls the receivers directly, while from another thread it posts the same
 * delivery to the GUI thread. One mutex guards the subscriptions, the rules and the log, and a
 * delivery lets go of it before calling receivers, since they may call back into the bus.
 */
#include "core/MsgBus.h"

#include <algorithm>

#include "core/GuiTasks.h"
#include "win/ComError.h"

namespace qz::core {
namespace {

std::wstring NameOf(BSTR name) { return name ? std::wstring(name, SysStringLen(name)) : std::wstring(); }

// Reads the count without taking a strong reference: releasing one under the lock could destroy
// the receiver there, and its destructor might call the bus again.
bool IsDead(IWeakRef* ref) { return std::atomic_ref<LONG>(*ref->GetStrongCount()).load() <= 0; }

}  // namespace

HRESULT MsgBus::Subscribe(BSTR name, IMsgHandler* handler) {
  if (handler == nullptr) return E_POINTER;
  const std::wstring key = NameOf(name);
  if (key.empty()) return E_INVALIDARG;
  CComPtr<IWeakRef> ref;
  const HRESULT hr = handler->GetWeakRef(&ref);
  if (FAILED(hr)) return hr;
  if (!ref) return E_UNEXPECTED;
  std::vector<SubscriptionPtr> dropped;  // released outside the lock
  std::lock_guard<std::mutex> guard(lock_);
  auto& subs = subscriptions_[key];
  // Receivers that died without unsubscribing are forgotten here.
  for (auto it = subs.begin(); it != subs.end();) {
    if (IsDead((*it)->receiver)) {
      (*it)->active = false;
      dropped.push_back(std::move(*it));
      it = subs.erase(it);
    } else {
      ++it;
    }
  }
  // The address of the weak reference identifies the receiver, so subscribing twice succeeds but
  // adds no second entry: the message arrives once and one Unsubscribe ends it.
  for (const auto& sub : subs)
    if (sub->receiver.p == ref.p) return S_OK;
  auto sub = std::make_shared<Subscription>();
  sub->receiver = ref;
  subs.push_back(std::move(sub));
  return S_OK;
}

HRESULT MsgBus::Unsubscribe(BSTR name, IMsgHandler* handler) {
  if (handler == nullptr) return E_POINTER;
  const std::wstring key = NameOf(name);
  CComPtr<IWeakRef> ref;
  const HRESULT hr = handler->GetWeakRef(&ref);
  if (FAILED(hr)) return hr;
  // Declared before the guard, so this reference to the entry is let go only after the lock is
  // released.
  SubscriptionPtr dropped;
  std::lock_guard<std::mutex> guard(lock_);
  auto found = subscriptions_.find(key);
  if (found == subscriptions_.end()) return S_FALSE;
  auto& subs = found->second;
  auto it = std::find_if(subs.begin(), subs.end(), [&](const SubscriptionPtr& s) { return s->receiver.p == ref.p; });
  if (it == subs.end()) return S_FALSE;
  (*it)->active = false;  // a delivery under way skips it from now on
  dropped = std::move(*it);
  subs.erase(it);
  if (subs.empty()) subscriptions_.erase(found);
  return S_OK;
}

HRESULT MsgBus::SendMsg(BSTR name, IUnknown* param, IUnknown* extra) { return Send(name, param, extra, 0, false); }

HRESULT MsgBus::SendMsgEx(BSTR name, IUnknown* param, IUnknown* extra, BYTE flag) {
  return Send(name, param, extra, flag, true);
}

HRESULT MsgBus::Send(BSTR name, IUnknown* param, IUnknown* extra, BYTE flag, bool ex) {
  SentMessage record;
  record.name = NameOf(name);
  record.param = param;
  record.extra = extra;
  record.flag = flag;
  record.ex = ex;
  if (record.name.empty()) {
    record.result = E_INVALIDARG;
    Record(std::move(record));
    return E_INVALIDARG;
  }
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto rule = failures_.find(record.name);
    // A rule for the exact name wins over the rule for every name: with E_FAIL under "" and
    // E_ABORT under "a", sending "a" answers E_ABORT and sending "b" answers E_FAIL.
    if (rule == failures_.end()) rule = failures_.find(std::wstring());
    if (rule != failures_.end()) record.result = rule->second;
  }
  if (FAILED(record.result)) {
    const HRESULT hr = record.result;
    Record(std::move(record));
    return hr;
  }
  if (IsOnGuiThread()) {
    // Logged before the delivery, so sends made by the receivers come after this one in the log.
    Record(record);
    Deliver(record.name, param, extra, flag);
    return S_OK;
  }
  // Another thread: the message travels to the GUI thread with its own
  // references to the objects and to this bus.
  record.posted = true;
  CComPtr<IMsgBus> self(this);
  CComPtr<IUnknown> heldParam(param);
  CComPtr<IUnknown> heldExtra(extra);
  std::wstring heldName = record.name;
  const bool queued = PostToGuiThread([self, heldName, heldParam, heldExtra, flag]() {
    static_cast<MsgBus*>(self.p)->Deliver(heldName, heldParam, heldExtra, flag);
  });
  // S_OK here means only that the message was queued; it does not tell whether a receiver got it.
  record.result = queued ? S_OK : E_FAIL;
  const HRESULT hr = record.result;
  Record(std::move(record));
  return hr;
}

void MsgBus::Deliver(const std::wstring& name, IUnknown* param, IUnknown* extra, BYTE flag) {
  CComPtr<IMsgBus> self(this);  // a receiver may drop the last reference to this bus
  std::vector<SubscriptionPtr> recipients;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = subscriptions_.find(name);
    if (found == subscriptions_.end()) return;
    // Receivers are called from this copy with the lock released. One that subscribes during the
    // delivery gets the next message, not this one.
    recipients = found->second;
  }
  CComBSTR bname(static_cast<int>(name.size()), name.c_str());
  bool sawDead = false;
  for (const auto& sub : recipients) {
    // Checked afresh for each entry: if the first of three receivers unsubscribes the second, the
    // second is passed over and the third is still called.
    if (!sub->active) continue;
    CComPtr<IMsgHandler> receiver;
    if (FAILED(sub->receiver->Resolve(__uuidof(IMsgHandler), reinterpret_cast<void**>(&receiver))) || !receiver) {
      sawDead = true;
      continue;
    }
    try {
      receiver->OnMsg(bname, bname, param, extra, flag);
    } catch (...) {
      // A receiver's failure must not keep the message from the others.
    }
  }
  if (!sawDead) return;
  std::vector<SubscriptionPtr> dropped;
  std::lock_guard<std::mutex> guard(lock_);
  // Looked up again because receivers may have changed the map since the copy was made, even
  // erasing this name.
  auto found = subscriptions_.find(name);
  if (found == subscriptions_.end()) return;
  auto& subs = found->second;
  for (auto it = subs.begin(); it != subs.end();) {
    if (IsDead((*it)->receiver)) {
      dropped.push_back(std::move(*it));
      it = subs.erase(it);
    } else {
      ++it;
    }
  }
  if (subs.empty()) subscriptions_.erase(found);
}

void MsgBus::Record(SentMessage message) {
  std::lock_guard<std::mutex> guard(lock_);
  if (logging_) log_.push_back(std::move(message));
}

void MsgBus::SetSendLogging(bool on) {
  // Takes the old entries so that they die after the guard: they hold references to the sent
  // objects, whose destructors could call the bus.
  std::vector<SentMessage> old;
  std::lock_guard<std::mutex> guard(lock_);
  logging_ = on;
  if (!on) old.swap(log_);
}

std::vector<MsgBus::SentMessage> MsgBus::SendLog() const {
  std::lock_guard<std::mutex> guard(lock_);
  return log_;
}

void MsgBus::SetSendFailure(const std::wstring& name, HRESULT hr) {
  std::lock_guard<std::mutex> guard(lock_);
  // Removing a name's own rule puts the rule for "" back in force for it, if there is one.
  if (SUCCEEDED(hr))
    failures_.erase(name);
  else
    failures_[name] = hr;
}

size_t MsgBus::SubscriberCount(const std::wstring& name) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = subscriptions_.find(name);
  if (found == subscriptions_.end()) return 0;
  // Dead receivers are left out of the count but not removed; Subscribe and Deliver do that.
  return static_cast<size_t>(std::count_if(found->second.begin(), found->second.end(),
                                           [](const SubscriptionPtr& s) { return !IsDead(s->receiver); }));
}

}  // namespace qz::core
