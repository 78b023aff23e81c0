// The stand-in emoticon module's readers: its configuration (format in
// host/EmotionModule.h) and the cache file the system window writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/HostInterfaces.h"

namespace qz::host {

struct EmotionGroup {
  std::wstring name;
  bool system = false;
  bool isDefault = false;
  std::vector<EmotionInfo> items;
};

struct EmotionData {
  std::vector<EmotionGroup> groups;
  std::vector<EmotionInfo> list;
};

// Bytes per system thumbnail slot: room for a 24 x 24 32-bit BMP.
inline constexpr int32_t kEmotionCacheSlot = 4096;
// At most this many emoticons per group or list are read.
inline constexpr size_t kMaxEmotionsPerGroup = 4096;

// Reads a configuration's text; `folder` is what relative paths are joined
// to (with a "/" between). False with `error` for malformed text (then
// `out` is empty).
bool ParseEmotionConfig(std::wstring_view text, const std::wstring& folder, EmotionData& out, std::wstring& error);

// The block held in a cache file the window wrote: the file less the
// trailing "end" the window appends, when what precedes it is `expected`
// bytes long; otherwise the whole file. At most `limit` bytes are kept
// (a longer file gives an empty block).
std::string BlockFromCacheFile(std::string_view file, size_t expected, size_t limit);

}  // namespace qz::host
