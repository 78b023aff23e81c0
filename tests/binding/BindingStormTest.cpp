/*
 * Checks that a list binding keeps its tree in step with a model that several threads change at
 * once. Seed fills the model and attaches a view, Produce makes seeded random changes on worker
 * threads, and the test thread pumps GUI tasks until they finish. Storm then compares the followed
 * tree with one built fresh from the same model. The soak test mixes in refused tasks and a change
 * of view, and checks only the invariants.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>

#include "binding/BindingTestSupport.h"

namespace {

using bindingtest::BindingOf;
using bindingtest::BindingTest;
using bindingtest::CheckInvariants;
using bindingtest::TestGroupType;
using qz::host::Contact;
using qz::host::ContactGroup;
using qz::host::ListEvent;

// Seed makes kThreads * kPerThread = 48 contacts. The thread number in a uid such as "t2c05" names
// the producer that owns it in Storm.
constexpr int kGroups = 6;
constexpr int kThreads = 4;
constexpr int kPerThread = 12;

std::string Narrow(const wchar_t* s) { return s ? qz::WideToUtf8(s) : std::string(); }

// The tree by item names (group names, contact ids), without captions.
void Canonical(ISuperListItem* row, std::string& out) {
  // A group G0 with two contacts reads "G0[t0c00 t1c05]". A row without children gets no brackets,
  // so an empty group is just its name.
  CComBSTR name;
  row->GetItemName(&name);
  out += Narrow(name.m_str);
  int count = 0;
  row->GetChildCount(&count);
  if (count) {
    out += "[";
    for (int i = 0; i < count; ++i) {
      ISuperListItem* child = nullptr;
      row->GetChild(i, FALSE, &child);
      if (i) out += " ";
      if (child) Canonical(child, out);
    }
    out += "]";
  }
}

std::string Canonical(CSuperListView* view) {
  std::string out;
  for (int i = 0; i < view->GetItemCount(nullptr); ++i) {
    if (i) out += " ";
    Canonical(view->GetItem(nullptr, i, false), out);
  }
  return out;
}

class BindingProperty : public BindingTest {
 protected:
  // Adds the groups before the contacts that refer to them, with ids 10 to 15, and attaches the
  // view last, so the first build sees the full model.
  void Seed(bool showInvisible) {
    for (int g = 0; g < kGroups; ++g) {
      ContactGroup group;
      group.id = 10 + g;
      group.name.Format(L"G%d", g);
      group.order = g;
      ASSERT_TRUE(Model().AddGroup(group));
    }
    for (int t = 0; t < kThreads; ++t) {
      for (int i = 0; i < kPerThread; ++i) {
        Contact c;
        c.uid.Format(L"t%dc%02d", t, i);
        // Within one thread the twelve names differ, but names repeat across threads: t=0, i=0 and
        // t=2, i=3 both give N00. The sort therefore meets equal captions.
        c.displayName.Format(L"N%02d", (i * 7 + t) % 23);
        // The same sum i + t picks status and group, so the offline contacts all start in groups
        // 10 and 13, and those two groups start with nobody online.
        c.status = (i + t) % 3 == 0 ? qz::host::Status_Offline : qz::host::Status_Online;
        c.groupId = 10 + (i + t) % kGroups;
        ASSERT_TRUE(Model().AddContact(c));
      }
    }
    Build(L"Other", [&](CCMLVDataBinding& b) {
      b.SetNodeType(CMLNT_User, TestGroupType());
      b.SetShowInvisibleUsers(showInvisible ? 1 : 0);
    });
  }

  // One producer: random changes to the contacts it owns, in batches.
  void Produce(unsigned seed, int thread, int changes, bool moves, bool resortBatches = true) {
    // Each producer has a generator of its own, so its sequence of picks follows from the seed.
    // How the threads interleave still differs from run to run.
    std::mt19937 rng(seed * 31 + static_cast<unsigned>(thread));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const long kinds[] = {0x100, 0x200, 0x400};
    for (int done = 0; done < changes;) {
      // Without re-sort batches the index is 0 or 2, which leaves out 0x200.
      const long kind = resortBatches ? kinds[pick(3)] : kinds[pick(2) * 2];
      Model().FireListEvent(ListEvent::BatchBegin, kind);
      // A batch holds at most ten changes, and done counts across batches: 150 changes make
      // fifteen full ones.
      for (int k = 0; k < 10 && done < changes; ++k, ++done) {
        CString uid;
        uid.Format(L"t%dc%02d", thread, pick(kPerThread));
        const __int64 group = 10 + pick(kGroups);
        // With moves off the pick stops at 3, so the default branch with MoveContact is not
        // reached.
        switch (pick(moves ? 5 : 4)) {
          case 0:
            Model().SetStatus(uid, pick(2) ? qz::host::Status_Online : qz::host::Status_Offline);
            break;
          case 1: {
            CString name;
            name.Format(L"N%02d", pick(23));
            Model().SetDisplayName(uid, name);
            break;
          }
          case 2:
            Model().AddContactToGroup(uid, group, pick(4) == 0);
            break;
          case 3:
            Model().RemoveContactFromGroup(uid, group);
            break;
          default: {
            // No other producer touches this contact, so the group read here is still right when
            // the move uses it. The list is empty once the contact has left its last group.
            const std::vector<__int64> groups = Model().GroupsOf(uid);
            if (!groups.empty()) Model().MoveContact(uid, groups.front(), group);
            break;
          }
        }
      }
      Model().FireListEvent(ListEvent::BatchEnd, kind);
    }
  }

  void Storm(unsigned seed, bool showInvisible, bool resortBatches = true, int changes = 150) {
    SCOPED_TRACE("seed " + std::to_string(seed) + (showInvisible ? " show-invisible" : " hide-invisible"));
    Seed(showInvisible);
    std::atomic<int> running{kThreads};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
      // t is captured by value because the loop goes on changing it. The other captures are locals
      // that outlive the threads thanks to the join below.
      producers.emplace_back([&, t] {
        Produce(seed, t, changes, showInvisible, resortBatches);
        --running;
      });
    }
    while (running > 0) PumpGuiTasks();
    for (std::thread& p : producers) p.join();
    // Runs what was still queued when the loop saw the count reach zero. Comparing before this
    // would miss the last changes.
    PumpGuiTasks();
    EXPECT_EQ("", CheckInvariants(view, binding));
    const std::string followed = Canonical(view);
    // A fresh build of the same model.
    CSuperListView* first = view;
    // Clearing both members makes Build create a second view and keeps it from releasing the first
    // binding. The first pair is let go by hand below, the second by TearDown.
    view = nullptr;
    CCMLVDataBinding* firstBinding = binding;
    binding = nullptr;
    Build(L"Other", [&](CCMLVDataBinding& b) {
      b.SetNodeType(CMLNT_User, TestGroupType());
      b.SetShowInvisibleUsers(showInvisible ? 1 : 0);
    });
    EXPECT_EQ(Canonical(view), followed);
    // Two empty trees would also be equal, so this makes sure there was something to compare.
    EXPECT_GT(followed.size(), 100u) << followed;
    first->DestroyComponent();
    first->Release();
    firstBinding->Release();
  }
};

TEST_F(BindingProperty, ARandomStormEndsAsAFreshBuild) { Storm(1234u, true); }

TEST_F(BindingProperty, ARandomStormWithHiddenOfflineContacts) { Storm(987u, false); }

// Without re-sort batches every change is placed at once, while other
// changes may still be on their way.
TEST_F(BindingProperty, ARandomStormPlacedChangeByChange) { Storm(55u, true, false, 600); }

// Adds nothing to the fixture, but gives the soak a suite name that a test filter can pick.
class BindingSoak : public BindingProperty {};

TEST_F(BindingSoak, EveryEventKindFromEightThreadsWithTheViewLetGo) {
  Seed(true);
  std::atomic<int> running{8};
  std::vector<std::thread> producers;
  for (int t = 0; t < 8; ++t) {
    producers.emplace_back([&, t] {
      std::mt19937 rng(4242u + static_cast<unsigned>(t));
      auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
      for (int i = 0; i < 120; ++i) {
        CString uid;
        // Threads 0 and 4, 1 and 5 and so on share a uid prefix, so here two threads change the
        // same contacts, unlike in Storm.
        uid.Format(L"t%dc%02d", t % kThreads, pick(kPerThread));
        switch (pick(9)) {
          case 0: Model().SetStatus(uid, pick(6)); break;
          case 1: Model().SetDisplayName(uid, L"Renamed"); break;
          case 2: Model().AddContactToGroup(uid, 10 + pick(kGroups), pick(2) == 0); break;
          case 3: Model().RemoveContactFromGroup(uid, 10 + pick(kGroups)); break;
          case 4: Model().SetPortrait(uid, L"portrait\\contact_3.png"); break;
          case 5: Model().FireListEvent(pick(2) ? ListEvent::BatchBegin : ListEvent::BatchEnd, 0x100 << pick(3)); break;
          // Rebuilds and re-sorts are rarer: each touches every row.
          case 6: if (pick(8) == 0) Model().FireListEvent(ListEvent::ShowModeChanged, pick(3) - 1); break;
          case 7: if (pick(8) == 0) Model().FireListEvent(ListEvent::ItemSortChanged, pick(3)); break;
          default:
            // Only the last thread removes contacts, and only at i = 29, 59, 89 and 119, so at
            // most four of the 48 go.
            if (t == 7 && i % 30 == 29) Model().RemoveContact(uid);
            break;
        }
      }
      --running;
    });
  }
  int round = 0;
  while (running > 0) {
    PumpGuiTasks();
    if (++round == 20) {
      // The view lets its binding go in the middle of the storm, then a new
      // one is attached.
      EndView();
      binding->Release();
      // Build releases a binding it still finds here, so the pointer must be cleared after the
      // release above.
      binding = nullptr;
      Build(L"CommonContactListView", [](CCMLVDataBinding& b) { b.SetNodeType(CMLNT_User, TestGroupType()); });
    }
    // Switches at rounds 3, 10, 17, 24 and so on; odd rounds turn refusal on and even ones off.
    if (round % 7 == 3) qz::core::SetGuiTaskRefusal(round % 2 == 1);
  }
  // The loop can end while refusal is on, so it is lifted before the final pump and before later
  // tests.
  qz::core::SetGuiTaskRefusal(false);
  for (std::thread& p : producers) p.join();
  PumpGuiTasks();
  EXPECT_EQ("", CheckInvariants(view, binding));
}

}  // namespace
