// A chat's file-transfer page mid-transfer, filled as the host fills it:
// the page skin in a chat-sized window bound to its peer with command 552,
// transfers offered through the stand-in host's sessions and moved on by
// the host's bus messages.
//   filetransfer_label.png     file-name labels: a document, a folder, a
//                              long name cut with an ellipsis, icon sizes
//                              16, 32 and 0
//   filetransfer_progress.png  a file received at 75 %, a sent file just
//                              started, a folder with its current file
//   filetransfer_transferring.png  the same rows
//   filetransfer_waiting.png   two offers and an offline-file offer, the
//                              toolbar with its summary
//   filetransfer_finished.png  a sent file, a received file, a folder
//                              received in part
//   filetransfer_failed.png    declined, cancelled, a failed send, too large
//   filetransfer_checked.png   checking, checked safe, the danger look
//   and the dialogs as the user sees them: filetransfer_confirm_unsafe.png,
//   _confirm_danger.png, _confirm_password.png, _cancel_confirm.png,
//   _unsafe_warning.png, _failed_files.png
#include <string>
#include <vector>

#include "core/TransferInterfaces.h"
#include "filetransfer/FileTransferContext.h"
#include "host/SceneRegistry.h"
#include "host/StandInHost.h"
#include "ui/UICallHelper.h"
#include "ui/DialogHelper.h"
#include "ui/UIHelper.h"
#include "ui/XParam.h"
#include "ui/XParamNode.h"
#include "win/Capture.h"
#include "win/Dialogs.h"
#include "win/Input.h"
#include "win/Pump.h"
#include "win/User.h"

namespace {

using qz::host::TransferEventFields;
using qz::host::TransferKind;

constexpr wchar_t kPeer[] = L"zhangsan";

// The smart pointer takes over the reference from CreateXParam, so callers have nothing to
// release.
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
  // As a popup the window takes x and y as screen coordinates. WS_CLIPCHILDREN keeps its own
  // painting off the components placed in it.
  bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)));
  bag->SetValue(L"BackgroundColor", _variant_t(colour));
  CComPtr<IUIComponent> window;
  // The result shows only in the pointer: on failure window stays null, which is what callers
  // test.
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
    // A 32-pixel icon needs a taller label. With the gap of 6 the tops come to 8, 38, 68, 98 and
    // 140, and the last label ends at 164, inside the window's 200.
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
      // The icon size is passed as VT_INT, unlike the LONG values in the bag.
      VARIANT size;
      VariantInit(&size);
      size.vt = VT_INT;
      size.intVal = l.iconSize;
      label->UIProperty()->SetProperty(L"IconSize", size);
      hr = label->UIProperty()->SetProperty(L"FileName", _variant_t(l.name));
    }
    // One failed label does not stop the others, but it suppresses the capture and is what the
    // function returns.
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
    // The load can succeed and still give no page, so that case is turned into E_FAIL instead of
    // passing on a success code.
    return FAILED(hr) ? hr : E_FAIL;
  }
  // Handles the messages left over from loading before the page is bound to its peer.
  qz::win::PumpMessages();
  CComPtr<IXParam> bind = Bag();
  bind->SetValue(L"peer_contact_id", _variant_t(kPeer));
  // This result is kept but not tested until the captures. The transfers are played through in
  // between, and the cleanup is reached either way.
  hr = page->Execute(552, bind);

  // Returns a pointer to the world's own session, so later changes to done or speed need no second
  // call to store them.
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
  // The message carries only the session and contact ids. Progress figures therefore have to be in
  // the session before it is sent.
  auto send = [&](const wchar_t* prefix, const wchar_t* sid) {
    TransferEventFields f;
    f.sessionId = sid;
    f.contactId = kPeer;
    world.SendTransferMessage(prefix, kPeer, f);
  };
  // Builds the argument as a child node with the session id as its text. GetRoot and CreateNode
  // hand out raw references, so both are released here, the child only after it has been appended.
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
  // 1536 KiB of 2048 KiB is the 75 % of the picture. done and speed are set ahead of the progress
  // message that makes the row show them.
  file->done = 1536 * 1024;
  file->speed = 128 * 1024;
  send(L"im.biz.file_transfer.transfer_message.progress_update.", L"s-report");
  // A file sent a moment ago.
  auto* sent = offer(TransferKind::File, L"s-slides", L"发布会演示.pptx", 18 * 1024 * 1024, true);
  // An outgoing file is announced by a send request on the bus, where the incoming ones use a
  // command on the page.
  world.SendSendRequest(L"im.biz.send.file_transfer.request.", kPeer, L"s-slides");
  send(L"im.biz.file_transfer.transfer_message.connected.", L"s-slides");
  sent->done = 0;
  sent->speed = 0;
  send(L"im.biz.file_transfer.transfer_message.progress_update.", L"s-slides");
  // A folder on its way, with the file it is at.
  auto* folder = offer(TransferKind::Folder, L"s-photos", L"photos", 96 * 1024 * 1024, false);
  // A folder is announced with command 736 where a single file uses 493; the messages that follow
  // are the same.
  receiveCommand(736, L"s-photos");
  send(L"im.biz.file_transfer.accept.", L"s-photos");
  send(L"im.biz.file_transfer.transfer_message.connected.", L"s-photos");
  // 40 of 96 MiB, so the folder stands at about 42 %.
  folder->done = 40 * 1024 * 1024;
  folder->speed = 2 * 1024 * 1024;
  folder->currentFile = L"IMG_2041.jpg";
  send(L"im.biz.file_transfer.transfer_message.progress_update.", L"s-photos");

  ::RedrawWindow(window->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (SUCCEEDED(hr)) hr = context.Capture(window->GetHWND(), "filetransfer_progress.png");
  // The same rows are the page's transferring look.
  if (SUCCEEDED(hr)) hr = context.Capture(window->GetHWND(), "filetransfer_transferring.png");
  // The page gets command 112 while its sessions still exist; they are removed next, and the
  // window goes last.
  page->Execute(112, nullptr);
  for (const wchar_t* sid : {L"s-report", L"s-slides", L"s-photos"}) world.RemoveSession(sid);
  window->DestroyComponent();
  return hr;
}


// A page in a chat-sized window, bound to kPeer; the world's sessions are
// removed when it goes.
class Page {
 public:
  // A constructor cannot return an HRESULT, so each failed step returns early and leaves page_
  // null for Ok() to report.
  Page(SceneContext& context, int x) : context_(context), world_(context.Host()->Transfers()) {
    window_ = MakeWindow(x, 40, 300, 420, L"#F4F6FA");
    if (!window_) return;
    CUIHelper::LoadUIComponent2(0, L"IM\\file_transfer_panel.xml", L"ID_FileTransferPanel", window_, nullptr, &page_);
    if (!page_) return;
    qz::win::PumpMessages();
    CComPtr<IXParam> bind = Bag();
    bind->SetValue(L"peer_contact_id", _variant_t(kPeer));
    page_->Execute(552, bind);
  }
  // The order matters. The responder goes first because it may hold references to locals of the
  // calling function that are already gone, and command 112 must not reach it. The sessions are
  // removed after the page has had that command, and the window is destroyed last.
  ~Page() {
    qz::win::dialogs::SetResponder({});
    if (page_) page_->Execute(112, nullptr);
    for (const auto& sid : sessions_) world_.RemoveSession(sid);
    if (window_) window_->DestroyComponent();
  }
  // A copy would remove the same sessions and destroy the same window a second time.
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Has to be true before Receive, Row or Capture is used, since they dereference the page or
  // window without a test.
  bool Ok() const { return page_ != nullptr; }
  qz::host::TransferWorld& World() { return world_; }

  // Adds a session and remembers its id for the destructor. The reference returned is the world's
  // own record, so a caller can go on to set fields such as expiry or allFilesReceived, and does
  // so before the command or message that needs them.
  qz::host::TransferSessionData& Offer(TransferKind kind, const wchar_t* sid, const wchar_t* name, ULONGLONG size,
                                       bool sending) {
    qz::host::TransferSessionData& d = world_.AddSession(kind, sid);
    d.name = name;
    d.size = size;
    d.peerId = kPeer;
    d.receiverId = sending ? kPeer : L"me";
    d.otherPartyId = kPeer;
    d.waiting = true;
    d.sending = sending;
    // Without a host root the path is the bare name; otherwise it is placed under the downloads
    // folder.
    d.localPath = context_.Host()->Root().empty() ? name : std::wstring(L"C:\\Downloads\\") + name;
    sessions_.push_back(sid);
    return d;
  }
  void Receive(LONG command, const wchar_t* sid) {
    CComPtr<IXParam> bag = Bag();
    XParamNode* root = nullptr;
    bag->GetRoot(&root);
    XParamNode* child = nullptr;
    if (root && SUCCEEDED(root->CreateNode(&child)) && child) {
      // The node's name depends on the command: 492 and 542 look for strSessionID, the others used
      // here for sessionId_. Offline offers go through 492, for example.
      child->SetName(command == 492 || command == 542 ? L"strSessionID" : L"sessionId_", -1);
      child->SetText(sid, -1);
      root->AppendChild(child);
      child->Release();
    }
    if (root) root->Release();
    page_->Execute(command, bag);
  }
  void SendRequest(const wchar_t* sid) {
    world_.SendSendRequest(L"im.biz.send.file_transfer.request.", kPeer, sid);
  }
  void Message(const wchar_t* prefix, const wchar_t* sid, LONG ret = 0) {
    TransferEventFields f;
    f.sessionId = sid;
    f.contactId = kPeer;
    f.ret = ret;
    // The std::wstring makes this a comparison of text; two bare wchar_t pointers would be
    // compared by address. A finish message leaves out the peer in this argument, though f still
    // names it.
    world_.SendTransferMessage(prefix, prefix == std::wstring(kFinish) ? L"" : kPeer, f);
  }
  // A row's component by session id.
  IUIComponent* Row(const wchar_t* sid) {
    // Rows are named by their session id inside the list, so the id doubles as the lookup key. The
    // pointer is borrowed and must not be released.
    IUIComponent* list = page_->UIGetChildComponentByName(L"ID_FileTransferAreaList");
    return list ? list->UIGetChildComponentByName(sid) : nullptr;
  }
  // Presses a row's button as its child would.
  void Press(const wchar_t* sid, const wchar_t* button) {
    IUIComponent* row = Row(sid);
    IUIComponent* b = row ? row->UIGetChildComponentByName(button) : nullptr;
    // With no such row or button nothing is pressed.
    if (!b) return;
    RECT r{};
    ::GetWindowRect(b->GetHWND(), &r);
    // The click is made at the button's place on the screen, so the button has to be laid out and
    // visible. Pumping afterwards lets the page handle the click before Press returns.
    qz::win::input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    qz::win::PumpMessages();
  }
  // Calls the row's handler directly, with the row as its own sender, and so works where the
  // button is hidden and Press could not reach it.
  void RightButton(const wchar_t* sid) {
    if (auto* row = dynamic_cast<CFileTransferContext*>(Row(sid))) row->OnRightButton(row);
  }
  HRESULT Capture(const char* file) {
    ::RedrawWindow(window_->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return context_.Capture(window_->GetHWND(), file);
  }
  static constexpr wchar_t kFinish[] = L"im.biz.file_transfer.transfer_message.finish.";

 private:
  SceneContext& context_;
  qz::host::TransferWorld& world_;
  CComPtr<IUIComponent> window_;
  CComPtr<IUIComponent> page_;
  std::vector<std::wstring> sessions_;
};

// Answers the next dialog with a picture of it, then `press` (a control of a
// skin page) or `code`.
void CaptureNextDialog(SceneContext& context, const char* file, const wchar_t* press, int code, HRESULT& hr) {
  // context and hr are captured by reference and must outlive the dialog; the rest is copied.
  // Nothing is shown here: the responder waits for the page's next action to raise a dialog.
  qz::win::dialogs::SetResponder([&context, file, press, code, &hr](const qz::win::dialogs::Request& r) {
    // A request without a window cannot be pictured but is still answered below.
    if (r.dialog) {
      ::RedrawWindow(r.dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      qz::win::PumpMessages();
      const HRESULT shot = context.Capture(r.dialog, file);
      // hr is written only on failure, so a good picture does not wipe out the error of an earlier
      // one.
      if (FAILED(shot)) hr = shot;
    }
    qz::win::dialogs::SetResponder({});
    // A skin page is closed by pressing one of its own controls, so the answer is left pending and
    // comes from that press. Other kinds, or a null press, are answered with code at once.
    if (press && r.kind == qz::win::dialogs::Kind::SkinPage) {
      qz::ui::PressDialogControl(r.dialog, press);
      return qz::win::dialogs::Answer::Pending();
    }
    return qz::win::dialogs::Answer::Code(code);
  });
}

HRESULT Waiting(SceneContext& context) {
  Page page(context, 60);
  if (!page.Ok()) return E_FAIL;
  page.Offer(TransferKind::File, L"w1", L"合同扫描件.pdf", 3 * 1024 * 1024, false);
  page.Receive(493, L"w1");
  page.Offer(TransferKind::File, L"w2", L"会议纪要.docx", 86 * 1024, false);
  page.Receive(493, L"w2");
  auto& off = page.Offer(TransferKind::OfflineFile, L"w3", L"设计稿.psd", 24 * 1024 * 1024, false);
  // Seven days of 86400 seconds, 604800 in all, past a fixed base. It is set before the offer is
  // announced, so the row is made with it.
  off.expiry = 1798675200LL + 7 * 86400;
  page.Receive(492, L"w3");
  return page.Capture("filetransfer_waiting.png");
}

HRESULT Finished(SceneContext& context) {
  Page page(context, 80);
  if (!page.Ok()) return E_FAIL;
  context.Host()->Log().SetFailure(L"Create.SecurityCheck", E_FAIL);  // no check: the finished look stays
  page.Offer(TransferKind::File, L"f1", L"报价单.xlsx", 40 * 1024, true);
  page.SendRequest(L"f1");
  page.Message(L"im.biz.file_transfer.transfer_message.connected.", L"f1");
  // The sent file goes straight from its request to connected and finished; the received ones
  // below pass through accept first.
  page.Message(Page::kFinish, L"f1");
  page.Offer(TransferKind::File, L"f2", L"旅行照片.zip", 12 * 1024 * 1024, false);
  page.Receive(493, L"f2");
  page.Message(L"im.biz.file_transfer.accept.", L"f2");
  page.Message(L"im.biz.file_transfer.transfer_message.connected.", L"f2");
  page.Message(Page::kFinish, L"f2");
  auto& folder = page.Offer(TransferKind::Folder, L"f3", L"项目资料", 80 * 1024 * 1024, false);
  // Set before the finish message, so that the folder ends as received in part.
  folder.allFilesReceived = false;
  page.Receive(736, L"f3");
  page.Message(L"im.biz.file_transfer.accept.", L"f3");
  page.Message(L"im.biz.file_transfer.transfer_message.connected.", L"f3");
  page.Message(Page::kFinish, L"f3");
  const HRESULT hr = page.Capture("filetransfer_finished.png");
  HRESULT dialog = S_OK;
  // Filled in after the page's picture but before the button that asks for it is pressed. Each
  // entry has the file's path as its id and the reason for the failure as its text.
  folder.failedFileList =
      L"<list><item><f id=\"C:\\Downloads\\项目资料\\预算.xlsx\">磁盘空间不足</f>"
      L"<f id=\"C:\\Downloads\\项目资料\\图纸\\总平面.dwg\">文件被占用</f>"
      L"<f id=\"C:\\Downloads\\项目资料\\说明.txt\">连接中断</f></item></list>";
  CaptureNextDialog(context, "filetransfer_failed_files.png", L"ID_CANCEL_BUTTON", IDCANCEL, dialog);
  page.Press(L"f3", L"middle_btn");
  // The setting belongs to the host and outlives this page. Checked runs later and needs the
  // security check to work again.
  context.Host()->Log().SetFailure(L"Create.SecurityCheck", S_OK);
  // A failure of the page's picture takes precedence over one of the dialog's.
  return FAILED(hr) ? hr : dialog;
}

HRESULT Failed(SceneContext& context) {
  Page page(context, 100);
  if (!page.Ok()) return E_FAIL;
  page.Offer(TransferKind::File, L"x1", L"简历.pdf", 300 * 1024, true);
  page.SendRequest(L"x1");
  // Each row here ends differently, and none is ever connected: the closing message follows
  // directly on the offer.
  page.Message(L"im.biz.file_transfer.decline.", L"x1");
  page.Offer(TransferKind::File, L"x2", L"视频.mp4", 200 * 1024 * 1024, false);
  page.Receive(493, L"x2");
  page.Message(L"im.biz.file_transfer.cancel.", L"x2");
  page.Offer(TransferKind::File, L"x3", L"数据.csv", 2 * 1024 * 1024, true);
  page.SendRequest(L"x3");
  page.Message(L"im.biz.file_transfer.transfer_message.error.", L"x3");
  // The ULL keeps the product in 64 bits: 4 x 1024 x 1024 x 1024 is 4294967296, one more than 32
  // bits can hold.
  page.Offer(TransferKind::File, L"x4", L"镜像.iso", 4ULL * 1024 * 1024 * 1024, false);
  page.Receive(493, L"x4");
  page.Message(L"im.biz.file_transfer.transfer_message.errortoolarge.", L"x4");
  return page.Capture("filetransfer_failed.png");
}

HRESULT Checked(SceneContext& context) {
  Page page(context, 120);
  if (!page.Ok()) return E_FAIL;
  const wchar_t* names[] = {L"安装包.exe", L"报告.docx", L"工具.exe"};
  const wchar_t* sids[] = {L"c1", L"c2", L"c3"};
  for (int i = 0; i < 3; ++i) {
    // The sizes grow with i: 512 KiB, 1 MiB and 1.5 MiB.
    page.Offer(TransferKind::File, sids[i], names[i], (i + 1) * 512 * 1024, false);
    page.Receive(493, sids[i]);
    page.Message(L"im.biz.file_transfer.accept.", sids[i]);
    page.Message(L"im.biz.file_transfer.transfer_message.connected.", sids[i]);
    page.Message(Page::kFinish, sids[i]);
  }
  // c1 gets no verdict and so stays in the checking look. Verdict 8 gives c2 the safe look and 64
  // gives c3 the danger look.
  page.World().PostVerdict(kPeer, L"c2", 8, 0);
  page.World().PostVerdict(kPeer, L"c3", 64, 0);
  HRESULT hr = page.Capture("filetransfer_checked.png");
  HRESULT dialogs = S_OK;
  // The null press means this warning is answered by code, while the two questions below are
  // closed through their IDCANCEL control.
  CaptureNextDialog(context, "filetransfer_unsafe_warning.png", nullptr, IDCANCEL, dialogs);
  page.Press(L"c3", L"ID_BTN_OPEN_FILE");
  // The warning look hides the right button; its question is the state's
  // right-button action all the same.
  CaptureNextDialog(context, "filetransfer_confirm_danger.png", L"IDCANCEL", IDCANCEL, dialogs);
  page.RightButton(L"c3");
  // A second verdict moves c2 from safe to the state that asks about a password. It comes after
  // the page's picture, which needs c2 to look safe.
  page.World().PostVerdict(kPeer, L"c2", 16, 0);
  CaptureNextDialog(context, "filetransfer_confirm_password.png", L"IDCANCEL", IDCANCEL, dialogs);
  page.RightButton(L"c2");
  return FAILED(hr) ? hr : dialogs;
}

HRESULT Questions(SceneContext& context) {
  Page page(context, 140);
  if (!page.Ok()) return E_FAIL;
  HRESULT dialogs = S_OK;
  // Marks exe files as risky before the offer is made, so that accepting q1 raises the unsafe
  // question. It is undone below because the world outlives this page.
  page.World().SetFileTypeRisk(L"exe", S_OK, 1);
  page.Offer(TransferKind::File, L"q1", L"一个名字很长很长的安装程序_最终版本_请勿外传_2026年12月.exe", 5 * 1024 * 1024,
             false);
  page.Receive(493, L"q1");
  CaptureNextDialog(context, "filetransfer_confirm_unsafe.png", L"IDCANCEL", IDCANCEL, dialogs);
  page.Press(L"q1", L"left_btn");
  page.World().SetFileTypeRisk(L"exe", S_FALSE, 0);
  page.Offer(TransferKind::File, L"q2", L"素材.zip", 50 * 1024 * 1024, false);
  page.Receive(493, L"q2");
  page.Message(L"im.biz.file_transfer.accept.", L"q2");
  page.Message(L"im.biz.file_transfer.transfer_message.connected.", L"q2");
  // The transfer is connected by now, so the right button asks before cancelling, and the answer
  // is No.
  CaptureNextDialog(context, "filetransfer_cancel_confirm.png", L"IDNO", IDNO, dialogs);
  page.Press(L"q2", L"right_btn");
  // Only the dialogs are pictured in this part, so their result is the whole result.
  return dialogs;
}

HRESULT RunFileTransferScene(SceneContext& context) {
  // Dialogs with nobody to answer them close quietly.
  qz::win::dialogs::SetLogSink([](const std::string&) {});
  HRESULT result = S_OK;
  // Every part runs whatever happened before it, so one failure does not cost the other pictures.
  // If several fail, the last error is the one returned.
  for (HRESULT (*part)(SceneContext&) : {&Labels, &Progress, &Waiting, &Finished, &Failed, &Checked, &Questions}) {
    const HRESULT hr = part(context);
    if (FAILED(hr)) result = hr;
  }
  // The sink is global to the dialogs and is taken out again so that it does not silence later
  // scenes.
  qz::win::dialogs::SetLogSink({});
  return result;
}

const SceneRegistration s_scene("FileTransfer", "a chat's file-transfer page: name labels and rows mid-transfer",
                                &RunFileTransferScene);

}  // namespace
