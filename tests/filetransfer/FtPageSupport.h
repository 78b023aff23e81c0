// The page under test: the theme and the plug-in's classes for skins, a
// chat-sized top-level window with a parent component, the page loaded
// from its skin, and helpers to drive and read rows.
#pragma once

#include <string>

#include "filetransfer/FileTransferItemList.h"
#include "filetransfer/FileTransferPanel.h"
#include "filetransfer/FileTransferPanelItem.h"
#include "filetransfer/FtTestSupport.h"
#include "frame/ComponentRegistry.h"
#include "frame/XParamHelpers.h"
#include "ui/NoneWindowComponentBase.h"
#include "ui/ThemePath.h"
#include "ui/UICallHelper.h"
#include "ui/UIHelper.h"
#include "core/MsgBus.h"
#include "frame/CoreAccess.h"
#include "frame/NodeHelpers.h"
#include "ui/ProgressBar.h"
#include "win/Pump.h"

namespace fttest {

// A windowless parent whose window is a plain top-level window.
class PageHost : public CNoneWindowComponentBase {
 public:
  HWND window = nullptr;
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  HWND GetHWND() override { return window; }
};

class FtPageTest : public FtHostTest {
 protected:
  void SetUp() override {
    FtHostTest::SetUp();
    qz::ui::SetThemeRoot(qz::Utf8ToWide(QZ_BINARY_DIR "/theme").c_str());
    factory_ = qz::ui::AddComponentFactory([](LPCWSTR name) -> IUIComponent* {
      CRuntimeUIComponent* record = GetRuntimeComponentMap()->Find(name);
      return record ? record->CreateInstance() : nullptr;
    });
    window_ = CreateWindowExW(0, L"Static", L"chat", WS_POPUP | WS_VISIBLE, 0, 0, 300, 420, nullptr, nullptr,
                              nullptr, nullptr);
    host = new PageHost;
    host->InternalSetClass(L"PageHost");
    host->InternalAddRef();
    host->window = window_;
  }
  void TearDown() override {
    bus_.Release();
    if (panel) {
      panel->DestroyComponent();
      panel.Release();
    }
    qz::win::PumpMessages();
    if (host) {
      host->RemoveAllChildComponent();
      host->Release();
      host = nullptr;
    }
    if (IsWindow(window_)) DestroyWindow(window_);
    qz::ui::RemoveComponentFactory(factory_);
    qz::ui::SetThemeRoot(nullptr);
    FtHostTest::TearDown();
  }

  // The page from its skin, bound to `peer` with command 552 (none when
  // empty).
  CFileTransferPanel* LoadPanel(const std::wstring& peer = L"") {
    IUIComponent* raw = nullptr;
    EXPECT_EQ(CUIHelper::LoadUIComponent2(0, L"IM\\file_transfer_panel.xml", L"ID_FileTransferPanel", host, nullptr,
                                          &raw),
              S_OK);
    panel.Attach(raw);
    qz::win::PumpMessages();
    if (!peer.empty()) {
      IXParamPtr bag = NewXParamPtr();
      bag->SetValue(L"peer_contact_id", _variant_t(peer.c_str()));
      EXPECT_EQ(Exec(panel, FTP_CMD_SET_PEER, bag), S_OK);
    }
    return Panel();
  }
  CFileTransferPanel* Panel() const { return dynamic_cast<CFileTransferPanel*>(panel.p); }
  CFileTransferItemList* List() const {
    return Panel() ? dynamic_cast<CFileTransferItemList*>(Panel()->GetItemList()) : nullptr;
  }
  CFileTransferPanelItem* Row(size_t index) const {
    return List() ? dynamic_cast<CFileTransferPanelItem*>(List()->GetRow(index)) : nullptr;
  }
  CFileTransferPanelItem* RowOf(const std::wstring& sid) const {
    return List() ? dynamic_cast<CFileTransferPanelItem*>(List()->FindRow(sid.c_str())) : nullptr;
  }

  // A command's result.
  static HRESULT Exec(IUIComponent* c, LONG command, IXParam* bag) {
    HRESULT hr = E_FAIL;
    if (auto* layout = dynamic_cast<IUIComponentLayout*>(c)) layout->ProcessExecuteCommand(command, bag, &hr);
    return hr;
  }
  // A bag with one string.
  static IXParamPtr StringBag(LPCWSTR key, const std::wstring& value) {
    IXParamPtr bag = NewXParamPtr();
    bag->SetValue(key, _variant_t(value.c_str()));
    return bag;
  }
  // The transfer-message bag of host command 493 / 736.
  IXParamPtr EventBag(const std::wstring& sid) {
    IXParamPtr bag = NewCoreXParamPtr();
    XParamNodePtr root;
    bag->GetRoot(&root);
    XParamNodeWriter(L"sessionId_", root.get()).SetString(sid.c_str());
    return bag;
  }
  // A session the peer offers us.
  TransferSessionData& Offer(TransferKind kind, const std::wstring& sid, const std::wstring& name, ULONGLONG size,
                             const std::wstring& peer = L"peer1") {
    TransferSessionData& d = World().AddSession(kind, sid);
    d.name = name;
    d.size = size;
    d.peerId = peer;
    d.receiverId = L"me";
    d.waiting = true;
    return d;
  }
  // The text of a child of a row (its caption).
  static std::wstring ChildText(IUIComponent* row, LPCWSTR child) {
    IUIComponent* c = row ? row->UIGetChildComponentByName(child) : nullptr;
    if (!c) return L"<none>";
    _variant_t v;
    c->UIProperty()->GetProperty(L"Caption", &v);
    return v.vt == VT_BSTR ? std::wstring(v.bstrVal ? v.bstrVal : L"") : L"";
  }
  // A progress control's position.
  static int GetUIPropertyIntForTest(IUIComponent* c) {
    auto* bar = dynamic_cast<CUIProgressBar*>(c);
    return bar ? static_cast<int>(bar->GetPos()) : -1;
  }
  static bool ChildVisible(IUIComponent* row, LPCWSTR child) {
    IUIComponent* c = row ? row->UIGetChildComponentByName(child) : nullptr;
    return c && c->UIIsVisible();
  }

  // The core's default bus.
  qz::core::MsgBus& Bus() {
    if (!bus_) {
      CComPtr<ICore> core;
      GetDiDivo(&core);
      core->GetMsgBus(&bus_);
    }
    return *dynamic_cast<qz::core::MsgBus*>(bus_.p);
  }
  // The names sent since logging started that begin with `prefix`.
  std::vector<std::wstring> Sent(const std::wstring& prefix = L"") {
    std::vector<std::wstring> out;
    for (const auto& m : Bus().SendLog())
      if (m.name.compare(0, prefix.size(), prefix) == 0) out.push_back(m.name);
    return out;
  }
  // The root value of a sent bag as text (or its integer).
  static std::wstring RootText(IUnknown* param) {
    IXParamPtr bag = QueryXParamPtr(param);
    if (!bag) return L"<null>";
    XParamNodePtr root;
    bag->GetRoot(&root);
    return root ? std::wstring(ReadNodeCString(root.get()).str()) : L"";
  }

  CComPtr<IMsgBus> bus_;
  CComPtr<IUIComponent> panel;
  PageHost* host = nullptr;
  HWND window_ = nullptr;
  int factory_ = 0;
};

}  // namespace fttest
