// A chat's file-transfer page mid-transfer, filled as the host fills it:
// the page skin in a chat-sized window bound to its peer with command 552,
// transfers offered through the stand-in host's sessions and moved on by
// the host's bus messages.
//   filetransfer_label.png     file-name labels: a document, a folder, a
//                              long name cut with an ellipsis, icon sizes
//                              16, 32 and 0
//   filetransfer_progress.png  a file received at 75 %, a sent file just
//                              started, a folder with its current file
#include <string>

#include "core/TransferInterfaces.h"
#include "host/SceneRegistry.h"
#include "host/StandInHost.h"
#include "ui/UICallHelper.h"
#include "ui/UIHelper.h"
#include "ui/XParam.h"
#include "ui/XParamNode.h"
#include "win/Pump.h"
#include "win/User.h"

namespace {

using qz::host::TransferEventFields;
using qz::host::TransferKind;

constexpr wchar_t kPeer[] = L"zhangsan";

CComPtr<IXParam> Bag() {
  CComPtr<IXParam> bag;
  CreateXParam(&bag);
  return bag;
}

// A top-level window component of the framework to hold what is pictured.
CComPtr<IUIComponent> MakeWindow(int x, int y, int w, int h, LPCWSTR colour) {
  CComPtr<IXParam> bag = Bag();
  bag->SetValue(L"Left", _variant_t(static_cast<LONG>(x)));
  bag->SetValue(L"Top", _variant_t(static_cast<LONG>(y)));
  bag->SetValue(L"Width", _variant_t(static_cast<LONG>(w)));
  bag->SetValue(L"Height", _variant_t(static_cast<LONG>(h)));
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)));
  bag->SetValue(L"BackgroundColor", _variant_t(colour));
  CComPtr<IUIComponent> window;
  CUIHelper::CreateComponent(L"Panel", bag, nullptr, &window);
  return window;
}

HRESULT Labels(SceneContext& context) {
  CComPtr<IUIComponent> window = MakeWindow(20, 20, 300, 200, L"#FFFFFF");
  if (!window) return E_FAIL;
  struct Label {
    const wchar_t* name;
    int iconSize;
  } labels[] = {{L"季度报告.docx", 16},
                {L"photos\\", 16},
                {L"C:\\Users\\zhangsan\\Documents\\项目资料\\二〇二六年第四季度\\最终版本\\交付清单与验收记录.xlsx", 16},
                {L"presentation.pptx", 32},
                {L"notes.txt", 0}};
  int top = 8;
  HRESULT result = S_OK;
  for (const Label& l : labels) {
    const int height = l.iconSize == 32 ? 36 : 24;
    CComPtr<IXParam> bag = Bag();
    bag->SetValue(L"Left", _variant_t(8L));
    bag->SetValue(L"Top", _variant_t(static_cast<LONG>(top)));
    bag->SetValue(L"Width", _variant_t(284L));
    bag->SetValue(L"Height", _variant_t(static_cast<LONG>(height)));
    bag->SetValue(L"FontSize", _variant_t(12L));
    bag->SetValue(L"TextColor", _variant_t(0x3D2D1FL));
    CComPtr<IUIComponent> label;
    HRESULT hr = CUIHelper::CreateComponent(L"FileNameLabel", bag, window, &label);
    if (SUCCEEDED(hr)) {
      VARIANT size;
      VariantInit(&size);
      size.vt = VT_INT;
      size.intVal = l.iconSize;
      label->UIProperty()->SetProperty(L"IconSize", size);
      hr = label->UIProperty()->SetProperty(L"FileName", _variant_t(l.name));
    }
    if (FAILED(hr)) result = hr;
    top += height + 6;
  }
  ::InvalidateRect(window->GetHWND(), nullptr, TRUE);
  if (SUCCEEDED(result)) result = context.Capture(window->GetHWND(), "filetransfer_label.png");
  window->DestroyComponent();
  return result;
}

HRESULT Progress(SceneContext& context) {
  qz::host::StandInHost* host = context.Host();
  if (!host) return E_UNEXPECTED;
  qz::host::TransferWorld& world = host->Transfers();
  CComPtr<IUIComponent> window = MakeWindow(40, 40, 300, 420, L"#F4F6FA");
  if (!window) return E_FAIL;
  CComPtr<IUIComponent> page;
  HRESULT hr =
      CUIHelper::LoadUIComponent2(0, L"IM\\file_transfer_panel.xml", L"ID_FileTransferPanel", window, nullptr, &page);
  if (FAILED(hr) || !page) {
    window->DestroyComponent();
    return FAILED(hr) ? hr : E_FAIL;
  }
  qz::win::PumpMessages();
  CComPtr<IXParam> bind = Bag();
  bind->SetValue(L"peer_contact_id", _variant_t(kPeer));
  hr = page->Execute(552, bind);

  auto offer = [&](TransferKind kind, const wchar_t* sid, const wchar_t* name, ULONGLONG size, bool sending) {
    qz::host::TransferSessionData& d = world.AddSession(kind, sid);
    d.name = name;
    d.size = size;
    d.peerId = kPeer;
    d.receiverId = sending ? kPeer : L"me";
    d.waiting = true;
    d.localPath = std::wstring(L"C:\\Downloads\\") + name;
    return &d;
  };
  auto send = [&](const wchar_t* prefix, const wchar_t* sid) {
    TransferEventFields f;
    f.sessionId = sid;
    f.contactId = kPeer;
    world.SendTransferMessage(prefix, kPeer, f);
  };
  auto receiveCommand = [&](LONG command, const wchar_t* sid) {
    CComPtr<IXParam> bag = Bag();
    XParamNode* root = nullptr;
    bag->GetRoot(&root);
    XParamNode* child = nullptr;
    if (root && SUCCEEDED(root->CreateNode(&child)) && child) {
      child->SetName(L"sessionId_", -1);
      child->SetText(sid, -1);
      root->AppendChild(child);
      child->Release();
    }
    if (root) root->Release();
    page->Execute(command, bag);
  };

  // A file received at 75 %.
  auto* file = offer(TransferKind::File, L"s-report", L"季度报告.docx", 2 * 1024 * 1024, false);
  receiveCommand(493, L"s-report");
  send(L"im.biz.file_transfer.accept.", L"s-report");
  send(L"im.biz.file_transfer.transfer_message.connected.", L"s-report");
  file->done = 1536 * 1024;
  file->speed = 128 * 1024;
  send(L"im.biz.file_transfer.transfer_message.progress_update.", L"s-report");
  // A file sent a moment ago.
  auto* sent = offer(TransferKind::File, L"s-slides", L"发布会演示.pptx", 18 * 1024 * 1024, true);
  world.SendSendRequest(L"im.biz.send.file_transfer.request.", kPeer, L"s-slides");
  send(L"im.biz.file_transfer.transfer_message.connected.", L"s-slides");
  sent->done = 0;
  sent->speed = 0;
  send(L"im.biz.file_transfer.transfer_message.progress_update.", L"s-slides");
  // A folder on its way, with the file it is at.
  auto* folder = offer(TransferKind::Folder, L"s-photos", L"photos", 96 * 1024 * 1024, false);
  receiveCommand(736, L"s-photos");
  send(L"im.biz.file_transfer.accept.", L"s-photos");
  send(L"im.biz.file_transfer.transfer_message.connected.", L"s-photos");
  folder->done = 40 * 1024 * 1024;
  folder->speed = 2 * 1024 * 1024;
  folder->currentFile = L"IMG_2041.jpg";
  send(L"im.biz.file_transfer.transfer_message.progress_update.", L"s-photos");

  ::RedrawWindow(window->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (SUCCEEDED(hr)) hr = context.Capture(window->GetHWND(), "filetransfer_progress.png");
  page->Execute(112, nullptr);
  for (const wchar_t* sid : {L"s-report", L"s-slides", L"s-photos"}) world.RemoveSession(sid);
  window->DestroyComponent();
  return hr;
}

HRESULT RunFileTransferScene(SceneContext& context) {
  const HRESULT labels = Labels(context);
  const HRESULT progress = Progress(context);
  return FAILED(labels) ? labels : progress;
}

const SceneRegistration s_scene("FileTransfer", "a chat's file-transfer page: name labels and rows mid-transfer",
                                &RunFileTransferScene);

}  // namespace
