/*
 * Checks how binding events fired on a worker thread are queued and later handled on the GUI
 * thread. The probes override the internal handlers and note what arrives, while the tests fire
 * from a worker, join it and look at the state before and after PumpGuiTasks. Joining first
 * matters, because the log has no lock. References are followed too: a queued task keeps the
 * binding and the item source alive until it has run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "binding/BindingTestSupport.h"
#include "binding/LVItemDataBinding.h"
#include "core/GuiTasks.h"

namespace {

using bindingtest::BindingTest;

// Records what reaches its handlers and where it is destroyed.
struct HopLog {
  std::vector<std::string> handled;
  bool destroyed = false;
  bool destroyedOnGui = false;
  // Taken in the probe's destructor, so it shows how many events had been handled by the time the
  // binding died.
  size_t handledBeforeDestroy = 0;
  __int64 from = 0, to = 0;
  // Kept for comparing addresses only; the log holds no reference to it.
  ILVItemDataSourse* source = nullptr;
};

// Writes to a log outside itself, because the tests read the results after the probe has been
// destroyed. The log must therefore outlive the probe, so each test declares it first.
class HopProbe : public CLVItemDataBinding {
 public:
  explicit HopProbe(HopLog* log) : log_(log) {}
  ~HopProbe() override {
    log_->destroyed = true;
    log_->destroyedOnGui = qz::core::IsOnGuiThread();
    log_->handledBeforeDestroy = log_->handled.size();
  }

 protected:
  void InternalFireOnStatusChanged(const CString& name) override {
    log_->handled.push_back("status " + qz::WideToUtf8(name.GetString()));
  }
  void InternalFireOnGroupItemMoved(const CString&, const __int64& from, const __int64& to,
                                    ItemDataSoursePtr source) override {
    log_->handled.push_back("moved");
    log_->from = from;
    log_->to = to;
    log_->source = source.get();
  }
  // Stands for a handler that fails; the throw must end with its own task and leave the later ones
  // to run.
  void InternalFireOnPortraitChanged(const CString&) override { throw _com_error(E_OUTOFMEMORY); }

 private:
  HopLog* log_;
};

class ListHopProbe : public CLVDataBinding {
 public:
  std::vector<std::string> handled;

 protected:
  void InternalFireOnBatchSetDataBegin(LONG flags) override { handled.push_back("begin " + std::to_string(flags)); }
  void InternalFireOnBatchSetDataEnd(LONG flags) override { handled.push_back("end " + std::to_string(flags)); }
};

using BindingHop = BindingTest;

TEST_F(BindingHop, ABindingLetGoKeepsItsQueuedEventsAndDiesOnTheGuiThread) {
  HopLog log;
  auto* probe = new HopProbe(&log);
  probe->AddRef();
  std::thread worker([&] {
    for (const wchar_t* uid : {L"a", L"b", L"c"}) EXPECT_EQ(0, probe->FireOnStatusChanged(uid));
  });
  worker.join();
  // This is not the last reference: the three queued tasks still hold the binding, so it survives
  // until the pump has run them.
  probe->Release();  // the view lets go
  EXPECT_FALSE(log.destroyed);
  EXPECT_TRUE(log.handled.empty()) << "nothing runs before the pump";
  PumpGuiTasks();
  ASSERT_TRUE(log.destroyed);
  EXPECT_TRUE(log.destroyedOnGui);
  EXPECT_EQ(3u, log.handledBeforeDestroy);
  EXPECT_EQ((std::vector<std::string>{"status a", "status b", "status c"}), log.handled);
}

TEST_F(BindingHop, ALastReleaseOffTheGuiThreadIsGivenBackOnIt) {
  HopLog log;
  auto* probe = new HopProbe(&log);
  probe->AddRef();
  probe->FireOnStatusChanged(L"a");
  // Runs the queued event first, so that no task holds the probe and the worker's Release below is
  // the last one.
  PumpGuiTasks();
  std::thread worker([&] { probe->Release(); });  // the host's last reference
  worker.join();
  EXPECT_FALSE(log.destroyed);
  PumpGuiTasks();
  EXPECT_TRUE(log.destroyed);
  EXPECT_TRUE(log.destroyedOnGui);
}

TEST_F(BindingHop, ArgumentsAreCopiedAtTheCall) {
  HopLog log;
  auto* probe = new HopProbe(&log);
  probe->AddRef();
  bindingtest::RecordingItemSource source;
  std::thread worker([&] {
    __int64 from = 5, to = 7;
    CString uid(L"g");
    EXPECT_EQ(0, probe->FireOnGroupItemMoved(uid, from, to, &source));
    // The worker overwrites its variables once the call has returned. Had the task kept references
    // to them, the log would show 1 and 2 instead of 5 and 7.
    from = 1;
    to = 2;
    uid = L"changed";
  });
  worker.join();
  EXPECT_TRUE(log.handled.empty()) << "the call returned before the handling";
  // One reference is the test's own from the start, the other belongs to the queued task.
  EXPECT_EQ(2u, source.refs) << "the task holds the source";
  PumpGuiTasks();
  EXPECT_EQ(5, log.from);
  EXPECT_EQ(7, log.to);
  EXPECT_EQ(&source, log.source);
  EXPECT_EQ(1u, source.refs) << "given back with the task";
  probe->Release();
}

TEST_F(BindingHop, ARefusingQueueLosesTheEventAndLeaksNothing) {
  HopLog log;
  auto* probe = new HopProbe(&log);
  probe->AddRef();
  bindingtest::RecordingItemSource source;
  qz::core::SetGuiTaskRefusal(true);
  std::thread worker([&] {
    // The caller still gets 0 although the event is lost, so the return value cannot be used to
    // detect a refused task.
    EXPECT_EQ(0, probe->FireOnStatusChanged(L"x"));
    EXPECT_EQ(0, probe->FireOnItemAdded(L"x", 1, &source));
  });
  worker.join();
  // Turned off before the pump, so an event that had merely been held back would now run and show
  // in the log.
  qz::core::SetGuiTaskRefusal(false);
  PumpGuiTasks();
  EXPECT_TRUE(log.handled.empty());
  EXPECT_EQ(1u, source.refs);
  probe->Release();
  // Destroyed at once, with no pump: the refused tasks left no reference behind and this Release
  // is on the GUI thread.
  EXPECT_TRUE(log.destroyed);
}

TEST_F(BindingHop, HandlerErrorsStayInTheirTaskAndListEventsKeepTheirOrder) {
  HopLog log;
  auto* probe = new HopProbe(&log);
  probe->AddRef();
  probe->FireOnPortraitChanged(L"a");  // its handler throws
  probe->FireOnStatusChanged(L"b");
  auto* list = new ListHopProbe;
  list->AddRef();
  std::thread worker([&] {
    list->FireOnBatchSetDataBegin(6);
    list->FireOnBatchSetDataEnd(6);
  });
  worker.join();
  PumpGuiTasks();
  EXPECT_EQ((std::vector<std::string>{"status b"}), log.handled);
  // Begin and end must arrive in the order they were fired, or a batch would be closed before it
  // was opened.
  EXPECT_EQ((std::vector<std::string>{"begin 6", "end 6"}), list->handled);
  list->Release();
  probe->Release();
}

}  // namespace
