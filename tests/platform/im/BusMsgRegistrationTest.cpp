/*
 * Checks how a bus message reaches a handler registered by name. AddRegisterMessage stores the
 * handler in the receiver's table and subscribes the receiver to the bus; a sent message comes
 * back through OnMsg, and the table's Dispatch passes on only the arguments that the entry type
 * allows. The tests watch both ends, through recorded calls and the bus's subscriber count. They
 * also cover tables that change while a handler runs, and receivers or a core that go away.
 */
#include "core/MsgBus.h"
#include "im/BusMsgRegistration.h"
#include "platform/core/CoreFixture.h"
#include "ui/XParam.h"

namespace qztest {
namespace {

// A receiver shaped like the library's handler base: weak-reference root,
// IMsgHandler answered through its table's Dispatch, and the table lent to
// the registration functions.
class Receiver : public Nu::CWeakRefMsgHandler<false>, public IBusMsgHandlerOwner {
 public:
  // With a private constructor and destructor, a Receiver can only live on the heap under
  // reference counting; the returned pointer holds the first reference.
  static CComPtr<Receiver> Make() { return CComPtr<Receiver>(new Receiver); }

  HRESULT OnMsg(BSTR lookup, BSTR name, IUnknown* param, IUnknown* extra, DWORD_PTR word) override {
    return table_.Dispatch(lookup, name, param, extra, word);
  }
  IMsgHandler* GetBusReceiver() override { return this; }
  BusMsgHandlerTable& GetHandlerTable() override { return table_; }

  HRESULT Add(const wchar_t* name, BusMsgHandlerFn fn, HandlerEntryType type = HandlerEntry_NameParamExtra) {
    return AddRegisterMessage(this, CString(name), std::move(fn), type, TRUE);
  }

 private:
  Receiver() = default;
  // The body runs before table_ is destroyed, so the removal can still use the table, and the bus
  // keeps no subscription for a dead receiver.
  ~Receiver() override { RemoveAllRegisteredMessage(this); }
  BusMsgHandlerTable table_;
};

// The pointers are kept without references, so they serve only for identity checks while the test
// still holds the objects.
struct Call {
  std::wstring name;
  IUnknown* param;
  IUnknown* extra;
  DWORD_PTR word;
};

class BusRegistrationTest : public CoreTest {
 protected:
  HRESULT Send(const wchar_t* name, IUnknown* param = nullptr, IUnknown* extra = nullptr) {
    // The word is fixed at 1, so a handler that is not given it can be told apart by its 0.
    return DefaultBus()->SendMsgEx(CComBSTR(name), param, extra, 1);
  }
  size_t Subscribers(const wchar_t* name) {
    // SubscriberCount belongs to the concrete bus class, hence the cast down from the interface.
    return dynamic_cast<qz::core::MsgBus*>(DefaultBus().p)->SubscriberCount(name);
  }
  // The handler keeps a bare pointer to the vector, which must therefore outlive the last message
  // sent to it.
  BusMsgHandlerFn Recorder(std::vector<Call>* calls) {
    return [calls](const CComBSTR& name, IUnknown* p, IUnknown* e, DWORD_PTR w) {
      calls->push_back({name.m_str ? std::wstring(name.m_str, name.Length()) : L"<none>", p, e, w});
    };
  }
};

TEST_F(BusRegistrationTest, TypeThreeDeliversNameParamAndExtraOutsideTheTableLock) {
  CComPtr<Receiver> r = Receiver::Make();
  std::vector<Call> first, second;
  // Starts as a failure so that S_OK at the end proves the nested registration really ran.
  HRESULT nested = E_FAIL;
  ASSERT_EQ(r->Add(L"im.ui.file_transfer.clear_item",
                   [&](const CComBSTR& name, IUnknown* p, IUnknown* e, DWORD_PTR w) {
                     Recorder(&first)(name, p, e, w);
                     // Registering while being called: the table is not locked now.
                     nested = r->Add(L"im.ui.second", Recorder(&second));
                   }),
            S_OK);
  CComPtr<IXParam> param, extra;
  core_->CreateXParam(&param);
  core_->CreateXParam(&extra);
  ASSERT_EQ(Send(L"im.ui.file_transfer.clear_item", param, extra), S_OK);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].name, L"im.ui.file_transfer.clear_item");
  EXPECT_EQ(first[0].param, static_cast<IUnknown*>(param.p));
  EXPECT_EQ(first[0].extra, static_cast<IUnknown*>(extra.p));
  EXPECT_EQ(first[0].word, 0u);  // type 3 does not pass the word
  EXPECT_EQ(nested, S_OK);
  Send(L"im.ui.second");
  EXPECT_EQ(second.size(), 1u);
}

TEST_F(BusRegistrationTest, EachTypePassesOnlyWhatItNames) {
  CComPtr<Receiver> r = Receiver::Make();
  std::vector<Call> calls[5];
  const wchar_t* names[5] = {L"t0", L"t1", L"t2", L"t3", L"t4"};
  for (int t = 0; t < 5; ++t) ASSERT_EQ(r->Add(names[t], Recorder(&calls[t]), HandlerEntryType(t)), S_OK);
  CComPtr<IXParam> param, extra;
  core_->CreateXParam(&param);
  core_->CreateXParam(&extra);
  for (int t = 0; t < 5; ++t) Send(names[t], param, extra);
  for (int t = 0; t < 5; ++t) {
    ASSERT_EQ(calls[t].size(), 1u) << t;
    const Call& c = calls[t][0];
    // Each type adds one argument to the one before: 0 passes nothing, 1 the name, 2 the param, 3
    // the extra, 4 the word. For t = 2 the name and param arrive, while extra is null and word is
    // 0.
    EXPECT_EQ(c.name == L"<none>", t < 1) << t;
    EXPECT_EQ(c.param != nullptr, t >= 2) << t;
    EXPECT_EQ(c.extra != nullptr, t >= 3) << t;
    EXPECT_EQ(c.word, t == 4 ? 1u : 0u) << t;
  }
  // Valid types run from 0 to 4, so 5 is the first value refused; an empty name and an empty
  // function are refused with the same code.
  EXPECT_EQ(r->Add(L"bad", Recorder(&calls[0]), HandlerEntryType(5)), E_INVALIDARG);
  EXPECT_EQ(r->Add(L"", Recorder(&calls[0])), E_INVALIDARG);
  EXPECT_EQ(r->Add(L"x", BusMsgHandlerFn()), E_INVALIDARG);
  EXPECT_EQ(AddRegisterMessage(nullptr, CString(L"x"), Recorder(&calls[0]), HandlerEntry_None, FALSE), E_POINTER);
}

TEST_F(BusRegistrationTest, ExactNamesRemovalDuringACallAndRemoveAll) {
  CComPtr<Receiver> r = Receiver::Make();
  std::vector<Call> lower, once;
  r->Add(L"im.ui.lower", Recorder(&lower));
  // Names are compared with case, so the upper-case form finds no handler.
  Send(L"IM.UI.LOWER");
  EXPECT_TRUE(lower.empty());

  r->Add(L"im.ui.once", [&](const CComBSTR& n, IUnknown* p, IUnknown* e, DWORD_PTR w) {
    Recorder(&once)(n, p, e, w);
    // This drops the table's entry while its own function is still running, so the dispatch has to
    // keep that function alive until it returns.
    EXPECT_EQ(RemoveRegisteredMessage(r, CString(L"im.ui.once")), S_OK);
  });
  Send(L"im.ui.once");
  Send(L"im.ui.once");
  EXPECT_EQ(once.size(), 1u);
  EXPECT_EQ(Subscribers(L"im.ui.once"), 0u);
  // The handler already removed itself, and a name that is not registered answers S_FALSE rather
  // than an error.
  EXPECT_EQ(RemoveRegisteredMessage(r, CString(L"im.ui.once")), S_FALSE);

  // Registering a name again replaces its handler; the bus still delivers once.
  std::vector<Call> replaced;
  r->Add(L"im.ui.lower", Recorder(&replaced));
  Send(L"im.ui.lower");
  EXPECT_EQ(lower.size(), 0u);
  EXPECT_EQ(replaced.size(), 1u);

  EXPECT_EQ(RemoveAllRegisteredMessage(r), S_OK);
  EXPECT_EQ(Subscribers(L"im.ui.lower"), 0u);
  Send(L"im.ui.lower");
  EXPECT_EQ(replaced.size(), 1u);
}

TEST_F(BusRegistrationTest, ReceiverDestroyedAfterItsLastReleaseUnsubscribes) {
  std::vector<Call> calls;
  {
    // This is the only strong reference. A subscription that kept the receiver alive would stop
    // the destructor from running at the end of the block, and both counts would stay at 1.
    CComPtr<Receiver> r = Receiver::Make();
    r->Add(L"a", Recorder(&calls));
    r->Add(L"b", Recorder(&calls));
    EXPECT_EQ(Subscribers(L"a"), 1u);
  }
  EXPECT_EQ(Subscribers(L"a"), 0u);
  EXPECT_EQ(Subscribers(L"b"), 0u);
  // Sending to a name without subscribers is not an error.
  EXPECT_EQ(Send(L"a"), S_OK);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BusRegistrationTest, BusRefusalLeavesTheTableAsItWas) {
  CComPtr<Receiver> r = Receiver::Make();
  std::vector<Call> calls;
  // The fixture's own reference goes first, then the core is stopped, so registration finds no
  // bus.
  core_.Release();
  qz::core::StopCore();
  EXPECT_EQ(r->Add(L"a", Recorder(&calls)), E_POINTER);  // no core, no bus
  BusMsgHandlerEntry entry;
  // The refused registration must leave no entry behind, or the table would list a handler that
  // the bus never calls.
  EXPECT_FALSE(r->GetHandlerTable().Lookup(CString(L"a"), entry));
  // Removal must also work without a core, because the receiver's destructor calls it again when
  // the test ends.
  EXPECT_EQ(RemoveAllRegisteredMessage(r), S_OK);
}

}  // namespace
}  // namespace qztest
