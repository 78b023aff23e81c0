// The file-transfer page with 10 / 100 / 1,000 rows: a progress message
// from the bus to the row's texts (rows are found by session id, so it
// should cost the same at every size), host command 493 adding one row,
// list command 689 laying the rows out, and the clear-item message removing
// one row.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "filetransfer/FileTransferItemList.h"
#include "filetransfer/FileTransferPanel.h"
#include "filetransfer/TransferSessions.h"
#include "frame/ComponentRegistry.h"
#include "frame/CoreAccess.h"
#include "frame/CoreServices.h"
#include "frame/NodeHelpers.h"
#include "frame/XParamHelpers.h"
#include "host/StandInHost.h"
#include "support/BenchMain.h"
#include "ui/NoneWindowComponentBase.h"
#include "ui/ThemePath.h"
#include "ui/UIHelper.h"
#include "win/Clock.h"
#include "win/Pump.h"
#include "win/UserTesting.h"

namespace {

// Set only while main's callback runs and null again afterwards. Page and the benchmarks use it
// unchecked, so they must run inside that callback.
qz::host::StandInHost* g_host = nullptr;
constexpr wchar_t kPeer[] = L"peer1";

// Creates no window of its own: it answers with the one Page puts in `window`, which must be set
// before the panel is loaded under it.
class Host : public CNoneWindowComponentBase {
 public:
  HWND window = nullptr;
  HRESULT InternalCreate(IXParam*) override { return S_OK; }
  HWND GetHWND() override { return window; }
};

// The bag for the receive command carries only the session id, so everything else about the
// transfer has to be in the host's session already.
IXParamPtr EventBag(const std::wstring& sid) {
  IXParamPtr bag = NewCoreXParamPtr();
  XParamNodePtr root;
  bag->GetRoot(&root);
  XParamNodeWriter(L"sessionId_", root.get()).SetString(sid.c_str());
  return bag;
}

// A page bound to kPeer holding `rows` received files at full progress.
class Page {
 public:
  explicit Page(int rows) {
    window_ = CreateWindowExW(0, L"Static", L"chat", WS_POPUP | WS_VISIBLE, 0, 0, 300, 420, nullptr, nullptr,
                              nullptr, nullptr);
    host_ = new Host;
    host_->InternalSetClass(L"Host");
    host_->InternalAddRef();
    host_->window = window_;
    IUIComponent* raw = nullptr;
    CUIHelper::LoadUIComponent2(0, L"IM\\file_transfer_panel.xml", L"ID_FileTransferPanel", host_, nullptr, &raw);
    // Attach takes over the reference in `raw` without adding one, so the single Release in the
    // destructor balances it.
    panel_.Attach(raw);
    qz::win::PumpMessages();
    // The chat's sessions first: binding the page loads them all at once,
    // as a chat that already has transfers is opened.
    for (int i = 0; i < rows; ++i) Session(L"s" + std::to_wstring(i));
    FindFileSession(L"s0");  // the file service exists, as the host's would
    IXParamPtr bind = NewXParamPtr();
    bind->SetValue(L"peer_contact_id", _variant_t(kPeer));
    panel_->Execute(FTP_CMD_SET_PEER, bind);
    // The calls made during setup are dropped, so the record starts empty when the timing does.
    g_host->Log().Clear();
  }
  ~Page() {
    panel_->Execute(FTP_CMD_CLEAR, nullptr);
    panel_->DestroyComponent();
    // Released by hand because members are destroyed only after this body, when the host component
    // and the window would already be gone.
    panel_.Release();
    host_->RemoveAllChildComponent();
    host_->Release();
    DestroyWindow(window_);
    for (const auto& sid : sessions_) g_host->Transfers().RemoveSession(sid);
  }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Half done: 1,048,576 of 2,097,152 bytes. The id is remembered so that the destructor can
  // remove the session, even when its row was cleared earlier.
  void Session(const std::wstring& sid) {
    qz::host::TransferSessionData& d = g_host->Transfers().AddSession(qz::host::TransferKind::File, sid);
    d.name = L"report.pdf";
    d.size = 2 << 20;
    d.done = 1 << 20;
    d.speed = 4096;
    d.peerId = kPeer;
    d.receiverId = L"me";
    sessions_.push_back(sid);
  }
  void Add(const std::wstring& sid) {
    Session(sid);
    panel_->Execute(FTP_CMD_RECV_FILE, EventBag(sid));
  }
  void Send(const wchar_t* prefix, const std::wstring& sid) {
    qz::host::TransferEventFields f;
    f.sessionId = sid;
    f.contactId = kPeer;
    g_host->Transfers().SendTransferMessage(prefix, kPeer, f);
  }
  // Takes away the row only; the host keeps the session until the page is destroyed.
  void Clear(const std::wstring& sid) {
    IXParamPtr bag;
    WriteXParamRecord(bag, sid.c_str());
    SendBusMsgEx(GetMsgBus(L""), L"im.ui.file_transfer.clear_item", bag, nullptr, TRUE);
  }
  // The cast is used unchecked, so the loaded component must be a CFileTransferPanel.
  IUIComponent* List() const { return dynamic_cast<CFileTransferPanel*>(panel_.p)->GetItemList(); }

 private:
  HWND window_ = nullptr;
  Host* host_ = nullptr;
  CComPtr<IUIComponent> panel_;
  std::vector<std::wstring> sessions_;
};

int RowsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The stand-in host records every call; its record is emptied now and then
// outside the timing so that it does not grow without bound.
void TrimHostLog(benchmark::State& state, int& n) {
  // `n` belongs to the caller and lasts across iterations: calls 1 to 511 return here, and call
  // 512 empties the record.
  if (++n % 512) return;
  state.PauseTiming();
  g_host->Log().Clear();
  state.ResumeTiming();
}

void ProgressMessage(benchmark::State& state) {
  Page page(RowsOf(state));
  // A row in the middle: with 10 rows it is s5, and the ids run from s0 to s9.
  const std::wstring sid = L"s" + std::to_wstring(RowsOf(state) / 2);
  int n = 0;
  for (auto _ : state) {
    page.Send(L"im.biz.file_transfer.transfer_message.progress_update.", sid);
    TrimHostLog(state, n);
  }
}

void ReceiveCommand(benchmark::State& state) {
  Page page(RowsOf(state));
  int n = 0;
  for (auto _ : state) {
    // A fresh id each time, since sessions of earlier iterations are still in the host.
    const std::wstring sid = L"new" + std::to_wstring(n++);
    page.Add(sid);
    state.PauseTiming();
    // Removing the row untimed keeps the size constant: with 10 rows, every timed add goes from 10
    // to 11.
    page.Clear(sid);
    g_host->Log().Clear();
    state.ResumeTiming();
  }
}

void ListRelayout(benchmark::State& state) {
  Page page(RowsOf(state));
  int n = 0;
  for (auto _ : state) {
    page.List()->Execute(FTL_CMD_RELAYOUT, nullptr);
    TrimHostLog(state, n);
  }
}

void ClearItem(benchmark::State& state) {
  Page page(RowsOf(state));
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::wstring sid = L"gone" + std::to_wstring(n++);
    // The reverse of ReceiveCommand: the row is added untimed, so the timed part is the removal
    // from 11 rows back to 10.
    page.Add(sid);
    g_host->Log().Clear();
    state.ResumeTiming();
    page.Clear(sid);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken out the flags it knows, so whatever is left is a mistake and ends
  // the run before a host is started.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  return qz::bench::WithStandInHost("filetransfer_bench", [](qz::host::StandInHost& host) {
    g_host = &host;
    // Must be registered before the benchmarks run, because each Page loads its panel by name. An
    // unknown name gives null.
    const int factory = qz::ui::AddComponentFactory([](LPCWSTR name) -> IUIComponent* {
      CRuntimeUIComponent* record = GetRuntimeComponentMap()->Find(name);
      return record ? record->CreateInstance() : nullptr;
    });
    const std::pair<const char*, void (*)(benchmark::State&)> ops[] = {{"ProgressMessage", ProgressMessage},
                                                                      {"ReceiveCommand493", ReceiveCommand},
                                                                      {"ListRelayout689", ListRelayout},
                                                                      {"ClearItem", ClearItem}};
    qz::bench::RegisterLadder(ops, {10, 100, 1000}, benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qz::ui::RemoveComponentFactory(factory);
    g_host = nullptr;
    return 0;
  });
}
