#include "host/ShortcutModule.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "win/BStr.h"
#include "win/Utf.h"

namespace qz::host {

namespace {

std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }


}  // namespace

bool ShortcutStore::Load(const std::string& path, std::wstring& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<ShortcutGroup> groups;
  if (!in) {
    error = L"cannot read " + qz::Utf8ToWide(path);
  } else {
    std::ostringstream s;
    s << in.rdbuf();
    const std::wstring folder = qz::Utf8ToWide(std::filesystem::path(path).parent_path().string());
    if (ParseShortcutConfig(qz::Utf8ToWide(s.str()), folder, groups, error)) {
      SetGroups(std::move(groups));
      return true;
    }
  }
  log_->Record(L"ShortcutConfig.LoadFailed", error);
  SetGroups({});
  return false;
}

std::vector<ShortcutGroup> ShortcutStore::Groups() const {
  std::lock_guard<std::mutex> guard(lock_);
  return groups_;
}

void ShortcutStore::SetGroups(std::vector<ShortcutGroup> groups) {
  std::lock_guard<std::mutex> guard(lock_);
  groups_ = std::move(groups);
}

// ---- the module -----------------------------------------------------------------------

HRESULT ShortcutConfigModule::Init() { return store_->Log().Record(L"ShortcutConfig.Init"); }

HRESULT ShortcutConfigModule::GetCount(BSTR group, LONG* count) {
  if (HRESULT f = store_->Log().Record(L"ShortcutConfig.GetCount", Text(group)); FAILED(f)) return f;
  if (!count) return E_POINTER;
  for (const ShortcutGroup& g : store_->Groups())
    if (g.name == Text(group)) {
      *count = static_cast<LONG>(g.items.size());
      return S_OK;
    }
  *count = 0;
  return E_INVALIDARG;
}

HRESULT ShortcutConfigModule::GetDefaultGroupName(BSTR* name) {
  if (HRESULT f = store_->Log().Record(L"ShortcutConfig.GetDefaultGroupName"); FAILED(f)) return f;
  if (!name) return E_POINTER;
  for (const ShortcutGroup& g : store_->Groups())
    if (g.isDefault) {
      *name = SysAllocStringLen(g.name.data(), static_cast<UINT>(g.name.size()));
      return *name ? S_OK : E_OUTOFMEMORY;
    }
  *name = nullptr;
  return E_FAIL;
}

HRESULT ShortcutConfigModule::SaveGroup(BSTR group) {
  return store_->Log().Record(L"ShortcutConfig.SaveGroup", Text(group));
}

HRESULT ShortcutConfigModule::SetEnabled(BSTR group, LONG index, VARIANT_BOOL enabled) {
  if (HRESULT f = store_->Log().Record(L"ShortcutConfig.SetEnabled", Text(group) + L"," + std::to_wstring(index) +
                                                                         (enabled ? L",true" : L",false"));
      FAILED(f))
    return f;
  std::vector<ShortcutGroup> groups = store_->Groups();
  for (ShortcutGroup& g : groups)
    if (g.name == Text(group) && index >= 0 && static_cast<size_t>(index) < g.items.size()) {
      g.items[static_cast<size_t>(index)].m_enabled = enabled != VARIANT_FALSE;
      store_->SetGroups(std::move(groups));
      return S_OK;
    }
  return E_INVALIDARG;
}

HRESULT ShortcutConfigModule::RemoveItem(BSTR group, LONG index) {
  if (HRESULT f = store_->Log().Record(L"ShortcutConfig.RemoveItem", Text(group) + L"," + std::to_wstring(index));
      FAILED(f))
    return f;
  std::vector<ShortcutGroup> groups = store_->Groups();
  for (ShortcutGroup& g : groups)
    if (g.name == Text(group) && index >= 0 && static_cast<size_t>(index) < g.items.size()) {
      g.items.erase(g.items.begin() + index);
      store_->SetGroups(std::move(groups));
      return S_OK;
    }
  return E_INVALIDARG;
}

HRESULT ShortcutConfigModule::GetItem(BSTR group, LONG index, ShortcutItem* item) {
  if (HRESULT f = store_->Log().Record(L"ShortcutConfig.GetItem", Text(group) + L"," + std::to_wstring(index));
      FAILED(f))
    return f;
  if (!item) return E_POINTER;
  for (const ShortcutGroup& g : store_->Groups())
    if (g.name == Text(group) && index >= 0 && static_cast<size_t>(index) < g.items.size()) {
      *item = g.items[static_cast<size_t>(index)];
      return S_OK;
    }
  return E_INVALIDARG;
}

HRESULT ShortcutConfigModule::UpdateItems(BSTR group, std::vector<ShortcutItem>& items) {
  if (HRESULT f = store_->Log().Record(L"ShortcutConfig.UpdateItems", Text(group) + L"," + std::to_wstring(items.size()));
      FAILED(f))
    return f;
  // The grey copies the box made are kept with the items of the same picture.
  std::vector<ShortcutGroup> groups = store_->Groups();
  for (ShortcutGroup& g : groups) {
    if (g.name != Text(group)) continue;
    for (ShortcutItem& stored : g.items)
      for (const ShortcutItem& given : items)
        if (given.m_imagePath == stored.m_imagePath && !given.m_greyImagePath.empty())
          stored.m_greyImagePath = given.m_greyImagePath;
    store_->SetGroups(std::move(groups));
    return S_OK;
  }
  return E_INVALIDARG;
}

}  // namespace qz::host
