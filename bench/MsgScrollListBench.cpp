// The message scroll list at 1k / 10k / 100k rows: filling it by command
// 753 without layout and laying out once (758), painting its 220x300
// client, a wheel notch, a mouse move over the rows and updating one row
// by ID (757, the one operation that looks rows up). Painting, the wheel
// and the mouse move should cost the same at every size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "draw/XDC.h"
#include "frame/PluginExports.h"
#include "frame/UIPluginInterfaces.h"
#include "host/StandInHost.h"
#include "support/BenchMain.h"
#include "promo/MsgScrollListComponent.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/ComPtr.h"
#include "win/UserTesting.h"

namespace {

constexpr LONG kWidth = 220;
constexpr LONG kHeight = 300;

// State::range(0) is the first registered argument as an int64_t; the largest row count registered
// below, 100000, fits an int.
int RowsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// A new bag with one reference.
IXParam* NewBag() {
  IXParam* bag = nullptr;
  CreateXParam(&bag);
  return bag;
}

// Owns one list component for the length of one benchmark function: made through the plugin's
// factory in the constructor, destroyed and released in the destructor. Each benchmark builds its
// own, so rows and scroll position do not carry over to the next.
class List {
 public:
  List() {
    IUIFactory* factory = nullptr;
    GetOlvUIPlugin()->GetFactory(&factory);
    IUIComponent* c = nullptr;
    factory->CreateComponent(L"QzUIMsgScrollList", &c);
    // The benchmarks call ItemHeight and UIDrawClient on the concrete class. The cast takes no
    // further reference, so the one Release in the destructor stays enough.
    list_ = dynamic_cast<CMsgScrollListComponent*>(c);
    IXParam* bag = NewBag();
    bag->SetValue(L"Left", _variant_t(100L));
    bag->SetValue(L"Top", _variant_t(100L));
    bag->SetValue(L"Width", _variant_t(kWidth));
    bag->SetValue(L"Height", _variant_t(kHeight));
    list_->CreateComponent(bag);
    bag->Release();
  }
  // DestroyComponent runs while the reference is still held; after Release the pointer must not be
  // used.
  ~List() {
    list_->DestroyComponent();
    list_->Release();
  }
  // A copy would destroy and release the same component twice.
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  CMsgScrollListComponent* operator->() const { return list_; }

  HRESULT Run(LONG command, IXParam* bag) {
    // Starts as a failure, so a command that leaves hr unwritten does not read as a success.
    HRESULT hr = E_FAIL;
    list_->ProcessExecuteCommand(command, bag, &hr);
    return hr;
  }
  // Adds rows msg0 to msg(n-1), overwriting ID and strText in a single bag for each row. It does
  // not lay out, so callers follow it with 758.
  void Fill(int n) {
    IXParam* bag = NewBag();
    for (int i = 0; i < n; ++i) {
      const std::wstring id = L"msg" + std::to_wstring(i);
      const std::wstring text = L"Message number " + std::to_wstring(i) + L" from the system";
      bag->SetString(L"ID", id.c_str());
      bag->SetString(L"strText", text.c_str());
      Run(753, bag);
    }
    bag->Release();
  }

 private:
  CMsgScrollListComponent* list_ = nullptr;
};

// Building the ID and text strings inside Fill is part of the measured time; command 764, run
// between iterations, is not.
void FillAndLayout(benchmark::State& state) {
  List list;
  for (auto _ : state) {
    list.Fill(RowsOf(state));
    list.Run(758, nullptr);
    state.PauseTiming();
    list.Run(764, nullptr);
    state.ResumeTiming();
  }
  // Makes the report show rows per second: 10 iterations at 1000 rows count as 10000 items.
  state.SetItemsProcessed(state.iterations() * RowsOf(state));
}

void Paint(benchmark::State& state) {
  List list;
  list.Fill(RowsOf(state));
  list.Run(758, nullptr);
  // Half the height of all rows, so the view starts in the middle: row 500 of 1000. FALSE skips
  // redrawing the bar.
  SetScrollPos(list->GetHWND(), SB_VERT, RowsOf(state) * list->ItemHeight() / 2, FALSE);
  RECT client{0, 0, 0, 0};
  // Asked of the window, since a client area can be smaller than the window's 220x300.
  GetClientRect(list->GetHWND(), &client);
  xDC dc(client.right, client.bottom);
  // Draws straight into one memory DC made before the loop, so neither message dispatch nor DC
  // creation is timed.
  for (auto _ : state) list->UIDrawClient(nullptr, &client, &dc);
}

void Wheel(benchmark::State& state) {
  List list;
  list.Fill(RowsOf(state));
  list.Run(758, nullptr);
  SetScrollPos(list->GetHWND(), SB_VERT, RowsOf(state) * list->ItemHeight() / 2, FALSE);
  bool down = true;
  for (auto _ : state) {
    // Alternating notches cancel out, so the position stays near the middle instead of running
    // into an end of the list. The WORD cast keeps the sign bits: -120 travels as 0xFF88.
    SendMessageW(list->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(down ? -WHEEL_DELTA : WHEEL_DELTA)),
                 MAKELPARAM(150, 200));
    down = !down;
  }
}

void MouseMove(benchmark::State& state) {
  List list;
  list.Fill(RowsOf(state));
  list.Run(758, nullptr);
  SetScrollPos(list->GetHWND(), SB_VERT, RowsOf(state) * list->ItemHeight() / 2, FALSE);
  int y = 0;
  for (auto _ : state) {
    SendMessageW(list->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(40, y));
    // Gives 0, 7, ... 294, then 1, 8 and so on. As 7 and 300 share no factor, all 300 heights come
    // up before one repeats.
    y = (y + 7) % kHeight;
  }
}

void UpdateById(benchmark::State& state) {
  List list;
  list.Fill(RowsOf(state));
  list.Run(758, nullptr);
  IXParam* bag = NewBag();
  // The middle row, for example msg500 of 1000, so a search from either end has half the list to
  // pass.
  const std::wstring id = L"msg" + std::to_wstring(RowsOf(state) / 2);
  bag->SetString(L"ID", id.c_str());
  bag->SetString(L"strText", L"Changed text");
  for (auto _ : state) list.Run(757, bag);
  bag->Release();
}

void Register() {
  const std::pair<const char*, void (*)(benchmark::State&)> ops[] = {
      {"FillAndLayout", FillAndLayout}, {"Paint", Paint},          {"Wheel", Wheel},
      {"MouseMove", MouseMove},         {"UpdateById", UpdateById}};
  qz::bench::RegisterLadder(ops, {1000, 10000, 100000}, benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) { return qz::bench::HostedBenchmarkMain(argc, argv, "msgscrolllist_bench", Register); }
