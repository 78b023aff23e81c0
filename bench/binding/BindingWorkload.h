// The contact-list benchmark's workload in plain C++, for the Qt peer (whose
// sources include only Qt and this header): a stand-in host with N contacts
// in groups of 100, half online; what the rows show, read through the host;
// the host's comparisons; receivers on every contact and group; and the
// seeded producers that change statuses in batches.
#pragma once

#include <functional>
#include <memory>
#include <string>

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
  // End(flags) + End(0x100) (no brackets when flags is 0). Returns when the
  // last change was fired.
  void Fire(int producers, int changes, int batch, long flags);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bindingbench
