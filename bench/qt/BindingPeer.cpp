// The Qt 6 peer of binding_bench: the same host, script and comparisons,
// shown with QTreeView over a dynamically sorted QSortFilterProxyModel over
// QStandardItemModel on the offscreen platform. Each host event becomes one
// queued invocation to the GUI thread, which re-reads what the row shows
// through the host. Batches: dynamic sorting is off while any batch is open
// and on again at the last close (which re-sorts). Benchmark names match
// binding_bench's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "binding/BindingWorkload.h"
#include "support/BenchHarness.h"

namespace {

constexpr int kProducers = 8;
constexpr int kBatch = 1000;
// The contact's presence is the sort role, so that a change of it makes the
// proxy re-place the row (lessThan asks the host).
enum Role { ContactRole = Qt::UserRole + 1, GroupRole, PresenceRole };

class Proxy : public QSortFilterProxyModel {
 public:
  explicit Proxy(bindingbench::Workload* w) : w_(w) {}
  long lessThanCalls = 0;

 protected:
  bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
    ++const_cast<Proxy*>(this)->lessThanCalls;
    const QVariant ga = a.data(GroupRole);
    if (ga.isValid()) return w_->GroupLess(ga.toInt(), b.data(GroupRole).toInt());
    return w_->ContactLess(a.data(ContactRole).toInt(), b.data(ContactRole).toInt());
  }

 private:
  bindingbench::Workload* w_;
};

class View : public QTreeView {
 public:
  long paints = 0;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QTreeView::paintEvent(e);
    ++paints;
  }
};

// The model, proxy and view filled from the host.
struct Peer {
  explicit Peer(bindingbench::Workload* w) : workload(w), proxy(w) {
    proxy.setDynamicSortFilter(true);
    proxy.setSortRole(PresenceRole);
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.resize(300, 600);
  }
  void Fill() {
    model.clear();
    groups.clear();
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
      item->setForeground(workload->Grey(c) ? Qt::gray : Qt::black);
      item->setData(workload->Grey(c) ? 0 : 1, PresenceRole);
      contacts[static_cast<size_t>(c)] = item;
      groups[static_cast<size_t>(workload->GroupOf(c))]->appendRow(item);
    }
    proxy.setSourceModel(&model);
    proxy.sort(0);
    view.setModel(&proxy);
    view.expandAll();
    view.show();
  }
  void Paint() { view.viewport()->repaint(); }

  bindingbench::Workload* workload;
  QStandardItemModel model;
  Proxy proxy;
  View view;
  std::vector<QStandardItem*> groups, contacts;
};

void BuildSort(benchmark::State& state) {
  bindingbench::Workload workload(static_cast<int>(state.range(0)));
  workload.ResetCounts();
  long lessThan = 0;
  for (auto _ : state) {
    Peer peer(&workload);
    peer.Fill();
    peer.Paint();
    lessThan += peer.proxy.lessThanCalls;
    state.PauseTiming();
    peer.view.hide();
    state.ResumeTiming();
  }
  state.counters["lessThan"] = static_cast<double>(lessThan) / static_cast<double>(state.iterations());
}

void Apply(benchmark::State& state, long flags, int changes) {
  bindingbench::Workload workload(static_cast<int>(state.range(0)));
  Peer peer(&workload);
  peer.Fill();
  peer.Paint();
  QObject gui;
  std::atomic<long> queued{0};
  int open = 0;
  long resorts = 0;
  bindingbench::WorkloadEvents events;
  events.status = [&](int c) {
    ++queued;
    QMetaObject::invokeMethod(&gui, [&, c] {
      QStandardItem* item = peer.contacts[static_cast<size_t>(c)];
      const bool grey = workload.Grey(c);
      item->setForeground(grey ? Qt::gray : Qt::black);
      item->setText(QString::fromStdString(workload.DisplayName(c)));
      item->setData(grey ? 0 : 1, PresenceRole);
    }, Qt::QueuedConnection);
  };
  events.group = [&](int g) {
    ++queued;
    QMetaObject::invokeMethod(&gui, [&, g] {
      peer.groups[static_cast<size_t>(g)]->setText(QString::fromStdString(workload.GroupCaption(g)));
    }, Qt::QueuedConnection);
  };
  events.batchBegin = [&](long) {
    ++queued;
    QMetaObject::invokeMethod(&gui, [&] {
      if (open++ == 0) peer.proxy.setDynamicSortFilter(false);
    }, Qt::QueuedConnection);
  };
  events.batchEnd = [&](long) {
    ++queued;
    QMetaObject::invokeMethod(&gui, [&] {
      if (--open == 0) {
        peer.proxy.setDynamicSortFilter(true);
        peer.proxy.sort(0);
        ++resorts;
      }
    }, Qt::QueuedConnection);
  };
  workload.Listen(events);
  workload.ResetCounts();
  long runs = 0;
  for (auto _ : state) {
    std::atomic<bool> fired{false};
    std::thread producers([&] {
      workload.Fire(kProducers, changes, kBatch, flags);
      fired = true;
      QMetaObject::invokeMethod(&gui, [] {}, Qt::QueuedConnection);  // wakes the loop
    });
    while (!fired) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    producers.join();
    QCoreApplication::processEvents();
    peer.Paint();
    ++runs;
  }
  workload.Unlisten();
  const double n = static_cast<double>(runs);
  state.counters["queued"] = static_cast<double>(queued.load()) / n;
  state.counters["lessThan"] = static_cast<double>(peer.proxy.lessThanCalls) / n;
  state.counters["resorts"] = static_cast<double>(resorts) / n;
  state.counters["paints"] = static_cast<double>(peer.view.paints) / n;
}

void Register() {
  for (int n : {1000, 10000, 100000}) {
    benchmark::RegisterBenchmark("BuildSort/contacts", BuildSort)->Arg(n)->Unit(benchmark::kMillisecond);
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
  bindingbench::Workload workload(request.rows);
  Peer peer(&workload);
  peer.Fill();
  peer.Paint();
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
