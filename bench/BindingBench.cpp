// The contact list end to end: host events on producer threads, the GUI
// task queue, the bindings' handlers, re-placement, layout and paint.
//   BuildSort/contacts/N  an empty, configured view to the end of its first
//                         paint (command 1160: build, sort, layout; paint)
//   Apply/batched/N       100,000 status changes (each moves its row) from 8
//                         threads in batches of 1,000, bracketed as
//                         Begin(0x100) + Begin(0x400) ... End(0x400) +
//                         End(0x100), to the paint after the last change
//   Apply/allkinds/N      the same bracketed with 0x100 + 0x600
//   Apply/unbatched/N     10,000 changes without brackets (1k and 10k)
// N contacts in groups of 100, half online, every group expanded. Counters:
// tasks, host comparisons (also per change), sorts, layouts,
// invalidations and paints.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "binding/BindingListOps.h"
#include "binding/CMLVDataBinding.h"
#include "core/GuiTasks.h"
#include "items/ItemFactory.h"
#include "draw/XDC.h"
#include "items/ContactListConfig.h"
#include "listview/SuperListView.h"
#include "binding/BindingWorkload.h"
#include "support/BenchMain.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace {

constexpr int kProducers = 8;
constexpr int kBatch = 1000;
constexpr LONG kViewWidth = 300;
constexpr LONG kViewHeight = 600;

// The group node type: the contact-group row when the factory makes it.
_CMListNodeType_T GroupType() {
  SuperListItemPtr probe(CreateSuperListItemByType(CMLNT_Group, 1), false);
  return probe ? CMLNT_Group : static_cast<_CMListNodeType_T>(20);
}

// The shared workload's host, bound to a list view as a host binds one.
class World {
 public:
  explicit World(int contacts) : workload_(contacts) {
    qz::ui::SetThemeRoot(qz::Utf8ToWide(workload_.ThemeFolder()).c_str());
    LoadContactListConfig(0);
    for (int g = 0; g < workload_.Groups(); ++g) workload_.SetSetting("group_expand_" + std::to_string(100 + g), 1);
  }
  ~World() { Unbind(); }

  bindingbench::Workload& Load() { return workload_; }

  // A new view with a new binding attached: the build.
  void Bind() {
    view_ = new CSuperListView;
    view_->InternalSetClass(L"QzUI.SuperListView");
    view_->InternalAddRef();
    IXParam* bag = nullptr;
    CreateXParam(&bag);
    bag->SetValue(L"Left", _variant_t(0L));
    bag->SetValue(L"Top", _variant_t(0L));
    bag->SetValue(L"Width", _variant_t(kViewWidth));
    bag->SetValue(L"Height", _variant_t(kViewHeight));
    bag->SetValue(L"Style", _variant_t(static_cast<LONG>(WS_POPUP)));
    view_->CreateComponent(bag);
    bag->Release();
    binding_ = CCMLVDataBinding::_CreateInstance();
    binding_->SetNodeType(CMLNT_User, GroupType());
    view_->AttachDataBinding(binding_, static_cast<ILVDataSourse*>(workload_.ListSource()), CString(L"Other"));
  }
  void Unbind() {
    if (!view_) return;
    view_->AttachDataBinding(nullptr, nullptr, CString());
    binding_->Release();
    binding_ = nullptr;
    view_->DestroyComponent();
    view_->Release();
    view_ = nullptr;
    PumpGuiTasks();
  }
  // One paint of the viewport.
  void Paint() {
    xDC dc(kViewWidth, kViewHeight);
    const RECT client{0, 0, kViewWidth, kViewHeight};
    view_->UIDrawClient(nullptr, &client, &dc);
  }

 private:
  bindingbench::Workload workload_;
  CSuperListView* view_ = nullptr;
  CCMLVDataBinding* binding_ = nullptr;
};

void BuildSort(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  CountingListOps counting;
  SetBindingListOps(&counting);
  world.Load().ResetCounts();
  for (auto _ : state) {
    world.Bind();
    world.Paint();
    state.PauseTiming();
    world.Unbind();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["comparisons"] = world.Load().HostComparisons() / runs;
  state.counters["sorts"] = counting.Count("SortItems") / runs;
  state.counters["layouts"] = (counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)")) / runs;
  SetBindingListOps(nullptr);
}

// Fires `changes` status changes from the producers; the GUI thread pumps
// until they are handled, then paints.
void Apply(benchmark::State& state, long flags, int changes) {
  World world(static_cast<int>(state.range(0)));
  world.Bind();
  world.Paint();
  CountingListOps counting;
  SetBindingListOps(&counting);
  world.Load().ResetCounts();
  long runs = 0;
  for (auto _ : state) {
    std::atomic<bool> fired{false};
    std::thread producers([&] {
      world.Load().Fire(kProducers, changes, kBatch, flags);
      fired = true;
    });
    while (!fired) PumpGuiTasks();
    producers.join();
    PumpGuiTasks();
    world.Paint();
    ++runs;
  }
  const double n = static_cast<double>(runs);
  const double comparisons = static_cast<double>(world.Load().HostComparisons());
  // Each change fires the contact's status event and its group's; each
  // batch four list events.
  const double batches = flags ? static_cast<double>(changes / kBatch) : 0.0;
  state.counters["tasks"] = 2.0 * changes + 4.0 * batches;
  state.counters["comparisons"] = comparisons / n;
  state.counters["comparisons_per_change"] = comparisons / n / changes;
  state.counters["sorts"] = counting.Count("SortItems") / n;
  state.counters["layouts"] = (counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)")) / n;
  state.counters["invalidations"] = (counting.Count("Invalidate") + counting.Count("InvalidateItem")) / n;
  state.counters["paints"] = 1;
  SetBindingListOps(nullptr);
}

void Register() {
  for (int n : {1000, 10000, 100000}) {
    benchmark::RegisterBenchmark("BuildSort/contacts", BuildSort)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Apply/batched", [](benchmark::State& s) { Apply(s, 0x400, 100000); })
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Apply/allkinds", [](benchmark::State& s) { Apply(s, 0x600, 100000); })
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
    if (n <= 10000) {
      benchmark::RegisterBenchmark("Apply/unbatched", [](benchmark::State& s) { Apply(s, 0, 10000); })
          ->Arg(n)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

bool Shot(const qz::bench::ShotRequest& request) {
  if (request.shape != "contacts") return false;
  World world(request.rows);
  world.Bind();
  world.Paint();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const qz::bench::ShotRequest shot = qz::bench::ParseShot(argc, argv);
  if (const int rc = qz::bench::StartShotOrBenchmarks(shot, &argc, argv); rc >= 0) return rc;
  qz::win::testing::Reset();
  qz::clock::SetManual(true);
  const int rc = qz::bench::RunShotOrBenchmarks(shot, Shot, Register);
  qz::win::testing::Reset();
  return rc;
}
