// The contact search popup at 100 / 1k / 10k / 100k results: setting the
// results (545, one layout pass), one paint of its 12 visible rows, 100
// selection steps (251), a wheel notch and a mouse move. Everything but
// 545 should cost the same at every size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "draw/XDC.h"
#include "frame/PluginExports.h"
#include "frame/UIPluginInterfaces.h"
#include "host/StandInHost.h"
#include "support/BenchMain.h"
#include "search/SearchContactWnd.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/UserTesting.h"

namespace {

constexpr LONG kWidth = 280;
// Also the modulus of the sweep in MouseMove, which keeps y between 0 and 407.
constexpr LONG kHeight = 408;

int CountOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Makes n results that differ in name, uid and number, while the second text, keyword and portrait
// are the same in each.
std::vector<SearchResultInfo> Results(int n) {
  std::vector<SearchResultInfo> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    SearchResultInfo& r = out[static_cast<size_t>(i)];
    r.name = CString((L"Contact " + std::to_wstring(i)).c_str());
    r.uid = CString((L"cnolvchnuser" + std::to_wstring(i)).c_str());
    // Mixes in a two-line row at 3, 10, 17 and so on: 14 of the first 100.
    r.kind = i % 7 == 3 ? kSearchRowContactTwoLines : kSearchRowContact;
    r.secondText = L"remark: an old friend";
    r.keyword = L"friend";
    r.addButton = 1;
    r.portraitPath = L"portrait\\contact_1_30.png";
  }
  return out;
}

// Holds one search popup per benchmark, set to circular portraits before any results arrive.
class Popup {
 public:
  Popup() {
    IUIFactory* factory = nullptr;
    GetOlvUIPlugin()->GetFactory(&factory);
    IUIComponent* c = nullptr;
    factory->CreateComponent(L"SearchContactWnd", &c);
    wnd_ = dynamic_cast<CSearchContactWnd*>(c);
    IXParam* bag = nullptr;
    CreateXParam(&bag);
    bag->SetValue(L"Left", _variant_t(100L));
    bag->SetValue(L"Top", _variant_t(100L));
    bag->SetValue(L"Width", _variant_t(kWidth));
    bag->SetValue(L"Height", _variant_t(kHeight));
    wnd_->CreateComponent(bag);
    bag->Release();
    ContactSearchLayout layout;
    layout.circularPortraits = 1;
    // The layout is a local passed by address, so it is valid for the window only during this
    // call.
    Run(554, &layout);
  }
  ~Popup() {
    // Destroyed while the reference is still held, then released.
    wnd_->DestroyComponent();
    wnd_->Release();
  }
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;
  CSearchContactWnd* operator->() const { return wnd_; }
  HRESULT Run(LONG command, const void* param) {
    HRESULT hr = E_FAIL;
    // Commands 545 and 554 take plain structs, not a bag, so the pointer only travels as an
    // IXParam* and is never used as one here. The compiler cannot check that struct and command
    // number belong together; the caller must.
    wnd_->ProcessExecuteCommand(command, reinterpret_cast<IXParam*>(const_cast<void*>(param)), &hr);
    return hr;
  }
  // Results set and scrolled to the middle.
  void Fill(std::vector<SearchResultInfo>& results) {
    // Carries the address of the caller's vector, not a copy; r itself is gone when Fill returns.
    ContactSearchResults r{&results, L"c"};
    Run(545, &r);
    // TotalHeight is asked after 545, when the new rows have been laid out. Starting halfway down
    // leaves room to move both ways.
    SetScrollPos(wnd_->GetHWND(), SB_VERT, wnd_->TotalHeight() / 2, FALSE);
  }

 private:
  CSearchContactWnd* wnd_ = nullptr;
};

void SetResults(benchmark::State& state) {
  Popup popup;
  std::vector<SearchResultInfo> results = Results(CountOf(state));
  // The results are made once, outside the measured time, and the same ones are set again in each
  // iteration.
  ContactSearchResults r{&results, L"c"};
  for (auto _ : state) popup.Run(545, &r);
  state.SetItemsProcessed(state.iterations() * CountOf(state));
}

void Paint(benchmark::State& state) {
  Popup popup;
  std::vector<SearchResultInfo> results = Results(CountOf(state));
  popup.Fill(results);
  // The full size given to the window in the constructor; the DC matches it and is reused for all
  // paints.
  RECT client{0, 0, kWidth, kHeight};
  xDC dc(kWidth, kHeight);
  for (auto _ : state) popup->UIDrawClient(nullptr, &client, &dc);
}

void HundredSteps(benchmark::State& state) {
  Popup popup;
  std::vector<SearchResultInfo> results = Results(CountOf(state));
  popup.Fill(results);
  for (auto _ : state) {
    // One iteration is 100 steps, so the reported time has to be divided by 100 for a single step.
    for (int i = 0; i < 100; ++i) popup.Run(251, nullptr);
    state.PauseTiming();
    // As many 253 commands follow with the timer paused, so only the 251 steps are measured.
    for (int i = 0; i < 100; ++i) popup.Run(253, nullptr);
    state.ResumeTiming();
  }
}

void Wheel(benchmark::State& state) {
  Popup popup;
  std::vector<SearchResultInfo> results = Results(CountOf(state));
  popup.Fill(results);
  bool down = true;
  for (auto _ : state) {
    // A notch down is followed by one up, so the popup stays near the middle and does not run into
    // the end of the results.
    SendMessageW(popup->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(down ? -WHEEL_DELTA : WHEEL_DELTA)),
                 0);
    down = !down;
  }
}

void MouseMove(benchmark::State& state) {
  Popup popup;
  std::vector<SearchResultInfo> results = Results(CountOf(state));
  popup.Fill(results);
  int y = 0;
  for (auto _ : state) {
    SendMessageW(popup->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(60, y));
    // Runs 0, 7, ... 406, then 5, 12 and so on. As 7 and 408 share no factor, each height is
    // visited before one repeats.
    y = (y + 7) % kHeight;
  }
}

void Register() {
  const std::pair<const char*, void (*)(benchmark::State&)> ops[] = {{"SetResults", SetResults},
                                                                     {"Paint", Paint},
                                                                     {"HundredSteps", HundredSteps},
                                                                     {"Wheel", Wheel},
                                                                     {"MouseMove", MouseMove}};
  // One size more than the list benchmarks of the multi-send window need, up to 100000 results,
  // all read back through CountOf.
  qz::bench::RegisterLadder(ops, {100, 1000, 10000, 100000}, benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) { return qz::bench::HostedBenchmarkMain(argc, argv, "searchpopup_bench", Register); }
