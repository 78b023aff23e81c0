#include "host/EmotionModule.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "win/BStr.h"
#include "win/PathMap.h"
#include "win/Utf.h"

namespace qz::host {

namespace {

namespace fs = std::filesystem;

// The largest configuration and cache file read.
constexpr size_t kMaxFileBytes = 16u << 20;

std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

HRESULT Give(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return out.size() <= kMaxFileBytes;
}

}  // namespace

// ---- the store ------------------------------------------------------------------------

bool EmotionStore::Load(const std::string& path, std::wstring& error) {
  std::string bytes;
  EmotionData data;
  if (!ReadFile(path, bytes)) {
    error = L"cannot read " + qz::Utf8ToWide(path);
  } else {
    const std::wstring folder = qz::Utf8ToWide(fs::path(path).parent_path().string());
    if (ParseEmotionConfig(qz::Utf8ToWide(bytes), folder, data, error)) {
      SetData(std::move(data));
      return true;
    }
  }
  log_->Record(L"EmotionConfig.LoadFailed", error);
  SetData(EmotionData{});
  return false;
}

void EmotionStore::SetBlock(const std::wstring& group, std::string bytes) {
  std::lock_guard<std::mutex> guard(lock_);
  blocks_[group] = std::move(bytes);
}

void EmotionStore::ClearBlocks() {
  std::lock_guard<std::mutex> guard(lock_);
  blocks_.clear();
}

bool EmotionStore::GetBlock(const std::wstring& group, std::string& out) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = blocks_.find(group);
  if (found == blocks_.end()) return false;
  out = found->second;
  return true;
}

void EmotionStore::SetKeepWrittenCache(bool keep) {
  std::lock_guard<std::mutex> guard(lock_);
  keep_ = keep;
}

EmotionData EmotionStore::Data() const {
  std::lock_guard<std::mutex> guard(lock_);
  return data_;
}

void EmotionStore::SetData(EmotionData data) {
  std::lock_guard<std::mutex> guard(lock_);
  data_ = std::move(data);
}

void EmotionStore::OnCacheWritten(const std::wstring& group) {
  size_t expected = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!keep_) return;
    for (const EmotionGroup& g : data_.groups)
      if (g.name == group) expected = g.items.size() * static_cast<size_t>(kEmotionCacheSlot);
  }
  std::string real, bytes;
  if (!qz::paths::MapPath((cacheFolder_ + L"imageBuffer.dat").c_str(), real) || !ReadFile(real, bytes)) return;
  SetBlock(group, BlockFromCacheFile(bytes, expected, kMaxFileBytes));
}

// ---- the module -----------------------------------------------------------------------

namespace {

const EmotionGroup* FindGroup(const EmotionData& data, const std::wstring& name) {
  for (const EmotionGroup& g : data.groups)
    if (g.name == name) return &g;
  return nullptr;
}

}  // namespace

HRESULT EmotionConfigModule::Init() { return store_->Log().Record(L"EmotionConfig.Init"); }

HRESULT EmotionConfigModule::GetCount(BSTR group, LONG* count) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.GetCount", Text(group)); FAILED(f)) return f;
  if (!count) return E_POINTER;
  const EmotionData data = store_->Data();
  const EmotionGroup* g = FindGroup(data, Text(group));
  *count = g ? static_cast<LONG>(g->items.size()) : 0;
  return g ? S_OK : E_INVALIDARG;
}

HRESULT EmotionConfigModule::GetSysGroupName(BSTR* name) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.GetSysGroupName"); FAILED(f)) return f;
  for (const EmotionGroup& g : store_->Data().groups)
    if (g.system) return Give(g.name, name);
  return E_FAIL;
}

HRESULT EmotionConfigModule::GetDefaultGroupName(BSTR* name) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.GetDefaultGroupName"); FAILED(f)) return f;
  for (const EmotionGroup& g : store_->Data().groups)
    if (g.isDefault) return Give(g.name, name);
  return E_FAIL;
}

HRESULT EmotionConfigModule::GetItem(BSTR group, LONG index, EmotionInfo* info) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.GetItem", Text(group) + L"," + std::to_wstring(index));
      FAILED(f))
    return f;
  if (!info) return E_POINTER;
  const EmotionData data = store_->Data();
  const EmotionGroup* g = FindGroup(data, Text(group));
  if (!g || index < 0 || static_cast<size_t>(index) >= g->items.size()) return E_INVALIDARG;
  *info = g->items[static_cast<size_t>(index)];
  return S_OK;
}

HRESULT EmotionConfigModule::SaveGroup(BSTR group) {
  return store_->Log().Record(L"EmotionConfig.SaveGroup", Text(group));
}

HRESULT EmotionConfigModule::RemoveItems(BSTR group, const std::set<LONG>& indexes) {
  std::wstring args = Text(group);
  for (LONG i : indexes) args += L"," + std::to_wstring(i);
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.RemoveItems", args); FAILED(f)) return f;
  EmotionData data = store_->Data();
  for (EmotionGroup& g : data.groups) {
    if (g.name != Text(group)) continue;
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
      if (*it >= 0 && static_cast<size_t>(*it) < g.items.size()) g.items.erase(g.items.begin() + *it);
    store_->SetData(std::move(data));
    return S_OK;
  }
  return E_INVALIDARG;
}

HRESULT EmotionConfigModule::NoteSysChosen(BSTR shortCut, BSTR meaning, BSTR originalFile, BSTR fixedFile,
                                           VARIANT_BOOL always) {
  return store_->Log().Record(L"EmotionConfig.NoteSysChosen", Text(shortCut) + L"," + Text(meaning) + L"," +
                                                                  Text(originalFile) + L"," + Text(fixedFile) + L"," +
                                                                  (always ? L"true" : L"false"));
}

HRESULT EmotionConfigModule::GetListCount(LONG* count) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.GetListCount"); FAILED(f)) return f;
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(store_->Data().list.size());
  return S_OK;
}

HRESULT EmotionConfigModule::GetListItem(LONG index, EmotionInfo* info) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.GetListItem", std::to_wstring(index)); FAILED(f)) return f;
  if (!info) return E_POINTER;
  const EmotionData data = store_->Data();
  if (index < 0 || static_cast<size_t>(index) >= data.list.size()) return E_INVALIDARG;
  *info = data.list[static_cast<size_t>(index)];
  return S_OK;
}

HRESULT EmotionConfigModule::GetCacheFolder(BSTR* folder) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.GetCacheFolder"); FAILED(f)) return f;
  return Give(store_->CacheFolder(), folder);
}

HRESULT EmotionConfigModule::NoteChosen(BSTR shortCut, BSTR meaning, BSTR originalFile, BSTR fixedFile,
                                        BSTR extraText, VARIANT_BOOL isSysEmotion) {
  return store_->Log().Record(L"EmotionConfig.NoteChosen",
                              Text(shortCut) + L"," + Text(meaning) + L"," + Text(originalFile) + L"," +
                                  Text(fixedFile) + L"," + Text(extraText) + L"," +
                                  (isSysEmotion ? L"true" : L"false"));
}

HRESULT EmotionConfigModule::GetImageCache(BSTR group, BSTR* block) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.GetImageCache", Text(group)); FAILED(f)) return f;
  if (!block) return E_POINTER;
  *block = nullptr;
  std::string bytes;
  if (!store_->GetBlock(Text(group), bytes)) return E_FAIL;
  *block = SysAllocStringByteLen(bytes.data(), static_cast<UINT>(bytes.size()));
  return *block || bytes.empty() ? S_OK : E_OUTOFMEMORY;
}

HRESULT EmotionConfigModule::ImageCacheWritten(BSTR group) {
  if (HRESULT f = store_->Log().Record(L"EmotionConfig.ImageCacheWritten", Text(group)); FAILED(f)) return f;
  store_->OnCacheWritten(Text(group));
  return S_OK;
}

}  // namespace qz::host
