// Arbitrary bags (read from XML text) as the parameter of every message
// the file-transfer page registers and of its host commands 552, 493, 736,
// 492 and 542, on a page bound to a chat with rows in several states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/DiDivo.h"
#include "filetransfer/FileTransferPanel.h"
#include "frame/ComponentRegistry.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "host/StandInHost.h"
#include "ui/NoneWindowComponentBase.h"
#include "ui/ThemePath.h"
#include "ui/UIHelper.h"
#include "ui/XParamXml.h"
#include "win/Clock.h"
#include "win/Dialogs.h"
#include "win/Pump.h"
#include "win/Utf.h"

namespace {

constexpr wchar_t kPeer[] = L"peer1";
// These match the message names the page registers, but without the peer's id. Each ends in a dot
// because MessageName joins it to kPeer when it is sent. A message added to the page needs its
// prefix here too, or it is not exercised.
const wchar_t* const kPrefixes[] = {
    L"im.biz.send.file_transfer.request.", L"im.biz.file_transfer.cancel.", L"im.biz.file_transfer.Offlinefile.",
    L"im.biz.file_transfer.decline.", L"im.biz.file_transfer.decline_unsafe.", L"im.biz.file_transfer.decline_all.",
    L"im.biz.file_transfer.accept.", L"im.biz.file_transfer.transfer_message.connected.",
    L"im.biz.file_transfer.transfer_message.progress_update.", L"im.biz.file_transfer.transfer_message.error.",
    L"im.biz.file_transfer.transfer_message.errortoolarge.", L"im.biz.file_transfer.transfer_message.errorinvalidate.",
    L"im.biz.file_transfer.transfer_message.errorsizezero.",
    L"im.biz.file_transfer.transfer_message.errorfoldertoolarge.",
    L"im.biz.file_transfer.transfer_message.errorspacesmall.", L"im.biz.file_transfer.transfer_message.errordisklimit.",
    L"im.biz.file_transfer.transfer_message.beyonduserspace.", L"im.biz.file_transfer.transfer_message.alreadyexist.",
    L"im.biz.file_transfer.transfer_message.beyondfiletotal.", L"im.biz.file_transfer.transfer_message.retry.",
    L"im.biz.recv.file_transfer.savingfile.", L"im.biz.recv.file_transfer.cancelsaving.",
    L"im.biz.send.folder_transfer.request.", L"im.biz.folder_transmission.error.unsupport.",
    L"im.ui.file_transfer.item_waitingrecvstatuschanged.", L"im.biz.file_check.status_change."};

// Parent component for the page. It creates nothing itself: InternalCreate only succeeds, and
// GetHWND hands out the window that World made beforehand.
class Host : public CNoneWindowComponentBase {
 public:
  HWND window = nullptr;
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  HWND GetHWND() override { return window; }
};

// The host, the parent and the page are built once and shared by all inputs, because loading a
// theme and a page for each input would be slow. Reset brings the page back to a known state
// between inputs.
struct World {
  std::unique_ptr<qz::host::StandInHost> host;
  Host* parent = nullptr;
  CComPtr<IUIComponent> page;

  World() {
    // The manual clock keeps time from passing by itself, so the same input gives the same run.
    qz::clock::SetManual(true);
    qz::host::StandInHostOptions options;
    options.themeFolder = qz::Utf8ToWide(QZ_THEME_DIR);
    host = std::make_unique<qz::host::StandInHost>(options);
    qz::ui::SetThemeRoot(host->ThemeFolder().c_str());
    // Component names found in the page's XML are looked up in the runtime map. An unknown name
    // yields null instead of an object.
    qz::ui::AddComponentFactory([](LPCWSTR name) -> IUIComponent* {
      CRuntimeUIComponent* record = GetRuntimeComponentMap()->Find(name);
      return record ? record->CreateInstance() : nullptr;
    });
    qz::win::dialogs::SetLogSink([](const std::string&) {});  // dialogs cancel quietly
    HWND window = CreateWindowExW(0, L"Static", L"chat", WS_POPUP | WS_VISIBLE, 0, 0, 300, 420, nullptr, nullptr,
                                  nullptr, nullptr);
    parent = new Host;
    parent->InternalSetClass(L"Host");
    // This reference is not released, so the parent stays valid as long as the page that points to
    // it.
    parent->InternalAddRef();
    parent->window = window;
    IUIComponent* raw = nullptr;
    CUIHelper::LoadUIComponent2(0, L"IM\\file_transfer_panel.xml", L"ID_FileTransferPanel", parent, nullptr, &raw);
    // Attach takes over the reference returned in raw without adding another.
    page.Attach(raw);
    if (!page) std::abort();  // no page: nothing would be fuzzed
    qz::win::PumpMessages();
    const struct {
      qz::host::TransferKind kind;
      const wchar_t* sid;
    } sessions[] = {{qz::host::TransferKind::File, L"f1"},
                    {qz::host::TransferKind::Folder, L"d1"},
                    {qz::host::TransferKind::OfflineFile, L"o1"}};
    // One waiting session of each kind, all from kPeer, so that the page has file, folder and
    // offline rows when it is bound to that peer.
    for (const auto& s : sessions) {
      qz::host::TransferSessionData& d = host->Transfers().AddSession(s.kind, s.sid);
      d.name = L"a.txt";
      d.size = 100;
      d.peerId = kPeer;
      d.receiverId = L"me";
      d.waiting = true;
    }
  }

  // Binds the page to the peer afresh, with its rows.
  void Reset() {
    if (!page) return;
    host->Log().Clear();  // the host records every call
    page->Execute(FTP_CMD_CLEAR, nullptr);
    // Binding to an empty peer first makes the second call a real change of peer, not a repeat of
    // the one left by the previous input.
    IXParamPtr none = NewXParamPtr();
    none->SetValue(L"peer_contact_id", _variant_t(L""));
    page->Execute(FTP_CMD_SET_PEER, none);
    IXParamPtr bind = NewXParamPtr();
    bind->SetValue(L"peer_contact_id", _variant_t(kPeer));
    page->Execute(FTP_CMD_SET_PEER, bind);
  }
};

World& TheWorld() {
  static World* world = new World;  // lives for the process
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = TheWorld();
  if (!world.page) return 0;
  const std::wstring text = qz::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  IXParamPtr bag = NewCoreXParamPtr();
  // Text that does not parse leaves here before Reset, so rejected inputs cost little and do not
  // touch the page.
  if (FAILED(FromXmlTextEx(bag, text.c_str(), static_cast<int>(text.size())))) return 0;
  world.Reset();
  // A _com_error skips the remaining messages only; the host commands below still run with the
  // same bag.
  try {
    IMsgBusPtr bus = GetMsgBus(L"");
    for (const wchar_t* prefix : kPrefixes)
      bus->SendMsgEx(CComBSTR(qz::host::TransferWorld::MessageName(prefix, kPeer).c_str()), bag, nullptr, 1);
    // The last two names are sent as they stand, with no peer id appended.
    bus->SendMsgEx(CComBSTR(L"im.biz.file_transfer.transfer_message.finish."), bag, nullptr, 1);
    bus->SendMsgEx(CComBSTR(L"im.ui.file_transfer.clear_item"), bag, nullptr, 1);
  } catch (const _com_error&) {
  }
  // The commands come after the messages, so they meet rows the messages may already have changed.
  // FTP_CMD_SET_PEER goes last because it can bind the page to another peer, which would take the
  // rows away from the other commands.
  for (LONG command : {FTP_CMD_RECV_FILE, FTP_CMD_RECV_FOLDER, FTP_CMD_RECV_OFFLINE, FTP_CMD_SEND_OFFLINE,
                       FTP_CMD_SET_PEER})
    world.page->Execute(command, bag);
  return 0;
}
