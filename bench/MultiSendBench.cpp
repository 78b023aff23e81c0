// The plus multi-send window at 100 / 1k / 10k contacts: adding them all
// (843, each chip measured once and laid out in one pass), painting its
// two visible rows, removing the selected contact (relayout) and an arrow
// key. Painting and the arrow key should cost the same at every size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "draw/XDC.h"
#include "frame/PluginExports.h"
#include "frame/UIPluginInterfaces.h"
#include "host/StandInHost.h"
#include "support/BenchMain.h"
#include "search/MultiSendContactsPlusWindow.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "ui/XParamXml.h"
#include "win/Clock.h"
#include "win/UserTesting.h"

namespace {

constexpr LONG kWidth = 300;

int CountOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Builds a bag of n contacts numbered from first and hands its reference to the caller.
// ContactsBag(1, 100) holds the single contact uid100.
IXParam* ContactsBag(int n, int first = 0) {
  std::wstring xml = L"<r>";
  for (int i = first; i < first + n; ++i)
    xml += L"<item><contactNickName>Contact " + std::to_wstring(i) + L"</contactNickName><contactUid>uid" +
           std::to_wstring(i) + L"</contactUid><portraitFile>portrait\\contact_1_small.png</portraitFile></item>";
  xml += L"</r>";
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  FromXmlTextEx(bag, xml.c_str());
  return bag;
}

// Holds one multi-send window per benchmark. Commands go through Run, while painting and keys
// reach the window directly through operator->.
class Window {
 public:
  Window() {
    IUIFactory* factory = nullptr;
    GetOlvUIPlugin()->GetFactory(&factory);
    IUIComponent* c = nullptr;
    factory->CreateComponent(L"MultiSendContactsPlusWindow", &c);
    wnd_ = dynamic_cast<CMultiSendContactsPlusWindow*>(c);
    IXParam* bag = nullptr;
    CreateXParam(&bag);
    bag->SetValue(L"Left", _variant_t(100L));
    bag->SetValue(L"Top", _variant_t(100L));
    bag->SetValue(L"Width", _variant_t(kWidth));
    bag->SetValue(L"Height", _variant_t(45L));
    wnd_->CreateComponent(bag);
    bag->Release();
  }
  ~Window() {
    // Destroyed while the reference is still held, then released; nothing may touch wnd_
    // afterwards.
    wnd_->DestroyComponent();
    wnd_->Release();
  }
  // Two copies would each release the one reference.
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  CMultiSendContactsPlusWindow* operator->() const { return wnd_; }
  HRESULT Run(LONG command, IXParam* bag) {
    // Stays a failure unless the command writes a result.
    HRESULT hr = E_FAIL;
    wnd_->ProcessExecuteCommand(command, bag, &hr);
    return hr;
  }
  // Adds uid0 to uid(n-1) with one 843 command, not one command per contact.
  void Fill(int n) {
    IXParam* bag = ContactsBag(n);
    Run(843, bag);
    bag->Release();
  }

 private:
  CMultiSendContactsPlusWindow* wnd_ = nullptr;
};

void AddAll(benchmark::State& state) {
  Window w;
  // Built once before the loop, so composing and parsing the XML is not part of the measured time.
  // The same bag is sent in each iteration.
  IXParam* bag = ContactsBag(CountOf(state));
  for (auto _ : state) {
    w.Run(843, bag);
    // Command 844 resets the window between iterations off the clock, so only 843 is measured.
    state.PauseTiming();
    w.Run(844, nullptr);
    state.ResumeTiming();
  }
  bag->Release();
  state.SetItemsProcessed(state.iterations() * CountOf(state));
}

void Paint(benchmark::State& state) {
  Window w;
  w.Fill(CountOf(state));
  // Repeats the 300 x 45 given to the window in its constructor; the three places must change
  // together.
  RECT client{0, 0, kWidth, 45};
  xDC dc(kWidth, 45);
  for (auto _ : state) w->UIDrawClient(nullptr, &client, &dc);
}

void RemoveSelected(benchmark::State& state) {
  Window w;
  w.Fill(CountOf(state));
  // Handed straight to PreTranslateMessage, so no message queue is involved. The same MSG serves
  // all iterations.
  MSG del{w->GetHWND(), WM_KEYDOWN, VK_DELETE, 0, 0, {}};
  // Next free contact number. With 100 contacts, 0 to 99 are taken, so the replacements are
  // uid100, uid101 and so on, and no uid is used twice.
  int added = CountOf(state);
  for (auto _ : state) {
    BOOL handled = FALSE;
    w->PreTranslateMessage(&del, &handled);
    // Making the replacement's bag and adding it, with the layout that brings, stays outside the
    // measured time.
    state.PauseTiming();
    IXParam* one = ContactsBag(1, added++);
    w.Run(843, one);  // keep the size
    one->Release();
    state.ResumeTiming();
  }
}

void ArrowKey(benchmark::State& state) {
  Window w;
  w.Fill(CountOf(state));
  MSG right{w->GetHWND(), WM_KEYDOWN, VK_RIGHT, 0, 0, {}};
  MSG left{w->GetHWND(), WM_KEYDOWN, VK_LEFT, 0, 0, {}};
  // Right and left take turns, so the selection goes back and forth over the same place however
  // many iterations run.
  bool forward = true;
  for (auto _ : state) {
    BOOL handled = FALSE;
    w->PreTranslateMessage(forward ? &right : &left, &handled);
    forward = !forward;
  }
}

void Register() {
  const std::pair<const char*, void (*)(benchmark::State&)> ops[] = {
      {"AddAll", AddAll}, {"Paint", Paint}, {"RemoveSelected", RemoveSelected}, {"ArrowKey", ArrowKey}};
  // Stops at 10000 contacts; CountOf reads the size back from the state.
  qz::bench::RegisterLadder(ops, {100, 1000, 10000}, benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) { return qz::bench::HostedBenchmarkMain(argc, argv, "multisend_bench", Register); }
