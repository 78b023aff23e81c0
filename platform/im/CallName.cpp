/*
 * Interns call names in one process-wide table: a hash map leads from text to id, and a deque
 * indexed by id leads back to the text. Ids are dense and start at 0; both containers grow under
 * the exclusive lock, while plain lookups share it.
 */
#include "im/CallName.h"

#include <deque>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace qz::im {
namespace {

struct Registry {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>{}(s); }
  };
  std::shared_mutex lock;
  std::unordered_map<std::wstring, uint32_t, Hash, std::equal_to<>> ids;
  std::deque<std::wstring> names;  // by id; elements never move
};

// Never destroyed: static CallNames and models may be used during exit.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

uint32_t CallName::Intern(std::wstring_view name) {
  Registry& r = TheRegistry();
  {
    std::shared_lock<std::shared_mutex> read(r.lock);
    auto found = r.ids.find(name);
    if (found != r.ids.end()) return found->second;
  }
  // The shared lock was dropped before this one is taken, so another thread may have added the
  // name meanwhile; the second lookup keeps one id per name.
  std::unique_lock<std::shared_mutex> write(r.lock);
  auto found = r.ids.find(name);
  if (found != r.ids.end()) return found->second;
  if (r.names.size() >= kMaxNames) throw std::length_error("too many distinct call names");
  const auto id = static_cast<uint32_t>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(r.names.back(), id);
  return id;
}

std::optional<uint32_t> CallName::Find(std::wstring_view name) {
  Registry& r = TheRegistry();
  std::shared_lock<std::shared_mutex> read(r.lock);
  auto found = r.ids.find(name);
  if (found == r.ids.end()) return std::nullopt;
  return found->second;
}

std::wstring_view CallName::NameOf(uint32_t id) {
  Registry& r = TheRegistry();
  std::shared_lock<std::shared_mutex> read(r.lock);
  // The view stays valid after the lock is released, because names are only appended, never erased
  // or changed.
  return id < r.names.size() ? std::wstring_view(r.names[id]) : std::wstring_view();
}

}  // namespace qz::im
