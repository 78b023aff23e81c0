/*
 * Drives CBusMsgHandler through a small subclass, Panel, whose registered names are delivered by
 * the default message bus. Panel appends one line of text per handled call to `calls`; comparing
 * the whole list shows wrong order, extra calls and lost calls alike. Subscribers asks the bus
 * itself how many receivers a name has, so a registration is checked on both sides. The fixture
 * supplies a running core, which the handler needs as early as its construction; the last test
 * leaves the fixture out to show that.
 */
#include "frame/BusMsgHandler.h"

#include <gtest/gtest.h>

#include "core/MsgBus.h"
#include "frame/CoreServices.h"
#include "frame/XParamHelpers.h"
#include "platform/core/CoreFixture.h"

namespace qztest {
namespace {

class Panel final : public CBusMsgHandler<Panel, 0> {
 public:
  // The constructor and destructor are private, so a Panel lives on the heap and ends with its
  // last Release; the returned smart pointer holds the test's reference.
  static CComPtr<Panel> Make(bool* destroyed = nullptr) { return CComPtr<Panel>(new Panel(destroyed)); }

  void OnClear(_bstr_t name, IUnknownPtr param, IUnknownPtr extra) {
    // The suffixes appear only for non-null pointers, so the text shows what arrived: with both
    // set it reads "clear:im.ui.clear+param+extra".
    calls.push_back(L"clear:" + std::wstring(name) + (param ? L"+param" : L"") + (extra ? L"+extra" : L""));
    // The table is not locked now: remove this entry, add another.
    EXPECT_EQ(RemoveRegisteredMessage(L"im.ui.clear"), S_OK);
    EXPECT_EQ(AddRegisterMessage(L"im.ui.next", &Panel::OnNext, HandlerEntry_NameParamExtra, TRUE), S_OK);
  }
  void OnNext(_bstr_t name, IUnknownPtr, IUnknownPtr) { calls.push_back(L"next:" + std::wstring(name)); }
  HRESULT OnBare() {
    calls.push_back(L"bare");
    return S_OK;
  }
  void OnWord(_bstr_t, IUnknownPtr, IUnknownPtr, DWORD_PTR word) { calls.push_back(L"word:" + std::to_wstring(word)); }

  std::vector<std::wstring> calls;

 private:
  explicit Panel(bool* destroyed) : destroyed_(destroyed) {}
  ~Panel() override {
    if (destroyed_) *destroyed_ = true;
  }
  // Optional flag owned by the test. It must outlive the panel, because the destructor writes
  // through it.
  bool* destroyed_;
};

class BusMsgHandlerTest : public CoreTest {
 protected:
  // The closing 1 is the word that OnWord receives, which is why it records "word:1".
  void Send(const wchar_t* name, IUnknown* param = nullptr, IUnknown* extra = nullptr) {
    SendBusMsgEx(GetMsgBus(L""), name, param, extra, 1);
  }
  size_t Subscribers(const wchar_t* name) {
    return dynamic_cast<qz::core::MsgBus*>(DefaultBus().p)->SubscriberCount(name);
  }
};

TEST_F(BusMsgHandlerTest, HandlerMayRemoveItselfAndRegisterAnotherDuringItsCall) {
  CComPtr<Panel> panel = Panel::Make();
  ASSERT_EQ(panel->AddRegisterMessage(L"im.ui.clear", &Panel::OnClear, HandlerEntry_NameParamExtra, TRUE), S_OK);
  IXParamPtr param = NewXParamPtr();
  Send(L"im.ui.clear", param, param);
  Send(L"im.ui.clear");  // removed: ignored
  Send(L"im.ui.next");
  EXPECT_EQ(panel->calls, (std::vector<std::wstring>{L"clear:im.ui.clear+param+extra", L"next:im.ui.next"}));
  EXPECT_EQ(Subscribers(L"im.ui.clear"), 0u);
}

TEST_F(BusMsgHandlerTest, EntryTypesAndCaseSensitiveNames) {
  CComPtr<Panel> panel = Panel::Make();
  ASSERT_EQ(panel->AddRegisterMessage(L"im.ui.bare", &Panel::OnBare, HandlerEntry_None, FALSE), S_OK);
  ASSERT_EQ(panel->AddRegisterMessage(L"im.ui.word", &Panel::OnWord, HandlerEntry_NameParamExtraWord, FALSE), S_OK);
  // A type that does not match the handler's arguments is refused.
  EXPECT_EQ(panel->AddRegisterMessage(L"im.ui.wrong", &Panel::OnBare, HandlerEntry_NameParamExtra, FALSE),
            E_INVALIDARG);
  IXParamPtr param = NewXParamPtr();
  Send(L"im.ui.bare", param, param);
  // Differs from the registered name in case alone, so it must find no handler; a match would
  // record "bare" twice.
  Send(L"IM.UI.BARE");
  Send(L"im.ui.word");
  EXPECT_EQ(panel->calls, (std::vector<std::wstring>{L"bare", L"word:1"}));
  // Direct deliveries of unknown names are answered S_OK and ignored.
  EXPECT_EQ(panel->OnMsg(CComBSTR(L"im.ui.none"), CComBSTR(L"im.ui.none"), nullptr, nullptr, 0), S_OK);
  EXPECT_EQ(panel->calls.size(), 2u);
}

TEST_F(BusMsgHandlerTest, InterfacesWeakReferenceAndTeardown) {
  bool destroyed = false;
  CComPtr<Panel> panel = Panel::Make(&destroyed);
  // Starts non-null so that the check below proves a refused QueryInterface clears the output.
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(panel->QueryInterface(__uuidof(IXParam), &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  CComPtr<IMsgHandler> handler;
  ASSERT_EQ(panel->QueryInterface(__uuidof(IMsgHandler), reinterpret_cast<void**>(&handler)), S_OK);
  CComPtr<IUnknown> unknown;
  ASSERT_EQ(panel->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(panel->GetWeakRef(nullptr), E_POINTER);
  CComPtr<IWeakRef> weak;
  ASSERT_EQ(panel->GetWeakRef(&weak), S_OK);

  ASSERT_EQ(panel->AddRegisterMessage(L"im.ui.bare", &Panel::OnBare, HandlerEntry_None, FALSE), S_OK);
  EXPECT_EQ(Subscribers(L"im.ui.bare"), 1u);
  // handler, unknown and panel each hold a reference, so all three must go before the destructor
  // can run. The weak reference stays and must not keep the object alive.
  handler.Release();
  unknown.Release();
  panel.Release();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Subscribers(L"im.ui.bare"), 0u);  // the destructor removed it
  // The weak reference outlives the object and resolves to nothing.
  CComPtr<IMsgHandler> gone;
  EXPECT_EQ(weak->Resolve(__uuidof(IMsgHandler), reinterpret_cast<void**>(&gone)), E_FAIL);
  // There is no result to compare: the test passes if the send neither throws nor calls into the
  // destroyed panel.
  Send(L"im.ui.bare");
}

// Plain TEST instead of the fixture, so no core is started here.
TEST(BusMsgHandlerNoCoreTest, ConstructionWithoutACoreRaisesPointerError) {
  try {
    CComPtr<Panel> panel = Panel::Make();
    ADD_FAILURE() << "constructed without a core";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
}

}  // namespace
}  // namespace qztest
