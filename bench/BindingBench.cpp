// The contact list end to end: host events on producer threads, the GUI
// task queue, the bindings' handlers, re-placement, layout and paint.
//   BuildSort/contacts/N  an empty, configured view to the end of its first
//                         paint (command 1160: build, sort, layout; paint)
//   Apply/batched/N       100,000 status changes (each moves its row) from 8
//                         threads in batches of 1,000, bracketed as
//                         Begin(0x100) + Begin(0x400) ... End(0x400) +
//                         End(0x100), to the end of the paint after the last
//                         change
//   Apply/allkinds/N      the same bracketed with 0x100 + 0x600
//   Apply/unbatched/N     10,000 changes without brackets (1k and 10k)
//   Latency/p50/N, Latency/p99/N
//                         the batched changes paced open loop at the rate
//                         QZ_BINDING_LATENCY_RATES gives (registered only
//                         then): a change's fire time to the end of the first
//                         paint after its batch's marker
// N contacts in groups of 100, half online, every group expanded. Each phase
// ends at the end of a real paint of the list's window (a hook on its window
// procedure); the GUI thread sleeps in GetMessage while idle. Each figure is
// the median of 3 runs after one warm-up run. Counters: tasks, host
// comparisons (also per change), re-placements, sorts, layouts,
// invalidations and paints.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "binding/BindingListOps.h"
#include "binding/BindingWorkload.h"
#include "binding/CMLVDataBinding.h"
#include "core/GuiTasks.h"
#include "items/ContactListConfig.h"
#include "items/ItemFactory.h"
#include "listview/SuperListView.h"
#include "support/BenchMain.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/User.h"
#include "win/UserTesting.h"
#include "win/Utf.h"

namespace {

using bindingbench::Workload;

constexpr int kProducers = 8;
constexpr int kBatch = 1000;
constexpr int kRuns = 3;
constexpr LONG kViewWidth = 300;
constexpr LONG kViewHeight = 600;

// The group node type: the contact-group row when the factory makes it.
_CMListNodeType_T GroupType() {
  SuperListItemPtr probe(CreateSuperListItemByType(CMLNT_Group, 1), false);
  return probe ? CMLNT_Group : static_cast<_CMListNodeType_T>(20);
}

// Counts the paints of one window and notes when each ends: the window's
// procedure is replaced by one that calls it, then takes the time.
class PaintHook {
 public:
  void Attach(HWND hwnd) {
    hwnd_ = hwnd;
    g_hook = this;
    old_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  void Detach() {
    if (hwnd_ && ::IsWindow(hwnd_)) ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
    if (g_hook == this) g_hook = nullptr;
    hwnd_ = nullptr;
  }

  long paints = 0;
  int64_t lastEnd = 0;
  std::function<void()> onPaint;  // after each paint

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    PaintHook* self = g_hook;
    if (self == nullptr || self->hwnd_ != hwnd) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    const LRESULT r = ::CallWindowProcW(self->old_, hwnd, msg, wParam, lParam);
    if (msg == WM_PAINT) {
      self->lastEnd = Workload::NowNs();
      ++self->paints;
      if (self->onPaint) self->onPaint();
    }
    return r;
  }
  static inline PaintHook* g_hook = nullptr;
  HWND hwnd_ = nullptr;
  WNDPROC old_ = nullptr;
};

// Dispatches messages (the GUI tasks run on the way), sleeping while there
// are none, until `done` holds after a dispatch.
void PumpUntil(const std::function<bool()>& done) {
  MSG msg;
  while (!done()) {
    if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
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

  Workload& Load() { return workload_; }
  PaintHook& Hook() { return hook_; }

  // An empty, configured view on screen, its paints hooked.
  void MakeView() {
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
    ::ShowWindow(view_->GetHWND(), SW_SHOWNA);
    hook_.Attach(view_->GetHWND());
    PumpUntilPainted();  // the empty view's own first paint
  }
  // The build: a binding made and attached (command 1160), then the paint.
  void Bind() {
    binding_ = CCMLVDataBinding::_CreateInstance();
    binding_->SetNodeType(CMLNT_User, GroupType());
    view_->AttachDataBinding(binding_, static_cast<ILVDataSourse*>(workload_.ListSource()), CString(L"Other"));
    PumpUntilPainted();
  }
  void Unbind() {
    if (!view_) return;
    hook_.Detach();
    view_->AttachDataBinding(nullptr, nullptr, CString());
    if (binding_) binding_->Release();
    binding_ = nullptr;
    view_->DestroyComponent();
    view_->Release();
    view_ = nullptr;
    PumpGuiTasks();
  }
  // Asks for a paint of the whole view and pumps to its end.
  void PumpUntilPainted() {
    const long before = hook_.paints;
    ::InvalidateRect(view_->GetHWND(), nullptr, FALSE);
    PumpUntil([&] { return hook_.paints > before; });
  }
  // Posts (from any thread) a GUI task that asks for a paint; `*painted`
  // turns true at the end of the next paint after it ran.
  void PostFinalPaint(std::atomic<bool>* painted) {
    qz::core::PostToGuiThread([this, painted] {
      const long noted = hook_.paints;
      ::InvalidateRect(view_->GetHWND(), nullptr, FALSE);
      auto previous = hook_.onPaint;
      hook_.onPaint = [this, painted, noted, previous] {
        if (previous) previous();
        if (hook_.paints > noted) *painted = true;
      };
    });
  }

 private:
  Workload workload_;
  PaintHook hook_;
  CSuperListView* view_ = nullptr;
  CCMLVDataBinding* binding_ = nullptr;
};

// One run's time and counters.
struct Run {
  double seconds = 0;
  std::map<std::string, double> counters;
};

// Warms once, runs `kRuns` times and reports the median run.
void Report(benchmark::State& state, const std::function<Run()>& once) {
  for (auto _ : state) {
    once();
    std::vector<Run> runs;
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
      runs.push_back(once());
      times.push_back(runs.back().seconds);
    }
    const Run& median = runs[bindingbench::MedianIndex(times)];
    state.SetIterationTime(median.seconds);
    for (const auto& [name, value] : median.counters) state.counters[name] = value;
  }
}

void BuildSort(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  CountingListOps counting;
  SetBindingListOps(&counting);
  Report(state, [&] {
    world.MakeView();
    counting.Reset();
    world.Load().ResetCounts();
    const long paints = world.Hook().paints;
    const int64_t start = Workload::NowNs();
    world.Bind();
    Run run;
    run.seconds = static_cast<double>(world.Hook().lastEnd - start) * 1e-9;
    run.counters["comparisons"] = static_cast<double>(world.Load().HostComparisons());
    run.counters["sorts"] = counting.Count("SortItems");
    run.counters["layouts"] = counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)");
    run.counters["paints"] = static_cast<double>(world.Hook().paints - paints);
    world.Unbind();
    return run;
  });
  SetBindingListOps(nullptr);
}

// Fires the changes of `plan` from the producers while the GUI thread
// handles them; the run ends at the end of the paint after the last change.
Run FireAndPaint(World& world, CountingListOps& counting, const Workload::Plan& plan) {
  counting.Reset();
  world.Load().ResetCounts();
  const long paints = world.Hook().paints;
  std::atomic<bool> painted{false};
  const int64_t start = Workload::NowNs();
  std::thread producers([&] {
    world.Load().Fire(plan);
    world.PostFinalPaint(&painted);
  });
  PumpUntil([&] { return painted.load(); });
  producers.join();
  world.Hook().onPaint = nullptr;
  Run run;
  run.seconds = static_cast<double>(world.Hook().lastEnd - start) * 1e-9;
  const double comparisons = static_cast<double>(world.Load().HostComparisons());
  // Each change fires the contact's status event and its group's; each
  // batch four list events. Each event is one task.
  const double batches = plan.flags ? static_cast<double>(plan.changes / plan.batch) : 0.0;
  run.counters["tasks"] = 2.0 * plan.changes + 4.0 * batches;
  run.counters["comparisons"] = comparisons;
  run.counters["comparisons_per_change"] = comparisons / plan.changes;
  run.counters["replacements"] = counting.Count("AdjustChildItemPosition");
  run.counters["sorts"] = counting.Count("SortItems");
  run.counters["layouts"] = counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)");
  run.counters["invalidations"] = counting.Count("Invalidate") + counting.Count("InvalidateItem");
  run.counters["paints"] = static_cast<double>(world.Hook().paints - paints);
  return run;
}

void Apply(benchmark::State& state, long flags, int changes) {
  World world(static_cast<int>(state.range(0)));
  world.MakeView();
  world.Bind();
  CountingListOps counting;
  SetBindingListOps(&counting);
  Workload::Plan plan;
  plan.producers = kProducers;
  plan.changes = changes;
  plan.batch = kBatch;
  plan.flags = flags;
  Report(state, [&] { return FireAndPaint(world, counting, plan); });
  SetBindingListOps(nullptr);
}

// Both percentiles come from one set of runs; the second benchmark reads
// what the first measured.
std::map<int, std::pair<double, double>> g_latency;  // contacts -> (p50, p99) seconds

std::pair<double, double> MeasureLatency(benchmark::State& state, int contacts) {
  if (auto found = g_latency.find(contacts); found != g_latency.end()) return found->second;
  World world(contacts);
  world.MakeView();
  world.Bind();
  CountingListOps counting;
  SetBindingListOps(&counting);
  struct Marker {
    long paints;
    std::vector<int64_t> fired;
  };
  std::vector<Marker> pending;  // GUI thread only
  std::vector<int64_t> latencies;
  Workload::Plan plan;
  plan.producers = kProducers;
  plan.changes = 100000;
  plan.batch = kBatch;
  plan.flags = 0x400;
  plan.rate = bindingbench::LatencyRate(contacts);
  plan.marker = [&](std::vector<int64_t>&& fired) {
    auto held = std::make_shared<std::vector<int64_t>>(std::move(fired));
    qz::core::PostToGuiThread([&, held] { pending.push_back(Marker{world.Hook().paints, std::move(*held)}); });
  };
  std::vector<double> p50s, p99s;
  for (int i = 0; i <= kRuns; ++i) {
    pending.clear();
    latencies.clear();
    world.Hook().onPaint = [&] {
      for (Marker& m : pending)
        for (int64_t t : m.fired) latencies.push_back(world.Hook().lastEnd - t);
      pending.clear();
    };
    const Run run = FireAndPaint(world, counting, plan);
    for (const auto& [name, value] : run.counters) state.counters[name] = value;
    state.counters["run_ms"] = run.seconds * 1e3;
    if (i == 0) continue;  // the warm-up
    p50s.push_back(static_cast<double>(bindingbench::Percentile(latencies, 0.50)) * 1e-9);
    p99s.push_back(static_cast<double>(bindingbench::Percentile(latencies, 0.99)) * 1e-9);
  }
  SetBindingListOps(nullptr);
  const auto result = std::make_pair(p50s[bindingbench::MedianIndex(p50s)], p99s[bindingbench::MedianIndex(p99s)]);
  g_latency[contacts] = result;
  state.counters["rate"] = plan.rate;
  return result;
}

void Latency(benchmark::State& state, bool p99) {
  const int contacts = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const auto [p50, p99v] = MeasureLatency(state, contacts);
    state.SetIterationTime(p99 ? p99v : p50);
    state.counters["p50_ms"] = p50 * 1e3;
    state.counters["p99_ms"] = p99v * 1e3;
  }
}

benchmark::internal::Benchmark* Once(benchmark::internal::Benchmark* b, int n) {
  return b->Arg(n)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void Register() {
  const bool latency = bindingbench::LatencyRate(1000) > 0 || bindingbench::LatencyRate(10000) > 0 ||
                       bindingbench::LatencyRate(100000) > 0;
  for (int n : {1000, 10000, 100000}) {
    Once(benchmark::RegisterBenchmark("BuildSort/contacts", BuildSort), n);
    Once(benchmark::RegisterBenchmark("Apply/batched", [](benchmark::State& s) { Apply(s, 0x400, 100000); }), n);
    Once(benchmark::RegisterBenchmark("Apply/allkinds", [](benchmark::State& s) { Apply(s, 0x600, 100000); }), n);
    if (n <= 10000)
      Once(benchmark::RegisterBenchmark("Apply/unbatched", [](benchmark::State& s) { Apply(s, 0, 10000); }), n);
    if (latency && bindingbench::LatencyRate(n) > 0) {
      Once(benchmark::RegisterBenchmark("Latency/p50", [](benchmark::State& s) { Latency(s, false); }), n);
      Once(benchmark::RegisterBenchmark("Latency/p99", [](benchmark::State& s) { Latency(s, true); }), n);
    }
  }
}

bool Shot(const qz::bench::ShotRequest& request) {
  if (request.shape != "contacts") return false;
  World world(request.rows);
  world.MakeView();
  world.Bind();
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
