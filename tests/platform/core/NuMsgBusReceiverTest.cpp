// The framework's bus receiver on a window component, connected to the
// core's default bus: messages arrive while the window lives, and not
// after.
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/MsgBus.h"
#include "ui/NuMsgBusReceiver.h"
#include "ui/WindowComponentBase.h"
#include "ui/XParam.h"

namespace {

// Registers its own name during BUSMSG_REGISTER and drops it during BUSMSG_UNREGISTER, as a window
// with a message map would. Dispatched names collect in got in order of arrival, so a test can
// compare both content and sequence.
class BusWindow : public CWindowComponentBase, public CNuMsgBusReceiver {
 public:
  std::vector<std::wstring> got;
  HRESULT ProcessBusMsgMap(int action, BSTR name, IUnknown*, IUnknown*, BOOL* handled) override {
    if (action == qz::ui::BUSMSG_REGISTER) Register(L"im.test.map", TRUE);
    if (action == qz::ui::BUSMSG_DISPATCH) {
      got.emplace_back(name, SysStringLen(name));
      *handled = TRUE;
    }
    if (action == qz::ui::BUSMSG_UNREGISTER) UnRegister(L"im.test.map");
    return S_OK;
  }
};

class NuMsgBusReceiverTest : public qztest::CoreTest {
 protected:
  // The caller owns the reference taken here and gives it back with Release.
  BusWindow* MakeWindow() {
    auto* w = new BusWindow;
    w->InternalSetClass(L"BusWindow");
    w->InternalAddRef();
    return w;
  }
  bool Create(BusWindow* w) {
    IXParam* bag = nullptr;
    CreateXParam(&bag);
    bag->SetValue(L"Width", _variant_t(10L));
    bag->SetValue(L"Height", _variant_t(10L));
    HRESULT hr = w->CreateComponent(bag);
    bag->Release();
    return SUCCEEDED(hr);
  }
  void Send(const wchar_t* name) { DefaultBus()->SendMsg(CComBSTR(name), nullptr, nullptr); }
  // Counts through the concrete MsgBus class. The static_cast checks nothing, so the default bus
  // must really be that class.
  size_t Subscribers(const wchar_t* name) {
    return static_cast<qz::core::MsgBus*>(DefaultBus().p)->SubscriberCount(name);
  }
};

using Names = std::vector<std::wstring>;

}  // namespace

TEST_F(NuMsgBusReceiverTest, ReceivesWhileTheWindowLivesAndNotAfter) {
  BusWindow* w = MakeWindow();
  EXPECT_EQ(w->Register(L"im.test.direct", TRUE), S_OK);  // kept until the window exists
  // S_FALSE is still a success code; the repeated name adds nothing, which is why the count below
  // is one and not two.
  EXPECT_EQ(w->Register(L"im.test.direct", TRUE), S_FALSE);
  EXPECT_EQ(w->Register(L"", TRUE), E_QZ_INVALIDARG);
  Send(L"im.test.direct");
  EXPECT_TRUE(w->got.empty());
  EXPECT_EQ(Subscribers(L"im.test.direct"), 0u);

  ASSERT_TRUE(Create(w));
  EXPECT_EQ(Subscribers(L"im.test.direct"), 1u);
  EXPECT_EQ(Subscribers(L"im.test.map"), 1u);
  Send(L"im.test.map");
  Send(L"im.test.direct");
  Send(L"im.test.other");
  // Names match by exact case, so neither this message nor im.test.other shows up in got.
  Send(L"IM.TEST.MAP");
  EXPECT_EQ(w->got, (Names{L"im.test.map", L"im.test.direct"}));

  EXPECT_EQ(w->UnRegister(L"im.test.direct"), S_OK);
  EXPECT_EQ(w->UnRegister(L"im.test.direct"), S_FALSE);
  Send(L"im.test.direct");
  EXPECT_EQ(w->got.size(), 2u);
  EXPECT_EQ(w->Register(L"im.test.late", TRUE), S_OK);  // subscribed at once now
  Send(L"im.test.late");
  EXPECT_EQ(w->got.back(), L"im.test.late");

  // Ends the subscriptions while the test still holds its reference, so got can be read
  // afterwards. Its three names are map, direct and late.
  w->DestroyComponent();
  EXPECT_EQ(Subscribers(L"im.test.map"), 0u);
  EXPECT_EQ(Subscribers(L"im.test.late"), 0u);
  Send(L"im.test.map");
  Send(L"im.test.late");
  EXPECT_EQ(w->got.size(), 3u);
  w->Release();
}

TEST_F(NuMsgBusReceiverTest, AReceiverReleasedWithItsWindowIsNotCalled) {
  BusWindow* w = MakeWindow();
  ASSERT_TRUE(Create(w));
  EXPECT_EQ(Subscribers(L"im.test.map"), 1u);
  // Gives up the test's only reference, so w must not be used below; the count is asked of the bus
  // instead.
  w->Release();  // the window ends with the object, without its messages
  EXPECT_EQ(Subscribers(L"im.test.map"), 0u);
  Send(L"im.test.map");  // nothing left to call
}
