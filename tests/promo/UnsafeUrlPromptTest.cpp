// The unsafe-link prompt: placement at the anchor inside the screens, the
// page handed its SDK object and function, the page's requests back on the
// bus and by notification, and the object's counting and copies.
#include "promo/UnsafeUrlPromptDlg.h"

#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "frame/CoreServices.h"
#include "frame/XParamHelpers.h"
#include "ui/UIBrowser.h"
#include "win/Screen.h"

namespace {

// The page's browser object: records the functions called.
class RecordingBrowser : public IUIBrowser {
 public:
  HRESULT CallPageFunction(LPCWSTR name, const std::vector<UIBrowserArg>& args) override {
    std::wstring line = name;
    for (const UIBrowserArg& a : args) line += L"|" + std::to_wstring(a.type) + L":" + a.value;
    calls.push_back(line);
    return S_OK;
  }
  std::vector<std::wstring> calls;
};

// The browser child: records commands 55 and 1166 and answers 1166 with
// the recording browser.
class FakeBrowserChild : public CNoneWindowComponentBase {
 public:
  HRESULT InternalCreate(IXParam* bag) override { return CNoneWindowComponentBase::InternalCreate(bag); }
  BOOL ProcessExecuteCommand(LONG command, IXParam* bag, HRESULT* result) override {
    if (command == 55) {
      _variant_t external, name;
      bag->GetValue(L"pExternal", &external);
      bag->GetValue(L"bstrName", &name);
      auto* sdk = reinterpret_cast<CSDKLathe*>(external.llVal);
      externals.push_back(sdk ? std::wstring(static_cast<LPCWSTR>(sdk->GetGuid())) + L"/" + name.bstrVal : L"null");
      *result = S_OK;
      return TRUE;
    }
    if (command == 1166) {
      ++asked;
      if (answer) bag->SetInt64(L"pBrowser", reinterpret_cast<LONGLONG>(static_cast<IUIBrowser*>(&browser)));
      *result = S_OK;
      return TRUE;
    }
    return CNoneWindowComponentBase::ProcessExecuteCommand(command, bag, result);
  }
  std::vector<std::wstring> externals;
  int asked = 0;
  bool answer = true;
  RecordingBrowser browser;
};

class UnsafeUrlPromptTest : public promotest::AdTest {
 protected:
  void SetUp() override {
    promotest::AdTest::SetUp();
    qz::win::SetMonitors({{RECT{0, 0, 1000, 800}, RECT{}, true}, {RECT{1000, 0, 1600, 600}, RECT{}, false}});
    warning = uitest::New<uitest::RecordingComponent>(L"Warning");
    uitest::Bag bag;
    bag.Rect(0, 0, 300, 120).Set(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE)));
    ASSERT_EQ(S_OK, warning->CreateComponent(bag));
    child = uitest::New<FakeBrowserChild>(L"Browser");
    uitest::Bag childBag;
    childBag.Rect(0, 0, 300, 120).Parent(warning).Set(L"ID", _variant_t(L"id_url_browser"));
    ASSERT_EQ(S_OK, child->CreateComponent(childBag));
    dlg = CUnsafeUrlPromptDlg::_CreateInstance();
    ASSERT_NE(nullptr, dlg);
    dlg->SetUrlData(L"http://bad.example/x?a=1", 3, WTL::CPoint(1450, 750));
  }
  void TearDown() override {
    if (dlg) dlg->Release();
    child->Release();
    warning->DestroyComponent();
    warning->Release();
    qz::win::SetMonitors({});
    promotest::AdTest::TearDown();
  }
  void Finish(IUIComponent* source, IUIComponent* finished) {
    LRESULT r = 0;
    BOOL h = TRUE;
    EXPECT_EQ(S_OK, dlg->DispatchEvent(source, UI_EVENT_COMPONENT_CREATED, warning->GetHWND(),
                                       reinterpret_cast<WPARAM>(finished), 0, &r, &h));
    EXPECT_FALSE(h);
  }
  void Notify(LPCWSTR id, UINT code) {
    UINotifyInfo info{nullptr, id};
    NMHDR header{nullptr, 0, code};
    LRESULT r = 0;
    BOOL h = TRUE;
    dlg->DispatchEvent(warning, WM_NOTIFY, warning->GetHWND(), reinterpret_cast<WPARAM>(&info),
                       reinterpret_cast<LPARAM>(&header), &r, &h);
    EXPECT_FALSE(h);
  }
  RECT WarningRect() {
    RECT r{};
    warning->UIGetRect(&r);
    return r;
  }

  uitest::RecordingComponent* warning = nullptr;
  FakeBrowserChild* child = nullptr;
  CUnsafeUrlPromptDlg* dlg = nullptr;
};

TEST_F(UnsafeUrlPromptTest, PlacedAtTheAnchorMovedInsideTheScreensWithItsSize) {
  Finish(warning, warning);
  EXPECT_EQ(warning, dlg->AttachedComponent());
  const RECT r = WarningRect();
  EXPECT_EQ(1300, r.left);  // right edge on the virtual screen's
  EXPECT_EQ(1600, r.right);
  EXPECT_EQ(680, r.top);    // bottom edge on the virtual screen's
  EXPECT_EQ(800, r.bottom);

  // Left of the screens: placed as it is.
  dlg->SetUrlData(L"u", 0, WTL::CPoint(-200, 10));
  Finish(warning, warning);
  EXPECT_EQ(-200, WarningRect().left);
  EXPECT_EQ(10, WarningRect().top);
}

TEST_F(UnsafeUrlPromptTest, ACreationOfAnotherComponentIsNotOurs) {
  Finish(warning, child);
  EXPECT_EQ(nullptr, dlg->AttachedComponent());
}

TEST_F(UnsafeUrlPromptTest, ReadinessBeforeCreationShowsTheWarningAtCreation) {
  Notify(L"ID_URL_BROWSER", 1);
  EXPECT_TRUE(dlg->ContentRequested());
  EXPECT_TRUE(child->externals.empty());
  Finish(warning, warning);
  ASSERT_EQ(1u, child->externals.size());
  ASSERT_NE(nullptr, dlg->SdkObject());
  const std::wstring guid = static_cast<LPCWSTR>(dlg->SdkObject()->GetGuid());
  EXPECT_EQ(guid + L"/lathe", child->externals[0]);
  EXPECT_EQ(CString((L"chatsdk.open_url." + guid).c_str()), dlg->BusMessageName());
  EXPECT_EQ((std::vector<std::wstring>{L"show_anchor_warning|8:|8:http://bad.example/x?a=1|22:3"}),
            child->browser.calls);
}

TEST_F(UnsafeUrlPromptTest, EachReadinessGivesANewGuidBusNameAndSdkObject) {
  Finish(warning, warning);
  Notify(L"ID_URL_BROWSER", 1);
  const CString first = dlg->BusMessageName();
  const auto firstSdk = dlg->SdkObject();
  Notify(L"Id_Url_Browser", 1);
  EXPECT_NE(first, dlg->BusMessageName());
  EXPECT_NE(firstSdk.get(), dlg->SdkObject().get());
  EXPECT_EQ(2u, child->externals.size());
  EXPECT_EQ(2u, child->browser.calls.size());
  // Other children and codes are ignored.
  Notify(L"ID_OTHER", 1);
  Notify(L"ID_URL_BROWSER", 7);
  EXPECT_EQ(2u, child->externals.size());
}

TEST_F(UnsafeUrlPromptTest, WithoutABrowserObjectThePageIsNotCalled) {
  child->answer = false;
  Finish(warning, warning);
  Notify(L"ID_URL_BROWSER", 1);
  EXPECT_EQ(1u, child->externals.size());
  EXPECT_EQ(1, child->asked);
  EXPECT_TRUE(child->browser.calls.empty());
}

TEST_F(UnsafeUrlPromptTest, NoBrowserChildIsUnexpected) {
  child->InternalSetID(L"ID_SOMETHING_ELSE");
  Finish(warning, warning);
  EXPECT_EQ(E_UNEXPECTED, dlg->ShowContent());
  EXPECT_EQ(nullptr, dlg->SdkObject());
}

TEST_F(UnsafeUrlPromptTest, ThePageOpensLinksThroughTheBusAndClosesByCode10) {
  Finish(warning, warning);
  Notify(L"ID_URL_BROWSER", 1);
  const CString name = dlg->BusMessageName();
  IXParamPtr empty = NewXParamPtr();
  empty->SetString(L"url", L"");
  SendBusMsg(GetMsgBus(L""), name, empty, nullptr);
  SendBusMsg(GetMsgBus(L""), name, nullptr, nullptr);
  IXParamPtr bag = NewXParamPtr();
  bag->SetString(L"url", L"http://bad.example/x?a=1");
  SendBusMsg(GetMsgBus(L""), name, bag, nullptr);
  qz::win::PumpMessages();
  const auto opened = Calls(L"UrlRewriteService.RewriteUrl");
  ASSERT_EQ(1u, opened.size());
  EXPECT_EQ(L"http://bad.example/x?a=1,0", opened[0].args);

  Notify(L"ID_URL_BROWSER", 10);
  qz::win::PumpMessages();
  EXPECT_EQ(1, warning->Count(WM_CLOSE));
}

TEST_F(UnsafeUrlPromptTest, CodesBeforeAttachingOnlyKeepTheFlag) {
  Notify(L"ID_URL_BROWSER", 10);
  qz::win::PumpMessages();
  EXPECT_EQ(0, warning->Count(WM_CLOSE));
}

TEST_F(UnsafeUrlPromptTest, OneCountForEveryInterfaceAndCopiesStartUnattached) {
  IUIEventPoint* point = nullptr;
  ASSERT_EQ(S_OK, dlg->QueryInterface(IID_UIEventPoint, reinterpret_cast<void**>(&point)));
  IUISkinObject* skin = nullptr;
  ASSERT_EQ(S_OK, dlg->QueryInterface(__uuidof(IUISkinObject), reinterpret_cast<void**>(&skin)));
  point->Release();
  skin->Release();
  Finish(warning, warning);
  Notify(L"ID_URL_BROWSER", 1);
  CUnsafeUrlPromptDlg copy(*dlg);
  EXPECT_EQ(nullptr, copy.AttachedComponent());
  EXPECT_EQ(dlg->SdkObject().get(), copy.SdkObject().get());
  EXPECT_TRUE(copy.BusMessageName().IsEmpty());
  EXPECT_EQ(GUID_NULL, CUnsafeUrlPromptDlg::GetObjectCLSID());
  EXPECT_EQ(nullptr, CUnsafeUrlPromptDlg::GetObjectDescription());
  CUnsafeUrlPromptDlg::_DestroyInstance(nullptr);
}

}  // namespace
