// The Qt 6 peer of binding_bench: the same host, script and comparisons,
// shown with QTreeView over a dynamically sorted QSortFilterProxyModel over
// QStandardItemModel on the offscreen platform. Each host event becomes one
// queued invocation to the GUI thread, which re-reads what the row shows
// through the host. Each phase ends at the end of a paintEvent of the view's
// viewport; the GUI thread sleeps in the event loop while idle. Benchmark
// names match binding_bench's; each figure is the median of 3 runs after one
// warm-up run.
//
// Batches, each strategy measured and reported (the benchmark's time is the
// fastest's, the others' ratios to it are counters):
//   (a) no action: dynamic re-placement of every change, run with a time
//       cap and reported only where it finishes;
//   (b) dynamic sorting off while any batch is open, on again at the last
//       close (which re-sorts);
//   (c) (b) with updates of the view off while any batch is open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "binding/BindingWorkload.h"
#include "support/BenchHarness.h"

namespace {

using bindingbench::Workload;

constexpr int kProducers = 8;
constexpr int kBatch = 1000;
constexpr int kRuns = 3;
// Strategy (a) gives up on a run after this long.
constexpr double kCapSeconds = 20.0;

enum Strategy { kNoAction = 0, kSortOff = 1, kSortAndUpdatesOff = 2 };
const char* const kStrategyNames[] = {"a", "b", "c"};

// The contact's presence is the sort role, so that a change of it makes the
// proxy re-place the row (lessThan asks the host).
enum Role { ContactRole = Qt::UserRole + 1, GroupRole, PresenceRole };

class Proxy : public QSortFilterProxyModel {
 public:
  explicit Proxy(Workload* w) : w_(w) {}
  long lessThanCalls = 0;

 protected:
  bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
    ++const_cast<Proxy*>(this)->lessThanCalls;
    const QVariant ga = a.data(GroupRole);
    if (ga.isValid()) return w_->GroupLess(ga.toInt(), b.data(GroupRole).toInt());
    return w_->ContactLess(a.data(ContactRole).toInt(), b.data(ContactRole).toInt());
  }

 private:
  Workload* w_;
};

// Times the end of each paint of its viewport.
class View : public QTreeView {
 public:
  long paints = 0;
  int64_t lastEnd = 0;
  std::function<void()> onPaint;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QTreeView::paintEvent(e);
    lastEnd = Workload::NowNs();
    ++paints;
    if (onPaint) onPaint();
  }
};

// The model, proxy and view over the host.
struct Peer {
  explicit Peer(Workload* w) : workload(w), proxy(w) {
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.resize(300, 600);
    view.show();
    PaintAndWait();  // the empty view's own first paint
  }
  // Fills the model from the host, sorts, sets up the view and expands
  // every group.
  void Fill() {
    contacts.assign(static_cast<size_t>(workload->Contacts()), nullptr);
    for (int g = 0; g < workload->Groups(); ++g) {
      auto* item = new QStandardItem(QString::fromStdString(workload->GroupCaption(g)));
      item->setData(g, GroupRole);
      groups.push_back(item);
      model.appendRow(item);
    }
    for (int c = 0; c < workload->Contacts(); ++c) {
      auto* item = new QStandardItem(QString::fromStdString(workload->DisplayName(c)));
      item->setData(c, ContactRole);
      const bool grey = workload->Grey(c);
      item->setForeground(grey ? Qt::gray : Qt::black);
      item->setData(grey ? 0 : 1, PresenceRole);
      contacts[static_cast<size_t>(c)] = item;
      groups[static_cast<size_t>(workload->GroupOf(c))]->appendRow(item);
    }
    proxy.setDynamicSortFilter(true);
    proxy.setSortRole(PresenceRole);
    proxy.setSourceModel(&model);
    proxy.sort(0);
    view.setModel(&proxy);
    view.expandAll();
  }
  // Asks for a paint of the viewport and runs the loop to its end.
  void PaintAndWait() {
    const long before = view.paints;
    view.viewport()->update();
    while (view.paints == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  Workload* workload;
  QStandardItemModel model;
  Proxy proxy;
  View view;
  std::vector<QStandardItem*> groups, contacts;
};

struct Run {
  double seconds = 0;
  bool finished = true;
  std::map<std::string, double> counters;
};

// One warm-up run, then the median of `kRuns`; a run that does not finish
// ends the series (finished = false).
Run MedianOf(const std::function<Run()>& once) {
  Run warm = once();
  if (!warm.finished) return warm;
  std::vector<Run> runs;
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    runs.push_back(once());
    if (!runs.back().finished) return runs.back();
    times.push_back(runs.back().seconds);
  }
  return runs[bindingbench::MedianIndex(times)];
}

void BuildSort(benchmark::State& state) {
  Workload workload(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const Run median = MedianOf([&] {
      Peer peer(&workload);
      workload.ResetCounts();
      const long paints = peer.view.paints;
      const int64_t start = Workload::NowNs();
      peer.Fill();
      peer.PaintAndWait();
      Run run;
      run.seconds = static_cast<double>(peer.view.lastEnd - start) * 1e-9;
      run.counters["lessThan"] = static_cast<double>(peer.proxy.lessThanCalls);
      run.counters["comparisons"] = static_cast<double>(workload.HostComparisons());
      run.counters["paints"] = static_cast<double>(peer.view.paints - paints);
      return run;
    });
    state.SetIterationTime(median.seconds);
    for (const auto& [name, value] : median.counters) state.counters[name] = value;
  }
}

// The peer's event handling under one strategy, bound to the host.
class Applier {
 public:
  Applier(Workload* workload, Strategy strategy) : workload_(workload), peer_(workload), strategy_(strategy) {
    peer_.Fill();
    peer_.PaintAndWait();
    bindingbench::WorkloadEvents events;
    events.status = [this](int c) { Queue([this, c] { OnStatus(c); }); };
    events.group = [this](int g) { Queue([this, g] { OnGroup(g); }); };
    events.batchBegin = [this](long) { Queue([this] { OnBegin(); }); };
    events.batchEnd = [this](long) { Queue([this] { OnEnd(); }); };
    workload_->Listen(events);
  }
  ~Applier() { workload_->Unlisten(); }

  View& view() { return peer_.view; }

  // Fires `plan` and runs the loop to the end of the paint after the last
  // change. With a cap, a run that outlasts it stops its producers and
  // reports itself unfinished.
  Run Apply(Workload::Plan plan, double capSeconds) {
    queued_ = 0;
    resorts_ = 0;
    peer_.proxy.lessThanCalls = 0;
    workload_->ResetCounts();
    stop_ = false;
    plan.stop = &stop_;
    const long paints = peer_.view.paints;
    std::atomic<bool> painted{false};
    start_ = Workload::NowNs();
    cap_ = capSeconds > 0 ? static_cast<int64_t>(capSeconds * 1e9) : 0;
    std::thread producers([&] {
      workload_->Fire(plan);
      QMetaObject::invokeMethod(&gui_, [&] {
        const long noted = peer_.view.paints;
        auto previous = peer_.view.onPaint;
        peer_.view.onPaint = [&, noted, previous] {
          if (previous) previous();
          if (peer_.view.paints > noted) painted = true;
        };
        peer_.view.viewport()->update();
      }, Qt::QueuedConnection);
    });
    while (!painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    producers.join();
    peer_.view.onPaint = nullptr;
    Run run;
    run.finished = !stop_;
    run.seconds = static_cast<double>(peer_.view.lastEnd - start_) * 1e-9;
    run.counters["queued"] = static_cast<double>(queued_.load());
    run.counters["lessThan"] = static_cast<double>(peer_.proxy.lessThanCalls);
    run.counters["resorts"] = static_cast<double>(resorts_);
    run.counters["paints"] = static_cast<double>(peer_.view.paints - paints);
    run.counters["comparisons"] = static_cast<double>(workload_->HostComparisons());
    return run;
  }

 private:
  template <typename F>
  void Queue(F f) {
    ++queued_;
    QMetaObject::invokeMethod(&gui_, std::move(f), Qt::QueuedConnection);
  }
  bool Stopped() {
    if (stop_) return true;
    if (cap_ > 0 && Workload::NowNs() - start_ > cap_) stop_ = true;
    return stop_;
  }
  void OnStatus(int c) {
    if (Stopped()) return;
    QStandardItem* item = peer_.contacts[static_cast<size_t>(c)];
    const bool grey = workload_->Grey(c);
    item->setForeground(grey ? Qt::gray : Qt::black);
    item->setText(QString::fromStdString(workload_->DisplayName(c)));
    item->setData(grey ? 0 : 1, PresenceRole);
  }
  void OnGroup(int g) {
    if (Stopped()) return;
    peer_.groups[static_cast<size_t>(g)]->setText(QString::fromStdString(workload_->GroupCaption(g)));
  }
  void OnBegin() {
    if (strategy_ == kNoAction || open_++ > 0) return;
    peer_.proxy.setDynamicSortFilter(false);
    if (strategy_ == kSortAndUpdatesOff) peer_.view.setUpdatesEnabled(false);
  }
  void OnEnd() {
    if (strategy_ == kNoAction || --open_ > 0) return;
    peer_.proxy.setDynamicSortFilter(true);  // re-sorts
    ++resorts_;
    if (strategy_ == kSortAndUpdatesOff) peer_.view.setUpdatesEnabled(true);
  }

  Workload* workload_;
  Peer peer_;
  Strategy strategy_;
  QObject gui_;
  std::atomic<long> queued_{0};
  long resorts_ = 0;
  int open_ = 0;
  std::atomic<bool> stop_{false};
  int64_t start_ = 0;
  int64_t cap_ = 0;
};

Workload::Plan PlanOf(int changes, long flags) {
  Workload::Plan plan;
  plan.producers = kProducers;
  plan.changes = changes;
  plan.batch = kBatch;
  plan.flags = flags;
  return plan;
}

// The fastest strategy of each size's batched run, for the other batched
// workloads of the same run.
std::map<int, Strategy> g_fastest;

void ReportRun(benchmark::State& state, const Run& run) {
  state.SetIterationTime(run.seconds);
  for (const auto& [name, value] : run.counters) state.counters[name] = value;
}

// Every strategy; the time is the fastest's.
void ApplyBatched(benchmark::State& state, long flags, int changes) {
  const int contacts = static_cast<int>(state.range(0));
  Workload workload(contacts);
  for (auto _ : state) {
    Run results[3];
    for (Strategy s : {kSortOff, kSortAndUpdatesOff, kNoAction}) {
      Applier applier(&workload, s);
      results[s] = MedianOf([&] { return applier.Apply(PlanOf(changes, flags), s == kNoAction ? kCapSeconds : 0); });
    }
    Strategy fastest = kSortOff;
    for (Strategy s : {kSortAndUpdatesOff, kNoAction})
      if (results[s].finished && results[s].seconds < results[fastest].seconds) fastest = s;
    g_fastest[contacts] = fastest;
    ReportRun(state, results[fastest]);
    state.counters["fastest"] = fastest;
    for (Strategy s : {kNoAction, kSortOff, kSortAndUpdatesOff}) {
      const std::string name = kStrategyNames[s];
      // -1: stopped at the cap.
      state.counters[name + "_ms"] = results[s].finished ? results[s].seconds * 1e3 : -1;
      state.counters[name + "_ratio"] = results[s].finished ? results[s].seconds / results[fastest].seconds : -1;
    }
  }
}

// One strategy: the batched run's fastest, else (b).
Strategy StrategyFor(int contacts) {
  auto found = g_fastest.find(contacts);
  return found == g_fastest.end() ? kSortOff : found->second;
}

void ApplyOne(benchmark::State& state, long flags, int changes) {
  const int contacts = static_cast<int>(state.range(0));
  Workload workload(contacts);
  for (auto _ : state) {
    const Strategy s = flags ? StrategyFor(contacts) : kNoAction;
    Applier applier(&workload, s);
    ReportRun(state, MedianOf([&] { return applier.Apply(PlanOf(changes, flags), 0); }));
    state.counters["strategy"] = s;
  }
}

std::map<int, std::pair<double, double>> g_latency;  // contacts -> (p50, p99) seconds

std::pair<double, double> MeasureLatency(benchmark::State& state, int contacts) {
  if (auto found = g_latency.find(contacts); found != g_latency.end()) return found->second;
  Workload workload(contacts);
  const Strategy strategy = StrategyFor(contacts);
  Applier applier(&workload, strategy);
  QObject gui;
  struct Marker {
    long paints;
    std::vector<int64_t> fired;
  };
  std::vector<Marker> pending;  // GUI thread only
  std::vector<int64_t> latencies;
  Workload::Plan plan = PlanOf(100000, 0x400);
  plan.rate = bindingbench::LatencyRate(contacts);
  plan.marker = [&](std::vector<int64_t>&& fired) {
    auto held = std::make_shared<std::vector<int64_t>>(std::move(fired));
    QMetaObject::invokeMethod(&gui, [&, held] { pending.push_back(Marker{applier.view().paints, std::move(*held)}); },
                              Qt::QueuedConnection);
  };
  std::vector<double> p50s, p99s;
  for (int i = 0; i <= kRuns; ++i) {
    pending.clear();
    latencies.clear();
    applier.view().onPaint = [&] {
      for (Marker& m : pending)
        for (int64_t t : m.fired) latencies.push_back(applier.view().lastEnd - t);
      pending.clear();
    };
    applier.Apply(plan, 0);
    if (i == 0) continue;  // the warm-up
    p50s.push_back(static_cast<double>(bindingbench::Percentile(latencies, 0.50)) * 1e-9);
    p99s.push_back(static_cast<double>(bindingbench::Percentile(latencies, 0.99)) * 1e-9);
  }
  const auto result = std::make_pair(p50s[bindingbench::MedianIndex(p50s)], p99s[bindingbench::MedianIndex(p99s)]);
  g_latency[contacts] = result;
  state.counters["rate"] = plan.rate;
  state.counters["strategy"] = strategy;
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
  for (int n : {1000, 10000, 100000}) {
    Once(benchmark::RegisterBenchmark("BuildSort/contacts", BuildSort), n);
    Once(benchmark::RegisterBenchmark("Apply/batched", [](benchmark::State& s) { ApplyBatched(s, 0x400, 100000); }),
         n);
    Once(benchmark::RegisterBenchmark("Apply/allkinds", [](benchmark::State& s) { ApplyOne(s, 0x600, 100000); }), n);
    if (n <= 10000)
      Once(benchmark::RegisterBenchmark("Apply/unbatched", [](benchmark::State& s) { ApplyOne(s, 0, 10000); }), n);
    if (bindingbench::LatencyRate(n) > 0) {
      Once(benchmark::RegisterBenchmark("Latency/p50", [](benchmark::State& s) { Latency(s, false); }), n);
      Once(benchmark::RegisterBenchmark("Latency/p99", [](benchmark::State& s) { Latency(s, true); }), n);
    }
  }
}

bool Shot(const qz::bench::ShotRequest& request) {
  if (request.shape != "contacts") return false;
  Workload workload(request.rows);
  Peer peer(&workload);
  peer.Fill();
  peer.PaintAndWait();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const qz::bench::ShotRequest shot = qz::bench::ParseShot(argc, argv);
  if (shot.rows < 0) return 2;
  QApplication app(argc, argv);
  if (shot.kind != qz::bench::ShotRequest::None) return qz::bench::RunShot(shot, Shot);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
