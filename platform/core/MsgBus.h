// The message bus: the core's default bus and every named bus are one of
// these. Receivers are held weakly; delivery copies the recipients first,
// keeps each alive for its call and skips one unsubscribed meanwhile, so a
// receiver may send, subscribe, unsubscribe or destroy receivers (itself
// included) while it is being called.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ComObject.h"
#include "core/CoreInterfaces.h"

namespace qz::core {

class MsgBus final : public ComObject<IMsgBus> {
 public:
  // One send as the log records it.
  struct SentMessage {
    std::wstring name;
    CComPtr<IUnknown> param;
    CComPtr<IUnknown> extra;
    BYTE flag = 0;
    bool ex = false;        // sent through SendMsgEx
    bool posted = false;    // came from another thread and was posted
    HRESULT result = S_OK;  // what the send answered
  };

  MsgBus() = default;

  HRESULT Subscribe(BSTR name, IMsgHandler* handler) override;
  HRESULT Unsubscribe(BSTR name, IMsgHandler* handler) override;
  HRESULT SendMsg(BSTR name, IUnknown* param, IUnknown* extra) override;
  HRESULT SendMsgEx(BSTR name, IUnknown* param, IUnknown* extra, BYTE flag) override;

  // Test hooks.
  // Starts (or stops and clears) recording every send.
  void SetSendLogging(bool on);
  // The sends recorded so far, in order.
  std::vector<SentMessage> SendLog() const;
  // Makes sends of `name` ("" for every name) fail with `hr` without
  // delivering; S_OK removes the rule for that name.
  void SetSendFailure(const std::wstring& name, HRESULT hr);
  // The number of live subscriptions to `name`.
  size_t SubscriberCount(const std::wstring& name) const;

 private:
  ~MsgBus() override = default;

  struct Subscription {
    CComPtr<IWeakRef> receiver;
    std::atomic<bool> active{true};
  };
  using SubscriptionPtr = std::shared_ptr<Subscription>;

  HRESULT Send(BSTR name, IUnknown* param, IUnknown* extra, BYTE flag, bool ex);
  void Deliver(const std::wstring& name, IUnknown* param, IUnknown* extra, BYTE flag);
  void Record(SentMessage message);

  mutable std::mutex lock_;
  std::map<std::wstring, std::vector<SubscriptionPtr>> subscriptions_;
  std::map<std::wstring, HRESULT> failures_;
  bool logging_ = false;
  std::vector<SentMessage> log_;
};

}  // namespace qz::core
