// The stand-in host's shortcut module: groups of shortcut pictures read
// from a shortcut configuration (paths relative to its folder):
//   <ShortcutConfig>
//     <Group name="..." default="1">
//       <Shortcut tip="..." image="a.bmp" enabled="0" text="..."/>
//     </Group>
//   </ShortcutConfig>
// Calls are recorded in the host's log ("ShortcutConfig.<op>"), whose
// failures they answer.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComObject.h"
#include "core/HostInterfaces.h"
#include "host/HostLog.h"

namespace qz::host {

struct ShortcutGroup {
  std::wstring name;
  bool isDefault = false;
  std::vector<ShortcutItem> items;
};

// Reads a configuration's text; false with `error` (and nothing in `out`)
// for malformed text. At most 4096 items a group.
bool ParseShortcutConfig(std::wstring_view text, const std::wstring& folder, std::vector<ShortcutGroup>& out,
                         std::wstring& error);

class ShortcutStore {
 public:
  explicit ShortcutStore(std::shared_ptr<HostLog> log) : log_(std::move(log)) {}
  // A missing or malformed file leaves the module empty (false, `error`).
  bool Load(const std::string& path, std::wstring& error);
  std::vector<ShortcutGroup> Groups() const;
  void SetGroups(std::vector<ShortcutGroup> groups);
  HostLog& Log() { return *log_; }

 private:
  mutable std::mutex lock_;
  std::shared_ptr<HostLog> log_;
  std::vector<ShortcutGroup> groups_;
};

class ShortcutConfigModule final : public qz::core::ComObject<IShortcutConfig> {
 public:
  explicit ShortcutConfigModule(std::shared_ptr<ShortcutStore> store) : store_(std::move(store)) {}
  HRESULT Init() override;
  HRESULT GetCount(BSTR group, LONG* count) override;
  HRESULT GetDefaultGroupName(BSTR* name) override;
  HRESULT SaveGroup(BSTR group) override;
  HRESULT SetEnabled(BSTR group, LONG index, VARIANT_BOOL enabled) override;
  HRESULT RemoveItem(BSTR group, LONG index) override;
  HRESULT GetItem(BSTR group, LONG index, ShortcutItem* item) override;
  HRESULT UpdateItems(BSTR group, std::vector<ShortcutItem>& items) override;

 private:
  std::shared_ptr<ShortcutStore> store_;
};

}  // namespace qz::host
