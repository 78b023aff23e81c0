/*
 * Covers the message bus: subscribing by name, delivery on the GUI thread, changes to the
 * subscriptions during a delivery, and the logging and failure switches. A send on the GUI thread
 * calls the receivers before it returns, whereas a send from another thread is queued until
 * PumpGuiTasks runs. The bus holds receivers weakly, so each test keeps its own pointers to those
 * it wants alive.
 */
#include <thread>

#include "core/MsgBus.h"
#include "platform/core/CoreFixture.h"
#include "ui/XParam.h"
#include "win/Pump.h"

namespace qztest {
namespace {

using Names = std::vector<std::wstring>;

class MsgBusTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    bus_ = DefaultBus();
  }
  void TearDown() override {
    // The bus pointer goes before the base class stops the core.
    bus_.Release();
    CoreTest::TearDown();
  }
  HRESULT Sub(const wchar_t* name, TestReceiver* r) { return bus_->Subscribe(CComBSTR(name), r); }
  HRESULT Unsub(const wchar_t* name, TestReceiver* r) { return bus_->Unsubscribe(CComBSTR(name), r); }
  HRESULT Send(const wchar_t* name, IUnknown* param = nullptr, IUnknown* extra = nullptr) {
    return bus_->SendMsg(CComBSTR(name), param, extra);
  }
  // The subscriber count, send log and injected failures are reached through the concrete class,
  // not through IMsgBus.
  qz::core::MsgBus& Concrete() { return *dynamic_cast<qz::core::MsgBus*>(bus_.p); }

  CComPtr<IMsgBus> bus_;
};

// Names are compared whole and with case, so neither the upper-case name nor the shorter prefix
// receives anything.
TEST_F(MsgBusTest, DeliversToEveryReceiverOfTheExactName) {
  auto a = TestReceiver::Make();
  auto b = TestReceiver::Make();
  auto upper = TestReceiver::Make();
  auto prefix = TestReceiver::Make();
  ASSERT_EQ(Sub(L"im.ui.icon.clicked", a), S_OK);
  ASSERT_EQ(Sub(L"im.ui.icon.clicked", b), S_OK);
  ASSERT_EQ(Sub(L"im.ui.icon.clicked", b), S_OK);  // twice is still one subscription
  ASSERT_EQ(Sub(L"IM.UI.ICON.CLICKED", upper), S_OK);
  ASSERT_EQ(Sub(L"im.ui.icon", prefix), S_OK);

  CComPtr<IXParam> bag;
  ASSERT_EQ(core_->CreateXParam(&bag), S_OK);
  // Any COM object may travel as a parameter. This pointer takes its reference before the
  // temporary receiver pointer is gone, which keeps the object alive.
  CComPtr<IUnknown> notABag = static_cast<IUnknown*>(TestReceiver::Make().p);
  ASSERT_EQ(Send(L"im.ui.icon.clicked", bag, notABag), S_OK);
  ASSERT_EQ(bus_->SendMsgEx(CComBSTR(L"im.ui.icon.clicked"), nullptr, nullptr, 1), S_OK);

  ASSERT_EQ(a->got.size(), 2u);
  EXPECT_EQ(a->got[0].param, static_cast<IUnknown*>(bag.p));
  EXPECT_EQ(a->got[0].extra, notABag.p);
  EXPECT_EQ(a->got[0].word, 0u);
  EXPECT_EQ(a->got[1].word, 1u);  // the flag of the second send
  // Two sends give two deliveries; a doubled subscription would have made it four.
  EXPECT_EQ(b->got.size(), 2u);
  EXPECT_TRUE(upper->got.empty());
  EXPECT_TRUE(prefix->got.empty());

  EXPECT_EQ(Send(L""), E_INVALIDARG);
  EXPECT_EQ(bus_->SendMsg(nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(Sub(L"", a), E_INVALIDARG);
  EXPECT_EQ(bus_->Subscribe(CComBSTR(L"x"), nullptr), E_POINTER);
  EXPECT_EQ(Send(L"nobody.listens"), S_OK);
}

// A handler may change the subscriptions and send again while its own message is still being
// delivered.
TEST_F(MsgBusTest, HandlerUnsubscribesItselfAndSendsAnotherMessageDuringDelivery) {
  auto self = TestReceiver::Make();
  auto after = TestReceiver::Make();
  auto other = TestReceiver::Make();
  Sub(L"a", self);
  Sub(L"a", after);
  Sub(L"b", other);
  Sub(L"b", self);
  self->onMsg = [&](const std::wstring& name) {
    // The same receiver also gets "b", and this keeps that nested delivery from repeating the
    // steps below.
    if (name != L"a") return;
    EXPECT_EQ(Unsub(L"a", self), S_OK);
    EXPECT_EQ(Send(L"b"), S_OK);  // delivered at once, inside this call
  };
  ASSERT_EQ(Send(L"a"), S_OK);
  EXPECT_EQ(self->Names(), (Names{L"a", L"b"}));
  EXPECT_EQ(other->Names(), (Names{L"b"}));
  EXPECT_EQ(after->Names(), (Names{L"a"}));  // the rest still get the first message

  Send(L"a");
  EXPECT_EQ(self->Names(), (Names{L"a", L"b"}));  // no longer subscribed
  EXPECT_EQ(after->Names(), (Names{L"a", L"a"}));
  // Removing a subscription that is already gone is not an error; S_FALSE says nothing changed.
  EXPECT_EQ(Unsub(L"a", self), S_FALSE);
}

// The killer subscribes first because the test relies on it being called before the victim and the
// dropped receiver.
TEST_F(MsgBusTest, ReceiversDestroyedOrUnsubscribedDuringDeliveryAreSkipped) {
  bool victimGone = false;
  bool selfGone = false;
  CComPtr<TestReceiver> killer = TestReceiver::Make();
  CComPtr<TestReceiver> victim = TestReceiver::Make(&victimGone);
  CComPtr<TestReceiver> dropped = TestReceiver::Make();
  CComPtr<TestReceiver> suicidal = TestReceiver::Make(&selfGone);
  Sub(L"m", killer);
  Sub(L"m", suicidal);
  Sub(L"m", victim);
  Sub(L"m", dropped);
  // A plain pointer adds no reference, so suicidal stays the only owner outside the bus.
  TestReceiver* rawSuicidal = suicidal.p;
  killer->onMsg = [&](const std::wstring&) {
    victim.Release();  // the bus holds it weakly: this destroys it
    Unsub(L"m", dropped);
  };
  rawSuicidal->onMsg = [&](const std::wstring&) {
    suicidal.Release();  // its last outside reference; the bus keeps it alive for the call
    EXPECT_FALSE(selfGone);
  };
  ASSERT_EQ(Send(L"m"), S_OK);
  EXPECT_TRUE(victimGone);
  EXPECT_TRUE(selfGone);
  EXPECT_TRUE(dropped->got.empty());
  EXPECT_EQ(killer->got.size(), 1u);
  // Four subscribed, two were destroyed and one unsubscribed, which leaves the killer.
  EXPECT_EQ(Concrete().SubscriberCount(L"m"), 1u);
}

// The worker is joined before the pump, so its send must return S_OK without waiting for delivery.
TEST_F(MsgBusTest, SendFromAnotherThreadIsDeliveredOnTheGuiThread) {
  auto r = TestReceiver::Make();
  bool onGui = false;
  r->onMsg = [&](const std::wstring&) { onGui = qz::win::IsGuiThread(); };
  Sub(L"worker.done", r);
  CComPtr<IXParam> bag;
  core_->CreateXParam(&bag);
  // Kept only to compare addresses once bag has let go of its reference.
  IXParam* raw = bag.p;
  HRESULT sent = E_FAIL;
  std::thread worker([&] {
    CComPtr<IMsgBus> bus = DefaultBus();
    sent = bus->SendMsgEx(CComBSTR(L"worker.done"), bag, nullptr, 1);
  });
  worker.join();
  bag.Release();  // the posted message holds its own reference
  EXPECT_EQ(sent, S_OK);
  EXPECT_TRUE(r->got.empty());
  PumpGuiTasks();
  ASSERT_EQ(r->got.size(), 1u);
  EXPECT_TRUE(onGui);
  EXPECT_EQ(r->got[0].param, static_cast<IUnknown*>(raw));
  EXPECT_EQ(r->got[0].word, 1u);
}

// An injected failure makes the send return that code and skips the receivers; setting S_OK
// removes it.
TEST_F(MsgBusTest, SendLogAndInjectedFailures) {
  auto r = TestReceiver::Make();
  Sub(L"ok", r);
  Sub(L"broken", r);
  Concrete().SetSendLogging(true);
  Concrete().SetSendFailure(L"broken", E_ACCESSDENIED);
  EXPECT_EQ(Send(L"ok"), S_OK);
  EXPECT_EQ(Send(L"broken"), E_ACCESSDENIED);
  EXPECT_EQ(r->Names(), (Names{L"ok"}));
  Concrete().SetSendFailure(L"", E_FAIL);  // every name
  EXPECT_EQ(Send(L"ok"), E_FAIL);
  Concrete().SetSendFailure(L"", S_OK);
  Concrete().SetSendFailure(L"broken", S_OK);
  EXPECT_EQ(Send(L"broken"), S_OK);

  // The four sends are logged in order, failed ones included: "ok" delivered, "broken" denied,
  // "ok" failed by the general switch, and "broken" delivered after both failures were removed.
  const auto log = Concrete().SendLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].name, L"ok");
  EXPECT_EQ(log[1].result, E_ACCESSDENIED);
  EXPECT_EQ(log[2].result, E_FAIL);
  EXPECT_EQ(log[3].result, S_OK);
  Concrete().SetSendLogging(false);
  // Turning logging off also empties the log.
  EXPECT_TRUE(Concrete().SendLog().empty());
}

// The test's own reference keeps the bus object alive past the core. With the queue gone, a send
// from another thread has no way to the GUI thread and must report E_FAIL.
TEST_F(MsgBusTest, CrossThreadSendAfterStopFailsCleanly) {
  core_.Release();
  qz::core::StopCore();
  HRESULT sent = S_OK;
  std::thread worker([&] { sent = bus_->SendMsg(CComBSTR(L"late"), nullptr, nullptr); });
  worker.join();
  EXPECT_EQ(sent, E_FAIL);
}

}  // namespace
}  // namespace qztest
