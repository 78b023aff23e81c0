// The contact list through a busy minute: the demo's contacts grown to 500
// in 12 groups, bound as "CommonContactListView" in two-line rows
// (binding_storm_before.png); then four threads fire 20,000 seeded changes
// (status, name, add, remove, move, portrait) in batches of 100 while the
// GUI thread pumps, a contact is renamed, one moves to another group and a
// newcomer is added selected (binding_storm_after.png). The scene prints
// the operation counts and checks the list against the model.
#include <atomic>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "binding/BindingListOps.h"
#include "binding/CMLVDataBinding.h"
#include "binding/LVItemDataBinding.h"
#include "core/GuiTasks.h"
#include "host/ContactObjects.h"
#include "host/SceneRegistry.h"
#include "listview/SuperListItemDataExt.h"
#include "listview/SuperListView.h"
#include "scenes/ContactListBuilder.h"
#include "scenes/DemoContacts.h"

namespace {

using qz::host::Contact;
using qz::host::ContactGroup;
using qz::host::ListEvent;

// Each producer owns 480 / 4 = 120 contacts and makes 20000 / 4 = 5000 changes, in 50 batches of
// 100. Keep these divisions even: a remainder would leave some contacts untouched or run a thread
// past its share, since a batch is finished once begun.
constexpr int kGenerated = 480;  // with the fixture's own, 500 contacts
constexpr int kProducers = 4;
constexpr int kChanges = 20000;
constexpr int kBatch = 100;
// The storm keeps to the generated groups; the fixture's own groups show the
// three closing changes.
const __int64 kGroups[] = {20, 21, 22, 23, 24, 25};
// Grow and Produce draw from this table with a literal 16, so a change in its length has to be
// made there too.
const wchar_t* const kNames[] = {L"Ada", L"Ben", L"Cleo", L"Dan", L"Elle", L"Finn", L"Gia", L"Hugo",
                                 L"Iris", L"Jack", L"Kai", L"Lena", L"Milo", L"Nora", L"Omar", L"Pia"};

// The uid depends on the index alone, so Produce can name a contact that Grow made without sharing
// a list: 7 gives cnolvchngen007.
CString GeneratedUid(int i) {
  CString uid;
  uid.Format(L"cnolvchngen%03d", i);
  return uid;
}

// Adds what the model lacks and skips the groups and contacts it finds. Group ids run 20 to 25
// with orders 4 to 9, and the ids have to match kGroups, from which contacts and storm changes
// take their groups. The expand settings are written here, before the scene creates its binding.
HRESULT Grow(qz::host::ContactModel& model) {
  const wchar_t* const groupNames[] = {L"Neighbours", L"Book club", L"Old school", L"Gym", L"Travel", L"Project X"};
  for (int g = 0; g < 6; ++g) {
    ContactGroup group;
    group.id = 20 + g;
    group.name = groupNames[g];
    group.order = 4 + g;
    if (!model.FindGroup(group.id) && !model.AddGroup(group)) return E_FAIL;
    demo::SetHostSetting((L"group_expand_" + std::to_wstring(group.id)).c_str(), 0);
  }
  // The fixed seed gives the same contacts on every run that starts without them. A skipped
  // contact takes no draws, so the ones after it would then come out different.
  std::mt19937 rng(2024);
  for (int i = 0; i < kGenerated; ++i) {
    if (model.FindContact(GeneratedUid(i))) continue;
    Contact c;
    c.uid = GeneratedUid(i);
    c.displayName.Format(L"%s %03d", kNames[rng() % 16], i);
    c.status = static_cast<int>(rng() % 6);
    c.portraitIndex = 1 + static_cast<int>(rng() % 6);
    c.groupId = kGroups[rng() % 6];
    if (rng() % 4 == 0) c.signature = L"Busy week, call me later";
    if (!model.AddContact(c)) return E_FAIL;
  }
  return S_OK;
}

// One producer: its own contacts (every fourth), changed in batches.
void Produce(qz::host::ContactModel& model, int thread, std::atomic<long>& fired) {
  // The seeds are 1, 8, 15 and 22 for threads 0 to 3, so each thread repeats its own draws from
  // run to run. How the threads interleave still varies.
  std::mt19937 rng(7u * static_cast<unsigned>(thread) + 1);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int done = 0; done < kChanges / kProducers;) {
    // Two batches are opened, one inside the other, and closed below in the reverse order. Each
    // begin needs its matching end with the same code.
    model.FireListEvent(ListEvent::BatchBegin, 0x100);
    model.FireListEvent(ListEvent::BatchBegin, 0x400);
    for (int k = 0; k < kBatch; ++k, ++done) {
      // Thread 1 gets indices 1, 5, 9 up to 1 + 4 * 119 = 477. No two producers change the same
      // contact, so what one reads from GroupsOf isn't altered by another before it acts on it.
      const CString uid = GeneratedUid(thread + kProducers * pick(kGenerated / kProducers));
      const __int64 group = kGroups[pick(6)];
      switch (pick(6)) {
        case 0:
          model.SetStatus(uid, pick(6));
          break;
        case 1: {
          CString name;
          name.Format(L"%s %03d", kNames[pick(16)], pick(1000));
          model.SetDisplayName(uid, name);
          break;
        }
        case 2:
          model.AddContactToGroup(uid, group);
          break;
        // Dropped from its last group only while it has another, so this case doesn't leave a
        // contact without a group.
        case 3: {
          const std::vector<__int64> groups = model.GroupsOf(uid);
          if (groups.size() > 1) model.RemoveContactFromGroup(uid, groups.back());
          break;
        }
        // The target is drawn without regard to the present groups, so it can be the very group
        // the contact is moved from.
        case 4: {
          const std::vector<__int64> groups = model.GroupsOf(uid);
          if (!groups.empty()) model.MoveContact(uid, groups.front(), group);
          break;
        }
        default: {
          CString path;
          path.Format(L"portrait\\contact_%d.png", 1 + pick(6));
          model.SetPortrait(uid, path);
          break;
        }
      }
      // Counts turns, not effects: a removal skipped for want of a second group counts too, which
      // is why the total comes to exactly 20000.
      ++fired;
    }
    model.FireListEvent(ListEvent::BatchEnd, 0x400);
    model.FireListEvent(ListEvent::BatchEnd, 0x100);
  }
}

// Walks depth first, putting a row before its children. A row reached by two paths is pushed
// twice, which is what the duplicate test in CheckInvariants relies on.
void Collect(ISuperListItem* row, std::vector<ISuperListItem*>& rows) {
  rows.push_back(row);
  int count = 0;
  row->GetChildCount(&count);
  for (int i = 0; i < count; ++i) {
    ISuperListItem* child = nullptr;
    row->GetChild(i, FALSE, &child);
    if (child) Collect(child, rows);
  }
}

// Groups in the host's order, no row twice, the records and the tree alike.
std::string CheckInvariants(CSuperListView* view, CCMLVDataBinding* binding) {
  // Returns the first broken rule as text, or an empty string when all hold. It reads the tree and
  // the records without a lock, so the scene calls it after the producers are joined and the GUI
  // tasks pumped.
  std::vector<ISuperListItem*> rows;
  if (!view) return "no list view";
  for (int i = 0; i < view->GetItemCount(nullptr); ++i) {
    ISuperListItem* top = view->GetItem(nullptr, i, false);
    int type = -1;
    top->GetItemType(&type);
    if (type == CMLNT_User) return "a contact row at the top level";
    Collect(top, rows);
  }
  // The set folds repeated pointers together, so a smaller size means some row was collected more
  // than once.
  const std::set<ISuperListItem*> shown(rows.begin(), rows.end());
  if (shown.size() != rows.size()) return "a row appears twice";
  std::set<ISuperListItem*> recorded;
  for (const auto& [source, records] : binding->GetSourceItemMap()) {
    std::set<__int64> groups;
    for (const SourceItemRecord& r : records) {
      // A source may have several records, one for each group it is in, but the group ids among
      // them must differ.
      if (!groups.insert(r.groupId).second) return "two records of one source in one group";
      if (!r.item) continue;
      int valid = 0;
      r.item->GetValidFlag(&valid);
      if (!valid) return "a recorded row is marked removed";
      // Anchor records are held to the valid flag above but not to the checks below, so their rows
      // needn't be in the list.
      if (r.groupId == CCMLVDataBinding::kAnchorGroupId) continue;
      recorded.insert(r.item.get());
      if (!shown.count(r.item.get())) return "a recorded row is not in the list";
      ISuperListItem* parent = nullptr;
      r.item->GetParent(FALSE, &parent);
      if (!parent) continue;
      // A group row carries its group id as its integer parameter, so a contact recorded under
      // group 21 must have a parent whose parameter is 21.
      ULONGLONG param = 0;
      parent->GetIntegerParam(&param);
      int type = -1;
      r.item->GetItemType(&type);
      if (type == CMLNT_User && static_cast<__int64>(param) != r.groupId) return "a contact row under another group";
    }
  }
  // Sibling order under every recorded group row.
  for (ISuperListItem* row : recorded) {
    int count = 0;
    row->GetChildCount(&count);
    ULONGLONG param = 0;
    row->GetIntegerParam(&param);
    // Special groups are exempt from the order check, and fewer than two children can't be out of
    // order.
    if (count < 2 || IsSpecialGroupId(static_cast<__int64>(param))) continue;
    ISuperListItem* previous = nullptr;
    for (int i = 0; i < count; ++i) {
      ISuperListItem* child = nullptr;
      row->GetChild(i, FALSE, &child);
      // A nonzero answer means the later child belongs before the earlier one. Comparing
      // neighbours is enough to find a misplaced pair.
      if (previous && child && binding->CompareItems(child, previous, 0)) return "a group out of the host's order";
      previous = child;
    }
  }
  return "";
}

HRESULT RunBindingStormScene(SceneContext& context) {
  std::shared_ptr<qz::host::ContactModel> model;
  HRESULT hr = demo::LoadDemoContacts(model);
  if (SUCCEEDED(hr)) hr = Grow(*model);
  if (FAILED(hr)) return hr;
  demo::ContactListBuilder builder(context);
  if (FAILED(hr = builder.Create(280, 760))) return hr;

  // Installed before the binding exists so that its list operations go through the counter. This
  // is a local object, so it has to be uninstalled before the function returns.
  CountingListOps counting;
  SetBindingListOps(&counting);
  CCMLVDataBinding* binding = CCMLVDataBinding::_CreateInstance();
  binding->SetNodeType(CMLNT_User, demo::DemoGroupRowType(context));
  auto mode = CCMLVDataBinding::GBM_ExceptListed;
  std::vector<__int64> ids{1};
  binding->SetGroupsBuildMode(mode, ids);
  binding->SetSuperListViewType(SLVT_Big);
  CComPtr<IXParam> bag;
  CreateXParam(&bag);
  // The bag carries the address as a plain number, so it holds no reference. The cast to the
  // interface comes first because a base's address can differ from the object's own.
  bag->SetInt64(L"LVDataBindingPtr",
                static_cast<LONGLONG>(reinterpret_cast<intptr_t>(static_cast<ILVDataBinding*>(binding))));
  bag->SetInt64(L"LVDataSoursePtr",
                static_cast<LONGLONG>(reinterpret_cast<intptr_t>(static_cast<ILVDataSourse*>(model->Manager().p))));
  bag->SetString(L"name", L"CommonContactListView");
  hr = builder.Command(1160, bag);
  if (SUCCEEDED(hr)) hr = builder.Capture("binding_storm_before.png");

  // Cleared after the first picture, so building the list isn't counted in the printed figures.
  model->ResetCounts();
  counting.Reset();
  std::atomic<long> fired{0};
  // Starts at the full count, before any thread runs, so the pumping loop can't end while some
  // producers are still to be started.
  std::atomic<int> running{kProducers};
  std::vector<std::thread> producers;
  for (int t = 0; t < kProducers; ++t) {
    // The thread number is copied because the loop goes on changing it. The rest is taken by
    // reference and stays alive until the join.
    producers.emplace_back([&, t] {
      Produce(*model, t, fired);
      --running;
    });
  }
  while (running > 0) PumpGuiTasks();
  for (std::thread& p : producers) p.join();
  // Runs tasks posted after the loop's last pump but before the last producer finished.
  PumpGuiTasks();

  // The busy minute ends with three changes a person notices; the
  // newcomer's group is closed, and selecting the newcomer opens it.
  {
    // The map is keyed by the host's source object, so group 5 is looked up by that object's
    // address and each of its rows is closed.
    auto friends = binding->GetSourceItemMap().find(static_cast<ILVItemDataSourse*>(model->GroupObjectOf(5).p));
    if (friends != binding->GetSourceItemMap().end()) {
      for (const SourceItemRecord& r : friends->second) {
        if (r.item) r.item->Collapse();
      }
    }
  }
  model->SetDisplayName(L"cnolvchnbob", L"Zoe Bob");
  model->MoveContact(L"cnolvchndave", 5, 4);
  Contact newcomer;
  newcomer.uid = L"cnolvchnnewcomer";
  newcomer.displayName = L"Newcomer";
  newcomer.status = qz::host::Status_Online;
  newcomer.portraitIndex = 4;
  newcomer.signature = L"Just joined!";
  newcomer.groupId = 5;
  model->AddContact(newcomer, true);
  PumpGuiTasks();

  // The comparison counts include the three closing changes while the divisor is the storm's 20000
  // alone: 150000 comparisons would print as 7.5 a change.
  std::printf("  %ld changes fired; host comparisons %ld (%.1f a change), group comparisons %ld\n", fired.load(),
              model->Count(L"Contact.66"), static_cast<double>(model->Count(L"Contact.66")) / fired.load(),
              model->Count(L"Group.12"));
  std::printf("  view: sorts %ld, re-placements %ld, layouts %ld, invalidations %ld, row redraws %ld\n",
              counting.Count("SortItems"), counting.Count("AdjustChildItemPosition"),
              counting.Count("RecalcLayout(0)") + counting.Count("RecalcLayout(1)"), counting.Count("Invalidate"),
              counting.Count("InvalidateItem"));
  // If the list isn't a CSuperListView the cast gives null, which CheckInvariants reports as a
  // broken rule.
  const std::string broken = CheckInvariants(dynamic_cast<CSuperListView*>(builder.List()), binding);
  std::printf("  %s\n", broken.empty() ? "invariants OK" : ("invariants broken: " + broken).c_str());
  if (!broken.empty()) hr = E_FAIL;

  if (SUCCEEDED(hr)) hr = builder.Capture("binding_storm_after.png");
  // The same command with an empty bag detaches the binding. The scene keeps its own reference
  // until after this, since the checks above read the binding's records.
  CComPtr<IXParam> detach;
  if (SUCCEEDED(CreateXParam(&detach))) builder.Command(1160, detach);
  SetBindingListOps(nullptr);
  binding->Release();
  return hr;
}

const SceneRegistration s_scene("BindingStorm", "the contact list after 20,000 changes from four threads",
                                &RunBindingStormScene);

}  // namespace
