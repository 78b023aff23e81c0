/*
 * Serves the Win32 registry calls from a tree of Key nodes held in one process-wide store behind a
 * single mutex. The qz::registry functions build and prune the tree below the predefined roots,
 * and the Reg* functions read it through handles. RegOpenKeyExW enters a number in `open` with a
 * shared pointer to the node, and later calls find the node by that number until RegCloseKey
 * erases it. Entry points take the lock before touching the store; Resolve and Walk rely on their
 * caller holding it.
 */
#include "win/Registry.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/Kernel.h"
#include "win/PathMap.h"

namespace {

struct Value {
  std::wstring data;
};

// A node is owned jointly by its parent's map and by the open handles on it, so it can outlive its
// removal from the tree.
struct Key {
  // Subkeys and values by case-folded name; each keeps its own spelling.
  std::map<std::wstring, std::pair<std::wstring, std::shared_ptr<Key>>> subkeys;
  // The default value sits under the empty name.
  std::map<std::wstring, Value> values;
};

struct Store {
  std::mutex mutex;
  std::map<ULONG_PTR, std::shared_ptr<Key>> roots;
  std::map<ULONG_PTR, std::shared_ptr<Key>> open;  // handle -> key
  ULONG_PTR nextHandle = 0x1000;
};

// The static's initialisation is thread-safe, so the first calls may come from several threads at
// once.
Store& TheStore() {
  static Store* store = new Store();  // outlives static destructors
  return *store;
}

std::wstring Fold(std::wstring_view name) {
  std::wstring out(name);
  for (wchar_t& c : out) c = qz::paths::FoldCase(c);
  return out;
}

bool IsPredefined(HKEY key) {
  const auto value = reinterpret_cast<ULONG_PTR>(key);
  return value >= 0x80000000u && value <= 0x80000002u;
}

// A predefined root is created on first use, so the result is null only for a handle that is not
// in `open`.
std::shared_ptr<Key> Resolve(Store& store, HKEY key) {
  const auto value = reinterpret_cast<ULONG_PTR>(key);
  if (IsPredefined(key)) {
    auto& root = store.roots[value];
    if (!root) root = std::make_shared<Key>();
    return root;
  }
  auto found = store.open.find(value);
  return found == store.open.end() ? nullptr : found->second;
}

// Splits "A\\B\\C" into its non-empty components.
std::vector<std::wstring> Components(std::wstring_view path) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : path) {
    if (c == L'\\') {
      // A moved-from string has unspecified content, hence the clear() below. "\\A\\\\B\\" gives
      // "A" and "B".
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// `key` must not be null. An empty path returns `key` itself. With `create`, missing components
// are added on the way down, and a key keeps the spelling it was first created with; without it,
// the first missing component ends the walk with null.
std::shared_ptr<Key> Walk(std::shared_ptr<Key> key, std::wstring_view path, bool create) {
  for (const std::wstring& part : Components(path)) {
    const std::wstring folded = Fold(part);
    auto found = key->subkeys.find(folded);
    if (found == key->subkeys.end()) {
      if (!create) return nullptr;
      found = key->subkeys.emplace(folded, std::make_pair(part, std::make_shared<Key>())).first;
    }
    key = found->second.second;
  }
  return key;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM, PHKEY result) {
  if (result == nullptr || options != 0) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  std::shared_ptr<Key> base = Resolve(store, key);
  if (!base) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  // A null or empty subKey yields the base node under a new handle, which needs its own
  // RegCloseKey.
  std::shared_ptr<Key> found = Walk(base, subKey ? subKey : L"", false);
  if (!found) return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  // The counter is raised before use, so the first handle is 0x1004. It only moves forward, and a
  // closed handle's number is not handed to the next key.
  const ULONG_PTR handle = store.nextHandle += 4;
  store.open[handle] = found;
  *result = reinterpret_cast<HKEY>(handle);
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize) {
  if (reserved != nullptr || (data != nullptr && dataSize == nullptr))
    return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  std::shared_ptr<Key> found = Resolve(store, key);
  if (!found) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  auto value = found->values.find(Fold(valueName ? valueName : L""));
  if (value == found->values.end()) return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  // The type is stored before the size is judged, so a caller that gets ERROR_MORE_DATA still
  // learns it.
  if (type != nullptr) *type = REG_SZ;
  const size_t bytes = (value->second.data.size() + 1) * sizeof(WCHAR);
  if (dataSize == nullptr) return static_cast<LSTATUS>(ERROR_SUCCESS);
  // The capacity must be read before the needed size overwrites it. After ERROR_MORE_DATA the
  // caller can allocate *dataSize bytes and ask again.
  const DWORD room = *dataSize;
  *dataSize = static_cast<DWORD>(bytes);
  if (data == nullptr) return static_cast<LSTATUS>(ERROR_SUCCESS);
  if (room < bytes) return static_cast<LSTATUS>(ERROR_MORE_DATA);
  std::memcpy(data, value->second.data.c_str(), bytes);
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved, LPWSTR className,
                      LPDWORD classSize, FILETIME* lastWriteTime) {
  if (name == nullptr || nameSize == nullptr || reserved != nullptr)
    return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  std::shared_ptr<Key> found = Resolve(store, key);
  if (!found) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  if (index >= found->subkeys.size()) return static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS);
  // The index is a position in the sorted map, so adding or deleting a subkey between calls shifts
  // the ones after it.
  auto it = found->subkeys.begin();
  std::advance(it, index);
  const std::wstring& spelling = it->second.first;
  // The capacity counts the NUL but the returned length does not: "Run" needs 4 and reports 3.
  // When the buffer is too small, *nameSize stays as it was.
  if (spelling.size() + 1 > *nameSize) return static_cast<LSTATUS>(ERROR_MORE_DATA);
  std::wmemcpy(name, spelling.c_str(), spelling.size() + 1);
  *nameSize = static_cast<DWORD>(spelling.size());
  if (className != nullptr && classSize != nullptr && *classSize > 0) className[0] = L'\0';
  if (classSize != nullptr) *classSize = 0;
  if (lastWriteTime != nullptr) *lastWriteTime = FILETIME{};
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegCloseKey(HKEY key) {
  // Predefined keys have no entry in `open`, so the erase below would report them as invalid.
  if (IsPredefined(key)) return static_cast<LSTATUS>(ERROR_SUCCESS);
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.open.erase(reinterpret_cast<ULONG_PTR>(key)) ? static_cast<LSTATUS>(ERROR_SUCCESS)
                                                             : static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
}

namespace qz::registry {

void CreateKey(HKEY root, std::wstring_view path) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  // Only predefined roots are taken here; a handle from RegOpenKeyExW is ignored without an error.
  if (!IsPredefined(root)) return;
  Walk(Resolve(store, root), path, true);
}

void SetValue(HKEY root, std::wstring_view path, std::wstring_view name, std::wstring_view data) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!IsPredefined(root)) return;
  std::shared_ptr<Key> key = Walk(Resolve(store, root), path, true);
  key->values[Fold(name)] = Value{std::wstring(data)};
}

void DeleteKey(HKEY root, std::wstring_view path) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!IsPredefined(root)) return;
  std::vector<std::wstring> parts = Components(path);
  // An empty path would name the root itself, which is left in place.
  if (parts.empty()) return;
  const std::wstring last = parts.back();
  parts.pop_back();
  std::wstring parentPath;
  // For "A\\B\\C" this builds "A\\B\\"; Components drops the empty part after the last separator.
  for (const std::wstring& part : parts) parentPath += part + L"\\";
  std::shared_ptr<Key> parent = Walk(Resolve(store, root), parentPath, false);
  if (!parent) return;
  auto found = parent->subkeys.find(Fold(last));
  if (found == parent->subkeys.end()) return;
  // Keys still open keep their object; empty it so they read as empty.
  *found->second.second = Key{};
  parent->subkeys.erase(found);
}

void Clear() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  // Roots are emptied in place before they are dropped, because a handle opened on a root shares
  // its node.
  for (auto& [handle, key] : store.roots) *key = Key{};
  store.roots.clear();
}

}  // namespace qz::registry
