// The stand-in host's emoticon module: groups of emoticons and a group-less
// list read from an emoticon configuration, and the image cache block of
// the system window, which it learns from the cache file once the window
// says it is written.
//
// The configuration (paths relative to its folder):
//   <EmotionConfig>
//     <Group name="..." system="1">            the system group
//       <Emotion shortcut="/wx" meaning="..." original="big\0.png" fixed="0.png"/>
//     </Group>
//     <Group name="..." default="1"> ... </Group>   the custom window's first group
//     <List> <Emotion .../> </List>              the group-less list
//   </EmotionConfig>
// System records get fixed cache slots: offset k x kCacheSlot, length
// kCacheSlot. Calls are recorded in the host's log ("EmotionConfig.<op>"),
// whose failures they answer.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComObject.h"
#include "core/HostInterfaces.h"
#include "host/EmotionConfigReader.h"
#include "host/HostLog.h"

namespace qz::host {

// What the module and the host share.
class EmotionStore {
 public:
  EmotionStore(std::shared_ptr<HostLog> log, std::wstring cacheFolder)
      : log_(std::move(log)), cacheFolder_(std::move(cacheFolder)) {}

  // Loads a configuration file (a real path); a missing or malformed file
  // leaves the module empty and returns false with `error`.
  bool Load(const std::string& path, std::wstring& error);

  // The cache block kept for `group` (what GetImageCache answers); tests
  // set, clear and read it. With keeping off, a written file is not read
  // back, so the module never has a block.
  void SetBlock(const std::wstring& group, std::string bytes);
  void ClearBlocks();
  bool GetBlock(const std::wstring& group, std::string& out) const;
  void SetKeepWrittenCache(bool keep);

  const std::wstring& CacheFolder() const { return cacheFolder_; }
  HostLog& Log() { return *log_; }
  std::shared_ptr<HostLog> SharedLog() const { return log_; }

  // The module's data, under its lock.
  EmotionData Data() const;
  void SetData(EmotionData data);
  // Re-reads the cache file of `group` after the window wrote it.
  void OnCacheWritten(const std::wstring& group);

 private:
  mutable std::mutex lock_;
  std::shared_ptr<HostLog> log_;
  std::wstring cacheFolder_;
  EmotionData data_;
  std::map<std::wstring, std::string> blocks_;
  bool keep_ = true;
};

class EmotionConfigModule final : public qz::core::ComObject<IEmotionConfig> {
 public:
  explicit EmotionConfigModule(std::shared_ptr<EmotionStore> store) : store_(std::move(store)) {}

  HRESULT Init() override;
  HRESULT GetCount(BSTR group, LONG* count) override;
  HRESULT GetSysGroupName(BSTR* name) override;
  HRESULT GetDefaultGroupName(BSTR* name) override;
  HRESULT GetItem(BSTR group, LONG index, EmotionInfo* info) override;
  HRESULT SaveGroup(BSTR group) override;
  HRESULT RemoveItems(BSTR group, const std::set<LONG>& indexes) override;
  HRESULT NoteSysChosen(BSTR shortCut, BSTR meaning, BSTR originalFile, BSTR fixedFile,
                        VARIANT_BOOL always) override;
  HRESULT GetListCount(LONG* count) override;
  HRESULT GetListItem(LONG index, EmotionInfo* info) override;
  HRESULT GetCacheFolder(BSTR* folder) override;
  HRESULT NoteChosen(BSTR shortCut, BSTR meaning, BSTR originalFile, BSTR fixedFile, BSTR extraText,
                     VARIANT_BOOL isSysEmotion) override;
  HRESULT GetImageCache(BSTR group, BSTR* block) override;
  HRESULT ImageCacheWritten(BSTR group) override;

 private:
  std::shared_ptr<EmotionStore> store_;
};

}  // namespace qz::host
