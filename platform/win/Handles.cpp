#include "win/Handles.h"

#include <mutex>
#include <unordered_map>

#include "win/Kernel.h"

namespace qz::handles {
namespace {

struct Table {
  std::mutex mutex;
  // Multiples of 4 from 0x1000, as the home platform's handles look; far from
  // INVALID_HANDLE_VALUE and from null.
  uintptr_t next = 0x1000;
  std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;
};

Table& TheTable() {
  static Table* table = new Table();  // outlives static destructors
  return *table;
}

}  // namespace

HANDLE Register(std::shared_ptr<KernelObject> object) {
  if (!object) return nullptr;
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  HANDLE handle = reinterpret_cast<HANDLE>(table.next);
  table.next += 4;
  table.objects.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<KernelObject> Find(HANDLE handle) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.objects.find(handle);
  return it == table.objects.end() ? nullptr : it->second;
}

std::shared_ptr<KernelObject> Unregister(HANDLE handle) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.objects.find(handle);
  if (it == table.objects.end()) return nullptr;
  std::shared_ptr<KernelObject> object = std::move(it->second);
  table.objects.erase(it);
  return object;
}

}  // namespace qz::handles

BOOL CloseHandle(HANDLE handle) {
  // The object is destroyed here, outside the table's lock, unless another
  // thread is still using it.
  if (!qz::handles::Unregister(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
