// The contact-list benchmark's workload in plain C++, for the Qt peer (whose
// sources include only Qt and this header): a stand-in host with N contacts
// in groups of 100, half online; what the rows show, read through the host;
// the host's comparisons; receivers on every contact and group; and the
// seeded producers that change statuses in batches.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bindingbench {

// Called on the host's threads.
struct WorkloadEvents {
  std::function<void(int contact)> status;  // a contact's status changed
  std::function<void(int group)> group;     // a group's members changed state
  std::function<void(long flags)> batchBegin;
  std::function<void(long flags)> batchEnd;
};

class Workload {
 public:
  explicit Workload(int contacts);
  ~Workload();
  Workload(const Workload&) = delete;
  Workload& operator=(const Workload&) = delete;

  // The host's theme folder (UTF-8) and its list-level source (an
  // ILVDataSourse*, for the project's side).
  std::string ThemeFolder() const;
  void* ListSource() const;
  // Sets one of the host's integer settings.
  void SetSetting(const std::string& key, int value);

  int Contacts() const;
  int Groups() const;
  int GroupOf(int contact) const;
  // "Name(online/total)", the display name and the grey state, through the
  // host's objects.
  std::string GroupCaption(int group);
  std::string DisplayName(int contact);
  bool Grey(int contact);
  // The host's comparisons (group mode 1, user mode 1): true when a comes
  // first.
  bool ContactLess(int a, int b);
  bool GroupLess(int a, int b);
  long HostComparisons() const;
  void ResetCounts();

  // One receiver per contact and group, and one on the manager.
  void Listen(WorkloadEvents events);
  void Unlisten();
  // `changes` status flips from `producers` seeded threads, in batches of
  // `batch` bracketed by the host's events Begin(0x100) + Begin(flags) ...
  // End(flags) + End(0x100) (no brackets when flags is 0). Each producer
  // flips only its own contacts. Returns when the last change was fired.
  struct Plan {
    int producers = 8;
    int changes = 0;
    int batch = 1000;
    long flags = 0;
    // Changes per second over all producers, each change fired at its slot
    // whatever the receivers do (open loop); 0: at full speed. The k-th
    // batches of all producers share one window of time that ends with a
    // few free milliseconds; a batch begins at the slot of its first change.
    double rate = 0;
    // Called on the producer after each batch's end events with the fire
    // times (NowNs, taken before the host's first event) of its changes.
    std::function<void(std::vector<int64_t>&& fired)> marker;
    // Checked before each change: the producers stop once it is set.
    const std::atomic<bool>* stop = nullptr;
  };
  void Fire(const Plan& plan);
  void Fire(int producers, int changes, int batch, long flags) {
    Plan plan;
    plan.producers = producers;
    plan.changes = changes;
    plan.batch = batch;
    plan.flags = flags;
    Fire(plan);
  }

  // A monotonic clock both sides time with.
  static int64_t NowNs();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The value at fraction `p` (0..1) of `values` (reordered); 0 when empty.
inline int64_t Percentile(std::vector<int64_t>& values, double p) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

// The index of the median of three or more runs' times.
inline size_t MedianIndex(const std::vector<double>& times) {
  std::vector<size_t> order(times.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return times[a] < times[b]; });
  return order.empty() ? 0 : order[order.size() / 2];
}

// The latency workload's rate for `contacts` (changes per second), from the
// environment: QZ_BINDING_LATENCY_RATES="1000:R,10000:R,100000:R" (the
// comparison script sets it from both sides' apply rates); 0 when unset.
double LatencyRate(int contacts);

}  // namespace bindingbench
