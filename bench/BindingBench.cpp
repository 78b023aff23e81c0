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
#include "core/CoreInterfaces.h"
#include "core/DiDivo.h"
#include "core/GuiTasks.h"
#include "items/ItemFactory.h"
#include "draw/XDC.h"
#include "host/ContactObjects.h"
#include "host/StandInHost.h"
#include "items/ContactListConfig.h"
#include "listview/SuperListView.h"
#include "support/BenchHarness.h"
#include "ui/ThemePath.h"
#include "ui/XParam.h"
#include "win/Clock.h"
#include "win/UserTesting.h"

namespace {

using qz::host::Contact;
using qz::host::ContactGroup;
using qz::host::ListEvent;

constexpr int kGroupSize = 100;
constexpr int kProducers = 8;
constexpr int kBatch = 1000;
constexpr LONG kViewWidth = 300;
constexpr LONG kViewHeight = 600;

// The group node type: the contact-group row when the factory makes it.
_CMListNodeType_T GroupType() {
  SuperListItemPtr probe(CreateSuperListItemByType(CMLNT_Group, 1), false);
  return probe ? CMLNT_Group : static_cast<_CMListNodeType_T>(20);
}

CString Uid(int i) {
  CString uid;
  uid.Format(L"cnolvchnu%06d", i);
  return uid;
}

// A stand-in host holding N contacts in groups of 100, every group open.
class World {
 public:
  explicit World(int contacts) : contacts_(contacts) {
    host_ = std::make_unique<qz::host::StandInHost>();
    qz::ui::SetThemeRoot(host_->ThemeFolder().c_str());
    LoadContactListConfig(0);
    std::mt19937 rng(17);
    CComPtr<ICore> core;
    GetDiDivo(&core);
    CComPtr<ISettings> settings;
    core->CreateInstance(CLSID_Settings, nullptr, __uuidof(ISettings), reinterpret_cast<void**>(&settings));
    for (int g = 0; g < contacts / kGroupSize; ++g) {
      ContactGroup group;
      group.id = 100 + g;
      group.name.Format(L"Group %04d", g);
      group.order = g;
      Model().AddGroup(group);
      CString key;
      key.Format(L"group_expand_%d", 100 + g);
      settings->SetInt(CComBSTR(key.GetString()), 1);
    }
    for (int i = 0; i < contacts; ++i) {
      Contact c;
      c.uid = Uid(i);
      c.displayName.Format(L"Contact %06u", static_cast<unsigned>(rng() % 1000000));
      c.status = i % 2 ? qz::host::Status_Online : qz::host::Status_Offline;
      c.portraitIndex = 1 + i % 6;
      c.groupId = 100 + i / kGroupSize;
      Model().AddContact(c);
    }
  }
  ~World() {
    Unbind();
    host_.reset();
  }

  qz::host::ContactModel& Model() { return host_->Model(); }
  int Contacts() const { return contacts_; }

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
    view_->AttachDataBinding(binding_, static_cast<ILVDataSourse*>(Model().Manager().p), CString(L"Other"));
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
    ++paints_;
  }
  long Paints() const { return paints_; }

 private:
  int contacts_;
  std::unique_ptr<qz::host::StandInHost> host_;
  CSuperListView* view_ = nullptr;
  CCMLVDataBinding* binding_ = nullptr;
  long paints_ = 0;
};

void BuildSort(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  CountingListOps counting;
  SetBindingListOps(&counting);
  world.Model().ResetCounts();
  for (auto _ : state) {
    world.Bind();
    world.Paint();
    state.PauseTiming();
    world.Unbind();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["comparisons"] = (world.Model().Count(L"Contact.66") + world.Model().Count(L"Group.12")) / runs;
  state.counters["sorts"] = counting.Count("SortItems") / runs;
  state.counters["layouts"] = (counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)")) / runs;
  SetBindingListOps(nullptr);
}

// Fires `changes` status changes from the producers; the GUI thread pumps
// until they are handled, then paints.
void Apply(benchmark::State& state, long openFlags, int changes, bool batched) {
  World world(static_cast<int>(state.range(0)));
  world.Bind();
  world.Paint();
  CountingListOps counting;
  SetBindingListOps(&counting);
  world.Model().ResetCounts();
  std::atomic<long> fired{0};
  long tasks = 0;
  for (auto _ : state) {
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int t = 0; t < kProducers; ++t) {
      producers.emplace_back([&, t] {
        std::mt19937 rng(101u + static_cast<unsigned>(t));
        const int mine = changes / kProducers;
        for (int done = 0; done < mine;) {
          if (batched) {
            world.Model().FireListEvent(ListEvent::BatchBegin, 0x100);
            world.Model().FireListEvent(ListEvent::BatchBegin, openFlags);
          }
          for (int k = 0; k < kBatch && done < mine; ++k, ++done) {
            const int i = static_cast<int>(rng() % static_cast<unsigned>(world.Contacts()));
            const auto contact = world.Model().FindContact(Uid(i));
            const int next = contact && contact->status == qz::host::Status_Online ? qz::host::Status_Offline
                                                                                   : qz::host::Status_Online;
            world.Model().SetStatus(Uid(i), next);
            ++fired;
          }
          if (batched) {
            world.Model().FireListEvent(ListEvent::BatchEnd, openFlags);
            world.Model().FireListEvent(ListEvent::BatchEnd, 0x100);
          }
        }
        --running;
      });
    }
    while (running > 0) PumpGuiTasks();
    for (std::thread& p : producers) p.join();
    PumpGuiTasks();
    world.Paint();
  }
  const double runs = static_cast<double>(state.iterations());
  const double comparisons = world.Model().Count(L"Contact.66") + world.Model().Count(L"Group.12");
  // Each change fires the contact's status event and its group's.
  tasks = 2 * fired.load() + (batched ? 4 * (fired.load() / kBatch) : 0);
  state.counters["tasks"] = tasks / runs;
  state.counters["comparisons"] = comparisons / runs;
  state.counters["comparisons_per_change"] = fired.load() ? comparisons / static_cast<double>(fired.load()) : 0;
  state.counters["sorts"] = counting.Count("SortItems") / runs;
  state.counters["layouts"] = (counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)")) / runs;
  state.counters["invalidations"] = (counting.Count("Invalidate") + counting.Count("InvalidateItem")) / runs;
  state.counters["paints"] = 1;
  SetBindingListOps(nullptr);
}

void Register() {
  for (int n : {1000, 10000, 100000}) {
    benchmark::RegisterBenchmark("BuildSort/contacts", BuildSort)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(n >= 100000 ? 1 : 3);
    benchmark::RegisterBenchmark("Apply/batched", [](benchmark::State& s) { Apply(s, 0x400, 100000, true); })
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("Apply/allkinds", [](benchmark::State& s) { Apply(s, 0x600, 100000, true); })
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    if (n <= 10000) {
      benchmark::RegisterBenchmark("Apply/unbatched", [](benchmark::State& s) { Apply(s, 0, 10000, false); })
          ->Arg(n)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(1);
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
  if (shot.rows < 0) return 2;
  if (shot.kind == qz::bench::ShotRequest::None) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  }
  int rc = 0;
  qz::win::testing::Reset();
  qz::clock::SetManual(true);
  if (shot.kind != qz::bench::ShotRequest::None) {
    rc = qz::bench::RunShot(shot, Shot);
  } else {
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  qz::win::testing::Reset();
  return rc;
}
